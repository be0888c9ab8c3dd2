#include "correction/core/correction_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "correction/core/correction_rules.h"
#include "render/recording_surface.h"
#include "support/linear_correction.h"

namespace tavix {
namespace {

// The "###.## " text of a whole percentage.
std::string Whole(int percent) {
    return std::to_string(percent) + ". ";
}

TEST(CorrectionTable, TheLinearCurve) {
    MovementCorrection c = LinearCorrection();
    c.CorrectionSlopes.fill(0);
    const CorrectionTable table = BuildCorrectionTable(c, '.');
    EXPECT_TRUE(table.message.empty());
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(c.CorrectionSlopes[k], 1.0f) << k;

    for (int i = 0; i <= 50; ++i) {
        const CorrectionTableRow& row = table.rows[i];
        const std::string percent = i == 0 ? "0." : i == 50 ? "100." : Whole(2 * i);
        EXPECT_EQ(row.number.text, " " + std::to_string(i) + " ");
        EXPECT_EQ(row.current.text, percent) << i;
        EXPECT_EQ(row.deflection.text, percent) << i;
        // Rows 0 to 25 in the left column, 26 to 50 in the right one.
        const float x = i <= 25 ? 3700 : 6900;
        const float y = 1000 + 200 * (i <= 25 ? i : i - 26);
        EXPECT_EQ(row.number.at, (LayoutPoint{x, y})) << i;
        EXPECT_EQ(row.current.at, (LayoutPoint{x + 600, y})) << i;
        EXPECT_EQ(row.deflection.at, (LayoutPoint{x + 1200, y})) << i;
    }
    EXPECT_EQ(table.rows[25].number.at, (LayoutPoint{3700, 6000}));
    EXPECT_EQ(table.rows[26].number.at, (LayoutPoint{6900, 1000}));

    const char* starts[] = {"0.", "15. ", "30. ", "50. ", "70. ", "85. "};
    const char* stops[] = {"15. ", "30. ", "50. ", "70. ", "85. ", "100."};
    for (int s = 1; s <= 6; ++s) {
        const CorrectionTableSegment& segment = table.segments[s - 1];
        const float y = 2500 + 200 * s;
        EXPECT_EQ(segment.number.text, " " + std::to_string(s) + " ");
        EXPECT_EQ(segment.start.text, starts[s - 1]);
        EXPECT_EQ(segment.stop.text, stops[s - 1]);
        EXPECT_EQ(segment.slope.text, "1. ");
        EXPECT_EQ(segment.number.at, (LayoutPoint{1000, y}));
        EXPECT_EQ(segment.start.at, (LayoutPoint{1700, y}));
        EXPECT_EQ(segment.stop.at, (LayoutPoint{2200, y}));
        EXPECT_EQ(segment.slope.at, (LayoutPoint{2900, y}));
    }
}

TEST(CorrectionTable, CellsFollowTheCorrectionFunction) {
    // Point 2 below point 1 (a falling segment), point 4 dragged below the
    // graph, point 5 above it, point 6 at 0.9 current and 0.8 deflection.
    MovementCorrection c = LinearCorrection();
    c.CorrectionPairs[6] = 0.1f;    // point 2 deflection
    c.CorrectionPairs[10] = -0.1f;  // point 4 deflection
    c.CorrectionPairs[12] = 1.3f;   // point 5 deflection
    c.CorrectionPairs[13] = 0.9f;   // point 6 current
    c.CorrectionPairs[14] = 0.8f;   // point 6 deflection
    const CorrectionTable table = BuildCorrectionTable(c, '.');
    EXPECT_TRUE(table.message.empty());
    EXPECT_EQ(table.segments[1].slope.text, "0.");      // falling
    EXPECT_EQ(table.segments[4].slope.text, "9.33 ");   // (1.3 + 0.1) / 0.15
    EXPECT_EQ(table.rows[35].deflection.text, "0.");    // 70 %: point 4, below the graph
    EXPECT_EQ(table.rows[42].deflection.text, "100.");  // 84 %: near point 5, above it
    for (int i = 45; i <= 50; ++i) EXPECT_EQ(table.rows[i].deflection.text, "100.") << i;
    // 10 %: on the first segment, 0.1 x 1.
    EXPECT_EQ(table.rows[5].deflection.text, "10. ");
    // The cells use the separator they are given.
    const CorrectionTable comma = BuildCorrectionTable(c, ',');
    EXPECT_EQ(comma.segments[4].slope.text, "9,33 ");
}

TEST(CorrectionTable, ASegmentWithoutSlopeGivesOneMessage) {
    // A design whose points were never set: every current 0.
    MovementCorrection zero;
    zero.CorrectionSlopes.fill(2);
    const CorrectionTable table = BuildCorrectionTable(zero, '.');
    EXPECT_EQ(table.message, kCorrectionTableFailure);
    // The design's slopes stay as they were: no infinity or NaN reaches it.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(zero.CorrectionSlopes[k], 2.0f);
    // Each row shows its current in both columns.
    for (const CorrectionTableRow& row : table.rows)
        EXPECT_EQ(row.current.text, row.deflection.text);
    for (const CorrectionTableSegment& segment : table.segments) {
        EXPECT_EQ(segment.slope.text, kUndefinedTableText);
    }

    // Two points sharing a current on a rising and on a falling segment.
    MovementCorrection pair = LinearCorrection();
    pair.CorrectionPairs[5] = 0.15f;  // point 2 at point 1's current, higher
    pair.CorrectionPairs[11] = 0.7f;  // point 5 at point 4's current
    pair.CorrectionPairs[12] = 0.6f;  // and lower
    const CorrectionTable shared = BuildCorrectionTable(pair, '.');
    EXPECT_EQ(shared.message, kCorrectionTableFailure);
    EXPECT_EQ(shared.segments[1].slope.text, "100.");
    EXPECT_EQ(shared.segments[4].slope.text, "0.");
    EXPECT_EQ(shared.segments[2].slope.text, ".57 ");  // (0.5 - 0.3) / (0.5 - 0.15)
}

TEST(CorrectionTable, DrawsTheFrameHeadingsAndCells) {
    MovementCorrection c = LinearCorrection();
    const CorrectionTable table = BuildCorrectionTable(c, '.');
    RecordingSurface surface;
    DrawCorrectionTable(surface, table);
    EXPECT_EQ(surface.Ops().front().kind, OpKind::Clear);
    const auto filled = surface.InStage(OpKind::FilledBox, "frame");
    const auto outline = surface.InStage(OpKind::Box, "frame");
    ASSERT_EQ(filled.size(), 1u);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(filled[0].color, kSegmentFrameFill);
    EXPECT_EQ(outline[0].color, kSegmentFrameLine);
    EXPECT_EQ((std::vector<float>{filled[0].x1, filled[0].y1, filled[0].x2, filled[0].y2}),
              (std::vector<float>{600, 2000, 3500, 4200}));

    const auto points = surface.InStage(OpKind::Print, "points");
    ASSERT_EQ(points.size(), 2u + 51u * 3u);
    EXPECT_EQ(points[0].text, kPointTableHeading);
    EXPECT_EQ((LayoutPoint{points[0].x1, points[0].y1}), (LayoutPoint{3650, 750}));
    EXPECT_EQ((LayoutPoint{points[1].x1, points[1].y1}), (LayoutPoint{6850, 750}));
    EXPECT_EQ(points.back().text, "100.");
    EXPECT_EQ((LayoutPoint{points.back().x1, points.back().y1}), (LayoutPoint{8100, 5800}));
    EXPECT_EQ(points[2].font, (SurfaceFont{"Arial", 7.2f, true}));

    const auto segments = surface.InStage(OpKind::Print, "segments");
    ASSERT_EQ(segments.size(), 1u + 6u * 4u);
    EXPECT_EQ(segments[0].text, kSegmentTableHeading);
    EXPECT_EQ((LayoutPoint{segments[0].x1, segments[0].y1}), (LayoutPoint{750, 2250}));
    EXPECT_EQ(segments.back().text, "1. ");
    EXPECT_EQ((LayoutPoint{segments.back().x1, segments.back().y1}), (LayoutPoint{2900, 3700}));
}

}  // namespace
}  // namespace tavix
