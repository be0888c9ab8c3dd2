// The options a paper job goes with, worked out from the print dialog's
// choices without a printer page, and the saved options of a printer's
// instance, which go with the job first.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/paper_job_options.h"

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

// `options`, and every option that would scale, turn, mirror, move or fold
// the page at the value that leaves it as it is (the printing system's
// filter, pdftopdf, prints portrait and landscape documents with these as
// without them): every paper job names them, so that neither the queue's
// defaults, nor an instance, nor the dialog decides them.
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
                    {"MirrorPrint", "False"}});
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
        Options expected;  // besides those that leave the page as it is
    };
    const auto portrait = PageOrientation::Portrait;
    const auto landscape = PageOrientation::Landscape;
    const Row rows[] = {
        {portrait,
         Sides::kOneSided,
         1,
         false,
         "A4",
         {{"media", "A4"}, {"copies", "1"}, {"sides", "one-sided"}}},
        {landscape,
         Sides::kOneSided,
         1,
         true,
         "Letter",
         {{"media", "Letter"}, {"copies", "1"}, {"sides", "one-sided"}}},
        // Two-sided as the dialog leaves it turns along the edge the
        // document's orientation asks for; an edge chosen is kept.
        {portrait,
         Sides::kAutomatic,
         1,
         false,
         "A4",
         {{"media", "A4"}, {"copies", "1"}, {"sides", "two-sided-long-edge"}}},
        {landscape,
         Sides::kAutomatic,
         1,
         false,
         "A4",
         {{"media", "A4"}, {"copies", "1"}, {"sides", "two-sided-short-edge"}}},
        {landscape,
         Sides::kLongEdge,
         1,
         false,
         "A4",
         {{"media", "A4"}, {"copies", "1"}, {"sides", "two-sided-long-edge"}}},
        {portrait,
         Sides::kShortEdge,
         1,
         false,
         "A4",
         {{"media", "A4"}, {"copies", "1"}, {"sides", "two-sided-short-edge"}}},
        // Copies and their collation, either way, so that neither the
        // printer's saved settings nor its defaults decide.
        {portrait,
         Sides::kOneSided,
         3,
         true,
         "A4",
         {{"media", "A4"},
          {"copies", "3"},
          {"multiple-document-handling", "separate-documents-collated-copies"},
          {"Collate", "True"},
          {"sides", "one-sided"}}},
        {landscape,
         Sides::kLongEdge,
         2,
         false,
         "A5",
         {{"media", "A5"},
          {"copies", "2"},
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
        EXPECT_EQ(Effective(PaperJobOptions(choices, row.orientation)),
                  WithThePageAsItIs(row.expected));
    }
}

// The dialog's own options go with the job, but none that would scale,
// turn, mirror, move, multiply or fold the page (a booklet puts two pages
// on a sheet, shrunk): the program's own decide those.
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
                      {"page-border", "single"}};
    const Options expected = WithThePageAsItIs({{"job-priority", "10"},
                                                {"print-quality", "5"},
                                                {"page-border", "single"},
                                                {"media", "A4"},
                                                {"copies", "1"},
                                                {"sides", "one-sided"}});
    EXPECT_EQ(Effective(PaperJobOptions(choices, PageOrientation::Portrait)), expected);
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
                                 {"booklet", "on"}};
    const Options expected = WithThePageAsItIs({{"job-priority", "20"},
                                                {"print-quality", "5"},
                                                {"output-bin", "top"},
                                                {"media", "Letter"},
                                                {"copies", "1"},
                                                {"sides", "one-sided"}});
    EXPECT_EQ(Effective(WithInstanceOptions(instance,
                                            PaperJobOptions(choices, PageOrientation::Portrait))),
              expected);
}

}  // namespace
}  // namespace tavix
