// What the benchmarks share: the Qt application object they need, and the
// heavy face's picture, a 1024 x 768 JPEG written into a folder.
#pragma once

#include <QApplication>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <string>

namespace tavix {

// The application object, made once, on the offscreen platform unless the
// caller chose another.
inline QApplication& BenchApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

inline std::string WriteHeavyFacePicture(const QTemporaryDir& folder) {
    const QString picture = folder.filePath("face.jpg");
    QImage image(1024, 768, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    }
    image.save(picture, "JPG");
    return picture.toStdString();
}

}  // namespace tavix
