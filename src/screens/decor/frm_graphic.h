// The graphic screen: the one picture a design can place on the plate. The
// user picks a picture file or removes the picture, and sets its width and
// height and the place of its top-left corner (from the plate's left edge,
// and the height of its top edge above the plate bottom) in millimetres.
// Every entry goes straight into the design and the face is redrawn.
//
// Each visible box has a relay box beside it that its spinner steps (white
// on the screen's background, so that it does not show): the relay passes
// the value on to the visible box, whose handler stores it and draws. A
// width or height is held between 2 and 180 mm; the limit is written back
// into the boxes at once when the program or a spinner wrote them. What the
// user types stays as typed until the entry is finished; then the box shows
// the value stored, in the short form (" 30" for "30k" or "30").
//
// The picture's path is stored as chosen. Cancel in the picture dialog
// changes nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/screen.h"
#include "shell/command_row.h"
#include "shell/face_view.h"

namespace tavix {

class App;

// The picture dialog's filter (upper- and lower-case names match alike).
inline constexpr const char* kGraphicFilter =
    "Graphic files (.bmp, .gif, .ico, .jpg)|*.JPG;*.GIF;*.BMP;*.ICO";
inline constexpr const char* kNoGraphicText = "(No graphic currently selected)";

class frmGraphic : public Screen, public RowButtonNames {
    Q_OBJECT
  public:
    explicit frmGraphic(App& app);
    ~frmGraphic() override;

    // The opening routine.
    void Form_Load() override;
    void DrawDesign();

    void txtGraphicWidth_Change();
    void txtGraphicWidthUpDown_Change();
    void txtGraphicHeight_Change();
    void txtGraphicHeightUpDown_Change();
    void txtLeftToImage_Change();
    void txtLeftToImageUpDown_Change();
    void txtBottomToImage_Change();
    void txtBottomToImageUpDown_Change();
    void cmdGetGraphic_Click();
    void cmdRemoveGraphic_Click();

    // The command row: cmdOpen to cmdExit (RowButtonNames).

    Label* lblHeading = nullptr;
    Label* lblGraphicWidth = nullptr;
    TextBox* txtGraphicWidth = nullptr;
    UpDown* UpDown1 = nullptr;
    TextBox* txtGraphicWidthUpDown = nullptr;
    Label* lblGraphicHeight = nullptr;
    TextBox* txtGraphicHeight = nullptr;
    UpDown* UpDown2 = nullptr;
    TextBox* txtGraphicHeightUpDown = nullptr;
    Label* lblLeftToGraphic = nullptr;
    TextBox* txtLeftToImage = nullptr;
    UpDown* UpDown3 = nullptr;
    TextBox* txtLeftToImageUpDown = nullptr;
    Label* lblBottomToGraphic = nullptr;
    TextBox* txtBottomToImage = nullptr;
    UpDown* UpDown4 = nullptr;
    TextBox* txtBottomToImageUpDown = nullptr;
    CommandButton* cmdGetGraphic = nullptr;
    Label* lblGraphicName = nullptr;
    CommandButton* cmdRemoveGraphic = nullptr;

    CommandRow& Row() { return *row_; }
    int Drawings() const { return face_->Drawings(); }

  private:
    // One millimetre field: the visible box, its relay, and the design value.
    struct Field {
        TextBox* box = nullptr;
        TextBox* relay = nullptr;
        float* value = nullptr;
        bool limited = false;  // held between 2 and 180
    };
    void CaptionFromPath();
    float Held(const Field& field, float value) const;
    void BoxChanged(const Field& field);
    void BoxEntryFinished(const Field& field);
    void RelayChanged(const Field& field);
    void WriteBoxes();
    Field WidthField();
    Field HeightField();
    Field LeftField();
    Field BottomField();

    App& app_;
    std::unique_ptr<CommandRow> row_;
    std::unique_ptr<FaceView> face_;
    std::string pictureDialogName_;
    // Set while a relay box follows what the user types into its visible box.
    bool following_ = false;
};

}  // namespace tavix
