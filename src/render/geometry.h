// Scale geometry shared by every picture of a meter face: the ticmark tables
// of computed scales, the drawing frame that maps plate millimetres to output
// units, the deflection law (pointer angle, Quadrant shift), the virtual
// bearing correction, the arc point, and the side of the arc the marks of a
// scale stand on. The screen renderers, the printout, the deflection tables
// and the set-up screens all call these functions instead of repeating the
// formulas. Plain C++: no Qt.
//
// Conventions
//  - Lengths are millimetres on the plate; h is a height above the plate
//    bottom; fractions run 0..1 of the full pointer deflection.
//  - Angles are radians. A is the pointer angle (the ray from the real
//    bearing), A2 the corrected angle seen from the virtual centre, which lies
//    o = ActualVirtualOffset mm below the bearing.
//  - Output coordinates have y growing downward.
//  - No function here returns NaN or infinity for finite input; coordinates
//    are held within +-kCoordinateLimit.
#pragma once

#include <array>
#include <optional>

#include "model/design.h"

namespace tavix {

// ---------------------------------------------------------------------------
// Constants

// 45 / arctan(1) held as a single (57.29578), as every drawing screen and the
// printout set it before drawing.
inline constexpr float kDegreesPerRadian = static_cast<float>(57.295779513082320876798);

// The Quadrant shift divides by this literal, not by kDegreesPerRadian: the
// Quadrant scale therefore starts a hair (about 1.07e-5 rad at 90 degrees)
// below horizontal.
inline constexpr double kQuadrantDivisor = 57.295;

// ArcSin holds its argument inside +-kArcSinLimit.
inline constexpr double kArcSinLimit = 0.999999;

// Width-to-height ratio thresholds of the drawing scale rule (DrawingScaleFor):
// the normal rule compares with 1.0001 held as a single; the set-up preview
// screen with the double 1.001; the VSWR and S-meter set-up screens with 1.0.
inline constexpr double kFrameThresholdNormal = static_cast<double>(1.0001f);
inline constexpr double kFrameThresholdSetupPreview = 1.001;
inline constexpr double kFrameThresholdSetupScreens = 1.0;

// Every coordinate the point functions return lies inside +-this value.
inline constexpr double kCoordinateLimit = 1e9;

// ---------------------------------------------------------------------------
// Ticmark tables of computed scales

// Number of scale slots the loops visit: NumberOfScales held to the storage
// (0..kLastScaleSlot); 0 when NumberOfScales is 0 or less.
int ScalesInStorage(const Design& design);

// Last row a loop over rows 0..lastRowIndex may visit: lastRowIndex held to
// kLastRow; -1 (no rows) when lastRowIndex is negative.
int LastRowInStorage(int lastRowIndex);

// Fills TicDeflection of rows 0..NumberOfTicmarks of every computed scale
// 1..NumberOfScales: (t / N) as a single, raised to LinearityExponent in double
// precision and stored as a single. Tabulated scales are skipped. Rows above N
// keep what they held. N of 0 or less gives position 0 (row 0 only when N = 0);
// an exponent of 0 or less (or not finite) counts as 1. Derived data:
// recomputing gives the same table. TicShown/LabelShown are not touched.
void ComputeTicPositions(Design& design);

// Fills TicLabel of rows 0..NumberOfTicmarks of every scale 1..NumberOfScales
// (computed and tabulated alike): a row that is a whole multiple of
// LabelsEvery gets FormatEngineering(t / N * ScaleLength + ScaleLeftEnd)
// (singles) trimmed of blanks; the other rows get "". A scale whose
// LabelsEvery is 0 or less keeps its labels as they were. With N of 0 or less
// the value is ScaleLeftEnd.
void ComputeTicLabels(Design& design);

// The same for one scale slot s (0..kLastScaleSlot; other values do nothing).
// ComputeScaleTicPositions skips tabulated scales, as the whole-table form does.
void ComputeScaleTicPositions(Design& design, int s);
void ComputeScaleTicLabels(Design& design, int s);

// Whether row t is a whole multiple of every; false whenever every is 0 or
// less (such a count makes no row major or labelled).
bool IsWholeMultiple(int t, int every);

// Row t of a computed scale is major when it is a whole multiple of
// MajorTicmarksEvery or of LabelsEvery.
bool IsComputedMajorRow(const ScaleSpec& scale, int t);

// Row t of a computed scale carries a label when it is a whole multiple of
// LabelsEvery (the shown flag is the caller's to test).
bool IsComputedLabelRow(const ScaleSpec& scale, int t);

// ---------------------------------------------------------------------------
// Arcsine

// The arcsine in radians after holding x inside -0.999999..0.999999; the
// caller's variable is changed when it lay outside. NaN counts as 0.
double ArcSin(double& x);

// ---------------------------------------------------------------------------
// Drawing scale

// z, the drawing units per half millimetre of a screen drawing: the ratio
// W / H is computed as a single; when it is greater than threshold, 3200 / W,
// otherwise 3200 / H. When the chosen dimension is not positive, the other one
// is used if it is positive; when neither is, 0. Never infinite.
float DrawingScaleFor(float plateWidth, float plateHeight,
                      double threshold = kFrameThresholdNormal);

// ---------------------------------------------------------------------------
// FaceFrame

// Precision of the angles A and A2. The reference renderer and the printout
// hold them as doubles; the preview screen's renderer rounds each to a single.
enum class AnglePrecision { Double, Single };

struct FacePoint {
    double x = 0;
    double y = 0;

