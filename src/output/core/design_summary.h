// The design summary: one portrait page a user keeps as a record of the
// design: a small drawing of the face in the upper right part of the page,
// and every design figure down the left side and below. Plain C++.
//
// Page units: 11500 across and 15200 down spread over the printable area
// (FitUserScale), origin at its top-left corner, y downward. Texts are
// placed by their top-left corner, in Arial, black, 8 points unless said.
//
//  - The face (DrawSummaryFace, the renderer's summary profile) about
//    (8000, 3000), its longer side 3200 units.
//  - "Tavix design summary" at (1000, 1000), 14 points.
//  - Eighteen plate lines at x 1000 from y 1800, 200 apart.
//  - The scale table: its title at 5600, headings at 5800 and 6000, scale
//    s at 6000 + 200 s.
//  - The highlight block from 6000 + 200 (N + 2) (N scales), the text block,
//    the picture and file lines, each 200 below the end of the line before,
//    and the date and time at 6 points, 400 below the file line. A path too
//    long for its line takes more lines (PrintPathLines), and what follows
//    moves down.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/design.h"
#include "render/printer_page.h"

namespace tavix {

inline constexpr const char* kSummaryHeading = "Tavix design summary";
// What the screen shows when the summary could not be printed (the program's
// name as the caption, an OK button, no icon), after a beep.
inline constexpr const char* kSummaryFailureMessage =
    "The summary text file was not sent to the printer.\r\nfrmWrite 1895";
// The page's extent.
inline constexpr float kSummaryPageWidth = 11500.0f;
inline constexpr float kSummaryPageHeight = 15200.0f;
// The unit printed after the ticmark and arc widths, which are held in
// tenths of a millimetre.
inline constexpr const char* kTenthsOfMmUnit = " (tenths of a mm)";

// The name printed beside a colour (RGB, red in the low byte): "(Black)",
// "(Dark red)", "(Red)", "(Dark green)", "(Orange)", "(Green)" (two
// greens), "(Yellow)", "(Blue)", "(Cyan)"; "" for any other colour.
std::string SummaryColorName(std::int32_t color);

// The pointer length to the nearest hundredth of a millimetre, halves up, in
// the general form ("40", "12.35").
std::string SummaryPointerLength(float length, char separator);

struct SummaryResult {
    bool ok = true;
    // When !ok: a beep, then this message (kSummaryFailureMessage, and the
    // file that could not be written).
    std::string message;
    bool beep = false;
    // Scales left out of the drawing because their arc has no radius.
    std::vector<int> skippedScales;
};

// Prints the summary of the current design on `page` (the printer the print
// dialog chose; the dialog and its Cancel are the screen's) and ends the
// document. `dateTime` is the footer's date and time as the user's settings
// write them (regional short date, a blank, regional long time).
//
// Reads the design, the design path and the preview's pointer length. Writes
// into the design only what it counts or repairs: NumberOfHighlights (the
// bands in use), NumberOfTexts (the last text in use) and a RelativeFontSize
// of 0 or less as 1; the view state the preview draws with is not touched.
//
// A printer that is missing, refuses to start or stops abandons the
// document, so that no partial page is sent, and the result carries
// kSummaryFailureMessage (with the line that names the page's file or
// printer, WithDestinationFailure, when its file could not be written whole
// or its paper document did not reach the printer). Numbers use the user's
// decimal separator (or the one given).
SummaryResult PrintDesignSummary(PrinterPage& page, ProgramState& state, std::string_view dateTime);
SummaryResult PrintDesignSummary(PrinterPage& page, ProgramState& state, std::string_view dateTime,
                                 char separator);

}  // namespace tavix
