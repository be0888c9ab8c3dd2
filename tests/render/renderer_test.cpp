// The face renderer with the scale screen's profile, on the recording
// surface. Expected positions are worked out by hand from the drawing rules
// (z = 42.667, 2z = 85.333 units per mm, centre (3400, 4400), plate bottom
// at 4400 + 50z = 6533.333; see render_fixture.h), not from the renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "render/profiles.h"
#include "render/render_fixture.h"

namespace tavix {
namespace {

using test::Face;
using test::kNear;
using test::kScaleRed;
using test::StepsOf;

// ---- Steps -------------------------------------------------------------------

TEST(RendererSteps, EachProfileRunsItsStepsInItsOrder) {
    struct Case {
        const RenderProfile* profile;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {&ScaleScreenProfile(),
         {"tables", "guards", "plate", "picture", "holes", "highlights", "ticmarks", "arcs",
          "face name", "labels", "titles", "texts", "mirror", "colour check"}},
        {&PreviewScreenProfile(),
         {"plate", "cut marks", "picture", "holes", "highlights", "ticmarks", "pointer length",
          "arcs", "face name", "labels", "titles", "texts", "mirror", "overlays"}},
    };
    for (const Case& c : cases) {
        Face face;
        face.ComputeTablesForPreview();
        face.Draw(*c.profile);
        EXPECT_EQ(StepsOf(face.surface), c.steps) << c.profile->screen;
        // Each drawing starts on a cleared surface.
        const auto clears = face.surface.OfKind(OpKind::Clear);
        ASSERT_EQ(clears.size(), 1u);
        EXPECT_EQ(clears[0].stage, "plate");
    }
}

TEST(RendererSteps, AProfileMayReorderAndLeaveOutSteps) {
    // Arcs before ticmarks, as the ticmark selection screen draws them.
    RenderProfile profile = ScaleScreenProfile();
    profile.steps = {RenderStep::kTables, RenderStep::kPlate, RenderStep::kArcs,
                     RenderStep::kTicmarks};
    Face face;
    face.Draw(profile);
    EXPECT_EQ(StepsOf(face.surface),
              (std::vector<std::string>{"tables", "plate", "arcs", "ticmarks"}));
    const auto arcs = face.Lines("arcs");
    const auto tics = face.Lines("ticmarks");
    ASSERT_FALSE(arcs.empty());
    ASSERT_FALSE(tics.empty());
    EXPECT_LT(arcs.back().sequence, tics.front().sequence);
    EXPECT_TRUE(face.surface.PrintedTexts().empty());
}

// ---- FaceFrame, plate, guards ------------------------------------------------------

TEST(RendererPlate, PlateAndOutlinesFollowTheFrameRule) {
    struct Case {
        float width, height, aspect;
        float left, top, right, bottom;
    };
    const Case cases[] = {
        // 75 x 50: z = 3200 / 75; z a W = 2400 at a = 0.75, z H = 2133.333.
        {75, 50, 0.75f, 1000, 2266.667f, 5800, 6533.333f},
        // 40 x 60: z = 3200 / 60; the height spans 6400 units.
        {40, 60, 1, 3400 - 2133.333f, 1200, 3400 + 2133.333f, 7600},
    };
    for (const Case& c : cases) {
        Face face;
        face.design().plate.PlateWidth = c.width;
        face.design().plate.PlateHeight = c.height;
        face.design().AspectRatio = c.aspect;
        face.Draw(ScaleScreenProfile());
        const auto filled = face.surface.OfKind(OpKind::FilledBox);
        ASSERT_EQ(filled.size(), 1u);
        EXPECT_AT(filled[0].x1, filled[0].y1, c.left, c.top);
        EXPECT_AT(filled[0].x2, filled[0].y2, c.right, c.bottom);
        EXPECT_EQ(filled[0].color, Rgb(255, 255, 255));
        const auto boxes = face.surface.InStage(OpKind::Box, "plate");
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].color, Rgb(255, 255, 255));
        EXPECT_AT(boxes[0].x1, boxes[0].y1, c.left, c.top);
        // The black outline 32 units outside, whatever the plate size.
        EXPECT_EQ(boxes[1].color, 0);
        EXPECT_AT(boxes[1].x1, boxes[1].y1, c.left - 32, c.top - 32);
        EXPECT_AT(boxes[1].x2, boxes[1].y2, c.right + 32, c.bottom + 32);
        EXPECT_FLOAT_EQ(face.view().DrawingScale, 3200.0f / std::max(c.width, c.height));
    }
}

TEST(RendererPlate, GuardsRepairTheDesignAndCaptionsComeBack) {
    Face face;
    face.design().NumberOfScales = 0;
    face.design().AspectRatio = 0;
    face.app().CurrentScale = 3;
    face.app().WorkingScale = 0;
    const RenderResult result = face.Draw(ScaleScreenProfile());
    EXPECT_EQ(face.design().NumberOfScales, 1);
    EXPECT_EQ(face.design().AspectRatio, 1.0f);
    EXPECT_EQ(face.app().WorkingScale, 1);
    EXPECT_EQ(result.captions, (std::vector<Caption>{{"fraPrintTics", "Print arcs and tics on #3:"},
                                                     {"cmdGetColor", "Foreground color #3"}}));
    EXPECT_TRUE(result.messages.empty());
    EXPECT_TRUE(result.completed);
    // Scale 1 is drawn once the count is repaired.
    EXPECT_EQ(face.Lines("ticmarks", 1).size(), 5u);
}

