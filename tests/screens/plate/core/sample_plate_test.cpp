// The sample-plate illustration on the recording surface: where the plate,
// holes, bearing and virtual-centre marks, ticmarks, arc, title and labels
// stand on the plate screen's and the wizard's sample, the red marker of
// each illustration topic, and the arrows. Expected positions are worked out
// by hand from the sample's values; the arc points from the pointer ray and
// the arc circle directly, not through the geometry module.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/design.h"
#include "render/recording_surface.h"
#include "screens/plate/core/marker_lines.h"
#include "screens/plate/core/sample_plate.h"

namespace tavix {
namespace {

// A green used nowhere else in the sample, so the plate's fill can be picked out of the recording;
// the wizard test replaces it to show the wizard does not use it.
constexpr std::int32_t kPlateColour = Rgb(10, 200, 30);
// Scale 1's colour: ticmarks, arc and labels are found by filtering on it, and the tabulated case
// negates it.
constexpr std::int32_t kScaleColour = Rgb(0, 0, 160);
// Tolerance for float coordinates read from the surface against the double values worked out here.
constexpr float kNear = 0.02f;
// The plate screen's font size on the reference display.
constexpr float kScreenFontSize = 7.2f;

// Holds a design set to defaults with a few recognisable overrides and one recording surface that
// every Draw in a test reuses.
struct Sample : ::testing::Test {
    std::unique_ptr<Design> design = std::make_unique<Design>();
    // The surface starts in Arial at the screen size, so a text printed in the design's Times New
    // Roman shows that the sample set the design's font while the size stayed.
    RecordingSurface surface{SurfaceFont{"Arial", kScreenFontSize, true}};

    Sample() {
        // Defaults first, then recognisable overrides; DrawArcs and PrintText are kYes so the
        // plate screen draws both the arc and the labels unless a test turns them off.
        SetDesignDefaults(*design);
        design->plate.PlateBackground = kPlateColour;
        design->scales[1].ScaleColor = kScaleColour;
        design->style.FontStyle = "Times New Roman";
        design->style.DrawArcs = kYes;
        design->style.PrintText = kYes;
    }

    // Clears the record first, so Ops, OfKind and Lines see only this drawing. State the surface
    // holds, such as line width and foreground colour, is not reset and carries over between
    // draws. Returns the geometry the drawing used.
    SampleGeometry Draw(SampleVariant variant, int topic = 0) {
        surface.ClearRecord();
        return DrawSamplePlate(surface, *design, variant, topic);
    }

