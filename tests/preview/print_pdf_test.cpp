// True size on paper: designs printed to PDF through the Qt printer page,
// rasterised with pdftoppm and measured between their corner marks; the test
// square measured between its sides; lines and bands as the page gathers
// them, against the same drawn line by line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/design.h"
#include "platform/qt_printer_page.h"
#include "preview/core/print_design.h"
#include "preview/core/test_square.h"
#include "support/pdf_pages.h"
#include "support/private_printer.h"
#include "support/scratch_files.h"

namespace tavix {
namespace {

namespace fs = std::filesystem;

constexpr int kDpi = 300;
constexpr double kMmPerPixel = 25.4 / kDpi;

using pdf_pages::Gray;
using pdf_pages::PdfFolder;

Gray Rasterise(const std::string& pdf, int dpi = kDpi) {
    return pdf_pages::Rasterise(pdf, dpi);
}

using Blob = pdf_pages::Blob;

std::vector<Blob> Blobs(const Gray& image) {
    return pdf_pages::Blobs(image, kMmPerPixel);
}

struct PlateOnPaper {
    bool found = false;
    double widthMm = 0;
    double heightMm = 0;
    // Its top-left corner from the paper's.
    double leftMm = 0;
    double topMm = 0;
};

// The plate between its eight corner marks: bars 200 page units long (3.5 mm,
// plus the round ends of the 16-dot pen) and 16 dots (0.68 mm) thick; the
// horizontal ones lie on the top and bottom edges, the vertical ones on the
// left and right edges.
PlateOnPaper MeasurePlate(const Gray& image, int dpi = kDpi) {
    const double mmPerPixel = 25.4 / dpi;
    std::vector<double> across, down;  // centres of vertical and of horizontal bars
    for (const Blob& blob : pdf_pages::Blobs(image, mmPerPixel)) {
        const double longSide = std::max(blob.Width(), blob.Height());
        const double shortSide = std::min(blob.Width(), blob.Height());
        if (longSide < 3.8 || longSide > 4.7 || shortSide < 0.45 || shortSide > 0.95) continue;
        if (blob.Width() > blob.Height()) {
            down.push_back(blob.CentreY());
        } else {
            across.push_back(blob.CentreX());
        }
    }
    PlateOnPaper plate;
    if (across.size() != 4 || down.size() != 4) return plate;
    std::sort(across.begin(), across.end());
    std::sort(down.begin(), down.end());
    plate.found = true;
    plate.widthMm = ((across[2] + across[3]) - (across[0] + across[1])) / 2 * mmPerPixel;
    plate.heightMm = ((down[2] + down[3]) - (down[0] + down[1])) / 2 * mmPerPixel;
    plate.leftMm = (across[0] + across[1]) / 2 * mmPerPixel;
    plate.topMm = (down[0] + down[1]) / 2 * mmPerPixel;
    return plate;
}

// A realistic face: one scale with ticmarks, labels and a title, holes,
// bearing, a highlight band and a text.
std::unique_ptr<ProgramState> Face(float width, float height) {
    auto state = std::make_unique<ProgramState>();
    Design& d = state->design;
    SetDesignDefaults(d);
    d.style.FontStyle = "Arial";
    d.plate.PlateWidth = width;
    d.plate.PlateHeight = height;
    d.NumberOfScales = 1;
    ScaleSpec& s = d.scales[1];
    s.ScaleTitle = "Volts";
    for (int t = 0; t <= s.NumberOfTicmarks; ++t) {
        d.ComputedTics[1][t].TicDeflection = static_cast<float>(t) / s.NumberOfTicmarks;
        if (t % s.LabelsEvery == 0) d.ComputedTics[1][t].TicLabel = std::to_string(t);
    }
    d.highlights[1] = {70, 100, 36, 1.5f, Rgb(255, 0, 0)};
    d.texts[1] = {"Made for a test", 5, 3, 1, 0, "Arial"};
    state->calibration = {1, 1};
    state->app.DesignPath = "/home/ann/meter.TVX";
    return state;
}

void PrintFace(const std::string& pdf, ProgramState& state,
               QPageSize::PageSizeId paper = QPageSize::A4) {
    QtPrinterPage page(QString::fromStdString(pdf), paper);
    const PrintDesignResult result = PrintDesign(page, state, "02/01/2024 10:20");
    ASSERT_TRUE(result.ok) << (result.messages.empty() ? "" : result.messages[0]);
}

TEST(PrintPdf, PlateMeasuresTrueSizeAtFactorsOne) {
    PdfFolder folder;
    auto state = Face(75, 50);
    const std::string pdf = folder.File("plate.pdf");
    PrintFace(pdf, *state);
    const Gray image = Rasterise(pdf);
    ASSERT_GT(image.width, 0) << "pdftoppm could not rasterise " << pdf;
    EXPECT_LT(image.width, image.height);  // portrait
    const PlateOnPaper plate = MeasurePlate(image);
    ASSERT_TRUE(plate.found);
    EXPECT_NEAR(plate.widthMm, 75.0, 0.2);
    EXPECT_NEAR(plate.heightMm, 50.0, 0.2);
}

// Through a printer's queue (a printing system of the test's own, its
// paper with margins of its own) the face is sent at true size, not fitted
// to the page, and where the printout puts it: as far from the printable
// area's corner as on a PDF file, that is from the queue's margins on.
TEST(PrintPdf, PlateMeasuresTrueSizeThroughAPrintersQueueAndLiesInItsPrintableArea) {
    testing_files::PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    PdfFolder folder;
    auto state = Face(75, 50);
    constexpr int kFineDpi = 1200;
    // On a PDF file: where the plate lies from the printable area's corner.
    const std::string file = folder.File("plate.pdf");
    PrintFace(file, *state);
    const PlateOnPaper onFile = MeasurePlate(Rasterise(file, kFineDpi), kFineDpi);
    ASSERT_TRUE(onFile.found);
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    const QPointF fileCorner = pdf.pageLayout().paintRect(QPageLayout::Millimeter).topLeft();

    QPrinter office(QPrinter::HighResolution);
    office.setOutputFormat(QPrinter::NativeFormat);
    office.setPrinterName(QString::fromUtf8(testing_files::PrivatePrinter::kQueue));
    {
        QtPrinterPage page(office, "Tavix face - meter.TVX");
        const PrintDesignResult result = PrintDesign(page, *state, "02/01/2024 10:20");
        ASSERT_TRUE(result.ok) << (result.messages.empty() ? "" : result.messages[0]);
    }
    const std::vector<testing_files::PrivatePrinter::Job> jobs = queue.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].name, "Tavix face - meter.TVX");
    EXPECT_EQ(jobs[0].scaling, "none");
    const std::string pdfJob = folder.File("job.pdf");
    testing_files::WriteBytes(pdfJob, jobs[0].document);
    const PlateOnPaper plate = MeasurePlate(Rasterise(pdfJob, kFineDpi), kFineDpi);
    ASSERT_TRUE(plate.found);
    EXPECT_NEAR(plate.widthMm, 75.0, 0.05);
    EXPECT_NEAR(plate.heightMm, 50.0, 0.05);
    EXPECT_NEAR(plate.leftMm,
                onFile.leftMm - fileCorner.x() + testing_files::PrivatePrinter::kA4LeftMm, 0.05);
    EXPECT_NEAR(plate.topMm,
                onFile.topMm - fileCorner.y() + testing_files::PrivatePrinter::kA4TopMm, 0.05);
}

