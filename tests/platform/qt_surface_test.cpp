#include "platform/qt_surface.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/design.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "render/geometry.h"

namespace tavix {
namespace {

const QRgb kWhitePixel = qRgb(255, 255, 255);

// What was drawn: the pixels that differ from the background.
struct Ink {
    int count = 0;
    QRect box;
    QPointF centroid;
    double axisDegrees = 0;  // direction of the ink's long axis, screen angles (y down)
};

Ink InkOf(const QImage& image, QRgb background = kWhitePixel) {
    Ink ink;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == background) continue;
            ++ink.count;
            sx += x;
            sy += y;
            sxx += double(x) * x;
            syy += double(y) * y;
            sxy += double(x) * y;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (ink.count == 0) return ink;
    const double n = ink.count;
    ink.box = QRect(QPoint(left, top), QPoint(right, bottom));
    ink.centroid = QPointF(sx / n, sy / n);
    const double cxx = sxx / n - (sx / n) * (sx / n);
    const double cyy = syy / n - (sy / n) * (sy / n);
    const double cxy = sxy / n - (sx / n) * (sy / n);
    ink.axisDegrees = 0.5 * std::atan2(2 * cxy, cxx - cyy) * 180 / std::numbers::pi;
    return ink;
}

bool IsInk(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           image.pixel(x, y) != kWhitePixel;
}

// Angles equal up to a half turn (an axis has no direction).
double AxisDifference(double a, double b) {
    double d = std::fmod(std::abs(a - b), 180.0);
    return std::min(d, 180 - d);
}

TEST(QtSurface, TheLayoutFillsTheWholeImage) {
    for (const QSize size : {QSize(800, 600), QSize(400, 300), QSize(1200, 600)}) {
        QtSurface surface(size);
        surface.FilledBox(1200, 900, 2400, 1800, kBlack);
        const Ink ink = InkOf(surface.Image());
        const double kx = size.width() / 12000.0;
        const double ky = size.height() / 9000.0;
        const double pen = std::max(1.0, size.width() / 800.0);
        EXPECT_NEAR(ink.box.left(), 1200 * kx, pen) << size.width();
        EXPECT_NEAR(ink.box.top(), 900 * ky, pen) << size.width();
        EXPECT_NEAR(ink.box.right(), 2400 * kx, pen) << size.width();
        EXPECT_NEAR(ink.box.bottom(), 1800 * ky, pen) << size.width();
        EXPECT_EQ(ink.count, ink.box.width() * ink.box.height()) << "filled";
    }
    // At the reference size, corners are whole pixels and both are included.
    QtSurface surface;
    surface.Box(1500, 2100, 3000, 3000, kBlack);
    const QImage& image = surface.Image();
    EXPECT_EQ(InkOf(image).box, QRect(QPoint(100, 140), QPoint(200, 200)));
    EXPECT_FALSE(IsInk(image, 150, 170)) << "an outline is not filled";
}

TEST(QtSurface, LineWidthsAreReferencePixels) {
    struct Case {
        QSize size;
        int width;
        int pixels;
    };
    const Case cases[] = {
        {{800, 600}, 1, 1},
        {{800, 600}, 3, 3},
        {{800, 600}, 5, 5},
        {{1600, 1200}, 3, 6},
    };
    for (const Case& c : cases) {
        QtSurface surface(c.size);
        surface.SetLineWidth(c.width);
        surface.Line(3000, 4500, 9000, 4500, kBlack);  // horizontal
        surface.Line(6000, 1500, 6000, 3000, kBlack);  // vertical
        const QImage& image = surface.Image();
        const int column = c.size.width() * 4 / 10;
        const int row = c.size.height() * 3 / 10;
        int across = 0, down = 0;
        for (int y = 0; y < image.height(); ++y) across += IsInk(image, column, y);
        for (int x = 0; x < image.width(); ++x) down += IsInk(image, x, row);
        EXPECT_EQ(across, c.pixels) << c.size.width() << " width " << c.width;
        EXPECT_EQ(down, c.pixels) << c.size.width() << " width " << c.width;
    }
}

// A line one pixel wide on the reference display is a thin line in a larger
// window too, though its pen is wider there: square ends, as full at the end
// as in the middle (a round end would be narrower there). A wider line keeps
// its round ends.
TEST(QtSurface, AOnePixelLineKeepsSquareEndsInALargerWindow) {
    for (const QSize size : {QSize(1920, 1080), QSize(4000, 3000)}) {
        for (const int width : {1, 2}) {
            QtSurface surface(size);
            surface.SetLineWidth(width);
            surface.Line(1500, 1500, 3000, 1500, kBlack);
            const QImage& image = surface.Image();
            const QRect box = InkOf(image).box;
            const auto inkDown = [&](int x) {
                int n = 0;
                for (int y = box.top(); y <= box.bottom(); ++y) n += IsInk(image, x, y);
                return n;
            };
            const int middle = inkDown(box.center().x());
            EXPECT_NEAR(middle, width * size.width() / 800.0, 1) << size.width();
            if (width == 1) {
                EXPECT_EQ(inkDown(box.left()), middle) << size.width();
                EXPECT_EQ(inkDown(box.right()), middle) << size.width();
            } else if (middle >= 8) {  // wide enough for a round end to show
                EXPECT_LT(inkDown(box.right()), middle) << size.width();
            }
        }
    }
}

TEST(QtSurface, LinesIncludeBothEndsAndAZeroLengthLineIsADot) {
    QtSurface surface;
    surface.Line(1500, 1500, 1650, 1500, kBlack);  // pixels 100 to 110 of row 100
    const QImage& image = surface.Image();
    EXPECT_TRUE(IsInk(image, 100, 100));
    EXPECT_TRUE(IsInk(image, 110, 100));
    EXPECT_FALSE(IsInk(image, 98, 100));
    EXPECT_FALSE(IsInk(image, 112, 100));
    EXPECT_EQ(surface.PrintX(), 1650);

    QtSurface dot;
    dot.Line(1500, 1500, 1500, 1500, kBlack);
    EXPECT_EQ(InkOf(dot.Image()).count, 1);
    EXPECT_TRUE(IsInk(dot.Image(), 100, 100));

    QtSurface wide;
    wide.SetLineWidth(5);
    wide.Line(1500, 1500, 1500, 1500, kBlack);
    const Ink ink = InkOf(wide.Image());
    EXPECT_NEAR(ink.box.width(), 5, 1);
    EXPECT_NEAR(ink.box.height(), 5, 1);
    EXPECT_NEAR(ink.centroid.x(), 100, 1);
    EXPECT_NEAR(ink.centroid.y(), 100, 1);

    // Two pixels wide: the two by two pixels whose centres lie nearest.
    for (const float at : {1507.5f, 1510.0f, 1505.0f}) {
        QtSurface two;
        two.SetLineWidth(2);
        two.Line(at, at, at, at, kBlack);
        const int first = static_cast<int>(std::floor(at / 15.0 - 0.5));
        EXPECT_EQ(InkOf(two.Image()).box, QRect(first, first, 2, 2)) << at;
        EXPECT_EQ(InkOf(two.Image()).count, 4) << at;
    }

    // LineTo continues from the end of the previous line.
    QtSurface chain;
    chain.Line(1500, 1500, 1500, 1500, kBlack);
    chain.LineTo(1500, 3000, kBlack);
    const Ink column = InkOf(chain.Image());
    EXPECT_EQ(column.box, QRect(QPoint(100, 100), QPoint(100, 200)));
}

TEST(QtSurface, PointsAndCircles) {
    QtSurface surface;
    surface.Point(1500, 1500, kRed);
    EXPECT_EQ(InkOf(surface.Image()).count, 1);
    EXPECT_EQ(surface.Image().pixelColor(100, 100), QColor(255, 0, 0));
    EXPECT_EQ(surface.PrintX(), 1500);
    EXPECT_EQ(surface.PrintY(), 1500);

    // Radius 750 units: 50 pixels, round at the reference size and an
    // ellipse of the window's shape elsewhere.
    for (const QSize size : {QSize(800, 600), QSize(1200, 600)}) {
        QtSurface circle(size);
        circle.Circle(6000, 4500, 750, kBlack);
        const Ink ink = InkOf(circle.Image());
        EXPECT_NEAR(ink.box.width(), 2 * 750 * size.width() / 12000.0, 2);
        EXPECT_NEAR(ink.box.height(), 2 * 750 * size.height() / 9000.0, 2);
        EXPECT_NEAR(ink.centroid.x(), size.width() / 2.0, 1);
        EXPECT_NEAR(ink.centroid.y(), size.height() / 2.0, 1);
        EXPECT_FALSE(IsInk(circle.Image(), size.width() / 2, size.height() / 2));
    }
}

TEST(QtSurface, ClearErasesToTheBackgroundAndResetsThePosition) {
    QtSurface surface;
    surface.SetBackground(Rgb(10, 20, 30));
    surface.FilledBox(0, 0, 6000, 6000, kBlack);
    surface.SetPrintPosition(100, 200);
    surface.Clear();
    const Ink ink = InkOf(surface.Image(), qRgb(10, 20, 30));
    EXPECT_EQ(ink.count, 0);
    EXPECT_EQ(surface.PrintX(), 0);
    EXPECT_EQ(surface.PrintY(), 0);
}

// The label tests draw long texts of "M" about the centre of an 800 x 600
// image, where the anchor is at pixel (400, 300).
const QPointF kAnchor(400, 300);

QImage DrawLabel(const LabelFont& font, const std::string& text) {
    QtSurface surface;
    surface.SetForeColor(kBlack);
    surface.SelectLabelFont(font);
    surface.SetPrintPosition(6000, 4500);
    surface.Print(text);
    surface.DeselectLabelFont();
    return surface.Image();
}

TEST(QtSurface, ARotatedLabelTurnsCounterClockwiseAboutItsTopLeftCorner) {
    LabelFont font;
    font.lfHeight = -24;  // em of 24 pixels
    font.lfFaceName = "Arial";
    const double cell = 24 * (1854.0 + 434.0) / 2048;  // Arial's cell per em
    for (const int escapement : {0, 450, 900, 1350, 1800, -450, -900}) {
        font.lfEscapement = escapement;
        const QImage image = DrawLabel(font, "MMMMMMMMMM");
        const double theta = escapement / 10.0 * std::numbers::pi / 180;
        // Along the text and down its lines, on the screen (y downward).
        const QPointF along(std::cos(theta), -std::sin(theta));
        const QPointF down(std::sin(theta), std::cos(theta));
        double minAlong = 1e9, maxAlong = -1e9, minDown = 1e9, maxDown = -1e9;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!IsInk(image, x, y)) continue;
                const QPointF d = QPointF(x + 0.5, y + 0.5) - kAnchor;
                const double a = d.x() * along.x() + d.y() * along.y();
                const double b = d.x() * down.x() + d.y() * down.y();
                minAlong = std::min(minAlong, a);
                maxAlong = std::max(maxAlong, a);
                minDown = std::min(minDown, b);
                maxDown = std::max(maxDown, b);
            }
        }
        const Ink ink = InkOf(image);
        ASSERT_GT(ink.count, 100) << escapement;
        // "M" is 1706 / 2048 em wide: ten of them run about 200 pixels.
        EXPECT_NEAR(maxAlong - minAlong, 10 * 1706.0 / 2048 * 24, 6) << escapement;
        EXPECT_NEAR(AxisDifference(ink.axisDegrees, -escapement / 10.0), 0, 3) << escapement;
        // The text starts at the anchor and hangs below it, within its cell.
        EXPECT_GT(minAlong, -2) << escapement;
        EXPECT_LT(minAlong, 4) << escapement;
        EXPECT_GT(minDown, 2) << escapement;
        EXPECT_LT(maxDown, cell + 2) << escapement;
    }
}

