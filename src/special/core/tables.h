// Small steps the generators share when they write a scale's table.
#pragma once

#include <cmath>
#include <string>

#include "model/design.h"

namespace tavix {

inline const std::string& YesNo(bool yes) {
    return yes ? kYes : kNo;
}

// A deflection as stored: a value that is not a finite number becomes 0, so
// that nothing of the kind reaches the design, a file or a drawing.
inline float FiniteDeflection(double value) {
    const float d = static_cast<float>(value);
    return std::isfinite(d) ? d : 0.0f;
}

// base raised to exponent, in double precision, held in single precision.
// 0 to the power 0 is 1; 0 to a negative power, which has no value, gives 0.
inline float SinglePower(float base, float exponent) {
    if (base == 0 && exponent < 0) return 0.0f;
    return FiniteDeflection(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

}  // namespace tavix
