/*
 * Draws the program's icon as a square pixmap whose side is clamped to 8..1024 pixels: a white
 * rounded face, a 90-degree scale with eleven ticks, a red band and a pointer pinned at a black
 * bearing. Every length and pen width is a fraction of the side, so the same picture scales to any
 * size.
 */
#include "app/meter_icon.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavix {

QPixmap MeterIcon(int size) {
    // Sizes outside the range are pulled in, so 4 gives an 8-pixel icon and 4000 a 1024-pixel one.
    size = std::clamp(size, 8, 1024);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // Pen widths never drop below one pixel: at size 32 this is 1, at 256 it is 8.
    p.setPen(QPen(QColor(40, 40, 40), std::max(1.0, s / 32)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(s * 0.05, s * 0.12, s * 0.9, s * 0.76), s * 0.08, s * 0.08);

    // The scale: an arc of 90 degrees about the bearing near the bottom.
    const QPointF bearing(s * 0.5, s * 0.8);
    const double radius = s * 0.5;
    p.setPen(QPen(Qt::black, std::max(1.0, s / 40)));
    const QRectF arcBox(bearing.x() - radius, bearing.y() - radius, 2 * radius, 2 * radius);
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles in sixteenths of a degree, counterclockwise from three o'clock, so
    // this runs from 45 to 135 degrees.
    p.drawArc(arcBox, 45 * 16, 90 * 16);
    for (int t = 0; t <= 10; ++t) {
        // Ticks fall every 9 degrees, t = 0..10 giving 45, 54, ... 135.
        const double angle = (45.0 + 9.0 * t) * std::numbers::pi / 180.0;
        // Ticks 0, 5 and 10 (45, 90 and 135 degrees) start further in, so they are drawn longer.
        const double inner = radius * (t % 5 == 0 ? 0.82 : 0.9);
        p.drawLine(
            QPointF(bearing.x() + inner * std::cos(angle), bearing.y() - inner * std::sin(angle)),
            QPointF(bearing.x() + radius * std::cos(angle),
                    bearing.y() - radius * std::sin(angle)));
    }
    // A red band at the top of the range, and the pointer.
    p.setPen(QPen(QColor(220, 0, 0), std::max(1.0, s / 16), Qt::SolidLine, Qt::FlatCap));
    const double band = radius * 1.06;
    // The band lies just outside the scale and spans 45 to 63 degrees, the first two tick
    // intervals; the flat cap keeps its ends on those angles.
    p.drawArc(QRectF(bearing.x() - band, bearing.y() - band, 2 * band, 2 * band), 45 * 16, 18 * 16);
    const double pointer = 70.0 * std::numbers::pi / 180.0;
    p.setPen(QPen(QColor(0, 0, 160), std::max(1.0, s / 28), Qt::SolidLine, Qt::RoundCap));
    // Screen y grows downward, so the sine is subtracted to point up from the bearing.
    p.drawLine(bearing, QPointF(bearing.x() + radius * 0.95 * std::cos(pointer),
                                bearing.y() - radius * 0.95 * std::sin(pointer)));
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawEllipse(bearing, s * 0.05, s * 0.05);
    return pixmap;
}

}  // namespace tavix
