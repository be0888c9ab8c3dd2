// The design screens' command row: its buttons as the scale screen declares
// them, Open and Save with the screen's file dialog memory, the moves, the
// modal boxes and the close box; and the ways a screen extends the row.
#include <gtest/gtest.h>

#include <QPointer>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/frm_about.h"
#include "app/frm_blank.h"
#include "app/frm_exit.h"
#include "model/paths.h"
#include "platform/dialogs.h"
#include "screens/plate/frm_plate.h"
#include "screens/scales/frm_scales.h"
#include "shell/command_row.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

class CommandRowTest : public ScreenTest {
  protected:
    frmScales* OpenScales(const std::function<void(Design&)>& change = {}) {
        return Open<frmScales>([&](Design& d) {
            SetDesignDefaults(d);
            d.NumberOfScales = 2;
            if (change) change(d);
        });
    }
};

// The row as the design screens lay it out, left to right: name, caption,
// left edge and width; Print and Write stand in it but belong to the preview.
struct ExpectedButton {
    const char* name;
    const char* caption;
    float left;
    float width;
    bool shown;
};
constexpr ExpectedButton kExpectedRow[] = {
    {"cmdOpen", "Open", 0, 700, true},
    {"cmdSave", "Save", 700, 700, true},
    {"cmdPlate", "Plate", 1400, 700, true},
    {"cmdScales", "Scales", 2100, 700, true},
    {"cmdText", "Text", 2800, 700, true},
    {"cmdGraphic", "Graphic", 3500, 700, true},
    {"cmdHighlights", "Highlights", 4200, 900, true},
    {"cmdPreview", "Preview", 5100, 700, true},
    {"cmdPrint", "Print", 5800, 700, false},
    {"cmdWrite", "Write", 6500, 700, false},
    {"cmdAbout", "About", 7200, 700, true},
    {"cmdExit", "Exit", 7900, 700, true},
};

TEST_F(CommandRowTest, TheScaleScreenShowsTenButtonsWithItsOwnHighlighted) {
    frmScales* scales = OpenScales();
    ASSERT_NE(scales, nullptr);
    for (const ExpectedButton& expected : kExpectedRow) {
        SCOPED_TRACE(expected.name);
        auto* b = scales->findChild<CommandButton*>(QString::fromUtf8(expected.name));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text().toStdString(), expected.caption);
        EXPECT_EQ(scales->PlaceOf(b), QRectF(expected.left, 0, expected.width, 600));
        EXPECT_FALSE(b->Picture().isNull());
        EXPECT_TRUE(b->font().bold());
        EXPECT_EQ(b->isVisible(), expected.shown);
        EXPECT_TRUE(!expected.shown || b->isEnabled());
    }
    // No other button stands in the row, and the row's order is the one above.
    std::vector<std::pair<float, std::string>> inRow;
    for (const CommandButton* b : scales->findChildren<CommandButton*>()) {
        const QRectF place = scales->PlaceOf(b);
        if (place.top() == 0 && place.height() == 600) {
            inRow.emplace_back(place.left(), b->objectName().toStdString());
        }
    }
    std::sort(inRow.begin(), inRow.end());
    std::vector<std::string> names, expectedNames;
    for (const auto& [left, name] : inRow) names.push_back(name);
    for (const ExpectedButton& expected : kExpectedRow) expectedNames.push_back(expected.name);
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(scales->cmdScales->BackColor(), Rgb(0, 255, 255));
    EXPECT_EQ(scales->cmdOpen->BackColor(), Rgb(192, 255, 255));
    // The screen's own button does nothing.
    const int drawings = scales->Drawings();
    Click(scales->cmdScales);
    Settle();
    EXPECT_EQ(app->Find<frmScales>(), scales);
    EXPECT_EQ(scales->Drawings(), drawings);
}

