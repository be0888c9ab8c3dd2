#include "output/core/deflection_printout.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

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

// The rows of the table that the page holds: rows 0 to lastRow of every
// scale, and the scales short of their rows, each of which takes a line
// below the table.
struct TableFit {
    int lastRow = kLastPrintedDeflectionRow;  // -1 for none
    std::vector<int> shortScales;             // scale numbers, in order
};

// The last row whose line ends within `bottom` when the rows start at
// `rowsTop`, each `line` high: -1 for none, at most row 64.
int LastRowOnPage(float rowsTop, float line, float bottom) {
    const double last =
        std::floor((static_cast<double>(bottom) - line - rowsTop) / kDeflectionRowPitch);
    if (!std::isfinite(last)) return kLastPrintedDeflectionRow;
    return static_cast<int>(std::clamp(last, -1.0, double{kLastPrintedDeflectionRow}));
}

// With n scales short of their rows, the page keeps a row's line empty
// under the table and one for each of their lines: the rows end n + 1 rows
// higher than the last that would fit. The rows those lines leave out may
// make another scale short, whose line leaves out more: from none, the
// count grows until it holds (at most once for every scale). A page with no
// room for the lines even without rows (a printable area that ends about
// the headings) prints them below the headings all the same.
TableFit FitTable(const std::vector<int>& lastRows, int lastOnPage) {
    TableFit fit;
    for (std::size_t n = 0; n <= lastRows.size(); ++n) {
        fit.lastRow = n == 0 ? lastOnPage : std::max(-1, lastOnPage - 1 - static_cast<int>(n));
        fit.shortScales.clear();
        for (std::size_t k = 0; k < lastRows.size(); ++k) {
            if (lastRows[k] > fit.lastRow) fit.shortScales.push_back(static_cast<int>(k) + 1);
        }
        if (fit.shortScales.size() <= n) break;
    }
    return fit;
}

}  // namespace

std::string RowsDidNotFitLine(int scale, int firstRow, int lastRow) {
    std::string line = "Scale " + std::to_string(scale) + ": ";
    line += firstRow == lastRow
                ? "row " + std::to_string(firstRow)
                : "rows " + std::to_string(firstRow) + " to " + std::to_string(lastRow);
    return line + " did not fit on this paper";
}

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
    // The table moves down by the lines a long path added.
    const float added = std::max(0.0f, page.TextY() - (1100 + page.TextHeight("Design: ")));
    const float rowsTop = 1700 + added;
    const float bottom = page.PrintableArea().bottom;

    const int scales = std::min(ScalesInStorage(design), kPrintedDeflectionScales);
    std::vector<std::vector<DeflectionRow>> columns;
    std::vector<int> lastRows;  // of the rows 0 to 64 each scale prints
    for (int s = 1; s <= scales; ++s) {
        columns.push_back(DeflectionRows(design, s, separator));
        lastRows.push_back(
            std::min(static_cast<int>(columns.back().size()) - 1, kLastPrintedDeflectionRow));
    }
    const TableFit fit = FitTable(lastRows, LastRowOnPage(rowsTop, page.TextHeight("0"), bottom));

    for (int s = 1; s <= scales && !page.Failed(); ++s) {
        const float x = static_cast<float>(1800 * s - 800);
        page.SetFontSize(10);
        const std::string heading = "Scale " + std::to_string(s) + ":";
        if (1400 + added + page.TextHeight(heading) <= bottom)
            PrintAt(page, x, 1400 + added, heading);
        page.SetFontSize(8);
        for (const DeflectionRow& row : columns[static_cast<std::size_t>(s - 1)]) {
            if (row.row > fit.lastRow) break;
            const float y = rowsTop + static_cast<float>(kDeflectionRowPitch * row.row);
            PrintAt(page, x, y, std::to_string(row.row));
            PrintAt(page, x + 400, y, row.deflection);
            PrintAt(page, x + 1200, y, row.label);
        }
    }
    // A blank on the line after the last row, where the last text left it.
    page.Print(" ");
    // Then, a row's line further down, a line for each scale short of its
    // rows.
    for (std::size_t k = 0; k < fit.shortScales.size(); ++k) {
        const int s = fit.shortScales[k];
        const float y = rowsTop + static_cast<float>(kDeflectionRowPitch) *
                                      static_cast<float>(fit.lastRow + 2 + static_cast<int>(k));
        PrintAt(page, 1000, y,
                RowsDidNotFitLine(s, fit.lastRow + 1, lastRows[static_cast<std::size_t>(s - 1)]));
    }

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
