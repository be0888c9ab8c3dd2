// The deflection printout on the recording page: twips from the printable
// area's corner, one column per scale, the same rows as the files, and its
// limits of six scales and rows 0 to 64; a design path too long for one line
// on more lines within the page; the rows that do not fit on the paper named
// on the page's last lines, A4 and Letter as the tests' queues have them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "output/core/deflection_printout.h"
#include "output/core/deflection_table.h"
#include "output_fixture.h"
#include "render/recording_page.h"

namespace tavix {
namespace {

// The printed text at (x, y), or "(none)".
std::string TextAt(const RecordingPage& page, float x, float y) {
    for (const PageOp& op : page.OpsOf(PageOp::Kind::kPrint)) {
        if (op.x1 == x && op.y1 == y) return op.text;
    }
    return "(none)";
}

TEST(DeflectionPrintout, TitleDesignAndColumnsInTwips) {
    auto state = test::OutputDesign();
    state->app.DesignPath = "/home/ann/dial.TVX";
    RecordingPage page;
    const PrintoutResult result = PrintDeflectionData(page, state->design, state->app, '.');
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(page.DocumentsEnded(), 1);
    EXPECT_EQ(page.Ops().front().kind, PageOp::Kind::kDiscard);

    const auto prints = page.OpsOf(PageOp::Kind::kPrint);
    ASSERT_FALSE(prints.empty());
    for (const PageOp& op : prints) {
        EXPECT_EQ(op.units, PageUnits::kTwips);
        EXPECT_EQ(op.orientation, PageOrientation::Portrait);
        EXPECT_EQ(op.color, kDeflectionPrintoutColor);
    }
    EXPECT_EQ(prints[0].text, kDeflectionPrintoutTitle);
    EXPECT_EQ(prints[0].x1, 1000);
    EXPECT_EQ(prints[0].y1, 600);
    EXPECT_EQ(prints[0].font.size, 14);
    EXPECT_EQ(TextAt(page, 1000, 1100), "Design: /home/ann/dial.TVX");
    EXPECT_EQ(prints[1].font.size, 8);
    EXPECT_EQ(TextAt(page, 1000, 1400), "Scale 1:");
    EXPECT_EQ(prints[2].font.size, 10);
    EXPECT_EQ(TextAt(page, 2800, 1400), "Scale 2:");

    // Row by row the files' values: index, deflection 400 to the right,
    // label 1200 to the right, 200 twips apart.
    for (int s : {1, 2}) {
        const float x = static_cast<float>(1800 * s - 800);
        for (const DeflectionRow& row : DeflectionRows(state->design, s, '.')) {
            SCOPED_TRACE(std::to_string(s) + "/" + std::to_string(row.row));
            const float y = static_cast<float>(1700 + 200 * row.row);
            EXPECT_EQ(TextAt(page, x, y), std::to_string(row.row));
            EXPECT_EQ(TextAt(page, x + 400, y), row.deflection);
            EXPECT_EQ(TextAt(page, x + 1200, y), row.label);
        }
    }
    EXPECT_EQ(TextAt(page, 1400, 2100), ".6");  // scale 1's row 2, hidden on the face
    EXPECT_EQ(TextAt(page, 2800 + 1200, 1700), "lo");
    // A blank on the line after the last row.
    EXPECT_EQ(prints.back().text, " ");
    EXPECT_EQ(prints.back().y1, 1700 + 200 * 2 + 8 * kRecordingTextHeightPerPoint);
}

TEST(DeflectionPrintout, SixScalesAndRowsZeroToSixtyFourAtMost) {
    auto state = test::OutputDesign();
    Design& d = state->design;
    d.NumberOfScales = 8;
    // Scales 1 to 3 (the second tabulated) end at rows 100, 64 and 10.
    const int lastRows[] = {0, 100, 64, 10};
    for (int s = 3; s <= 8; ++s) d.scales[s] = d.scales[1];
    for (int s = 1; s <= 3; ++s) {
        ScaleSpec& scale = d.scales[s];
        (scale.IsTabulated() ? scale.TabulatedNumberOfTicmarks : scale.NumberOfTicmarks) =
            static_cast<std::int16_t>(lastRows[s]);
    }
    RecordingPage page;
    ASSERT_TRUE(PrintDeflectionData(page, d, state->app, '.').ok);
    // Columns at 1000, 2800 ... 10000 for scales 1 to 6; none for 7 and 8.
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(TextAt(page, static_cast<float>(1800 * s - 800), 1400),
                  s <= 6 ? "Scale " + std::to_string(s) + ":" : "(none)");
    }
    const auto rowsIn = [&](float x) {
        int rows = 0;
        for (const PageOp& op : page.OpsOf(PageOp::Kind::kPrint)) {
            if (op.x1 == x && op.y1 >= 1700) ++rows;
        }
        return rows;
    };
    EXPECT_EQ(rowsIn(1000), 65);  // last row 100: rows 0 to 64
    EXPECT_EQ(TextAt(page, 1000, 1700 + 200 * 64), "64");
    EXPECT_EQ(rowsIn(2800), 65);  // last row 64: all 65
    EXPECT_EQ(rowsIn(4600), 11);  // last row 10: all 11
}

TEST(DeflectionPrintout, AnEmptyDesignPathPrintsTheLabelAlone) {
    auto state = test::OutputDesign();
    RecordingPage page;
    ASSERT_TRUE(PrintDeflectionData(page, state->design, state->app, '.').ok);
    EXPECT_EQ(TextAt(page, 1000, 1100), "Design: ");
}

// The width of an 8-point text on the recording page.
float Width8(const std::string& text) {
    RecordingPage measure;
    measure.SetFontSize(8);
    return measure.TextWidth(text);
}

// "/home/ann/" and `folders` folders of `letters` letters each, then `file`.
std::string PathOfFolders(int folders, int letters, const std::string& file) {
    std::string path = "/home/ann/";
    for (int k = 0; k < folders; ++k) {
        path += std::string(static_cast<std::size_t>(letters), static_cast<char>('a' + k % 26));
        path += '/';
    }
    return path + file;
}

// A design path too long for one line is printed whole on as many lines as
// it takes, each 184 twips (an 8-point line) below the one before, the lines
// after the first under the path's first character, and none nearer the
// printable area's right edge than the first line is to its left one. It
// breaks after a slash where the next name fits on a line, and within a name
// only where it does not; the table below moves down by the lines added, and
// the rows that would end past the page's bottom are named on its last line.
TEST(DeflectionPrintout, ALongDesignPathPrintsWholeOnMoreLinesAndTheTableMovesDown) {
    struct Case {
        const char* what;
        std::string path;
        double widthMm;  // of the printable area
    };
    const double pageWidthMm = kPortraitPageWidth / kPageUnitsPerMm;
    const Case cases[] = {
        {"thirty folders", PathOfFolders(30, 12, "dial.TVX"), pageWidthMm},
        {"a name longer than a line", PathOfFolders(2, 20, std::string(240, 'n') + ".TVX"),
         pageWidthMm},
        {"a narrow page", PathOfFolders(12, 9, "dial.TVX"), 120},
    };
    constexpr float kLine = 8 * kRecordingTextHeightPerPoint;  // 184
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto state = test::OutputDesign();
        state->design.scales[1].NumberOfTicmarks = 64;  // rows 0 to 64
        state->app.DesignPath = c.path;
        RecordingPage page;
        const double heightMm = kPortraitPageHeight / kPageUnitsPerMm;
        page.SetPrintableArea(c.widthMm, heightMm);
        ASSERT_TRUE(PrintDeflectionData(page, state->design, state->app, '.').ok);
        const float right = static_cast<float>(c.widthMm * kTwipsPerMm) - 1000;
        const float bottom = static_cast<float>(heightMm * kTwipsPerMm);

        // The lines between the title and the scales' headings.
        std::vector<PageOp> lines;
        float headings = 0;
        for (const PageOp& op : page.OpsOf(PageOp::Kind::kPrint)) {
            if (op.text == "Scale 1:") headings = op.y1;
            if (op.y1 >= 1100 && headings == 0) lines.push_back(op);
        }
        ASSERT_FALSE(lines.empty());
        std::string printed;
        const float pathX = 1000 + Width8("Design: ");
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const PageOp& line = lines[k];
            SCOPED_TRACE(line.text);
            printed += line.text;
            EXPECT_EQ(line.x1, k == 0 ? 1000.0f : pathX);
            EXPECT_EQ(line.y1, 1100 + kLine * static_cast<float>(k));
            EXPECT_LE(line.x1 + Width8(line.text), right)
                << "line " << k + 1 << " ends at " << line.x1 + Width8(line.text)
                << " twips, the page's printable edge is at " << right + 1000;
            if (k + 1 == lines.size()) continue;
            // Where it broke: after a slash when the next name, its slash
            // with it, would not fit on this line; else within a name that
            // is wider than a line on its own, and only when the line is full.
            const std::size_t at = printed.size() - 8;  // in the path
            const std::size_t start = c.path.rfind('/', at - 1) + 1;
            const std::size_t end = std::min(c.path.find('/', at), c.path.size() - 1);
            const std::string name = c.path.substr(start, end + 1 - start);
            if (line.text.back() == '/') {
                const std::string next = c.path.substr(at, end + 1 - at);
                EXPECT_GT(line.x1 + Width8(line.text + next), right) << next;
            } else {
                EXPECT_GT(pathX + Width8(name), right) << name;
                EXPECT_GT(line.x1 + Width8(line.text + c.path[at]), right);
            }
        }
        EXPECT_EQ(printed, "Design: " + c.path);
        EXPECT_GT(lines.size(), 1u);

