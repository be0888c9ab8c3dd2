/*
 * Converts number text to a double without regard to the locale, in two ways. DecimalValue is
 * lenient: it drops blanks, reads the longest numeric prefix and takes text with no digits as 0.
 * StrictValue requires the whole trimmed text to be a number and accepts a comma as the point.
 * Both build a clean string for ConvertClean, which uses from_chars and sorts overflow from
 * underflow. ReadCorrectionField uses StrictValue as a gate before ParseNumberAnyLength and falls
 * back to ParseNumber.
 */
#include "model/design_file_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "model/numbers.h"

namespace tavix {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Converts a clean number text (sign, digits, ".", digits, "e", sign, digits)
// without regard to the user's locale. A value too small for a double is 0.
NumberStatus ConvertClean(const std::string& clean, double& value) {
    const char* first = clean.data();
    const char* last = clean.data() + clean.size();
    double result = 0;
    const std::from_chars_result r =
        std::from_chars(first, last, result, std::chars_format::general);
    if (r.ec == std::errc()) {
        // from_chars succeeded; a non-finite result is stored as 0 and reported as too large.
        value = std::isfinite(result) ? result : 0.0;
        return std::isfinite(result) ? NumberStatus::kOk : NumberStatus::kTooLarge;
    }
    // Any error other than out of range means the text did not parse.
    if (r.ec != std::errc::result_out_of_range) return NumberStatus::kNotANumber;
    // Out of range: decide between too large and too small by the position of
    // the first significant digit.
    std::size_t i = 0;
    if (i < clean.size() && (clean[i] == '-' || clean[i] == '+')) ++i;
    long magnitude = 0;
    bool seen_point = false;
    bool significant = false;
    long integer_digits = 0;
    long leading_fraction_zeros = 0;
    // Counts integer digits from the first nonzero one. When there are none, counts the zeros
    // after the point that come before the first nonzero digit.
    for (; i < clean.size() && clean[i] != 'e' && clean[i] != 'E'; ++i) {
        if (clean[i] == '.') {
            seen_point = true;
        } else if (!seen_point) {
            if (clean[i] != '0' || significant) {
                significant = true;
                ++integer_digits;
            }
        } else if (!significant) {
            if (clean[i] == '0') {
                ++leading_fraction_zeros;
            } else {
                significant = true;
            }
        }
    }
    long exponent = 0;
    if (i < clean.size()) {
        ++i;
        bool negative = false;
        if (i < clean.size() && (clean[i] == '-' || clean[i] == '+')) negative = clean[i++] == '-';
        for (; i < clean.size(); ++i)
            exponent = std::min(exponent * 10 + (clean[i] - '0'), 1000000L);
        if (negative) exponent = -exponent;
    }
    // The power of ten of the first significant digit. For "12e400" it is 2 - 1 + 400 = 401, so
    // too large. For "0.005e-400" it is -400 - 2 - 1 = -403, so the value underflows to 0 and is
    // kept as ok.
    magnitude =
        integer_digits > 0 ? integer_digits - 1 + exponent : exponent - leading_fraction_zeros - 1;
    if (magnitude > 0) return NumberStatus::kTooLarge;
    value = 0;
    return NumberStatus::kOk;
}

}  // namespace

// Blanks anywhere are removed first, so "1 234" reads as 1234. Text after the number is ignored,
// so "12.5abc" gives 12.5. An "e" with no digits after it is left off, so "3e" gives 3.
NumberStatus DecimalValue(std::string_view text, double& value) {
    std::string compact;
    for (char c : text) {
        if (!IsBlank(c)) compact.push_back(c);
    }
    std::string clean;
    std::size_t i = 0;
    if (i < compact.size() && (compact[i] == '-' || compact[i] == '+'))
        clean.push_back(compact[i++]);
    bool digits = false;
    while (i < compact.size() && IsDigit(compact[i])) {
        clean.push_back(compact[i++]);
        digits = true;
    }
    if (i < compact.size() && compact[i] == '.') {
        clean.push_back(compact[i++]);
        while (i < compact.size() && IsDigit(compact[i])) {
            clean.push_back(compact[i++]);
            digits = true;
        }
    }
    if (!digits) {
        value = 0;
        return NumberStatus::kOk;
    }
    if (i < compact.size() && (compact[i] == 'e' || compact[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < compact.size() && (compact[j] == '-' || compact[j] == '+')) {
            exponent.push_back(compact[j++]);
        }
        bool exponent_digits = false;
        while (j < compact.size() && IsDigit(compact[j])) {
            exponent.push_back(compact[j++]);
            exponent_digits = true;
        }
        if (exponent_digits) clean += exponent;
    }
    // from_chars does not take a leading "+", so it is dropped here. clean is never empty at this
    // point, because at least one digit was pushed.
    if (clean[0] == '+') clean.erase(0, 1);
    return ConvertClean(clean, value);
}

NumberStatus StrictValue(std::string_view text, double& value) {
    const std::string trimmed = Trimmed(text);
    std::string clean;
    std::size_t i = 0;
    const std::size_t n = trimmed.size();
    if (i < n && (trimmed[i] == '-' || trimmed[i] == '+')) {
        if (trimmed[i] == '-') clean.push_back('-');
        ++i;
    }
    bool digits = false;
    while (i < n && IsDigit(trimmed[i])) {
        clean.push_back(trimmed[i++]);
        digits = true;
    }
    // A comma counts as the decimal point, so "1,5" gives 1.5.
    if (i < n && (trimmed[i] == '.' || trimmed[i] == ',')) {
        clean.push_back('.');
        ++i;
        while (i < n && IsDigit(trimmed[i])) {
            clean.push_back(trimmed[i++]);
            digits = true;
        }
    }
    if (!digits) return NumberStatus::kNotANumber;
    if (i < n && (trimmed[i] == 'e' || trimmed[i] == 'E')) {
        clean.push_back('e');
        ++i;
        if (i < n && (trimmed[i] == '-' || trimmed[i] == '+')) clean.push_back(trimmed[i++]);
        bool exponent_digits = false;
        while (i < n && IsDigit(trimmed[i])) {
            clean.push_back(trimmed[i++]);
            exponent_digits = true;
        }
        // An exponent mark without digits makes the whole text fail, unlike in DecimalValue.
        if (!exponent_digits) return NumberStatus::kNotANumber;
    }
    // Anything left over, such as "12x", fails.
    if (i != n) return NumberStatus::kNotANumber;
    if (clean == "-" || clean.empty()) return NumberStatus::kNotANumber;
    return ConvertClean(clean, value);
}

void ReadCorrectionField(std::string& field, float& target) {
    double whole = 0;
    // ParseNumberAnyLength works on a copy, so that ParseNumber sees the field unchanged when the
    // strict path is not taken.
    std::string read = field;
    float value = 0;
    // Only when the whole field is a strict number and ParseNumberAnyLength succeeds does the
    // field become what was left in the copy and the target the value read.
    if (StrictValue(field, whole) == NumberStatus::kOk && ParseNumberAnyLength(read, value)) {
        field = std::move(read);
        target = value;
        return;
    }
    ParseNumber(field, target);
}

}  // namespace tavix
