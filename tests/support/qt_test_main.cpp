// Test main for tests that need Qt: the application object exists before any
// test runs, on the offscreen platform unless the caller chose another. The
// test program starts as the program does: a write past a file-size limit
// fails rather than ending it.
#include <gtest/gtest.h>

#include <QApplication>

#include "model/safe_file.h"

int main(int argc, char** argv) {
    tavix::FailWritesPastTheFileSizeLimit();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
