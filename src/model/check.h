// The design check: silent repairs of out-of-range and empty values, so that
// the screens can draw whatever a design file or the start-up values left.
#pragma once

#include "model/design.h"

namespace tavix {

// Repairs the design in place (and the set-up screens' working scale number),
// each field to a fixed value where it lies outside its range. Running it a
// second time changes nothing.
void CheckDesign(Design& design, AppState& app);

}  // namespace tavix
