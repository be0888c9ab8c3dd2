// The wizard's second screen: the opening, each spinner's rule as the user
// clicks its arrows (redraw, or hold at a limit with the label rewritten, a
// changed value always drawn), and "Accept and preview".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "wizard/core/wizard_completion.h"
#include "wizard_fixture.h"

namespace tavix::screens_test {
namespace {

using WizardPart2 = WizardTest;

// The design the first screen makes of empty boxes: plate 75 x 50, bearing
// 5, ceiling 35, title 25, offset 0, 50 ticmarks.
void WizardDefaults(Design& d) {
    // The second step applies the first screen's completion with every box empty, the same as
    // accepting the first screen at once.
    SetDesignDefaults(d);
    ApplyWizardDefaults(d, WizardBoxTexts{});
}

// Row r's value as the design holds it.
float Value(const Design& d, int row) {
    // Rows 0 to 10 follow the second screen's spinner order. The default branch serves row 10 and
    // any other index. Scale 1 is the wizard's working scale (WorkingScale is 1 when the screen
    // opens).
    switch (row) {
        case 0:
            return d.scales[1].BottomToScaleTitle;
        case 1:
            return d.scales[1].BottomToScaleCeiling;
        case 2:
            return d.plate.ActualVirtualOffset;
        case 3:
            return d.style.LabelSpacing;
        case 4:
            return d.style.FontSize;
        case 5:
            return d.style.MajorTicmarkLength;
        case 6:
            return d.style.MinorTicmarkLength;
        case 7:
            return d.style.MajorTicmarkWidth;
        case 8:
            return d.style.MinorTicmarkWidth;
        case 9:
            return d.scales[1].MajorTicmarksEvery;
        default:
            return d.scales[1].LabelsEvery;
    }
}

TEST_F(WizardPart2, OpeningShowsTheValuesAndDrawsInTheScalesColour) {
    // Odd values are prepared so the opening can be seen to reset them: a zero font size becomes
    // 8, and linearity exponent, relative font size and plate style go back to 1, 1 and 0.
    frmWizardPart2* part2 = Open<frmWizardPart2>([](Design& d) {
        WizardDefaults(d);
        d.scales[1].BottomToScaleCeiling = 35.5f;
        d.style.FontSize = 0;
        d.scales[1].ScaleColor = Rgb(0, 0, 200);
        d.scales[1].LinearityExponent = 2;
        d.scales[1].RelativeFontSize = 3;
        d.plate.PlateStyle = 1;
    });
    EXPECT_EQ(part2->windowTitle(), QStringLiteral("Tavix - Design Wizard Part 2"));
    const Design& d = app->design();
    EXPECT_EQ(d.style.FontSize, 8);
    EXPECT_EQ(d.scales[1].LinearityExponent, 1);
    EXPECT_EQ(d.scales[1].RelativeFontSize, 1);
    EXPECT_EQ(d.plate.PlateStyle, 0);
    EXPECT_EQ(app->app().WorkingScale, 1);

    // Labels shown at opening have a leading space for values that are not negative, and a
    // fraction such as 35.5 keeps its decimals.
    const std::vector<std::string> labels = {" 25", " 35.5", " 0", " 6", " 8", " 3",
                                             " 2",  " 4",    " 2", " 5", " 10"};
    // Each row is checked against its WizardAdjustments entry: names, caption, tooltip, the
    // spinner's own bounds and its buddy label.
    for (int r = 0; r < kWizardAdjustments; ++r) {
        const WizardAdjustment& row = WizardAdjustments()[r];
        SCOPED_TRACE(std::string(row.spinner));
        EXPECT_EQ(part2->ValueLabel(r)->Text(), labels[r]);
        EXPECT_EQ(part2->ValueLabel(r)->objectName().toStdString(), row.valueLabel);
        EXPECT_EQ(part2->CaptionLabel(r)->Text(), std::string(row.caption));
        UpDown* spinner = part2->Spinner(r);
        EXPECT_EQ(spinner->objectName().toStdString(), row.spinner);
        EXPECT_EQ(spinner->toolTip().toStdString(), row.tooltip);
        EXPECT_EQ(spinner->Minimum(), row.spinnerMin);
        EXPECT_EQ(spinner->Maximum(), row.spinnerMax);
        EXPECT_EQ(spinner->Buddy(), part2->ValueLabel(r));
        EXPECT_TRUE(spinner->isVisible());
    }

    // One drawing: the plate, scale 1 with its labels in its colour, the title.
    EXPECT_EQ(part2->Drawings(), 1);
    // Every printed text is in the scale's colour. With 50 ticmarks and labels every 10, the
    // labels read 0 to 50 in tens, and the title is printed last.
    const std::vector<RecordedOp> drawing = LastDrawing(part2Face);
    std::vector<std::string> labelTexts;
    for (const RecordedOp& op : drawing) {
        if (op.kind != OpKind::Print) continue;
        EXPECT_EQ(op.color, Rgb(0, 0, 200)) << op.text;
        if (op.stage == "labels") labelTexts.push_back(op.text);
    }
    EXPECT_EQ(labelTexts, (std::vector<std::string>{"0", "10", "20", "30", "40", "50"}));
    EXPECT_EQ(PrintedIn(drawing).back(), "Wizard Title");
    EXPECT_TRUE(part2Face.AllFinite());
}

// Each spinner as the user clicks it: the value stored, the label shown and
// how many times the face was drawn again. A value held at a limit that the
// design already held is not drawn again; a changed value always is.
TEST_F(WizardPart2, EachSpinnerRedrawsWithinItsRuleAndHoldsAtItsLimits) {
    // `redraws` counts face drawings caused by the clicks alone; the opening's own drawing is
    // subtracted.
    struct Case {
        std::string name;
        std::function<void(Design&)> prepare;
        int row;
        int clicks;  // positive up, negative down
        float stored;
        std::string label;
        int redraws;
    };
    // Limits are of two kinds. A rule limit (ceiling from bearing + 1 to 1.5 plate heights, title
    // from -10 to plate height + 10, label spacing within ±50, widths held by each other, major
    // tics every from 2 to the number of ticmarks) holds the value. If the design already held it
    // there, nothing is redrawn and the label keeps its opening text. A spinner's own bound is
    // still redrawn, and its label loses the leading space.
    const std::vector<Case> cases = {
        {"ceiling at the bearing + 1 stays",
         [](Design& d) {
             // Bearing 10 puts the ceiling's floor at 11, which the ceiling already holds.
             d.plate.BottomToBearing = 10;
             d.scales[1].BottomToScaleCeiling = 11;
         },
         1, -1, 11, " 11", 0},
        {"ceiling stepped down onto the bearing + 1 is drawn",
         [](Design& d) {
             d.plate.BottomToBearing = 10;
             d.scales[1].BottomToScaleCeiling = 12;
         },
         1, -1, 11, " 11", 1},
        {"ceiling held at 1.5 plate heights",
         [](Design& d) { d.scales[1].BottomToScaleCeiling = 75; }, 1, +1, 75, " 75", 0},
        {"ceiling up to 1.5 plate heights",
         [](Design& d) { d.scales[1].BottomToScaleCeiling = 74; }, 1, +1, 75, "75", 1},
        {"ceiling between whole numbers steps to the next one",
         [](Design& d) { d.scales[1].BottomToScaleCeiling = 35.5f; }, 1, +1, 36, "36", 1},
        {"title down to -10, then held", [](Design& d) { d.scales[1].BottomToScaleTitle = -9; }, 0,
         -2, -10, "-10", 1},
        {"title held at the plate height + 10",
         [](Design& d) { d.scales[1].BottomToScaleTitle = 60; }, 0, +1, 60, " 60", 0},
        {"offset stays at its spinner's 0", [](Design&) {}, 2, -1, 0, "0", 1},
        {"offset up", [](Design&) {}, 2, +2, 2, "2", 2},
        {"label spacing beyond -50 is held at it and drawn",
         [](Design& d) { d.style.LabelSpacing = -60; }, 3, +1, -50, "-50", 1},
        {"label spacing held at 50", [](Design& d) { d.style.LabelSpacing = 50; }, 3, +1, 50, " 50",
         0},
        {"font size at its spinner's 20", [](Design& d) { d.style.FontSize = 20; }, 4, +1, 20, "20",
         1},
        {"tic lengths: every step drawn, minor longer than major", [](Design&) {}, 6, +3, 5, "5",
         3},
        {"major width down to the minor, then held", [](Design&) {}, 7, -3, 2, " 2", 2},
        {"minor width up to the major, then held", [](Design&) {}, 8, +3, 4, " 4", 2},
        {"major width at its spinner's 20", [](Design& d) { d.style.MajorTicmarkWidth = 20; }, 7,
         +1, 20, "20", 1},
        {"major tics every: down to 2, then held", [](Design&) {}, 9, -4, 2, " 2", 3},
        {"major tics every held at the number of ticmarks",
         [](Design& d) { d.scales[1].MajorTicmarksEvery = 50; }, 9, +1, 50, " 50", 0},
        {"labels every at its spinner's 2", [](Design& d) { d.scales[1].LabelsEvery = 2; }, 10, -1,
         2, "2", 1},
    };
    // Restarting the app for every case keeps one case's design and drawing count out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        frmWizardPart2* part2 = Open<frmWizardPart2>([&](Design& d) {
            WizardDefaults(d);
            c.prepare(d);
        });
        const int before = part2->Drawings();
        // The sign of `clicks` picks the arrow and its size gives the number of clicks.
        for (int i = 0; i < std::abs(c.clicks); ++i)
            ClickArrow(part2->Spinner(c.row), c.clicks > 0);
        EXPECT_FLOAT_EQ(Value(app->design(), c.row), c.stored);
        EXPECT_EQ(part2->ValueLabel(c.row)->Text(), c.label);
        EXPECT_EQ(part2->Drawings() - before, c.redraws);
        EXPECT_TRUE(part2Face.AllFinite());
    }
}

