#include "platform/qt_surface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "model/design.h"
#include "platform/controls.h"
#include "render/clipping.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TAVIX_CLEAR_UPPER_VECTOR_STATE 1
#endif

namespace tavix {

namespace {

// Images are kept at 96 dots per inch, the density the font sizes assume.
constexpr int kDotsPerMeter = 3780;
constexpr int kMaxImageSide = 16384;
// Pixels further than this from the image are not drawn at all; the
// rasteriser works in fixed point and must not see such values.
constexpr double kFarPixels = 1.0e6;
// A picture box up to this size is scaled once and kept; larger ones are
// painted straight from the picture, visible part only.
constexpr int kMaxScaledSide = 8192;
constexpr qint64 kMaxScaledPixels = 16 * 1024 * 1024;
constexpr float kMaxFontPoints = 4096;
// A font is stretched or narrowed at most this many times.
constexpr float kMaxFontStretch = 64;
// One-pixel lines wait for at most this many others before they are drawn.
constexpr std::size_t kMaxWaitingLines = 4096;

bool Finite(std::initializer_list<double> values) {
    for (const double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// The image grown by a margin on every side: what is cut to it keeps every
// pixel a pen of `margin` pixels would set inside the image.
ClipBox ImageBox(double width, double height, double margin) {
    return {-margin, -margin, width + margin, height + margin};
}

}  // namespace

// A face drew in twice the time with the upper halves left in use. Qt's
// thin-line drawing leaves them alone, so a thousand one-pixel lines can be
// handed to Qt in one call and the halves cleared once after it. VZEROUPPER
// is an AVX instruction: it is compiled for AVX in a function of its own, run
// only where the processor has it.
#ifdef TAVIX_CLEAR_UPPER_VECTOR_STATE
namespace {
__attribute__((target("avx"))) void ZeroUpperHalves() {
    _mm256_zeroupper();
}
}  // namespace

void ClearUpperVectorState() {
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) ZeroUpperHalves();
}
#else
void ClearUpperVectorState() {}
#endif

QtSurface::QtSurface(QSize pixels, std::shared_ptr<PictureCache> pictures)
    : pictures_(pictures ? std::move(pictures) : std::make_shared<PictureCache>()),
      background_(kWhite) {
    Resize(pixels);
}

QtSurface::~QtSurface() {
    EndPainting();
}

void QtSurface::Resize(QSize pixels) {
    EndPainting();
    // The image is new: it shows no drawing.
    shown_.Clear();
    shownKnown_ = false;
    current_.Clear();
    keeping_ = false;
    recording_ = true;
    checkpointKnown_ = false;
    checkpointOfCurrent_ = false;
    checkpoint_ = QImage();
    if (spareCheckpoint_.valid()) spareCheckpoint_.get();
    const QSize size(std::clamp(pixels.width(), 1, kMaxImageSide),
                     std::clamp(pixels.height(), 1, kMaxImageSide));
    image_ = QImage(size, QImage::Format_RGB32);
    image_.setDotsPerMeterX(kDotsPerMeter);
    image_.setDotsPerMeterY(kDotsPerMeter);
    image_.fill(ToQColor(background_));
    width_ = size.width();
    height_ = size.height();
    scaledPicture_ = QImage();
}

const QImage& QtSurface::Image() {
    // The drawing so far must be what the image shows.
    if (keeping_ && current_.commands.size() < shown_.commands.size()) Depart();
    EndPainting();
    return image_;
}

QPainter& QtSurface::Painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The painter's own pixels: beginning to paint has given the image
        // its own copy of them, if it shared them.
        pixels_ = image_.bits();
        if (onChange_) onChange_();
    }
    return *painter_;
}

void QtSurface::EndPainting() {
    DrawWaitingLines();
    if (painter_) {
        painter_->end();
        painter_.reset();
        pen_.reset();
        brush_.reset();
        painterFontId_ = 0;
    }
}

