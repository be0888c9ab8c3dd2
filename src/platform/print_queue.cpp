#include "platform/print_queue.h"

#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/printout_mark.h"
#include "platform/saved_printer_options.h"

namespace tavix {

namespace {

using Clock = std::chrono::steady_clock;

// How long the printing system may take to take the connection, at most.
constexpr int kConnectMilliseconds = 30000;
// How long a write on the connection waits for the system to take it.
constexpr int kWriteMilliseconds = 100;
// The document goes in pieces of this size: each piece the printing system
// takes shows it is still answering.
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;
// A cancel sent without waiting for its answer waits this long at most for
// its connection.
constexpr int kLastWordMilliseconds = 250;
// How often a request is sent again where the printing system asks who
// sends it and the library found credentials that need no one to type them
// (this user's own, on this machine).
constexpr int kRequestTries = 3;
// How many go-aheads ("100 Continue") an answer may follow, at most.
constexpr int kGoAheads = 8;

// The job's own attribute that tells a job held by a printout from any
// other: the printout's mark (HolderMark::Text, printout_mark.h) while it is
// held, "let go" once the printout let it print.
constexpr const char* kHolderAttribute = "tavix-printout";
constexpr const char* kLetGo = "let go";

// The one limit on a send: the printing system has stopped answering once it
// has done nothing for the limit's length, neither answered a request nor
// taken any of the document. Every wait of the send gives up then: before
// each step the connection's timeout is set to what is left of the limit
// (Arm), so that each wait the printing library makes within the step (for
// the connection, the request's writing, each piece of the document, the
// answer's header and its body, however far apart they come) ends at the
// limit and not before.
class Patience {
  public:
    explicit Patience(double seconds)
        : limit_(std::chrono::duration_cast<Clock::duration>(
              std::chrono::duration<double>(std::clamp(seconds, 0.001, 3600.0)))),
          last_(Clock::now()) {}

    // The printing system answered, or took part of the document.
    void Heard() { last_ = Clock::now(); }
    bool Waiting() const { return Clock::now() - last_ < limit_; }
    // What is left of the limit, in whole milliseconds rounded up (at least
    // 1): a wait of this length does not end before the limit.
    int LeftMilliseconds() const {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(last_ + limit_ - Clock::now());
        return static_cast<int>(std::clamp<long long>(left.count(), 1, kConnectMilliseconds));
    }
    // The connection's waits, from now on, end at the limit. A write that
    // the connection takes only in part, or not at all, comes back within
    // kWriteMilliseconds, so that the wait for room to write the rest is
    // the library's, which ends at the limit: the system's own wait for a
    // write, as the library sets it, would add a whole limit to that.
    void Arm(http_t* http) {
        const int left = LeftMilliseconds();
        httpSetTimeout(http, left / 1000.0, &Patience::Look, this);
        const int write = std::min(left, kWriteMilliseconds);
        const timeval moment{write / 1000, (write % 1000) * 1000};
        ::setsockopt(httpGetFd(http), SOL_SOCKET, SO_SNDTIMEO, &moment, sizeof moment);
    }

    // The library's call where a wait ended without a word: 1 to wait on (a
    // wait that ended before the limit waits for what is left of it), 0 to
    // give up.
    static int Look(http_t* http, void* data) {
        auto* patience = static_cast<Patience*>(data);
        if (!patience->Waiting()) return 0;
        patience->Arm(http);
        return 1;
    }

  private:
    Clock::duration limit_;
    Clock::time_point last_;
};

// While it lives, the printing library asks nobody on this thread for a
// password: where the printing system asks who sends a request, the library
// tries the credentials it finds itself (this user's, on this machine), and
// where none serve, the request fails at once instead of waiting for an
// answer at the terminal. The library keeps this choice for each thread;
// its own again when this ends.
class NoPasswordPrompt {
  public:
    NoPasswordPrompt() { cupsSetPasswordCB2(&NoPasswordPrompt::None, nullptr); }
    ~NoPasswordPrompt() { cupsSetPasswordCB2(nullptr, nullptr); }
    NoPasswordPrompt(const NoPasswordPrompt&) = delete;
    NoPasswordPrompt& operator=(const NoPasswordPrompt&) = delete;

