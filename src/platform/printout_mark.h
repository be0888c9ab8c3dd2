// The mark a paper printout gives the job it holds, and the rules by which
// the next paper job judges whether the printout that holds a job has ended
// (print_queue.cpp cancels the jobs of those: they would never print).
// Nothing here knows Qt or the printing system.
//
// A held job never prints, so where there is doubt it is left alone: doubt
// costs a line on the queue, never a printout. The printout that holds a
// job has ended where it is
//  - this process's own, and no longer being sent;
//  - of an earlier boot of this machine: the same machine id
//    (/etc/machine-id) and another boot id. The host name names no machine:
//    machines cloned from one image keep one name, and print as one user to
//    one print server. (Clones must each be given a machine id of their own,
//    as the system asks: two machines of one machine id take each other's
//    printouts for an earlier boot's.)
//  - of this machine, this boot and this PID namespace (and time namespace,
//    which shifts the start moments /proc shows), and its process is gone:
//    /proc shows no process of its number, or one that has ended (its
//    parent has not yet reaped it), or one that started at another moment
//    (the number was given to another process since).
// Everything else is left alone: a printout of another machine, whatever its
// host name; of another PID namespace of this machine, whose process
// numbers are not this one's; a process that /proc does not let us read; a
// text that is no mark (a job held by hand, a job let go, a mark of another
// version of the program).
//
// Each rule judges only by what this process could read. Where /proc does
// not show the processes of this PID namespace (a /proc mounted for another
// namespace: /proc/self does not name getpid()), no other process is judged
// gone. Where the machine id cannot be read, only this process's own
// printouts are judged: its boot id (drawn afresh by the kernel at each
// boot), namespaces, process number and start moment name this process
// alone on any machine. Where the PID namespace cannot be read, only the
// printouts of an earlier boot are; where the boot id cannot, none.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace tavix {

// Who holds a job: a printout of a process of a machine. Each word is "-"
// where it could not be read.
struct HolderMark {
    // The machine's host name, for the person who reads the queue: the
    // rules never judge by it.
    std::string host;
    // The machine id (/etc/machine-id).
    std::string machine;
    // The process's PID namespace, and its time namespace where the system
    // has them, as their links in /proc/self/ns read ("pid:[4026531836]").
    std::string namespaces;
    // This boot of the machine (/proc/sys/kernel/random/boot_id).
    std::string boot;
    // The process's number in its PID namespace, and the moment it started
    // (in the system's ticks since the boot, as /proc/<n>/stat shows it): a
    // number the system gives to another process later starts at another
    // moment.
    long process = 0;
    unsigned long long started = 0;
    // The printout, counted within the process from 1.
    unsigned long long printout = 0;

    // "held by <host> <machine> <namespaces> <boot> <process> <started>
    // <printout>". The third word is never a number, so that a program that
    // reads the marks of earlier versions ("held by <host> <boot> <process>
    // <started> <printout>") refuses this one.
    std::string Text() const;
    // The mark that Text wrote; nullopt for any other text (empty, "let go",
    // a word too many or too few, a number that is not one).
    static std::optional<HolderMark> Of(const std::string& text);

    bool operator==(const HolderMark&) const = default;
};

// This process as the rules see it: its mark (with no printout counted), and
// whether /proc shows the processes of its PID namespace.
struct ThisProcess {
    HolderMark mark;
    bool procIsOurs = false;
};

// Reads them: the host name, the machine id (32 hexadecimal digits, not all
// zero: a machine id still "uninitialized" is none), the boot id, the
// namespaces, getpid() and its start moment (/proc/self/stat). /proc is ours
// where /proc/self names getpid() and NSpid in /proc/self/status names it
// alone.
ThisProcess ReadThisProcess();

// What /proc shows of a process number.
struct SeenProcess {
    enum class State {
        kNone,     // no process has the number
        kStarted,  // a process has it, started at `started`
        kUnknown,  // its entry could not be read
    };
    State state = State::kUnknown;
    unsigned long long started = 0;
};
using ProcessLookUp = std::function<SeenProcess(long process)>;

// What this process's /proc shows of the number (/proc/<process>/stat).
SeenProcess LookUpProcess(long process);

// Whether the printout that `holder` (the job's mark as text) names has
// ended, by the rules above. `sending` holds the printouts of this process
// being sent now; `lookUp` looks up a process of this PID namespace.
bool PrintoutEnded(const std::string& holder, const ThisProcess& here,
                   const std::set<unsigned long long>& sending, const ProcessLookUp& lookUp);

// This process's printouts: the mark of the next one, and those whose jobs
// are being sent now.
class Printouts {
  public:
    static Printouts& Here();

    // A printout begins: its mark, counted among those being sent.
    HolderMark Begin();
    void End(const HolderMark& mark);

    // Whether the printout that a job's mark (`holder`, its text) names has
    // ended without letting the job go (PrintoutEnded, with this process's
    // own /proc).
    bool Left(const std::string& holder);

  private:
    Printouts();

    const ThisProcess here_;
    std::mutex mutex_;
    unsigned long long count_ = 0;
    std::set<unsigned long long> sending_;
};

// A printout being sent, for as long as it lives.
class Printout {
  public:
    Printout() : mark_(Printouts::Here().Begin()) {}
    ~Printout() { Printouts::Here().End(mark_); }
    Printout(const Printout&) = delete;
    Printout& operator=(const Printout&) = delete;
    const HolderMark& mark() const { return mark_; }

  private:
    HolderMark mark_;
};

}  // namespace tavix
