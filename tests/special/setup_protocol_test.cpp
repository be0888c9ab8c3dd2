// The set-up protocol on the dB, VSWR and S-meter screens: the undo copy and
// "Backup.DAT" taken at opening, Accept marking the scale, Ignore and the
// close box putting the design back field by field, also when the backup
// could not be written.
#include <gtest/gtest.h>

#include <QPointer>

#include <filesystem>
#include <functional>
#include <string>

#include "special_screen_test.h"

namespace tavix::screens_test {
namespace {

// One road through a set-up screen: the menu button, a generation as the
// user makes one, and the screen's Accept and Ignore buttons.
struct Road {
    const char* name;
    CommandButton* frmSetupMenu::*button;
    std::function<void(SetupScreen*)> generate;
    int lastRow;  // after `generate`
    std::function<CommandButton*(SetupScreen*)> accept;
    std::function<CommandButton*(SetupScreen*)> ignore;
};

class SetupProtocol : public SpecialScreenTest {
  protected:
    // The three generator screens, each generating a table that differs from
    // what the scale held.
    std::vector<Road> Roads() {
        return {
            {"dB", &frmSetupMenu::cmddB,
             [this](SetupScreen* s) {
                 auto* db = static_cast<frmSetupdB*>(s);
                 Type(db->txtNrOfTicmarks, "5");
                 Type(db->txtFullScaledB, "3");
                 Click(db->cmdEnter);
             },
             5, [](SetupScreen* s) { return static_cast<frmSetupdB*>(s)->cmdAccept; },
             [](SetupScreen* s) { return static_cast<frmSetupdB*>(s)->cmdIgnore; }},
            {"VSWR", &frmSetupMenu::cmdVSWR,
             [this](SetupScreen* s) { Click(static_cast<frmSetupVSWR*>(s)->Option1); }, 46,
             [](SetupScreen* s) { return static_cast<frmSetupVSWR*>(s)->cmdAccept; },
             [](SetupScreen* s) { return static_cast<frmSetupVSWR*>(s)->cmdIgnore; }},
            {"S-meter", &frmSetupMenu::cmdSmeter,
             [this](SetupScreen* s) {
                 Click(static_cast<frmSetupSmeter*>(s)->Option4);
                 ReturnFromPreview();
             },
             114, [](SetupScreen* s) { return static_cast<frmSetupSmeter*>(s)->cmdAccept; },
             [](SetupScreen* s) { return static_cast<frmSetupSmeter*>(s)->cmdIgnore; }},
        };
    }

    // The screen of `road` on scale 2 of a design that holds things a design
    // file cannot keep (the print choices of computed scale 6).
    SetupScreen* OpenRoad(const Road& road, std::int32_t colour = Rgb(0, 0, 200)) {
        frmSetupMenu* menu = OpenMenu(2, [&](Design& d) {
            d.NumberOfScales = 6;
            d.scales[2].ScaleColor = colour;
            d.scales[2].TabulatedNumberOfTicmarks = 2;
            for (int t = 0; t <= 2; ++t) d.TabulatedTics[2][t] = {0.5f * t, "OLD", kYes, kYes, kNo};
            d.ComputedTics[6][3].TicShown = kNo;
            d.ComputedTics[6][4].LabelShown = kNo;
        });
        if (menu == nullptr) return nullptr;
        // The design as the screen's opening leaves it before any generation:
        // writing the backup rebuilds the deleted-mark lists from the print
        // choices, as every write of the design does.
        before = Snapshot();
        RebuildDeletedLists(*before);
        Click((*menu).*(road.button));
        Settle();
        return app->Find<SetupScreen>();
    }

