#include "output/core/deflection_printout.h"

#include <algorithm>
#include <string_view>

#include "model/numbers.h"
#include "output/core/deflection_table.h"
#include "render/geometry.h"
#include "render/path_lines.h"

namespace tavix {

namespace {

void PrintAt(PrinterPage& page, float x, float y, std::string_view text) {
    page.SetTextPosition(x, y);
    page.Print(text);
}

PrintoutResult Failure(const PrinterPage& page) {
    PrintoutResult result;
    result.ok = false;
    result.beep = true;
    result.message = WithDestinationFailure(kPrinterProblemMessage, page);
    return result;
}

}  // namespace

PrintoutResult PrintDeflectionData(PrinterPage& page, const Design& design, const AppState& app) {
    return PrintDeflectionData(page, design, app, DecimalSeparator());
}

PrintoutResult PrintDeflectionData(PrinterPage& page, const Design& design, const AppState& app,
                                   char separator) {
    page.DiscardDocument();
    page.SetOrientation(PageOrientation::Portrait);
    page.UseTwips();
    page.SetForeColor(kDeflectionPrintoutColor);
    page.SetFontSize(14);
    PrintAt(page, 1000, 600, kDeflectionPrintoutTitle);
    page.SetFontSize(8);
    PrintPathLines(page, 1000, 1100, "Design: ", app.DesignPath);
    // The table moves down by the lines a long path added, and keeps to
    // the rows that end on the page.
    const float added = std::max(0.0f, page.TextY() - (1100 + page.TextHeight("Design: ")));
    const float bottom = page.PrintableArea().bottom;

    const int scales = std::min(ScalesInStorage(design), kPrintedDeflectionScales);
    for (int s = 1; s <= scales && !page.Failed(); ++s) {
        const float x = static_cast<float>(1800 * s - 800);
        page.SetFontSize(10);
        const std::string heading = "Scale " + std::to_string(s) + ":";
        if (1400 + added + page.TextHeight(heading) > bottom) break;
        PrintAt(page, x, 1400 + added, heading);
        page.SetFontSize(8);
        for (const DeflectionRow& row : DeflectionRows(design, s, separator)) {
            const float y = static_cast<float>(1700 + 200 * row.row) + added;
            if (row.row > kLastPrintedDeflectionRow || y + page.TextHeight(row.label) > bottom) {
                break;
            }
            PrintAt(page, x, y, std::to_string(row.row));
            PrintAt(page, x + 400, y, row.deflection);
            PrintAt(page, x + 1200, y, row.label);
        }
    }
    // A blank on the line after the last row, where the last text left it.
    page.Print(" ");

    if (page.Failed()) {
        // Nothing of a page that failed part-way is sent.
        page.DiscardDocument();
        return Failure(page);
    }
    page.EndDocument();
    if (page.Failed()) return Failure(page);
    return {};
}

}  // namespace tavix
