// Fonts of the drawing surfaces and the printer page: the Windows face names
// that designs carry, the rotated-label font request (LabelFont) as a QFont,
// and text drawn with the top-left corner of its first character cell at an
// anchor, which is how the classic text output places it.
//
// Sizes here are in "request pixels": the pixels of the device a LabelFont
// request or a font size was meant for (the reference 800 x 600 display on a
// screen, printer dots on the printer). A painter maps them onto its own
// coordinates with a horizontal and a vertical factor.
#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QStaticText>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "render/surface.h"

class QPaintDevice;
class QPainter;

namespace tavix {

// The em height of a label font whose request leaves the height at 0.
inline constexpr double kDefaultLabelEmPixels = 16;

// The family that draws a face name on this system: the name itself when such
// a family is installed; else, for the common Windows faces, their
// metric-compatible stand-ins (Arial and the sans-serif system faces: Liberation
// Sans; Times New Roman: Liberation Serif; Courier New: Liberation Mono); else
// the name, for Qt's own matcher to substitute. An empty name is Arial.
// The answers are kept for the run: fonts installed while the program runs
// are not seen.
inline constexpr std::size_t kMaxKnownFamilies = 256;
QString FontFamilyFor(std::string_view faceName);
// How many names FontFamilyFor has looked up in the font database so far.
std::size_t FontFamilyLookups();

// The proportions of a face, per pixel of em height.
struct FaceMetrics {
    double ascent = 0;   // cell top to baseline
    double descent = 0;  // baseline to cell bottom
    double leading = 0;  // external leading, below the cell
    // The average character width the Windows font mapper matches a requested
    // width against. The stand-ins declare wider averages than the faces they
    // replace, so for those three faces the Windows faces' own figures are
    // used (regular weight), keeping label widths as the designs were made.
    double averageCharWidth = 0;
};

// A LabelFont request made into a font:
//  - a height above 0 is the cell height (ascent plus descent), below 0 the
//    em height, 0 the default (kDefaultLabelEmPixels);
//  - a width above 0 is the average character width, reached by stretching the
//    face horizontally (0: the face's own width);
//  - the escapement, tenths of a degree, turns the text counter-clockwise.
struct LabelQFont {
    QFont font;               // for the device it was made for
    double emPixels = 0;      // request pixels
    double ascentPixels = 0;  // cell top to baseline, request pixels
    double cellPixels = 0;    // ascent plus descent, request pixels
    double stretch = 1;       // horizontal scale of the glyphs
    double angleDegrees = 0;  // counter-clockwise
};

// The faces a surface or a printer page uses, looked up once: finding a
// family in the font database is slow enough to matter at one lookup per
// label. Keeps up to kMaxFaces faces (a design names a handful).
class FontFaces {
  public:
    static constexpr std::size_t kMaxFaces = 64;

    FontFaces();

    QString Family(std::string_view faceName);
    FaceMetrics Metrics(std::string_view faceName, bool bold);
    // The width of a text in the face at an em of one pixel.
    double TextAdvancePerEm(std::string_view faceName, bool bold, const QString& text);
    // The same for a UTF-8 text, remembered (up to kMaxAdvances texts): a
    // face's labels are measured again at every drawing.
    static constexpr std::size_t kMaxAdvances = 4096;
    double RememberedTextAdvancePerEm(std::string_view faceName, bool bold, std::string_view text);
    // A QFont of the face, whose em is `emPixels` units of a painter drawing
    // unscaled on `device`. Unhinted, so that its text widths grow in
    // proportion to its size.
    QFont MakeQFont(std::string_view faceName, double emPixels, bool bold,
                    const QPaintDevice& device);
    // The request made for `device`, whose pixels are the request's pixels.
    LabelQFont MakeLabelQFont(const LabelFont& request, const QPaintDevice& device);
    // A surface font (points; 1 point is 4/3 request pixels, as on a 96 dot
    // per inch display) in the same form, unturned, stretched as it says.
    LabelQFont MakeSurfaceQFont(const SurfaceFont& font, const QPaintDevice& device);

  private:
    struct Face {
        QString family;
        bool measured[2] = {false, false};  // by bold
        QFont measure[2];
        FaceMetrics metrics[2];
    };
    Face& FaceOf(std::string_view faceName);
    Face& Measured(std::string_view faceName, bool bold);

