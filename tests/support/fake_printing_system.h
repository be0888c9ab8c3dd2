// A printing system of the test's own that answers as the test chooses, for
// the tests of what the program makes of the printing system's answers. It
// listens on a port of its own on the loopback address (no socket file,
// whatever the length of TMPDIR) and is reached through CUPS_SERVER for the
// length of a scope; it is built on the printing library's own server side.
//
// It has a queue of any name the program asks for, and answers every
// request well unless the test chose otherwise for the request's operation:
// a refusal, with a status and words of its own, a bare HTTP status without
// any IPP response (401 with a WWW-Authenticate of the test's), an answer
// whose body comes a while after its header (as a busy or distant printing
// system's does) or never, a document read slowly, or no answer at all. A
// request it does not answer is read whole, its document too (or, where the
// test says so, the document is left unread), and its connection is held
// open, unanswered, until the fake ends; other connections are still
// served. It keeps every request as it came, with the number of the
// connection it came on, for the test to read back, and where the test
// asks shows it each request as it comes, while the program waits for the
// answer.
//
// It keeps its jobs as a scheduler would, whether it answered or not (one
// that stopped answering and came back does what it was asked): each job is
// numbered from kJobId on, held or not as its creation says, gets what came
// of its document, is let go or held again by Set-Job-Attributes and
// cancelled by Cancel-Job. Jobs() tells which of them would print.
//
// One thread of its own serves it; the thread ends, and every connection is
// closed, when the fake ends (or at Stop).
#pragma once

#include <cups/cups.h>
#include <poll.h>
#include <unistd.h>

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_listener.h"

namespace tavix::testing_files {

class FakePrintingSystem {
  public:
    // The number of the first job it takes; the next get the next numbers.
    static constexpr int kJobId = 41;
    // The queue it names as the default.
    static constexpr const char* kDefault = "Office";

    // How it answers a request of an operation.
    struct Reply {
        ipp_status_t status = IPP_STATUS_OK;
        // Its status-message; none where empty.
        std::string message;
        // No answer: the connection is held open, unanswered.
        bool silent = false;
        // Whether a request it does not answer has its document read first:
        // where not, the program's writes fill the connection and stop.
        bool readsDocument = true;
        // An HTTP status to answer with instead of an IPP response (500 for
        // a server that failed); none where 0. With it, a WWW-Authenticate
        // field where not empty (for 401: who sends the request?).
        int httpStatus = 0;
        std::string authenticate = {};
        // How long after the answer's header its body comes.
        double bodyAfterSeconds = 0;
        // Whether only the answer's header comes: the connection is then
        // held open, the body never sent.
        bool headerOnly = false;
        // How fast the document is read, in bytes a second; 0 for as fast
        // as it comes.
        std::size_t documentBytesPerSecond = 0;
        // Whether a job's creation is answered without the job's number.
        bool withoutJobId = false;
    };

    // A job as the fake keeps it.
    struct Job {
        int id = 0;
        std::string holdUntil = "no-hold";  // job-hold-until
        std::string holder;                 // the program's own mark of it
        bool documentBegun = false;         // a document request came
        std::string document;               // what was read of it
        bool cancelled = false;
        bool purged = false;

        // Whether the job would print: not cancelled, not held, with a
        // document (a scheduler prints the part of a document it got).
        bool WouldPrint() const { return !cancelled && holdUntil == "no-hold" && documentBegun; }
    };

    // A request as it came.
    struct Request {
        ipp_op_t operation = IPP_OP_CUPS_INVALID;
        int connection = 0;  // 1 for the first connection, and so on
        int jobId = 0;       // its job-id; 0 for none
        bool purge = false;  // its purge-job
        std::string document;
    };

