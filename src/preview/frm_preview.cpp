#include "preview/frm_preview.h"

#include <QPrinter>
#include <QStyle>

#include <string>

#include "app/app.h"
#include "app/frm_blank.h"
#include "model/design_file.h"
#include "model/numbers.h"
#include "platform/dialogs.h"
#include "platform/qt_printer_page.h"
#include "platform/qt_surface.h"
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
    picFace = new SurfaceWidget(this, app_.pictures());
    picFace->setObjectName(QStringLiteral("picFace"));
    picFace->Surface().SetBackground(kBackground);
    Place(picFace, 0, 0, kScreenLayoutWidth, kScreenLayoutHeight);
    picFace->lower();
    connect(picFace, &SurfaceWidget::Resized, this, [this] {
        if (loaded_) DrawDesign();
    });

    struct RowButton {
        CommandButton** button;
        const char* name;
        const char* caption;
        QStyle::StandardPixmap icon;
    };
    const RowButton row[] = {
        {&cmdOpen, "cmdOpen", "Open", QStyle::SP_DialogOpenButton},
        {&cmdSave, "cmdSave", "Save", QStyle::SP_DialogSaveButton},
        {&cmdPlate, "cmdPlate", "Plate", QStyle::SP_CustomBase},
        {&cmdScales, "cmdScales", "Scales", QStyle::SP_CustomBase},
        {&cmdText, "cmdText", "Text", QStyle::SP_CustomBase},
        {&cmdGraphic, "cmdGraphic", "Graphic", QStyle::SP_CustomBase},
        {&cmdHighlights, "cmdHighlights", "Highlights", QStyle::SP_CustomBase},
        {&cmdPreview, "cmdPreview", "Preview", QStyle::SP_CustomBase},
        {&cmdPrint, "cmdPrint", "Print", QStyle::SP_CustomBase},
        {&cmdWrite, "cmdWrite", "Write", QStyle::SP_CustomBase},
        {&cmdAbout, "cmdAbout", "About", QStyle::SP_MessageBoxInformation},
        {&cmdExit, "cmdExit", "Exit", QStyle::SP_DialogCloseButton},
    };
    for (const RowButton& b : row) {
        *b.button =
            new CommandButton(this, QString::fromLatin1(b.name), QString::fromLatin1(b.caption));
        (*b.button)->SetBackColor(*b.button == cmdPreview ? kCurrentColor : kRowColor);
        if (b.icon != QStyle::SP_CustomBase) (*b.button)->setIcon(style()->standardIcon(b.icon));
    }
    cmdOpen->SetClickHandler([this] { cmdOpen_Click(); });
    cmdSave->SetClickHandler([this] { cmdSave_Click(); });
    cmdPreview->SetClickHandler([this] { cmdPreview_Click(); });
    cmdPrint->SetClickHandler([this] { cmdPrint_Click(); });
    cmdAbout->SetClickHandler([this] { cmdAbout_Click(); });
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });
    // The screens these lead to are not part of the program yet: the buttons
    // stay in view, disabled.
    for (CommandButton* b : {cmdPlate, cmdScales, cmdText, cmdGraphic, cmdHighlights, cmdWrite}) {
        b->setEnabled(false);
    }

    cmdGrid = new CommandButton(this, QStringLiteral("cmdGrid"), QStringLiteral("Grid"));
    cmdGrid->setToolTip(QStringLiteral("Toggle 1 and 10 mm grid overlay"));
    cmdPointer = new CommandButton(this, QStringLiteral("cmdPointer"), QStringLiteral("Pointer"));
    cmdCircle = new CommandButton(this, QStringLiteral("cmdCircle"), QStringLiteral("Circle"));
    for (CommandButton* b : {cmdGrid, cmdPointer, cmdCircle}) b->SetBackColor(kToggleColor);
    // The printer calibration belongs on the plate screen. Until that screen
    // is part of the program this button is the way to it, so that a printer
    // can be calibrated before the first true-size print.
    cmdCalibrate = new CommandButton(this, QStringLiteral("cmdCalibrate"),
                                     QStringLiteral("Printer calibration"));
    cmdCalibrate->setToolTip(QStringLiteral("Print a test square and correct the printer factors"));
    cmdCalibrate->SetBackColor(kToggleColor);
    cmdCalibrate->SetClickHandler([this] { cmdCalibrate_Click(); });
    cmdGrid->SetClickHandler([this] { cmdGrid_Click(); });
    cmdPointer->SetClickHandler([this] { cmdPointer_Click(); });
    cmdCircle->SetClickHandler([this] { cmdCircle_Click(); });

    lblAspect = MakeLabel(this, QStringLiteral("lblAspect"), QStringLiteral("Aspect ratio:"));
    txtAspect = new TextBox(this, QStringLiteral("txtAspect"));
    txtAspect->setAlignment(Qt::AlignCenter);
    // The spinner's buddy: a box that holds the ratio times 100, written in
    // white on the screen's colour and not meant to be typed into.
    txtAspectUpDown = new TextBox(this, QStringLiteral("txtAspectUpDown"));
    txtAspectUpDown->SetBorder(false);
    txtAspectUpDown->setReadOnly(true);
    txtAspectUpDown->setFocusPolicy(Qt::NoFocus);
    SetControlColors(txtAspectUpDown, Rgb(255, 255, 255), kBackground);
    UpDown1 = new UpDown(this, QStringLiteral("UpDown1"));
    UpDown1->SetRange(50, 115);
    UpDown1->SetIncrement(1);
    UpDown1->SetValue(50);
    UpDown1->SetBuddy(txtAspectUpDown);

    txtAspect->SetChangeHandler([this] { txtAspect_Change(); });
    txtAspect->SetEntryFinishedHandler([this] { txtAspect_EntryFinished(); });
    txtAspectUpDown->SetChangeHandler([this] { txtAspectUpDown_Change(); });

    // The close box saves the last session and ends the program.
    SetUserCloseHandler([this] {
        if (!app_.WriteLastSessionForExit()) return false;
        app_.EndProgram();
        return true;
    });
}

