#include "wizard/core/wizard_prompts.h"

#include <cmath>

#include "model/numbers.h"
#include "screens/plate/core/sample_plate.h"

namespace tavix {
namespace {

// The whole part of a plate value times a factor, in the short decimal form.
std::string WholePart(float value, double factor) {
    return FormatSigned(static_cast<float>(std::floor(static_cast<double>(value) * factor)));
}

// Extension lines, each 1000 units long, and arrows of a topic on the
// wizard's sample. Tic lengths and the label spacing are marked up from the
// top of the arc; the font size, title and arc width at fixed heights.
std::optional<MarkerShape> MarkerOf(const SampleGeometry& g, int topic) {
    const float xL = g.Left(), xR = g.Right(), yT = g.Top(), yB = g.Bottom();
    const float X0 = g.X0, xHL = g.HoleLeftX(), xHR = g.HoleRightX();
    const float yH = g.HoleY(), yBr = g.BearingY(), yV = g.VirtualCentreY(), yC = g.CeilingY();
    using enum Arrow;
    // A pair of horizontal lines from x to x + 1000 at y1 and y2, with the
    // arrows at x + 500 pointing at them from outside.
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
        case 2:  // plate height
            return MarkerShape{{xR, yT, xR + 1000, yT},
                               {xR, yB, xR + 1000, yB},
                               {kUp, xR + 500, yT},
                               {kDown, xR + 500, yB}};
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
            return across(X0, yV, yBr);
        case 9:  // minor tic length
            return MarkerShape{{X0, yC, X0 + 1000, yC},
                               {X0, yC - 150, X0 + 1000, yC - 150},
                               {kUp, X0 + 500, yC},
                               {kDown, X0 + 500, yC - 150}};
        case 10:  // major tic length
            return MarkerShape{{X0, yC, X0 + 1000, yC},
                               {X0, yC - 250, X0 + 1000, yC - 250},
                               {kUp, X0 + 500, yC},
                               {kDown, X0 + 500, yC - 250}};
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
        case 13:  // font size
            return MarkerShape{{X0 - 500, 3430, X0 + 500, 3430},
                               {X0 - 500, 3180, X0 + 500, 3180},
                               {kUp, X0, 3430},
                               {kDown, X0, 3180}};
        case 14:  // label spacing
            return MarkerShape{{X0, yC, X0 + 1000, yC},
                               {X0, yC - 470, X0 + 1000, yC - 470},
                               {kUp, X0 + 500, yC},
                               {kDown, X0 + 500, yC - 470}};
        case 23:  // scale title
            return MarkerShape{{X0 - 550, 3180, X0 + 450, 3180},
                               {X0 - 550, yB, X0 + 450, yB},
                               {kUp, X0 - 50, yB},
                               {kDown, X0 - 50, 3180}};
        case 24:  // scale ceiling
            return MarkerShape{{X0, 4075, X0 + 1000, 4075},
                               {X0, yB, X0 + 1000, yB},
                               {kUp, X0 + 500, yB},
                               {kDown, X0 + 500, 4075}};
        case 25:  // arc width
            return MarkerShape{{X0 - 500, 4070, X0 + 500, 4070},
                               {X0 - 500, 4145, X0 + 500, 4145},
                               {kUp, X0, 4145},
                               {kDown, X0, 4070}};
        default:
            return std::nullopt;
    }
}

// The wizard's deflection arc: 27 mm about the bearing (offset 0, the arc's
// top 39 mm above the plate bottom) over the sample's 90 degrees.
constexpr float kDeflectionArcCeiling = 39;

void DeflectionMarks(Surface& surface, const SampleGeometry& g) {
    surface.SetLineWidth(kWizardMarkLineWidth);
    DrawSampleArc(surface, g, 0, kDeflectionArcCeiling, kRed);
    // The arrowhead at the arc's right end, then the pointer at both ends.
    surface.Line(g.X0 + 1140, 4265, g.X0 + 870, 4170, kRed);
    surface.Line(g.X0 + 1140, 4265, g.X0 + 950, 4000, kRed);
    surface.Line(g.X0, g.BearingY(), g.X0 - 1290, 4150, kRed);
    surface.Line(g.X0, g.BearingY(), g.X0 + 1290, 4150, kRed);
}

}  // namespace