    // The lines of one colour in drawing order; tests index into this, the first 31 scale-colour
    // lines being ticmarks and the next 101 the arc.
    std::vector<RecordedOp> Lines(std::int32_t colour) const {
        return surface.Where([colour](const RecordedOp& op) {
            return op.kind == OpKind::Line && op.color == colour;
        });
    }
};

// Everything the picture shows, without the recording's sequence numbers
// and without state the surface carried in from earlier drawings: each
// operation with its own values and line width, texts with their font.
std::vector<std::string> Picture(const RecordingSurface& surface) {
    std::vector<std::string> out;
    for (const RecordedOp& op : surface.Ops()) {
        std::ostringstream text;
        text << op;
        std::string s = text.str();
        // Drops everything up to the first space, the sequence number, so two drawings made at
        // different times can compare equal.
        s = s.substr(s.find(' ') + 1);
        // Cuts off the bracketed tail; width and font are then appended from the operation's own
        // fields, so the comparison still covers them.
        s = s.substr(0, s.find(" ["));
        s += " width " + std::to_string(op.lineWidth);
        // Only print operations carry a font to compare.
        if (op.kind == OpKind::Print) s += " font " + op.font.name;
        out.push_back(s);
    }
    return out;
}

using marker_lines::ArrowAt;
using marker_lines::ArrowLines;
using marker_lines::ExpectMarker;
using marker_lines::Near;
using Case = marker_lines::MarkerCase;

// The arc point of fraction f by the sample's law: the pointer ray from the
// bearing at angle A meets the circle of radius R about the virtual centre.
struct Expected {
    // x and y are surface coordinates of the arc point; A is the pointer angle in radians before
    // the offset correction, the direction ticmarks and labels are laid along.
    double x, y, A;
};
// X0 is the sample's centre x and yB its bottom edge; 2 * z surface units make one millimetre, 30
// on the plate screen and 60 in the wizard. The defaults are the sample's 30 mm virtual offset and
// 34 mm ceiling.
Expected ArcPoint(double X0, double yB, double z, double f, double offset = 30,
                  double ceiling = 34) {
    // The sample's fixed bearing height of 12 mm above the bottom and its 90 degree deflection.
    const double b = 12, D = 90;
    // The virtual centre lies offset below the bearing, at 12 - 30 = -18 mm, so the radius that
    // reaches the 34 mm ceiling is 34 + 18 = 52 mm.
    const double R = ceiling - b + offset;
    // A runs from 45 degrees at f = 0 through 90, straight up, at f = 0.5 to 135 at f = 1.
    const double A = (90 - D / 2 + D * f) * std::numbers::pi / 180;
    // A2 is the angle of the same point seen from the virtual centre, by the sine rule in the
    // triangle of bearing, virtual centre and arc point. At A = 90 the correction is zero; at A =
    // 45 it is asin(30 * 0.7071 / 52), about 24.1 degrees, so A2 is about 69.1.
    const double A2 = A + std::asin(offset * std::sin(A + std::numbers::pi / 2) / R);
    // Surface y grows downwards, so heights in mm are subtracted from yB; the point's height is
    // the virtual centre's -18 mm plus R sin A2. At f = 0.5 this gives X0 and yB - 2z * 34, the
    // ceiling.
    return {X0 - 2 * z * R * std::cos(A2), yB - 2 * z * (R * std::sin(A2) + b - offset), A};
}

// Each expected value is the fixed sample in millimetres times 2z, 30 units per mm on the plate
// screen and 60 in the wizard. The plate is 75 x 55 mm (2250 x 1650, 4500 x 3300), the holes 20 mm
// either side of the centre and 15 mm up, the bearing 12 mm up (2625 - 360 = 2265), the virtual
// centre 18 mm below the bottom (2625 + 540 = 3165) and the ceiling 34 mm up (2625 - 1020 = 1605).
TEST_F(Sample, SampleValuesPutThePlateHolesBearingAndArcWhereStated) {
    struct Case {
        SampleVariant variant;
        float left, top, right, bottom, holeL, holeR, holeY, bearingY, virtualY, ceilingY;
    };
    const Case cases[] = {
        {SampleVariant::kPlateScreen, 8975, 975, 11225, 2625, 9500, 10700, 2175, 2265, 3165, 1605},
        {SampleVariant::kWizard, 5750, 2850, 10250, 6150, 6800, 9200, 5250, 5430, 7230, 4110},
    };
    for (const Case& c : cases) {
        const SampleGeometry g = SampleGeometryOf(c.variant);
        EXPECT_FLOAT_EQ(g.Left(), c.left);
        EXPECT_FLOAT_EQ(g.Top(), c.top);
        EXPECT_FLOAT_EQ(g.Right(), c.right);
        EXPECT_FLOAT_EQ(g.Bottom(), c.bottom);
        EXPECT_FLOAT_EQ(g.HoleLeftX(), c.holeL);
        EXPECT_FLOAT_EQ(g.HoleRightX(), c.holeR);
        EXPECT_FLOAT_EQ(g.HoleY(), c.holeY);
        EXPECT_FLOAT_EQ(g.BearingY(), c.bearingY);
        EXPECT_FLOAT_EQ(g.VirtualCentreY(), c.virtualY);
        EXPECT_FLOAT_EQ(g.CeilingY(), c.ceilingY);
        // The arc radius is given in millimetres and is the same for both variants: 34 - 12 + 30.
        EXPECT_FLOAT_EQ(g.ArcRadius(), 52);
    }
}

TEST_F(Sample, PlateScreenErasesItsAreaThenDrawsPlateHolesAndCrosses) {
    Draw(SampleVariant::kPlateScreen);
    const auto& ops = surface.Ops();
    ASSERT_GE(ops.size(), 3u);
    // The illustration area first, in the screen's background colour.
    EXPECT_EQ(ops[0].kind, OpKind::FilledBox);
    EXPECT_TRUE(Near(ops[0], 8500, 100, 12000, 4200));
    EXPECT_EQ(ops[0].color, Rgb(0xF0, 0xFF, 0xFF));
    // Then the plate in the design's background colour, with its outline over the same rectangle
    // in a fixed colour.
    EXPECT_EQ(ops[1].kind, OpKind::FilledBox);
    EXPECT_TRUE(Near(ops[1], 8975, 975, 11225, 2625));
    EXPECT_EQ(ops[1].color, kPlateColour);
    EXPECT_EQ(ops[2].kind, OpKind::Box);
    EXPECT_TRUE(Near(ops[2], 8975, 975, 11225, 2625));
    EXPECT_EQ(ops[2].color, Rgb(0xD0, 0xCC, 0xC0));

    const auto circles = surface.OfKind(OpKind::Circle);
    ASSERT_EQ(circles.size(), 4u);
    // The holes 600 units either side of x 10100 at y 2175, then the bearing and the virtual
    // centre on x 10100.
    const float centres[4][2] = {{9500, 2175}, {10700, 2175}, {10100, 2265}, {10100, 3165}};
    // On the plate screen the holes have radius 37.5 and the bearing and virtual-centre marks 48;
    // the wizard's radii are not these doubled.
    const float radii[4] = {37.5f, 37.5f, 48, 48};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(circles[i].x1, centres[i][0]);
        EXPECT_FLOAT_EQ(circles[i].y1, centres[i][1]);
        EXPECT_FLOAT_EQ(circles[i].radius, radii[i]);
        EXPECT_EQ(circles[i].color, kBlack);
    }
    // Each circle is followed by its cross of +-100 units, in black.
    const auto black = Lines(kBlack);
    // Two lines per circle, so the black lines pair up with the circles in order: 2i is the
    // horizontal stroke, 2i + 1 the vertical.
    ASSERT_EQ(black.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        const float x = centres[i][0], y = centres[i][1];
        EXPECT_TRUE(Near(black[2 * i], x - 100, y, x + 100, y));
        EXPECT_TRUE(Near(black[2 * i + 1], x, y - 100, x, y + 100));
    }
}

TEST_F(Sample, WizardSampleIsWhiteWithRedBearingMarksAndErasesNothing) {
    // A background the wizard must not use: its plate comes out white whatever this colour is.
    design->plate.PlateBackground = Rgb(1, 2, 3);
    Draw(SampleVariant::kWizard);
    const auto boxes = surface.OfKind(OpKind::FilledBox);
    ASSERT_EQ(boxes.size(), 1u);  // the plate only: the wizard clears its own area
    EXPECT_TRUE(Near(boxes[0], 5750, 2850, 10250, 6150));
    EXPECT_EQ(boxes[0].color, kWhite);

    const auto circles = surface.OfKind(OpKind::Circle);
    ASSERT_EQ(circles.size(), 4u);
    const float centres[4][2] = {{6800, 5250}, {9200, 5250}, {8000, 5430}, {8000, 7230}};
    // Wizard radii are 56.25 for the holes and 60 for the bearing and virtual centre, and those
    // two are red here where the plate screen draws them black.
    const float radii[4] = {56.25f, 56.25f, 60, 60};
    const std::int32_t colours[4] = {kBlack, kBlack, kRed, kRed};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(circles[i].x1, centres[i][0]);
        EXPECT_FLOAT_EQ(circles[i].y1, centres[i][1]);
        EXPECT_FLOAT_EQ(circles[i].radius, radii[i]);
        EXPECT_EQ(circles[i].color, colours[i]);
    }
    EXPECT_EQ(Lines(kBlack).size(), 8u);  // the crosses stay black
    EXPECT_TRUE(Lines(kRed).empty());     // no marker on the wizard's sample
}

