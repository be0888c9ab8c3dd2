// The heavy face that the speed measurements draw, the drawing digests pin
// and the redraw tests change: ten scales of 361 rows labelled every tenth
// row, ten highlight bands over the whole deflection, the mirror and a
// picture; as a design file read back gives it; and any face as the preview
// screen's opening leaves it.
#pragma once

#include <memory>
#include <string>

#include "model/design.h"
#include "render/geometry.h"

namespace tavix {

inline void MakeHeavyFace(Design& d, const std::string& picture) {
    d.plate.PlateWidth = 120;
    d.plate.PlateHeight = 80;
    d.plate.BottomToBearing = 5;
    d.plate.ActualVirtualOffset = 20;
    d.NumberOfScales = 10;
    d.AspectRatio = 0.8f;
    for (int s = 1; s <= 10; ++s) {
        ScaleSpec& scale = d.scales[s];
        scale.ScaleColor = Rgb(20 * s, 0, 200 - 15 * s);
        scale.ScaleTitle = "Scale " + std::to_string(s);
        scale.BottomToScaleCeiling = 25.0f + 5 * s;
        scale.BottomToScaleTitle = 22.0f + 5 * s;
        scale.ScaleLeftEnd = 0;
        scale.ScaleLength = 360;
        scale.NumberOfTicmarks = 360;
        scale.MajorTicmarksEvery = 5;
        scale.LabelsEvery = 10;
    }
    for (int i = 1; i <= 10; ++i) {
        d.highlights[i] = {0, 100, 23.0f + 5 * i, 1.5f, Rgb(255, 255 - 20 * i, 100)};
    }
    d.mirror = {kYes, 0, 100, 40, 2, 0};
    d.graphic = {kYes, picture, 10, 70, 30, 22};
}

// The heavy face over the start-up and new-design values, with what a design
// file read back adds: a swing of 90 degrees and the labels in Arial.
inline void MakeHeavyDesign(ProgramState& state, const std::string& picture) {
    Design& d = state.design;
    SetStartupValues(d, state.view);
    SetDesignDefaults(d);
    MakeHeavyFace(d, picture);
    d.plate.PointerDeflection = 90;
    d.style.FontStyle = "Arial";
}

// The heavy face as the preview prints it: its points and labels computed,
// the printer's factors 1, and the path of the design file it came from.
inline std::unique_ptr<ProgramState> HeavyFaceToPrint(const std::string& picture) {
    auto state = std::make_unique<ProgramState>();
    MakeHeavyDesign(*state, picture);
    ComputeTicPositions(state->design);
    ComputeTicLabels(state->design);
    state->calibration = {1, 1};
    state->app.DesignPath = "/home/ann/heavy.TVX";
    return state;
}

// A face's points and labels computed and its view placed as the preview
// screen's opening leaves them.
inline void PlaceAsThePreviewOpens(ProgramState& state) {
    Design& d = state.design;
    ComputeTicPositions(d);
    ComputeTicLabels(d);
    state.view.DrawingScale = DrawingScaleFor(d.plate.PlateWidth, d.plate.PlateHeight);
    state.view.FaceCenterX = 6000;
    state.view.FaceCenterY = 4300;
    state.view.ScreenWidthFactor = 1;
    state.view.ScreenHeightFactor = 1;
}

}  // namespace tavix
