#include "platform/qt_surface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/design.h"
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

// A face drew in twice the time with the upper halves left in use, and a
// thousand short lines handed to Qt in one call took longer than a call each
// with the halves cleared in between. VZEROUPPER is an AVX instruction: it is
// compiled for AVX in a function of its own, run only where the processor
// has it.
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
      background_(Rgb(255, 255, 255)) {
    Resize(pixels);
}

QtSurface::~QtSurface() {
    EndPainting();
}

void QtSurface::Resize(QSize pixels) {
    EndPainting();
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

void QtSurface::FillPixels(const QRect& box, std::int32_t color) {
    const QRect area = box.intersected(image_.rect());
    if (area.isEmpty()) return;
    Painter();
    const QRgb value = ToQColor(color).rgb();
    const qsizetype stride = image_.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(pixels_ + y * stride);
        std::fill(row + area.left(), row + area.right() + 1, value);
    }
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
    PainterWithPen(waitingColour_, group.pixels, cap, Qt::RoundJoin)
        .drawLines(group.lines.data(), static_cast<int>(group.lines.size()));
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

void QtSurface::Clear() {
    DrawWaitingLines();
    QPainter& painter = Painter();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image_.rect(), ToQColor(background_));
    painter.restore();
    ClearUpperVectorState();
    x_ = 0;
    y_ = 0;
}

void QtSurface::DrawDot(QPointF at, std::int32_t color) {
    DrawWaitingLines();
    const double pen = PenPixels();
    const QRectF visible = QRectF(image_.rect()).adjusted(-pen, -pen, pen, pen);
    if (!visible.contains(at)) return;
    if (pen < 2.5) {
        // The one or the two by two pixels whose centres lie nearest the
        // point: as round as a dot that small can be.
        const int n = pen < 1.5 ? 1 : 2;
        const double half = n / 2.0 - 0.5;
        FillPixels(QRect(static_cast<int>(std::floor(at.x() - half)),
                         static_cast<int>(std::floor(at.y() - half)), n, n),
                   color);
        return;
    }
    QPainter& painter = PainterWithoutPen();
    // A fill covers the pixels whose centres it contains; the centre of the
    // pixel a point falls in is half a pixel further on.
    SetBrush(painter, color);
    painter.drawEllipse(at + QPointF(0.5, 0.5), pen / 2, pen / 2);
    ClearUpperVectorState();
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
    // Both ends are part of the line: a thin line gets square ends half a
    // pixel long, a wide one round ends, as wide pens have on the classic
    // surface.
    if (pen < 1.5) {
        Wait(waitingThin_, color, pen, QLineF(ax, ay, bx, by));
    } else {
        Wait(waitingWide_, color, pen, QLineF(ax, ay, bx, by));
    }
}

void QtSurface::LineTo(float x, float y, std::int32_t color) {
    Line(x_, y_, x, y, color);
}

void QtSurface::DrawBox(float x1, float y1, float x2, float y2, std::int32_t color, bool filled) {
    if (!Finite({x1, y1, x2, y2})) return;
    DrawWaitingLines();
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
    QPainter& painter = PainterWithPen(color, pen, Qt::SquareCap, Qt::MiterJoin);
    SetBrush(painter, filled ? std::optional<std::int32_t>(color) : std::nullopt);
    painter.drawRect(held);
    ClearUpperVectorState();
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
    DrawWaitingLines();
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(kept.size()));
    for (const ClipPoint& p : kept) polygon.append(QPointF(p.x, p.y));
    QPainter& painter =
        PainterWithPen(color, pen, pen < 1.5 ? Qt::SquareCap : Qt::RoundCap, Qt::RoundJoin);
    SetBrush(painter, color);
    painter.drawPolygon(polygon, Qt::WindingFill);
    ClearUpperVectorState();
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
    DrawWaitingLines();
    QPainter& painter = PainterWithPen(color, pen, Qt::RoundCap, Qt::RoundJoin);
    SetBrush(painter, std::nullopt);
    painter.drawEllipse(centre, rx, ry);
    ClearUpperVectorState();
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
    DrawWaitingLines();
    FillPixels(
        QRect(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())), w, h),
        color);
}

bool QtSurface::LoadPicture(const std::string& path) {
    picture_ = pictures_->Load(path);
    return picture_ != nullptr;
}

