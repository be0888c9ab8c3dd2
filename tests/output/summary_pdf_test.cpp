// The design summary on paper: printed to PDF through the Qt printer page,
// its page scale measured on the rasterised page (the plate's grey box) and
// its texts found where the listing puts them (pdftotext's word boxes).
#include <gtest/gtest.h>

#include <unistd.h>

#include <QPageSize>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "model/design.h"
#include "output/core/design_summary.h"
#include "output/write_outputs.h"
#include "platform/qt_printer_page.h"
#include "render/correction.h"
#include "render/geometry.h"
#include "support/pdf_pages.h"

namespace tavix {
namespace {

namespace fs = std::filesystem;

constexpr int kDpi = 300;
constexpr double kMmPerPixel = 25.4 / kDpi;
constexpr double kMmPerPoint = 25.4 / 72;

using pdf_pages::Gray;
using pdf_pages::PdfFolder;

Gray Rasterise(const std::string& pdf, int dpi = kDpi) {
    return pdf_pages::Rasterise(pdf, dpi);
}

using pdf_pages::Word;
using pdf_pages::Words;

std::optional<Word> FindWord(const std::vector<Word>& words, const std::string& text) {
    for (const Word& w : words) {
        if (w.text == text) return w;
    }
    return std::nullopt;
}

// The plate's grey box (F4F4F4): the columns and rows that hold a long run of
// that grey, in millimetres from the paper's top-left.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
};
std::optional<Box> GreyBox(const Gray& image) {
    const auto grey = [&](int x, int y) { return std::abs(image.At(x, y) - 0xF4) <= 3; };
    std::vector<int> columns(image.width, 0), rows(image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (grey(x, y)) {
                ++columns[x];
                ++rows[y];
            }
        }
    }
    // A run of at least 20 mm of grey in one column or row.
    const int least = static_cast<int>(20 / kMmPerPixel);
    Box box;
    int first = -1, last = -1;
    for (int x = 0; x < image.width; ++x) {
        if (columns[x] >= least) {
            if (first < 0) first = x;
            last = x;
        }
    }
    if (first < 0) return std::nullopt;
    box.left = first * kMmPerPixel;
    box.right = (last + 1) * kMmPerPixel;
    first = last = -1;
    for (int y = 0; y < image.height; ++y) {
        if (rows[y] >= least) {
            if (first < 0) first = y;
            last = y;
        }
    }
    if (first < 0) return std::nullopt;
    box.top = first * kMmPerPixel;
    box.bottom = (last + 1) * kMmPerPixel;
    return box;
}

// A face with every part the summary lists: two scales (one tabulated), a
// highlight band, two texts, a picture line and a bent movement.
std::unique_ptr<ProgramState> Design75x50() {
    auto state = std::make_unique<ProgramState>();
    Design& d = state->design;
    SetDesignDefaults(d);
    d.style.FontStyle = "Arial";
    d.plate.PlateWidth = 75;
    d.plate.PlateHeight = 50;
    d.NumberOfScales = 2;
    d.scales[2] = d.scales[1];
    d.scales[1].ScaleTitle = "Volts";
    d.scales[2].BottomToScaleCeiling -= 6;
    ComputeTicPositions(d);
    ComputeTicLabels(d);
    d.highlights[1] = {70, 100, d.scales[1].BottomToScaleCeiling + 1, 1.5f, 0xFF};
    d.texts[1] = {"Made for a test", 5, 5, 1, 0, "Arial"};
    d.texts[2] = {"Ohms", 30, 8, 1, 0xFF0000, "Arial"};
    state->app.DesignPath = "/home/ann/Meter.TVX";
    state->view.PointerLength = 40.004f;
    return state;
}