  private:
    static const char* None(const char* /*prompt*/, http_t* /*http*/, const char* /*method*/,
                            const char* /*resource*/, void* /*data*/) {
        return nullptr;
    }
};

// Words of the printing system's, as they go in brackets: no full stop.
std::string Bare(std::string words) {
    while (!words.empty() && (words.back() == '.' || words.back() == ' ')) words.pop_back();
    return words;
}

// Where the printing system should answer, as the library finds it: a
// socket's file, or a host and port.
std::string ServerName() {
    const char* server = cupsServer();
    std::string name = server != nullptr ? server : "";
    if (!name.empty() && name.front() != '/') name += ":" + std::to_string(ippPort());
    return name;
}

PaperJobResult Failed(std::string reason) {
    PaperJobResult result;
    result.reason = std::move(reason);
    return result;
}

// No connection could be made. The library's words for a failed connection
// are the same whatever happened ("Host is down"), so they are left out;
// where it should answer is told instead.
PaperJobResult NotRunning() {
    return Failed("the printing system is not running (nothing answers at " + ServerName() + ")");
}

std::string StoppedAnsweringWords() {
    return "the printing system stopped answering (at " + ServerName() + ")";
}

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Response = std::unique_ptr<ipp_t, IppDelete>;

// A connection to the printing system on which every wait gives up when
// `patience` runs out; none where no connection could be made within it (or
// within kConnectMilliseconds).
Connection Connect(Patience& patience) {
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 patience.LeftMilliseconds(), nullptr));
    if (http) {
        patience.Heard();
        patience.Arm(http.get());
    }
    return http;
}

// What a request got back: the printing system's response; where none came,
// the HTTP status it answered with instead (a request refused before it was
// read: too large; a request it wants to know the sender of), or nothing at
// all. Never the library's last error, which still holds an earlier
// request's where no answer came.
class Answer {
  public:
    // Sends the request (freed here) and takes its answer, as the library's
    // cupsDoRequest does: a request the printing system wants to know the
    // sender of goes again where the library found credentials for it that
    // need nobody (this user's own, on this machine), or goes again
    // encrypted where it asks for that, a few times at most.
    static Answer To(http_t* http, ipp_t* request, const std::string& resource,
                     Patience& patience) {
        const Response sent(request);
        for (int tries = 1;; ++tries) {
            patience.Arm(http);
            const http_status_t status =
                cupsSendRequest(http, request, resource.c_str(), ippLength(request));
            if (status != HTTP_STATUS_CONTINUE && status != HTTP_STATUS_OK) {
                return Answer(nullptr, status, patience);
            }
            bool again = false;
            Answer answer = Read(http, resource, patience, again);
            if (!again || tries >= kRequestTries) return answer;
        }
    }
    // The answer to a request whose document was written after it
    // (cupsStartDocument), read whatever became of the writing: a document
    // the printing system refused part-way (too large, no room in its
    // spool) is answered so after a write failed.
    static Answer ToDocument(http_t* http, const std::string& resource, Patience& patience) {
        patience.Arm(http);
        // A document goes in chunks, and an empty one ends it.
        if (httpGetState(http) == HTTP_STATE_POST_RECV && httpWrite2(http, "", 0) < 0) {
            return Answer(nullptr, HTTP_STATUS_ERROR, patience);
        }
        bool again = false;
        return Read(http, resource, patience, again);
    }