QPointF QtSurface::ToPixels(float x, float y) const {
    return QPointF(static_cast<double>(x) * width_ / kLayoutWidth,
                   static_cast<double>(y) * height_ / kLayoutHeight);
}

double QtSurface::PenPixels() const {
    const int width = std::clamp(lineWidth_, 1, kMaxLineWidth);
    return std::max(1.0, width * width_ / kReferenceWidth);
}

QPainter& QtSurface::PainterWithPen(std::int32_t color, double pixels, Qt::PenCapStyle cap,
                                    Qt::PenJoinStyle join) {
    QPainter& painter = Painter();
    const PenKey key{color, pixels, cap, join};
    if (pen_ != key) {
        // Ticmarks switch between two or three pens all the time: the pens
        // are kept, and a kept one is set without building it again.
        const auto kept = std::find_if(pens_.begin(), pens_.end(),
                                       [&](const KeptPen& p) { return p.key == key; });
        if (kept != pens_.end()) {
            painter.setPen(kept->pen);
        } else {
            KeptPen& slot = pens_[nextPen_];
            nextPen_ = (nextPen_ + 1) % pens_.size();
            slot.key = key;
            slot.pen = QPen(ToQColor(color), pixels, Qt::SolidLine, cap, join);
            painter.setPen(slot.pen);
        }
        pen_ = key;
    }
    return painter;
}

void QtSurface::SetBrush(QPainter& painter, std::optional<std::int32_t> color) {
    if (brush_ && *brush_ == color) return;
    if (color) {
        painter.setBrush(ToQColor(*color));
    } else {
        painter.setBrush(Qt::NoBrush);
    }
    brush_ = color;
}

QPainter& QtSurface::PainterWithoutPen() {
    QPainter& painter = Painter();
    painter.setPen(Qt::NoPen);
    pen_.reset();
    return painter;
}

void QtSurface::DrawWaiting(WaitingLines& group, Qt::PenCapStyle cap) {
    if (group.lines.empty()) return;
    QPainter& painter = PainterWithPen(waitingColour_, group.pixels, cap, Qt::RoundJoin);
    if (cap == Qt::SquareCap) {
        // Thin lines: Qt draws each line of one call on its own.
        painter.drawLines(group.lines.data(), static_cast<int>(group.lines.size()));
    } else {
        // Wide ones it would fill together, as one shape: each alone.
        for (const QLineF& line : group.lines) painter.drawLine(line);
    }
    group.lines.clear();
    ClearUpperVectorState();
}

void QtSurface::DrawWaitingLines() {
    DrawWaiting(waitingThin_, Qt::SquareCap);
    DrawWaiting(waitingWide_, Qt::RoundCap);
}

void QtSurface::Wait(WaitingLines& group, std::int32_t color, double pixels, QLineF line) {
    if (color != waitingColour_) DrawWaitingLines();
    if (pixels != group.pixels || group.lines.size() >= kMaxWaitingLines) {
        DrawWaiting(group, &group == &waitingThin_ ? Qt::SquareCap : Qt::RoundCap);
    }
    Painter();  // the image changes from here on
    waitingColour_ = color;
    group.pixels = pixels;
    group.lines.push_back(line);
}

