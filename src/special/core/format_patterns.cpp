/*
 * Formats numbers as digit text that does not depend on the locale. Both patterns get their whole
 * part from WholeDigits, which writes nothing below 1, so a whole part of 0 leaves no digit.
 */
#include "special/core/format_patterns.h"

#include <charconv>
#include <cmath>

namespace tavix {

namespace {

// The digits of a whole, non-negative number, nothing for 0.
std::string WholeDigits(double whole) {
    if (whole < 1) return {};
    // A double has at most 309 digits before the point.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatWholePattern(double value) {
    if (!std::isfinite(value)) return {};
    const double whole = std::round(std::fabs(value));
    const std::string digits = WholeDigits(whole);
    if (digits.empty()) return {};
    return (value < 0 ? "-" : "") + digits;
}

std::string FormatTenthPattern(double value) {
    if (!std::isfinite(value)) return ".";
    // Rounding to tenths before the split lets a carry reach the whole part: 9.96 gives 100
    // tenths, so whole 10 and tenth 0, written "10.".
    const double tenths = std::round(std::fabs(value) * 10.0);
    const double whole = std::floor(tenths / 10.0);
    const int tenth = static_cast<int>(tenths - whole * 10.0);
    std::string text = tenths > 0 && value < 0 ? "-" : "";
    text += WholeDigits(whole);
    text += '.';
    if (tenth != 0) text += static_cast<char>('0' + tenth);
    return text;
}

}  // namespace tavix
