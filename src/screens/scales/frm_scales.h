// The scale design screen: the fields of one scale at a time (the scale
// buttons choose it), the face drawn live on the left, the scale's colour,
// the print choices, and the ways to the ticmark selection, the special-scale
// menu, the mirror and the two picture pages.
//
// Filling the screen is editing it: the opening and the scale buttons write
// every box with NumberFieldText and select the option buttons, which runs
// the same handlers as the user's typing and clicking, so every value shown
// has passed its field's parse and limits and is stored before the screen
// is shown. Every change stores into the design at once and redraws; the
// number boxes are limited entries (platform/limited_entry.h).
#pragma once

#include <array>

#include "model/design.h"
#include "platform/controls.h"
#include "platform/limited_entry.h"
#include "shell/design_screen.h"

namespace tavix {

class App;

class frmScales : public DesignScreen {
    Q_OBJECT
  public:
    explicit frmScales(App& app);
    ~frmScales() override;

    // The opening routine.
    void Form_Load() override;

    // Enables the computed-scale fields, or disables the exponent controls of
    // a tabulated scale, by the sign of the current scale's colour.
    void UpdateScaleFieldState();
    // Redraws the face and sets the captions that name the current scale.
    void DrawDesign();

    // The scale button of scale k (1 to 10).
    OptionButton* ScaleButton(int k) const;
    void ScaleButton_Click(int k);

    // Change handlers of the boxes.
    void txtScaleTitle_Change();
    void txtScaleLeftEnd_Change();
    void txtScaleLength_Change();
    void txtBottomToTitle_Change();
    void txtBottomToScaleCeiling_Change();
    void txtNumberOfTics_Change();
    void txtMajorTicsEveryHowMany_Change();
    void txtLabelsEveryHowMany_Change();
    void txtLinearityExponent_Change();
    void txtLinearityTimes10_Change();
    void txtRelFontsize_Change();
    void txtRelFontSizeUpDown_Change();
    void txtTicmarksStart_Change();
    void txtTicmarksStop_Change();
    void txtOffset_Change();
    // A finished entry shows an emptied title as one blank.
    void txtScaleTitle_EntryFinished();

    // Option buttons and tools.
    void Option7_Click();
    void Option8_Click();
    void Option9_Click();
    void Option10_Click();
    void cmdGetColor_Click();
    void cmddBsetup_Click();
    void cmdSelectTics_Click();
    void cmdSelectTicsHelp_Click();
    void cmdLinearityExponent_Click();
    void cmdMirror_Click();

    // The command row: cmdOpen to cmdExit (RowButtonNames); the heading
    // lblHeading (DesignScreen).

    // The scale selector: Option1 to Option6 are scales 1 to 6, Option11 to
    // Option14 scales 7 to 10.
    Frame* fraScaleNumber = nullptr;
    Label* Label1 = nullptr;
    OptionButton* Option1 = nullptr;
    OptionButton* Option2 = nullptr;
    OptionButton* Option3 = nullptr;
    OptionButton* Option4 = nullptr;
    OptionButton* Option5 = nullptr;
    OptionButton* Option6 = nullptr;
    OptionButton* Option11 = nullptr;
    OptionButton* Option12 = nullptr;
    OptionButton* Option13 = nullptr;
    OptionButton* Option14 = nullptr;

    // Fields.
    Label* lblScaleTitle = nullptr;
    TextBox* txtScaleTitle = nullptr;
    Label* lblScaleLeftEnd = nullptr;
    TextBox* txtScaleLeftEnd = nullptr;
    Label* lblScaleLength = nullptr;
    TextBox* txtScaleLength = nullptr;
    Label* lblBottomToTitle = nullptr;
    TextBox* txtBottomToTitle = nullptr;
    UpDown* UpDown1 = nullptr;
    Label* lblBottomToScaleCeiling = nullptr;
    TextBox* txtBottomToScaleCeiling = nullptr;
    UpDown* UpDown2 = nullptr;
    Label* lblRelFontsize = nullptr;
    TextBox* txtRelFontsize = nullptr;
    UpDown* UpDown6 = nullptr;
    TextBox* txtRelFontSizeUpDown = nullptr;  // the relative size times 10
    Label* lblTicmarksStart = nullptr;
    TextBox* txtTicmarksStart = nullptr;
    Label* lblStartNote = nullptr;
    Label* lblTicmarksStop = nullptr;
    TextBox* txtTicmarksStop = nullptr;
    Label* lblStopNote = nullptr;
    Label* lblNumberOfTics = nullptr;
    TextBox* txtNumberOfTics = nullptr;
    UpDown* UpDown3 = nullptr;
    Label* lblMajorTicsEveryHowMany = nullptr;
    TextBox* txtMajorTicsEveryHowMany = nullptr;
    UpDown* UpDown4 = nullptr;
    Label* lblLabelsEveryHowMany = nullptr;
    TextBox* txtLabelsEveryHowMany = nullptr;
    UpDown* UpDown5 = nullptr;
    Label* lblLinearityExponent = nullptr;
    TextBox* txtLinearityExponent = nullptr;
    UpDown* UpDown8 = nullptr;
    TextBox* txtLinearityTimes10 = nullptr;  // the exponent times 100
    CommandButton* cmdLinearityExponent = nullptr;
    Label* lblLinearityNote = nullptr;
    Label* lblOffset = nullptr;
    TextBox* txtOffset = nullptr;
    UpDown* UpDown7 = nullptr;

    // Option frames and tools.
    Frame* fraPrintArcs = nullptr;
    OptionButton* Option9 = nullptr;   // arcs "Yes"
    OptionButton* Option10 = nullptr;  // arcs "No"
    Frame* fraPrintTics = nullptr;
    OptionButton* Option7 = nullptr;  // ticmarks and arc of this scale "Yes"
    OptionButton* Option8 = nullptr;  // "No"
    CommandButton* cmdGetColor = nullptr;
    CommandButton* cmddBsetup = nullptr;
    CommandButton* cmdSelectTics = nullptr;
    CommandButton* cmdSelectTicsHelp = nullptr;
    CommandButton* cmdMirror = nullptr;

  private:
    void ShowScaleCaptions();
    void FollowInBuddy(TextBox* buddy, float value);
    // The current scale, 1 to 10, and its fields.
    int Current() const;
    ScaleSpec& Scale() const;

    std::array<OptionButton*, 11> scaleButtons_{};  // 1 to 10
    bool followingInBuddy_ = false;
    // The boxes held to their limits, of the current scale (the offset: of
    // the plate).
    LimitedEntry leftEnd_;
    LimitedEntry length_;
    LimitedEntry bottomToTitle_;
    LimitedEntry bottomToCeiling_;
    LimitedCount ticmarks_;
    LimitedCount majorEvery_;
    LimitedCount labelsEvery_;
    LimitedEntry exponent_;
    LimitedEntry relativeSize_;
    LimitedEntry ticmarksStart_;
    LimitedEntry ticmarksStop_;
    LimitedEntry offset_;
};

}  // namespace tavix
