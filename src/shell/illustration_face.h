// The faces of the program's illustrations (the picture pages of the scale
// and plate screens and the special-scale menu), made from a plain face
// (MakePlainFace, model/design.h), drawn with the scale screen's profile less
// its colour check into an image cut to a part of the layout.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include <cstdint>

#include "model/design.h"
#include "platform/screen_palette.h"

namespace tavix {

class Surface;

struct IllustrationDrawing {
    // The surface drawn on, in pixels; the whole layout spans it.
    QSize size;
    std::int32_t background = kScreenBackground;
    // Where the plate's centre is drawn, in layout units.
    float centreX = 6000;
    float centreY = 4500;
    // Layout units per millimetre; 0: the one the profile computes.
    float drawingScale = 0;
};

// The labels are drawn at least a line of their type beyond the major
// ticmarks, whatever label spacing the design asks for.
//
// Draws the face on a surface whose whole layout spans it (how.size and
// how.background are the caller's to give the surface).
void DrawIllustrationOn(Surface& surface, ProgramState& state, const IllustrationDrawing& how,
                        const TextWorkingCopy& texts = {});

// Draws the face and gives back the part of it inside `crop` (layout units).
// `texts` is the working copy of the texts drawn.
QImage DrawIllustration(ProgramState& state, const IllustrationDrawing& how, const QRectF& crop,
                        const TextWorkingCopy& texts = {});

}  // namespace tavix
