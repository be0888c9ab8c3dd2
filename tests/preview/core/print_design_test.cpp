// The true-size printout on a recording page: each step's output against
// numbers worked out by hand from the printout's formulas, the repairs, and
// the step-numbered failure messages.
//
// Hand values use the base design below at calibration factors 1:
//   PrintScaleX = PrintScaleY = 28.289 page units per half millimetre;
//   portrait page, PageCenterX = 6000, PageCenterY = 28 x 50 + 1000 = 2400;
//   plate left 6000 - 28.289 x 75 = 3878.325, right 8121.675,
//   top 2400 - 28.289 x 50 = 985.55, bottom 3814.45.
//   D = 90, b = 10, o = 0: A(f) = 45 deg + 90 f deg, A2 = A; scale 1's
//   ceiling 35 gives R = 25 mm.
//   Arc point P = (6000 - 56.578 R cos A2, 3814.45 - 56.578 (R sin A2 + b - o)).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/design.h"
#include "preview/core/print_design.h"
#include "render/geometry.h"
#include "render/recording_page.h"
#include "support/base_design.h"

namespace tavix {
namespace {

using Kind = PageOp::Kind;
namespace step = print_step;

constexpr float kTol = 0.01f;
const char* const kDate = "02/01/2024 10:20";

std::unique_ptr<ProgramState> BaseState() {
    auto state = std::make_unique<ProgramState>();
    Design& d = state->design;
    test::MakeBaseDesign(d, {.plate = {75, 50, 10, 15, 50, 90, 0, 0, Rgb(255, 255, 255)},
                             .style = {2, 2, 3, 4, 1, kYes, "H", kYes, 5, 8, "Arial"},
                             .aspectRatio = 0.75f,
                             .scale = {Rgb(0, 0, 128), "Volts", 30, 35, 0, 50, 4, 2, 4}});
    for (int t = 0; t <= 4; ++t) {
        ComputedTic& row = d.ComputedTics[1][t];
        row.TicDeflection = t / 4.0f;
        row.TicShown = kYes;
        row.LabelShown = kYes;
        row.TicLabel = "";
    }
    d.ComputedTics[1][0].TicLabel = "0";
    d.ComputedTics[1][4].TicLabel = "1,5";
    d.mirror.Mirror = kNo;
    d.graphic.DrawGraphic = kNo;
    state->calibration = {1, 1};
    state->app.DesignPath = "/home/ann/meter.TVX";
    return state;
}

// A picture file of its own in the temporary folder for one test (the
// recording page only asks whether the file exists), removed afterwards.
class PictureFile {
  public:
    PictureFile() {
        std::string name =
            (std::filesystem::temp_directory_path() / "tavix_print_picture_XXXXXX").string();
        const int fd = mkstemp(name.data());
        if (fd >= 0) close(fd);
        path_ = name;
    }
    ~PictureFile() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

PrintDesignResult Print(RecordingPage& page, ProgramState& state) {
    return PrintDesign(page, state, kDate);
}

// The second scale of a two-scale design: ceiling 30 (R = 20), marks inward.
void AddScaleTwo(Design& d) {
    d.NumberOfScales = 2;
    ScaleSpec& s2 = d.scales[2];
    s2 = d.scales[1];
    s2.ScaleColor = Rgb(128, 0, 0);
    s2.ScaleTitle = "Amps";
    s2.BottomToScaleCeiling = 30;
    s2.BottomToScaleTitle = 25;
    for (int t = 0; t <= 4; ++t) d.ComputedTics[2][t] = d.ComputedTics[1][t];
}

std::string Failure(int step) {
    return "We had a problem driving the printer.\r\n\r\nPrintScaleErrorHandler; 1182 ErrorLine: " +
           std::to_string(step);
}

void ExpectLine(const PageOp& op, float x1, float y1, float x2, float y2) {
    EXPECT_NEAR(op.x1, x1, kTol);
    EXPECT_NEAR(op.y1, y1, kTol);
    EXPECT_NEAR(op.x2, x2, kTol);
    EXPECT_NEAR(op.y2, y2, kTol);
}

// ---- Page set-up and calibration ------------------------------------------

TEST(PrintDesignPage, OrientationAndReferencePointFollowThePlateWidth) {
    struct Case {
        float width;
        PageOrientation orientation;
        float centerX;
        float centerY;  // plate height 50
    };
    const Case cases[] = {
        {180.0f, PageOrientation::Portrait, 6000, 2400},
        {180.5f, PageOrientation::Portrait, 6000, 2400},
        {181.0f, PageOrientation::Landscape, 7800, 6000},
        {250.0f, PageOrientation::Landscape, 7800, 6000},
        {75.0f, PageOrientation::Portrait, 6000, 2400},
        // Outside both ranges (only a file gives them): narrow plates take the
        // portrait page, wide ones the landscape page.
        {8.0f, PageOrientation::Portrait, 6000, 2400},
        {300.0f, PageOrientation::Landscape, 7800, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto state = BaseState();
        state->design.plate.PlateWidth = c.width;
        RecordingPage page;
        const PrintDesignResult result = Print(page, *state);
        ASSERT_TRUE(result.ok) << result.messages.front();
        EXPECT_EQ(result.page.orientation, c.orientation);
        EXPECT_EQ(result.page.PageCenterX, c.centerX);
        EXPECT_EQ(result.page.PageCenterY, c.centerY);
        const auto scales = page.OpsOf(Kind::kUserScale);
        ASSERT_EQ(scales.size(), 1u);
        EXPECT_EQ(scales[0].orientation, c.orientation);
        const bool portrait = c.orientation == PageOrientation::Portrait;
        EXPECT_EQ(scales[0].x1, portrait ? 11500 : 15200);
        EXPECT_EQ(scales[0].y1, portrait ? 15200 : 11500);
        EXPECT_EQ(scales[0].x2, 0);
        EXPECT_EQ(scales[0].y2, 0);
        EXPECT_EQ(scales[0].step, portrait ? step::kPortrait : step::kLandscape);
    }
}

TEST(PrintDesignPage, FactorsAreHeldAndStored) {
    struct Case {
        float x, y;
        float heldX, heldY;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 1.0f},  {1.1f, 0.9f, 1.1f, 0.9f},    {0.0f, 0.0f, 0.8f, 0.8f},
        {2.0f, 0.5f, 1.25f, 0.8f}, {-3.0f, 1.26f, 0.8f, 1.25f}, {nan, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        auto state = BaseState();
        state->calibration = {c.x, c.y};
        RecordingPage page;
        const PrintDesignResult result = Print(page, *state);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(state->calibration.CalibrationFactorX, c.heldX);
        EXPECT_EQ(state->calibration.CalibrationFactorY, c.heldY);
        EXPECT_FLOAT_EQ(result.page.PrintScaleX, c.heldX * 28.289f);
        EXPECT_FLOAT_EQ(result.page.PrintScaleY, c.heldY * 28.289f);
    }
}

TEST(PrintDesignPage, StepsRunInTheirOrderAndTheDocumentEndsOnce) {
    auto state = BaseState();
    state->design.plate.PlateStyle = 1;  // no holes: step 347 is left out
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    const std::vector<int> expected = {
        169, 182, 206, 210, 214, 218, 222, 228, 232, 254,  275,  280,  300,  305,  316,  320, 340,
        366, 378, 392, 404, 445, 529, 610, 660, 865, 1016, 1057, 1098, 1140, 1156, 1160, 1164};
    EXPECT_EQ(page.Steps(), expected);
    EXPECT_EQ(page.DocumentsBegun(), 1);
    EXPECT_EQ(page.DocumentsEnded(), 1);
    EXPECT_EQ(page.OpsOf(Kind::kDiscard).size(), 1u);
    EXPECT_EQ(page.OpsOf(Kind::kDiscard)[0].step, step::kDiscard);
    EXPECT_EQ(state->view.DegreesPerRadian, kDegreesPerRadian);
}

// ---- Plate, overlays, holes -------------------------------------------------

TEST(PrintDesignPlate, BackgroundAndCornerMarks) {
    auto state = BaseState();
    state->design.plate.PlateBackground = Rgb(250, 240, 200);
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);

    const auto boxes = page.OpsOf(Kind::kFilledBox, step::kBackground);
    ASSERT_EQ(boxes.size(), 1u);
    // The plate plus 50 page units on every side; no outline.
    ExpectLine(boxes[0], 3828.325f, 935.55f, 8171.675f, 3864.45f);
    EXPECT_EQ(boxes[0].color, Rgb(250, 240, 200));
    EXPECT_TRUE(page.OpsOf(Kind::kBox).empty());

    const auto marks = page.OpsOf(Kind::kLine, step::kCornerMarks);
    ASSERT_EQ(marks.size(), 8u);
    const float l = 3878.325f, r = 8121.675f, t = 985.55f, b = 3814.45f;
    ExpectLine(marks[0], l - 300, t, l - 100, t);
    ExpectLine(marks[1], r + 100, t, r + 300, t);
    ExpectLine(marks[2], l - 300, b, l - 100, b);
    ExpectLine(marks[3], r + 100, b, r + 300, b);
    ExpectLine(marks[4], l, t - 100, l, t - 300);
    ExpectLine(marks[5], l, b + 100, l, b + 300);
    ExpectLine(marks[6], r, t - 100, r, t - 300);
    ExpectLine(marks[7], r, b + 100, r, b + 300);
    for (const PageOp& mark : marks) {
        EXPECT_EQ(mark.pen, 16);
        EXPECT_EQ(mark.color, 1);
    }
}

TEST(PrintDesignPlate, CalibrationStretchesThePlate) {
    // At 1.1 and 0.9 the 75 x 50 mm plate spans 82.5 x 45 mm of paper.
    auto state = BaseState();
    state->calibration = {1.1f, 0.9f};
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    const auto marks = page.OpsOf(Kind::kLine, step::kCornerMarks);
    ASSERT_EQ(marks.size(), 8u);
    const float width = marks[6].x1 - marks[4].x1;   // right edge - left edge
    const float height = marks[2].y1 - marks[0].y1;  // bottom edge - top edge
    EXPECT_NEAR(width, 82.5 * kPageUnitsPerMm, 0.05);
    EXPECT_NEAR(height, 45.0 * kPageUnitsPerMm, 0.05);
}

TEST(PrintDesignPlate, OverlaysFollowTheirFlags) {
    {
        auto state = BaseState();
        RecordingPage page;
        ASSERT_TRUE(Print(page, *state).ok);
        EXPECT_TRUE(page.OpsOf(Kind::kLine, step::kCircleOverlay).empty());
        EXPECT_TRUE(page.OpsOf(Kind::kLine, step::kGridOverlay).empty());
    }
    auto state = BaseState();
    state->view.GridOverlay = 1;
    state->view.CircleOverlay = 1;
    state->calibration = {1.0f, 1.1f};
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);

