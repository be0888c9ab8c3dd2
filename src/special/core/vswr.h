// The VSWR scale generator: ticmarks at standing-wave ratios from 1 to 10 in
// steps of 0.2, 0.5 or 1.0, each at the deflection of its reflection
// coefficient (v - 1) / (v + 1) raised to the exponent, and a last ticmark at
// full deflection for an infinite ratio.
#pragma once

#include <string>

#include "model/design.h"
#include "special/core/entry.h"

namespace tavix {

// The three step options of the screen.
enum class VswrStep { k02, k05, k10 };

// The step as the single-precision constant the generator adds: 0.2f, 0.5f, 1.0f.
float VswrStepSize(VswrStep step);

// What the screen's exponent box holds. The value before the first
// generation is 0, as the screen's exponent value opens.
struct VswrFields {
    NumberEntry exponent{"1"};
};

// A choice of step: reads the exponent box into its own value (held in -4..4
// by SpecialExponentRule; the box keeps its text), and writes scale `scale`'s
// rows 0..r, its last row index r (10 for the step 1.0, 19 for 0.5, 46 for
// 0.2) and its exponent. Rows beyond r keep what they held. The ratio v runs
// in single precision (the 0.2 steps drift, the last being 9.999995); each
// reflection coefficient and each deflection is held in single precision. A
// negative exponent puts the first row (coefficient 0) at deflection 0;
// exponent 0 puts every row at 1. Labels use "." whatever the locale, as the
// label rules compare texts such as "1.5".
void GenerateVswrTable(Design& design, int scale, VswrStep step, VswrFields& fields);

// The label of a ratio before its final "." is taken off: a whole value as its
// digits (format "##": 0 gives the empty text), any other value to the
// nearest tenth (format "#.#"), which ends in "." when that is whole
// (9.999995 gives "10."), with no 0 before the point. "." whatever the locale.
std::string FormatStepLabel(double value);

}  // namespace tavix
