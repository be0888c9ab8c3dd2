#include "render/surface.h"

namespace tavix {

std::string LabelFaceOf(const LabelFont& font) {
    // The face name field is a fixed-size character array in the Windows
    // record: the name ends at the first NUL, and the renderers pad it with
    // blanks, which are not part of the name.
    std::string face = font.lfFaceName.substr(0, font.lfFaceName.find('\0'));
    const auto last = face.find_last_not_of(' ');
    face.erase(last == std::string::npos ? 0 : last + 1);
    return face;
}

}  // namespace tavix
