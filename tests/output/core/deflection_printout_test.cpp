// The deflection printout on the recording page: twips from the printable
// area's corner, one column per scale, the same rows as the files, and its
// limits of six scales and rows 0 to 64; a design path too long for one line
// on more lines within the page.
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
// rows that would end past the page's bottom are left out.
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
        for (const PageOp& op : page.OpsOf(PageOp::Kind::kPrint)) {
            if (op.x1 != 1000 || op.y1 <= headings) continue;
            EXPECT_EQ(op.text, std::to_string(rows));
            EXPECT_EQ(op.y1, 1700 + added + 200 * static_cast<float>(rows));
            EXPECT_LE(op.y1 + kLine, bottom) << "row " << rows;
            ++rows;
        }
        // Rows 0 to 64, as many as end on the page.
        const int fit = static_cast<int>((bottom - kLine - 1700 - added) / 200) + 1;
        EXPECT_EQ(rows, std::min(65, fit));
    }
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