    FakePrintingSystem() {
        if (!listening_.Started()) return;
        // The connections it takes hold little that it has not read: a
        // document it reads slowly holds the program's writes up, as a
        // printing system that takes it slowly does (not the system's
        // buffers, which grow to tens of megabytes on the loopback).
        const int bytes = 256 * 1024;
        ::setsockopt(listening_.fd(), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
        thread_ = std::thread([this] { Serve(); });
    }

    ~FakePrintingSystem() { Stop(); }
    FakePrintingSystem(const FakePrintingSystem&) = delete;
    FakePrintingSystem& operator=(const FakePrintingSystem&) = delete;

    bool Started() const { return listening_.Started(); }
    const std::string& Why() const { return listening_.Why(); }

    // Where it listens, as CUPS_SERVER names it.
    std::string Server() const { return listening_.Server(); }

    // How requests of the operation are answered from now on.
    void ReplyTo(ipp_op_t operation, Reply reply) {
        const std::lock_guard<std::mutex> lock(mutex_);
        replies_[operation] = std::move(reply);
    }

    // From the request after the first `answered` on, whatever its
    // operation, it answers none: a printing system that stopped.
    void StopAnsweringAfter(int answered) {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_after_ = answered;
    }
    // It answers no request from now on.
    void StopAnswering() {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_after_ = static_cast<int>(requests_.size());
    }

    // `seen` is called with each request as it comes, on the fake's own
    // thread, before it is answered (or held): the program is still waiting
    // for the answer.
    void WatchRequests(std::function<void(const Request&)> seen) {
        const std::lock_guard<std::mutex> lock(mutex_);
        watch_ = std::move(seen);
    }

    // The requests that came, in order.
    std::vector<Request> Requests() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    // The jobs it made, oldest first.
    std::vector<Job> Jobs() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return jobs_;
    }

    // It ends: every connection, held ones too, is closed, and its thread
    // ends. CUPS_SERVER still names it for the rest of the scope.
    void Stop() {
        if (!thread_.joinable()) return;
        listening_.Wake();
        thread_.join();
    }

  private:
    struct HttpClose {
        void operator()(http_t* http) const { httpClose(http); }
    };
    using Connection = std::unique_ptr<http_t, HttpClose>;
    struct IppDelete {
        void operator()(ipp_t* ipp) const { ippDelete(ipp); }
    };
    using Ipp = std::unique_ptr<ipp_t, IppDelete>;

    struct Client {
        Connection http;
        int number = 0;
    };
    enum class Outcome { kKeep, kClose, kHold };

    // How long it waits for the rest of a request that has begun: the
    // program sends each whole, at once.
    static constexpr double kRequestSeconds = 10;

