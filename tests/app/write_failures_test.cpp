// The messages of the design files that could not be written: each says the
// writer's words and, after a blank line, which file could not be written and
// why, so that two such boxes in a row can be told apart.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/frm_exit.h"
#include "model/paths.h"
#include "screens/decor/frm_setup_mirror.h"
#include "screens/scales/frm_scales.h"
#include "special/frm_setup_db.h"
#include "special/frm_setup_menu.h"
#include "support/scratch_files.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

using WriteFailures = ScreenTest;

// A disk that is full after 1000 bytes of a file: a design file takes some
// 2000. A file-size limit, so that it binds the superuser as well.
constexpr rlim_t kRoom = 1000;

// The message of a design file `path` that the full disk refused.
std::string Refused(const std::string& path) {
    return std::string(kWriteFailureMessage) + "\r\n\r\nThe file \"" + path +
           "\" could not be written: " + std::strerror(EFBIG) + ".";
}

TEST_F(WriteFailures, EachWriteNamesItsOwnFile) {
    struct Case {
        const char* write;
        // Makes the write on the full disk.
        std::function<void()> make;
        // The file the message names.
        std::function<std::string()> file;
    };
    const auto scales = [&] {
        return Open<frmScales>([](Design& d) {
            SetDesignDefaults(d);
            d.NumberOfScales = 3;
        });
    };
    const Case cases[] = {
        {"a design saved",
         [&] {
             frmScales* screen = scales();
             dialogs.saveAnswers.push_back(work + "/saved.TVX");
             testing_files::FullDisk full(kRoom);
             ASSERT_TRUE(full.Holds());
             Click(screen->cmdSave);
         },
         [&] { return work + "/saved.TVX"; }},
        {"the special-scale menu's save",
         [&] {
             frmScales* screen = scales();
             app->app().DesignPath = work + "/menu.TVX";
             testing_files::FullDisk full(kRoom);
             ASSERT_TRUE(full.Holds());
             Click(screen->cmddBsetup);
             Settle();
             EXPECT_NE(app->Find<frmSetupMenu>(), nullptr);
         },
         [&] { return work + "/menu.TVX"; }},
        {"the undo point of a set-up screen",
         [&] {
             scales();
             testing_files::FullDisk full(kRoom);
             ASSERT_TRUE(full.Holds());
             EXPECT_NE(Open<frmSetupdB>(), nullptr);
         },
         [&] { return work + "/Backup.DAT"; }},
        {"the undo point of the mirror screen",
         [&] {
             frmScales* screen = scales();
             testing_files::FullDisk full(kRoom);
             ASSERT_TRUE(full.Holds());
             EXPECT_NE(OpenModal<frmSetupMirror>(screen), nullptr);
         },
         [&] { return work + "/Backup.DAT"; }},
        {"the last session",
         [&] {
             frmScales* screen = scales();
             Click(screen->cmdExit);
             frmExit* exitBox = app->Find<frmExit>();
             ASSERT_NE(exitBox, nullptr);
             dialogs.askAnswers.push_back(false);  // stay
             testing_files::FullDisk full(kRoom);
             ASSERT_TRUE(full.Holds());
             Click(exitBox->cmdExit);
             Settle();
             EXPECT_EQ(dialogs.questions, std::vector<std::string>{kEndWithoutLastSessionQuestion});
         },
         [] { return LastSessionPath(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        StartApp();
        dialogs.messages.clear();
        dialogs.questions.clear();
        c.make();
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{Refused(c.file())});
    }
}

// Opening the dB set-up on a full disk: the menu's save of the design file
// and the set-up's undo point both fail, and their boxes say which is which.
TEST_F(WriteFailures, TheDbSetUpOnAFullDiskShowsTwoBoxesThatNameTheirFiles) {
    frmScales* scales = Open<frmScales>([](Design& d) {
        SetDesignDefaults(d);
        d.NumberOfScales = 3;
    });
    const std::string design = work + "/dial.TVX";
    app->app().DesignPath = design;
    {
        testing_files::FullDisk full(kRoom);
        ASSERT_TRUE(full.Holds());
        Click(scales->cmddBsetup);
        Settle();
        frmSetupMenu* menu = app->Find<frmSetupMenu>();
        ASSERT_NE(menu, nullptr);
        Click(menu->cmddB);
        Settle();
    }
    EXPECT_NE(app->Find<frmSetupdB>(), nullptr);
    EXPECT_EQ(dialogs.messages,
              (std::vector<std::string>{Refused(design), Refused(work + "/Backup.DAT")}));
    EXPECT_EQ(dialogs.beeps, 2);
}

}  // namespace
}  // namespace tavix::screens_test
