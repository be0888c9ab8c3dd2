#include "app/frm_opening.h"

#include <QString>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/app.h"
#include "app/example_design.h"
#include "app/program_info.h"
#include "model/design_file.h"
#include "model/paths.h"
#include "platform/dialogs.h"
#include "platform/qt_surface.h"
#include "platform/wait.h"
#include "preview/calibration.h"
#include "preview/preview_rules.h"

namespace tavix {

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kTimes = QStringLiteral("Times New Roman");
constexpr std::int32_t kBlue = Rgb(0, 0, 255);
constexpr std::int32_t kButtonColor = Rgb(128, 255, 255);

// Where the example face sits, and its size (4 by 3, as the whole layout).
constexpr float kPictureLeft = 2000;
constexpr float kPictureTop = 2500;
constexpr float kPictureWidth = 5000;
constexpr float kPictureHeight = 3750;
constexpr float kPictureZoom = 1.3f;

// Whether a file can be opened for reading (and is a file, not a folder).
bool CanOpenForReading(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    return file.is_open();
}

}  // namespace

frmOpening::frmOpening(App& app) : app_(app), example_(std::make_unique<ProgramState>()) {
    setObjectName(QStringLiteral("frmOpening"));
    SetBackground(Rgb(224, 255, 255));

    imgOpening = new SurfaceWidget(this, app_.pictures());
    imgOpening->setObjectName(QStringLiteral("imgOpening"));
    imgOpening->setToolTip(QStringLiteral("   An example of output from Tavix   "));
    imgOpening->Surface().SetBackground(Rgb(224, 255, 255));
    connect(imgOpening, &SurfaceWidget::Resized, this, [this] {
        if (loaded_) DrawExample();
    });

    lblHeading1 = MakeLabel(this, QStringLiteral("lblHeading1"), QString(), Qt::AlignCenter);
    lblHeading2 = MakeLabel(this, QStringLiteral("lblHeading2"),
                            QStringLiteral("the meter-scale drawing program"), Qt::AlignCenter);
    lblVersion = MakeLabel(this, QStringLiteral("lblVersion"), QString());
    lblMaker = MakeLabel(this, QStringLiteral("lblMaker"), QString::fromUtf8(kMakersLine));
    lblCredits = MakeLabel(this, QStringLiteral("lblCredits"), QString());

    cmdLastSession = new CommandButton(this, QStringLiteral("cmdLastSession"),
                                       QStringLiteral("Restart at last session"));
    cmdLastSession->setToolTip(QStringLiteral("Restart where you left off at your last session"));
    cmdLastSession->SetClickHandler([this] { cmdLastSession_Click(); });

    cmdOld =
        new CommandButton(this, QStringLiteral("cmdOld"), QStringLiteral("Retrieve an old design"));
    cmdOld->setToolTip(QStringLiteral("Recall a previously-designed scale   "));
    cmdOld->SetClickHandler([this] { cmdOld_Click(); });

    // The wizard is not part of the program yet: its button stays in view,
    // disabled.
    cmdWizard = new CommandButton(this, QStringLiteral("cmdWizard"),
                                  QStringLiteral("Use the Design Wizard"));
    cmdWizard->setToolTip(QStringLiteral("Start the design of a new scale using the Wizard"));
    cmdWizard->setEnabled(false);

    cmdExit = new CommandButton(this, QStringLiteral("cmdExit"), QStringLiteral("Exit / Quit"));
    cmdExit->setToolTip(QStringLiteral("Exit or quit the program now   "));
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });

    // Closing the first window leaves the program as "Exit / Quit" does; a
    // program without any window would otherwise keep running unseen.
    SetUserCloseHandler([this] {
        app_.EndProgram();
        return true;
    });
}

frmOpening::~frmOpening() = default;

