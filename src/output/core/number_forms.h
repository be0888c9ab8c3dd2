// The number forms of the printed listings. Plain C++.
//
//  - General form: the shortest decimal text of the value to a number of
//    significant digits (7 for a single, 15 for a double), the given decimal
//    separator, a zero before the separator of a fraction below one, a minus
//    sign before a negative value, no blanks, no thousands separator, a
//    whole value without separator or decimals. Values too large or too
//    small for plain decimals at that many digits are written with an
//    exponent (1.5E+12, 2E-07). A value that is not a number or infinite
//    gives "0".
//  - Print form: a blank in place of the sign of a value of zero or more
//    (the minus sign otherwise), the general form of its magnitude, and one
//    trailing blank (" 75 ", "-2.5 ").
#pragma once

#include <cstdint>
#include <string>

namespace tavix {

inline constexpr int kSingleDigits = 7;
inline constexpr int kDoubleDigits = 15;

std::string GeneralForm(double value, int digits, char separator);
std::string GeneralForm(float value, char separator);
std::string GeneralForm(std::int32_t value);

std::string PrintForm(float value, char separator);
std::string PrintForm(std::int32_t value);

}  // namespace tavix