// A cancelled Open changes nothing, on a fresh screen too: the path, the
// design and the screen stay. Save starts at the current path.
TEST_F(CommandRowTest, OpenCancelledChangesNothing) {
    const std::string path = CopyFixture("Meter.TVX");
    app->app().DesignPath = path;
    QPointer<frmScales> scales = OpenScales();
    Type(scales->txtScaleTitle, "Edited");
    Click(scales->cmdOpen);
    Settle();
    ASSERT_FALSE(scales.isNull());
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_EQ(dialogs.openRequests[0].title, "Read Tavix file");
    EXPECT_EQ(dialogs.openRequests[0].filter, "Tavix files (*.TVX)|*.TVX");
    EXPECT_EQ(dialogs.openRequests[0].fileName, "");  // a fresh screen's dialog
    EXPECT_EQ(app->app().DesignPath, path);
    EXPECT_EQ(app->design().scales[1].ScaleTitle, "Edited");
    EXPECT_EQ(app->Find<frmPreview>(), nullptr);

    std::filesystem::remove(path);
    Click(scales->cmdSave);  // cancelled as well: nothing written
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0].fileName, path);
    EXPECT_EQ(dialogs.saveRequests[0].title, "Save Tavix file");
    EXPECT_TRUE(dialogs.saveRequests[0].askOverwrite);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Save writes to the chosen file, which becomes the current path and the
// caption's; the open dialog of the same visit starts with that name.
TEST_F(CommandRowTest, SaveWritesTheDesignAndTheDialogRemembersTheName) {
    app->app().DesignPath = CopyFixture("Meter.TVX");
    frmScales* scales = OpenScales();
    Type(scales->txtScaleTitle, "AMPS");
    const std::string target = work + "/Amps.TVX";
    dialogs.saveAnswers.push_back(target);
    Click(scales->cmdSave);
    EXPECT_EQ(app->app().DesignPath, target);
    EXPECT_EQ(scales->windowTitle(),
              QStringLiteral("Tavix - Scale design - ") + QString::fromStdString(target));
    const std::string saved = ReadWholeFile(target);
    EXPECT_NE(saved.find("Scale title:AMPS\r\n"), std::string::npos);
    EXPECT_EQ(scales->Row().DialogFileName(), target);

    Click(scales->cmdOpen);  // cancelled
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_EQ(dialogs.openRequests[0].fileName, target);
    EXPECT_EQ(app->Find<frmScales>(), scales);
}

// A name chosen without an extension is saved as a .TVX file, which the open
// dialogs list; the question comes before that file is replaced, and No
// goes back to the dialog.
TEST_F(CommandRowTest, ANameWithoutAnExtensionIsSavedAsATavixFile) {
    frmScales* scales = OpenScales();
    Type(scales->txtScaleTitle, "AMPS");
    std::filesystem::create_directories(work + "/meters.2025");
    const std::string bare = work + "/meters.2025/ammeter";
    const std::string named = bare + ".TVX";
    dialogs.saveAnswers.push_back(bare);
    Click(scales->cmdSave);
    EXPECT_TRUE(dialogs.questions.empty());  // nothing to replace
    EXPECT_FALSE(std::filesystem::exists(bare));
    ASSERT_TRUE(std::filesystem::exists(named));
    EXPECT_NE(ReadWholeFile(named).find("Scale title:AMPS\r\n"), std::string::npos);
    EXPECT_EQ(app->app().DesignPath, named);
    EXPECT_TRUE(FilterMatches(kTavixFilter, named));

    // The same name again: asked about; No shows the dialog on that file,
    // whose Cancel writes nothing.
    Type(scales->txtScaleTitle, "VOLTS");
    dialogs.saveAnswers.push_back(bare);
    dialogs.askAnswers.push_back(false);
    dialogs.saveAnswers.push_back(std::nullopt);
    Click(scales->cmdSave);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0], ReplaceFileQuestion(named));
    ASSERT_EQ(dialogs.saveRequests.size(), 3u);
    EXPECT_EQ(dialogs.saveRequests[2].fileName, named);
    EXPECT_NE(ReadWholeFile(named).find("Scale title:AMPS\r\n"), std::string::npos);

    // Yes replaces it.
    dialogs.saveAnswers.push_back(bare);
    dialogs.askAnswers.push_back(true);
    Click(scales->cmdSave);
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_NE(ReadWholeFile(named).find("Scale title:VOLTS\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(bare));

    // A name with an extension of its own is written as chosen.
    const std::string other = work + "/ammeter.bak";
    dialogs.saveAnswers.push_back(other);
    Click(scales->cmdSave);
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(app->app().DesignPath, other);
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A save that fails is told, and the current path stays the file it was.
TEST_F(CommandRowTest, AFailedSaveKeepsThePath) {
    const std::string path = CopyFixture("Meter.TVX");
    app->app().DesignPath = path;
    frmScales* scales = OpenScales();
    dialogs.saveAnswers.push_back(work + "/no such folder/X.TVX");
    Click(scales->cmdSave);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].rfind("The Tavix file was not written correctly.", 0), 0u);
    EXPECT_EQ(app->app().DesignPath, path);
}

