// The example design shipped with the program: a two-scale voltmeter face,
// drawn as the opening screen's picture.
#pragma once

#include <string_view>

namespace tavix {

// The example's design file, as the design writer writes it.
std::string_view ExampleDesignText();

}  // namespace tavix
