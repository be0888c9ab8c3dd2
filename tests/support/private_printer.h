// A printing system of the test's own, for the tests of paper printouts: a
// CUPS scheduler started from a scratch folder with its own configuration
// and spool, listening on a port of its own on the loopback address and
// reached through CUPS_SERVER for the length of a scope, so the machine's
// printing system and its queues are never touched. Its folder follows
// TMPDIR, however long its name: nothing the scheduler needs is a socket
// file, whose name the system limits to 107 bytes.
//
// It has two queues, each held (every job stays in the spool as the program
// sent it, where Jobs() reads it back) with a device that throws pages
// away: "Office", the default, and "Lab", which is not. Both have A4 and
// Letter paper with margins of their own. A scheduler may be started with
// a limit on the size of a request, so that it refuses a large document.
// A test may give a queue defaults of its own, as an administrator does
// (SetQueueDefaults, RemoveQueueDefaults), make it hold new jobs and release
// them (HoldNewJobs, ReleaseHeldNewJobs) or print (Resume), send a job as
// the printing system's own lp does (SendAsLp), and read a job as the
// scheduler hands it to its filters: its attributes, the queue's printer
// description and the spooled document (support/print_filter.h).
//
// The scheduler is the test's own: a port that another program took between
// its choice and the scheduler's start (a scheduler that could not listen
// there, or another that answers there) is left to it and another chosen,
// and the scheduler that answers is shown to be this one, by a mark of its
// own in its queues' location, before it is used. It ends with its test
// program, however that ends (SIGKILL included): the kernel ends it when the
// thread that started it ends (PR_SET_PDEATHSIG). So a PrivatePrinter is
// made on a thread that outlives it, as a test's or a benchmark's own
// thread does, never on a thread that ends while it is in use.
//
// A test that needs it starts with TAVIX_START_PRIVATE_PRINTER: where the
// scheduler does not start the test fails, saying why; it is skipped only
// where no scheduler is installed and the tests are run by hand
// (scripts/test names the scheduler in TAVIX_TEST_SCHEDULER, and then it
// must start).
#pragma once

#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/scratch_files.h"

extern char** environ;

namespace tavix::testing_files {

class PrivatePrinter {
  public:
    static constexpr const char* kQueue = "Office";    // the default
    static constexpr const char* kOtherQueue = "Lab";  // not the default

    // The paper of the queues' printable areas: margins in millimetres.
    static constexpr double kA4LeftMm = 18 * 25.4 / 72;
    static constexpr double kA4TopMm = 24 * 25.4 / 72;

    struct Settings {
        // The largest request the scheduler takes, in bytes (MaxRequestSize);
        // 0 for no limit.
        std::size_t maxRequestBytes = 0;
        // The port to try first, for the fixture's own tests (a port another
        // program holds); 0 for a free one.
        int firstPort = 0;
    };

    PrivatePrinter() : PrivatePrinter(Settings{}) {}
    explicit PrivatePrinter(Settings settings) : settings_(settings), mark_(Mark()) {
        const std::string cupsd = Scheduler();
        if (::access(cupsd.c_str(), X_OK) != 0) {
            installed_ = false;
            why_ = "no CUPS scheduler is installed (" + cupsd + ", package cups-daemon)";
            return;
        }
        const std::string root = folder_.path();
        for (const char* sub : {"etc", "etc/ppd", "spool", "spool/tmp", "cache", "state", "log"}) {
            std::filesystem::create_directories(root + "/" + sub);
        }
        ::chmod(root.c_str(), 0755);
        ::chmod((root + "/spool").c_str(), 0755);
        ::chmod((root + "/spool/tmp").c_str(), 01777);
        // A port another program takes between its choice and the
        // scheduler's start is left to it: another is chosen, a few times.
        constexpr int kTries = 5;
        bool portTaken = true;
        for (int attempt = 0; attempt < kTries && !started_ && portTaken; ++attempt) {
            port_ = attempt == 0 && settings_.firstPort > 0 ? settings_.firstPort : FreePort();
            if (port_ == 0) {
                why_ =
                    std::string("no port is free on the loopback address: ") + std::strerror(errno);
                return;
            }
            WriteConfiguration(root);
            started_ = Start(cupsd, root, portTaken);
        }
        if (!started_) {
            if (portTaken) {
                why_ = "the scheduler found none of the " + std::to_string(kTries) +
                       " ports it tried its own; at the last, " + why_;
            }
            return;
        }
        old_server_ = Environment("CUPS_SERVER");
        ::setenv("CUPS_SERVER", Server().c_str(), 1);
        cupsSetServer(Server().c_str());
    }

