/*
 * Builds the exponent picture page. The constructor fills one picture box from ExponentPicture and
 * adds a return button whose click unloads the page. The page is opened modally over the scale
 * design screen.
 */
#include "screens/scales/frm_exponent.h"

#include "model/design.h"
#include "platform/screen_palette.h"
#include "screens/scales/scale_pictures.h"

namespace tavix {

frmExponent::frmExponent(App&) {
    setObjectName(QStringLiteral("frmExponent"));
    SetCaption(QStringLiteral("Tavix - Exponent illustration"));
    SetBackground(kScreenBackground);
    const QString arial = QStringLiteral("Arial");
    SetLook({.font = ScreenFont::Sh(0.0008f, arial, true)});
    Image1 = Add<PictureBox>("Image1", "", {2500, 1000, 7000, 4800});
    Image1->SetPicture(ExponentPicture());
    cmdReturn = Add<CommandButton>("cmdReturn", "Return to Scale design page",
                                   {4000, 6000, 3000, 400}, {.back = kToolButtonColor});
    // The scale screen opens this page with an empty callback, so nothing is redrawn when it
    // closes.
    cmdReturn->SetClickHandler([this] { cmdReturn_Click(); });
}

void frmExponent::cmdReturn_Click() {
    Unload();
}

}  // namespace tavix
