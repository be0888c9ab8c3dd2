#include "preview/frm_preview.h"

#include <QPrinter>
#include <QStyle>

#include <string>

#include "app/app.h"
#include "app/frm_about.h"
#include "app/frm_blank.h"
#include "app/frm_exit.h"
#include "model/design_file.h"
#include "model/numbers.h"
#include "output/frm_write.h"
#include "platform/dialogs.h"
#include "platform/qt_printer_page.h"
#include "platform/qt_surface.h"
#include "preview/frm_calibrate.h"
#include "preview/preview_rules.h"
#include "preview/print_design.h"

namespace tavix {

namespace {

const QString kArial = QStringLiteral("Arial");
constexpr std::int32_t kBackground = Rgb(244, 255, 255);
constexpr std::int32_t kRowColor = Rgb(192, 255, 255);
constexpr std::int32_t kCurrentColor = Rgb(0, 255, 255);
constexpr std::int32_t kToggleColor = Rgb(128, 255, 255);

}  // namespace

frmPreview::frmPreview(App& app) : app_(app) {
    setObjectName(QStringLiteral("frmPreview"));
    SetBackground(kBackground);
    SetControlFont(this, ScreenFont::Points(9.75f, kArial));
    // The face is drawn on the whole client area, under the controls.
    face_ = std::make_unique<FaceView>(*this, app_, PreviewScreenProfile());
    picFace = face_->Widget();

    SetLook({.font = ScreenFont::Sh(0.0008f, kArial)});
    SetLook<CommandButton>({.back = kRowColor});
    struct RowButton {
        CommandButton** button;
        const char* name;
        const char* caption;
        float left;
        float width;
        QStyle::StandardPixmap icon;
    };
    const RowButton row[] = {
        {&cmdOpen, "cmdOpen", "Open", 0, 700, QStyle::SP_DialogOpenButton},
        {&cmdSave, "cmdSave", "Save", 700, 700, QStyle::SP_DialogSaveButton},
        {&cmdPlate, "cmdPlate", "Plate", 1400, 700, QStyle::SP_CustomBase},
        {&cmdScales, "cmdScales", "Scales", 2100, 700, QStyle::SP_CustomBase},
        {&cmdText, "cmdText", "Text", 2800, 700, QStyle::SP_CustomBase},
        {&cmdGraphic, "cmdGraphic", "Graphic", 3500, 700, QStyle::SP_CustomBase},
        {&cmdHighlights, "cmdHighlights", "Highlights", 4200, 900, QStyle::SP_CustomBase},
        {&cmdPreview, "cmdPreview", "Preview", 5100, 700, QStyle::SP_CustomBase},
        {&cmdPrint, "cmdPrint", "Print", 5800, 700, QStyle::SP_CustomBase},
        {&cmdWrite, "cmdWrite", "Write", 6500, 700, QStyle::SP_CustomBase},
        {&cmdAbout, "cmdAbout", "About", 7200, 700, QStyle::SP_MessageBoxInformation},
        {&cmdExit, "cmdExit", "Exit", 7900, 700, QStyle::SP_DialogCloseButton},
    };
    for (const RowButton& b : row) {
        *b.button = Add<CommandButton>(b.name, b.caption, {b.left, 0, b.width, 600});
        if (b.icon != QStyle::SP_CustomBase) (*b.button)->setIcon(style()->standardIcon(b.icon));
    }
    Restyle(cmdPreview, {.back = kCurrentColor});  // the current screen

    SetLook<CommandButton>({.back = kToggleColor});
    cmdGrid = Add<CommandButton>("cmdGrid", "Grid", {700, 6000, 1500, 300},
                                 {.tip = "Toggle 1 and 10 mm grid overlay"});
    cmdPointer = Add<CommandButton>("cmdPointer", "Pointer", {700, 6500, 1500, 300});
    cmdCircle = Add<CommandButton>("cmdCircle", "Circle", {700, 7000, 1500, 300});
    // The printer calibration belongs on the plate screen. Until that screen
    // is part of the program this button is the way to it, so that a printer
    // can be calibrated before the first true-size print.
    cmdCalibrate =
        Add<CommandButton>("cmdCalibrate", "Printer calibration", {700, 8100, 1500, 300},
                           {.tip = "Print a test square and correct the printer factors"});
    lblAspect = Add<Label>("lblAspect", "Aspect ratio:", {700, 7400, 1500, 200},
                           {.font = ScreenFont::Sh(0.0006f, kArial)});
    UpDown1 = Add<UpDown>("UpDown1", "", {1200, 7600, 300, 300});
    txtAspect = Add<TextBox>("txtAspect", "", {1400, 7600, 495, 300},
                             {.font = ScreenFont::Sh(0.0006f, kArial), .align = Qt::AlignCenter});
    // The spinner's buddy: a box that holds the ratio times 100, written in
    // white on the screen's colour and not meant to be typed into.
    txtAspectUpDown =
        Add<TextBox>("txtAspectUpDown", "", {2400, 7600, 495, 300},
                     {.fore = Rgb(255, 255, 255), .back = kBackground, .border = false});
    txtAspectUpDown->setReadOnly(true);
    txtAspectUpDown->setFocusPolicy(Qt::NoFocus);
    UpDown1->SetRange(50, 115);
    UpDown1->SetIncrement(1);
    UpDown1->SetValue(50);
    UpDown1->SetBuddy(txtAspectUpDown);

    cmdOpen->SetClickHandler([this] { cmdOpen_Click(); });
    cmdSave->SetClickHandler([this] { cmdSave_Click(); });
    cmdPreview->SetClickHandler([this] { cmdPreview_Click(); });
    cmdPrint->SetClickHandler([this] { cmdPrint_Click(); });
    cmdWrite->SetClickHandler([this] { cmdWrite_Click(); });
    cmdAbout->SetClickHandler([this] { cmdAbout_Click(); });
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });
    cmdGrid->SetClickHandler([this] { cmdGrid_Click(); });
    cmdPointer->SetClickHandler([this] { cmdPointer_Click(); });
    cmdCircle->SetClickHandler([this] { cmdCircle_Click(); });
    cmdCalibrate->SetClickHandler([this] { cmdCalibrate_Click(); });
    txtAspect->SetChangeHandler([this] { txtAspect_Change(); });
    txtAspect->SetEntryFinishedHandler([this] { txtAspect_EntryFinished(); });
    txtAspectUpDown->SetChangeHandler([this] { txtAspectUpDown_Change(); });
    // The screens these lead to are not part of the program yet: the buttons
    // stay in view, disabled.
    for (CommandButton* b : {cmdPlate, cmdScales, cmdText, cmdGraphic, cmdHighlights}) {
        b->setEnabled(false);
    }

    // The close box saves the last session and ends the program.
    SetUserCloseHandler([this] {
        if (!app_.WriteLastSessionForExit()) return false;
        app_.EndProgram();
        return true;
    });
}

