// The wizard's eighteen guided entries: one table row per entry (caption,
// controls, design variable, accepted range, the words that name it, what
// comes next) and the step that parses a row's box, tests it and stores it.
// Plain C++: the first wizard screen shows the rows and wires its "Enter"
// buttons to WizardStep.
//
// A row's range is told in one place: its bounds are the test, and its range
// text names those same bounds, in the refusal message and in the row's
// prompt (wizard_prompts.h) alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/design.h"

namespace tavix {

inline constexpr int kWizardRows = 18;

// Where a bound of an accepted range comes from: a fixed number, or a design
// value entered in an earlier row.
enum class WizardBoundSource { kFixed, kPlateWidth, kPlateHeight, kMajorTicmarkWidth };

struct WizardBound {
    WizardBoundSource source = WizardBoundSource::kFixed;
    float value = 0;        // the fixed number
    bool inclusive = true;  // false: "more than" / "less than"
    // The word the texts name a fixed bound by ("zero"); empty: its number.
    std::string_view word = {};
};

// How a range text writes a bound that is a design value: in a refusal
// message the short decimal form with its leading blank (" 75"); in a prompt
// the value's name and its number ("plate width (75)").
enum class WizardRangeForm { kMessage, kPrompt };

// What a row's entry is stored into.
enum class WizardTarget {
    kFloat,       // a single-precision design value (rows 1 to 16)
    kTicmarks,    // NumberOfTicmarks of scale 1, rounded (row 17)
    kMajorEvery,  // MajorTicmarksEvery and LabelsEvery of scale 1, rounded (row 18)
};

// What the illustration area shows after a step.
enum class WizardIllustration {
    kUnchanged,  // refused: nothing is repainted
    kPrompt,     // the area painted white and the prompt of the new topic drawn
    kBlank,      // the area painted white from the top of the screen, Label1 emptied
};

struct WizardRow {
    int number = 0;             // 1..18
    std::string_view caption;   // "Plate width, mm: "
    std::string_view box;       // entry box's name
    std::string_view button;    // "Enter" button's name
    std::string_view variable;  // the design variable, as named in the design
    WizardTarget target = WizardTarget::kFloat;
    float& (*value)(Design&) = nullptr;  // kFloat rows: the variable
    WizardBound low, high;
    // The range in words, with the bounds in braces: {low} and {high}, or
    // {low+1} and {high-1} for the whole numbers inside bounds that are not
    // themselves accepted ("{low} minimum to {high} maximum").
    std::string_view range;
    // The illustration topic (IllustrationTopic) whose prompt asks for this
    // row's entry; 0 for the rows that have no prompt.
    std::int16_t topic = 0;
    // After acceptance: kPrompt shows the next row's topic.
    WizardIllustration illustration = WizardIllustration::kPrompt;
    bool focusNext = false;  // the focus moves into the next row's box
};

// The eighteen rows, row k at index k - 1.
const std::array<WizardRow, kWizardRows>& WizardRows();
// The name of a row's caption label: "lbl" and the box's name after "txt".
std::string WizardCaptionLabel(const WizardRow& row);
// Row k (1..18); nullptr for any other number.
const WizardRow* WizardRowByNumber(int row);
// The row whose prompt has the illustration topic; nullptr for a topic
// without a row.
const WizardRow* WizardRowByTopic(int topic);

// The value of a bound on the design as it stands.
float WizardBoundValue(const WizardBound& bound, const Design& design);
// Whether v lies in the row's accepted range on the design as it stands.
bool WizardAccepts(const WizardRow& row, const Design& design, float v);
// The row's range text on the design as it stands: "20 minimum to 250
// maximum", "5 minimum to  75 maximum" (a message) or "5 minimum to plate
// width (75) maximum" (a prompt).
std::string WizardRangeText(const WizardRow& row, const Design& design, WizardRangeForm form);
// The row's refusal message on the design as it stands: "Please enter "
// and the range text.
std::string WizardRefusalMessage(const WizardRow& row, const Design& design);

struct WizardStepResult {
    bool accepted = false;
    // Refused: the message to show (OK button, the program's name as title);
    // the box is emptied and the focus stays in it.
    std::string message;
    // The row's box text afterwards: "" when refused, the stored value in the
    // short decimal form when accepted.
    std::string boxText;
    // Accepted: the row's "Enter" button is disabled, the next row (0: none)
    // is shown, the illustration is repainted as told, and the focus moves
    // into the next row's box when focusNext is set.
    int nextRow = 0;
    WizardIllustration illustration = WizardIllustration::kUnchanged;
    bool focusNext = false;
    bool showClosingNote = false;  // Label2 becomes visible (row 18)
};

// A click on row `row`'s "Enter" button with `boxText` in its box. Parses the
// text with ParseNumber (starting from the value the design holds, so a text
// of more than ten characters tests that value), tests the row's range and,
// only when the value is accepted, stores it and the row's extras:
//  - row 1: ScaleTitle of scale 1 becomes "Simple Scale";
//  - row 17: NumberOfTicmarks of scale 1 := v rounded half to even,
//    ScaleLeftEnd := 0, ScaleLength := that number;
//  - row 18: MajorTicmarksEvery and LabelsEvery of scale 1 := v rounded.
// Accepted rows 1 to 15 set app.IllustrationTopic to the next row's topic.
// A refused entry changes nothing in the design or the app state.
WizardStepResult WizardStep(Design& design, AppState& app, int row, std::string boxText);

// The closing note (Label2) shown once row 18 is accepted.
inline constexpr std::string_view kWizardClosingNote =
    "The fullscale value in units (volts, amps, etc.) has been temporarily set to be the same "
    "as the number of ticmarks. You may change this later. You now have a simple scale which "
    "can be added on to and edited upon return to the main part of the program. ";

}  // namespace tavix
