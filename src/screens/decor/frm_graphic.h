// The graphic screen: the one picture a design can place on the plate. The
// user picks a picture file or removes the picture, and sets its width and
// height and the place of its top-left corner (from the plate's left edge,
// and the height of its top edge above the plate bottom) in millimetres.
// Every entry goes straight into the design and the face is redrawn.
//
// Each visible box has a relay box beside it that its spinner steps (white
// on the screen's background, so that it does not show): the relay passes
// the value on to the visible box, whose handler stores it and draws. The
// boxes are limited entries (platform/limited_entry.h): a width or height is
// held between 2 and 180 mm, the limit passed back into the boxes through
// the relay at once when the program or a spinner wrote them. What the user
// types stays as typed until the entry is finished; then the box shows the
// value stored, in the short form (" 30" for "30k" or "30").
//
// The picture's path is stored as chosen. Cancel in the picture dialog
// changes nothing.
#pragma once

#include <string>

#include "platform/controls.h"
#include "platform/limited_entry.h"
#include "shell/design_screen.h"

namespace tavix {

class App;

// The picture dialog's filter (upper- and lower-case names match alike).
inline constexpr const char* kGraphicFilter =
    "Graphic files (.bmp, .gif, .ico, .jpg)|*.JPG;*.GIF;*.BMP;*.ICO";
inline constexpr const char* kNoGraphicText = "(No graphic currently selected)";

class frmGraphic : public DesignScreen {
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

    // The command row: cmdOpen to cmdExit (RowButtonNames); the heading
    // lblHeading (DesignScreen).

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

  private:
    // One millimetre field: the visible box, a limited entry of the design's
    // value, and the relay its spinner steps.
    struct Field {
        LimitedEntry entry;
        TextBox* relay = nullptr;
    };
    void BoxChanged(const Field& field);
    void RelayChanged(const Field& field);
    void WriteBoxes();

    Field width_;
    Field height_;
    Field left_;
    Field bottom_;
    std::string pictureDialogName_;
    // Set while a relay box follows what the user types into its visible box.
    bool following_ = false;
};

}  // namespace tavix