    // Whether the printing system answered at all.
    bool Came() const { return response_ != nullptr || http_ >= HTTP_STATUS_MULTIPLE_CHOICES; }
    bool Granted() const {
        return response_ != nullptr &&
               ippGetStatusCode(response_.get()) <= IPP_STATUS_OK_CONFLICTING;
    }
    ipp_t* response() const { return response_.get(); }
    // Whether it has no such printer (or job).
    bool NotFound() const {
        return response_ != nullptr
                   ? ippGetStatusCode(response_.get()) == IPP_STATUS_ERROR_NOT_FOUND
                   : http_ == HTTP_STATUS_NOT_FOUND;
    }
    // Whether it cannot do what was asked to the job as it stands now (a
    // job that has ended).
    bool NotPossible() const {
        return response_ != nullptr &&
               ippGetStatusCode(response_.get()) == IPP_STATUS_ERROR_NOT_POSSIBLE;
    }
    // Whether it wanted to know who sends the request, and nobody could say
    // without a password.
    bool AskedForPassword() const {
        return response_ == nullptr && (http_ == HTTP_STATUS_UNAUTHORIZED ||
                                        http_ == HTTP_STATUS_CUPS_AUTHORIZATION_CANCELED);
    }
    // Whether the request was larger than the printing system takes.
    bool TooLarge() const {
        return response_ != nullptr
                   ? ippGetStatusCode(response_.get()) == IPP_STATUS_ERROR_REQUEST_VALUE
                   : http_ == HTTP_STATUS_REQUEST_TOO_LARGE;
    }
    // Whether it refused for a failure of its own (a full spool, shutting
    // down) rather than for the request's sake.
    bool ItsOwnFailure() const {
        if (response_ != nullptr) {
            return ippGetStatusCode(response_.get()) >= IPP_STATUS_ERROR_INTERNAL;
        }
        return http_ >= HTTP_STATUS_SERVER_ERROR && http_ < 600;
    }
    // Its own words: the status-message, else the status's name.
    std::string Words() const {
        if (response_ == nullptr) return Bare(httpStatus(http_));
        ipp_attribute_t* message =
            ippFindAttribute(response_.get(), "status-message", IPP_TAG_TEXT);
        const char* text = message != nullptr ? ippGetString(message, 0, nullptr) : nullptr;
        std::string words = Bare(text != nullptr ? text : "");
        return words.empty() ? ippErrorString(ippGetStatusCode(response_.get())) : words;
    }
    // The first value of a job's or printer's attribute as text; empty where
    // it has none.
    std::string Text(const char* name) const {
        ipp_attribute_t* attribute =
            response_ ? ippFindAttribute(response_.get(), name, IPP_TAG_ZERO) : nullptr;
        const char* text = attribute != nullptr ? ippGetString(attribute, 0, nullptr) : nullptr;
        return text != nullptr ? text : "";
    }

  private:
    Answer(Response response, http_status_t http, Patience& patience)
        : response_(std::move(response)), http_(http) {
        if (Came()) patience.Heard();
    }

    // Reads the answer to the request just sent on the connection, as the
    // library's cupsGetResponse does, but for its waits: the answer's
    // header is a word of the printing system's, and the wait for its body
    // ends at the limit counted from it (any of the body that comes counts
    // likewise). An answer whose body does not come is no answer, and
    // the connection is not read further. `again` tells that the request is
    // to go again: the library found the credentials the printing system
    // asked for, or it asked for encryption, and the connection was made
    // anew for it.
    static Answer Read(http_t* http, const std::string& resource, Patience& patience, bool& again) {
        const http_state_t state = httpGetState(http);
        if (state != HTTP_STATE_POST_RECV && state != HTTP_STATE_POST_SEND) {
            // It answered while the request went, and the library read it.
            return Answer(nullptr, httpGetStatus(http), patience);
        }
        http_status_t status = HTTP_STATUS_CONTINUE;
        // Go-aheads ("100 Continue") before the answer, a few at most: one
        // may have come long before, while the request went, so it is no
        // word of the printing system's now.
        for (int goAheads = 0; goAheads < kGoAheads; ++goAheads) {
            patience.Arm(http);
            status = httpUpdate(http);
            if (status != HTTP_STATUS_CONTINUE) break;
        }
        if (status == HTTP_STATUS_ERROR || status == HTTP_STATUS_CONTINUE) {
            return Answer(nullptr, HTTP_STATUS_ERROR, patience);
        }
        patience.Heard();
        patience.Arm(http);
        if (status == HTTP_STATUS_OK) {
            Response response(ippNew());
            for (ipp_state_t read; (read = ippRead(http, response.get())) != IPP_STATE_DATA;) {
                if (read == IPP_STATE_ERROR) return Answer(nullptr, HTTP_STATUS_ERROR, patience);
            }
            // Anything after the answer is read past, for the next request.
            if (httpGetState(http) != HTTP_STATE_WAITING) httpFlush(http);
            return Answer(std::move(response), status, patience);
        }
        // A bare status: its page of words is read past.
        httpFlush(http);
        if (status == HTTP_STATUS_UNAUTHORIZED) {
            if (cupsDoAuthentication(http, "POST", resource.c_str()) != 0) {
                status = HTTP_STATUS_CUPS_AUTHORIZATION_CANCELED;
            } else {
                again = httpReconnect2(http, patience.LeftMilliseconds(), nullptr) == 0;
            }
        } else if (status == HTTP_STATUS_UPGRADE_REQUIRED) {
            again = httpReconnect2(http, patience.LeftMilliseconds(), nullptr) == 0 &&
                    httpEncryption(http, HTTP_ENCRYPTION_REQUIRED) == 0;
        }
        return Answer(nullptr, status, patience);
    }

