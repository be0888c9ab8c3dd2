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
// holding ten times the thickness. The boxes are limited entries
// (platform/limited_entry.h); a finished thickness shows the value stored.
#pragma once

#include <array>

#include "platform/controls.h"
#include "platform/limited_entry.h"
#include "shell/design_screen.h"

namespace tavix {

class App;

class frmHighlights : public DesignScreen {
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
    void cmdGetColor_Click();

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
    std::array<Label*, 4> lblListBox{};  // the list's column titles, a word each
    ListBox* lstTicsData = nullptr;
    Label* lblNote = nullptr;
    Label* lblRemove = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Puts each of the list's column titles over its column, for the
    // window's present size.
    void PlaceListTitles();
    void ColourButtons();
    // The band edited: CurrentHighlight, entry 0 when none is chosen.
    HighlightBand& Band();

    std::array<OptionButton*, 11> bandButtons_{};  // 1 to 10
    LimitedEntry start_;
    LimitedEntry stop_;
    LimitedEntry ceiling_;
    LimitedEntry thickness_;
    // Set while the hidden tenths box follows what the user types.
    bool following_ = false;
};

}  // namespace tavix