    ~PrivatePrinter() {
        if (started_) {
            if (old_server_) {
                ::setenv("CUPS_SERVER", old_server_->c_str(), 1);
            } else {
                ::unsetenv("CUPS_SERVER");
            }
            // The library's connection to this scheduler goes with it.
            cupsSetServer(nullptr);
        }
        Stop();
    }
    PrivatePrinter(const PrivatePrinter&) = delete;
    PrivatePrinter& operator=(const PrivatePrinter&) = delete;

    bool Started() const { return started_; }
    const std::string& Why() const { return why_; }
    // Whether a test may skip where the scheduler did not start: only
    // where none is installed and none is required.
    bool MaySkip() const { return !installed_ && std::getenv("TAVIX_TEST_SCHEDULER") == nullptr; }

    // Where the scheduler listens, as CUPS_SERVER names it, and its port.
    std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }
    int Port() const { return port_; }
    // The scheduler's process while it runs; 0 once stopped.
    pid_t Process() const { return pid_; }

    // The scheduler stands still (SIGSTOP) from the moment this returns, as
    // a printing system that stalls: it is seen stopped (/proc) before this
    // returns, a few seconds at most, so that it reads nothing sent after.
    // Continue (SIGCONT) sets it going again.
    void Freeze() const {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGSTOP);
        const std::string stat = "/proc/" + std::to_string(pid_) + "/stat";
        for (int wait = 0; wait < 5000; ++wait) {
            const std::string line = ReadBytes(stat);
            const std::size_t bracket = line.rfind(')');
            if (bracket == std::string::npos || line.size() < bracket + 3 ||
                line[bracket + 2] == 'T') {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Continue() const {
        if (pid_ > 0) ::kill(pid_, SIGCONT);
    }

    // The scheduler ends, as a printing system that was stopped: CUPS_SERVER
    // still names it for the rest of the scope.
    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        // A scheduler a test stopped (SIGSTOP) ends too.
        ::kill(pid_, SIGCONT);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
    }

    // The queue is removed from the printing system, as an administrator
    // removes a printer; false when the scheduler refused.
    bool RemoveQueue(const std::string& queue) const {
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_DELETE_PRINTER);
        AddPrinterUri(request, queue);
        return Ask(request, "/admin/", nullptr);
    }

    // The queue's own defaults, name and value ("mirror", "true"), set as an
    // administrator sets them (lpadmin -p Office -o mirror-default=true):
    // the printing system gives each to every job that does not name the
    // option. A default set again takes the new value. False when the
    // scheduler refused.
    bool SetQueueDefaults(const std::string& queue,
                          const std::vector<std::pair<std::string, std::string>>& defaults) const {
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
        AddPrinterUri(request, queue);
        int count = 0;
        cups_option_t* options = nullptr;
        for (const auto& [name, value] : defaults) {
            count = cupsAddOption((name + "-default").c_str(), value.c_str(), count, &options);
        }
        cupsEncodeOptions2(request, count, options, IPP_TAG_PRINTER);
        cupsFreeOptions(count, options);
        return Ask(request, "/admin/", nullptr);
    }

    // The queue's own defaults of these names are removed (lpadmin -p Office
    // -R mirror-default): jobs no longer get them. False when the scheduler
    // refused.
    bool RemoveQueueDefaults(const std::string& queue,
                             const std::vector<std::string>& names) const {
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
        AddPrinterUri(request, queue);
        for (const std::string& name : names) {
            ippAddOutOfBand(request, IPP_TAG_PRINTER, IPP_TAG_DELETEATTR,
                            (name + "-default").c_str());
        }
        return Ask(request, "/admin/", nullptr);
    }

