/*
 * Forwards a request for a screen to the App's directory; when the App has no directory, nothing
 * is shown and nullptr comes back.
 */
#include "shell/screen_targets.h"

#include <utility>

#include "shell/app.h"

namespace tavix {

Screen* ShowTarget(App& app, ScreenTarget target, Screen* over, std::function<void()> whenClosed) {
    const ScreenDirectory directory = app.Directory();
    if (directory == nullptr) return nullptr;
    return directory(app, target, over, std::move(whenClosed));
}

}  // namespace tavix
