// The bare Qt widget program the start-up benchmark compares the program
// with: the application object and one maximised window with a label, shown
// and painted, nothing else.
#include <QApplication>
#include <QLabel>

#include "app/first_paint_probe.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    tavix::FirstPaintProbe::InstallIfAsked();
    QLabel window(QStringLiteral("A bare window"));
    window.showMaximized();
    return QApplication::exec();
}
