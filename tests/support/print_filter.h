// The printing system's own filter run on a job of the tests' scheduler
// (support/private_printer.h) as the scheduler itself would run it: the
// filter that every PDF job of a queue with a printer description passes
// through first (cups-filters' pdftopdf), with the job's options as the
// scheduler makes them of the job's attributes (the queue's own defaults
// among them, which the scheduler gave the job), the queue's printer
// description and the spooled document. What it writes is what the printer
// is given.
//
// A test that needs it starts with TAVIX_REQUIRE_PRINT_FILTER: where the
// filter is not installed the test fails, saying so, under scripts/test
// (which names the scheduler in TAVIX_TEST_SCHEDULER and installs the
// package cups-filters); run by hand, it is skipped.
#pragma once

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/scratch_files.h"

extern char** environ;

namespace tavix::testing_files {

// Where Debian's cups-filters puts the filter.
inline constexpr const char* kPdfToPdf = "/usr/lib/cups/filter/pdftopdf";

// Whether a test may skip where the filter is missing: only where the
// tests are run by hand.
inline bool PrintFilterMaySkip() {
    return std::getenv("TAVIX_TEST_SCHEDULER") == nullptr;
}

// What the scheduler hands a filter of the job besides the document: the
// queue's name (argument 0 and PRINTER) and the job's number, user, title,
// copies and options (arguments 1 to 5).
struct FilterArguments {
    std::string printer;
    std::string job;
    std::string user;
    std::string title;
    std::string copies = "1";
    std::string options;
};

namespace print_filter_detail {

inline std::string Text(ipp_attribute_t* a, int i = 0) {
    const char* text = ippGetString(a, i, nullptr);
    return text != nullptr ? text : "";
}

// A text value as the scheduler writes it: spaces, quotes and backslashes
// behind a backslash.
inline void AppendEscaped(std::string& out, const std::string& text) {
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\' || c == '\'' || c == '"') out += '\\';
        out += c;
    }
}

// The paper sizes of a printer description (*PaperDimension), in hundredths
// of a millimetre, and whether it has the usual two-sided option (*Duplex
// with None, DuplexNoTumble and DuplexTumble): what the scheduler's cache of
// the description maps the job's media and sides to.
struct Description {
    struct Size {
        std::string name;
        int width = 0;
        int length = 0;
    };
    std::vector<Size> sizes;
    bool duplex = false;
};

inline Description DescriptionOf(const std::string& ppd) {
    Description description;
    std::size_t at = 0;
    while (at < ppd.size()) {
        std::size_t end = ppd.find('\n', at);
        if (end == std::string::npos) end = ppd.size();
        const std::string line = ppd.substr(at, end - at);
        at = end + 1;
        constexpr std::string_view kDimension = "*PaperDimension ";
        if (line.starts_with(kDimension)) {
            const std::size_t nameEnd = line.find_first_of("/:", kDimension.size());
            const std::size_t quote = line.find('"');
            if (nameEnd == std::string::npos || quote == std::string::npos) continue;
            double width = 0, length = 0;
            if (std::sscanf(line.c_str() + quote + 1, "%lf %lf", &width, &length) != 2) continue;
            description.sizes.push_back(
                {line.substr(kDimension.size(), nameEnd - kDimension.size()),
                 static_cast<int>(width * 2540 / 72 + 0.5),
                 static_cast<int>(length * 2540 / 72 + 0.5)});
        }
        if (line.starts_with("*OpenUI *Duplex")) description.duplex = true;
    }
    return description;
}