TEST(PrintPdf, CalibrationFactorsStretchThePlate) {
    PdfFolder folder;
    auto state = Face(75, 50);
    state->calibration = {1.1f, 0.9f};
    const std::string pdf = folder.File("stretched.pdf");
    PrintFace(pdf, *state);
    const PlateOnPaper plate = MeasurePlate(Rasterise(pdf));
    ASSERT_TRUE(plate.found);
    EXPECT_NEAR(plate.widthMm, 82.5, 0.2);
    EXPECT_NEAR(plate.heightMm, 45.0, 0.2);
}

TEST(PrintPdf, TrueSizeWhateverThePaper) {
    PdfFolder folder;
    auto state = Face(75, 50);
    const std::string pdf = folder.File("letter.pdf");
    PrintFace(pdf, *state, QPageSize::Letter);
    const PlateOnPaper plate = MeasurePlate(Rasterise(pdf));
    ASSERT_TRUE(plate.found);
    EXPECT_NEAR(plate.widthMm, 75.0, 0.2);
    EXPECT_NEAR(plate.heightMm, 50.0, 0.2);
}

TEST(PrintPdf, WidePlatesPrintOnALandscapePage) {
    PdfFolder folder;
    auto state = Face(200, 60);
    const std::string pdf = folder.File("wide.pdf");
    PrintFace(pdf, *state);
    const Gray image = Rasterise(pdf);
    ASSERT_GT(image.width, 0);
    EXPECT_GT(image.width, image.height);  // landscape
    const PlateOnPaper plate = MeasurePlate(image);
    ASSERT_TRUE(plate.found);
    EXPECT_NEAR(plate.widthMm, 200.0, 0.2);
    EXPECT_NEAR(plate.heightMm, 60.0, 0.2);
}