    // The queue holds every job made from now on, as "cupsdisable --hold
    // Office" makes it (a held job prints once released); false when the
    // scheduler refused.
    bool HoldNewJobs(const std::string& queue) const {
        return Administer(IPP_OP_HOLD_NEW_JOBS, queue);
    }
    // The queue no longer holds new jobs, and those it held are released,
    // as "cupsenable --release Office" releases them (the queue stays
    // stopped); false when the scheduler refused.
    bool ReleaseHeldNewJobs(const std::string& queue) const {
        return Administer(IPP_OP_RELEASE_HELD_NEW_JOBS, queue);
    }
    // The queue prints: each job it takes goes through its filters to its
    // device, which throws it away, and is completed. False when the
    // scheduler refused.
    bool Resume(const std::string& queue) const { return Administer(IPP_OP_RESUME_PRINTER, queue); }

    // A job sent as the printing system's own lp sends a file: made
    // (Create-Job), then given the document as its last (Send-Document);
    // its number, or 0 where the scheduler refused either.
    int SendAsLp(const std::string& queue, const std::string& title, const std::string& pdf) const {
        http_t* http = httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1,
                                    5000, nullptr);
        if (http == nullptr) return 0;
        ipp_t* create = ippNewRequest(IPP_OP_CREATE_JOB);
        AddPrinterUri(create, queue);
        ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
        ipp_t* created = cupsDoRequest(http, create, ("/printers/" + queue).c_str());
        ipp_attribute_t* number =
            created != nullptr ? ippFindAttribute(created, "job-id", IPP_TAG_INTEGER) : nullptr;
        int id = number != nullptr ? ippGetInteger(number, 0) : 0;
        ippDelete(created);
        if (id > 0 && (cupsStartDocument(http, queue.c_str(), id, title.c_str(), CUPS_FORMAT_PDF,
                                         1) != HTTP_STATUS_CONTINUE ||
                       cupsWriteRequestData(http, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE ||
                       cupsFinishDocument(http, queue.c_str()) > IPP_STATUS_OK_CONFLICTING)) {
            id = 0;
        }
        httpClose(http);
        return id;
    }

    // The printer description the scheduler keeps for the queue, which its
    // filters read (the PPD environment variable).
    std::string PrinterDescription(const std::string& queue = kQueue) const {
        return folder_.path() + "/etc/ppd/" + queue + ".ppd";
    }

    // The spooled document of the job, as the scheduler hands it to the
    // first filter.
    std::string SpooledDocument(int job) const {
        char name[32];
        std::snprintf(name, sizeof name, "d%05d-001", job);
        return folder_.path() + "/spool/" + name;
    }

