/*
 * Tests the ohmmeter special scale. OhmmeterLaw turns a resistance and a midscale resistance into
 * a deflection. The OhmmeterScreen functions drive a list of up to 30 rows through a fixed order
 * of entry: typing the midscale enables the resistance box, typing a resistance enables Compute, a
 * successful compute enables Add, and adding clears the entry and enables Accept. StoreOhmList
 * writes the list into the design as a tabulated scale, and OpenOhmmeterScale lists a stored
 * table. Refusals return a message and leave the list as it was.
 */
#include "special/core/ohmmeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/design_file.h"
#include "special/core/decibel.h"
#include "special/core/design_fixture.h"

namespace tavix {
namespace {

// Scale index used by the tests that open or store a design.
constexpr int kScale = 5;

// The screen as the user leaves it after typing both boxes, with a type.
OhmmeterScreen Entered(OhmScaleType type, const std::string& midscale,
                       const std::string& resistance) {
    OhmmeterScreen screen;
    // The type is set first, then each text followed by its change handler, the order the enabling
    // needs. The screen is not opened from a design, so its list starts empty.
    ChooseOhmScaleType(screen, type);
    screen.midscale.text = midscale;
    OhmMidscaleChanged(screen);
    screen.resistance.text = resistance;
    OhmResistanceChanged(screen);
    return screen;
}

TEST(OhmmeterLaw, WorkedValuesOfBothTypes) {
    const struct {
        const char* resistance;
        const char* fullScale;  // "Zero ohms at full scale"
        const char* zeroAtZero;
    } cases[] = {{"0", "1", "0"},        {"1000", ".5", ".5"},
                 {"3000", ".25", ".75"}, {"500", ".66667", ".33333"},
                 {"1k", ".5", ".5"},     {"-500", "2", "-1"}};
    // With midscale 1000 the full-scale law is 1/(R/1000 + 1): 3000 gives .25 and 500 gives 1/1.5
    // = .66667, and the other type is 1 minus that, .75 and .33333. R = 0 gives full deflection,
    // and "1k" reads as 1000. -500 gives 2 and -1, so results outside 0 to 1 are not refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resistance);
        OhmmeterScreen a = Entered(OhmScaleType::kZeroOhmsAtFullScale, "1000", c.resistance);
        EXPECT_EQ(ComputeOhmDeflection(a), std::nullopt);
        EXPECT_EQ(a.deflectionText, c.fullScale);
        EXPECT_EQ(a.resultCaption, std::string("Deflection:  ") + c.fullScale);
        OhmmeterScreen b = Entered(OhmScaleType::kZeroAtZeroDeflection, "1000", c.resistance);
        EXPECT_EQ(ComputeOhmDeflection(b), std::nullopt);
        EXPECT_EQ(b.deflectionText, c.zeroAtZero);
    }
    // Each step in single precision: R / Rm, plus 1, the reciprocal.
    const float q = 700.0f / 3300.0f;
    EXPECT_EQ(OhmmeterLaw(OhmScaleType::kZeroOhmsAtFullScale, 3300, 700), 1.0f / (q + 1.0f));
    EXPECT_EQ(OhmmeterLaw(OhmScaleType::kZeroAtZeroDeflection, 3300, 700),
              1.0f - 1.0f / (q + 1.0f));
}

TEST(OhmmeterLaw, EntriesWithoutADeflectionAreRefused) {
    const struct {
        OhmScaleType type;
        const char* midscale;
        const char* resistance;
        const char* message;
    } cases[] = {
        {OhmScaleType::kNone, "1000", "500", kOhmNoTypeMessage},
        {OhmScaleType::kZeroOhmsAtFullScale, "0", "500", kOhmZeroMidscaleMessage},
        {OhmScaleType::kZeroOhmsAtFullScale, "", "500", kOhmZeroMidscaleMessage},
        {OhmScaleType::kZeroAtZeroDeflection, "ohms", "500", kOhmZeroMidscaleMessage},
        {OhmScaleType::kZeroOhmsAtFullScale, "1000", "-1000", kOhmMinusMidscaleMessage},
        {OhmScaleType::kZeroAtZeroDeflection, "4.7k", "-4700", kOhmMinusMidscaleMessage},
        {OhmScaleType::kZeroAtZeroDeflection, "-3", "3", kOhmMinusMidscaleMessage},
    };
    // Each case fails before any deflection. The causes are no type chosen, a midscale that reads
    // as 0 (an empty or non-numeric text included), or a resistance equal to minus the midscale,
    // where R/Rm + 1 is 0; -3 with 3 hits that too. A refusal keeps the old deflection text,
    // clears the caption and leaves Add disabled. The type frame is tinted only when no type is
    // set, and AddOhmRow then adds nothing and reports nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        OhmmeterScreen screen = Entered(c.type, c.midscale, c.resistance);
        screen.deflectionText = "earlier";
        EXPECT_EQ(ComputeOhmDeflection(screen), std::string(c.message));
        EXPECT_EQ(screen.deflectionText, "earlier");
        EXPECT_EQ(screen.resultCaption, "");
        EXPECT_FALSE(screen.addEnabled);
        EXPECT_EQ(screen.typeTinted, c.type == OhmScaleType::kNone);
        EXPECT_EQ(AddOhmRow(screen), std::nullopt);
        EXPECT_TRUE(screen.rows.empty());
    }
}

