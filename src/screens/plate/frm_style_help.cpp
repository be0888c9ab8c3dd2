/*
 * Builds the plate style picture page. It shows the standard-style face and the quadrant-style
 * face from StylePicture, a bold caption under each, one explanation across both, and a button
 * that unloads the page. All layout happens in the constructor, and the page neither reads nor
 * writes the design.
 */
#include "screens/plate/frm_style_help.h"

#include "model/design.h"
#include "platform/screen_palette.h"
#include "screens/plate/plate_pictures.h"

namespace tavix {

frmStyleHelp::frmStyleHelp(App&) {
    setObjectName(QStringLiteral("frmStyleHelp"));
    SetCaption(QStringLiteral("Tavix - Style Help"));
    SetBackground(kScreenBackground);
    UseFixedSize(11760, 8415);
    const QString arial = QStringLiteral("Arial");
    // The bold font is shared by the two captions and the exit button, while the long explanation
    // uses the regular look set next.
    const ScreenFont bold = ScreenFont::Sh(0.0008f, arial, true);
    SetLook({.font = ScreenFont::Sh(0.0008f, arial), .align = Qt::AlignLeft | Qt::AlignTop});

    Image1 = Add<PictureBox>("Image1", "", {1500, 240, 3000, 2220});
    // StylePicture(false) draws the whole sample plate with a 2 mm margin.
    Image1->SetPicture(StylePicture(false));
    Image2 = Add<PictureBox>("Image2", "", {5000, 240, 3000, 2220});
    // StylePicture(true) crops the face to the part left of and just right of the bearing, and
    // frames it with its own outline.
    Image2->SetPicture(StylePicture(true));
    Label1 = Add<Label>("Label1",
                        "Clicking on the \"Standard\" button yields the standard style of scale.",
                        {1500, 2640, 3015, 1095}, {.font = bold});
    Label2 = Add<Label>("Label2",
                        "Clicking on the \"Quadrant\" button yields the quadrant style of scale.",
                        {5000, 2640, 3015, 1095}, {.font = bold});
    Label3 = Add<Label>(
        "Label3",
        "In each case, horizontal positioning of the scale labels is determined by the program "
        "while vertical positioning is adjustable by the user; use \"Bottom to title\" on the "
        "Scale design page.  The mounting holes are not shown for the Quadrant style. For "
        "Quadrant style, \"Pointer deflection\" should be set to 90; \"Actual/Virtual offset\" "
        "should be set to 0.",
        {1500, 3480, 6615, 1815});
    cmdExit = Add<CommandButton>("cmdExit", "Return to the Design page", {3000, 5400, 3200, 500},
                                 {.font = bold, .back = kToolButtonColor});
    // The click only unloads the page.
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });
}

void frmStyleHelp::cmdExit_Click() {
    Unload();
}

}  // namespace tavix
