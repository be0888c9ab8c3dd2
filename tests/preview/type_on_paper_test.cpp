// The type of a face on the preview, drawn on the screen's real Qt surface,
// against the same face printed to PDF and rasterised: each title, label
// and text covers the same part of the plate, its ink as high and as wide,
// within what the pixels of the two pictures can tell apart.
#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/design.h"
#include "platform/qt_printer_page.h"
#include "platform/qt_surface.h"
#include "preview/core/preview_rules.h"
#include "preview/core/print_design.h"
#include "render/renderer.h"
#include "support/pdf_pages.h"

namespace tavix {
namespace {

using pdf_pages::Gray;

// The preview at 2880 x 2160 on a 60 x 45 mm plate: 25.6 pixels a
// millimetre; the page at 600 dots per inch: 23.6.
constexpr int kPreviewWidth = 2880;
constexpr int kPreviewHeight = 2160;
constexpr int kPaperDpi = 600;
constexpr float kPlateWidth = 60;
constexpr float kPlateHeight = 45;

// Ink extents agree within 2 % (and a pixel of the coarser picture at each
// edge), their edges within 0.15 mm: the screen's and the PDF reader's
// glyph rendering part by a few hundredths of a millimetre.
constexpr double kShare = 0.02;
constexpr double kPixelMm = 25.4 / kPaperDpi;
constexpr double kEdgeMm = 0.15;

// An area of ink in millimetres right of the plate's centre line and above
// its bottom.
struct Ink {
    bool found = false;
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;

    void Add(double x0, double x1, double h0, double h1) {
        found = true;
        left = std::min(left, x0);
        right = std::max(right, x1);
        bottom = std::min(bottom, h0);
        top = std::max(top, h1);
    }
    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
};

// A face with nothing on the plate but its type: no marks or arcs, the
// holes beyond the plate's sides and the bearing below it, a white plate,
// black type.
std::unique_ptr<ProgramState> TypeOnly() {
    auto state = std::make_unique<ProgramState>();
    Design& d = state->design;
    SetDesignDefaults(d);
    d.plate = {kPlateWidth, kPlateHeight, -8, 10, 300, 90, 0, 0, Rgb(255, 255, 255)};
    d.style.DrawArcs = kNo;
    d.style.PrintText = kYes;
    d.style.FontStyle = "Arial";
    d.style.LabelSpacing = 3;
    d.AspectRatio = 1;
    d.NumberOfScales = 1;
    for (int s = 1; s <= 2; ++s) {
        ScaleSpec& scale = d.scales[s];
        scale.ScaleColor = 0;
        scale.ScaleTitle = " ";  // an empty one the design check would name
        scale.PrintTicmarksAndArcs = 1;
        scale.NumberOfTicmarks = 10;
        scale.LabelsEvery = 10;
        scale.RelativeFontSize = 1;
        scale.BottomToScaleCeiling = 30;
        scale.DeflectionStart = 0;
        scale.DeflectionStop = 1;
        for (int t = 0; t <= 10; ++t) {
            d.ComputedTics[s][t] = {t / 10.0f, std::to_string(10 * t), "N", "N"};
        }
    }
    d.mirror.Mirror = kNo;
    d.graphic.DrawGraphic = kNo;
    state->calibration = {1, 1};
    return state;
}

// The preview's ink inside the plate, read through the preview's frame.
// The preview opens as the preview screen opens it (its check of the
// design included), and the face is then printed as it stands.
Ink PreviewInk(ProgramState& state) {
    TextWorkingCopy texts;
    ScreenRenderState screen;
    PictureFailures failures;
    PreparePreviewFace(state, texts, screen);
    QtSurface surface(QSize(kPreviewWidth, kPreviewHeight));
    RenderContext context{state.design, state.view, state.app, texts, screen, failures};
    DrawDesign(surface, PreviewScreenProfile(), context);
    const QImage image = surface.Image().convertToFormat(QImage::Format_Grayscale8);
    const double z = state.view.DrawingScale;
    const double x0 = state.view.FaceCenterX, y0 = state.view.FaceCenterY;
    const double unitsPerPixelX = kLayoutWidth / kPreviewWidth;
    const double unitsPerPixelY = kLayoutHeight / kPreviewHeight;
    auto mmX = [&](double px) { return (px * unitsPerPixelX - x0) / (2 * z); };
    auto mmH = [&](double py) { return (y0 + z * kPlateHeight - py * unitsPerPixelY) / (2 * z); };
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] >= 128) continue;
            const double l = mmX(x), r = mmX(x + 1), top = mmH(y), bottom = mmH(y + 1);
            // Inside the plate, clear of its outlines.
            if (l < -kPlateWidth / 2 + 0.5 || r > kPlateWidth / 2 - 0.5) continue;
            if (bottom < 0.5 || top > kPlateHeight - 0.5) continue;
            ink.Add(l, r, bottom, top);
        }
    }
    return ink;
}