std::optional<std::string> WizardPromptText(const Design& design, int topic) {
    // Each prompt names the range its row accepts, in the row's own words.
    const WizardRow* row = WizardRowByTopic(topic);
    if (row == nullptr) return std::nullopt;
    const std::string range = WizardRangeText(*row, design, WizardRangeForm::kPrompt);
    const float height = design.plate.PlateHeight;
    switch (topic) {
        case 1:
            return "Measure and enter the plate width in mm; " + range + ".";
        case 2:
            return "Measure and enter the plate height in mm; " + range + ".";
        case 3:
            return "Measure and enter the distance from  the plate bottom  up to  the bearing, in "
                   "mm; " +
                   range + ".";
        case 4:
            return "Measure and enter the distance from  the plate bottom  up to  the mounting "
                   "holes, in mm; " +
                   range + ".";
        case 5:
            return "Measure and enter the mounting hole separation, in mm; " + range + ".";
        case 6:
            return "Measure and enter the pointer deflection in degrees, " + range +
                   ". Common values are 90 and 100.";
        case 7:
            return "Enter a value for the Actual/Virtual offset, in mm, " + range +
                   ". Enter 0 if for an 'old-fashioned' design or if you don't know the value. "
                   "For a modern design a typical value would be about half the plate height "
                   "(i.e., " +
                   WholePart(height, 0.5) + ").";
        case 9:
            return "Enter a value for the Minor tic length, in mm, " + range +
                   ". A suggested value is 2. This cannot be greater than the major tic length.";
        case 10:
            return "Enter a value for the Major tic length, in mm, " + range +
                   ". A suggested value is  3";
        case 11:
            return "Enter a value for the Minor tic width, in tenths of a mm, " + range +
                   ". A suggested value is 2. This cannot be greater than the width for the "
                   "major tics.";
        case 12:
            return "Enter a value for the Major tic width, in tenths of a mm, " + range +
                   ". A suggested value is 4.";
        case 13:
            return "Enter a value for the Font size, in points, " + range +
                   ".  A suggested value is  8.";
        case 14:
            return "Enter a value for the spacing between the arc and the top of the ticmark "
                   "labels, in mm, " +
                   range + ". A suggested value is 6.";
        case 23:
            return "Enter a value for the distance from the plate bottom to the top of the scale "
                   "title, in mm, " +
                   range + ". A typical value would be about .5 times scale height i.e., " +
                   WholePart(height, 0.5) + " mm";
        case 24:
            return "Enter a value for the distance from the plate bottom to the top of the scale "
                   "arc (the 'ceiling') in mm, " +
                   range + ".  A typical value would be about .7 times scale height i.e., " +
                   WholePart(height, 0.7);
        case 25:
            return "Enter a value for the thickness of the arc, in tenths of a mm, " + range +
                   ". A suggested is a value of 2.";
        default:
            return std::nullopt;
    }
}

std::optional<std::string> ShowWizardPrompt(Surface& surface, const Design& design, int topic) {
    // The sample's title is centred by its width in the surface's font: the
    // prompt's font size is put in place before the first picture as it
    // stands before every later one, so the title keeps its place.
    surface.SetFontSize(kWizardPromptFontSize);
    const SampleGeometry g = DrawSamplePlate(surface, design, SampleVariant::kWizard);
    surface.SetLineWidth(kWizardMarkLineWidth);
    surface.SetFontSize(kWizardPromptFontSize);
    surface.SetForeColor(kRed);
    std::optional<std::string> prompt = WizardPromptText(design, topic);
    if (topic == 6) {
        DeflectionMarks(surface, g);
    } else if (const std::optional<MarkerShape> marker = MarkerOf(g, topic)) {
        DrawMarkerShape(surface, *marker);
    }
    return prompt;
}

void PaintWizardArea(Surface& surface, bool fromTop) {
    surface.FilledBox(kWizardAreaLeft, fromTop ? kWizardAreaTopFromHeading : kWizardAreaTop,
                      kWizardAreaRight, kWizardAreaBottom, kWhite);
}

std::string OpenWizardIllustration(Surface& surface, const Design& design, AppState& app) {
    PaintWizardArea(surface);
    app.IllustrationTopic = 1;
    return ShowWizardPrompt(surface, design, app.IllustrationTopic).value_or("");
}

std::optional<std::string> ShowWizardStepIllustration(Surface& surface, const Design& design,
                                                      const AppState& app,
                                                      WizardIllustration illustration) {
    switch (illustration) {
        case WizardIllustration::kPrompt:
            PaintWizardArea(surface);
            return ShowWizardPrompt(surface, design, app.IllustrationTopic);
        case WizardIllustration::kBlank:
            PaintWizardArea(surface, true);
            return std::string();
        case WizardIllustration::kUnchanged:
            break;
    }
    return std::nullopt;
}

}  // namespace tavix