    std::map<std::string, Face, std::less<>> faces_;
    // By face name, a weight letter and the text, with separators between.
    std::unordered_map<std::string, double> advances_;
    std::string advanceKey_;
    QImage reference_;
};

// Texts laid out once for their font and kept (up to kMaxTexts): the labels
// of a face come again at every drawing, and laying a text out costs more
// than drawing it.
class TextLayouts {
  public:
    static constexpr std::size_t kMaxTexts = 2048;

    // The text laid out in the font as it draws on `device`.
    const QStaticText& Layout(const QFont& font, std::string_view text, const QPaintDevice& device);

  private:
    // Family, point size, weight, the device's resolution and the text.
    using Key = std::tuple<QString, double, bool, int, std::string>;
    std::map<Key, QStaticText> texts_;
};

// Texts shaped once for their font and kept (up to kMaxTexts): a turned or
// stretched label is drawn from its glyphs, without shaping it again at every
// drawing. A text is kept as the glyph run of its one line, positions from
// the start of the baseline, when all its glyphs come from the font's own
// face; the painter's drawing of such a run sets exactly the pixels its text
// drawing sets. A text that takes glyphs from other faces (symbols, other
// scripts) is drawn as text.
struct ShapedText {
    QString text;
    // True when `run` holds the whole text.
    bool oneRun = false;
    QGlyphRun run;
};

class ShapedTexts {
  public:
    static constexpr std::size_t kMaxTexts = 2048;

    // The text shaped in the font as it draws on `device`.
    const ShapedText& Shape(const QFont& font, std::string_view text, const QPaintDevice& device);

  private:
    // Family, point size, weight, the device's resolution and the text.
    using Key = std::tuple<QString, double, bool, int, std::string>;
    std::map<Key, ShapedText> texts_;
};

// Draws a text with the top-left corner of its first character cell at
// `anchor` (painter coordinates), turned about the anchor by the font's
// angle, with a transparent background. pixelsPerRequestX/Y are the painter
// units per request pixel: 1 where the painter works in the pixels the
// request was made for; a window's width / 800 and height / 600 where the
// window stands for the reference display. The font must have been made for
// the painter's device.
void DrawTextAt(QPainter& painter, QPointF anchor, const LabelQFont& font, const QString& text,
                const QColor& color, double pixelsPerRequestX = 1, double pixelsPerRequestY = 1);

// For a surface that draws many texts: DrawTextAt without saving and
// restoring the painter's state, which costs more than a short text; the
// second form takes a text laid out beforehand (TextLayouts) in the font's
// QFont for the painter's device: the same pixels, sooner. The
// painter's transform is put back; its pen is left at `color` and its font at
// the font's QFont, which is set only when `fontIsSet` is false (the caller
// knows that the painter still holds this font from the last call). Returns
// whether the text was drawn, and so whether the painter now holds the font;
// when not, the painter is untouched.
bool DrawTextInPlace(QPainter& painter, QPointF anchor, const LabelQFont& font, const QString& text,
                     const QColor& color, double pixelsPerRequestX, double pixelsPerRequestY,
                     bool fontIsSet);
bool DrawTextInPlace(QPainter& painter, QPointF anchor, const LabelQFont& font,
                     const QStaticText& text, const QColor& color, double pixelsPerRequestX,
                     double pixelsPerRequestY, bool fontIsSet);

// The same for a text shaped beforehand (ShapedTexts) in the font's QFont for
// the painter's device. A text kept as one glyph run is drawn from it and
// leaves the painter's font alone (`fontIsSet` tells whether the painter
// already holds the font, for a text drawn as text); `fontSet` becomes
// whether the painter holds the font afterwards.
bool DrawTextInPlace(QPainter& painter, QPointF anchor, const LabelQFont& font,
                     const ShapedText& text, const QColor& color, double pixelsPerRequestX,
                     double pixelsPerRequestY, bool fontIsSet, bool& fontSet);

// faces.MakeLabelQFont for the painter's device, then DrawTextAt.
void DrawLabelText(QPainter& painter, FontFaces& faces, QPointF anchor, const LabelFont& request,
                   const QString& text, const QColor& color, double pixelsPerRequestX = 1,
                   double pixelsPerRequestY = 1);

// A design colour (red in the low byte) as a QColor; the top byte is ignored.
QColor ToQColor(std::int32_t color);

}  // namespace tavix
