// The base every screen stands on: the order in which a screen is shown, the
// "when closed" step of a modal screen, finding screens by kind, and the face
// view's drawing and messages.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt_surface.h"
#include "shell/face_view.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

const std::string kSameColour = "A foreground color is the same as the background color !";

// A full screen with a face: notes how it stood when its opening routine ran.
class frmProbe : public Screen {
  public:
    explicit frmProbe(App& app, bool unloadWhileOpening = false)
        : app_(app), unloadWhileOpening_(unloadWhileOpening) {
        setObjectName(QStringLiteral("frmProbe"));
        face = std::make_unique<FaceView>(*this, app, ScaleScreenProfile());
        txtEntry = Add<TextBox>("txtEntry", "", {1000, 1000, 1000, 300});
    }
    void Form_Load() override {
        visibleWhileOpening = isVisible();
        widthWhileOpening = width();
        TakeStyleCopies(app_.design(), face->RenderState());
        face->Redraw();
        drawnWhileOpening = face->Drawings();
        if (unloadWhileOpening_) Unload();
    }

    std::unique_ptr<FaceView> face;
    TextBox* txtEntry = nullptr;
    bool visibleWhileOpening = true;
    int widthWhileOpening = 0;
    int drawnWhileOpening = 0;

  private:
    App& app_;
    bool unloadWhileOpening_;
};

// A small modal box whose button closes it and goes on in its handler.
class frmBox : public Screen {
  public:
    frmBox(App& /*app*/, std::vector<std::string>& log) : log_(log) {
        setObjectName(QStringLiteral("frmBox"));
        UseFixedSize(3000, 2000);
        cmdOk = Add<CommandButton>("cmdOk", "OK", {1000, 1200, 1000, 400});
        cmdOk->SetClickHandler([this] {
            Unload();
            log_.push_back("the closing handler goes on");
        });
    }
    CommandButton* cmdOk = nullptr;

  private:
    std::vector<std::string>& log_;
};

using ScreenBase = ScreenTest;

// Construct, lay out for the display, open, show: the opening routine sees a
// screen of the display's size that the user does not see yet, and what it
// draws is drawn at that size, once.
TEST_F(ScreenBase, AScreenOpensBeforeItIsShown) {
    frmProbe* probe = Open<frmProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->visibleWhileOpening);
    EXPECT_EQ(probe->widthWhileOpening,
              QGuiApplication::primaryScreen()->availableGeometry().width());
    EXPECT_EQ(probe->drawnWhileOpening, 1);
    EXPECT_FALSE(LastDrawing(Face("frmProbe")).empty());
    EXPECT_TRUE(probe->isVisible());
    EXPECT_EQ(probe->face->Widget()->Surface().PixelSize(), probe->size());
    EXPECT_EQ(probe->face->Drawings(), 1);  // showing it drew nothing again
    EXPECT_EQ(app->Find<frmProbe>(), probe);

    // A screen that unloads itself while opening is never shown.
    frmProbe* gone = Open<frmProbe>(/*prepare=*/{});
    gone->Unload();
    frmProbe* refused = app->Show<frmProbe>(true);
    EXPECT_FALSE(refused->isVisible());
    EXPECT_EQ(app->Find<frmProbe>(), probe);
}

// A maximised window's client area is the display's work area less the frame
// the platform puts around it (and a window manager's title bar), which a
// window not yet shown cannot ask. Once a screen has been shown maximised,
// the screens after it open at the size it was given: their faces are drawn
// once, at the size the user sees, and not again when they are shown.
TEST_F(ScreenBase, AScreenOpensAtTheSizeTheScreenBeforeItWasShownAt) {
    const auto processWindowEvents = [] {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    frmProbe* first = Open<frmProbe>();
    ASSERT_NE(first, nullptr);
    processWindowEvents();
    const QSize shown = first->size();
    ASSERT_TRUE(first->isMaximized());
    first->Unload();
    Settle();

    frmProbe* next = Open<frmProbe>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->widthWhileOpening, shown.width());
    processWindowEvents();
    EXPECT_EQ(next->size(), shown);
    EXPECT_EQ(next->face->Drawings(), 1);  // not drawn again at another size
    EXPECT_EQ(next->face->Widget()->Surface().PixelSize(), shown);

    // A screen that is not maximised leaves the size the next one opens at.
    next->setWindowState(Qt::WindowNoState);
    next->setGeometry(QRect(0, 0, 640, 480));
    processWindowEvents();
    next->Unload();
    Settle();
    frmProbe* third = Open<frmProbe>();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->widthWhileOpening, shown.width());
}

