#include "screens/scales/scale_pictures.h"

#include <algorithm>
#include <memory>
#include <string>

#include "model/design.h"
#include "render/geometry.h"
#include "shell/illustration_face.h"

namespace tavix {

namespace {

// The illustrations' darker blue and red.
constexpr std::int32_t kDarkBlue = Rgb(0, 0, 160);
constexpr std::int32_t kDarkRed = Rgb(190, 0, 0);

void SetScale(Design& d, int s, float length, int ticmarks, int major, int labels, float exponent,
              std::int32_t colour, const std::string& title, float ceiling) {
    ScaleSpec& scale = d.scales[s];
    scale.ScaleColor = colour;
    scale.ScaleLeftEnd = 0;
    scale.ScaleLength = length;
    scale.NumberOfTicmarks = static_cast<std::int16_t>(ticmarks);
    scale.MajorTicmarksEvery = static_cast<std::int16_t>(major);
    scale.LabelsEvery = static_cast<std::int16_t>(labels);
    scale.LinearityExponent = exponent;
    scale.RelativeFontSize = 1;
    scale.DeflectionStart = 0;
    scale.DeflectionStop = 1;
    scale.PrintTicmarksAndArcs = 0;
    scale.ScaleTitle = title;
    scale.BottomToScaleCeiling = ceiling;
    scale.BottomToScaleTitle = ceiling - 16;
}

// Draws the face with the scale screen's drawing, enlarged `zoom` times about
// the layout point (focusX, focusY) of the whole face, and gives back the part
// of it inside `crop` (layout units of the unenlarged face).
QImage Draw(ProgramState& state, float zoom, QRectF crop) {
    const Design& d = state.design;
    const float z = DrawingScaleFor(d.plate.PlateWidth, d.plate.PlateHeight);
    // The crop's centre comes to the layout's centre.
    const QPointF centre = crop.center();
    const QRectF shown(6000 - crop.width() * zoom / 2, 4500 - crop.height() * zoom / 2,
                       crop.width() * zoom, crop.height() * zoom);
    return DrawIllustration(state,
                            {.size = QSize(1600, 1200),
                             .centreX = static_cast<float>(6000 - (centre.x() - 6000) * zoom),
                             .centreY = static_cast<float>(4500 - (centre.y() - 4500) * zoom),
                             .drawingScale = z * zoom},
                            shown);
}

// The layout rectangle the plate of a face drawn about (6000, 4500) covers,
// with a margin of `margin` layout units.
QRectF PlateArea(const Design& d, float margin) {
    const float z = DrawingScaleFor(d.plate.PlateWidth, d.plate.PlateHeight);
    const float halfWidth = z * d.plate.PlateWidth;
    const float halfHeight = z * d.plate.PlateHeight;
    return QRectF(6000 - halfWidth - margin, 4500 - halfHeight - margin, 2 * (halfWidth + margin),
                  2 * (halfHeight + margin));
}

// The test scale of the help pages: 0 to 10 in 50 ticmarks, a major ticmark
// and a label at every whole unit.
void HelpScale(Design& d, float exponent) {
    SetScale(d, 1, 10, 50, 5, 5, exponent, kBlack, "VOLTS", 38);
}

// The linear scale of the help pages: 0 to 100 in 40 ticmarks, a major
// ticmark every 10, a label every 20.
void LinearScale(Design& d) {
    SetScale(d, 1, 100, 40, 4, 8, 1, kBlack, "mA", 38);
}

}  // namespace

QImage ExponentPicture() {
    std::unique_ptr<ProgramState> state = MakePlainFace({.fontSize = 8, .labelSpacing = 4});
    Design& d = state->design;
    d.NumberOfScales = 3;
    // Odd scales carry their labels outside the arc, even ones inside.
    SetScale(d, 1, 10, 20, 2, 2, 0.5f, kDarkBlue, " ", 44);
    SetScale(d, 2, 10, 20, 2, 2, 1, kBlack, " ", 37);
    SetScale(d, 3, 10, 20, 2, 2, 2, kDarkRed, " ", 24);
    d.NumberOfTexts = 3;
    const char* names[] = {"Exponent 0.5", "Exponent 1", "Exponent 2"};
    const std::int32_t colours[] = {kDarkBlue, kBlack, kDarkRed};
    for (int k = 1; k <= 3; ++k) {
        TextItem& text = d.texts[k];
        text.TextString = names[k - 1];
        text.LeftToText = 14;
        text.BottomToText = 3 + 5.5f * static_cast<float>(3 - k);
        text.TextRelativeSize = 1;
        text.TextColor = colours[k - 1];
    }
    // Drawn with its texts: the working copy holds them.
    TextWorkingCopy texts;
    LoadWorkingCopy(d, texts);
    return DrawIllustration(*state, {.size = QSize(1600, 1200)}, PlateArea(d, 150), texts);
}

QImage TicsHelpPicture(int k) {
    std::unique_ptr<ProgramState> state = MakePlainFace();
    Design& d = state->design;
    const QRectF whole = PlateArea(d, 150);
    // The left end of the scale, enlarged twice.
    const QRectF leftEnd(whole.left(), whole.top() + whole.height() * 0.05, whole.width() * 0.5,
                         whole.height() * 0.5);
    switch (k) {
        case 1:
            HelpScale(d, 1);
            return Draw(*state, 1, whole);
        case 2:
            HelpScale(d, 2);
            return Draw(*state, 2, leftEnd);
        case 3: {
            HelpScale(d, 2);
            // Every minor ticmark below 2 and the label "1" left out.
            for (int t = 1; t < 10; ++t) {
                if (t != 5) d.ComputedTics[1][t].TicShown = kNo;
            }
            d.ComputedTics[1][5].LabelShown = kNo;
            return Draw(*state, 2, leftEnd);
        }
        case 4:
            LinearScale(d);
            return Draw(*state, 1, whole);
        case 5:
            LinearScale(d);
            // Every other minor ticmark left out: one every 5.
            for (int t = 1; t < 40; t += 2) d.ComputedTics[1][t].TicShown = kNo;
            return Draw(*state, 1, whole);
        default:
            return QImage();
    }
}

}  // namespace tavix