// Open reads the file, makes scale 1 current and shows it on the preview
// screen, behind the blank screen; the scale screen goes without saving.
TEST_F(CommandRowTest, OpenReadsTheDesignAndShowsThePreview) {
    app->app().CurrentScale = 2;
    QPointer<frmScales> scales = OpenScales();
    const std::string path = CopyFixture("Meter.TVX");
    dialogs.openAnswers.push_back(path);
    Click(scales->cmdOpen);
    Settle();
    EXPECT_TRUE(scales.isNull());
    frmPreview* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(app->Find<frmBlank>(), nullptr);
    EXPECT_EQ(app->app().DesignPath, path);
    EXPECT_EQ(app->app().CurrentScale, 1);
    EXPECT_EQ(app->design().scales[1].ScaleTitle, "OHMS");
    EXPECT_FALSE(std::filesystem::exists(LastSessionFile()));
    EXPECT_FALSE(app->Ended());
}

// A file that cannot be read: its name, the line and the reason are shown,
// and the design, the path and the screen stay as they were.
TEST_F(CommandRowTest, OpenOfADamagedFileChangesNothing) {
    const std::string path = CopyFixture("Meter.TVX");
    app->app().DesignPath = path;
    app->app().CurrentScale = 2;
    QPointer<frmScales> scales = OpenScales();
    auto before = std::make_unique<Design>(app->design());
    const std::string damaged = CopyFixture("Truncated.TVX");
    dialogs.openAnswers.push_back(damaged);
    Click(scales->cmdOpen);
    Settle();
    ASSERT_FALSE(scales.isNull());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(damaged), std::string::npos);
    EXPECT_NE(dialogs.messages[0].find("Line 61"), std::string::npos);
    EXPECT_TRUE(app->design() == *before);
    EXPECT_EQ(app->app().DesignPath, path);
    EXPECT_EQ(app->app().CurrentScale, 2);
    EXPECT_EQ(Preview(), nullptr);
}

// The scale screen's Preview shows the preview behind the blank screen;
// the preview's Scales shows the scale screen; neither saves anything.
TEST_F(CommandRowTest, PreviewAndScalesLeadToEachOther) {
    QPointer<frmScales> scales = OpenScales([](Design& d) { d.scales[1].ScaleTitle = "mA"; });
    Type(scales->txtScaleLength, "25");
    Click(scales->cmdPreview);
    Settle();
    EXPECT_TRUE(scales.isNull());
    QPointer<frmPreview> preview = Preview();
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(app->Find<frmBlank>(), nullptr);
    const std::vector<std::string> printed = PrintedIn(LastDrawing(previewFace));
    EXPECT_NE(std::find(printed.begin(), printed.end(), "25"), printed.end());

    Click(preview->cmdScales);
    Settle();
    EXPECT_TRUE(preview.isNull());
    frmScales* again = app->Find<frmScales>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->txtScaleLength->Text(), " 25");
    EXPECT_FALSE(std::filesystem::exists(LastSessionFile()));
}

TEST_F(CommandRowTest, AboutAndExitAreModalOverTheScreen) {
    QPointer<frmScales> scales = OpenScales();
    Click(scales->cmdAbout);
    frmAbout* about = app->Find<frmAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isModal());
    Click(about->cmdExit);
    Settle();
    Click(scales->cmdExit);
    frmExit* exit = app->Find<frmExit>();
    ASSERT_NE(exit, nullptr);
    Click(exit->cmdCancel);
    Settle();
    EXPECT_FALSE(scales.isNull());
    EXPECT_FALSE(app->Ended());
}

