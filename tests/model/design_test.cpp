/*
 * Checks how the design model fills and copies its values. Start-up values are compared with
 * new-design defaults, and the defaults are shown to leave fields they do not set untouched. Rgb
 * packing, MarkSpecialScale's sign marking on a scale or on a design slot, and LoadWorkingCopy's
 * rebuild of the text copy are checked as well. Each case builds its own state, so no case depends
 * on another.
 */
#include "model/design.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace tavix {
namespace {

// Start-up values fill both the design and the view, while defaults fill only the design; each
// pair of expectations below puts the two tables side by side.
TEST(DesignValues, StartupDiffersFromNewDesignWhereTheTablesSay) {
    auto startup = std::make_unique<ProgramState>();
    SetStartupValues(startup->design, startup->view);
    auto fresh = std::make_unique<ProgramState>();
    SetDesignDefaults(fresh->design);

    const Design& a = startup->design;
    const Design& b = fresh->design;
    EXPECT_EQ(a.plate.BottomToBearing, 15);
    EXPECT_EQ(b.plate.BottomToBearing, 10);
    EXPECT_EQ(a.plate.PointerDeflection, 90);
    EXPECT_EQ(b.plate.PointerDeflection, 99);
    EXPECT_EQ(a.style.FontSize, 6);
    EXPECT_EQ(b.style.FontSize, 8);
    EXPECT_FLOAT_EQ(a.AspectRatio, 0.8f);
    EXPECT_FLOAT_EQ(b.AspectRatio, 0.75f);
    // Start-up scales 7..10 keep colour 0 and zero counts; new designs fill all ten.
    EXPECT_EQ(a.scales[6].ScaleColor, 1);
    EXPECT_EQ(a.scales[7].ScaleColor, 0);
    EXPECT_EQ(a.scales[1].NumberOfTicmarks, 0);
    EXPECT_EQ(b.scales[10].ScaleColor, 1);
    // In both scale 1 and scale 10 the ceiling sits 5 above the title (35/30 and 80/75).
    EXPECT_EQ(b.scales[1].BottomToScaleCeiling, 35);
    EXPECT_EQ(b.scales[1].BottomToScaleTitle, 30);
    EXPECT_EQ(b.scales[10].BottomToScaleCeiling, 80);
    EXPECT_EQ(b.scales[10].BottomToScaleTitle, 75);
    EXPECT_EQ(a.texts[8].LeftToText, 10);
    EXPECT_EQ(a.texts[9].LeftToText, 0);
    EXPECT_EQ(startup->view.LabelFaceName, "Arial");
}

TEST(DesignValues, StartupCarriesTheIdentityCorrectionCurve) {
    auto state = std::make_unique<ProgramState>();
    SetStartupValues(state->design, state->view);
    auto fresh = std::make_unique<Design>();
    SetDesignDefaults(*fresh);
    // The whole correction block is compared with operator==, so points, pairs and slopes all come
    // from the same table in both paths.
    EXPECT_EQ(state->design.correction, fresh->correction);
    EXPECT_EQ(state->design.correction.NumberOfCorrectionPoints, 7);
    EXPECT_EQ(state->design.correction.CorrectionPairs[3], 0.15f);
    EXPECT_EQ(state->design.correction.CorrectionSlopes[6], 1.0f);
}

TEST(DesignValues, DefaultsLeaveWhatTheyDoNotName) {
    auto design = std::make_unique<Design>();
    design->style.FontStyle = "Times New Roman";
    design->graphic.GraphicFilename = "C:\\PIC.JPG";
    design->graphic.DrawGraphic = "Y";
    // Aggregate order puts Mirror first, MirrorStart second and MirrorColor last; only the flag is
    // expected to be reset.
    design->mirror = {"Y", 10, 90, 40, 3, Rgb(1, 2, 3)};
    design->ComputedTics[5][7].TicShown = "N";
    design->deleted.DeletedTicCount[5] = 1;
    design->deleted.DeletedTics[5][1] = 7;
    design->scales[11].ScaleColor = 9;
    // Afterwards, DrawGraphic, the mirror flag and TicShown are reset, while font style, file
    // name, deleted tics and scale 11 keep what was set here.
    SetDesignDefaults(*design);
    EXPECT_EQ(design->style.FontStyle, "Times New Roman");
    EXPECT_EQ(design->graphic.GraphicFilename, "C:\\PIC.JPG");
    EXPECT_EQ(design->graphic.DrawGraphic, "N");
    EXPECT_EQ(design->mirror.Mirror, "N");
    EXPECT_EQ(design->mirror.MirrorStart, 10);
    EXPECT_EQ(design->mirror.MirrorColor, Rgb(1, 2, 3));
    EXPECT_EQ(design->ComputedTics[5][7].TicShown, "Y");
    EXPECT_EQ(design->deleted.DeletedTicCount[5], 1);
    EXPECT_EQ(design->deleted.DeletedTics[5][1], 7);
    EXPECT_EQ(design->scales[11].ScaleColor, 9);
}

// Red occupies bits 0–7 and blue bits 16–23, so pure red is 0xff and pure blue 0xff0000.
TEST(DesignValues, ColoursKeepRedInTheLowByte) {
    EXPECT_EQ(Rgb(255, 0, 0), 0x0000ff);
    EXPECT_EQ(Rgb(0, 0, 255), 0xff0000);
    EXPECT_EQ(BlueOf(Rgb(1, 2, 3)), 3);
}

// A positive colour is negated, and 0 becomes -1 because it has no sign. A negative colour,
// including int32 min (whose negation would overflow), is left unchanged.
TEST(MarkSpecialScale, MakesTheColourNegativeOnce) {
    const struct {
        std::int32_t before;
        std::int32_t after;
    } cases[] = {
        {0, -1},  // 0 cannot carry the sign
        {1, -1},
        {Rgb(255, 0, 0), -Rgb(255, 0, 0)},
        {-Rgb(0, 0, 255), -Rgb(0, 0, 255)},  // already marked: unchanged
        {-1, -1},
        {std::numeric_limits<std::int32_t>::max(), -std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        ScaleSpec scale;
        scale.ScaleColor = c.before;
        MarkSpecialScale(scale);
        EXPECT_EQ(scale.ScaleColor, c.after) << c.before;
        // After marking, every case counts as tabulated, whatever colour it started with.
        EXPECT_TRUE(scale.IsTabulated());
    }
}

TEST(MarkSpecialScale, TouchesOnlyTheNamedScale) {
    auto design = std::make_unique<Design>();
    SetDesignDefaults(*design);
    // Once scale 3 is restored from this copy, whole-design equality proves no other field moved.
    const Design before = *design;
    MarkSpecialScale(*design, 3);
    EXPECT_EQ(design->scales[3].ScaleColor, -1);
    design->scales[3] = before.scales[3];
    EXPECT_EQ(*design, before);
    // Numbers outside the storage change nothing.
    MarkSpecialScale(*design, -1);
    // Both -1 and one past kLastScaleSlot fall outside the scale storage and must be ignored.
    MarkSpecialScale(*design, kLastScaleSlot + 1);
    EXPECT_EQ(*design, before);
}

// Every screen and drawing that shows the texts takes its copy from the
// design the same way: texts 1 to 10 whole, counted, and nothing left over
// from the copy's last use (a width measured then, a text in slot 0).
TEST(LoadWorkingCopy, TakesTheTextsAfresh) {
    auto design = std::make_unique<Design>();
    SetDesignDefaults(*design);
    design->texts[1] = TextItem{"VOLTS", 12.5f, -4, 0.5f, Rgb(0, 0, 200), "Courier New"};
    design->texts[10] = TextItem{"DC", 1, 2, 3, Rgb(9, 8, 7), "Arial"};
    TextWorkingCopy copy;
    copy.WorkTextString[0] = "left over";
    copy.WorkTextString[2] = "left over";
    copy.WorkTextCount = 7;
    copy.TextWidthMm[1] = 33;
    // The stale slot 0 and 2 strings, the count of 7 and the measured width all have to be cleared
    // by the load.
    LoadWorkingCopy(*design, copy);

    TextWorkingCopy expected;
    expected.WorkTextString[1] = "VOLTS";
    expected.WorkLeftToText[1] = 12.5f;
    expected.WorkBottomToText[1] = -4;
    expected.WorkTextRelativeSize[1] = 0.5f;
    expected.WorkTextColor[1] = Rgb(0, 0, 200);
    expected.WorkTextString[10] = "DC";
    expected.WorkLeftToText[10] = 1;
    expected.WorkBottomToText[10] = 2;
    expected.WorkTextRelativeSize[10] = 3;
    expected.WorkTextColor[10] = Rgb(9, 8, 7);
    // The defaults give empty texts 2 to 9 a relative size of 1, and the copy carries that over.
    for (int k = 2; k <= 9; ++k) expected.WorkTextRelativeSize[k] = 1;  // the defaults'
    // The count is 2, matching the only two texts that hold a string: 1 and 10.
    expected.WorkTextCount = 2;
    EXPECT_EQ(copy, expected);
}

}  // namespace
}  // namespace tavix
