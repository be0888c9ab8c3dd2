// What the screen tests share: a scratch data folder and current directory,
// dialogs answered from a script, pauses of no length, and recording surfaces
// the screens draw their faces into.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/frm_opening.h"
#include "platform/scripted_dialogs.h"
#include "platform/wait.h"
#include "preview/frm_preview.h"
#include "render/recording_surface.h"

namespace tavix::screens_test {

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

class ScreenTest : public ::testing::Test {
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
    }

    // A new run of the program in the same folders (the last one, if any,
    // is gone).
    void StartApp() {
        app.reset();
        Flush();
        quits = 0;
        openingFace.ClearRecord();
        previewFace.ClearRecord();
        app = std::make_unique<App>(dialogs, waiter);
        app->SetQuitHandler([this] { ++quits; });
        app->SetSurfaceOverride([this](const std::string& screen) -> Surface* {
            if (screen == "frmPreview") return &previewFace;
            if (screen == "frmOpening") return &openingFace;
            return nullptr;
        });
    }

    // Deletes the screens that were unloaded.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Clicks a button as the user would: it must be in view and enabled.
    static void Click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    frmPreview* Preview() const { return qobject_cast<frmPreview*>(app->Find("frmPreview")); }
    frmOpening* Opening() const { return qobject_cast<frmOpening*>(app->Find("frmOpening")); }

    std::string LastSessionFile() const { return dataHome + "/tavix/LASTSESSION.TVX"; }

    // Copies a fixture into the scratch folder and gives its path there.
    std::string CopyFixture(const std::string& name, const std::string& as = {}) {
        const std::string target = work + "/" + (as.empty() ? name : as);
        std::filesystem::copy_file(FixturePath(name), target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target;
    }

    // Starts the program and retrieves a design through the opening screen.
    frmPreview* Retrieve(const std::string& path) {
        frmOpening* opening = app->ShowOpening();
        dialogs.openAnswers.push_back(path);
        Click(opening->cmdOld);
        Flush();
        return Preview();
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
    RecordingSurface openingFace;
    RecordingSurface previewFace;
    std::unique_ptr<App> app;
    int quits = 0;

    std::string root;
    std::string dataHome;
    std::string work;

  private:
    QTemporaryDir temp_;
    std::filesystem::path oldCwd_;
    std::optional<std::string> oldXdg_;
};

}  // namespace tavix::screens_test
