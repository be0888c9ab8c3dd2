// The program shows windows, so it needs a graphical session. Without one the
// windowing toolkit would abort at start-up with its own words; these say
// plainly what is missing and end the program with a failure status instead.
#pragma once

#include <optional>
#include <string>

namespace tavix {

// What the program says when it cannot open a window.
inline constexpr const char* kNoGraphicalSessionMessage =
    "Tavix needs a graphical session (an X11 or Wayland desktop) to show its windows, "
    "and no display could be opened. Start it from a desktop session, or over ssh -X.";

// Why the environment cannot show a window, or nothing when it can:
// `display`, `waylandDisplay` and `platform` are the values of DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM (null when unset). A platform that
// draws without a desktop (offscreen, vnc, linuxfb, ...) needs neither
// display; the desktop platforms (none named, xcb, wayland) need one of them.
std::optional<std::string> MissingGraphicalSession(const char* display, const char* waylandDisplay,
                                                   const char* platform);

// The same for the program's own environment.
std::optional<std::string> MissingGraphicalSession();

// While one of these lives, a fatal message of the toolkit (the one it gives
// when no platform could be opened, as when DISPLAY names a display that is
// not there) is written out with kNoGraphicalSessionMessage, and the program
// ends with status 1 instead of aborting. Made around the construction of
// the application object; the previous message handler is put back after.
class StartupFailureExit {
  public:
    StartupFailureExit();
    ~StartupFailureExit();
    StartupFailureExit(const StartupFailureExit&) = delete;
    StartupFailureExit& operator=(const StartupFailureExit&) = delete;
};

}  // namespace tavix
