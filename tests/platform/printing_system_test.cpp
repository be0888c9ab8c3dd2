// The test programs never ask the machine's printing system: a printing
// system that does not answer cannot stall them, and one that answers cannot
// change what they print. Their main points the printing library at none
// before the application object exists (support/qt_test_main.cpp); a test
// with a printing system of its own points it there for its scope, and may
// hand it to a child run of the test program (TAVIX_TEST_CUPS_SERVER).
//
// Each case runs this test program again as a child that prints a PDF
// through a printer of its own, as every printout does, with the machine's
// scheduler named where a developer's machine names it: a port of this
// test's own on the loopback address that takes every connection and never
// answers, as a hung scheduler does, and counts them.
#include <cups/cups.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/qt_printer_page.h"
#include "render/pdf_check.h"
#include "support/scratch_files.h"
#include "support/test_children.h"
#include "support/test_process.h"

namespace tavix {
namespace {

using testing_files::kHandedPrintingSystem;
using testing_files::ReadBytes;
using testing_files::TempFolder;
using testing_files::WriteBytes;

constexpr const char* kChildPdf = "TAVIX_PRINTING_SYSTEM_CHILD_PDF";
// How the child names the server its printing library asks.
constexpr const char* kServerMark = "printing library's server: ";

// A port of the loopback address, by the name the printing library takes
// for a server ("127.0.0.1:port"); a port needs no socket file, so it fits
// whatever TMPDIR is. Bound and held for the test's own, so no other
// program takes it meanwhile: a connection to it is refused at once until
// the port listens.
class LoopbackPort {
  public:
    LoopbackPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        name_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }
    ~LoopbackPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    // "" when no port could be had.
    const std::string& Name() const { return name_; }
    int Socket() const { return fd_; }

  private:
    int fd_ = -1;
    std::string name_;
};

// A scheduler that takes every connection and never answers, counting the
// connections, until it goes.
class SilentScheduler {
  public:
    SilentScheduler() {
        if (port_.Name().empty() || ::pipe2(stop_, O_CLOEXEC) != 0) return;
        if (::listen(port_.Socket(), 16) != 0) return;
        accepting_ = std::thread([this] { Accept(); });
    }
    ~SilentScheduler() {
        if (accepting_.joinable()) {
            (void)!::write(stop_[1], "", 1);
            accepting_.join();
        }
        for (const int fd : accepted_) ::close(fd);
        for (const int fd : stop_) {
            if (fd >= 0) ::close(fd);
        }
    }
    SilentScheduler(const SilentScheduler&) = delete;
    SilentScheduler& operator=(const SilentScheduler&) = delete;

    bool Listening() const { return accepting_.joinable(); }
    // As CUPS_SERVER and client.conf's ServerName name it.
    const std::string& Name() const { return port_.Name(); }
    int Connections() const { return connections_.load(); }

