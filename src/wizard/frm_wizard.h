// The design wizard's first screen: eighteen guided entries that build the
// plate, the face style and one computed scale from nothing. Each row is a
// caption, a box and an "Enter" button; an accepted entry reveals the next
// row. The right half is the illustration: the sample plate with a red
// marker for the open row and its prompt above it. "Accept and go to Part 2"
// completes the design from whatever the boxes hold and opens the second
// screen; "Restart program" goes back to the opening screen.
//
// The rules (ranges, messages, what each row stores, the prompts and the
// completion) are the wizard's core (wizard/core); this screen shows the
// rows and wires its controls to them.
#pragma once

#include <array>
#include <memory>

#include "platform/controls.h"
#include "platform/screen.h"
#include "wizard/core/wizard_completion.h"
#include "wizard/core/wizard_entries.h"
#include "wizard/core/wizard_prompts.h"

namespace tavix {

class App;
class DrawingView;
class SurfaceWidget;

class frmWizard : public Screen {
    Q_OBJECT
  public:
    explicit frmWizard(App& app);
    ~frmWizard() override;

    // Lays the rows out with only row 1 in view and draws its prompt.
    void Form_Load() override;

    // Row k's "Enter" (k = 1 to 18): the entry is tested; refused, the
    // row's message is shown and the box emptied; accepted, it is stored,
    // the row is done and the next one opens with its prompt.
    void Enter_Click(int row);
    // "Accept and go to Part 2": the design completed from the boxes.
    void cmdAccept_Click();
    // "Restart program": back to the opening screen.
    void cmdExit_Click();

    // The rows' controls, row k at index k - 1 (named as the core's table:
    // lblPlateWidth, txtPlateWidth, cmdPlateWidth, ...).
    TextBox* Box(int row) const { return boxes_.at(row - 1); }
    CommandButton* EnterButton(int row) const { return buttons_.at(row - 1); }
    Label* Caption(int row) const { return captions_.at(row - 1); }

    Label* lblHeading = nullptr;
    Label* Label1 = nullptr;  // the prompt of the open row
    Label* Label2 = nullptr;  // the closing note, once row 18 is accepted
    CommandButton* cmdAccept = nullptr;
    CommandButton* cmdExit = nullptr;
    SurfaceWidget* picIllustration = nullptr;

  private:
    void ShowIllustration(WizardIllustration illustration);

    App& app_;
    std::array<Label*, kWizardRows> captions_{};
    std::array<TextBox*, kWizardRows> boxes_{};
    std::array<CommandButton*, kWizardRows> buttons_{};
    // What the illustration area shows now: the prompt of the illustration
    // topic, or (once rows 1 to 16 are done) nothing.
    WizardIllustration shown_ = WizardIllustration::kPrompt;
    // The illustration over the whole client area, under the controls; a
    // new size draws what it shows again.
    std::unique_ptr<DrawingView> illustration_;
};

}  // namespace tavix