TEST(OhmmeterScreenTest, TheOrderOfEntryIsKeptByEnabling) {
    auto design = NewDesign();
    // A freshly opened scale has everything past the midscale box disabled.
    OhmmeterScreen screen = OpenOhmmeterScale(*design, kScale);
    EXPECT_FALSE(screen.resistanceEnabled);
    EXPECT_FALSE(screen.computeEnabled);
    EXPECT_FALSE(screen.addEnabled);
    EXPECT_FALSE(screen.acceptEnabled);
    screen.midscale.text = "1000";
    OhmMidscaleChanged(screen);
    EXPECT_TRUE(screen.resistanceEnabled);
    screen.resistance.text = "4.7k";
    OhmResistanceChanged(screen);
    EXPECT_TRUE(screen.computeEnabled);
    // Add stays off until a compute succeeds.
    EXPECT_FALSE(screen.addEnabled);

    // No type yet: the frame is tinted until a type is chosen.
    EXPECT_EQ(ComputeOhmDeflection(screen), std::string(kOhmNoTypeMessage));
    EXPECT_TRUE(screen.typeTinted);
    // Choosing a type clears the tint, and the same entries then compute.
    ChooseOhmScaleType(screen, OhmScaleType::kZeroAtZeroDeflection);
    EXPECT_FALSE(screen.typeTinted);
    EXPECT_EQ(ComputeOhmDeflection(screen), std::nullopt);
    EXPECT_TRUE(screen.addEnabled);

    // The new row follows the opened row 0. With midscale 1000, 4.7k gives 1 − 1000/5700 = .82456,
    // kept both as text and as a float. The row has tic " 1", is minor and takes the typed text as
    // its label.
    EXPECT_EQ(AddOhmRow(screen), std::nullopt);
    ASSERT_EQ(screen.LastListRow(), 1);  // the fresh scale's row 0, then this one
    EXPECT_EQ(screen.rows[1], (OhmRow{" 1", ".82456", 0.82456f, false, "4.7k"}));
    // After adding, the entry is cleared and Compute and Add are off until the next resistance is
    // typed; Accept turns on.
    EXPECT_EQ(screen.resistance.text, "");
    EXPECT_EQ(screen.resultCaption, "");
    EXPECT_FALSE(screen.computeEnabled);
    EXPECT_FALSE(screen.addEnabled);
    EXPECT_TRUE(screen.acceptEnabled);

    // Ignore empties the entry; "Compute deflection" is enabled by its change.
    screen.resistance.text = "10k";
    OhmResistanceChanged(screen);
    ComputeOhmDeflection(screen);
    IgnoreOhmEntry(screen);
    EXPECT_EQ(screen.resistance.text, "");
    EXPECT_EQ(screen.resultCaption, "");
    EXPECT_FALSE(screen.addEnabled);
    EXPECT_TRUE(screen.computeEnabled);
    // With Add disabled the call adds nothing and returns no message, so the list still ends at
    // row 1.
    EXPECT_EQ(AddOhmRow(screen), std::nullopt);
    EXPECT_EQ(screen.LastListRow(), 1);
}

