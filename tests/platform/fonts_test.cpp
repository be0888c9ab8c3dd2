#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tavix {
namespace {

// Arial's figures per 2048 em: ascent, descent, average width; its stand-in
// shares them. The capital height is the glyph drawn here, Liberation Sans's.
constexpr double kAscent = 1854.0 / 2048;
constexpr double kDescent = 434.0 / 2048;
constexpr double kAverage = 904.0 / 2048;
constexpr double kCapital = 1409.0 / 2048;

QImage Device(int dpi) {
    QImage device(1200, 400, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    device.fill(Qt::white);
    return device;
}

TEST(FontFamilyFor, WindowsFacesGetTheirStandIns) {
    struct Case {
        std::string face;
        QString windows;
        QString standIn;
    };
    const Case cases[] = {
        {"Arial", "Arial", "Liberation Sans"},
        {"ARIAL", "ARIAL", "Liberation Sans"},
        {std::string("Arial\0", 6) + std::string(26, ' '), "Arial", "Liberation Sans"},
        {"", "Arial", "Liberation Sans"},
        {"Times New Roman", "Times New Roman", "Liberation Serif"},
        {"Courier New", "Courier New", "Liberation Mono"},
        {"MS Sans Serif", "MS Sans Serif", "Liberation Sans"},
    };
    for (const Case& c : cases) {
        const QString expected = QFontDatabase::hasFamily(c.windows) ? c.windows : c.standIn;
        EXPECT_EQ(FontFamilyFor(c.face), expected) << c.face;
    }
    EXPECT_EQ(FontFamilyFor("Liberation Serif"), "Liberation Serif");
    EXPECT_EQ(FontFamilyFor(" No Such Face "), "No Such Face");
    // Whatever the name, the family drawn is an installed one.
    EXPECT_EQ(QFontInfo(QFont(FontFamilyFor("Arial"))).family(), FontFamilyFor("Arial"));
}

// Every control placed on a screen asks for its family: the font database is
// asked once per name for the run, and the answer kept is the same.
TEST(FontFamilyFor, AsksTheFontDatabaseOncePerName) {
    const std::string names[] = {"Tahoma", "Book Antiqua", "Lucida Console",
                                 "Some Face Nobody Has"};
    const std::size_t before = FontFamilyLookups();
    std::vector<QString> first;
    for (const std::string& name : names) first.push_back(FontFamilyFor(name));
    EXPECT_EQ(FontFamilyLookups(), before + std::size(names));
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            EXPECT_EQ(FontFamilyFor(names[i]), first[i]) << names[i];
        }
    }
    EXPECT_EQ(FontFamilyLookups(), before + std::size(names));
}

TEST(MakeLabelQFont, MapsTheRequestOntoEmStretchAndAngle) {
    FontFaces faces;
    const QImage device = Device(96);
    LabelFont request;
    request.lfFaceName = "Arial";

    request.lfHeight = 40;  // the cell
    LabelQFont font = faces.MakeLabelQFont(request, device);
    EXPECT_NEAR(font.emPixels, 40 / (kAscent + kDescent), 0.05);
    EXPECT_NEAR(font.cellPixels, 40, 0.05);
    EXPECT_NEAR(font.ascentPixels, 40 * kAscent / (kAscent + kDescent), 0.05);
    EXPECT_EQ(font.stretch, 1);
    EXPECT_EQ(font.angleDegrees, 0);

    request.lfHeight = -40;  // the em
    EXPECT_NEAR(faces.MakeLabelQFont(request, device).emPixels, 40, 1e-9);
    request.lfHeight = 0;
    EXPECT_EQ(faces.MakeLabelQFont(request, device).emPixels, kDefaultLabelEmPixels);

    request.lfHeight = -60;
    request.lfWidth = 53;
    request.lfEscapement = 450;
    font = faces.MakeLabelQFont(request, device);
    EXPECT_NEAR(font.stretch, 53 / (60 * kAverage), 1e-6);
    EXPECT_DOUBLE_EQ(font.angleDegrees, 45);
    request.lfEscapement = -3650;
    EXPECT_DOUBLE_EQ(faces.MakeLabelQFont(request, device).angleDegrees, -5);
}

