// The pictures of the plate screen's two picture pages, drawn by the face
// renderer from small designs made here: a 0 to 30 scale with horizontal
// labels and with labels turned about the bearing, and a face in the
// standard and in the quadrant plate style.
#pragma once

#include <QImage>

namespace tavix {

// The sample face with its labels horizontal (false) or turned about the
// pointer bearing (true).
QImage RotatePicture(bool bearing);

// A face in the standard plate style (false) or the quadrant style (true).
QImage StylePicture(bool quadrant);

}  // namespace tavix
