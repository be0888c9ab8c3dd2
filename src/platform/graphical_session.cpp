/*
 * Decides from DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM whether a window can be shown at all.
 * It also turns the toolkit's fatal start-up message into the program's own message and exit
 * status 1. StartupFailureExit installs ExitOnFatal as Qt's message handler and keeps the handler
 * it replaced in previousHandler. ExitOnFatal forwards non-fatal messages to that handler, and the
 * destructor puts it back.
 */
#include "platform/graphical_session.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tavix {

namespace {

bool Set(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// The first platform named (QT_QPA_PLATFORM may list several, separated by
// ";", each with options after ":").
std::string_view FirstPlatform(std::string_view platforms) {
    // Example: "xcb:opt;wayland" is cut to "xcb:opt" at the semicolon, then to "xcb" at the colon;
    // with no separator, find gives npos and substr keeps the whole text.
    platforms = platforms.substr(0, platforms.find(';'));
    return platforms.substr(0, platforms.find(':'));
}

QtMessageHandler previousHandler = nullptr;

void ExitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        if (previousHandler != nullptr) {
            previousHandler(type, context, text);
        } else {
            // With no earlier handler, the message is written in Qt's own log format.
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        }
        return;
    }
    std::fprintf(stderr, "%s\n\nThe windowing toolkit said: %s\n", kNoGraphicalSessionMessage,
                 qPrintable(text));
    std::fflush(stderr);
    // Nothing is open yet that would need closing: the application object is
    // still being made.
    std::_Exit(1);
}

}  // namespace

std::optional<std::string> MissingGraphicalSession(const char* display, const char* waylandDisplay,
                                                   const char* platform) {
    if (Set(platform)) {
        const std::string_view first = FirstPlatform(platform);
        // An empty first name (as in ";offscreen") counts as a desktop platform, as does any name
        // starting with "wayland", such as "wayland-egl".
        const bool desktop = first.empty() || first == "xcb" || first.starts_with("wayland");
        if (!desktop) return std::nullopt;
    }
    // A desktop platform needs only one of the two display variables to be non-empty.
    if (Set(display) || Set(waylandDisplay)) return std::nullopt;
    return std::string(kNoGraphicalSessionMessage) +
           "\n(Neither DISPLAY nor WAYLAND_DISPLAY is set.)";
}

std::optional<std::string> MissingGraphicalSession() {
    return MissingGraphicalSession(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                   std::getenv("QT_QPA_PLATFORM"));
}

StartupFailureExit::StartupFailureExit() {
    previousHandler = qInstallMessageHandler(ExitOnFatal);
}

StartupFailureExit::~StartupFailureExit() {
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

}  // namespace tavix