void QtSurface::Paint(const Commands& from, const Command& c) {
    switch (c.kind) {
        case CommandKind::kClear: {
            DrawWaitingLines();
            QPainter& painter = Painter();
            painter.save();
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(image_.rect(), ToQColor(c.colour));
            painter.restore();
            ClearUpperVectorState();
            break;
        }
        case CommandKind::kLine: {
            const QLineF line(c.v[0], c.v[1], c.v[2], c.v[3]);
            if (c.flag) {
                Wait(waitingThin_, c.colour, c.pen, line);
            } else {
                Wait(waitingWide_, c.colour, c.pen, line);
            }
            break;
        }
        case CommandKind::kPixels:
            DrawWaitingLines();
            FillPixels(QRect(static_cast<int>(c.v[0]), static_cast<int>(c.v[1]),
                             static_cast<int>(c.v[2]), static_cast<int>(c.v[3])),
                       c.colour);
            break;
        case CommandKind::kRoundDot: {
            DrawWaitingLines();
            if (c.flag) {
                FillSmallDot(c);
                break;
            }
            QPainter& painter = PainterWithoutPen();
            SetBrush(painter, c.colour);
            painter.drawEllipse(QPointF(c.v[0], c.v[1]), c.pen / 2, c.pen / 2);
            ClearUpperVectorState();
            break;
        }
        case CommandKind::kBox: {
            DrawWaitingLines();
            QPainter& painter = PainterWithPen(c.colour, c.pen, Qt::SquareCap, Qt::MiterJoin);
            SetBrush(painter, c.flag ? std::optional<std::int32_t>(c.colour) : std::nullopt);
            painter.drawRect(QRectF(QPointF(c.v[0], c.v[1]), QPointF(c.v[2], c.v[3])));
            ClearUpperVectorState();
            break;
        }
        case CommandKind::kPolygon: {
            DrawWaitingLines();
            // A thin edge in a larger window: bevelled corners.
            QPainter& painter =
                PainterWithPen(c.colour, c.pen, c.pen < 1.5 ? Qt::SquareCap : Qt::RoundCap,
                               c.pen >= 1.5 && c.flag ? Qt::BevelJoin : Qt::RoundJoin);
            SetBrush(painter, c.colour);
            painter.drawPolygon(from.points.data() + c.extra, static_cast<int>(c.count),
                                Qt::WindingFill);
            ClearUpperVectorState();
            break;
        }
        case CommandKind::kCircle: {
            DrawWaitingLines();
            QPainter& painter = PainterWithPen(c.colour, c.pen, Qt::RoundCap, Qt::RoundJoin);
            SetBrush(painter, std::nullopt);
            painter.drawEllipse(QPointF(c.v[0], c.v[1]), c.v[2], c.v[3]);
            ClearUpperVectorState();
            break;
        }
        case CommandKind::kPicture:
            DrawWaitingLines();
            PaintPictureCommand(from.pictures[c.extra], c);
            break;
        case CommandKind::kText:
            DrawWaitingLines();
            PaintText(from.texts[c.extra], QPointF(c.v[0], c.v[1]), c.colour);
            break;
    }
}

void QtSurface::Line(float x1, float y1, float x2, float y2, std::int32_t color) {
    if (!Finite({x1, y1, x2, y2})) return;
    x_ = x2;
    y_ = y2;
    QPointF a = ToPixels(x1, y1);
    QPointF b = ToPixels(x2, y2);
    if (x1 == x2 && y1 == y2) {
        DrawDot(a, color);
        return;
    }
    const double pen = PenPixels();
    double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    if (!ClipSegment(ax, ay, bx, by, ImageBox(width_, height_, pen + 2))) return;
    // Both ends are part of the line: a thin line gets square ends half its
    // width long, a wide one round ends, as wide pens have on the classic
    // surface. A line one pixel wide on the reference display is thin in a
    // window of any size: in a larger one, where its pen is wider, it keeps
    // the square ends it has there (Qt strokes round ends as a shape, many
    // times slower, and a face has thousands of such lines); so does a wider
    // one whose pen stays narrow enough there (ThinInLargerWindow).
    Command c;
    c.kind = CommandKind::kLine;
    c.colour = color;
    c.pen = pen;
    c.flag = pen < 1.5 || lineWidth_ <= 1 || ThinInLargerWindow(pen);
    c.v[0] = ax;
    c.v[1] = ay;
    c.v[2] = bx;
    c.v[3] = by;
    Submit(c);
}

void QtSurface::LineTo(float x, float y, std::int32_t color) {
    Line(x_, y_, x, y, color);
}

