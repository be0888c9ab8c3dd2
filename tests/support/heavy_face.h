// The heavy face that the speed measurements draw and the drawing digests
// pin: ten scales of 361 rows labelled every tenth row, ten highlight bands
// over the whole deflection, the mirror and a picture.
#pragma once

#include <string>

#include "model/design.h"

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

}  // namespace tavix