TEST_F(Sample, TicmarksStandOutwardFromTheArcPointsOfTheSampleLaw) {
    struct Case {
        SampleVariant variant;
        // major and minor are the ticmark lengths in mm; 2z turns them into 120 and 75 units on
        // the plate screen and 264 and 165 in the wizard.
        double X0, yB, z, major, minor;
    };
    const Case cases[] = {
        {SampleVariant::kPlateScreen, 10100, 2625, 15, 4, 2.5},
        {SampleVariant::kWizard, 8000, 6150, 30, 4.4, 2.75},
    };
    for (const Case& c : cases) {
        Draw(c.variant);
        const auto ticks = Lines(kScaleColour);
        // At least 31, because the arc's segments follow in the same colour when arcs are on.
        ASSERT_GE(ticks.size(), 31u);
        for (int t = 0; t <= 30; ++t) {
            const Expected p = ArcPoint(c.X0, c.yB, c.z, t / 30.0);
            // Every fifth mark is major, 0, 5, ..., 30, seven in all, the marks the seven labels
            // stand at.
            const bool major = t % 5 == 0;
            const double length = 2 * c.z * (major ? c.major : c.minor);
            const RecordedOp& tick = ticks[t];
            // From the outer end, along A (not A2), to the arc point.
            EXPECT_TRUE(Near(tick, static_cast<float>(p.x - length * std::cos(p.A)),
                             static_cast<float>(p.y - length * std::sin(p.A)),
                             static_cast<float>(p.x), static_cast<float>(p.y)))
                << "mark " << t;
            // Majors are drawn at width 2, minors at 1.
            EXPECT_EQ(tick.lineWidth, major ? 2 : 1) << "mark " << t;
        }
        // The arc point of the middle mark is the top of the arc.
        EXPECT_NEAR(ticks[15].x2, c.X0, kNear);
        EXPECT_NEAR(ticks[15].y2, c.yB - 2 * c.z * 34, kNear);
        // Each arc point lies on the circle about the virtual centre.
        const double yV = c.yB + 2 * c.z * 18;
        for (const RecordedOp& tick : ticks) {
            // 2z * 52 is 1560 units on the plate screen and 3120 in the wizard; the tolerance here
            // is looser than kNear.
            EXPECT_NEAR(std::hypot(tick.x2 - c.X0, tick.y2 - yV), 2 * c.z * 52, 0.05);
        }
    }
}

