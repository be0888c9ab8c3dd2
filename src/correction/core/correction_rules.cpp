/*
 * Implements the editor's point rules and number texts: the linear points, the consecutive-current
 * check, and the texts of value labels and table cells. Two private helpers do the digit work.
 * TwoDecimalPattern builds the "###.## " form that FormatPointPercent and FormatTablePercent
 * share. PlainDecimal turns a scientific to_chars result into the plain decimal form that
 * OpeningLabelText returns. The label functions then pass their result through
 * ReplaceCommaWithDot.
 */
#include "correction/core/correction_rules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace tavix {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The "###.## " pattern of a value from 0 to below 100.
std::string TwoDecimalPattern(double value, char separator) {
    // The value is rounded to whole hundredths; the integer part is written only when it is at
    // least 1. So 12.346 gives 1235 and "12.", while 0.5 gives 50 and just the separator.
    const long long hundredths = std::llround(value * 100.0);
    std::string text = hundredths >= 100 ? std::to_string(hundredths / 100) : std::string();
    text += separator;
    // The tens digit is written whenever the decimals are non-zero, and the units digit is dropped
    // when it is 0. So 1235 gives "12.35 ", 1250 gives "12.5 ", 5 gives ".05 " and 1500 gives "15.
    // ".
    const int decimals = static_cast<int>(hundredths % 100);
    if (decimals != 0) {
        text += static_cast<char>('0' + decimals / 10);
        if (decimals % 10 != 0) text += static_cast<char>('0' + decimals % 10);
    }
    text += ' ';
    return text;
}

// A finite double in plain decimal form with at most `significant`
// significant digits, "." as the separator, no zero before it and no
// trailing zeros.
std::string PlainDecimal(double value, int significant) {
    std::array<char, 64> buffer{};
    // A precision of significant - 1 after the point gives exactly `significant` significant
    // digits. For example, 15 with 15 digits is "1.50000000000000e+01".
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, significant - 1);
    const std::string_view scientific(buffer.data(),
                                      static_cast<std::size_t>(written.ptr - buffer.data()));
    bool negative = false;
    std::string digits;
    std::size_t i = 0;
    if (i < scientific.size() && scientific[i] == '-') {
        negative = true;
        ++i;
    }
    // The mantissa's digits are collected without its point, stopping at the exponent.
    for (; i < scientific.size() && scientific[i] != 'e'; ++i) {
        if (IsDigit(scientific[i])) digits += scientific[i];
    }
    int exponent = 0;
    if (i < scientific.size()) {
        const char* first = scientific.data() + i + 1;
        // The '+' is skipped because from_chars does not accept a leading plus sign for integers.
        if (*first == '+') ++first;
        std::from_chars(first, scientific.data() + scientific.size(), exponent);
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return "0";

    std::string text = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    // For a negative exponent there is no integer part: the text is a leading "." and then
    // -exponent-1 zeros. So 5e-1 gives ".5" and 5e-2 gives ".05".
    if (exponent < 0) {
        text += '.';
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else if (count <= exponent + 1) {
        text += digits;
        text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        // The first exponent+1 digits go before the point. So "123456" with exponent 1 gives
        // "12.3456".
        text.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        text += '.';
        text.append(digits, static_cast<std::size_t>(exponent + 1));
    }
    return text;
}

}  // namespace

void SetLinearPoints(MovementCorrection& correction) {
    for (int k = 0; k < kCorrectionPoints; ++k) {
        correction.CorrectionPairs[CurrentElement(k)] = kLinearPoints[k];
        correction.CorrectionPairs[DeflectionElement(k)] = kLinearPoints[k];
    }
}

bool ConsecutiveCurrentsDiffer(const MovementCorrection& correction) {
    const auto& e = correction.CorrectionPairs;
    for (int k = 1; k < kCorrectionPoints; ++k) {
        if (e[CurrentElement(k)] == e[CurrentElement(k - 1)]) return false;
    }
    return true;
}

std::string ReplaceCommaWithDot(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == ',') c = '.';
    }
    return Trimmed(out);
}

std::string FormatPointPercent(float fraction, char separator) {
    // The limits compare the single-precision fraction itself: a fraction
    // stored as 0.999 already lies above 0.999.
    const double f = fraction;
    // NaN is caught first because it would fail both comparisons and fall through to the pattern.
    if (std::isnan(f) || f < 0.001) return std::string("0") + separator + "0";
    if (f > 0.999) return std::string("100") + separator + "0";
    // The percentage is formed in single precision and only then widened for the rounding.
    const float percent = fraction * 100.0f;
    return TwoDecimalPattern(percent, separator);
}

std::string FormatTablePercent(double value, char separator) {
    if (std::isnan(value)) return kUndefinedTableText;
    // A value below 0.001, including a negative one or minus infinity, shows as "0" with the
    // separator.
    if (value < 0.001) return std::string("0") + separator;
    if (value > 99.99) return std::string("100") + separator;
    return TwoDecimalPattern(value, separator);
}

std::string PointLabelText(float fraction) {
    // The separator is forced to "." and the pattern's trailing blank is trimmed away.
    return ReplaceCommaWithDot(FormatPointPercent(fraction, '.'));
}

std::string SteppedLabelText(float fraction) {
    const float percent = fraction * 100.0f;
    return ReplaceCommaWithDot(FormatEngineering(percent, '.'));
}

std::string OpeningLabelText(float fraction) {
    if (!std::isfinite(fraction)) return "0";
    // The element rounded to seven significant digits, as a decimal number.
    std::array<char, 32> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<double>(fraction),
                      std::chars_format::scientific, 6);
    double rounded = 0;
    std::from_chars(buffer.data(), written.ptr, rounded, std::chars_format::scientific);
    const double percent = rounded * 100.0;
    if (percent == 0) return "0";
    // 0.15 times 100 in double is 15.000000000000002; fifteen significant digits round that back,
    // so the text is "15".
    return PlainDecimal(percent, 15);
}

std::string CorrectionEntryCaption(const std::string& designPath) {
    std::string caption = "Tavix - Correction Entry";
    // The " - " and path are added only when a path is given.
    if (!designPath.empty()) caption += " - " + designPath;
    return caption;
}

std::string CorrectionTableCaption(const std::string& designPath) {
    std::string caption = "Tavix - Correction table";
    if (!designPath.empty()) caption += " - " + designPath;
    return caption;
}

}  // namespace tavix
