// The S-meter scale generator: S-units 0 to 9, and in types 2 to 4 a row for
// every decibel above S0 with S-units every 6 dB up to S9 and +10, +20 ... dB
// over S9.
#pragma once

#include <string>

#include "model/design.h"
#include "special/core/entry.h"

namespace tavix {

// The four type options, numbered as the screen's SmeterType.
enum class SmeterType { kS0to9 = 1, kPlus40 = 2, kPlus50 = 3, kPlus60 = 4 };

// The last row index of each type: 9, 94, 104, 114.
int SmeterLastRow(SmeterType type);

// What the screen's exponent box holds. The value before the first
// generation is 0, as the screen's exponent value opens.
struct SmeterFields {
    NumberEntry exponent{"1"};
};

// A choice of type: reads the exponent box into its own value (held in -4..4
// by SpecialExponentRule; the box keeps its text), clears rows 0..360 of
// scale `scale` (deflection 0, empty label, every flag "N") and writes rows
// 0..M, the last row index M and the exponent. Row n lies at (n / M) raised
// to the exponent, the fraction held in single precision before the power
// and the result after it; exponent 0 puts every row at 1, and a negative
// exponent puts row 0 (fraction 0) at 0. Type 1 labels every row "0".."9";
// types 2 to 4 label the S-unit rows " 0".." 9" (with the entry form's
// leading blank) and the rows 64, 74, ... "+10", "+20", ...; all marks are
// major.
void GenerateSmeterTable(Design& design, int scale, SmeterType type, SmeterFields& fields);

// "0" for 0; a whole value as its digits (format "##"), any other value to the
// nearest tenth (format "#.#"). "." whatever the locale.
std::string FormatSUnitLabel(double value);

}  // namespace tavix