        // The scales' headings and rows move down by the lines added.
        const float added = kLine * static_cast<float>(lines.size() - 1);
        EXPECT_EQ(headings, 1400 + added);
        int rows = 0;
        std::string named = "(none)";
        for (const PageOp& op : page.OpsOf(PageOp::Kind::kPrint)) {
            if (op.x1 != 1000 || op.y1 <= headings) continue;
            EXPECT_LE(op.y1 + kLine, bottom) << op.text;
            if (op.text.starts_with("Scale 1: ")) {
                named = op.text;
                continue;
            }
            EXPECT_EQ(op.text, std::to_string(rows));
            EXPECT_EQ(op.y1, 1700 + added + 200 * static_cast<float>(rows));
            ++rows;
        }
        // Rows 0 to 64: those that end on the page, and a line for the rest.
        EXPECT_EQ(named, rows == 65 ? "(none)" : RowsDidNotFitLine(1, rows, 64));
    }
}

// The printable areas of the tests' own queues (tests/support/private_printer.h),
// in points: A4 from 18 to 577 across and 36 to 818 up, Letter from 18 to
// 594 across and 36 to 768 up (a bottom margin of half an inch).
struct Paper {
    const char* name;
    double widthPt;
    double heightPt;
};
constexpr Paper kQueueA4{"A4", 577 - 18, 818 - 36};
constexpr Paper kQueueLetter{"Letter", 594 - 18, 768 - 36};

