// A design for the write screen's outputs: scale 1 computed (rows 0 to 4,
// labels 0, 50 and 100 on the even rows) between DeflectionStart .2 and
// DeflectionStop .8; scale 2 tabulated (rows at -0.1, .5 and 1.2, labels
// " lo ", " " and "OVER"); the correction curve's point 3 moved from
// (.5, .5) to (.5, .6), so that .35 becomes .375, .5 becomes .6 and .65
// becomes .675, while .2, .8 and the ends stay.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "model/design.h"
#include "render/correction.h"
#include "render/geometry.h"

namespace tavix::test {

inline std::unique_ptr<ProgramState> OutputDesign() {
    auto state = std::make_unique<ProgramState>();
    Design& d = state->design;
    SetDesignDefaults(d);
    d.NumberOfScales = 2;

    ScaleSpec& s1 = d.scales[1];
    s1.ScaleColor = Rgb(0, 0, 0);
    s1.ScaleTitle = "Volts";
    s1.NumberOfTicmarks = 4;
    s1.MajorTicmarksEvery = 2;
    s1.LabelsEvery = 2;
    s1.ScaleLeftEnd = 0;
    s1.ScaleLength = 100;
    s1.LinearityExponent = 1;
    s1.DeflectionStart = 0.2f;
    s1.DeflectionStop = 0.8f;
    ComputeTicPositions(d);
    ComputeTicLabels(d);
    // Hidden on the face, written all the same.
    d.ComputedTics[1][2].TicShown = kNo;
    d.ComputedTics[1][2].LabelShown = kNo;

    ScaleSpec& s2 = d.scales[2];
    s2 = s1;
    s2.ScaleColor = -Rgb(255, 0, 0);
    s2.ScaleTitle = "dB";
    s2.DeflectionStart = 0;
    s2.DeflectionStop = 1;
    s2.TabulatedNumberOfTicmarks = 2;
    d.TabulatedTics[2][0] = {-0.1f, " lo ", kYes, kYes, kYes};
    d.TabulatedTics[2][1] = {0.5f, " ", kNo, kNo, kNo};
    d.TabulatedTics[2][2] = {1.2f, "OVER", kYes, kYes, kYes};

    d.correction.CorrectionPairs[8] = 0.6f;
    EXPECT_TRUE(RecomputeCorrectionSlopes(d.correction));
    return state;
}

}  // namespace tavix::test