TEST(MakeLabelQFont, SizesAreDevicePixelsOnAnyDevice) {
    // The printer page draws labels in printer dots: a request of em 100 is
    // 100 dots whatever the printer's density.
    FontFaces faces;
    for (const int dpi : {96, 300, 600, 1200}) {
        QImage device = Device(dpi);
        LabelFont request;
        request.lfHeight = -100;
        request.lfFaceName = "Arial";
        const LabelQFont font = faces.MakeLabelQFont(request, device);
        EXPECT_NEAR(QFontMetricsF(font.font, &device).ascent(), 100 * kAscent, 1) << dpi;

        {
            QPainter painter(&device);
            DrawLabelText(painter, faces, QPointF(100, 100), request, "H", Qt::black);
        }
        int top = device.height(), bottom = -1;
        for (int y = 0; y < device.height(); ++y) {
            for (int x = 0; x < device.width(); ++x) {
                if (device.pixel(x, y) == qRgb(255, 255, 255)) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        EXPECT_NEAR(bottom - top + 1, 100 * kCapital, 2) << dpi;
        EXPECT_NEAR(top, 100 + 100 * (kAscent - kCapital), 2) << dpi;
    }
}

TEST(FontFaces, WindowsAverageWidthsForTheStandIns) {
    FontFaces faces;
    EXPECT_NEAR(faces.Metrics("Arial", false).averageCharWidth, kAverage, 1e-9);
    EXPECT_NEAR(faces.Metrics("times new roman", false).averageCharWidth, 821.0 / 2048, 1e-9);
    EXPECT_NEAR(faces.Metrics("Courier New", false).averageCharWidth, 1229.0 / 2048, 1e-9);
    const FaceMetrics arial = faces.Metrics("Arial", false);
    EXPECT_NEAR(arial.ascent, kAscent, 0.002);
    EXPECT_NEAR(arial.descent, kDescent, 0.002);
    // A face the program does not know keeps its own average.
    EXPECT_GT(faces.Metrics("Liberation Sans", false).averageCharWidth, 0.5);
    EXPECT_EQ(faces.Family("Times New Roman"), FontFamilyFor("Times New Roman"));
}

TEST(DrawTextInPlace, DrawsWhatDrawTextAtDrawsAndPutsTheTransformBack) {
    // Drawn in turn without saving the painter: the same pixels as the
    // saving DrawTextAt, whether the font was set by the call or left from
    // the one before; the painter's transform is as it was after each.
    FontFaces faces;
    const LabelFont requests[] = {
        {-30, 0, 0, "Arial"}, {24, 14, 0, "Times New Roman"}, {-20, 0, 450, "Arial"}};
    for (const double scale : {1.0, 1.5}) {
        QImage saved = Device(96);
        QImage inPlace = Device(96);
        {
            QPainter a(&saved);
            QPainter b(&inPlace);
            a.translate(10, 5);
            b.translate(10, 5);
            const QTransform start = b.worldTransform();
            double x = 20;
            for (const LabelFont& request : requests) {
                const LabelQFont font = faces.MakeLabelQFont(request, saved);
                for (int twice = 0; twice < 2; ++twice) {
                    const QPointF at(x, 60 + 80 * twice);
                    DrawTextAt(a, at, font, QStringLiteral("Ag 12"), Qt::blue, scale, 1);
                    EXPECT_TRUE(DrawTextInPlace(b, at, font, QStringLiteral("Ag 12"), Qt::blue,
                                                scale, 1, twice == 1));
                    EXPECT_EQ(b.worldTransform(), start);
                    EXPECT_EQ(b.pen().color(), QColor(Qt::blue));
                }
                x += 300;
            }
        }
        EXPECT_EQ(inPlace, saved) << scale;
        EXPECT_NE(saved, Device(96)) << "nothing was drawn at " << scale;
    }
}

TEST(DrawTextInPlace, AShapedTextDrawsWhatItsTextDraws) {
    // A label shaped once and drawn from its glyphs sets exactly the pixels
    // the text drawn as text sets: turned, stretched, at any scale, in each
    // face; texts with glyphs from other faces are drawn as text.
    FontFaces faces;
    ShapedTexts shaped;
    const LabelFont requests[] = {{-14, 0, 0, "Arial"},           {-14, 9, 0, "Arial"},
                                  {20, 5, 0, "Times New Roman"},  {-11, 7, 900, "Arial"},
                                  {-17, 11, 1234, "Courier New"}, {-9, 4, -2750, "Arial"}};
    const char* texts[] = {"0",
                           "12.5",
                           "-0.25k",
                           "AVATAR fi",
                           "100 \xC2\xB5\x41",
                           "\xCE\xA9 \xE2\x88\x9E",
                           "\xD7\xA9\xD7\x9C 3",
                           "  "};
    int oneRun = 0;
    for (const double scale : {1.0, 1.37}) {
        QImage asText = Device(96);
        QImage fromGlyphs = Device(96);
        {
            QPainter a(&asText);
            QPainter b(&fromGlyphs);
            double x = 30, y = 40;
            for (const LabelFont& request : requests) {
                const LabelQFont font = faces.MakeLabelQFont(request, asText);
                for (const char* text : texts) {
                    const QPointF at(x, y);
                    const ShapedText& glyphs = shaped.Shape(font.font, text, fromGlyphs);
                    oneRun += glyphs.oneRun ? 1 : 0;
                    DrawTextAt(a, at, font, QString::fromUtf8(text), Qt::darkBlue, scale, 1);
                    bool fontSet = false;
                    const bool drawn = DrawTextInPlace(b, at, font, glyphs, Qt::darkBlue, scale, 1,
                                                       false, fontSet);
                    EXPECT_TRUE(drawn) << text;
                    EXPECT_EQ(fontSet, !glyphs.oneRun) << text;
                    EXPECT_TRUE(b.worldTransform().isIdentity());
                    x += 140;
                    if (x > 1100) {
                        x = 30;
                        y += 45;
                    }
                }
            }
        }
        EXPECT_EQ(fromGlyphs, asText) << scale;
        EXPECT_NE(asText, Device(96)) << "nothing was drawn at " << scale;
    }
    // Latin labels are drawn from their glyphs.
    EXPECT_GE(oneRun, 2 * 6 * 4);
}

TEST(DrawTextInPlace, LeavesThePainterAloneWhenNothingIsDrawn) {
    // An empty text, an unsound anchor or an em under half a pixel draws
    // nothing, and the caller must know the painter's font did not change.
    FontFaces faces;
    QImage device = Device(96);
    const LabelQFont font = faces.MakeLabelQFont({-30, 0, 0, "Arial"}, device);
    LabelQFont tiny = font;
    tiny.emPixels = 0.4;
    QPainter painter(&device);
    painter.setPen(Qt::red);
    const QFont before = painter.font();
    EXPECT_FALSE(DrawTextInPlace(painter, QPointF(10, 10), font, QString(), Qt::blue, 1, 1, false));
    EXPECT_FALSE(DrawTextInPlace(painter, QPointF(std::nan(""), 10), font, QStringLiteral("A"),
                                 Qt::blue, 1, 1, false));
    EXPECT_FALSE(DrawTextInPlace(painter, QPointF(10, 10), font, QStringLiteral("A"), Qt::blue,
                                 std::numeric_limits<double>::infinity(), 1, false));
    EXPECT_FALSE(DrawTextInPlace(painter, QPointF(10, 10), tiny, QStringLiteral("A"), Qt::blue, 1,
                                 1, false));
    EXPECT_EQ(painter.font(), before);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    EXPECT_TRUE(painter.worldTransform().isIdentity());
    painter.end();
    const QImage blank = Device(96);
    EXPECT_EQ(device, blank);
}

}  // namespace
}  // namespace tavix
