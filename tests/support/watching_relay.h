// A way to a printing system of the test's own (private_printer.h) that
// watches the requests going through it, for the tests of a printing system
// that stalls at a chosen moment: the test stops its scheduler (SIGSTOP) as
// a chosen request of the program's reaches that moment, and continues it
// (SIGCONT) later, as a stalled scheduler comes back. The moments: before any
// of the request reaches the scheduler, once so many bytes of its body have
// reached it, or once the whole of it has. From the moment on it may cut
// every new connection, so that nothing sent on one arrives.
//
// It listens on a port of its own on the loopback address and is reached
// through CUPS_SERVER for the length of a scope; each connection to it is a
// connection to the scheduler, and what goes either way goes on as it came.
// It holds at most kHeldBytes of what one side sent and the other has not
// taken, so a stopped scheduler fills the program's connection as it would
// without it. Requests are told apart by their HTTP framing (a length, or
// chunks); the operation is the IPP request's, read from its first bytes.
//
// One thread of its own serves it; the thread ends, and every connection is
// closed, when the relay ends.
#pragma once

#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_listener.h"

namespace tavix::testing_files {

class WatchingRelay {
  public:
    // What the program sent, held back where the other side does not take it.
    static constexpr std::size_t kHeldBytes = 256 * 1024;
    // The whole of a request's body, for Moment::bodyBytes.
    static constexpr std::size_t kWholeBody = static_cast<std::size_t>(-1);

    // The moment of the program's requests at which `act` runs (once): the
    // first request of `operation` once `bodyBytes` bytes after its headers
    // (its chunks' framing counted) have gone to the scheduler (0: before
    // any of the request has; kWholeBody: once all of it but its very last
    // byte has, so that a scheduler stopped then has not answered it: it
    // has the whole document, and answers once it goes on). The rest goes
    // on once `act` has run.
    struct Moment {
        ipp_op_t operation = IPP_OP_CUPS_INVALID;
        std::size_t bodyBytes = 0;
        std::function<void()> act;
        // Whether connections made after the moment are closed at once,
        // unread: whatever is sent on them never reaches the scheduler.
        bool cutsLaterConnections = false;
    };

    // A relay to the scheduler at 127.0.0.1:`port`.
    WatchingRelay(int port, Moment moment) : target_(port), moment_(std::move(moment)) {
        if (listening_.Started()) thread_ = std::thread([this] { Serve(); });
    }

    ~WatchingRelay() {
        if (!thread_.joinable()) return;
        listening_.Wake();
        thread_.join();
    }
    WatchingRelay(const WatchingRelay&) = delete;
    WatchingRelay& operator=(const WatchingRelay&) = delete;

    bool Started() const { return listening_.Started(); }
    const std::string& Why() const { return listening_.Why(); }
    std::string Server() const { return listening_.Server(); }
    // Whether the moment came.
    bool Came() const { return came_; }
    // Whether every connection has ended and nothing is held.
    bool Idle() const { return idle_; }

  private:
    // One way of a connection: what came from `from` and is still to go to
    // `to`, as offsets in all that came that way.
    struct Way {
        int from = -1;
        int to = -1;
        std::string held;  // the bytes from `sent` to `fed`
        std::size_t fed = 0;
        std::size_t sent = 0;
        bool ended = false;  // `from` sent all it will
        bool shut = false;   // and `to` was told so
    };

    // The program's requests on a connection, as they come.
    struct Watch {
        enum class Part { kHeaders, kLength, kChunkSize, kChunkData, kChunkEnd, kTrailer };
        Part part = Part::kHeaders;
        std::string line;            // the headers, or a chunk's size line
        std::size_t left = 0;        // of the body (kLength) or of the chunk
        std::size_t start = 0;       // where the request began
        std::size_t bodyStart = 0;   // where its body began
        std::string first;           // the body's first bytes
        std::optional<ipp_op_t> op;  // the request's operation, once known
        bool inRequest = false;
    };

    struct Link {
        Way up;    // the program to the scheduler
        Way down;  // the scheduler to the program
        Watch watch;
    };

