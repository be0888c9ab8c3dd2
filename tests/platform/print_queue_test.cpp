// A paper job sent to a printer's queue, against a printing system of the
// test's own (support/private_printer.h, support/fake_printing_system.h):
// the options it goes with, and what the program makes of the answers.
#include <gtest/gtest.h>
#include <stdlib.h>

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

// What the program makes of the printing system's answers, against one of
// the test's own that answers each row's request as the row chooses
// (support/fake_printing_system.h): a document counts as sent only on an
// answer that says so; a request the printing system refused is told in its
// own words; one it did not answer says that it stopped answering, within the
// job's limit on each wait; a job whose document did not go is cancelled and
// purged over a connection of its own.
TEST(SendToPrinter, ADocumentIsSentOnlyOnAnAnswerThatSaysSoAndAFailureSaysWhatHappened) {
    using testing_files::FakePrintingSystem;
    using Reply = FakePrintingSystem::Reply;
    // The default printer is the printing system's, whatever the session
    // names.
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
    } noSessionDefault;
    struct Row {
        const char* name;
        const char* printer;  // empty for the default
        ipp_op_t operation;   // the request the reply is for
        Reply reply;
        std::size_t pdfBytes;
        const char* reason;  // empty for sent; "@" stands for where it answers
        bool cancelled;      // the job was cancelled and purged
    };
    const Reply silent{IPP_STATUS_OK, "", true, true};
    const std::string stopped = "the printing system stopped answering (at @)";
    const Row rows[] = {
        {"a document answered as taken", "Office", IPP_OP_SEND_DOCUMENT, {}, 2000, "", false},
        {"an internal error at the job's creation", "Office", IPP_OP_CREATE_JOB,
         Reply{IPP_STATUS_ERROR_INTERNAL, "Unable to write print file: No space left on device"},
         2000,
         "the printing system refused the document (Unable to write print file: No space left "
         "on device)",
         false},
        {"a scheduler shutting down at the job's creation", "Office", IPP_OP_CREATE_JOB,
         Reply{IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, "The scheduler is shutting down."}, 2000,
         "the printing system refused the document (The scheduler is shutting down)", false},
        {"a document refused", "Office", IPP_OP_SEND_DOCUMENT,
         Reply{IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED, ""}, 2000,
         "the printer refused the document (client-error-document-format-not-supported)", true},
        {"no answer to the look-up of the default", "", IPP_OP_CUPS_GET_DEFAULT, silent, 2000,
         stopped.c_str(), false},
        {"no default printer", "", IPP_OP_CUPS_GET_DEFAULT,
         Reply{IPP_STATUS_ERROR_NOT_FOUND, "No default printer."}, 2000,
         "no printer is set up as the default", false},
        {"no answer to the printer's look-up", "Office", IPP_OP_GET_PRINTER_ATTRIBUTES, silent,
         2000, stopped.c_str(), false},
        {"no answer to the job's creation", "Office", IPP_OP_CREATE_JOB, silent, 2000,
         stopped.c_str(), false},
        {"no answer to the document", "Office", IPP_OP_SEND_DOCUMENT, silent, 2000, stopped.c_str(),
         true},
        // More than the connection holds: the program's writes stop.
        {"no answer to a document no longer read", "Office", IPP_OP_SEND_DOCUMENT,
         Reply{IPP_STATUS_OK, "", true, false}, 48u << 20, stopped.c_str(), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakePrintingSystem printing;
        ASSERT_TRUE(printing.Started()) << printing.Why();
        printing.ReplyTo(row.operation, row.reply);
        PaperJob job{row.printer, "Tavix face - Meter.TVX", std::string(row.pdfBytes, 'x'), {}};
        job.pdf.replace(0, 8, "%PDF-1.4");
        job.answerSeconds = 0.5;
        const auto start = std::chrono::steady_clock::now();
        std::future<PaperJobResult> sending =
            std::async(std::launch::async, [&job] { return SendToPrinter(job); });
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

        printing.Stop();
        const std::vector<FakePrintingSystem::Request> requests = printing.Requests();
        const FakePrintingSystem::Request* document = nullptr;
        const FakePrintingSystem::Request* cancel = nullptr;
        for (const FakePrintingSystem::Request& request : requests) {
            if (request.operation == IPP_OP_SEND_DOCUMENT) document = &request;
            if (request.operation == IPP_OP_CANCEL_JOB) cancel = &request;
        }
        if (result.ok) {
            EXPECT_TRUE(document != nullptr && document->document == job.pdf)
                << "the printing system did not get the document whole";
        }
        if (!row.cancelled) {
            EXPECT_EQ(cancel, nullptr) << "a job was cancelled";
        } else if (cancel == nullptr || document == nullptr) {
            ADD_FAILURE() << "the job was not cancelled";
        } else {
            EXPECT_EQ(cancel->jobId, FakePrintingSystem::kJobId);
            EXPECT_TRUE(cancel->purge);
            EXPECT_NE(cancel->connection, document->connection);
        }
    }
}

}  // namespace
}  // namespace tavix
