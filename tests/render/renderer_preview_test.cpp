// The preview screen's drawing and its check overlays, on the recording
// surface. The preview draws at (6000, 4300): plate edges L = 2800,
// R = 9200, T = 2166.667, B = 6433.333 for the 75 x 50 mm plate of
// render_fixture.h (z = 42.667, 85.333 units per mm). Expected numbers are
// worked out by hand from the drawing rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "render/render_fixture.h"

namespace tavix {
namespace {

using test::Face;
using test::kNear;
using test::kScaleRed;

TEST(PreviewRenderer, KeepsTheHostsDrawingScaleAndMarksTheCorners) {
    Face face;
    face.ComputeTablesForPreview();
    face.view().DrawingScale = 40;  // whatever the screen set
    face.Draw(PreviewScreenProfile());
    EXPECT_EQ(face.view().DrawingScale, 40.0f);
    const auto plate = face.surface.OfKind(OpKind::FilledBox);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_AT(plate[0].x1, plate[0].y1, 6000 - 40 * 75, 4300 - 40 * 50);

    // A drawing scale the host has not set yet is the one the plate calls for.
    face.view().DrawingScale = 0;
    face.Draw(PreviewScreenProfile());
    EXPECT_FLOAT_EQ(face.view().DrawingScale, 3200.0f / 75);

    const auto marks = face.Lines("cut marks");
    ASSERT_EQ(marks.size(), 8u);
    for (const auto& m : marks) {
        EXPECT_EQ(m.color, kBlue);
        EXPECT_EQ(m.lineWidth, 1);
        EXPECT_NEAR(std::hypot(m.x2 - m.x1, m.y2 - m.y1), 200, kNear);
    }
    // 100 to 300 units beyond the top-left corner, on the top edge's line.
    EXPECT_AT(marks[0].x1, marks[0].y1, 2500, 2166.667f);
    EXPECT_AT(marks[0].x2, marks[0].y2, 2700, 2166.667f);
    EXPECT_AT(marks[7].x1, marks[7].y1, 9200, 6533.333f);
    EXPECT_AT(marks[7].x2, marks[7].y2, 9200, 6733.333f);
}

TEST(PreviewRenderer, HolesAreRingsUnlessTheQuadrantStyle) {
    struct Case {
        int style;
        std::size_t circles;
    };
    // Two rings per hole and the bearing's ring; none of the holes on a Quadrant plate.
    const Case cases[] = {{0, 5}, {1, 1}, {2, 5}};
    for (const Case& c : cases) {
        Face face;
        face.design().plate.PlateStyle = static_cast<std::int16_t>(c.style);
        face.DrawPreview();
        const auto circles = face.surface.InStage(OpKind::Circle, "holes");
        ASSERT_EQ(circles.size(), c.circles) << c.style;
        for (const auto& circle : circles) EXPECT_EQ(circle.lineWidth, 1);
        if (c.circles == 5) {
            // Black 60 z / 32 = 80, white 30 z / 32 + 16 = 56, at 20 mm left, 15 mm up.
            EXPECT_AT(circles[0].x1, circles[0].y1, 6000 - 1706.667f, 6433.333f - 1280);
            EXPECT_NEAR(circles[0].radius, 80, kNear);
            EXPECT_EQ(circles[0].color, 0);
            EXPECT_NEAR(circles[1].radius, 56, kNear);
            EXPECT_EQ(circles[1].color, Rgb(255, 255, 255));
        }
        // The bearing ring, black, of the small radius.
        EXPECT_NEAR(circles.back().radius, 56, kNear);
        EXPECT_EQ(circles.back().color, 0);
    }
}

TEST(PreviewRenderer, ArcsFollowAThousandAndOnePoints) {
    Face face;
    face.DrawPreview();
    const auto arc = face.Lines("arcs", 1);
    // The fine arc: t from 0 by 0.1 (single precision) while t <= 100, at
    // fraction t / 100; summed in single precision the steps end a hair
    // short of 100 at the 1001st point.
    std::vector<RecordedOp> walk;
    std::pair<double, double> previous;
    int n = 0;
    for (float t = 0; t <= 100; t += 0.1f, ++n) {
        const auto point = test::HandArcPoint(35, t / 100.0, 6000, 4300);
        if (n > 0) {
            RecordedOp op;
            std::tie(op.x1, op.y1) = previous;
            std::tie(op.x2, op.y2) = point;
            walk.push_back(op);
        }
        previous = point;
    }
    EXPECT_EQ(n, 1001);
    // A dot at the start, (2193.204, 4046.538) moved to the preview's centre,
    // then a segment to each of the other 1000 points.
    ASSERT_EQ(arc.size(), 1001u);
    EXPECT_EQ(arc[0].x1, arc[0].x2);
    EXPECT_AT(arc[0].x1, arc[0].y1, 4793.204f, 3946.538f);
    for (std::size_t i = 1; i < arc.size(); ++i) {
        EXPECT_AT(arc[i].x1, arc[i].y1, walk[i - 1].x1, walk[i - 1].y1);
        EXPECT_AT(arc[i].x2, arc[i].y2, walk[i - 1].x2, walk[i - 1].y2);
    }
    EXPECT_LT(arc.back().x2, 7206.796f - 0.005f);
}

TEST(PreviewRenderer, PointerLengthIsTheTrueLengthAtAnyAspectRatio) {
    // The last ticmark drawn is scale 1's full-scale one (scales are walked
    // down to 1): 20 mm from the bearing to the arc plus 3 mm of ticmark.
    for (const float aspect : {1.0f, 0.8f, 0.5f}) {
        Face face;
        face.design().AspectRatio = aspect;
        const RenderResult result = face.DrawPreview();
        ASSERT_TRUE(result.pointerLength.has_value()) << aspect;
        EXPECT_NEAR(*result.pointerLength, 23.0f, 1e-3) << aspect;
        EXPECT_NEAR(face.view().PointerLength, 23.0f, 1e-3);
        ASSERT_TRUE(face.screen.PointerLength.has_value());
        ASSERT_TRUE(face.screen.LastTicEnd.has_value());
    }
    Face face;
    face.design().AspectRatio = 0.8f;
    face.DrawPreview();
    EXPECT_AT(face.screen.LastTicEnd->x, face.screen.LastTicEnd->y, 7110.252f, 3765.518f);
}

TEST(PreviewRenderer, LastArcPointFollowsTheLastPointOnAnArc) {
    Face face;
    face.DrawPreview();
    // Without a mirror: the arc point of the last label placed (scale 1, row 4).
    ASSERT_TRUE(face.screen.LastArcPoint.has_value());
    EXPECT_AT(face.screen.LastArcPoint->x, face.screen.LastArcPoint->y, 7206.796f, 3946.538f);
    // With the mirror: its last dot.
    face.design().mirror = {kYes, 10, 20, 40, 2, 0};
    face.Draw(PreviewScreenProfile());
    const auto dots = face.Lines("mirror");
    ASSERT_FALSE(dots.empty());
    EXPECT_AT(face.screen.LastArcPoint->x, face.screen.LastArcPoint->y, dots.back().x1,
              dots.back().y1);
}

TEST(PreviewRenderer, NoTicmarkDrawnMeansNoPointerLength) {
    Face face;
    face.design().scales[1].PrintTicmarksAndArcs = 1;
    face.screen.LastTicEnd = LayoutPoint{1, 2};  // from an earlier drawing
    face.view().PointerOverlay = 1;
    const RenderResult result = face.DrawPreview();
    EXPECT_FALSE(result.pointerLength.has_value());
    EXPECT_FALSE(face.screen.PointerLength.has_value());
    EXPECT_FALSE(face.screen.LastTicEnd.has_value());
    EXPECT_EQ(face.view().PointerLength, 0.0f);
    // The overlay shows no pointer, only the line to the last arc point.
    const auto lines = face.Lines("overlays");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].color, kBlue);
    EXPECT_EQ(face.surface.PrintedTexts("overlays"),
              (std::vector<std::string>{"Pointer length: none"}));
}