void QtSurface::DrawBox(float x1, float y1, float x2, float y2, std::int32_t color, bool filled) {
    if (!Finite({x1, y1, x2, y2})) return;
    const double pen = PenPixels();
    const double margin = pen + 2;
    const QRectF box = QRectF(ToPixels(x1, y1), ToPixels(x2, y2)).normalized();
    const QRectF area = QRectF(image_.rect()).adjusted(-margin, -margin, margin, margin);
    if (box.right() < area.left() || box.left() > area.right() || box.bottom() < area.top() ||
        box.top() > area.bottom()) {
        return;
    }
    // Edges beyond the image are held just outside it, where they stay unseen.
    const QRectF held(
        QPointF(std::max(box.left(), area.left()), std::max(box.top(), area.top())),
        QPointF(std::min(box.right(), area.right()), std::min(box.bottom(), area.bottom())));
    Command c;
    c.kind = CommandKind::kBox;
    c.colour = color;
    c.pen = pen;
    c.flag = filled;
    c.v[0] = held.left();
    c.v[1] = held.top();
    c.v[2] = held.right();
    c.v[3] = held.bottom();
    Submit(c);
}

void QtSurface::Box(float x1, float y1, float x2, float y2, std::int32_t color) {
    DrawBox(x1, y1, x2, y2, color, false);
}

void QtSurface::FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) {
    DrawBox(x1, y1, x2, y2, color, true);
}

void QtSurface::FilledPolygon(std::span<const LayoutPoint> points, std::int32_t color) {
    std::vector<ClipPoint> corners;
    corners.reserve(points.size());
    for (const LayoutPoint& p : points) {
        if (!Finite({p.x, p.y})) return;
        const QPointF at = ToPixels(p.x, p.y);
        corners.push_back({at.x(), at.y()});
    }
    const double pen = PenPixels();
    // Cut a little outside the image: the cut's own edges stay unseen.
    const std::vector<ClipPoint> kept = ClipPolygon(corners, ImageBox(width_, height_, pen + 2));
    if (kept.empty()) return;
    Command c;
    c.kind = CommandKind::kPolygon;
    c.colour = color;
    c.pen = pen;
    c.flag = ThinInLargerWindow(pen);
    c.extra = static_cast<std::uint32_t>(current_.points.size());
    c.count = static_cast<std::uint32_t>(kept.size());
    for (const ClipPoint& p : kept) current_.points.emplace_back(p.x, p.y);
    Submit(c);
}

void QtSurface::Circle(float cx, float cy, float radius, std::int32_t color) {
    if (!Finite({cx, cy, radius})) return;
    const QPointF centre = ToPixels(cx, cy);
    // The radius is in horizontal units; on the reference display the circle
    // is round, so it becomes an ellipse only in a window of another shape.
    const double rx = std::abs(static_cast<double>(radius)) * width_ / kLayoutWidth;
    const double ry = std::abs(static_cast<double>(radius)) * height_ / kLayoutHeight;
    if (rx < 0.5 && ry < 0.5) {
        DrawDot(centre, color);
        return;
    }
    const double pen = PenPixels();
    if (rx > kFarPixels || ry > kFarPixels) return;
    const QRectF bounds(centre.x() - rx - pen, centre.y() - ry - pen, 2 * (rx + pen),
                        2 * (ry + pen));
    if (!bounds.intersects(QRectF(image_.rect()))) return;
    Command c;
    c.kind = CommandKind::kCircle;
    c.colour = color;
    c.pen = pen;
    c.v[0] = centre.x();
    c.v[1] = centre.y();
    c.v[2] = rx;
    c.v[3] = ry;
    Submit(c);
}

