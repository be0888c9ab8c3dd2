// The ohmmeter set-up screen: the order of entry kept by enabling, the law
// of both scale types, the refusals of entries without a deflection, the
// list (add, delete, labels, Maj/Min), and a stored table listed at opening
// and stored back unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/numbers.h"
#include "special/core/entry.h"
#include "special/frm_setup_ohmmeter.h"
#include "table_screens_fixture.h"

namespace tavix::screens_test {
namespace {

// Copies the float's four bytes into an integer so that two deflections can be compared bit for
// bit. A stored-back value must equal the original exactly, not just within a float tolerance;
// memcpy reads the bytes without casting pointers between the two types.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Helpers over TableScreenTest for the ohmmeter screen; each test opens its own screen through
// OpenSetup and reads the stored table through Row and Scale.
class OhmmeterScreen : public TableScreenTest {
  protected:
    // One resistance through the whole entry: typed, computed, added.
    void AddResistance(frmSetupOhmmeter* s, const char* resistance) {
        // The order is needed: Add stays disabled until Compute has put a deflection up for the
        // current text, so a click on Add alone would list nothing.
        Type(s->txtEnterResistance, resistance);
        Click(s->cmdComputeDeflection);
        Click(s->cmdAddToList);
    }
    // The screen on a fresh scale with a type and a midscale resistance.
    frmSetupOhmmeter* Ready(OptionButton* frmSetupOhmmeter::*type = &frmSetupOhmmeter::Option1,
                            const char* midscale = "1k") {
        // The type is a pointer to member so a test can pick Option1 or Option2 without a second
        // helper. The midscale is typed only after the type is chosen, the order the screen's
        // enabling asks for.
        frmSetupOhmmeter* s = OpenSetup<frmSetupOhmmeter>();
        Click(s->*type);
        Type(s->txtEnterMidscale, midscale);
        return s;
    }
    // The list's rows in view.
    static int ListedRows(frmSetupOhmmeter* s) {
        // Counts the rows whose Tic button is visible. A freshly opened scale already shows one
        // row, row 0, so one added resistance gives 2.
        int shown = 0;
        for (int i = 0; i < frmSetupOhmmeter::kRows; ++i) {
            if (s->Tic[i]->isVisible()) ++shown;
        }
        return shown;
    }
};

TEST_F(OhmmeterScreen, TheOrderOfEntryIsKeptByEnabling) {
    frmSetupOhmmeter* s = OpenSetup<frmSetupOhmmeter>();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Tavix - Setup ohmmeter"));
    auto enabled = [&] {
        return std::vector<bool>{s->txtEnterMidscale->isEnabled(),
                                 s->txtEnterResistance->isEnabled(),
                                 s->cmdComputeDeflection->isEnabled(),
                                 s->cmdAddToList->isEnabled(),
                                 s->cmdIgnoreEntry->isEnabled(),
                                 s->cmdAccept->isEnabled(),
                                 s->cmdPreview->isEnabled()};
    };
    using E = std::vector<bool>;
    // The vector runs midscale, resistance, Compute, Add, Ignore, Accept, Preview. At opening only
    // the midscale box and Preview are live.
    EXPECT_EQ(enabled(), (E{true, false, false, false, false, false, true}));
    Type(s->txtEnterMidscale, "1k");
    EXPECT_EQ(enabled(), (E{true, true, false, false, false, false, true}));
    Type(s->txtEnterResistance, "3k");
    EXPECT_EQ(enabled(), (E{true, true, true, false, false, false, true}));

    // Without a scale type: a message and the type frame tinted, no result.
    Click(s->cmdComputeDeflection);
    // With no scale type chosen, Compute shows one message, tints the type frame, shows no
    // deflection and leaves Add disabled.
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kOhmNoTypeMessage});
    EXPECT_TRUE(s->State().typeTinted);
    EXPECT_EQ(s->fraScaleType->palette().color(QPalette::Window), ColorOf(Rgb(238, 255, 255)));
    EXPECT_EQ(s->lblResultingDeflection->Text(), "");
    EXPECT_FALSE(s->cmdAddToList->isEnabled());
    Click(s->Option2);
    // Choosing a type takes the tint away again, back to the screen's white.
    EXPECT_FALSE(s->State().typeTinted);
    EXPECT_EQ(s->fraScaleType->palette().color(QPalette::Window), ColorOf(kSetupWhite));