TEST_F(Sample, ArcIsADotThenHundredSegmentsThroughTheArcPoints) {
    for (const SampleVariant variant : {SampleVariant::kPlateScreen, SampleVariant::kWizard}) {
        const SampleGeometry g = Draw(variant);
        const auto lines = Lines(kScaleColour);
        // 31 ticmarks, then the arc as one dot at f = 0 and 100 segments, 132 scale-colour lines
        // in all.
        ASSERT_EQ(lines.size(), 31u + 101u);
        const std::vector<RecordedOp> arc(lines.begin() + 31, lines.end());
        // The geometry's own X0, bottom and z drive the expected points, so the drawing is checked
        // against the geometry the call reported.
        const Expected first = ArcPoint(g.X0, g.Bottom(), g.z, 0);
        EXPECT_TRUE(Near(arc[0], static_cast<float>(first.x), static_cast<float>(first.y),
                         static_cast<float>(first.x), static_cast<float>(first.y)));
        for (int t = 1; t <= 100; ++t) {
            const Expected p = ArcPoint(g.X0, g.Bottom(), g.z, t / 100.0);
            // Each segment starts where the last one ended, so the arc is one joined path.
            EXPECT_FLOAT_EQ(arc[t].x1, arc[t - 1].x2);
            EXPECT_FLOAT_EQ(arc[t].y1, arc[t - 1].y2);
            EXPECT_NEAR(arc[t].x2, p.x, kNear);
            EXPECT_NEAR(arc[t].y2, p.y, kNear);
        }
        for (const RecordedOp& op : arc) EXPECT_EQ(op.lineWidth, 2);
        // The arc's width 2 is set back to 1 once the arc is done.
        EXPECT_EQ(surface.LineWidth(), 1);
    }
}

