/*
 * Checks the correction graph. GraphValueAt and GraphPosition convert between layout positions and
 * (current, deflection) on a 5000-unit square whose lower-left corner is (5000, 6000), and
 * MarkerTopLeft and MarkerPlaces place the point markers. DrawCorrectionGraph records stages onto
 * a RecordingSurface: a clear, the framed grid and diagonal, the curve, a strip showing the
 * correction function, markers, point numbers, axis texts and instructions. Drawing recomputes the
 * curve's slopes and draws nothing when two points share a current; DrawUndrawableCorrection then
 * puts a note in place of the curve.
 */
#include "correction/core/correction_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "correction/core/correction_rules.h"
#include "render/recording_surface.h"
#include "support/linear_correction.h"

namespace tavix {
namespace {

// The lines of one stage, as (x1, y1, x2, y2).
std::vector<RecordedOp> Lines(const RecordingSurface& surface, const char* stage) {
    // The ops come back in drawing order, which the index checks below rely on.
    return surface.InStage(OpKind::Line, stage);
}

TEST(CorrectionGraphMapping, PositionsAndDropsAreInverse) {
    struct Case {
        float x, y;
        GraphValue value;
    };
    // x = 5000 + 5000 × current and y = 6000 - 5000 × deflection, so (8000, 2500) is (.6, .7).
    // Values outside 0 to 1 fall outside the square, as (4000, 7000) and (11000, 0) show.
    const Case cases[] = {
        {5000, 6000, {0, 0}},         {10000, 1000, {1, 1}},      {8000, 2500, {0.6f, 0.7f}},
        {4000, 7000, {-0.2f, -0.2f}}, {7500, 3500, {0.5f, 0.5f}}, {11000, 0, {1.2f, 1.2f}},
    };
    for (const Case& c : cases) {
        const GraphValue v = GraphValueAt(c.x, c.y);
        EXPECT_FLOAT_EQ(v.current, c.value.current) << c.x;
        EXPECT_FLOAT_EQ(v.deflection, c.value.deflection) << c.y;
        const LayoutPoint p = GraphPosition(v.current, v.deflection);
        EXPECT_NEAR(p.x, c.x, 1e-3);
        EXPECT_NEAR(p.y, c.y, 1e-3);
    }
}

TEST(CorrectionGraphMapping, MarkerCornersSitBesideTheirPoints) {
    // Point 0 centred across, points 1 to 5 and point 6 as the pictures sit.
    EXPECT_EQ(MarkerTopLeft(0, 0, 0), (LayoutPoint{4955, 5985}));
    EXPECT_EQ(MarkerTopLeft(3, 0.5f, 0.5f), (LayoutPoint{7470, 3485}));
    EXPECT_EQ(MarkerTopLeft(6, 1, 1), (LayoutPoint{9970, 970}));
    const auto places = MarkerPlaces(LinearCorrection());
    const float lefts[] = {4955, 5720, 6470, 7470, 8470, 9220, 9970};
    for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(places[k].x, lefts[k]) << k;
}

TEST(CorrectionGraph, DrawsTheLinearCurve) {
    MovementCorrection c = LinearCorrection();
    // The slopes are cleared so the check below shows that drawing recomputes them; every segment
    // of the linear curve has slope 1.
    c.CorrectionSlopes.fill(0);
    RecordingSurface surface;
    ASSERT_TRUE(DrawCorrectionGraph(surface, c));
    EXPECT_TRUE(surface.AllFinite());
    EXPECT_EQ(surface.Ops().front().kind, OpKind::Clear);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(c.CorrectionSlopes[k], 1.0f) << k;

    // The square's outline, two pixels wide, and its grid of ten lines each way.
    const auto frame = surface.InStage(OpKind::Box, "square");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].lineWidth, 2);
    EXPECT_EQ(frame[0].color, kGraphFrameColor);
    EXPECT_EQ((std::vector<float>{frame[0].x1, frame[0].y1, frame[0].x2, frame[0].y2}),
              (std::vector<float>{5000, 1000, 10000, 6000}));
    const auto square = Lines(surface, "square");
    // There are twenty-one lines: ten vertical at x = 5000 + 500i and ten horizontal at y = 6000 -
    // 500i for i from 0 to 9, then the diagonal. The edges at x = 10000 and y = 1000 are covered
    // by the outline.
    ASSERT_EQ(square.size(), 21u);
    for (int i = 0; i < 10; ++i) {
        const RecordedOp& vertical = square[i];
        const RecordedOp& horizontal = square[10 + i];
        EXPECT_NEAR(vertical.x1, 5000 + 500 * i, 0.1) << i;
        EXPECT_EQ(vertical.y1, 1000);
        EXPECT_EQ(vertical.y2, 6000);
        EXPECT_NEAR(horizontal.y1, 6000 - 500 * i, 0.1) << i;
        EXPECT_EQ(vertical.color, kGraphGridColor);
        EXPECT_EQ(vertical.lineWidth, 1);
    }
    const RecordedOp& diagonal = square[20];
    EXPECT_EQ(diagonal.color, kGraphDiagonalColor);
    EXPECT_EQ((std::vector<float>{diagonal.x1, diagonal.y1, diagonal.x2, diagonal.y2}),
              (std::vector<float>{5000, 6000, 10000, 1000}));