    Click(s->cmdComputeDeflection);
    // Option2 (zero at zero deflection) with midscale 1k and resistance 3k gives 3/(1+3) = .75,
    // printed without a leading zero.
    EXPECT_EQ(s->lblResultingDeflection->Text(), "Deflection:  .75");
    EXPECT_EQ(enabled(), (E{true, true, true, true, true, false, true}));
    // Typing again takes the result away until the next computation.
    Type(s->txtEnterResistance, "3.3k");
    EXPECT_EQ(s->lblResultingDeflection->Text(), "");
    EXPECT_FALSE(s->cmdAddToList->isEnabled());
    Click(s->cmdComputeDeflection);
    Click(s->cmdAddToList);
    EXPECT_EQ(s->txtEnterResistance->Text(), "");
    EXPECT_EQ(s->lblResultingDeflection->Text(), "");
    // After Add, the resistance box and the result are emptied. Compute goes dark because the box
    // is empty, and Accept becomes live now that the list has changed.
    EXPECT_EQ(enabled(), (E{true, true, false, false, false, true, true}));
    EXPECT_EQ(ListedRows(s), 2);
    EXPECT_EQ(s->txtLabel[1]->Text(), "3.3k");
    // 3.3/(1+3.3) = 0.767441..., listed rounded to five decimals.
    EXPECT_EQ(s->DeflectLabel[1]->Text(), ".76744");

    // The entry's Ignore empties the resistance and the result.
    Type(s->txtEnterResistance, "10k");
    Click(s->cmdComputeDeflection);
    Click(s->cmdIgnoreEntry);
    EXPECT_EQ(s->txtEnterResistance->Text(), "");
    EXPECT_EQ(s->lblResultingDeflection->Text(), "");
    EXPECT_EQ(ListedRows(s), 2);
}

// Option1 (zero ohms at full scale) gives midscale/(midscale+R), Option2 gives R/(midscale+R).
// With a midscale of 1000 and R = 3000 that is .25 and .75; R = -500 gives 1000/500 = 2 and
// -500/500 = -1.
TEST_F(OhmmeterScreen, TheLawOfBothScaleTypes) {
    struct Case {
        const char* resistance;
        const char* fullScale;   // "Zero ohms at full scale"
        const char* zeroAtZero;  // "Zero at zero deflection"
    };
    const std::vector<Case> cases = {
        {"0", "1", "0"},      {"1000", ".5", ".5"},
        {"3k", ".25", ".75"}, {"500", ".66667", ".33333"},
        {"-500", "2", "-1"},
    };
    // Each pass opens a fresh screen on one of the two type buttons, selected by pointer to
    // member.
    for (auto type : {&frmSetupOhmmeter::Option1, &frmSetupOhmmeter::Option2}) {
        frmSetupOhmmeter* s = Ready(type, "1000");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.resistance);
            Type(s->txtEnterResistance, c.resistance);
            Click(s->cmdComputeDeflection);
            EXPECT_EQ(s->lblResultingDeflection->Text(),
                      std::string("Deflection:  ") +
                          (type == &frmSetupOhmmeter::Option1 ? c.fullScale : c.zeroAtZero));
        }
        // Unload and Settle close this screen so the next type starts on a new one.
        s->Unload();
        Settle();
    }
    // A negative resistance whose sum with the midscale is not zero, such as -500, is computed
    // with no message even though its deflection lies outside 0 to 1.
    EXPECT_TRUE(dialogs.messages.empty());
}

// Both boxes keep their own last read value instead of sharing one.
TEST_F(OhmmeterScreen, EachBoxKeepsItsOwnValueWhenItsTextCannotBeRead) {
    frmSetupOhmmeter* s = Ready(&frmSetupOhmmeter::Option1, "1k");
    Type(s->txtEnterResistance, "4k");
    Click(s->cmdComputeDeflection);
    // 1000/(1000+4000) = .2 with Option1.
    EXPECT_EQ(s->lblResultingDeflection->Text(), "Deflection:  .2");
    // Eleven characters are not read: the midscale resistance stays 1k, not
    // the 4k read last from the other box.
    Type(s->txtEnterMidscale, "1000.000000");
    Type(s->txtEnterResistance, "3k");
    Click(s->cmdComputeDeflection);
    // Had the 4k read last been taken as the midscale, 3k would give 4/7 = .57143. The kept 1k
    // gives 1/4 = .25.
    EXPECT_EQ(s->lblResultingDeflection->Text(), "Deflection:  .25");
    EXPECT_TRUE(dialogs.messages.empty());
}