void QtSurface::PaintPicture(float left, float top, float width, float height) {
    if (!picture_ || picture_->isNull() || !Finite({left, top, width, height})) return;
    const QPointF corner = ToPixels(left, top);
    const QPointF far = ToPixels(left + width, top + height);
    const double l = std::min(corner.x(), far.x());
    const double r = std::max(corner.x(), far.x());
    const double t = std::min(corner.y(), far.y());
    const double b = std::max(corner.y(), far.y());
    if (r < 0 || b < 0 || l > width_ || t > height_) return;
    // A negative width or height paints the picture mirrored, as the classic
    // stretched painting does.
    const bool mirrored = width < 0;
    const bool flipped = height < 0;
    DrawWaitingLines();
    if (r - l <= kMaxScaledSide && b - t <= kMaxScaledSide) {
        const int il = static_cast<int>(std::lround(l));
        const int it = static_cast<int>(std::lround(t));
        const QSize size(static_cast<int>(std::lround(r)) - il,
                         static_cast<int>(std::lround(b)) - it);
        if (size.width() <= 0 || size.height() <= 0) return;
        if (static_cast<qint64>(size.width()) * size.height() <= kMaxScaledPixels) {
            if (scaledPicture_.isNull() || scaledFrom_ != picture_->cacheKey() ||
                scaledSize_ != size || scaledMirrored_ != mirrored || scaledFlipped_ != flipped) {
                scaledPicture_ =
                    picture_->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .mirrored(mirrored, flipped);
                scaledFrom_ = picture_->cacheKey();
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
    const double fx = picture_->width() / target.width();
    const double fy = picture_->height() / target.height();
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
        *picture_, source);
    painter.restore();
    ClearUpperVectorState();
}

void QtSurface::SetFontSize(float points) {
    if (!std::isfinite(points)) return;
    font_.size = std::clamp(points, 0.0f, kMaxFontPoints);
}

float QtSurface::TextWidth(std::string_view text) const {
    if (!(font_.size > 0) || text.empty()) return 0;
    const double em = font_.size * kLayoutUnitsPerPoint;  // layout units
    return static_cast<float>(faces_.RememberedTextAdvancePerEm(font_.name, font_.bold, text) * em);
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
    if (!text.empty() && std::abs(anchor.x()) < kFarPixels && std::abs(anchor.y()) < kFarPixels) {
        const double perX = width_ / kReferenceWidth;
        const double perY = height_ / kReferenceHeight;
        // A face prints hundreds of labels in a few fonts: the painter keeps
        // the last font between them, as setting a font again makes Qt look
        // it up again.
        const LabelQFont* font = nullptr;
        std::uint64_t fontId = 0;
        if (labelFont_) {
            if (!madeRequest_ || *madeRequest_ != *labelFont_) {
                madeFont_ = faces_.MakeLabelQFont(*labelFont_, image_);
                madeRequest_ = labelFont_;
                madeFontId_ = ++lastFontId_;
            }
            font = &madeFont_;
            fontId = madeFontId_;
        } else if (font_.size > 0) {
            if (!madeSurfaceRequest_ || *madeSurfaceRequest_ != font_) {
                madeSurfaceFont_ = faces_.MakeSurfaceQFont(font_, image_);
                madeSurfaceRequest_ = font_;
                madeSurfaceFontId_ = ++lastFontId_;
            }
            font = &madeSurfaceFont_;
            fontId = madeSurfaceFontId_;
        }
        if (font) {
            DrawWaitingLines();
            QPainter& painter = Painter();
            const bool fontIsSet = painterFontId_ == fontId;
            bool fontSet = fontIsSet;
            bool drawn = false;
            if (font->angleDegrees == 0 && font->stretch == 1) {
                drawn = DrawTextInPlace(painter, anchor, *font,
                                        layouts_.Layout(font->font, text, image_),
                                        ToQColor(foreColor_), perX, perY, fontIsSet);
                fontSet = fontSet || drawn;
            } else {
                // A laid-out text is laid out again under a turn or a
                // stretch, and lands a little apart from Qt's own drawing;
                // its glyphs, shaped once, land where Qt's own drawing puts
                // them.
                drawn =
                    DrawTextInPlace(painter, anchor, *font, shaped_.Shape(font->font, text, image_),
                                    ToQColor(foreColor_), perX, perY, fontIsSet, fontSet);
            }
            if (drawn) {
                painterFontId_ = fontSet ? fontId : painterFontId_;
                pen_.reset();
            }
            ClearUpperVectorState();
        }
    }
    x_ = 0;
    y_ += TextHeight(text);
}

SurfaceWidget::SurfaceWidget(QWidget* parent, std::shared_ptr<PictureCache> pictures)
    : QWidget(parent),
      surface_(QSize(QtSurface::kReferenceWidth, QtSurface::kReferenceHeight),
               std::move(pictures)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.SetOnChange([this] { update(); });
}

void SurfaceWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(QRectF(rect()), surface_.Image());
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const qreal ratio = devicePixelRatioF();
    surface_.Resize(QSize(static_cast<int>(std::lround(width() * ratio)),
                          static_cast<int>(std::lround(height() * ratio))));
    update();
    emit Resized();
}

}  // namespace tavix
