#include "model/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>

namespace tavix {

namespace {

// Longest text the parser accepts, blanks included.
constexpr std::size_t kMaxParsedLength = 10;
// The parser keeps at most this many characters of a number.
constexpr std::size_t kMaxKeptLength = 16;
// The parser's upper and lower limits; the file forms stay inside them too.
constexpr double kParseLimit = 1e10;

constexpr double kFloatMax = std::numeric_limits<float>::max();
// A double below this rounds to the largest float; at or above it, to infinity
// (half an ulp of the largest float, which is 2^104).
constexpr double kFloatOverflowEdge = kFloatMax + 0x1p103;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters as the user sees them: a UTF-8 sequence counts once.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The multiplier of a prefix letter, or 0 when the letter is none.
double PrefixMultiplier(char c) {
    switch (c) {
        case 'p':
        case 'P':
            return 1e-12;
        case 'n':
        case 'N':
            return 1e-9;
        case 'u':
        case 'U':
            return 1e-6;
        case 'm':
            return 1e-3;
        case 'k':
        case 'K':
            return 1e3;
        case 'M':
            return 1e6;
        case 'g':
        case 'G':
            return 1e9;
        default:
            return 0;
    }
}

// Rounds a finite double to a float. False when it lies beyond the float range.
bool RoundToFloat(double value, float& out) {
    const double magnitude = std::fabs(value);
    if (magnitude > kFloatMax) {
        if (magnitude >= kFloatOverflowEdge) return false;
        out = static_cast<float>(std::copysign(kFloatMax, value));
        return true;
    }
    out = static_cast<float>(value);
    return true;
}

float RoundToFloatClamped(double value) {
    float out = 0;
    if (!RoundToFloat(value, out)) out = static_cast<float>(std::copysign(kFloatMax, value));
    return out;
}

// Reads the longest leading number of the kept text: an optional sign, digits,
// an optional point and digits, an optional exponent. No digits give 0.
// False when the number is too large for a double.
bool ConvertKept(std::string_view kept, double& out) {
    out = 0;
    std::size_t i = 0;
    bool negative = false;
    if (i < kept.size() && (kept[i] == '+' || kept[i] == '-')) {
        negative = kept[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < kept.size() && IsDigit(kept[i])) ++i, ++digits;
    if (i < kept.size() && kept[i] == '.') {
        ++i;
        while (i < kept.size() && IsDigit(kept[i])) ++i, ++digits;
    }
    if (digits == 0) return true;
    std::size_t end = i;
    bool exponentNegative = false;
    if (i < kept.size() && kept[i] == 'E') {
        std::size_t j = i + 1;
        bool sign = false;
        if (j < kept.size() && (kept[j] == '+' || kept[j] == '-')) {
            sign = kept[j] == '-';
            ++j;
        }
        if (j < kept.size() && IsDigit(kept[j])) {
            while (j < kept.size() && IsDigit(kept[j])) ++j;
            end = j;
            exponentNegative = sign;
        }
    }
    const char* first = kept.data() + start;
    const char* last = kept.data() + end;
    double value = 0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // The mantissa has at most 16 digits, so only a negative exponent can
        // make the number too small; it then is 0.
        if (!exponentNegative) return false;
        value = 0;
    } else if (result.ec != std::errc()) {
        value = 0;
    }
    out = negative ? -value : value;
    return true;
}

// The value of a trimmed text as a float, or false when it cannot be produced.
bool ParseToFloat(std::string_view trimmed, float& product) {
    std::string kept;
    double multiplier = 1;
    bool prefixSeen = false;
    bool pointSeen = false;
    bool exponentSeen = false;
    for (char c : trimmed) {
        if (IsDigit(c) && kept.size() < kMaxKeptLength && !prefixSeen) kept += c;
        if (c == ',') c = '.';
        if (c == '.' && !prefixSeen && !pointSeen) {
            kept += '.';
            pointSeen = true;
        }
        if ((c == '-' || c == '+') && (kept.empty() || kept.back() == 'E')) kept += c;
        // Letters and blanks before the first kept character are ignored.
        if (kept.empty()) continue;
        if ((c == 'e' || c == 'E') && !prefixSeen) {
            if (exponentSeen) continue;
            kept += 'E';
            exponentSeen = true;
            pointSeen = true;
        }
        // No prefix is recognised after an exponent.
        if (exponentSeen) continue;
        if (!prefixSeen) {
            const double m = PrefixMultiplier(c);
            if (m != 0) {
                kept += c;
                prefixSeen = true;
                multiplier = m;
            }
        }
    }
    double number = 0;
    if (!ConvertKept(kept, number)) return false;
    float value = 0;
    if (!RoundToFloat(number, value)) return false;
    if (!RoundToFloat(static_cast<double>(value) * multiplier, product)) return false;
    if (product == 0) product = 0;  // no negative zero
    return true;
}

// Steps 1 and 2 of the parser: the length rule and the trimming. False when
// the text is too long and nothing may change.
bool TakeTrimmed(std::string& text) {
    if (CharacterCount(text) > kMaxParsedLength) return false;
    text = std::string(TrimBlanks(text));
    return true;
}

template <typename Int>
void ParseIntoInteger(std::string& text, Int& target) {
    if (!TakeTrimmed(text)) return;
    float product = 0;
    if (!ParseToFloat(text, product)) {
        target = 1;
        return;
    }
    const double rounded = RoundHalfToEven(product);
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        target = 1;
        return;
    }
    target = static_cast<Int>(rounded);
}

// A number rounded to a count of significant digits: d1.d2d3... times ten to
// the exponent, the digits without trailing zeros ("0" for zero).
struct SignificantDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

SignificantDigits RoundSignificant(double value, int significant) {
    SignificantDigits out;
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, significant - 1);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        out.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (IsDigit(text[i])) out.digits += text[i];
    }
    if (i < text.size()) {
        int exponent = 0;
        const char* first = text.data() + i + 1;
        if (first < text.data() + text.size() && *first == '+') ++first;
        std::from_chars(first, text.data() + text.size(), exponent);
        out.exponent = exponent;
    }
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    if (out.digits.empty() || out.digits == "0") {
        out.digits.assign(1, '0');
        out.negative = false;
        out.exponent = 0;
    }
    return out;
}