    void Serve() {
        std::vector<Client> clients;
        std::vector<Client> held;
        int connections = 0;
        for (;;) {
            std::vector<pollfd> fds = {{listening_.WakeFd(), POLLIN, 0},
                                       {listening_.fd(), POLLIN, 0}};
            for (const Client& client : clients) {
                fds.push_back({httpGetFd(client.http.get()), POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (fds[0].revents != 0) break;
            std::vector<Client> next;
            for (std::size_t i = 0; i < clients.size(); ++i) {
                Outcome outcome = Outcome::kKeep;
                if (fds[i + 2].revents != 0) {
                    outcome = Handle(clients[i].http.get(), clients[i].number);
                }
                if (outcome == Outcome::kKeep) next.push_back(std::move(clients[i]));
                if (outcome == Outcome::kHold) held.push_back(std::move(clients[i]));
            }
            clients = std::move(next);
            if ((fds[1].revents & POLLIN) != 0) {
                Connection http(httpAcceptConnection(listening_.fd(), 1));
                if (http) {
                    httpSetTimeout(http.get(), kRequestSeconds, nullptr, nullptr);
                    clients.push_back({std::move(http), ++connections});
                }
            }
        }
    }

    // How the next request of the operation is answered.
    Reply ReplyFor(ipp_op_t operation) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (stop_after_ >= 0 && static_cast<int>(requests_.size()) >= stop_after_) {
            Reply none;
            none.silent = true;
            return none;
        }
        const auto found = replies_.find(operation);
        return found != replies_.end() ? found->second : Reply{};
    }

    // Reads one request from the connection and answers it as the test
    // chose.
    Outcome Handle(http_t* http, int number) {
        char uri[1024];
        if (httpReadRequest(http, uri, sizeof uri) != HTTP_STATE_POST) return Outcome::kClose;
        http_status_t status;
        while ((status = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
        }
        if (status != HTTP_STATUS_OK) return Outcome::kClose;
        if (httpGetExpect(http) == HTTP_STATUS_CONTINUE) {
            httpWriteResponse(http, HTTP_STATUS_CONTINUE);
        }
        const Ipp request(ippNew());
        for (ipp_state_t state; (state = ippRead(http, request.get())) != IPP_STATE_DATA;) {
            if (state == IPP_STATE_ERROR) return Outcome::kClose;
        }
        Request seen;
        seen.operation = ippGetOperation(request.get());
        seen.connection = number;
        if (ipp_attribute_t* id = ippFindAttribute(request.get(), "job-id", IPP_TAG_INTEGER)) {
            seen.jobId = ippGetInteger(id, 0);
        }
        if (ipp_attribute_t* purge =
                ippFindAttribute(request.get(), "purge-job", IPP_TAG_BOOLEAN)) {
            seen.purge = ippGetBoolean(purge, 0) != 0;
        }
        const Reply reply = ReplyFor(seen.operation);
        if (!reply.silent || reply.readsDocument) {
            const auto start = std::chrono::steady_clock::now();
            char buffer[65536];
            for (ssize_t bytes; (bytes = httpRead2(http, buffer, sizeof buffer)) > 0;) {
                seen.document.append(buffer, static_cast<std::size_t>(bytes));
                if (reply.documentBytesPerSecond > 0) {
                    std::this_thread::sleep_until(
                        start + std::chrono::duration<double>(
                                    static_cast<double>(seen.document.size()) /
                                    static_cast<double>(reply.documentBytesPerSecond)));
                }
            }
        }
        int created = 0;
        std::function<void(const Request&)> watch;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(seen);
            created = Apply(request.get(), seen);
            watch = watch_;
        }
        if (watch) watch(seen);
        if (reply.silent) return Outcome::kHold;
        if (reply.httpStatus != 0) {
            httpClearFields(http);
            httpSetLength(http, 0);
            if (!reply.authenticate.empty()) {
                httpSetField(http, HTTP_FIELD_WWW_AUTHENTICATE, reply.authenticate.c_str());
            }
            httpWriteResponse(http, static_cast<http_status_t>(reply.httpStatus));
            return Outcome::kClose;
        }
        Answer(http, request.get(), reply, created);
        return reply.headerOnly ? Outcome::kHold : Outcome::kKeep;
    }

    // What the request does to the jobs, answered or not: the number of a
    // job it made, else 0.
    int Apply(ipp_t* request, const Request& seen) {
        const auto text = [request](const char* name) -> std::optional<std::string> {
            ipp_attribute_t* a = ippFindAttribute(request, name, IPP_TAG_ZERO);
            const char* value = a != nullptr ? ippGetString(a, 0, nullptr) : nullptr;
            if (value == nullptr) return std::nullopt;
            return std::string(value);
        };
        if (seen.operation == IPP_OP_CREATE_JOB) {
            Job job;
            job.id = kJobId + static_cast<int>(jobs_.size());
            job.holdUntil = text("job-hold-until").value_or("no-hold");
            job.holder = text("tavix-printout").value_or("");
            jobs_.push_back(job);
            return job.id;
        }
        Job* job = nullptr;
        for (Job& each : jobs_) {
            if (each.id == seen.jobId) job = &each;
        }
        if (job == nullptr) return 0;
        switch (seen.operation) {
            case IPP_OP_SEND_DOCUMENT:
                job->documentBegun = true;
                job->document = seen.document;
                break;
            case IPP_OP_SET_JOB_ATTRIBUTES:
                if (const auto when = text("job-hold-until")) job->holdUntil = *when;
                if (const auto holder = text("tavix-printout")) job->holder = *holder;
                break;
            case IPP_OP_RELEASE_JOB:
                job->holdUntil = "no-hold";
                break;
            case IPP_OP_CANCEL_JOB:
                job->cancelled = true;
                job->purged = seen.purge;
                break;
            default:
                break;
        }
        return 0;
    }

    void Answer(http_t* http, ipp_t* request, const Reply& reply, int created) const {
        const Ipp response(ippNewResponse(request));
        ipp_t* r = response.get();
        ippSetStatusCode(r, reply.status);
        if (!reply.message.empty()) {
            ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_TEXT, "status-message", nullptr,
                         reply.message.c_str());
        }
        if (reply.status <= IPP_STATUS_OK_CONFLICTING) {
            switch (ippGetOperation(request)) {
                case IPP_OP_CUPS_GET_DEFAULT:
                    AddPrinter(r, kDefault);
                    break;
                case IPP_OP_GET_PRINTER_ATTRIBUTES:
                    AddPrinter(r, QueueOf(request));
                    break;
                case IPP_OP_CREATE_JOB:
                case IPP_OP_SEND_DOCUMENT: {
                    int id = created;
                    if (ipp_attribute_t* a = ippFindAttribute(request, "job-id", IPP_TAG_INTEGER)) {
                        id = ippGetInteger(a, 0);
                    }
                    if (!reply.withoutJobId) {
                        ippAddInteger(r, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", id);
                    }
                    ippAddInteger(r, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_HELD);
                    break;
                }
                default:
                    break;
            }
        }
        httpClearFields(http);
        httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
        httpSetLength(http, ippLength(r));
        if (httpWriteResponse(http, HTTP_STATUS_OK) < 0) return;
        if (reply.headerOnly) {
            httpFlushWrite(http);
            return;
        }
        if (reply.bodyAfterSeconds > 0) {
            httpFlushWrite(http);
            std::this_thread::sleep_for(std::chrono::duration<double>(reply.bodyAfterSeconds));
        }
        ippSetState(r, IPP_STATE_IDLE);
        for (ipp_state_t state; (state = ippWrite(http, r)) != IPP_STATE_DATA;) {
            if (state == IPP_STATE_ERROR) break;
        }
        httpFlushWrite(http);
    }

    // The queue a request names in its printer-uri ("ipp://.../printers/Lab").
    static std::string QueueOf(ipp_t* request) {
        ipp_attribute_t* uri = ippFindAttribute(request, "printer-uri", IPP_TAG_URI);
        const std::string text = uri != nullptr ? ippGetString(uri, 0, nullptr) : "";
        const std::size_t slash = text.rfind('/');
        return slash == std::string::npos ? kDefault : text.substr(slash + 1);
    }

    // A queue as the printing system describes it: held, taking jobs, with
    // a default of its own.
    void AddPrinter(ipp_t* response, const std::string& queue) const {
        const std::string uri =
            "ipp://localhost:" + std::to_string(listening_.Port()) + "/printers/" + queue;
        ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr,
                     queue.c_str());
        ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
                     uri.c_str());
        ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_STOPPED);
        ippAddBoolean(response, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
        ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "ipp-versions-supported", nullptr,
                     "2.0");
        ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_MIMETYPE, "document-format-supported",
                     nullptr, CUPS_FORMAT_PDF);
        ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_INTEGER, "job-priority-default", 50);
    }

    LoopbackListener listening_;
    mutable std::mutex mutex_;
    std::map<ipp_op_t, Reply> replies_;
    std::vector<Request> requests_;
    std::vector<Job> jobs_;
    int stop_after_ = -1;
    std::function<void(const Request&)> watch_;
    std::thread thread_;
};

}  // namespace tavix::testing_files
