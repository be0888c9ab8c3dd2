/*
 * Window-free rules of the preview screen: number forms and limits for the aspect entry, and the
 * set-up a preview drawing runs before it draws. The aspect functions touch no state;
 * PreparePreviewFace changes the design and view and calls SetPreviewFrame last, so its guards see
 * the checked design.
 */
#include "preview/core/preview_rules.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "model/check.h"
#include "preview/core/calibration.h"
#include "render/geometry.h"

namespace tavix {

std::string AspectText(float value) {
    if (!std::isfinite(value)) value = 0;
    char buffer[40];
    // The "C" locale's general form with seven significant digits.
    const auto [end, error] = std::to_chars(
        buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 7);
    if (error != std::errc()) return " 0";
    // Seven digits hide the float's binary tail: 0.1f, 0.100000001490116 as a double, prints
    // "0.1".
    std::string digits(buffer, end);
    for (char& c : digits) {
        if (c == 'e') c = 'E';
    }
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    return (negative ? "-" : " ") + digits;
}

double PlainDecimal(std::string_view text) {
    const std::optional<float> value = LeadingNumber(text);
    // The float is widened, not read again in double: "0.1" gives 0.100000001490116, and a number
    // beyond float range gives 0.
    return value ? static_cast<double>(*value) : 0.0;
}

float ClampAspect(float aspect) {
    // Infinity too gives 1, not the nearest limit.
    if (!std::isfinite(aspect)) return 1.0f;
    if (aspect < kMinAspectRatio) return kMinAspectRatio;
    if (aspect > kMaxAspectRatio) return kMaxAspectRatio;
    return aspect;
}

float RoundAspect(float aspect) {
    if (!std::isfinite(aspect)) return 1.0f;
    // Exact product of the single, then Int (towards minus infinity).
    const double hundredths = std::floor(static_cast<double>(aspect) * 100.0 + 0.5);
    return static_cast<float>(hundredths * 0.01);
}

void SetPreviewFrame(Design& design, AppState& app, ViewState& view) {
    view.FaceCenterX = kPreviewCenterX;
    view.FaceCenterY = kPreviewCenterY;
    if (design.NumberOfScales < 1) design.NumberOfScales = 1;
    if (app.WorkingScale < 1) app.WorkingScale = 1;
    // The negated test also turns NaN into 1.
    if (!(design.AspectRatio > 0)) design.AspectRatio = 1.0f;
    view.DrawingScale = DrawingScaleFor(design.plate.PlateWidth, design.plate.PlateHeight);
}

void PreparePreviewFace(ProgramState& state, TextWorkingCopy& texts, ScreenRenderState& screen) {
    Design& design = state.design;
    state.view.DegreesPerRadian = kDegreesPerRadian;
    CheckDesign(design, state.app);
    LoadWorkingCopy(design, texts);
    TakeStyleCopies(design, screen);
    ComputeTicPositions(design);
    ComputeTicLabels(design);
    // Ended by a NUL, as the label font request's face name is; the drawing
    // sets it again, trimmed, at its labels.
    state.view.LabelFaceName = design.style.FontStyle + std::string(1, '\0');
    SetPreviewFrame(design, state.app, state.view);
}

}  // namespace tavix
