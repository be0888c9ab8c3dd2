#include "render/path_lines.h"

#include <algorithm>
#include <cstdint>

namespace tavix {

namespace {

// The code point that starts at `at` (a byte that starts none stands for
// itself), and where the next one starts.
std::uint32_t CodePointAt(std::string_view text, std::size_t at, std::size_t& next) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    int taken = 1;
    while (taken < length && at + taken < text.size() && (byte(at + taken) & 0xC0) == 0x80) {
        code = (code << 6) | (byte(at + taken) & 0x3F);
        ++taken;
    }
    next = at + static_cast<std::size_t>(taken);
    return code;
}

// Whether a code point joins the character before it: a combining mark, a
// variation selector or a zero-width joiner.
bool Joins(std::uint32_t code) {
    return (code >= 0x0300 && code <= 0x036F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
           (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x20D0 && code <= 0x20FF) ||
           (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xFE20 && code <= 0xFE2F) ||
           code == 0x200D;
}

// Where the character that starts at `at` ends: its code point, the marks
// that join it, and after a joiner the code point it joins.
std::size_t CharacterEnd(std::string_view text, std::size_t at) {
    std::size_t end = at;
    std::uint32_t code = CodePointAt(text, at, end);
    while (end < text.size()) {
        std::size_t after = end;
        const std::uint32_t following = CodePointAt(text, end, after);
        if (!Joins(following) && code != 0x200D) break;
        code = following;
        end = after;
    }
    return end;
}

}  // namespace

std::vector<std::string_view> PathLines(std::string_view path, double room,
                                        const TextMeasure& width) {
    std::vector<std::string_view> lines;
    std::string_view rest = path;
    while (!rest.empty()) {
        if (width(rest) <= room) {
            lines.push_back(rest);
            break;
        }
        // The ends of the characters, and the most of them that fit: one at
        // least, so that every line takes some of the path.
        std::vector<std::size_t> ends;
        for (std::size_t at = 0; at < rest.size(); at = ends.back()) {
            ends.push_back(CharacterEnd(rest, at));
        }
        std::size_t low = 0;                 // ends[low] fits, or is the first
        std::size_t high = ends.size() - 1;  // the whole rest does not fit
        while (high - low > 1) {
            const std::size_t middle = low + (high - low) / 2;
            (width(rest.substr(0, ends[middle])) <= room ? low : high) = middle;
        }
        std::size_t end = ends[low];
        // Back to the last slash in it, where the name after it fits on a
        // line of its own.
        const std::size_t slash = rest.rfind('/', end - 1);
        if (slash != std::string_view::npos && slash + 1 < end) {
            const std::size_t nameEnd = rest.find('/', slash + 1);
            const std::string_view name =
                rest.substr(slash + 1, nameEnd == std::string_view::npos ? std::string_view::npos
                                                                         : nameEnd - slash);
            if (width(name) <= room) end = slash + 1;
        }
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return lines;
}

void PrintPathLines(PrinterPage& page, float x, float y, std::string_view label,
                    std::string_view path) {
    const PageArea area = page.PrintableArea();
    const float pathX = x + page.TextWidth(label);
    // The margin on the left kept on the right.
    const double room = (area.right - (x - area.left)) - pathX;
    const std::vector<std::string_view> lines =
        PathLines(path, room, [&](std::string_view text) { return page.TextWidth(text); });
    page.SetTextPosition(x, y);
    page.Print(std::string(label) + std::string(lines.empty() ? std::string_view() : lines[0]));
    for (std::size_t k = 1; k < lines.size(); ++k) {
        page.SetTextPosition(pathX, page.TextY());
        page.Print(lines[k]);
    }
}

}  // namespace tavix
