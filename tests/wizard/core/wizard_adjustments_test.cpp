// The wizard's second screen: its opening and the rule of each of its eleven
// spinners. A value within a rule's limits redraws; a value beyond them is
// held at the limit and the label rewritten, and the face is redrawn
// whenever the design's value changed.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "model/design.h"
#include "model/numbers.h"
#include "render/geometry.h"
#include "wizard/core/wizard_adjustments.h"

namespace tavix {
namespace {

// Rows top to bottom.
enum Row {
    kTitle,
    kCeiling,
    kOffset,
    kSpacing,
    kFont,
    kMajorLength,
    kMinorLength,
    kMajorWidth,
    kMinorWidth,
    kMajorEvery,
    kLabelsEvery
};

// The design the completion leaves with empty boxes: plate 75 x 50, bearing
// 10, ceiling 35, title 25, offset 0, spacing 6, font 8, tic lengths 3 and 2,
// widths 4 and 2, 50 ticmarks, major every 5, labels every 10.
struct Adjust {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    Design& design = state->design;

    Adjust() {
        SetDesignDefaults(design);
        design.plate.PlateHeight = 50;
        design.plate.BottomToBearing = 10;
        design.plate.ActualVirtualOffset = 0;
        design.scales[1].BottomToScaleCeiling = 35;
        design.scales[1].BottomToScaleTitle = 25;
    }
};

struct Adjustments : ::testing::Test, Adjust {};

TEST_F(Adjustments, EachRuleRedrawsWithinItsLimitsAndHoldsBeyondThem) {
    struct Case {
        const char* name;
        int row;
        void (*setup)(Design&);  // the value shown before the click
        const char* caption;     // what the spinner wrote
        float stored;            // the design's value afterwards
        const char* label;       // the rewritten label, or nullptr
        bool redraw;
    };
    const auto none = [](Design&) {};
    const Case cases[] = {
        // Ceiling, bearing 10: at most bearing + 1 holds there.
        {"ceiling 11 down", kCeiling, [](Design& d) { d.scales[1].BottomToScaleCeiling = 11; },
         "10", 11, " 11", false},
        {"ceiling 12 down", kCeiling, [](Design& d) { d.scales[1].BottomToScaleCeiling = 12; },
         "11", 11, " 11", true},  // the design changed: the face follows
        {"ceiling 13 down", kCeiling, [](Design& d) { d.scales[1].BottomToScaleCeiling = 13; },
         "12", 12, nullptr, true},
        {"ceiling 75 up", kCeiling, [](Design& d) { d.scales[1].BottomToScaleCeiling = 75; }, "76",
         75, " 75", false},
        {"ceiling 74 up", kCeiling, [](Design& d) { d.scales[1].BottomToScaleCeiling = 74; }, "75",
         75, nullptr, true},
        // Title: -10 to plate height + 10.
        {"title -9 down", kTitle, [](Design& d) { d.scales[1].BottomToScaleTitle = -9; }, "-10",
         -10, "-10", true},
        {"title -10 down", kTitle, [](Design& d) { d.scales[1].BottomToScaleTitle = -10; }, "-11",
         -10, "-10", false},
        {"title 60 up", kTitle, [](Design& d) { d.scales[1].BottomToScaleTitle = 60; }, "61", 60,
         " 60", false},
        {"title 26", kTitle, none, "26", 26, nullptr, true},
        // Offset: 0 and more.
        {"offset 1", kOffset, none, "1", 1, nullptr, true},
        {"offset -1", kOffset, none, "-1", 0, " 0", false},
        {"offset -1 from 1", kOffset, [](Design& d) { d.plate.ActualVirtualOffset = 1; }, "-1", 0,
         " 0", true},
        // Label spacing: -50 to 50; a value carried over from the first
        // screen comes into range at the first click.
        {"spacing -60 up", kSpacing, [](Design& d) { d.style.LabelSpacing = -60; }, "-59", -50,
         "-50", true},
        {"spacing -60 down", kSpacing, [](Design& d) { d.style.LabelSpacing = -60; }, "-61", -50,
         "-50", true},
        {"spacing 50", kSpacing, none, "50", 50, nullptr, true},
        {"spacing 51", kSpacing, [](Design& d) { d.style.LabelSpacing = 50; }, "51", 50, " 50",
         false},
        // Font size: 2 to 20.
        {"font 12", kFont, none, "12", 12, nullptr, true},
        {"font 21", kFont, [](Design& d) { d.style.FontSize = 20; }, "21", 20, " 20", false},
        {"font 1", kFont, [](Design& d) { d.style.FontSize = 2; }, "1", 2, " 2", false},
        // Tic lengths: every step redraws, a minor longer than the major too.
        {"major length 20", kMajorLength, none, "20", 20, nullptr, true},
        {"minor length 9", kMinorLength, none, "9", 9, nullptr, true},
        // Major width (4, minor 2): down to the minor width.
        {"major width 2", kMajorWidth, none, "2", 2, nullptr, true},
        {"major width 1", kMajorWidth, [](Design& d) { d.style.MajorTicmarkWidth = 2; }, "1", 2,
         " 2", false},
        {"major width 0", kMajorWidth, [](Design& d) { d.style.MajorTicmarkWidth = 1.5f; }, "0", 2,
         " 2", true},
        {"major width 21", kMajorWidth, [](Design& d) { d.style.MajorTicmarkWidth = 20; }, "21", 20,
         " 20", false},
        // Minor width (2, major 4): up to the major width.
        {"minor width 4", kMinorWidth, none, "4", 4, nullptr, true},
        {"minor width 5", kMinorWidth, [](Design& d) { d.style.MinorTicmarkWidth = 4; }, "5", 4,
         " 4", false},
        {"minor width 0", kMinorWidth, none, "0", 1, " 1", true},
        // Major and label spacing: 2 to the number of ticmarks (50), whole.
        {"major every 2", kMajorEvery, none, "2", 2, nullptr, true},
        {"major every 1", kMajorEvery, [](Design& d) { d.scales[1].MajorTicmarksEvery = 2; }, "1",
         2, " 2", false},
        {"major every 51", kMajorEvery, [](Design& d) { d.scales[1].MajorTicmarksEvery = 50; },
         "51", 50, " 50", false},
        {"major every 6.5", kMajorEvery, none, "6.5", 6, nullptr, true},  // half to even
        {"labels every 1", kLabelsEvery, none, "1", 2, " 2", true},
        {"labels every 51", kLabelsEvery, none, "51", 50, " 50", true},
        {"labels every 11", kLabelsEvery, none, "11", 11, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adjust a;
        c.setup(a.design);
        const WizardAdjustmentResult result = AdjustWizardValue(a.design, c.row, c.caption);
        EXPECT_EQ(result.redraw, c.redraw);
        EXPECT_EQ(result.labelRewritten, c.label != nullptr);
        EXPECT_EQ(result.labelText, c.label != nullptr ? c.label : "");
        // The value the design holds, as the label would show it.
        std::string shown = WizardAdjustmentText(a.design, c.row);
        float value = 0;
        ParseNumber(shown, value);
        EXPECT_FLOAT_EQ(value, c.stored);
    }
}

TEST_F(Adjustments, OpeningPreparesTheDesignAndShowsItsValues) {
    design.style.FontSize = 0;
    design.scales[1].LinearityExponent = 2;
    design.scales[1].RelativeFontSize = 1.5f;
    design.scales[1].ScaleColor = -Rgb(0, 0, 200);
    design.plate.PlateStyle = 1;
    design.style.LabelSpacing = 6;
    ViewState view;
    AppState app;
    const WizardAdjustmentOpening opening = OpenWizardAdjustments(design, view, app);
    EXPECT_EQ(design.style.FontSize, 8);
    EXPECT_EQ(app.WorkingScale, 1);
    EXPECT_EQ(design.scales[1].LinearityExponent, 1);
    EXPECT_EQ(design.scales[1].RelativeFontSize, 1);
    EXPECT_EQ(design.plate.PlateStyle, 0);
    EXPECT_FLOAT_EQ(view.DegreesPerRadian, kDegreesPerRadian);
    EXPECT_EQ(opening.foreColor, Rgb(0, 0, 200));
    const std::array<std::string, kWizardAdjustments> labels = {
        " 25", " 35", " 0", " 6", " 8", " 3", " 2", " 4", " 2", " 5", " 10"};
    EXPECT_EQ(opening.labels, labels);

    design.style.FontSize = std::numeric_limits<float>::quiet_NaN();
    OpenWizardAdjustments(design, view, app);
    EXPECT_EQ(design.style.FontSize, 8);
}

TEST_F(Adjustments, RowsAreTheSpinnersTopToBottom) {
    const char* spinners[kWizardAdjustments] = {"UpDown2", "UpDown1",  "UpDown3", "UpDown4",
                                                "UpDown5", "UpDown6",  "UpDown7", "UpDown8",
                                                "UpDown9", "UpDown10", "UpDown11"};
    for (int r = 0; r < kWizardAdjustments; ++r) {
        EXPECT_EQ(WizardAdjustments()[r].spinner, spinners[r]);
    }
    EXPECT_TRUE(WizardAdjustments()[kMajorEvery].whole);
    EXPECT_TRUE(WizardAdjustments()[kLabelsEvery].whole);
    EXPECT_FALSE(WizardAdjustments()[kFont].whole);
}

TEST_F(Adjustments, NothingReachesTheDrawingOutsideTheRules) {
    // Whatever the spinners write, the values a drawing needs positive stay
    // positive and every value stays finite.
    const char* captions[] = {"-1G", "1G", "0", "-0", "abc", "12345678901", "1e10", "-1e10"};
    for (int r = 0; r < kWizardAdjustments; ++r) {
        for (const char* caption : captions) {
            AdjustWizardValue(design, r, caption);
        }
    }
    EXPECT_GE(design.style.FontSize, 2);
    EXPECT_GE(design.style.MajorTicmarkWidth, 1);
    EXPECT_GE(design.style.MinorTicmarkWidth, 1);
    EXPECT_LE(design.style.MinorTicmarkWidth, design.style.MajorTicmarkWidth);
    EXPECT_GE(design.scales[1].MajorTicmarksEvery, 2);
    EXPECT_GE(design.scales[1].LabelsEvery, 2);
    EXPECT_GE(design.plate.ActualVirtualOffset, 0);
    EXPECT_GT(design.scales[1].BottomToScaleCeiling, design.plate.BottomToBearing);
    for (const float v : {design.style.MajorTicmarkLength, design.style.MinorTicmarkLength,
                          design.style.LabelSpacing, design.scales[1].BottomToScaleTitle,
                          design.plate.ActualVirtualOffset}) {
        EXPECT_TRUE(std::isfinite(v));
    }

    const Design before = design;
    EXPECT_FALSE(AdjustWizardValue(design, -1, "5").redraw);
    EXPECT_FALSE(AdjustWizardValue(design, kWizardAdjustments, "5").redraw);
    EXPECT_TRUE(design == before);
}

}  // namespace
}  // namespace tavix
