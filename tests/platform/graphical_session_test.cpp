/*
 * Checks MissingGraphicalSession against a table of display, Wayland and platform settings: with
 * neither display set, a platform list led by a desktop platform such as xcb or wayland (options
 * after ':' included) reports a missing session, while one led by offscreen, vnc or minimal does
 * not.
 */
#include "platform/graphical_session.h"

#include <gtest/gtest.h>

namespace tavix {
namespace {

TEST(GraphicalSession, ADesktopPlatformNeedsADisplayOthersDoNot) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* platform;
        bool missing;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, true},
        {"", "", "", true},  // set but empty counts as unset
        {":0", nullptr, nullptr, false},
        {nullptr, "wayland-0", nullptr, false},
        {nullptr, nullptr, "xcb", true},
        {nullptr, nullptr, "wayland;xcb", true},
        {nullptr, nullptr, "xcb:nograb", true},
        {":1", nullptr, "xcb", false},
        {nullptr, nullptr, "offscreen", false},
        {nullptr, nullptr, "vnc:size=800x600", false},
        {nullptr, nullptr, "minimal;xcb", false},
    };
    for (const Case& c : cases) {
        const auto missing = MissingGraphicalSession(c.display, c.wayland, c.platform);
        // The message names the failing case, with "-" for each unset value.
        EXPECT_EQ(missing.has_value(), c.missing)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.platform ? c.platform : "-");
        if (missing) {
            // A returned message must carry this phrase.
            EXPECT_NE(missing->find("needs a graphical session"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tavix