TEST(RendererPlate, HolesBearingAndPivotOnAStandardPlateOnly) {
    Face face;
    face.design().plate.ActualVirtualOffset = 10;
    face.Draw(ScaleScreenProfile());
    const double z = 3200.0 / 75;
    const auto circles = face.surface.InStage(OpKind::Circle, "holes");
    ASSERT_EQ(circles.size(), 3u);  // two holes, the bearing
    // Holes 20 mm either side of the centre line, 15 mm above the bottom.
    EXPECT_AT(circles[0].x1, circles[0].y1, 3400 - 20 * 2 * z, 6533.333f - 15 * 2 * z);
    EXPECT_AT(circles[1].x1, circles[1].y1, 3400 + 20 * 2 * z, 6533.333f - 15 * 2 * z);
    for (const auto& c : circles) {
        EXPECT_NEAR(c.radius, z, 1e-3);
        EXPECT_EQ(c.lineWidth, 2);
        EXPECT_EQ(c.color, 0);
    }
    const auto lines = face.Lines("holes");
    ASSERT_EQ(lines.size(), 8u);  // a cross per hole, bearing and pivot
    EXPECT_EQ(lines[0].color, 0);
    EXPECT_NEAR(lines[0].x2 - lines[0].x1, 260, kNear);
    EXPECT_EQ(lines[4].color, Rgb(255, 255, 255));  // the bearing's white cross
    EXPECT_NEAR(lines[4].x2 - lines[4].x1, 200, kNear);
    // The virtual pivot 10 mm below the bearing.
    EXPECT_NEAR(lines[6].y1, 6533.333f - 5 * 2 * z, kNear);
    EXPECT_EQ(lines[6].color, 0);

    for (const int style : {1, 2}) {
        face.design().plate.PlateStyle = static_cast<std::int16_t>(style);
        face.Draw(ScaleScreenProfile());
        EXPECT_EQ(face.surface.InStage(OpKind::Circle, "holes").size(), 1u) << style;
        EXPECT_EQ(face.Lines("holes").size(), 4u) << style;
    }
}

// ---- Ticmarks and arcs ------------------------------------------------------------

TEST(RendererTicmarks, EndPointsWidthsAndColourOfAComputedScale) {
    struct Row {
        int t;
        float arcX, arcY, endX, endY;
        int width;
    };
    // Arc point (3400 - 85.333 R cos A, 6533.333 - 85.333 (R sin A + 15)) with
    // R = 20; the far end L mm further out along A. Rows 0, 2, 4 are major
    // (3 mm, width 3 -> Int(3 x 0.7 + 0.5) = 2 px), rows 1, 3 minor (2 mm, 1 px).
    const Row rows[] = {
        {0, 2193.204f, 4046.538f, 2012.185f, 3865.518f, 2},
        {1, 2746.887f, 3676.579f, 2681.576f, 3518.903f, 1},
        {2, 3400.000f, 3546.667f, 3400.000f, 3290.667f, 2},
        {4, 4606.796f, 4046.538f, 4787.815f, 3865.518f, 2},
    };
    Face face;
    face.Draw(ScaleScreenProfile());
    const auto tics = face.Lines("ticmarks", 1);
    ASSERT_EQ(tics.size(), 5u);
    for (const Row& r : rows) {
        const RecordedOp& op = tics[r.t];
        EXPECT_AT(op.x1, op.y1, r.endX, r.endY) << "row " << r.t;
        EXPECT_AT(op.x2, op.y2, r.arcX, r.arcY) << "row " << r.t;
        EXPECT_EQ(op.lineWidth, r.width) << "row " << r.t;
        EXPECT_EQ(op.color, kScaleRed);
    }
}

TEST(RendererTicmarks, AspectOffsetAndScaleParityMoveTheMarks) {
    {
        // a = 0.75 squeezes x only: row 0 at 3400 - 0.75 x 1206.796.
        Face face;
        face.design().AspectRatio = 0.75f;
        face.Draw(ScaleScreenProfile());
        const auto tics = face.Lines("ticmarks", 1);
        EXPECT_AT(tics[0].x2, tics[0].y2, 2494.903f, 4046.538f);
        EXPECT_AT(tics[0].x1, tics[0].y1, 2359.139f, 3865.518f);
    }
    {
        // A virtual centre 10 mm below the bearing: R = 30 and, at A = 45
        // degrees, A2 = 45 deg + arcsin(10 cos 45 / 30) = 58.633 degrees.
        Face face;
        face.design().plate.ActualVirtualOffset = 10;
        face.Draw(ScaleScreenProfile());
        const auto tics = face.Lines("ticmarks", 1);
        EXPECT_AT(tics[0].x2, tics[0].y2, 2067.475f, 3920.808f);
        // Mid-scale the correction vanishes: the point is on the centre line at 35 mm.
        EXPECT_AT(tics[2].x2, tics[2].y2, 3400.0f, 3546.667f);
    }
    {
        // Scale 2 (even) puts its marks inward: ceiling 40, row 2 at
        // (3400, 6533.333 - 85.333 x 40) = (3400, 3120), far end 3 mm towards the bearing.
        Face face;
        Design& d = face.design();
        d.NumberOfScales = 2;
        d.scales[2] = d.scales[1];
        d.scales[2].BottomToScaleCeiling = 40;
        face.Draw(ScaleScreenProfile());
        const auto tics = face.Lines("ticmarks", 2);
        ASSERT_EQ(tics.size(), 5u);
        EXPECT_AT(tics[2].x2, tics[2].y2, 3400.0f, 3120.0f);
        EXPECT_AT(tics[2].x1, tics[2].y1, 3400.0f, 3376.0f);
        // Scales are drawn from the last down.
        EXPECT_LT(tics.front().sequence, face.Lines("ticmarks", 1).front().sequence);
    }
}

