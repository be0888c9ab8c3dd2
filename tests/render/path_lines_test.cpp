// Where a long path breaks into lines, measured one unit a byte so that the
// lines can be worked out by hand: after a slash where the next name fits,
// within a name only where it does not, never between a character and the
// marks that join it, and never a line without a character.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "render/path_lines.h"

namespace tavix {
namespace {

std::vector<std::string> Lines(std::string_view path, double room) {
    std::vector<std::string> lines;
    for (const std::string_view line :
         PathLines(path, room, [](std::string_view text) { return double(text.size()); })) {
        lines.emplace_back(line);
    }
    return lines;
}

TEST(PathLines, BreakAfterSlashesWhereTheNextNameFitsAndWithinNamesThatDoNot) {
    // "é" is two bytes, and with a combining acute "é" three.
    const std::string accented = "e\xCC\x81";
    struct Case {
        const char* what;
        std::string path;
        double room;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"an empty path", "", 10, {}},
        {"a path that fits", "/home/ann/a.TVX", 15, {"/home/ann/a.TVX"}},
        {"after the last slash that leaves the next name whole",
         "/home/ann/meters/dial.TVX",
         12,
         {"/home/ann/", "meters/", "dial.TVX"}},
        {"a name wider than a line fills the line first",
         "/home/abcdefghijklmnop/x",
         10,
         {"/home/abcd", "efghijklmn", "op/x"}},
        {"a slash that ends a full line", "/abc/defg/hi", 5, {"/abc/", "defg/", "hi"}},
        {"a character and its mark stay together",
         "/" + accented + accented + accented,
         5,
         {"/" + accented, accented, accented}},
        {"a room narrower than one character takes one a line", "/ab", 0, {"/", "a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Lines(c.path, c.room), c.lines);
    }
}

}  // namespace
}  // namespace tavix
