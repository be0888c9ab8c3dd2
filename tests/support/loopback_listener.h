// A port of a test's own on the loopback address, for a printing system the
// test stands in with (fake_printing_system.h, watching_relay.h): it listens
// there, and the printing library is pointed there (CUPS_SERVER) for the
// length of a scope, whatever the length of TMPDIR (no socket file). A pipe
// wakes the thread that serves it when it is to end.
#pragma once

#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace tavix::testing_files {

class LoopbackListener {
  public:
    LoopbackListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 ||
            ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd_, 16) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ::pipe2(wake_, O_CLOEXEC) != 0) {
            why_ = std::string("it cannot listen on the loopback address: ") + std::strerror(errno);
            return;
        }
        port_ = ntohs(address.sin_port);
        if (const char* old = std::getenv("CUPS_SERVER")) old_server_ = old;
        ::setenv("CUPS_SERVER", Server().c_str(), 1);
        cupsSetServer(Server().c_str());
    }

    ~LoopbackListener() {
        if (port_ != 0) {
            if (old_server_) {
                ::setenv("CUPS_SERVER", old_server_->c_str(), 1);
            } else {
                ::unsetenv("CUPS_SERVER");
            }
            cupsSetServer(nullptr);
        }
        for (const int fd : {fd_, wake_[0], wake_[1]}) {
            if (fd >= 0) ::close(fd);
        }
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    bool Started() const { return port_ != 0; }
    const std::string& Why() const { return why_; }
    int Port() const { return port_; }
    // Where it listens, as CUPS_SERVER names it.
    std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }

    // The listening socket, and the end of the pipe that Wake makes
    // readable.
    int fd() const { return fd_; }
    int WakeFd() const { return wake_[0]; }
    void Wake() const {
        const char wake = 0;
        while (::write(wake_[1], &wake, 1) < 0 && errno == EINTR) {
        }
    }

  private:
    int fd_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::string why_;
    std::optional<std::string> old_server_;
};

}  // namespace tavix::testing_files