TEST(SummaryPdf, OnePortraitPageWithTheFaceAndTheListingWhereThePageScalePutsThem) {
    PdfFolder folder;
    const std::string pdf = folder.File("summary.pdf");
    auto state = Design75x50();
    {
        QtPrinterPage page(QString::fromStdString(pdf));
        const SummaryResult result = PrintDesignSummary(page, *state, "02/01/2024 10:20:30", '.');
        ASSERT_TRUE(result.ok) << result.message;
        // 11500 x 15200 over A4's printable area (202.94 x 289.94 mm):
        // 56.667 units to the millimetre, the width deciding.
        EXPECT_NEAR(page.UnitsPerMm(), 11500 / 202.94, 0.01);
    }
    const Gray image = Rasterise(pdf);
    ASSERT_GT(image.width, 0) << "pdftoppm could not rasterise " << pdf;
    EXPECT_LT(image.width, image.height);  // portrait
    const double perMm = 11500 / 202.94;
    const double margin = 3.53;  // the printable area's corner on the paper
    const auto mm = [&](double units) { return units / perMm + margin; };

    // The plate's grey box: 75 x 50 mm drawn 3200 x 2133 units about
    // (8000, 3000), 50 units more on each side.
    const auto box = GreyBox(image);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->left, mm(6350), 0.3);
    EXPECT_NEAR(box->right, mm(9650), 0.3);
    EXPECT_NEAR(box->top, mm(3000 - 1600.0 * 50 / 75 - 50), 0.3);
    EXPECT_NEAR(box->bottom, mm(3000 + 1600.0 * 50 / 75 + 50), 0.3);

    // Texts stand with their top-left corner where the listing puts them.
    const std::vector<Word> words = Words(pdf);
    ASSERT_FALSE(words.empty());
    const auto heading = FindWord(words, "Tavix");
    ASSERT_TRUE(heading);
    EXPECT_NEAR(heading->left, mm(1000), 0.5);
    EXPECT_NEAR(heading->top, mm(1000), 0.8);
    const auto pointer = FindWord(words, "Background:");
    ASSERT_TRUE(pointer);
    EXPECT_NEAR(pointer->top, mm(5000), 0.8);
    const auto table = FindWord(words, "Volts");
    ASSERT_TRUE(table);
    EXPECT_NEAR(table->left, mm(8600), 0.5);
    EXPECT_NEAR(table->top, mm(6200), 0.8);
    EXPECT_TRUE(FindWord(words, "(Red)"));
    EXPECT_TRUE(FindWord(words, "Ohms"));
    EXPECT_TRUE(FindWord(words, "/home/ann/Meter.TVX"));
    const auto footer = FindWord(words, "10:20:30");
    ASSERT_TRUE(footer);
    EXPECT_LT(footer->bottom, 297);
    // The footer is the lowest line, at 6 points.
    for (const Word& w : words) EXPECT_LE(w.top, footer->top + 0.01) << w.text;
    EXPECT_NEAR(footer->bottom - footer->top, 6 * kMmPerPoint, 1.0);
}

TEST(SummaryPdf, APrinterThatCannotStartIsReportedAndNothingIsWritten) {
    PdfFolder folder;
    const std::string blocked = folder.File("folder.pdf");
    fs::create_directory(blocked);  // the PDF's name belongs to a folder
    auto state = Design75x50();
    QtPrinterPage page(QString::fromStdString(blocked));
    const SummaryResult result = PrintDesignSummary(page, *state, SummaryDateTime());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, std::string(kSummaryFailureMessage) + "\r\n\r\nThe file \"" +
                                  blocked +
                                  "\" could not be written: A folder of that name is in the way.");
    EXPECT_TRUE(fs::is_directory(blocked));
}

TEST(SummaryPdf, TheFootersDateAndTimeAreTheUsersShortDateAndLongTime) {
    const std::string text = SummaryDateTime();
    // A date and a time separated by a blank, as the user's settings write
    // them; the time carries its seconds.
    EXPECT_NE(text.find(' '), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\d{1,2}:\d{2}:\d{2})"))) << text;
}

}  // namespace
}  // namespace tavix
