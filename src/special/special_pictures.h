// The pictures above the special-scale menu's generator buttons: a small
// meter face with a scale of each kind, made by that kind's own generator
// and drawn by the face renderer.
#pragma once

#include <QImage>

#include <memory>

#include <QRectF>

#include "model/design.h"
#include "shell/illustration_face.h"

#include "special/core/setup.h"

namespace tavix {

// The sample face of a kind of special scale, as its picture draws it.
std::unique_ptr<ProgramState> SpecialScaleFace(SpecialScreen kind);

// How a sample face is drawn, and the part of the layout its picture shows.
struct SpecialPictureLayout {
    IllustrationDrawing drawing;
    QRectF crop;
};
SpecialPictureLayout SpecialScalePictureLayout(const ProgramState& face);

QImage SpecialScalePicture(SpecialScreen kind);

}  // namespace tavix