    std::unique_ptr<Design> before;
};

TEST_F(SetupProtocol, AcceptKeepsTheLastTableAndMarksTheScale) {
    struct Colour {
        std::int32_t opened;
        std::int32_t accepted;
    };
    // Every screen marks a computed scale; the colour rule, shared by all,
    // is run through on the VSWR screen.
    const std::vector<Colour> computed = {{Rgb(0, 0, 200), -Rgb(0, 0, 200)}};
    const std::vector<Colour> colours = {
        {Rgb(0, 0, 200), -Rgb(0, 0, 200)}, {0, -1}, {-Rgb(200, 0, 0), -Rgb(200, 0, 0)}};
    for (const Road& road : Roads()) {
        for (const Colour& c : road.button == &frmSetupMenu::cmdVSWR ? colours : computed) {
            SCOPED_TRACE(std::string(road.name) + " colour " + std::to_string(c.opened));
            StartApp();
            QPointer<SetupScreen> screen = OpenRoad(road, c.opened);
            ASSERT_FALSE(screen.isNull());
            road.generate(screen);
            const auto generated = Snapshot();
            Click(road.accept(screen));
            Settle();
            EXPECT_TRUE(screen.isNull());
            ASSERT_NE(app->Find<frmScales>(), nullptr);
            EXPECT_EQ(quits, 0);
            EXPECT_EQ(Scale(2).ScaleColor, c.accepted);
            EXPECT_EQ(Scale(2).TabulatedNumberOfTicmarks, road.lastRow);
            EXPECT_EQ(app->design().TabulatedTics[2], generated->TabulatedTics[2]);
        }
    }
}

TEST_F(SetupProtocol, AcceptOnAFreshScreenMarksTheRowsTheScaleHolds) {
    // The VSWR and S-meter screens generate nothing at opening.
    for (const Road& road : Roads()) {
        if (road.button == &frmSetupMenu::cmddB) continue;
        SCOPED_TRACE(road.name);
        StartApp();
        SetupScreen* screen = OpenRoad(road);
        ASSERT_NE(screen, nullptr);
        Click(road.accept(screen));
        Settle();
        EXPECT_EQ(Scale(2).ScaleColor, -Rgb(0, 0, 200));
        EXPECT_EQ(Scale(2).TabulatedNumberOfTicmarks, 2);
        EXPECT_EQ(Row(2, 2).TabulatedLabel, "OLD");
    }
}

TEST_F(SetupProtocol, IgnoreAndTheCloseBoxPutTheDesignBackFieldByField) {
    for (const Road& road : Roads()) {
        for (const bool closeBox : {false, true}) {
            SCOPED_TRACE(std::string(road.name) + (closeBox ? ", close box" : ", Ignore"));
            StartApp();
            std::filesystem::remove(BackupPath());
            QPointer<SetupScreen> screen = OpenRoad(road);
            ASSERT_FALSE(screen.isNull());
            road.generate(screen);
            ASSERT_EQ(Scale(2).TabulatedNumberOfTicmarks, road.lastRow);
            // "Backup.DAT" holds the design as it was at the opening.
            Design backup;
            ASSERT_TRUE(ReadDesign(backup, BackupPath()).ok);
            EXPECT_EQ(backup.NumberOfScales, 6);
            EXPECT_EQ(backup.scales[2].ScaleColor, Rgb(0, 0, 200));
            EXPECT_EQ(backup.scales[2].LinearityExponent, before->scales[2].LinearityExponent);

            if (closeBox) {
                EXPECT_TRUE(screen->close());
            } else {
                Click(road.ignore(screen));
            }
            Settle();
            EXPECT_TRUE(screen.isNull());
            ASSERT_NE(app->Find<frmScales>(), nullptr);
            EXPECT_EQ(app->app().CurrentScale, 2);
            EXPECT_EQ(quits, 0);
            // Equal to the copy, the print choices the file cannot keep included.
            ExpectSameDesign(app->design(), *before);
            EXPECT_EQ(app->design().ComputedTics[6][3].TicShown, kNo);
        }
    }
}

TEST_F(SetupProtocol, AFailedBackupIsReportedAndIgnoreStillRestoresTheCopy) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        StartApp();
        dialogs.messages.clear();
        dialogs.beeps = 0;
        // A folder of that name: the backup cannot be written.
        std::filesystem::remove_all(BackupPath());
        std::filesystem::create_directory(BackupPath());
        SetupScreen* screen = OpenRoad(road);
        ASSERT_NE(screen, nullptr);  // the screen opens all the same
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].rfind(kWriteFailureMessage, 0), 0u) << dialogs.messages[0];
        EXPECT_EQ(dialogs.beeps, 1);
        road.generate(screen);
        Click(road.ignore(screen));
        Settle();
        ExpectSameDesign(app->design(), *before);
        std::filesystem::remove_all(BackupPath());
    }
}

TEST_F(SetupProtocol, IgnoreDoesNotReadTheBackupFileBack) {
    // "Backup.DAT" may hold another design by the time Ignore is pressed (a
    // stale file after a failed write, another run of the program in the
    // same folder): Ignore gives back this design as it was at the opening.
    const Road road = Roads()[0];
    SetupScreen* screen = OpenRoad(road);
    ASSERT_NE(screen, nullptr);
    road.generate(screen);
    // Another design is written over the backup while the screen is open.
    {
        auto other = std::make_unique<Design>();
        SetDesignDefaults(*other);
        other->scales[2].ScaleTitle = "ANOTHER DESIGN";
        UndoPoint unused;
        ASSERT_TRUE(WriteBackup(*other, unused).ok);
    }
    Click(road.ignore(screen));
    Settle();
    EXPECT_NE(Scale(2).ScaleTitle, "ANOTHER DESIGN");
    ExpectSameDesign(app->design(), *before);
}

TEST_F(SetupProtocol, ThePreviewDrawsTheWorkingScaleAndReturnsToItsScreen) {
    frmSetupMenu* menu = OpenMenu(2);
    frmSetupdB* db = OpenSetup<frmSetupdB>(menu, menu->cmddB);
    ASSERT_NE(db, nullptr);
    Type(db->txtNrOfTicmarks, "4");
    Click(db->cmdPreview);  // generates first
    Settle();
    EXPECT_EQ(Scale(2).TabulatedNumberOfTicmarks, 4);
    QPointer<frmSetupPreview> preview = app->Find<frmSetupPreview>();
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Tavix - Setup preview"));
    EXPECT_EQ(app->app().GeneratorScale, 2);
    const std::vector<RecordedOp> drawing = LastDrawing(Face("frmSetupPreview"));
    EXPECT_EQ(PrintedIn(drawing), (std::vector<std::string>{"0", "-1", "-2", "-3"}));
    EXPECT_TRUE(Face("frmSetupPreview").AllFinite());

    // Its close box only closes it: back on the dB screen, nothing else.
    EXPECT_TRUE(preview->close());
    Settle();
    EXPECT_TRUE(preview.isNull());
    EXPECT_EQ(app->Find<frmSetupdB>(), db);
    EXPECT_EQ(app->Find<frmScales>(), nullptr);
    Click(db->cmdPreview);
    Settle();
    ReturnFromPreview();
    EXPECT_EQ(app->Find<frmSetupdB>(), db);
    EXPECT_FALSE(Scale(2).IsTabulated());  // only Accept marks the scale
}

}  // namespace
}  // namespace tavix::screens_test