// The close box of the screens that keep the row's own rule: the last
// session is written, with what the user changed, and the program ends.
TEST_F(CommandRowTest, TheCloseBoxSavesTheLastSessionAndEnds) {
    struct Case {
        const char* screen;
        // Opens the screen and changes the design; gives the screen.
        std::function<Screen*()> open;
        std::string saved;  // a line of the last session
    };
    const Case cases[] = {
        {"the scale screen",
         [&]() -> Screen* {
             frmScales* scales = OpenScales();
             Type(scales->txtScaleTitle, "Last");
             return scales;
         },
         "Scale title:Last\r\n"},
        {"the plate screen",
         [&]() -> Screen* {
             return Open<frmPlate>([](Design& d) {
                 SetDesignDefaults(d);
                 d.plate.PlateWidth = 77;
             });
         },
         "Plate width: 77\r\n"},
        {"the preview", [&]() -> Screen* { return OpenFile<frmPreview>(CopyFixture("Meter.TVX")); },
         "Scale title:OHMS\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        StartApp();
        std::filesystem::remove(LastSessionFile());
        Screen* screen = c.open();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->close());
        Settle();
        EXPECT_TRUE(app->Ended());
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(app->app().DesignPath, LastSessionPath());
        EXPECT_NE(ReadWholeFile(LastSessionFile()).find(c.saved), std::string::npos);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

// ---------------------------------------------------------------- extending the row

// A screen of the test's own, declaring its row as the text, graphic and
// highlight screens will.
class frmRowHost : public Screen {
  public:
    frmRowHost(App& app, RowSettings settings) {
        setObjectName(QStringLiteral("frmRowHost"));
        row = std::make_unique<CommandRow>(*this, app, std::move(settings));
    }
    std::unique_ptr<CommandRow> row;
};

TEST_F(CommandRowTest, AScreenAddsHandlersAHookAndItsOwnRules) {
    SetDesignDefaults(app->design());
    std::vector<RowButton> hooked;
    int printed = 0;
    app->app().CurrentScale = 5;
    auto* host = app->Show<frmRowHost>(RowSettings{
        .own = RowButton::kText,
        .hidden = {RowButton::kPrint, RowButton::kWrite},
        .handlers = {{RowButton::kWrite, [&] { ++printed; }}},
        .beforeAction = [&](RowButton b) { hooked.push_back(b); },
        .afterSave = {},
        .openKeepsCurrentScale = true,
        .close = CloseRule::kEndAtOnce,
    });
    CommandRow& row = *host->row;
    EXPECT_EQ(row.Button(RowButton::kText)->BackColor(), Rgb(0, 255, 255));
    EXPECT_FALSE(row.Button(RowButton::kPrint)->isEnabled());  // no handler: disabled
    EXPECT_TRUE(row.Button(RowButton::kWrite)->isEnabled());   // hidden, but has one
    row.Button(RowButton::kWrite)->Press();
    EXPECT_EQ(printed, 1);
    Click(row.Button(RowButton::kText));  // own: no hook, nothing
    Click(row.Button(RowButton::kAbout));
    if (auto* about = app->Find<frmAbout>()) about->Unload();
    Settle();
    EXPECT_EQ(hooked, (std::vector<RowButton>{RowButton::kWrite, RowButton::kAbout}));

    dialogs.openAnswers.push_back(CopyFixture("Meter.TVX"));
    Click(row.Button(RowButton::kOpen));
    Settle();
    EXPECT_EQ(hooked.back(), RowButton::kOpen);
    EXPECT_EQ(app->app().CurrentScale, 5);
    EXPECT_NE(Preview(), nullptr);

    // Ends at once, without the last session.
    auto* other =
        app->Show<frmRowHost>(RowSettings{.own = RowButton::kText, .close = CloseRule::kEndAtOnce});
    EXPECT_TRUE(other->close());
    EXPECT_TRUE(app->Ended());
    EXPECT_FALSE(std::filesystem::exists(LastSessionFile()));
}

}  // namespace
}  // namespace tavix::screens_test
