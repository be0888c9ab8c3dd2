// Handing a finished PDF document to a printer's queue, through the printing
// system's library (CUPS), and the options the job goes with. The printer
// page draws every paper printout into a PDF file of its own and checks it
// whole before it comes here (paper_delivery.h), so a document that did not
// come out whole is never sent. Nothing here knows Qt: the job's options
// are worked out from the print dialog's choices as plain values.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/printer_page.h"

namespace tavix {

// Options of a job for the printing system, name and value, in order: a
// later one replaces an earlier one of the same name.
using JobOptions = std::vector<std::pair<std::string, std::string>>;

// What the print dialog chose for a printout on paper.
struct PaperChoices {
    enum class Sides { kOneSided, kAutomatic, kLongEdge, kShortEdge };

    // The paper's name for the printing system ("A4", "Letter"); empty where
    // the dialog named none.
    std::string paper;
    int copies = 1;
    bool collate = false;
    // Automatic two-sided printing turns along the edge the document's
    // orientation asks for.
    Sides sides = Sides::kOneSided;
    // The dialog's own options for the printing system (its page on the
    // printer's properties).
    JobOptions dialog;
};

// Whether an option would change the size or the place of what is printed
// (scaling to the page, several pages on a sheet or a booklet, a turn or a
// mirror of the page, its place on the sheet): the face prints at true
// size, where the printout put it, so such an option is never taken from
// the printer's saved settings or the dialog.
bool MovesThePrintout(std::string_view option);

// The options a paper job goes with: the dialog's own (but those that
// MovesThePrintout), then the program's: paper, copies (the document holds
// one) and their collation (multiple-document-handling, and the printer
// description's Collate), sides, and every option that MovesThePrintout
// at the value that leaves the page as it is (print-scaling "none", one
// page a sheet, no booklet, portrait, no mirror ...), so that the queue's
// own defaults, which the printing system gives a job for every option it
// does not name, never move the face either.
JobOptions PaperJobOptions(const PaperChoices& choices, PageOrientation orientation);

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

// The options the job finally goes with: the saved options of the
// printer's instance first (those that MovesThePrintout left out), then the
// job's own, each replacing an earlier one of its name.
JobOptions WithInstanceOptions(const JobOptions& instance, const JobOptions& job);

// Sends the document to the printer's queue as one job, with the options of
// WithInstanceOptions. The printer is looked up first, so that a printer
// that is gone, or a printing system that is not running, is told as such.
// Each request is judged by the answer it got, and the document counts as
// sent only where the printing system answered that it took it. A job the
// queue did not take whole is cancelled and purged over a connection of its
// own, so nothing cut is printed, and no job is left waiting for the rest.
PaperJobResult SendToPrinter(const PaperJob& job);

}  // namespace tavix
