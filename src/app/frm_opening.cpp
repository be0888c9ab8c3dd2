#include "app/frm_opening.h"

#include <QString>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/example_design.h"
#include "app/program_info.h"
#include "model/design_file.h"
#include "model/paths.h"
#include "platform/dialogs.h"
#include "platform/qt_surface.h"
#include "platform/screen_palette.h"
#include "platform/wait.h"
#include "preview/core/calibration.h"
#include "preview/core/preview_rules.h"
#include "shell/app.h"
#include "shell/screen_targets.h"

namespace tavix {

namespace {

const QString kTimes = QStringLiteral("Times New Roman");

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

    face_ = std::make_unique<FaceView>(
        *this, app_, PreviewScreenProfile(),
        QRectF(kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight), "imgOpening");
    face_->UseState(*example_, exampleFailures_);
    // A new size of the picture draws the example again, fitted to it.
    face_->SetOnResize([this] { DrawExample(); });
    imgOpening = face_->Widget();
    imgOpening->setToolTip(QStringLiteral("   An example of output from Tavix   "));

    const Look heading{.fore = kBlue, .align = Qt::AlignCenter};
    lblHeading1 = Add<Label>("lblHeading1", "", {1200, 222, 5400, 1420},
                             Look{.font = ScreenFont::Sh(0.007f, kTimes, true)}.Over(heading));
    lblHeading2 =
        Add<Label>("lblHeading2", "the meter-scale drawing program", {6800, 556, 4800, 1380},
                   Look{.font = ScreenFont::Sh(0.0025f, kTimes, true)}.Over(heading));
    lblVersion = Add<Label>("lblVersion", "", {1500, 6500, 8000, 330},
                            {.font = ScreenFont::Sh(0.0012f, kArial, true), .fore = kBlue});
    SetLook({.font = ScreenFont::Sh(0.0012f, kArial)});
    lblMaker = Add<Label>("lblMaker", QString::fromUtf8(kMakersLine), {1500, 6900, 8000, 330});
    lblCredits = Add<Label>("lblCredits", "", {1500, 7300, 8000, 330});

    SetLook({.font = ScreenFont::Sh(0.001f, kArial, true), .back = kToolButtonColor});
    cmdLastSession =
        Add<CommandButton>("cmdLastSession", "Restart at last session", {7700, 4000, 2400, 390},
                           {.tip = "Restart where you left off at your last session"});
    cmdOld = Add<CommandButton>("cmdOld", "Retrieve an old design", {7700, 4500, 2400, 390},
                                {.tip = "Recall a previously-designed scale   "});
    cmdWizard = Add<CommandButton>("cmdWizard", "Use the Design Wizard", {7700, 5000, 2400, 390},
                                   {.tip = "Start the design of a new scale using the Wizard"});
    cmdExit =
        Add<CommandButton>("cmdExit", "Exit / Quit", {7700, 5500, 2400, 390},
                           {.back = Rgb(0, 192, 192), .tip = "Exit or quit the program now   "});

    cmdLastSession->SetClickHandler([this] { cmdLastSession_Click(); });
    cmdOld->SetClickHandler([this] { cmdOld_Click(); });
    cmdWizard->SetClickHandler([this] { cmdWizard_Click(); });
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
    SetCaption(state.app.ProgramName + " - Welcome !");

    // 4: the last session, if there is one to restart.
    state.app.DesignPath = LastSessionPath();
    cmdLastSession->setVisible(CanOpenForReading(state.app.DesignPath));

    // 5: the texts (the places are the builder's).
    lblHeading1->SetText(ToQString(state.app.ProgramName).toUpper());
    lblVersion->SetText(state.app.VersionText);
    lblCredits->SetText(state.app.CreditsLine);

    // 6 and 7: the start-up design and the printer factors.
    SetStartupValues(state.design, state.view);
    ReadCalibrate(state.calibration);

    // The example face, from the design shipped with the program.
    SetStartupValues(example_->design, example_->view);
    SetProgramInfo(example_->app, example_->view);
    ReadDesignText(example_->design, ExampleDesignText(), "Example.TVX");
    // Prepared once, as the preview screen prepares its face: a redraw for a
    // new picture size changes only the frame and the aspect ratio.
    PreparePreviewFace(*example_, face_->Texts(), face_->RenderState());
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
        const float a = (static_cast<float>(pixels.height()) / kLayoutHeight) /
                        (static_cast<float>(pixels.width()) / kLayoutWidth);
        design.AspectRatio = RoundAspect(ClampAspect(a));
    }
    face_->Redraw();
}

void frmOpening::GoToPreview() {
    ShowTarget(app_, ScreenTarget::kPreview);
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

void frmOpening::cmdWizard_Click() {
    ProgramState& state = app_.State();
    SetDesignDefaults(state.design);
    // A new design has no file yet: the screens after the wizard name none
    // (rather than the last session's), and Save asks for a name.
    state.app.DesignPath.clear();
    app_.waiter().WaitSeconds(2);
    ShowTarget(app_, ScreenTarget::kWizard);
    Unload();
}

void frmOpening::cmdExit_Click() {
    Unload();
    app_.EndProgram();
}

}  // namespace tavix