TEST(RendererTicmarks, TabulatedRowsFollowTheirFlagsAndTheCorrectedFraction) {
    Face face;
    Design& d = face.design();
    ScaleSpec& s = d.scales[1];
    s.ScaleColor = -Rgb(0, 0, 200);
    s.TabulatedNumberOfTicmarks = 3;
    struct R {
        float p;
        const char *label, *labelShown, *ticShown, *major;
    };
    const R rows[] = {{0, "0", "Y", "Y", "Y"},
                      {0.5f, "0,5", "Y", "Y", "N"},
                      {0.75f, "/", "Y", "N", "N"},
                      {1, " 10 ", "Y", "Y", "Y"}};
    for (int t = 0; t < 4; ++t) {
        d.TabulatedTics[1][t] = {rows[t].p, rows[t].label, rows[t].labelShown, rows[t].ticShown,
                                 rows[t].major};
    }
    face.Draw(ScaleScreenProfile());
    const auto tics = face.Lines("ticmarks", 1);
    ASSERT_EQ(tics.size(), 3u);  // the row whose ticmark is not shown is left out
    EXPECT_EQ(tics[0].color, Rgb(0, 0, 200));
    // Row 1 (fraction .5) is minor: 2 mm straight up from (3400, 3546.667).
    EXPECT_AT(tics[1].x1, tics[1].y1, 3400.0f, 3546.667f - 170.667f);
    EXPECT_EQ(tics[1].lineWidth, 1);
    EXPECT_EQ(tics[2].lineWidth, 2);
    // "0,5" is printed "0.5", " 10 " as "10", "/" not at all.
    EXPECT_EQ(face.surface.PrintedTexts("labels"), (std::vector<std::string>{"0", "0.5", "10"}));
}

TEST(RendererTicmarks, StartStopAndMovementCorrectionPlaceTheMarks) {
    // Start .1, stop .9: the first ticmark at f = .1 (A = 54 degrees), the last
    // at .9 (126 degrees); the arc still spans the whole deflection.
    {
        Face face;
        face.design().scales[1].DeflectionStart = 0.1f;
        face.design().scales[1].DeflectionStop = 0.9f;
        face.Draw(ScaleScreenProfile());
        const auto tics = face.Lines("ticmarks", 1);
        EXPECT_AT(tics.front().x2, tics.front().y2, 2396.847f, 3872.611f);
        EXPECT_AT(tics.front().x1, tics.front().y1, 2246.373f, 3665.503f);
        EXPECT_AT(tics.back().x2, tics.back().y2, 4403.153f, 3872.611f);
        const auto arc = face.Lines("arcs", 1);
        EXPECT_AT(arc.front().x1, arc.front().y1, 2193.204f, 4046.538f);
        EXPECT_AT(arc.back().x2, arc.back().y2, 4606.796f, 4046.538f);
    }
    // A bent curve: (0, 0), (.15, .10), (.3, .25), (.5, .5), (.7, .75),
    // (.85, .9), (1, 1). Fraction .075 maps to .05 (A = 49.5 degrees), .15 to
    // .10 (54 degrees).
    {
        Face face;
        Design& d = face.design();
        const float pts[7][2] = {{0, 0},        {0.15f, 0.10f}, {0.3f, 0.25f}, {0.5f, 0.5f},
                                 {0.7f, 0.75f}, {0.85f, 0.9f},  {1, 1}};
        for (int p = 0; p < 7; ++p) {
            d.correction.CorrectionPairs[2 * p + 1] = pts[p][0];
            d.correction.CorrectionPairs[2 * p + 2] = pts[p][1];
        }
        for (int k = 1; k <= 6; ++k) {
            d.correction.CorrectionSlopes[k] =
                (pts[k][1] - pts[k - 1][1]) / (pts[k][0] - pts[k - 1][0]);
        }
        ScaleSpec& s = d.scales[1];
        s.ScaleColor = -kScaleRed;
        s.TabulatedNumberOfTicmarks = 1;
        d.TabulatedTics[1][0] = {0.075f, "a", "Y", "Y", "N"};
        d.TabulatedTics[1][1] = {0.15f, "b", "Y", "Y", "Y"};
        face.Draw(ScaleScreenProfile());
        const auto tics = face.Lines("ticmarks", 1);
        ASSERT_EQ(tics.size(), 2u);
        EXPECT_AT(tics[0].x2, tics[0].y2, 2291.609f, 3955.574f);
        EXPECT_AT(tics[0].x1, tics[0].y1, 2180.770f, 3825.798f);
        EXPECT_AT(tics[1].x2, tics[1].y2, 2396.847f, 3872.611f);
    }
}

