// The set-up protocol on the screens that hold the table in their controls
// (typed table, ohmmeter, log): the undo copy and "Backup.DAT" at opening,
// Preview, Accept, Ignore, and the close box acting as Ignore.
#include <gtest/gtest.h>

#include <QPointer>

#include <filesystem>

#include "special/frm_setup_log.h"
#include "special/frm_setup_ohmmeter.h"
#include "special/frm_special_scale.h"
#include "table_screens_fixture.h"

namespace tavix::screens_test {
namespace {

// How each screen makes a table the user can preview, and its buttons.
struct Typed {
    using Screen = frmSpecialScale;
    // Two ticmarks, with row 1 labelled "half" at deflection 0.5 and row 2 at deflection 1, give a
    // table the preview can draw.
    static void MakeTable(TableScreenTest& test, Screen* s) {
        test.Type(s->txtNrOfTicmarks, "2");
        test.Type(s->txtLabel[1], "half");
        test.Type(s->txtDeflection[1], "0.5");
        test.Type(s->txtDeflection[2], "1");
    }
    static CommandButton* Preview(Screen* s) { return s->cmdPreview; }
    static CommandButton* Accept(Screen* s) { return s->cmdAccept; }
    static CommandButton* Ignore(Screen* s) { return s->cmdIgnore; }
};

// Each click depends on the one before: the deflection is computed from the midscale and the
// resistance typed, and only then added to the list as a row.
struct Ohmmeter {
    using Screen = frmSetupOhmmeter;
    static void MakeTable(TableScreenTest& test, Screen* s) {
        test.Click(s->Option1);
        test.Type(s->txtEnterMidscale, "1k");
        test.Type(s->txtEnterResistance, "3k");
        test.Click(s->cmdComputeDeflection);
        test.Click(s->cmdAddToList);
    }
    static CommandButton* Preview(Screen* s) { return s->cmdPreview; }
    static CommandButton* Accept(Screen* s) { return s->cmdAccept; }
    // This screen's ignore button has a name of its own, so the shared tests reach it only through
    // this accessor.
    static CommandButton* Ignore(Screen* s) { return s->cmdIgnoreAndReturn; }
};

struct Log {
    using Screen = frmSetupLog;
    // The table rows are filled only by the click on cmdSeeData, after the begin and end are
    // typed.
    static void MakeTable(TableScreenTest& test, Screen* s) {
        test.Type(s->txtBegin, "2");
        test.Type(s->txtEnd, "5");
        test.Click(s->cmdSeeData);
    }
    static CommandButton* Preview(Screen* s) { return s->cmdPreview; }
    static CommandButton* Accept(Screen* s) { return s->cmdAccept; }
    static CommandButton* Ignore(Screen* s) { return s->cmdIgnore; }
};

// Each test below runs once per Kind; Kind supplies the screen type, a way to fill its table and
// its three buttons, so the tests never name a screen's controls directly.
template <class Kind>
class TableScreenProtocol : public TableScreenTest {
  protected:
    using S = typename Kind::Screen;

