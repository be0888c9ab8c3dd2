// The screen directory: every screen target of the program and the screen
// that stands for it (shell/screen_targets.h).
#pragma once

#include "shell/screen_targets.h"

namespace tavix {

// Gives the App the program's screen directory.
void UseScreenDirectory(App& app);

}  // namespace tavix