// Rows that do not fit on the paper are named on the page's last lines, one
// line a scale short of its rows ("Scale 1: rows 62 to 64 did not fit on
// this paper"), 200 twips apart one line after the last row; the lines fit
// on the page themselves, the rows left out making room for them. Every
// scale prints its rows from 0 on, and the rows printed and the rows named
// are its rows 0 to 64.
TEST(DeflectionPrintout, RowsThatDoNotFitAreNamedOnThePagesLastLines) {
    const std::string shortPath = "/home/ann/dial.TVX";
    const std::string longPath = PathOfFolders(60, 12, "dial.TVX");
    const auto notFit = [](int scale, int first, int last = 64) {
        return "Scale " + std::to_string(scale) + ": rows " + std::to_string(first) + " to " +
               std::to_string(last) + " did not fit on this paper";
    };
    struct Case {
        Paper paper;
        int pathLines;              // 1: a short path; more: the long one, on as many lines
        std::vector<int> lastRows;  // of scales 1, 2 ...
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {kQueueA4, 1, {64}, {}},
        {kQueueA4, 1, {64, 100, 10, 64, 64, 64}, {}},
        {kQueueLetter, 1, {64}, {notFit(1, 62)}},
        {kQueueLetter, 1, {64, 100, 10}, {notFit(1, 61), notFit(2, 61)}},
        {kQueueLetter,
         1,
         {64, 64, 64, 64, 64, 64},
         {notFit(1, 57), notFit(2, 57), notFit(3, 57), notFit(4, 57), notFit(5, 57),
          notFit(6, 57)}},
        {kQueueLetter, 1, {40, 20}, {}},
        {kQueueA4, 11, {64}, {notFit(1, 58)}},
        {kQueueA4, 11, {64, 100, 10}, {notFit(1, 57), notFit(2, 57)}},
        {kQueueLetter, 9, {64}, {notFit(1, 55)}},
        // Scale 2's rows end on the page only without scale 1's line.
        {kQueueLetter, 9, {64, 56, 48}, {notFit(1, 54), notFit(2, 54, 56)}},
    };
    constexpr float kLine = 8 * kRecordingTextHeightPerPoint;  // 184
    constexpr double kMmPerPoint = 25.4 / 72;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paper.name) + ", a path on " + std::to_string(c.pathLines) +
                     " line(s), " + std::to_string(c.lastRows.size()) + " scale(s)");
        auto state = test::OutputDesign();
        Design& d = state->design;
        d.NumberOfScales = static_cast<std::int16_t>(c.lastRows.size());
        for (std::size_t k = 0; k < c.lastRows.size(); ++k) {
            ScaleSpec& scale = d.scales[k + 1];
            scale = d.scales[1];
            scale.NumberOfTicmarks = static_cast<std::int16_t>(c.lastRows[k]);
        }
        state->app.DesignPath = c.pathLines == 1 ? shortPath : longPath;
        RecordingPage page;
        page.SetPrintableArea(c.paper.widthPt * kMmPerPoint, c.paper.heightPt * kMmPerPoint);
        ASSERT_TRUE(PrintDeflectionData(page, d, state->app, '.').ok);
        EXPECT_EQ(page.DocumentsEnded(), 1);
        const float bottom = static_cast<float>(c.paper.heightPt * 20);  // twips

        const std::vector<PageOp> prints = page.OpsOf(PageOp::Kind::kPrint);
        float headings = 0;
        for (const PageOp& op : prints) {
            if (op.text == "Scale 1:") headings = op.y1;
        }
        EXPECT_EQ(headings, 1400 + kLine * static_cast<float>(c.pathLines - 1));
        // Every text ends on the page (the blank after the rows shows
        // nothing).
        for (const PageOp& op : prints) {
            if (op.text != " ") {
                EXPECT_LE(op.y1 + op.font.size * kRecordingTextHeightPerPoint, bottom) << op.text;
            }
        }
        // The lines below the headings that name rows, and the lowest row.
        std::vector<PageOp> notes;
        float lowestRow = 0;
        for (const PageOp& op : prints) {
            if (op.y1 <= headings) continue;
            if (op.text.starts_with("Scale ")) {
                notes.push_back(op);
            } else if (op.text != " ") {
                lowestRow = std::max(lowestRow, op.y1);
            }
        }
        std::vector<std::string> noteTexts;
        for (std::size_t k = 0; k < notes.size(); ++k) {
            noteTexts.push_back(notes[k].text);
            EXPECT_EQ(notes[k].x1, 1000);
            EXPECT_EQ(notes[k].font.size, 8);
            // One line after the last row, then 200 twips apart.
            EXPECT_EQ(notes[k].y1, lowestRow + 200 * static_cast<float>(k + 2)) << notes[k].text;
        }
        EXPECT_EQ(noteTexts, c.notes);

        // Each scale's rows from 0, as far as its line names, or all of
        // rows 0 to 64.
        for (std::size_t k = 0; k < c.lastRows.size(); ++k) {
            const int s = static_cast<int>(k) + 1;
            SCOPED_TRACE("scale " + std::to_string(s));
            const float x = static_cast<float>(1800 * s - 800);
            int rows = 0;
            for (const PageOp& op : prints) {
                if (op.x1 != x || op.y1 <= headings || op.text.starts_with("Scale ")) continue;
                EXPECT_EQ(op.text, std::to_string(rows));
                EXPECT_EQ(op.y1, headings + 300 + 200 * static_cast<float>(rows));
                ++rows;
            }
            const std::string prefix = "Scale " + std::to_string(s) + ": ";
            const auto note =
                std::find_if(noteTexts.begin(), noteTexts.end(),
                             [&](const std::string& n) { return n.starts_with(prefix); });
            const int last = std::min(c.lastRows[k], 64);
            if (note == noteTexts.end()) {
                EXPECT_EQ(rows, last + 1);
            } else {
                EXPECT_EQ(*note, notFit(s, rows, last));
            }
        }
        // No row is left out that would have fitted: one row more would
        // push the last line past the bottom.
        if (!notes.empty()) {
            EXPECT_GT(notes.back().y1 + 200 + kLine, bottom);
        }
    }
}

