/*
 * Maps each ScreenTarget to the function that opens its screen. ScreenAvailable and ShowTarget
 * both ask OpenerOf, so its switch is the single table deciding which screens exist. Full openers
 * drop `over` and `whenClosed` and show the screen plainly; Modal openers pass both on to
 * App::ShowModal.
 */
#include "screens/screen_directory.h"

#include <utility>

#include "app/app.h"
#include "preview/frm_preview.h"
#include "screens/decor/frm_graphic.h"
#include "screens/decor/frm_highlights.h"
#include "screens/decor/frm_setup_mirror.h"
#include "screens/decor/frm_text.h"
#include "screens/plate/frm_plate.h"
#include "screens/scales/frm_scales.h"
#include "special/frm_setup_menu.h"

namespace tavix {

namespace {

using Opener = Screen* (*)(App&, Screen*, std::function<void()>);

template <class T>
Screen* Full(App& app, Screen*, std::function<void()>) {
    return app.Show<T>();
}

template <class T>
Screen* Modal(App& app, Screen* over, std::function<void()> whenClosed) {
    return app.ShowModal<T>(over, std::move(whenClosed));
}

// One line per screen; nullptr: not part of the program yet. A full screen
// is Full<frmX>, a modal one Modal<frmX>.
Opener OpenerOf(ScreenTarget target) {
    switch (target) {
        case ScreenTarget::kPlate:
            return Full<frmPlate>;
        case ScreenTarget::kScales:
            return Full<frmScales>;
        case ScreenTarget::kText:
            return Full<frmText>;
        case ScreenTarget::kGraphic:
            return Full<frmGraphic>;
        case ScreenTarget::kHighlights:
            return Full<frmHighlights>;
        case ScreenTarget::kPreview:
            return Full<frmPreview>;
        case ScreenTarget::kSpecialScaleMenu:
            return Full<frmSetupMenu>;
        case ScreenTarget::kMirrorSetup:
            return Modal<frmSetupMirror>;
    }
    // Every named enumerator returns above, so this is reached only for a value outside the enum;
    // ScreenAvailable then reports false and ShowTarget opens nothing.
    return nullptr;
}

}  // namespace

bool ScreenAvailable(ScreenTarget target) {
    return OpenerOf(target) != nullptr;
}

Screen* ShowTarget(App& app, ScreenTarget target, Screen* over, std::function<void()> whenClosed) {
    const Opener open = OpenerOf(target);
    // A target without an opener returns before any screen is constructed.
    if (open == nullptr) return nullptr;
    return open(app, over, std::move(whenClosed));
}

}  // namespace tavix
