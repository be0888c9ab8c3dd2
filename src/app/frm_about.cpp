#include "app/frm_about.h"

#include "app/meter_icon.h"
#include "app/program_info.h"
#include "platform/screen_palette.h"
#include "shell/app.h"

namespace tavix {

namespace {
const QString kTimes = QStringLiteral("Times New Roman");
}  // namespace

frmAbout::frmAbout(App& app) : app_(app) {
    setObjectName(QStringLiteral("frmAbout"));
    // No control box: the box closes only through its button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    SetCaption(QStringLiteral("Tavix - About"));
    UseFixedSize(8910, 5610);
    SetBackground(Rgb(232, 255, 255));
    SetUserCloseHandler([] { return false; });
    SetLook({.font = ScreenFont::Sh(0.0008f, kArial), .align = Qt::AlignCenter});

    lblTitle =
        Add<Label>("lblTitle", "", {0, 0, 8910, 800},
                   {.font = ScreenFont::Sh(0.002f, kTimes, true), .fore = kWhite, .back = kBlue});
    Picture1 = Add<Label>("Picture1", "", {1600, 45, 710, 710});
    Picture1->setPixmap(MeterIcon(46));
    lblVersion =
        Add<Label>("lblVersion", "", {0, 800, 8910, 405},
                   {.font = ScreenFont::Sh(0.001f, kTimes, true), .fore = kWhite, .back = kBlue});
    lblMaker = Add<Label>("lblMaker", QString::fromUtf8(kMakersLine), {0, 1300, 8910, 400});
    Label1 = Add<Label>("Label1", "Design file:", {360, 2200, 8175, 350});
    lblFilename = Add<Label>("lblFilename", "", {360, 2500, 8175, 600},
                             {.align = Qt::AlignHCenter | Qt::AlignTop});
    cmdExit = Add<CommandButton>("cmdExit", "Return to Tavix", {2880, 3500, 3255, 450},
                                 {.font = ScreenFont::Sh(0.0008f, kArial, true)});
    lblCredits = Add<Label>("lblCredits", "", {360, 4300, 8175, 495});
    lblDate = Add<Label>("lblDate", QString::fromUtf8(kPolishedLine), {360, 4900, 8175, 255});

    cmdExit->SetClickHandler([this] { cmdExit_Click(); });
    cmdExit->setFocus();
}

void frmAbout::Form_Load() {
    const AppState& state = app_.app();
    lblTitle->SetText(state.ProgramName);
    lblVersion->SetText(state.VersionText);
    lblFilename->SetText(state.DesignPath);
    lblCredits->SetText(state.CreditsLine);
}

void frmAbout::cmdExit_Click() {
    Unload();
}

}  // namespace tavix