frmPreview::~frmPreview() = default;

void frmPreview::CaptionFromPath() {
    const std::string& path = app_.app().DesignPath;
    SetCaption(path.empty() ? std::string("Tavix - Preview") : "Tavix - Preview - " + path);
}

void frmPreview::Form_Load() {
    Design& design = app_.design();

    CaptionFromPath();
    // The ticmark tables are computed here once: while the screen stays open
    // the face and the printout use them as they stand.
    PreparePreviewFace(app_.State(), face_->Texts(), face_->RenderState());

    // Writing the boxes runs their change handlers: the ratio is held and
    // rounded, both boxes agree, and the face is drawn.
    txtAspect->SetText(AspectText(design.AspectRatio));
    txtAspectUpDown->SetText(AspectText(design.AspectRatio * 100.0f));

    // Recounted; the drawing and the writer walk to the last text in use.
    design.NumberOfTexts = CountTexts(design);
    DrawDesign();
}

void frmPreview::DrawDesign() {
    face_->Redraw();
}

// ---------------------------------------------------------------- aspect ratio

void frmPreview::ApplyAspectEntry() {
    Design& design = app_.design();
    std::string text = txtAspect->Text();
    ParseNumber(text, design.AspectRatio);
    design.AspectRatio = RoundAspect(ClampAspect(design.AspectRatio));
}