    // The curve through the seven points lies on the diagonal.
    const auto curve = Lines(surface, "curve");
    ASSERT_EQ(curve.size(), 6u);
    for (const RecordedOp& segment : curve) {
        EXPECT_EQ(segment.lineWidth, 2);
        EXPECT_EQ(segment.color, kGraphCurveColor);
        // On the diagonal, the distance right of 5000 equals the distance up from 6000.
        EXPECT_NEAR(segment.x2 - 5000, 6000 - segment.y2, 1e-2);
    }
    // The first segment starts the path, and the last continues it from the point before.
    EXPECT_FALSE(curve[0].continued);
    EXPECT_TRUE(curve[5].continued);
    EXPECT_NEAR(curve[5].x2, 10000, 1e-2);

    // The point numbers right of the square at the height of their points.
    const auto numbers = surface.InStage(OpKind::Print, "point numbers");
    ASSERT_EQ(numbers.size(), 7u);
    const float heights[] = {0, 0.15f, 0.3f, 0.5f, 0.7f, 0.85f, 1};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(numbers[k].text, "< " + std::to_string(k));
        EXPECT_EQ(numbers[k].x1, 10200);
        // Each number stands 200 right of the square and 60 above its point. Point 3 at .5, for
        // example, gets y = 6000 - 2500 - 60 = 3440.
        EXPECT_NEAR(numbers[k].y1, 6000 - 5000 * heights[k] - 60, 1e-2);
    }
}

TEST(CorrectionGraph, TheStripOfTheLinearCurveIsEvenlyDivided) {
    MovementCorrection c = LinearCorrection();
    RecordingSurface surface;
    ASSERT_TRUE(DrawCorrectionGraph(surface, c));
    const auto outline = surface.InStage(OpKind::Box, "strip");
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].color, kStripFrameColor);
    EXPECT_EQ((std::vector<float>{outline[0].x1, outline[0].y1, outline[0].x2, outline[0].y2}),
              (std::vector<float>{5000, 6500, 10000, 6800}));
    const auto lines = Lines(surface, "strip");
    // The fifty-one lines stand for currents 0, .02, up to 1, each placed across at the deflection
    // the curve gives that current. The linear curve therefore spaces them 100 apart.
    ASSERT_EQ(lines.size(), 51u);
    for (int i = 0; i <= 50; ++i) {
        EXPECT_NEAR(lines[i].x1, 5000 + 100 * i, 0.01) << i;
        EXPECT_EQ(lines[i].x2, lines[i].x1);
        EXPECT_EQ(lines[i].y1, 6500);
        EXPECT_EQ(lines[i].y2, 6800);
        EXPECT_EQ(lines[i].color, kStripLineColor);
        EXPECT_EQ(lines[i].lineWidth, 1);
    }
}

TEST(CorrectionGraph, TheStripFollowsTheCorrectionFunction) {
    // Point 0 moved off the origin and point 6 below full deflection: the
    // strip's first segment runs from the origin with slope 1, and currents
    // at or beyond point 6's stand at full scale.
    MovementCorrection c = LinearCorrection();
    c.CorrectionPairs[1] = 0.1f;   // point 0 current
    c.CorrectionPairs[2] = 0.05f;  // point 0 deflection
    c.CorrectionPairs[13] = 0.9f;  // point 6 current
    c.CorrectionPairs[14] = 0.8f;  // point 6 deflection
    RecordingSurface surface;
    ASSERT_TRUE(DrawCorrectionGraph(surface, c));
    // (0.15 - 0.05) / (0.15 - 0.1) = 2 is the slope of segment 1, from point 0 to point 1.
    const float slope1 = (0.15f - 0.05f) / (0.15f - 0.1f);
    EXPECT_FLOAT_EQ(c.CorrectionSlopes[1], slope1);
    const auto lines = Lines(surface, "strip");
    ASSERT_EQ(lines.size(), 51u);
    // i = 3: current 0.06, below point 1: 0.06 x slope 1 from the origin.
    EXPECT_NEAR(lines[3].x1, 5000 + 5000 * 0.06 * slope1, 0.05);
    for (int i = 45; i <= 50; ++i) EXPECT_FLOAT_EQ(lines[i].x1, 10000) << i;
    // The curve ends at point 6's own height.
    const auto curve = Lines(surface, "curve");
    // The end is at 6000 - 5000 × .8 = 2000, and the start at point 0's current, 5000 + 5000 × .1
    // = 5500.
    EXPECT_FLOAT_EQ(curve.back().y2, 2000);
    EXPECT_FLOAT_EQ(curve.front().x1, 5500);
}

