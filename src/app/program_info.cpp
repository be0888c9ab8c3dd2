/*
 * Fills the program's name, version and credits texts from their defaults and sets both screen
 * factors to 1.
 */
#include "app/program_info.h"

namespace tavix {

void SetProgramInfo(AppState& app, ViewState& view) {
    app.VersionText = kDefaultVersionText;
    app.ProgramName = kDefaultProgramName;
    app.CreditsLine = kDefaultCreditsLine;
    view.ScreenWidthFactor = 1.0f;
    view.ScreenHeightFactor = 1.0f;
}

}  // namespace tavix