// Plain decimal text, without an exponent.
std::string PlainText(const SignificantDigits& number, char separator, bool leadingZero) {
    if (number.digits == "0") return "0";
    std::string out = number.negative ? "-" : "";
    const int count = static_cast<int>(number.digits.size());
    const int e = number.exponent;
    if (e >= 0) {
        if (count <= e + 1) {
            out += number.digits;
            out.append(static_cast<std::size_t>(e + 1 - count), '0');
        } else {
            out.append(number.digits, 0, static_cast<std::size_t>(e + 1));
            out += separator;
            out.append(number.digits, static_cast<std::size_t>(e + 1));
        }
    } else {
        if (leadingZero) out += '0';
        out += separator;
        out.append(static_cast<std::size_t>(-e - 1), '0');
        out += number.digits;
    }
    return out;
}

// The short exponent form: 1.5E-7, -2E10.
std::string ExponentText(const SignificantDigits& number, char separator) {
    std::string out = number.negative ? "-" : "";
    out += number.digits[0];
    if (number.digits.size() > 1) {
        out += separator;
        out.append(number.digits, 1);
    }
    out += 'E';
    if (number.exponent < 0) out += '-';
    out += std::to_string(std::abs(number.exponent));
    return out;
}

// A float in at most maxLength characters, as precisely as they allow: seven
// significant digits where they fit, in plain form when that fits and in the
// short exponent form otherwise; fewer digits only where neither fits.
std::string FitNumber(double value, std::size_t maxLength, char separator, bool leadingZero,
                      int maxSignificant = 7) {
    double v = value;
    if (std::isnan(v)) v = 0;
    // What the parser would make of larger values anyway.
    if (v > kParseLimit) v = kParseLimit;
    if (v < -kParseLimit) v = -kParseLimit;
    if (v == 0) return "0";
    for (int significant = maxSignificant; significant >= 1; --significant) {
        const SignificantDigits number = RoundSignificant(v, significant);
        std::string plain = PlainText(number, separator, leadingZero);
        if (plain.size() <= maxLength) return plain;
        std::string exponent = ExponentText(number, separator);
        if (exponent.size() <= maxLength) return exponent;
    }
    return ExponentText(RoundSignificant(v, 1), separator);
}

}  // namespace

double RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) return below + 1;
    if (fraction < 0.5) return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

void ParseNumber(std::string& text, float& target) {
    if (CharacterCount(text) > kMaxParsedLength) return;
    ParseNumberAnyLength(text, target);
}

bool ParseNumberAnyLength(std::string& text, float& target) {
    text = std::string(TrimBlanks(text));
    float product = 0;
    if (!ParseToFloat(text, product)) {
        target = 1;
        return false;
    }
    if (product > kParseLimit) product = static_cast<float>(kParseLimit);
    if (product < -kParseLimit) product = static_cast<float>(-kParseLimit);
    target = product;
    return true;
}

void ParseNumber(std::string& text, std::int16_t& target) {
    ParseIntoInteger(text, target);
}

void ParseNumber(std::string& text, std::int32_t& target) {
    ParseIntoInteger(text, target);
}

char DecimalSeparator() {
    const std::lconv* conventions = std::localeconv();
    if (conventions == nullptr || conventions->decimal_point == nullptr) return '.';
    const char* point = conventions->decimal_point;
    // Only a one-character separator that cannot be mistaken for part of a
    // number is taken; anything else falls back to the point.
    if (point[0] == '\0' || point[1] != '\0') return '.';
    const char c = point[0];
    if (IsDigit(c) || c == '-' || c == '+' || c == ' ' || static_cast<unsigned char>(c) >= 0x80)
        return '.';
    return c;
}