TEST(QtSurface, LabelHeightIsTheCellWhenPositiveAndTheEmWhenNegative) {
    LabelFont font;
    font.lfFaceName = "Arial";
    font.lfHeight = -60;
    const Ink em = InkOf(DrawLabel(font, "H"));
    font.lfHeight = 60;
    const Ink cell = InkOf(DrawLabel(font, "H"));
    // Arial: ascent 1854, descent 434 (per 2048 em); the capital drawn is its
    // stand-in's, 1409 high.
    EXPECT_NEAR(em.box.height(), 60 * 1409.0 / 2048, 2);
    EXPECT_NEAR(cell.box.height(), 60 * 1409.0 / (1854 + 434), 2);
    // The capital's top lies ascent minus capital height below the anchor.
    EXPECT_NEAR(em.box.top(), 300 + 60 * (1854.0 - 1409) / 2048, 2);
    EXPECT_NEAR(cell.box.top(), 300 + 60 * (1854.0 - 1409) / (1854 + 434), 2);

    font.lfHeight = 0;  // the default size still prints
    EXPECT_GT(InkOf(DrawLabel(font, "H")).count, 10);
}

TEST(QtSurface, LabelWidthIsTheAverageCharacterWidth) {
    LabelFont font;
    font.lfFaceName = std::string("Arial\0", 6) + std::string(26, ' ');
    font.lfHeight = -60;
    const double own = InkOf(DrawLabel(font, "HHHH")).box.width();
    // Arial's average character width is 904 / 2048 em: 26.5 pixels at em 60.
    font.lfWidth = 53;
    EXPECT_NEAR(InkOf(DrawLabel(font, "HHHH")).box.width() / own, 53 / (60 * 904.0 / 2048), 0.04);
    font.lfWidth = 13;
    EXPECT_NEAR(InkOf(DrawLabel(font, "HHHH")).box.width() / own, 13 / (60 * 904.0 / 2048), 0.04);
    // The height stays.
    EXPECT_NEAR(InkOf(DrawLabel(font, "HHHH")).box.height(), 60 * 1409.0 / 2048, 2);
}

TEST(QtSurface, PrintUsesTheSurfaceFontAtItsTopLeftCorner) {
    QtSurface surface;
    surface.SetFontName("Arial");
    surface.SetFontSize(24);  // em 32 pixels on the reference display
    surface.SetForeColor(kRed);
    surface.SetPrintPosition(1500, 1500);
    surface.Print("H");
    const Ink ink = InkOf(surface.Image());
    EXPECT_NEAR(ink.box.top(), 100 + 32 * (1854.0 - 1409) / 2048, 2);
    EXPECT_NEAR(ink.box.height(), 32 * 1409.0 / 2048, 2);
    EXPECT_NEAR(ink.box.left(), 100 + 32 * 168.0 / 2048, 2);  // H's left bearing
    EXPECT_EQ(surface.Image().pixelColor(ink.box.center()), QColor(255, 0, 0));
    EXPECT_EQ(surface.PrintX(), 0);
    EXPECT_FLOAT_EQ(surface.PrintY(), 1500 + surface.TextHeight("H"));

    // Bold is heavier.
    QtSurface bold;
    bold.SetFontName("Arial");
    bold.SetFontSize(24);
    bold.SetFontBold(true);
    bold.SetPrintPosition(1500, 1500);
    bold.Print("H");
    EXPECT_GT(InkOf(bold.Image()).count, ink.count * 1.2);
}