    const auto grid = page.OpsOf(Kind::kLine, step::kGridOverlay);
    ASSERT_EQ(grid.size(), 4u);
    // Vertical factor 1.1: top 2400 - 31.1179 x 50, bottom 2400 + 31.1179 x 50.
    const float l = 3878.325f, r = 8121.675f, t = 844.105f, b = 3955.895f;
    ExpectLine(grid[0], l, t, r, t);
    ExpectLine(grid[1], l, b, r, b);
    ExpectLine(grid[2], l, t, l, b);
    ExpectLine(grid[3], r, t, r, b);
    for (const PageOp& op : grid) {
        EXPECT_EQ(op.color, Rgb(0, 255, 0));
        EXPECT_EQ(op.pen, 1);
    }

    const auto circle = page.OpsOf(Kind::kLine, step::kCircleOverlay);
    ASSERT_EQ(circle.size(), 101u);
    // i = 0: a dot at (6000 - 2121.675, 2400); i = 25: theta = 1.57,
    // (6000 - 2121.675 cos 1.57, 2400 + 2121.675 sin 1.57) = (5998.31, 4521.67):
    // the horizontal scale in both directions.
    ExpectLine(circle[0], 3878.325f, 2400, 3878.325f, 2400);
    EXPECT_NEAR(circle[25].x2, 5998.31f, 0.02f);
    EXPECT_NEAR(circle[25].y2, 4521.67f, 0.02f);
    EXPECT_EQ(circle[25].color, Rgb(0, 0, 255));
}

TEST(PrintDesignPlate, HolesBearingAndVirtualPivot) {
    auto state = BaseState();
    state->design.plate.ActualVirtualOffset = 30;
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);