TEST(CorrectionGraph, MarkersStandAtTheirPlaces) {
    MovementCorrection c = LinearCorrection();
    RecordingSurface surface;
    ASSERT_TRUE(DrawCorrectionGraph(surface, c));
    const float lefts[] = {4955, 5720, 6470, 7470, 8470, 9220, 9970};
    // The tops follow the same offsets: point 1 at .15 gives 6000 - 750 - 15 = 5235.
    const float tops[] = {5985, 5235, 4485, 3485, 2485, 1735, 970};
    for (int k = 0; k < 7; ++k) {
        // Boxes are filtered by stage and marker number; each marker draws four filled boxes.
        const auto boxes = surface.InStage(OpKind::FilledBox, "marker", k);
        ASSERT_EQ(boxes.size(), 4u) << k;
        // The white picture, then the cross on it.
        EXPECT_EQ(boxes[0].color, kMarkerBackColor);
        EXPECT_NEAR(boxes[0].x1, lefts[k], 0.01) << k;
        EXPECT_NEAR(boxes[0].y1, tops[k], 0.01) << k;
        // The marker picture is 75 units wide.
        EXPECT_NEAR(boxes[0].x2 - boxes[0].x1, 75, 0.01);
        EXPECT_EQ(boxes[1].color, kMarkerCrossColor);
        EXPECT_EQ(boxes[3].color, kMarkerCentreColor);
    }
}

TEST(CorrectionGraph, AxisTextsAndInstructions) {
    MovementCorrection c = LinearCorrection();
    RecordingSurface surface;
    ASSERT_TRUE(DrawCorrectionGraph(surface, c));
    const auto axis = surface.InStage(OpKind::Print, "axis texts");
    // Thirteen texts: six labels below the square, six to its left, then the title.
    ASSERT_EQ(axis.size(), 13u);
    const char* across[] = {"0", "20", "40", "60", "80", "100"};
    // The left edges sit 40, 80 or 110 units before each 1000-unit mark, the offset growing with
    // the number of digits.
    const float acrossLefts[] = {4960, 5920, 6920, 7920, 8920, 9890};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(axis[i].text, across[i]);
        EXPECT_EQ(axis[i].x1, acrossLefts[i]);
        EXPECT_EQ(axis[i].y1, 6030);
        EXPECT_EQ(axis[i].font, (SurfaceFont{"Arial", kCorrectionTextPoints, false}));
    }
    const char* up[] = {"100", "80", "60", "40", "20", "0"};
    for (int i = 0; i < 6; ++i) {
        const RecordedOp& t = axis[6 + i];
        EXPECT_EQ(t.text, up[i]);
        // Right-aligned in its box, 4600 to 4900.
        EXPECT_NEAR(t.x1 + RecordingSurface::FakeTextWidth(t.text, kCorrectionTextPoints), 4900,
                    0.01);
        EXPECT_EQ(t.y1, 950 + 1000 * i);
    }
    const RecordedOp& title = axis[12];
    EXPECT_EQ(title.text, "Current");
    // The title's middle lies on 7500, the middle of the square's span.
    EXPECT_NEAR(title.x1 + RecordingSurface::FakeTextWidth("Current", kCorrectionTextPoints) / 2,
                7500, 0.01);
    EXPECT_EQ(title.y1, 6200);
    EXPECT_TRUE(title.font.bold);

    // The instructions fill their box line by line, and say it all.
    const auto lines = surface.InStage(OpKind::Print, "instructions");
    // Each instruction line starts at the box's left, fits its width and stands one text height
    // below the previous one. Joined with single blanks they must rebuild the whole text, so
    // wrapping neither drops nor changes a word.
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].x1, kInstructionsLeft);
        EXPECT_LE(RecordingSurface::FakeTextWidth(lines[i].text, kCorrectionTextPoints),
                  kInstructionsWidth);
        EXPECT_NEAR(lines[i].y1,
                    kInstructionsTop + i * RecordingSurface::FakeTextHeight(kCorrectionTextPoints),
                    0.01);
        joined += (i ? " " : "") + lines[i].text;
    }
    EXPECT_EQ(joined, kCorrectionInstructions);
}

