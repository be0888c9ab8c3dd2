/*
 * Renders numbers for the listings: every general form goes through to_chars in the double
 * overload, and each print form wraps the magnitude's general form in a sign slot and a trailing
 * blank.
 */
#include "output/core/number_forms.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace tavix {

std::string GeneralForm(double value, int digits, char separator) {
    // Catching zero here also keeps -0.0 from printing as "-0".
    if (!std::isfinite(value) || value == 0) return "0";
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    if (error != std::errc()) return "0";
    std::string text(buffer, end);
    for (char& c : text) {
        if (c == '.') c = separator;
        if (c == 'e') c = 'E';
    }
    return text;
}

std::string GeneralForm(float value, char separator) {
    return GeneralForm(static_cast<double>(value), kSingleDigits, separator);
}

std::string GeneralForm(std::int32_t value) {
    return std::to_string(value);
}

std::string PrintForm(float value, char separator) {
    const bool negative = value < 0;
    return (negative ? "-" : " ") + GeneralForm(std::fabs(value), separator) + " ";
}

std::string PrintForm(std::int32_t value) {
    // Widened so that the magnitude of -2147483648 does not overflow.
    const std::int64_t wide = value;
    return (wide < 0 ? "-" : " ") + std::to_string(std::llabs(wide)) + " ";
}

}  // namespace tavix