// A picture all black, written as a PNG file.
std::string BlackPicture(const PdfFolder& folder) {
    const std::string path = folder.File("black.png");
    QImage picture(48, 24, QImage::Format_RGB32);
    picture.fill(Qt::black);
    EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    return path;
}

struct Size {
    double widthMm = 0;
    double heightMm = 0;
};

// The printed size of the one dark area of about `expected` size (within a
// millimetre and a half), measured to a fiftieth of a millimetre: found at
// the usual resolution, then rasterised again around it at 1200 dots per
// inch, where its width is the ink across its middle row (grey edge pixels
// counting as parts of a pixel) and its height the ink down its middle
// column.
std::optional<Size> MeasureDarkArea(const std::string& pdf, Size expected) {
    std::optional<Blob> found;
    for (const Blob& blob : Blobs(Rasterise(pdf))) {
        if (std::abs(blob.Width() - expected.widthMm) < 1.5 &&
            std::abs(blob.Height() - expected.heightMm) < 1.5) {
            if (found) return std::nullopt;  // not one
            found = blob;
        }
    }
    if (!found) return std::nullopt;
    constexpr int kFine = 1200;
    constexpr int kPer = kFine / kDpi;
    constexpr int kMargin = 2 * kPer * 10;  // 20 coarse pixels, 1.7 mm
    pdf_pages::PixelArea area{found->left * kPer - kMargin, found->top * kPer - kMargin,
                              (found->right - found->left + 1) * kPer + 2 * kMargin,
                              (found->bottom - found->top + 1) * kPer + 2 * kMargin};
    const Gray fine = pdf_pages::Rasterise(pdf, kFine, &area);
    if (fine.width != area.width || fine.height != area.height) return std::nullopt;
    double across = 0, down = 0;
    for (int x = 0; x < fine.width; ++x) across += (255 - fine.At(x, fine.height / 2)) / 255.0;
    for (int y = 0; y < fine.height; ++y) down += (255 - fine.At(fine.width / 2, y)) / 255.0;
    return Size{across * 25.4 / kFine, down * 25.4 / kFine};
}

TEST(PrintPdf, ThePicturePrintsAtTrueSizeAsThePlate) {
    // A picture 24 by 12 mm in the top left corner of a tall plate, clear of
    // the rest of the face; with the calibration factors it stretches as the
    // plate does.
    PdfFolder folder;
    const std::string picture = BlackPicture(folder);
    struct Case {
        float factorX, factorY;
    };
    for (const Case c : {Case{1, 1}, Case{1.1f, 0.9f}}) {
        SCOPED_TRACE(c.factorX);
        auto state = Face(80, 80);
        state->calibration = {c.factorX, c.factorY};
        state->design.graphic = {kYes, picture, 3, 77, 24, 12};
        const std::string pdf = folder.File("picture.pdf");
        PrintFace(pdf, *state);
        const Size expected{24.0 * c.factorX, 12.0 * c.factorY};
        const std::optional<Size> printed = MeasureDarkArea(pdf, expected);
        ASSERT_TRUE(printed) << "no picture of about " << expected.widthMm << " by "
                             << expected.heightMm << " mm on the page";
        EXPECT_NEAR(printed->widthMm, expected.widthMm, 0.05);
        EXPECT_NEAR(printed->heightMm, expected.heightMm, 0.05);
        // The plate it stands on, for scale.
        const PlateOnPaper plate = MeasurePlate(Rasterise(pdf));
        ASSERT_TRUE(plate.found);
        EXPECT_NEAR(plate.widthMm, 80.0 * c.factorX, 0.2);
    }
}

