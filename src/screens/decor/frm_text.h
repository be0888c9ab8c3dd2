// The text screen: the ten free texts of the plate. For the text chosen with
// the numbered buttons the user types the text, its distance from the
// plate's left edge and from the plate bottom and its size relative to the
// label font, and picks its colour and its font; the face is redrawn after
// every change with the texts in place.
//
// The texts are edited in a working copy (the face view's own), which goes
// into the design when the screen is left through its command row (Open
// excepted: it replaces the design) or its close box; the font of a text
// goes into the design at once.
//
// Filling the screen is editing it: choosing a text writes its values into
// the boxes, which runs the same handlers as the user's typing. The left
// distance (at least -100) and the relative size (at most 8) are limited
// entries (platform/limited_entry.h), so that any number can be typed key by
// key.
#pragma once

#include <array>

#include "platform/controls.h"
#include "platform/limited_entry.h"
#include "shell/design_screen.h"

namespace tavix {

class App;

class frmText : public DesignScreen {
    Q_OBJECT
  public:
    explicit frmText(App& app);
    ~frmText() override;

    // The opening routine.
    void Form_Load() override;

    // Puts the working copy into the design.
    void CommitTexts();
    // Fills the boxes from the current text.
    void LoadTextFields();
    // Shows the width the current text prints at, in millimetres.
    void UpdateTextWidthLabel();
    // Redraws the face and colours the text buttons.
    void DrawDesign();

    // The text button of text k (1 to 10).
    OptionButton* TextButton(int k) const;
    void TextButton_Click(int k);

    void txtText_Change();
    void txtLeftToText_Change();
    void txtBottomToText_Change();
    void txtRelSize_Change();
    void txtRelSizeUpDown_Change();
    void cmdGetColor_Click();
    void cmdGetTextFont_Click();

    // The command row: cmdOpen to cmdExit (RowButtonNames); the heading
    // lblHeading (DesignScreen).

    Frame* fraTextNumber = nullptr;
    Label* Label1 = nullptr;
    OptionButton* Option1 = nullptr;
    OptionButton* Option2 = nullptr;
    OptionButton* Option3 = nullptr;
    OptionButton* Option4 = nullptr;
    OptionButton* Option5 = nullptr;
    OptionButton* Option6 = nullptr;
    OptionButton* Option7 = nullptr;
    OptionButton* Option8 = nullptr;
    OptionButton* Option9 = nullptr;
    OptionButton* Option10 = nullptr;

    Label* lblText = nullptr;
    TextBox* txtText = nullptr;
    Label* lblTextWidthmm = nullptr;
    Label* lblLeftToText = nullptr;
    TextBox* txtLeftToText = nullptr;
    UpDown* UpDown1 = nullptr;
    Label* lblBottomToText = nullptr;
    TextBox* txtBottomToText = nullptr;
    UpDown* UpDown2 = nullptr;
    Label* lblRelSize = nullptr;
    TextBox* txtRelSize = nullptr;
    TextBox* txtRelSizeUpDown = nullptr;  // hidden: ten times the relative size
    UpDown* UpDown3 = nullptr;            // hidden
    CommandButton* cmdGetColor = nullptr;
    CommandButton* cmdGetTextFont = nullptr;
    Label* lblShowTextFont = nullptr;
    CommandButton* cmdCenterText = nullptr;  // hidden

    // The text being edited, 1 to 10.
    int CurrentText() const { return current_; }

  private:
    std::array<OptionButton*, 11> textButtons_{};  // 1 to 10
    int current_ = 1;
    // The left distance, held at -100, and the relative size, held at 8.
    LimitedEntry left_;
    LimitedEntry size_;
    // Carries the relative size from the hidden relay box to the visible one.
    float relay_ = 0;
};

}  // namespace tavix