// The printed page's ink inside the plate, read between its corner marks.
Ink PaperInk(ProgramState& state) {
    pdf_pages::PdfFolder folder;
    const std::string pdf = folder.File("type.pdf");
    {
        QtPrinterPage page(QString::fromStdString(pdf), QPageSize::A4);
        const PrintDesignResult result = PrintDesign(page, state, "02/01/2024 10:20");
        EXPECT_TRUE(result.ok);
    }
    const Gray image = pdf_pages::Rasterise(pdf, kPaperDpi);
    const double mmPerPixel = 25.4 / kPaperDpi;
    // The corner marks: bars 3.5 mm long on the lines of the plate's edges.
    std::vector<double> across, down;
    for (const pdf_pages::Blob& bar : pdf_pages::Blobs(image, mmPerPixel)) {
        const double longSide = std::max(bar.Width(), bar.Height());
        const double shortSide = std::min(bar.Width(), bar.Height());
        if (longSide < 3.8 || longSide > 4.7 || shortSide < 0.45 || shortSide > 0.95) continue;
        (bar.Width() > bar.Height() ? down : across)
            .push_back(bar.Width() > bar.Height() ? bar.CentreY() + 0.5 : bar.CentreX() + 0.5);
    }
    // Type on the plate can look like a bar too (an "l"): the marks are the
    // two outermost each way.
    Ink ink;
    EXPECT_GE(across.size(), 4u);
    EXPECT_GE(down.size(), 4u);
    if (across.size() < 4 || down.size() < 4) return ink;
    std::sort(across.begin(), across.end());
    std::sort(down.begin(), down.end());
    across = {across[0], across[1], across[across.size() - 2], across.back()};
    down = {down[0], down[1], down[down.size() - 2], down.back()};
    const double left = (across[0] + across[1]) / 2, right = (across[2] + across[3]) / 2;
    const double top = (down[0] + down[1]) / 2, bottom = (down[2] + down[3]) / 2;
    auto mmX = [&](double px) { return (px - (left + right) / 2) * kPlateWidth / (right - left); };
    auto mmH = [&](double py) { return (bottom - py) * kPlateHeight / (bottom - top); };
    for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y) {
        for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x) {
            if (!image.Dark(x, y)) continue;
            const double l = mmX(x), r = mmX(x + 1), t = mmH(y), b = mmH(y + 1);
            if (l < -kPlateWidth / 2 + 0.5 || r > kPlateWidth / 2 - 0.5) continue;
            if (b < 0.5 || t > kPlateHeight - 0.5) continue;
            ink.Add(l, r, b, t);
        }
    }
    return ink;
}

void ExpectAlike(const Ink& preview, const Ink& paper) {
    ASSERT_TRUE(preview.found);
    ASSERT_TRUE(paper.found);
    const double width = paper.Width(), height = paper.Height();
    EXPECT_NEAR(preview.Width(), width, kShare * width + 2 * kPixelMm) << "width";
    EXPECT_NEAR(preview.Height(), height, kShare * height + 2 * kPixelMm) << "height";
    EXPECT_NEAR(preview.left, paper.left, kEdgeMm) << "left edge";
    EXPECT_NEAR(preview.right, paper.right, kEdgeMm) << "right edge";
    EXPECT_NEAR(preview.bottom, paper.bottom, kEdgeMm) << "bottom edge";
    EXPECT_NEAR(preview.top, paper.top, kEdgeMm) << "top edge";
}

struct Case {
    const char* name;
    void (*make)(Design&);
};

const Case kCases[] = {
    {"title, 18 points",
     [](Design& d) {
         d.style.FontSize = 18;
         d.scales[1].ScaleTitle = "Volts";
         d.scales[1].BottomToScaleTitle = 25;
     }},
    {"title, 12 points, a smaller last scale",
     [](Design& d) {
         d.style.FontSize = 12;
         d.NumberOfScales = 2;
         d.scales[1].ScaleTitle = "mA DC";
         d.scales[1].BottomToScaleTitle = 20;
         d.scales[2].RelativeFontSize = 0.5f;
     }},
    {"horizontal label, 12 points",
     [](Design& d) {
         d.style.FontSize = 12;
         d.ComputedTics[1][10].LabelShown = "Y";
     }},
    {"rotated label outward, 18 points",
     [](Design& d) {
         d.style.FontSize = 18;
         d.style.LabelRotation = "B";
         d.scales[1].LabelsEvery = 2;
         d.ComputedTics[1][2].LabelShown = "Y";
     }},
    {"rotated label inward, 12 points",
     [](Design& d) {
         d.style.FontSize = 12;
         d.style.LabelRotation = "B";
         d.NumberOfScales = 2;
         d.ComputedTics[2][10].LabelShown = "Y";
     }},
    {"free text, 14 points",
     [](Design& d) {
         d.style.FontSize = 14;
         d.texts[1] = {"Made by Ann", 8, 30, 1, 0, "Times New Roman"};
         d.NumberOfTexts = 1;
     }},
};

TEST(TypeOnPaper, EachTitleLabelAndTextInksThePlateAsOnThePreview) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto state = TypeOnly();
        c.make(state->design);
        const Ink preview = PreviewInk(*state);
        ExpectAlike(preview, PaperInk(*state));
    }
}

}  // namespace
}  // namespace tavix
