// The tests' own printing system (support/private_printer.h) is the test's
// own and ends with its test program. A port that another program holds
// when its scheduler starts, with a plain listening socket or with the
// scheduler of another test (the same queues), is left to that program: the
// scheduler starts on another port, the printing library is pointed there,
// and what the test reads back is what it sent there. A test program killed
// while it holds a printing system, by SIGKILL or by the SIGTERM that
// ctest's time limit sends, leaves no scheduler running.
//
// The test programs killed are this one run again as the child
// HoldsAPrintingSystemUntilKilled (support/test_children.h), with a
// temporary folder of the test's own, removed with what the child left.
#include <arpa/inet.h>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/private_printer.h"
#include "support/scratch_files.h"
#include "support/test_children.h"

namespace tavix {
namespace {

using testing_files::PrivatePrinter;
using testing_files::TempFolder;

// What the child writes once it holds a printing system, followed by the
// scheduler's process and its server; or, where none may start, the other.
constexpr const char* kHoldingMark = "holding a printing system:";
constexpr const char* kNoneMark = "no printing system may start here:";

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// A port of the loopback address held by a plain listening socket that
// takes no connection, as a program that took the port between the
// fixture's choice and its scheduler's start.
class Listener {
  public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            ::listen(fd_, 64) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    ~Listener() {
        if (fd_ >= 0) ::close(fd_);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // The port held; 0 where none could be.
    int Port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// Whether anything listens at the port of the loopback address.
bool Listens(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const sockaddr_in address = Loopback(port);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// A handle on the process `pid` that stays that process's (a pidfd), and
// a signal sent through it; the system's calls, which this C library does
// not declare for C++.
int ProcessHandle(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}
int Signal(int handle, int signal) {
    return static_cast<int>(::syscall(SYS_pidfd_send_signal, handle, signal, nullptr, 0));
}

// Sends `document` to the default queue through `http`, CUPS_HTTP_DEFAULT
// for the server the printing library is pointed at, as a printout does;
// the job's id, 0 where the queue did not take it whole.
int Send(http_t* http, const std::string& document) {
    const char* queue = PrivatePrinter::kQueue;
    const int id = cupsCreateJob(http, queue, "sent", 0, nullptr);
    if (id <= 0) return 0;
    if (cupsStartDocument(http, queue, id, "sent", CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        return 0;
    }
    if (cupsWriteRequestData(http, document.data(), document.size()) != HTTP_STATUS_CONTINUE) {
        return 0;
    }
    return cupsFinishDocument(http, queue) <= IPP_STATUS_OK_CONFLICTING ? id : 0;
}

// A printing system started where its first port is held by another
// program starts on another port; the jobs sent through the printing
// library reach its queue alone and are read back from its own spool.
TEST(PrivatePrinter, StartsOnAnotherPortWhereItsFirstIsHeld) {
    PrivatePrinter other;
    TAVIX_START_PRIVATE_PRINTER(other);
    const std::string othersDocument = "%PDF-1.4\n% the other test's job\n%%EOF\n";
    const int otherPort = std::stoi(other.Server().substr(other.Server().rfind(':') + 1));
    {
        http_t* http = httpConnect2("127.0.0.1", otherPort, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER,
                                    1, 5000, nullptr);
        ASSERT_NE(http, nullptr);
        const int sent = Send(http, othersDocument);
        httpClose(http);
        ASSERT_NE(sent, 0) << cupsLastErrorString();
    }
    Listener listener;
    ASSERT_NE(listener.Port(), 0) << std::strerror(errno);

    struct Row {
        const char* holder;
        int port;
    };
    for (const Row& row : {Row{"a plain listening socket", listener.Port()},
                           Row{"the scheduler of another test", otherPort}}) {
        SCOPED_TRACE(row.holder);
        const auto begun = std::chrono::steady_clock::now();
        PrivatePrinter printer(PrivatePrinter::Settings{.firstPort = row.port});
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
        std::printf("its first port held by %s, the printing system %s in %.1f s at %s\n",
                    row.holder, printer.Started() ? "started" : "did not start", took.count(),
                    printer.Server().c_str());
        EXPECT_TRUE(printer.Started()) << printer.Why();
        if (!printer.Started()) continue;
        EXPECT_NE(printer.Server(), "127.0.0.1:" + std::to_string(row.port));
        EXPECT_TRUE(printer.Jobs().empty());
        const std::string document = "%PDF-1.4\n% this test's job\n%%EOF\n";
        EXPECT_NE(Send(CUPS_HTTP_DEFAULT, document), 0) << cupsLastErrorString();
        const std::vector<PrivatePrinter::Job> jobs = printer.Jobs();
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].document, document);
    }
    // The other's queue holds its own job alone.
    const std::vector<PrivatePrinter::Job> others = other.Jobs();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].document, othersDocument);
}

// The child: holds a printing system, says which, and waits to be killed.
TAVIX_TEST_CHILD(HoldsAPrintingSystemUntilKilled) {
    const PrivatePrinter printer;
    if (!printer.Started()) {
        std::printf("%s%s\n", printer.MaySkip() ? kNoneMark : "", printer.Why().c_str());
        return 1;
    }
    std::printf("%s %d %s\n", kHoldingMark, static_cast<int>(printer.Process()),
                printer.Server().c_str());
    std::fflush(stdout);
    std::getchar();  // until killed
    return 0;
}

// A test program killed while it holds a printing system takes the
// scheduler with it: a moment later its process has ended and nothing
// listens at its port.
TEST(PrivatePrinter, ItsSchedulerEndsWithAKilledTestProgram) {
    struct Row {
        const char* how;
        int signal;
    };
    for (const Row& row : {Row{"SIGKILL", SIGKILL}, Row{"SIGTERM", SIGTERM}}) {
        SCOPED_TRACE(row.how);
        TempFolder temporary;  // the child's, with whatever it leaves
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(temporary.path()));
        QProcess child;
        std::string said;
        const ::testing::AssertionResult holding = testing_files::StartChildUntil(
            child, environment, "HoldsAPrintingSystemUntilKilled", kHoldingMark, &said);
        if (!holding && said.find(kNoneMark) != std::string::npos) GTEST_SKIP() << said;
        ASSERT_TRUE(holding);
        int pid = 0;
        int port = 0;
        const std::size_t mark = said.find(kHoldingMark) + std::strlen(kHoldingMark);
        ASSERT_EQ(std::sscanf(said.c_str() + mark, " %d 127.0.0.1:%d", &pid, &port), 2) << said;
        // The scheduler is the child's own child while the child lives, so
        // the handle taken now is that process's, whatever comes after.
        const int scheduler = ProcessHandle(pid);
        ASSERT_GE(scheduler, 0) << std::strerror(errno);

        ::kill(static_cast<pid_t>(child.processId()), row.signal);
        ASSERT_TRUE(child.waitForFinished(30000));
        const auto killed = std::chrono::steady_clock::now();
        pollfd ended{scheduler, POLLIN, 0};
        int ready = 0;
        while ((ready = ::poll(&ended, 1, 10000)) < 0 && errno == EINTR) {
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - killed;
        std::printf("its test program killed by %s, the scheduler %s %.2f s later\n", row.how,
                    ready == 1 ? "had ended" : "still ran", took.count());
        EXPECT_EQ(ready, 1) << "the scheduler still ran 10 s after its test program ended";
        EXPECT_FALSE(Listens(port));
        if (ready != 1) {
            // Ended here, so that the test leaves no process behind.
            Signal(scheduler, SIGKILL);
            while (::poll(&ended, 1, 10000) < 0 && errno == EINTR) {
            }
        }
        ::close(scheduler);
    }
}

}  // namespace
}  // namespace tavix
