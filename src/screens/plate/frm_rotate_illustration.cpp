/*
 * Builds the label rotation picture page. The constructor lays everything out once: two picture
 * boxes filled by RotatePicture, one with horizontal labels and one with labels turned about the
 * bearing, each above its explanation, and a button that closes the page. Nothing here reads or
 * changes the App it is given.
 */
#include "screens/plate/frm_rotate_illustration.h"

#include "model/design.h"
#include "platform/screen_palette.h"
#include "screens/plate/plate_pictures.h"

namespace tavix {

frmRotateIllustration::frmRotateIllustration(App&) {
    setObjectName(QStringLiteral("frmRotateIllustration"));
    SetCaption(QStringLiteral("Tavix - Rotate illustration"));
    SetBackground(kScreenBackground);
    // Positions on this page are given in layout units as {left, top, width, height}, against this
    // fixed size.
    UseFixedSize(9765, 8415);
    const QString arial = QStringLiteral("Arial");
    SetLook({.font = ScreenFont::Sh(0.0008f, arial), .align = Qt::AlignLeft | Qt::AlignTop});

    Image1 = Add<PictureBox>("Image1", "", {1000, 960, 3195, 1980});
    // RotatePicture(false) sets label rotation "H" and an offset of 30, which is the flattened arc
    // the text under it describes.
    Image1->SetPicture(RotatePicture(false));
    Image2 = Add<PictureBox>("Image2", "", {5000, 960, 3195, 1980});
    // RotatePicture(true) sets rotation "B" and an offset of 0, the old-style arc about the
    // bearing.
    Image2->SetPicture(RotatePicture(true));
    Label1 = Add<Label>(
        "Label1",
        "This illustrates the result of setting the \"Label Rotate\" option to \"Horizontal\".  "
        "The ticmark labels are then all horizontal.   This is best used with the modern "
        "flattened arc design obtained by using a significant value for the \"Actual/Virtual "
        "offset\" entry.",
        {1000, 3120, 3135, 2175});
    Label2 = Add<Label>(
        "Label2",
        "This illustrates the result of setting the \"Label Rotate\" option to \"Bearing\".  "
        "The ticmark labels rotate about the pointer bearing. This is best used with the "
        "old-style arc which is obtained by using a value of zero for the \"Actual/Virtual "
        "offset\" entry.",
        {5000, 3120, 3135, 2175});
    Command1 = Add<CommandButton>(
        "Command1", "Return to the Design page", {3000, 6000, 3180, 500},
        {.font = ScreenFont::Sh(0.0008f, arial, true), .back = kToolButtonColor});
    // The click only unloads the page, so returning carries nothing back to the design screen.
    Command1->SetClickHandler([this] { Command1_Click(); });
}

void frmRotateIllustration::Command1_Click() {
    Unload();
}

}  // namespace tavix
