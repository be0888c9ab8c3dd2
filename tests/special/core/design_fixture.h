// A new design on the heap (it is large), for the generator tests.
#pragma once

#include <memory>

#include "model/design.h"

namespace tavix {

inline std::unique_ptr<Design> NewDesign() {
    auto design = std::make_unique<Design>();
    SetDesignDefaults(*design);
    return design;
}

}  // namespace tavix
