// The opening screen and the small screens: start-up with and without a last
// session, the example face, the roads in (retrieve, restart) with their
// failures, leaving the program, the exit and About boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/frm_about.h"
#include "app/frm_exit.h"
#include "app/program_info.h"
#include "model/paths.h"
#include "platform/controls.h"
#include "platform/qt_surface.h"
#include "support/scratch_files.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

using OpeningScreen = ScreenTest;

TEST_F(OpeningScreen, WithoutALastSessionOffersThreeWaysIn) {
    frmOpening* opening = app->Show<frmOpening>();
    EXPECT_FALSE(opening->cmdLastSession->isVisible());
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(opening->cmdOld),
                               static_cast<QAbstractButton*>(opening->cmdWizard),
                               static_cast<QAbstractButton*>(opening->cmdExit)}) {
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
    }
    EXPECT_TRUE(opening->cmdWizard->isEnabled());
    // The path still names the last session until a button changes it.
    EXPECT_EQ(app->app().DesignPath, LastSessionPath());
    EXPECT_EQ(opening->windowTitle(), QStringLiteral("Tavix - Welcome !"));
    EXPECT_EQ(opening->lblHeading1->text(), QStringLiteral("TAVIX"));
    EXPECT_EQ(opening->lblVersion->text(), QStringLiteral("Version 5.01"));
    EXPECT_EQ(app->app().ProgramName, "Tavix");

    // The start-up values are in place, and with no "Calibrate.txt" both
    // printer factors are 1.
    EXPECT_EQ(app->design().plate.PlateWidth, 75);
    EXPECT_EQ(app->design().plate.PointerDeflection, 90);
    EXPECT_EQ(app->State().calibration, (PrinterCalibration{1, 1}));
}

TEST_F(OpeningScreen, WithALastSessionOffersFour) {
    std::filesystem::create_directories(dataHome + "/tavix");
    std::filesystem::copy_file(FixturePath("Meter.TVX"), LastSessionFile());
    frmOpening* opening = app->Show<frmOpening>();
    EXPECT_TRUE(opening->cmdLastSession->isVisible());
    EXPECT_TRUE(opening->cmdOld->isVisible());
    EXPECT_TRUE(opening->cmdWizard->isVisible());
    EXPECT_TRUE(opening->cmdExit->isVisible());
}

TEST_F(OpeningScreen, AFolderNamedLikeTheLastSessionIsNoLastSession) {
    std::filesystem::create_directories(LastSessionFile());
    frmOpening* opening = app->Show<frmOpening>();
    EXPECT_FALSE(opening->cmdLastSession->isVisible());
}

// The picture is the example design drawn by the renderer: a 75 x 50 mm
// plate with the titles and labels of its two scales.
TEST_F(OpeningScreen, ThePictureIsTheExampleFaceDrawnByTheRenderer) {
    frmOpening* opening = app->Show<frmOpening>();
    const std::vector<RecordedOp> drawing = LastDrawing(openingFace);
    ASSERT_FALSE(drawing.empty());
    const std::vector<std::string> texts = PrintedIn(drawing);
    for (const char* expected : {"DC VOLTS", "mA", "0", "2", "10", "50", "Tavix"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    const Design& example = opening->ExampleDesign();
    EXPECT_EQ(example.plate.PlateWidth, 75);
    EXPECT_EQ(example.NumberOfScales, 2);
    EXPECT_TRUE(openingFace.AllFinite());
    // The user's design is not the example's.
    EXPECT_EQ(app->design().NumberOfScales, 1);
    EXPECT_EQ(app->design().scales[1].ScaleTitle, "");
}

// The picture follows its box undistorted: a 500 x 300 pixel box of the 4 by
// 3 layout gives the ratio (300 / 9000) / (500 / 12000) = 0.8, and a box of
// the same shape draws the very same face again (no zoom builds up).
TEST_F(OpeningScreen, ThePictureIsRedrawnForTheShapeOfItsBox) {
    frmOpening* opening = app->Show<frmOpening>();
    Flush();
    const auto geometry = [](const std::vector<RecordedOp>& ops) {
        std::vector<std::tuple<OpKind, float, float, float, float, std::string>> out;
        for (const RecordedOp& op : ops)
            out.emplace_back(op.kind, op.x1, op.y1, op.x2, op.y2, op.text);
        return out;
    };
    opening->imgOpening->resize(500, 300);
    EXPECT_EQ(opening->ExampleDesign().AspectRatio, 0.8f);
    const auto first = geometry(LastDrawing(openingFace));
    ASSERT_FALSE(first.empty());
    opening->imgOpening->resize(400, 300);
    EXPECT_EQ(opening->ExampleDesign().AspectRatio, 1.0f);
    EXPECT_NE(geometry(LastDrawing(openingFace)), first);
    opening->imgOpening->resize(600, 360);
    EXPECT_EQ(opening->ExampleDesign().AspectRatio, 0.8f);
    EXPECT_EQ(geometry(LastDrawing(openingFace)), first);
    const std::vector<std::string> texts = PrintedIn(LastDrawing(openingFace));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "DC VOLTS"), texts.end());
    EXPECT_TRUE(openingFace.AllFinite());
}