    // Holes 25 mm either side: x = 6000 -+ 1414.45; y = 3814.45 - 56.578 x 15.
    const auto circles = page.OpsOf(Kind::kCircle, step::kHoles);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_NEAR(circles[0].x1, 4585.55f, kTol);
    EXPECT_NEAR(circles[1].x1, 7414.45f, kTol);
    EXPECT_NEAR(circles[0].y1, 2965.78f, kTol);
    EXPECT_NEAR(circles[0].x2, 53.0419f, kTol);  // 60 x 28.289 / 32
    EXPECT_EQ(circles[0].pen, 6);
    EXPECT_EQ(circles[0].color, 0);
    const auto crosses = page.OpsOf(Kind::kLine, step::kHoles);
    ASSERT_EQ(crosses.size(), 4u);
    ExpectLine(crosses[0], 4535.55f, 2965.78f, 4635.55f, 2965.78f);
    ExpectLine(crosses[1], 4585.55f, 2915.78f, 4585.55f, 3015.78f);
    EXPECT_EQ(crosses[0].color, Rgb(255, 255, 255));

    // Bearing 10 mm up: 3814.45 - 565.78; pivot 20 mm below it: 3814.45 + 1131.56.
    const auto bearing = page.OpsOf(Kind::kLine, step::kBearingCross);
    ASSERT_EQ(bearing.size(), 2u);
    ExpectLine(bearing[0], 5950, 3248.67f, 6050, 3248.67f);
    ExpectLine(bearing[1], 6000, 3198.67f, 6000, 3298.67f);
    EXPECT_EQ(bearing[0].pen, 3);
    EXPECT_EQ(bearing[0].color, 0);
    const auto pivot = page.OpsOf(Kind::kLine, step::kPivotCross);
    ASSERT_EQ(pivot.size(), 2u);
    ExpectLine(pivot[0], 5950, 4946.01f, 6050, 4946.01f);