TEST(QtSurface, AStretchedSurfaceFontDrawsAndMeasuresItsTextsThatMuchWider) {
    // The same text at its own width and at 0.75 and 1.5 of it: as tall, as
    // much narrower or wider on the image as the measured width says.
    const auto draw = [](float stretch) {
        auto surface = std::make_unique<QtSurface>();
        surface->SetFontName("Times New Roman");
        surface->SetFontSize(30);
        surface->SetFontStretch(stretch);
        surface->SetPrintPosition(1500, 1500);
        surface->Print("HHHH");
        return surface;
    };
    const auto own = draw(1);
    const Ink ownInk = InkOf(own->Image());
    for (const float stretch : {0.75f, 1.5f}) {
        const auto stretched = draw(stretch);
        EXPECT_FLOAT_EQ(stretched->TextWidth("HHHH"), own->TextWidth("HHHH") * stretch);
        EXPECT_FLOAT_EQ(stretched->TextHeight("HHHH"), own->TextHeight("HHHH"));
        const Ink ink = InkOf(stretched->Image());
        EXPECT_NEAR(ink.box.width(), ownInk.box.width() * stretch, 2) << stretch;
        EXPECT_NEAR(ink.box.height(), ownInk.box.height(), 1) << stretch;
        EXPECT_NEAR(ink.box.left() - 100, (ownInk.box.left() - 100) * stretch, 1) << stretch;
    }
    // A stretch that is no number above 0 is not taken.
    QtSurface surface;
    surface.SetFontStretch(0.5f);
    for (const float wrong : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity()}) {
        surface.SetFontStretch(wrong);
        EXPECT_EQ(surface.Font().stretch, 0.5f);
    }
}

TEST(QtSurface, TextIsMeasuredAtTheReferenceDisplay) {
    struct Case {
        const char* face;
        bool bold;
        double digitWidth;  // per 2048 em
        double lineHeight;  // ascent + descent + leading, per 2048 em
    };
    // Arial and Times New Roman figures: their digits, ascents, descents and
    // line gaps.
    const Case cases[] = {
        {"Arial", false, 1139, 1854 + 434 + 67},
        {"Arial", true, 1139, 1854 + 434 + 67},
        {"Times New Roman", false, 1024, 1825 + 443 + 87},
    };
    for (const Case& c : cases) {
        for (const QSize size : {QSize(800, 600), QSize(1600, 1200), QSize(333, 500)}) {
            QtSurface surface(size);
            surface.SetFontName(c.face);
            surface.SetFontBold(c.bold);
            surface.SetFontSize(10);  // em: 200 layout units
            EXPECT_NEAR(surface.TextWidth("0123456789"), 10 * c.digitWidth / 2048 * 200, 6)
                << c.face << ' ' << size.width();
            EXPECT_NEAR(surface.TextHeight("0"), c.lineHeight / 2048 * 200, 3)
                << c.face << ' ' << size.width();
        }
    }
    QtSurface surface;
    surface.SetFontSize(0);
    EXPECT_EQ(surface.TextWidth("abc"), 0);
    EXPECT_EQ(surface.TextHeight("abc"), 0);
}

// A 40 x 20 picture in four coloured quarters, written to a scratch folder.
class QtSurfacePicture : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qt_surface_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        QImage picture(40, 20, QImage::Format_RGB32);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) picture.setPixelColor(x, y, Quarter(x >= 20, y >= 10));
        }
        path_ = (folder_ / "Quarters.bmp").string();
        ASSERT_TRUE(picture.save(QString::fromStdString(path_), "BMP"));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static QColor Quarter(bool right, bool bottom) {
        if (!bottom) return right ? QColor(0, 255, 0) : QColor(255, 0, 0);
        return right ? QColor(255, 255, 0) : QColor(0, 0, 255);
    }

    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(QtSurfacePicture, PaintsStretchedIntoItsBox) {
    QtSurface surface;
    ASSERT_TRUE(surface.LoadPicture(path_));
    surface.PaintPicture(1500, 1500, 1500, 750);  // pixels (100, 100), 100 x 50
    const QImage& image = surface.Image();
    EXPECT_EQ(InkOf(image).box, QRect(100, 100, 100, 50));
    EXPECT_EQ(image.pixelColor(125, 112), Quarter(false, false));
    EXPECT_EQ(image.pixelColor(175, 112), Quarter(true, false));
    EXPECT_EQ(image.pixelColor(125, 137), Quarter(false, true));
    EXPECT_EQ(image.pixelColor(175, 137), Quarter(true, true));

    // A negative width paints it mirrored, to the left of the given corner.
    surface.PaintPicture(6000, 1500, -1500, 750);
    EXPECT_EQ(surface.Image().pixelColor(325, 112), Quarter(true, false));
    EXPECT_EQ(surface.Image().pixelColor(375, 112), Quarter(false, false));
}

// A photograph of many megapixels is decoded at the size of the box it is
// painted in, not whole: again when a box outgrows it, not when it shrinks.
TEST_F(QtSurfacePicture, ALargePictureIsDecodedAtTheSizeOfItsBox) {
    QImage large(2400, 1200, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(large.scanLine(y));
        for (int x = 0; x < large.width(); ++x) {
            row[x] = Quarter(x >= 1200, y >= 600).rgb();
        }
    }
    const std::string path = (folder_ / "Large.png").string();
    ASSERT_TRUE(large.save(QString::fromStdString(path), "PNG"));
    const auto cache = std::make_shared<PictureCache>();
    QtSurface surface(QSize(800, 600), cache);
    ASSERT_TRUE(surface.LoadPicture(path));
    EXPECT_EQ(cache->Decodes(), 0u);

    struct Case {
        float width, height;  // twips: 15 a pixel
        QSize box;
        std::size_t decodes;
    };
    for (const Case& c :
         {Case{1500, 750, QSize(100, 50), 1}, Case{1500, 750, QSize(100, 50), 1},
          Case{4500, 2250, QSize(300, 150), 2}, Case{3000, 1500, QSize(200, 100), 2},
          Case{1500, 750, QSize(100, 50), 2}}) {
        SCOPED_TRACE(c.box.width());
        surface.Clear();
        surface.PaintPicture(1500, 1500, c.width, c.height);
        const QImage& image = surface.Image();
        EXPECT_EQ(InkOf(image).box, QRect(QPoint(100, 100), c.box));
        const int w = c.box.width(), h = c.box.height();
        EXPECT_EQ(image.pixelColor(100 + w / 4, 100 + h / 4), Quarter(false, false));
        EXPECT_EQ(image.pixelColor(100 + 3 * w / 4, 100 + h / 4), Quarter(true, false));
        EXPECT_EQ(image.pixelColor(100 + w / 4, 100 + 3 * h / 4), Quarter(false, true));
        EXPECT_EQ(image.pixelColor(100 + 3 * w / 4, 100 + 3 * h / 4), Quarter(true, true));
        EXPECT_EQ(cache->Decodes(), c.decodes);
    }
    // What the cache holds are the pictures at those sizes, not the whole one.
    EXPECT_EQ(cache->Load(path, QSize(100, 50))->size(), QSize(100, 50));
    EXPECT_EQ(cache->Load(path, QSize(300, 150))->size(), QSize(300, 150));
    EXPECT_EQ(cache->Decodes(), 2u);
}

TEST_F(QtSurfacePicture, AHugeBoxShowsItsVisiblePart) {
    QtSurface surface;
    ASSERT_TRUE(surface.LoadPicture(path_));
    // Centred on the image's top-left corner, a hundred thousand pixels
    // across: the image shows the bottom-right quarter only.
    surface.PaintPicture(-1.2e6f, -9e5f, 2.4e6f, 1.8e6f);
    EXPECT_EQ(surface.Image().pixelColor(400, 300), Quarter(true, true));
    EXPECT_EQ(surface.Image().pixelColor(0, 0), Quarter(true, true));
}