void QtSurface::Point(float x, float y, std::int32_t color) {
    if (!Finite({x, y})) return;
    x_ = x;
    y_ = y;
    const QPointF at = ToPixels(x, y);
    if (at.x() < -1 || at.y() < -1 || at.x() > width_ + 1 || at.y() > height_ + 1) {
        return;
    }
    // One pixel of the reference display.
    const int w = std::max(1, static_cast<int>(std::lround(width_ / kReferenceWidth)));
    const int h = std::max(1, static_cast<int>(std::lround(height_ / kReferenceHeight)));
    SubmitPixels(
        QRect(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())), w, h),
        color);
}

bool QtSurface::LoadPicture(const std::string& path) {
    picture_.reset();
    pictureFile_ = pictures_->Find(path);
    if (!pictureFile_) return false;
    const QSize size = pictureFile_->size;
    largePicture_ =
        size.isValid() && static_cast<qint64>(size.width()) * size.height() > kWholeDecodePixels;
    // A large one is decoded when it is painted, at the size of its box.
    if (largePicture_) return true;
    picture_ = pictures_->Decode(*pictureFile_);
    return picture_ != nullptr;
}

void QtSurface::PaintPicture(float left, float top, float width, float height) {
    if (!pictureFile_ || !Finite({left, top, width, height})) return;
    const QPointF corner = ToPixels(left, top);
    const QPointF far = ToPixels(left + width, top + height);
    const double l = std::min(corner.x(), far.x());
    const double r = std::max(corner.x(), far.x());
    const double t = std::min(corner.y(), far.y());
    const double b = std::max(corner.y(), far.y());
    if (r < 0 || b < 0 || l > width_ || t > height_) return;
    if (largePicture_) {
        // Decoded at the size its box has in the image (as the box is
        // painted below), no larger than the largest picture kept; again
        // only when a box outgrows the picture decoded before.
        const auto side = [](double pixels) {
            return std::clamp(static_cast<int>(pixels), 1, PictureCache::kMaxSide);
        };
        const QSize box(side(std::round(r) - std::round(l)), side(std::round(b) - std::round(t)));
        if (!picture_ || picture_->width() < box.width() || picture_->height() < box.height()) {
            picture_ = pictures_->Decode(*pictureFile_, box);
        }
    }
    if (!picture_ || picture_->isNull()) return;
    Command c;
    c.kind = CommandKind::kPicture;
    // A negative width or height paints the picture mirrored, as the classic
    // stretched painting does.
    c.flag = width < 0;
    c.flag2 = height < 0;
    c.v[0] = l;
    c.v[1] = t;
    c.v[2] = r;
    c.v[3] = b;
    c.extra = static_cast<std::uint32_t>(current_.pictures.size());
    current_.pictures.push_back({picture_, picture_->cacheKey()});
    Submit(c);
}

void QtSurface::PaintPictureCommand(const PictureCommand& p, const Command& c) {
    const QImage& picture = *p.picture;
    const double l = c.v[0], t = c.v[1], r = c.v[2], b = c.v[3];
    const bool mirrored = c.flag, flipped = c.flag2;
    if (r - l <= kMaxScaledSide && b - t <= kMaxScaledSide) {
        const int il = static_cast<int>(std::lround(l));
        const int it = static_cast<int>(std::lround(t));
        const QSize size(static_cast<int>(std::lround(r)) - il,
                         static_cast<int>(std::lround(b)) - it);
        if (size.width() <= 0 || size.height() <= 0) return;
        if (static_cast<qint64>(size.width()) * size.height() <= kMaxScaledPixels) {
            if (scaledPicture_.isNull() || scaledFrom_ != p.key || scaledSize_ != size ||
                scaledMirrored_ != mirrored || scaledFlipped_ != flipped) {
                scaledPicture_ =
                    picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .mirrored(mirrored, flipped);
                scaledFrom_ = p.key;
                scaledSize_ = size;
                scaledMirrored_ = mirrored;
                scaledFlipped_ = flipped;
            }
            Painter().drawImage(QPoint(il, it), scaledPicture_);
            ClearUpperVectorState();
            return;
        }
    }
    // A huge box: only its visible part, taken straight from the picture.
    const QRectF target(QPointF(l, t), QPointF(r, b));
    const QRectF visible = target.intersected(QRectF(image_.rect()));
    if (visible.isEmpty()) return;
    const double fx = picture.width() / target.width();
    const double fy = picture.height() / target.height();
    double sx = (visible.left() - target.left()) * fx;
    double sy = (visible.top() - target.top()) * fy;
    if (mirrored) sx = (target.right() - visible.right()) * fx;
    if (flipped) sy = (target.bottom() - visible.bottom()) * fy;
    const QRectF source(sx, sy, visible.width() * fx, visible.height() * fy);
    QPainter& painter = Painter();
    painter.save();
    painter.translate(visible.center());
    painter.scale(mirrored ? -1 : 1, flipped ? -1 : 1);
    painter.drawImage(
        QRectF(-visible.width() / 2, -visible.height() / 2, visible.width(), visible.height()),
        picture, source);
    painter.restore();
    ClearUpperVectorState();
}