TEST(PreviewRenderer, TextsComeFromThePreviewsOwnCopy) {
    Face face;
    face.design().NumberOfTexts = 1;
    face.design().texts[1] = {"in the design", 0, 0, 1, 0, "Arial"};
    face.texts.WorkTextString[1] = "preview copy";
    face.texts.WorkLeftToText[1] = 0;
    face.texts.WorkBottomToText[1] = 50;
    face.texts.WorkTextRelativeSize[1] = 1;
    face.DrawPreview();
    const auto prints = face.Prints("texts");
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].text, "preview copy");
    EXPECT_AT(prints[0].x1, prints[0].y1, 2800, 2166.667f);  // the plate's top-left corner
}

TEST(PreviewRenderer, OverlaysThatAreOnAreDrawnLastInTheirOrder) {
    Face face;
    face.view().GridOverlay = 1;
    face.view().CircleOverlay = 1;
    face.DrawPreview();
    const auto overlays = face.Lines("overlays");
    ASSERT_FALSE(overlays.empty());
    // Grid first (ending with the green outline), then the blue circle.
    EXPECT_EQ(overlays.front().color, Rgb(170, 170, 170));
    EXPECT_EQ(overlays.back().color, kBlue);
    EXPECT_TRUE(face.surface.PrintedTexts("overlays").empty());  // no pointer overlay
    EXPECT_EQ(face.surface.Ops().back().stage, "overlays");

    face.view().GridOverlay = 0;
    face.view().CircleOverlay = 0;
    face.Draw(PreviewScreenProfile());
    EXPECT_TRUE(face.surface.InStage("overlays").empty());
}

