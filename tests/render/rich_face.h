// A richer face than the fixture's, for tests that want every part of a
// drawing at once: four scales (one with a deflection range and an exponent,
// one tabulated), "B" labels, a virtual offset, a stretch, a movement
// correction, highlights (one thin, one with its start above its stop), the
// mirror, two texts and a picture.
#pragma once

#include <string>

#include "render/correction.h"
#include "render_fixture.h"

namespace tavix::test {

inline void MakeRichFace(Face& f) {
    Design& d = f.design();
    d.plate.ActualVirtualOffset = 6;
    d.AspectRatio = 0.85f;
    d.NumberOfScales = 4;
    d.style.LabelRotation = "B";
    for (int s = 2; s <= 4; ++s) {
        ScaleSpec& scale = d.scales[s];
        scale = d.scales[1];
        scale.BottomToScaleCeiling = 35.0f + 4 * s;
        scale.BottomToScaleTitle = 28.0f - 3 * s;
        scale.ScaleTitle = "Scale " + std::to_string(s);
        scale.NumberOfTicmarks = 50;
        scale.MajorTicmarksEvery = 5;
        scale.LabelsEvery = 10;
        scale.ScaleLeftEnd = -2.5f * s;
        scale.ScaleLength = 7.3f * s;
        scale.RelativeFontSize = 0.6f + 0.2f * s;
        scale.ScaleColor = Rgb(10 * s, 100, 200);
    }
    d.scales[3].LinearityExponent = 1.7f;
    d.scales[3].DeflectionStart = 0.1f;
    d.scales[3].DeflectionStop = 0.9f;
    // Scale 4 tabulated: a negative colour and its own rows.
    ScaleSpec& tab = d.scales[4];
    tab.ScaleColor = -Rgb(0, 120, 40);
    tab.TabulatedNumberOfTicmarks = 12;
    for (int t = 0; t <= 12; ++t) {
        TabulatedTic& row = d.TabulatedTics[4][t];
        row.TabulatedDeflection = t / 12.0f * t / 12.0f;
        row.TabulatedLabel = t % 3 == 0 ? " " + std::to_string(t) + ",5 " : (t == 7 ? "/" : "");
        row.TabulatedLabelShown = t % 3 == 0 || t == 7 ? kYes : kNo;
        row.TabulatedTicShown = t == 5 ? kNo : kYes;
        row.TabulatedMajor = t % 3 == 0 ? kYes : kNo;
    }
    MovementCorrection& c = d.correction;
    c.NumberOfCorrectionPoints = 6;
    for (int p = 1; p <= 6; ++p) {
        c.CorrectionPairs[2 * p + 1] = p / 6.0f;
        c.CorrectionPairs[2 * p + 2] = p / 6.0f + (p < 6 ? 0.02f : 0.0f);
    }
    RecomputeCorrectionSlopes(c);
    d.highlights[1] = {10, 60, 36, 2, Rgb(255, 200, 0)};
    d.highlights[2] = {40, 95, 47, 0.05f, Rgb(0, 200, 255)};
    d.highlights[3] = {80, 20, 40, 1, Rgb(1, 2, 3)};  // start above stop
    d.mirror = {kYes, 5, 95, 44, 1.5f, 0};
    d.NumberOfTexts = 2;
    for (int k = 1; k <= 2; ++k) {
        d.texts[k].TextStyle = "Times New Roman";
        d.texts[k].TextString = "Text " + std::to_string(k);
        f.texts.WorkTextString[k] = "Text " + std::to_string(k);
        f.texts.WorkLeftToText[k] = 5.0f * k;
        f.texts.WorkBottomToText[k] = 8.0f * k;
        f.texts.WorkTextRelativeSize[k] = 1.1f;
        f.texts.WorkTextColor[k] = Rgb(0, 0, 90 * k);
    }
    f.surface.AddPicture("face.jpg");
    d.graphic = {kYes, "face.jpg", 10, 40, 30, 22};
    f.app().GeneratorScale = 4;
}

}  // namespace tavix::test
