#include "platform/wait_for_work.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QThread>

#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace tavix {

namespace {

// The user's input to any window, taken away while it is installed on the
// application: clicks, keys and shortcuts, the wheel, touches, drops, and
// the close box (a window that is not closed).
class NoInput : public QObject {
  public:
    NoInput() { QCoreApplication::instance()->installEventFilter(this); }
    ~NoInput() override { QCoreApplication::instance()->removeEventFilter(this); }
    NoInput(const NoInput&) = delete;
    NoInput& operator=(const NoInput&) = delete;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::NonClientAreaMouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::InputMethod:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::TabletMove:
            case QEvent::NativeGesture:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
            case QEvent::Close:
                event->ignore();
                return true;
            default:
                return false;
        }
    }
};

// The wait cursor over every window for the length of a scope.
class WaitCursor {
  public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void WaitForWork(const std::function<void()>& work) {
    const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (gui == nullptr || QThread::currentThread() != gui->thread()) {
        work();
        return;
    }
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const WaitCursor cursor;
    const NoInput noInput;
    std::atomic<bool> done{false};
    std::exception_ptr thrown;
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                work();
            } catch (...) {
                thrown = std::current_exception();
            }
            done = true;
            if (dispatcher != nullptr) dispatcher->wakeUp();
        });
    } catch (const std::system_error&) {
        work();
        return;
    }
    // Each round waits for the windows' next event, or for the end of the
    // work, which wakes it.
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    worker.join();
    if (thrown) std::rethrow_exception(thrown);
}

}  // namespace tavix