// ---- The overlays on their own, as the toggles draw them ----------------------------

TEST(PreviewOverlays, GridOfMillimetreAndTenMillimetreLines) {
    Face face;
    face.design().plate.PlateHeight = 50.5f;  // keeps the top edge off the grid
    face.ComputeTablesForPreview();
    face.view().GridOverlay = 1;
    RenderContext context = face.Context();
    DrawGridOverlay(face.surface, context);
    const auto lines = face.surface.OfKind(OpKind::Line);
    // Across: 1 mm lines strictly inside the plate, -37 to 37 mm (75), 10 mm
    // lines -30 to 30 mm (7). Up from the bottom edge: 0 to 50 mm (51) and
    // 0 to 50 mm by tens (6). Then the green outline.
    ASSERT_EQ(lines.size(), 75u + 7 + 51 + 6 + 4);
    auto count = [&](std::int32_t colour, bool vertical) {
        return std::count_if(lines.begin(), lines.end(), [&](const RecordedOp& op) {
            return op.color == colour && (op.x1 == op.x2) == vertical;
        });
    };
    EXPECT_EQ(count(Rgb(170, 170, 170), true), 75);
    EXPECT_EQ(count(Rgb(17, 17, 17), true), 7);
    EXPECT_EQ(count(Rgb(170, 170, 170), false), 51);
    EXPECT_EQ(count(Rgb(17, 17, 17), false), 6);
    const float top = 4300 - 42.6667f * 50.5f, bottom = 4300 + 42.6667f * 50.5f;
    EXPECT_AT(lines[0].x1, lines[0].y1, 6000 - 37 * 85.3333f, top);
    EXPECT_AT(lines[0].x2, lines[0].y2, 6000 - 37 * 85.3333f, bottom);
    const RecordedOp& topEdge = lines[lines.size() - 4];
    EXPECT_EQ(topEdge.color, Rgb(0, 255, 0));
    EXPECT_AT(topEdge.x1, topEdge.y1, 2800, top);
    EXPECT_AT(topEdge.x2, topEdge.y2, 9200, top);
    EXPECT_NEAR(face.view().GridPlateLeft, 2800, kNear);
    EXPECT_NEAR(face.view().GridPlateBottom, bottom, kNear);
}

