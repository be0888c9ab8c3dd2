// The program's number conventions: the entry and file parser, the label
// formatter, and the number forms of the design file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavix {

// Parses a typed or stored number: decimal comma, stray letters and blanks
// ignored, one engineering prefix (p n u m k M G). A text longer than 10
// characters leaves both the text and the target unchanged; otherwise the
// text becomes its trimmed form and the target the parsed value. A value that
// cannot be produced makes the target 1. Never yields NaN or infinity.
void ParseNumber(std::string& text, float& target);
void ParseNumber(std::string& text, std::int16_t& target);
void ParseNumber(std::string& text, std::int32_t& target);

// The same reading without the length rule, for files whose own writer makes
// longer numbers (the correction file): the text is trimmed and read by the
// parser's rules whatever its length. False, with the target set to 1 as the
// parser does, when the value cannot be produced.
bool ParseNumberAnyLength(std::string& text, float& target);

// Rounds half to even (2.5 gives 2, 3.5 gives 4, -2.5 gives -2), as the
// parser's integer targets and the design file's integer fields are rounded.
// The result stays a double, so that callers can check its range first.
double RoundHalfToEven(double value);

// The short label text of computed scales, deflection tables and files.
void FormatEngineering(double value, std::string& text);
std::string FormatEngineering(double value);
// The same with a given decimal separator in place of the user's. A value
// that is not finite gives "0".
std::string FormatEngineering(double value, char separator);

// The text without its leading and trailing blanks (only the blank
// character counts, as in every text the program reads and writes).
std::string Trimmed(std::string_view text);

// The decimal separator of the user's number settings (LC_NUMERIC).
char DecimalSeparator();

// Number forms of the design file. The design reader ignores a value longer
// than 10 characters after its colon (the blank included), so the forms it
// passes through ParseNumber (compact, bare, local) yield at most 9
// characters; the first field of a correction-point line, which keeps a blank
// on either side, at most 8 (FormatBare(value, kPairFirstFieldLength)). A
// correction fraction that the bare form does not read back to is written in
// the exact form below instead, and the design reader reads such a longer
// correction field whole.
// Seven significant digits are written where they fit, with no 0 before the
// point (but for the local form), in a short exponent form (1.5E-7, 2E9)
// where that fits better, and with fewer digits only where neither fits.
// Every float form writes values beyond the parser's limits as those limits
// (+-1E10, so an infinity too), and NaN as 0; a negative zero is written 0.
// Signed is the bare form with a blank before a number that is not negative,
// padded the signed form with one blank after it: their fields are read by
// plain decimal conversion, which has no length rule.
inline constexpr int kMaxValueLength = 9;
inline constexpr int kPairFirstFieldLength = 8;
inline constexpr int kMinValueLength = 6;  // room for the longest one-digit form, -1E-45
std::string FormatCompact(float value);
std::string FormatCompact(std::int32_t value);
std::string FormatSigned(float value);
std::string FormatPadded(float value);
std::string FormatBare(float value);
// At most maxLength characters (not below kMinValueLength).
std::string FormatBare(float value, int maxLength);
std::string FormatLocal(float value);
std::string FormatLocal(float value, char separator);
std::string FormatDigits(std::int32_t value);

// The bare form with as many significant digits as it takes for
// ParseNumberAnyLength to read the text back to the same single: seven where
// they name it, eight or nine where they do not (.3 and the single above it,
// .30000004, stay apart). The text keeps to maxLength characters (not below
// kMinValueLength) wherever the digits it needs fit, in plain form when that
// fits and in the short exponent form otherwise; a value that needs more room
// (a tiny negative one, such as -1.4725322E-13) takes up to kMaxExactLength.
// Values beyond the parser's limits are written as those limits, NaN and -0
// as 0, as the other forms do.
inline constexpr int kMaxExactLength = 16;
std::string FormatBareExact(float value, int maxLength);

// The text in which a screen writes a number into an entry box or a caption.
// A blank stands before a number that is not negative and a minus sign before
// a negative one; "." is the decimal point whatever the locale, no 0 stands
// before it (0.5 gives " .5", -0.5 "-.5"), and a whole number has no point
// (" 3"). The float form writes at most seven significant digits, the double
// form at most fifteen. The whole text keeps to ParseNumber's ten characters,
// so that whatever is written reads back: where the digits do not fit, fewer
// are written, and very large or very small magnitudes take the short
// exponent form (" 1.5E-7", "-2E9"). Values beyond the parser's limits are
// written as those limits (" 1E10", "-1E10", infinities too), NaN and -0 as
// " 0". Trimmed (Trimmed(NumberFieldText(v))) the leading blank goes.
//   ParseNumber of the text gives the value rounded to the digits shown; a
//   float that seven digits name exactly (0.5, 0.1f, 1234567) reads back
//   bit for bit.
std::string NumberFieldText(float value);
std::string NumberFieldText(double value);

// The number a text begins with, as a plain decimal conversion reads it:
// leading blanks skipped, then an optional sign, digits with one point ("."
// only) and an optional exponent ("E" or "e" with its digits), up to the
// first character that cannot continue it. A text that does not begin with a
// number gives 0 ("+3" gives 3, " 1.5x" 1.5, "S9" 0, "inf" 0); values beyond
// the double range are held at its limits, so the result is always finite.
double LeadingDecimal(std::string_view text);

}  // namespace tavix
