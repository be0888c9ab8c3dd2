// The deflection printout: the deflection table of every scale on one
// portrait page, one column per scale, the same rows as the deflection files
// (limited to what fits on the page, which names the rest). Plain C++.
//
// Page units are twips (1/1440 inch) from the top-left corner of the
// printable area; texts are placed by their top-left corner in the page's
// current face:
//   title "Tavix - Ticmark deflection and label data" at (1000, 600), 14 pt;
//   "Design: " and the design path at (1000, 1100), 8 pt, the path on more
//   lines where it is long (PrintPathLines); each line it adds moves what
//   follows down by its height (d below);
//   scale s (1 to 6) in the column x = 1800 s - 800: "Scale s:" at y 1400 + d,
//   10 pt; row t (0 to 64) at y = 1700 + d + 200 t, 8 pt: the row index at x,
//   the corrected deflection at x + 400, the label at x + 1200.
// Where a scale's rows 0 to 64 do not all end within the printable area,
// the page says which on its last lines, at x 1000 in 8 pt, one for each
// such scale in order ("Scale 1: rows 62 to 64 did not fit on this
// paper"): a row's line is left empty under the table and the lines follow
// 200 twips apart. The rows left out make room for them: every column ends
// at the same row, the last one that leaves the lines on the page.
#pragma once

#include <string>

#include "model/design.h"
#include "render/printer_page.h"

namespace tavix {

inline constexpr const char* kDeflectionPrintoutTitle = "Tavix - Ticmark deflection and label data";
// The most scales and the last row a page holds.
inline constexpr int kPrintedDeflectionScales = 6;
inline constexpr int kLastPrintedDeflectionRow = 64;
// The distance from one row to the next, in twips.
inline constexpr int kDeflectionRowPitch = 200;
// The foreground colour of the printout: red 1, practically black.
inline constexpr std::int32_t kDeflectionPrintoutColor = 1;

struct PrintoutResult {
    bool ok = true;
    // When !ok: a beep, then this message in a box with an OK button, no
    // icon and the program's name as its caption.
    std::string message;
    bool beep = false;
};

// The line that says which rows of a scale the page left out:
// "Scale 1: rows 62 to 64 did not fit on this paper", "Scale 2: row 64 ...".
std::string RowsDidNotFitLine(int scale, int firstRow, int lastRow);

// Prints the table on `page` (the printer the print dialog chose; the
// dialog and its Cancel are the screen's) and ends the document. Reads the
// design and the design path; changes nothing. A printer that is missing,
// refuses to start or stops abandons the document, so that no partial page
// is sent, and the result carries kPrinterProblemMessage; a file that cannot
// be written whole, or a paper document that did not reach the printer,
// adds the line that names it (WithDestinationFailure). Numbers use the
// user's decimal separator (or the one given).
PrintoutResult PrintDeflectionData(PrinterPage& page, const Design& design, const AppState& app);
PrintoutResult PrintDeflectionData(PrinterPage& page, const Design& design, const AppState& app,
                                   char separator);

}  // namespace tavix