TEST(RendererTicmarks, WidthsAreHeldBetweenOneAndTwentyTenths) {
    struct Case {
        float width;
        int pixels;
    };
    const Case cases[] = {{0.5f, 1}, {1, 1}, {2, 1}, {3, 2}, {20, 14}, {30, 14}};
    for (const Case& c : cases) {
        Face face;
        face.design().style.MinorTicmarkWidth = c.width;
        face.Draw(ScaleScreenProfile());
        EXPECT_EQ(face.Lines("ticmarks", 1)[1].lineWidth, c.pixels) << c.width;
    }
}

TEST(RendererArcs, ArcsThroughAHundredAndOnePointsAtTheArcWidth) {
    Face face;
    face.design().style.ArcWidth = 2.6f;
    face.Draw(ScaleScreenProfile());
    const auto arc = face.Lines("arcs", 1);
    ASSERT_EQ(arc.size(), 101u);  // a dot, then 100 segments
    EXPECT_EQ(arc[0].x1, arc[0].x2);
    EXPECT_EQ(arc[0].y1, arc[0].y2);
    EXPECT_AT(arc[0].x1, arc[0].y1, 2193.204f, 4046.538f);
    EXPECT_AT(arc[50].x2, arc[50].y2, 3400.0f, 3546.667f);
    EXPECT_AT(arc[100].x2, arc[100].y2, 4606.796f, 4046.538f);
    EXPECT_EQ(arc[1].x1, arc[0].x2);
    EXPECT_EQ(arc[0].lineWidth, 3);  // Int(2.6 + 0.5)
    EXPECT_EQ(arc[0].color, kScaleRed);
    EXPECT_EQ(face.surface.LineWidth(), 1);

    face.design().style.DrawArcs = kNo;
    face.Draw(ScaleScreenProfile());
    EXPECT_TRUE(face.Lines("arcs").empty());
    // PrintTicmarksAndArcs leaves out the scale's ticmarks and arc, not its labels.
    face.design().style.DrawArcs = kYes;
    face.design().scales[1].PrintTicmarksAndArcs = 1;
    face.Draw(ScaleScreenProfile());
    EXPECT_TRUE(face.Lines("arcs").empty());
    EXPECT_TRUE(face.Lines("ticmarks").empty());
    EXPECT_EQ(face.surface.PrintedTexts("labels").size(), 3u);
}

// ---- Labels and titles ------------------------------------------------------------

// Labels are measured in the surface font of size z x 0.0285 x 6 = 7.296 pt:
// a character is 0.6 x 7.296 x 20 = 87.552 units wide, a line 167.808 high.
// Row 0's anchor is its arc point moved 5 mm out along 45 degrees:
// (1891.506, 3744.839).
TEST(RendererLabels, HorizontalLabelsStandInTheirPrintedTypeCentredOnTheirAnchors) {
    Face face;
    face.Draw(ScaleScreenProfile());
    const auto prints = face.Prints("labels");
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_EQ(prints[0].text, "0");
    EXPECT_EQ(prints[1].text, "50");
    EXPECT_EQ(prints[2].text, "100");
    // fs' = 6 points, 2.1167 mm of the plate, 180.62 layout units: the
    // surface's font at 9.0311 points. "0" is 108.373 wide and 207.716 high;
    // its anchor 5 mm out from row 0's arc point is (1891.506, 3744.839).
    EXPECT_AT(prints[0].x1, prints[0].y1, 1891.506f - 54.187f, 3744.839f - 103.858f);
    EXPECT_NEAR(prints[0].font.size, 9.0311f, 1e-4);
    EXPECT_EQ(prints[0].font.name, "Arial");
    EXPECT_EQ(prints[0].font.stretch, 1);
    EXPECT_EQ(prints[0].foreColor, kScaleRed);
    EXPECT_FALSE(prints[0].labelFont.has_value());
    EXPECT_EQ(face.view().LabelFaceName, std::string("Arial\0", 6));
    // No label font record is selected; the record's escapement is 0, as a
    // horizontal label's is.
    EXPECT_TRUE(face.surface.InStage(OpKind::SelectLabelFont, "labels").empty());
    EXPECT_EQ(face.screen.labelFont.lfEscapement, 0);
}