// The description's paper the scheduler names PageSize for the job's media
// (its cache's page size look-up): the size of that name, else of the
// media's dimensions within 5 points; empty where none fits.
inline std::string PageSizeFor(ipp_t* job, const Description& description) {
    ipp_attribute_t* media = ippFindAttribute(job, "media", IPP_TAG_ZERO);
    if (media != nullptr &&
        (ippGetValueTag(media) == IPP_TAG_NAME || ippGetValueTag(media) == IPP_TAG_KEYWORD)) {
        const std::string name = Text(media);
        for (const Description::Size& size : description.sizes) {
            const pwg_media_t* known = pwgMediaForPPD(size.name.c_str());
            if (::strcasecmp(name.c_str(), size.name.c_str()) == 0 ||
                (known != nullptr && ::strcasecmp(name.c_str(), known->pwg) == 0)) {
                return size.name;
            }
        }
    }
    pwg_size_t wanted{};
    int marginsSet = 0;
    if (!pwgInitSize(&wanted, job, &marginsSet)) return "";
    for (const Description::Size& size : description.sizes) {
        if (std::abs(size.width - wanted.width) < 176 &&
            std::abs(size.length - wanted.length) < 176) {
            return size.name;
        }
    }
    return "";
}

inline std::string ValueText(ipp_attribute_t* a, int i) {
    std::string out;
    switch (ippGetValueTag(a)) {
        case IPP_TAG_INTEGER:
        case IPP_TAG_ENUM:
            return std::to_string(ippGetInteger(a, i));
        case IPP_TAG_RANGE: {
            int upper = 0;
            const int lower = ippGetRange(a, i, &upper);
            return lower == upper ? std::to_string(lower)
                                  : std::to_string(lower) + "-" + std::to_string(upper);
        }
        case IPP_TAG_RESOLUTION: {
            ipp_res_t units = IPP_RES_PER_INCH;
            int y = 0;
            const int x = ippGetResolution(a, i, &y, &units);
            return std::to_string(x) + "x" + std::to_string(y) +
                   (units == IPP_RES_PER_INCH ? "dpi" : "dpcm");
        }
        case IPP_TAG_STRING: {
            int length = 0;
            const auto* data = static_cast<const unsigned char*>(ippGetOctetString(a, i, &length));
            // The scheduler looks at the first byte for one that is no
            // text, and writes the whole value in hexadecimal then.
            if (length > 0 && (data[0] < 0x20 || data[0] == 0x7f)) {
                out += '<';
                for (int k = 0; k < length; ++k) {
                    char hex[3];
                    std::snprintf(hex, sizeof hex, "%02X", data[k]);
                    out += hex;
                }
                out += '>';
            } else {
                AppendEscaped(out, std::string(reinterpret_cast<const char*>(data),
                                               static_cast<std::size_t>(std::max(length, 0))));
            }
            return out;
        }
        case IPP_TAG_TEXT:
        case IPP_TAG_NAME:
        case IPP_TAG_KEYWORD:
        case IPP_TAG_CHARSET:
        case IPP_TAG_LANGUAGE:
        case IPP_TAG_URI:
            AppendEscaped(out, Text(a, i));
            return out;
        default:
            return out;
    }
}

}  // namespace print_filter_detail

