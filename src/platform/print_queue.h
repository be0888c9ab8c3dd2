// Handing a finished PDF document to a printer's queue, through the printing
// system's library (CUPS). The printer page draws every paper printout into
// a PDF file of its own and checks it whole before it comes here, so a
// document that did not come out whole is never sent.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tavix {

struct PaperJob {
    // The queue, as Qt names it ("Office", or "Office/draft" for an
    // instance); empty for the system's default printer.
    std::string printer;
    // The job's name in the queue.
    std::string title;
    // The PDF document, whole.
    std::string pdf;
    // The options of the job (media, copies, sides ...), in order: a later
    // one replaces an earlier one of the same name.
    std::vector<std::pair<std::string, std::string>> options;
};

struct PaperJobResult {
    bool ok = false;
    int job = 0;         // the job's number in the queue
    std::string reason;  // why the queue did not take it, in the printing system's words
};

// Sends the document to the printer's queue as one job. The options of the
// printer's instance (its saved settings) come first, the job's own after
// them. A job the queue took only in part is cancelled, so nothing cut is
// printed.
PaperJobResult SendToPrinter(const PaperJob& job);

}  // namespace tavix