// "Retrieve an old design": the chosen file becomes the design and its path,
// and the preview screen shows it; the opening screen closes.
TEST_F(OpeningScreen, RetrieveReadsTheChosenFileAndShowsThePreview) {
    const std::string path = CopyFixture("Meter.TVX");
    frmPreview* preview = Retrieve(path);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Opening(), nullptr);
    EXPECT_EQ(app->app().DesignPath, path);
    EXPECT_EQ(app->app().CurrentScale, 0);  // left as it was
    EXPECT_EQ(app->design().plate.PlateWidth, 60);
    EXPECT_EQ(app->design().scales[1].ScaleTitle, "OHMS");
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_EQ(dialogs.openRequests[0].title, "Get Tavix File");
    EXPECT_EQ(dialogs.openRequests[0].filter, "Tavix files (*.TVX)|*.TVX");
    EXPECT_DOUBLE_EQ(waiter.RequestedSeconds(), 2.0);
}

// A cancelled dialog reads nothing: the preview shows the start-up design
// with no path.
TEST_F(OpeningScreen, RetrieveCancelledOpensThePreviewOnTheStartupDesign) {
    frmOpening* opening = app->Show<frmOpening>();
    Click(opening->cmdOld);  // no answer queued: Cancel
    Flush();
    frmPreview* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(app->app().DesignPath, "");
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Tavix - Preview"));
    EXPECT_EQ(app->design().plate.PlateWidth, 75);
    EXPECT_EQ(app->design().plate.PlateHeight, 50);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A damaged file on each road into the preview: the message names the file,
// the line and the reason; the design and its path stay; the opening screen
// stays.
TEST_F(OpeningScreen, ADamagedFileOnRetrieveOrRestartKeepsEverything) {
    const std::string damaged = CopyFixture("Truncated.TVX");
    std::filesystem::create_directories(dataHome + "/tavix");
    std::filesystem::copy_file(FixturePath("Truncated.TVX"), LastSessionFile());

    frmOpening* opening = app->Show<frmOpening>();
    auto before = std::make_unique<Design>(app->design());
    const std::string pathBefore = app->app().DesignPath;

    dialogs.openAnswers.push_back(damaged);
    Click(opening->cmdOld);
    Flush();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(damaged), std::string::npos);
    EXPECT_NE(dialogs.messages[0].find("Line 61"), std::string::npos);
    EXPECT_NE(dialogs.messages[0].find("cut short"), std::string::npos);
    EXPECT_TRUE(app->design() == *before);
    EXPECT_EQ(app->app().DesignPath, pathBefore);
    EXPECT_EQ(Opening(), opening);
    EXPECT_EQ(Preview(), nullptr);

    Click(opening->cmdLastSession);
    Flush();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages[1].find(LastSessionPath()), std::string::npos);
    EXPECT_NE(dialogs.messages[1].find("Line 61"), std::string::npos);
    EXPECT_TRUE(app->design() == *before);
    EXPECT_EQ(app->app().DesignPath, pathBefore);
    EXPECT_EQ(app->app().CurrentScale, 0);
    EXPECT_EQ(Opening(), opening);
    EXPECT_EQ(Preview(), nullptr);
}

TEST_F(OpeningScreen, ExitQuitEndsTheProgramWithoutSaving) {
    frmOpening* opening = app->Show<frmOpening>();
    Click(opening->cmdExit);
    Flush();
    EXPECT_TRUE(app->Ended());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(app->OpenScreens().empty());
    EXPECT_FALSE(std::filesystem::exists(LastSessionFile()));
}

// Closing the first window ends the program too: with no window left it
// would run on unseen.
TEST_F(OpeningScreen, ItsCloseBoxEndsTheProgram) {
    frmOpening* opening = app->Show<frmOpening>();
    EXPECT_TRUE(opening->close());
    EXPECT_TRUE(app->Ended());
    EXPECT_EQ(quits, 1);
}

