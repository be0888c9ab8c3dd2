#include "platform/wait.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

namespace tavix {

ClockWaiter::ClockWaiter()
    : ClockWaiter(Hooks{
          [] { return Clock::now(); },
          [](Clock::duration d) { std::this_thread::sleep_for(d); },
          [] {
              if (QCoreApplication::instance() != nullptr) {
                  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
              }
          },
      }) {}

ClockWaiter::ClockWaiter(Hooks hooks) : hooks_(std::move(hooks)) {}

void ClockWaiter::WaitSeconds(double seconds) {
    ++pauses_;
    if (std::isfinite(seconds) && seconds > 0) requested_ += seconds;
    if (hooks_.processEvents) hooks_.processEvents();

    const double wanted = seconds * scale_;
    if (!(wanted > 0) || !hooks_.now || !hooks_.sleep) return;  // also NaN
    const double length = std::min(wanted, kLongestPause);
    const auto duration =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(length));
    const Clock::time_point end = hooks_.now() + duration;

    // Each step sleeps at least a little, so a clock that stalls cannot hold
    // the program for long beyond the pause: the steps are counted too.
    const auto stepCount = static_cast<long long>(duration / kStep) + 1;
    const long long maxSteps = 2 * stepCount + 16;
    for (long long step = 0; step < maxSteps; ++step) {
        const Clock::time_point now = hooks_.now();
        if (now >= end) break;
        hooks_.sleep(std::min<Clock::duration>(end - now, kStep));
    }
}

}  // namespace tavix
