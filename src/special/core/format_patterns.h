// The two number patterns of the VSWR and S-meter labels, written with "."
// whatever the locale.
#pragma once

#include <string>

namespace tavix {

// Pattern "##": the whole number's digits, nothing for 0.
std::string FormatWholePattern(double value);

// Pattern "#.#": the value to the nearest tenth (halves away from zero), the
// digits before the point only when not 0, the tenth only when not 0, so
// 9.96 gives "10." and 0.04 gives ".".
std::string FormatTenthPattern(double value);

}  // namespace tavix
