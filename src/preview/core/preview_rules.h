// The preview screen's rules that need no window: the aspect-ratio entry's
// number forms and limits, and the preparation of a preview drawing (also
// used for the example face of the opening screen).
#pragma once

#include <string>
#include <string_view>

#include "model/design.h"
#include "render/renderer.h"

namespace tavix {

inline constexpr float kMinAspectRatio = 0.5f;
inline constexpr float kMaxAspectRatio = 1.15f;
// Where the preview screen centres the face.
inline constexpr float kPreviewCenterX = 6000.0f;
inline constexpr float kPreviewCenterY = 4300.0f;

// A number as the aspect boxes show it: a blank in place of a plus sign, a
// point as the decimal separator whatever the user's settings, no zero before
// the point and at most seven significant digits of the single: 0.75 gives
// " .75", 1 gives " 1", 75 gives " 75". A value that is not finite gives " 0".
std::string AspectText(float value);

// The plain decimal value at the start of a text (after blanks, "." as the
// decimal point, no unit prefixes); 0 when the text starts with no number.
double PlainDecimal(std::string_view text);

// Held between 0.5 and 1.15 (a value that is not finite becomes 1).
float ClampAspect(float aspect);

// Rounded to hundredths, halves up, from the single's exact value:
// Int(a x 100 + 0.5) x 0.01, so 0.875 gives 0.88 and 0.755 (held as slightly
// less) gives 0.75.
float RoundAspect(float aspect);

// The centre, the guards and the drawing scale of a preview drawing: the face
// centre (6000, 4300); NumberOfScales and WorkingScale below 1 become 1; an
// AspectRatio of 0 or less becomes 1; the drawing scale from the plate by the
// normal width-to-height rule.
void SetPreviewFrame(Design& design, AppState& app, ViewState& view);

// Everything a preview drawing needs before its first drawing, in the
// preview screen's order: degrees per radian, the design check, the screen's
// copies of the texts and of the label spacing and font size, the ticmark
// tables (computed here once; the drawings and the printout use them as they
// stand), the label face name and the frame above. The opening screen's
// example face is prepared the same way.
void PreparePreviewFace(ProgramState& state, TextWorkingCopy& texts, ScreenRenderState& screen);

}  // namespace tavix