    bool operator==(const FacePoint&) const = default;
};

// A line from one point to another.
struct FaceSegment {
    FacePoint from;
    FacePoint to;
};

// The eight marks the plate is cut out by, on the lines of its edges from
// 100 to 300 units beyond each corner (the preview's and the printout's
// alike, each in its own units): across on the top and bottom edges, left
// then right, then down the left and right edges, top then bottom.
std::array<FaceSegment, 8> CutMarkLines(double left, double top, double right, double bottom);

// Where a drawing puts the plate and how many output units a millimetre spans.
// Use the factories below.
struct FaceFrame {
    double x0 = 0;  // plate centre across, output units
    double y0 = 0;  // plate centre down, output units
    double ux = 0;  // output units per mm across (2 z a on a screen)
    double uy = 0;  // output units per mm down (2 z on a screen)
    // The plate values the rules need: W, H, b, o, D and the plate style.
    float plateWidth = 0;
    float plateHeight = 0;
    float bearing = 0;            // b, BottomToBearing
    float offset = 0;             // o, ActualVirtualOffset
    float deflection = 0;         // D, PointerDeflection in degrees
    std::int16_t plateStyle = 0;  // 1 Quadrant shifts the angles
    AnglePrecision precision = AnglePrecision::Double;

    // Plate edges in output units.
    double PlateLeft() const;
    double PlateRight() const;
    double PlateTop() const;
    double PlateBottom() const;

