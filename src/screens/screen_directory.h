// Where the design screens lead: the screens that buttons of other screens
// open, by name, in one table (screen_directory.cpp). A screen that is not
// part of the program yet has no entry there: the buttons that lead to it
// stay in view, disabled. Adding a screen to the program is one line of that
// table, which enables every button that leads to it.
#pragma once

#include <functional>

namespace tavix {

class App;
class Screen;

enum class ScreenTarget {
    kPlate,             // frmPlate
    kScales,            // frmScales
    kText,              // frmText
    kGraphic,           // frmGraphic
    kHighlights,        // frmHighlights
    kPreview,           // frmPreview
    kSpecialScaleMenu,  // frmSetupMenu, in place of the scale screen
    kMirrorSetup,       // frmSetupMirror, modal
};

// Whether the program has that screen.
bool ScreenAvailable(ScreenTarget target);

// Shows the screen (modally over `over` when it is a modal one, with
// `whenClosed` after it closes; a full screen ignores both). Nothing, and
// nullptr back, when the program does not have it.
Screen* ShowTarget(
    App& app, ScreenTarget target, Screen* over = nullptr,
    std::function<void()> whenClosed = [] {});

}  // namespace tavix
