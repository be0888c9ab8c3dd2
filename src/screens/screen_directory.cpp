#include "screens/screen_directory.h"

#include <utility>

#include "app/app.h"
#include "preview/frm_preview.h"
#include "screens/scales/frm_scales.h"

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
            return nullptr;
        case ScreenTarget::kScales:
            return Full<frmScales>;
        case ScreenTarget::kText:
            return nullptr;
        case ScreenTarget::kGraphic:
            return nullptr;
        case ScreenTarget::kHighlights:
            return nullptr;
        case ScreenTarget::kPreview:
            return Full<frmPreview>;
        case ScreenTarget::kSpecialScaleMenu:
            return nullptr;
        case ScreenTarget::kMirrorSetup:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

bool ScreenAvailable(ScreenTarget target) {
    return OpenerOf(target) != nullptr;
}

Screen* ShowTarget(App& app, ScreenTarget target, Screen* over, std::function<void()> whenClosed) {
    const Opener open = OpenerOf(target);
    if (open == nullptr) return nullptr;
    return open(app, over, std::move(whenClosed));
}

}  // namespace tavix
