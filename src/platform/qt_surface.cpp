#include "platform/qt_surface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/design.h"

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

bool Finite(std::initializer_list<double> values) {
    for (const double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Clips the segment a-b to the rectangle (Liang and Barsky); false when no
// part of it lies inside.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& box) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                         box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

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
        if (onChange_) onChange_();
    }
    return *painter_;
}

void QtSurface::EndPainting() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

QPointF QtSurface::ToPixels(float x, float y) const {
    return QPointF(static_cast<double>(x) * image_.width() / kLayoutWidth,
                   static_cast<double>(y) * image_.height() / kLayoutHeight);
}

double QtSurface::PenPixels() const {
    const int width = std::clamp(lineWidth_, 1, kMaxLineWidth);
    return std::max(1.0, width * static_cast<double>(image_.width()) / kReferenceWidth);
}

void QtSurface::Clear() {
    QPainter& painter = Painter();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image_.rect(), ToQColor(background_));
    painter.restore();
    x_ = 0;
    y_ = 0;
}

void QtSurface::DrawDot(QPointF at, std::int32_t color) {
    const double pen = PenPixels();
    const QRectF visible = QRectF(image_.rect()).adjusted(-pen, -pen, pen, pen);
    if (!visible.contains(at)) return;
    QPainter& painter = Painter();
    if (pen < 1.5) {
        painter.fillRect(
            QRect(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())), 1, 1),
            ToQColor(color));
        return;
    }
    // A fill covers the pixels whose centres it contains; the centre of the
    // pixel a point falls in is half a pixel further on.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(color));
    painter.drawEllipse(at + QPointF(0.5, 0.5), pen / 2, pen / 2);
    painter.setBrush(Qt::NoBrush);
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
    const double margin = pen + 2;
    if (!ClipSegment(a, b, QRectF(image_.rect()).adjusted(-margin, -margin, margin, margin))) {
        return;
    }
    QPainter& painter = Painter();
    // Both ends are part of the line: a thin line gets square ends half a
    // pixel long, a wide one round ends, as wide pens have on the classic
    // surface.
    painter.setPen(QPen(ToQColor(color), pen, Qt::SolidLine,
                        pen < 1.5 ? Qt::SquareCap : Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(a, b);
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
    QPainter& painter = Painter();
    painter.setPen(QPen(ToQColor(color), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(filled ? QBrush(ToQColor(color)) : QBrush(Qt::NoBrush));
    painter.drawRect(held);
    painter.setBrush(Qt::NoBrush);
}

void QtSurface::Box(float x1, float y1, float x2, float y2, std::int32_t color) {
    DrawBox(x1, y1, x2, y2, color, false);
}

void QtSurface::FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) {
    DrawBox(x1, y1, x2, y2, color, true);
}

void QtSurface::Circle(float cx, float cy, float radius, std::int32_t color) {
    if (!Finite({cx, cy, radius})) return;
    const QPointF centre = ToPixels(cx, cy);
    // The radius is in horizontal units; on the reference display the circle
    // is round, so it becomes an ellipse only in a window of another shape.
    const double rx = std::abs(static_cast<double>(radius)) * image_.width() / kLayoutWidth;
    const double ry = std::abs(static_cast<double>(radius)) * image_.height() / kLayoutHeight;
    if (rx < 0.5 && ry < 0.5) {
        DrawDot(centre, color);
        return;
    }
    const double pen = PenPixels();
    if (rx > kFarPixels || ry > kFarPixels) return;
    const QRectF bounds(centre.x() - rx - pen, centre.y() - ry - pen, 2 * (rx + pen),
                        2 * (ry + pen));
    if (!bounds.intersects(QRectF(image_.rect()))) return;
    QPainter& painter = Painter();
    painter.setPen(QPen(ToQColor(color), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, rx, ry);
}

void QtSurface::Point(float x, float y, std::int32_t color) {
    if (!Finite({x, y})) return;
    x_ = x;
    y_ = y;
    const QPointF at = ToPixels(x, y);
    if (at.x() < -1 || at.y() < -1 || at.x() > image_.width() + 1 || at.y() > image_.height() + 1) {
        return;
    }
    // One pixel of the reference display.
    const int w =
        std::max(1, static_cast<int>(std::lround(image_.width() / double(kReferenceWidth))));
    const int h =
        std::max(1, static_cast<int>(std::lround(image_.height() / double(kReferenceHeight))));
    Painter().fillRect(
        QRect(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())), w, h),
        ToQColor(color));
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
    if (r < 0 || b < 0 || l > image_.width() || t > image_.height()) return;
    // A negative width or height paints the picture mirrored, as the classic
    // stretched painting does.
    const bool mirrored = width < 0;
    const bool flipped = height < 0;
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
}

void QtSurface::SetFontSize(float points) {
    if (!std::isfinite(points)) return;
    font_.size = std::clamp(points, 0.0f, kMaxFontPoints);
}

float QtSurface::TextWidth(std::string_view text) const {
    if (!(font_.size > 0) || text.empty()) return 0;
    const double em = font_.size * kLayoutUnitsPerPoint;  // layout units
    return static_cast<float>(faces_.TextAdvancePerEm(font_.name, font_.bold, FromUtf8(text)) * em);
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
        const double perX = static_cast<double>(image_.width()) / kReferenceWidth;
        const double perY = static_cast<double>(image_.height()) / kReferenceHeight;
        if (labelFont_) {
            if (!madeRequest_ || *madeRequest_ != *labelFont_) {
                madeFont_ = faces_.MakeLabelQFont(*labelFont_, image_);
                madeRequest_ = labelFont_;
            }
            DrawTextAt(Painter(), anchor, madeFont_, FromUtf8(text), ToQColor(foreColor_), perX,
                       perY);
        } else if (font_.size > 0) {
            DrawTextAt(Painter(), anchor, faces_.MakeSurfaceQFont(font_, image_), FromUtf8(text),
                       ToQColor(foreColor_), perX, perY);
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
