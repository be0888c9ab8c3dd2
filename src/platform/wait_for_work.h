// Waiting for work that may take long (a printing system that is slow to
// answer) without freezing the windows: the work runs on a thread of its
// own while the program's thread goes on painting the windows under a wait
// cursor. The user's input meanwhile is not taken, and not kept for later:
// a click, a key or the close box that comes during the wait is gone, so a
// click on Print does not print again once the wait is over, and no window
// is closed under the work that waits. Work that must stay on the
// program's thread waits under the wait cursor alone (WaitForWorkHere).
#pragma once

#include <functional>

namespace tavix {

// Runs `work` and returns once it has ended; on the program's (GUI) thread
// the work runs on a thread of its own, joined before this returns, while
// the windows are painted and take no input, under a wait cursor. Where no
// thread can be started (a user at the limit of processes), or where it is
// not called on the GUI thread, the work runs on the calling thread. What
// the work throws is thrown here.
void WaitForWork(const std::function<void()>& work);

// Runs `work` on the calling thread under a wait cursor, for work that must
// stay on the program's thread: making Qt's printer or its print dialog,
// which ask the printing library for the printers (NewPrinter,
// qt_printer_page.h). The cursor is on the screen before the work begins
// (it is sent to the X server at once). The windows are neither painted
// nor answer input while the work runs: what the user does meanwhile is
// handled once it has ended. Elsewhere than on the GUI thread the work
// simply runs. What the work throws is thrown here.
void WaitForWorkHere(const std::function<void()>& work);

}  // namespace tavix
