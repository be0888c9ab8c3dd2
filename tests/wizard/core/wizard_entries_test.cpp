// The wizard's eighteen guided entries: what each row accepts (bounds,
// unit prefixes, the ten-character rule, half-to-even rounding of the two
// whole-number rows), the refusal messages with the bounds each row tests,
// what an accepted row stores and what comes next, and that a refused entry
// leaves the design as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/design.h"
#include "support/wizard_row_stores.h"
#include "wizard/core/wizard_entries.h"

namespace tavix {
namespace {

// A wizard just opened, with the plate width, plate height and major tic
// width that later rows' ranges refer to already entered.
struct Wizard {
    // design and app refer into this state, so it stays declared first; members are initialized in
    // declaration order.
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    Design& design = state->design;
    AppState& app = state->app;

    // Plate width 75, height 50 and major tic width 4 are set because some rows' ranges read them:
    // row 5 refuses anything above the width, row 11 anything above the major width, and rows 13
    // and 16 start with 50 as their upper bound.
    Wizard() {
        SetDesignDefaults(design);
        design.plate.PlateWidth = 75;
        design.plate.PlateHeight = 50;
        design.style.MajorTicmarkWidth = 4;
    }
};

struct Entries : ::testing::Test, Wizard {};

// One entry per case on a fresh fixture. Accepted entries are checked against what the separate
// row table says the row stores, and refused ones against the exact message, so a row wired to the
// wrong variable or bound fails here.
TEST_F(Entries, EachRowAcceptsItsRangeAndRefusesWithTheBoundsItTests) {
    struct Case {
        int row;
        const char* text;
        const char* box;      // box text afterwards; "" when refused
        float stored;         // when accepted
        const char* message;  // when refused
    };
    // Messages must match character for character, including the doubled blank before some upper
    // bounds, such as row 11's 4 read from the major width.
    const char* r1 = "Please enter 20 minimum to 250 maximum";
    const char* r2 = "Please enter 10 minimum to 160 maximum";
    const char* r11 = "Please enter 1 minimum to  4 maximum";
    // Row 17 checks its bounds before rounding, so 0.4 passes and stores 0, while 0 and 101 are
    // refused.
    const char* r17 = "Please enter 1 minimum to 100 maximum";
    // Row 18 refuses 0 and below but also rounds half to even after checking, so 20.7 gives 21 and
    // 4.5 gives 4.
    const char* r18 = "Please enter greater than 0 to 20 maximum";
    const Case cases[] = {
        {1, "", "", 0, r1},  // empty converts to 0
        {1, "200", " 200", 200, nullptr},
        {1, "250", " 250", 250, nullptr},
        {1, "250.5", "", 0, r1},
        {1, "20", " 20", 20, nullptr},
        {1, "19.99", "", 0, r1},
        {1, ".1k", " 100", 100, nullptr},        // a unit prefix multiplies
        {1, " 7 5 xy ", " 75", 75, nullptr},     // blanks and stray letters pass over
        {1, "12345678901", " 75", 75, nullptr},  // eleven characters: the value held, 75
        {2, "15", " 15", 15, nullptr},
        {2, "10", " 10", 10, nullptr},
        {2, "9.99", "", 0, r2},
        {2, "161", "", 0, r2},
        {3, "-100000", "-100000", -100000, nullptr},
        {3, "1E5", " 100000", 100000, nullptr},
        {3, "100001", "", 0, "Please enter -100000 minimum to 100000 maximum"},
        {4, "-1k", "-1000", -1000, nullptr},
        {4, "150.5", "", 0, "Please enter -1000 minimum to 150 maximum"},
        {5, "75", " 75", 75, nullptr},
        {5, "75.5", "", 0, "Please enter 5 minimum to  75 maximum"},
        {5, "4", "", 0, "Please enter 5 minimum to  75 maximum"},
        {6, "0.1", " .1", 0.1f, nullptr},
        {6, "0,1", " .1", 0.1f, nullptr},  // a decimal comma
        {6, "0.09", "", 0, "Please enter .1 minimum to 360 maximum"},
        {6, "360", " 360", 360, nullptr},
        {7, "0", " 0", 0, nullptr},
        {7, "-1", "", 0, "Please enter 0 minimum to 1000000 maximum"},
        {7, "1M", " 1000000", 1000000, nullptr},
        {8, "-20", "-20", -20, nullptr},
        {8, "20.5", "", 0, "Please enter -20 minimum to 20 maximum"},
        {9, "2.5", " 2.5", 2.5f, nullptr},
        {9, "-21", "", 0, "Please enter -20 minimum to 20 maximum"},
        {10, "1", " 1", 1, nullptr},
        {10, "0.5", "", 0, "Please enter 1 minimum to 20 maximum"},
        {10, "-5", "", 0, "Please enter 1 minimum to 20 maximum"},
        {11, "4", " 4", 4, nullptr},
        {11, "4.5", "", 0, r11},
        {11, "0.5", "", 0, r11},
        {12, "20", " 20", 20, nullptr},
        {12, "0", "", 0, "Please enter 1 minimum to 20 maximum"},
        {13, "50", " 50", 50, nullptr},
        {13, "0.01", " .01", 0.01f, nullptr},
        {13, "0", "", 0, "Please enter greater than zero to 50 maximum"},
        {13, "50.5", "", 0, "Please enter greater than zero to 50 maximum"},
        {14, "2", " 2", 2, nullptr},
        {14, "1.9", "", 0, "Please enter 2 minimum to 20 maximum"},
        {15, "-99.5", "-99.5", -99.5f, nullptr},
        {15, "0", " 0", 0, nullptr},
        {15, "-100", "", 0, "Please enter greater than -100 to 200 maximum"},
        {15, "200.1", "", 0, "Please enter greater than -100 to 200 maximum"},
        {16, "50", " 50", 50, nullptr},
        {16, "0", "", 0, "Please enter greater than zero to  50 maximum"},
        {17, "100", " 100", 100, nullptr},
        {17, "100.4", " 100", 100, nullptr},
        {17, "100.6", " 101", 101, nullptr},
        {17, "0.4", " 0", 0, nullptr},  // accepted before rounding
        {17, "2.5", " 2", 2, nullptr},  // halves to the even neighbour
        {17, "3.5", " 4", 4, nullptr},
        {17, "101", "", 0, r17},
        {17, "0", "", 0, r17},
        {18, "20", " 20", 20, nullptr},
        {18, "15", " 15", 15, nullptr},
        {18, "20.7", " 21", 21, nullptr},
        {18, "4.5", " 4", 4, nullptr},
        {18, "21", "", 0, r18},
        {18, "-1", "", 0, r18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " \"" + c.text + "\"");
        // A fresh fixture per case, so no case sees values that an earlier case stored.
        Wizard fresh;
        // Copied before the step: a refused entry must leave the design equal to this copy, and an
        // accepted one equal to this copy plus the row's own store.
        const Design before = fresh.design;
        const WizardStepResult result = WizardStep(fresh.design, fresh.app, c.row, c.text);
        EXPECT_EQ(result.accepted, c.message == nullptr);
        // An accepted box text is the stored value rewritten, with a leading blank for
        // non-negative values and no leading zero (" .1"); a refused entry gives "".
        EXPECT_EQ(result.boxText, c.box);
        if (c.message != nullptr) {
            EXPECT_EQ(result.message, c.message);
            // A refused entry is not stored: the design is as it was.
            EXPECT_TRUE(fresh.design == before);
            // A refusal neither changes the illustration nor reveals another row, so nextRow is 0.
            EXPECT_EQ(result.illustration, WizardIllustration::kUnchanged);
            EXPECT_EQ(result.nextRow, 0);
        } else {
            EXPECT_EQ(result.message, "");
            // The value is in the row's own variable, and nothing else moved.
            EXPECT_TRUE(fresh.design == test::StoredByRow(before, c.row, c.stored))
                << "row " << c.row << " stores " << c.stored << " into "
                << test::WizardRowVariable(c.row) << " and changes nothing else";
        }
    }
}

// Unlike the table above, the design and topic carry over from row to row here, as when the screen
// is filled top to bottom.
TEST_F(Entries, AcceptedRowsRevealTheNextRowAndSetTheNextTopic) {
    struct Case {
        int row;
        const char* text;
        std::int16_t topic;  // IllustrationTopic afterwards
        WizardIllustration illustration;
        bool focusNext;
    };
    using enum WizardIllustration;
    // Topics do not follow row numbers (row 7 sets 10, row 11 sets 25), and rows 16 to 18 blank
    // the illustration instead of prompting.
    const Case cases[] = {
        {1, "75", 2, kPrompt, false},  {2, "50", 3, kPrompt, false},  {3, "12", 4, kPrompt, false},
        {4, "15", 5, kPrompt, false},  {5, "40", 6, kPrompt, false},  {6, "90", 7, kPrompt, false},
        {7, "30", 10, kPrompt, false}, {8, "4", 9, kPrompt, true},    {9, "2", 12, kPrompt, true},
        {10, "4", 11, kPrompt, true},  {11, "2", 25, kPrompt, true},  {12, "2", 24, kPrompt, false},
        {13, "34", 13, kPrompt, true}, {14, "8", 14, kPrompt, false}, {15, "6", 23, kPrompt, true},
        {16, "27", 23, kBlank, true},  {17, "30", 23, kBlank, true},  {18, "5", 23, kBlank, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        const WizardStepResult result = WizardStep(design, app, c.row, c.text);
        ASSERT_TRUE(result.accepted);
        // Each accepted row reveals the one below it; after row 18 there is none, so the result is
        // 0.
        EXPECT_EQ(result.nextRow, c.row < 18 ? c.row + 1 : 0);
        EXPECT_EQ(app.IllustrationTopic, c.topic);
        EXPECT_EQ(result.illustration, c.illustration);
        EXPECT_EQ(result.focusNext, c.focusNext);
        // Only the last row's acceptance shows the closing note.
        EXPECT_EQ(result.showClosingNote, c.row == 18);
    }
}

TEST_F(Entries, RowExtrasSetTheScaleTitleTheScaleRangeAndTheLabelSpacing) {
    // These values differ from what rows 17 and 18 store, so the assertions below can see them
    // overwritten.
    design.scales[1].ScaleLeftEnd = 7;
    design.scales[1].LabelsEvery = 10;
    EXPECT_TRUE(WizardStep(design, app, 1, "80").accepted);
    EXPECT_EQ(design.scales[1].ScaleTitle, "Simple Scale");

    EXPECT_TRUE(WizardStep(design, app, 17, "40.5").accepted);  // 40, the even neighbour
    EXPECT_EQ(design.scales[1].NumberOfTicmarks, 40);
    // Row 17's extra sets the left end back to 0, and the length follows the ticmark count.
    EXPECT_EQ(design.scales[1].ScaleLeftEnd, 0);
    EXPECT_EQ(design.scales[1].ScaleLength, 40);

    EXPECT_TRUE(WizardStep(design, app, 18, "7").accepted);
    EXPECT_EQ(design.scales[1].MajorTicmarksEvery, 7);
    // Row 18 stores one value in both spacings, overwriting the 10 set above.
    EXPECT_EQ(design.scales[1].LabelsEvery, 7);

    // A refused title-row entry leaves the title as it was.
    design.scales[1].ScaleTitle = "Mine";
    // 300 is above row 1's limit of 250, so the title extra does not run.
    EXPECT_FALSE(WizardStep(design, app, 1, "300").accepted);
    EXPECT_EQ(design.scales[1].ScaleTitle, "Mine");
}

TEST_F(Entries, RangesFollowTheEarlierEntriesAsAccepted) {
    // A refused plate width is not stored, so the hole separation's range
    // and message still name the accepted 75.
    EXPECT_FALSE(WizardStep(design, app, 1, "300").accepted);
    // The refused 300 left the earlier 75 in place, and row 5 then uses it as its upper bound.
    EXPECT_EQ(design.plate.PlateWidth, 75);
    const WizardStepResult refused = WizardStep(design, app, 5, "100");
    EXPECT_EQ(refused.message, "Please enter 5 minimum to  75 maximum");

    // Once 120 is accepted, a separation of 100 is within range.
    EXPECT_TRUE(WizardStep(design, app, 1, "120").accepted);
    EXPECT_TRUE(WizardStep(design, app, 5, "100").accepted);

    EXPECT_TRUE(WizardStep(design, app, 10, "2.5").accepted);
    // A major width of 2.5 now bounds the minor width, so 3 is refused with 2.5 in the message.
    EXPECT_EQ(WizardStep(design, app, 11, "3").message, "Please enter 1 minimum to  2.5 maximum");
    // Plate height 80 lets the ceiling take 80, and the title row's upper bound then becomes that
    // 80.
    EXPECT_TRUE(WizardStep(design, app, 2, "80").accepted);
    EXPECT_TRUE(WizardStep(design, app, 13, "80").accepted);
    EXPECT_EQ(WizardStep(design, app, 16, "81").message,
              "Please enter greater than zero to  80 maximum");
}

TEST_F(Entries, RefusalLeavesTheTopicAndAnUnknownRowDoesNothing) {
    // A refused entry leaves the topic at 4 rather than advancing it.
    app.IllustrationTopic = 4;
    EXPECT_FALSE(WizardStep(design, app, 4, "151").accepted);
    EXPECT_EQ(app.IllustrationTopic, 4);

    const Design before = design;
    // Row numbers outside 1 to 18 are refused with no message and store nothing.
    for (const int row : {0, 19, -1}) {
        const WizardStepResult result = WizardStep(design, app, row, "5");
        EXPECT_FALSE(result.accepted);
        EXPECT_EQ(result.message, "");
    }
    EXPECT_TRUE(design == before);
}

// Control names tie rows to the screen: each row's box is "txt" plus its name, its caption label
// is "lbl" plus the same name, and each caption ends with a blank.
TEST(WizardRows, ControlsAreNamedAfterTheirBoxes) {
    const char* boxes[kWizardRows] = {
        "PlateWidth",           "PlateHeight",       "BottomToBearing",     "BottomToHoles",
        "HoleSeparation",       "PointerDeflection", "ActualVirtualOffset", "MajorTicLength",
        "MinorTicLength",       "MajorTicWidth",     "MinorTicWidth",       "ArcWidth",
        "BottomToScaleCeiling", "FontSize",          "LabelSpacing",        "BottomToTitle",
        "NrOfTicmarks",         "HowOftenMajorTics"};
    for (int k = 1; k <= kWizardRows; ++k) {
        // WizardRowByNumber counts rows from 1 and returns nullptr for numbers outside 1 to 18.
        const WizardRow& row = *WizardRowByNumber(k);
        EXPECT_EQ(row.number, k);
        EXPECT_EQ(row.box, std::string("txt") + boxes[k - 1]);
        EXPECT_EQ(WizardCaptionLabel(row), std::string("lbl") + boxes[k - 1]);
        EXPECT_EQ(row.caption.back(), ' ');
    }
    // Only row 18 has its button name checked.
    EXPECT_EQ(WizardRowByNumber(18)->button, "cmdHowOftenMajor");
    EXPECT_EQ(WizardRowByNumber(0), nullptr);
    EXPECT_EQ(WizardRowByNumber(19), nullptr);
}

}  // namespace
}  // namespace tavix
