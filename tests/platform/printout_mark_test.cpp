// The mark a paper printout gives the job it holds, and which held jobs the
// next paper job cancels: only those of a printout it can tell has ended.
// First the rules against a machine of the test's making, then through the
// tests' own scheduler (support/private_printer.h), with held jobs made as
// printouts of other processes, machines and namespaces would leave them.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/print_queue.h"
#include "platform/printout_mark.h"
#include "support/private_printer.h"
#include "support/test_children.h"

namespace tavix {
namespace {

using State = SeenProcess::State;

// A process as the test's machine shows it.
constexpr long kThisProcess = 4242;
constexpr unsigned long long kThisStarted = 1000;
constexpr long kLiveProcess = 5000;        // started at 7000
constexpr long kDeadProcess = 5001;        // none has the number
constexpr long kReusedProcess = 5002;      // started at 9999, marked at 8000
constexpr long kUnreadableProcess = 5003;  // its entry cannot be read

// The test's machine: this process, and what its /proc shows.
ThisProcess Here() {
    ThisProcess here;
    here.mark.host = "bench";
    here.mark.machine = "0123456789abcdef0123456789abcdef";
    here.mark.namespaces = "pid:[4026531836]time:[4026531834]";
    here.mark.boot = "2a0e3e64-5a4b-4a4e-9d7c-0c8e3b1f2d10";
    here.mark.process = kThisProcess;
    here.mark.started = kThisStarted;
    here.procIsOurs = true;
    return here;
}

SeenProcess LookUp(long process) {
    switch (process) {
        case kThisProcess:
            return {State::kStarted, kThisStarted};
        case kLiveProcess:
            return {State::kStarted, 7000};
        case kReusedProcess:
            return {State::kStarted, 9999};
        case kUnreadableProcess:
            return {State::kUnknown, 0};
        default:
            return {State::kNone, 0};
    }
}

// A mark of the machine's `process`, changed as `change` says.
std::string MarkOf(long process, unsigned long long started,
                   const std::function<void(HolderMark&)>& change = {}) {
    HolderMark mark = Here().mark;
    mark.process = process;
    mark.started = started;
    mark.printout = 1;
    if (change) change(mark);
    return mark.Text();
}

// Whether each mark names a printout that has ended, on the test's machine
// (changed as the row says), where this process still sends its printout 2
// and has ended its printout 1.
TEST(PrintoutEnded, OnlyAPrintoutThatCanBeToldAsEndedHasEnded) {
    const auto own = [](unsigned long long printout) {
        return MarkOf(kThisProcess, kThisStarted, [=](HolderMark& m) { m.printout = printout; });
    };
    const auto otherBoot = [](HolderMark& m) { m.boot = "9c1f7e2b-0d3a-4c55-8e61-7a2b9f0c4d31"; };
    const auto otherMachine = [&](HolderMark& m) {
        m.machine = "fedcba9876543210fedcba9876543210";
        otherBoot(m);
    };
    const auto notOurs = [](ThisProcess& h) { h.procIsOurs = false; };
    const auto noMachineId = [](ThisProcess& h) { h.mark.machine = "-"; };
    const auto noBootId = [](ThisProcess& h) { h.mark.boot = "-"; };
    const auto noNamespace = [](ThisProcess& h) { h.mark.namespaces = "-"; };
    // A mark made where the machine id could not be read either.
    const auto unreadMachine = [](HolderMark& m) { m.machine = "-"; };
    struct Row {
        const char* name;
        std::string holder;
        bool ended;
        std::function<void(ThisProcess&)> here = {};
    };
    const Row rows[] = {
        {"this process's printout still being sent", own(2), false},
        {"this process's printout that has ended", own(1), true},
        {"a live process", MarkOf(kLiveProcess, 7000), false},
        {"a process that is gone", MarkOf(kDeadProcess, 7000), true},
        {"a process whose number another has taken", MarkOf(kReusedProcess, 8000), true},
        {"a process whose entry cannot be read", MarkOf(kUnreadableProcess, 7000), false},
        {"an earlier boot of this machine", MarkOf(kLiveProcess, 7000, otherBoot), true},
        {"another machine of the same host name", MarkOf(kDeadProcess, 7000, otherMachine), false},
        {"another PID namespace",
         MarkOf(kDeadProcess, 7000, [](HolderMark& m) { m.namespaces = "pid:[4026532290]"; }),
         false},
        {"another time namespace, its start moments shifted",
         MarkOf(kReusedProcess, 8000,
                [](HolderMark& m) { m.namespaces = "pid:[4026531836]time:[4026532291]"; }),
         false},
        {"a process that is gone, where /proc is not ours", MarkOf(kDeadProcess, 7000), false,
         notOurs},
        {"this process's printout that has ended, where /proc is not ours", own(1), true, notOurs},
        {"a process that is gone, where the machine id cannot be read",
         MarkOf(kDeadProcess, 7000, unreadMachine), false, noMachineId},
        {"an earlier boot, where the machine id cannot be read",
         MarkOf(kLiveProcess, 7000,
                [&](HolderMark& m) {
                    unreadMachine(m);
                    otherBoot(m);
                }),
         false, noMachineId},
        {"this process's printout that has ended, where the machine id cannot be read",
         MarkOf(kThisProcess, kThisStarted, unreadMachine), true, noMachineId},
        {"this process's printout that has ended, where the boot id cannot be read",
         MarkOf(kThisProcess, kThisStarted, [](HolderMark& m) { m.boot = "-"; }), false, noBootId},
        {"a process that is gone, where the boot id cannot be read",
         MarkOf(kDeadProcess, 7000, [](HolderMark& m) { m.boot = "-"; }), false, noBootId},
        {"a process that is gone, where the PID namespace cannot be read",
         MarkOf(kDeadProcess, 7000, [](HolderMark& m) { m.namespaces = "-"; }), false, noNamespace},
        {"an earlier boot, where the PID namespace cannot be read",
         MarkOf(kLiveProcess, 7000,
                [&](HolderMark& m) {
                    m.namespaces = "-";
                    otherBoot(m);
                }),
         true, noNamespace},
        {"a mark of the printout's own that could not read its boot",
         MarkOf(kDeadProcess, 7000, [](HolderMark& m) { m.boot = "-"; }), false},
        {"a malformed mark",
         "held by bench 0123456789abcdef0123456789abcdef pid:[4026531836]time:[4026531834] "
         "2a0e3e64-5a4b-4a4e-9d7c-0c8e3b1f2d10 5001x 7000 1",
         false},
        {"a mark of an earlier version of the program",
         "held by bench 2a0e3e64-5a4b-4a4e-9d7c-0c8e3b1f2d10 5001 7000 1", false},
        {"a job let go", "let go", false},
        {"a job held by hand, without a mark", "", false},
    };
    const std::set<unsigned long long> sending = {2};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ThisProcess here = Here();
        if (row.here) row.here(here);
        EXPECT_EQ(PrintoutEnded(row.holder, here, sending, &LookUp), row.ended) << row.holder;
    }
}

// A mark reads back as it was written; any other text is no mark. Where a
// word could not be read it is "-". A program that reads the marks of
// earlier versions refuses it.
TEST(HolderMark, ReadsBackAsWrittenAndRefusesAnyOtherText) {
    HolderMark mark = Here().mark;
    mark.printout = 17;
    EXPECT_EQ(HolderMark::Of(mark.Text()), mark) << mark.Text();
    HolderMark unread = mark;
    unread.host = "";
    unread.machine = "two words";
    const std::optional<HolderMark> read = HolderMark::Of(unread.Text());
    ASSERT_TRUE(read.has_value()) << unread.Text();
    EXPECT_EQ(read->host, "-");
    EXPECT_EQ(read->machine, "-");
    EXPECT_EQ(read->boot, mark.boot);

    // An earlier version read "held by <host> <boot> <process> <started>
    // <printout>"; a boot id may begin with digits.
    mark.boot = "12345678-1234-1234-1234-123456789012";
    std::istringstream earlier(mark.Text().substr(8));
    std::string host, boot;
    long process = 0;
    EXPECT_FALSE(earlier >> host >> boot >> process) << mark.Text();

    const std::string good = mark.Text();
    const std::string words = good.substr(8);
    const std::vector<std::string> others = {
        "",
        "let go",
        "held by",
        "held by bench 12345678-1234-1234-1234-123456789012 5001 7000 1",
        good + " 1",
        good.substr(0, good.rfind(' ')),
        "held  by " + words,
        "Held by " + words,
        "held by bench m pid:[1] b x 7000 1",
        "held by bench m pid:[1] b -5001 7000 1",
        "held by bench m pid:[1] b +5001 7000 1",
        "held by bench m pid:[1] b 0 7000 1",
        "held by bench m pid:[1] b 5001 7000x 1",
        "held by bench m pid:[1] b 5001 7000 1.5",
        "held by bench m pid:[1] b 5001 7000 99999999999999999999999",
    };
    for (const std::string& text : others) {
        EXPECT_FALSE(HolderMark::Of(text).has_value()) << "\"" << text << "\"";
    }
}

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// This process as the system shows it.
TEST(ThisProcess, IsReadFromTheSystem) {
    const ThisProcess here = ReadThisProcess();
    const std::string machine = FirstLine("/etc/machine-id");
    if (machine.size() == 32 &&
        machine.find_first_not_of("0123456789abcdef") == std::string::npos) {
        EXPECT_EQ(here.mark.machine, machine);
    } else {
        EXPECT_EQ(here.mark.machine, "-") << "\"" << machine << "\" is no machine id";
    }
    EXPECT_EQ(here.mark.boot, FirstLine("/proc/sys/kernel/random/boot_id"));
    EXPECT_EQ(here.mark.namespaces.rfind("pid:[", 0), 0u) << here.mark.namespaces;
    EXPECT_EQ(here.mark.process, static_cast<long>(::getpid()));
    const SeenProcess self = LookUpProcess(::getpid());
    EXPECT_EQ(self.state, State::kStarted);
    EXPECT_EQ(here.mark.started, self.started);
    EXPECT_NE(here.mark.started, 0u);
}

// A child that waits until its input closes.
TAVIX_TEST_CHILD(WaitsForItsInputToClose) {
    std::printf("waiting\n");
    std::fflush(stdout);
    for (int c = 0; (c = std::getchar()) != EOF;) {
    }
    return 0;
}

// A held job of the user's on the queue, with `holder` as its mark where
// not empty, as a printout leaves it (or a user who held a job by hand);
// its number, 0 where the scheduler refused.
int HeldJob(const testing_files::PrivatePrinter& queue, const std::string& name,
            const std::string& holder) {
    http_t* http = httpConnect2("127.0.0.1", queue.Port(), nullptr, AF_INET, HTTP_ENCRYPTION_NEVER,
                                1, 5000, nullptr);
    if (http == nullptr) return 0;
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 "ipp://localhost/printers/Office");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, name.c_str());
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
    if (!holder.empty()) {
        ippAddString(request, IPP_TAG_JOB, IPP_TAG_TEXT, "tavix-printout", nullptr, holder.c_str());
    }
    ipp_t* response = cupsDoRequest(http, request, "/printers/Office");
    ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
    const int job = id != nullptr ? ippGetInteger(id, 0) : 0;
    ippDelete(response);
    httpClose(http);
    return job;
}

