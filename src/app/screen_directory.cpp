/*
 * Maps each ScreenTarget to the screen class that shows it and gives that mapping to the App as a
 * plain function pointer. Full targets open through App::Show and ignore the screen to open over
 * and the close callback; modal targets go through App::ShowModal over the given screen and pass
 * the callback on. OpenTarget picks one opener per target in a switch and calls it once.
 */
#include "app/screen_directory.h"

#include <utility>

#include "app/frm_about.h"
#include "app/frm_blank.h"
#include "app/frm_exit.h"
#include "app/frm_opening.h"
#include "correction/frm_correction_entry.h"
#include "output/frm_write.h"
#include "preview/frm_calibrate.h"
#include "preview/frm_preview.h"
#include "screens/decor/frm_graphic.h"
#include "screens/decor/frm_highlights.h"
#include "screens/decor/frm_setup_mirror.h"
#include "screens/decor/frm_text.h"
#include "screens/plate/frm_plate.h"
#include "screens/scales/frm_scales.h"
#include "shell/app.h"
#include "special/frm_setup_menu.h"
#include "wizard/frm_wizard.h"

namespace tavix {

namespace {

// The unnamed parameters give Full the same signature as Modal, so both instantiations fit the one
// Opener pointer type.
template <class T>
Screen* Full(App& app, Screen*, std::function<void()>) {
    return app.Show<T>();
}

template <class T>
Screen* Modal(App& app, Screen* over, std::function<void()> whenClosed) {
    return app.ShowModal<T>(over, std::move(whenClosed));
}

// One line per target: a full screen is Full<frmX>, a modal one Modal<frmX>.
Screen* OpenTarget(App& app, ScreenTarget target, Screen* over, std::function<void()> whenClosed) {
    using Opener = Screen* (*)(App&, Screen*, std::function<void()>);
    // Starting at null means a target value the switch does not list opens nothing and returns
    // nullptr below.
    Opener open = nullptr;
    switch (target) {
        case ScreenTarget::kOpening:
            open = Full<frmOpening>;
            break;
        case ScreenTarget::kBlank:
            open = Full<frmBlank>;
            break;
        case ScreenTarget::kAbout:
            open = Modal<frmAbout>;
            break;
        case ScreenTarget::kExit:
            open = Modal<frmExit>;
            break;
        case ScreenTarget::kPlate:
            open = Full<frmPlate>;
            break;
        case ScreenTarget::kScales:
            open = Full<frmScales>;
            break;
        case ScreenTarget::kText:
            open = Full<frmText>;
            break;
        case ScreenTarget::kGraphic:
            open = Full<frmGraphic>;
            break;
        case ScreenTarget::kHighlights:
            open = Full<frmHighlights>;
            break;
        case ScreenTarget::kPreview:
            open = Full<frmPreview>;
            break;
        case ScreenTarget::kSpecialScaleMenu:
            open = Full<frmSetupMenu>;
            break;
        case ScreenTarget::kMirrorSetup:
            open = Modal<frmSetupMirror>;
            break;
        case ScreenTarget::kCalibrate:
            open = Modal<frmCalibrate>;
            break;
        case ScreenTarget::kCorrectionEntry:
            open = Modal<frmCorrectionEntry>;
            break;
        case ScreenTarget::kWrite:
            open = Modal<frmWrite>;
            break;
        case ScreenTarget::kWizard:
            open = Full<frmWizard>;
            break;
    }
    // The callback is moved into the opener, so it reaches a modal screen once; a full screen
    // drops it.
    return open != nullptr ? open(app, over, std::move(whenClosed)) : nullptr;
}

}  // namespace

void UseScreenDirectory(App& app) {
    // OpenTarget keeps no state of its own, so its address alone is enough for the App to open any
    // target.
    app.SetDirectory(&OpenTarget);
}

}  // namespace tavix