TEST(OhmmeterScreenTest, TheListHoldsThirtyRows) {
    auto design = NewDesign();
    OhmmeterScreen screen = OpenOhmmeterScale(*design, kScale);
    ChooseOhmScaleType(screen, OhmScaleType::kZeroOhmsAtFullScale);
    screen.midscale.text = "50";
    OhmMidscaleChanged(screen);
    // The opened row 0 plus 29 additions fill rows 0 to 29, the 30 rows the list holds.
    for (int r = 1; r <= 29; ++r) {
        screen.resistance.text = std::to_string(r * 10);
        OhmResistanceChanged(screen);
        ASSERT_EQ(ComputeOhmDeflection(screen), std::nullopt);
        ASSERT_EQ(AddOhmRow(screen), std::nullopt);
    }
    EXPECT_EQ(screen.LastListRow(), 29);
    screen.resistance.text = "1000";
    OhmResistanceChanged(screen);
    ComputeOhmDeflection(screen);
    const OhmmeterScreen full = screen;
    // A 31st row is refused with the full message and nothing changes: the rows, the entry text
    // and the caption stay, and Add remains enabled.
    EXPECT_EQ(AddOhmRow(screen), std::string(kOhmListFullMessage));
    EXPECT_EQ(screen.rows, full.rows);
    EXPECT_EQ(screen.resistance.text, "1000");
    EXPECT_EQ(screen.resultCaption, full.resultCaption);
    EXPECT_TRUE(screen.addEnabled);
    // Deleting row 29 here returns kOhmDeleteLastMessage, and the list keeps all 30 rows.
    EXPECT_EQ(DeleteOhmRow(screen, 29), std::string(kOhmDeleteLastMessage));
    EXPECT_EQ(screen.LastListRow(), 29);
}

TEST(OhmmeterScreenTest, ALabelTheFileCannotKeepIsRefused) {
    // The text computes, but its backslash cannot be kept as a label in the design file, so
    // AddOhmRow refuses it and leaves the text for editing.
    OhmmeterScreen screen = Entered(OhmScaleType::kZeroOhmsAtFullScale, "1000", "2k\\x");
    ASSERT_EQ(ComputeOhmDeflection(screen), std::nullopt);
    EXPECT_EQ(AddOhmRow(screen), std::string(kBackslashLabelMessage));
    EXPECT_TRUE(screen.rows.empty());
    EXPECT_EQ(screen.resistance.text, "2k\\x");
}

TEST(OhmmeterScreenTest, DeletedRowsTakeTheRowsBelowWithTheirNumbers) {
    // Rows built by hand: tic texts 0 to 5, labels R0 to R5, and only row 4 major.
    OhmmeterScreen screen;
    for (int i = 0; i <= 5; ++i) {
        screen.rows.push_back({std::to_string(i), "." + std::to_string(i), i / 10.0f, i == 4,
                               "R" + std::to_string(i)});
    }
    // Deleting row 3 moves rows 4 and 5 up without renumbering their tic texts, so the numbers
    // read 0, 1, 2, 4, 5, and row 3 now carries R4's label and major flag.
    EXPECT_EQ(DeleteOhmRow(screen, 3), std::nullopt);
    ASSERT_EQ(screen.LastListRow(), 4);
    const char* numbers[] = {"0", "1", "2", "4", "5"};
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(screen.rows[i].tic, numbers[i]);
    EXPECT_TRUE(screen.rows[3].major);
    EXPECT_EQ(screen.rows[3].label, "R4");
    EXPECT_EQ(DeleteOhmRow(screen, 9), std::nullopt);  // beyond the list: nothing
    EXPECT_EQ(screen.LastListRow(), 4);

    auto design = NewDesign();
    // Storing writes the list's last index, 4, as the count. Row 3 becomes deflection 0.4 and
    // label R4 with all three flags Y. The color 1 is negated to -1.
    StoreOhmList(*design, kScale, screen);
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 4);
    EXPECT_EQ(design->TabulatedTics[kScale][3], (TabulatedTic{0.4f, "R4", "Y", "Y", "Y"}));
    EXPECT_EQ(design->scales[kScale].ScaleColor, -1);
    EXPECT_TRUE(screen.acceptEnabled);
}

