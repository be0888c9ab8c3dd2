// Work a test runs in a child process: the test program started again with
// TAVIX_TEST_CHILD naming the work (a process with threads does not fork),
// for a printout the test kills part-way, say. A child is not a test: a run
// of the test program lists none, so none is ever reported as skipped. The
// Qt test main runs the child the environment names instead of the tests
// (RunTestChildIfAsked), and ends with its status.
//
//     TAVIX_TEST_CHILD(PrintsTheHeavyFace) {
//         ...
//         return ok ? 0 : 1;
//     }
//
//     environment.insert(testing_files::kTestChild, "PrintsTheHeavyFace");
//
// StartChildUntil starts one and waits until it says it is at work.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace tavix::testing_files {

// The variable that names the child to run.
inline constexpr const char* kTestChild = "TAVIX_TEST_CHILD";

using TestChild = int (*)();

inline std::map<std::string, TestChild>& TestChildren() {
    static std::map<std::string, TestChild> children;
    return children;
}

struct TestChildRegistration {
    TestChildRegistration(const char* name, TestChild child) { TestChildren()[name] = child; }
};

// The status of the child the environment names, once it has run; nullopt
// where none is named, so that the tests run.
inline std::optional<int> RunTestChildIfAsked() {
    const char* name = std::getenv(kTestChild);
    if (name == nullptr || *name == '\0') return std::nullopt;
    const auto found = TestChildren().find(name);
    if (found == TestChildren().end()) {
        std::fprintf(stderr, "no child \"%s\" in this test program\n", name);
        return 2;
    }
    return found->second();
}

// Starts `process` as the child `child` of this test program, with
// `environment`, and waits until it writes `mark` on its standard output;
// a failure with what it wrote when it does not. What it wrote up to then
// goes to `said` where asked for.
inline ::testing::AssertionResult StartChildUntil(QProcess& process,
                                                  QProcessEnvironment environment,
                                                  const char* child, const char* mark,
                                                  std::string* said = nullptr) {
    environment.insert(kTestChild, QString::fromUtf8(child));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!process.waitForStarted(30000)) {
        return ::testing::AssertionFailure()
               << "the child did not start: " << process.errorString().toStdString();
    }
    QByteArray output;
    while (!output.contains(mark) && process.waitForReadyRead(60000)) {
        output += process.readAllStandardOutput();
    }
    if (said != nullptr) *said = output.toStdString();
    if (!output.contains(mark)) {
        return ::testing::AssertionFailure()
               << "the child did not say \"" << mark << "\": " << output.toStdString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace tavix::testing_files

#define TAVIX_TEST_CHILD(name)                                                                   \
    static int name();                                                                           \
    static const ::tavix::testing_files::TestChildRegistration name##Registration(#name, &name); \
    static int name()
