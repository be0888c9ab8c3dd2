// The calibration test square: a square of nominal 100 mm side printed with
// the current calibration factors, which the user measures on the paper.
#pragma once

#include <cstdint>
#include <string>

#include "model/design.h"
#include "render/printer_page.h"

namespace tavix {

inline constexpr const char* kPrinterWarningSound = "warningprinter.wav";

// The square's page values: centre (6000, 4000) in a user scale whose top
// edge is page y -1000; half a millimetre is factor x kPageUnitsPerHalfMm
// page units.
inline constexpr float kSquareCentreX = 6000.0f;
inline constexpr float kSquareCentreY = 4000.0f;
inline constexpr float kSquareUserTop = -1000.0f;
inline constexpr int kSquarePenDots = 5;

struct TestSquareResult {
    bool ok = false;
    // When !ok: what the screen does, in this order: play the warning sound
    // (only when the design's Messages value is above 0), beep, and show
    // `message` in a box with an OK button.
    bool playWarningSound = false;
    bool beep = false;
    std::string message;
};

// Prints the test square on `page`, in portrait, with sides of 100 mm times
// each factor (a factor of 0 counts as 1 and is stored as 1 after a good
// print). A printer that is missing, refuses to start or stops, and a file
// that cannot be written whole, give the failure result (its message with
// the line that names the page's file or printer, WithDestinationFailure)
// and leave the factors as they were.
TestSquareResult PrintTestSquare(PrinterPage& page, PrinterCalibration& calibration,
                                 std::int16_t messages);

}  // namespace tavix