TEST_F(QtSurfacePicture, AFailedLoadLeavesNoPicture) {
    QtSurface surface;
    ASSERT_TRUE(surface.LoadPicture(path_));
    EXPECT_FALSE(surface.LoadPicture((folder_ / "missing.jpg").string()));
    surface.PaintPicture(1500, 1500, 1500, 750);
    EXPECT_EQ(InkOf(surface.Image()).count, 0);
    // A Windows form of the path is found.
    std::string windows = path_;
    for (char& c : windows) c = c == '/' ? '\\' : static_cast<char>(std::toupper(c));
    EXPECT_TRUE(surface.LoadPicture(windows));
}

// Every inked pixel of one image has an inked pixel within one pixel in the
// other. Returns the share of pixels that have not.
double MaskMismatch(const QImage& a, const QImage& b) {
    int misses = 0, inked = 0;
    for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        for (int y = 0; y < from->height(); ++y) {
            for (int x = 0; x < from->width(); ++x) {
                if (!IsInk(*from, x, y)) continue;
                ++inked;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy) {
                    for (int dx = -1; dx <= 1 && !near; ++dx) near = IsInk(*to, x + dx, y + dy);
                }
                misses += !near;
            }
        }
    }
    return inked == 0 ? 1.0 : double(misses) / inked;
}

// In a larger window a line or an edge whose pen stays under five pixels is
// drawn with square ends and bevelled corners, and its dots row by row: every
// pixel it sets lies within a pixel of one that Qt's round ends, corners and
// dots set, and the other way round.
TEST(QtSurface, ANarrowPenInALargerWindowStaysWithinAPixelOfRoundEnds) {
    const QSize size(1920, 1080);
    const double pen = 2 * 1920.0 / 800;
    QtSurface surface(size);
    QImage round(size, QImage::Format_RGB32);
    round.fill(Qt::white);
    QPainter painter(&round);
    painter.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    surface.SetLineWidth(2);
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 12;
        const float x1 = static_cast<float>(6000 + 1500 * std::cos(a));
        const float y1 = static_cast<float>(4500 - 1500 * std::sin(a));
        const float x2 = static_cast<float>(6000 + 3000 * std::cos(a));
        const float y2 = static_cast<float>(4500 - 3000 * std::sin(a));
        surface.Line(x1, y1, x2, y2, kBlack);
        painter.drawLine(surface.ToPixels(x1, y1), surface.ToPixels(x2, y2));
    }
    // A thin edge: 2.4 pixels, with a sharp corner.
    surface.SetLineWidth(1);
    const std::vector<LayoutPoint> corners = {{1000, 6000}, {4000, 6500}, {1000, 7000}};
    surface.FilledPolygon(corners, kBlack);
    QPolygonF polygon;
    for (const LayoutPoint& p : corners) polygon << surface.ToPixels(p.x, p.y);
    painter.setPen(QPen(Qt::black, 1920.0 / 800, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::black);
    painter.drawPolygon(polygon, Qt::WindingFill);
    // Dots of the wider pen, at places between pixels.
    surface.SetLineWidth(2);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 10; ++i) {
        const float x = 6000.0f + 517.3f * static_cast<float>(i);
        const float y = 8000.0f + 31.7f * static_cast<float>(i);
        surface.Line(x, y, x, y, kBlack);
        painter.drawEllipse(surface.ToPixels(x, y) + QPointF(0.5, 0.5), pen / 2, pen / 2);
    }
    painter.end();
    EXPECT_EQ(MaskMismatch(surface.Image(), round), 0);
}