TEST(RendererLabels, RotationsAlongTheRadiusAndAlongTheCorrectedAngle) {
    {
        Face face;
        face.design().style.LabelRotation = "B";
        face.Draw(ScaleScreenProfile());
        const auto prints = face.Prints("labels");
        ASSERT_EQ(prints.size(), 3u);
        // Row 0 (A = 45 deg): x - z 0.0011 fs' (TW sin A + TH cos A),
        // y + z 0.001 fs' (TW cos A - TH sin A); escapement 10 x 45 = 450.
        EXPECT_AT(prints[0].x1, prints[0].y1, 1840.658f, 3730.311f);
        EXPECT_EQ(prints[0].labelFont->lfEscapement, 450);
        EXPECT_EQ(prints[1].labelFont->lfEscapement, 0);  // mid-scale is horizontal
        // Row 4, "100" (A = 135 deg): turned clockwise.
        EXPECT_AT(prints[2].x1, prints[2].y1, 4889.608f, 3666.917f);
        EXPECT_EQ(prints[2].labelFont->lfEscapement, -450);
        // Measured in z 0.0285 x 6 points, printed in the record: the type's
        // own size, z 0.0513 x 6 by z 0.0198 x 6 pixels, not taken to whole
        // pixels.
        EXPECT_NEAR(prints[0].font.size, 7.296f, 1e-4);
        const LabelFont& font = *prints[0].labelFont;
        EXPECT_NEAR(font.lfHeight, 13.1328, 1e-4);
        EXPECT_NEAR(font.lfWidth, 5.0688, 1e-4);
        EXPECT_EQ(font.lfFaceName.size(), 32u);
        EXPECT_EQ(LabelFaceOf(font), "Arial");
        // Each label's font is selected before its print and put back after it.
        EXPECT_EQ(face.surface.InStage(OpKind::SelectLabelFont, "labels").size(), 3u);
        EXPECT_EQ(face.surface.InStage(OpKind::DeselectLabelFont, "labels").size(), 3u);
        EXPECT_FALSE(face.surface.SelectedLabelFont().has_value());
    }
    {
        // "V": no shift, the escapement follows A2 = 58.633 deg: 313.67 -> 314.
        Face face;
        face.design().style.LabelRotation = "V";
        face.design().plate.ActualVirtualOffset = 10;
        face.Draw(ScaleScreenProfile());
        const auto prints = face.Prints("labels");
        EXPECT_AT(prints[0].x1, prints[0].y1, 1765.776f, 3619.109f);
        EXPECT_EQ(prints[0].labelFont->lfEscapement, 314);
    }
    {
        // Any other value: no shift, and the escapement stays as the previous
        // label (here the screen's record) left it.
        Face face;
        face.design().style.LabelRotation = "X";
        face.screen.labelFont.lfEscapement = 123;
        face.Draw(ScaleScreenProfile());
        const auto prints = face.Prints("labels");
        EXPECT_AT(prints[0].x1, prints[0].y1, 1891.506f, 3744.839f);
        EXPECT_EQ(prints[0].labelFont->lfEscapement, 123);
    }
}

TEST(RendererLabels, ATabulatedScaleShiftsWithTheBaseFontSize) {
    // Relative size 1.5 under "B" at mid-scale: the label font is 1.5 times
    // larger (fs' = 9), the shift uses FS = 6. Font 10.944 pt: TW("5") =
    // 131.328, TH = 251.712; anchor 7.5 mm above (3400, 3546.667) = (3400, 2906.667).
    Face face;
    Design& d = face.design();
    d.style.LabelRotation = "B";
    ScaleSpec& s = d.scales[1];
    s.ScaleColor = -kScaleRed;
    s.RelativeFontSize = 1.5f;
    s.TabulatedNumberOfTicmarks = 0;
    d.TabulatedTics[1][0] = {0.5f, "5", "Y", "Y", "Y"};
    face.Draw(ScaleScreenProfile());
    const auto prints = face.Prints("labels");
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_AT(prints[0].x1, prints[0].y1, 3400 - 36.980f, 2906.667f - 64.438f);
    EXPECT_NEAR(prints[0].labelFont->lfHeight, 19.6992, 1e-4);  // z 0.0513 x 9
}

TEST(RendererLabels, ShownFlagsAndLabelSpacingOfAComputedScale) {
    // 50 rows labelled every 10: rows 0, 10, ... 50, less the one marked not shown.
    Face face;
    Design& d = face.design();
    d.scales[1].NumberOfTicmarks = 50;
    d.scales[1].LabelsEvery = 10;
    d.scales[1].MajorTicmarksEvery = 5;
    d.ComputedTics[1][20].LabelShown = kNo;
    d.ComputedTics[1][3].TicShown = kNo;
    face.Draw(ScaleScreenProfile());
    EXPECT_EQ(face.surface.PrintedTexts("labels"),
              (std::vector<std::string>{"0", "20", "60", "80", "100"}));
    EXPECT_EQ(face.Lines("ticmarks", 1).size(), 50u);
    // The screen's copy of the spacing is used, not the design's.
    face.screen.LabelSpacingCopy = 0;
    d.scales[1].NumberOfTicmarks = 4;
    d.scales[1].LabelsEvery = 2;
    d.style.LabelRotation = "V";
    face.Draw(ScaleScreenProfile());
    const auto prints = face.Prints("labels");
    EXPECT_AT(prints[0].x1, prints[0].y1, 2193.204f, 4046.538f);  // on the arc
}

