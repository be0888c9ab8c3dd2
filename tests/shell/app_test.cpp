// The program's run (App): the printer its printouts go to, made when it is
// first asked for, against a printing system of the test's own
// (support/fake_printing_system.h).
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/scripted_dialogs.h"
#include "platform/wait.h"
#include "shell/app.h"
#include "support/fake_printing_system.h"

namespace tavix {
namespace {

using testing_files::FakePrintingSystem;

// The shape of the program's cursor; -1 for the user's own.
int CursorShape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : -1;
}

// The first printout's printer asks the printing system for its printers
// as it is made, before the print dialog shows: every request under a wait
// cursor, read as the printing system gets it. The user's cursor is back
// once the printer is made, and the printer is kept for the next printout.
TEST(AppPrinter, TheFirstIsMadeUnderAWaitCursor) {
    FakePrintingSystem printing;
    ASSERT_TRUE(printing.Started()) << printing.Why();
    std::mutex mutex;
    std::vector<int> cursorsWhileAsked;
    printing.WatchRequests([&](const FakePrintingSystem::Request& /*request*/) {
        const std::lock_guard<std::mutex> lock(mutex);
        cursorsWhileAsked.push_back(CursorShape());
    });
    ScriptedDialogs dialogs;
    ClockWaiter waiter;
    App app(dialogs, waiter);

    const QPrinter* first = &app.printer();
    EXPECT_EQ(CursorShape(), -1);
    const std::size_t asked = printing.Requests().size();
    EXPECT_EQ(&app.printer(), first);
    EXPECT_EQ(printing.Requests().size(), asked);

    const std::lock_guard<std::mutex> lock(mutex);
    EXPECT_FALSE(cursorsWhileAsked.empty());
    EXPECT_EQ(std::count(cursorsWhileAsked.begin(), cursorsWhileAsked.end(), Qt::WaitCursor),
              static_cast<std::ptrdiff_t>(cursorsWhileAsked.size()))
        << "of " << cursorsWhileAsked.size() << " requests";
}

}  // namespace
}  // namespace tavix
