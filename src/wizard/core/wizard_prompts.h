// The first wizard screen's illustration: the sample plate (the wizard
// variant of the one sample-plate routine) with a red marker for the open
// row's dimension, and the prompt text above it. Plain C++: draws through
// the abstract Surface; the screen puts the returned prompt into Label1.
#pragma once

#include <optional>
#include <string>

#include "model/design.h"
#include "render/surface.h"
#include "wizard/core/wizard_entries.h"

namespace tavix {

// The illustration area, painted white before every picture; after rows 16
// to 18 from the top of the screen so that the heading's band turns white
// too.
inline constexpr float kWizardAreaLeft = 5500;
inline constexpr float kWizardAreaTop = 1000;
inline constexpr float kWizardAreaTopFromHeading = 10;
inline constexpr float kWizardAreaRight = 11900;
inline constexpr float kWizardAreaBottom = 8900;

// The line width and font size the prompt's marks are drawn with.
inline constexpr int kWizardMarkLineWidth = 3;
inline constexpr float kWizardPromptFontSize = 14;

// The prompt of an illustration topic: what to measure and the range its
// row accepts (WizardRangeText, with the plate values that bound it), and
// for topics 7, 23 and 24 a typical value from the plate height; nullopt for
// a topic without a prompt (Label1 then stays as it is).
std::optional<std::string> WizardPromptText(const Design& design, int topic);

// Draws the wizard's sample plate, then the red marker of `topic` (extension
// lines and arrows, for the pointer deflection an arc and the pointer at both
// ends of its swing), and returns the prompt (WizardPromptText). The caller
// paints the area white first (PaintWizardArea). Leaves the surface at line
// width 3, font size 14, foreground red.
std::optional<std::string> ShowWizardPrompt(Surface& surface, const Design& design, int topic);

// Paints the illustration area white: from y 1000, or with fromTop from y 10.
void PaintWizardArea(Surface& surface, bool fromTop = false);

// The screen's opening picture: the area painted white, IllustrationTopic
// set to 1 (plate width) and its prompt drawn. Returns Label1's text.
std::string OpenWizardIllustration(Surface& surface, const Design& design, AppState& app);

// The picture after a step (WizardStepResult::illustration): kPrompt paints
// the area and shows the prompt of app.IllustrationTopic; kBlank paints the
// area from the top and empties Label1; kUnchanged does nothing. Returns
// Label1's new text, or nullopt when it stays as it is.
std::optional<std::string> ShowWizardStepIllustration(Surface& surface, const Design& design,
                                                      const AppState& app,
                                                      WizardIllustration illustration);

}  // namespace tavix