    // The point x mm right of the plate's left edge and h mm above its bottom.
    FacePoint FromLeft(double xMm, double hMm) const;
    // The point x mm right of the plate's centre line and h mm above its bottom.
    FacePoint FromCentre(double xMm, double hMm) const;
    // The real bearing (b above the bottom) and the virtual centre (b - o).
    FacePoint Bearing() const;
    FacePoint VirtualCentre() const;
};

// A screen frame: centre (x0, y0) in layout units, drawing scale z (units per
// half millimetre), aspect ratio a (horizontal stretch; 0 or less, or not
// finite, counts as 1). One millimetre spans 2 z a across and 2 z down.
FaceFrame ScreenFrame(const PlateSpec& plate, float x0, float y0, float z, float a,
                      AnglePrecision precision = AnglePrecision::Double);

// A printer page frame: the page reference point and the page units per half
// millimetre across (PrintScaleX) and down (PrintScaleY). Angles are doubles.
FaceFrame PageFrame(const PlateSpec& plate, float pageCenterX, float pageCenterY, float printScaleX,
                    float printScaleY);

// Millimetres from the plate centre, y downward (ux = uy = 1): for tables and
// checks that want true plate dimensions.
FaceFrame MillimetreFrame(const PlateSpec& plate);

// ---------------------------------------------------------------------------
// The deflection law

// Deflection fraction at which row position p (TicDeflection or
// TabulatedDeflection) of a scale is drawn: DeflectionStart + (DeflectionStop -
// DeflectionStart) * p (singles), then the movement correction with the
// stored slopes. Scale arcs, highlight and mirror bands use their fractions
// directly instead.
float MarkFraction(const ScaleSpec& scale, float p, const MovementCorrection& correction);

// Pointer angle A of fraction f: (90 - D/2) / DegreesPerRadian + D f /
// DegreesPerRadian, in Quadrant style (plateStyle 1) minus (90 - D/2) / 57.295.
// Rounded to a single when the frame's precision is Single.
double PointerAngle(const FaceFrame& frame, double f);

// Arc radius about the virtual centre of a line h mm above the plate bottom:
// h - b + o, as a single.
float ArcRadius(const FaceFrame& frame, float h);

// Whether marks can be placed on an arc of radius R. A radius of exactly 0
// (a line at the virtual centre) has no crossing point: callers leave out the
// marks, arc or band of that line.
bool ArcRadiusUsable(float radius);

// Corrected angle A2 := A + ArcSin(o sin(A + pi/2) / R), the arcsine rounded
// to a single before it is added (and A2 rounded to a single on a Single
// frame). o sin(A + pi/2) is taken as o cos A, the same value. For an
// unusable radius the correction is 0 (A2 = A).
double CorrectedAngle(const FaceFrame& frame, double pointerAngle, float radius);

// Arc point at radius R and corrected angle A2:
// (x0 - ux R cos A2, bottom - uy (R sin A2 + b - o)).
FacePoint ArcPointAt(const FaceFrame& frame, float radius, double correctedAngle);

// Everything about one mark on a line h mm above the plate bottom at
// deflection fraction f.
struct ArcMark {
    double A = 0;     // pointer angle
    double A2 = 0;    // corrected angle
    float R = 0;      // arc radius, mm
    FacePoint arc;    // arc point
    double cosA = 1;  // cos A and sin A, the outward direction (shared by
    double sinA = 0;  // the ticmark end and the label anchor)
};

// The mark at fraction f on the line at height h; nullopt when the line's
// radius is unusable (see ArcRadiusUsable).
std::optional<ArcMark> ArcMarkAt(const FaceFrame& frame, float h, double f);

// The pointer angle of a fraction with its cosine and sine: what every line
// of a face shares at that fraction. A drawing that visits the same fractions
// on many lines computes them once.
struct PointerDirection {
    double A = 0;
    double cosA = 1;
    double sinA = 0;
};
PointerDirection PointerDirectionAt(const FaceFrame& frame, double f);

// ArcMarkAt with the direction computed beforehand (PointerDirectionAt of the
// same frame and fraction): the same mark, bit for bit.
std::optional<ArcMark> ArcMarkFrom(const FaceFrame& frame, float h,
                                   const PointerDirection& direction);

// CorrectedAngle of a pointer angle whose cosine is known (from
// PointerDirectionAt): the same value, one cosine sooner.
double CorrectedAngleFrom(const FaceFrame& frame, const PointerDirection& direction, float radius);

// Marks and labels of odd scale numbers stand outward (away from the bearing),
// of even ones inward.
bool MarksOutward(int scaleNumber);

// p moved d mm along the pointer direction A: outward adds
// (-ux d cos A, -uy d sin A), inward the opposite. A negative d turns the move
// round.
FacePoint MoveOutward(const FaceFrame& frame, FacePoint p, double pointerAngle, double d);
FacePoint MoveInward(const FaceFrame& frame, FacePoint p, double pointerAngle, double d);

// p moved d mm to the side of the arc where scale s places its marks.
FacePoint MoveForScale(const FaceFrame& frame, FacePoint p, double pointerAngle, double d,
                       int scaleNumber);
// The mark's arc point moved d mm to scale s's side along the mark's A.
FacePoint MoveForScale(const FaceFrame& frame, const ArcMark& mark, double d, int scaleNumber);

// The far end of a ticmark of length L (already scaled by RelativeFontSize)
// of scale s, starting at the mark's arc point.
FacePoint TicEnd(const FaceFrame& frame, const ArcMark& mark, double length, int scaleNumber);

// A label's anchor: the arc point moved the label spacing (mm, already scaled
// by RelativeFontSize) to the scale's side, before any rotation shift.
FacePoint LabelAnchor(const FaceFrame& frame, const ArcMark& mark, double spacing, int scaleNumber);

}  // namespace tavix