// Halves an image: a pixel is inked when any of its four is.
QImage HalfMask(const QImage& image) {
    QImage half(image.width() / 2, image.height() / 2, QImage::Format_RGB32);
    half.fill(Qt::white);
    for (int y = 0; y < half.height(); ++y) {
        for (int x = 0; x < half.width(); ++x) {
            if (IsInk(image, 2 * x, 2 * y) || IsInk(image, 2 * x + 1, 2 * y) ||
                IsInk(image, 2 * x, 2 * y + 1) || IsInk(image, 2 * x + 1, 2 * y + 1)) {
                half.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
    }
    return half;
}

TEST_F(QtSurfacePicture, TheSameDrawingAtDoubleSizeIsTheReferenceOneScaled) {
    const auto draw = [&](QtSurface& surface) {
        surface.Box(1000, 1000, 11000, 8000, kBlack);
        surface.SetLineWidth(3);
        for (int i = 0; i <= 20; ++i) {
            const double a = i * std::numbers::pi / 20;
            surface.Line(6000 - 3000 * std::cos(a), 6000 - 3000 * std::sin(a),
                         6000 - 3300 * std::cos(a), 6000 - 3300 * std::sin(a), kRed);
        }
        surface.SetLineWidth(1);
        surface.Circle(6000, 6000, 150, kBlack);
        surface.FilledBox(2000, 7000, 2600, 7600, kBlack);
        surface.LoadPicture(path_);
        surface.PaintPicture(8000, 6500, 1500, 750);
        LabelFont font;
        font.lfHeight = 20;
        font.lfWidth = 8;
        font.lfEscapement = 300;
        font.lfFaceName = "Arial";
        surface.SelectLabelFont(font);
        surface.SetPrintPosition(3000, 3000);
        surface.Print("10.5");
        surface.DeselectLabelFont();
        surface.SetFontSize(14);
        surface.SetPrintPosition(5000, 1500);
        surface.Print("Title");
    };
    QtSurface small;
    QtSurface large(QSize(1600, 1200));
    draw(small);
    draw(large);
    EXPECT_LT(MaskMismatch(small.Image(), HalfMask(large.Image())), 0.01);
    // The solid parts agree in colour.
    EXPECT_EQ(large.Image().pixelColor(2 * 560, 2 * 460), small.Image().pixelColor(560, 460));
    EXPECT_EQ(large.Image().pixelColor(2 * 150, 2 * 490), small.Image().pixelColor(150, 490));
}

TEST(QtSurface, AFilledPolygonCoversWhatAFilledBoxOfItsCornersDoes) {
    const std::vector<LayoutPoint> square = {
        {1500, 1500}, {3000, 1500}, {3000, 3000}, {1500, 3000}};
    QtSurface polygon, box;
    polygon.FilledPolygon(square, kRed);
    box.FilledBox(1500, 1500, 3000, 3000, kRed);
    EXPECT_EQ(polygon.Image(), box.Image());
    EXPECT_EQ(InkOf(polygon.Image()).box, QRect(QPoint(100, 100), QPoint(200, 200)));
    // A wider edge grows the shape by half its width on every side.
    QtSurface wide;
    wide.SetLineWidth(5);
    wide.FilledPolygon(square, kRed);
    EXPECT_EQ(InkOf(wide.Image()).box, QRect(QPoint(98, 98), QPoint(202, 202)));
    // Far beyond the image: a disc round it covers it all, a ring with the
    // image in its hole nothing, and a corner that is not a number leaves
    // the polygon out.
    std::vector<LayoutPoint> disc, ring;
    for (int k = 0; k <= 64; ++k) {
        const double t = 2 * std::numbers::pi * k / 64;
        disc.push_back({static_cast<float>(6000 + 1e9 * std::cos(t)),
                        static_cast<float>(4500 + 1e9 * std::sin(t))});
        ring.push_back({static_cast<float>(6000 + 4e4 * std::cos(t)),
                        static_cast<float>(4500 + 4e4 * std::sin(t))});
    }
    for (int k = 64; k >= 0; --k) {
        const double t = 2 * std::numbers::pi * k / 64;
        ring.push_back({static_cast<float>(6000 + 5e4 * std::cos(t)),
                        static_cast<float>(4500 + 5e4 * std::sin(t))});
    }
    QtSurface surface;
    surface.FilledPolygon(ring, kBlack);
    EXPECT_EQ(InkOf(surface.Image()).count, 0);
    std::vector<LayoutPoint> broken = disc;
    broken[3].x = std::numeric_limits<float>::quiet_NaN();
    surface.FilledPolygon(broken, kBlack);
    EXPECT_EQ(InkOf(surface.Image()).count, 0);
    surface.FilledPolygon(disc, kBlack);
    EXPECT_EQ(InkOf(surface.Image()).count, 800 * 600);
}

// A highlight band drawn both ways on the reference display: the strokes of
// the band's walk (one every 0.0002 of the deflection, from the outer end to
// the inner end, one pixel wide), and the one shape through the ends of some
// of them, as the renderer draws it (for strokes of two pixels and more).
// They set the same pixels but for some along the band's edges, moved by one
// pixel: the strokes' square ends reach half a pixel beyond the edges, the
// shape's edges are drawn along them.
TEST(QtSurface, AHighlightBandAsOneShapeSetsThePixelsOfItsStrokes) {
    struct Case {
        const char* what;
        float offset;  // ActualVirtualOffset
        float aspect;
        float start, stop;  // percent
        float ceiling, thickness;
    };
    const Case cases[] = {
        {"a fifth of the scale", 0, 1, 20, 40, 30, 2},
        {"the whole deflection, offset and aspect", 6, 0.8f, 0, 100, 25, 1.5f},
        {"thick, inward", 3, 1.2f, 10, 90, 40, -8},
        {"wide", 0, 1, 0, 100, 35, 5},
    };
    for (const Case& c : cases) {
        PlateSpec plate;
        plate.PlateWidth = 75;
        plate.PlateHeight = 50;
        plate.BottomToBearing = 15;
        plate.PointerDeflection = 90;
        plate.ActualVirtualOffset = c.offset;
        const FaceFrame frame = ScreenFrame(plate, 3400, 4400, 3200.0f / 75, c.aspect);
        std::vector<FacePoint> inner, outer;
        for (float f = c.start * 0.01f; f <= c.stop * 0.01f; f += 0.0002f) {
            const auto mark = ArcMarkAt(frame, c.ceiling, f);
            ASSERT_TRUE(mark.has_value());
            inner.push_back(mark->arc);
            outer.push_back(MoveForScale(frame, *mark, c.thickness, 1));
        }
        QtSurface strokes;
        for (std::size_t k = 0; k < inner.size(); ++k) {
            strokes.Line(static_cast<float>(outer[k].x), static_cast<float>(outer[k].y),
                         static_cast<float>(inner[k].x), static_cast<float>(inner[k].y), kBlack);
        }
        // Corners at every twentieth stroke end, and the last.
        std::vector<LayoutPoint> corners;
        std::vector<std::size_t> picked;
        for (std::size_t k = 0; k < inner.size(); k += 20) picked.push_back(k);
        if (picked.back() != inner.size() - 1) picked.push_back(inner.size() - 1);
        for (const std::size_t k : picked) {
            corners.push_back({static_cast<float>(inner[k].x), static_cast<float>(inner[k].y)});
        }
        for (auto k = picked.rbegin(); k != picked.rend(); ++k) {
            corners.push_back({static_cast<float>(outer[*k].x), static_cast<float>(outer[*k].y)});
        }
        QtSurface shape;
        shape.FilledPolygon(corners, kBlack);
        const QImage& a = strokes.Image();
        const QImage& b = shape.Image();
        int inked = 0, differing = 0, apart = 0, edge = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                inked += IsInk(a, x, y);
                edge += IsInk(a, x, y) && !(IsInk(a, x - 1, y) && IsInk(a, x + 1, y) &&
                                            IsInk(a, x, y - 1) && IsInk(a, x, y + 1));
                if (IsInk(a, x, y) == IsInk(b, x, y)) continue;
                ++differing;
                // A differing pixel lies next to one that both set.
                bool edge = false;
                for (int dy = -1; dy <= 1 && !edge; ++dy) {
                    for (int dx = -1; dx <= 1 && !edge; ++dx) {
                        edge = IsInk(a, x + dx, y + dy) && IsInk(b, x + dx, y + dy);
                    }
                }
                apart += !edge;
            }
        }
        ASSERT_GT(inked, 100) << c.what;
        EXPECT_EQ(apart, 0) << c.what;
        // Of the pixels along the band's edges, some move by one pixel.
        EXPECT_LT(differing, edge / 3 + 3) << c.what << ": " << differing << " of " << edge;
    }
}

TEST(QtSurface, PrintedTextIsQtsOwnTextAtTheAnchor) {
    // The surface lays its texts out once and keeps them; what it prints is
    // what Qt draws for the text there.
    struct Case {
        const char* text;
        LabelFont font;  // lfHeight 0: the surface's own font
    };
    const Case cases[] = {
        {"10.5", {-24, 0, 0, "Arial"}},
        {"250", {20, 9, 300, "Times New Roman"}},
        {"-0.25", {-18, 0, -900, "Arial"}},
        {"Title", {0, 0, 0, ""}},
    };
    for (const Case& c : cases) {
        for (const QSize size : {QSize(800, 600), QSize(1200, 600)}) {
            QtSurface surface(size);
            surface.SetFontName("Arial");
            surface.SetFontSize(14);
            surface.SetForeColor(kRed);
            if (c.font.lfHeight != 0) surface.SelectLabelFont(c.font);
            for (int twice = 0; twice < 2; ++twice) {
                surface.Clear();
                surface.SetPrintPosition(3000, 3000);
                surface.Print(c.text);
            }
            QImage expected(size, QImage::Format_RGB32);
            expected.setDotsPerMeterX(3780);
            expected.setDotsPerMeterY(3780);
            expected.fill(Qt::white);
            FontFaces faces;
            {
                QPainter painter(&expected);
                painter.setRenderHint(QPainter::TextAntialiasing, true);
                const LabelQFont font =
                    c.font.lfHeight != 0 ? faces.MakeLabelQFont(c.font, expected)
                                         : faces.MakeSurfaceQFont({"Arial", 14, false}, expected);
                DrawTextAt(painter, surface.ToPixels(3000, 3000), font, QString(c.text),
                           QColor(255, 0, 0), size.width() / 800.0, size.height() / 600.0);
            }
            EXPECT_GT(InkOf(expected).count, 20) << c.text;
            EXPECT_EQ(surface.Image(), expected) << c.text << ' ' << size.width();
        }
    }
}

