/*
 * Builds the wizard's prompt texts and paints the illustration area. WizardPromptText finds the
 * row whose prompt has the topic, takes that row's range text in prompt form and wraps it in the
 * topic's own instructions; some add a typical value taken from the plate height. ShowWizardPrompt
 * draws the sample plate and the topic's red marker, then returns that text.
 * OpenWizardIllustration and ShowWizardStepIllustration paint the area white first, then draw: the
 * first opens at topic 1, the second follows a step's WizardIllustration using the topic the app
 * state already holds.
 */
#include "wizard/core/wizard_prompts.h"

#include <cmath>

#include "model/numbers.h"
#include "screens/plate/core/sample_plate.h"

namespace tavix {
namespace {

// The whole part of a plate value times a factor, in the short decimal form.
std::string WholePart(float value, double factor) {
    // The product is taken in double and floored before formatting, so no fraction shows: a plate
    // height of 75 at factor 0.5 gives 37.5, which floors to 37.
    return FormatSigned(static_cast<float>(std::floor(static_cast<double>(value) * factor)));
}

}  // namespace

std::optional<std::string> WizardPromptText(const Design& design, int topic) {
    // Each prompt names the range its row accepts, in the row's own words.
    const WizardRow* row = WizardRowByTopic(topic);
    // A topic that no row names has no range to quote, so it gets no prompt; a topic whose row
    // exists but has no case below falls to the default and also yields nullopt.
    if (row == nullptr) return std::nullopt;
    // The prompt form writes a bound taken from the design by its name and number, so a row
    // bounded by the plate width reads "plate width (75)" rather than the refusal message's bare
    // number.
    const std::string range = WizardRangeText(*row, design, WizardRangeForm::kPrompt);
    // Read once for topics 7, 23 and 24, which suggest a fraction of the plate height.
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
    // The marker is placed from the geometry the plate drawing returned, so it lines up with the
    // plate as drawn at the current size.
    DrawDimensionMarker(surface, g, topic, SampleVariant::kWizard);
    return prompt;
}

void PaintWizardArea(Surface& surface, bool fromTop) {
    // With fromTop the box starts at y 10 instead of 1000, so the heading's band is whitened too.
    surface.FilledBox(kWizardAreaLeft, fromTop ? kWizardAreaTopFromHeading : kWizardAreaTop,
                      kWizardAreaRight, kWizardAreaBottom, kWhite);
}

std::string OpenWizardIllustration(Surface& surface, const Design& design, AppState& app) {
    PaintWizardArea(surface);
    // The topic is stored before drawing so the state and the shown prompt agree; if no prompt
    // exists, Label1 is set to empty text rather than left as it was.
    app.IllustrationTopic = 1;
    return ShowWizardPrompt(surface, design, app.IllustrationTopic).value_or("");
}

std::optional<std::string> ShowWizardStepIllustration(Surface& surface, const Design& design,
                                                      const AppState& app,
                                                      WizardIllustration illustration) {
    switch (illustration) {
        case WizardIllustration::kPrompt:
            PaintWizardArea(surface);
            // Uses the topic that WizardStep has already advanced for accepted rows, so this must
            // run after the step.
            return ShowWizardPrompt(surface, design, app.IllustrationTopic);
        case WizardIllustration::kBlank:
            PaintWizardArea(surface, true);
            // An empty string, unlike nullopt, tells the caller to empty Label1.
            return std::string();
        case WizardIllustration::kUnchanged:
            break;
    }
    // kUnchanged paints nothing and returns nullopt, so Label1 keeps its text.
    return std::nullopt;
}

}  // namespace tavix