// Screens replace one another, and for a moment none may be in view: that
// does not end the program; only its own ways out do.
TEST_F(OpeningScreen, NoScreenInViewForAMomentDoesNotEndTheProgram) {
    QPointer<frmPreview> preview = Retrieve(CopyFixture("Meter.TVX"));
    ASSERT_FALSE(preview.isNull());
    QObject steps;  // the steps not taken die with it
    QTimer::singleShot(0, &steps, [&] {
        preview->Unload();  // the only window closes
        QTimer::singleShot(20, &steps, [&] {
            app->Show<frmPreview>();  // and the next one comes
            QTimer::singleShot(20, &steps, [] { QCoreApplication::exit(7); });
        });
    });
    EXPECT_EQ(QApplication::exec(), 7);
    Flush();
    EXPECT_NE(Preview(), nullptr);
    EXPECT_FALSE(app->Ended());
    EXPECT_EQ(quits, 0);
}

// ---------------------------------------------------------------- leaving

// Exit writes the last session, shows the notice for three seconds with
// both buttons disabled, and ends; the next run offers the last session and
// reads it back to the same design.
TEST_F(OpeningScreen, ExitSavesTheLastSessionAndTheNextRunRestartsIt) {
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    ASSERT_NE(preview, nullptr);
    Click(preview->cmdExit);
    auto* exitBox = app->Find<frmExit>();
    ASSERT_NE(exitBox, nullptr);
    EXPECT_EQ(exitBox->windowTitle(), QStringLiteral("Tavix - Exit ?"));
    EXPECT_EQ(exitBox->windowModality(), Qt::ApplicationModal);

    bool noticeSeen = false;
    onPause = [&] {
        noticeSeen = exitBox->Label1->isVisible() &&
                     exitBox->Label1->text() ==
                         QStringLiteral("This design has been saved as LASTSESSION.TVX") &&
                     !exitBox->cmdExit->isEnabled() && !exitBox->cmdCancel->isEnabled();
    };
    const double pausedBefore = waiter.RequestedSeconds();
    Click(exitBox->cmdExit);
    onPause = nullptr;
    EXPECT_TRUE(noticeSeen);
    EXPECT_DOUBLE_EQ(waiter.RequestedSeconds() - pausedBefore, 3.0);
    EXPECT_TRUE(app->Ended());
    EXPECT_EQ(quits, 1);
    ASSERT_TRUE(std::filesystem::exists(LastSessionFile()));
    EXPECT_EQ(app->app().DesignPath, LastSessionPath());
    auto saved = std::make_unique<Design>(app->design());

    StartApp();
    frmOpening* opening = app->Show<frmOpening>();
    ASSERT_TRUE(opening->cmdLastSession->isVisible());
    Click(opening->cmdLastSession);
    Flush();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(app->app().CurrentScale, 1);
    EXPECT_EQ(app->app().DesignPath, LastSessionPath());
    EXPECT_TRUE(app->design() == *saved);
    // A text after a gap (1 and 3 in use) survives the round trip.
    EXPECT_EQ(app->design().texts[3].TextString, "No. 3");
    EXPECT_EQ(app->design().scales[1].ScaleTitle, "OHMS");
}

TEST_F(OpeningScreen, CancelOnTheExitBoxCarriesOn) {
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    ASSERT_NE(preview, nullptr);
    Click(preview->cmdExit);
    auto* exitBox = app->Find<frmExit>();
    ASSERT_NE(exitBox, nullptr);
    Click(exitBox->cmdCancel);
    Flush();
    EXPECT_EQ(app->Find<frmExit>(), nullptr);
    EXPECT_EQ(Preview(), preview);
    EXPECT_FALSE(app->Ended());
    EXPECT_FALSE(std::filesystem::exists(LastSessionFile()));

    // Its close box is Cancel as well.
    Click(preview->cmdExit);
    exitBox = app->Find<frmExit>();
    ASSERT_NE(exitBox, nullptr);
    EXPECT_TRUE(exitBox->close());
    Flush();
    EXPECT_EQ(app->Find<frmExit>(), nullptr);
    EXPECT_EQ(Preview(), preview);
    EXPECT_FALSE(app->Ended());
    EXPECT_FALSE(std::filesystem::exists(LastSessionFile()));
}