    // A Quadrant plate has no holes, but its bearing and pivot are marked.
    auto quadrant = BaseState();
    quadrant->design.plate.PlateStyle = 1;
    RecordingPage page2;
    ASSERT_TRUE(Print(page2, *quadrant).ok);
    EXPECT_TRUE(page2.OpsOf(Kind::kCircle).empty());
    EXPECT_EQ(page2.OpsOf(Kind::kLine, step::kBearingCross).size(), 2u);
    EXPECT_EQ(page2.OpsOf(Kind::kLine, step::kPivotCross).size(), 2u);
}

TEST(PrintDesignPlate, PictureAtTrueSizeThroughTheFactors) {
    PictureFile picture;
    const std::string& file = picture.Path();
    auto state = BaseState();
    GraphicSpec& g = state->design.graphic;
    g.DrawGraphic = kYes;
    g.GraphicFilename = file;
    g.LeftToGraphic = 10;
    g.BottomToGraphic = 40;
    g.GraphicWidth = 20;
    g.GraphicHeight = 5;
    state->calibration = {1.1f, 1.0f};
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    const auto pictures = page.OpsOf(Kind::kPicture, step::kPicture);
    ASSERT_EQ(pictures.size(), 1u);
    // Left edge 6000 - 31.1179 x 75 + 62.2358 x 10; top 3814.45 - 56.578 x 40;
    // 62.2358 x 20 by 56.578 x 5: a millimetre of the picture is one of the
    // plate's, across and down.
    EXPECT_NEAR(pictures[0].x1, 4288.5155f, 0.02f);
    EXPECT_NEAR(pictures[0].y1, 1551.33f, kTol);
    EXPECT_NEAR(pictures[0].x2, 1244.716f, 0.01f);
    EXPECT_NEAR(pictures[0].y2, 282.89f, 0.01f);

    // A picture that cannot be found is left out without a word.
    g.GraphicFilename = "/no/such/picture.bmp";
    RecordingPage page2;
    const PrintDesignResult result = Print(page2, *state);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_TRUE(page2.OpsOf(Kind::kPicture).empty());
    EXPECT_FALSE(page2.OpsOf(Kind::kLine, step::kArc).empty());
}

// ---- Highlights ---------------------------------------------------------------

TEST(PrintDesignHighlights, BandsInUseByPosition) {
    auto state = BaseState();
    Design& d = state->design;
    // New-design bands: ceiling 10, stop 0: not in use.
    // Band 2: one stroke at 20 %, ceiling 30, 2 mm thick.
    d.highlights[2] = {20, 20, 30, 2, Rgb(255, 0, 0)};
    // Band 5 lies on the virtual centre (ceiling = b - o): left out.
    d.highlights[5] = {0, 50, 10, 2, Rgb(0, 255, 0)};
    // Band 10 is in use behind a gap, and band 7 has a ceiling of 0.
    d.highlights[7] = {30, 30, 0, 1, Rgb(0, 0, 200)};
    d.highlights[10] = {40, 40, 20, 1, Rgb(0, 0, 255)};
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    EXPECT_EQ(d.NumberOfHighlights, 4);

    const auto strokes = page.OpsOf(Kind::kLine, step::kHighlights);
    ASSERT_EQ(strokes.size(), 3u);
    // Band 2: A = 63 deg, R = 20: P = (6000 - 1131.56 cos 63, 3814.45 -
    // 56.578 (20 sin 63 + 10)) = (5486.28, 2240.44) -> (5486, 2240); Q is P
    // moved 2 mm outward: (5486 - 113.156 cos 63, 2240 - 113.156 sin 63) =
    // (5434.63, 2139.18) -> (5434, 2139).
    ExpectLine(strokes[0], 5434, 2139, 5486, 2240);
    EXPECT_EQ(strokes[0].color, Rgb(255, 0, 0));
    EXPECT_EQ(strokes[0].pen, 1);
    EXPECT_EQ(strokes[1].color, Rgb(0, 0, 200));
    EXPECT_EQ(strokes[2].color, Rgb(0, 0, 255));
}

TEST(PrintDesignHighlights, StrokesEveryTwoTenThousandthsOfTheDeflection) {
    auto state = BaseState();
    state->design.highlights[1] = {20, 40, 30, 2, Rgb(255, 0, 0)};
    state->design.highlights[2] = {50, 40, 30, 2, Rgb(255, 0, 0)};  // stop below start
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    // 0.2 to 0.4 in single-precision steps of 0.0002: 1000 strokes.
    EXPECT_EQ(page.OpsOf(Kind::kLine, step::kHighlights).size(), 1000u);
}

TEST(PrintDesignHighlights, BandsFarBeyondTheScaleStayBounded) {
    // Only a design file can hold such bands. A band is walked at most from
    // -100 % to 200 % of the deflection, beyond which nothing of it could be
    // on the plate: 0 % to 200 % in steps of 0.02 % is about 10001 strokes,
    // and the mirror's -100 % to 200 % in steps of 0.1 % about 3001 dots per
    // edge.
    auto state = BaseState();
    state->design.highlights[1] = {0, 1e6f, 30, 2, Rgb(255, 0, 0)};
    state->design.mirror = {kYes, -1e6f, 1e6f, 40, 2, 0};
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    EXPECT_NEAR(static_cast<double>(page.OpsOf(Kind::kLine, step::kHighlights).size()), 10001, 2);
    EXPECT_NEAR(static_cast<double>(page.OpsOf(Kind::kLine, step::kMirror).size()), 2 * 3001, 4);
}

// ---- Ticmarks and arcs ----------------------------------------------------------

TEST(PrintDesignMarks, ComputedScaleMarks) {
    auto state = BaseState();
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    const auto marks = page.OpsOf(Kind::kLine, step::kComputedMarks);
    ASSERT_EQ(marks.size(), 5u);
    // Row 0 (major: a label row): A = 45 deg, P = (4999.83, 2248.50) -> (4999, 2248);
    // Q = P + 3 mm outward = (4999 - 169.734 cos 45, 2248 - 169.734 sin 45).
    ExpectLine(marks[0], 4878, 2127, 4999, 2248);
    EXPECT_EQ(marks[0].pen, 9);  // width 4 x 2.4
    // Row 1 (minor): A = 67.5 deg, P = (5458.71, 1941.89) -> (5458, 1941);
    // Q = (5458 - 113.156 cos 67.5, 1941 - 113.156 sin 67.5) = (5414.70, 1836.46).
    ExpectLine(marks[1], 5414, 1836, 5458, 1941);
    EXPECT_EQ(marks[1].pen, 4);  // width 2 x 2.4
    // Row 2 (major, every 2): straight up; cos A is a hair above 0 because
    // DegreesPerRadian is a single: P.x = 5999.99997 -> 5999.
    ExpectLine(marks[2], 5998, 1664, 5999, 1834);
    // Row 4: A = 135 deg: P = (7000.17, 2248.50) -> (7000, 2248).
    ExpectLine(marks[4], 7120, 2127, 7000, 2248);
    for (const PageOp& op : marks) EXPECT_EQ(op.color, Rgb(0, 0, 128));
}

TEST(PrintDesignMarks, EvenScalesPointInward) {
    auto state = BaseState();
    AddScaleTwo(state->design);
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    std::vector<PageOp> scale2;
    for (const PageOp& op : page.OpsOf(Kind::kLine, step::kComputedMarks)) {
        if (op.color == Rgb(128, 0, 0)) scale2.push_back(op);
    }
    ASSERT_EQ(scale2.size(), 5u);
    // Row 1 of scale 2: R = 20, A = 67.5 deg: P = (5566.97, 2203.24) -> (5566, 2203);
    // Q = P + 2 mm inward = (5566 + 43.30, 2203 + 104.54).
    ExpectLine(scale2[1], 5609, 2307, 5566, 2203);
}

TEST(PrintDesignMarks, EachScalesArcFollowsItsMarks) {
    auto state = BaseState();
    AddScaleTwo(state->design);
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    // Scales from the last down: marks of 2, arc of 2, marks of 1, arc of 1.
    std::vector<std::pair<int, std::int32_t>> runs;
    for (const PageOp& op : page.OpsOf(Kind::kLine)) {
        if (op.step != step::kComputedMarks && op.step != step::kArc) continue;
        if (runs.empty() || runs.back() != std::make_pair(op.step, op.color)) {
            runs.emplace_back(op.step, op.color);
        }
    }
    const std::vector<std::pair<int, std::int32_t>> expected = {
        {step::kComputedMarks, Rgb(128, 0, 0)},
        {step::kArc, Rgb(128, 0, 0)},
        {step::kComputedMarks, Rgb(0, 0, 128)},
        {step::kArc, Rgb(0, 0, 128)},
    };
    EXPECT_EQ(runs, expected);

    const auto arcs = page.OpsOf(Kind::kLine, step::kArc);
    ASSERT_EQ(arcs.size(), 202u);  // a dot and 100 segments per scale
    // Scale 1's arc starts with a dot at f = 0 (the row 0 point) and ends at
    // f = 1, each segment continuing from the previous point; pen (1 + 0.5) x 2.4.
    const PageOp& first = arcs[101];
    ExpectLine(first, 4999, 2248, 4999, 2248);
    EXPECT_EQ(first.pen, 3);
    for (std::size_t i = 102; i < arcs.size(); ++i) {
        EXPECT_EQ(arcs[i].x1, arcs[i - 1].x2);
        EXPECT_EQ(arcs[i].y1, arcs[i - 1].y2);
    }
    ExpectLine(arcs.back(), arcs.back().x1, arcs.back().y1, 7000, 2248);
}

TEST(PrintDesignMarks, WhichMarksArePrinted) {
    auto state = BaseState();
    Design& d = state->design;
    // Inner rows at the very ends of the range are not printed; a row not
    // shown is not printed either.
    d.ComputedTics[1][1].TicDeflection = 0.0005f;
    d.ComputedTics[1][3].TicDeflection = 0.9995f;
    d.ComputedTics[1][2].TicShown = kNo;
    d.ComputedTics[1][0].TicDeflection = 0.0f;
    d.ComputedTics[1][4].TicDeflection = 1.0f;
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    EXPECT_EQ(page.OpsOf(Kind::kLine, step::kComputedMarks).size(), 2u);

    // Arcs off: marks only.
    d.style.DrawArcs = kNo;
    RecordingPage page2;
    ASSERT_TRUE(Print(page2, *state).ok);
    EXPECT_TRUE(page2.OpsOf(Kind::kLine, step::kArc).empty());

    // Marks and arc switched off: none of either, but labels and title print.
    d.style.DrawArcs = kYes;
    d.scales[1].PrintTicmarksAndArcs = 1;
    RecordingPage page3;
    ASSERT_TRUE(Print(page3, *state).ok);
    EXPECT_TRUE(page3.OpsOf(Kind::kLine, step::kComputedMarks).empty());
    EXPECT_TRUE(page3.OpsOf(Kind::kLine, step::kArc).empty());
    EXPECT_EQ(page3.OpsOf(Kind::kPrint, step::kHorizontalLabels).size(), 2u);
    EXPECT_EQ(page3.OpsOf(Kind::kPrint, step::kTitles).size(), 1u);
}

TEST(PrintDesignMarks, TabulatedScaleMarks) {
    auto state = BaseState();
    Design& d = state->design;
    ScaleSpec& s1 = d.scales[1];
    s1.ScaleColor = -Rgb(0, 0, 128);
    s1.TabulatedNumberOfTicmarks = 3;
    s1.RelativeFontSize = 0;  // repaired to 1
    d.style.MajorTicmarkWidth = 30;
    const float positions[] = {0.0f, 0.0f, 0.5f, 1.0f};
    for (int t = 0; t <= 3; ++t) {
        TabulatedTic& row = d.TabulatedTics[1][t];
        row.TabulatedDeflection = positions[t];
        row.TabulatedTicShown = kYes;
        row.TabulatedLabelShown = kNo;
        row.TabulatedMajor = t == 2 ? kYes : kNo;
    }
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    EXPECT_EQ(s1.RelativeFontSize, 1);
    // The tabulated marks set no step number of their own: 445 stays.
    const auto marks = page.OpsOf(Kind::kLine, step::kScaleLoop);
    // Row 1 repeats the start (an inner row at an end): not printed.
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].pen, 4);   // minor: 2 x 2.4
    EXPECT_EQ(marks[1].pen, 48);  // major 30, held at 20: 20 x 2.4
    EXPECT_EQ(marks[0].color, Rgb(0, 0, 128));
    ExpectLine(marks[0], 4918, 2167, 4999, 2248);  // row 0, minor 2 mm outward

    // The same width on a computed scale is not held: 30 x 2.4 = 72 dots.
    auto computed = BaseState();
    computed->design.style.MajorTicmarkWidth = 30;
    RecordingPage page2;
    ASSERT_TRUE(Print(page2, *computed).ok);
    EXPECT_EQ(page2.OpsOf(Kind::kLine, step::kComputedMarks)[0].pen, 72);
}