    void Serve() {
        std::vector<std::unique_ptr<Link>> links;
        for (;;) {
            std::vector<pollfd> fds = {{listening_.WakeFd(), POLLIN, 0},
                                       {listening_.fd(), POLLIN, 0}};
            for (const auto& link : links) {
                for (Way* way : {&link->up, &link->down}) {
                    const bool reads = !way->ended && way->held.size() < kHeldBytes;
                    fds.push_back({way->from, static_cast<short>(reads ? POLLIN : 0), 0});
                    const bool writes = Limit(*link, *way) > way->sent;
                    fds.push_back({way->to, static_cast<short>(writes ? POLLOUT : 0), 0});
                }
            }
            idle_ = links.empty();
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (fds[0].revents != 0) break;
            std::size_t at = 2;
            for (const auto& link : links) {
                for (Way* way : {&link->up, &link->down}) {
                    if (fds[at].revents != 0) Read(*link, *way);
                    if (fds[at + 1].revents != 0) Write(*link, *way);
                    at += 2;
                }
            }
            std::erase_if(links, [](const std::unique_ptr<Link>& link) {
                const bool done = link->up.shut && link->down.shut;
                if (done) {
                    ::close(link->up.from);
                    ::close(link->down.from);
                }
                return done;
            });
            if ((fds[1].revents & POLLIN) != 0) Accept(links);
        }
        for (const auto& link : links) {
            ::close(link->up.from);
            ::close(link->down.from);
        }
    }

    void Accept(std::vector<std::unique_ptr<Link>>& links) {
        const int program =
            ::accept4(listening_.fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (program < 0) return;
        if (came_ && moment_.cutsLaterConnections) {
            ::close(program);
            return;
        }
        const int scheduler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(target_));
        if (scheduler < 0 || ::connect(scheduler, reinterpret_cast<const sockaddr*>(&address),
                                       sizeof address) != 0) {
            ::close(program);
            if (scheduler >= 0) ::close(scheduler);
            return;
        }
        ::fcntl(scheduler, F_SETFL, ::fcntl(scheduler, F_GETFL) | O_NONBLOCK);
        auto link = std::make_unique<Link>();
        link->up.from = program;
        link->up.to = scheduler;
        link->down.from = scheduler;
        link->down.to = program;
        links.push_back(std::move(link));
    }

    void Read(Link& link, Way& way) {
        char buffer[65536];
        const std::size_t room = kHeldBytes - std::min(kHeldBytes, way.held.size());
        const ssize_t got = ::read(way.from, buffer, std::min(room, sizeof buffer));
        if (got > 0) {
            if (&way == &link.up) {
                current_link_ = &link;
                current_link_fed_ = way.fed;
                for (ssize_t i = 0; i < got; ++i) Follow(link.watch, buffer[i]);
            }
            way.held.append(buffer, static_cast<std::size_t>(got));
            way.fed += static_cast<std::size_t>(got);
        } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
            way.ended = true;
        }
        Write(link, way);
    }

    // How far what came may go now: all the scheduler sends; of what the
    // program sends, up to the moment until it came, and nothing of a
    // request whose operation is not known yet.
    std::size_t Limit(const Link& link, const Way& way) const {
        if (&way == &link.down) return way.fed;
        if (moment_at_ && !came_ && moment_link_ == &link) return std::min(way.fed, *moment_at_);
        if (link.watch.inRequest && !link.watch.op) return link.watch.start;
        return way.fed;
    }

    void Write(Link& link, Way& way) {
        for (;;) {
            if (&way == &link.up && moment_at_ && !came_ && way.sent == *moment_at_ &&
                moment_link_ == &link) {
                came_ = true;
                if (moment_.act) moment_.act();
            }
            const std::size_t ready = Limit(link, way) - std::min(Limit(link, way), way.sent);
            if (ready == 0) break;
            const ssize_t sent = ::send(way.to, way.held.data(), ready, MSG_NOSIGNAL);
            if (sent <= 0) {
                if (sent < 0 && (errno == EAGAIN || errno == EINTR)) return;
                // The other side is gone: nothing more goes this way.
                way.held.clear();
                way.sent = way.fed;
                way.ended = true;
                break;
            }
            way.held.erase(0, static_cast<std::size_t>(sent));
            way.sent += static_cast<std::size_t>(sent);
        }
        if (way.ended && way.held.empty() && !way.shut) {
            ::shutdown(way.to, SHUT_WR);
            way.shut = true;
        }
    }

