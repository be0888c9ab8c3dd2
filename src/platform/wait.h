// The program's pauses. A pause first lets the windows process the events
// already pending (so that a notice just shown is drawn), then sleeps in
// short steps on a monotonic clock without taking any input, so it neither
// spins nor depends on the time of day (a pause across midnight ends on time).
#pragma once

#include <chrono>
#include <functional>

namespace tavix {

class Waiter {
  public:
    virtual ~Waiter() = default;
    virtual void WaitSeconds(double seconds) = 0;
};

class ClockWaiter : public Waiter {
  public:
    using Clock = std::chrono::steady_clock;

    // What a pause is made of; tests give a fake clock and sleep.
    struct Hooks {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::duration)> sleep;
        std::function<void()> processEvents;
    };

    static constexpr std::chrono::milliseconds kStep{10};
    // Longer requests are cut to this.
    static constexpr double kLongestPause = 3600.0;

    // The steady clock, a real sleep and the application's event queue.
    ClockWaiter();
    explicit ClockWaiter(Hooks hooks);

    // Multiplies every pause; 0 makes pauses return at once (tests).
    void SetTimeScale(double scale) { scale_ = scale; }

    // Blocks for the given seconds (times the time scale). Negative, zero and
    // non-numeric requests only process the pending events.
    void WaitSeconds(double seconds) override;

    // Pauses asked for so far and their total, in requested seconds.
    int Pauses() const { return pauses_; }
    double RequestedSeconds() const { return requested_; }

  private:
    Hooks hooks_;
    double scale_ = 1.0;
    int pauses_ = 0;
    double requested_ = 0;
};

}  // namespace tavix
