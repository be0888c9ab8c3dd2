// A free text stands on the screens' face as it prints on the plate: its
// width on the text screen's face, in the face's millimetres on the real Qt
// surface, is its printed width in the PDF, and the screen's "Text width
// (mm)" gives that printed width.
#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "model/numbers.h"
#include "platform/qt_printer_page.h"
#include "platform/qt_surface.h"
#include "preview/core/print_design.h"
#include "screens/decor/frm_text.h"
#include "support/pdf_pages.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

using pdf_pages::Gray;
using pdf_pages::PdfFolder;

constexpr int kDpi = 300;

// The columns from the first to the last where two pictures of the same
// size differ, as a pixel count; nothing when they are equal.
template <class DiffersAt>
std::optional<int> DifferingColumns(int width, int height, DiffersAt differsAt) {
    int first = width, last = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!differsAt(x, y)) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    if (last < first) return std::nullopt;
    return last - first + 1;
}

class TextSize : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        DrawOnScreens();
    }

    // The ink width of text 1 printed, in millimetres: the page with the
    // text against the page without it.
    double PrintedInkMm() {
        PdfFolder folder;
        const auto print = [&](ProgramState& state, const std::string& name) {
            const std::string pdf = folder.File(name);
            QtPrinterPage page(QString::fromStdString(pdf), QPageSize::A4);
            EXPECT_TRUE(PrintDesign(page, state, "01/02/2025 10:00").ok);
            return pdf_pages::Rasterise(pdf, kDpi);
        };
        ProgramState without = app->State();
        without.design.texts[1].TextString.clear();
        const Gray with = print(app->State(), "with.pdf");
        const Gray plain = print(without, "without.pdf");
        EXPECT_GT(with.width, 0);
        EXPECT_EQ(with.width, plain.width);
        const std::optional<int> columns =
            DifferingColumns(with.width, with.height,
                             [&](int x, int y) { return with.Dark(x, y) != plain.Dark(x, y); });
        EXPECT_TRUE(columns);
        return columns.value_or(0) * 25.4 / kDpi;
    }

    // The ink width of text 1 on the text screen's face, in the face's
    // millimetres across: the face with the text against the face with the
    // text emptied.
    double ScreenInkMm(frmText* text) {
        auto* box = text->findChild<SurfaceWidget*>();
        EXPECT_NE(box, nullptr);
        if (box == nullptr) return 0;
        const QImage with = box->Surface().Image().copy();
        const std::string typed = text->txtText->Text();
        Type(text->txtText, "");
        const QImage plain = box->Surface().Image().copy();
        Type(text->txtText, typed);
        const std::optional<int> columns =
            DifferingColumns(with.width(), with.height(), [&](int x, int y) {
                // Inked as the printout's pixels are: half dark or more.
                return std::abs(qGray(with.pixel(x, y)) - qGray(plain.pixel(x, y))) >= 128;
            });
        EXPECT_TRUE(columns);
        // Image pixels to layout units, then to millimetres of the face
        // across: 2 z a units each.
        const double units = columns.value_or(0) * kLayoutWidth / with.width();
        const double perMm = 2.0 * app->view().DrawingScale * app->design().AspectRatio;
        return units / perMm;
    }
};

TEST_F(TextSize, AFreeTextIsAsWideOnTheScreensFaceAsItPrints) {
    // A face as the designs have it (narrowed across to 0.75) and one drawn
    // at the plate's own proportions; two faces and sizes.
    struct Case {
        float aspect;
        float relativeSize;
        const char* face;
    };
    for (const Case c : {Case{0.75f, 2, "Arial"}, Case{1, 1.5f, "Times New Roman"}}) {
        SCOPED_TRACE(std::string(c.face) + " at aspect " + std::to_string(c.aspect));
        frmText* text = Open<frmText>([&](Design& d) {
            SetDesignDefaults(d);
            d.AspectRatio = c.aspect;
            d.plate.PlateWidth = 100;
            d.plate.PlateHeight = 70;
            d.style.FontSize = 10;
            d.texts[1] = {"Made by Tavix", 10, 62, c.relativeSize, 0, c.face};
            d.NumberOfTexts = 1;
        });
        ASSERT_NE(text, nullptr);
        const double printed = PrintedInkMm();
        // 13 characters at 15 or 20 points: some 40 to 60 mm.
        EXPECT_GT(printed, 30);
        EXPECT_LT(printed, 80);
        EXPECT_NEAR(ScreenInkMm(text) / printed, 1.0, 0.03);
        // The label gives the printed width (its advance, a little more than
        // the ink), to a tenth of a millimetre.
        const float shown = text->Texts().TextWidthMm[1];
        EXPECT_NEAR(shown / printed, 1.0, 0.03);
        EXPECT_EQ(text->lblTextWidthmm->text().toStdString(),
                  "Text width (mm): " + NumberFieldText(std::floor(shown * 10.0 + 0.5) * 0.1));
        text->Unload();
        Settle();
    }
}

TEST_F(TextSize, AnotherFaceShowsTheWidthItPrintsAt) {
    frmText* text = Open<frmText>([](Design& d) {
        SetDesignDefaults(d);
        d.style.FontSize = 12;
        d.texts[1] = {"Serial 0042", 5, 10, 1, 0, "Arial"};
        d.NumberOfTexts = 1;
    });
    ASSERT_NE(text, nullptr);
    const float inArial = text->Texts().TextWidthMm[1];
    dialogs.fontAnswers.push_back("Courier New");
    Click(text->cmdGetTextFont);
    // Eleven characters of 0.6 em at 12 points: 28 mm, wider than Arial's.
    const float shown = text->Texts().TextWidthMm[1];
    EXPECT_GT(shown, inArial * 1.15);
    EXPECT_NEAR(shown / PrintedInkMm(), 1.0, 0.03);
}

}  // namespace
}  // namespace tavix::screens_test