    Response response_;
    http_status_t http_;
};

// What a request was about, for the words of its failure.
enum class Asking {
    kSystem,   // the printing system (the default printer)
    kPrinter,  // the printer: its look-up, the job's creation
    kJob,      // the job made: its document
    kLetGo,    // letting the job print
};

// What a request the printing system did not grant says: it stopped
// answering, it wanted a password, the printer is gone (where the request
// names the printer), the job is gone (where the request names the job),
// the request was more than it takes, or it refused, in its own words.
PaperJobResult FailedRequest(const Answer& answer, Asking asking) {
    if (!answer.Came()) return Failed(StoppedAnsweringWords());
    if (answer.AskedForPassword()) return Failed("the printing system asked for a password");
    const bool ofTheJob = asking == Asking::kJob || asking == Asking::kLetGo;
    if (asking == Asking::kPrinter && answer.NotFound()) {
        return Failed("the printer is no longer set up");
    }
    if (ofTheJob && (answer.NotFound() || (asking == Asking::kLetGo && answer.NotPossible()))) {
        return Failed("the printing system cancelled or lost the job (" + answer.Words() + ")");
    }
    if (answer.TooLarge()) {
        return Failed("the printing system could not take the whole document (" + answer.Words() +
                      ")");
    }
    if (answer.ItsOwnFailure()) {
        return Failed("the printing system refused the document (" + answer.Words() + ")");
    }
    if (asking == Asking::kLetGo) {
        return Failed("the printing system did not let the job print (" + answer.Words() + ")");
    }
    return Failed("the printer refused the document (" + answer.Words() + ")");
}

// The options as the library takes them; freed with the list.
class Options {
  public:
    explicit Options(const JobOptions& options) {
        for (const auto& [name, value] : options) {
            count_ = cupsAddOption(name.c_str(), value.c_str(), count_, &options_);
        }
    }
    ~Options() { cupsFreeOptions(count_, options_); }
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    int count() const { return count_; }
    cups_option_t* list() const { return options_; }

  private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

std::string PrinterUri(const std::string& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.c_str());
    return uri;
}

ipp_t* RequestFor(ipp_op_t operation, const std::string& uri) {
    ipp_t* request = ippNewRequest(operation);
    if (!uri.empty()) {
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    }
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

// A request about the job `id` of the queue at `uri`.
ipp_t* JobRequest(ipp_op_t operation, const std::string& uri, int id) {
    ipp_t* request = RequestFor(operation, uri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    return request;
}

// The printer to print on where the job names none: the user's own default
// where the session names one (LPDEST, else PRINTER but "lp", as the
// printing library takes them), else the printing system's, asked for.
// False, and why, where there is none.
bool DefaultPrinter(http_t* http, Patience& patience, std::string& printer,
                    PaperJobResult& failed) {
    const char* named = std::getenv("LPDEST");
    if (named == nullptr) {
        named = std::getenv("PRINTER");
        if (named != nullptr && std::strcmp(named, "lp") == 0) named = nullptr;
    }
    if (named != nullptr && *named != '\0') {
        printer = named;
        return true;
    }
    ipp_t* request = RequestFor(IPP_OP_CUPS_GET_DEFAULT, "");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    const Answer answer = Answer::To(http, request, "/", patience);
    const std::string name = answer.Granted() ? answer.Text("printer-name") : "";
    if (!name.empty()) {
        printer = name;
        return true;
    }
    failed = answer.Granted() || answer.NotFound() ? Failed("no printer is set up as the default")
                                                   : FailedRequest(answer, Asking::kSystem);
    return false;
}

// ------------------------------------------------------------ held jobs

// Cancels and purges the job `id`, waiting for the answer within the limit.
// False where none came.
bool CancelJob(http_t* http, Patience& patience, const std::string& uri, int id) {
    ipp_t* request = JobRequest(IPP_OP_CANCEL_JOB, uri, id);
    ippAddBoolean(request, IPP_TAG_OPERATION, "purge-job", 1);
    return Answer::To(http, request, "/jobs/", patience).Came();
}

// The printing system stopped answering while it held the job: the cancel
// goes over a connection of its own without waiting for an answer, for it to
// read when it comes back. The job is held and never prints either way; one
// whose cancel does not arrive is cancelled by the next paper job.
void CancelWithoutWaiting(const std::string& uri, int id) {
    const Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                       cupsEncryption(), 1, kLastWordMilliseconds, nullptr));
    if (!http) return;
    // Writes that the connection does not take at once are given up.
    httpSetTimeout(http.get(), kLastWordMilliseconds / 1000.0, nullptr, nullptr);
    const Response request(JobRequest(IPP_OP_CANCEL_JOB, uri, id));
    ippAddBoolean(request.get(), IPP_TAG_OPERATION, "purge-job", 1);
    httpClearFields(http.get());
    httpSetField(http.get(), HTTP_FIELD_CONTENT_TYPE, "application/ipp");
    httpSetLength(http.get(), ippLength(request.get()));
    if (httpPost(http.get(), "/jobs/") != 0) return;
    ippSetState(request.get(), IPP_STATE_IDLE);
    for (ipp_state_t state; (state = ippWrite(http.get(), request.get())) != IPP_STATE_DATA;) {
        if (state == IPP_STATE_ERROR) return;
    }
    httpFlushWrite(http.get());
}

