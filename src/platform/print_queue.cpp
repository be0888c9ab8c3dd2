#include "platform/print_queue.h"

#include <cups/cups.h>
#include <strings.h>

#include <algorithm>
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

// The printing system's own words for its last failure.
std::string LastCupsWords() {
    const char* text = cupsLastErrorString();
    if (text != nullptr && *text != '\0' && cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        return Bare(text);
    }
    return "it did not say why";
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

// The printing system does not answer. The library's words for a failed
// connection are the same whatever happened ("Host is down"), so they are
// left out; where it should answer is told instead.
PaperJobResult NotRunning() {
    return Failed("the printing system is not running (nothing answers at " + ServerName() + ")");
}

// What a request the printing system did not grant says: the printer is
// gone, the connection was lost, or the printing system refused.
PaperJobResult FailedRequest() {
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        return Failed("the printer is no longer set up");
    }
    if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL) {
        return NotRunning();
    }
    return Failed("the printer refused the document (" + LastCupsWords() + ")");
}

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct DestsFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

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

// Whether the printing system has the queue: the printer is asked for its
// state. The library's last error says why not.
bool QueueExists(http_t* http, const std::string& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state");
    ippDelete(cupsDoRequest(http, request, "/"));
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

// The options the printer's instance was saved with (the user's and the
// system's lpoptions), with the queue's own defaults; none where it has
// none.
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

void AddWithout(const JobOptions& from, JobOptions& to) {
    for (const auto& option : from) {
        if (!MovesThePrintout(option.first)) to.push_back(option);
    }
}

}  // namespace

bool MovesThePrintout(std::string_view option) {
    static constexpr const char* kMoving[] = {
        "print-scaling", "fit-to-page", "fitplot",          "scaling",  "natural-scaling",
        "ppi",           "number-up",   "number-up-layout", "position", "orientation-requested",
        "landscape",     "mirror",
    };
    return std::any_of(std::begin(kMoving), std::end(kMoving), [&](const char* name) {
        return option.size() == std::strlen(name) &&
               ::strncasecmp(option.data(), name, option.size()) == 0;
    });
}

JobOptions PaperJobOptions(const PaperChoices& choices, PageOrientation orientation) {
    JobOptions options;
    AddWithout(choices.dialog, options);
    if (!choices.paper.empty()) options.emplace_back("media", choices.paper);
    const int copies = std::max(1, choices.copies);
    options.emplace_back("copies", std::to_string(copies));
    if (copies > 1) options.emplace_back("Collate", choices.collate ? "True" : "False");
    const bool landscape = orientation == PageOrientation::Landscape;
    switch (choices.sides) {
        case PaperChoices::Sides::kOneSided:
            options.emplace_back("sides", "one-sided");
            break;
        case PaperChoices::Sides::kAutomatic:
            options.emplace_back("sides",
                                 landscape ? "two-sided-short-edge" : "two-sided-long-edge");
            break;
        case PaperChoices::Sides::kLongEdge:
            options.emplace_back("sides", "two-sided-long-edge");
            break;
        case PaperChoices::Sides::kShortEdge:
            options.emplace_back("sides", "two-sided-short-edge");
            break;
    }
    // Page units are millimetres on paper: the queue must not fit the page
    // to the printable area, nor put several on a sheet.
    options.emplace_back("print-scaling", "none");
    options.emplace_back("number-up", "1");
    return options;
}

JobOptions WithInstanceOptions(const JobOptions& instance, const JobOptions& job) {
    JobOptions options;
    AddWithout(instance, options);
    options.insert(options.end(), job.begin(), job.end());
    return options;
}

PaperJobResult SendToPrinter(const PaperJob& job) {
    const Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                       cupsEncryption(), 1, kConnectMilliseconds, nullptr));
    if (!http) return NotRunning();

    std::string printer = job.printer;
    if (printer.empty()) {
        const char* fallback = cupsGetDefault2(http.get());
        if (fallback == nullptr || *fallback == '\0') {
            return Failed("no printer is set up as the default");
        }
        printer = fallback;
    }
    // An instance ("Office/draft") prints on its queue, with its settings.
    const std::size_t slash = printer.find('/');
    const std::string queue = printer.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : printer.substr(slash + 1);
    if (!QueueExists(http.get(), queue)) return FailedRequest();

    const Options options(
        WithInstanceOptions(InstanceOptions(http.get(), queue, instance), job.options));
    const int id = cupsCreateJob(http.get(), queue.c_str(), job.title.c_str(), options.count(),
                                 options.list());
    if (id <= 0) return FailedRequest();
    bool sent = cupsStartDocument(http.get(), queue.c_str(), id, job.title.c_str(), CUPS_FORMAT_PDF,
                                  1) == HTTP_STATUS_CONTINUE;
    sent = sent &&
           cupsWriteRequestData(http.get(), job.pdf.data(), job.pdf.size()) == HTTP_STATUS_CONTINUE;
    // The answer to the document is read whatever happened: a document the
    // printing system refused part-way (too large, no room in its spool) is
    // answered so, after the write failed.
    const bool answered =
        cupsFinishDocument(http.get(), queue.c_str()) <= IPP_STATUS_OK_CONFLICTING;
    if (sent && answered) {
        PaperJobResult result;
        result.ok = true;
        return result;
    }
    PaperJobResult failed = FailedRequest();
    if (answered) {
        // The write failed and the printing system did not say why.
        failed = Failed("the printer refused the document (the connection broke off)");
    }
    // What the queue holds of it is neither printed nor kept.
    cupsCancelJob2(http.get(), queue.c_str(), id, 1);
    return failed;
}

}  // namespace tavix
