// The design summary's small face: the renderer's summary profile on the
// recording surface. The face is the renderer tests' small face (75 x 50 mm,
// bearing 15 mm, 90 degrees, scale 1 on an arc of radius 20 mm, rows 0 to 4)
// at the summary's scale: z = 1600 / 75, so a millimetre spans 42.667 units,
// about the centre (8000, 3000); the plate's bottom edge lies at 4066.667.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/design.h"
#include "render/correction.h"
#include "render/geometry.h"
#include "render/profiles.h"
#include "render/recording_surface.h"
#include "render/renderer.h"
#include "render_fixture.h"

namespace tavix {
namespace {

constexpr double kMm = 2 * 1600.0 / 75;
constexpr double kBottom = 3000 + 25 * kMm;

// The summary's arc point of a line h mm above the plate bottom at fraction
// f, before it is taken to whole units.
struct Hand {
    double x, y, a;
};
Hand SummaryPoint(double h, double f) {
    const double r = h - 15;
    const double a = (45 + 90 * f) * 3.14159265358979 / 180;
    return {8000 - kMm * r * std::cos(a), kBottom - kMm * (r * std::sin(a) + 15), a};
}

bool Whole(float v) {
    return v == std::floor(v);
}

struct Summary : test::Face {
    Summary() {
        ComputeTicPositions(design());
        ComputeTicLabels(design());
        view().FaceCenterX = 6000;
        view().FaceCenterY = 4300;
        view().DrawingScale = 3200.0f / 75;
    }
    RenderResult DrawSummary() {
        surface.ClearRecord();
        RenderContext context = Context();
        return DrawSummaryFace(surface, context);
    }
    // Point 3 of the correction curve moved from (.5, .5) to (.5, .6).
    void BendCorrection() {
        design().correction.CorrectionPairs[8] = 0.6f;
        ASSERT_TRUE(RecomputeCorrectionSlopes(design().correction));
    }
};

TEST(SummaryProfile, DrawsPlateHolesAndCrossesAsPrintedAtHalfTheScreensScale) {
    Summary f;
    f.DrawSummary();
    EXPECT_EQ(test::StepsOf(f.surface),
              (std::vector<std::string>{"plate", "holes", "highlights", "ticmarks", "arcs",
                                        "face name", "labels", "texts"}));
    // The drawing scale and its own frame; the host's centre stays.
    EXPECT_FLOAT_EQ(f.view().DrawingScale, 1600.0f / 75);
    EXPECT_EQ(f.view().FaceCenterX, 6000);
    EXPECT_EQ(f.view().FaceCenterY, 4300);

    const auto boxes = f.surface.OfKind(OpKind::FilledBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_AT(boxes[0].x1, boxes[0].y1, 6350, 3000 - 25 * kMm - 50);
    EXPECT_AT(boxes[0].x2, boxes[0].y2, 9650, kBottom + 50);
    EXPECT_EQ(boxes[0].color, Rgb(0xF4, 0xF4, 0xF4));
    EXPECT_TRUE(f.surface.OfKind(OpKind::Box).empty());  // no outline

    const double holeY = kBottom - 15 * kMm;
    const auto circles = f.surface.InStage(OpKind::Circle, "holes");
    ASSERT_EQ(circles.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_AT(circles[i].x1, circles[i].y1, 8000 + (i == 0 ? -20 : 20) * kMm, holeY);
        EXPECT_NEAR(circles[i].radius, 60 * (1600.0 / 75) / 32, 0.01);
        EXPECT_EQ(circles[i].lineWidth, 6);
        EXPECT_EQ(circles[i].color, kBlack);
    }
    const auto lines = f.Lines("holes");
    ASSERT_EQ(lines.size(), 8u);  // a white cross on each hole, black on bearing and pivot
    EXPECT_AT(lines[0].x1, lines[0].y1, 8000 - 20 * kMm - 50, holeY);
    EXPECT_AT(lines[0].x2, lines[0].y2, 8000 - 20 * kMm + 50, holeY);
    EXPECT_EQ(lines[0].color, kWhite);
    EXPECT_EQ(lines[0].lineWidth, 6);
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(lines[i].color, kBlack);
        EXPECT_EQ(lines[i].lineWidth, 3);
        EXPECT_NEAR(std::hypot(lines[i].x2 - lines[i].x1, lines[i].y2 - lines[i].y1), 100, 0.01);
    }
    EXPECT_AT(lines[4].x1, lines[4].y1, 7950, holeY);  // bearing 15 mm up, on the holes' line

    // Quadrant plates have no holes; the crosses stay.
    f.design().plate.PlateStyle = 1;
    f.DrawSummary();
    EXPECT_TRUE(f.surface.InStage(OpKind::Circle, "holes").empty());
    EXPECT_EQ(f.Lines("holes").size(), 4u);
}

TEST(SummaryProfile, MarksAndLabelsStandAtTheCorrectedTablePositionWithoutStartAndStop) {
    Summary f;
    f.BendCorrection();
    f.design().scales[1].DeflectionStart = 0.2f;
    f.design().scales[1].DeflectionStop = 0.8f;
    f.DrawSummary();
    const auto marks = f.Lines("ticmarks");
    ASSERT_EQ(marks.size(), 5u);
    // Row 2 at table position .5 is drawn at .6; rows 0 and 4 at the ends.
    // Each mark runs from its free end to its arc point.
    const std::pair<int, double> rows[] = {{0, 0.0}, {2, 0.6}, {4, 1.0}};
    for (const auto& [t, fraction] : rows) {
        SCOPED_TRACE(t);
        const RecordedOp& mark = marks[static_cast<std::size_t>(t)];
        const Hand p = SummaryPoint(35, fraction);
        EXPECT_NEAR(mark.x2, std::floor(p.x), 1.0);
        EXPECT_NEAR(mark.y2, std::floor(p.y), 1.0);
        EXPECT_TRUE(Whole(mark.x1) && Whole(mark.y1) && Whole(mark.x2) && Whole(mark.y2));
        // Major rows 3 mm long, outward for scale 1.
        EXPECT_NEAR(mark.x1, mark.x2 - 3 * kMm * std::cos(p.a), 1.0);
        EXPECT_NEAR(mark.y1, mark.y2 - 3 * kMm * std::sin(p.a), 1.0);
    }
    // The label of row 2 ("50") centred 5 mm outward of that arc point, in
    // the page's font at FontSize x 0.65 = 3.9 points.
    const auto labels = f.Prints("labels");
    ASSERT_EQ(labels.size(), 3u);
    const RecordedOp& label = labels[1];
    EXPECT_EQ(label.text, "50");
    EXPECT_FLOAT_EQ(label.font.size, 3.9f);
    EXPECT_FALSE(label.labelFont.has_value());
    const Hand p = SummaryPoint(35, 0.6);
    const double anchorX = std::floor(p.x) - 5 * kMm * std::cos(p.a);
    const double anchorY = std::floor(p.y) - 5 * kMm * std::sin(p.a);
    EXPECT_EQ(label.x1, std::floor(anchorX - RecordingSurface::FakeTextWidth("50", 3.9f) / 2));
    EXPECT_EQ(label.y1, std::floor(anchorY - RecordingSurface::FakeTextHeight(3.9f) / 2));
}

TEST(SummaryProfile, PenWidthsAreThePrintersDots) {
    EXPECT_EQ(SummaryTicPenWidth(1, false), 3);
    EXPECT_EQ(SummaryTicPenWidth(0, false), 0);  // a computed scale's width is not held
    EXPECT_EQ(SummaryTicPenWidth(0, true), 3);   // a tabulated one's is held to 1 .. 20
    EXPECT_EQ(SummaryTicPenWidth(25, true), 60);
    EXPECT_EQ(SummaryTicPenWidth(0.5f, false), 2);  // 1.5 to the even neighbour
    EXPECT_EQ(SummaryArcPenWidth(1), 4);            // 1.5 x 2.4 = 3.6
    EXPECT_EQ(SummaryArcPenWidth(0), 1);            // 1.2

    Summary f;
    f.DrawSummary();
    const auto marks = f.Lines("ticmarks");
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks[0].lineWidth, 9);  // major, 3/10 mm
    EXPECT_EQ(marks[1].lineWidth, 3);  // minor, 1/10 mm
    const auto arc = f.Lines("arcs");
    ASSERT_EQ(arc.size(), 101u);  // a dot and 100 segments
    for (const RecordedOp& op : arc) {
        EXPECT_EQ(op.lineWidth, 4);
        EXPECT_TRUE(Whole(op.x2) && Whole(op.y2));
    }
}

TEST(SummaryProfile, InnerRowsAtTheEndsHaveNoMarkButTheirLabel) {
    Summary f;
    Design& d = f.design();
    d.scales[1].ScaleColor = -test::kScaleRed;
    d.scales[1].TabulatedNumberOfTicmarks = 3;
    const float positions[] = {0, 1, 0.5f, 1};
    for (int t = 0; t <= 3; ++t) {
        TabulatedTic& row = d.TabulatedTics[1][t];
        row = {positions[t], std::to_string(t), kYes, kYes, kNo};
    }
    f.DrawSummary();
    const auto marks = f.Lines("ticmarks");
    ASSERT_EQ(marks.size(), 3u);  // rows 0, 2 and 3
    EXPECT_NEAR(marks[1].x2, SummaryPoint(35, 0.5).x, 1.0);
    EXPECT_EQ(f.surface.PrintedTexts("labels"), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(SummaryProfile, FreeEndsAreHeldInsideThePageMargins) {
    Summary f;
    f.design().style.MajorTicmarkLength = 400;  // far above the page's top
    f.design().texts[1] = {"Far left", -500, 10, 1, 0, "Courier"};
    f.design().NumberOfTexts = 1;
    f.DrawSummary();
    const auto marks = f.Lines("ticmarks");
    ASSERT_EQ(marks.size(), 5u);
    // Row 2 points straight up: its free end is held at the top margin; its
    // arc point is not held.
    EXPECT_EQ(marks[2].y1, 300);
    EXPECT_NEAR(marks[2].x1, 8000, 3.0);  // 17000 units along a ray a hair off vertical
    EXPECT_NEAR(marks[2].y2, std::floor(SummaryPoint(35, 0.5).y), 1.0);
    for (const RecordedOp& op : marks) {
        EXPECT_GE(op.x1, 300);
        EXPECT_LE(op.x1, 11200);
        EXPECT_GE(op.y1, 300);
    }
    const auto texts = f.Prints("texts");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x1, 300);
    EXPECT_EQ(texts[0].y1, std::floor(kBottom - 10 * kMm + 0.5));
}

TEST(SummaryProfile, LabelsOnlyWhenHorizontalAndPrinted) {
    struct Case {
        const char* rotation;
        const char* printText;
        std::int16_t style;
        std::size_t labels;
        float size;
    };
    const Case cases[] = {{"H", "Y", 0, 3, 3.9f},
                          {"H", "Y", 1, 3, 1.95f},  // Quadrant: half the size
                          {"B", "Y", 0, 0, 0},
                          {"V", "Y", 0, 0, 0},
                          {"H", "N", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rotation) + c.printText + std::to_string(c.style));
        Summary f;
        f.design().style.LabelRotation = c.rotation;
        f.design().style.PrintText = c.printText;
        f.design().plate.PlateStyle = c.style;
        f.DrawSummary();
        const auto labels = f.Prints("labels");
        ASSERT_EQ(labels.size(), c.labels);
        for (const RecordedOp& op : labels) EXPECT_FLOAT_EQ(op.font.size, c.size);
    }
}

TEST(SummaryProfile, TextsInTheFacesFontAtTheirRelativeSize) {
    Summary f;
    Design& d = f.design();
    d.texts[1] = {"Ohms", 0, 0, 2, Rgb(0, 0, 255), "Courier New"};
    d.texts[2] = {"", 5, 5, 1, 0, "Arial"};
    d.texts[3] = {"x", 10, 20, 0.5f, 0, "Arial"};
    d.NumberOfTexts = 3;
    f.DrawSummary();
    const auto texts = f.Prints("texts");
    ASSERT_EQ(texts.size(), 3u);
    // Its top-left corner at the plate's bottom-left corner, rounded.
    EXPECT_EQ(texts[0].text, "Ohms");
    EXPECT_EQ(texts[0].x1, 6400);
    EXPECT_EQ(texts[0].y1, std::floor(kBottom + 0.5));
    EXPECT_EQ(texts[0].font.name, "Arial");
    EXPECT_FLOAT_EQ(texts[0].font.size, 7.8f);
    EXPECT_EQ(texts[0].foreColor, Rgb(0, 0, 255));
    EXPECT_EQ(texts[2].x1, std::floor(6400 + 10 * kMm + 0.5));
    EXPECT_FLOAT_EQ(texts[2].font.size, 1.95f);
}

TEST(SummaryProfile, HighlightBandsByStopWithCorrectedEndsStrokeByStroke) {
    Summary f;
    f.BendCorrection();
    Design& d = f.design();
    // Bands 1 and 2 unused; band 3 at one fraction, band 4 over ten percent,
    // band 5 on the virtual centre (radius 0), band 6 with a negative stop.
    d.highlights[3] = {50, 50, 38, 2, Rgb(255, 0, 0)};
    d.highlights[4] = {0, 10, 40, 3, Rgb(0, 255, 0)};
    d.highlights[5] = {0, 50, 15, 3, Rgb(0, 0, 255)};
    d.highlights[6] = {-20, -10, 30, 1, Rgb(255, 255, 0)};
    const RenderResult result = f.DrawSummary();
    EXPECT_TRUE(result.completed);
    const auto strokes = f.Lines("highlights");
    std::vector<RecordedOp> red, green, blue, yellow;
    for (const RecordedOp& op : strokes) {
        if (op.color == Rgb(255, 0, 0)) red.push_back(op);
        if (op.color == Rgb(0, 255, 0)) green.push_back(op);
        if (op.color == Rgb(0, 0, 255)) blue.push_back(op);
        if (op.color == Rgb(255, 255, 0)) yellow.push_back(op);
    }
    // 50 % goes through the correction to .6: one stroke from 2 mm outside
    // the ceiling to the ceiling.
    ASSERT_EQ(red.size(), 1u);
    const Hand p = SummaryPoint(38, 0.6);
    EXPECT_NEAR(red[0].x2, std::floor(p.x), 1.0);
    EXPECT_NEAR(red[0].y2, std::floor(p.y), 1.0);
    EXPECT_NEAR(red[0].y1, std::floor(p.y) - 2 * kMm * std::sin(p.a), 1.0);
    EXPECT_EQ(red[0].lineWidth, 1);
    // Every 0.0002 of the deflection from 0 to .1: about 500 lines, no shape.
    EXPECT_GE(green.size(), 500u);
    EXPECT_LE(green.size(), 501u);
    EXPECT_TRUE(f.surface.OfKind(OpKind::FilledPolygon).empty());
    EXPECT_TRUE(blue.empty());
    // Corrected, -20 % and -10 % both become 0: one stroke at the scale's start.
    EXPECT_EQ(yellow.size(), 1u);
}

TEST(SummaryProfile, AScaleWithoutArcRadiusIsLeftOutAndTheRestDrawn) {
    Summary f;
    Design& d = f.design();
    d.NumberOfScales = 2;
    d.scales[2] = d.scales[1];
    d.scales[2].BottomToScaleCeiling = 15;  // on the virtual centre
    ComputeTicPositions(d);
    ComputeTicLabels(d);
    const RenderResult result = f.DrawSummary();
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.skippedScales, std::vector<int>{2});
    EXPECT_EQ(f.Lines("ticmarks", 1).size(), 5u);
    EXPECT_TRUE(f.Lines("ticmarks", 2).empty());
    EXPECT_EQ(f.Prints("labels").size(), 3u);
}

}  // namespace
}  // namespace tavix
