// The probe the start-up benchmark starts its programs with: when the
// environment names TAVIX_QUIT_AFTER_FIRST_PAINT, the first painting of a
// window writes the moment it ended (CLOCK_MONOTONIC, nanoseconds) to
// standard output and ends the program. Without it, nothing is installed.
//
// The program (main.cpp) and the bare Qt program it is compared with
// (bench/bare_qt_window.cpp) both install it, so both are timed alike.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tavix {

class FirstPaintProbe : public QObject {
  public:
    // Installs the probe on the application when the environment asks for it.
    static void InstallIfAsked() {
        const char* asked = std::getenv("TAVIX_QUIT_AFTER_FIRST_PAINT");
        if (asked == nullptr || asked[0] == '\0') return;
        QCoreApplication::instance()->installEventFilter(new FirstPaintProbe);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            seen_ = true;
            // Queued: it runs once the painting in progress has been
            // finished and put on the screen.
            QMetaObject::invokeMethod(
                this,
                [] {
                    timespec now{};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::printf("%lld\n",
                                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    bool seen_ = false;
};

}  // namespace tavix
