// The sample-plate illustration: a small fixed meter plate on which a red
// marker shows which dimension an entry box means. One routine serves the
// plate design screen (a small sample in its top right corner, redrawn with
// the marker of the current illustration topic) and the wizard's first screen
// (a larger sample, drawn without a marker; the wizard adds its variant's
// marker with DrawDimensionMarker after its own settings).
//
// The sample never shows the user's plate: its size, bearing, holes, offset
// and scale are constants. Only the plate colour, the colour of scale 1, the
// arcs and labels switches and the label font name of the design enter it
// (on the wizard screen only the colour of scale 1), so every design value
// the screens accept draws the same sound picture.
//
// Plain C++: draws through the abstract Surface, in layout units (12000 x
// 9000, y downward).
#pragma once

#include <cstdint>
#include <string>

#include "model/design.h"
#include "render/surface.h"

namespace tavix {

enum class SampleVariant {
    kPlateScreen,  // small sample at (10100, 1800), erases its area, draws the marker
    kWizard,       // large sample at (8000, 4500), erases nothing, no marker
};

// The outline of the illustration's plate (red in the low byte).
inline constexpr std::int32_t kSampleOutline = Rgb(0xD0, 0xCC, 0xC0);
// The plate screen's background, which the illustration area is filled with.
inline constexpr std::int32_t kPlateScreenBackground = Rgb(0xF0, 0xFF, 0xFF);

// The plate screen's illustration area, erased at the start of each picture.
inline constexpr float kPlateIllustrationLeft = 8500;
inline constexpr float kPlateIllustrationTop = 100;
inline constexpr float kPlateIllustrationRight = kLayoutWidth;
inline constexpr float kPlateIllustrationBottom = 4200;

// The wizard screen's text factor: the display height in twips times 0.0008
// (every window is the reference 800 x 600 display, 9000 twips high).
inline constexpr float kWizardTextFactor = kReferenceScreenTwips * 0.0008f;

// The fixed values of one sample. Lengths in millimetres unless noted; one
// millimetre spans 2 z layout units on both axes.
struct SampleGeometry {
    float X0 = 0;        // layout units: plate centre across, also the bearing's x
    float Y0 = 0;        // layout units: plate centre down
    float z = 0;         // layout units per half millimetre
    float W = 75;        // plate width
    float H = 55;        // plate height
    float b = 12;        // bottom to bearing
    float h = 15;        // bottom to mounting holes
    float s = 40;        // hole separation, centre to centre
    float o = 30;        // bearing down to the arc's centre
    float c = 34;        // bottom to ceiling (top of the arc)
    float T = 27;        // bottom to title
    float D = 90;        // pointer deflection, degrees
    int N = 30;          // ticmark intervals: marks 0..N
    int labelEvery = 5;  // marks
    float labelDistance = 8;
    float majorLength = 4;
    float minorLength = 2.5f;
    float k = 10;  // text factor of the title and label placement
    std::string title;

    // Derived positions, layout units.
    float Bottom() const { return Y0 + z * H; }  // yB
    float Top() const { return Y0 - z * H; }     // yT
    float Left() const { return X0 - z * W; }    // xL
    float Right() const { return X0 + z * W; }   // xR
    float Above(float mm) const { return Bottom() - 2 * z * mm; }
    float HoleLeftX() const { return X0 - z * s; }                       // xHL
    float HoleRightX() const { return X0 + z * s; }                      // xHR
    float HoleY() const { return Above(h); }                             // yH
    float BearingY() const { return Above(b); }                          // yBr
    float VirtualCentreY() const { return Bottom() + 2 * z * (o - b); }  // yV
    float CeilingY() const { return Above(c); }                          // yC
    float ArcRadius() const { return c - b + o; }                        // R, mm
};

// The sample's values for a variant.
SampleGeometry SampleGeometryOf(SampleVariant variant);

// Draws the sample plate.
//  - kPlateScreen: erases the illustration area to the screen's background,
//    draws the sample in the design's plate colour, with the arc when
//    DrawArcs is "Y" and the title and labels (in the surface's font size,
//    face FontStyle) when PrintText is "Y", then the red marker of `topic`
//    (DrawDimensionMarker). Leaves line width 1 and the foreground colour
//    the colour of scale 1.
//  - kWizard: draws over what is there (the wizard clears its own area), a
//    white plate, always the arc, the title "VOLTS" and the labels in black
//    with made fonts; `topic` is ignored. Leaves line width 1.
// The colour of scale 1 is drawn without its sign (a tabulated scale's).
// Returns the sample's values, which the wizard's prompt places its marks by.
SampleGeometry DrawSamplePlate(Surface& surface, const Design& design, SampleVariant variant,
                               int topic = 0);

// An arc of 101 points (fractions 0, .01, .. 1) on the sample's scale law
// with the given offset and ceiling in millimetres: a dot at the first
// point, then a line from each point to the next, in `colour` at the
// surface's line width. The sample's own arc is (o, c); the deflection
// markers draw theirs about the bearing (offset 0).
void DrawSampleArc(Surface& surface, const SampleGeometry& sample, float offset, float ceiling,
                   std::int32_t colour);

// The red marker of an illustration topic on a variant's sample: extension
// lines and arrows, or for the pointer deflection (6) a red arc with the
// pointer at both ends of its swing. Topics without a marker draw nothing:
// 0, 8, 15 to 24, 26 and above and the negative ones on the plate screen's
// sample; the wizard's marks the scale title and ceiling (23, 24) as well.
// Lines are red at the surface's line width (the plate screen's sample draws
// it at 2, the wizard at 3).
void DrawDimensionMarker(Surface& surface, const SampleGeometry& sample, int topic,
                         SampleVariant variant = SampleVariant::kPlateScreen);

// Whether DrawDimensionMarker draws anything for a topic on the plate
// screen's sample.
bool TopicHasMarker(int topic);

// Dimension arrows in red at the surface's line width: a 1000-unit shaft
// from (x, y) and a head of two barbs whose tip lies 75 units short of
// (x, y), pointing left, right, up or down as named. They change nothing
// else on the surface.
void DrawArrowLeft(Surface& surface, float x, float y);
void DrawArrowRight(Surface& surface, float x, float y);
void DrawArrowUp(Surface& surface, float x, float y);
void DrawArrowDown(Surface& surface, float x, float y);

// The shape of one dimension marker: two red extension lines and two arrows
// pointing at them. DrawDimensionMarker's topic table builds these;
// DrawMarkerShape draws one.
enum class Arrow { kLeft, kRight, kUp, kDown };
struct MarkerLine {
    float x1, y1, x2, y2;
};
struct MarkerArrow {
    Arrow arrow;
    float x, y;
};
struct MarkerShape {
    MarkerLine first, second;
    MarkerArrow one, two;
};
void DrawArrow(Surface& surface, Arrow arrow, float x, float y);
void DrawMarkerShape(Surface& surface, const MarkerShape& marker);

}  // namespace tavix