TEST(OhmmeterScreenTest, AnEmptyListStoresNoRowsAndReadsBackEmpty) {
    auto design = NewDesign();
    OhmmeterScreen screen = OpenOhmmeterScale(*design, kScale);
    // A fresh scale opens listing one row 0 at deflection 0 with an empty label.
    ASSERT_EQ(screen.LastListRow(), 0);
    EXPECT_EQ(screen.rows[0], (OhmRow{"0", "0", 0, false, ""}));
    // Row 0 in the design is set shown and major before the empty list is stored, so the reread
    // below checks that a count of -1 hides it.
    design->TabulatedTics[kScale][0] = {1, "0", "Y", "Y", "Y"};
    EXPECT_EQ(DeleteOhmRow(screen, 0), std::nullopt);
    EXPECT_EQ(screen.LastListRow(), -1);
    StoreOhmList(*design, kScale, screen);
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, -1);
    // The file keeps a row 0 whatever the count: it must not come back shown.
    design->NumberOfScales = kScale;
    auto reread = NewDesign();
    // The design is written out as file text and read into a fresh design, which must succeed.
    const std::string text = DesignFileText(*design, "empty.TVX", FileTimestamp{});
    ASSERT_TRUE(ReadDesignText(*reread, text, "empty.TVX").ok);
    EXPECT_EQ(reread->TabulatedTics[kScale][0].TabulatedTicShown, "N");
    EXPECT_EQ(reread->TabulatedTics[kScale][0].TabulatedLabelShown, "N");
}

TEST(OhmmeterScreenTest, OpeningListsAStoredTableThatStoresBackUnchanged) {
    auto design = NewDesign();
    DecibelFields decibel;
    decibel.count.text = "10";
    // A decibel table of count 10 gives rows 0 to 10. Rows are then altered to test opening: a
    // hidden label, a "/" label, a deflection one float above 0.5 and a tiny one.
    GenerateDecibelTable(*design, kScale, decibel);
    design->TabulatedTics[kScale][1].TabulatedLabelShown = "N";
    design->TabulatedTics[kScale][2].TabulatedLabel = "/";
    design->TabulatedTics[kScale][3].TabulatedDeflection = std::nextafter(0.5f, 1.0f);
    design->TabulatedTics[kScale][4].TabulatedDeflection = 3.0e-9f;
    design->scales[kScale].LinearityExponent = 2;
    // Opening changes the design: it resets LinearityExponent to 1 and rewrites the "/" label as a
    // blank.
    OhmmeterScreen screen = OpenOhmmeterScale(*design, kScale);
    EXPECT_EQ(design->scales[kScale].LinearityExponent, 1);
    EXPECT_EQ(design->TabulatedTics[kScale][2].TabulatedLabel, " ");
    ASSERT_EQ(screen.LastListRow(), 10);
    EXPECT_EQ(screen.rows[10].tic, "10");
    // Deflections show up to seven significant digits, and very small ones in exponent form, such
    // as 3E-9.
    EXPECT_EQ(screen.rows[1].deflection, "0.8912509");
    EXPECT_EQ(screen.rows[4].deflection, "3E-9");
    EXPECT_TRUE(screen.rows[0].major);
    // Major flags come from the stored table: row 0 is major and row 1 is not.
    EXPECT_FALSE(screen.rows[1].major);
    EXPECT_EQ(screen.rows[5].label, "-5");
    const Design before = *design;
    // Storing back keeps every deflection float, including the one just above 0.5, and every major
    // flag. It writes both shown flags as Y for each listed row, row 1's hidden label included.
    StoreOhmList(*design, kScale, screen);
    for (int t = 0; t <= 10; ++t) {
        const TabulatedTic& row = design->TabulatedTics[kScale][t];
        EXPECT_EQ(row.TabulatedDeflection, before.TabulatedTics[kScale][t].TabulatedDeflection);
        EXPECT_EQ(row.TabulatedTicShown, "Y");
        EXPECT_EQ(row.TabulatedLabelShown, "Y");
        EXPECT_EQ(row.TabulatedMajor, before.TabulatedTics[kScale][t].TabulatedMajor);
    }
    // Beyond the list nothing changes.
    EXPECT_EQ(design->TabulatedTics[kScale][11], before.TabulatedTics[kScale][11]);
}