// Cancels the user's jobs that printouts held and left so (Printouts::Left,
// printout_mark.h): they would never print, and nothing else would take them
// off the queue. Every other held job is left as it is. False where the
// printing system did not answer.
bool CancelJobsLeftHeld(http_t* http, Patience& patience) {
    const std::string everywhere = "ipp://localhost/";
    ipp_t* request = RequestFor(IPP_OP_GET_JOBS, everywhere);
    ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr,
                 "not-completed");
    static const char* const kWanted[] = {"job-id", "job-state", kHolderAttribute};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kWanted)), nullptr, kWanted);
    const Answer answer = Answer::To(http, request, "/", patience);
    if (!answer.Came()) return false;
    if (!answer.Granted()) return true;

    // Each job's attributes are a group of their own.
    struct Held {
        int id = 0;
        int state = 0;
        std::string holder;
    };
    std::vector<Held> jobs(1);
    for (ipp_attribute_t* a = ippFirstAttribute(answer.response()); a != nullptr;
         a = ippNextAttribute(answer.response())) {
        const char* name = ippGetName(a);
        if (name == nullptr) {
            jobs.emplace_back();
            continue;
        }
        if (ippGetGroupTag(a) != IPP_TAG_JOB) continue;
        if (std::strcmp(name, "job-id") == 0) jobs.back().id = ippGetInteger(a, 0);
        if (std::strcmp(name, "job-state") == 0) jobs.back().state = ippGetInteger(a, 0);
        if (std::strcmp(name, kHolderAttribute) == 0) {
            const char* text = ippGetString(a, 0, nullptr);
            jobs.back().holder = text != nullptr ? text : "";
        }
    }
    for (const Held& job : jobs) {
        if (job.id <= 0 || job.state != IPP_JSTATE_HELD) continue;
        if (!Printouts::Here().Left(job.holder)) continue;
        if (!CancelJob(http, patience, everywhere, job.id)) {
            return false;
        }
    }
    return true;
}

// The value of the option `name` among `options` (the last one named),
// taken out of them; empty where none names it.
std::string TakeOption(JobOptions& options, const char* name) {
    std::string value;
    std::erase_if(options, [&](const std::pair<std::string, std::string>& option) {
        if (option.first != name) return false;
        value = option.second;
        return true;
    });
    return value;
}

}  // namespace

