/*
 * Tests the special-scale menu rules and the shared entry helpers. It covers how long a table each
 * special screen takes before refusing a scale, which stored tables a screen lists, and how
 * reverting turns a tabulated scale back into a computed one. It also covers the undo point that
 * Ignore restores, and how NumberEntry, RefusedLabelMessage and LabelValue read typed text.
 */
#include "special/core/setup.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/design_file.h"
#include "special/core/design_fixture.h"
#include "special/core/entry.h"
#include "special/core/ohmmeter.h"

namespace tavix {
namespace {

TEST(SpecialScaleMenu, RefusesTablesLongerThanTheScreenHolds) {
    const struct {
        SpecialScreen screen;
        bool tabulated;
        int last;
        bool refused;
    } cases[] = {
        {SpecialScreen::kArbitrary, true, 30, false},
        {SpecialScreen::kArbitrary, true, 31, true},
        {SpecialScreen::kArbitrary, false, 46, false},  // not loaded: nothing to cut
        {SpecialScreen::kOhmmeter, true, 29, false},
        {SpecialScreen::kOhmmeter, true, 30, true},
        // A computed scale's rows in memory (an S-meter table of 115 rows
        // that was reverted) are not its table: never refused.
        {SpecialScreen::kOhmmeter, false, 30, false},
        {SpecialScreen::kOhmmeter, false, 114, false},
        {SpecialScreen::kLog, false, 33, false},
        {SpecialScreen::kLog, false, 114, false},
        {SpecialScreen::kLog, true, 33, false},
        {SpecialScreen::kLog, true, 34, true},
        {SpecialScreen::kDecibel, true, 360, false},
        {SpecialScreen::kVswr, true, 360, false},
        {SpecialScreen::kSmeter, true, 360, false},
    };
    // The limits are on the last row index: arbitrary 30, ohmmeter 29 and log 33, so 31, 30 and 34
    // are refused, while the decibel, VSWR and S-meter screens pass even at 360. Only a tabulated
    // scale, one with a negative color, is refused, and the check leaves the design unchanged.
    for (const auto& c : cases) {
        auto design = NewDesign();
        design->scales[2].ScaleColor = c.tabulated ? -1 : 1;
        design->scales[2].TabulatedNumberOfTicmarks = static_cast<std::int16_t>(c.last);
        const Design before = *design;
        const auto message = TableTooLongMessage(*design, 2, c.screen);
        EXPECT_EQ(message.has_value(), c.refused) << static_cast<int>(c.screen) << " " << c.last;
        EXPECT_EQ(*design, before);
    }
    auto design = NewDesign();
    design->scales[2].ScaleColor = -1;
    design->scales[2].TabulatedNumberOfTicmarks = 46;
    // The message counts rows as the last index plus one, so 46 gives 47.
    EXPECT_EQ(TableTooLongMessage(*design, 2, SpecialScreen::kOhmmeter).value(),
              "The table of scale # 2 has 47 rows, more than the 30 that the ohmmeter screen can "
              "hold.\r\n\r\nThe table is left as it is. Choose another kind of special scale, or "
              "another scale.");
}

TEST(SpecialScaleMenu, WhichStoredTableAScreenTakes) {
    const struct {
        SpecialScreen screen;
        bool tabulated;
        int last;
        bool holds;
    } cases[] = {
        {SpecialScreen::kArbitrary, true, 30, true},  {SpecialScreen::kArbitrary, false, 3, false},
        {SpecialScreen::kOhmmeter, true, 29, true},   {SpecialScreen::kOhmmeter, false, 29, true},
        {SpecialScreen::kOhmmeter, false, 30, false}, {SpecialScreen::kOhmmeter, true, -1, true},
        {SpecialScreen::kLog, true, 33, true},        {SpecialScreen::kLog, false, 33, true},
        {SpecialScreen::kLog, false, 114, false},     {SpecialScreen::kDecibel, true, 11, false},
    };
    // The arbitrary screen takes only tabulated tables. The ohmmeter screen takes tabulated ones,
    // an empty one (-1) included, and computed ones up to row 29. The log screen takes computed
    // ones up to row 33 but not 114. The decibel screen does not take a tabulated 11-row table.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.screen)) + " " + std::to_string(c.last));
        auto design = NewDesign();
        design->scales[2].ScaleColor = c.tabulated ? -1 : 1;
        design->scales[2].TabulatedNumberOfTicmarks = static_cast<std::int16_t>(c.last);
        EXPECT_EQ(ScreenHoldsStoredTable(*design, 2, c.screen), c.holds);
    }
    EXPECT_FALSE(ScreenHoldsStoredTable(*NewDesign(), 13, SpecialScreen::kLog));
}

TEST(SpecialScaleMenu, RevertMakesTheScaleComputedAndKeepsItsRows) {
    const struct {
        std::int32_t before, after;
    } cases[] = {
        {-255, 255},
        {255, 255},
        {0, 0},
        {-1, 1},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}};
    // Reverting makes the color its absolute value: -255 gives 255, and a positive or zero color
    // stays. The lowest int32, which has no positive counterpart, becomes the highest. Rows and
    // count are kept, and a color of 0 counts as not tabulated.
    for (const auto& c : cases) {
        auto design = NewDesign();
        design->scales[3].ScaleColor = c.before;
        design->scales[3].TabulatedNumberOfTicmarks = 12;
        design->TabulatedTics[3][5].TabulatedLabel = "kept";
        Design expected = *design;
        expected.scales[3].ScaleColor = c.after;
        RevertToStandardScale(*design, 3);
        EXPECT_EQ(*design, expected) << c.before;
        EXPECT_FALSE(design->scales[3].IsTabulated());
    }
}