// Three of the five cases are a midscale that reads as zero: a zero, an empty box, or text with no
// number. In both cases with the minus message, midscale and resistance add to zero (1k and -1k,
// -2.2k and 2.2k).
TEST_F(OhmmeterScreen, EntriesWithoutADeflectionAreRefusedAndListNothing) {
    struct Case {
        const char* midscale;
        const char* resistance;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{{"0", "100", kOhmZeroMidscaleMessage},
                                           {"", "100", kOhmZeroMidscaleMessage},
                                           {"ohms", "100", kOhmZeroMidscaleMessage},
                                           {"1k", "-1k", kOhmMinusMidscaleMessage},
                                           {"-2.2k", "2.2k", kOhmMinusMidscaleMessage}}) {
        SCOPED_TRACE(std::string(c.midscale) + " / " + c.resistance);
        dialogs.messages.clear();
        // Ready types "5" first, so the box holds a read value before the case's own midscale
        // replaces it.
        frmSetupOhmmeter* s = Ready(&frmSetupOhmmeter::Option1, "5");
        Type(s->txtEnterMidscale, c.midscale);
        Type(s->txtEnterResistance, c.resistance);
        Click(s->cmdComputeDeflection);
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(s->lblResultingDeflection->Text(), "");
        EXPECT_FALSE(s->cmdAddToList->isEnabled());
        // Only row 0 stays listed; a refused entry adds nothing.
        EXPECT_EQ(ListedRows(s), 1);
        Click(s->cmdPreview);
        ReturnFromPreview();
        // Preview stores a table with only row 0 (count 0), and the check below requires its
        // deflection to be a finite number.
        EXPECT_EQ(Scale().TabulatedNumberOfTicmarks, 0);
        EXPECT_TRUE(std::isfinite(Row(0).TabulatedDeflection));
        s->Unload();
        Settle();
    }
}

// Three entries with midscale 1k and Option1: 500 gives 1/1.5 = .66667, 4.7k gives 1/5.7 = .17544,
// 10k gives 1/11 = .09091. These are the five-decimal values the list shows, and they are stored
// as such.
TEST_F(OhmmeterScreen, TheListStoresAsShownWithItsLabelsAndChoices) {
    frmSetupOhmmeter* s = Ready();
    AddResistance(s, "500");
    AddResistance(s, "4.7k");
    AddResistance(s, "10k");
    Click(s->Major[2]);
    Type(s->txtLabel[3], "10 k");
    Type(s->txtLabel[0], "");
    Click(s->cmdAccept);
    Settle();
    // Accept closes the screen.
    ASSERT_EQ(app->Find<frmSetupOhmmeter>(), nullptr);
    EXPECT_EQ(Scale().TabulatedNumberOfTicmarks, 3);
    EXPECT_TRUE(Scale().IsTabulated());
    // The deflection as the list shows it: 2/3 is stored as .66667.
    EXPECT_EQ(Row(0), (TabulatedTic{0.0f, " ", kYes, kYes, kNo}));
    EXPECT_EQ(Row(1), (TabulatedTic{0.66667f, "500", kYes, kYes, kNo}));
    EXPECT_EQ(Row(2), (TabulatedTic{0.17544f, "4.7k", kYes, kYes, kYes}));
    EXPECT_EQ(Row(3), (TabulatedTic{0.09091f, "10 k", kYes, kYes, kNo}));
}

TEST_F(OhmmeterScreen, AddingAndDeletingRows) {
    frmSetupOhmmeter* s = Ready();
    // Lists 100 to 500 in rows 1 to 5, and row 4 (400) is then made major.
    for (int r = 1; r <= 5; ++r) AddResistance(s, std::to_string(r * 100).c_str());
    Click(s->Major[4]);
    // Deleting row 3: the rows below move up with their numbers, choices and
    // labels; the numbers are not renumbered.
    Click(s->Tic[3]);
    // A click on a row's Tic button deletes that row, here 300. The list keeps five rows because
    // row 0 counts too.
    EXPECT_EQ(ListedRows(s), 5);
    std::vector<std::string> tics;
    for (int i = 0; i < 5; ++i) tics.push_back(s->Tic[i]->text().toStdString());
    // Row 0's number is "0" with no space, and the others carry a leading space. After the delete
    // the numbers skip 3.
    EXPECT_EQ(tics, (std::vector<std::string>{"0", " 1", " 2", " 4", " 5"}));
    EXPECT_EQ(s->txtLabel[3]->Text(), "400");
    EXPECT_TRUE(s->Major[3]->Value());
    EXPECT_TRUE(s->Minor[4]->Value());
    EXPECT_FALSE(s->Tic[5]->isVisible());

    // The list takes rows 0 to 29; a thirty-first is refused and changes
    // nothing, and row 29 cannot be deleted.
    for (int r = 5; r < 30; ++r) AddResistance(s, "1k");
    EXPECT_EQ(ListedRows(s), 30);
    EXPECT_TRUE(dialogs.messages.empty());
    Type(s->txtEnterResistance, "2k");
    // 1000/(1000+2000) = .33333. The refused Add keeps the typed resistance and its result for
    // another try.
    Click(s->cmdComputeDeflection);
    Click(s->cmdAddToList);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kOhmListFullMessage});
    EXPECT_EQ(ListedRows(s), 30);
    EXPECT_EQ(s->txtEnterResistance->Text(), "2k");
    EXPECT_EQ(s->lblResultingDeflection->Text(), "Deflection:  .33333");
    // The last possible row, 29, is refused with its own message, while row 28 below deletes
    // normally.
    Click(s->Tic[29]);
    EXPECT_EQ(dialogs.messages.back(), kOhmDeleteLastMessage);
    EXPECT_EQ(ListedRows(s), 30);
    Click(s->Tic[28]);
    EXPECT_EQ(ListedRows(s), 29);
}

