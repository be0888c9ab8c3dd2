// What the program's screens share of their look: the Arial family of their
// controls, the pale background and the cyan tool buttons of the design
// screens, the pale green of their step boxes, and (from render/surface.h) the
// reference layout every screen is placed in.
#pragma once

#include <QString>

#include <cstdint>

#include "model/design.h"
#include "render/surface.h"

namespace tavix {

inline const QString kArial = QStringLiteral("Arial");
inline constexpr std::int32_t kScreenBackground = Rgb(244, 255, 255);  // &HFFFFF4
inline constexpr std::int32_t kToolButtonColor = Rgb(128, 255, 255);   // &HFFFF80
// The ground of the step boxes beside the spinners of the highlight and mirror
// screens.
inline constexpr std::int32_t kPaleGreen = Rgb(192, 255, 192);

}  // namespace tavix
