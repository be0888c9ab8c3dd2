// What the benchmarks share: the Qt application object they need, and the
// heavy face's picture, a 1024 x 768 JPEG written into a folder, and the
// heavy face as the preview screen opens it.
#pragma once

#include <QApplication>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <string>

#include "model/design.h"
#include "render/geometry.h"
#include "support/heavy_face.h"
#include "support/test_process.h"

namespace tavix {

// The application object, made once, on the offscreen platform unless the
// caller chose another. As in the test programs, the printing library asks
// no printing system of the machine's (a benchmark with a printing system of
// its own points it there) and the runtime folder is the benchmark's own.
inline QApplication& BenchApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static const bool started = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        testing_files::AskNoMachinePrintingSystem();
        return true;
    }();
    static const testing_files::OwnRuntimeFolder runtime;
    static QApplication app(argc, argv);
    (void)started;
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

// The heavy face with the given picture, its points and labels computed and
// its view placed as the preview screen's opening leaves them.
inline void PrepareHeavyPreview(ProgramState& state, const std::string& picture) {
    MakeHeavyDesign(state, picture);
    PlaceAsThePreviewOpens(state);
}

}  // namespace tavix
