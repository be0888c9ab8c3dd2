// What the face's drawing (renderer.cpp), the memo it keeps (render_memo.h)
// and the preview's overlays (overlays.cpp) share: the limits every value
// handed to a surface is held to, the pen that holds them, and the aspect
// ratio in force. Internal to the renderer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "model/design.h"
#include "render/clipping.h"
#include "render/geometry.h"
#include "render/surface.h"

namespace tavix::drawing {

// Anything beyond this distance from the layout's origin lies far off every
// surface: lines are clipped to it, and texts, pictures and circles beyond
// it are left out, so that no surface is handed absurd coordinates.
inline constexpr double kDrawLimit = 1e6;
// Font sizes a surface is asked for: far beyond what any display shows is
// capped, so that an extreme design cannot ask for a glyph the size of a house.
inline constexpr float kMinFontPoints = 0.5f;
inline constexpr float kMaxFontPoints = 2000.0f;
inline constexpr double kMaxFontPixels = 2000;
inline constexpr int kMaxLineWidth = 255;

inline float PositiveOr(float v, float fallback) {
    return (v > 0 && std::isfinite(v)) ? v : fallback;
}

// Keeps a finite value inside the drawing limit.
inline float Held(double v) {
    return static_cast<float>(std::clamp(v, -kDrawLimit, kDrawLimit));
}

inline bool Finite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// The square every coordinate handed to a surface lies in.
inline constexpr ClipBox kDrawBox{-kDrawLimit, -kDrawLimit, kDrawLimit, kDrawLimit};

// The renderer's hand on the surface: every value on its way to the surface
// passes here, so that no NaN, infinity or absurd size reaches a drawing.
class Pen {
  public:
    explicit Pen(Surface& surface) : s_(surface) {}

    Surface& surface() { return s_; }

    void Line(double x1, double y1, double x2, double y2, std::int32_t color) {
        if (!ClipSegment(x1, y1, x2, y2, kDrawBox)) return;
        s_.Line(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                static_cast<float>(y2), color);
    }
    void Line(FacePoint a, FacePoint b, std::int32_t color) { Line(a.x, a.y, b.x, b.y, color); }
    void Dot(FacePoint p, std::int32_t color) { Line(p.x, p.y, p.x, p.y, color); }

    void Box(double x1, double y1, double x2, double y2, std::int32_t color, bool filled) {
        if (!Finite({x1, y1, x2, y2})) return;
        if (filled) {
            s_.FilledBox(Held(x1), Held(y1), Held(x2), Held(y2), color);
        } else {
            s_.Box(Held(x1), Held(y1), Held(x2), Held(y2), color);
        }
    }

    // A filled shape, cut to the drawing limit; nothing when a corner is not
    // a number.
    void Polygon(const std::vector<FacePoint>& corners, std::int32_t color) {
        clip_.clear();
        for (const FacePoint& p : corners) {
            if (!Finite({p.x, p.y})) return;
            clip_.push_back({p.x, p.y});
        }
        const std::vector<ClipPoint> kept = ClipPolygon(clip_, kDrawBox);
        if (kept.empty()) return;
        points_.clear();
        for (const ClipPoint& p : kept) {
            points_.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
        }
        s_.FilledPolygon(points_, color);
    }

    void Circle(double cx, double cy, double radius, std::int32_t color) {
        if (!Finite({cx, cy, radius})) return;
        if (std::abs(cx) > kDrawLimit || std::abs(cy) > kDrawLimit ||
            std::abs(radius) > kDrawLimit) {
            return;
        }
        s_.Circle(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(radius),
                  color);
    }

    void Point(double x, double y, std::int32_t color) {
        if (!Finite({x, y})) return;
        s_.Point(Held(x), Held(y), color);
    }

    void Picture(double left, double top, double width, double height) {
        if (!Finite({left, top, width, height})) return;
        if (std::abs(left) > kDrawLimit || std::abs(top) > kDrawLimit ||
            std::abs(width) > kDrawLimit || std::abs(height) > kDrawLimit) {
            return;
        }
        s_.PaintPicture(static_cast<float>(left), static_cast<float>(top),
                        static_cast<float>(width), static_cast<float>(height));
    }

    void LineWidth(int pixels) { s_.SetLineWidth(std::clamp(pixels, 0, kMaxLineWidth)); }

    void FontSize(double points) {
        const double p = std::isnan(points) ? kMinFontPoints : points;
        s_.SetFontSize(static_cast<float>(std::clamp<double>(p, kMinFontPoints, kMaxFontPoints)));
    }

    // Prints a text with its top-left corner at (x, y); a position off every
    // surface prints nothing.
    void PrintAt(double x, double y, std::string_view text) {
        if (!Finite({x, y}) || std::abs(x) > kDrawLimit || std::abs(y) > kDrawLimit) return;
        s_.SetPrintPosition(static_cast<float>(x), static_cast<float>(y));
        s_.Print(text);
    }

  private:
    Surface& s_;
    std::vector<ClipPoint> clip_;
    std::vector<LayoutPoint> points_;
};

// The aspect ratio in force: 0 or less (or not a number) counts as 1.
inline float AspectOf(const Design& design) {
    return PositiveOr(design.AspectRatio, 1.0f);
}

}  // namespace tavix::drawing
