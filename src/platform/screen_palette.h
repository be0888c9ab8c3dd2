// What the program's screens share of their look: the Arial family of their
// controls, the pale background and the cyan tool buttons of the design
// screens, and the reference layout every screen is placed in.
#pragma once

#include <QString>

#include <cstdint>

#include "model/design.h"

namespace tavix {

inline const QString kArial = QStringLiteral("Arial");
inline constexpr std::int32_t kScreenBackground = Rgb(244, 255, 255);  // &HFFFFF4
inline constexpr std::int32_t kToolButtonColor = Rgb(128, 255, 255);   // &HFFFF80
// The reference display in twips: a frame's contents are placed from its
// width and height.
inline constexpr float kLayoutWidth = 12000;
inline constexpr float kLayoutHeight = 9000;

}  // namespace tavix
