#include "platform/paper_job_options.h"

#include <cups/cups.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>

namespace tavix {

namespace {

// An option that would change the size, the place, the turn, the count or
// the presence of the printed page, and the value that leaves the page as
// it is.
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
// not name, and a queue set up to mirror, turn, fit, fold or leave out the
// page would do so to the face. With the paper (PaperJobOptions) these are
// every option of the filter that could; the filter's other options leave
// the page where it is, as the tests show through the filter itself: those
// it reads only where print-scaling is not named (fill, crop-to-fit,
// ipp-attribute-fidelity) or only for a queue without a printer description
// (media-size, page-size), margins that no scaling uses, the order and
// collation of pages and copies, sides, and a frame or a label the queue
// adds around the page (page-border, page-label).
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
    // The whole document: a page left out of the set or the ranges is not
    // printed at all, and the job still completes.
    {"page-set", "all"},
    {"page-ranges", "1-"},
    // The filter's own turn of a landscape page onto a portrait sheet, which
    // either name turns off.
    {"pdfAutoRotate", "true"},
    {"pdftopdfAutoRotate", "true"},
};

bool SameName(std::string_view option, const char* name) {
    return option.size() == std::strlen(name) &&
           ::strncasecmp(option.data(), name, option.size()) == 0;
}

// Millimetres as the printing system writes them in a size's name: at most
// two decimals, none trailing.
std::string Millimetres(double mm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", mm);
    std::string written = text;
    written.erase(written.find_last_not_of('0') + 1);
    if (written.back() == '.') written.pop_back();
    return written;
}

// The paper as the job names it: media, and the printer description's
// PageSize and PageRegion, which the filter takes before media.
struct PaperNames {
    std::string media;
    std::string pageSize;
};

// The dialog's paper where the printing system knows its name (a printer
// description's, or the printing system's own); else the page's own size
// in the printing system's name for it, the standard size within half a
// millimetre or a custom one; none where neither is known. The dialog lists
// a queue's papers by its printer description's own names, which PageSize
// and PageRegion take.
std::optional<PaperNames> PaperNamesOf(const PaperChoices& choices) {
    const std::string& paper = choices.paper;
    if (!paper.empty()) {
        if (pwgMediaForPPD(paper.c_str()) != nullptr) return PaperNames{paper, paper};
        const pwg_media_t* named = pwgMediaForPWG(paper.c_str());
        if (named == nullptr) named = pwgMediaForLegacy(paper.c_str());
        if (named != nullptr && named->ppd != nullptr) return PaperNames{paper, named->ppd};
    }
    const double shortMm = choices.pageShortMm, longMm = choices.pageLongMm;
    // Within what a sheet of paper can be: 1 mm to 100 m.
    const auto sane = [](double mm) { return std::isfinite(mm) && mm >= 1 && mm <= 100000; };
    if (!sane(shortMm) || !sane(longMm)) return std::nullopt;
    const pwg_media_t* own = pwgMediaForSize(static_cast<int>(std::lround(shortMm * 100)),
                                             static_cast<int>(std::lround(longMm * 100)));
    if (own == nullptr) return std::nullopt;
    const bool standard = std::strncmp(own->pwg, "custom_", 7) != 0 && own->ppd != nullptr;
    return PaperNames{
        own->pwg, standard ? std::string(own->ppd)
                           : "Custom." + Millimetres(shortMm) + "x" + Millimetres(longMm) + "mm"};
}

void AddWithout(const JobOptions& from, JobOptions& to) {
    for (const auto& option : from) {
        if (!MovesThePrintout(option.first)) to.push_back(option);
    }
}

}  // namespace

bool MovesThePrintout(std::string_view option) {
    return std::any_of(std::begin(kMovingOptions), std::end(kMovingOptions),
                       [&](const MovingOption& moving) { return SameName(option, moving.name); });
}

JobOptions PaperJobOptions(const PaperChoices& choices, PageOrientation orientation) {
    JobOptions options;
    AddWithout(choices.dialog, options);
    if (const std::optional<PaperNames> paper = PaperNamesOf(choices)) {
        options.emplace_back("media", paper->media);
        options.emplace_back("PageSize", paper->pageSize);
        options.emplace_back("PageRegion", paper->pageSize);
    }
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
