// The deflection printout on the recording page: twips from the printable
// area's corner, one column per scale, the same rows as the files, and its
// limits of six scales and rows 0 to 64.
#include <gtest/gtest.h>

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