TEST(SpecialScaleMenu, WorkingScaleCaption) {
    EXPECT_EQ(WorkingScaleCaption(3), "Working with scale # 3");
    EXPECT_EQ(WorkingScaleCaption(10), "Working with scale # 10");
}

TEST(SetupProtocol, PreviewThenIgnoreGivesBackTheScaleAsItWas) {
    auto design = NewDesign();
    design->scales[1].LinearityExponent = 2.5f;
    // The undo point is taken before the screen opens. Restore must give back the exact design,
    // including the linearity exponent of 2.5 that became 1 once the ohmmeter list was stored.
    UndoPoint undo;
    undo.Take(*design);  // what WriteBackup keeps besides the file
    const Design before = *design;
    OhmmeterScreen screen = OpenOhmmeterScale(*design, 1);
    StoreOhmList(*design, 1, screen);  // Preview marks the scale
    EXPECT_TRUE(design->scales[1].IsTabulated());
    EXPECT_EQ(design->scales[1].LinearityExponent, 1);
    ASSERT_TRUE(undo.Restore(*design));  // Ignore
    EXPECT_EQ(*design, before);
}

TEST(NumberEntryTest, EachEntryReadsItsOwnText) {
    // A constructed entry reports its given value until Read parses the text. A text the parser
    // cannot take, here eleven characters, leaves the last value; surrounding spaces are ignored,
    // and an empty text reads 0.
    NumberEntry entry("4.7k", 3);
    EXPECT_EQ(entry.Value(), 3);
    EXPECT_EQ(entry.Read(), 4700);
    EXPECT_EQ(entry.text, "4.7k");  // the box keeps what was typed
    entry.text = "12345678901";     // too long for the parser: the value stays
    EXPECT_EQ(entry.Read(), 4700);
    entry.text = " 2 ";
    EXPECT_EQ(entry.Read(), 2);
    entry.text = "";
    EXPECT_EQ(entry.Read(), 0);
}

TEST(NumberEntryTest, AShownTextStandsForItsValueUntilItIsEdited) {
    NumberEntry entry;
    const float odd = 0.50000006f;  // seven digits name another float
    // Show keeps a value with its text, and while the text is unedited Read returns that float
    // rather than parsing the seven-digit text.
    entry.Show(odd, "0.5000001");
    EXPECT_EQ(entry.Read(), odd);
    EXPECT_EQ(entry.Read(), odd);
    entry.text = "0.5000001 ";  // edited, even to the same number
    // Any edit makes Read parse the text, so with the added space the result is no longer the
    // shown value.
    EXPECT_NE(entry.Read(), odd);
    entry.text = "0.5000001";  // once edited, the text is read
    EXPECT_EQ(entry.Read(), 0.5000001f);
}

TEST(LabelEntry, RefusesWhatTheDesignFileCannotKeep) {
    // Only a backslash or a CR or LF makes a label refused; a blank and "/" pass.
    EXPECT_EQ(RefusedLabelMessage("1.5k"), std::nullopt);
    EXPECT_EQ(RefusedLabelMessage(" "), std::nullopt);
    EXPECT_EQ(RefusedLabelMessage("/"), std::nullopt);
    EXPECT_EQ(RefusedLabelMessage("a\\b"), std::string(kBackslashLabelMessage));
    EXPECT_EQ(RefusedLabelMessage("\\"), std::string(kBackslashLabelMessage));
    EXPECT_EQ(RefusedLabelMessage("two\nlines"), std::string(kLineBreakLabelMessage));
    EXPECT_EQ(RefusedLabelMessage("cr\r"), std::string(kLineBreakLabelMessage));
}

TEST(LabelEntry, LabelValue) {
    const struct {
        const char* label;
        float value;
    } cases[] = {{"+3", 3},
                 {"-5", -5},
                 {" 0", 0},
                 {"1.5", 1.5f},
                 {"10x", 10},
                 {"S9", 0},
                 {"", 0},
                 {"+", 0},
                 {".5", 0.5f},
                 {"2e3", 2000},
                 {"2e", 2},
                 {"1,5", 1},
                 {"1e999", std::numeric_limits<float>::max()},
                 {"-1e999", -std::numeric_limits<float>::max()},
                 {"1e-999", 0}};
    // LabelValue reads a leading signed number and ignores the rest: "10x" is 10, "2e" is 2 and
    // "1,5" is 1. Text with no leading number gives 0. Overflow clamps to the float maximum with
    // its sign, and underflow gives 0.
    for (const auto& c : cases) EXPECT_EQ(LabelValue(c.label), c.value) << c.label;
}

}  // namespace
}  // namespace tavix
