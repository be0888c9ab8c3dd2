// The fixture of every screen test (the screen and control names below are
// an illustration).
//
//     #include "support/screen_test.h"
//
//     namespace tavix::screens_test {
//     using MirrorScreen = ScreenTest;
//     TEST_F(MirrorScreen, AcceptKeepsTheBand) {
//         frmScales* scales = Open<frmScales>([](Design& d) { d.NumberOfScales = 2; });
//         auto* mirror = OpenModal<frmSetupMirror>(scales);   // "when closed": nothing
//         dialogs.colourAnswers.push_back(Rgb(0, 0, 255));     // the next colour dialog
//         Click(mirror->cmdColour);
//         Type(mirror->txtStart, "20");                        // key by key, as the user
//         Click(mirror->cmdAccept);
//         Settle();                                            // "when closed" steps, unloads
//         EXPECT_EQ(app->Find<frmSetupMirror>(), nullptr);
//         EXPECT_TRUE(Face("frmScales").AllFinite());          // what the face drew
//     }
//     }  // namespace tavix::screens_test
//
// What every test gets, fresh:
//  - a scratch data folder ($XDG_DATA_HOME) and current directory (`work`),
//    put back afterwards;
//  - an App with scripted dialogs (`dialogs`: queue answers before the
//    dialog comes; every dialog and message is recorded), pauses of no
//    length (`waiter`; `onPause` sees the screens as each pause begins), and
//    a quit handler that only counts (`quits`);
//  - a recording surface for every face, by the screen's name: Face("frmX")
//    holds what the FaceView of frmX drew (LastDrawing and PrintedIn read it).
// Reaching a screen: Open<T>(prepare) shows any screen directly on the
// start-up design (as the opening screen leaves it, with the printer factors
// at 1) after `prepare` changed it, with no walk through the opening screen;
// OpenFile<T>(path) reads a design file first; OpenModal<T>(over, whenClosed)
// shows a modal one. The walk (Retrieve) is there for the tests of the road
// itself.
// At the end of every test the fixture fails the test when a scripted answer
// was left unused (a dialog that never came), when a message or question was
// shown that the test did not expect, or when a handler nesting guard tripped
// (ExpectGuardTrips(n) declares the trips a test causes on purpose). A test
// expects the messages and questions whose text it reads: an entry
// (dialogs.messages[1], back()) covers that one, a comparison
// (EXPECT_EQ(dialogs.messages, std::vector<std::string>{...})) covers them
// all; their number (size(), empty()) covers none, and one cleared unread
// stays unexpected. A question that takes a scripted answer is expected too.
// CheckFields runs a field table: for each row it types the text into the box,
// finishes the entry if asked, and checks the stored value and the box's text:
//
//     CheckFields<float>(scales->txtLength, [&] { return app->design().scales[1].Length; },
//                        {{"50", 50.0f, "50"}, {"-3", 0.0f, "-3"}, {"2k", 2000.0f, "2k"}});
//
// Settle() (or Flush()) runs the "when closed" steps of modal screens that
// closed and deletes the unloaded screens; call it after closing a modal
// screen, before looking at what its step did.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "app/frm_opening.h"
#include "app/program_info.h"
#include "app/screen_directory.h"
#include "model/design_file.h"
#include "platform/controls.h"
#include "platform/scripted_dialogs.h"
#include "platform/wait.h"
#include "preview/frm_preview.h"
#include "render/recording_surface.h"
#include "shell/app.h"
#include "support/unwritable_pdf.h"

namespace tavix::screens_test {

// A design file of the shared fixtures (tests/app/fixtures).
inline std::string FixturePath(const std::string& name) {
    return std::string(TAVIX_SOURCE_DIR) + "/tests/app/fixtures/" + name;
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The operations of the last complete drawing: from the last Clear on.
inline std::vector<RecordedOp> LastDrawing(const RecordingSurface& surface) {
    const std::vector<RecordedOp>& ops = surface.Ops();
    std::size_t start = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == OpKind::Clear) start = i;
    }
    return std::vector<RecordedOp>(ops.begin() + static_cast<std::ptrdiff_t>(start), ops.end());
}

inline std::vector<std::string> PrintedIn(const std::vector<RecordedOp>& ops) {
    std::vector<std::string> texts;
    for (const RecordedOp& op : ops) {
        if (op.kind == OpKind::Print) texts.push_back(op.text);
    }
    return texts;
}

