// The pictures above the special-scale menu's generator buttons: a small
// meter face with a scale of each kind, made by that kind's own generator
// and drawn by the face renderer.
#pragma once

#include <QImage>

#include "special/core/setup.h"

namespace tavix {

QImage SpecialScalePicture(SpecialScreen kind);

}  // namespace tavix
