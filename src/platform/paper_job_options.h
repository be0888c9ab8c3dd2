// The options a paper job goes with, worked out from the print dialog's
// choices as plain values (nothing here knows Qt): the dialog's own, the
// program's, and every option that would move the face at the value that
// leaves the page as it is.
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
    // The size of the document's page in millimetres, its short edge first
    // (the paper's, as the dialog's page layout gives it): the job names it
    // where the dialog named no paper, or one the printing system has no
    // name for.
    double pageShortMm = 0;
    double pageLongMm = 0;
    int copies = 1;
    bool collate = false;
    // Automatic two-sided printing turns along the edge the document's
    // orientation asks for.
    Sides sides = Sides::kOneSided;
    // The dialog's own options for the printing system (its page on the
    // printer's properties).
    JobOptions dialog;
};

// Whether an option would change the size, the place, the turn, the count
// or the presence of the printed page (scaling to the page, several pages
// on a sheet or a booklet, a turn or a mirror of the page, its place on the
// sheet, pages left out): the face prints at true size, where the printout
// put it, so such an option is never taken from the printer's saved
// settings or the dialog.
bool MovesThePrintout(std::string_view option);

// The options a paper job goes with: the dialog's own (but those that
// MovesThePrintout), then the program's: the paper (media, and the printer
// description's PageSize and PageRegion: the dialog's, or the page's own
// size where the printing system has no name for it), copies (the document
// holds one) and their collation (multiple-document-handling, and the
// printer description's Collate), sides, and every option that
// MovesThePrintout at the value that leaves the page as it is
// (print-scaling "none", one page a sheet, no booklet, portrait, no mirror,
// the whole document, the filter's own turn of a landscape page ...), so
// that the queue's own defaults, which the printing system gives a job for
// every option it does not name, never move the face either.
JobOptions PaperJobOptions(const PaperChoices& choices, PageOrientation orientation);

// The options the job finally goes with: the saved options of the
// printer's instance first (those that MovesThePrintout left out), then the
// job's own, each replacing an earlier one of its name.
JobOptions WithInstanceOptions(const JobOptions& instance, const JobOptions& job);

}  // namespace tavix