TEST(RendererTitles, CentredTitlesAndTheQuadrantPositions) {
    Face face;
    face.Draw(ScaleScreenProfile());
    const auto titles = face.Prints("titles");
    ASSERT_EQ(titles.size(), 1u);
    // In its printed type, 6 points (the surface's 9.0311): TW("mA") =
    // 216.747; started 0.509202 TW left of the centre line, as on paper; top
    // edge 30 mm above the bottom: 4400 + z (50 - 60).
    EXPECT_EQ(titles[0].text, "mA");
    EXPECT_AT(titles[0].x1, titles[0].y1, 3289.632f, 3973.333f);
    EXPECT_NEAR(titles[0].font.size, 9.0311f, 1e-4);
    EXPECT_EQ(titles[0].font.name, "Arial");
    EXPECT_FALSE(titles[0].labelFont.has_value());

    // Quadrant: scale 1 at X0 - 0.8 zaW (zaW = 3200), 2 and 3 at 0.4, 4 at
    // 0.2, the fifth centred.
    Design& d = face.design();
    d.plate.PlateStyle = 1;
    d.NumberOfScales = 5;
    for (int s = 2; s <= 5; ++s) d.scales[s] = d.scales[1];
    face.Draw(ScaleScreenProfile());
    const auto quadrant = face.Prints("titles");
    ASSERT_EQ(quadrant.size(), 5u);
    const float expected[] = {840, 2120, 2120, 2760, 3289.632f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(quadrant[i].x1, expected[i], kNear) << i + 1;
}

TEST(RendererTitles, ATitleIsMeasuredInItsOwnTypeNotTheLastLabels) {
    // Scale 2's labels are half the size of scale 1's: the title of scale 1
    // is centred by its own printed width all the same.
    Face face;
    Design& d = face.design();
    d.NumberOfScales = 2;
    d.scales[2] = d.scales[1];
    d.scales[2].RelativeFontSize = 0.5f;
    d.scales[2].ScaleTitle = "mA";
    face.Draw(ScaleScreenProfile());
    const auto titles = face.Prints("titles");
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NEAR(titles[0].x1, 3289.632f, kNear);
    // Half the type: 3400 - 0.509202 x 108.373.
    EXPECT_NEAR(titles[1].x1, 3344.816f, kNear);
}

TEST(RendererLabels, PrintTextNoLeavesOutLabelsAndTitlesOnly) {
    Face face;
    Design& d = face.design();
    d.style.PrintText = kNo;
    d.NumberOfTexts = 1;
    d.texts[1].TextString = "Ohms";
    face.texts.WorkTextString[1] = "Ohms";
    d.mirror = {kYes, 10, 20, 40, 2, 0};
    face.Draw(ScaleScreenProfile());
    EXPECT_TRUE(face.Prints("labels").empty());
    EXPECT_TRUE(face.Prints("titles").empty());
    EXPECT_EQ(face.surface.PrintedTexts("texts"), (std::vector<std::string>{"Ohms"}));
    EXPECT_FALSE(face.Lines("mirror").empty());
    // The face name is set whether labels are printed or not.
    EXPECT_EQ(face.surface.Font().name, "Arial");
}

// ---- Texts, mirror, colour check ---------------------------------------------------

// NumberOfTexts counts the non-empty texts; the drawing walks them by
// position to the last one in use, so a text after an empty one is drawn.
TEST(RendererTexts, ATextAfterAnEmptyOneIsDrawnWhateverTheCount) {
    for (const RenderProfile* profile : {&ScaleScreenProfile(), &PreviewScreenProfile()}) {
        Face face;
        Design& d = face.design();
        d.NumberOfTexts = 2;  // texts 1 and 3 in use
        d.texts[1] = {"first", 0, 0, 1, 0, "Arial"};
        d.texts[3] = {"third", 0, 0, 1, 0, "Arial"};
        for (int k = 1; k <= 3; ++k) face.texts.WorkTextString[k] = d.texts[k].TextString;
        face.Draw(*profile);
        EXPECT_EQ(face.surface.PrintedTexts("texts"),
                  (std::vector<std::string>{"first", "", "third"}));
    }
    // The text screen walks its working copy the same way, and counts it.
    Face face;
    face.texts.WorkTextString[2] = "typed";
    face.texts.WorkTextString[4] = "after a gap";
    face.Draw(TextScreenProfile());
    EXPECT_EQ(face.texts.WorkTextCount, 2);
    EXPECT_EQ(face.surface.PrintedTexts("texts"),
              (std::vector<std::string>{"", "typed", "", "after a gap"}));
}

TEST(RendererTexts, TextsComeFromTheWorkingCopyWithTheDesignsFaces) {
    Face face;
    Design& d = face.design();
    d.NumberOfTexts = 2;
    d.texts[1] = {"committed", 0, 0, 1, 0, "  Times New Roman "};
    d.texts[2] = {"committed too", 0, 0, 1, 0, "Arial"};
    face.texts.WorkTextString[1] = "Made in";
    face.texts.WorkLeftToText[1] = 10;
    face.texts.WorkBottomToText[1] = 10;
    face.texts.WorkTextRelativeSize[1] = 2;
    face.texts.WorkTextColor[1] = Rgb(0, 128, 0);
    face.texts.WorkTextString[2] = "USA";
    face.texts.WorkTextString[3] = "beyond the design's last text";
    face.surface.SetFontBold(true);
    face.Draw(ScaleScreenProfile());
    const auto prints = face.Prints("texts");
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].text, "Made in");
    // x = X0 - zaW + 2 x 10 x za = 200 + 853.333; top edge 10 mm above the bottom.
    EXPECT_AT(prints[0].x1, prints[0].y1, 1053.333f, 4400 + 42.6667f * 30);
    EXPECT_EQ(prints[0].font.name, "Times New Roman");
    // As on paper: 6 x 2 points, 4.2333 mm on the plate, 2z units a
    // millimetre down, 20 units a point: 12 x 0.35278 x 85.333 / 20.
    EXPECT_NEAR(prints[0].font.size, 18.0622f, 1e-3);
    EXPECT_EQ(prints[0].font.stretch, 1);  // a face drawn at its own width
    EXPECT_FALSE(prints[0].font.bold);
    EXPECT_EQ(prints[0].foreColor, Rgb(0, 128, 0));
    EXPECT_FALSE(prints[0].labelFont.has_value());
    EXPECT_EQ(prints[1].text, "USA");
}