// How a row of a field table ends its typing.
enum class Finish {
    kNone,   // the typed text stays an unfinished entry
    kEnter,  // Enter finishes it
};

// One row of a field table: the text typed, the value stored in the design
// after it, and the box's text after it (after the finish).
template <class Value>
struct FieldRow {
    std::string typed;
    Value stored;
    std::string shown;
};

class ScreenTest : public ::testing::Test {
  private:
    // First, so that the faces named below can be made from it.
    std::map<std::string, std::unique_ptr<RecordingSurface>> faces_;

  protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        root = temp_.path().toStdString();
        dataHome = root + "/data";
        work = root + "/work";
        std::filesystem::create_directories(dataHome);
        std::filesystem::create_directories(work);
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(work);
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldXdg_ = old;
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        waiter.SetTimeScale(0);
        guardTripsAtStart_ = NestingGuardTrips();
        StartApp();
    }

    void TearDown() override {
        app.reset();
        Flush();
        std::filesystem::current_path(oldCwd_);
        if (oldXdg_) {
            setenv("XDG_DATA_HOME", oldXdg_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        const std::string unused = dialogs.Unused();
        EXPECT_TRUE(unused.empty()) << "scripted dialog answers left unused: " << unused;
        const std::string unexpected = dialogs.Unexpected();
        EXPECT_TRUE(unexpected.empty()) << "shown but never looked at by the test: " << unexpected;
        EXPECT_EQ(NestingGuardTrips() - guardTripsAtStart_, expectedGuardTrips_)
            << "a handler nesting guard tripped (see the warnings above)";
    }

    // A new run of the program in the same folders (the last one, if any,
    // is gone; so are the faces it drew).
    void StartApp() {
        app.reset();
        Flush();
        quits = 0;
        for (auto& [name, face] : faces_) face->ClearRecord();
        app = std::make_unique<App>(dialogs, waiter);
        UseScreenDirectory(*app);
        app->SetQuitHandler([this] { ++quits; });
        app->SetSurfaceOverride(
            [this](const std::string& screen) -> Surface* { return &Face(screen); });
    }

    // From now on (until the next StartApp) the faces draw on their own Qt
    // surfaces, with the system's fonts, rather than on recording surfaces.
    void DrawOnScreens() {
        app->SetSurfaceOverride([](const std::string&) -> Surface* { return nullptr; });
    }

    // What the face of a screen drew (every face draws into a recording
    // surface), by the screen's name: "frmPreview".
    RecordingSurface& Face(const std::string& screen) {
        std::unique_ptr<RecordingSurface>& face = faces_[screen];
        if (!face) face = std::make_unique<RecordingSurface>();
        return *face;
    }

    // ---- Reaching screens

    // Any screen, shown directly on the start-up design as the opening
    // screen leaves it (program information, start-up values, printer
    // factors 1), after `prepare` changed it.
    template <class T>
    T* Open(const std::function<void(Design&)>& prepare = {}) {
        PrepareStartupDesign();
        if (prepare) prepare(app->design());
        return app->Show<T>();
    }
    // Any screen, shown directly on a design read from a file (a fixture
    // name or a path), as Open did.
    template <class T>
    T* OpenFile(const std::string& path) {
        PrepareStartupDesign();
        const std::string file = std::filesystem::exists(path) ? path : FixturePath(path);
        const ReadResult result = OpenDesign(app->design(), app->app(), file);
        EXPECT_TRUE(result.ok) << result.message;
        return app->Show<T>();
    }
    // A modal screen over another.
    template <class T>
    T* OpenModal(
        Screen* over, std::function<void()> whenClosed = [] {}) {
        return app->ShowModal<T>(over, std::move(whenClosed));
    }

    // Starts the program and retrieves a design through the opening screen.
    frmPreview* Retrieve(const std::string& path) {
        frmOpening* opening = app->Show<frmOpening>();
        dialogs.openAnswers.push_back(path);
        Click(opening->cmdOld);
        Flush();
        return Preview();
    }

    // The fixture "Meter.TVX" retrieved, given a large picture and printed
    // from the preview onto a disk with 16 kB free: the printout runs out of
    // room part-way through its document and says so. For the tests of what
    // prints after such a failure; the preview, or null.
    frmPreview* PrintAFaceThatFillsADisk() {
        frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
        if (preview == nullptr) return nullptr;
        app->design().graphic = {
            kYes, testing_files::WriteLargePicture(work + "/face.jpg"), 5, 35, 20, 15};
        testing_files::UnwritablePdf place(testing_files::Unwritable::kFullDisk, work, "",
                                           16 * 1024);
        dialogs.printAnswers.push_back(place.Path());
        place.Print([&] { Click(preview->cmdPrint); });
        EXPECT_TRUE(place.Binding());
        EXPECT_EQ(dialogs.messages.size(), 1u);
        for (std::size_t i = 0; i < dialogs.messages.size(); ++i) {
            EXPECT_NE(dialogs.messages[i].find(place.Reason()), std::string::npos)
                << dialogs.messages[i];
        }
        dialogs.messages.clear();
        return preview;
    }

    frmPreview* Preview() const { return app->Find<frmPreview>(); }
    frmOpening* Opening() const { return app->Find<frmOpening>(); }

    // ---- Acting as the user

    // Runs the "when closed" steps of modal screens that closed and deletes
    // the screens that were unloaded.
    static void Flush() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void Settle() { Flush(); }

    // Clicks a button as the user would: it must be in view and enabled.
    static void Click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Replaces a box's text as the user would, key by key.
    static void Type(QLineEdit* box, const QString& keys) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, keys);
    }
    static void Type(QLineEdit* box, const std::string& keys) {
        Type(box, QString::fromStdString(keys));
    }
    static void Type(QLineEdit* box, const char* keys) { Type(box, QString::fromUtf8(keys)); }
    static void Enter(QLineEdit* box) { QTest::keyClick(box, Qt::Key_Return); }

    // Runs a field table on one box: `read` gives the stored value (floats
    // and doubles are compared to within four units in the last place);
    // `alsoCheck`, when given, checks what else row i changed.
    template <class Value>
    void CheckFields(TextBox* box, const std::function<Value()>& read,
                     const std::vector<FieldRow<Value>>& rows, Finish finish = Finish::kNone,
                     const std::function<void(std::size_t row)>& alsoCheck = {}) {
        ASSERT_NE(box, nullptr);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const FieldRow<Value>& row = rows[i];
            SCOPED_TRACE(box->objectName().toStdString() + " typed \"" + row.typed + "\"");
            Type(box, row.typed);
            if (finish == Finish::kEnter) Enter(box);
            const Value stored = read();
            if constexpr (std::is_same_v<Value, float>) {
                EXPECT_FLOAT_EQ(stored, row.stored);
            } else if constexpr (std::is_same_v<Value, double>) {
                EXPECT_DOUBLE_EQ(stored, row.stored);
            } else {
                EXPECT_EQ(stored, row.stored);
            }
            EXPECT_EQ(box->Text(), row.shown);
            if (alsoCheck) alsoCheck(i);
        }
    }

    // Declares the nesting-guard trips this test causes on purpose.
    void ExpectGuardTrips(int trips) { expectedGuardTrips_ = trips; }

    std::string LastSessionFile() const { return dataHome + "/tavix/LASTSESSION.TVX"; }

    // Copies a fixture into the scratch folder and gives its path there.
    std::string CopyFixture(const std::string& name, const std::string& as = {}) {
        const std::string target = work + "/" + (as.empty() ? name : as);
        std::filesystem::copy_file(FixturePath(name), target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target;
    }

    ScriptedDialogs dialogs;
    // Pauses take no time; `onPause` sees the screens as each pause begins.
    std::function<void()> onPause;
    ClockWaiter waiter{ClockWaiter::Hooks{
        [] { return ClockWaiter::Clock::now(); },
        [](ClockWaiter::Clock::duration) {},
        [this] {
            if (onPause) onPause();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
    }};
    std::unique_ptr<App> app;
    int quits = 0;
    // The faces of the screens the earlier tests had by name.
    RecordingSurface& openingFace = Face("frmOpening");
    RecordingSurface& previewFace = Face("frmPreview");

    std::string root;
    std::string dataHome;
    std::string work;

  private:
    void PrepareStartupDesign() {
        ProgramState& state = app->State();
        SetProgramInfo(state.app, state.view);
        SetStartupValues(state.design, state.view);
        state.calibration = PrinterCalibration{1, 1};
    }

    QTemporaryDir temp_;
    std::filesystem::path oldCwd_;
    std::optional<std::string> oldXdg_;
    int guardTripsAtStart_ = 0;
    int expectedGuardTrips_ = 0;
};

}  // namespace tavix::screens_test