// The pixels across and down of each picture embedded in a PDF, as
// pdfimages lists them.
std::vector<std::pair<int, int>> EmbeddedPictures(const std::string& pdf) {
    const std::string list = pdf + ".images";
    std::vector<std::pair<int, int>> sizes;
    if (std::system(("pdfimages -list '" + pdf + "' > '" + list + "'").c_str()) != 0) return sizes;
    std::ifstream in(list);
    std::string line;
    for (int header = 0; header < 2 && std::getline(in, line); ++header) {
    }
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string page, number, type;
        int width = 0, height = 0;
        if (fields >> page >> number >> type >> width >> height) sizes.emplace_back(width, height);
    }
    return sizes;
}

// A photograph of many pixels is put on the page at no more than 600 pixels
// per inch at the size it is printed, and still prints at true size.
TEST(PrintPdf, ALargePictureIsEmbeddedAtNoMoreThan600DotsPerInch) {
    PdfFolder folder;
    const std::string picture = folder.File("large.png");
    QImage large(4800, 2400, QImage::Format_RGB32);
    large.fill(Qt::black);
    ASSERT_TRUE(large.save(QString::fromStdString(picture), "PNG"));
    auto state = Face(80, 80);
    state->design.graphic = {kYes, picture, 3, 77, 24, 12};
    const std::string pdf = folder.File("large.pdf");
    PrintFace(pdf, *state);

    const std::vector<std::pair<int, int>> embedded = EmbeddedPictures(pdf);
    ASSERT_EQ(embedded.size(), 1u);
    // 24 by 12 mm at 600 dots per inch: 567 by 284 pixels (rounded up).
    EXPECT_NEAR(embedded[0].first, 24 / 25.4 * 600, 1.5);
    EXPECT_NEAR(embedded[0].second, 12 / 25.4 * 600, 1.5);

    const std::optional<Size> printed = MeasureDarkArea(pdf, Size{24, 12});
    ASSERT_TRUE(printed) << "no picture of about 24 by 12 mm on the page";
    EXPECT_NEAR(printed->widthMm, 24, 0.05);
    EXPECT_NEAR(printed->heightMm, 12, 0.05);
}

// Where two rasters of the same page differ between dark and light: the
// pixels that do, and those of them with no pixel of their new shade in
// `reference` among their eight neighbours (a change more than a pixel away
// from the reference's edges).
struct Changes {
    int pixels = 0;
    int awayFromEdges = 0;
};

Changes DarkLightChanges(const Gray& image, const Gray& reference) {
    Changes changes;
    if (image.width != reference.width || image.height != reference.height) {
        changes.pixels = changes.awayFromEdges = -1;
        return changes;
    }
    for (int y = 1; y + 1 < image.height; ++y) {
        for (int x = 1; x + 1 < image.width; ++x) {
            const bool dark = image.Dark(x, y);
            if (dark == reference.Dark(x, y)) continue;
            ++changes.pixels;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    near = reference.Dark(x + dx, y + dy) == dark;
                }
            }
            if (!near) ++changes.awayFromEdges;
        }
    }
    return changes;
}

int DarkPixels(const Gray& image) {
    int n = 0;
    for (const std::uint8_t p : image.pixels) n += p < 128 ? 1 : 0;
    return n;
}

