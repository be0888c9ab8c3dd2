/*
 * Holds the scale geometry shared by every face drawing. Computed ticmark positions and labels are
 * written into the Design's ComputedTics, and a FaceFrame built by one of the three factories
 * turns plate millimetres into output units. A mark is placed in a fixed order: MarkFraction gives
 * a fraction, PointerAngle gives A, ArcRadius gives R about the virtual centre, the arcsine
 * correction gives A2, and ArcPointAt gives the point. MoveForScale then shifts that point to the
 * scale's side for the ticmark end or the label anchor. Every coordinate passes through
 * HoldCoordinate or HoldFloat, so NaN becomes 0 and magnitudes stay bounded.
 */
#include "render/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/numbers.h"
#include "render/correction.h"

namespace tavix {
namespace {

// HoldFloat and ToSingle clamp to this value, so values they pass stay finite singles.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Largest drawing scale handed out: a plate of a few hundredths of a
// nanometre, far beyond anything drawable, still gives a finite frame.
constexpr double kDrawingScaleLimit = 1e30;

// Angles are kept within this magnitude so that rounding them to a single
// stays finite; no real deflection comes anywhere near.
constexpr double kAngleLimit = 1e30;

double HoldCoordinate(double v) {
    // std::clamp would pass NaN through unchanged, so NaN is turned into 0 first.
    if (std::isnan(v)) return 0;
    return std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
}

FacePoint Held(double x, double y) {
    return {HoldCoordinate(x), HoldCoordinate(y)};
}

double HoldAngle(double a) {
    if (std::isnan(a)) return 0;
    return std::clamp(a, -kAngleLimit, kAngleLimit);
}

double ToPrecision(double a, AnglePrecision precision) {
    a = HoldAngle(a);
    // Holding first keeps the angle at most 1e30, well inside the float range, so the cast to
    // float cannot overflow.
    return precision == AnglePrecision::Single ? static_cast<double>(static_cast<float>(a)) : a;
}

float HoldFloat(float v) {
    if (std::isnan(v)) return 0;
    return std::clamp(v, -kFloatMax, kFloatMax);
}

// A double rounded to a single, held inside the float range; NaN gives 0.
float ToSingle(double v) {
    if (std::isnan(v)) return 0;
    // The clamp runs in double before the cast, so the conversion always lands inside the float
    // range.
    return static_cast<float>(
        std::clamp(v, -static_cast<double>(kFloatMax), static_cast<double>(kFloatMax)));
}

double FiniteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

// t / N as a single; 0 for a scale without a positive number of ticmarks.
float RowFraction(int t, int lastRowIndex) {
    // For example, t = 3 and N = 10 give 0.3f. With N = 0, only row 0 is visited, and it gets 0.
    if (lastRowIndex <= 0) return 0;
    return static_cast<float>(t) / static_cast<float>(lastRowIndex);
}

// Copies the plate values only; x0, y0, ux and uy stay 0 for the factories to set.
FaceFrame FrameOf(const PlateSpec& plate) {
    FaceFrame f;
    f.plateWidth = plate.PlateWidth;
    f.plateHeight = plate.PlateHeight;
    f.bearing = plate.BottomToBearing;
    f.offset = plate.ActualVirtualOffset;
    f.deflection = plate.PointerDeflection;
    f.plateStyle = plate.PlateStyle;
    return f;
}

}  // namespace

// ---------------------------------------------------------------------------
// Ticmark tables

int ScalesInStorage(const Design& design) {
    return std::clamp<int>(design.NumberOfScales, 0, kLastScaleSlot);
}

int LastRowInStorage(int lastRowIndex) {
    // For example, N = 5 gives 5, N = -1 gives -1, and a count above kLastRow is cut to kLastRow.
    if (lastRowIndex < 0) return -1;
    return std::min(lastRowIndex, kLastRow);
}

bool IsWholeMultiple(int t, int every) {
    // every > 0 guards the modulo against division by zero. Row 0 is a multiple of any positive
    // count, so it is always major and labelled.
    return every > 0 && t % every == 0;
}

bool IsComputedMajorRow(const ScaleSpec& scale, int t) {
    return IsWholeMultiple(t, scale.MajorTicmarksEvery) || IsWholeMultiple(t, scale.LabelsEvery);
}

bool IsComputedLabelRow(const ScaleSpec& scale, int t) {
    return IsWholeMultiple(t, scale.LabelsEvery);
}

void ComputeScaleTicPositions(Design& design, int s) {
    // An out-of-range slot would index outside ComputedTics, so it is ignored.
    if (!ValidScaleSlot(s)) return;
    const ScaleSpec& scale = design.scales[s];
    if (scale.IsTabulated()) return;
    double exponent = scale.LinearityExponent;
    // An exponent of 0 or less would send the zero row to infinity (or make
    // every row 1); the straight law is the sound reading of such a value.
    if (!(exponent > 0) || !std::isfinite(exponent)) exponent = 1;
    const int n = scale.NumberOfTicmarks;
    // Rows past last are left as they were.
    const int last = LastRowInStorage(n);
    auto& rows = design.ComputedTics[s];
    for (int t = 0; t <= last; ++t) {
        // The fraction is a single, widened to double. For example, N = 4, t = 1 and exponent 2
        // give 0.25, then 0.0625.
        const double q = RowFraction(t, n);
        // The two usual exponents skip pow: a single's square is exact in
        // double precision, so both give pow's result bit for bit.
        double v;
        if (exponent == 1) {
            v = q;
        } else if (exponent == 2) {
            v = q * q;
        } else {
            v = std::pow(q, exponent);
        }
        // The double result is rounded once, to a single, when stored.
        rows[t].TicDeflection = static_cast<float>(v);
    }
}

void ComputeScaleTicLabels(Design& design, int s) {
    if (!ValidScaleSlot(s)) return;
    const ScaleSpec& scale = design.scales[s];
    if (scale.LabelsEvery < 1) return;  // labels keep their previous texts
    const int n = scale.NumberOfTicmarks;
    const int last = LastRowInStorage(n);
    auto& rows = design.ComputedTics[s];
    for (int t = 0; t <= last; ++t) {
        if (IsWholeMultiple(t, scale.LabelsEvery)) {
            // t / N in double precision times the length, the product
            // rounded once to a single (unlike the positions, whose t / N is
            // a single): the label sits on the right side of a rounding
            // threshold of the formatter.
            const double ratio = n > 0 ? static_cast<double>(t) / n : 0.0;
            // For example, t = 2, N = 4, ScaleLength 10 and ScaleLeftEnd 5 give ratio 0.5, span
            // 5.0f and value 10.0f, which is then formatted.
            const float span = ToSingle(ratio * static_cast<double>(scale.ScaleLength));
            const float value = HoldFloat(span + scale.ScaleLeftEnd);
            std::string& label = rows[t].TicLabel;
            label = FormatEngineering(static_cast<double>(value));
            label = Trimmed(label);
        } else {
            // Rows that are not label rows are emptied, so stale texts from an earlier LabelsEvery
            // do not remain.
            rows[t].TicLabel.clear();
        }
    }
}

void ComputeTicPositions(Design& design) {
    const int scales = ScalesInStorage(design);
    // Slots run from 1; slot 0 is not computed by the whole-table forms.
    for (int s = 1; s <= scales; ++s) ComputeScaleTicPositions(design, s);
}

void ComputeTicLabels(Design& design) {
    const int scales = ScalesInStorage(design);
    for (int s = 1; s <= scales; ++s) ComputeScaleTicLabels(design, s);
}

// ---------------------------------------------------------------------------
// Arcsine

double ArcSin(double& x) {
    if (std::isnan(x)) x = 0;
    // The limit keeps 1 - x*x positive, so the square root never reaches zero. For example, x =
    // 1.5 becomes 0.999999 in the caller's variable.
    if (x > kArcSinLimit) x = kArcSinLimit;
    if (x < -kArcSinLimit) x = -kArcSinLimit;
    // atan(x / sqrt(1 - x^2)) equals asin(x) for |x| < 1.
    return std::atan(x / std::sqrt(1 - x * x));
}

// ---------------------------------------------------------------------------
// Drawing scale

float DrawingScaleFor(float plateWidth, float plateHeight, double threshold) {
    bool byWidth;
    if (plateHeight == 0) {
        byWidth = plateWidth > 0;  // the ratio would be +infinity
    } else {
        const float ratio = plateWidth / plateHeight;
        // For example, W = 80 and H = 60 give a ratio of 1.333, which is above 1.0001, so z = 3200
        // / 80 = 40. W = 60 and H = 80 give 3200 / 80 = 40 by height.
        byWidth = static_cast<double>(ratio) > threshold;
    }
    float chosen = byWidth ? plateWidth : plateHeight;
    const float other = byWidth ? plateHeight : plateWidth;
    // For example, W = 0 and H = 50 choose height, giving 64. W = -5 and H = 0 give 0, since
    // neither dimension is positive.
    if (!(chosen > 0)) chosen = other;
    if (!(chosen > 0)) return 0;
    const double z = 3200.0 / static_cast<double>(chosen);
    // A tiny positive dimension such as 1e-40 would give 3.2e43; the cap returns 1e30 instead.
    return static_cast<float>(std::min(z, kDrawingScaleLimit));
}

// ---------------------------------------------------------------------------
// FaceFrame

double FaceFrame::PlateLeft() const {
    // For example, in a millimetre frame with W = 80, PlateLeft is -40 and PlateRight is 40.
    return HoldCoordinate(x0 - ux * plateWidth / 2);
}
double FaceFrame::PlateRight() const {
    return HoldCoordinate(x0 + ux * plateWidth / 2);
}
double FaceFrame::PlateTop() const {
    // y grows downward, so the top is above the centre by subtracting.
    return HoldCoordinate(y0 - uy * plateHeight / 2);
}
double FaceFrame::PlateBottom() const {
    return HoldCoordinate(y0 + uy * plateHeight / 2);
}

FacePoint FaceFrame::FromLeft(double xMm, double hMm) const {
    // Heights go upward, so they are subtracted from the bottom edge.
    return Held(PlateLeft() + ux * xMm, PlateBottom() - uy * hMm);
}

FacePoint FaceFrame::FromCentre(double xMm, double hMm) const {
    return Held(x0 + ux * xMm, PlateBottom() - uy * hMm);
}

FacePoint FaceFrame::Bearing() const {
    return FromCentre(0, bearing);
}

FacePoint FaceFrame::VirtualCentre() const {
    // The virtual centre lies o below the bearing. For example, b = 10 and o = 5 put it 5 mm above
    // the bottom.
    return FromCentre(0, static_cast<double>(bearing) - static_cast<double>(offset));
}

FaceFrame ScreenFrame(const PlateSpec& plate, float x0, float y0, float z, float a,
                      AnglePrecision precision) {
    FaceFrame f = FrameOf(plate);
    const double aspect = (a > 0 && std::isfinite(a)) ? a : 1.0;
    const double scale = FiniteOr(z, 0);
    f.x0 = HoldCoordinate(FiniteOr(x0, 0));
    f.y0 = HoldCoordinate(FiniteOr(y0, 0));
    // For example, z = 40 and a = 1 give 80 output units per millimetre both ways.
    f.ux = 2 * scale * aspect;
    f.uy = 2 * scale;
    f.precision = precision;
    return f;
}

FaceFrame PageFrame(const PlateSpec& plate, float pageCenterX, float pageCenterY, float printScaleX,
                    float printScaleY) {
    FaceFrame f = FrameOf(plate);
    f.x0 = HoldCoordinate(FiniteOr(pageCenterX, 0));
    f.y0 = HoldCoordinate(FiniteOr(pageCenterY, 0));
    // A non-finite print scale gives 0 units per millimetre, which collapses the drawing to its
    // centre point.
    f.ux = 2 * FiniteOr(printScaleX, 0);
    f.uy = 2 * FiniteOr(printScaleY, 0);
    return f;
}

FaceFrame MillimetreFrame(const PlateSpec& plate) {
    FaceFrame f = FrameOf(plate);
    // x0 and y0 stay 0, so the plate centre is the origin.
    f.ux = 1;
    f.uy = 1;
    return f;
}

// ---------------------------------------------------------------------------
// The deflection law

float MarkFraction(const ScaleSpec& scale, float p, const MovementCorrection& correction) {
    // For example, start 0.1, stop 0.9 and p 0.5 give 0.5 before the correction.
    const float f = scale.DeflectionStart + (scale.DeflectionStop - scale.DeflectionStart) * p;
    return ApplyMovementCorrection(correction, static_cast<double>(f));
}

double PointerAngle(const FaceFrame& frame, double f) {
    if (std::isnan(f)) f = 0;
    const double d = frame.deflection;
    const double dpr = kDegreesPerRadian;
    // For example, D = 90 gives 45 / 57.29578, about 0.7854 rad, at f = 0, and about 2.356 rad
    // (135 degrees) at f = 1.
    double a = ToPrecision((90 - 0.5 * d) / dpr + d * f / dpr, frame.precision);
    if (frame.plateStyle == 1) {
        // With D = 90, subtracting 45 / 57.295 brings the f = 0 angle to just below zero.
        a = ToPrecision(a - (90 - 0.5 * d) / kQuadrantDivisor, frame.precision);
    }
    return a;
}

float ArcRadius(const FaceFrame& frame, float h) {
    // For example, h = 30, b = 10 and o = 5 give R = 25.
    return HoldFloat(h - frame.bearing + frame.offset);
}

bool ArcRadiusUsable(float radius) {
    // A negative radius is accepted; only zero and non-finite values are refused, since the
    // correction divides by R.
    return radius != 0 && std::isfinite(radius);
}

namespace {

// A2 from A and its cosine. The offset's component across the ray is
// o sin(A + pi/2), which is o cos A; the cosine is shared with the mark's
// direction so that each mark costs one sine-cosine pair less.
double CorrectedAngleFromCosine(const FaceFrame& frame, double a, double cosA, float radius) {
    if (!ArcRadiusUsable(radius)) return ToPrecision(a, frame.precision);
    const double n = static_cast<double>(frame.offset) * cosA;
    // When |o cos A| exceeds |R|, ArcSin clamps the argument, so A2 stays finite.
    double argument = n / static_cast<double>(radius);
    // The arcsine is rounded to a single before it is added, whatever the frame's precision.
    const float correction = static_cast<float>(ArcSin(argument));
    return ToPrecision(a + static_cast<double>(correction), frame.precision);
}

FacePoint MoveBy(const FaceFrame& frame, FacePoint p, double cosA, double sinA, double d) {
    if (std::isnan(d)) d = 0;
    // The minus signs match ArcPointAt, so a positive d along (cos A, sin A) moves away from the
    // virtual centre.
    return Held(p.x - frame.ux * d * cosA, p.y - frame.uy * d * sinA);
}

}  // namespace

double CorrectedAngle(const FaceFrame& frame, double pointerAngle, float radius) {
    const double a = HoldAngle(pointerAngle);
    // The cosine is computed here; CorrectedAngleFrom instead takes it from the PointerDirection.
    return CorrectedAngleFromCosine(frame, a, std::cos(a), radius);
}

FacePoint ArcPointAt(const FaceFrame& frame, float radius, double correctedAngle) {
    const double r = radius;
    const double a2 = HoldAngle(correctedAngle);
    // R sin A2 is the height above the virtual centre; adding b - o measures it from the plate
    // bottom.
    return Held(frame.x0 - frame.ux * r * std::cos(a2),
                frame.PlateBottom() - frame.uy * (r * std::sin(a2) + frame.bearing - frame.offset));
}

std::optional<ArcMark> ArcMarkAt(const FaceFrame& frame, float h, double f) {
    // The radius is tested before the sine and cosine are computed, so an unusable line costs no
    // trigonometry; ArcMarkFrom tests it again.
    if (!ArcRadiusUsable(ArcRadius(frame, h))) return std::nullopt;
    return ArcMarkFrom(frame, h, PointerDirectionAt(frame, f));
}

PointerDirection PointerDirectionAt(const FaceFrame& frame, double f) {
    PointerDirection d;
    d.A = PointerAngle(frame, f);
    d.cosA = std::cos(d.A);
    d.sinA = std::sin(d.A);
    return d;
}

std::optional<ArcMark> ArcMarkFrom(const FaceFrame& frame, float h,
                                   const PointerDirection& direction) {
    ArcMark mark;
    mark.R = ArcRadius(frame, h);
    if (!ArcRadiusUsable(mark.R)) return std::nullopt;
    mark.A = direction.A;
    mark.cosA = direction.cosA;
    mark.sinA = direction.sinA;
    // It reuses cosA rather than recomputing it, so the result equals CorrectedAngle's bit for
    // bit.
    mark.A2 = CorrectedAngleFromCosine(frame, mark.A, mark.cosA, mark.R);
    mark.arc = ArcPointAt(frame, mark.R, mark.A2);
    return mark;
}

double CorrectedAngleFrom(const FaceFrame& frame, const PointerDirection& direction, float radius) {
    // PointerAngle holds its angles already, so holding it again (as
    // CorrectedAngle does) changes nothing.
    return CorrectedAngleFromCosine(frame, HoldAngle(direction.A), direction.cosA, radius);
}

bool MarksOutward(int scaleNumber) {
    // For example, -3 % 2 is -1, which is not zero, so negative odd numbers also mark outward.
    return scaleNumber % 2 != 0;
}

FacePoint MoveOutward(const FaceFrame& frame, FacePoint p, double pointerAngle, double d) {
    const double a = HoldAngle(pointerAngle);
    return MoveBy(frame, p, std::cos(a), std::sin(a), d);
}

FacePoint MoveInward(const FaceFrame& frame, FacePoint p, double pointerAngle, double d) {
    const double a = HoldAngle(pointerAngle);
    // Inward negates both direction components, which reverses the move.
    return MoveBy(frame, p, -std::cos(a), -std::sin(a), d);
}

FacePoint MoveForScale(const FaceFrame& frame, FacePoint p, double pointerAngle, double d,
                       int scaleNumber) {
    return MarksOutward(scaleNumber) ? MoveOutward(frame, p, pointerAngle, d)
                                     : MoveInward(frame, p, pointerAngle, d);
}

FacePoint MoveForScale(const FaceFrame& frame, const ArcMark& mark, double d, int scaleNumber) {
    const double side = MarksOutward(scaleNumber) ? 1 : -1;
    // side flips both direction components for even scales, reusing the mark's stored cosine and
    // sine.
    return MoveBy(frame, mark.arc, side * mark.cosA, side * mark.sinA, d);
}

FacePoint TicEnd(const FaceFrame& frame, const ArcMark& mark, double length, int scaleNumber) {
    return MoveForScale(frame, mark, length, scaleNumber);
}

std::array<FaceSegment, 8> CutMarkLines(double left, double top, double right, double bottom) {
    const double l = left, r = right, t = top, b = bottom;
    // For example, left 0 and top 0 give the first segment from (-300, 0) to (-100, 0), a gap of
    // 100 units before the corner.
    return {{{{l - 300, t}, {l - 100, t}},
             {{r + 100, t}, {r + 300, t}},
             {{l - 300, b}, {l - 100, b}},
             {{r + 100, b}, {r + 300, b}},
             {{l, t - 100}, {l, t - 300}},
             {{l, b + 100}, {l, b + 300}},
             {{r, t - 100}, {r, t - 300}},
             {{r, b + 100}, {r, b + 300}}}};
}

FacePoint LabelAnchor(const FaceFrame& frame, const ArcMark& mark, double spacing,
                      int scaleNumber) {
    // This is the same move as TicEnd, with the label spacing as the distance.
    return MoveForScale(frame, mark, spacing, scaleNumber);
}

}  // namespace tavix
