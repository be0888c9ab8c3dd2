#include "screens/plate/core/sample_plate.h"

#include <optional>
#include <string>

#include "model/numbers.h"
#include "render/geometry.h"

namespace tavix {
namespace {

// The plate screen's sample: small, in the top right corner of the screen.
constexpr float kPlateCentreX = 10100;
constexpr float kPlateCentreY = 1800;
constexpr float kPlateZ = 15;
constexpr float kPlateTitleHeight = 27;
constexpr float kPlateTextFactor = 10;

// The wizard's sample: large, in the right half of its screen.
constexpr float kWizardCentreX = 8000;
constexpr float kWizardCentreY = 4500;
constexpr float kWizardZ = 30;
constexpr float kWizardTitleHeight = 52;

// Circles and crosses, layout units.
constexpr float kCrossArm = 100;
constexpr float kPlateBearingRadius = 48;
constexpr float kWizardBearingRadius = 60;

// The wizard's ticmarks are this much longer than the plate screen's.
constexpr float kWizardTicFactor = 1.1f;
// The wizard's label anchor lies 1.8 z 8 units out: 7.2 mm.
constexpr double kWizardLabelDistance = 1.8 * 8 / 2;

// Points of the sample's arc and of the deflection marker's arc.
constexpr int kArcSteps = 100;

// The deflection marker's arc: about the bearing (no offset), its top 44.5
// mm above the plate bottom, a radius of 32.5 mm on the sample.
constexpr float kMarkerArcCeiling = 44.5f;
// The wizard's: its top 39 mm above the plate bottom, a radius of 27 mm.
constexpr float kWizardMarkerArcCeiling = 39;

// The wizard's made fonts: the display height in twips times 0.0015 pixels
// high, turned by two tenths of a degree.
constexpr std::int32_t kWizardFontHeight = 14;  // 9000 x 0.0015 = 13.5, rounded half to even
constexpr std::int32_t kWizardFontEscapement = 2;

float F(double v) {
    return static_cast<float>(v);
}

// The frame the geometry module draws the sample's scale in: the sample's
// plate about its centre, 2 z units per millimetre both ways.
FaceFrame SampleFrame(const SampleGeometry& g, float offset) {
    PlateSpec plate;
    plate.PlateWidth = g.W;
    plate.PlateHeight = g.H;
    plate.BottomToBearing = g.b;
    plate.BottomToMountingHoles = g.h;
    plate.HoleSeparation = g.s;
    plate.PointerDeflection = g.D;
    plate.ActualVirtualOffset = offset;
    plate.PlateStyle = 0;
    return ScreenFrame(plate, g.X0, g.Y0, g.z, 1.0f);
}

void Cross(Surface& surface, float x, float y) {
    surface.Line(x - kCrossArm, y, x + kCrossArm, y, kBlack);
    surface.Line(x, y - kCrossArm, x, y + kCrossArm, kBlack);
}

// An arc of 101 points at height `ceiling` on `frame`: a dot at the first
// point, then a line from each point to the next.
void Arc(Surface& surface, const FaceFrame& frame, float ceiling, std::int32_t colour) {
    std::optional<FacePoint> previous;
    for (int t = 0; t <= kArcSteps; ++t) {
        const std::optional<ArcMark> mark =
            ArcMarkAt(frame, ceiling, static_cast<double>(t) / kArcSteps);
        if (!mark) return;  // a line through the arc's centre has no points
        const FacePoint p = mark->arc;
        const FacePoint from = previous.value_or(p);
        surface.Line(F(from.x), F(from.y), F(p.x), F(p.y), colour);
        previous = p;
    }
}

void PrintWithMadeFont(Surface& surface, float x, float y, const std::string& text) {
    LabelFont font;
    font.lfHeight = kWizardFontHeight;
    font.lfEscapement = kWizardFontEscapement;
    surface.SelectLabelFont(font);
    surface.SetForeColor(kBlack);
    surface.SetPrintPosition(x, y);
    surface.Print(text);
    surface.DeselectLabelFont();
}

}  // namespace

SampleGeometry SampleGeometryOf(SampleVariant variant) {
    SampleGeometry g;
    if (variant == SampleVariant::kPlateScreen) {
        g.X0 = kPlateCentreX;
        g.Y0 = kPlateCentreY;
        g.z = kPlateZ;
        g.T = kPlateTitleHeight;
        g.k = kPlateTextFactor;
        g.title = "QWERTY";
    } else {
        g.X0 = kWizardCentreX;
        g.Y0 = kWizardCentreY;
        g.z = kWizardZ;
        g.T = kWizardTitleHeight;
        g.k = kWizardTextFactor;
        g.title = "VOLTS";
    }
    return g;
}

SampleGeometry DrawSamplePlate(Surface& surface, const Design& design, SampleVariant variant,
                               int topic) {
    const bool wizard = variant == SampleVariant::kWizard;
    const SampleGeometry g = SampleGeometryOf(variant);
    const FaceFrame frame = SampleFrame(g, g.o);
    const std::int32_t scaleColour = ColorWithoutSign(design.scales[1].ScaleColor);
    surface.SetLineWidth(1);

    // The area and the plate.
    if (!wizard) {
        surface.FilledBox(kPlateIllustrationLeft, kPlateIllustrationTop, kPlateIllustrationRight,
                          kPlateIllustrationBottom, kPlateScreenBackground);
    }
    const std::int32_t plateColour = wizard ? kWhite : design.plate.PlateBackground;
    surface.FilledBox(g.Left(), g.Top(), g.Right(), g.Bottom(), plateColour);
    surface.Box(g.Left(), g.Top(), g.Right(), g.Bottom(), kSampleOutline);

    // Mounting holes, left then right.
    const float holeRadius = g.z * (wizard ? 60.0f : 80.0f) / 32.0f;
    for (const float x : {g.HoleLeftX(), g.HoleRightX()}) {
        surface.Circle(x, g.HoleY(), holeRadius, kBlack);
        Cross(surface, x, g.HoleY());
    }

    // The bearing, then the virtual centre.
    const float markRadius = wizard ? kWizardBearingRadius : kPlateBearingRadius;
    const std::int32_t markColour = wizard ? kRed : kBlack;
    for (const float y : {g.BearingY(), g.VirtualCentreY()}) {
        surface.Circle(g.X0, y, markRadius, markColour);
        Cross(surface, g.X0, y);
    }

    // Ticmarks: every labelEvery-th mark major.
    if (!wizard) surface.SetForeColor(scaleColour);
    const float ticFactor = wizard ? kWizardTicFactor : 1.0f;
    for (int t = 0; t <= g.N; ++t) {
        const std::optional<ArcMark> mark = ArcMarkAt(frame, g.c, static_cast<double>(t) / g.N);
        if (!mark) continue;
        const bool major = t % g.labelEvery == 0;
        surface.SetLineWidth(major ? 2 : 1);
        const double length = (major ? g.majorLength : g.minorLength) * ticFactor;
        const FacePoint end = TicEnd(frame, *mark, length, 1);
        surface.Line(F(end.x), F(end.y), F(mark->arc.x), F(mark->arc.y), scaleColour);
    }

    // The arc.
    surface.SetLineWidth(1);
    if (wizard || design.style.DrawArcs == kYes) {
        if (!wizard) surface.SetForeColor(scaleColour);
        surface.SetLineWidth(2);
        Arc(surface, frame, g.c, scaleColour);
        surface.SetLineWidth(1);
    }

    // Title and labels.
    if (wizard) {
        const float titleX = g.X0 - 0.2f * g.k - surface.TextWidth(g.title) / 2;
        const float titleY = g.Y0 + g.z * (g.H - 1.9f * g.T);
        PrintWithMadeFont(surface, titleX, titleY, g.title);
        for (int t = 0; t <= g.N; t += g.labelEvery) {
            const std::optional<ArcMark> mark = ArcMarkAt(frame, g.c, static_cast<double>(t) / g.N);
            if (!mark) continue;
            const FacePoint anchor = LabelAnchor(frame, *mark, kWizardLabelDistance, 1);
            PrintWithMadeFont(surface, F(anchor.x - 9.45 * g.k), F(anchor.y - 8.1 * g.k),
                              " " + std::to_string(t));
            surface.SetForeColor(scaleColour);
        }
        surface.SetLineWidth(1);
        return g;
    }

    if (design.style.PrintText == kYes) {
        surface.SetForeColor(scaleColour);
        surface.SetFontName(Trimmed(design.style.FontStyle));
        const float width = surface.TextWidth(g.title);
        surface.SetPrintPosition(g.X0 - 0.2f * g.k - width / 2, g.Above(g.T));
        surface.Print(g.title);

        surface.SetForeColor(scaleColour);
        for (int t = 0; t <= g.N; t += g.labelEvery) {
            const std::optional<ArcMark> mark = ArcMarkAt(frame, g.c, static_cast<double>(t) / g.N);
            if (!mark) continue;
            const std::string label = std::to_string(t);
            const FacePoint anchor = LabelAnchor(frame, *mark, g.labelDistance, 1);
            const float tw = surface.TextWidth(label);
            const float th = surface.TextHeight(label);
            surface.SetPrintPosition(F(anchor.x - 0.07 * g.k * tw), F(anchor.y - 0.05 * g.k * th));
            surface.Print(label);
        }
    }

    surface.SetLineWidth(2);
    DrawDimensionMarker(surface, g, topic);
    surface.SetLineWidth(1);
    return g;
}

// ---------------------------------------------------------------------------
// The marker

namespace {

// The two extension lines and two arrows of a topic on a sample. The
// wizard's larger sample marks the tic lengths and the label spacing from the
// top of the arc and the font size, title and arc width at its own heights;
// it has markers for the scale title and ceiling (23, 24) as well.
std::optional<MarkerShape> MarkerOf(const SampleGeometry& g, SampleVariant variant, int topic) {
    const bool wizard = variant == SampleVariant::kWizard;
    const float xL = g.Left(), xR = g.Right(), yT = g.Top(), yB = g.Bottom();
    const float X0 = g.X0, xHL = g.HoleLeftX(), xHR = g.HoleRightX();
    const float yH = g.HoleY(), yBr = g.BearingY(), yV = g.VirtualCentreY(), yC = g.CeilingY();
    using enum Arrow;
    // Two horizontal lines from x to x + 1000, at yFirst and ySecond, with
    // the arrows at x + 500: up on the first, down on the second.
    const auto pair = [](float x, float yFirst, float ySecond) {
        return MarkerShape{{x, yFirst, x + 1000, yFirst},
                           {x, ySecond, x + 1000, ySecond},
                           {kUp, x + 500, yFirst},
                           {kDown, x + 500, ySecond}};
    };
    // Two horizontal lines from x to x + 1000, at yHigh and yLow below it,
    // with the arrows at x + 500 pointing at them from outside.
    const auto across = [](float x, float yLow, float yHigh) {
        return MarkerShape{{x, yHigh, x + 1000, yHigh},
                           {x, yLow, x + 1000, yLow},
                           {kUp, x + 500, yLow},
                           {kDown, x + 500, yHigh}};
    };
    switch (topic) {
        case 1:  // plate width
            return MarkerShape{{xL, yB, xL, yB + 1000},
                               {xR, yB, xR, yB + 1000},
                               {kLeft, xL, yB + 500},
                               {kRight, xR, yB + 500}};
        case 2: {  // plate height
            const float reach = wizard ? 1000 : 600;
            return MarkerShape{{xR, yT, xR + reach, yT},
                               {xR, yB, xR + reach, yB},
                               {kUp, xR + reach / 2, yT},
                               {kDown, xR + reach / 2, yB}};
        }
        case 3:  // bottom to bearing
            return across(X0, yB, yBr);
        case 4:  // bottom to mounting holes
            return across(xHR, yB, yH);
        case 5:  // mounting hole separation
            return MarkerShape{{xHL, yH, xHL, yH + 1000},
                               {xHR, yH, xHR, yH + 1000},
                               {kLeft, xHL, yH + 500},
                               {kRight, xHR, yH + 500}};
        case 7:  // actual/virtual offset
            return across(wizard ? X0 : X0 - 100, yV, yBr);
        case 9:  // minor tic length
            return wizard ? pair(X0, yC, yC - 150) : pair(X0 - 100, yC + 15, yC - 85);
        case 10:  // major tic length
            return wizard ? pair(X0, yC, yC - 250) : pair(X0 - 100, yC + 15, yC - 135);
        case 11:  // minor tic width
            return MarkerShape{{X0 + 45, yC, X0 + 45, yC - 1000},
                               {X0 + 120, yC, X0 + 120, yC - 1000},
                               {kLeft, X0 + 120, yC - 500},
                               {kRight, X0 + 45, yC - 500}};
        case 12:  // major tic width
            return MarkerShape{{X0 - 45, yC, X0 - 45, yC - 1000},
                               {X0 + 45, yC, X0 + 45, yC - 1000},
                               {kLeft, X0 + 45, yC - 500},
                               {kRight, X0 - 45, yC - 500}};
        case 13:  // font size: fixed heights on the screen
            return wizard ? pair(X0 - 500, 3430, 3180) : pair(X0 - 150, 1460, 1280);
        case 14:  // arc to label spacing
            if (wizard) return pair(X0, yC, yC - 470);
            return MarkerShape{{X0, yC, X0 + 500, yC},
                               {X0, yC - 315, X0 + 500, yC - 315},
                               {kUp, X0 + 500, yC},
                               {kDown, X0 + 500, yC - 315}};
        case 23:  // scale title
            if (!wizard) return std::nullopt;
            return across(X0 - 550, yB, 3180);
        case 24:  // scale ceiling
            if (!wizard) return std::nullopt;
            return across(X0, yB, 4075);
        case 25:  // arc width: fixed places on the screen
            return wizard ? across(X0 - 500, 4145, 4070) : across(10000, 1625, 1580);
        default:
            return std::nullopt;
    }
}

// The pointer deflection: a red arc about the bearing, an arrowhead at its
// right end and the pointer at both ends of its swing.
void DeflectionMarker(Surface& surface, const SampleGeometry& g, SampleVariant variant) {
    const float X0 = g.X0, Y0 = g.Y0;
    if (variant == SampleVariant::kWizard) {
        DrawSampleArc(surface, g, 0, kWizardMarkerArcCeiling, kRed);
        surface.Line(X0 + 1140, 4265, X0 + 870, 4170, kRed);
        surface.Line(X0 + 1140, 4265, X0 + 950, 4000, kRed);
        surface.Line(X0, g.BearingY(), X0 - 1290, 4150, kRed);
        surface.Line(X0, g.BearingY(), X0 + 1290, 4150, kRed);
        return;
    }
    DrawSampleArc(surface, g, 0, kMarkerArcCeiling, kRed);
    surface.Line(X0 + 460, Y0 - 255, X0 + 690, Y0 - 235, kRed);
    surface.Line(X0 + 545, Y0 - 490, X0 + 690, Y0 - 235, kRed);
    surface.Line(X0, g.BearingY(), X0 - 850, Y0 - 400, kRed);
    surface.Line(X0, g.BearingY(), X0 + 850, Y0 - 400, kRed);
}

}  // namespace

void DrawSampleArc(Surface& surface, const SampleGeometry& sample, float offset, float ceiling,
                   std::int32_t colour) {
    Arc(surface, SampleFrame(sample, offset), ceiling, colour);
}

bool TopicHasMarker(int topic) {
    const SampleVariant variant = SampleVariant::kPlateScreen;
    return topic == 6 || MarkerOf(SampleGeometryOf(variant), variant, topic).has_value();
}

void DrawArrow(Surface& surface, Arrow arrow, float x, float y) {
    switch (arrow) {
        case Arrow::kLeft:
            DrawArrowLeft(surface, x, y);
            break;
        case Arrow::kRight:
            DrawArrowRight(surface, x, y);
            break;
        case Arrow::kUp:
            DrawArrowUp(surface, x, y);
            break;
        case Arrow::kDown:
            DrawArrowDown(surface, x, y);
            break;
    }
}

void DrawMarkerShape(Surface& surface, const MarkerShape& marker) {
    for (const MarkerLine& line : {marker.first, marker.second}) {
        surface.Line(line.x1, line.y1, line.x2, line.y2, kRed);
    }
    DrawArrow(surface, marker.one.arrow, marker.one.x, marker.one.y);
    DrawArrow(surface, marker.two.arrow, marker.two.x, marker.two.y);
}

void DrawDimensionMarker(Surface& surface, const SampleGeometry& sample, int topic,
                         SampleVariant variant) {
    if (topic == 6) {
        DeflectionMarker(surface, sample, variant);
        return;
    }
    const std::optional<MarkerShape> marker = MarkerOf(sample, variant, topic);
    if (!marker) return;
    DrawMarkerShape(surface, *marker);
}

// ---------------------------------------------------------------------------
// Arrows: the shaft, then the two barbs from the head's tip outward.

void DrawArrowLeft(Surface& surface, float x, float y) {
    surface.Line(x, y, x + 1000, y, kRed);
    surface.Line(x + 75, y, x + 300, y - 75, kRed);
    surface.Line(x + 75, y, x + 300, y + 75, kRed);
}

void DrawArrowRight(Surface& surface, float x, float y) {
    surface.Line(x, y, x - 1000, y, kRed);
    surface.Line(x - 75, y, x - 300, y - 75, kRed);
    surface.Line(x - 75, y, x - 300, y + 75, kRed);
}

void DrawArrowUp(Surface& surface, float x, float y) {
    surface.Line(x, y, x, y + 1000, kRed);
    surface.Line(x, y + 75, x - 75, y + 300, kRed);
    surface.Line(x, y + 75, x + 75, y + 300, kRed);
}

void DrawArrowDown(Surface& surface, float x, float y) {
    surface.Line(x, y, x, y - 1000, kRed);
    surface.Line(x, y - 75, x - 75, y - 300, kRed);
    surface.Line(x, y - 75, x + 75, y - 300, kRed);
}

}  // namespace tavix