TEST(RendererTexts, TextsAreStretchedAcrossWithTheFaceAndOnlyThey) {
    // A face narrowed to 0.8 of its width draws its texts (and its
    // horizontal labels) 0.8 as wide, at the same height; what is measured
    // after them is measured at the font's own width again.
    Face face;
    Design& d = face.design();
    d.AspectRatio = 0.8f;
    d.NumberOfTexts = 1;
    d.texts[1] = {"Made in", 0, 0, 2, 0, "Arial"};
    face.texts.WorkTextString[1] = "Made in";
    face.texts.WorkTextRelativeSize[1] = 2;
    for (const RenderProfile* profile : {&ScaleScreenProfile(), &TextScreenProfile(),
                                         &GraphicScreenProfile(), &HighlightScreenProfile()}) {
        face.Draw(*profile);
        const auto prints = face.Prints("texts");
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_NEAR(prints[0].font.size, 18.0622f, 1e-3);
        EXPECT_FLOAT_EQ(prints[0].font.stretch, 0.8f);
        EXPECT_EQ(face.surface.Font().stretch, 1);
        for (const RecordedOp& label : face.Prints("labels")) {
            EXPECT_FLOAT_EQ(label.font.stretch, 0.8f);
        }
        // Rotated labels are measured, and printed in their record, unstretched.
        d.style.LabelRotation = "B";
        face.Draw(*profile);
        for (const RecordedOp& label : face.Prints("labels")) EXPECT_EQ(label.font.stretch, 1);
        d.style.LabelRotation = "H";
    }
}

TEST(RendererMirror, TwoDottedEdgesInScaleOnesColour) {
    Face face;
    face.design().mirror = {kYes, 10, 20, 40, 2, Rgb(1, 2, 3)};
    face.Draw(ScaleScreenProfile());
    const auto dots = face.Lines("mirror");
    ASSERT_FALSE(dots.empty());
    for (const auto& d : dots) {
        EXPECT_EQ(d.x1, d.x2);
        EXPECT_EQ(d.y1, d.y2);
        EXPECT_EQ(d.color, kScaleRed);
        EXPECT_EQ(d.lineWidth, 2);
    }
    EXPECT_EQ(face.surface.LineWidth(), 1);
    // Each edge: a dot every 0.1 % from 10 %, the single-precision counter
    // passing 20 % just before the 101st: 100 dots, the last near 19.9 %. The
    // outer edge lies at 41 mm, the inner at 39 mm.
    std::vector<RecordedOp> walk;
    for (const double h : {41.0, 39.0}) {
        int n = 0;
        for (float p = 10; p <= 20; p += 0.1f, ++n) {
            RecordedOp op;
            std::tie(op.x1, op.y1) = test::HandArcPoint(h, p / 100.0);
            op.x2 = op.x1;
            op.y2 = op.y1;
            walk.push_back(op);
        }
        EXPECT_EQ(n, 100);
    }
    ASSERT_EQ(dots.size(), walk.size());
    EXPECT_AT(dots.front().x1, dots.front().y1, 2095.900f, 3458.394f);
    EXPECT_AT(dots[100].x1, dots[100].y1, 2196.216f, 3596.467f);
    for (std::size_t i = 0; i < dots.size(); ++i)
        EXPECT_AT(dots[i].x1, dots[i].y1, walk[i].x1, walk[i].y1);
}

TEST(RendererColourCheck, OneMessagePerScaleInTheBackgroundColour) {
    Face face;
    Design& d = face.design();
    d.NumberOfScales = 3;
    d.scales[2] = d.scales[1];
    d.scales[3] = d.scales[1];
    d.scales[1].ScaleColor = Rgb(255, 255, 255);
    d.scales[3].ScaleColor = -Rgb(255, 255, 255);  // tabulated: its size counts
    d.scales[3].TabulatedNumberOfTicmarks = 0;
    const RenderResult result = face.Draw(ScaleScreenProfile());
    EXPECT_EQ(result.messages, std::vector<std::string>(
                                   2, "A foreground color is the same as the background color !"));
}

// ---- Highlights -------------------------------------------------------------------

// The band's own walk: f from `first` by .0002 (single precision) while
// f <= `last`, a stroke at each from h + thickness (x1, y1) to h (x2, y2).
std::vector<RecordedOp> BandWalk(float first, float last, double h, double thickness) {
    std::vector<RecordedOp> walk;
    for (float f = first; f <= last; f += 0.0002f) {
        RecordedOp op;
        std::tie(op.x1, op.y1) = test::HandArcPoint(h + thickness, f);
        std::tie(op.x2, op.y2) = test::HandArcPoint(h, f);
        walk.push_back(op);
    }
    return walk;
}