// ---- Labels --------------------------------------------------------------------

TEST(PrintDesignLabels, HorizontalLabelsCentredOnTheirAnchor) {
    auto state = BaseState();
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    const auto labels = page.OpsOf(Kind::kPrint, step::kHorizontalLabels);
    ASSERT_EQ(labels.size(), 2u);  // rows 0 and 4 (labels every 4)
    // Row 0, "0" at 8 points: TW = 95.81, TH = 184 (recording metrics).
    // P = (4999, 2248); X = floor(4999 - 56.578 x 5 cos 45 - 47.90) = 4751;
    // Y = floor(2248 - 282.89 sin 45 - 92) = 1955.
    EXPECT_EQ(labels[0].text, "0");
    EXPECT_EQ(labels[0].x1, 4751);
    EXPECT_EQ(labels[0].y1, 1955);
    // Row 4, "1,5" measured as stored (3 characters, TW 287.42), printed
    // "1.5": P = (7000, 2248); X = floor(7000 + 200.03 - 143.71) = 7056.
    EXPECT_EQ(labels[1].text, "1.5");
    EXPECT_EQ(labels[1].x1, 7056);
    EXPECT_EQ(labels[1].y1, 1955);
    EXPECT_EQ(labels[0].font.size, 8);
    EXPECT_EQ(labels[0].font.name, "Arial");
    EXPECT_EQ(labels[0].color, Rgb(0, 0, 128));
    EXPECT_TRUE(page.OpsOf(Kind::kLabel).empty());
}

TEST(PrintDesignLabels, WhichRowsAreLabelledAndHow) {
    auto state = BaseState();
    Design& d = state->design;
    d.ComputedTics[1][0].LabelShown = kNo;  // a label row not shown
    d.ComputedTics[1][2].TicLabel = "x";    // not a label row (labels every 4)
    d.ComputedTics[1][4].TicLabel = " / ";
    d.scales[1].RelativeFontSize = 1.5f;
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    const auto labels = page.OpsOf(Kind::kPrint, step::kHorizontalLabels);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, " ");  // a "/" label prints as a blank here
    EXPECT_EQ(labels[0].font.size, 12);

    d.style.LabelRotation = "B";
    RecordingPage page2;
    ASSERT_TRUE(Print(page2, *state).ok);
    const auto rotated = page2.OpsOf(Kind::kLabel, step::kRotatedLabels);
    ASSERT_EQ(rotated.size(), 1u);
    EXPECT_EQ(rotated[0].text, "/");  // and as "/" when rotated

    d.style.PrintText = kNo;
    RecordingPage page3;
    ASSERT_TRUE(Print(page3, *state).ok);
    EXPECT_TRUE(page3.OpsOf(Kind::kLabel).empty());
    EXPECT_TRUE(page3.OpsOf(Kind::kPrint, step::kTitles).empty());
    EXPECT_FALSE(page3.OpsOf(Kind::kPrint, step::kFooter).empty());
}