  private:
    void Accept() {
        for (;;) {
            pollfd wait[2] = {{port_.Socket(), POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (::poll(wait, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (wait[1].revents != 0) return;
            const int fd = ::accept4(port_.Socket(), nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                accepted_.push_back(fd);  // held open, never answered
                ++connections_;
            }
        }
    }

    LoopbackPort port_;
    int stop_[2] = {-1, -1};
    std::vector<int> accepted_;
    std::atomic<int> connections_{0};
    std::thread accepting_;
};

// The child: names the server its printing library asks (a socket file by
// its path, a host with its port), then prints a page to a PDF.
TAVIX_TEST_CHILD(NamesItsServerAndPrintsAPdf) {
    const char* pdf = std::getenv(kChildPdf);
    if (pdf == nullptr) return 2;
    std::string server = cupsServer();
    if (server.empty() || server.front() != '/') server += ":" + std::to_string(ippPort());
    std::printf("%s%s\n", kServerMark, server.c_str());
    std::fflush(stdout);
    QtPrinterPage page(QString::fromUtf8(pdf));
    page.SetUserScale(11500, 15200, 0, 0);
    page.SetPenWidth(10);
    page.Line(500, 500, 9500, 12000, 0);
    page.EndDocument();
    if (page.Failed()) {
        std::printf("the page failed: %s\n", page.FailureReason().c_str());
        return 1;
    }
    return 0;
}

struct ChildRun {
    bool endedWell = false;
    int connections = 0;  // to the machine's scheduler
    std::string server;   // what the child named
    std::string output;
};

// Runs the child with `environment`. It is killed once it connects to
// `machine`, where it would wait for an answer that never comes, or when
// it has not ended within a minute.
ChildRun RunChild(const QProcessEnvironment& environment, const SilentScheduler& machine) {
    using Clock = std::chrono::steady_clock;
    ChildRun run;
    const int before = machine.Connections();
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!child.waitForStarted(30000)) {
        run.output = "the child did not start: " + child.errorString().toStdString();
        return run;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    bool finished = false;
    while (!(finished = child.waitForFinished(50))) {
        if (machine.Connections() > before || Clock::now() > deadline) break;
    }
    if (!finished) {
        child.kill();
        child.waitForFinished(30000);
    }
    run.connections = machine.Connections() - before;
    run.output = child.readAll().toStdString();
    if (!finished) {
        run.output =
            (run.connections > 0 ? "killed while it waited for the machine's scheduler to answer\n"
                                 : "killed: still running after a minute\n") +
            run.output;
    }
    run.endedWell = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    const std::size_t mark = run.output.find(kServerMark);
    if (mark != std::string::npos) {
        const std::size_t from = mark + std::string(kServerMark).size();
        run.server = run.output.substr(from, run.output.find('\n', from) - from);
    }
    return run;
}

// Wherever the machine's scheduler is named (the environment of a
// developer's shell, the user's client.conf with a default printer in
// lpoptions), the child never connects to it, prints its PDF whole and ends
// well; a scheduler handed over by a parent test is the one its printing
// library asks.
TEST(PrintingSystem, TheTestProgramsNeverAskTheMachines) {
    TempFolder folder;
    SilentScheduler machine;
    ASSERT_TRUE(machine.Listening()) << "no port of the loopback address listens";
    const std::string home = folder / "home";
    std::filesystem::create_directories(home + "/.cups");
    WriteBytes(home + "/.cups/client.conf", "ServerName " + machine.Name() + "\n");
    WriteBytes(home + "/.cups/lpoptions", "Default Office\n");
    // A parent's own scheduler; none listens, so asking it fails at once.
    const LoopbackPort handedPort;
    ASSERT_FALSE(handedPort.Name().empty());
    const std::string handed = handedPort.Name();

    struct Case {
        const char* where;
        bool inEnvironment;  // CUPS_SERVER names the machine's scheduler
        bool inClientConf;   // the user's client.conf does
        bool handedOver;     // TAVIX_TEST_CUPS_SERVER names the parent's
    };
    for (const Case& c :
         {Case{"in CUPS_SERVER", true, false, false},
          Case{"in the user's client.conf", false, true, false},
          Case{"in CUPS_SERVER, with a parent's own handed over", true, false, true}}) {
        SCOPED_TRACE(c.where);
        const std::string pdf = folder / "face.pdf";
        std::filesystem::remove(pdf);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildPdf, QString::fromStdString(pdf));
        environment.insert(testing_files::kTestChild,
                           QStringLiteral("NamesItsServerAndPrintsAPdf"));
        environment.remove(QStringLiteral("CUPS_SERVER"));
        environment.remove(QString::fromUtf8(kHandedPrintingSystem));
        if (c.inEnvironment) {
            environment.insert(QStringLiteral("CUPS_SERVER"),
                               QString::fromStdString(machine.Name()));
        }
        if (c.inClientConf) {
            environment.insert(QStringLiteral("HOME"), QString::fromStdString(home));
        }
        if (c.handedOver) {
            environment.insert(QString::fromUtf8(kHandedPrintingSystem),
                               QString::fromStdString(handed));
        }

        const ChildRun run = RunChild(environment, machine);
        EXPECT_TRUE(run.endedWell) << run.output;
        EXPECT_EQ(run.connections, 0);
        EXPECT_NE(run.server, machine.Name());
        if (c.handedOver) {
            EXPECT_EQ(run.server, handed);
        }
        const PdfCheck check = CheckPdfWhole(ReadBytes(pdf));
        EXPECT_TRUE(check.whole) << check.reason;
    }
}

}  // namespace
}  // namespace tavix
