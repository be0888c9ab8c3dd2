#include "app/frm_about.h"

#include "app/app.h"
#include "app/meter_icon.h"
#include "app/program_info.h"

namespace tavix {

namespace {
const QString kArial = QStringLiteral("Arial");
const QString kTimes = QStringLiteral("Times New Roman");
constexpr std::int32_t kWhite = Rgb(255, 255, 255);
constexpr std::int32_t kBlue = Rgb(0, 0, 255);
}  // namespace

frmAbout::frmAbout(App& app, QWidget* over) : Screen(over), app_(app) {
    setObjectName(QStringLiteral("frmAbout"));
    // No control box: the box closes only through its button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Tavix - About"));
    UseFixedSize(8910, 5610);
    SetBackground(Rgb(232, 255, 255));
    SetUserCloseHandler([] { return false; });
    const AppState& state = app_.app();

    lblTitle =
        MakeLabel(this, QStringLiteral("lblTitle"), ToQString(state.ProgramName), Qt::AlignCenter);
    Place(lblTitle, 0, 0, 9000, 800);
    SetControlFont(lblTitle, ScreenFont::Sh(0.002f, kTimes, true));
    SetControlColors(lblTitle, kWhite, kBlue);

    Picture1 = MakeLabel(this, QStringLiteral("Picture1"), QString(), Qt::AlignCenter);
    Place(Picture1, 1600, 200, 710, 710);
    Picture1->setPixmap(MeterIcon(46));

    lblVersion = MakeLabel(this, QStringLiteral("lblVersion"), ToQString(state.VersionText),
                           Qt::AlignCenter);
    Place(lblVersion, 0, 720, 9000, 405);
    SetControlFont(lblVersion, ScreenFont::Sh(0.001f, kTimes, true));
    SetControlColors(lblVersion, kWhite, kBlue);

    lblMaker = MakeLabel(this, QStringLiteral("lblMaker"), QString::fromUtf8(kMakersLine),
                         Qt::AlignCenter);
    Place(lblMaker, 0, 1300, 9000, 400);
    SetControlFont(lblMaker, ScreenFont::Sh(0.0008f, kArial));

    Label1 =
        MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Design file:"), Qt::AlignCenter);
    Place(Label1, 360, 2200, 8175, 350);
    SetControlFont(Label1, ScreenFont::Sh(0.0008f, kArial));

    lblFilename = MakeLabel(this, QStringLiteral("lblFilename"), ToQString(state.DesignPath),
                            Qt::AlignHCenter | Qt::AlignTop);
    Place(lblFilename, 360, 2500, 8175, 600);
    SetControlFont(lblFilename, ScreenFont::Sh(0.0008f, kArial));

    cmdExit = new CommandButton(this, QStringLiteral("cmdExit"), QStringLiteral("Return to Tavix"));
    Place(cmdExit, 2880, 3500, 3255, 450);
    SetControlFont(cmdExit, ScreenFont::Sh(0.0008f, kArial, true));
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });

    lblCredits = MakeLabel(this, QStringLiteral("lblCredits"), ToQString(state.CreditsLine),
                           Qt::AlignCenter);
    Place(lblCredits, 360, 4300, 8175, 495);
    SetControlFont(lblCredits, ScreenFont::Sh(0.0008f, kArial));

    lblDate = MakeLabel(this, QStringLiteral("lblDate"), QString::fromUtf8(kPolishedLine),
                        Qt::AlignCenter);
    Place(lblDate, 360, 4900, 8175, 255);
    SetControlFont(lblDate, ScreenFont::Sh(0.0008f, kArial));

    cmdExit->setFocus();
}

void frmAbout::cmdExit_Click() {
    Unload();
}

}  // namespace tavix
