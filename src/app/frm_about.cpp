#include "app/frm_about.h"

#include <QFontMetrics>

#include <algorithm>

#include "app/meter_icon.h"
#include "app/program_info.h"
#include "platform/screen_palette.h"
#include "shell/app.h"

namespace tavix {

namespace {
const QString kTimes = QStringLiteral("Times New Roman");

// The box, and the places of the design file's name and of the controls
// below it, in twips.
constexpr float kWidth = 8910;
constexpr float kHeight = 5610;
constexpr QRectF kFileName{360, 2500, 8175, 600};
constexpr QRectF kExit{2880, 3500, 3255, 450};
constexpr QRectF kCredits{360, 4300, 8175, 495};
constexpr QRectF kDate{360, 4900, 8175, 255};
// How far down the name's lines may reach before the controls below move:
// 300 above the button, a gap the box keeps whatever the name's length.
constexpr float kFileNameFoot = 3200;
}  // namespace

frmAbout::frmAbout(App& app) : app_(app) {
    setObjectName(QStringLiteral("frmAbout"));
    // No control box: the box closes only through its button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    SetCaption(QStringLiteral("Tavix - About"));
    UseFixedSize(kWidth, kHeight);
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
    lblFilename =
        Add<Label>("lblFilename", "", kFileName, {.align = Qt::AlignHCenter | Qt::AlignTop});
    cmdExit = Add<CommandButton>("cmdExit", "Return to Tavix", kExit,
                                 {.font = ScreenFont::Sh(0.0008f, kArial, true)});
    lblCredits = Add<Label>("lblCredits", "", kCredits);
    lblDate = Add<Label>("lblDate", QString::fromUtf8(kPolishedLine), kDate);

    cmdExit->SetClickHandler([this] { cmdExit_Click(); });
    cmdExit->setFocus();
}

void frmAbout::Form_Load() {
    const AppState& state = app_.app();
    lblTitle->SetText(state.ProgramName);
    lblVersion->SetText(state.VersionText);
    ShowFileName(ToQString(state.DesignPath));
    lblCredits->SetText(state.CreditsLine);
}

void frmAbout::ShowFileName(const QString& path) {
    // Whole, as plain text, on more lines where it is long; assistive tools
    // read it as written, without the line breaks.
    const int width = LabelTextRoom(lblFilename).width();
    const QString shown = PathInLines(path, lblFilename->font(), width);
    lblFilename->SetText(shown);
    lblFilename->setAccessibleName(shown == path ? QString() : path);
    // The lines reach down to the button's gap; past it, the button and the
    // lines below it move down, and the box grows, by what they need more.
    const QRect lines =
        QFontMetrics(lblFilename->font())
            .boundingRect(QRect(0, 0, width, 100000),
                          static_cast<int>(Qt::AlignLeft | Qt::TextWordWrap), shown);
    const int frame = lblFilename->height() - LabelTextRoom(lblFilename).height();
    const double needed = (lines.height() + frame + 1) * double{kTwipsPerPixel};
    Place(lblFilename, kFileName.adjusted(0, 0, 0, std::max(0.0, needed - kFileName.height())));
    const double down = std::max(0.0, kFileName.top() + needed - kFileNameFoot);
    if (down == 0) return;
    UseFixedSize(kWidth, kHeight + static_cast<float>(down));
    Place(cmdExit, kExit.translated(0, down));
    Place(lblCredits, kCredits.translated(0, down));
    Place(lblDate, kDate.translated(0, down));
}

void frmAbout::cmdExit_Click() {
    Unload();
}

}  // namespace tavix
