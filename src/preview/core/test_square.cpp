#include "preview/core/test_square.h"

#include <cmath>

namespace tavix {

namespace {

float UsableForSquare(float factor) {
    return factor == 0 || !std::isfinite(factor) ? 1.0f : factor;
}

}  // namespace

TestSquareResult PrintTestSquare(PrinterPage& page, PrinterCalibration& calibration,
                                 std::int16_t messages) {
    // A new job: whatever the printer had in progress (or a failure of an
    // earlier job) is dropped first.
    page.DiscardDocument();
    // The square is measured on a portrait page, so it is drawn on one, not
    // in whatever orientation the last printout left.
    page.SetOrientation(PageOrientation::Portrait);
    page.SetUserScale(kPortraitPageWidth, kPortraitPageHeight, 0.0f, kSquareUserTop);
    page.SetForeColor(0);

    const float factorX = UsableForSquare(calibration.CalibrationFactorX);
    const float factorY = UsableForSquare(calibration.CalibrationFactorY);
    const float sx = factorX * kPageUnitsPerHalfMm;
    const float sy = factorY * kPageUnitsPerHalfMm;

    page.SetPenWidth(kSquarePenDots);
    page.Box(kSquareCentreX - 100.0f * sx, kSquareCentreY - 100.0f * sy,
             kSquareCentreX + 100.0f * sx, kSquareCentreY + 100.0f * sy, 0);
    page.EndDocument();

    TestSquareResult result;
    if (page.Failed()) {
        page.DiscardDocument();
        result.message = WithDestinationFailure(kPrinterProblemMessage, page);
        result.playWarningSound = messages > 0;
        result.beep = true;
        return result;
    }
    calibration.CalibrationFactorX = factorX;
    calibration.CalibrationFactorY = factorY;
    result.ok = true;
    return result;
}

}  // namespace tavix
