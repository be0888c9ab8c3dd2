#include "platform/wait_for_work.h"

#include <xcb/xcb.h>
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

// Whether the caller is on the program's (GUI) thread.
bool OnTheGuiThread() {
    const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return gui != nullptr && QThread::currentThread() == gui->thread();
}

}  // namespace

void WaitForWork(const std::function<void()>& work) {
    if (!OnTheGuiThread()) {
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

void WaitForWorkHere(const std::function<void()>& work) {
    if (!OnTheGuiThread()) {
        work();
        return;
    }
    const WaitCursor cursor;
    // Qt hands the new cursor to the X server when its event loop next
    // turns, which it does not while this thread waits: it is sent now, so
    // that it is on the screen for the wait.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* server = x11 != nullptr ? x11->connection() : nullptr) {
        xcb_flush(server);
    }
    work();
}

}  // namespace tavix
