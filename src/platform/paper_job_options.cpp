#include "platform/paper_job_options.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace tavix {

namespace {

// An option that would change the size or the place of what is printed,
// and the value that leaves the page as it is.
struct MovingOption {
    const char* name;
    // Checked through the printing system's own filter (pdftopdf) on
    // portrait and landscape documents: the page comes out as with no such
    // option at all. None for the resolution of a picture, which no value
    // leaves as it is and which does nothing to a PDF document.
    const char* neutral;
};

// Every paper job names each of these at its neutral value: the printing
// system gives a job the queue's own default for every option the job does
// not name, and a queue set up to mirror, turn, fit or fold the page would
// do so to the face.
constexpr MovingOption kMovingOptions[] = {
    // Page units are millimetres on paper: the page is never fitted to the
    // printable area nor scaled.
    {"print-scaling", "none"},
    {"fit-to-page", "false"},
    {"fitplot", "false"},
    {"scaling", "100"},
    {"natural-scaling", "100"},
    {"ppi", nullptr},
    // One page a sheet, where the page puts it; a booklet puts two pages on
    // a sheet, shrunk.
    {"number-up", "1"},
    {"number-up-layout", "lrtb"},
    {"booklet", "off"},
    {"position", "center"},
    // Portrait turns neither a portrait nor a landscape document: the
    // filter puts a landscape page on the sheet as it would with no
    // orientation named.
    {"orientation-requested", "3"},
    {"landscape", "false"},
    {"mirror", "false"},
    // The printer description's own mirror, which a printer's page of the
    // print dialog may offer and the filter takes before "mirror".
    {"MirrorPrint", "False"},
};

void AddWithout(const JobOptions& from, JobOptions& to) {
    for (const auto& option : from) {
        if (!MovesThePrintout(option.first)) to.push_back(option);
    }
}

}  // namespace

bool MovesThePrintout(std::string_view option) {
    return std::any_of(std::begin(kMovingOptions), std::end(kMovingOptions),
                       [&](const MovingOption& moving) {
                           return option.size() == std::strlen(moving.name) &&
                                  ::strncasecmp(option.data(), moving.name, option.size()) == 0;
                       });
}

JobOptions PaperJobOptions(const PaperChoices& choices, PageOrientation orientation) {
    JobOptions options;
    AddWithout(choices.dialog, options);
    if (!choices.paper.empty()) options.emplace_back("media", choices.paper);
    const int copies = std::max(1, choices.copies);
    options.emplace_back("copies", std::to_string(copies));
    if (copies > 1) {
        // The order of the copies, in the printing system's own attribute,
        // which its filters and the printers read before anything else (and
        // which the queue's default would otherwise give the job), and in
        // the printer description's option, which a printer's driver reads.
        options.emplace_back("multiple-document-handling",
                             choices.collate ? "separate-documents-collated-copies"
                                             : "separate-documents-uncollated-copies");
        options.emplace_back("Collate", choices.collate ? "True" : "False");
    }
    const bool landscape = orientation == PageOrientation::Landscape;
    switch (choices.sides) {
        case PaperChoices::Sides::kOneSided:
            options.emplace_back("sides", "one-sided");
            break;
        case PaperChoices::Sides::kAutomatic:
            options.emplace_back("sides",
                                 landscape ? "two-sided-short-edge" : "two-sided-long-edge");
            break;
        case PaperChoices::Sides::kLongEdge:
            options.emplace_back("sides", "two-sided-long-edge");
            break;
        case PaperChoices::Sides::kShortEdge:
            options.emplace_back("sides", "two-sided-short-edge");
            break;
    }
    for (const MovingOption& moving : kMovingOptions) {
        if (moving.neutral != nullptr) options.emplace_back(moving.name, moving.neutral);
    }
    return options;
}

JobOptions WithInstanceOptions(const JobOptions& instance, const JobOptions& job) {
    JobOptions options;
    AddWithout(instance, options);
    options.insert(options.end(), job.begin(), job.end());
    return options;
}

}  // namespace tavix