TEST(RendererHighlights, ABandIsOneShapeThroughItsStrokesEnds) {
    Face face;
    face.design().highlights[2] = {20, 40, 30, 2, Rgb(0, 200, 0)};
    face.Draw(ScaleScreenProfile());
    EXPECT_TRUE(face.Lines("highlights").empty());
    const auto shapes = face.surface.InStage(OpKind::FilledPolygon, "highlights");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].color, Rgb(0, 200, 0));
    EXPECT_EQ(shapes[0].lineWidth, 1);

    const auto walk = BandWalk(0.2f, static_cast<float>(40 * 0.01), 30, 2);
    ASSERT_EQ(walk.size(), 1000u);
    // The inner ends from the first stroke to the last, then the outer ends
    // back: each corner the end of one of the strokes, in their order.
    const std::vector<LayoutPoint>& corners = shapes[0].points;
    ASSERT_EQ(corners.size() % 2, 0u);
    const std::size_t half = corners.size() / 2;
    EXPECT_LT(half, walk.size() / 10) << "far fewer corners than strokes";
    // The first at f = .2 (A = 63 deg) on the 30 mm line (R = 15), the
    // outer end 2 mm further out.
    EXPECT_AT(corners.front().x, corners.front().y, 2818.892f, 4112.845f);
    EXPECT_AT(corners.back().x, corners.back().y, 2741.411f, 3960.780f);
    EXPECT_AT(corners[half - 1].x, corners[half - 1].y, walk.back().x2, walk.back().y2);
    EXPECT_AT(corners[half].x, corners[half].y, walk.back().x1, walk.back().y1);
    std::size_t stroke = 0;
    for (std::size_t k = 0; k < half; ++k) {
        const LayoutPoint inner = corners[k], outer = corners[corners.size() - 1 - k];
        while (stroke < walk.size() && (std::abs(walk[stroke].x2 - inner.x) > test::kNear ||
                                        std::abs(walk[stroke].y2 - inner.y) > test::kNear)) {
            ++stroke;
        }
        ASSERT_LT(stroke, walk.size()) << "corner " << k << " is no stroke's inner end";
        EXPECT_AT(outer.x, outer.y, walk[stroke].x1, walk[stroke].y1) << "corner " << k;
        // Neighbouring corners lie close enough for straight edges to follow
        // the arcs within a small part of a pixel (15 units).
        if (k > 0) {
            EXPECT_LE(std::hypot(inner.x - corners[k - 1].x, inner.y - corners[k - 1].y), 61);
        }
    }
}

TEST(RendererHighlights, StrokesWhereOneShapeWouldNotCoverThem) {
    struct Case {
        const char* what;
        float offset;  // ActualVirtualOffset
        float thickness;
    };
    // The 30 mm line has radius 15 + offset.
    const Case cases[] = {
        // Inward by more than the radius: the strokes cross the bearing.
        {"strokes across the bearing", 0, -16},
        // The offset near the radius bends the arc back on itself.
        {"offset near the radius", -7.2f, 1},
        // Strokes under two reference pixels (30 units) long, or dots.
        {"strokes shorter than two pixels", 0, 0.35f},
        {"no thickness", 0, 0},
    };
    for (const Case& c : cases) {
        Face face;
        face.design().plate.ActualVirtualOffset = c.offset;
        face.design().highlights[1] = {20, 40, 30, c.thickness, Rgb(0, 200, 0)};
        face.Draw(ScaleScreenProfile());
        EXPECT_TRUE(face.surface.InStage(OpKind::FilledPolygon, "highlights").empty()) << c.what;
        const auto strokes = face.Lines("highlights");
        ASSERT_FALSE(strokes.empty()) << c.what;
        EXPECT_EQ(strokes[0].color, Rgb(0, 200, 0)) << c.what;
    }
    // Inward by less than the radius stays one shape.
    Face inward;
    inward.design().highlights[1] = {20, 40, 30, -14, Rgb(0, 200, 0)};
    inward.Draw(ScaleScreenProfile());
    EXPECT_EQ(inward.surface.InStage(OpKind::FilledPolygon, "highlights").size(), 1u);
}

TEST(RendererHighlights, ThinnedStrokesSetThePixelsOfTheWholeWalk) {
    // Strokes across the bearing: 2 mm inward from the 16 mm line (radius 1).
    Face face;
    face.design().highlights[2] = {20, 40, 16, -2, Rgb(0, 200, 0)};
    face.Draw(ScaleScreenProfile());
    const auto strokes = face.Lines("highlights");
    ASSERT_FALSE(strokes.empty());
    const auto walk = BandWalk(0.2f, static_cast<float>(40 * 0.01), 16, -2);
    EXPECT_AT(strokes.front().x2, strokes.front().y2, walk.front().x2, walk.front().y2);
    EXPECT_AT(strokes.back().x2, strokes.back().y2, walk.back().x2, walk.back().y2);
    // Fewer strokes, the same pixels.
    EXPECT_LT(strokes.size(), walk.size() / 4);
    EXPECT_EQ(test::PixelsOf(strokes), test::PixelsOf(walk));
}

}  // namespace
}  // namespace tavix