TEST(PrintDesignLabels, RotatedLabelsStandWhereAndAsLargeAsThePreviewShowsThem) {
    auto state = BaseState();
    state->design.style.LabelRotation = "B";
    state->design.style.FontStyle = "Times New Roman";
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    const auto labels = page.OpsOf(Kind::kLabel, step::kRotatedLabels);
    ASSERT_EQ(labels.size(), 2u);
    // Row 0, A = A2 = 45 deg, R = 25, spacing 5, in the marks' frame:
    //  arc point (6000 - 56.578 x 25 cos 45, 3814.45 - 56.578 (25 sin 45 + 10))
    //    = (4999.83, 2248.50); anchor 5 mm out along A: (4799.80, 2048.47).
    // The preview's rule at its drawing scale z = 3200 / 75 = 42.667: "0"
    // measured at z 0.0285 x 8 = 9.728 points, TW 116.50 page units = 116.74
    // layout units, TH 223.74 = 224.20; k = 8:
    //  right -z 0.0011 k (TW sin 45 + TH cos 45) = -90.52 layout units
    //    = -1.0608 mm = -60.02 page units,
    //  down z 0.001 k (TW cos 45 - TH sin 45) = -25.94 = -0.3040 mm = -17.20;
    //  corner (4739.78, 2031.27) -> (4740, 2031).
    EXPECT_EQ(labels[0].x1, 4740);
    EXPECT_EQ(labels[0].y1, 2031);
    EXPECT_EQ(labels[0].text, "0");
    // The preview's font: a cell of z 0.0513 x 8 = 17.510 pixels of 15 / 2z
    // mm (3.0780 mm, 72.709 dots of 1/600 inch), an average character of
    // z 0.0198 x 8 = 6.7584 pixels (1.1880 mm, 28.063 dots).
    EXPECT_NEAR(labels[0].label.lfHeight, 72.709, 1e-3);
    EXPECT_NEAR(labels[0].label.lfWidth, 28.063, 1e-3);
    // 10 (pi/2 - A) x DegreesPerRadian, to the nearest: 450.00001 -> 450; at
    // f = 1 -449.99999 -> -450.
    EXPECT_EQ(labels[0].label.lfEscapement, 450);
    EXPECT_EQ(labels[1].label.lfEscapement, -450);
    EXPECT_EQ(labels[1].text, "1.5");
    EXPECT_EQ(LabelFaceOf(labels[0].label), "Times New Roman");
    EXPECT_EQ(labels[0].color, Rgb(0, 0, 128));
    EXPECT_TRUE(page.OpsOf(Kind::kPrint, step::kHorizontalLabels).empty());
}

TEST(PrintDesignLabels, RotatedLabelsAreSizedByTheirFontSizeWhateverThePlate) {
    // A cell of 0.38475 mm and an average character of 0.1485 mm per point
    // of fs' (the preview's 0.0513 z and 0.0198 z pixels of 15 / 2z mm),
    // on a small plate and a large one alike.
    struct Case {
        float plateWidth;
        float fontSize;
        float relative;
    };
    const Case cases[] = {{75, 8, 1}, {75, 6.0625f, 1}, {75, 8, 1.5f}, {180, 8, 1}, {30, 8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.plateWidth << " mm, " << c.fontSize << " x " << c.relative);
        auto state = BaseState();
        state->design.style.LabelRotation = "B";
        state->design.plate.PlateWidth = c.plateWidth;
        state->design.style.FontSize = c.fontSize;
        state->design.scales[1].RelativeFontSize = c.relative;
        RecordingPage page;
        ASSERT_TRUE(Print(page, *state).ok);
        const auto labels = page.OpsOf(Kind::kLabel);
        ASSERT_FALSE(labels.empty());
        const double points = c.fontSize * c.relative;
        const double mmPerDot = 25.4 / 600;
        EXPECT_NEAR(labels[0].label.lfHeight * mmPerDot, 0.38475 * points, 1e-4);
        EXPECT_NEAR(labels[0].label.lfWidth * mmPerDot, 0.1485 * points, 1e-4);
    }
}

TEST(PrintDesignLabels, VLabelsTurnWithTheCorrectedAngleFromTheirAnchor) {
    // With a virtual offset the corrected angle differs from the pointer
    // angle; "V" labels follow the corrected one and, as on the preview, are
    // not moved from their anchor.
    auto state = BaseState();
    state->design.plate.ActualVirtualOffset = 20;
    state->design.style.LabelRotation = "V";
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    const auto labels = page.OpsOf(Kind::kLabel);
    ASSERT_EQ(labels.size(), 2u);
    // Row 0: A = 45 deg, R = 35 - 10 + 20 = 45;
    // A2 = A + asin(20 cos 45 / 45) = 45 deg + 18.3167 deg = 63.3167 deg:
    // escapement (90 - 63.3167) x 10 = 266.83 -> 267. Row 4:
    // A2 = 135 - 18.3167 = 116.6833 deg: -266.83 -> -267.
    EXPECT_EQ(labels[0].label.lfEscapement, 267);
    EXPECT_EQ(labels[1].label.lfEscapement, -267);
    // The arc point about the virtual centre (6000, 3814.45 - 56.578 (10 - 20))
    // at R = 45 and A2, then 5 mm out along A:
    // x = 6000 - 56.578 (45 cos 63.3167 + 5 cos 45) = 4656.66 -> 4657,
    // y = 4380.23 - 56.578 (45 sin 63.3167 + 5 sin 45) = 1905.33 -> 1905.
    EXPECT_EQ(labels[0].x1, 4657);
    EXPECT_EQ(labels[0].y1, 1905);
}

// ---- Titles, texts, mirror, footer ------------------------------------------

