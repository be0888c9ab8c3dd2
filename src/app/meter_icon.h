// The program's small picture: a meter face with its pointer, drawn here
// rather than shipped as an image file.
#pragma once

#include <QPixmap>

namespace tavix {

QPixmap MeterIcon(int size);

}  // namespace tavix