TEST_F(ScreenBase, FindGivesTheNewestOpenScreenOfAKind) {
    frmProbe* first = Open<frmProbe>();
    frmProbe* second = app->Show<frmProbe>();
    EXPECT_EQ(app->Find<frmProbe>(), second);
    second->Unload();
    EXPECT_EQ(app->Find<frmProbe>(), first);  // at once, not only once it is deleted
    EXPECT_EQ(app->Find<frmPreview>(), nullptr);
    first->Unload();
    Settle();
    EXPECT_EQ(app->Find<frmProbe>(), nullptr);
    EXPECT_TRUE(app->OpenScreens().empty());
}

// The "when closed" step runs once, after the handler that closed the box
// has returned, and only while the screen under it is loaded and the program
// running.
TEST_F(ScreenBase, TheWhenClosedStepRunsOnceAfterTheBoxClosed) {
    struct Case {
        const char* what;
        std::function<void(frmProbe*, frmBox*)> close;
        int steps;
    };
    const Case cases[] = {
        {"its own button", [](frmProbe*, frmBox* box) { Click(box->cmdOk); }, 1},
        {"its close box", [](frmProbe*, frmBox* box) { EXPECT_TRUE(box->close()); }, 1},
        {"its owner unloads", [](frmProbe* owner, frmBox*) { owner->Unload(); }, 0},
        {"closed, then its owner unloads",
         [](frmProbe* owner, frmBox* box) {
             box->Unload();
             owner->Unload();
         },
         0},
        {"the program ends", [this](frmProbe*, frmBox*) { app->EndProgram(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartApp();
        std::vector<std::string> log;
        frmProbe* owner = Open<frmProbe>();
        QPointer<frmBox> box = app->ShowModal<frmBox>(
            owner, [&] { log.push_back("when closed"); }, log);
        ASSERT_FALSE(box.isNull());
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(box->isVisible());
        c.close(owner, box);
        EXPECT_EQ(std::count(log.begin(), log.end(), "when closed"), 0);  // not yet
        Settle();
        Settle();
        EXPECT_EQ(std::count(log.begin(), log.end(), "when closed"), c.steps);
        EXPECT_TRUE(box.isNull());  // gone, whichever way
        if (c.steps == 1) {
            EXPECT_EQ(log.back(), "when closed");  // after the closing handler's rest
        }
    }
}

// ---------------------------------------------------------------- face view

class FaceMessages : public ScreenTest {
  protected:
    frmProbe* OpenWithSameColours() {
        return Open<frmProbe>([](Design& d) {
            d.plate.PlateBackground = kWhite;
            d.scales[1].ScaleColor = kWhite;
        });
    }
    // The messages of a test where only the colour message comes: it, so
    // many times.
    static std::vector<std::string> SameColourShown(std::size_t times) {
        return std::vector<std::string>(times, kSameColour);
    }
};

// A message raised at every drawing is shown when its condition arises, not
// again at each redraw while it stands; after the condition ended it is shown
// when it arises again.
TEST_F(FaceMessages, ARepeatedMessageIsShownWhenItsConditionArises) {
    frmProbe* probe = OpenWithSameColours();
    EXPECT_EQ(dialogs.messages, SameColourShown(1));
    for (int i = 0; i < 5; ++i) probe->face->Redraw();  // keystrokes
    EXPECT_EQ(probe->face->Drawings(), 6);
    EXPECT_EQ(dialogs.messages, SameColourShown(1));

    app->design().scales[1].ScaleColor = Rgb(0, 0, 1);
    probe->face->Redraw();
    EXPECT_EQ(dialogs.messages, SameColourShown(1));
    app->design().scales[1].ScaleColor = kWhite;
    probe->face->Redraw();
    probe->face->Redraw();
    EXPECT_EQ(dialogs.messages, SameColourShown(2));
}

// While the user types an entry, the drawings after its keystrokes neither
// raise a condition nor end one; when the entry is finished the last of them
// counts. A picture that failed meanwhile, which no later drawing reports, is
// told then as well.
TEST_F(FaceMessages, ConditionsWaitForTheFinishedEntry) {
    frmProbe* probe = OpenWithSameColours();
    ASSERT_EQ(dialogs.messages, SameColourShown(1));
    // The entry stands for the scale's colour: an empty box is another one.
    probe->txtEntry->SetChangeHandler([&] {
        app->design().scales[1].ScaleColor =
            probe->txtEntry->Text().empty() ? Rgb(0, 0, 1) : kWhite;
        probe->face->Redraw();
    });

    Type(probe->txtEntry, "45");  // "", "4", "45": ended and arisen on the way
    EXPECT_EQ(dialogs.messages, SameColourShown(1));
    Enter(probe->txtEntry);
    EXPECT_EQ(dialogs.messages, SameColourShown(1));  // it stood before the entry and after it

    Type(probe->txtEntry, "");
    Enter(probe->txtEntry);  // ended
    QTest::keyClicks(probe->txtEntry, QStringLiteral("7"));
    EXPECT_EQ(dialogs.messages, SameColourShown(1));  // not while the entry is typed
    Enter(probe->txtEntry);
    EXPECT_EQ(dialogs.messages, SameColourShown(2));  // arisen from the finished entry

    // A state the entry only passed through is no condition.
    Type(probe->txtEntry, "");
    Enter(probe->txtEntry);
    QTest::keyClicks(probe->txtEntry, QStringLiteral("7"));
    QTest::keyClick(probe->txtEntry, Qt::Key_Backspace);
    Enter(probe->txtEntry);
    EXPECT_EQ(dialogs.messages, SameColourShown(2));

    // A drawing that is not for a keystroke counts at once, as ever.
    app->design().scales[1].ScaleColor = kWhite;
    probe->face->Redraw();
    EXPECT_EQ(dialogs.messages, SameColourShown(3));

    Design& d = app->design();
    d.graphic.DrawGraphic = "Y";
    d.graphic.GraphicFilename = work + "/no such picture.bmp";
    Type(probe->txtEntry, "12");  // the picture fails at "" and is not tried again
    EXPECT_EQ(dialogs.messages, SameColourShown(3));
    Enter(probe->txtEntry);  // the picture, not the colour again
    ASSERT_EQ(dialogs.messages.size(), 4u);
    EXPECT_NE(dialogs.messages[3].find("no such picture.bmp"), std::string::npos);
}

// A redraw while a message box is open (the user's events go on under it)
// opens no second box: its message follows when the first box is closed.
TEST_F(FaceMessages, NoSecondBoxOpensWhileOneIsOpen) {
    frmProbe* probe = Open<frmProbe>();
    ASSERT_TRUE(dialogs.messages.empty());
    std::vector<std::size_t> boxesOpenMeanwhile;
    dialogs.whileMessageOpen = [&](const std::string&) {
        if (!boxesOpenMeanwhile.empty()) return;
        boxesOpenMeanwhile.push_back(dialogs.messages.size());
        Design& d = app->design();
        d.plate.PlateBackground = Rgb(0, 0, 1);  // the colour condition ends
        d.graphic.DrawGraphic = "Y";
        d.graphic.GraphicFilename = work + "/no such picture.bmp";
        probe->face->Redraw();
        boxesOpenMeanwhile.push_back(dialogs.messages.size());
    };
    Design& d = app->design();
    d.plate.PlateBackground = kWhite;
    d.scales[1].ScaleColor = kWhite;
    probe->face->Redraw();
    EXPECT_EQ(boxesOpenMeanwhile, (std::vector<std::size_t>{1, 1}));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0], kSameColour);
    EXPECT_NE(dialogs.messages[1].find("no such picture.bmp"), std::string::npos);
}

// Nothing is drawn on an unloaded screen: not for a new size of its face, not
// on request.
TEST_F(FaceMessages, AnUnloadedScreenDrawsNothing) {
    frmProbe* probe = Open<frmProbe>();
    probe->face->Widget()->resize(300, 200);
    EXPECT_EQ(probe->face->Drawings(), 2);  // a new size draws it again
    probe->Unload();
    probe->face->Widget()->resize(200, 100);
    probe->face->Redraw();
    EXPECT_EQ(probe->face->Drawings(), 2);
}

}  // namespace
}  // namespace tavix::screens_test
