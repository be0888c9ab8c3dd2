// The special-scale menu: the road to it from the scale screen, its silent
// save, its generator buttons, "Revert standard scale", and Return with its
// close box.
#include <gtest/gtest.h>

#include <QPointer>

#include <filesystem>
#include <string>

#include "special/frm_setup_log.h"
#include "special/frm_setup_ohmmeter.h"
#include "special_screen_test.h"

namespace tavix::screens_test {
namespace {

using SetupMenu = SpecialScreenTest;

TEST_F(SetupMenu, CreateSpecialScaleOpensTheMenuForTheCurrentScale) {
    QPointer<frmScales> scales = OpenScales();
    Click(scales->ScaleButton(3));
    // Sets the working scale to a stale value, so the check below shows that opening the menu
    // takes the scale chosen on the scale screen (3) instead.
    app->app().WorkingScale = 7;  // whatever the last redraw left in it
    frmSetupMenu* menu = MenuFrom(scales);
    ASSERT_NE(menu, nullptr);
    // The QPointer is null once the scale screen has been deleted: the menu replaces it.
    EXPECT_TRUE(scales.isNull());
    EXPECT_EQ(app->app().WorkingScale, 3);
    EXPECT_EQ(app->app().CurrentScale, 3);
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Tavix - Special scale menu"));
    struct Entry {
        PictureBox* picture;
        CommandButton* button;
        const char* caption;
    };
    // Six picture-and-button pairs; each caption is checked exactly, including the trailing space
    // in "Log ".
    for (const Entry& e :
         {Entry{menu->Image2, menu->cmddB, "dB"}, Entry{menu->Image7, menu->cmdSmeter, "S-meter"},
          Entry{menu->Image5, menu->cmdVSWR, "VSWR"},
          Entry{menu->Image3, menu->cmdOhms, "Ohmmeter"},
          Entry{menu->Image1, menu->cmdSpecial, "Arbitrary"},
          Entry{menu->Image4, menu->cmdLog, "Log "}}) {
        SCOPED_TRACE(e.caption);
        EXPECT_EQ(e.button->text().toStdString(), e.caption);
        EXPECT_FALSE(e.picture->Picture().isNull());
        // The button lies over the lower part of its picture.
        const QRectF picture = menu->PlaceOf(e.picture);
        const QRectF button = menu->PlaceOf(e.button);
        EXPECT_EQ(picture.left(), button.left());
        // Both share a left edge, and the picture starts 1200 units above its button, in the units
        // PlaceOf returns.
        EXPECT_EQ(picture.top(), button.top() - 1200);
        EXPECT_TRUE(picture.contains(button.center()));
    }
    EXPECT_EQ(menu->cmddB->toolTip(), QStringLiteral("Design a dB or vu meter scale"));
    // The picture carries the same tooltip as its button.
    EXPECT_EQ(menu->Image2->toolTip(), menu->cmddB->toolTip());
}

TEST_F(SetupMenu, OpeningSavesTheDesignSilentlyToItsCurrentFile) {
    struct Case {
        const char* name;
        std::string path;
        bool written;
        bool message;
    };
    // Opening the menu should write here when this is the design's current path.
    const std::string saved = work + "/Meter.TVX";
    const Case cases[] = {
        {"current file", saved, true, false},
        {"no current file (a wizard design never saved)", "", false, false},
        {"a folder that does not exist", work + "/missing/Meter.TVX", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a new app, and removes the file first, so its existence shows only this
        // opening's save.
        StartApp();
        dialogs.messages.clear();
        dialogs.beeps = 0;
        std::filesystem::remove(saved);
        frmScales* scales = OpenScales([](Design& d) { d.scales[1].ScaleTitle = "VOLTS"; });
        // The path is set after the scale screen opens and before the menu opens, so the save the
        // menu makes uses it.
        app->app().DesignPath = c.path;
        frmSetupMenu* menu = MenuFrom(scales);
        ASSERT_NE(menu, nullptr);  // the menu opens all the same
        // With an empty path nothing is written: exists("") is false, and the case expects no
        // message.
        EXPECT_EQ(std::filesystem::exists(c.path), c.written);
        if (c.written) {
            Design read;
            ASSERT_TRUE(ReadDesign(read, c.path).ok);
            EXPECT_EQ(read.scales[1].ScaleTitle, "VOLTS");
        }
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            // rfind with position 0 tests only that the message begins with the write-failure
            // text; the rest of it may vary.
            EXPECT_EQ(dialogs.messages[0].rfind(kWriteFailureMessage, 0), 0u)
                << dialogs.messages[0];
            // A failed save also beeps once, and the menu still opens.
            EXPECT_EQ(dialogs.beeps, 1);
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
        // No generator has run yet: no backup either.
        EXPECT_FALSE(std::filesystem::exists(BackupPath()));
    }
}

TEST_F(SetupMenu, ReturnAndTheCloseBoxShowTheScaleScreenAgain) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Return to Scale Design");
        StartApp();
        // A scale colour of -5 set before opening; returning must leave it negative, not revert
        // it.
        QPointer<frmSetupMenu> menu = OpenMenu(2, [](Design& d) { d.scales[2].ScaleColor = -5; });
        ASSERT_FALSE(menu.isNull());
        const auto before = Snapshot();
        if (closeBox) {
            EXPECT_TRUE(menu->close());
        } else {
            Click(menu->cmdExit);
        }
        Settle();
        // Whether Return or the close box is used, the menu is deleted and the scale screen shows
        // again with scale 2 still selected.
        EXPECT_TRUE(menu.isNull());
        frmScales* scales = app->Find<frmScales>();
        ASSERT_NE(scales, nullptr);
        EXPECT_TRUE(scales->isVisible());
        EXPECT_EQ(app->app().CurrentScale, 2);
        EXPECT_TRUE(scales->ScaleButton(2)->Value());
        // Closing the menu does not quit the application.
        EXPECT_EQ(quits, 0);
        EXPECT_EQ(Scale(2).ScaleColor, -5);
        EXPECT_EQ(app->design().TabulatedTics, before->TabulatedTics);
    }
}

TEST_F(SetupMenu, RevertMakesTheScaleComputedAndKeepsItsRows) {
    struct Case {
        std::int32_t colour;
        std::int32_t reverted;
    };
    // A negative colour is made positive again (-Rgb(0,0,200) becomes Rgb(0,0,200)), while a
    // positive colour or 0 stays as it was.
    for (const Case& c : {Case{-Rgb(0, 0, 200), Rgb(0, 0, 200)},
                          Case{Rgb(0, 200, 0), Rgb(0, 200, 0)}, Case{0, 0}}) {
        SCOPED_TRACE(c.colour);
        StartApp();
        frmSetupMenu* menu = OpenMenu(2, [&](Design& d) {
            d.scales[2].ScaleColor = c.colour;
            d.scales[2].TabulatedNumberOfTicmarks = 1;
            d.TabulatedTics[2][0] = {0, "LOW", kYes, kYes, kYes};
            d.TabulatedTics[2][1] = {1, "HIGH", kYes, kYes, kYes};
        });
        ASSERT_NE(menu, nullptr);
        Click(menu->cmdRevertToStandard);
        Settle();
        EXPECT_EQ(app->Find<frmSetupMenu>(), nullptr);
        ASSERT_NE(app->Find<frmScales>(), nullptr);
        EXPECT_EQ(Scale(2).ScaleColor, c.reverted);
        // Revert changes only the colour: the row count and the rows' labels stay in the design.
        EXPECT_EQ(Scale(2).TabulatedNumberOfTicmarks, 1);
        EXPECT_EQ(Row(2, 1).TabulatedLabel, "HIGH");
        // Revert writes no backup.
        EXPECT_FALSE(std::filesystem::exists(BackupPath()));
    }
}

TEST_F(SetupMenu, RevertThenDecibelScreenOpensOnTheDefaultsNotTheOldTable) {
    frmSetupMenu* menu = OpenMenu(1, [](Design& d) {
        d.scales[1].ScaleColor = -1;
        d.scales[1].TabulatedNumberOfTicmarks = 3;
        // Four rows labelled "+9"; after Revert the dB screen must not take them up.
        for (int t = 0; t <= 3; ++t) d.TabulatedTics[1][t] = {0.1f * t, "+9", kYes, kYes, kYes};
    });
    Click(menu->cmdRevertToStandard);
    Settle();
    menu = MenuAgain();
    ASSERT_NE(menu, nullptr);
    frmSetupdB* db = OpenSetup<frmSetupdB>(menu, menu->cmddB);
    ASSERT_NE(db, nullptr);
    // The dB screen opens on its defaults of 11 ticmarks and 0 dB full scale, and opening alone
    // already writes 11 as the scale's count.
    EXPECT_EQ(db->txtNrOfTicmarks->Text(), "11");
    EXPECT_EQ(db->txtFullScaledB->Text(), "0");
    EXPECT_EQ(Scale(1).TabulatedNumberOfTicmarks, 11);
}

// An S-meter "+60" scale (115 rows), accepted and then reverted, is a
// computed scale: its old table's length does not keep the log and ohmmeter
// screens from opening, and neither takes those rows.
TEST_F(SetupMenu, RevertedLongTableOpensTheLogAndOhmmeterScreens) {
    for (const bool log : {true, false}) {
        SCOPED_TRACE(log ? "log" : "ohmmeter");
        StartApp();
        frmSetupMenu* menu = OpenMenu(1);
        frmSetupSmeter* smeter = OpenSetup<frmSetupSmeter>(menu, menu->cmdSmeter);
        ASSERT_NE(smeter, nullptr);
        // Option4 leads to a preview, which the test returns from before accepting.
        Click(smeter->Option4);
        Settle();
        ReturnFromPreview();
        Click(smeter->cmdAccept);
        Settle();
        // 114 is the last row's index, so the table has 115 rows.
        ASSERT_EQ(Scale(1).TabulatedNumberOfTicmarks, 114);
        menu = MenuAgain();
        ASSERT_NE(menu, nullptr);
        Click(menu->cmdRevertToStandard);
        Settle();
        // After Revert the scale is computed, although the 115 rows stay in the design.
        ASSERT_FALSE(Scale(1).IsTabulated());
        const auto reverted = Snapshot();
        menu = MenuAgain();
        ASSERT_NE(menu, nullptr);
        if (log) {
            frmSetupLog* screen = OpenSetup<frmSetupLog>(menu, menu->cmdLog);
            ASSERT_NE(screen, nullptr);
            EXPECT_FALSE(screen->Tic[0]->isVisible());
            // Accept before "See data" has no table to keep: the scale stays
            // as it was.
            Click(screen->cmdAccept);
            Settle();
            EXPECT_EQ(Scale(1), reverted->scales[1]);
            EXPECT_EQ(app->design().TabulatedTics[1], reverted->TabulatedTics[1]);
            // And "See data" makes the log table.
            menu = MenuAgain();
            ASSERT_NE(menu, nullptr);
            screen = OpenSetup<frmSetupLog>(menu, menu->cmdLog);
            ASSERT_NE(screen, nullptr);
            Click(screen->cmdSeeData);
            Click(screen->cmdAccept);
            Settle();
            EXPECT_TRUE(Scale(1).IsTabulated());
            EXPECT_EQ(Scale(1).TabulatedNumberOfTicmarks, 10);
        } else {
            frmSetupOhmmeter* screen = OpenSetup<frmSetupOhmmeter>(menu, menu->cmdOhms);
            ASSERT_NE(screen, nullptr);
            // -1 means no row is listed: the ohmmeter screen does not take up the reverted table.
            EXPECT_EQ(screen->State().LastListRow(), -1);
            EXPECT_FALSE(screen->Tic[0]->isVisible());
        }
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(SetupMenu, EachGeneratorButtonOpensItsScreenOnTheWorkingScale) {
    struct Case {
        const char* name;
        CommandButton* frmSetupMenu::*button;
        std::function<SetupScreen*()> find;
        const char* caption;
    };
    const Case cases[] = {
        {"dB", &frmSetupMenu::cmddB, [this] { return app->Find<frmSetupdB>(); },
         "Tavix - dB setup"},
        {"S-meter", &frmSetupMenu::cmdSmeter, [this] { return app->Find<frmSetupSmeter>(); },
         "Tavix - Setup S-meter"},
        {"VSWR", &frmSetupMenu::cmdVSWR, [this] { return app->Find<frmSetupVSWR>(); },
         "Tavix - Setup VSWR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        // The backup is removed first, so its existence afterwards shows that opening the
        // generator wrote it.
        std::filesystem::remove(BackupPath());
        QPointer<frmSetupMenu> menu = OpenMenu(3);
        ASSERT_FALSE(menu.isNull());
        // Clicks the case's button through the pointer to member on the menu.
        Click((*menu).*(c.button));
        Settle();
        // The menu and the scale screen are both gone; only the generator's screen remains.
        EXPECT_TRUE(menu.isNull());
        EXPECT_EQ(app->Find<frmScales>(), nullptr);
        SetupScreen* screen = c.find();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(screen->WorkingScale(), 3);
        // The working-scale label is found by object name, as the test gets at it through the base
        // SetupScreen type.
        auto* working = screen->findChild<Label*>(QStringLiteral("lblWorking"));
        ASSERT_NE(working, nullptr);
        EXPECT_EQ(working->Text(), "Working with scale # 3");
        EXPECT_TRUE(std::filesystem::exists(BackupPath()));
        // The screen holds an undo state as soon as it opens.
        EXPECT_TRUE(screen->Undo().Holds());
    }
}

}  // namespace
}  // namespace tavix::screens_test