TEST(QtSurface, TextsInTurnEachKeepTheirOwnFont) {
    // The painter holds on to the last font between texts; texts in fonts
    // that take turns must each still come out in their own, on the first
    // drawing and on the next (which starts from the fonts kept before).
    const LabelFont big{-24, 0, 0, "Arial"};
    const LabelFont stretched{20, 9, 0, "Times New Roman"};
    const LabelFont turned{-18, 0, 900, "Arial"};
    struct Step {
        const LabelFont* font;  // null: the surface font
        const char* text;
        float x, y;
    };
    const Step steps[] = {
        {&big, "10", 1000, 1000},        {nullptr, "Title", 4000, 1000},
        {&big, "20", 7000, 1000},        {&stretched, "250", 1000, 4000},
        {&big, "30", 4000, 4000},        {&turned, "-0.25", 7000, 7000},
        {&stretched, "260", 1000, 7000}, {nullptr, "End", 4000, 7000},
    };
    for (const QSize size : {QSize(800, 600), QSize(1200, 600)}) {
        QtSurface surface(size);
        surface.SetFontName("Arial");
        surface.SetFontSize(14);
        surface.SetForeColor(kRed);
        for (int twice = 0; twice < 2; ++twice) {
            surface.Clear();
            for (const Step& step : steps) {
                if (step.font) {
                    surface.SelectLabelFont(*step.font);
                } else {
                    surface.DeselectLabelFont();
                }
                surface.SetPrintPosition(step.x, step.y);
                surface.Print(step.text);
            }
        }
        QImage expected(size, QImage::Format_RGB32);
        expected.setDotsPerMeterX(3780);
        expected.setDotsPerMeterY(3780);
        expected.fill(Qt::white);
        FontFaces faces;
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            for (const Step& step : steps) {
                const LabelQFont font =
                    step.font ? faces.MakeLabelQFont(*step.font, expected)
                              : faces.MakeSurfaceQFont({"Arial", 14, false}, expected);
                DrawTextAt(painter, surface.ToPixels(step.x, step.y), font, QString(step.text),
                           QColor(255, 0, 0), size.width() / 800.0, size.height() / 600.0);
            }
        }
        EXPECT_GT(InkOf(expected).count, 200);
        EXPECT_EQ(surface.Image(), expected) << size.width();
    }
}

TEST(QtSurface, PensAndBrushesDoNotCarryOverBetweenOperations) {
    // The surface keeps the painter's pen and brush between operations;
    // what one operation leaves must not show in the next.
    constexpr std::int32_t kGreen = Rgb(0, 160, 0);
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 160, 0);

    // A text in green between two red lines of the same width: the second
    // line is red all the same.
    QtSurface lines;
    lines.SetLineWidth(3);
    lines.Line(1500, 1500, 4500, 1500, kRed);  // row 100, pixels 100 to 300
    lines.SetForeColor(kGreen);
    lines.SelectLabelFont({-24, 0, 0, "Arial"});
    lines.SetPrintPosition(1500, 4500);
    lines.Print("88");
    lines.Line(1500, 3000, 4500, 3000, kRed);  // row 200
    EXPECT_EQ(lines.Image().pixel(200, 100), red);
    EXPECT_EQ(lines.Image().pixel(200, 200), red);
    EXPECT_GT(InkOf(lines.Image().copy(90, 290, 100, 40)).count, 20);

    // A filled shape, then outlines in the same colour: the outlines stay
    // hollow.
    struct Case {
        const char* what;
        std::function<void(QtSurface&)> fill;
    };
    const Case fills[] = {
        {"polygon",
         [](QtSurface& s) {
             const LayoutPoint corners[] = {{750, 750}, {2250, 750}, {2250, 2250}, {750, 2250}};
             s.FilledPolygon(corners, kGreen);
         }},
        {"box", [](QtSurface& s) { s.FilledBox(750, 750, 2250, 2250, kGreen); }},
        {"wide dot",
         [](QtSurface& s) {
             s.SetLineWidth(8);
             s.Line(1500, 1500, 1500, 1500, kGreen);
             s.SetLineWidth(1);
         }},
    };
    for (const Case& c : fills) {
        QtSurface surface;
        c.fill(surface);
        EXPECT_EQ(surface.Image().pixel(100, 100), green) << c.what;
        surface.Box(4500, 1500, 7500, 4500, kGreen);  // pixels 300 to 500, 100 to 300
        surface.Circle(9000, 3000, 1500, kGreen);     // centre (600, 200), radius 100
        surface.Line(4500, 6000, 7500, 6000, kGreen);
        const QImage& image = surface.Image();
        EXPECT_EQ(image.pixel(300, 200), green) << c.what;
        EXPECT_EQ(image.pixel(400, 200), kWhitePixel) << c.what;
        EXPECT_EQ(image.pixel(600, 100), green) << c.what;
        EXPECT_EQ(image.pixel(600, 200), kWhitePixel) << c.what;
        EXPECT_EQ(image.pixel(400, 400), green) << c.what;
    }
}

TEST(QtSurface, PaintingInOneGoIsPaintingOpByOp) {
    // The surface hands lines of one colour to Qt together and sets small
    // dots itself. A long mixed drawing comes out exactly as the same
    // drawing with the image taken after every operation (which paints each
    // at once), at the reference size and at others.
    constexpr std::int32_t kColours[] = {Rgb(200, 0, 0), Rgb(0, 0, 200), Rgb(0, 150, 0)};
    struct Step {
        int kind;
        float x1, y1, x2, y2;
        int width;
        std::int32_t colour;
    };
    std::vector<Step> steps;
    unsigned seed = 12345;
    const auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    // Runs of lines (thin and wide, mostly of one colour), each followed by
    // a dot, a point, a box or a text over the run's last line.
    while (steps.size() < 800) {
        const std::int32_t runColour = kColours[next(3)];
        float x = static_cast<float>(next(12000)), y = static_cast<float>(next(9000));
        for (int k = 1 + next(20); k > 0; --k) {
            Step line{4,
                      x,
                      y,
                      x + static_cast<float>(next(900) - 450),
                      y + static_cast<float>(next(900) - 450),
                      1 + next(4),
                      next(6) == 0 ? kColours[next(3)] : runColour};
            steps.push_back(line);
            x = line.x2;
            y = line.y2;
        }
        Step over{next(4), x - 300, y - 200, x, y, 1 + next(3), kColours[next(3)]};
        steps.push_back(over);
    }
    for (const QSize size : {QSize(800, 600), QSize(1000, 750), QSize(1600, 1200)}) {
        QtSurface together(size), apart(size);
        for (QtSurface* surface : {&together, &apart}) {
            surface->SetFontName("Arial");
            surface->SetFontSize(9);
        }
        for (const Step& step : steps) {
            for (QtSurface* surface : {&together, &apart}) {
                QtSurface& s = *surface;
                s.SetLineWidth(step.width);
                switch (step.kind) {
                    case 0:
                        s.Line(step.x1, step.y1, step.x1, step.y1, step.colour);  // a dot
                        break;
                    case 1:
                        s.Point(step.x1, step.y1, step.colour);
                        break;
                    case 2:
                        s.FilledBox(step.x1, step.y1, step.x1 + 600, step.y1 + 400, step.colour);
                        break;
                    case 3:
                        s.SetForeColor(step.colour);
                        s.SelectLabelFont({-14, step.width * 4.0, step.width * 300, "Arial"});
                        s.SetPrintPosition(step.x1, step.y1);
                        s.Print("12.5");
                        s.DeselectLabelFont();
                        break;
                    default:
                        s.Line(step.x1, step.y1, step.x2, step.y2, step.colour);
                        break;
                }
            }
            (void)apart.Image();
        }
        EXPECT_GT(InkOf(apart.Image()).count, 20000) << size.width();
        EXPECT_EQ(together.Image(), apart.Image()) << size.width();
    }
}

