// Test main for tests that need Qt: the application object exists before any
// test runs, on the offscreen platform unless the caller chose another. The
// test program starts as the program does: a write past a file-size limit
// fails rather than ending it. Before the application object exists it
// points the printing library at no printing system (or at the one a parent
// test hands it) and takes a runtime folder of its own (support/test_process.h).
// Started as a test's child, it runs that child instead of the tests
// (support/test_children.h).
#include <gtest/gtest.h>

#include <QApplication>

#include "model/safe_file.h"
#include "support/test_children.h"
#include "support/test_process.h"

int main(int argc, char** argv) {
    tavix::FailWritesPastTheFileSizeLimit();
    tavix::testing_files::AskNoMachinePrintingSystem();
    const tavix::testing_files::OwnRuntimeFolder runtime;
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (const std::optional<int> status = tavix::testing_files::RunTestChildIfAsked()) {
        return *status;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
