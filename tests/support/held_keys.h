// A key held down, as the keyboard sends it, for the tests of a held Enter:
// its press, its repeats and its release, each at its own time, and what a
// held Enter does on a message box it brought up.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace tavix::testing_files {

// A key event as the keyboard sends it, at its time in milliseconds;
// `repeat` for a repeat of a held key that the system tells as one.
inline void SendKey(QWidget* to, QEvent::Type type, Qt::Key key, quint64 time,
                    bool repeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QStringLiteral("\r"), repeat);
    event.setTimestamp(time);
    QApplication::sendEvent(to, &event);
}

// The repeats of a key held down, from `time` on, 40 ms apart: each a
// release and a press at one time. The system tells all but the third as
// repeats: it misses one now and then (on X11, when the press reaches the
// program after the release was taken).
inline void KeyRepeats(QWidget* to, Qt::Key key, quint64 time) {
    for (int k = 0; k < 5; ++k) {
        const quint64 at = time + 40 * static_cast<quint64>(k);
        SendKey(to, QEvent::KeyRelease, key, at, k != 2);
        SendKey(to, QEvent::KeyPress, key, at, k != 2);
    }
}

// What Return held on from the press that brought up the open message box
// does there: the key's repeats (from `time` on) on its OK, then the key
// up and pressed anew. The box is closed afterwards in any case.
struct HeldOnAMessage {
    bool openAfterRepeats = false;  // the repeats left it open
    bool closedByReturn = false;    // the new press closed it
};
inline HeldOnAMessage HoldReturnOnTheOpenMessage(quint64 time) {
    HeldOnAMessage held;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return held;
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok != nullptr) KeyRepeats(ok, Qt::Key_Return, time);
    held.openAfterRepeats = box->isVisible();
    if (held.openAfterRepeats && ok != nullptr) {
        SendKey(ok, QEvent::KeyRelease, Qt::Key_Return, time + 300);
        SendKey(ok, QEvent::KeyPress, Qt::Key_Return, time + 1000);
        held.closedByReturn = !box->isVisible();
    }
    if (box->isVisible()) box->close();
    return held;
}

}  // namespace tavix::testing_files