std::string FormatEngineering(double value, char separator) {
    if (!std::isfinite(value)) return "0";
    const double magnitude = std::fabs(value);
    double scaled = value;
    int decimals = 0;
    const char* suffix = "";
    if (magnitude >= 1e9) {
        scaled = value / 1e9;
        decimals = 3;
        suffix = "G";
    } else if (magnitude >= 1e6) {
        scaled = value / 1e6;
        decimals = 3;
        suffix = "M";
    } else if (magnitude >= 1000) {
        decimals = 0;
    } else if (magnitude >= 100) {
        decimals = 2;
    } else if (magnitude >= 10) {
        decimals = 3;
    } else if (magnitude >= 1) {
        decimals = 4;
    } else if (magnitude > 0.00001) {
        decimals = 5;
    } else {
        return "0";
    }
    const float r = RoundToFloatClamped(scaled);
    if (r == 0) return "0";
    static constexpr double kPowers[] = {1, 10, 100, 1000, 10000, 100000};
    const double factor = kPowers[decimals];
    // A float times at most 1e5 is exact in a double, so the halves seen here
    // are the float's own; std::round takes them away from zero.
    const float rounded = RoundToFloatClamped(std::round(static_cast<double>(r) * factor) / factor);
    std::string text = PlainText(RoundSignificant(rounded, 7), separator, true) + suffix;
    if (text.size() > 1 && text[0] == '0') text.erase(0, 1);
    return text;
}

void FormatEngineering(double value, std::string& text) {
    text = FormatEngineering(value, DecimalSeparator());
}

std::string FormatEngineering(double value) {
    return FormatEngineering(value, DecimalSeparator());
}

std::string FormatCompact(float value) {
    return FormatBare(value);
}

std::string FormatCompact(std::int32_t value) {
    return std::to_string(value);
}

std::string FormatSigned(float value) {
    std::string bare = FormatBare(value);
    if (bare[0] == '-') return bare;
    return " " + bare;
}

std::string FormatPadded(float value) {
    return FormatSigned(value) + " ";
}

std::string FormatBare(float value) {
    return FormatBare(value, kMaxValueLength);
}

std::string FormatBare(float value, int maxLength) {
    const int length = maxLength < kMinValueLength ? kMinValueLength : maxLength;
    return FitNumber(value, static_cast<std::size_t>(length), '.', false);
}

std::string FormatBareExact(float value, int maxLength) {
    const std::size_t preferred =
        static_cast<std::size_t>(maxLength < kMinValueLength ? kMinValueLength : maxLength);
    // What the text is to read back to: the value as every written form holds
    // it, within the parser's limits and NaN as 0.
    float held = std::isnan(value) ? 0.0f : value;
    held = std::clamp(held, static_cast<float>(-kParseLimit), static_cast<float>(kParseLimit));
    // Seven digits name most singles, nine name every one: the fewest of
    // these that name it, within the preferred room where they fit there.
    for (const std::size_t room : {preferred, static_cast<std::size_t>(kMaxExactLength)}) {
        for (int significant = 7; significant <= 9; ++significant) {
            const std::string text = FitNumber(held, room, '.', false, significant);
            std::string read = text;
            float back = 0;
            if (ParseNumberAnyLength(read, back) && back == held) return text;
        }
    }
    return FitNumber(held, preferred, '.', false);
}

std::string FormatLocal(float value) {
    return FormatLocal(value, DecimalSeparator());
}

std::string FormatLocal(float value, char separator) {
    return FitNumber(value, kMaxValueLength, separator, true);
}

namespace {

// Room for the digits of an entry text: ParseNumber's ten characters less the
// sign position.
constexpr std::size_t kFieldMagnitudeLength = kMaxParsedLength - 1;

std::string FieldText(double value, int maxSignificant) {
    if (std::isnan(value)) value = 0;
    const std::string magnitude =
        FitNumber(std::fabs(value), kFieldMagnitudeLength, '.', false, maxSignificant);
    // The sign follows the text written, so -0 and values that round to 0
    // get the blank.
    const bool negative = value < 0 && magnitude != "0";
    return (negative ? "-" : " ") + magnitude;
}

}  // namespace

std::string NumberFieldText(float value) {
    return FieldText(value, 7);
}

std::string NumberFieldText(double value) {
    return FieldText(value, 15);
}

std::string FormatDigits(std::int32_t value) {
    return std::to_string(value);
}

std::string Trimmed(std::string_view text) {
    return std::string(TrimBlanks(text));
}

double LeadingDecimal(std::string_view text) {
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
    return value;
}

}  // namespace tavix
