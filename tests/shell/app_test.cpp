// The program's run (App): the printer its printouts go to, made when it is
// first asked for, against a printing system of the test's own
// (support/fake_printing_system.h).
#include <gtest/gtest.h>

#include "platform/scripted_dialogs.h"
#include "platform/wait.h"
#include "shell/app.h"
#include "support/cursor_at_requests.h"
#include "support/fake_printing_system.h"

namespace tavix {
namespace {

using testing_files::CursorsAtRequests;
using testing_files::CursorShape;
using testing_files::FakePrintingSystem;

// The first printout's printer asks the printing system for its printers
// as it is made, before the print dialog shows: every request under a wait
// cursor, read as the printing system gets it. The user's cursor is back
// once the printer is made, and the printer is kept for the next printout.
TEST(AppPrinter, TheFirstIsMadeUnderAWaitCursor) {
    FakePrintingSystem printing;
    ASSERT_TRUE(printing.Started()) << printing.Why();
    const CursorsAtRequests cursors(printing);
    ScriptedDialogs dialogs;
    ClockWaiter waiter;
    App app(dialogs, waiter);

    const QPrinter* first = &app.printer();
    EXPECT_EQ(CursorShape(), -1);
    const std::size_t asked = printing.Requests().size();
    EXPECT_EQ(&app.printer(), first);
    EXPECT_EQ(printing.Requests().size(), asked);

    EXPECT_GT(cursors.Asked(), 0u);
    EXPECT_EQ(cursors.UnderTheWaitCursor(), cursors.Asked());
}

}  // namespace
}  // namespace tavix