TEST(CorrectionGraph, PointsSharingACurrentDrawNothing) {
    MovementCorrection zero;  // every point at 0
    // The slopes are set to 3 so that any write to them would show in the comparison with before.
    zero.CorrectionSlopes.fill(3);
    MovementCorrection pair = LinearCorrection();
    // Points 5 and 6 now share a current, so the segment between them has no finite slope.
    pair.CorrectionPairs[CurrentElement(5)] = pair.CorrectionPairs[CurrentElement(6)];
    pair.CorrectionSlopes.fill(3);
    for (MovementCorrection* c : {&zero, &pair}) {
        const MovementCorrection before = *c;
        RecordingSurface surface;
        // A curve that cannot be drawn returns false, records nothing, not even the clear, and
        // leaves points and slopes as they were.
        EXPECT_FALSE(DrawCorrectionGraph(surface, *c));
        EXPECT_TRUE(surface.Ops().empty());
        EXPECT_EQ(*c, before);
    }
}

TEST(CorrectionGraph, PointsThatCannotBeDrawnLeaveANoteInTheSquare) {
    RecordingSurface surface;
    DrawUndrawableCorrection(surface);
    ASSERT_FALSE(surface.Ops().empty());
    EXPECT_EQ(surface.Ops().front().kind, OpKind::Clear);
    EXPECT_FALSE(surface.InStage(OpKind::Print, "instructions").empty());
    const auto note = surface.InStage(OpKind::Print, "note");
    ASSERT_GE(note.size(), 2u);
    std::string joined;
    for (const RecordedOp& line : note) {
        // Centred across the square, inside it.
        const float width = RecordingSurface::FakeTextWidth(line.text, kCorrectionTextPoints);
        // Each note line must be narrower than the square, centred on 7500, and have its top
        // between the square's top and bottom.
        EXPECT_LT(width, kGraphSpan);
        EXPECT_NEAR(line.x1 + width / 2, 7500, 0.01);
        EXPECT_GT(line.y1, kGraphTop);
        EXPECT_LT(line.y1, kGraphBottom);
        joined += line.text + " ";
    }
    // Joined with blanks in order, the note lines rebuild the two note strings.
    EXPECT_EQ(joined, std::string(kUndrawableCurveNote[0]) + " " + kUndrawableCurveNote[1] + " ");
    // Nothing of a curve: no line, no marker.
    EXPECT_TRUE(surface.InStage(OpKind::Line, "curve").empty());
    EXPECT_TRUE(surface.InStage(OpKind::FilledBox, "marker").empty());
}

TEST(CorrectionGraph, PointsOutsideTheSquareAreDrawnWhereTheyAre) {
    // Point 3 dropped left of and below the square; point 2 before point 1.
    MovementCorrection c = LinearCorrection();
    // Elements 7 and 8 are point 3, so -.2 puts it at (4000, 7000). Element 5 sets point 2's
    // current to .1, below point 1's .15.
    c.CorrectionPairs[7] = -0.2f;
    c.CorrectionPairs[8] = -0.2f;
    c.CorrectionPairs[5] = 0.1f;
    RecordingSurface surface;
    ASSERT_TRUE(DrawCorrectionGraph(surface, c));
    EXPECT_TRUE(surface.AllFinite());
    const auto curve = Lines(surface, "curve");
    // Segment 2 runs from point 2 to point 3 and so ends at point 3's position.
    EXPECT_FLOAT_EQ(curve[2].x2, 4000);
    EXPECT_FLOAT_EQ(curve[2].y2, 7000);
    EXPECT_LT(curve[1].x2, curve[1].x1);  // folds back from point 1 to point 2
    const auto boxes = surface.InStage(OpKind::FilledBox, "marker", 3);
    // Marker 3 keeps its usual offsets, 30 left and 15 up from (4000, 7000).
    EXPECT_FLOAT_EQ(boxes[0].x1, 3970);
    EXPECT_FLOAT_EQ(boxes[0].y1, 6985);
}

}  // namespace
}  // namespace tavix
