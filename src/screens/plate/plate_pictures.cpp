#include "screens/plate/plate_pictures.h"

#include <QPainter>

#include <algorithm>
#include <memory>

#include "model/design.h"
#include "platform/screen_palette.h"
#include "render/geometry.h"
#include "shell/illustration_face.h"

namespace tavix {

namespace {

constexpr std::int32_t kPlateColour = Rgb(255, 255, 250);

// A face of one 0 to 30 scale: 30 ticmarks, a major one and a label every 5,
// the title "VOLTS"; no texts, picture, highlights or mirror.
std::unique_ptr<ProgramState> SampleFace() {
    std::unique_ptr<ProgramState> state = MakePlainFace({.height = 55,
                                                         .bottomToBearing = 10,
                                                         .bottomToHoles = 14,
                                                         .holeSeparation = 56,
                                                         .offset = 0,
                                                         .background = kPlateColour,
                                                         .fontSize = 13,
                                                         .labelSpacing = 5,
                                                         .majorLength = 4.5f,
                                                         .minorWidth = 2,
                                                         .majorWidth = 4,
                                                         .arcWidth = 3});
    Design& d = state->design;
    ScaleSpec& scale = d.scales[1];
    scale.ScaleColor = kBlack;
    scale.ScaleLeftEnd = 0;
    scale.ScaleLength = 30;
    scale.NumberOfTicmarks = 30;
    scale.MajorTicmarksEvery = 5;
    scale.LabelsEvery = 5;
    scale.LinearityExponent = 1;
    scale.RelativeFontSize = 1;
    scale.DeflectionStart = 0;
    scale.DeflectionStop = 1;
    scale.PrintTicmarksAndArcs = 0;
    scale.ScaleTitle = "VOLTS";
    scale.BottomToScaleCeiling = 38;
    scale.BottomToScaleTitle = 24;
    return state;
}

// The width in pixels of every picture as drawn; the picture boxes show it
// at about half that, so the labels are written at twice their size.
constexpr double kPictureWidth = 480;

// Draws the face about the layout's centre with the scale screen's drawing
// and gives back the part of it inside `crop`, a rectangle in millimetres
// from the plate's centre (y downward), kPictureWidth pixels wide.
QImage Draw(ProgramState& state, QRectF crop) {
    const Design& d = state.design;
    // One millimetre spans 2 z layout units; the surface is as large as
    // makes the crop kPictureWidth pixels wide.
    const double z = DrawingScaleFor(d.plate.PlateWidth, d.plate.PlateHeight);
    const double cropLayout = 2 * z * crop.width();
    const double width = std::clamp(kPictureWidth * kLayoutWidth / cropLayout, 200.0, 4000.0);
    const QSize size(static_cast<int>(width), static_cast<int>(width * 0.75));
    const QRectF layout(6000 + 2 * z * crop.left(), 4500 + 2 * z * crop.top(), 2 * z * crop.width(),
                        2 * z * crop.height());
    return DrawIllustration(state, {.size = size, .background = kScreenBackground}, layout);
}

// The plate with a margin of `margin` millimetres, from its centre.
QRectF WholePlate(const Design& d, double margin) {
    const double w = d.plate.PlateWidth / 2 + margin;
    const double h = d.plate.PlateHeight / 2 + margin;
    return QRectF(-w, -h, 2 * w, 2 * h);
}

}  // namespace

QImage RotatePicture(bool bearing) {
    std::unique_ptr<ProgramState> state = SampleFace();
    Design& d = state->design;
    if (bearing) {
        // The old-style arc about the bearing itself.
        d.style.LabelRotation = "B";
        d.plate.ActualVirtualOffset = 0;
    } else {
        // The flattened arc of a virtual centre well below the bearing.
        d.style.LabelRotation = "H";
        d.plate.ActualVirtualOffset = 30;
        d.scales[1].BottomToScaleCeiling = 34;
    }
    return Draw(*state, WholePlate(d, 2));
}

QImage StylePicture(bool quadrant) {
    std::unique_ptr<ProgramState> state = SampleFace();
    Design& d = state->design;
    if (!quadrant) return Draw(*state, WholePlate(d, 2));
    // The quadrant style: the scale turns from its zero end at the left
    // through a quarter circle to the top, about the bearing; the plate is
    // the part left of and above the bearing, without mounting holes.
    d.plate.PlateStyle = 1;
    d.plate.PlateWidth = 140;
    d.plate.PlateHeight = 60;
    d.plate.BottomToBearing = 8;
    d.scales[1].BottomToScaleCeiling = 46;
    d.scales[1].BottomToScaleTitle = 46;
    const double halfWidth = d.plate.PlateWidth / 2;
    const double halfHeight = d.plate.PlateHeight / 2;
    QImage image = Draw(*state, QRectF(-halfWidth, -halfHeight, halfWidth + 8, 2 * halfHeight));
    // Its own outline where the plate was cut.
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0xC0, 0xCC, 0xD0), 2));
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    return image;
}

}  // namespace tavix
