// A small face for the renderer's tests, drawn on the recording surface.
//
// The plate is 75 x 50 mm (z = 3200 / 75 = 42.667, so one millimetre spans
// 85.333 units), the bearing 15 mm above the bottom with no virtual offset,
// a 90 degree deflection, aspect ratio 1. Scale 1 is computed: ceiling 35 mm
// (arc radius 20 mm), rows 0 to 4 (fractions 0, .25, .5, .75, 1), every
// second row major and labelled (labels 0, 50, 100), minor ticmarks 2 mm and
// 1/10 mm wide, major 3 mm and 3/10 mm wide, label spacing 5 mm, font size 6.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/design.h"
#include "render/geometry.h"
#include "render/recording_surface.h"
#include "render/renderer.h"
#include "support/base_design.h"

namespace tavix::test {

inline constexpr std::int32_t kScaleRed = Rgb(200, 0, 0);

struct Face {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    TextWorkingCopy texts;
    ScreenRenderState screen;
    PictureFailures failures;
    RecordingSurface surface;

    Face() {
        test::MakeBaseDesign(design(), {.plate = {75, 50, 15, 15, 40, 90, 0, 0, Rgb(255, 255, 255)},
                                        .style = {2, 1, 3, 3, 1, kYes, "H", kYes, 5, 6, "Arial"},
                                        .scale = {kScaleRed, "mA", 30, 35, 0, 100, 4, 2, 2}});

        ViewState& v = view();
        v.ScreenWidthFactor = 1;
        v.ScreenHeightFactor = 1;
        v.DegreesPerRadian = kDegreesPerRadian;
        v.LabelFaceName = "Arial";
        TakeStyleCopies(design(), screen);
    }

    Design& design() { return state->design; }
    ViewState& view() { return state->view; }
    AppState& app() { return state->app; }

    RenderContext Context() {
        return RenderContext{state->design, state->view, state->app, texts, screen, failures};
    }

    RenderResult Draw(const RenderProfile& profile) {
        surface.ClearRecord();
        RenderContext context = Context();
        return DrawDesign(surface, profile, context);
    }

    // The preview screen's opening: the tables, its drawing scale and centre.
    RenderResult DrawPreview() {
        ComputeTablesForPreview();
        return Draw(PreviewScreenProfile());
    }
    void ComputeTablesForPreview() {
        ComputeTicPositions(design());
        ComputeTicLabels(design());
        view().DrawingScale =
            DrawingScaleFor(design().plate.PlateWidth, design().plate.PlateHeight);
        view().FaceCenterX = 6000;
        view().FaceCenterY = 4300;
    }

    std::vector<RecordedOp> Lines(std::string_view stage, std::optional<int> index = {}) const {
        return surface.InStage(OpKind::Line, stage, index);
    }
    std::vector<RecordedOp> Prints(std::string_view stage) const {
        return surface.InStage(OpKind::Print, stage);
    }
};

// The steps of a drawing as the renderer marked them, without the repeats
// of the per-scale markers.
inline std::vector<std::string> StepsOf(const RecordingSurface& surface) {
    std::vector<std::string> steps;
    for (const std::string& name : surface.StageNames()) {
        if (steps.empty() || steps.back() != name) steps.push_back(name);
    }
    return steps;
}

// The fixture's arc point by the drawing rule, worked out apart from the
// renderer: h mm above the plate bottom (radius h - 15 about the bearing, no
// offset, a = 1) at deflection fraction f (A = 45 + 90 f degrees), centre
// (x0, y0).
inline std::pair<double, double> HandArcPoint(double h, double f, double x0 = 3400,
                                              double y0 = 4400) {
    const double mm = 2 * 3200.0 / 75;
    const double r = h - 15;
    const double a = (45 + 90 * f) * 3.14159265358979 / 180;
    return {x0 - mm * r * std::cos(a), y0 + 25 * mm - mm * (r * std::sin(a) + 15)};
}

// The pixels of the reference 800 x 600 display (15 layout units a pixel)
// that one-pixel lines set, a pixel per row of a steep line and per column of
// a flat one, at the pixel centres; dots set a square of `dot` pixels.
inline std::set<std::pair<int, int>> PixelsOf(const std::vector<RecordedOp>& lines, int dot = 1) {
    std::set<std::pair<int, int>> pixels;
    for (const RecordedOp& op : lines) {
        const double x1 = op.x1 / 15.0, y1 = op.y1 / 15.0, x2 = op.x2 / 15.0, y2 = op.y2 / 15.0;
        if (x1 == x2 && y1 == y2) {
            const int left = static_cast<int>(std::lround(x1 - dot / 2.0));
            const int top = static_cast<int>(std::lround(y1 - dot / 2.0));
            for (int i = 0; i < dot; ++i) {
                for (int j = 0; j < dot; ++j) pixels.insert({left + i, top + j});
            }
            continue;
        }
        const bool steep = std::abs(y2 - y1) >= std::abs(x2 - x1);
        const double a1 = steep ? y1 : x1, a2 = steep ? y2 : x2;
        const double b1 = steep ? x1 : y1, b2 = steep ? x2 : y2;
        const long from = std::lround(std::min(a1, a2)), to = std::lround(std::max(a1, a2));
        for (long a = from; a <= to; ++a) {
            const double t = std::clamp((a - a1) / (a2 - a1), 0.0, 1.0);
            const int b = static_cast<int>(std::lround(b1 + t * (b2 - b1)));
            pixels.insert(steep ? std::pair<int, int>{b, static_cast<int>(a)}
                                : std::pair<int, int>{static_cast<int>(a), b});
        }
    }
    return pixels;
}

// Tolerance for positions worked out by hand (layout units).
inline constexpr float kNear = 0.02f;

// A point within kNear of the expected one, in x and in y.
inline ::testing::AssertionResult AtPoint(const char* xExpr, const char* yExpr, const char*,
                                          const char*, double x, double y, double ex, double ey) {
    if (std::abs(x - ex) <= kNear && std::abs(y - ey) <= kNear) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << xExpr << ", " << yExpr << ") is (" << x << ", "
                                         << y << "), expected (" << ex << ", " << ey << ")";
}
#define EXPECT_AT(x, y, ex, ey) EXPECT_PRED_FORMAT4(::tavix::test::AtPoint, x, y, ex, ey)

}  // namespace tavix::test