    // Every attribute the scheduler holds for the job, in its order, as it
    // answers Get-Job-Attributes; null where it did not answer. Freed with
    // ippDelete.
    ipp_t* JobAttributes(int job) const {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "all");
        ipp_t* response = nullptr;
        return Ask(request, "/", &response) ? response : nullptr;
    }

    // A job the queue holds: what the scheduler says of it, and the
    // document as it was sent.
    struct Job {
        int id = 0;
        std::string name;
        int copies = 1;
        std::string scaling;  // print-scaling
        std::string sides;
        ipp_jstate_t state = IPP_JSTATE_PENDING;
        std::string reasons;  // job-state-reasons, separated by commas
        // Every attribute of the job, its values as text separated by
        // commas.
        std::map<std::string, std::string> attributes;
        std::string document;  // the bytes of the spooled document

        // The attribute's text, or nullopt where the job has none.
        std::optional<std::string> Attribute(const std::string& attribute) const {
            const auto found = attributes.find(attribute);
            if (found == attributes.end()) return std::nullopt;
            return found->second;
        }
        // Whether the printer would print it once let go: it is pending
        // (the queue is held), with every document it is to have.
        bool WillPrint() const {
            return state == IPP_JSTATE_PENDING && reasons.find("job-incoming") == std::string::npos;
        }
    };

    // The jobs the queue holds or held, oldest first.
    std::vector<Job> Jobs(const std::string& queue = kQueue) const {
        return TryJobs(queue).value_or(std::vector<Job>{});
    }
    // The same; nullopt where the scheduler did not answer.
    std::optional<std::vector<Job>> TryJobs(const std::string& queue = kQueue) const {
        std::vector<Job> jobs;
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
        AddPrinterUri(request, queue);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "all");
        ipp_t* response = nullptr;
        if (!Ask(request, "/", &response)) return std::nullopt;
        Job job;
        const auto finish = [&] {
            if (job.id > 0) {
                job.document = ReadBytes(SpooledDocument(job.id));
                jobs.push_back(job);
            }
            job = Job{};
        };
        for (ipp_attribute_t* a = ippFirstAttribute(response); a != nullptr;
             a = ippNextAttribute(response)) {
            if (ippGetName(a) == nullptr) {
                finish();
                continue;
            }
            if (ippGetGroupTag(a) != IPP_TAG_JOB) continue;
            const std::string name = ippGetName(a);
            char text[4096];
            ippAttributeString(a, text, sizeof text);
            job.attributes[name] = text;
            if (name == "job-id") job.id = ippGetInteger(a, 0);
            if (name == "job-name") job.name = Text(a);
            if (name == "copies") job.copies = ippGetInteger(a, 0);
            if (name == "print-scaling") job.scaling = Text(a);
            if (name == "sides") job.sides = Text(a);
            if (name == "job-state") job.state = static_cast<ipp_jstate_t>(ippGetInteger(a, 0));
            if (name == "job-state-reasons") job.reasons = text;
        }
        finish();
        ippDelete(response);
        std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
        return jobs;
    }

  private:
    // How long a question to the scheduler waits for each part of its
    // answer.
    static constexpr double kAskSeconds = 10;

    // The scheduler to start: the one scripts/test names, else Debian's.
    static std::string Scheduler() {
        const char* named = std::getenv("TAVIX_TEST_SCHEDULER");
        return named != nullptr && *named != '\0' ? named : "/usr/sbin/cupsd";
    }

    // A mark of this fixture's own, which no other scheduler's queues have.
    static std::string Mark() {
        std::random_device random;
        char mark[64];
        std::snprintf(mark, sizeof mark, "tavix-test-%ld-%08x%08x", static_cast<long>(::getpid()),
                      random(), random());
        return mark;
    }

    static std::optional<std::string> Environment(const char* name) {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    }

    static std::string Text(ipp_attribute_t* a) {
        const char* text = ippGetString(a, 0, nullptr);
        return text != nullptr ? text : "";
    }

    // A port of the loopback address that is free now; 0 where none is.
    static int FreePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port = ntohs(address.sin_port);
        }
        ::close(fd);
        return port;
    }

    // Sends an administrator's request about the queue; true when the
    // scheduler granted it.
    bool Administer(ipp_op_t operation, const std::string& queue) const {
        ipp_t* request = ippNewRequest(operation);
        AddPrinterUri(request, queue);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        return Ask(request, "/admin/", nullptr);
    }

    static void AddPrinterUri(ipp_t* request, const std::string& queue) {
        const std::string uri = "ipp://localhost/printers/" + queue;
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    }

    // Sends the request (freed here) on a connection of its own; true when
    // the scheduler answered it well. The answer goes to `response` when
    // asked for, to be freed by the caller.
    bool Ask(ipp_t* request, const char* resource, ipp_t** response) const {
        http_t* http = httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1,
                                    5000, nullptr);
        if (http == nullptr) {
            ippDelete(request);
            return false;
        }
        // A scheduler that stands still (a test stopped it) is given up on
        // within moments, not the library's minute.
        httpSetTimeout(http, kAskSeconds, nullptr, nullptr);
        ipp_t* answer = cupsDoRequest(http, request, resource);
        httpClose(http);
        const bool ok = answer != nullptr && ippGetStatusCode(answer) <= IPP_STATUS_OK_CONFLICTING;
        if (response != nullptr && ok) {
            *response = answer;
        } else {
            ippDelete(answer);
        }
        return ok;
    }

    void WriteConfiguration(const std::string& root) {
        std::string conf =
            "LogLevel warn\n"
            "Listen 127.0.0.1:" +
            std::to_string(port_) +
            "\n"
            "Browsing No\n"
            "WebInterface No\n"
            "DefaultShared No\n"
            "PreserveJobFiles Yes\n"
            "PreserveJobHistory Yes\n";
        if (settings_.maxRequestBytes > 0) {
            conf += "MaxRequestSize " + std::to_string(settings_.maxRequestBytes) + "\n";
        }
        conf +=
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n"
            "  JobPrivateAccess all\n  JobPrivateValues none\n"
            "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
            "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
            "</Policy>\n";
        WriteBytes(root + "/etc/cupsd.conf", conf);
        std::string files = "ServerRoot " + root + "/etc\n" + "RequestRoot " + root + "/spool\n" +
                            "TempDir " + root + "/spool/tmp\n" + "CacheDir " + root + "/cache\n" +
                            "StateDir " + root + "/state\n" + "AccessLog " + root +
                            "/log/access_log\n" + "ErrorLog " + root + "/log/error_log\n" +
                            "PageLog " + root + "/log/page_log\n" + "Printcap " + root +
                            "/printcap\n" + "FileDevice Yes\n";
        if (::geteuid() != 0) {
            // A scheduler run by an ordinary user works as that user.
            const passwd* user = ::getpwuid(::geteuid());
            const group* own = ::getgrgid(::getegid());
            if (user != nullptr) files += std::string("User ") + user->pw_name + "\n";
            if (own != nullptr) {
                files += std::string("Group ") + own->gr_name + "\n";
                files += std::string("SystemGroup ") + own->gr_name + "\n";
            }
        } else {
            files += "SystemGroup root\n";
        }
        WriteBytes(root + "/etc/cups-files.conf", files);
        std::string printers;
        int id = 0;
        for (const char* queue : {kQueue, kOtherQueue}) {
            WriteBytes(root + "/etc/ppd/" + queue + ".ppd", kPpd);
            const std::string tag = queue == kQueue ? "DefaultPrinter" : "Printer";
            printers += "<" + tag + " " + queue + ">\n" + "PrinterId " + std::to_string(++id) +
                        "\n"
                        "Info The tests' own printer\n"
                        "Location " +
                        mark_ +
                        "\n"
                        "MakeModel Tavix test printer\n"
                        "DeviceURI file:///dev/null\n"
                        "State Stopped\n"
                        "StateMessage Held for the tests\n"
                        "Reason paused\n"
                        "Type 8450124\n"
                        "Accepting Yes\n"
                        "Shared No\n"
                        "JobSheets none none\n"
                        "OpPolicy default\n"
                        "ErrorPolicy stop-printer\n"
                        "</" +
                        tag + ">\n";
        }
        WriteBytes(root + "/etc/printers.conf", printers);
        ::chmod((root + "/etc/printers.conf").c_str(), 0600);
    }

    // Starts the scheduler and waits until it answers for its queue as this
    // fixture's own; false (and why) where it did not. `portTaken` tells
    // whether the port is the cause, so that another may be chosen: the
    // scheduler ended at once, could not listen there ("Unable to open
    // listen socket for address 127.0.0.1:N - Address already in use.", and
    // it runs on without listening), or another answers there.
    bool Start(const std::string& cupsd, const std::string& root, bool& portTaken) {
        portTaken = false;
        const std::string conf = root + "/etc/cupsd.conf";
        const std::string files = root + "/etc/cups-files.conf";
        const std::string out = root + "/cupsd.out";
        const std::string log = root + "/log/error_log";
        std::filesystem::remove(log);
        const char* argv[] = {cupsd.c_str(), "-f",          "-c",   conf.c_str(),
                              "-s",          files.c_str(), nullptr};
        const int spawned = Spawn(cupsd, argv, out);
        if (spawned != 0) {
            why_ = "the scheduler " + cupsd + " could not be started: " + std::strerror(spawned);
            return false;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                portTaken = true;
                why_ = "the scheduler ended at once: " + ReadBytes(out) + ReadBytes(log);
                return false;
            }
            if (CouldNotListen(log)) {
                portTaken = true;
                why_ = "the scheduler could not listen at " + Server() + ": " + ReadBytes(log);
                Stop();
                return false;
            }
            switch (WhoAnswers(log, until)) {
                case Answer::kOurs:
                    return true;
                case Answer::kAnother:
                    portTaken = true;
                    why_ = "another printing system answers at " + Server();
                    Stop();
                    return false;
                case Answer::kNone:
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        why_ = "the scheduler did not answer within 20 seconds: " + ReadBytes(log);
        Stop();
        return false;
    }

    // Starts the scheduler's process (pid_), its output to `out`: 0, or the
    // error that kept it from starting. The process ends when the thread
    // that started it ends (PR_SET_PDEATHSIG), with the test program however
    // that ends. The test program has threads: between fork and exec the
    // child makes only calls that are safe there (no memory is allocated).
    int Spawn(const std::string& cupsd, const char* const* argv, const std::string& out) {
        int report[2];  // the child's error, where it could not exec
        if (::pipe2(report, O_CLOEXEC) != 0) return errno;
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid < 0) {
            const int error = errno;
            ::close(report[0]);
            ::close(report[1]);
            return error;
        }
        if (pid == 0) {
            int error = 0;
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) {
                error = errno;
            } else if (::getppid() != parent) {
                ::_exit(127);  // the test program ended before the signal was set
            } else {
                const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (fd < 0 || (fd != 1 && ::dup2(fd, 1) < 0) || (fd != 2 && ::dup2(fd, 2) < 0)) {
                    error = errno;
                } else {
                    if (fd > 2) ::close(fd);
                    ::execve(cupsd.c_str(), const_cast<char* const*>(argv), environ);
                    error = errno;
                }
            }
            (void)!::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::close(report[1]);
        int error = 0;
        ssize_t got = 0;
        while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        ::close(report[0]);
        if (got == sizeof error) {
            ::waitpid(pid, nullptr, 0);
            return error != 0 ? error : ECHILD;
        }
        pid_ = pid;
        return 0;
    }

    // Whether the scheduler logged in `log` that it could not listen.
    static bool CouldNotListen(const std::string& log) {
        return ReadBytes(log).find("Unable to open listen socket") != std::string::npos;
    }

    // Who answers for the default queue at the port: this fixture's
    // scheduler (its queue's location holds the fixture's mark), another
    // printing system, or none yet: nothing listens there, or what listens
    // has not answered by `until` or when the scheduler logs in `log` that
    // it could not listen (a program that holds the port and never answers).
    enum class Answer { kNone, kOurs, kAnother };
    Answer WhoAnswers(const std::string& log, std::chrono::steady_clock::time_point until) const {
        http_t* http = httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1,
                                    5000, nullptr);
        if (http == nullptr) return Answer::kNone;
        struct Waiting {
            const std::string& log;
            std::chrono::steady_clock::time_point until;
        } waiting{log, until};
        httpSetTimeout(
            http, 0.1,
            [](http_t*, void* data) {
                const Waiting& w = *static_cast<const Waiting*>(data);
                return std::chrono::steady_clock::now() < w.until && !CouldNotListen(w.log) ? 1 : 0;
            },
            &waiting);
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        AddPrinterUri(request, kQueue);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "printer-location");
        ipp_t* answer = cupsDoRequest(http, request, "/");
        httpClose(http);
        if (answer == nullptr) return Answer::kNone;
        ipp_attribute_t* location = ippFindAttribute(answer, "printer-location", IPP_TAG_ZERO);
        const char* text = location != nullptr ? ippGetString(location, 0, nullptr) : nullptr;
        const bool ours = ippGetStatusCode(answer) <= IPP_STATUS_OK_CONFLICTING &&
                          text != nullptr && mark_ == text;
        ippDelete(answer);
        return ours ? Answer::kOurs : Answer::kAnother;
    }

    // A printer's description: A4 (the default) and Letter, each with
    // margins of its own (18 points left and right, 24 at the top and 36 at
    // the bottom of A4), taking PDF as it is.
    static constexpr const char* kPpd =
        "*PPD-Adobe: \"4.3\"\n"
        "*FormatVersion: \"4.3\"\n"
        "*FileVersion: \"1.0\"\n"
        "*LanguageVersion: English\n"
        "*LanguageEncoding: ISOLatin1\n"
        "*PCFileName: \"TAVIXTST.PPD\"\n"
        "*Manufacturer: \"Tavix\"\n"
        "*Product: \"(Test printer)\"\n"
        "*ModelName: \"Tavix test printer\"\n"
        "*ShortNickName: \"Tavix test printer\"\n"
        "*NickName: \"Tavix test printer\"\n"
        "*PSVersion: \"(3010.000) 0\"\n"
        "*LanguageLevel: \"3\"\n"
        "*ColorDevice: True\n"
        "*DefaultColorSpace: RGB\n"
        "*FileSystem: False\n"
        "*Throughput: \"1\"\n"
        "*LandscapeOrientation: Plus90\n"
        "*TTRasterizer: Type42\n"
        "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 -\"\n"
        "*OpenUI *PageSize/Media Size: PickOne\n"
        "*OrderDependency: 10 AnySetup *PageSize\n"
        "*DefaultPageSize: A4\n"
        "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
        "*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
        "*CloseUI: *PageSize\n"
        "*OpenUI *PageRegion: PickOne\n"
        "*OrderDependency: 10 AnySetup *PageRegion\n"
        "*DefaultPageRegion: A4\n"
        "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
        "*PageRegion Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
        "*CloseUI: *PageRegion\n"
        "*DefaultImageableArea: A4\n"
        "*ImageableArea A4/A4: \"18 36 577 818\"\n"
        "*ImageableArea Letter/US Letter: \"18 36 594 768\"\n"
        "*DefaultPaperDimension: A4\n"
        "*PaperDimension A4/A4: \"595 842\"\n"
        "*PaperDimension Letter/US Letter: \"612 792\"\n"
        "*OpenUI *Duplex/Two-sided: PickOne\n"
        "*OrderDependency: 20 AnySetup *Duplex\n"
        "*DefaultDuplex: None\n"
        "*Duplex None/Off: \"<</Duplex false>>setpagedevice\"\n"
        "*Duplex DuplexNoTumble/Long edge: \"<</Duplex true/Tumble false>>setpagedevice\"\n"
        "*Duplex DuplexTumble/Short edge: \"<</Duplex true/Tumble true>>setpagedevice\"\n"
        "*CloseUI: *Duplex\n"
        "*DefaultFont: Courier\n"
        "*Font Courier: Standard \"(002.004S)\" Standard ROM\n";

    Settings settings_;
    std::string mark_;  // in the location of this fixture's queues
    TempFolder folder_;
    int port_ = 0;
    std::string why_;
    pid_t pid_ = 0;
    bool installed_ = true;
    bool started_ = false;
    std::optional<std::string> old_server_;
};

