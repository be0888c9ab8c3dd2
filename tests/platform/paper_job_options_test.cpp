// The options a paper job goes with, worked out from the print dialog's
// choices without a printer page, and the saved options of a printer's
// instance, which go with the job first. Then what the printer is given:
// jobs sent to a queue of the tests' own scheduler (support/private_printer.h)
// put through the printing system's own filter as the scheduler runs it
// (support/print_filter.h), whatever defaults the queue was set up with.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "model/design.h"
#include "platform/paper_delivery.h"
#include "platform/paper_job_options.h"
#include "platform/print_queue.h"
#include "platform/qt_printer_page.h"
#include "support/pdf_pages.h"
#include "support/print_filter.h"
#include "support/private_printer.h"
#include "support/scratch_files.h"

namespace tavix {
namespace {

using Options = std::map<std::string, std::string>;
using Sides = PaperChoices::Sides;

// What the printing system makes of the options: the last value of each.
Options Effective(const JobOptions& options) {
    Options effective;
    for (const auto& [name, value] : options) effective[name] = value;
    return effective;
}

// `options`, and every option that would scale, turn, mirror, move, fold or
// leave out the page at the value that leaves it as it is (the printing
// system's filter, pdftopdf, prints portrait and landscape documents with
// these as without them): every paper job names them, so that neither the
// queue's defaults, nor an instance, nor the dialog decides them.
Options WithThePageAsItIs(Options options) {
    options.insert({{"print-scaling", "none"},
                    {"fit-to-page", "false"},
                    {"fitplot", "false"},
                    {"scaling", "100"},
                    {"natural-scaling", "100"},
                    {"number-up", "1"},
                    {"number-up-layout", "lrtb"},
                    {"booklet", "off"},
                    {"position", "center"},
                    {"orientation-requested", "3"},
                    {"landscape", "false"},
                    {"mirror", "false"},
                    {"MirrorPrint", "False"},
                    {"page-set", "all"},
                    {"page-ranges", "1-"},
                    {"pdfAutoRotate", "true"},
                    {"pdftopdfAutoRotate", "true"}});
    return options;
}

// `options` and the paper named `paper`, as media and as the printer
// description's PageSize and PageRegion.
Options WithPaper(Options options, const std::string& paper) {
    options.insert({{"media", paper}, {"PageSize", paper}, {"PageRegion", paper}});
    return options;
}

// Orientation, sides, copies, collation and paper: every option follows from
// them, and the face is never scaled, turned, mirrored, nor put several on a
// sheet. The collation of copies goes both as the printing system's own
// attribute (multiple-document-handling, which its filters and printers
// read first) and as the printer description's option (Collate).
TEST(PaperJobOptions, FollowTheDialogsChoicesAndTheDocumentsOrientation) {
    struct Row {
        PageOrientation orientation;
        Sides sides;
        int copies;
        bool collate;
        const char* paper;
        Options expected;  // besides the paper and those that leave the page as it is
    };
    const auto portrait = PageOrientation::Portrait;
    const auto landscape = PageOrientation::Landscape;
    const Row rows[] = {
        {portrait, Sides::kOneSided, 1, false, "A4", {{"copies", "1"}, {"sides", "one-sided"}}},
        {landscape, Sides::kOneSided, 1, true, "Letter", {{"copies", "1"}, {"sides", "one-sided"}}},
        // Two-sided as the dialog leaves it turns along the edge the
        // document's orientation asks for; an edge chosen is kept.
        {portrait,
         Sides::kAutomatic,
         1,
         false,
         "A4",
         {{"copies", "1"}, {"sides", "two-sided-long-edge"}}},
        {landscape,
         Sides::kAutomatic,
         1,
         false,
         "A4",
         {{"copies", "1"}, {"sides", "two-sided-short-edge"}}},
        {landscape,
         Sides::kLongEdge,
         1,
         false,
         "A4",
         {{"copies", "1"}, {"sides", "two-sided-long-edge"}}},
        {portrait,
         Sides::kShortEdge,
         1,
         false,
         "A4",
         {{"copies", "1"}, {"sides", "two-sided-short-edge"}}},
        // Copies and their collation, either way, so that neither the
        // printer's saved settings nor its defaults decide.
        {portrait,
         Sides::kOneSided,
         3,
         true,
         "A4",
         {{"copies", "3"},
          {"multiple-document-handling", "separate-documents-collated-copies"},
          {"Collate", "True"},
          {"sides", "one-sided"}}},
        {landscape,
         Sides::kLongEdge,
         2,
         false,
         "A5",
         {{"copies", "2"},
          {"multiple-document-handling", "separate-documents-uncollated-copies"},
          {"Collate", "False"},
          {"sides", "two-sided-long-edge"}}},
        {portrait, Sides::kOneSided, 0, false, "", {{"copies", "1"}, {"sides", "one-sided"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.paper) + ", " + std::to_string(row.copies) + " copies, " +
                     (row.orientation == landscape ? "landscape" : "portrait"));
        PaperChoices choices;
        choices.paper = row.paper;
        choices.copies = row.copies;
        choices.collate = row.collate;
        choices.sides = row.sides;
        const Options expected = WithThePageAsItIs(row.expected);
        EXPECT_EQ(Effective(PaperJobOptions(choices, row.orientation)),
                  *row.paper == '\0' ? expected : WithPaper(expected, row.paper));
    }
}

// The dialog's own options go with the job, but none that would scale,
// turn, mirror, move, multiply, fold or leave out the page (a booklet puts
// two pages on a sheet, shrunk; a page set or range may hold no page of the
// document): the program's own decide those, and the paper.
TEST(PaperJobOptions, KeepTheDialogsOwnOptionsButNoneThatMovesTheFace) {
    PaperChoices choices;
    choices.paper = "A4";
    choices.dialog = {{"job-priority", "10"},
                      {"print-quality", "5"},
                      {"fit-to-page", "true"},
                      {"number-up", "4"},
                      {"Print-Scaling", "fit"},
                      {"scaling", "80"},
                      {"orientation-requested", "4"},
                      {"mirror", "true"},
                      {"MirrorPrint", "True"},
                      {"booklet", "on"},
                      {"ppi", "300"},
                      {"media", "Letter"},
                      {"PageSize", "Letter"},
                      {"page-set", "odd"},
                      {"page-ranges", "2-3"},
                      {"pdfAutoRotate", "false"},
                      {"page-border", "single"}};
    const Options expected = WithPaper(WithThePageAsItIs({{"job-priority", "10"},
                                                          {"print-quality", "5"},
                                                          {"page-border", "single"},
                                                          {"copies", "1"},
                                                          {"sides", "one-sided"}}),
                                       "A4");
    EXPECT_EQ(Effective(PaperJobOptions(choices, PageOrientation::Portrait)), expected);
}

// The paper goes by the dialog's name where the printing system knows it
// (a printer description's name, its own, or a custom size); where the
// dialog named none, or one the printing system has no name for, by the
// page's own size, in the printing system's name for it: the queue's own
// paper never takes its place. The printer description's PageSize and
// PageRegion, which its filter takes before media, go with it.
TEST(PaperJobOptions, NameThePaperOrThePagesOwnSize) {
    struct Row {
        const char* paper;
        double shortMm, longMm;  // the page's
        const char* media;       // null for none
        const char* pageSize;
    };
    const double nan = std::nan("");
    const Row rows[] = {
        {"A4", 210, 297, "A4", "A4"},
        {"Letter", 215.9, 279.4, "Letter", "Letter"},
        {"Custom.200x150mm", 150, 200, "Custom.200x150mm", "Custom.200x150mm"},
        {"na_legal_8.5x14in", 215.9, 355.6, "na_legal_8.5x14in", "Legal"},
        // None, or none the printing system knows.
        {"", 215.9, 279.4, "na_letter_8.5x11in", "Letter"},
        {"Note", 215.9, 279.4, "na_letter_8.5x11in", "Letter"},
        {"A4Small", 210, 297, "iso_a4_210x297mm", "A4"},
        {"", 150.5, 200, "custom_150.5x200mm_150.5x200mm", "Custom.150.5x200mm"},
        // No size to name either.
        {"", 0, 0, nullptr, nullptr},
        {"Note", nan, 279.4, nullptr, nullptr},
        {"", 215.9, 1e300, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("\"") + row.paper + "\", " + std::to_string(row.shortMm) + " x " +
                     std::to_string(row.longMm) + " mm");
        PaperChoices choices;
        choices.paper = row.paper;
        choices.pageShortMm = row.shortMm;
        choices.pageLongMm = row.longMm;
        const Options effective = Effective(PaperJobOptions(choices, PageOrientation::Portrait));
        const auto named = [&effective](const char* option) -> std::optional<std::string> {
            const auto found = effective.find(option);
            if (found == effective.end()) return std::nullopt;
            return found->second;
        };
        const auto wanted = [](const char* value) -> std::optional<std::string> {
            if (value == nullptr) return std::nullopt;
            return std::string(value);
        };
        EXPECT_EQ(named("media"), wanted(row.media));
        EXPECT_EQ(named("PageSize"), wanted(row.pageSize));
        EXPECT_EQ(named("PageRegion"), wanted(row.pageSize));
    }
}

// The print dialog's paper as the program reads it off the printer: its
// name, and the page's own size, short edge first, whichever way the page
// lies and however the paper is defined (Qt's Ledger lies on its long
// edge).
TEST(PaperChoicesOf, TakeThePapersNameAndThePagesOwnSize) {
    struct Row {
        QPageSize size;
        QPageLayout::Orientation orientation;
        const char* paper;
        double shortMm, longMm;
    };
    const Row rows[] = {
        {QPageSize(QPageSize::Letter), QPageLayout::Portrait, "Letter", 215.9, 279.4},
        {QPageSize(QPageSize::A4), QPageLayout::Landscape, "A4", 210, 297},
        {QPageSize(QPageSize::Ledger), QPageLayout::Portrait, "Ledger", 279.4, 431.8},
        {QPageSize(QSizeF(150, 200), QPageSize::Millimeter), QPageLayout::Portrait,
         "Custom.150x200mm", 150, 200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.paper);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        ASSERT_TRUE(printer.setPageSize(row.size));
        printer.setPageOrientation(row.orientation);
        const PaperChoices choices = PaperChoicesOf(printer);
        EXPECT_EQ(choices.paper, row.paper);
        EXPECT_NEAR(choices.pageShortMm, row.shortMm, 0.01);
        EXPECT_NEAR(choices.pageLongMm, row.longMm, 0.01);
    }
}

// An instance's saved options come first: the dialog's and the program's
// replace them, and those that would move the face are left out.
TEST(PaperJobOptions, AnInstancesSavedOptionsComeFirstAndNeverMoveTheFace) {
    PaperChoices choices;
    choices.paper = "Letter";
    choices.dialog = {{"job-priority", "20"}};
    const JobOptions instance = {{"job-priority", "10"},
                                 {"print-quality", "5"},
                                 {"number-up", "4"},
                                 {"fit-to-page", "true"},
                                 {"sides", "two-sided-long-edge"},
                                 {"media", "A4"},
                                 {"output-bin", "top"},
                                 {"booklet", "on"},
                                 {"page-set", "even"},
                                 {"pdftopdfAutoRotate", "false"}};
    const Options expected = WithPaper(WithThePageAsItIs({{"job-priority", "20"},
                                                          {"print-quality", "5"},
                                                          {"output-bin", "top"},
                                                          {"copies", "1"},
                                                          {"sides", "one-sided"}}),
                                       "Letter");
    EXPECT_EQ(Effective(WithInstanceOptions(instance,
                                            PaperJobOptions(choices, PageOrientation::Portrait))),
              expected);
}

// What the printer is given: a job sent to a queue is put through the
// printing system's own filter (pdftopdf) as the scheduler runs it, with
// the job's attributes (the queue's own defaults among them), the queue's
// printer description and the spooled document.

using testing_files::PrivatePrinter;

// A rectangle on paper, in millimetres from the sheet's top-left corner.
struct MmBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

std::ostream& operator<<(std::ostream& out, const MmBox& box) {
    return out << "(" << box.left << ", " << box.top << ") to (" << box.right << ", " << box.bottom
               << ") mm";
}

constexpr double kMmPerInch = 25.4;

// The dark ink of a PDF's first page within `window`, to a fiftieth of a
// millimetre (rendered at 1200 dots per inch); nullopt where there is none.
std::optional<MmBox> InkWithin(const std::string& pdf, const MmBox& window) {
    constexpr int kDpi = 1200;
    const auto pixel = [](double mm) {
        return std::max(0, static_cast<int>(std::floor(mm / kMmPerInch * kDpi)));
    };
    const pdf_pages::PixelArea area{pixel(window.left), pixel(window.top),
                                    pixel(window.right) - pixel(window.left),
                                    pixel(window.bottom) - pixel(window.top)};
    const pdf_pages::Gray image = pdf_pages::Rasterise(pdf, kDpi, &area);
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!image.Dark(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return std::nullopt;
    constexpr double kMm = kMmPerInch / kDpi;
    return MmBox{(area.left + left) * kMm, (area.top + top) * kMm, (area.left + right + 1) * kMm,
                 (area.top + bottom + 1) * kMm};
}

MmBox Grown(const MmBox& box, double mm) {
    return {box.left - mm, box.top - mm, box.right + mm, box.bottom + mm};
}

// A document the program draws on Letter paper, portrait or landscape: two
// marks of its own, a square near the top-left and a bar further in, so
// that a page moved, scaled, turned or mirrored moves them. Its marks are
// measured on its own page.
struct Drawing {
    PageOrientation orientation = PageOrientation::Portrait;
    std::string pdf;     // the bytes
    double widthMm = 0;  // of its page, as drawn
    std::vector<MmBox> marks;
};

Drawing Draw(const std::string& path, PageOrientation orientation) {
    Drawing drawing;
    drawing.orientation = orientation;
    {
        QtPrinterPage page(QString::fromStdString(path), QPageSize::Letter);
        page.SetOrientation(orientation);
        const auto mm = [](double millimetres) {
            return static_cast<float>(millimetres * kPageUnitsPerMm);
        };
        page.FilledBox(mm(20), mm(25), mm(40), mm(45), kBlack);
        page.FilledBox(mm(110), mm(140), mm(140), mm(148), kBlack);
        page.EndDocument();
        if (page.Failed()) return drawing;
    }
    drawing.pdf = testing_files::ReadBytes(path);
    drawing.widthMm = pdf_pages::PageSizePoints(path).first * kMmPerInch / 72;
    constexpr int kCoarseDpi = 50;
    const pdf_pages::Gray coarse = pdf_pages::Rasterise(path, kCoarseDpi);
    for (const pdf_pages::Blob& blob : pdf_pages::Blobs(coarse, kMmPerInch / kCoarseDpi)) {
        const double mm = kMmPerInch / kCoarseDpi;
        const MmBox rough{blob.left * mm, blob.top * mm, (blob.right + 1) * mm,
                          (blob.bottom + 1) * mm};
        if (const std::optional<MmBox> fine = InkWithin(path, Grown(rough, 1))) {
            drawing.marks.push_back(*fine);
        }
    }
    return drawing;
}

// Where a mark of the drawing belongs on the printer's sheet: where it was
// drawn on a portrait page; a landscape page goes onto the portrait sheet
// turned a quarter anticlockwise (the tests' printer description turns
// landscape pages so, *LandscapeOrientation: Plus90), its top along the
// sheet's left edge.
MmBox OnTheSheet(const Drawing& drawing, const MmBox& mark) {
    if (drawing.orientation == PageOrientation::Portrait) return mark;
    return {mark.top, drawing.widthMm - mark.right, mark.bottom, drawing.widthMm - mark.left};
}

// Letter, portrait, in points.
constexpr double kLetterWidthPt = 612;
constexpr double kLetterHeightPt = 792;
// How far a mark may come out from where it was drawn.
constexpr double kPlaceToleranceMm = 0.05;

// What is wrong with the printer's document `printed` of the drawing:
// nothing (empty) where it is one page of Letter with every mark of the
// drawing where it belongs, at its size.
std::string WhatIsWrong(const std::string& printed, const Drawing& drawing) {
    const int pages = pdf_pages::PageCount(printed);
    if (pages != 1) return std::to_string(pages) + " pages";
    const auto [across, down] = pdf_pages::PageSizePoints(printed);
    if (std::abs(across - kLetterWidthPt) > 1 || std::abs(down - kLetterHeightPt) > 1) {
        return "a sheet of " + std::to_string(across) + " x " + std::to_string(down) + " pt";
    }
    std::string wrong;
    for (const MmBox& mark : drawing.marks) {
        const MmBox wanted = OnTheSheet(drawing, mark);
        const std::optional<MmBox> found = InkWithin(printed, Grown(wanted, 2));
        std::ostringstream text;
        if (!found) {
            text << "nothing near " << wanted << "; ";
        } else if (std::abs(found->left - wanted.left) > kPlaceToleranceMm ||
                   std::abs(found->top - wanted.top) > kPlaceToleranceMm ||
                   std::abs(found->right - wanted.right) > kPlaceToleranceMm ||
                   std::abs(found->bottom - wanted.bottom) > kPlaceToleranceMm) {
            text << "a mark at " << *found << " instead of " << wanted << "; ";
        }
        wrong += text.str();
    }
    return wrong;
}

// Jobs sent to the tests' queue and what the printer is given of them.
class ThroughTheFilter : public testing::Test {
  protected:
    void SetUp() override {
        TAVIX_START_PRIVATE_PRINTER(queue);
        TAVIX_REQUIRE_PRINT_FILTER();
        for (const PageOrientation orientation :
             {PageOrientation::Portrait, PageOrientation::Landscape}) {
            const bool portrait = orientation == PageOrientation::Portrait;
            drawings.push_back(
                Draw(folder.File(portrait ? "portrait.pdf" : "landscape.pdf"), orientation));
            ASSERT_FALSE(drawings.back().pdf.empty());
            ASSERT_EQ(drawings.back().marks.size(), 2u);
        }
    }

    // Sends each drawing as a paper job with the options of `choices`, and
    // says what is wrong with what the printer is given of each ("portrait:
    // 0 pages"); empty where nothing is.
    std::string SendAndPrint(const PaperChoices& choices) {
        std::string wrong;
        for (const Drawing& drawing : drawings) {
            const bool portrait = drawing.orientation == PageOrientation::Portrait;
            const std::string name = portrait ? "portrait" : "landscape";
            const PaperJobResult sent =
                SendToPrinter({PrivatePrinter::kQueue, name, drawing.pdf,
                               PaperJobOptions(choices, drawing.orientation)});
            if (!sent.ok) return name + ": not sent: " + sent.reason;
            const std::vector<PrivatePrinter::Job> jobs = queue.Jobs();
            if (jobs.empty()) return name + ": no job";
            const std::unique_ptr<ipp_t, decltype(&ippDelete)> attributes(
                queue.JobAttributes(jobs.back().id), &ippDelete);
            if (!attributes) return name + ": the job's attributes could not be read";
            const testing_files::FilterArguments arguments = testing_files::SchedulerArguments(
                attributes.get(), testing_files::ReadBytes(queue.PrinterDescription()));
            const testing_files::FilterRun run = testing_files::RunPrintFilter(
                testing_files::kPdfToPdf, arguments, queue.PrinterDescription(),
                queue.SpooledDocument(jobs.back().id), "application/vnd.cups-pdf");
            if (!run.ended) return name + ": the filter failed: " + run.why;
            const std::string printed = folder.File(name + "-printed.pdf");
            testing_files::WriteBytes(printed, run.output);
            const std::string what = WhatIsWrong(printed, drawing);
            if (!what.empty()) {
                wrong += name + ": " + what + " (options: " + arguments.options + ")\n";
            }
        }
        return wrong;
    }

    PrivatePrinter queue;
    pdf_pages::PdfFolder folder;
    std::vector<Drawing> drawings;
};

// Letter, as the print dialog names it and as the document is drawn: the
// queue's own paper is A4.
PaperChoices LetterChoices() {
    PaperChoices choices;
    choices.paper = "Letter";
    choices.pageShortMm = 215.9;
    choices.pageLongMm = 279.4;
    return choices;
}

// The queue's own default of any option the filter reads, set to a value
// that would move, turn, scale, leave out or multiply the page, never
// reaches the face: a portrait and a landscape face come out one page of
// the dialog's paper, every mark where it was drawn and at its size. (The
// filter also reads some options only where others leave them a say, or
// only for queues without a printer description: those rows show the
// options the job names are enough.) The queue may still frame the page or
// label it (page-border, page-label): what it adds leaves the face as it
// was.
TEST_F(ThroughTheFilter, AQueuesOwnDefaultsNeverMoveNorDropTheFace) {
    struct Row {
        const char* option;  // empty for none
        const char* queueDefault;
    };
    const Row rows[] = {
        {"", ""},
        // Which pages print.
        {"page-set", "even"},
        {"page-ranges", "2"},
        // The paper.
        {"media", "A4"},
        {"PageSize", "A4"},
        {"PageRegion", "A4"},
        {"media-size", "iso_a4_210x297mm"},
        {"MediaSize", "A4"},
        {"page-size", "A4"},
        // A landscape page turned onto the sheet.
        {"pdfAutoRotate", "false"},
        {"pdftopdfAutoRotate", "false"},
        {"landscape", "true"},
        {"orientation-requested", "6"},
        // Scaling to the sheet.
        {"print-scaling", "fit"},
        {"fitplot", "true"},
        {"fit-to-page", "true"},
        {"fill", "true"},
        {"crop-to-fit", "true"},
        {"ipp-attribute-fidelity", "true"},
        {"page-left", "144"},
        {"page-right", "144"},
        {"page-top", "144"},
        {"page-bottom", "144"},
        {"media-left-margin", "5000"},
        {"media-right-margin", "5000"},
        {"media-top-margin", "5000"},
        {"media-bottom-margin", "5000"},
        // Several pages on a sheet, and where the page goes.
        {"number-up", "2"},
        {"number-up-layout", "btrl"},
        {"booklet", "on"},
        {"booklet-signature", "4"},
        {"position", "bottom-right"},
        {"mirror", "true"},
        {"MirrorPrint", "True"},
        // Copies, their order and sides.
        {"copies", "2"},
        {"Collate", "True"},
        {"multiple-document-handling", "separate-documents-uncollated-copies"},
        {"sheet-collate", "uncollated"},
        {"sides", "two-sided-short-edge"},
        {"Duplex", "DuplexTumble"},
        {"OutputOrder", "Reverse"},
        {"output-order", "reverse-order"},
        {"page-delivery", "reverse-order"},
        // What the queue adds around the page.
        {"page-border", "double-thick"},
        {"page-label", "Internal"},
        // What the filter writes besides the page.
        {"emit-jcl", "false"},
        {"page-logging", "on"},
        {"pdftopdf-form-flattening", "external"},
    };
    for (const Row& row : rows) {
        const std::string option = row.option;
        SCOPED_TRACE(option.empty() ? std::string("no default")
                                    : option + "-default=" + row.queueDefault);
        if (!option.empty()) {
            ASSERT_TRUE(
                queue.SetQueueDefaults(PrivatePrinter::kQueue, {{option, row.queueDefault}}));
        }
        EXPECT_EQ(SendAndPrint(LetterChoices()), "");
        if (!option.empty()) {
            ASSERT_TRUE(queue.RemoveQueueDefaults(PrivatePrinter::kQueue, {option}));
        }
    }
}

// A job whose dialog named no paper, or one the printing system has no name
// for ("Note", of Letter's size), names the page's own size: the queue's
// own paper (A4) never takes its place.
TEST_F(ThroughTheFilter, AJobWithoutAPaperTheQueueKnowsNamesThePagesOwnSize) {
    for (const char* paper : {"Letter", "", "Note"}) {
        SCOPED_TRACE(std::string("the dialog's paper \"") + paper + "\"");
        PaperChoices choices = LetterChoices();
        choices.paper = paper;
        EXPECT_EQ(SendAndPrint(choices), "");
    }
}

}  // namespace
}  // namespace tavix
