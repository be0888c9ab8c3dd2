#include "special/core/entry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/numbers.h"

namespace tavix {

float NumberEntry::Read() {
    if (showing_ && text == shown_) return value_;
    showing_ = false;
    std::string entry = text;  // the parser trims its text; the box keeps what was typed
    ParseNumber(entry, value_);
    return value_;
}

void NumberEntry::Show(float value, std::string shown) {
    value_ = value;
    text = std::move(shown);
    shown_ = text;
    showing_ = true;
}

float SpecialExponentRule(float parsed) {
    // "Not at least -4" and "above 4", so a value that is not a number could
    // not slip through either (the parser gives none).
    if (!(parsed >= -4.0f)) return -4.0f;
    if (parsed > 4.0f) return 4.0f;
    return parsed;
}

std::optional<std::string> RefusedLabelMessage(std::string_view label) {
    if (label.find('\\') != std::string_view::npos) return std::string(kBackslashLabelMessage);
    if (label.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return std::string(kLineBreakLabelMessage);
    return std::nullopt;
}

float LabelValue(std::string_view text) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(LeadingDecimal(text), -kMax, kMax));
}

}  // namespace tavix