// The scheduler of a PrivatePrinter stopped at a moment another thread
// chooses (a WatchingRelay's), and set going again by the test, however the
// two come: one set going before it could stop is not stopped at all. It
// goes on, at the latest, when this ends.
class SchedulerStall {
  public:
    explicit SchedulerStall(const PrivatePrinter& printer) : printer_(printer) {}
    ~SchedulerStall() { Release(); }
    SchedulerStall(const SchedulerStall&) = delete;
    SchedulerStall& operator=(const SchedulerStall&) = delete;

    // It stops (the moment); once it was released, never.
    void Stop() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (released_ || stopped_) return;
        stoppedAt_ = std::chrono::steady_clock::now();
        printer_.Freeze();
        stopped_ = true;
    }
    // When it stopped; nullopt where it has not.
    std::optional<std::chrono::steady_clock::time_point> StoppedAt() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return stoppedAt_;
    }
    // It goes on, and is not stopped again.
    void Release() {
        const std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        if (stopped_) printer_.Continue();
        stopped_ = false;
    }

  private:
    const PrivatePrinter& printer_;
    std::mutex mutex_;
    bool stopped_ = false;
    bool released_ = false;
    std::optional<std::chrono::steady_clock::time_point> stoppedAt_;
};

}  // namespace tavix::testing_files

// In a test (or a fixture's SetUp): `printer` must have started; where it
// did not, the test fails saying why, or is skipped where no scheduler is
// installed and none is required (PrivatePrinter::MaySkip).
#define TAVIX_START_PRIVATE_PRINTER(printer)                                                 \
    do {                                                                                     \
        if (!(printer).Started()) {                                                          \
            if ((printer).MaySkip()) {                                                       \
                GTEST_SKIP() << "no printing system of the test's own: " << (printer).Why(); \
            }                                                                                \
            FAIL() << "the test's own printing system did not start: " << (printer).Why();   \
        }                                                                                    \
    } while (false)
