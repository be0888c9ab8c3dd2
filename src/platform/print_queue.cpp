#include "platform/print_queue.h"

#include <cups/cups.h>

#include <algorithm>
#include <cstddef>

namespace tavix {

namespace {

// The printing system's own words for its last failure.
std::string LastCupsError() {
    const char* text = cupsLastErrorString();
    if (text != nullptr && *text != '\0') return text;
    return "The printing system did not say why.";
}

// The options as the library takes them; freed with the list.
class Options {
  public:
    explicit Options(const std::vector<std::pair<std::string, std::string>>& options) {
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

// The queue's own name: an instance ("Office/draft") prints on its queue.
std::string QueueName(const std::string& printer) {
    if (!printer.empty()) return printer.substr(0, printer.find('/'));
    const char* fallback = cupsGetDefault2(CUPS_HTTP_DEFAULT);
    return fallback != nullptr ? fallback : "";
}

}  // namespace

PaperJobResult SendToPrinter(const PaperJob& job) {
    PaperJobResult result;
    const std::string queue = QueueName(job.printer);
    if (queue.empty()) {
        result.reason = "No printer is set up as the default.";
        return result;
    }
    const Options options(job.options);
    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), job.title.c_str(),
                                 options.count(), options.list());
    if (id <= 0) {
        result.reason = LastCupsError();
        return result;
    }
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), id, job.title.c_str(),
                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    // In pieces, so that no single request write is unbounded.
    constexpr std::size_t kPiece = 64 * 1024;
    for (std::size_t at = 0; sent && at < job.pdf.size(); at += kPiece) {
        const std::size_t length = std::min(kPiece, job.pdf.size() - at);
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.pdf.data() + at, length) ==
               HTTP_STATUS_CONTINUE;
    }
    std::string reason = sent ? std::string() : LastCupsError();
    // The answer to the document is read whatever happened, which also
    // leaves the connection ready for the next request.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) > IPP_STATUS_OK_CONFLICTING && sent) {
        sent = false;
        reason = LastCupsError();
    }
    if (!sent) {
        // What the queue holds of it is not printed, nor kept.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), id, 1);
        result.reason = reason;
        return result;
    }
    result.ok = true;
    result.job = id;
    return result;
}

}  // namespace tavix
