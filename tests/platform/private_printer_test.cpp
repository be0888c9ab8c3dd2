// The tests' own printing system (support/private_printer.h) is the test's
// own. A port that another program holds when its scheduler starts, with a
// plain listening socket or with the scheduler of another test (the same
// queues), is left to that program: the scheduler starts on another port,
// the printing library is pointed there, and what the test reads back is
// what it sent there.
#include <arpa/inet.h>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/private_printer.h"
#include "support/scratch_files.h"

namespace tavix {
namespace {

using testing_files::PrivatePrinter;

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

}  // namespace
}  // namespace tavix
