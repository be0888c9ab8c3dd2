// Handing a finished PDF document to a printer's queue, through the printing
// system's library (CUPS), with the options of paper_job_options.h. The
// printer page draws every paper printout into a PDF file of its own and
// checks it whole before it comes here (paper_delivery.h), so a document
// that did not come out whole is never sent. Nothing here knows Qt.
#pragma once

#include <string>

#include "platform/paper_job_options.h"

namespace tavix {

struct PaperJob {
    // The queue, as the print dialog names it ("Office", or "Office/draft"
    // for an instance: the queue with settings the user saved under a name
    // of their own); empty for the system's default printer.
    std::string printer;
    // The job's name in the queue.
    std::string title;
    // The PDF document, whole.
    std::string pdf;
    // The job's options (PaperJobOptions).
    JobOptions options;
    // How long each wait for the printing system's answer may last, in
    // seconds (and each write it does not take): a printing system that
    // takes longer has stopped answering. A real one answers well within it.
    double answerSeconds = 30;
};

struct PaperJobResult {
    // Sent: the printing system answered that it took the document.
    bool ok = false;
    // What happened to a job that was not sent, in words that follow "could
    // not be sent to the printer "Office": ": the printer is no longer set
    // up; no printer is set up as the default; the printing system is not
    // running (where no connection could be made); the printing system
    // stopped answering (a request went and no answer came); the printer
    // refused the document, or the printing system did where the failure was
    // its own (a full spool, a scheduler shutting down), with its own words
    // in brackets.
    std::string reason;
};

// Sends the document to the printer's queue as one job, with the options of
// WithInstanceOptions. The printer is looked up first, so that a printer
// that is gone, or a printing system that is not running, is told as such.
// Each request is judged by the answer it got, and the document counts as
// sent only where the printing system answered that it took it. A job the
// queue did not take whole is cancelled and purged over a connection of its
// own, so nothing cut is printed, and no job is left waiting for the rest.
PaperJobResult SendToPrinter(const PaperJob& job);

}  // namespace tavix