TEST(PreviewOverlays, PointerLinesAndTheWrittenLength) {
    Face face;
    face.DrawPreview();
    face.surface.ClearRecord();
    face.view().PointerOverlay = 1;
    RenderContext context = face.Context();
    DrawPointerOverlay(face.surface, context);
    const auto lines = face.surface.OfKind(OpKind::Line);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& l : lines) EXPECT_EQ(l.lineWidth, 3);
    // Bearing (6000, 6433.333 - 15 x 85.333) = (6000, 5153.333); no offset, so
    // the virtual pivot is the same point.
    EXPECT_EQ(lines[0].color, kBlue);
    EXPECT_AT(lines[0].x1, lines[0].y1, 6000, 5153.333f);
    EXPECT_AT(lines[0].x2, lines[0].y2, 7206.796f, 3946.538f);
    EXPECT_EQ(lines[1].color, Rgb(0, 255, 0));
    EXPECT_AT(lines[1].x1, lines[1].y1, 7387.815f, 3765.518f);
    EXPECT_AT(lines[1].x2, lines[1].y2, 6000, 5153.333f);
    // Up, since the bearing lies below scale 1's ceiling: 23 mm.
    EXPECT_EQ(lines[2].color, Rgb(0, 255, 255));
    EXPECT_AT(lines[2].x2, lines[2].y2, 6000, 5153.333f - 23 * 85.3333f);
    const auto prints = face.surface.OfKind(OpKind::Print);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].text, "Pointer length: 23mm");
    EXPECT_AT(prints[0].x1, prints[0].y1, 2800, 6433.333f + 1020);
    EXPECT_EQ(prints[0].font.name, "Arial");
    EXPECT_EQ(prints[0].font.size, 10.0f);
    EXPECT_EQ(prints[0].foreColor, 0);
    const auto points = face.surface.OfKind(OpKind::Point);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].color, Rgb(255, 255, 255));

    // A scale below the bearing: the line points down.
    face.design().scales[1].BottomToScaleCeiling = 10;
    face.DrawPreview();
    face.surface.ClearRecord();
    DrawPointerOverlay(face.surface, context);
    const auto down = face.surface.OfKind(OpKind::Line);
    ASSERT_EQ(down.size(), 3u);
    EXPECT_GT(down[2].y2, down[2].y1);
}

TEST(PreviewOverlays, CircleIsOnePixelWideWhateverWasLeft) {
    Face face;
    face.ComputeTablesForPreview();
    face.view().CircleOverlay = 1;
    face.surface.SetLineWidth(5);
    RenderContext context = face.Context();
    DrawCircleOverlay(face.surface, context);
    const auto lines = face.surface.OfKind(OpKind::Line);
    ASSERT_EQ(lines.size(), 101u);  // a dot and 100 segments
    for (const auto& l : lines) {
        EXPECT_EQ(l.lineWidth, 1);
        EXPECT_EQ(l.color, kBlue);
    }
    // Diameter the plate width, starting at the left edge at mid-height; the
    // angle steps by 6.28 / 100 so the last point falls just short of the first.
    EXPECT_AT(lines[0].x1, lines[0].y1, 2800, 4300);
    EXPECT_AT(lines[25].x2, lines[25].y2, 6000 - 3200 * std::cos(1.57),
              4300 + 3200 * std::sin(1.57));
    EXPECT_LT(lines[100].y2, 4300 - 1.0f);

    face.view().CircleOverlay = 0;
    face.surface.ClearRecord();
    DrawCircleOverlay(face.surface, context);
    EXPECT_TRUE(face.surface.Ops().empty());
}

TEST(PreviewOverlays, PointerLengthIsWrittenToTenthsHalvesUp) {
    struct Case {
        std::optional<float> length;
        char separator;
        const char* text;
    };
    const Case cases[] = {
        {45.25f, '.', "Pointer length: 45.3mm"},     {45.24f, '.', "Pointer length: 45.2mm"},
        {45.0f, '.', "Pointer length: 45mm"},        {45.25f, ',', "Pointer length: 45,3mm"},
        {0.04f, '.', "Pointer length: 0mm"},         {0.05f, '.', "Pointer length: 0.1mm"},
        {std::nullopt, '.', "Pointer length: none"},
    };
    for (const Case& c : cases) EXPECT_EQ(PointerLengthText(c.length, c.separator), c.text);
}

}  // namespace
}  // namespace tavix