TEST(QtSurface, DotsSetThePixelsThePaintersFillSets) {
    for (const QSize size : {QSize(800, 600), QSize(1600, 1200), QSize(1203, 601)}) {
        for (const int width : {1, 2}) {
            // Dots of up to two pixels across (wider ones are round).
            const double pen = std::max(1.0, width * size.width() / 800.0);
            if (pen >= 2.5) continue;
            QtSurface surface(size);
            surface.SetLineWidth(width);
            surface.Line(6007, 4503, 6007, 4503, kRed);
            surface.Point(3003, 2999, kBlack);
            surface.Line(-3, -3, -3, -3, kRed);  // partly outside
            // The painter's fills of the boxes the surface describes.
            QImage expected(size, QImage::Format_RGB32);
            expected.fill(kWhitePixel);
            {
                QPainter painter(&expected);
                const QPointF dot = surface.ToPixels(6007, 4503);
                const QPointF corner = surface.ToPixels(-3, -3);
                const int n = pen < 1.5 ? 1 : 2;
                const double half = n / 2.0 - 0.5;
                painter.fillRect(QRect(static_cast<int>(std::floor(dot.x() - half)),
                                       static_cast<int>(std::floor(dot.y() - half)), n, n),
                                 Qt::red);
                const QPointF point = surface.ToPixels(3003, 2999);
                painter.fillRect(
                    QRect(static_cast<int>(std::floor(point.x())),
                          static_cast<int>(std::floor(point.y())),
                          std::max(1, static_cast<int>(std::lround(size.width() / 800.0))),
                          std::max(1, static_cast<int>(std::lround(size.height() / 600.0)))),
                    Qt::black);
                painter.fillRect(QRect(static_cast<int>(std::floor(corner.x() - half)),
                                       static_cast<int>(std::floor(corner.y() - half)), n, n),
                                 Qt::red);
            }
            EXPECT_EQ(surface.Image(), expected) << size.width() << ' ' << width;
        }
    }
}

TEST(QtSurface, ACopyOfTheImageKeepsItsPixelsWhileTheSurfaceDrawsOn) {
    QtSurface surface;
    surface.SetLineWidth(2);
    surface.Line(1500, 1500, 4500, 1500, kBlack);
    const QImage copy = surface.Image();
    const QImage before = copy.copy();
    surface.Line(6000, 4500, 6000, 4500, kRed);  // a dot the surface sets itself
    surface.Point(7500, 4500, kRed);
    surface.Line(1500, 3000, 4500, 3000, kRed);
    EXPECT_EQ(copy, before);
    EXPECT_EQ(surface.Image().pixel(400, 300), qRgb(255, 0, 0));
    EXPECT_EQ(surface.Image().pixel(500, 300), qRgb(255, 0, 0));
    EXPECT_EQ(surface.Image().pixel(200, 200), qRgb(255, 0, 0));
}

TEST(QtSurface, RememberedTextWidthsKeepFacesAndWeightsApart) {
    const auto width = [](const char* face, bool bold, const char* text) {
        QtSurface fresh;
        fresh.SetFontName(face);
        fresh.SetFontBold(bold);
        fresh.SetFontSize(12);
        return fresh.TextWidth(text);
    };
    QtSurface surface;
    surface.SetFontSize(12);
    for (int round = 0; round < 2; ++round) {
        for (const char* face : {"Arial", "Times New Roman"}) {
            for (const bool bold : {false, true}) {
                surface.SetFontName(face);
                surface.SetFontBold(bold);
                for (const char* text : {"Wide words", "iii", ""}) {
                    EXPECT_EQ(surface.TextWidth(text), width(face, bold, text))
                        << face << ' ' << bold << ' ' << text;
                }
            }
        }
    }
    surface.SetFontName("Arial");
    surface.SetFontBold(false);
    const float regular = surface.TextWidth("Wide words");
    surface.SetFontBold(true);
    EXPECT_GT(surface.TextWidth("Wide words"), regular);
}

TEST(QtSurface, UnsoundValuesNeverReachThePainter) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QtSurface surface;
    surface.SetPrintPosition(100, 200);
    surface.Line(nan, 0, 100, 100, kBlack);
    surface.LineTo(inf, 100, kBlack);
    surface.Box(0, 0, nan, 100, kBlack);
    surface.Circle(6000, 4500, inf, kBlack);
    surface.Circle(6000, 4500, 1e20f, kBlack);
    surface.Point(nan, nan, kBlack);
    surface.SetPrintPosition(nan, 0);
    surface.SetFontSize(inf);
    EXPECT_EQ(surface.Font().size, QtSurface::DefaultFont().size);
    EXPECT_EQ(surface.PrintX(), 100);
    EXPECT_EQ(surface.PrintY(), 200);
    surface.SetPrintPosition(1e30f, -1e30f);
    surface.Print("far away");
    LabelFont font;
    font.lfHeight = std::numeric_limits<std::int32_t>::min();
    font.lfWidth = std::numeric_limits<std::int32_t>::max();
    font.lfEscapement = std::numeric_limits<std::int32_t>::min();
    surface.SelectLabelFont(font);
    surface.SetPrintPosition(-1e9f, 1e9f);
    surface.Print("huge");
    EXPECT_EQ(InkOf(surface.Image()).count, 0);

    // Far but finite: the visible part is drawn.
    surface.Line(0, 0, 1.2e9f, 0.9e9f, kBlack);  // through pixel (400, 300)
    EXPECT_TRUE(IsInk(surface.Image(), 400, 300));
    surface.FilledBox(-1e30f, -1e30f, 1e30f, 1e30f, kRed);
    EXPECT_EQ(InkOf(surface.Image()).count, 800 * 600);
}

TEST(SurfaceWidget, ShowsItsSurfaceAndResizesIt) {
    SurfaceWidget widget;
    QSignalSpy resized(&widget, &SurfaceWidget::Resized);
    widget.resize(400, 300);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_GE(resized.count(), 1);
    EXPECT_EQ(widget.Surface().PixelSize(), QSize(400, 300) * widget.devicePixelRatioF());

    widget.Surface().FilledBox(0, 0, 6000, 4500, kRed);  // the top-left quarter
    const QImage shown = widget.grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 4, shown.height() / 4), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(shown.width() * 3 / 4, shown.height() * 3 / 4),
              QColor(255, 255, 255));
}

// Under the controls, the face shows the window's background where a
// control stands, and follows the controls as they change: a label's text
// grown longer, a control shown, one moved away.
TEST(SurfaceWidget, UnderControlsItShowsTheBackgroundWhereTheControlsStandNow) {
    QWidget window;
    window.resize(400, 300);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    window.setPalette(palette);
    auto* face = new SurfaceWidget(&window);
    face->setGeometry(0, 0, 400, 300);
    face->SetUnderControls(true);
    auto* label = new QLabel(QStringLiteral("A"), &window);
    label->setGeometry(20, 20, 300, 40);
    auto* box = new QLineEdit(&window);
    box->setGeometry(20, 200, 100, 30);
    box->hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    face->Surface().FilledBox(0, 0, 12000, 9000, kRed);

    // The face's own pixels, with the controls left out.
    const auto faceAt = [&](QPoint p) {
        const QImage image = face->grab().toImage();
        return image.pixelColor(p * face->devicePixelRatioF());
    };
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // Right of "A" the label's room is the face's.
    const QPoint pastA(20 + label->fontMetrics().horizontalAdvance(QStringLiteral("A")) + 40, 40);
    EXPECT_EQ(faceAt(pastA), red);
    label->setText(QStringLiteral("AAAAAAAAAAAAAAAAAAAA"));
    QCoreApplication::processEvents();
    ASSERT_GT(label->fontMetrics().horizontalAdvance(label->text()), pastA.x() - 20);
    EXPECT_EQ(faceAt(pastA), blue);

    const QPoint inBox(70, 215);
    EXPECT_EQ(faceAt(inBox), red);
    box->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(faceAt(inBox), blue);
    box->move(200, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(faceAt(inBox), red);
}

// A window with a blue background and a face over all of it, standing under
// the controls and painted red, for the controls made on it afterwards.
struct FaceUnderControls {
    QWidget window;
    SurfaceWidget* face = nullptr;

    FaceUnderControls() {
        window.resize(400, 300);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(0, 0, 255));
        window.setPalette(palette);
        face = new SurfaceWidget(&window);
        face->setGeometry(0, 0, 400, 300);
        face->SetUnderControls(true);
    }
    // Shows the window and paints the face red.
    void Show() {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        face->Surface().FilledBox(0, 0, 12000, 9000, kRed);
    }
    // The points of the face that show what they should not: the window's
    // blue outside `covered`, the face's red inside it. Read from the face's
    // own pixels, the controls left out; the first wrong point is given.
    std::string WrongPoints(const QRegion& covered) const {
        const QImage image = face->grab().toImage();
        const qreal ratio = face->devicePixelRatioF();
        int wrong = 0;
        QPoint first;
        for (int y = 0; y < face->height(); ++y) {
            for (int x = 0; x < face->width(); ++x) {
                const QColor want =
                    covered.contains(QPoint(x, y)) ? QColor(0, 0, 255) : QColor(255, 0, 0);
                if (image.pixelColor(QPoint(x, y) * ratio) == want) continue;
                if (wrong++ == 0) first = QPoint(x, y);
            }
        }
        if (wrong == 0) return {};
        return std::to_string(wrong) + " wrong points, the first at " + std::to_string(first.x()) +
               ", " + std::to_string(first.y());
    }
};

