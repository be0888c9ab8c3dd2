// The few placement and font rules in which the smaller screens' drawings
// truly differ from the scale screen's: the set-up preview's rotated labels,
// the wizard's face name, the whole-unit label positions of the text and
// graphic screens, and the label shift of the ticmark selection and mirror
// screens. Small pure functions; the screen profiles name them. (Titles and
// horizontal labels stand in their printed type on every screen: see
// face_type.h.)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavix {

// A shift in layout units, added to a print position.
struct LabelShift {
    float dx = 0;
    float dy = 0;

    bool operator==(const LabelShift&) const = default;
};

// The nearest whole number, halves to the even neighbour; a value beyond the
// 32-bit range gives the nearer bound, not-a-number gives 0.
std::int32_t RoundHalfEven(double value);

// ---- Text and graphic screens --------------------------------------------

// Those two screens place labels on whole layout units, kept as 16-bit
// numbers. A position beyond the 16-bit range is held at its bound, which
// lies far outside the 12000 x 9000 layout: the label is drawn off the
// surface instead of ending the drawing.
inline constexpr float kWholeUnitLow = -32768.0f;
inline constexpr float kWholeUnitHigh = 32767.0f;
float WholeLayoutUnit(double value);

// ---- Ticmark selection and mirror screens --------------------------------

// The factors of the horizontal and vertical label shift. Those two screens
// move computed scales' labels by 0.002 in both directions; tabulated scales'
// labels keep the scale screen's 0.0011 and 0.001.
struct LabelShiftFactors {
    float horizontal = 0;
    float vertical = 0;
};
inline constexpr LabelShiftFactors kSelectionComputedShiftFactors{0.002f, 0.002f};

// The shift of a rotated label from its anchor in the scale screen's form,
// with the given factors: "B" moves it by z fh a sw k (TW sin A + TH cos A)
// left and z fv sh k (TW cos A - TH sin A) down; any other rotation does not
// move the label. k is the label's font size (the scaled one, or the base
// one for a tabulated scale).
LabelShift ReferenceStyleShift(std::string_view rotation, LabelShiftFactors factors, float z,
                               float aspect, float screenWidthFactor, float screenHeightFactor,
                               float k, float textWidth, float textHeight, double angle);

// ---- Set-up preview ------------------------------------------------------

// Where the set-up drawing is made: on the modal preview screen, or on the
// VSWR and S-meter set-up screens (one routine for both), which draw beside
// their own controls.
enum class SetupPreviewHost { kPreviewScreen, kGeneratorScreen };

// The shift of a rotated label from its anchor, with
// k = z x 0.035 x sh x FontSize / 16; textWidth and textHeight are measured in
// the host screen's own font. "B" moves it by k a (TH cos A + TW sin A) left
// and k (TW cos A - TH sin A) down at pointer angle A (radians); any other
// rotation does not move the label. The generator screens pass aspect 1.
LabelShift SetupPreviewLabelShift(std::string_view rotation, float z, float aspect,
                                  float screenHeightFactor, float fontSize, float textWidth,
                                  float textHeight, double angle);

// The label font's height (negative: a character height): -0.04 z FontSize sh
// on the preview screen, -0.0525 z FontSize sh on the generator screens.
std::int32_t SetupPreviewLabelHeight(SetupPreviewHost host, float z, float fontSize,
                                     float screenHeightFactor);

// ---- Wizard --------------------------------------------------------------

// The wizard draws its labels and title with a font face it repairs in the
// design: a FontStyle shorter than 3 characters becomes "Arial". Returns true
// when it was repaired.
bool ApplyWizardFontFallback(std::string& fontStyle);

}  // namespace tavix
