// The ohmmeter set-up screen: a scale type, a midscale resistance, and a
// list of up to 30 resistances (rows 0..29), each at the deflection the
// ohmmeter law gives it. The order of entry is kept by enabling: the
// midscale resistance first, then a resistance, "Compute deflection", then
// "Add to list" or "Ignore". Row labels and Maj/Min are edited in place; a
// click on a row's number removes the row. Preview and Accept write the list
// into the scale's table and mark the scale tabulated.
#pragma once

#include <optional>
#include <string>

#include "platform/controls.h"
#include "special/core/ohmmeter.h"
#include "special/setup_screen.h"
#include "special/setup_table.h"

namespace tavix {

class frmSetupOhmmeter : public SetupScreen, public SetupRows<kOhmLastListRow + 2, CommandButton> {
    Q_OBJECT
  public:
    explicit frmSetupOhmmeter(App& app);

    void Form_Load() override;

    void Option1_Click();
    void Option2_Click();
    void txtEnterMidscale_Change();
    void txtEnterResistance_Change();
    void cmdComputeDeflection_Click();
    void cmdAddToList_Click();
    void cmdIgnoreEntry_Click();
    // A click on row k's number: the row leaves the list.
    void Tic_Click(int k);
    void cmdPreview_Click();
    void cmdAccept_Click();
    void cmdIgnoreAndReturn_Click();

    // Controls for rows 0 to 30; the list takes rows 0 to 29.
    static constexpr int kRows = kOhmLastListRow + 2;

    Label* Label2 = nullptr;
    Label* lblWorking = nullptr;
    Frame* fraScaleType = nullptr;
    OptionButton* Option1 = nullptr;
    OptionButton* Option2 = nullptr;
    Label* lblEnterMidscale = nullptr;
    TextBox* txtEnterMidscale = nullptr;
    Label* lblEnterResistance = nullptr;
    TextBox* txtEnterResistance = nullptr;
    CommandButton* cmdComputeDeflection = nullptr;
    Label* lblResultingDeflection = nullptr;
    CommandButton* cmdAddToList = nullptr;
    CommandButton* cmdIgnoreEntry = nullptr;
    CommandButton* cmdPreview = nullptr;
    Label* lblClickToRemoveItem = nullptr;
    Label* lblRemoveLabel = nullptr;
    CommandButton* cmdAccept = nullptr;
    CommandButton* cmdIgnoreAndReturn = nullptr;

    Label* lblTic = nullptr;
    Label* lblDeflectionHeading = nullptr;
    Label* lblMajorMinor = nullptr;
    Label* lblLabel = nullptr;
    // The rows (SetupRows): Tic, buttons whose click removes the row; the
    // deflection DeflectLabel (named "lblDeflection(i)"); the major choice;
    // txtLabel.

    // What the screen holds below its controls.
    const OhmmeterScreen& State() const { return screen_; }

  private:
    // The rows' choices into the list (their labels follow each change).
    void ReadList();
    // The entry boxes into the state before a step, and the whole state
    // back into the controls after it.
    void ReadEntries();
    void ShowState();
    // Lays out and shows the headings and the rows of the list, and hides
    // the other rows.
    void LayoutOhmRows();
    void txtLabel_Change(int i);
    // Shows a step's message, if it has one, after the controls show its
    // state.
    void Answer(const std::optional<std::string>& message);

    OhmmeterScreen screen_;
};

}  // namespace tavix
