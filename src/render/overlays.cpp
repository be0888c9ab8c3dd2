// The preview's check overlays: the grid, the pointer and the circle, drawn
// over the face in the preview's frame, and the pointer length's text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "model/numbers.h"
#include "render/drawing_parts.h"
#include "render/geometry.h"
#include "render/renderer.h"

namespace tavix {

using namespace drawing;

namespace {

constexpr std::int32_t kGridGrey = Rgb(170, 170, 170);
constexpr std::int32_t kGridDark = Rgb(17, 17, 17);

// The frame the overlays draw in: the preview's centre, drawing scale and
// aspect ratio as the view state holds them.
FaceFrame OverlayFrame(const RenderContext& context) {
    const ViewState& view = context.view;
    return ScreenFrame(context.design.plate, view.FaceCenterX, view.FaceCenterY, view.DrawingScale,
                       AspectOf(context.design), AnglePrecision::Single);
}

// Grid lines from first towards last by step, a single-precision counter as
// the overlay's loop; never more lines than the range can hold.
template <typename Visit>
void WalkGrid(float first, float last, float step, long maxLines, Visit visit) {
    if (!(step != 0) || !std::isfinite(step)) return;
    long n = 0;
    for (float v = first; (step > 0 ? v <= last : v >= last) && n < maxLines; v += step, ++n) {
        visit(v);
    }
}

}  // namespace

void DrawGridOverlay(Surface& surface, RenderContext& context) {
    ViewState& view = context.view;
    if (view.GridOverlay != 1) return;
    Pen pen(surface);
    const FaceFrame f = OverlayFrame(context);
    const float x0 = static_cast<float>(f.x0), y0 = static_cast<float>(f.y0);
    const float l = static_cast<float>(f.PlateLeft()), r = static_cast<float>(f.PlateRight());
    const float t = static_cast<float>(f.PlateTop()), b = static_cast<float>(f.PlateBottom());
    const float za = static_cast<float>(f.ux / 2), z = static_cast<float>(f.uy / 2);
    pen.LineWidth(1);
    // Counted from the centre line across and from the bottom edge up; at
    // most 100 mm either way.
    for (const auto& [step, colour] : {std::pair{2 * za, kGridGrey}, {20 * za, kGridDark}}) {
        WalkGrid(x0 - 200 * za, x0 + 200 * za, step, 202, [&](float x) {
            if (l < x && x < r) pen.Line(x, t, x, b, colour);
        });
    }
    for (const auto& [step, colour] : {std::pair{-2 * z, kGridGrey}, {-20 * z, kGridDark}}) {
        WalkGrid(b, y0 - 200 * z, step, 202, [&](float y) {
            if (y > t) pen.Line(l, y, r, y, colour);
        });
    }
    view.GridPlateLeft = l;
    view.GridPlateBottom = b;
    view.GridPlateRight = r;
    view.GridPlateTop = t;
    pen.Line(l, t, r, t, kGreen);
    pen.Line(l, b, r, b, kGreen);
    pen.Line(l, t, l, b, kGreen);
    pen.Line(r, t, r, b, kGreen);
}

void DrawPointerOverlay(Surface& surface, RenderContext& context) {
    const ViewState& view = context.view;
    if (view.PointerOverlay != 1) return;
    Pen pen(surface);
    const FaceFrame f = OverlayFrame(context);
    const ScreenRenderState& screen = context.screen;
    pen.LineWidth(3);
    const FacePoint bearing = f.Bearing();
    const FacePoint pivot = f.VirtualCentre();
    if (screen.LastArcPoint) {
        pen.Line(pivot.x, pivot.y, screen.LastArcPoint->x, screen.LastArcPoint->y, kBlue);
    }
    // Without a ticmark drawn there is no pointer to show.
    if (screen.LastTicEnd) {
        pen.Line(screen.LastTicEnd->x, screen.LastTicEnd->y, bearing.x, bearing.y, kGreen);
    }
    if (screen.PointerLength) {
        const double length = f.uy * *screen.PointerLength;
        const bool up =
            context.design.plate.BottomToBearing < context.design.scales[1].BottomToScaleCeiling;
        pen.Line(bearing.x, bearing.y, bearing.x, bearing.y + (up ? -length : length), kCyan);
    }
    pen.LineWidth(1);
    surface.SetFontName("Arial");
    surface.SetFontSize(10);
    surface.SetForeColor(kBlack);
    // The text starts 1020 units below the plate's bottom-left corner.
    const double x = f.PlateLeft(), y = f.PlateBottom() + 1020;
    pen.Point(x, y, kWhite);
    pen.PrintAt(x, y, PointerLengthText(screen.PointerLength, DecimalSeparator()));
}

void DrawCircleOverlay(Surface& surface, RenderContext& context) {
    if (context.view.CircleOverlay != 1) return;
    Pen pen(surface);
    const FaceFrame f = OverlayFrame(context);
    // Always one pixel wide, whatever the drawing before it left.
    pen.LineWidth(1);
    const double w = context.design.plate.PlateWidth;
    const double za = f.ux / 2, z = f.uy / 2;
    FacePoint previous;
    for (int i = 0; i <= 100; ++i) {
        // 6.28, not 2 pi: the last point falls just short of the first.
        const double angle = i / 100.0 * 6.28;
        const FacePoint p{f.x0 - za * w * std::cos(angle), f.y0 + z * w * std::sin(angle)};
        if (i == 0) {
            pen.Dot(p, kBlue);
        } else {
            pen.Line(previous, p, kBlue);
        }
        previous = p;
    }
}

std::string PointerLengthText(std::optional<float> length, char decimalSeparator) {
    if (!length || !std::isfinite(*length)) return "Pointer length: none";
    // To tenths, halves up.
    const double tenths = std::floor(std::clamp<double>(*length, 0.0, 1e12) * 10 + 0.5);
    const auto whole = static_cast<long long>(tenths / 10);
    const int tenth = static_cast<int>(tenths - static_cast<double>(whole) * 10);
    std::string text = "Pointer length: " + std::to_string(whole);
    if (tenth != 0) text += std::string(1, decimalSeparator) + std::to_string(tenth);
    return text + "mm";
}

}  // namespace tavix