void frmOpening::Form_Load() {
    ProgramState& state = app_.State();

    // 1 to 3: the layout is the screen's own; program information; title.
    SetProgramInfo(state.app, state.view);
    setWindowTitle(ToQString(state.app.ProgramName) + QStringLiteral(" - Welcome !"));

    // 4: the last session, if there is one to restart.
    state.app.DesignPath = LastSessionPath();
    cmdLastSession->setVisible(CanOpenForReading(state.app.DesignPath));

    // 5: places, sizes and texts.
    Place(imgOpening, kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight);
    lblHeading1->setText(ToQString(state.app.ProgramName).toUpper());
    Place(lblHeading1, 1200, 222, 5400, 1380);
    SetControlFont(lblHeading1, ScreenFont::Sh(0.007f, kTimes, true));
    SetControlColors(lblHeading1, kBlue);
    Place(lblHeading2, 6800, 556, 4800, 1380);
    SetControlFont(lblHeading2, ScreenFont::Sh(0.0025f, kTimes, true));
    SetControlColors(lblHeading2, kBlue);
    lblVersion->setText(ToQString(state.app.VersionText));
    Place(lblVersion, 1500, 6500, 8000, 330);
    SetControlFont(lblVersion, ScreenFont::Sh(0.0012f, kArial, true));
    SetControlColors(lblVersion, kBlue);
    Place(lblMaker, 1500, 6900, 8000, 330);
    SetControlFont(lblMaker, ScreenFont::Sh(0.0012f, kArial));
    lblCredits->setText(ToQString(state.app.CreditsLine));
    Place(lblCredits, 1500, 7300, 8000, 330);
    SetControlFont(lblCredits, ScreenFont::Sh(0.0012f, kArial));

    float top = 4000;
    for (CommandButton* button : {cmdLastSession, cmdOld, cmdWizard, cmdExit}) {
        Place(button, 7700, top, 2400, 390);
        SetControlFont(button, ScreenFont::Sh(0.001f, kArial, true));
        button->SetBackColor(button == cmdExit ? Rgb(0, 192, 192) : kButtonColor);
        top += 500;
    }

    // 6 and 7: the start-up design and the printer factors.
    SetStartupValues(state.design, state.view);
    ReadCalibrate(state.calibration);

    // The example face, from the design shipped with the program.
    SetStartupValues(example_->design, example_->view);
    SetProgramInfo(example_->app, example_->view);
    ReadDesignText(example_->design, ExampleDesignText(), "Example.TVX");
    // Prepared once, as the preview screen prepares its face: a redraw for a
    // new picture size changes only the frame and the aspect ratio.
    PreparePreviewFace(*example_, exampleTexts_, exampleScreen_);
    loaded_ = true;
    DrawExample();
}

void frmOpening::DrawExample() {
    ProgramState& example = *example_;
    Design& design = example.design;
    SetPreviewFrame(design, example.app, example.view);
    // Larger than on the preview screen: the picture is only part of the window.
    example.view.DrawingScale *= kPictureZoom;
    // The picture is drawn undistorted in whatever box the window gives it.
    const QSize pixels = imgOpening->size();
    if (pixels.width() > 0 && pixels.height() > 0) {
        const float a = (static_cast<float>(pixels.height()) / kScreenLayoutHeight) /
                        (static_cast<float>(pixels.width()) / kScreenLayoutWidth);
        design.AspectRatio = RoundAspect(ClampAspect(a));
    }

    Surface* surface = app_.SurfaceOverrideFor("frmOpening");
    if (surface == nullptr) surface = &imgOpening->Surface();
    RenderContext context{design,        example.view,   example.app,
                          exampleTexts_, exampleScreen_, exampleFailures_};
    DrawDesign(*surface, PreviewScreenProfile(), context);
    imgOpening->update();
}

void frmOpening::GoToPreview() {
    app_.ShowPreview();
    Unload();
}

void frmOpening::cmdLastSession_Click() {
    ProgramState& state = app_.State();
    app_.waiter().WaitSeconds(2);
    const ReadResult result = OpenDesign(state.design, state.app, LastSessionPath());
    if (!result.ok) {
        // The design and its path stay as they were, and so does this screen.
        app_.dialogs().Message(result.message);
        return;
    }
    state.app.CurrentScale = 1;
    GoToPreview();
}

void frmOpening::cmdOld_Click() {
    ProgramState& state = app_.State();
    app_.waiter().WaitSeconds(2);
    const std::optional<std::string> chosen =
        app_.dialogs().OpenFile({"Get Tavix File", kTavixFilter, "", false});
    if (!chosen || chosen->empty()) {
        // Nothing is read: the preview shows the start-up design, with no path.
        state.app.DesignPath.clear();
        GoToPreview();
        return;
    }
    const ReadResult result = OpenDesign(state.design, state.app, *chosen);
    if (!result.ok) {
        app_.dialogs().Message(result.message);
        return;
    }
    GoToPreview();
}

void frmOpening::cmdExit_Click() {
    Unload();
    app_.EndProgram();
}

}  // namespace tavix
