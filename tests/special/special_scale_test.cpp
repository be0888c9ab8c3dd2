// The arbitrary scale entry screen: the rows shown for a number of
// ticmarks, the table loaded from a tabulated scale and stored back
// unchanged, the deflection checks of Preview and Accept, each row's own
// value, and the refusal of a label the design file could not keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/numbers.h"
#include "special/core/entry.h"
#include "special/frm_special_scale.h"
#include "table_screens_fixture.h"

namespace tavix::screens_test {
namespace {

using TypedScaleScreen = TableScreenTest;

std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The rows whose controls are in view.
int VisibleRows(frmSpecialScale* s) {
    int shown = 0;
    for (int t = 0; t < frmSpecialScale::kRows; ++t) {
        const bool visible = s->txtDeflection[t]->isVisible();
        EXPECT_EQ(s->txtLabel[t]->isVisible(), visible) << t;
        EXPECT_EQ(s->fraMajorMinor[t]->isVisible(), visible) << t;
        EXPECT_EQ(s->Tic[t]->isVisible(), visible) << t;
        if (visible) ++shown;
    }
    return shown;
}

TEST_F(TypedScaleScreen, ANeverTabulatedScaleOpensOnItsEmptyTopRow) {
    frmSpecialScale* s =
        OpenSetup<frmSpecialScale>([](Design& d) { d.scales[kScale].LinearityExponent = 3; });
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Tavix - Setup special scale"));
    EXPECT_EQ(s->txtNrOfTicmarks->Text(), " 0");
    EXPECT_EQ(VisibleRows(s), 1);
    EXPECT_EQ(s->Tic[0]->Text(), " 0 (top)");
    EXPECT_TRUE(s->Minor[0]->Value());
    EXPECT_FALSE(s->lblNoDeflectionData->isVisible());
    EXPECT_FLOAT_EQ(Scale().LinearityExponent, 1.0f);
    EXPECT_EQ(Scale().TabulatedNumberOfTicmarks, 0);
    EXPECT_EQ(Row(0), (TabulatedTic{0, "", kYes, kYes, kNo}));
    EXPECT_FALSE(Scale().IsTabulated());
}

TEST_F(TypedScaleScreen, TheNumberOfTicmarksShowsAndStoresRowsAtEachKeystroke) {
    frmSpecialScale* s = OpenSetup<frmSpecialScale>();
    struct Case {
        const char* typed;
        int last;
    };
    for (const Case& c : std::vector<Case>{
             {"10", 10}, {"31", 0}, {"-5", 0}, {"0.5", 0}, {"", 0}, {"12.7", 12}, {"30", 30}}) {
        SCOPED_TRACE(c.typed);
        Type(s->txtNrOfTicmarks, c.typed);
        EXPECT_EQ(VisibleRows(s), c.last + 1);
        EXPECT_EQ(Scale().TabulatedNumberOfTicmarks, c.last);
        for (int t = 0; t <= c.last; ++t) {
            EXPECT_EQ(s->Tic[t]->Text(),
                      NumberFieldText(static_cast<float>(t)) + (t == c.last ? " (top)" : ""));
        }
    }
    // Rows hidden by a smaller number keep their texts and come back.
    Type(s->txtNrOfTicmarks, "3");
    Type(s->txtLabel[3], "3V");
    Type(s->txtDeflection[3], ".75");
    Click(s->Major[3]);
    Type(s->txtNrOfTicmarks, "1");
    EXPECT_EQ(Row(3).TabulatedTicShown, kNo);
    EXPECT_FLOAT_EQ(Row(3).TabulatedDeflection, 0.0f);
    Type(s->txtNrOfTicmarks, "3");
    EXPECT_EQ(s->txtLabel[3]->Text(), "3V");
    EXPECT_EQ(Row(3), (TabulatedTic{0.75f, "3V", kYes, kYes, kYes}));
}

TEST_F(TypedScaleScreen, RowsStoreNothingUntilTheCountPreviewOrAccept) {
    frmSpecialScale* s = OpenSetup<frmSpecialScale>();
    Type(s->txtNrOfTicmarks, "1");
    Type(s->txtLabel[1], " 5 ");
    Type(s->txtDeflection[1], "500m");
    Click(s->Major[1]);
    EXPECT_EQ(Row(1).TabulatedLabel, "");
    EXPECT_FLOAT_EQ(Row(1).TabulatedDeflection, 0.0f);
    Click(s->cmdAccept);
    Settle();
    // The label exactly as typed, the deflection through the parser.
    EXPECT_EQ(Row(1), (TabulatedTic{0.5f, " 5 ", kYes, kYes, kYes}));
    EXPECT_TRUE(Scale().IsTabulated());
}

// A tabulated table of eleven rows: deflections that seven digits name
// exactly and others that they do not, small ones among them (a dB table's
// bottom rows), and one "/" label.
void ElevenRowTable(Design& d) {
    TableScreenTest::Tabulate(
        d, 11, {0.0f, 1e-5f / 3.0f, 0.0031622776f, 0.1f, 0.123456789f, 1.0f / 3.0f, 0.5f, 1.0f});
    d.TabulatedTics[TableScreenTest::kScale][4].TabulatedLabel = " / ";
}

TEST_F(TypedScaleScreen, OpeningOnATabulatedTableLoadsItWithoutChangingIt) {
    frmSpecialScale* s = OpenSetup<frmSpecialScale>(ElevenRowTable);
    const auto& before = Before().TabulatedTics[kScale];
    EXPECT_EQ(s->txtNrOfTicmarks->Text(), " 10");
    EXPECT_EQ(VisibleRows(s), 11);
    EXPECT_EQ(s->Tic[10]->Text(), " 10 (top)");
    EXPECT_FLOAT_EQ(Scale().LinearityExponent, 1.0f);
    for (int t = 0; t <= 10; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(s->Major[t]->Value(), t % 3 == 0);
        // Every deflection box holds a text the parser reads (at most ten
        // characters) and that reads back to the stored value's digits.
        std::string text = s->txtDeflection[t]->Text();
        EXPECT_LE(text.size(), 10u) << text;
        float read = -7;
        ParseNumber(text, read);
        EXPECT_NEAR(read, before[t].TabulatedDeflection,
                    1e-4 * std::abs(before[t].TabulatedDeflection))
            << text;
        // Opening stores the table as it was, bit for bit.
        EXPECT_EQ(Bits(Row(t).TabulatedDeflection), Bits(before[t].TabulatedDeflection));
    }
    EXPECT_EQ(s->txtLabel[4]->Text(), " ");
    EXPECT_EQ(Row(4).TabulatedLabel, " ");
    EXPECT_EQ(s->txtLabel[5]->Text(), "L5");
}

TEST_F(TypedScaleScreen, UntouchedRowsKeepTheirStoredValuesThroughAccept) {
    frmSpecialScale* s = OpenSetup<frmSpecialScale>(ElevenRowTable);
    const auto& before = Before().TabulatedTics[kScale];
    Type(s->txtDeflection[6], "0.25");
    Click(s->cmdAccept);
    Settle();
    ASSERT_EQ(app->Find<frmSpecialScale>(), nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
    for (int t = 0; t <= 10; ++t) {
        SCOPED_TRACE(t);
        const float expected = t == 6 ? 0.25f : before[t].TabulatedDeflection;
        EXPECT_EQ(Bits(Row(t).TabulatedDeflection), Bits(expected));
        EXPECT_EQ(Row(t).TabulatedMajor, before[t].TabulatedMajor);
    }
}

TEST_F(TypedScaleScreen, EachRowKeepsItsOwnValueWhenItsTextCannotBeRead) {
    frmSpecialScale* s = OpenSetup<frmSpecialScale>(ElevenRowTable);
    const float row3 = Before().TabulatedTics[kScale][3].TabulatedDeflection;
    // Eleven characters: the parser leaves them unread.
    Type(s->txtDeflection[3], "0.700000000");
    Type(s->txtDeflection[0], "0.0000000001");
    Type(s->txtNrOfTicmarks, "10");  // the same count, typed: a store
    EXPECT_FLOAT_EQ(Row(3).TabulatedDeflection, row3);
    EXPECT_FLOAT_EQ(Row(0).TabulatedDeflection, 0.0f);
    Click(s->cmdPreview);
    ReturnFromPreview();
    EXPECT_FLOAT_EQ(Row(3).TabulatedDeflection, row3);
    EXPECT_FLOAT_EQ(Row(0).TabulatedDeflection, 0.0f);
    // Preview writes each row's own value back into its box.
    EXPECT_EQ(s->txtDeflection[3]->Text(), NumberFieldText(row3));
    EXPECT_EQ(s->txtDeflection[0]->Text(), " 0");
}

TEST_F(TypedScaleScreen, PreviewWithDeflectionsAddingUpToZeroOpensNoPreview) {
    frmSpecialScale* s = OpenSetup<frmSpecialScale>();
    Type(s->txtNrOfTicmarks, "2");
    Type(s->txtDeflection[0], "-0.5");
    Type(s->txtDeflection[1], "0.5");
    Click(s->cmdPreview);
    EXPECT_TRUE(s->lblNoDeflectionData->isVisible());
    EXPECT_EQ(SetupPreview(), nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(s->txtDeflection[0]->Text(), "-.5");  // not clamped
    EXPECT_EQ(s->txtDeflection[2]->Text(), " 0");
    EXPECT_FLOAT_EQ(Row(0).TabulatedDeflection, -0.5f);

    // A later Preview with data hides the note again.
    Type(s->txtDeflection[0], "0");
    Click(s->cmdPreview);
    EXPECT_FALSE(s->lblNoDeflectionData->isVisible());
    ReturnFromPreview();
}

TEST_F(TypedScaleScreen, PreviewAndAcceptHoldDeflectionsWithinZeroAndOne) {
    struct Case {
        bool accept;
        std::vector<const char*> typed;  // rows 0..2
        std::vector<std::string> shown;
        std::vector<float> stored;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {false,
         {"0.5", "1.5", "-1"},
         {" .5", "1", "0"},
         {0.5f, 1.0f, 0.0f},
         {kPreviewAboveOneMessage, kPreviewBelowZeroMessage}},
        {false,
         {"1k", "", ".25"},
         {"1", " 0", " .25"},
         {1.0f, 0.0f, 0.25f},
         {kPreviewAboveOneMessage}},
        {true,
         {"-1", "0.5", "2"},
         {"0", " .5", "1"},
         {0.0f, 0.5f, 1.0f},
         {kAcceptOutOfRangeMessage, kAcceptOutOfRangeMessage}},
        // Accept takes a table whose deflections are all 0.
        {true, {"0", "", "0"}, {" 0", " 0", " 0"}, {0.0f, 0.0f, 0.0f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.accept ? "Accept " : "Preview ") + c.typed[0] + " " +
                     c.typed[1] + " " + c.typed[2]);
        dialogs.messages.clear();
        frmSpecialScale* s = OpenSetup<frmSpecialScale>();
        Type(s->txtNrOfTicmarks, "2");
        for (int t = 0; t < 3; ++t) Type(s->txtDeflection[t], c.typed[static_cast<std::size_t>(t)]);
        Click(c.accept ? s->cmdAccept : s->cmdPreview);
        for (int t = 0; t < 3; ++t) {
            if (!c.accept) {
                EXPECT_EQ(s->txtDeflection[t]->Text(), c.shown[static_cast<std::size_t>(t)]);
            }
            EXPECT_FLOAT_EQ(Row(t).TabulatedDeflection, c.stored[static_cast<std::size_t>(t)]);
        }
        EXPECT_EQ(dialogs.messages, c.messages);
        if (c.accept) {
            Settle();
            EXPECT_EQ(app->Find<frmSpecialScale>(), nullptr);
            EXPECT_TRUE(Scale().IsTabulated());
            app->Find<frmScales>()->Unload();
        } else {
            EXPECT_NE(SetupPreview(), nullptr);
            ReturnFromPreview();
            s->Unload();
        }
        Settle();
    }
}

TEST_F(TypedScaleScreen, ALabelTheDesignFileCannotKeepIsRefusedAsItIsTyped) {
    frmSpecialScale* s = OpenSetup<frmSpecialScale>();
    Type(s->txtNrOfTicmarks, "1");
    Type(s->txtLabel[1], "a\\b");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kBackslashLabelMessage});
    EXPECT_EQ(s->txtLabel[1]->Text(), "ab");
    Type(s->txtNrOfTicmarks, "1");
    EXPECT_EQ(Row(1).TabulatedLabel, "ab");
}

}  // namespace
}  // namespace tavix::screens_test