TEST(PrintPdf, LinesPrintAsTheyDoOneByOne) {
    // The page gathers the lines of one pen into one path in page units;
    // on paper they are the lines a printer draws one by one: pens of
    // several widths, lines that continue one another, dots, a box between
    // lines of one pen.
    PdfFolder folder;
    const std::string gathered = folder.File("gathered.pdf");
    const std::string alone = folder.File("alone.pdf");
    struct Step {
        int pen;
        float x1, y1, x2, y2;
    };
    std::vector<Step> steps;
    for (int k = 0; k < 60; ++k) {
        const float x = 1500.0f + 97.0f * k, y = 2000.0f + 31.0f * (k % 7);
        steps.push_back({k < 20 ? 1 : (k < 40 ? 7 : 16), x, y, x + 40.0f * (k % 5), y + 900});
        if (k % 3 == 0)
            steps.push_back({k < 20 ? 1 : 5, x + 40.0f * (k % 5), y + 900, x, y + 1500});
        if (k % 9 == 0) steps.push_back({12, x, y + 2000, x, y + 2000});
    }
    {
        QtPrinterPage page(QString::fromStdString(gathered));
        page.SetUserScale(kPortraitPageWidth, kPortraitPageHeight, 0, 0);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            page.SetPenWidth(s.pen);
            page.Line(s.x1, s.y1, s.x2, s.y2, Rgb(0, 0, 0));
            if (i == steps.size() / 2) page.Box(3000, 2100, 6000, 3200, Rgb(0, 0, 0));
        }
        page.EndDocument();
        ASSERT_FALSE(page.Failed());
    }
    {
        // A line at a time in the printer's own pixels, as a page that
        // draws each line by itself does.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(alone));
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&printer);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const double device = printer.resolution() / 25.4 / kPageUnitsPerMm;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            QPen pen(Qt::black);
            pen.setWidthF(s.pen * printer.resolution() / kPenDotsPerInch);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            const QPointF a(s.x1 * device, s.y1 * device), b(s.x2 * device, s.y2 * device);
            if (a == b) {
                painter.drawPoint(a);
            } else {
                painter.drawLine(a, b);
            }
            if (i == steps.size() / 2) {
                pen.setJoinStyle(Qt::MiterJoin);
                painter.setPen(pen);
                painter.drawRect(QRectF(QPointF(3000 * device, 2100 * device),
                                        QPointF(6000 * device, 3200 * device)));
            }
        }
    }
    const Gray reference = Rasterise(alone, 600);
    const Gray image = Rasterise(gathered, 600);
    ASSERT_GT(reference.width, 0);
    EXPECT_GT(DarkPixels(reference), 20000);
    const Changes changes = DarkLightChanges(image, reference);
    EXPECT_EQ(changes.awayFromEdges, 0);
    EXPECT_LT(changes.pixels, DarkPixels(reference) / 200) << changes.pixels;
}

TEST(PrintPdf, ABandPrintsAsTheAreaOfItsStrokes) {
    // A band's strokes as the printout makes them (whole page units, a
    // one-dot pen), printed as one shape and stroke by stroke: on paper the
    // shape differs from the strokes only at their edges, and the file is
    // far smaller.
    PdfFolder folder;
    const std::string shape = folder.File("shape.pdf");
    const std::string strokes = folder.File("strokes.pdf");
    std::vector<StrokeLine> lines;
    for (int k = 0; k <= 5000; ++k) {
        const double a = 0.8 + k * 0.0002 * 1.5708;
        const double c = std::cos(a), s = std::sin(a);
        const float x = static_cast<float>(std::floor(6000 - 3000 * c));
        const float y = static_cast<float>(std::floor(6000 - 3000 * s));
        lines.push_back({static_cast<float>(std::floor(x - 85 * c)),
                         static_cast<float>(std::floor(y - 85 * s)), x, y});
    }
    for (const bool asShape : {true, false}) {
        QtPrinterPage page(QString::fromStdString(asShape ? shape : strokes));
        page.SetUserScale(kPortraitPageWidth, kPortraitPageHeight, 0, 0);
        page.SetPenWidth(1);
        if (asShape) {
            page.Strokes(lines, Rgb(200, 0, 0));
        } else {
            for (const StrokeLine& l : lines) page.Line(l.x1, l.y1, l.x2, l.y2, Rgb(200, 0, 0));
        }
        page.EndDocument();
        ASSERT_FALSE(page.Failed());
    }
    EXPECT_LT(fs::file_size(shape) * 5, fs::file_size(strokes));
    const Gray reference = Rasterise(strokes, 600);
    const Gray image = Rasterise(shape, 600);
    ASSERT_GT(reference.width, 0);
    EXPECT_GT(DarkPixels(reference), 50000);
    const Changes changes = DarkLightChanges(image, reference);
    EXPECT_EQ(changes.awayFromEdges, 0);
    EXPECT_LT(changes.pixels, DarkPixels(reference) / 50) << changes.pixels;
}

// The square's sides: the columns and rows that are dark over most of the
// square's extent, each side's centre line taken as the mean of its run.
struct SquareOnPaper {
    double widthMm = 0;
    double heightMm = 0;
};