TEST_F(Sample, PlateScreenTitleAndLabelsUseTheDesignFontAndMeasuredSizes) {
    Draw(SampleVariant::kPlateScreen);
    const auto prints = surface.OfKind(OpKind::Print);
    ASSERT_EQ(prints.size(), 8u);
    // The title comes first, then the seven labels.
    EXPECT_EQ(prints[0].text, "QWERTY");
    const float titleWidth = RecordingSurface::FakeTextWidth("QWERTY", kScreenFontSize);
    // The title is centred 2 units left of X0, so its left edge is X0 - 2 - width / 2, and it
    // stands 27 mm, 810 units, above the bottom.
    EXPECT_NEAR(prints[0].x1, 10100 - 2 - titleWidth / 2, kNear);
    EXPECT_NEAR(prints[0].y1, 2625 - 30 * 27, kNear);
    for (std::size_t i = 0; i < prints.size(); ++i) {
        EXPECT_EQ(prints[i].font.name, "Times New Roman");
        EXPECT_FLOAT_EQ(prints[i].font.size, kScreenFontSize);  // the screen's size stays
        EXPECT_EQ(prints[i].color, kScaleColour);
        EXPECT_FALSE(prints[i].labelFont.has_value());
    }
    const float height = RecordingSurface::FakeTextHeight(kScreenFontSize);
    for (int i = 1; i <= 7; ++i) {
        // Labels 0, 5, ..., 30 stand at marks 0, 5, ..., 30.
        const int t = 5 * (i - 1);
        const std::string label = std::to_string(t);
        EXPECT_EQ(prints[i].text, label);
        // The anchor 8 mm out along A, then 0.7 of the width left, half the height up.
        const Expected p = ArcPoint(10100, 2625, 15, t / 30.0);
        // 240 units is 8 mm at 30 units per mm, measured back along A from the arc point, outward
        // like the ticmarks.
        const double ax = p.x - 240 * std::cos(p.A), ay = p.y - 240 * std::sin(p.A);
        EXPECT_NEAR(prints[i].x1,
                    ax - 0.7 * RecordingSurface::FakeTextWidth(label, kScreenFontSize), kNear);
        EXPECT_NEAR(prints[i].y1, ay - 0.5 * height, kNear);
    }
    // The "15" label stands straight above the top of the arc.
    EXPECT_NEAR(prints[4].x1, 10100 - 0.7 * 2 * 0.6 * 7.2 * 20, kNear);
    EXPECT_NEAR(prints[4].y1, 1605 - 240 - 0.5 * height, kNear);
}

TEST_F(Sample, WizardTitleAndLabelsAreBlackInMadeFontsAtFixedShifts) {
    Draw(SampleVariant::kWizard);
    const auto prints = surface.OfKind(OpKind::Print);
    ASSERT_EQ(prints.size(), 8u);
    // k is 7.2, the multiplier for the wizard's fixed shifts.
    const float k = 9000 * 0.0008f;
    EXPECT_EQ(prints[0].text, "VOLTS");
    // The title is centred 0.2k = 1.44 units left of X0.
    EXPECT_NEAR(prints[0].x1,
                8000 - 0.2 * k - RecordingSurface::FakeTextWidth("VOLTS", kScreenFontSize) / 2,
                kNear);
    EXPECT_NEAR(prints[0].y1, 6150 - 60 * 49.4, kNear);  // 3186
    for (const RecordedOp& print : prints) {
        EXPECT_EQ(print.color, kBlack);
        ASSERT_TRUE(print.labelFont.has_value());
        // Every wizard text is printed in a made label font of height 14, escapement 2, width 0
        // and an empty face name.
        EXPECT_EQ(print.labelFont->lfHeight, 14);
        EXPECT_EQ(print.labelFont->lfEscapement, 2);
        EXPECT_EQ(print.labelFont->lfWidth, 0);
        EXPECT_EQ(LabelFaceOf(*print.labelFont), "");
    }
    for (int i = 1; i <= 7; ++i) {
        const int t = 5 * (i - 1);
        // Wizard labels carry a leading space.
        EXPECT_EQ(prints[i].text, " " + std::to_string(t));
        const Expected p = ArcPoint(8000, 6150, 30, t / 30.0);
        // The anchor is 60 * 7.2 = 432 units out along A, then shifted 9.45k = 68.04 left and 8.1k
        // = 58.32 up, whatever the text's measured size.
        EXPECT_NEAR(prints[i].x1, p.x - 60 * 7.2 * std::cos(p.A) - 9.45 * k, kNear);
        EXPECT_NEAR(prints[i].y1, p.y - 60 * 7.2 * std::sin(p.A) - 8.1 * k, kNear);
    }
    // Every made font is put back; the foreground is the scale's colour again.
    EXPECT_EQ(surface.Count(OpKind::SelectLabelFont), 8u);
    EXPECT_EQ(surface.Count(OpKind::DeselectLabelFont), 8u);
    EXPECT_FALSE(surface.SelectedLabelFont().has_value());
    EXPECT_EQ(surface.ForeColor(), kScaleColour);
    EXPECT_EQ(surface.LineWidth(), 1);
}