// The next paper job cancels the held jobs of printouts that have ended: of
// this machine's processes that are gone, and of its earlier boots. The
// jobs of a printout whose process lives, of another machine of the same
// host name, of another PID namespace of this machine, and a job the user
// held by hand, stay held.
TEST(SendToPrinter, CancelsOnlyTheHeldJobsOfPrintoutsThatHaveEnded) {
    testing_files::PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    const ThisProcess here = ReadThisProcess();
    // A machine without a machine id cannot tell its earlier boots from
    // another machine, nor, where its /proc does not show its PID
    // namespace, a process that has ended from one that lives: their jobs
    // stay held there too.
    const bool bootsJudged = here.mark.machine != "-";
    const bool processesJudged = bootsJudged && here.procIsOurs;

    // A process of this machine that lives, and one that has ended (and
    // been reaped): the marks of their printouts.
    const auto markOf = [&here](const QProcess& child) {
        HolderMark mark = here.mark;
        mark.process = static_cast<long>(child.processId());
        const SeenProcess seen = LookUpProcess(mark.process);
        mark.started = seen.state == State::kStarted ? seen.started : 0;
        mark.printout = 1;
        return mark;
    };
    QProcess living, ended;
    ASSERT_TRUE(testing_files::StartChildUntil(living, QProcessEnvironment::systemEnvironment(),
                                               "WaitsForItsInputToClose", "waiting"));
    ASSERT_TRUE(testing_files::StartChildUntil(ended, QProcessEnvironment::systemEnvironment(),
                                               "WaitsForItsInputToClose", "waiting"));
    const HolderMark livingMark = markOf(living);
    const HolderMark endedMark = markOf(ended);
    ASSERT_NE(livingMark.started, 0u);
    ASSERT_NE(endedMark.started, 0u);
    ended.closeWriteChannel();
    ASSERT_TRUE(ended.waitForFinished(30000));

    // Another machine of this host name, whose printout's process number
    // names none here; this machine in another PID namespace, likewise; an
    // earlier boot of this machine.
    HolderMark otherMachine = endedMark;
    otherMachine.machine = "fedcba9876543210fedcba9876543210";
    otherMachine.boot = "9c1f7e2b-0d3a-4c55-8e61-7a2b9f0c4d31";
    HolderMark otherNamespace = endedMark;
    otherNamespace.namespaces = "pid:[1]";
    HolderMark earlierBoot = livingMark;
    earlierBoot.boot = "9c1f7e2b-0d3a-4c55-8e61-7a2b9f0c4d31";
    struct Row {
        const char* name;
        std::string holder;
        bool stays;
        int id = 0;
    };
    Row rows[] = {
        {"a living printout", livingMark.Text(), true},
        {"a job held by hand", "", true},
        {"another machine of this host name", otherMachine.Text(), true},
        {"another PID namespace of this machine", otherNamespace.Text(), true},
        {"a printout whose process has ended", endedMark.Text(), !processesJudged},
        {"a printout of an earlier boot of this machine", earlierBoot.Text(), !bootsJudged},
    };
    for (Row& row : rows) {
        row.id = HeldJob(queue, row.name, row.holder);
        ASSERT_GT(row.id, 0) << row.name;
    }

    const PaperJobResult next = SendToPrinter({"Office", "next", "%PDF-1.4 next", {}});
    ASSERT_TRUE(next.ok) << next.reason;
    std::map<int, testing_files::PrivatePrinter::Job> jobs;
    for (const auto& job : queue.Jobs()) jobs[job.id] = job;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto found = jobs.find(row.id);
        // A job cancelled and purged is gone.
        const bool held = found != jobs.end() && found->second.state == IPP_JSTATE_HELD;
        EXPECT_EQ(held, row.stays) << "job " << row.id;
    }
    living.closeWriteChannel();
    EXPECT_TRUE(living.waitForFinished(30000));
}

}  // namespace
}  // namespace tavix
