// The pictures of the scale screen's two picture pages, drawn by the face
// renderer from small designs made here: the exponent illustration, and the
// five examples of the ticmark selection help.
#pragma once

#include <QImage>

namespace tavix {

// Three scales of one range with the exponents 0.5, 1 and 2.
QImage ExponentPicture();

// The ticmark selection examples, 1 to 5: a scale with exponent 1; the same
// with exponent 2, its crowded left end enlarged; that end with some
// ticmarks and a label left out; an ordinary linear scale; the same with
// some ticmarks left out.
inline constexpr int kTicsHelpPictures = 5;
QImage TicsHelpPicture(int k);

}  // namespace tavix
