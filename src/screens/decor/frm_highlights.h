// The highlight screen: the design's ten coloured highlight bands. A band
// runs along the scales from a start to a stop in percent of the full
// pointer deflection, at a height above the plate bottom ("Bottom mm:"),
// with a thickness and a colour. Beside the fields a reference list shows
// every ticmark of every scale with its deflection in percent, so that a
// band can be set on ticmarks. Every change goes into the design at once and
// the face is redrawn.
//
// A band whose stop is 0 is no band: the screen moves the bands in use down
// over such entries each time it opens. No band is chosen when the screen
// opens; the fields stay disabled until one is.
//
// The thickness is stepped in tenths of a millimetre through a hidden box
// holding ten times the thickness. A limited value is written back into its
// box at once when the program or a spinner wrote it, and when the entry is
// finished when the user typed it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "platform/controls.h"
#include "platform/screen.h"
#include "shell/command_row.h"
#include "shell/face_view.h"

namespace tavix {

class App;

class frmHighlights : public Screen, public RowButtonNames {
    Q_OBJECT
  public:
    explicit frmHighlights(App& app);
    ~frmHighlights() override;

    // The opening routine.
    void Form_Load() override;

    void FillTicReferenceList();
    void LoadHighlightFields();
    void DrawDesign();

    // The band button of band k (1 to 10).
    OptionButton* BandButton(int k) const;
    void BandButton_Click(int k);

    void txtStart1_Change();
    void txtStop1_Change();
    void txtCeiling1_Change();
    void txtLength1_Change();
    void txtLength10_Change();
    void txtLength1_EntryFinished();
    void cmdGetColor_Click();

    // The command row: cmdOpen to cmdExit (RowButtonNames).

    Label* lblHeading = nullptr;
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
    Label* lblStart = nullptr;
    TextBox* txtStart1 = nullptr;
    UpDown* UpDown1 = nullptr;
    Label* lblStop = nullptr;
    TextBox* txtStop1 = nullptr;
    UpDown* UpDown2 = nullptr;
    Label* lblBottom = nullptr;
    TextBox* txtCeiling1 = nullptr;
    UpDown* UpDown3 = nullptr;
    Label* lblHeight = nullptr;
    TextBox* txtLength1 = nullptr;
    UpDown* UpDown4 = nullptr;
    TextBox* txtLength10 = nullptr;  // hidden: the thickness in tenths
    CommandButton* cmdGetColor = nullptr;
    Label* lblListBox = nullptr;
    ListBox* lstTicsData = nullptr;
    Label* lblNote = nullptr;
    Label* lblRemove = nullptr;

    CommandRow& Row() { return *row_; }
    int Drawings() const { return face_->Drawings(); }

  private:
    // A limit of an entry field and the text written into the box on it.
    struct Limit {
        float value = 0;
        const char* text = "";
    };
    struct Limits {
        std::optional<Limit> above;  // applied first
        std::optional<Limit> below;
    };
    static const Limits kStartLimits;
    static const Limits kStopLimits;
    static const Limits kCeilingLimits;
    static const Limits kThicknessLimits;
    // The value a box's text gives within the limits, and the limit's text
    // when one applied.
    static std::pair<float, const char*> Held(const TextBox* box, const Limits& limits);
    // Stores what the box holds, within the limits; a limit is written back
    // at once when the program wrote the box.
    void StoreHeld(TextBox* box, float& value, const Limits& limits);
    // Writes the limit back into a box whose entry the user finished.
    static void FinishHeld(TextBox* box, const Limits& limits);
    void CaptionFromPath();
    void ColourButtons();
    // The band edited: CurrentHighlight, entry 0 when none is chosen.
    HighlightBand& Band();

    App& app_;
    std::unique_ptr<CommandRow> row_;
    std::unique_ptr<FaceView> face_;
    std::array<OptionButton*, 11> bandButtons_{};  // 1 to 10
    // Set while the hidden tenths box follows what the user types.
    bool following_ = false;
};

}  // namespace tavix