TEST(PrintDesignTexts, TitlesCentredOrAtTheQuadrantPositions) {
    auto state = BaseState();
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    const auto titles = page.OpsOf(Kind::kPrint, step::kTitles);
    ASSERT_EQ(titles.size(), 1u);
    // "Volts" at 8 points is 479.03 units wide: x = floor(6000 - 0.018 x
    // 28.289 x 479.03 + 0.5) = 5756; y = floor(2400 + 28.289 (50 - 60)) = 2117.
    EXPECT_EQ(titles[0].text, "Volts");
    EXPECT_EQ(titles[0].x1, 5756);
    EXPECT_EQ(titles[0].y1, 2117);
    EXPECT_EQ(titles[0].font.size, 8);

    auto quadrant = BaseState();
    Design& d = quadrant->design;
    d.plate.PlateStyle = 1;
    d.NumberOfScales = 5;
    for (int s = 2; s <= 5; ++s) d.scales[s] = d.scales[1];
    RecordingPage page2;
    ASSERT_TRUE(Print(page2, *quadrant).ok);
    const auto qtitles = page2.OpsOf(Kind::kPrint, step::kTitles);
    ASSERT_EQ(qtitles.size(), 5u);
    // Half the plate is 2121.675 units: 0.8, 0.4, 0.4 and 0.2 of it left of
    // the centre, then a centred title.
    EXPECT_EQ(qtitles[0].x1, std::floor(6000 - 0.8 * 2121.675 + 0.5));
    EXPECT_EQ(qtitles[1].x1, std::floor(6000 - 0.4 * 2121.675 + 0.5));
    EXPECT_EQ(qtitles[2].x1, std::floor(6000 - 0.4 * 2121.675 + 0.5));
    EXPECT_EQ(qtitles[3].x1, std::floor(6000 - 0.2 * 2121.675 + 0.5));
    EXPECT_EQ(qtitles[4].x1, 5756);
}

TEST(PrintDesignTexts, FreeTextsByPositionAndFooterInBlack) {
    auto state = BaseState();
    Design& d = state->design;
    d.texts[1] = {"Made by Ann", 10, 5, 1, -Rgb(255, 0, 0), " Courier New "};
    d.texts[2] = {"/", 10, 5, 1, 0, "Arial"};
    d.texts[3] = {"", 0, 0, 1, 0, "Arial"};
    // After a gap, and the last visited: green. It is printed, not dropped.
    d.texts[4] = {"after a gap", 0, 0, 1, Rgb(0, 128, 0), "Arial"};
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    EXPECT_EQ(d.NumberOfTexts, 3);  // counted, yet every text to the last is printed
    const auto texts = page.OpsOf(Kind::kPrint, step::kTexts);
    ASSERT_EQ(texts.size(), 3u);  // the "/" prints nothing
    // x = floor(3878.325 + 565.78 + 0.5) = 4444; y = floor(2400 + 28.289 x 40 + 0.5) = 3532.
    EXPECT_EQ(texts[0].text, "Made by Ann");
    EXPECT_EQ(texts[0].x1, 4444);
    EXPECT_EQ(texts[0].y1, 3532);
    EXPECT_EQ(texts[0].font.name, "Courier New");
    EXPECT_EQ(texts[0].color, Rgb(255, 0, 0));
    EXPECT_EQ(texts[1].text, "");
    EXPECT_EQ(texts[2].text, "after a gap");

    const auto footer = page.OpsOf(Kind::kPrint, step::kFooter);
    ASSERT_EQ(footer.size(), 2u);
    EXPECT_EQ(footer[0].text, kDate);
    EXPECT_NEAR(footer[0].x1, 4078.325f, kTol);
    EXPECT_NEAR(footer[0].y1, 4454.45f, kTol);
    EXPECT_EQ(footer[1].text, "/home/ann/meter.TVX");
    EXPECT_NEAR(footer[1].y1, 4694.45f, kTol);
    for (const PageOp& op : footer) {
        EXPECT_EQ(op.color, 0);
        EXPECT_EQ(op.font, (SurfaceFont{"Arial", 8, false}));
    }
}

TEST(PrintDesignTexts, MirrorBandDots) {
    auto state = BaseState();
    MirrorBand& m = state->design.mirror;
    m = {kYes, 10, 20, 40, 2, -Rgb(10, 20, 30)};
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    const auto dots = page.OpsOf(Kind::kLine, step::kMirror);
    // 10 % to 20 % in single-precision steps of 0.1: 100 dots per edge.
    ASSERT_EQ(dots.size(), 200u);
    // Outer edge first, radius 41 - 10 = 31 mm; at 10 %: A = 54 deg:
    // (6000 - 56.578 x 31 cos 54, 3814.45 - 56.578 (31 sin 54 + 10)), not rounded.
    const double a = 54.0 * std::numbers::pi / 180.0;
    EXPECT_NEAR(dots[0].x1, 6000 - 56.578 * 31 * std::cos(a), 0.05);
    EXPECT_NEAR(dots[0].y1, 3814.45 - 56.578 * (31 * std::sin(a) + 10), 0.05);
    EXPECT_EQ(dots[0].x1, dots[0].x2);
    EXPECT_EQ(dots[0].pen, 5);
    EXPECT_EQ(dots[0].color, -Rgb(10, 20, 30));  // as stored
    // Inner edge: radius 29 mm.
    EXPECT_NEAR(dots[100].x1, 6000 - 56.578 * 29 * std::cos(a), 0.05);

    m.MirrorStart = 0;
    m.MirrorStop = 100;
    RecordingPage page2;
    ASSERT_TRUE(Print(page2, *state).ok);
    EXPECT_EQ(page2.OpsOf(Kind::kLine, step::kMirror).size(), 2002u);
}

TEST(PrintDesignTexts, RepairsWrittenBack) {
    auto state = BaseState();
    AddScaleTwo(state->design);
    state->design.scales[1].RelativeFontSize = 0;
    state->design.scales[2].RelativeFontSize = -1;
    state->design.scales[2].PrintTicmarksAndArcs = 1;  // repaired by the label step
    RecordingPage page;
    ASSERT_TRUE(Print(page, *state).ok);
    EXPECT_EQ(state->design.scales[1].RelativeFontSize, 1);
    EXPECT_EQ(state->design.scales[2].RelativeFontSize, 1);
    EXPECT_EQ(state->design.style.FontSize, 8);
    EXPECT_EQ(state->design.style.LabelSpacing, 5);
}