// Deleting row 0 on a fresh scale leaves nothing listed.
TEST_F(OhmmeterScreen, DeletingTheOnlyRowStoresAnEmptyTable) {
    frmSetupOhmmeter* s = OpenSetup<frmSetupOhmmeter>();
    Click(s->Tic[0]);
    EXPECT_EQ(ListedRows(s), 0);
    Click(s->cmdPreview);
    ReturnFromPreview();
    // The ticmark count is the last row's index, so an empty list stores -1. Four rows 0 to 3
    // store 3, as in the log screen test.
    EXPECT_EQ(Scale().TabulatedNumberOfTicmarks, -1);
    EXPECT_TRUE(s->cmdAccept->isEnabled());
    Click(s->cmdAccept);
    Settle();
    EXPECT_EQ(Scale().TabulatedNumberOfTicmarks, -1);
}

TEST_F(OhmmeterScreen, AStoredTableIsListedAndStoredBackUnchanged) {
    // A table from another generator: small deflections among them.
    frmSetupOhmmeter* s = OpenSetup<frmSetupOhmmeter>([](Design& d) {
        // The deflections given to Tabulate include values far below the five decimals the list
        // shows, such as 1e-5/3.
        Tabulate(d, 8, {1e-5f / 3.0f, 0.0031622776f, 0.123456789f, 1.0f / 3.0f, 1.0f});
        d.TabulatedTics[kScale][2].TabulatedLabel = "/";
        d.TabulatedTics[kScale][5].TabulatedTicShown = kNo;
    });
    const auto& before = Before().TabulatedTics[kScale];
    EXPECT_FLOAT_EQ(Scale().LinearityExponent, 1.0f);
    // The label "/" set in the preparation reads back as a single space once the screen is open.
    EXPECT_EQ(Row(2).TabulatedLabel, " ");
    EXPECT_EQ(ListedRows(s), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->Tic[i]->text().toStdString(), std::to_string(i));
        std::string shown = s->DeflectLabel[i]->Text();
        // A listed deflection takes at most ten characters, yet it parses back within a relative
        // 1e-4 of the stored value.
        EXPECT_LE(shown.size(), 10u) << shown;
        // -7 starts the read value away from every stored deflection, so a text that does not
        // parse fails the check below.
        float read = -7;
        ParseNumber(shown, read);
        EXPECT_NEAR(read, before[i].TabulatedDeflection, 1e-4 * before[i].TabulatedDeflection);
        // Only rows 0, 3 and 6 are listed as major, matching the table Tabulate prepared.
        EXPECT_EQ(s->Major[i]->Value(), i % 3 == 0);
    }
    EXPECT_EQ(s->txtLabel[2]->Text(), " ");
    // Accept waits for a first Preview (or Add).
    EXPECT_FALSE(s->cmdAccept->isEnabled());
    Click(s->cmdPreview);
    ReturnFromPreview();
    Click(s->cmdAccept);
    Settle();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // The exact bits come back: the table is stored from the values it held, not from the
        // rounded text in the list. Row 5, stored with its tic hidden, comes back with its tic
        // shown.
        EXPECT_EQ(Bits(Row(i).TabulatedDeflection), Bits(before[i].TabulatedDeflection));
        EXPECT_EQ(Row(i).TabulatedTicShown, kYes);
        EXPECT_EQ(Row(i).TabulatedMajor, before[i].TabulatedMajor);
    }
}

TEST_F(OhmmeterScreen, LabelsTheDesignFileCannotKeepAreRefused) {
    frmSetupOhmmeter* s = Ready();
    // A backslash typed in a label brings up a message and is dropped from the text.
    Type(s->txtLabel[0], "x\\y");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kBackslashLabelMessage});
    EXPECT_EQ(s->txtLabel[0]->Text(), "xy");
    // A resistance typed with one is not listed.
    Type(s->txtEnterResistance, "1k\\");
    // A resistance containing a backslash gets a second message on Add and is not listed, so only
    // row 0 remains.
    Click(s->cmdComputeDeflection);
    Click(s->cmdAddToList);
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages.back(), kBackslashLabelMessage);
    EXPECT_EQ(ListedRows(s), 1);
    Click(s->cmdPreview);
    ReturnFromPreview();
    // Preview stores the label without its backslash.
    EXPECT_EQ(Row(0).TabulatedLabel, "xy");
}

}  // namespace
}  // namespace tavix::screens_test
