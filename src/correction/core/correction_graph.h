// The graph of the correction entry screen: the curve of the seven points in
// a square (current across, deflection up) with its grid, the diagonal of a
// linear movement, the point numbers, the strip of a 50-step scale as the
// corrected movement places it, the point markers and the axis texts, drawn
// on any Surface in the screen's layout units (12000 x 9000, y downward).
// Also the mapping between those units and a point's current and deflection,
// which is what a marker dropped on the graph means. Plain C++: no Qt.
#pragma once

#include <array>
#include <optional>

#include "model/design.h"
#include "render/surface.h"

namespace tavix {

// The graph square: current 0 at x 5000, 1 at x 10000; deflection 0 at
// y 6000, 1 at y 1000.
inline constexpr float kGraphLeft = 5000;
inline constexpr float kGraphTop = 1000;
inline constexpr float kGraphRight = 10000;
inline constexpr float kGraphBottom = 6000;
inline constexpr float kGraphSpan = 5000;
// The strip below the square.
inline constexpr float kStripTop = 6500;
inline constexpr float kStripBottom = 6800;
// The number of even steps of the strip's scale (51 lines).
inline constexpr int kStripSteps = 50;

// A marker is a 6 x 6 pixel picture: 90 layout units square.
inline constexpr float kMarkerSize = 90;

// The colours of the graph (&H00BBGGRR).
inline constexpr std::int32_t kGraphFrameColor = kBlue;
inline constexpr std::int32_t kGraphGridColor = 0x00BBBBBB;      // light grey
inline constexpr std::int32_t kGraphDiagonalColor = 0x00991111;  // dark blue
inline constexpr std::int32_t kGraphCurveColor = 0x00111199;     // dark red
inline constexpr std::int32_t kStripFrameColor = 0x00000001;     // black
inline constexpr std::int32_t kStripLineColor = kBlue;
inline constexpr std::int32_t kGraphTextColor = kBlack;
inline constexpr std::int32_t kMarkerBackColor = kWhite;
inline constexpr std::int32_t kMarkerCrossColor = kBlue;
inline constexpr std::int32_t kMarkerCentreColor = 0x00800000;

// The size of every text the graph lays out: 0.0008 times the display height
// in twips (9000 on the reference display), in points.
inline constexpr float kCorrectionTextPoints = 7.2f;

// The instructions shown below the buttons, and their box.
inline constexpr const char* kCorrectionInstructions =
    "Use the left/right and up/down buttons to enter new values for a partucilar point. "
    "Point 0 (Start) and point 6 (Stop) are not adjustable.";
inline constexpr float kInstructionsLeft = 1300;
inline constexpr float kInstructionsTop = 6800;
inline constexpr float kInstructionsWidth = 3000;
inline constexpr float kInstructionsHeight = 900;

// A point's current and deflection fractions.
struct GraphValue {
    float current = 0;
    float deflection = 0;

    bool operator==(const GraphValue&) const = default;
};

// Where a point of current c and deflection d stands: (5000 + 5000 c,
// 6000 - 5000 d).
LayoutPoint GraphPosition(float current, float deflection);

// What a position of the screen means as a point: current (x - 5000) / 5000,
// deflection 1 - (y - 1000) / 5000, each rounded once to a single. No range test:
// a position left of or below the square gives negative fractions.
GraphValue GraphValueAt(float x, float y);

// The top-left corner of point k's marker (k = 0..6): 45 units left of the
// point and 15 above it for point 0, 30 left and 15 above for points 1 to 5,
// 30 left and 30 above for point 6.
LayoutPoint MarkerTopLeft(int point, float current, float deflection);

// The corners of all seven markers for the points as they stand.
std::array<LayoutPoint, kCorrectionPoints> MarkerPlaces(const MovementCorrection& correction);

// Draws one marker with its top-left corner at (left, top): a blue cross
// with two-pixel arms and a darker centre on white.
void DrawCorrectionMarker(Surface& surface, float left, float top);

// Redraws the graph. When two consecutive points share their current it
// does nothing at all and returns false. Otherwise it recomputes the six
// slopes into the design, clears the surface and draws the axis texts, the
// instructions, the square with its grid, the diagonal, the curve, the point
// numbers "< 0" to "< 6", the strip with its 51 lines and the seven markers,
// and returns true. Each part starts a stage of its own ("axis texts",
// "instructions", "square", "curve", "point numbers", "strip", and "marker"
// with the point's number).
bool DrawCorrectionGraph(Surface& surface, MovementCorrection& correction);

// What the graph's place shows while the points cannot be drawn (two
// neighbouring points share their current, as in a design whose points are
// all 0): the surface cleared, the instructions, and in the square's place
// the note below, each paragraph in lines centred across the square (stage
// "note").
inline constexpr const char* kUndrawableCurveNote[] = {
    "The curve cannot be drawn: two neighbouring points have the same current.",
    "Click \"Restore to linear\" to start again from a straight line.",
};
void DrawUndrawableCorrection(Surface& surface);

}  // namespace tavix