    // A computed scale with an exponent of its own, so that the opening's
    // changes show.
    S* OpenOnComputedScale() {
        // The lambda changes the design before the screen opens, so the backup file and the undo
        // copy must both carry the green colour and the exponent of 2.
        return this->template OpenSetup<S>([](Design& d) {
            d.scales[kScale].ScaleColor = Rgb(0, 120, 0);
            d.scales[kScale].LinearityExponent = 2;
        });
    }
    void ExpectBackOnScales() {
        // Settle runs first so that a close and the return to the scales screen have finished
        // before anything is checked.
        Settle();
        EXPECT_EQ(app->Find<S>(), nullptr);
        EXPECT_NE(app->Find<frmScales>(), nullptr);
        EXPECT_EQ(app->app().CurrentScale, kScale);
        // Leaving the screen must go back to the scales screen; the program must not quit.
        EXPECT_EQ(quits, 0);
    }
};

using Kinds = ::testing::Types<Typed, Ohmmeter, Log>;
// Registers the three kinds, so every typed test runs for each of them.
TYPED_TEST_SUITE(TableScreenProtocol, Kinds);

TYPED_TEST(TableScreenProtocol, OpeningWritesTheBackupOfTheDesignAsItWas) {
    auto* screen = this->OpenOnComputedScale();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lblWorking->Text(), "Working with scale # 2");
    // The backup is written when the screen opens, before any table is made, so it must hold the
    // values the opening set.
    ASSERT_TRUE(std::filesystem::exists(this->BackupFile()));
    auto read = std::make_unique<Design>();
    ASSERT_TRUE(ReadDesign(*read, this->BackupFile()).ok);
    EXPECT_EQ(read->scales[TableScreenTest::kScale].ScaleColor, Rgb(0, 120, 0));
    EXPECT_FLOAT_EQ(read->scales[TableScreenTest::kScale].LinearityExponent, 2.0f);
    EXPECT_TRUE(screen->Undo().Holds());
}

TYPED_TEST(TableScreenProtocol, PreviewShowsTheTableAndReturnsToTheScreen) {
    auto* screen = this->OpenOnComputedScale();
    TypeParam::MakeTable(*this, screen);
    this->Click(TypeParam::Preview(screen));
    frmSetupPreview* preview = this->SetupPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isModal());
    // The preview draws the working scale's table as it now stands.
    EXPECT_EQ(this->app->app().GeneratorScale, TableScreenTest::kScale);
    EXPECT_FALSE(PrintedIn(LastDrawing(this->Face("frmSetupPreview"))).empty());
    this->ReturnFromPreview();
    EXPECT_EQ(this->SetupPreview(), nullptr);
    // After the preview the same screen object is still open, with its table kept.
    EXPECT_EQ(this->app->template Find<typename TypeParam::Screen>(), screen);
}

TYPED_TEST(TableScreenProtocol, AcceptMarksTheScaleTabulatedAndReturns) {
    auto* screen = this->OpenOnComputedScale();
    TypeParam::MakeTable(*this, screen);
    this->Click(TypeParam::Accept(screen));
    this->ExpectBackOnScales();
    // The test expects Accept to negate the colour; that negative value is the scale's mark as
    // tabulated.
    EXPECT_EQ(this->Scale().ScaleColor, -Rgb(0, 120, 0));
    EXPECT_GE(this->Scale().TabulatedNumberOfTicmarks, 1);
    EXPECT_EQ(this->Row(1).TabulatedTicShown, kYes);
}

TYPED_TEST(TableScreenProtocol, IgnoreAfterPreviewGivesBackTheDesignAsItWas) {
    auto* screen = this->OpenOnComputedScale();
    TypeParam::MakeTable(*this, screen);
    this->Click(TypeParam::Preview(screen));
    this->ReturnFromPreview();
    // The table must really have changed the design here; otherwise the check after Ignore would
    // pass without restoring anything.
    ASSERT_FALSE(this->DesignAsBefore());
    this->Click(TypeParam::Ignore(screen));
    this->ExpectBackOnScales();
    EXPECT_TRUE(this->DesignAsBefore());
    EXPECT_EQ(this->Scale().ScaleColor, Rgb(0, 120, 0));
}

TYPED_TEST(TableScreenProtocol, TheCloseBoxActsAsIgnore) {
    auto* screen = this->OpenOnComputedScale();
    TypeParam::MakeTable(*this, screen);
    this->Click(TypeParam::Preview(screen));
    this->ReturnFromPreview();
    // QPointer turns null when the widget is deleted, so it shows the screen was destroyed; the
    // raw pointer must not be used after the close.
    QPointer<QWidget> guard(screen);
    // close() returns true when the close is accepted rather than refused.
    EXPECT_TRUE(screen->close());
    this->ExpectBackOnScales();
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(this->DesignAsBefore());
}

}  // namespace
}  // namespace tavix::screens_test