void QtSurface::SetFontSize(float points) {
    if (!std::isfinite(points)) return;
    font_.size = std::clamp(points, 0.0f, kMaxFontPoints);
}

void QtSurface::SetFontStretch(float stretch) {
    if (!(stretch > 0) || !std::isfinite(stretch)) return;
    font_.stretch = std::clamp(stretch, 1.0f / kMaxFontStretch, kMaxFontStretch);
}

float QtSurface::TextWidth(std::string_view text) const {
    if (!(font_.size > 0) || text.empty()) return 0;
    const double em = font_.size * kLayoutUnitsPerPoint;  // layout units
    return static_cast<float>(faces_.RememberedTextAdvancePerEm(font_.name, font_.bold, text) * em *
                              font_.stretch);
}

float QtSurface::TextHeight(std::string_view /*text*/) const {
    if (!(font_.size > 0)) return 0;
    const FaceMetrics face = faces_.Metrics(font_.name, font_.bold);
    const double em = font_.size * kLayoutUnitsPerPoint;  // layout units
    return static_cast<float>((face.ascent + face.descent + face.leading) * em);
}

void QtSurface::SetPrintPosition(float x, float y) {
    if (!Finite({x, y})) return;
    x_ = x;
    y_ = y;
}

void QtSurface::Print(std::string_view text) {
    const QPointF anchor = ToPixels(x_, y_);
    if (!text.empty() && std::abs(anchor.x()) < kFarPixels && std::abs(anchor.y()) < kFarPixels &&
        (labelFont_ || font_.size > 0)) {
        Command c;
        c.kind = CommandKind::kText;
        c.colour = foreColor_;
        c.v[0] = anchor.x();
        c.v[1] = anchor.y();
        c.extra = static_cast<std::uint32_t>(current_.texts.size());
        TextCommand& t = current_.texts.emplace_back();
        t.text.assign(text);
        t.label = labelFont_;
        if (!labelFont_) t.font = font_;
        t.perX = width_ / kReferenceWidth;
        t.perY = height_ / kReferenceHeight;
        Submit(c);
    }
    x_ = 0;
    y_ += TextHeight(text);
}