// The face follows the value: one step up of the ceiling raises the arc's
// top by one millimetre, 2 z units.
TEST_F(WizardPart2, TheFaceShowsTheValueTheDesignHolds) {
    frmWizardPart2* part2 = Open<frmWizardPart2>(WizardDefaults);
    // The highest point of the arc is the smallest y among arc-stage lines. With no arc drawn, the
    // result stays at 1e9 and every comparison fails.
    const auto arcTop = [&] {
        float top = 1e9f;
        for (const RecordedOp& op : LastDrawing(part2Face)) {
            if (op.kind == OpKind::Line && op.stage == "arcs") top = std::min({top, op.y1, op.y2});
        }
        return top;
    };
    // For plate width 75, z = 3200 / 75 ≈ 42.67 units per mm, so the plate bottom is at 4300 +
    // 42.67 × 50 ≈ 6433.3. Ceiling 35 puts the arc top near 6433.3 − 2986.7 = 3446.7.
    const float z = 3200.0f / 75.0f;
    const float yBottom = 4300 + z * 50;
    EXPECT_NEAR(arcTop(), yBottom - 2 * z * 35, 1.0f);
    ClickArrow(part2->Spinner(1), true);
    EXPECT_NEAR(arcTop(), yBottom - 2 * z * 36, 1.0f);

    // Stepped down onto the bearing + 1 (bearing 5): held, and drawn there.
    for (int i = 0; i < 40; ++i) ClickArrow(part2->Spinner(1), false);
    // Forty clicks down from 36 would pass the floor; the value stops at bearing 5 + 1 = 6.
    EXPECT_EQ(app->design().scales[1].BottomToScaleCeiling, 6);
    EXPECT_NEAR(arcTop(), yBottom - 2 * z * 6, 1.0f);
}

TEST_F(WizardPart2, AcceptAndPreviewShowsTheFinishedDesign) {
    frmWizardPart2* part2 = Open<frmWizardPart2>(WizardDefaults);
    // Labels every 10 becomes 9. With 50 ticmarks the preview's labels are 0, 9, … 45, so a "10"
    // among them would mean the old value was used.
    ClickArrow(part2->Spinner(10), false);  // labels every 9
    Click(part2->cmdAccept);
    // Settle lets the screen change finish before the preview is looked for.
    Settle();
    EXPECT_EQ(app->Find<frmWizardPart2>(), nullptr);
    frmPreview* preview = Preview();
    ASSERT_NE(preview, nullptr);
    const std::vector<std::string> texts = PrintedIn(LastDrawing(previewFace));
    for (const char* expected : {"Wizard Title", "0", "9", "45"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "10"), texts.end());
}

}  // namespace
}  // namespace tavix::screens_test
