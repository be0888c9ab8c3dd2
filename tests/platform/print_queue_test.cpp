// A paper job sent to a printer's queue, against a printing system of the
// test's own (support/private_printer.h, support/fake_printing_system.h):
// the options it goes with, and what the program makes of the answers.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/print_queue.h"
#include "support/fake_printing_system.h"
#include "support/private_printer.h"
#include "support/scratch_files.h"
#include "support/test_children.h"
#include "support/test_process.h"
#include "support/watching_relay.h"

namespace tavix {
namespace {

using testing_files::PrivatePrinter;
// An attribute of a job as the tests' printing system reads it back.
using Text = std::optional<std::string>;

// The options the user saved for an instance of the printer ("Office/draft"
// in ~/.cups/lpoptions) go with a job sent to that instance, on its queue;
// those that would move the face do not.
TEST(SendToPrinter, AnInstanceOfAPrinterPrintsOnItsQueueWithItsSavedOptions) {
    PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    testing_files::TempFolder home;
    std::filesystem::create_directory(home / ".cups");
    testing_files::WriteBytes(home / ".cups/lpoptions",
                              "Dest Office/draft job-priority=10 number-up=4 print-quality=5 "
                              "fit-to-page=true booklet=on output-bin=top\n"
                              "Dest Office job-priority=70\n");
    PaperChoices choices;
    choices.paper = "A4";
    const JobOptions options = PaperJobOptions(choices, PageOrientation::Portrait);

    // The printing library reads the user's home folder once in each
    // thread, when it first needs it: a thread of its own sees this one.
    std::optional<std::string> oldHome;
    if (const char* old = std::getenv("HOME")) oldHome = old;
    ::setenv("HOME", home.path().c_str(), 1);
    PaperJobResult draft, plain;
    std::thread sending([&] {
        draft = SendToPrinter({"Office/draft", "draft", "%PDF-1.4 draft", options});
        plain = SendToPrinter({"Office", "plain", "%PDF-1.4 plain", options});
    });
    sending.join();
    if (oldHome) {
        ::setenv("HOME", oldHome->c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    ASSERT_TRUE(draft.ok) << draft.reason;
    ASSERT_TRUE(plain.ok) << plain.reason;

    const std::vector<PrivatePrinter::Job> jobs = queue.Jobs();
    ASSERT_EQ(jobs.size(), 2u);
    const PrivatePrinter::Job& saved = jobs[0];
    EXPECT_EQ(saved.name, "draft");
    EXPECT_EQ(saved.Attribute("job-priority"), Text("10"));
    EXPECT_EQ(saved.Attribute("print-quality"), Text("high"));
    EXPECT_EQ(saved.Attribute("output-bin"), Text("top"));
    EXPECT_EQ(saved.Attribute("number-up"), Text("1"));
    EXPECT_EQ(saved.Attribute("fit-to-page"), Text("false"));
    EXPECT_EQ(saved.Attribute("booklet"), Text("off"));
    EXPECT_EQ(saved.scaling, "none");
    EXPECT_TRUE(saved.WillPrint()) << saved.reasons;
    // The queue itself keeps the options saved for it, not the instance's.
    EXPECT_EQ(jobs[1].Attribute("job-priority"), Text("70"));
    EXPECT_EQ(jobs[1].Attribute("print-quality"), Text());
}

// A queue's own defaults (an administrator's "lpadmin -p Office -o
// mirror-default=true") go with every job that does not name the option. A
// paper job names each option that would scale, turn, mirror, move, fold or
// leave out the page, at the value that leaves it as it is, and its paper,
// so that no such default reaches it: on a portrait and on a landscape
// document alike.
TEST(SendToPrinter, AQueuesOwnDefaultsNeverMoveTheFace) {
    PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    struct Row {
        const char* option;
        const char* queueDefault;
        const char* onABareJob;  // the default as a job that names no option shows it
        const char* onAPaperJob;
    };
    const Row rows[] = {
        {"mirror", "true", "true", "false"},
        {"orientation-requested", "4", "landscape", "portrait"},
        {"landscape", "true", "true", "false"},
        {"print-scaling", "fit", "fit", "none"},
        {"fit-to-page", "true", "true", "false"},
        {"fitplot", "true", "true", "false"},
        {"scaling", "50", "50", "100"},
        {"natural-scaling", "50", "50", "100"},
        {"number-up", "4", "4", "1"},
        {"number-up-layout", "btrl", "btrl", "lrtb"},
        {"booklet", "on", "on", "off"},
        {"position", "top-left", "top-left", "center"},
        {"MirrorPrint", "True", "true", "false"},
        {"page-set", "even", "even", "all"},
        {"page-ranges", "2", "2-2", "1-2147483647"},
        {"pdfAutoRotate", "false", "false", "true"},
        {"pdftopdfAutoRotate", "false", "false", "true"},
        {"media", "Letter", "Letter", "A4"},
        {"PageSize", "Letter", "Letter", "A4"},
        {"PageRegion", "Letter", "Letter", "A4"},
    };
    JobOptions defaults;
    for (const Row& row : rows) defaults.emplace_back(row.option, row.queueDefault);
    ASSERT_TRUE(queue.SetQueueDefaults(PrivatePrinter::kQueue, defaults));

    // A job that names none of them takes the queue's.
    const PaperJobResult bare = SendToPrinter({"Office", "bare", "%PDF-1.4 bare", {}});
    ASSERT_TRUE(bare.ok) << bare.reason;
    PaperChoices choices;
    choices.paper = "A4";
    for (const PageOrientation orientation :
         {PageOrientation::Portrait, PageOrientation::Landscape}) {
        const PaperJobResult sent = SendToPrinter(
            {"Office", "face", "%PDF-1.4 face", PaperJobOptions(choices, orientation)});
        ASSERT_TRUE(sent.ok) << sent.reason;
    }
    const std::vector<PrivatePrinter::Job> jobs = queue.Jobs();
    ASSERT_EQ(jobs.size(), 3u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.option);
        EXPECT_EQ(jobs[0].Attribute(row.option), Text(row.onABareJob));
        EXPECT_EQ(jobs[1].Attribute(row.option), Text(row.onAPaperJob)) << "portrait";
        EXPECT_EQ(jobs[2].Attribute(row.option), Text(row.onAPaperJob)) << "landscape";
    }
    for (const PrivatePrinter::Job& job : jobs) EXPECT_TRUE(job.WillPrint()) << job.reasons;
}

// When a job let go prints: at once, or when the printout's options or the
// queue's own default say, held until then as the printing system holds any
// job so told (the printout's options over the queue's).
TEST(SendToPrinter, AJobLetGoPrintsWhenItsOptionsOrItsQueueSay) {
    PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    struct Row {
        const char* name;
        JobOptions options;
        const char* queueDefault;  // job-hold-until-default; empty for none
        const char* holdUntil;     // the job's job-hold-until once let go
        bool held;
    };
    const Row rows[] = {
        {"at once", {}, "", "no-hold", false},
        {"at night, as the printout's options say",
         {{"job-hold-until", "night"}},
         "",
         "night",
         true},
        {"at the weekend, as the queue says", {}, "weekend", "weekend", true},
        {"at once, as the printout's options say over the queue",
         {{"job-hold-until", "no-hold"}},
         "weekend",
         "no-hold",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (*row.queueDefault != '\0') {
            ASSERT_TRUE(queue.SetQueueDefaults(PrivatePrinter::kQueue,
                                               {{"job-hold-until", row.queueDefault}}));
        }
        const PaperJobResult sent =
            SendToPrinter({"Office", row.name, "%PDF-1.4 face", row.options});
        ASSERT_TRUE(sent.ok) << sent.reason;
        const std::vector<PrivatePrinter::Job> jobs = queue.Jobs();
        ASSERT_FALSE(jobs.empty());
        const PrivatePrinter::Job& job = jobs.back();
        EXPECT_EQ(job.name, row.name);
        EXPECT_EQ(job.Attribute("job-hold-until"), Text(row.holdUntil));
        if (row.held) {
            EXPECT_EQ(job.state, IPP_JSTATE_HELD) << job.reasons;
        } else {
            EXPECT_TRUE(job.WillPrint()) << job.state << " " << job.reasons;
        }
    }
}

// On a queue that holds new jobs (its administrator's "cupsdisable --hold"),
// a printout's job fares as a job the printing system's own lp sends the
// same way, made and then given its document: neither is left held once the
// queue's held jobs are released.
TEST(SendToPrinter, OnAQueueThatHoldsNewJobsAPrintoutFaresAsTheSystemsOwnJobs) {
    PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    ASSERT_TRUE(queue.HoldNewJobs(PrivatePrinter::kQueue));
    const PaperJobResult sent = SendToPrinter({"Office", "face", "%PDF-1.4 face", {}});
    ASSERT_TRUE(sent.ok) << sent.reason;
    const int lp = queue.SendAsLp(PrivatePrinter::kQueue, "lp", "%PDF-1.4 lp");
    ASSERT_GT(lp, 0);
    const auto states = [&] {
        std::map<std::string, std::pair<ipp_jstate_t, std::string>> named;
        for (const PrivatePrinter::Job& job : queue.Jobs()) {
            named[job.name] = {job.state, job.reasons};
        }
        return named;
    };
    EXPECT_EQ(states()["face"], states()["lp"]) << "while the queue holds new jobs";
    ASSERT_TRUE(queue.ReleaseHeldNewJobs(PrivatePrinter::kQueue));
    EXPECT_EQ(states()["face"], states()["lp"]) << "once the queue released them";
    for (const PrivatePrinter::Job& job : queue.Jobs()) {
        EXPECT_TRUE(job.WillPrint()) << job.name << ": " << job.state << " " << job.reasons;
    }
}

// A printout told as sent is printed: on a queue that prints, its job goes
// to the printer and is completed, with nothing left to wait for.
TEST(SendToPrinter, APrintoutToldAsSentIsPrintedOnAQueueThatPrints) {
    PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    ASSERT_TRUE(queue.Resume(PrivatePrinter::kOtherQueue));
    const PaperJobResult sent = SendToPrinter({"Lab", "face", "%PDF-1.4 face", {}});
    ASSERT_TRUE(sent.ok) << sent.reason;
    std::vector<PrivatePrinter::Job> jobs;
    // The scheduler prints it in a moment; a bound keeps the test from
    // hanging where it does not.
    for (int wait = 0; wait < 600; ++wait) {
        jobs = queue.Jobs(PrivatePrinter::kOtherQueue);
        if (jobs.size() == 1 && jobs[0].state >= IPP_JSTATE_CANCELED) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_COMPLETED) << jobs[0].reasons;
}

// The default printer is the printing system's, whatever the session names,
// for the length of a scope.
struct NoSessionDefault {
    std::map<std::string, std::string> saved;
    NoSessionDefault() {
        for (const char* name : {"LPDEST", "PRINTER"}) {
            const char* value = std::getenv(name);
            if (value != nullptr) saved[name] = value;
            ::unsetenv(name);
        }
    }
    ~NoSessionDefault() {
        for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    }
    NoSessionDefault(const NoSessionDefault&) = delete;
    NoSessionDefault& operator=(const NoSessionDefault&) = delete;
};

// What the program makes of the printing system's answers, against one of
// the test's own that answers each row's request as the row chooses
// (support/fake_printing_system.h), and what its queue holds afterwards.
// A document counts as sent only where the printing system took it whole
// and let the job print; until then the job is held, so that nothing of a
// printout told as failed ever prints, whenever the printing system does
// what it was asked. A refusal is told in the printing system's own words;
// a request it did not answer says that it stopped answering, no later than
// the job's limit after it last answered, whatever request it stopped at;
// where it had the whole document and did not answer whether it let the job
// print, the result names the job, which may print or not. A job whose
// document did not go is cancelled and purged (over a connection of its own
// where the printing system stopped answering). An answer that comes within
// the limit is an answer, however far its body comes after its header, and
// a document the printing system takes piece by piece in time goes however
// long it takes in all. Every request goes on the send's own connection
// (the cancel sent without waiting aside), never through the printing
// library's default one, whose look-ups wait by rules of their own; and no
// request ever asks the user for a password.
TEST(SendToPrinter, ADocumentIsSentOnlyOnAnAnswerThatSaysSoAndAFailureSaysWhatHappened) {
    using testing_files::FakePrintingSystem;
    using Reply = FakePrintingSystem::Reply;
    const NoSessionDefault noSessionDefault;
    // The limit on the printing system for each row, and what a wait may
    // take beyond it on a busy machine.
    constexpr double kLimit = 2;
    constexpr double kSlack = 1.5;
    enum class Job { kNone, kPrints, kHeld, kCancelled, kMayPrint };
    struct Row {
        const char* name;
        const char* printer;  // empty for the default
        ipp_op_t operation;   // the request the reply is for
        Reply reply;
        std::size_t pdfBytes;
        const char* reason;  // empty for sent; "@" stands for where it answers
        Job job;             // what the queue holds of it afterwards
        // Where not 0, the printing system stops answering after this many
        // requests, whatever the reply says.
        int stopsAfter = 0;
        // The send lasts at least this long (a document taken slowly).
        double atLeastSeconds = 0;
    };
    const Reply silent{IPP_STATUS_OK, "", true};
    // An HTTP status without an answer of the printing system's.
    const auto bare = [](http_status_t status) {
        Reply reply;
        reply.httpStatus = status;
        return reply;
    };
    Reply silentUnread = silent;
    silentUnread.readsDocument = false;
    // An answer whose body comes well after its header.
    Reply slow;
    slow.bodyAfterSeconds = 0.5;
    // A document taken at a pace that makes the send last longer than the
    // limit, each piece well within it.
    Reply slowReader;
    slowReader.documentBytesPerSecond = 8u << 20;
    Reply password = bare(HTTP_STATUS_UNAUTHORIZED);
    password.authenticate = "Basic realm=\"CUPS\"";
    Reply noNumber;
    noNumber.withoutJobId = true;
    Reply headerOnly;
    headerOnly.headerOnly = true;
    const std::string stopped = "the printing system stopped answering (at @)";
    const Row rows[] = {
        {"a document answered as taken",
         "Office",
         IPP_OP_SEND_DOCUMENT,
         {},
         2000,
         "",
         Job::kPrints},
        {"an internal error at the job's creation", "Office", IPP_OP_CREATE_JOB,
         Reply{IPP_STATUS_ERROR_INTERNAL, "Unable to write print file: No space left on device"},
         2000,
         "the printing system refused the document (Unable to write print file: No space left "
         "on device)",
         Job::kHeld},
        {"a scheduler shutting down at the job's creation", "Office", IPP_OP_CREATE_JOB,
         Reply{IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, "The scheduler is shutting down."}, 2000,
         "the printing system refused the document (The scheduler is shutting down)", Job::kHeld},
        {"a server error without an answer of the printing system's at the job's creation",
         "Office", IPP_OP_CREATE_JOB, bare(HTTP_STATUS_SERVER_ERROR), 2000,
         "the printing system refused the document (Internal Server Error)", Job::kHeld},
        {"a document refused", "Office", IPP_OP_SEND_DOCUMENT,
         Reply{IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED, ""}, 2000,
         "the printer refused the document (client-error-document-format-not-supported)",
         Job::kCancelled},
        {"a document larger than the printing system takes", "Office", IPP_OP_SEND_DOCUMENT,
         bare(HTTP_STATUS_REQUEST_TOO_LARGE), 2000,
         "the printing system could not take the whole document (Request Entity Too Large)",
         Job::kCancelled},
        {"no answer to the look-up of the default", "", IPP_OP_CUPS_GET_DEFAULT, silent, 2000,
         stopped.c_str(), Job::kNone},
        {"no default printer", "", IPP_OP_CUPS_GET_DEFAULT,
         Reply{IPP_STATUS_ERROR_NOT_FOUND, "No default printer."}, 2000,
         "no printer is set up as the default", Job::kNone},
        {"no answer to the printer's look-up", "Office", IPP_OP_GET_PRINTER_ATTRIBUTES, silent,
         2000, stopped.c_str(), Job::kNone},
        // The saved options of an instance are read without asking the
        // printing system (nor the library's own look-ups on connections of
        // its own, with waits of their own).
        {"a printing system that stops after the look-up of an instance",
         "Office/draft",
         IPP_OP_GET_PRINTER_ATTRIBUTES,
         {},
         2000,
         stopped.c_str(),
         Job::kNone,
         1},
        {"no answer to the look-up of jobs left held", "Office", IPP_OP_GET_JOBS, silent, 2000,
         stopped.c_str(), Job::kNone},
        {"no answer to the job's creation", "Office", IPP_OP_CREATE_JOB, silent, 2000,
         stopped.c_str(), Job::kHeld},
        {"no answer to the document", "Office", IPP_OP_SEND_DOCUMENT, silent, 2000, stopped.c_str(),
         Job::kCancelled},
        // More than the connection holds: the program's writes stop.
        {"no answer to a document no longer read", "Office", IPP_OP_SEND_DOCUMENT, silentUnread,
         48u << 20, stopped.c_str(), Job::kHeld},
        {"no answer to letting the job print", "Office", IPP_OP_SET_JOB_ATTRIBUTES, silent, 2000,
         stopped.c_str(), Job::kMayPrint},
        {"letting a job that has ended print", "Office", IPP_OP_SET_JOB_ATTRIBUTES,
         Reply{IPP_STATUS_ERROR_NOT_POSSIBLE, "Job #41 is finished and cannot be altered."}, 2000,
         "the printing system cancelled or lost the job (Job #41 is finished and cannot be "
         "altered)",
         Job::kCancelled},
        {"letting a job that is gone print", "Office", IPP_OP_SET_JOB_ATTRIBUTES,
         Reply{IPP_STATUS_ERROR_NOT_FOUND, "Job #41 does not exist."}, 2000,
         "the printing system cancelled or lost the job (Job #41 does not exist)", Job::kCancelled},
        {"letting the job print refused", "Office", IPP_OP_SET_JOB_ATTRIBUTES,
         Reply{IPP_STATUS_ERROR_ATTRIBUTES_OR_VALUES, "Unsupported 'job-hold-until' value."}, 2000,
         "the printing system did not let the job print (Unsupported 'job-hold-until' value)",
         Job::kCancelled},
        {"a document for a job that is gone", "Office", IPP_OP_SEND_DOCUMENT,
         Reply{IPP_STATUS_ERROR_NOT_FOUND, "Job #41 does not exist."}, 2000,
         "the printing system cancelled or lost the job (Job #41 does not exist)", Job::kCancelled},
        {"a job made without a number", "Office", IPP_OP_CREATE_JOB, noNumber, 2000,
         "the printing system gave the job no number", Job::kHeld},
        {"a password asked for at the job's creation", "Office", IPP_OP_CREATE_JOB, password, 2000,
         "the printing system asked for a password", Job::kHeld},
        // Answers whose body comes 0.5 s after their header, at each request.
        {"a slow answer to the look-up of the default", "", IPP_OP_CUPS_GET_DEFAULT, slow, 2000, "",
         Job::kPrints},
        {"a slow answer to the printer's look-up", "Office", IPP_OP_GET_PRINTER_ATTRIBUTES, slow,
         2000, "", Job::kPrints},
        {"a slow answer to the look-up of jobs left held", "Office", IPP_OP_GET_JOBS, slow, 2000,
         "", Job::kPrints},
        {"a slow answer to the job's creation", "Office", IPP_OP_CREATE_JOB, slow, 2000, "",
         Job::kPrints},
        {"a slow answer to the document", "Office", IPP_OP_SEND_DOCUMENT, slow, 2000, "",
         Job::kPrints},
        {"a slow answer to letting the job print", "Office", IPP_OP_SET_JOB_ATTRIBUTES, slow, 2000,
         "", Job::kPrints},
        {"an answer to the document whose body never comes", "Office", IPP_OP_SEND_DOCUMENT,
         headerOnly, 2000, stopped.c_str(), Job::kCancelled},
        {"a document taken in time, piece by piece, for longer than the limit", "Office",
         IPP_OP_SEND_DOCUMENT, slowReader, 24u << 20, "", Job::kPrints, 0, 2.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakePrintingSystem printing;
        ASSERT_TRUE(printing.Started()) << printing.Why();
        printing.ReplyTo(row.operation, row.reply);
        if (row.stopsAfter > 0) printing.StopAnsweringAfter(row.stopsAfter);
        PaperJob job{row.printer, "Tavix face - Meter.TVX", std::string(row.pdfBytes, 'x'), {}};
        job.pdf.replace(0, 8, "%PDF-1.4");
        job.answerSeconds = kLimit;
        const auto start = std::chrono::steady_clock::now();
        // The sending thread's own password prompt, which the printing
        // library would call where the printing system asks who sends.
        bool prompted = false;
        std::future<PaperJobResult> sending = std::async(std::launch::async, [&job, &prompted] {
            cupsSetPasswordCB2(
                [](const char*, http_t*, const char*, const char*, void* data) -> const char* {
                    *static_cast<bool*>(data) = true;
                    return nullptr;
                },
                &prompted);
            return SendToPrinter(job);
        });
        // A limit that keeps the test from hanging: the fake's end closes the
        // connections it held.
        if (sending.wait_for(std::chrono::seconds(90)) != std::future_status::ready) {
            ADD_FAILURE() << "still waiting for the printing system after 90 s";
            printing.Stop();
        }
        const PaperJobResult result = sending.get();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::string reason = row.reason;
        if (const std::size_t at = reason.find('@'); at != std::string::npos) {
            reason.replace(at, 1, printing.Server());
        }
        EXPECT_EQ(result.ok, reason.empty()) << result.reason << " after " << seconds << " s";
        EXPECT_EQ(result.reason, reason) << "after " << seconds << " s";
        if (row.atLeastSeconds > 0) {
            EXPECT_GE(seconds, row.atLeastSeconds) << "the send did not outlast the limit";
        } else {
            EXPECT_LT(seconds, kLimit + kSlack) << "the printing system stopped answering once";
        }
        EXPECT_FALSE(prompted) << "the user was asked for a password";
        if (row.job == Job::kMayPrint) {
            EXPECT_EQ(result.mayStillPrint, FakePrintingSystem::kJobId);
            EXPECT_EQ(result.queue, "Office");
        } else {
            EXPECT_EQ(result.mayStillPrint, 0);
        }

        // What the queue holds once every request was read, the cancel sent
        // without waiting for its answer too.
        const auto cancelled = [&printing] {
            for (const FakePrintingSystem::Job& held : printing.Jobs()) {
                if (held.cancelled) return true;
            }
            return false;
        };
        for (int wait = 0; row.job == Job::kCancelled && wait < 200 && !cancelled(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        printing.Stop();
        // Every request went on the send's connection, but a cancel sent
        // over one of its own.
        for (const FakePrintingSystem::Request& request : printing.Requests()) {
            if (request.operation == IPP_OP_CANCEL_JOB) continue;
            EXPECT_EQ(request.connection, 1)
                << ippOpString(request.operation) << " went on a connection of its own";
        }
        const std::vector<FakePrintingSystem::Job> jobs = printing.Jobs();
        if (row.job == Job::kNone) {
            EXPECT_TRUE(jobs.empty()) << "a job was made";
            continue;
        }
        // A row that made no job, or more, is told and the next row goes on.
        if (jobs.size() != 1u) {
            ADD_FAILURE() << jobs.size() << " jobs were made";
            continue;
        }
        const FakePrintingSystem::Job& made = jobs.front();
        switch (row.job) {
            case Job::kPrints:
            case Job::kMayPrint:
                EXPECT_TRUE(made.WouldPrint());
                EXPECT_EQ(made.document, job.pdf) << "the document is not whole";
                EXPECT_EQ(made.holder, "let go");
                break;
            case Job::kHeld:
                EXPECT_FALSE(made.WouldPrint()) << "a printout told as failed would print";
                EXPECT_EQ(made.holdUntil, "indefinite");
                break;
            case Job::kCancelled:
                EXPECT_FALSE(made.WouldPrint()) << "a printout told as failed would print";
                EXPECT_TRUE(made.cancelled && made.purged) << "the job was not cancelled";
                break;
            case Job::kNone:
                break;
        }
    }
}

// A document of the size of a face with a photograph on it.
std::string LargeDocument() {
    std::string pdf(3'200'000, 'x');
    pdf.replace(0, 9, "%PDF-1.4\n");
    return pdf;
}

// The jobs of the queue once the scheduler has read what came while it
// stood still: each connection through the relay has ended, and two looks
// at the jobs a moment apart find them the same.
std::vector<testing_files::PrivatePrinter::Job> JobsOnceSettled(
    const testing_files::PrivatePrinter& queue, const testing_files::WatchingRelay& relay) {
    for (int wait = 0; wait < 1000 && !relay.Idle(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::optional<std::vector<testing_files::PrivatePrinter::Job>> jobs;
    for (int wait = 0; wait < 100; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        auto again = queue.TryJobs();
        if (!again) continue;
        const bool same =
            jobs && again->size() == jobs->size() &&
            std::equal(again->begin(), again->end(), jobs->begin(),
                       [](const auto& a, const auto& b) {
                           return a.id == b.id && a.state == b.state && a.reasons == b.reasons;
                       });
        jobs = std::move(again);
        if (same) break;
    }
    return jobs.value_or(std::vector<testing_files::PrivatePrinter::Job>{});
}

// A printing system that stalls (its scheduler stopped) at the job's
// creation, part-way through the document, after the whole document, or
// when the job is let go, and comes back (continued) after the program gave
// up: the program says it stopped answering within its limit, and nothing
// of a printout told as failed prints, however the scheduler takes what
// came meanwhile: its job is held, or cancelled. Where the cancel the
// program sends without waiting is lost too, the job is held: the printing
// system never prints it of itself. Where the printing system had the whole
// document when it stalled as the job was let go, the result names the
// job, which may print. The next paper job cancels every job that the
// printouts before it left held.
TEST(SendToPrinter, NothingOfAPrintoutToldAsFailedPrintsWhenAStalledPrintingSystemComesBack) {
    using testing_files::PrivatePrinter;
    using testing_files::WatchingRelay;
    PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    constexpr double kLimit = 2;
    constexpr double kSlack = 1.5;
    const std::string pdf = LargeDocument();
    struct Row {
        const char* name;
        ipp_op_t operation;
        std::size_t bodyBytes;  // as WatchingRelay::Moment takes it
        bool mayPrint;
        bool cancelLost = false;  // no connection made after the stall arrives
    };
    const Row rows[] = {
        {"at the job's creation", IPP_OP_CREATE_JOB, 0, false},
        {"part-way through the document", IPP_OP_SEND_DOCUMENT, pdf.size() / 2, false},
        {"after the whole document", IPP_OP_SEND_DOCUMENT, WatchingRelay::kWholeBody, false},
        {"part-way through the document, its cancel lost", IPP_OP_SEND_DOCUMENT, pdf.size() / 2,
         false, true},
        {"after the whole document, its cancel lost", IPP_OP_SEND_DOCUMENT,
         WatchingRelay::kWholeBody, false, true},
        {"when the job is let go", IPP_OP_SET_JOB_ATTRIBUTES, 0, true},
    };
    std::vector<int> failed;  // the jobs of the printouts told as failed
    int newest = 0;           // the newest job so far
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_files::SchedulerStall stall(queue);
        WatchingRelay relay(queue.Port(),
                            {row.operation, row.bodyBytes, [&] { stall.Stop(); }, row.cancelLost});
        ASSERT_TRUE(relay.Started()) << relay.Why();
        PaperJob job{"Office", "Tavix face - Meter.TVX", pdf, {}};
        job.answerSeconds = kLimit;
        const PaperJobResult result = SendToPrinter(job);
        const auto ended = std::chrono::steady_clock::now();
        ASSERT_TRUE(relay.Came()) << "the printing system never stalled: " << result.reason;
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason,
                  "the printing system stopped answering (at " + relay.Server() + ")");
        // The send ended within the limit of the stall, however long it took
        // to come to it.
        const auto stalled = stall.StoppedAt();
        ASSERT_TRUE(stalled.has_value());
        EXPECT_LT(std::chrono::duration<double>(ended - *stalled).count(), kLimit + kSlack);

        stall.Release();
        // The printout's job, where the scheduler made one (a job cancelled
        // and purged is gone).
        std::optional<PrivatePrinter::Job> made;
        for (const PrivatePrinter::Job& each : JobsOnceSettled(queue, relay)) {
            if (each.id > newest) made = each;
        }
        if (made) newest = made->id;
        if (row.mayPrint) {
            ASSERT_TRUE(made.has_value()) << "the job let go is gone";
            EXPECT_EQ(result.mayStillPrint, made->id);
            EXPECT_EQ(result.queue, "Office");
            continue;
        }
        EXPECT_EQ(result.mayStillPrint, 0);
        if (row.cancelLost) {
            ASSERT_TRUE(made.has_value()) << "the scheduler made no job";
            EXPECT_EQ(made->state, IPP_JSTATE_HELD)
                << "job " << made->id << " of a printout told as failed (" << made->reasons << ")";
        }
        if (made) {
            EXPECT_TRUE(made->state == IPP_JSTATE_HELD || made->state == IPP_JSTATE_CANCELED)
                << "job " << made->id << " of a printout told as failed is in state " << made->state
                << " (" << made->reasons << ")";
            failed.push_back(made->id);
        }
    }

    // The next paper job goes, and cancels those left held.
    const PaperJobResult next = SendToPrinter({"Office", "next", "%PDF-1.4 next", {}});
    ASSERT_TRUE(next.ok) << next.reason;
    for (const PrivatePrinter::Job& job : queue.Jobs()) {
        if (std::find(failed.begin(), failed.end(), job.id) == failed.end()) continue;
        EXPECT_EQ(job.state, IPP_JSTATE_CANCELED) << "job " << job.id << " " << job.reasons;
    }
    // Each was cancelled and purged: none is held.
    for (const PrivatePrinter::Job& job : queue.Jobs()) {
        EXPECT_NE(job.state, IPP_JSTATE_HELD) << "job " << job.id << " " << job.reasons;
    }
}

// A printout killed while it sends its document leaves its job held, never
// to print; the next paper job, of another process, cancels it.
TAVIX_TEST_CHILD(SendsALargeDocument) {
    std::printf("sending\n");
    std::fflush(stdout);
    return SendToPrinter({"Office", "killed", LargeDocument(), {}}).ok ? 0 : 1;
}

TEST(SendToPrinter, AJobLeftHeldByAPrintoutKilledWhileItSentIsCancelledByTheNextOne) {
    using testing_files::PrivatePrinter;
    using testing_files::WatchingRelay;
    PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    QProcess child;
    std::optional<WatchingRelay> relay;
    relay.emplace(queue.Port(),
                  WatchingRelay::Moment{IPP_OP_SEND_DOCUMENT, LargeDocument().size() / 2, [&] {
                                            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
                                        }});
    ASSERT_TRUE(relay->Started()) << relay->Why();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(testing_files::kHandedPrintingSystem,
                       QString::fromStdString(relay->Server()));
    ASSERT_TRUE(
        testing_files::StartChildUntil(child, environment, "SendsALargeDocument", "sending"));
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(relay->Came());
    std::vector<PrivatePrinter::Job> jobs = JobsOnceSettled(queue, *relay);
    relay.reset();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_HELD) << jobs[0].reasons;

    const PaperJobResult next = SendToPrinter({"Office", "next", "%PDF-1.4 next", {}});
    ASSERT_TRUE(next.ok) << next.reason;
    // The killed printout's job is cancelled and purged: only the next one
    // is there, to print.
    jobs = queue.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].name, "next");
    EXPECT_TRUE(jobs[0].WillPrint()) << jobs[0].reasons;
}

}  // namespace
}  // namespace tavix
