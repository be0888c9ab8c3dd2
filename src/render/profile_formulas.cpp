/*
 * Pure rules that the screen profiles name: half-even rounding clamped to the 32-bit range, whole
 * layout units clamped to 16-bit bounds, the two rotated-label shift formulas, the set-up label
 * height and the wizard's face-name repair. Each function reads only its arguments and keeps no
 * state, and NaN input gives 0 wherever it is tested.
 */
#include "render/profile_formulas.h"

#include <cmath>
#include <limits>

namespace tavix {

std::int32_t RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // The bounds are tested before the cast because converting a double outside the int32 range is
    // undefined; 3e9 gives INT32_MAX.
    if (value <= kLow) return std::numeric_limits<std::int32_t>::min();
    if (value >= kHigh) return std::numeric_limits<std::int32_t>::max();
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

float WholeLayoutUnit(double value) {
    if (std::isnan(value)) return 0;
    // The same clamping as RoundHalfEven, but at the 16-bit bounds: 40000.4 gives 32767, and 2.5
    // rounds to 2.
    if (value <= kWholeUnitLow) return kWholeUnitLow;
    if (value >= kWholeUnitHigh) return kWholeUnitHigh;
    return static_cast<float>(std::nearbyint(value));
}

LabelShift ReferenceStyleShift(std::string_view rotation, LabelShiftFactors factors, float z,
                               float aspect, float screenWidthFactor, float screenHeightFactor,
                               float k, float textWidth, float textHeight, double angle) {
    const double zd = z, a = aspect, sw = screenWidthFactor, sh = screenHeightFactor, kd = k;
    const double fh = factors.horizontal, fv = factors.vertical;
    const double tw = textWidth, th = textHeight;
    // Only "B" shifts; the angle is in radians and is worked in double before narrowing to float.
    if (rotation == "B") {
        const double s = std::sin(angle), c = std::cos(angle);
        return {static_cast<float>(-zd * fh * a * sw * kd * (tw * s + th * c)),
                static_cast<float>(zd * fv * sh * kd * (tw * c - th * s))};
    }
    return {};
}

LabelShift SetupPreviewLabelShift(std::string_view rotation, float z, float aspect,
                                  float screenHeightFactor, float fontSize, float textWidth,
                                  float textHeight, double angle) {
    // For z 1, sh 1 and FontSize 16, k is 0.035.
    const double k = static_cast<double>(z) * 0.035 * screenHeightFactor * fontSize / 16.0;
    if (rotation == "B") {
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        return {static_cast<float>(-k * aspect * (textHeight * c + textWidth * s)),
                static_cast<float>(k * (textWidth * c - textHeight * s))};
    }
    return {};
}

std::int32_t SetupPreviewLabelHeight(SetupPreviewHost host, float z, float fontSize,
                                     float screenHeightFactor) {
    const double zd = z;
    if (host == SetupPreviewHost::kPreviewScreen) {
        // For z 1, FontSize 25 and sh 1, this gives -1.0 → -1; the generator branch's factor is
        // -0.0525, so FontSize 20 gives -1.05 → -1.
        return RoundHalfEven(zd * -0.04 * fontSize * screenHeightFactor);
    }
    return RoundHalfEven(zd * 0.035 * -1.5 * fontSize * screenHeightFactor);
}

bool ApplyWizardFontFallback(std::string& fontStyle) {
    // Count characters, not bytes: a face name may hold accented letters.
    int characters = 0;
    for (const char c : fontStyle) {
        // Bytes of the form 10xxxxxx are UTF-8 continuation bytes, so only lead bytes are counted.
        // A two-byte "é" counts once, and the loop stops as soon as three characters are seen.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
        if (characters >= 3) return false;
    }
    fontStyle = "Arial";
    return true;
}

}  // namespace tavix
