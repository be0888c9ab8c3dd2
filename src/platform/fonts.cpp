#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "model/design.h"

namespace tavix {

namespace {

// Sizes are held inside these bounds whatever a design asks for: a font of a
// hundred thousand pixels helps nobody and costs the font engine dearly.
constexpr double kMinEmPixels = 0.01;
constexpr double kMaxEmPixels = 20000;
constexpr double kMinStretch = 0.01;
constexpr double kMaxStretch = 100;
// The em size the proportions of a face are measured at.
constexpr double kMeasureEm = 100;
// 3780 dots per metre is 96 dots per inch, the reference display's density.
constexpr int kReferenceDotsPerMeter = 3780;

struct StandIn {
    const char* windowsFace;
    const char* family;
    double averageCharWidth;  // per em, as Windows reports it; 0: the stand-in's own
};

// The average widths are the faces' own figures (OS/2 table, units per em
// 2048): Arial 904, Times New Roman 821, Courier New 1229.
constexpr StandIn kStandIns[] = {
    {"Arial", "Liberation Sans", 904.0 / 2048},
    {"Times New Roman", "Liberation Serif", 821.0 / 2048},
    {"Courier New", "Liberation Mono", 1229.0 / 2048},
    {"Helvetica", "Liberation Sans", 0},
    {"MS Sans Serif", "Liberation Sans", 0},
    {"Microsoft Sans Serif", "Liberation Sans", 0},
    {"Times", "Liberation Serif", 0},
    {"Courier", "Liberation Mono", 0},
};

// The face name as written: up to a NUL, without surrounding blanks.
QString CleanFaceName(std::string_view faceName) {
    faceName = faceName.substr(0, faceName.find('\0'));
    return QString::fromUtf8(faceName.data(), static_cast<qsizetype>(faceName.size())).trimmed();
}

const StandIn* FindStandIn(const QString& name) {
    for (const StandIn& standIn : kStandIns) {
        if (name.compare(QLatin1String(standIn.windowsFace), Qt::CaseInsensitive) == 0) {
            return &standIn;
        }
    }
    return nullptr;
}

QImage ReferenceDevice() {
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(kReferenceDotsPerMeter);
    device.setDotsPerMeterY(kReferenceDotsPerMeter);
    return device;
}

double Clamp(double value, double low, double high) {
    if (!std::isfinite(value)) return low;
    return std::clamp(value, low, high);
}

}  // namespace

QColor ToQColor(std::int32_t color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

namespace {

std::atomic<std::size_t> familyLookups{0};

QString LookUpFamily(std::string_view faceName) {
    ++familyLookups;
    QString name = CleanFaceName(faceName);
    if (name.isEmpty()) name = QStringLiteral("Arial");
    if (QFontDatabase::hasFamily(name)) return name;
    if (const StandIn* standIn = FindStandIn(name)) {
        const QString family = QLatin1String(standIn->family);
        if (QFontDatabase::hasFamily(family)) return family;
    }
    return name;
}

}  // namespace

QString FontFamilyFor(std::string_view faceName) {
    // Asking the font database takes about 160 microseconds (twice that for
    // a stand-in), and every control placed on a screen asks. The program
    // installs no fonts, so the families do not change while it runs: each
    // answer is kept for the run (up to kMaxKnownFamilies names).
    static std::mutex mutex;
    static std::map<std::string, QString, std::less<>> known;
    const std::lock_guard lock(mutex);
    const auto found = known.find(faceName);
    if (found != known.end()) return found->second;
    if (known.size() >= kMaxKnownFamilies) known.clear();
    return known.emplace(std::string(faceName), LookUpFamily(faceName)).first->second;
}

std::size_t FontFamilyLookups() {
    return familyLookups;
}

FontFaces::FontFaces() : reference_(ReferenceDevice()) {}

FontFaces::Face& FontFaces::FaceOf(std::string_view faceName) {
    const auto found = faces_.find(faceName);
    if (found != faces_.end()) return found->second;
    if (faces_.size() >= kMaxFaces) faces_.clear();
    Face& face = faces_[std::string(faceName)];
    face.family = FontFamilyFor(faceName);
    return face;
}

FontFaces::Face& FontFaces::Measured(std::string_view faceName, bool bold) {
    Face& face = FaceOf(faceName);
    const int b = bold ? 1 : 0;
    if (face.measured[b]) return face;
    face.measure[b] = MakeQFont(faceName, kMeasureEm, bold, reference_);
    const QFontMetricsF metrics(face.measure[b], &reference_);
    FaceMetrics& m = face.metrics[b];
    m.ascent = metrics.ascent() / kMeasureEm;
    m.descent = metrics.descent() / kMeasureEm;
    m.leading = std::max(0.0, metrics.leading()) / kMeasureEm;
    m.averageCharWidth = metrics.averageCharWidth() / kMeasureEm;
    const StandIn* standIn = FindStandIn(CleanFaceName(faceName));
    if (standIn && standIn->averageCharWidth > 0 && !bold) {
        m.averageCharWidth = standIn->averageCharWidth;
    }
    // A broken face must not lead to a division by zero further on.
    if (!(m.ascent + m.descent > 0)) {
        m.ascent = 0.9;
        m.descent = 0.2;
    }
    if (!(m.averageCharWidth > 0)) m.averageCharWidth = 0.5;
    face.measured[b] = true;
    return face;
}

QString FontFaces::Family(std::string_view faceName) {
    return FaceOf(faceName).family;
}

FaceMetrics FontFaces::Metrics(std::string_view faceName, bool bold) {
    return Measured(faceName, bold).metrics[bold ? 1 : 0];
}

double FontFaces::TextAdvancePerEm(std::string_view faceName, bool bold, const QString& text) {
    const QFontMetricsF metrics(Measured(faceName, bold).measure[bold ? 1 : 0], &reference_);
    return metrics.horizontalAdvance(text) / kMeasureEm;
}

double FontFaces::RememberedTextAdvancePerEm(std::string_view faceName, bool bold,
                                             std::string_view text) {
    advanceKey_.assign(faceName);
    advanceKey_ += bold ? "\nb\n" : "\nr\n";
    advanceKey_ += text;
    const auto found = advances_.find(advanceKey_);
    if (found != advances_.end()) return found->second;
    const double advance = TextAdvancePerEm(
        faceName, bold, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (advances_.size() >= kMaxAdvances) advances_.clear();
    advances_.emplace(advanceKey_, advance);
    return advance;
}

const QStaticText& TextLayouts::Layout(const QFont& font, std::string_view text,
                                       const QPaintDevice& device) {
    Key key{font.family(), font.pointSizeF(), font.bold(), device.logicalDpiY(), std::string(text)};
    const auto found = texts_.find(key);
    if (found != texts_.end()) return found->second;
    if (texts_.size() >= kMaxTexts) texts_.clear();
    QStaticText layout(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    layout.setTextFormat(Qt::PlainText);
    layout.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laid out at the device's resolution, as a painter on it draws.
    layout.prepare(QTransform(), QFont(font, &device));
    return texts_.emplace(std::move(key), std::move(layout)).first->second;
}

const ShapedText& ShapedTexts::Shape(const QFont& font, std::string_view text,
                                     const QPaintDevice& device) {
    Key key{font.family(), font.pointSizeF(), font.bold(), device.logicalDpiY(), std::string(text)};
    const auto found = texts_.find(key);
    if (found != texts_.end()) return found->second;
    if (texts_.size() >= kMaxTexts) texts_.clear();
    ShapedText shaped;
    shaped.text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Shaped in the font as a painter on the device holds it, on one line.
    const QFont onDevice(font, &device);
    QTextLayout layout(shaped.text, onDevice);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (line.isValid() && runs.size() == 1 &&
        runs.front().rawFont().familyName() == QFontInfo(onDevice).family()) {
        shaped.run = runs.front();
        // From the line's baseline: the positions are whole 64ths of a
        // pixel, so taking the ascent off is exact.
        QList<QPointF> positions = shaped.run.positions();
        for (QPointF& p : positions) p.setY(p.y() - line.ascent());
        shaped.run.setPositions(positions);
        shaped.oneRun = true;
    }
    return texts_.emplace(std::move(key), std::move(shaped)).first->second;
}

QFont FontFaces::MakeQFont(std::string_view faceName, double emPixels, bool bold,
                           const QPaintDevice& device) {
    QFont font(FaceOf(faceName).family);
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    font.setPointSizeF(Clamp(emPixels, kMinEmPixels, kMaxEmPixels) * 72.0 / dpi);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

LabelQFont FontFaces::MakeLabelQFont(const LabelFont& request, const QPaintDevice& device) {
    const std::string face = LabelFaceOf(request);
    const FaceMetrics metrics = Metrics(face, false);
    LabelQFont result;
    const double height = std::abs(static_cast<double>(request.lfHeight));
    if (request.lfHeight > 0) {
        result.emPixels = height / (metrics.ascent + metrics.descent);
    } else if (request.lfHeight < 0) {
        result.emPixels = height;
    } else {
        result.emPixels = kDefaultLabelEmPixels;
    }
    result.emPixels = Clamp(result.emPixels, kMinEmPixels, kMaxEmPixels);
    result.ascentPixels = metrics.ascent * result.emPixels;
    result.cellPixels = (metrics.ascent + metrics.descent) * result.emPixels;
    if (request.lfWidth != 0) {
        const double width = std::abs(static_cast<double>(request.lfWidth));
        result.stretch =
            Clamp(width / (metrics.averageCharWidth * result.emPixels), kMinStretch, kMaxStretch);
    }
    result.angleDegrees = std::fmod(request.lfEscapement / 10.0, 360.0);
    result.font = MakeQFont(face, result.emPixels, false, device);
    return result;
}

LabelQFont FontFaces::MakeSurfaceQFont(const SurfaceFont& font, const QPaintDevice& device) {
    const FaceMetrics metrics = Metrics(font.name, font.bold);
    LabelQFont result;
    result.emPixels =
        Clamp(font.size * kLayoutUnitsPerPoint / kLayoutUnitsPerPixel, kMinEmPixels, kMaxEmPixels);
    result.ascentPixels = metrics.ascent * result.emPixels;
    result.cellPixels = (metrics.ascent + metrics.descent) * result.emPixels;
    result.font = MakeQFont(font.name, result.emPixels, font.bold, device);
    result.stretch = font.stretch > 0 && std::isfinite(font.stretch) ? font.stretch : 1;
    return result;
}

namespace {

// Draws with the painter turned and stretched as the font says, the text's
// baseline start at (0, ascent): `draw(painter)` draws the text. The
// painter's transform is put back afterwards; its pen is left at the colour
// and its font at the font, which is set only when `fontIsSet` is false.
QTransform Turned(QTransform transform, QPointF anchor, const LabelQFont& font,
                  double pixelsPerRequestX, double pixelsPerRequestY) {
    // The same steps, in the same order, as turning the painter itself, so
    // that the matrix comes out the same to the last bit.
    transform.translate(anchor.x(), anchor.y());
    transform.scale(pixelsPerRequestX, pixelsPerRequestY);
    // Counter-clockwise on the page is a negative turn with y downward.
    if (font.angleDegrees != 0) transform.rotate(-font.angleDegrees);
    if (font.stretch != 1) transform.scale(font.stretch, 1);
    return transform;
}

template <typename Draw>
void DrawTurnedInPlace(QPainter& painter, QPointF anchor, const LabelQFont& font,
                       const QColor& color, double pixelsPerRequestX, double pixelsPerRequestY,
                       bool fontIsSet, Draw draw) {
    const QTransform before = painter.worldTransform();
    painter.setWorldTransform(Turned(before, anchor, font, pixelsPerRequestX, pixelsPerRequestY));
    if (!fontIsSet) painter.setFont(font.font);
    painter.setPen(color);
    draw(painter);
    painter.setWorldTransform(before);
}

// Whether a text at this anchor and scale can be drawn at all: sound
// values, and an em of at least half a device pixel (smaller glyphs cannot
// be seen; the font engine is spared them).
bool Drawable(QPointF anchor, const LabelQFont& font, double pixelsPerRequestX,
              double pixelsPerRequestY) {
    if (!std::isfinite(anchor.x()) || !std::isfinite(anchor.y())) return false;
    if (!std::isfinite(pixelsPerRequestX) || !std::isfinite(pixelsPerRequestY)) return false;
    const double scale = std::max(std::abs(pixelsPerRequestX), std::abs(pixelsPerRequestY));
    return font.emPixels * scale >= 0.5;
}

void DrawString(QPainter& painter, const LabelQFont& font, const QString& text) {
    painter.drawText(QPointF(0, font.ascentPixels), text);
}

void DrawLaidOut(QPainter& painter, const LabelQFont& font, const QStaticText& text) {
    // A laid-out text is placed by the top of its line, one ascent of its
    // QFont above the baseline.
    const double top = font.ascentPixels - QFontMetricsF(painter.font(), painter.device()).ascent();
    painter.drawStaticText(QPointF(0, top), text);
}

}  // namespace

bool DrawTextInPlace(QPainter& painter, QPointF anchor, const LabelQFont& font, const QString& text,
                     const QColor& color, double pixelsPerRequestX, double pixelsPerRequestY,
                     bool fontIsSet) {
    if (text.isEmpty() || !Drawable(anchor, font, pixelsPerRequestX, pixelsPerRequestY)) {
        return false;
    }
    DrawTurnedInPlace(painter, anchor, font, color, pixelsPerRequestX, pixelsPerRequestY, fontIsSet,
                      [&](QPainter& p) { DrawString(p, font, text); });
    return true;
}

bool DrawTextInPlace(QPainter& painter, QPointF anchor, const LabelQFont& font,
                     const QStaticText& text, const QColor& color, double pixelsPerRequestX,
                     double pixelsPerRequestY, bool fontIsSet) {
    if (text.text().isEmpty() || !Drawable(anchor, font, pixelsPerRequestX, pixelsPerRequestY)) {
        return false;
    }
    DrawTurnedInPlace(painter, anchor, font, color, pixelsPerRequestX, pixelsPerRequestY, fontIsSet,
                      [&](QPainter& p) { DrawLaidOut(p, font, text); });
    return true;
}

bool DrawTextInPlace(QPainter& painter, QPointF anchor, const LabelQFont& font,
                     const ShapedText& text, const QColor& color, double pixelsPerRequestX,
                     double pixelsPerRequestY, bool fontIsSet, bool& fontSet) {
    fontSet = fontIsSet;
    if (!text.oneRun) {
        const bool drawn = DrawTextInPlace(painter, anchor, font, text.text, color,
                                           pixelsPerRequestX, pixelsPerRequestY, fontIsSet);
        if (drawn) fontSet = true;
        return drawn;
    }
    if (text.text.isEmpty() || !Drawable(anchor, font, pixelsPerRequestX, pixelsPerRequestY)) {
        return false;
    }
    // The painter's text drawing takes its baseline start into the
    // transform before it places the glyphs; so does this.
    const QTransform before = painter.worldTransform();
    QTransform turned = Turned(before, anchor, font, pixelsPerRequestX, pixelsPerRequestY);
    turned.translate(0, font.ascentPixels);
    painter.setWorldTransform(turned);
    painter.setPen(color);
    painter.drawGlyphRun(QPointF(0, 0), text.run);
    painter.setWorldTransform(before);
    return true;
}

// The same drawing as in place, with the painter's state kept around it.
void DrawTextAt(QPainter& painter, QPointF anchor, const LabelQFont& font, const QString& text,
                const QColor& color, double pixelsPerRequestX, double pixelsPerRequestY) {
    painter.save();
    DrawTextInPlace(painter, anchor, font, text, color, pixelsPerRequestX, pixelsPerRequestY,
                    false);
    painter.restore();
}

void DrawLabelText(QPainter& painter, FontFaces& faces, QPointF anchor, const LabelFont& request,
                   const QString& text, const QColor& color, double pixelsPerRequestX,
                   double pixelsPerRequestY) {
    if (painter.device() == nullptr) return;
    DrawTextAt(painter, anchor, faces.MakeLabelQFont(request, *painter.device()), text, color,
               pixelsPerRequestX, pixelsPerRequestY);
}

}  // namespace tavix