SquareOnPaper MeasureSquare(const Gray& image) {
    const auto sides = [](const std::vector<int>& counts, int least) {
        std::vector<double> centres;
        std::size_t i = 0;
        while (i < counts.size()) {
            if (counts[i] < least) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < counts.size() && counts[j] >= least) ++j;
            centres.push_back((i + j - 1) / 2.0);
            i = j;
        }
        return centres;
    };
    std::vector<int> columns(image.width, 0), rows(image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.Dark(x, y)) {
                ++columns[x];
                ++rows[y];
            }
        }
    }
    // A side of 80 mm or more is dark over at least 60 mm.
    const int least = static_cast<int>(60 / kMmPerPixel);
    const std::vector<double> x = sides(columns, least);
    const std::vector<double> y = sides(rows, least);
    SquareOnPaper square;
    if (x.size() == 2) square.widthMm = (x[1] - x[0]) * kMmPerPixel;
    if (y.size() == 2) square.heightMm = (y[1] - y[0]) * kMmPerPixel;
    return square;
}

TEST(PrintPdf, TestSquareMeasuresOneHundredMillimetresTimesTheFactor) {
    struct Case {
        PrinterCalibration factors;
        double width, height;
    };
    const Case cases[] = {{{1.0f, 1.0f}, 100.0, 100.0}, {{1.1f, 0.9f}, 110.0, 90.0}};
    PdfFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const std::string pdf = folder.File("square" + std::to_string(int(c.width)) + ".pdf");
        PrinterCalibration calibration = c.factors;
        {
            QtPrinterPage page(QString::fromStdString(pdf));
            page.SetOrientation(PageOrientation::Landscape);  // left by a wide plate
            ASSERT_TRUE(PrintTestSquare(page, calibration, 0).ok);
        }
        const Gray image = Rasterise(pdf);
        ASSERT_GT(image.width, 0);
        EXPECT_LT(image.width, image.height);  // portrait
        const SquareOnPaper square = MeasureSquare(image);
        EXPECT_NEAR(square.widthMm, c.width, 0.2);
        EXPECT_NEAR(square.heightMm, c.height, 0.2);
    }
}

TEST(PrintPdf, APrinterThatCannotStartIsReportedAndTheProgramGoesOn) {
    PdfFolder folder;
    const std::string blocked = folder.File("folder.pdf");
    fs::create_directory(blocked);  // the PDF's name belongs to a folder
    auto state = Face(75, 50);
    {
        QtPrinterPage page(QString::fromStdString(blocked));
        const PrintDesignResult result = PrintDesign(page, *state, "now");
        EXPECT_FALSE(result.ok);
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0],
                  "We had a problem driving the printer.\r\n\r\n"
                  "PrintScaleErrorHandler; 1182 ErrorLine: 232\r\n\r\n"
                  "The file \"" +
                      blocked + "\" could not be written: A folder of that name is in the way.");
    }
    {
        QtPrinterPage page(QString::fromStdString(blocked));
        PrinterCalibration calibration{1, 1};
        const TestSquareResult result = PrintTestSquare(page, calibration, 0);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message,
                  "We had a problem driving the printer.\r\n\r\nThe file \"" + blocked +
                      "\" could not be written: A folder of that name is in the way.");
    }
    // The same page object prints once the printer can start.
    const std::string good = folder.File("good.pdf");
    QtPrinterPage page(QString::fromStdString(good));
    EXPECT_TRUE(PrintDesign(page, *state, "now").ok);
    EXPECT_GT(fs::file_size(good), 0u);
}

// A job that cannot start leaves Qt's printer marked active for good; the
// printer made from its settings is free again and keeps the user's choices.
TEST(PrintPdf, APrinterLeftActiveIsReplacedByOneWithTheSameChoices) {
    PdfFolder folder;
    QPrinter stuck(QPrinter::HighResolution);
    stuck.setOutputFormat(QPrinter::PdfFormat);  // no file named: it cannot start
    stuck.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                    QMarginsF(7, 8, 9, 10), QPageLayout::Millimeter));
    stuck.setCopyCount(2);
    stuck.setDocName("Meter face");
    EXPECT_FALSE(PrinterLeftActive(stuck));
    {
        // The printer page never draws on the user's printer, and refuses a
        // PDF printer with nowhere to write.
        QtPrinterPage page(stuck);
        PrinterCalibration calibration{1, 1};
        EXPECT_FALSE(PrintTestSquare(page, calibration, 0).ok);
    }
    EXPECT_FALSE(PrinterLeftActive(stuck));
    // A painter of its own on it is what leaves it stuck.
    QPainter refused;
    EXPECT_FALSE(refused.begin(&stuck));
    ASSERT_TRUE(PrinterLeftActive(stuck));
    stuck.setOutputFileName(QString::fromStdString(folder.File("refused.pdf")));
    EXPECT_TRUE(stuck.outputFileName().isEmpty());  // Qt refuses the change

    const std::unique_ptr<QPrinter> fresh = PrinterWithSettingsOf(stuck);
    EXPECT_FALSE(PrinterLeftActive(*fresh));
    EXPECT_EQ(fresh->outputFormat(), QPrinter::PdfFormat);
    EXPECT_TRUE(fresh->pageLayout().isEquivalentTo(stuck.pageLayout()));
    EXPECT_EQ(fresh->copyCount(), 2);
    EXPECT_EQ(fresh->docName(), QStringLiteral("Meter face"));
    const std::string pdf = folder.File("square.pdf");
    fresh->setOutputFileName(QString::fromStdString(pdf));
    QtPrinterPage page(*fresh);
    PrinterCalibration calibration{1, 1};
    EXPECT_TRUE(PrintTestSquare(page, calibration, 0).ok);
    EXPECT_GT(fs::file_size(pdf), 0u);
}

