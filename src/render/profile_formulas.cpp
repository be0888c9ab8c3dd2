#include "render/profile_formulas.h"

#include <cmath>
#include <limits>

namespace tavix {

std::int32_t RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    if (value <= kLow) return std::numeric_limits<std::int32_t>::min();
    if (value >= kHigh) return std::numeric_limits<std::int32_t>::max();
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

float WholeLayoutUnit(double value) {
    if (std::isnan(value)) return 0;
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
    if (rotation == "H") {
        return {static_cast<float>(-zd * fh * a * sw * tw * kd),
                static_cast<float>(-zd * fv * sh * th * kd)};
    }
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
    const double k = static_cast<double>(z) * 0.035 * screenHeightFactor * fontSize / 16.0;
    if (rotation == "H") {
        return {static_cast<float>(-k * aspect * textWidth), static_cast<float>(-k * textHeight)};
    }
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
        return RoundHalfEven(zd * -0.04 * fontSize * screenHeightFactor);
    }
    return RoundHalfEven(zd * 0.035 * -1.5 * fontSize * screenHeightFactor);
}

bool ApplyWizardFontFallback(std::string& fontStyle) {
    // Count characters, not bytes: a face name may hold accented letters.
    int characters = 0;
    for (const char c : fontStyle) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
        if (characters >= 3) return false;
    }
    fontStyle = "Arial";
    return true;
}

LabelShift WizardLabelShift(float z, float aspect, float screenHeightFactor, float fontSize) {
    // 0.265125 = 0.014 x 303 / 16 and 0.1024375 = 0.011 x 149 / 16.
    const double zd = z;
    return {static_cast<float>(-0.265125 * zd * aspect * screenHeightFactor * fontSize),
            static_cast<float>(-0.1024375 * zd * screenHeightFactor * fontSize)};
}

std::int32_t WizardLabelHeight(float z, float aspect, float fontSize, float screenHeightFactor) {
    return RoundHalfEven(-0.05 * z * aspect * fontSize * screenHeightFactor);
}

float WizardTitleX(float centerX, float fontSize, float titleWidth) {
    return static_cast<float>(centerX - (0.2 * fontSize + 0.5 * titleWidth));
}

std::int32_t WizardTitleHeight(float z, float relativeFontSize, float fontSize,
                               float screenHeightFactor) {
    return RoundHalfEven(-1.5 * 0.0285 * z * relativeFontSize * fontSize * screenHeightFactor);
}

}  // namespace tavix