// A job's arguments for its filters, made of its attributes (as
// PrivatePrinter::JobAttributes reads them back, the queue's own defaults
// among them) and the queue's printer description as the CUPS 2.4
// scheduler makes them (get_options in scheduler/job.c): the job's
// attributes but a few of its own bookkeeping, each "name=value" (values
// joined by commas, a boolean as "name" or "noname"), then the options the
// description maps them to: cupsPrintQuality for print-quality, PageSize for
// the media where the job names no PageSize or PageRegion, the two-sided
// option for sides where the job names none, and OutputOrder for
// page-delivery. (The tests' description has no input slots, media types,
// output bins, finishings or presets, which the scheduler maps too.)
inline FilterArguments SchedulerArguments(ipp_t* job, const std::string& ppd) {
    namespace detail = print_filter_detail;
    FilterArguments arguments;
    std::string& options = arguments.options;
    const auto add = [&options](const std::string& option) {
        if (!options.empty()) options += ' ';
        options += option;
    };
    const std::vector<std::string> kOwnJobAttributes = {
        "job-account-id", "job-accounting-user-id",  "job-authorization-uri",
        "job-billing",    "job-impressions",         "job-originating-host-name",
        "job-password",   "job-password-encryption", "job-uuid"};
    for (ipp_attribute_t* a = ippFirstAttribute(job); a != nullptr; a = ippNextAttribute(job)) {
        if (ippGetName(a) == nullptr) continue;
        const std::string name = ippGetName(a);
        const ipp_tag_t tag = ippGetValueTag(a);
        if (name == "job-id" && tag == IPP_TAG_INTEGER) {
            arguments.job = std::to_string(ippGetInteger(a, 0));
        }
        if (name == "job-originating-user-name") arguments.user = detail::Text(a);
        if (name == "job-printer-uri") {
            const std::string uri = detail::Text(a);
            arguments.printer = uri.substr(uri.find_last_of('/') + 1);
        }
        if (name == "copies" && tag == IPP_TAG_INTEGER) {
            arguments.copies = std::to_string(ippGetInteger(a, 0));
            continue;
        }
        if (name == "job-name" && tag == IPP_TAG_NAME) {
            arguments.title = detail::Text(a);
            continue;
        }
        if (ippGetGroupTag(a) != IPP_TAG_JOB) continue;
        if (tag == IPP_TAG_NOVALUE || tag == IPP_TAG_MIMETYPE || tag == IPP_TAG_NAMELANG ||
            tag == IPP_TAG_TEXTLANG ||
            (tag == IPP_TAG_URI && name != "job-uuid" && name != "job-authorization-uri") ||
            tag == IPP_TAG_URISCHEME || tag == IPP_TAG_BEGIN_COLLECTION) {
            continue;
        }
        if (name == "job-hold-until" || name == "job-id" || name == "job-k-octets" ||
            name == "job-media-sheets" || name == "job-media-sheets-completed" ||
            name == "job-state" || name == "job-state-reasons") {
            continue;
        }
        if (name.starts_with("job-") &&
            std::find(kOwnJobAttributes.begin(), kOwnJobAttributes.end(), name) ==
                kOwnJobAttributes.end()) {
            continue;
        }
        std::string option;
        if (tag != IPP_TAG_BOOLEAN) option = name + "=";
        for (int i = 0; i < ippGetCount(a); ++i) {
            if (i > 0) option += ',';
            if (tag == IPP_TAG_BOOLEAN) {
                option += (ippGetBoolean(a, i) ? "" : "no") + name;
            } else {
                option += detail::ValueText(a, i);
            }
        }
        add(option);
    }

    const detail::Description description = detail::DescriptionOf(ppd);
    const auto has = [job](const char* name) {
        return ippFindAttribute(job, name, IPP_TAG_ZERO) != nullptr;
    };
    if (ipp_attribute_t* quality = ippFindAttribute(job, "print-quality", IPP_TAG_ENUM)) {
        const int value = ippGetInteger(quality, 0);
        if (value >= IPP_QUALITY_DRAFT && value <= IPP_QUALITY_HIGH) {
            static const char* const kQualities[] = {"Draft", "Normal", "High"};
            add(std::string("cupsPrintQuality=") + kQualities[value - IPP_QUALITY_DRAFT]);
        }
    }
    if (!has("PageRegion") && !has("PageSize")) {
        const std::string size = detail::PageSizeFor(job, description);
        if (!size.empty()) {
            add("PageSize=" + size);
            if (!has("media")) add("media=" + size);
        }
    }
    if (description.duplex && !has("Duplex")) {
        if (ipp_attribute_t* sides = ippFindAttribute(job, "sides", IPP_TAG_KEYWORD)) {
            const std::string value = detail::Text(sides);
            if (value == "one-sided") add("Duplex=None");
            if (value == "two-sided-long-edge") add("Duplex=DuplexNoTumble");
            if (value == "two-sided-short-edge") add("Duplex=DuplexTumble");
        }
    }
    if (ipp_attribute_t* delivery = ippFindAttribute(job, "page-delivery", IPP_TAG_KEYWORD);
        delivery != nullptr && !has("outputorder")) {
        const std::string value = detail::Text(delivery);
        if (value.starts_with("same-order")) add("OutputOrder=Normal");
        if (value.starts_with("reverse-order")) add("OutputOrder=Reverse");
    }
    return arguments;
}

