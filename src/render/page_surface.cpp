/*
 * Relays each drawing call to the wrapped printer page. Point and Print also move the page's text
 * position. A picture is kept only by its path and handed to the page when painted. Print uses the
 * selected label font when there is one, else the page's own printing.
 */
#include "render/page_surface.h"

namespace tavix {

void PageSurface::Line(float x1, float y1, float x2, float y2, std::int32_t color) {
    page_.Line(x1, y1, x2, y2, color);
}

void PageSurface::LineTo(float x, float y, std::int32_t color) {
    page_.LineTo(x, y, color);
}

void PageSurface::Box(float x1, float y1, float x2, float y2, std::int32_t color) {
    page_.Box(x1, y1, x2, y2, color);
}

void PageSurface::FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) {
    page_.FilledBox(x1, y1, x2, y2, color);
}

void PageSurface::FilledPolygon(std::span<const LayoutPoint> points, std::int32_t color) {
    page_.FilledPolygon(points, color);
}

void PageSurface::Circle(float cx, float cy, float radius, std::int32_t color) {
    page_.Circle(cx, cy, radius, color);
}

void PageSurface::Point(float x, float y, std::int32_t color) {
    // A zero-length line leaves a dot as wide as the pen.
    page_.Line(x, y, x, y, color);
    page_.SetTextPosition(x, y);
}

bool PageSurface::LoadPicture(const std::string& path) {
    picture_ = path;
    return !path.empty();
}

void PageSurface::PaintPicture(float left, float top, float width, float height) {
    if (picture_.empty()) return;
    page_.PaintPicture(picture_, left, top, width, height);
}

void PageSurface::Print(std::string_view text) {
    if (!label_) {
        page_.Print(text);
        return;
    }
    // Read before printing so that the next line starts at the same x, one text height of the
    // page's font lower.
    const float x = page_.TextX();
    const float y = page_.TextY();
    page_.PrintLabel(*label_, x, y, text);
    page_.SetTextPosition(x, y + page_.TextHeight(text));
}

}  // namespace tavix