frmPreview::~frmPreview() = default;

Surface& frmPreview::FaceSurface() {
    Surface* surface = app_.SurfaceOverrideFor("frmPreview");
    return surface != nullptr ? *surface : picFace->Surface();
}

RenderContext frmPreview::Context() {
    return RenderContext{app_.design(), app_.view(),  app_.app(),
                         textCopy_,     renderState_, app_.pictureFailures()};
}

void frmPreview::SetCaption() {
    const std::string& path = app_.app().DesignPath;
    setWindowTitle(path.empty() ? QStringLiteral("Tavix - Preview")
                                : QStringLiteral("Tavix - Preview - ") + ToQString(path));
}

void frmPreview::Form_Load() {
    Design& design = app_.design();

    SetCaption();
    // The ticmark tables are computed here once: while the screen stays open
    // the face and the printout use them as they stand.
    PreparePreviewFace(app_.State(), textCopy_, renderState_);

    Place(cmdGrid, 700, 6000, 1500, 300);
    Place(cmdPointer, 700, 6500, 1500, 300);
    Place(cmdCircle, 700, 7000, 1500, 300);
    Place(lblAspect, 700, 7400, 1500, 200);
    Place(UpDown1, 1200, 7600, 300, 300);
    Place(txtAspect, 1400, 7600, 495, 300);
    Place(txtAspectUpDown, 2400, 7600, 495, 300);
    Place(cmdCalibrate, 700, 8100, 1500, 300);
    for (CommandButton* b : {cmdGrid, cmdPointer, cmdCircle, cmdCalibrate}) {
        SetControlFont(b, ScreenFont::Sh(0.0008f, kArial));
    }
    SetControlFont(txtAspectUpDown, ScreenFont::Sh(0.0008f, kArial));
    SetControlFont(lblAspect, ScreenFont::Sh(0.0006f, kArial));
    SetControlFont(txtAspect, ScreenFont::Sh(0.0006f, kArial));
    loaded_ = true;

    // Writing the boxes runs their change handlers: the ratio is held and
    // rounded, both boxes agree, and the face is drawn.
    txtAspect->SetText(AspectText(design.AspectRatio));
    txtAspectUpDown->SetText(AspectText(design.AspectRatio * 100.0f));

    // Recounted; the drawing and the writer walk to the last text in use.
    design.NumberOfTexts = CountTexts(design);
    DrawDesign();

    const float lefts[] = {0, 700, 1400, 2100, 2800, 3500, 4200, 5100, 5800, 6500, 7200, 7900};
    CommandButton* const row[] = {cmdOpen,  cmdSave,    cmdPlate,      cmdScales,
                                  cmdText,  cmdGraphic, cmdHighlights, cmdPreview,
                                  cmdPrint, cmdWrite,   cmdAbout,      cmdExit};
    for (int i = 0; i < 12; ++i) {
        Place(row[i], lefts[i], 0, row[i] == cmdHighlights ? 900 : 700, 600);
        SetControlFont(row[i], ScreenFont::Sh(0.0008f, kArial));
    }
}

void frmPreview::DrawDesign() {
    RenderContext context = Context();
    const RenderResult result = tavix::DrawDesign(FaceSurface(), PreviewScreenProfile(), context);
    ++drawings_;
    picFace->update();
    ShowMessages(result);
}

void frmPreview::ShowMessages(const RenderResult& result) {
    for (const std::string& message : result.messages) app_.dialogs().Message(message);
}

// ---------------------------------------------------------------- aspect ratio

void frmPreview::ApplyAspectEntry() {
    Design& design = app_.design();
    std::string text = txtAspect->Text();
    ParseNumber(text, design.AspectRatio);
    design.AspectRatio = RoundAspect(ClampAspect(design.AspectRatio));
}

void frmPreview::txtAspect_Change() {
    if (!loaded_) return;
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
    if (!loaded_) return;
    ApplyAspectEntry();
    // Writing the hidden box brings the visible one to the held, rounded value.
    txtAspectUpDown->SetText(AspectText(app_.design().AspectRatio * 100.0f));
    txtAspect->SetText(AspectText(app_.design().AspectRatio));
}

void frmPreview::txtAspectUpDown_Change() {
    if (!loaded_) return;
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
        RenderContext context = Context();
        draw(FaceSurface(), context);
        picFace->update();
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
    Screen* blank = app_.ShowBlank();
    Unload();
    app_.ShowPreview();
    blank->Unload();
}

void frmPreview::cmdSave_Click() {
    ProgramState& state = app_.State();
    const std::optional<std::string> chosen =
        app_.dialogs().SaveFile({"Save Tavix file", kTavixFilter, state.app.DesignPath, true});
    // A cancelled dialog writes nothing.
    if (!chosen || chosen->empty()) return;
    state.app.DesignPath = *chosen;
    SetCaption();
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

void frmPreview::cmdCalibrate_Click() {
    app_.ShowCalibrate(this);
}

void frmPreview::cmdAbout_Click() {
    app_.ShowAbout(this);
}

void frmPreview::cmdExit_Click() {
    app_.ShowExit(this);
}

}  // namespace tavix