PaperJobResult SendToPrinter(const PaperJob& job) {
    const NoPasswordPrompt noPasswordPrompt;
    Patience patience(job.answerSeconds);
    const Connection http = Connect(patience);
    if (!http) return NotRunning();

    std::string printer = job.printer;
    if (printer.empty()) {
        PaperJobResult failed;
        if (!DefaultPrinter(http.get(), patience, printer, failed)) return failed;
    }
    // An instance ("Office/draft") prints on its queue, with its settings.
    const std::size_t slash = printer.find('/');
    const std::string queue = printer.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : printer.substr(slash + 1);
    const std::string uri = PrinterUri(queue);
    const std::string resource = "/printers/" + queue;

    // Whether the printing system has the queue, and whether the queue holds
    // the jobs that do not say when to print.
    ipp_t* lookUp = RequestFor(IPP_OP_GET_PRINTER_ATTRIBUTES, uri);
    static const char* const kLookedUp[] = {"printer-state", "job-hold-until-default"};
    ippAddStrings(lookUp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kLookedUp)), nullptr, kLookedUp);
    const Answer found = Answer::To(http.get(), lookUp, "/", patience);
    if (!found.Granted()) return FailedRequest(found, Asking::kPrinter);

    if (!CancelJobsLeftHeld(http.get(), patience)) return Failed(StoppedAnsweringWords());

    const Printout printout;
    // The instance's saved options are read without asking the printing
    // system: the printing library's own look-up would ask it again, on
    // connections of its own with waits of their own.
    JobOptions options = WithInstanceOptions(SavedPrinterOptions(queue, instance), job.options);
    // When the job is to print once it is let go: as its options or the
    // queue say, else at once. Until then it is held.
    std::string printWhen = TakeOption(options, "job-hold-until");
    if (printWhen.empty()) printWhen = found.Text("job-hold-until-default");
    if (printWhen.empty()) printWhen = "no-hold";
    const Options encoded(options);
    ipp_t* create = RequestFor(IPP_OP_CREATE_JOB, uri);
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, job.title.c_str());
    for (const ipp_tag_t group : {IPP_TAG_OPERATION, IPP_TAG_JOB, IPP_TAG_SUBSCRIPTION}) {
        cupsEncodeOptions2(create, encoded.count(), encoded.list(), group);
    }
    ippAddString(create, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
    ippAddString(create, IPP_TAG_JOB, IPP_TAG_TEXT, kHolderAttribute, nullptr,
                 printout.mark().Text().c_str());
    const Answer created = Answer::To(http.get(), create, resource, patience);
    if (!created.Granted()) return FailedRequest(created, Asking::kPrinter);
    ipp_attribute_t* number = ippFindAttribute(created.response(), "job-id", IPP_TAG_INTEGER);
    if (number == nullptr) return Failed("the printing system gave the job no number");
    const int id = ippGetInteger(number, 0);

    patience.Arm(http.get());
    bool written = cupsStartDocument(http.get(), queue.c_str(), id, job.title.c_str(),
                                     CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    for (std::size_t at = 0; written && at < job.pdf.size(); at += kPieceBytes) {
        const std::size_t bytes = std::min(kPieceBytes, job.pdf.size() - at);
        patience.Arm(http.get());
        written =
            cupsWriteRequestData(http.get(), job.pdf.data() + at, bytes) == HTTP_STATUS_CONTINUE;
        if (written) patience.Heard();
    }
    const Answer document = Answer::ToDocument(http.get(), resource, patience);
    if (!written || !document.Granted()) {
        // Nothing of it is to print: it stays held until it is cancelled.
        if (!document.Came()) {
            CancelWithoutWaiting(uri, id);
            return Failed(StoppedAnsweringWords());
        }
        CancelJob(http.get(), patience, uri, id);
        if (document.Granted()) {
            // It answered that it took a document the connection did not
            // carry whole.
            return Failed("the connection to the printing system broke off (at " + ServerName() +
                          ")");
        }
        return FailedRequest(document, Asking::kJob);
    }

    // The whole document is there: the job may print, when its options or
    // the queue say. On a queue that holds new jobs it fares as any job
    // whose documents came after its creation: the printing system lets it
    // print once it has its last document.
    ipp_t* letGo = JobRequest(IPP_OP_SET_JOB_ATTRIBUTES, uri, id);
    ippAddString(letGo, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, printWhen.c_str());
    ippAddString(letGo, IPP_TAG_JOB, IPP_TAG_TEXT, kHolderAttribute, nullptr, kLetGo);
    const Answer let = Answer::To(http.get(), letGo, "/jobs/", patience);
    if (let.Granted()) {
        // A later time to print is kept by the printing system, where it is
        // set so, without being written into the job: the job would read as
        // held indefinitely, and be so once the printing system restarts.
        // Holding the job until then writes it.
        if (printWhen != "no-hold") {
            ipp_t* hold = JobRequest(IPP_OP_HOLD_JOB, uri, id);
            ippAddString(hold, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "job-hold-until", nullptr,
                         printWhen.c_str());
            Answer::To(http.get(), hold, "/jobs/", patience);
        }
        PaperJobResult sent;
        sent.ok = true;
        return sent;
    }
    if (!let.Came()) {
        // Whether it let the job go is not known: it may print or not. A job
        // still held is cancelled by the next paper job.
        PaperJobResult unknown = Failed(StoppedAnsweringWords());
        unknown.mayStillPrint = id;
        unknown.queue = queue;
        return unknown;
    }
    CancelJob(http.get(), patience, uri, id);
    return FailedRequest(let, Asking::kLetGo);
}

}  // namespace tavix
