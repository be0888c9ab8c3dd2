/*
 * Builds the modal help page for ticmark selection. The constructor sets the caption, background
 * and a centred, top-aligned look, then walks a table of five examples: each gets a picture box
 * filled with TicsHelpPicture of its place in the table and a caption label just below it. A
 * single button leads back, and its click only unloads the page.
 */
#include "screens/scales/frm_tics_help.h"

#include "model/design.h"
#include "platform/screen_palette.h"
#include "screens/scales/scale_pictures.h"

namespace tavix {

frmTicsHelp::frmTicsHelp(App&) {
    setObjectName(QStringLiteral("frmTicsHelp"));
    SetCaption(QStringLiteral("Tavix - Tics Help"));
    SetBackground(kScreenBackground);
    const QString arial = QStringLiteral("Arial");
    SetLook(
        {.font = ScreenFont::Sh(0.0008f, arial, true), .align = Qt::AlignHCenter | Qt::AlignTop});

    // Three pictures in the top row, two below, each with its caption under
    // it; the button between the rows.
    struct Example {
        PictureBox** image;
        const char* imageName;
        Label** label;
        const char* labelName;
        const char* caption;
        float left;
        float top;
        float height;
    };
    const Example examples[] = {
        {&Image1, "Image1", &Label1, "Label1",
         "A scale with its exponent set to 1; all ticmarks are used.", 300, 200, 3400},
        {&Image2, "Image2", &Label2, "Label2",
         "That scale with exponent set to 2, enlarged to show the crowded region at the left end",
         4200, 200, 3400},
        {&Image3, "Image3", &Label5, "Label5",
         "Now some ticmarks and a label have been deleted to clarify that left end.", 8100, 200,
         3400},
        {&Image4, "Image4", &Label3, "Label3", "An ordinary linear scale", 300, 5650, 2600},
        {&Image5, "Image5", &Label4, "Label4",
         "That scale with some ticmarks removed for a cleaner appearance", 4200, 5650, 2600},
    };
    // k follows table order, so the nth entry always shows TicsHelpPicture(n); reordering the
    // table moves pictures under other captions.
    int k = 1;
    for (const Example& e : examples) {
        *e.image = Add<PictureBox>(e.imageName, "", {e.left, e.top, 3600, e.height});
        (*e.image)->SetPicture(TicsHelpPicture(k++));
        *e.label = Add<Label>(e.labelName, e.caption, {e.left, e.top + e.height + 50, 3600, 650});
    }
    // At top 5200 the button sits in the gap between the top captions, which end at 3650 + 650 =
    // 4300, and the bottom pictures at 5650.
    cmdExit = Add<CommandButton>("cmdExit", "Return to the Design page", {5000, 5200, 3000, 330},
                                 {.back = kToolButtonColor});
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });
}

void frmTicsHelp::cmdExit_Click() {
    Unload();
}

}  // namespace tavix