// The line names a run of rows by its ends, a single row by itself.
TEST(DeflectionPrintout, TheLineNamesTheRowsLeftOut) {
    EXPECT_EQ(RowsDidNotFitLine(1, 62, 64), "Scale 1: rows 62 to 64 did not fit on this paper");
    EXPECT_EQ(RowsDidNotFitLine(4, 0, 10), "Scale 4: rows 0 to 10 did not fit on this paper");
    EXPECT_EQ(RowsDidNotFitLine(6, 64, 64), "Scale 6: row 64 did not fit on this paper");
}

TEST(DeflectionPrintout, APrinterFailureIsReportedAndNoPartialPageIsSent) {
    auto state = test::OutputDesign();
    {
        RecordingPage page;
        page.RefuseToBegin();
        const PrintoutResult result = PrintDeflectionData(page, state->design, state->app, '.');
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.beep);
        EXPECT_EQ(result.message, kPrinterProblemMessage);
        EXPECT_EQ(page.DocumentsEnded(), 0);
    }
    {
        RecordingPage page;
        page.FailAtDrawing(10);  // the printer stops within the first column
        const PrintoutResult result = PrintDeflectionData(page, state->design, state->app, '.');
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, kPrinterProblemMessage);
        EXPECT_EQ(page.DocumentsEnded(), 0);
        EXPECT_EQ(page.Ops().back().kind, PageOp::Kind::kDiscard);
        EXPECT_FALSE(page.InDocument());
    }
}

}  // namespace
}  // namespace tavix
