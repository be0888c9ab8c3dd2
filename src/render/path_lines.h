// Where a file's path breaks when it is too long for one line: on the About
// box and on the printed design summary and deflection table. A path is
// shown whole, never cut: on more lines where it does not fit. Plain C++.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "render/printer_page.h"

namespace tavix {

// The width of a text in the units of the room it must fit.
using TextMeasure = std::function<double(std::string_view)>;

// The path (UTF-8) in lines, each no wider than `room` where that can be: it
// breaks after a slash where the name that follows (its slash with it) fits
// on a line of its own, and within a name only where the name alone is wider
// than a line, after as many characters as fit (a character and the marks
// that join it stay together; a line holds one at least). A path that fits
// is one line; an empty path none. The lines are views of `path`, which
// together are the path.
std::vector<std::string_view> PathLines(std::string_view path, double room,
                                        const TextMeasure& width);

// Prints `label` and `path` from (x, y) in the page's font, the path on more
// lines where it is long (PathLines): each line one text height below the
// one before, the lines after the first under the path's first character,
// and none nearer the printable area's right edge than `x` is to its left
// edge. The text position is left at the start of the line after the last,
// as Print leaves it.
void PrintPathLines(PrinterPage& page, float x, float y, std::string_view label,
                    std::string_view path);

}  // namespace tavix
