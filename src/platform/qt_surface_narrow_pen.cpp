// The Qt surface's narrow pens and dots: which pens count as narrow in a
// window larger than the reference display (their lines and edges get square
// ends and bevelled corners, their dots are filled row by row: Qt's round
// ones differ by less than a pixel and are many times slower), and the dots
// and points set as pixels straight in the image (see qt_surface.h).
#include "platform/qt_surface.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/fonts.h"

namespace tavix {

bool QtSurface::ThinInLargerWindow(double pen) const {
    return width_ > kReferenceWidth && pen < kMaxThinPen;
}

void QtSurface::DrawDot(QPointF at, std::int32_t color) {
    const double pen = PenPixels();
    const QRectF visible = QRectF(image_.rect()).adjusted(-pen, -pen, pen, pen);
    if (!visible.contains(at)) return;
    if (pen < 2.5) {
        // The one or the two by two pixels whose centres lie nearest the
        // point: as round as a dot that small can be.
        const int n = pen < 1.5 ? 1 : 2;
        const double half = n / 2.0 - 0.5;
        SubmitPixels(QRect(static_cast<int>(std::floor(at.x() - half)),
                           static_cast<int>(std::floor(at.y() - half)), n, n),
                     color);
        return;
    }
    // A fill covers the pixels whose centres it contains; the centre of the
    // pixel a point falls in is half a pixel further on.
    Command c;
    c.kind = CommandKind::kRoundDot;
    c.colour = color;
    c.pen = pen;
    c.flag = ThinInLargerWindow(pen);
    c.v[0] = at.x() + 0.5;
    c.v[1] = at.y() + 0.5;
    Submit(c);
}

void QtSurface::FillSmallDot(const Command& c) {
    // A small dot in a larger window: the pixels whose centres lie in its
    // circle, row by row, straight in the image.
    const double r = c.pen / 2;
    const int top = static_cast<int>(std::ceil(c.v[1] - r - 0.5));
    const int bottom = static_cast<int>(std::ceil(c.v[1] + r - 0.5));
    for (int y = top; y < bottom; ++y) {
        const double dy = y + 0.5 - c.v[1];
        const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
        const int left = static_cast<int>(std::ceil(c.v[0] - half - 0.5));
        const int right = static_cast<int>(std::ceil(c.v[0] + half - 0.5));
        if (right > left) FillPixels(QRect(left, y, right - left, 1), c.colour);
    }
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

void QtSurface::SubmitPixels(const QRect& box, std::int32_t color) {
    Command c;
    c.kind = CommandKind::kPixels;
    c.colour = color;
    c.v[0] = box.x();
    c.v[1] = box.y();
    c.v[2] = box.width();
    c.v[3] = box.height();
    Submit(c);
}

}  // namespace tavix
