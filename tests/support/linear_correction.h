// The straight movement-correction curve as a value: seven points on the
// diagonal with slopes 1 (SetIdentityCorrection), the curve a new design
// holds and the correction tests start from.
#pragma once

#include "model/design.h"

namespace tavix {

inline MovementCorrection LinearCorrection() {
    MovementCorrection c;
    SetIdentityCorrection(c);
    return c;
}

}  // namespace tavix
