#include "platform/print_queue.h"

#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tavix {

namespace {

// How long the printing system may take to take the connection.
constexpr int kConnectMilliseconds = 30000;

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

// A request went and no answer came back: the connection broke off, or a
// wait for the answer ran out.
PaperJobResult StoppedAnswering() {
    return Failed("the printing system stopped answering (at " + ServerName() + ")");
}

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Response = std::unique_ptr<ipp_t, IppDelete>;

// A connection to the printing system on which each wait for an answer, and
// each write the printing system does not take, gives up after `seconds`;
// none where no connection could be made within `connectMilliseconds`.
Connection Connect(double seconds, int connectMilliseconds) {
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 connectMilliseconds, nullptr));
    if (http) httpSetTimeout(http.get(), seconds, nullptr, nullptr);
    return http;
}

// What a request got back: the printing system's response; where none came,
// the HTTP status it answered with instead (a request refused before it was
// read: too large), or nothing at all. Never the library's last error, which
// still holds an earlier request's where no answer came.
class Answer {
  public:
    // Sends the request (freed here) and takes its answer.
    static Answer To(http_t* http, ipp_t* request, const std::string& resource) {
        Response response(cupsDoRequest(http, request, resource.c_str()));
        return Answer(std::move(response), httpGetStatus(http));
    }
    // The answer to a request whose document was written after it
    // (cupsStartDocument), read whatever became of the writing: a document
    // the printing system refused part-way (too large, no room in its
    // spool) is answered so after a write failed.
    static Answer ToDocument(http_t* http, const std::string& resource) {
        Response response(cupsGetResponse(http, resource.c_str()));
        return Answer(std::move(response), httpGetStatus(http));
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

  private:
    Answer(Response response, http_status_t http) : response_(std::move(response)), http_(http) {}

    Response response_;
    http_status_t http_;
};

// What a request the printing system did not grant says: it stopped
// answering, the printer is gone (where the request names the printer), or
// it refused, in its own words.
PaperJobResult FailedRequest(const Answer& answer, bool namesThePrinter) {
    if (!answer.Came()) return StoppedAnswering();
    if (namesThePrinter && answer.NotFound()) return Failed("the printer is no longer set up");
    return Failed(std::string(answer.ItsOwnFailure() ? "the printing system" : "the printer") +
                  " refused the document (" + answer.Words() + ")");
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

// The printer to print on where the job names none: the user's own default
// where the session names one (LPDEST, else PRINTER but "lp", as the
// printing library takes them), else the printing system's, asked for.
// False, and why, where there is none.
bool DefaultPrinter(http_t* http, std::string& printer, PaperJobResult& failed) {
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
    const Answer answer = Answer::To(http, request, "/");
    ipp_attribute_t* name = answer.Granted()
                                ? ippFindAttribute(answer.response(), "printer-name", IPP_TAG_NAME)
                                : nullptr;
    const char* text = name != nullptr ? ippGetString(name, 0, nullptr) : nullptr;
    if (text != nullptr && *text != '\0') {
        printer = text;
        return true;
    }
    failed = answer.Granted() || answer.NotFound() ? Failed("no printer is set up as the default")
                                                   : FailedRequest(answer, false);
    return false;
}

struct DestsFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

// The options the printer's instance was saved with (the user's and the
// system's lpoptions), with the queue's own defaults, as the printing
// library gathers them; none where it has none. Its look-up asks the
// printing system on the job's connection, within its limit; what it could
// not find leaves the job to the queue's own defaults, which the printing
// system gives a job for every option it does not name.
JobOptions InstanceOptions(http_t* http, const std::string& queue, const std::string& instance) {
    JobOptions options;
    const std::unique_ptr<cups_dest_t, DestsFree> dest(
        cupsGetNamedDest(http, queue.c_str(), instance.empty() ? nullptr : instance.c_str()));
    if (!dest) return options;
    for (int i = 0; i < dest->num_options; ++i) {
        options.emplace_back(dest->options[i].name, dest->options[i].value);
    }
    return options;
}

// The job is cancelled and purged over a connection of its own, within the
// same limit, where the printing system can still be reached: what the
// queue holds of it is neither printed nor kept. Nothing more can be done
// where it cannot.
void CancelJob(const std::string& uri, int id, double seconds) {
    const Connection http =
        Connect(seconds, std::min(kConnectMilliseconds, static_cast<int>(seconds * 1000)));
    if (!http) return;
    ipp_t* request = RequestFor(IPP_OP_CANCEL_JOB, uri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    ippAddBoolean(request, IPP_TAG_OPERATION, "purge-job", 1);
    Answer::To(http.get(), request, "/jobs/");
}

}  // namespace

PaperJobResult SendToPrinter(const PaperJob& job) {
    const Connection http = Connect(job.answerSeconds, kConnectMilliseconds);
    if (!http) return NotRunning();

    std::string printer = job.printer;
    if (printer.empty()) {
        PaperJobResult failed;
        if (!DefaultPrinter(http.get(), printer, failed)) return failed;
    }
    // An instance ("Office/draft") prints on its queue, with its settings.
    const std::size_t slash = printer.find('/');
    const std::string queue = printer.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : printer.substr(slash + 1);
    const std::string uri = PrinterUri(queue);
    const std::string resource = "/printers/" + queue;

    // Whether the printing system has the queue: the printer is asked for
    // its state.
    ipp_t* lookUp = RequestFor(IPP_OP_GET_PRINTER_ATTRIBUTES, uri);
    ippAddString(lookUp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state");
    const Answer found = Answer::To(http.get(), lookUp, "/");
    if (!found.Granted()) return FailedRequest(found, true);

    const Options options(
        WithInstanceOptions(InstanceOptions(http.get(), queue, instance), job.options));
    ipp_t* create = RequestFor(IPP_OP_CREATE_JOB, uri);
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, job.title.c_str());
    for (const ipp_tag_t group : {IPP_TAG_OPERATION, IPP_TAG_JOB, IPP_TAG_SUBSCRIPTION}) {
        cupsEncodeOptions2(create, options.count(), options.list(), group);
    }
    const Answer created = Answer::To(http.get(), create, resource);
    if (!created.Granted()) return FailedRequest(created, true);
    ipp_attribute_t* number = ippFindAttribute(created.response(), "job-id", IPP_TAG_INTEGER);
    if (number == nullptr)
        return Failed("the printer refused the document (it gave the job no number)");
    const int id = ippGetInteger(number, 0);

    const bool written =
        cupsStartDocument(http.get(), queue.c_str(), id, job.title.c_str(), CUPS_FORMAT_PDF, 1) ==
            HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(http.get(), job.pdf.data(), job.pdf.size()) == HTTP_STATUS_CONTINUE;
    const Answer answer = Answer::ToDocument(http.get(), resource);
    if (written && answer.Granted()) {
        PaperJobResult sent;
        sent.ok = true;
        return sent;
    }
    CancelJob(uri, id, job.answerSeconds);
    if (answer.Granted()) {
        // The write failed and the printing system did not say why.
        return Failed("the printer refused the document (the connection broke off)");
    }
    return FailedRequest(answer, false);
}

}  // namespace tavix