TEST(PrintPdf, ADiscardedDocumentLeavesThePageReadyForTheNext) {
    PdfFolder folder;
    const std::string pdf = folder.File("again.pdf");
    QtPrinterPage page(QString::fromStdString(pdf));
    page.SetUserScale(11500, 15200, 0, 0);
    page.SetPenWidth(50);
    // A bar 159 mm long that must not be printed: it would count as a third
    // side of the square.
    page.Line(500, 500, 9500, 500, 0);
    page.DiscardDocument();
    PrinterCalibration calibration{1, 1};
    ASSERT_TRUE(PrintTestSquare(page, calibration, 0).ok);
    const SquareOnPaper square = MeasureSquare(Rasterise(pdf));
    EXPECT_NEAR(square.widthMm, 100.0, 0.2);
    EXPECT_NEAR(square.heightMm, 100.0, 0.2);
}

TEST(PrintPdf, RotatedLabelsTurnAboutTheirTopLeftCorner) {
    PdfFolder folder;
    const std::string pdf = folder.File("label.pdf");
    const float anchor = 5657.8f;  // 100 mm from the printable area's corner, both ways
    {
        QtPrinterPage page(QString::fromStdString(pdf));
        page.SetUserScale(11500, 15200, 0, 0);
        page.SetForeColor(0);
        // A reference line on the anchor's height, ending 2 mm left of it.
        page.SetPenWidth(5);
        page.Line(anchor - 400, anchor, anchor - 2 * 56.578f, anchor, 0);
        LabelFont font;
        font.lfHeight = -64;      // 64 dots of 1/600 inch: an em of 2.709 mm
        font.lfEscapement = 900;  // a quarter turn counter-clockwise: the text runs up
        font.lfFaceName = "Arial";
        page.PrintLabel(font, anchor, anchor, "MMMM");
        page.EndDocument();
        ASSERT_FALSE(page.Failed());
    }
    const Gray image = Rasterise(pdf);
    ASSERT_GT(image.width, 0);
    std::optional<Blob> line;
    std::optional<Blob> text;
    for (const Blob& b : Blobs(image)) {
        if (b.Height() < 0.4 && b.Width() > 4) {
            line = b;
        } else if (!text) {
            text = b;
        } else {
            text->left = std::min(text->left, b.left);
            text->right = std::max(text->right, b.right);
            text->top = std::min(text->top, b.top);
            text->bottom = std::max(text->bottom, b.bottom);
        }
    }
    ASSERT_TRUE(line && text);
    // The line's round end reaches half its 5-dot pen (0.106 mm) past its end.
    const double anchorX = (line->right + 1) * kMmPerPixel - 0.106 + 2.0;
    const double anchorY = (line->CentreY() + 0.5) * kMmPerPixel;
    // Turned up, "MMMM" runs upward from the anchor, about 3.3 em (8.6 mm of
    // ink); its cell lies to the right of the anchor, the capitals' tops
    // (0.18 em below the cell top) 0.5 mm to the right, 0.73 em (2 mm) wide.
    EXPECT_NEAR(text->Height(), 8.6, 0.6);
    EXPECT_NEAR(text->Width(), 2.0, 0.4);
    EXPECT_NEAR(text->left * kMmPerPixel - anchorX, 0.5, 0.3);
    EXPECT_NEAR((text->bottom + 1) * kMmPerPixel - anchorY, -0.2, 0.3);
}

}  // namespace
}  // namespace tavix
