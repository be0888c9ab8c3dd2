// A printing system of the test's own, for the tests of paper printouts: a
// CUPS scheduler started from a scratch folder with its own configuration,
// spool and socket, reached through CUPS_SERVER for the length of a scope,
// so the machine's printing system and its queues are never touched. It has
// one queue, "Office" (A4 and Letter with margins of their own, a device
// that throws pages away), the default, and held: every job stays in the
// spool as the program sent it, where Jobs() reads it back.
//
// Where no scheduler can start (none installed), Started() is false and
// Why() says why; the test then skips, saying so.
#pragma once

#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_files.h"

extern char** environ;

namespace tavix::testing_files {

class PrivatePrinter {
  public:
    static constexpr const char* kQueue = "Office";

    // The paper of the queue's printable areas: margins in millimetres.
    static constexpr double kA4LeftMm = 18 * 25.4 / 72;
    static constexpr double kA4TopMm = 24 * 25.4 / 72;

    PrivatePrinter() {
        const char* cupsd = "/usr/sbin/cupsd";
        if (::access(cupsd, X_OK) != 0) {
            why_ = "no CUPS scheduler is installed (/usr/sbin/cupsd, package cups-daemon)";
            return;
        }
        const std::string root = folder_.path();
        for (const char* sub : {"etc", "etc/ppd", "spool", "spool/tmp", "cache", "state", "log"}) {
            std::filesystem::create_directories(root + "/" + sub);
        }
        ::chmod(root.c_str(), 0755);
        ::chmod((root + "/spool").c_str(), 0755);
        ::chmod((root + "/spool/tmp").c_str(), 01777);
        socket_ = root + "/cups.sock";
        WriteConfiguration(root);
        if (!Start(cupsd, root)) return;
        old_server_ = Environment("CUPS_SERVER");
        ::setenv("CUPS_SERVER", socket_.c_str(), 1);
        cupsSetServer(socket_.c_str());
        started_ = true;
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
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    PrivatePrinter(const PrivatePrinter&) = delete;
    PrivatePrinter& operator=(const PrivatePrinter&) = delete;

    bool Started() const { return started_; }
    const std::string& Why() const { return why_; }

    // A job the queue holds: what the scheduler says of it, and the
    // document as it was sent.
    struct Job {
        int id = 0;
        std::string name;
        int copies = 1;
        std::string scaling;  // print-scaling
        std::string sides;
        std::string document;  // the bytes of the spooled document
    };

    // The jobs the queue holds or held, oldest first.
    std::vector<Job> Jobs() const {
        std::vector<Job> jobs;
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
        const std::string uri = std::string("ipp://localhost/printers/") + kQueue;
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
        static const char* const kWanted[] = {"job-id", "job-name", "copies", "print-scaling",
                                              "sides"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      static_cast<int>(std::size(kWanted)), nullptr, kWanted);
        ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        if (response == nullptr) return jobs;
        Job job;
        bool inJob = false;
        const auto finish = [&] {
            if (inJob && job.id > 0) {
                char name[32];
                std::snprintf(name, sizeof name, "d%05d-001", job.id);
                job.document = ReadBytes(folder_.path() + "/spool/" + name);
                jobs.push_back(job);
            }
            job = Job{};
        };
        for (ipp_attribute_t* a = ippFirstAttribute(response); a != nullptr;
             a = ippNextAttribute(response)) {
            if (ippGetName(a) == nullptr) {
                finish();
                inJob = false;
                continue;
            }
            if (ippGetGroupTag(a) != IPP_TAG_JOB) continue;
            inJob = true;
            const std::string name = ippGetName(a);
            if (name == "job-id") job.id = ippGetInteger(a, 0);
            if (name == "job-name") job.name = Text(a);
            if (name == "copies") job.copies = ippGetInteger(a, 0);
            if (name == "print-scaling") job.scaling = Text(a);
            if (name == "sides") job.sides = Text(a);
        }
        finish();
        ippDelete(response);
        std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
        return jobs;
    }

  private:
    static std::optional<std::string> Environment(const char* name) {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    }

    static std::string Text(ipp_attribute_t* a) {
        const char* text = ippGetString(a, 0, nullptr);
        return text != nullptr ? text : "";
    }

    void WriteConfiguration(const std::string& root) {
        WriteBytes(root + "/etc/cupsd.conf",
                   "LogLevel warn\n"
                   "Listen " +
                       socket_ +
                       "\n"
                       "Browsing No\n"
                       "WebInterface No\n"
                       "DefaultShared No\n"
                       "PreserveJobFiles Yes\n"
                       "PreserveJobHistory Yes\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Policy default>\n"
                       "  JobPrivateAccess all\n  JobPrivateValues none\n"
                       "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                       "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                       "</Policy>\n");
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
        WriteBytes(root + "/etc/ppd/" + kQueue + ".ppd", kPpd);
        WriteBytes(root + "/etc/printers.conf", std::string("<DefaultPrinter ") + kQueue + ">\n" +
                                                    "PrinterId 1\n"
                                                    "Info The tests' own printer\n"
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
                                                    "</DefaultPrinter>\n");
        ::chmod((root + "/etc/printers.conf").c_str(), 0600);
    }

    bool Start(const char* cupsd, const std::string& root) {
        const std::string conf = root + "/etc/cupsd.conf";
        const std::string files = root + "/etc/cups-files.conf";
        const std::string out = root + "/cupsd.out";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const char* argv[] = {cupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
        const int spawned =
            ::posix_spawn(&pid_, cupsd, &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            pid_ = 0;
            why_ = std::string("the scheduler could not be started: ") + std::strerror(spawned);
            return false;
        }
        // Ready once its socket takes a connection and it answers for the
        // queue.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                why_ = "the scheduler ended at once: " + ReadBytes(out) +
                       ReadBytes(root + "/log/error_log");
                return false;
            }
            if (Answers()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        why_ =
            "the scheduler did not answer within 20 seconds: " + ReadBytes(root + "/log/error_log");
        return false;
    }

    bool Answers() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_.c_str());
        const bool connected =
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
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

    TempFolder folder_;
    std::string socket_;
    std::string why_;
    pid_t pid_ = 0;
    bool started_ = false;
    std::optional<std::string> old_server_;
};

}  // namespace tavix::testing_files
