#include "special/core/entry.h"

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
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    std::string number;
    if (text[i] == '+' || text[i] == '-') number += text[i++];
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        bool exponentDigits = false;
        for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
            exponent += text[j];
            exponentDigits = true;
        }
        if (exponentDigits) number += exponent;
    }
    const char* first = number.data();
    if (*first == '+') ++first;
    double value = 0;
    const auto result = std::from_chars(first, number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the exponent's sign tells which.
        const bool tiny = number.find("e-") != std::string::npos;
        value = tiny ? 0 : std::numeric_limits<double>::max();
        if (number[0] == '-') value = -value;
    } else if (result.ec != std::errc()) {
        return 0;
    }
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) value = kMax;
    if (value < -kMax) value = -kMax;
    return static_cast<float>(value);
}

}  // namespace tavix
