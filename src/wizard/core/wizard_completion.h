// The wizard's completion: what "Accept and go to Part 2" makes of the
// eighteen entry boxes. Plain C++.
#pragma once

#include <array>
#include <string>

#include "model/design.h"
#include "wizard/core/wizard_entries.h"

namespace tavix {

// The texts of the eighteen entry boxes, row k at index k - 1.
using WizardBoxTexts = std::array<std::string, kWizardRows>;

// Turns whatever stands in the boxes into a complete one-scale design:
//  1. every box is converted again with ParseNumber into its design variable
//     (rows 17 and 18 rounded half to even); a text of more than ten
//     characters leaves the variable as it was, an empty box gives 0;
//  2. the defaults and the fixed look, in order: arc width (0 or less: 1),
//     aspect ratio (0: 0.75), bearing (0: 5), ceiling of scale 1 (0: 35),
//     mounting holes (0: 10), title height of scale 1 (0: 25), arcs "Y",
//     major tics every (0: 5), label spacing (0: 6), major tic length (0: 3),
//     major tic width (0: 4), minor tic length (0: 2, at most the major),
//     minor tic width (0: 2, at most the major), hole separation (0: 20),
//     ticmarks of scale 1 (0 or less: 50), number of scales (0 or less: 1),
//     white plate, plate height (0 or less: 50), Standard style, plate width
//     (0 or less: 75), pointer deflection (below 0.1: 90), labels "Y",
//     horizontal labels, the scale's title "Wizard Title", font size (0 or
//     less: 8);
//  3. every value re-read from a box is held to the range its row accepts
//     (a bound the row excludes holds to the nearest whole number inside it:
//     a ceiling or title height of 0 or less becomes 1 mm, a label spacing
//     of -100 or less -99 mm; the two whole-number rows hold to what their
//     rows can store, 1 to 101 ticmarks and 1 to 21 for the major spacing);
//  4. the scale's length becomes its number of ticmarks, and a label spacing
//     (LabelsEvery) of scale 1 of 0 or less takes the major spacing.
// The caller then shows the second wizard screen.
void ApplyWizardDefaults(Design& design, const WizardBoxTexts& boxes);

}  // namespace tavix
