// How one screen reaches a screen of another subsystem: by naming it. A
// screen folder never includes another subsystem's screens; it asks for a
// target here, and the screen directory of the program (app/
// screen_directory.cpp, the one file that includes every screen) shows it.
// The App is handed the directory when the program starts:
//
//     UseScreenDirectory(app);                                      // main, tests
//     ShowTarget(app_, ScreenTarget::kPreview);                     // a full screen
//     ShowTarget(app_, ScreenTarget::kMirrorSetup, this, [this] {   // a modal one
//         face_->Redraw();
//     });
//
// Screens of one subsystem show each other directly (app_.Show<frmX>()).
#pragma once

#include <functional>

namespace tavix {

class App;
class Screen;

enum class ScreenTarget {
    kOpening,           // frmOpening
    kBlank,             // frmBlank, shown behind a change of screen
    kAbout,             // frmAbout, modal
    kExit,              // frmExit, modal
    kPlate,             // frmPlate
    kScales,            // frmScales
    kText,              // frmText
    kGraphic,           // frmGraphic
    kHighlights,        // frmHighlights
    kPreview,           // frmPreview
    kSpecialScaleMenu,  // frmSetupMenu, in place of the scale screen
    kMirrorSetup,       // frmSetupMirror, modal
    kCalibrate,         // frmCalibrate, modal
    kCorrectionEntry,   // frmCorrectionEntry, modal
    kWrite,             // frmWrite, modal
    kWizard,            // frmWizard
};

// Shows the target (modally over `over` when it is a modal one, with
// `whenClosed` after it closes; a full screen ignores both) and returns it.
using ScreenDirectory = Screen* (*)(App& app, ScreenTarget target, Screen* over,
                                    std::function<void()> whenClosed);

// Shows the target through the App's screen directory; nullptr back when the
// App was given none (tests of the shell alone).
Screen* ShowTarget(
    App& app, ScreenTarget target, Screen* over = nullptr,
    std::function<void()> whenClosed = [] {});

}  // namespace tavix