// When the last session cannot be written the writer's message is shown, no
// "saved" notice, and on No to the question that follows the program stays
// open on the same design and path.
TEST_F(OpeningScreen, AnUnwritableDataFolderKeepsTheProgramOpen) {
    const std::string path = CopyFixture("Meter.TVX");
    frmPreview* preview = Retrieve(path);
    ASSERT_NE(preview, nullptr);
    // A file where the program's data folder should be: nothing can be
    // written inside it (whatever the user's rights).
    std::filesystem::remove_all(dataHome + "/tavix");
    std::ofstream(dataHome + "/tavix") << "not a folder";

    Click(preview->cmdExit);
    auto* exitBox = app->Find<frmExit>();
    ASSERT_NE(exitBox, nullptr);
    bool noticeSeen = false;
    onPause = [&] { noticeSeen = true; };
    dialogs.askAnswers = {false, false};
    Click(exitBox->cmdExit);
    onPause = nullptr;
    Flush();
    EXPECT_FALSE(noticeSeen);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].rfind("The Tavix file was not written correctly.", 0), 0u);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0], kEndWithoutLastSessionQuestion);
    EXPECT_FALSE(app->Ended());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(Preview(), preview);
    EXPECT_EQ(app->Find<frmExit>(), nullptr);
    EXPECT_EQ(app->app().DesignPath, path);

    // The same through the preview's close box: the window stays.
    EXPECT_FALSE(preview->close());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].rfind("The Tavix file was not written correctly.", 0), 0u);
    ASSERT_EQ(dialogs.questions.size(), 2u);
    EXPECT_EQ(dialogs.questions[1], kEndWithoutLastSessionQuestion);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(app->Ended());
    EXPECT_EQ(app->app().DesignPath, path);
}

// When the last session cannot be written on the way out, the user is asked
// whether to end without it, on the exit screen and in the close box alike:
// Yes ends the program, No keeps it open on its design, where the design can
// then be saved elsewhere. The last session of an earlier run stays as it was
// either way. A file-size limit refuses the write whoever runs the tests.
TEST_F(OpeningScreen, AnUnwritableLastSessionAsksWhetherToEndWithoutIt) {
    struct Way {
        const char* name;
        // Leaves the preview this way; gives whether the preview's window
        // closed (for Exit, whose box is over it: whether the program ended).
        std::function<bool(frmPreview*)> leave;
    };
    const Way ways[] = {
        {"Exit",
         [&](frmPreview* preview) {
             Click(preview->cmdExit);
             frmExit* exitBox = app->Find<frmExit>();
             EXPECT_NE(exitBox, nullptr);
             if (exitBox != nullptr) Click(exitBox->cmdExit);
             return app->Ended();
         }},
        {"the close box", [](frmPreview* preview) { return preview->close(); }},
    };
    const std::string earlier = "Filename: an earlier run's last session\r\n";
    for (const Way& way : ways) {
        for (const bool endAnyway : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (endAnyway ? ", Yes" : ", No"));
            StartApp();
            dialogs.messages.clear();
            dialogs.questions.clear();
            const std::string path = CopyFixture("Meter.TVX");
            frmPreview* preview = Retrieve(path);
            ASSERT_NE(preview, nullptr);
            std::filesystem::create_directories(dataHome + "/tavix");
            testing_files::WriteBytes(LastSessionFile(), earlier);

            dialogs.askAnswers.push_back(endAnyway);
            bool noticeSeen = false;
            onPause = [&] { noticeSeen = true; };
            bool closed = false;
            {
                testing_files::FullDisk full(1000);  // the design takes some 2000 bytes
                ASSERT_TRUE(full.Holds());
                closed = way.leave(preview);
            }
            onPause = nullptr;
            Flush();
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].rfind(kWriteFailureMessage, 0), 0u)
                << dialogs.messages[0];
            EXPECT_NE(dialogs.messages[0].find("\"" + LastSessionPath() + "\""), std::string::npos)
                << dialogs.messages[0];
            EXPECT_EQ(dialogs.questions, std::vector<std::string>{kEndWithoutLastSessionQuestion});
            EXPECT_FALSE(noticeSeen);  // nothing was saved
            EXPECT_EQ(testing_files::ReadBytes(LastSessionFile()), earlier);
            EXPECT_EQ(testing_files::TempFolder::NamesIn(dataHome + "/tavix"),
                      std::vector<std::string>{"LASTSESSION.TVX"});
            EXPECT_EQ(app->app().DesignPath, path);
            EXPECT_EQ(app->Find<frmExit>(), nullptr);
            if (endAnyway) {
                EXPECT_TRUE(closed);
                EXPECT_TRUE(app->Ended());
                EXPECT_EQ(quits, 1);
                EXPECT_TRUE(app->OpenScreens().empty());
                continue;
            }
            EXPECT_FALSE(closed);
            EXPECT_FALSE(app->Ended());
            EXPECT_EQ(quits, 0);
            ASSERT_EQ(Preview(), preview);
            EXPECT_TRUE(preview->isVisible());
            // The design is there to be saved elsewhere.
            const std::string elsewhere = work + "/elsewhere.TVX";
            dialogs.saveAnswers.push_back(elsewhere);
            Click(preview->cmdSave);
            EXPECT_EQ(app->app().DesignPath, elsewhere);
            auto saved = std::make_unique<Design>();
            ASSERT_TRUE(ReadDesign(*saved, elsewhere).ok);
            EXPECT_EQ(saved->scales[1].ScaleTitle, "OHMS");
            EXPECT_EQ(saved->texts[3].TextString, "No. 3");
            EXPECT_EQ(testing_files::ReadBytes(LastSessionFile()), earlier);
        }
    }
}