void frmPreview::txtAspect_Change() {
    if (!txtAspect->ChangedByProgram()) {
        // A keystroke: the face follows the value typed so far, but the box
        // is left alone until the entry is finished ("0.8" typed one key at
        // a time would otherwise become .5 and then .58).
        const float before = app_.design().AspectRatio;
        ApplyAspectEntry();
        if (app_.design().AspectRatio != before) DrawDesign();
        return;
    }
    ApplyAspectEntry();
    txtAspectUpDown->SetText(AspectText(app_.design().AspectRatio * 100.0f));
    DrawDesign();
}

void frmPreview::txtAspect_EntryFinished() {
    ApplyAspectEntry();
    // Writing the hidden box brings the visible one to the held, rounded value.
    txtAspectUpDown->SetText(AspectText(app_.design().AspectRatio * 100.0f));
    txtAspect->SetText(AspectText(app_.design().AspectRatio));
}

void frmPreview::txtAspectUpDown_Change() {
    Design& design = app_.design();
    const double value = PlainDecimal(txtAspectUpDown->Text()) * 0.01;
    design.AspectRatio = ClampAspect(static_cast<float>(value));
    txtAspect->SetText(AspectText(design.AspectRatio));
}

// ---------------------------------------------------------------- overlays

void frmPreview::Toggle(std::int16_t& flag, void (*draw)(Surface&, RenderContext&)) {
    flag = static_cast<std::int16_t>(flag + 1);
    if (flag > 1) flag = 0;
    if (flag == 1) {
        face_->DrawOver(draw);
    } else {
        DrawDesign();
    }
}

void frmPreview::cmdGrid_Click() {
    Toggle(app_.view().GridOverlay, DrawGridOverlay);
}

void frmPreview::cmdPointer_Click() {
    Toggle(app_.view().PointerOverlay, DrawPointerOverlay);
}

// The circle overlay draws itself one pixel wide, not in whatever width the
// last drawing happened to leave (a thick ticmark's, at times).
void frmPreview::cmdCircle_Click() {
    Toggle(app_.view().CircleOverlay, DrawCircleOverlay);
}

// ---------------------------------------------------------------- command row

void frmPreview::cmdOpen_Click() {
    ProgramState& state = app_.State();
    const std::optional<std::string> chosen =
        app_.dialogs().OpenFile({"Read Tavix file", kTavixFilter, "", false});
    // A cancelled dialog changes nothing.
    if (!chosen || chosen->empty()) return;
    const ReadResult result = OpenDesign(state.design, state.app, *chosen);
    if (!result.ok) {
        // The design, its path and the face shown stay as they were.
        app_.dialogs().Message(result.message);
        return;
    }
    state.app.CurrentScale = 1;
    // Rebuilt on the new design, behind the blank screen.
    Screen* blank = app_.Show<frmBlank>();
    Unload();
    app_.Show<frmPreview>();
    blank->Unload();
}

void frmPreview::cmdSave_Click() {
    ProgramState& state = app_.State();
    const std::optional<std::string> chosen =
        app_.dialogs().SaveFile({"Save Tavix file", kTavixFilter, state.app.DesignPath, true});
    // A cancelled dialog writes nothing.
    if (!chosen || chosen->empty()) return;
    state.app.DesignPath = *chosen;
    CaptionFromPath();
    const WriteResult result = SaveDesign(state.design, state.app, state.app.DesignPath);
    if (!result.ok) app_.dialogs().Message(WriteFailureText(result));
}

void frmPreview::cmdPrint_Click() {
    // A cancelled dialog ends here, quietly: nothing is printed.
    if (!app_.ChoosePrinter()) return;
    QtPrinterPage page(app_.printer());
    const PrintDesignResult result = PrintDesign(page, app_.State());
    for (const std::string& message : result.messages) app_.dialogs().Message(message);
}

void frmPreview::cmdWrite_Click() {
    // The write screen's outputs change nothing this screen shows.
    app_.ShowModal<frmWrite>(this, [] {});
}

void frmPreview::cmdCalibrate_Click() {
    app_.ShowModal<frmCalibrate>(this, [] {});
}

void frmPreview::cmdAbout_Click() {
    app_.ShowModal<frmAbout>(this, [] {});
}

void frmPreview::cmdExit_Click() {
    app_.ShowModal<frmExit>(this, [] {});
}

}  // namespace tavix