    // Follows the program's requests by one more byte, `c`, at the next
    // offset of the way up of `current_link_`.
    void Follow(Watch& watch, char c) {
        using Part = Watch::Part;
        const std::size_t at = current_link_fed_++;
        switch (watch.part) {
            case Part::kHeaders:
                if (!watch.inRequest) {
                    watch.inRequest = true;
                    watch.start = at;
                    watch.first.clear();
                    watch.op.reset();
                }
                watch.line += c;
                if (watch.line.size() >= 4 &&
                    watch.line.compare(watch.line.size() - 4, 4, "\r\n\r\n") == 0) {
                    const std::string headers = Lower(watch.line);
                    watch.line.clear();
                    watch.bodyStart = at + 1;
                    if (headers.find("transfer-encoding: chunked") != std::string::npos) {
                        watch.part = Part::kChunkSize;
                    } else {
                        const std::size_t length = headers.find("content-length:");
                        watch.left =
                            length == std::string::npos
                                ? 0
                                : std::strtoull(headers.c_str() + length + 15, nullptr, 10);
                        if (watch.left > 0) {
                            watch.part = Part::kLength;
                        } else {
                            EndOfRequest(watch, at + 1);
                        }
                    }
                }
                return;
            case Part::kLength:
                BodyByte(watch, c);
                if (--watch.left == 0) EndOfRequest(watch, at + 1);
                return;
            case Part::kChunkSize:
                watch.line += c;
                if (watch.line.size() >= 2 &&
                    watch.line.compare(watch.line.size() - 2, 2, "\r\n") == 0) {
                    watch.left = std::strtoull(watch.line.c_str(), nullptr, 16);
                    watch.line.clear();
                    watch.part = watch.left > 0 ? Part::kChunkData : Part::kTrailer;
                }
                return;
            case Part::kChunkData:
                BodyByte(watch, c);
                if (--watch.left == 0) watch.part = Part::kChunkEnd;
                return;
            case Part::kChunkEnd:
                watch.line += c;
                if (watch.line.size() == 2) {
                    watch.line.clear();
                    watch.part = Part::kChunkSize;
                }
                return;
            case Part::kTrailer:
                watch.line += c;
                if (watch.line.size() >= 2 &&
                    watch.line.compare(watch.line.size() - 2, 2, "\r\n") == 0) {
                    const bool last = watch.line == "\r\n";
                    watch.line.clear();
                    if (last) EndOfRequest(watch, at + 1);
                }
                return;
        }
    }

    // A byte of the body: the first four tell the operation, and where the
    // request is the moment's, where the moment is.
    void BodyByte(Watch& watch, char c) {
        if (watch.op || watch.first.size() >= 4) return;
        watch.first += c;
        if (watch.first.size() < 4) return;
        watch.op = static_cast<ipp_op_t>((static_cast<unsigned char>(watch.first[2]) << 8) |
                                         static_cast<unsigned char>(watch.first[3]));
        if (*watch.op != moment_.operation || moment_at_ || whole_pending_) return;
        moment_link_ = current_link_;
        if (moment_.bodyBytes == 0) {
            moment_at_ = watch.start;
        } else if (moment_.bodyBytes == kWholeBody) {
            whole_pending_ = true;
        } else {
            moment_at_ = watch.bodyStart + moment_.bodyBytes;
        }
    }

    void EndOfRequest(Watch& watch, std::size_t end) {
        if (whole_pending_ && !moment_at_ && moment_link_ == current_link_ && watch.op &&
            *watch.op == moment_.operation) {
            // Nothing past the byte before the end has gone yet: the last
            // byte came in this read.
            moment_at_ = end - 1;
        }
        watch.part = Watch::Part::kHeaders;
        watch.inRequest = false;
    }

    static std::string Lower(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }

    int target_;
    Moment moment_;
    LoopbackListener listening_;
    std::atomic<bool> came_{false};
    std::atomic<bool> idle_{true};
    // Where the moment comes, in what the program sends on the link
    // `moment_link_` (once known); whether it comes at the end of a request
    // still coming.
    std::optional<std::size_t> moment_at_;
    const Link* moment_link_ = nullptr;
    bool whole_pending_ = false;
    // The link whose bytes Follow reads, and their offset.
    const Link* current_link_ = nullptr;
    std::size_t current_link_fed_ = 0;
    std::thread thread_;
};

}  // namespace tavix::testing_files
