#include "special/core/format_patterns.h"

#include <cmath>
#include <cstdio>

namespace tavix {

namespace {

// The digits of a whole, non-negative number, nothing for 0.
std::string WholeDigits(double whole) {
    if (whole < 1) return {};
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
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
