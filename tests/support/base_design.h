// The tests' plain design: the new-design values (SetDesignDefaults), then a
// Standard plate, the looks of its face and one computed scale, every field
// given. What a test does not give is the one below: a white 100 x 60 mm
// plate, bearing 8 mm and holes 10 mm above its bottom, 70 mm apart, a swing
// of 90 degrees and no virtual offset; ticmarks 2 and 4 mm long, 2 and 4
// tenths wide, arcs a tenth wide, horizontal labels 4 mm out in 8-point
// Arial, aspect ratio 1; scale 1 "mA" in dark blue, 0 to 10 in 50 rows, every
// fifth major and every tenth labelled, its title 20 mm and its arc 40 mm
// above the plate bottom. The plate and the looks are given whole, in the
// order of their fields (PlateSpec, FaceStyle):
//
//     MakeBaseDesign(d, {.plate = {75, 50, 10, 15, 50, 90, 0, 0, Rgb(255, 255, 255)},
//                        .scale = {Rgb(0, 0, 128), "Volts", 30, 35, 0, 50, 4, 2, 4}});
#pragma once

#include <cstdint>
#include <string>

#include "model/design.h"

namespace tavix::test {

// Scale 1 of the base design, a computed scale.
struct BaseScale {
    std::int32_t colour = Rgb(0, 0, 160);
    std::string title = "mA";
    float bottomToTitle = 20;    // mm
    float bottomToCeiling = 40;  // mm
    float leftEnd = 0;
    float length = 10;
    int ticmarks = 50;  // the last row
    int majorEvery = 5;
    int labelsEvery = 10;
};

struct BaseFace {
    PlateSpec plate = {100, 60, 8, 10, 70, 90, 0, 0, Rgb(255, 255, 255)};
    FaceStyle style = {2, 2, 4, 4, 1, kYes, "H", kYes, 4, 8, "Arial"};
    float aspectRatio = 1;
    BaseScale scale = {};
};

inline void MakeBaseDesign(Design& d, const BaseFace& face = {}) {
    SetDesignDefaults(d);
    d.plate = face.plate;
    d.style = face.style;
    d.AspectRatio = face.aspectRatio;
    d.NumberOfScales = 1;
    ScaleSpec& s1 = d.scales[1];
    s1.ScaleColor = face.scale.colour;
    s1.ScaleTitle = face.scale.title;
    s1.BottomToScaleTitle = face.scale.bottomToTitle;
    s1.BottomToScaleCeiling = face.scale.bottomToCeiling;
    s1.ScaleLeftEnd = face.scale.leftEnd;
    s1.ScaleLength = face.scale.length;
    s1.NumberOfTicmarks = static_cast<std::int16_t>(face.scale.ticmarks);
    s1.MajorTicmarksEvery = static_cast<std::int16_t>(face.scale.majorEvery);
    s1.LabelsEvery = static_cast<std::int16_t>(face.scale.labelsEvery);
    s1.RelativeFontSize = 1;
    s1.LinearityExponent = 1;
    s1.DeflectionStart = 0;
    s1.DeflectionStop = 1;
}

}  // namespace tavix::test
