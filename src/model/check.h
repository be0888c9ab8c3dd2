// The design check: silent repairs of out-of-range and empty values, so that
// the screens can draw whatever a design file or the start-up values left.
#pragma once

#include "model/design.h"

namespace tavix {

// Repairs the design in place (and the set-up screens' working scale number),
// each field to a fixed value where it lies outside its range. Running it a
// second time changes nothing.
void CheckDesign(Design& design, AppState& app);

// The limits of a scale's ticmark start and end (fractions of the full
// deflection), as the scale screen's two fields hold them. A stored start
// never lies above its scale's end.
inline constexpr float kLowestDeflectionStart = 0.0f;
inline constexpr float kHighestDeflectionStart = 0.8f;
inline constexpr float kLowestDeflectionStop = 0.2f;
inline constexpr float kHighestDeflectionStop = 1.2f;

// A start held to its limits and to the scale's end `stop` (which is within
// its own limits): below 0 it becomes 0, above 0.8 it becomes 0.8, and above
// the end it becomes 0.99 times the end. A start equal to the end stays.
float HeldDeflectionStart(float start, float stop);

// The limits of the mirror band's thickness and middle line, the one rule of
// the mirror screen's boxes, its opening and the design reader, so that every
// value the screen stores reads back as it was.
//
// The thickness lies within 1 to 50 mm.
inline constexpr float kThinnestMirror = 1.0f;
inline constexpr float kThickestMirror = 50.0f;
float HeldMirrorThickness(float thickness);

// The middle line (MirrorCeiling, mm above the plate bottom) lies from the
// bearing up to the plate's top edge. Where the bearing lies above the top,
// the top holds: the band stays on the plate, in a line with the scales
// there, where a band held at the bearing would circle the pivot off the
// plate.
struct MirrorCeilingRange {
    float lowest = 0;
    float highest = 0;
};
MirrorCeilingRange MirrorCeilingLimits(const PlateSpec& plate);
float HeldMirrorCeiling(float ceiling, const PlateSpec& plate);

}  // namespace tavix