// The rows a computed scale still holds (a reverted S-meter scale's 115) are
// listed only when the list holds them whole; the list then opens empty.
TEST(OhmmeterScreenTest, AComputedScalesRowsTheListCannotHoldAreNotListed) {
    const struct {
        bool tabulated;
        int last;
        int listed;
    } cases[] = {{false, 114, -1}, {false, 30, -1}, {false, 29, 29}, {true, 29, 29}};
    // A positive color is a computed scale and a negative one tabulated. A computed scale's rows
    // are listed only when the last index is at most 29; with 30 or 114 the list opens empty and
    // row 0 keeps its "/" label. Listed rows have "/" rewritten to a blank.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tabulated) + " " + std::to_string(c.last));
        auto design = NewDesign();
        design->scales[kScale].ScaleColor = c.tabulated ? -3 : 3;
        design->scales[kScale].TabulatedNumberOfTicmarks = static_cast<std::int16_t>(c.last);
        for (int t = 0; t <= c.last; ++t)
            design->TabulatedTics[kScale][t] = {0.5f, "/", "Y", "Y", "Y"};
        OhmmeterScreen screen = OpenOhmmeterScale(*design, kScale);
        EXPECT_EQ(screen.LastListRow(), c.listed);
        // Rows not listed keep their labels as they were.
        EXPECT_EQ(design->TabulatedTics[kScale][0].TabulatedLabel, c.listed < 0 ? "/" : " ");
    }
}

TEST(OhmmeterScreenTest, EmptiedLabelsStoreAsABlank) {
    auto design = NewDesign();
    OhmmeterScreen screen;
    screen.rows.push_back({" 0", ".5", 0.5f, false, ""});
    StoreOhmList(*design, kScale, screen);
    EXPECT_EQ(design->TabulatedTics[kScale][0].TabulatedLabel, " ");
}

TEST(OhmmeterScreenTest, Layout) {
    // LayoutOhmRows(n) gives one set of places per row from 0 to n, and none for -1. Row 2's tic
    // is at left 3600, top 1360, its label column starts at 7700, and row 0's minor box is at 800,
    // 0.
    const OhmLayout layout = LayoutOhmRows(2);
    ASSERT_EQ(layout.rows.size(), 3u);
    // Each heading begins where its column begins.
    const OhmRowPlaces& row = layout.rows[2];
    EXPECT_EQ(layout.ticHeading.left, row.tic.left);
    EXPECT_EQ(layout.deflectionHeading.left, row.deflection.left);
    EXPECT_EQ(layout.majorMinorHeading.left, row.frame.left);
    EXPECT_EQ(layout.labelHeading.left, row.label.left);
    EXPECT_EQ(layout.rows[2].tic, (LayoutPlace{3600, 1360, 600, 240}));
    EXPECT_EQ(layout.rows[2].label, (LayoutPlace{7700, 1360, 800, 240}));
    EXPECT_EQ(layout.rows[0].minor, (LayoutPlace{800, 0, 650, 200}));
    EXPECT_TRUE(LayoutOhmRows(-1).rows.empty());
}

}  // namespace
}  // namespace tavix