void QtSurface::PaintText(const TextCommand& t, QPointF anchor, std::int32_t colour) {
    // A face prints hundreds of labels in a few fonts: the painter keeps the
    // last font between them, as setting a font again makes Qt look it up
    // again.
    const LabelQFont* font = nullptr;
    std::uint64_t fontId = 0;
    if (t.label) {
        if (!madeRequest_ || *madeRequest_ != *t.label) {
            madeFont_ = faces_.MakeLabelQFont(*t.label, image_);
            madeRequest_ = t.label;
            madeFontId_ = ++lastFontId_;
        }
        font = &madeFont_;
        fontId = madeFontId_;
    } else {
        if (!madeSurfaceRequest_ || *madeSurfaceRequest_ != t.font) {
            madeSurfaceFont_ = faces_.MakeSurfaceQFont(t.font, image_);
            madeSurfaceRequest_ = t.font;
            madeSurfaceFontId_ = ++lastFontId_;
        }
        font = &madeSurfaceFont_;
        fontId = madeSurfaceFontId_;
    }
    QPainter& painter = Painter();
    const bool fontIsSet = painterFontId_ == fontId;
    bool fontSet = fontIsSet;
    bool drawn = false;
    if (font->angleDegrees == 0 && font->stretch == 1) {
        drawn = DrawTextInPlace(painter, anchor, *font, layouts_.Layout(font->font, t.text, image_),
                                ToQColor(colour), t.perX, t.perY, fontIsSet);
        fontSet = fontSet || drawn;
    } else {
        // A laid-out text is laid out again under a turn or a stretch, and
        // lands a little apart from Qt's own drawing; its glyphs, shaped
        // once, land where Qt's own drawing puts them.
        drawn = DrawTextInPlace(painter, anchor, *font, shaped_.Shape(font->font, t.text, image_),
                                ToQColor(colour), t.perX, t.perY, fontIsSet, fontSet);
    }
    if (drawn) {
        painterFontId_ = fontSet ? fontId : painterFontId_;
        pen_.reset();
    }
    ClearUpperVectorState();
}

SurfaceWidget::SurfaceWidget(QWidget* parent, std::shared_ptr<PictureCache> pictures)
    // The image starts at one pixel: every drawing first fits it to the
    // widget (FitImage), so a full-size image made now would only be thrown
    // away, after the cost of touching its memory.
    : QWidget(parent), surface_(QSize(1, 1), std::move(pictures)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.SetOnChange([this] { update(); });
}

void SurfaceWidget::SetUnderControls(bool under) {
    underControls_ = under;
    update();
}

QRegion SurfaceWidget::CoveredByControls() {
    const QWidget* parent = parentWidget();
    if (!underControls_ || parent == nullptr) return {};
    // The controls above this widget: the parent's children stand in
    // stacking order, the lowest first.
    std::vector<const QWidget*> above;
    bool seen = false;
    for (const QObject* child : parent->children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (seen && control != nullptr) above.push_back(control);
        if (child == this) seen = true;
    }
    // Measuring every label of a screen at each keystroke's drawing would
    // cost a good part of the drawing: the part is kept while the controls'
    // keys and the widget's place are what they were, and is otherwise
    // worked out from the keys alone, so nothing it depends on goes unseen.
    std::vector<CoverKey> keys;
    keys.reserve(coverKeys_.size());
    for (const QWidget* control : above) keys.push_back(CoverKeyOf(control));
    if (keys != coverKeys_ || geometry() != coverPlace_) {
        QRegion covered;
        for (const CoverKey& key : keys) covered += CoveredArea(key);
        covered_ = covered.translated(-pos()) & rect();
        coverKeys_ = std::move(keys);
        coverPlace_ = geometry();
    }
    return covered_;
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion covered = CoveredByControls() & event->region();
    if (covered.isEmpty()) {
        painter.drawImage(QRectF(rect()), surface_.Image());
        return;
    }
    painter.setClipRegion(QRegion(rect()) - covered);
    painter.drawImage(QRectF(rect()), surface_.Image());
    painter.setClipRegion(covered);
    const QWidget* parent = parentWidget();
    painter.fillRect(rect(), parent->palette().brush(parent->backgroundRole()));
}

bool SurfaceWidget::FitImage() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(
        std::clamp(static_cast<int>(std::lround(width() * ratio)), 1, kMaxImageSide),
        std::clamp(static_cast<int>(std::lround(height() * ratio)), 1, kMaxImageSide));
    if (pixels == surface_.PixelSize()) return false;
    surface_.Resize(pixels);
    update();
    return true;
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (FitImage()) emit Resized();
}

}  // namespace tavix