// What a filter run made: its output (empty where it wrote none) and, where
// it did not end well, why.
struct FilterRun {
    bool ended = false;  // it ended with status 0
    std::string output;
    std::string why;
};

// Runs the filter `filter` on the document `document` as the scheduler
// runs the first filter of a PDF job of a queue with the printer
// description `ppd` (the PPD environment variable) whose printer takes the
// type `finalType`: its arguments, the document named as the last one, and
// the environment the filter reads. Its output and messages go to files in
// a scratch folder of its own, which is also its temporary folder; a filter
// still running after a minute is ended.
inline FilterRun RunPrintFilter(const std::string& filter, const FilterArguments& arguments,
                                const std::string& ppd, const std::string& document,
                                const std::string& finalType) {
    FilterRun run;
    TempFolder scratch;
    const std::string output = scratch / "output";
    const std::string messages = scratch / "messages";
    const std::vector<std::string> argv = {arguments.printer, arguments.job,    arguments.user,
                                           arguments.title,   arguments.copies, arguments.options,
                                           document};
    const std::vector<std::string> env = {"PATH=/usr/bin:/bin",
                                          "PPD=" + ppd,
                                          "CONTENT_TYPE=application/pdf",
                                          "FINAL_CONTENT_TYPE=" + finalType,
                                          "PRINTER=" + arguments.printer,
                                          "DEVICE_URI=file:///dev/null",
                                          "CHARSET=utf-8",
                                          "LANG=C",
                                          "HOME=" + scratch.path(),
                                          "TMPDIR=" + scratch.path()};
    std::vector<char*> argvPointers, envPointers;
    for (const std::string& a : argv) argvPointers.push_back(const_cast<char*>(a.c_str()));
    argvPointers.push_back(nullptr);
    for (const std::string& e : env) envPointers.push_back(const_cast<char*>(e.c_str()));
    envPointers.push_back(nullptr);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = ::open(messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out < 0 || err < 0 || in < 0) {
        run.why = std::string("its files could not be made: ") + std::strerror(errno);
        for (const int fd : {out, err, in}) {
            if (fd >= 0) ::close(fd);
        }
        return run;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only calls that are safe between fork and exec in a program with
        // threads.
        if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
        ::execve(filter.c_str(), argvPointers.data(), envPointers.data());
        ::_exit(127);
    }
    ::close(out);
    ::close(err);
    ::close(in);
    if (pid < 0) {
        run.why = std::string("it could not be started: ") + std::strerror(errno);
        return run;
    }
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    pid_t ended = 0;
    while (std::chrono::steady_clock::now() < until) {
        ended = ::waitpid(pid, &status, WNOHANG);
        if (ended != 0 && !(ended < 0 && errno == EINTR)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended < 0) {
        run.why = std::string("it could not be waited for: ") + std::strerror(errno);
    } else if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        run.why = "it was still running after a minute";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.why = "it ended with status " + std::to_string(status);
    }
    run.ended = run.why.empty();
    run.output = ReadBytes(output);
    if (!run.ended) run.why += ": " + ReadBytes(messages);
    return run;
}

}  // namespace tavix::testing_files

// In a test: the printing system's filter must be installed; where it is
// not the test fails saying so, or is skipped where the tests are run by
// hand (PrintFilterMaySkip).
#define TAVIX_REQUIRE_PRINT_FILTER()                                                               \
    do {                                                                                           \
        if (::access(tavix::testing_files::kPdfToPdf, X_OK) != 0) {                                \
            if (tavix::testing_files::PrintFilterMaySkip()) {                                      \
                GTEST_SKIP() << "the printing system's filter " << tavix::testing_files::kPdfToPdf \
                             << " is not installed (package cups-filters)";                        \
            }                                                                                      \
            FAIL() << "the printing system's filter " << tavix::testing_files::kPdfToPdf           \
                   << " is not installed (package cups-filters, in scripts/packages.txt)";         \
        }                                                                                          \
    } while (false)
