// Handing a finished PDF document to a printer's queue, through the printing
// system's library (CUPS), with the options of paper_job_options.h. The
// printer page draws every paper printout into a PDF file of its own and
// checks it whole before it comes here (paper_delivery.h), so a document
// that did not come out whole is never sent. Nothing here knows Qt.
#pragma once

#include <string>

#include "platform/paper_job_options.h"

namespace tavix {

// The one limit on the printing system, in seconds: a printing system that
// has done nothing for this long (neither answered a request nor taken any
// of a document) has stopped answering. A real one answers well within it.
inline constexpr double kPrintingSystemLimitSeconds = 30;

struct PaperJob {
    // The queue, as the print dialog names it ("Office", or "Office/draft"
    // for an instance: the queue with settings the user saved under a name
    // of their own); empty for the system's default printer.
    std::string printer;
    // The job's name in the queue.
    std::string title;
    // The PDF document, whole.
    std::string pdf;
    // The job's options (PaperJobOptions).
    JobOptions options;
    // The limit on the printing system for this job (tests shorten it).
    double answerSeconds = kPrintingSystemLimitSeconds;
};

struct PaperJobResult {
    // Sent: the printing system took the whole document and let the job
    // print.
    bool ok = false;
    // What happened to a job that was not sent, in words that follow "could
    // not be sent to the printer "Office": ": the printer is no longer set
    // up; no printer is set up as the default; the printing system is not
    // running (where no connection could be made); the printing system
    // stopped answering (a request went and no answer came within the
    // limit); the printing system asked for a password (nobody is asked:
    // the send runs on with no one at it); the printing system gave the job
    // no number; the printing system cancelled or lost the job (before it
    // was let go); the printing system could not take the whole document (a
    // limit of its own on a request's size); the printer refused the
    // document, or the printing system did where the failure was its own (a
    // full spool, a scheduler shutting down); the printing system did not
    // let the job print; each with its own words in brackets where it gave
    // some.
    std::string reason;
    // Where the printing system had the whole document and stopped answering
    // when it was asked to let the job print: the job's number (0 for none)
    // on its queue, which may still print or not. The reason then says why
    // that is not known.
    int mayStillPrint = 0;
    std::string queue;
};

// Sends the document to the printer's queue as one job, with the options of
// WithInstanceOptions. The printer is looked up first, so that a printer
// that is gone, or a printing system that is not running, is told as such.
// Each request is judged by the answer it got. Every request goes on the
// send's own connection, never through the printing library's default one
// (whose look-ups wait by rules of their own), and no password is asked of
// anyone.
//
// The job is made held, and let go to print only once the printing system
// has answered that it took the whole document: a printout that failed,
// however and whenever the printing system comes back, never prints. Let go,
// it prints when its options or its queue say (held until then), and on a
// queue that holds new jobs as the printing system's own jobs do. A job
// that did not get its whole document is cancelled and purged where the
// printing system still answers; where it stopped answering, the cancel is
// sent over a connection of its own without waiting for its answer. Before
// it makes its job, each paper job cancels the user's jobs still held by a
// printout that has ended (printout_mark.h): one of this process that is no
// longer being sent, one of an earlier boot of this machine (named by its
// machine id, not its host name), or one of this machine's PID namespace
// whose process is gone. Any other held job is left alone: another
// machine's, another PID namespace's, one held by hand.
//
// The printing system has stopped answering once it has said and taken
// nothing for the job's limit: every wait of the send (for the connection,
// a request's writing, each piece of the document, an answer's header, its
// body) ends then, counted from its last word, whatever request it stopped
// at. An answer that comes within the limit is an answer, however far apart
// its parts come, and a document it takes piece by piece in time goes
// however long it takes in all.
PaperJobResult SendToPrinter(const PaperJob& job);

}  // namespace tavix