// ---------------------------------------------------------------- About

TEST_F(OpeningScreen, AboutShowsTheProgramAndTheDesignFile) {
    frmOpening* opening = app->Show<frmOpening>();
    Click(opening->cmdOld);  // cancelled: no path
    Flush();
    frmPreview* preview = Preview();
    ASSERT_NE(preview, nullptr);
    Click(preview->cmdAbout);
    auto* about = app->Find<frmAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Tavix - About"));
    EXPECT_EQ(about->lblTitle->text(), QStringLiteral("Tavix"));
    EXPECT_EQ(about->lblVersion->text(), QStringLiteral("Version 5.01"));
    EXPECT_EQ(about->lblFilename->text(), QString());
    EXPECT_EQ(about->lblDate->text(), QStringLiteral("Last polished 18 January 2025"));
    EXPECT_EQ(about->cmdExit->text(), QStringLiteral("Return to Tavix"));
    // No control box: it closes only through its button.
    EXPECT_FALSE(about->close());
    Click(about->cmdExit);
    Flush();
    EXPECT_EQ(app->Find<frmAbout>(), nullptr);
    EXPECT_EQ(Preview(), preview);

    app->app().DesignPath = "/home/user/Meters/Voltmeter.TVX";
    Click(preview->cmdAbout);
    about = app->Find<frmAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->lblFilename->text(), QStringLiteral("/home/user/Meters/Voltmeter.TVX"));
}

// A path too long for the box's line is shown whole on more lines, each
// within the label: broken after a slash where the next name fits on a
// line, within a name that does not. Assistive tools read the path as
// written.
TEST_F(OpeningScreen, AboutShowsALongPathWholeOnMoreLines) {
    std::string folders = "/home/ann";
    for (int k = 0; k < 30; ++k) folders += "/" + std::string(20, static_cast<char>('a' + k % 26));
    struct Case {
        const char* what;
        std::string path;
        bool slashes;  // every line but the last ends with a slash
    };
    const Case cases[] = {
        {"thirty folders", folders + "/Voltmeter.TVX", true},
        {"a name longer than a line", "/home/ann/" + std::string(251, 'n') + ".TVX", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmOpening* opening = app->Show<frmOpening>();
        app->app().DesignPath = c.path;
        auto* about = OpenModal<frmAbout>(opening);
        ASSERT_NE(about, nullptr);
        const QLabel* label = about->lblFilename;
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        EXPECT_GT(lines.size(), 1);
        EXPECT_EQ(lines.join(QString()).toStdString(), c.path);
        const QFontMetrics metrics(label->font());
        const int room = LabelTextRoom(label).width();
        for (qsizetype k = 0; k < lines.size(); ++k) {
            SCOPED_TRACE(lines[k].toStdString());
            EXPECT_LE(metrics.horizontalAdvance(lines[k]), room);
            if (c.slashes && k + 1 < lines.size()) {
                EXPECT_TRUE(lines[k].endsWith(QLatin1Char('/')));
            }
        }
        EXPECT_EQ(label->accessibleName().toStdString(), c.path);
        about->Unload();
        Settle();
    }
}

TEST(ProgramInfo, SetsTheTextsAndTheReferenceScreenFactors) {
    auto state = std::make_unique<ProgramState>();
    state->view.ScreenWidthFactor = 2.5f;
    SetProgramInfo(state->app, state->view);
    EXPECT_EQ(state->app.VersionText, "Version 5.01");
    EXPECT_EQ(state->app.ProgramName, "Tavix");
    EXPECT_FALSE(state->app.CreditsLine.empty());
    EXPECT_EQ(state->view.ScreenWidthFactor, 1.0f);
    EXPECT_EQ(state->view.ScreenHeightFactor, 1.0f);
}

}  // namespace
}  // namespace tavix::screens_test