TEST_F(Sample, ArcsAndLabelsSwitchesAndTabulatedColourOnThePlateScreen) {
    design->style.DrawArcs = kNo;
    Draw(SampleVariant::kPlateScreen);
    EXPECT_EQ(Lines(kScaleColour).size(), 31u);  // ticmarks only
    // The labels still print: the two switches act independently.
    EXPECT_EQ(surface.Count(OpKind::Print), 8u);

    design->style.DrawArcs = "y";  // only "Y" draws the arc
    design->style.PrintText = kNo;
    Draw(SampleVariant::kPlateScreen);
    EXPECT_EQ(Lines(kScaleColour).size(), 31u);
    EXPECT_EQ(surface.Count(OpKind::Print), 0u);

    // A tabulated scale 1 is drawn in its colour without the sign.
    design->style.DrawArcs = kYes;
    design->style.PrintText = kYes;
    design->scales[1].ScaleColor = -kScaleColour;
    Draw(SampleVariant::kPlateScreen);
    // With DrawArcs back at kYes the arc returns, and every line carries the colour with its sign
    // removed.
    EXPECT_EQ(Lines(kScaleColour).size(), 31u + 101u);
    for (const RecordedOp& print : surface.OfKind(OpKind::Print))
        EXPECT_EQ(print.color, kScaleColour);
    // The surface is left in the unsigned colour at width 1.
    EXPECT_EQ(surface.ForeColor(), kScaleColour);
    EXPECT_EQ(surface.LineWidth(), 1);

    // The wizard's sample ignores the switches.
    design->style.DrawArcs = kNo;
    design->style.PrintText = kNo;
    Draw(SampleVariant::kWizard);
    EXPECT_EQ(Lines(kScaleColour).size(), 31u + 101u);
    // All eight texts print in the wizard even though PrintText is kNo.
    EXPECT_EQ(surface.Count(OpKind::Print), 8u);
}

TEST_F(Sample, DesignDimensionsNeverChangeTheSample) {
    // Topic 6, the deflection marker, so the red arc about the bearing is covered as well as the
    // plain sample.
    Draw(SampleVariant::kPlateScreen, 6);
    const auto plain = Picture(surface);
    Draw(SampleVariant::kWizard);
    // Both reference pictures are taken on the defaults, before any dimension changes.
    const auto wizardPlain = Picture(surface);

    // Every value the plate boxes accept, and some they never would: an
    // offset far below the bearing makes the design's own arc radius negative.
    PlateSpec& plate = design->plate;
    plate.PlateWidth = 250;
    plate.PlateHeight = 10;
    plate.BottomToBearing = 100000;
    plate.BottomToMountingHoles = -11000;
    plate.HoleSeparation = 0.2f;
    plate.PointerDeflection = 360;
    plate.ActualVirtualOffset = -1e10f;
    plate.PlateStyle = 1;
    FaceStyle& style = design->style;
    style.MinorTicmarkLength = -20;
    style.MajorTicmarkLength = 20;
    style.MinorTicmarkWidth = 30;
    style.MajorTicmarkWidth = 1;
    // NaN and infinity reach the style; AllFinite below checks that none of them gets into a
    // coordinate.
    style.FontSize = std::numeric_limits<float>::quiet_NaN();
    style.LabelSpacing = -200;
    style.ArcWidth = std::numeric_limits<float>::infinity();
    style.LabelRotation = "V";
    design->scales[1].BottomToScaleCeiling = -5;
    design->scales[1].NumberOfTicmarks = 0;
    design->AspectRatio = 0;

    Draw(SampleVariant::kPlateScreen, 6);
    // Identical pictures, line widths and fonts included, so none of the dimensions set above
    // moves anything in the sample.
    EXPECT_EQ(Picture(surface), plain);
    EXPECT_TRUE(surface.AllFinite());
    Draw(SampleVariant::kWizard);
    EXPECT_EQ(Picture(surface), wizardPlain);
    EXPECT_TRUE(surface.AllFinite());
}

// ---------------------------------------------------------------------------
// The marker