// Where a control paints anything, in its own coordinates: the points it
// inks when rendered alone on a transparent image, its background left out.
QRegion InkedBy(QWidget* control) {
    QImage image(control->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QRegion ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) ink += QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Whatever changes in a transparent label after the face was first painted,
// the face shows the background exactly where the label now covers (which
// holds every point the label inks) and its own image everywhere else. The
// label starts with a line of text longer than it is wide, or with none
// (a picture replaces the text, so it goes on a label without one).
TEST(SurfaceWidget, UnderControlsItFollowsEveryChangeOfATransparentLabel) {
    const QString line = QStringLiteral(
        "The needle sweeps over the scale from the left stop to the right one and back");
    struct Case {
        const char* change;
        QString text;
        std::function<void(QLabel&)> make;
    };
    const std::vector<Case> cases = {
        {"margin", line, [](QLabel& l) { l.setMargin(12); }},
        {"indent", line, [](QLabel& l) { l.setIndent(40); }},
        {"word wrap", line, [](QLabel& l) { l.setWordWrap(true); }},
        {"frame", line, [](QLabel& l) { l.setFrameShape(QFrame::Box); }},
        {"picture",
         {},
         [](QLabel& l) {
             QPixmap picture(60, 30);
             picture.fill(Qt::darkGreen);
             l.setPixmap(picture);
         }},
        {"alignment", line, [](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignBottom); }},
        {"font size", line,
         [](QLabel& l) {
             QFont font = l.font();
             font.setPointSizeF(font.pointSizeF() * 2);
             l.setFont(font);
         }},
        {"text", line, [](QLabel& l) { l.setText(QStringLiteral("Volts")); }},
        {"text on an empty label", {}, [](QLabel& l) { l.setText(QStringLiteral("Volts")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        FaceUnderControls under;
        auto* label = new QLabel(c.text, &under.window);
        label->setGeometry(20, 20, 300, 80);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        under.Show();
        ASSERT_EQ(under.WrongPoints(CoveredArea(label)), "");

        c.make(*label);
        QCoreApplication::processEvents();
        const QRegion covered = CoveredArea(label);
        const QRegion ink = InkedBy(label).translated(label->pos());
        ASSERT_FALSE(ink.isEmpty());
        const QRect bare = (ink - covered).boundingRect();
        EXPECT_TRUE(bare.isEmpty()) << "inked but not covered: " << bare.width() << " x "
                                    << bare.height() << " at " << bare.x() << ", " << bare.y();
        EXPECT_EQ(under.WrongPoints(covered), "");
    }
}

// The controls in a frame without a border cover the face as they are
// shown and hidden after the face was first painted, and so does the
// frame's caption line; a hidden frame covers nothing.
TEST(SurfaceWidget, UnderControlsItFollowsTheControlsInAFrameWithoutABorder) {
    FaceUnderControls under;
    auto* frame = new Frame(&under.window, QStringLiteral("fraScale"), QStringLiteral("Scale"));
    frame->setGeometry(20, 100, 300, 150);
    frame->SetBorder(false);
    auto* box = new QLineEdit(frame);
    box->setGeometry(10, 50, 100, 30);
    box->hide();
    under.Show();
    const int captionHeight = frame->fontMetrics().height();
    const QRegion caption(20, 100, 300, captionHeight);
    const QRegion boxPlace(30, 150, 100, 30);
    ASSERT_EQ(under.WrongPoints(caption), "");

    struct Step {
        const char* change;
        std::function<void()> make;
        QRegion covered;
    };
    const std::vector<Step> steps = {
        {"box shown", [&] { box->show(); }, caption + boxPlace},
        {"box hidden", [&] { box->hide(); }, caption},
        {"box shown again", [&] { box->show(); }, caption + boxPlace},
        {"frame hidden", [&] { frame->hide(); }, QRegion()},
        {"box hidden in the hidden frame", [&] { box->hide(); }, QRegion()},
        {"frame shown", [&] { frame->show(); }, caption},
        {"box moved and shown",
         [&] {
             box->move(150, 60);
             box->show();
         },
         caption + QRegion(170, 160, 100, 30)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        QCoreApplication::processEvents();
        EXPECT_EQ(CoveredArea(frame), step.covered);
        EXPECT_EQ(under.WrongPoints(step.covered), "");
    }
}

// The part the controls cover is kept in the face's own coordinates: when
// only the face moves (no control moves, shows, hides or changes), that part
// moves the other way within it, and what was covered before shows the
// face's image again.
TEST(SurfaceWidget, UnderControlsItFollowsTheFaceWhenOnlyTheFaceMoves) {
    FaceUnderControls under;
    under.face->setGeometry(0, 0, 200, 150);
    auto* box = new QLineEdit(&under.window);
    box->setGeometry(150, 100, 100, 30);
    under.Show();
    ASSERT_EQ(under.WrongPoints(QRegion(150, 100, 50, 30)), "");

    struct Step {
        QPoint to;
        QRegion covered;  // in the face's coordinates
    };
    for (const Step& step :
         {Step{{100, 50}, QRegion(50, 50, 100, 30)}, Step{{160, 0}, QRegion(0, 100, 90, 30)},
          Step{{0, 140}, QRegion()}, Step{{0, 0}, QRegion(150, 100, 50, 30)}}) {
        SCOPED_TRACE("the face moved to " + std::to_string(step.to.x()) + ", " +
                     std::to_string(step.to.y()));
        under.face->move(step.to);
        QCoreApplication::processEvents();
        EXPECT_EQ(under.WrongPoints(step.covered), "");
    }
}

// A picture box makes no full-size image before it is first drawn on: an
// image made at construction would be thrown away by the first drawing's
// fitting, after its memory had been touched (a few milliseconds at start-up
// for the opening's picture alone). Fitted while hidden, the image has the
// widget's size and shows only the background.
TEST(SurfaceWidget, MakesItsFullImageOnlyWhenFittedToItsSize) {
    QWidget window;
    auto* widget = new SurfaceWidget(&window);
    EXPECT_EQ(widget->Surface().PixelSize(), QSize(1, 1));

    widget->setGeometry(10, 10, 400, 300);
    widget->Surface().SetBackground(Rgb(224, 255, 255));
    EXPECT_TRUE(widget->FitImage());
    const QSize pixels = QSize(400, 300) * widget->devicePixelRatioF();
    EXPECT_EQ(widget->Surface().PixelSize(), pixels);
    const QImage image = widget->Surface().Image();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(224, 255, 255));
    EXPECT_EQ(image.pixelColor(pixels.width() - 1, pixels.height() - 1), QColor(224, 255, 255));
    EXPECT_FALSE(widget->FitImage());
}

}  // namespace
}  // namespace tavix
