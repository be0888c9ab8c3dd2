// The true-size printout: the current design printed on one page at true
// size through the printer calibration, with corner marks to cut the plate
// out by.
//
// The printout runs in numbered steps (169 ... 1164); a failure names the
// last step started. Page units: kPageUnitsPerMm per millimetre at a
// calibration factor of 1 (printer_page.h); half a millimetre is
// PrintScaleX = CalibrationFactorX x 28.289 page units across and
// PrintScaleY = CalibrationFactorY x 28.289 down.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/design.h"
#include "render/printer_page.h"

namespace tavix {

// The failure message: kPrinterProblemMessage, two line breaks, this tag and
// the number of the last step started.
inline constexpr const char* kPrintFailureTag = "PrintScaleErrorHandler; 1182 ErrorLine: ";

// Plate widths (mm) from which the page is turned to landscape, and up to
// which the landscape page holds the plate.
inline constexpr float kLandscapeFromWidth = 181.0f;
inline constexpr float kLandscapeUpToWidth = 250.0f;

// The numbered steps of the printout.
namespace print_step {
inline constexpr int kClampXLow = 169;
inline constexpr int kClampXHigh = 182;
inline constexpr int kClampYLow = 206;
inline constexpr int kClampYHigh = 210;
inline constexpr int kScaleX = 214;
inline constexpr int kScaleY = 218;
inline constexpr int kDiscard = 222;
inline constexpr int kChoosePage = 228;
inline constexpr int kPortrait = 232;
inline constexpr int kLandscape = 243;
inline constexpr int kPlateEdges = 254;
inline constexpr int kBackground = 275;
inline constexpr int kCircleOverlay = 280;
inline constexpr int kCornerPen = 300;
inline constexpr int kCornerMarks = 305;
inline constexpr int kThinPen = 316;
inline constexpr int kGridOverlay = 320;
inline constexpr int kPicture = 326;
inline constexpr int kHolePen = 340;
inline constexpr int kHoles = 347;
inline constexpr int kBearingPosition = 366;
inline constexpr int kBearingCross = 378;
inline constexpr int kPivotCross = 392;
inline constexpr int kHighlights = 404;
inline constexpr int kScaleLoop = 445;  // also the tabulated marks, which set no number
inline constexpr int kComputedMarks = 529;
inline constexpr int kArc = 610;
inline constexpr int kRotatedLabels = 660;
inline constexpr int kHorizontalLabels = 865;
inline constexpr int kTitles = 1016;
inline constexpr int kTexts = 1057;
inline constexpr int kMirror = 1098;
inline constexpr int kFooter = 1140;
inline constexpr int kEndDocument = 1156;
inline constexpr int kRestoreFontSize = 1160;
inline constexpr int kEnd = 1164;
}  // namespace print_step

// Where the printout put the plate: the page reference point (the plate
// centre) and the page units per half millimetre.
struct PrintPageValues {
    float PrintScaleX = 0;
    float PrintScaleY = 0;
    float PageCenterX = 0;
    float PageCenterY = 0;
    PageOrientation orientation = PageOrientation::Portrait;

    bool operator==(const PrintPageValues&) const = default;
};

struct PrintDesignResult {
    bool ok = false;
    int lastStep = 0;  // the number of the last step started
    // What the screen shows after the printout, in order (a box with an OK
    // button, no icon, the program's name as its caption).
    std::vector<std::string> messages;
    PrintPageValues page;
};

// The failure message naming a step.
std::string PrintFailureMessage(int step);

// Prints the design on the page, one page per call, and ends the document.
// Reads the design, the application state (DesignPath for the footer) and
// the view state (the grid and circle overlays). Writes back: both
// calibration factors held to 0.8..1.25, DegreesPerRadian, NumberOfHighlights
// (the bands in use), NumberOfTexts, and RelativeFontSize of 0 or less as 1.
// The ticmark tables are used as they stand (the preview screen computed them
// when it opened).
//
// A printer that is missing, refuses to start or stops, a file that cannot
// be written whole, and a design value that would divide by zero or reach
// past a table (an arc radius of 0, an every-how-many of 0, a last row above
// 360, more than 12 scales), end the printout: what was drawn so far is
// printed on paper (a file that was there stays as it was:
// EndUnfinishedDocument) and the result carries the failure message with the
// step number, and the line that names the page's file or printer when
// there is one (WithDestinationFailure). The program goes on either way.
// The footer gives `footerDateTime` (the screen passes now, as the user's
// locale writes a short date and time: ShortDateTimeNow).
PrintDesignResult PrintDesign(PrinterPage& page, ProgramState& state,
                              std::string_view footerDateTime);

}  // namespace tavix