TEST_F(Sample, EachTopicDrawsItsExtensionLinesThenItsArrows) {
    // The plate screen's sample: xL 8975, xR 11225, yT 975, yB 2625, X0 10100,
    // holes at x 9500 and 10700, y 2175; bearing 2265; virtual centre 3165;
    // ceiling 1605.
    const Case cases[] = {
        {1,
         {8975, 2625, 8975, 3625},
         {11225, 2625, 11225, 3625},
         {'L', 8975, 3125},
         {'R', 11225, 3125}},
        {2,
         {11225, 975, 11825, 975},
         {11225, 2625, 11825, 2625},
         {'U', 11525, 975},
         {'D', 11525, 2625}},
        {3,
         {10100, 2265, 11100, 2265},
         {10100, 2625, 11100, 2625},
         {'U', 10600, 2625},
         {'D', 10600, 2265}},
        {4,
         {10700, 2175, 11700, 2175},
         {10700, 2625, 11700, 2625},
         {'U', 11200, 2625},
         {'D', 11200, 2175}},
        {5,
         {9500, 2175, 9500, 3175},
         {10700, 2175, 10700, 3175},
         {'L', 9500, 2675},
         {'R', 10700, 2675}},
        {7,
         {10000, 2265, 11000, 2265},
         {10000, 3165, 11000, 3165},
         {'U', 10500, 3165},
         {'D', 10500, 2265}},
        {9,
         {10000, 1620, 11000, 1620},
         {10000, 1520, 11000, 1520},
         {'U', 10500, 1620},
         {'D', 10500, 1520}},
        {10,
         {10000, 1620, 11000, 1620},
         {10000, 1470, 11000, 1470},
         {'U', 10500, 1620},
         {'D', 10500, 1470}},
        {11,
         {10145, 1605, 10145, 605},
         {10220, 1605, 10220, 605},
         {'L', 10220, 1105},
         {'R', 10145, 1105}},
        {12,
         {10055, 1605, 10055, 605},
         {10145, 1605, 10145, 605},
         {'L', 10145, 1105},
         {'R', 10055, 1105}},
        {13,
         {9950, 1460, 10950, 1460},
         {9950, 1280, 10950, 1280},
         {'U', 10450, 1460},
         {'D', 10450, 1280}},
        {14,
         {10100, 1605, 10600, 1605},
         {10100, 1290, 10600, 1290},
         {'U', 10600, 1605},
         {'D', 10600, 1290}},
        {25,
         {10000, 1580, 11000, 1580},
         {10000, 1625, 11000, 1625},
         {'U', 10500, 1625},
         {'D', 10500, 1580}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("topic " + std::to_string(c.topic));
        // Each listed topic reports a marker: two red extension lines and two arrows of three
        // lines each, eight red lines in all.
        EXPECT_TRUE(TopicHasMarker(c.topic));
        Draw(SampleVariant::kPlateScreen, c.topic);
        const auto red = Lines(kRed);
        ExpectMarker(red, c, 2);
        // red.back() below only means something when all eight lines are there, and on an empty
        // list it would be undefined.
        if (red.size() != 8u) continue;
        // The marker is the last thing drawn; the line width is 1 again after it.
        EXPECT_EQ(surface.Ops().back().sequence, red.back().sequence);
        EXPECT_EQ(surface.LineWidth(), 1);
    }
}

TEST_F(Sample, TopicsWithoutAMarkerDrawThePlainSample) {
    Draw(SampleVariant::kPlateScreen, 0);
    const auto plain = Picture(surface);
    EXPECT_TRUE(Lines(kRed).empty());
    // Topics between the marked ones, such as 8, 15 and 24, and out-of-range values down to the
    // 16-bit limits all draw the plain picture.
    for (const int topic : {8, 15, 16, 20, 23, 24, 26, 99, -1, -32768, 32767}) {
        SCOPED_TRACE("topic " + std::to_string(topic));
        EXPECT_FALSE(TopicHasMarker(topic));
        Draw(SampleVariant::kPlateScreen, topic);
        EXPECT_EQ(Picture(surface), plain);
    }
}

TEST_F(Sample, DeflectionTopicDrawsAnArcAboutTheBearingAndThePointerAtBothEnds) {
    Draw(SampleVariant::kPlateScreen, 6);
    const auto red = Lines(kRed);
    // 101 red arc lines (a dot, then 100 segments), then two lines meeting at (10790, 1565) near
    // the arc's end at 135 degrees, then the pointer at both ends.
    ASSERT_EQ(red.size(), 101u + 4u);
    // Radius 32.5 mm about the bearing (10100, 2265), no offset correction.
    const double r = 30 * 32.5;
    for (int t = 0; t <= 100; ++t) {
        // 45 to 135 degrees in steps of 0.9, the sample's 90 degree deflection, without the offset
        // correction ArcPoint applies.
        const double A = (45 + 0.9 * t) * std::numbers::pi / 180;
        const double x = 10100 - r * std::cos(A), y = 2265 - r * std::sin(A);
        EXPECT_NEAR(red[t].x2, x, kNear) << t;
        EXPECT_NEAR(red[t].y2, y, kNear) << t;
        if (t == 0) {
            EXPECT_TRUE(Near(red[0], red[0].x2, red[0].y2, red[0].x2, red[0].y2));  // a dot
        } else {
            EXPECT_FLOAT_EQ(red[t].x1, red[t - 1].x2);
            EXPECT_FLOAT_EQ(red[t].y1, red[t - 1].y2);
        }
    }
    // The middle point is straight above the bearing: 2265 - 975 = 1290.
    EXPECT_NEAR(red[50].y2, 2265 - r, kNear);
    EXPECT_TRUE(Near(red[101], 10560, 1545, 10790, 1565));
    EXPECT_TRUE(Near(red[102], 10645, 1310, 10790, 1565));
    // The pointer from the bearing to each end, 850 units to either side and 865 up.
    EXPECT_TRUE(Near(red[103], 10100, 2265, 9250, 1400));
    EXPECT_TRUE(Near(red[104], 10100, 2265, 10950, 1400));

    // Twice the same; and the next plain sample has its own offset and ceiling.
    const auto first = Picture(surface);
    Draw(SampleVariant::kPlateScreen, 6);
    EXPECT_EQ(Picture(surface), first);
    Draw(SampleVariant::kPlateScreen, 0);
    const auto after = Picture(surface);
    RecordingSurface fresh{SurfaceFont{"Arial", kScreenFontSize, true}};
    DrawSamplePlate(fresh, *design, SampleVariant::kPlateScreen, 0);
    EXPECT_EQ(after, Picture(fresh));
}

TEST(Arrows, EachDrawsItsShaftThenTwoBarbsInRedAndChangesNothingElse) {
    struct Case {
        void (*draw)(Surface&, float, float);
        char kind;
    };
    const Case cases[] = {
        {DrawArrowLeft, 'L'}, {DrawArrowRight, 'R'}, {DrawArrowUp, 'U'}, {DrawArrowDown, 'D'}};
    for (const Case& c : cases) {
        // At the origin and at one other point, to show that the lines move with the anchor.
        for (const auto& [x, y] : {std::pair<float, float>{0, 0}, {5750, 6650}}) {
            RecordingSurface surface;
            // The arrow must draw at this width and leave both the width and this foreground
            // colour as they were.
            surface.SetLineWidth(3);
            surface.SetForeColor(Rgb(1, 2, 3));
            c.draw(surface, x, y);
            const auto expected = ArrowLines({c.kind, x, y});
            const auto& ops = surface.Ops();
            ASSERT_EQ(ops.size(), 3u);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(ops[i].kind, OpKind::Line);
                EXPECT_FALSE(ops[i].continued);
                EXPECT_EQ(ops[i].color, kRed);
                EXPECT_EQ(ops[i].lineWidth, 3);
                EXPECT_TRUE(
                    Near(ops[i], expected[i][0], expected[i][1], expected[i][2], expected[i][3]));
            }
            EXPECT_EQ(surface.ForeColor(), Rgb(1, 2, 3));
            EXPECT_EQ(surface.LineWidth(), 3);
        }
    }
    // Exactly these three lines at the origin.
    RecordingSurface surface;
    DrawArrowLeft(surface, 0, 0);
    // The left arrow has its tip at the anchor and its shaft running 1000 units to the right; the
    // barbs run from 75 along the shaft back to 300, 75 either side.
    EXPECT_TRUE(Near(surface.Ops()[0], 0, 0, 1000, 0));
    EXPECT_TRUE(Near(surface.Ops()[1], 75, 0, 300, -75));
    EXPECT_TRUE(Near(surface.Ops()[2], 75, 0, 300, 75));
}

}  // namespace
}  // namespace tavix