// ---- Failures ------------------------------------------------------------------

TEST(PrintDesignFailures, DesignValuesThatCannotBePrintedNameTheirStep) {
    struct Case {
        const char* what;
        void (*change)(Design&);
        int step;
    };
    const Case cases[] = {
        {"computed scale on the virtual centre",
         [](Design& d) { d.scales[1].BottomToScaleCeiling = 10; }, 529},
        {"tabulated first scale on the virtual centre",
         [](Design& d) {
             d.scales[1].ScaleColor = -1;
             d.scales[1].BottomToScaleCeiling = 10;
             d.scales[1].TabulatedNumberOfTicmarks = 0;
             d.TabulatedTics[1][0].TabulatedTicShown = kYes;
         },
         445},
        {"tabulated scale after a computed one",
         [](Design& d) {
             AddScaleTwo(d);
             d.scales[1].ScaleColor = -1;
             d.scales[1].BottomToScaleCeiling = 10;
             d.scales[1].TabulatedNumberOfTicmarks = 0;
             d.TabulatedTics[1][0].TabulatedTicShown = kYes;
         },
         610},
        {"arc only on the virtual centre",
         [](Design& d) {
             d.scales[1].BottomToScaleCeiling = 10;
             for (int t = 0; t <= 4; ++t) d.ComputedTics[1][t].TicShown = kNo;
         },
         610},
        {"horizontal labels on the virtual centre",
         [](Design& d) {
             d.scales[1].BottomToScaleCeiling = 10;
             d.scales[1].PrintTicmarksAndArcs = 1;
         },
         865},
        {"rotated labels on the virtual centre",
         [](Design& d) {
             d.scales[1].BottomToScaleCeiling = 10;
             d.scales[1].PrintTicmarksAndArcs = 1;
             d.style.LabelRotation = "B";
         },
         660},
        {"labels every 0 with marks", [](Design& d) { d.scales[1].LabelsEvery = 0; }, 529},
        {"major every 0 with marks", [](Design& d) { d.scales[1].MajorTicmarksEvery = 0; }, 529},
        {"labels every 0 without marks",
         [](Design& d) {
             d.scales[1].LabelsEvery = 0;
             d.scales[1].PrintTicmarksAndArcs = 1;
         },
         865},
        {"last row beyond the table", [](Design& d) { d.scales[1].NumberOfTicmarks = 361; }, 529},
        {"tabulated last row beyond the table",
         [](Design& d) {
             d.scales[1].ScaleColor = -1;
             d.scales[1].TabulatedNumberOfTicmarks = 400;
         },
         445},
        {"more scales than the storage", [](Design& d) { d.NumberOfScales = 13; }, 445},
        {"mirror edge on the virtual centre",
         [](Design& d) { d.mirror = {kYes, 10, 20, 11, 2, 0}; }, 1098},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto state = BaseState();
        c.change(state->design);
        RecordingPage page;
        const PrintDesignResult result = Print(page, *state);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.lastStep, c.step);
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0], Failure(c.step));
        // What was drawn is printed: the document ends once, nothing after the step.
        EXPECT_EQ(page.DocumentsEnded(), 1);
        EXPECT_TRUE(page.OpsOf(Kind::kPrint, step::kFooter).empty());
        EXPECT_FALSE(page.OpsOf(Kind::kLine, step::kCornerMarks).empty());
        EXPECT_EQ(state->design.style.FontSize, 8);
    }
}

TEST(PrintDesignFailures, APrinterThatRefusesToStart) {
    for (float width : {75.0f, 200.0f}) {
        auto state = BaseState();
        state->design.plate.PlateWidth = width;
        RecordingPage page;
        page.RefuseToBegin();
        const PrintDesignResult result = Print(page, *state);
        EXPECT_FALSE(result.ok);
        const int step = width < 181 ? step::kPortrait : step::kLandscape;
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0], Failure(step));
        EXPECT_TRUE(page.Drawings().empty());

        // The program goes on: the next printout on a working printer prints.
        page.RefuseToBegin(false);
        EXPECT_TRUE(Print(page, *state).ok);
        EXPECT_EQ(page.DocumentsEnded(), 1);
    }
}

TEST(PrintDesignFailures, APrinterThatStopsDuringTheMirrorBand) {
    auto state = BaseState();
    state->design.mirror = {kYes, 10, 20, 40, 2, 0};
    RecordingPage probe;
    ASSERT_TRUE(Print(probe, *state).ok);
    const auto drawings = probe.Drawings();
    int firstMirror = 0;
    while (drawings[firstMirror].step != step::kMirror) ++firstMirror;

    RecordingPage page;
    page.FailAtDrawing(firstMirror + 10);
    const PrintDesignResult result = Print(page, *state);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages.at(0), Failure(1098));
    // Everything before the band, and its first nine dots, are printed.
    EXPECT_EQ(page.DocumentsEnded(), 1);
    EXPECT_EQ(page.OpsOf(Kind::kLine, step::kMirror).size(), 9u);
    EXPECT_EQ(page.OpsOf(Kind::kLine, step::kArc).size(), 101u);
}

TEST(PrintDesignFailures, APrinterFailureInThePictureIsReportedAfterIt) {
    PictureFile picture;
    const std::string& file = picture.Path();
    auto state = BaseState();
    state->design.graphic.DrawGraphic = kYes;
    state->design.graphic.GraphicFilename = file;
    RecordingPage probe;
    ASSERT_TRUE(Print(probe, *state).ok);
    const auto drawings = probe.Drawings();
    int paint = 0;
    while (drawings[paint].kind != Kind::kPicture) ++paint;

    // The picture step keeps its own failure quiet; the printer fails again
    // in the step after it.
    RecordingPage page;
    page.FailAtDrawing(paint + 1);
    const PrintDesignResult result = Print(page, *state);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages.at(0), Failure(340));
}

}  // namespace
}  // namespace tavix
