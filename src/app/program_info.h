// The program's own texts and the screen factors.
#pragma once

#include "model/design.h"

namespace tavix {

// The maker's line of the opening and About screens.
inline constexpr const char* kMakersLine = "Made with care by the Tavix authors";
// The date line of the About screen.
inline constexpr const char* kPolishedLine = "Last polished 18 January 2025";

// Sets VersionText, ProgramName and CreditsLine, and the screen factors. Every
// window is laid out as if it were the reference 800 x 600 display, so both
// factors are 1 whatever the real display.
void SetProgramInfo(AppState& app, ViewState& view);

}  // namespace tavix
