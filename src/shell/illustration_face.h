// The faces of the program's illustrations (the picture pages of the scale
// and plate screens and the special-scale menu): a plain design to start
// from, and its drawing, with the scale screen's profile less its colour
// check, into an image cut to a part of the layout.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <memory>

#include "model/design.h"
#include "platform/screen_palette.h"

namespace tavix {

class Surface;

// A white plate of 80 by 50 mm, bearing 4 mm and holes 8 mm above its
// bottom edge, 60 mm apart, a virtual offset of 12 mm and a swing of 90
// degrees; labels horizontal, arcs drawn; one scale, every scale title
// blank; no texts, picture, highlights or mirror.
std::unique_ptr<ProgramState> IllustrationFace();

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
