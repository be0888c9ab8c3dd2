#include "preview/frm_preview.h"

#include <QPrinter>

#include <string>

#include "platform/date_text.h"
#include "platform/dialogs.h"
#include "platform/qt_printer_page.h"
#include "platform/qt_surface.h"
#include "platform/screen_palette.h"
#include "preview/core/preview_rules.h"
#include "preview/core/print_design.h"
#include "shell/app.h"
#include "shell/face_view.h"

namespace tavix {

namespace {

// The aspect box's reading: the number rounded to hundredths.
float ReadAspectEntry(const std::string& text, float current) {
    return RoundAspect(ReadEntryNumber(text, current));
}

}  // namespace

frmPreview::frmPreview(App& app)
    // The face is drawn on the whole client area, under the controls. The
    // command row is the design screens' row, with Print and Write.
    : DesignScreen(
          app, {.name = "frmPreview",
                .title = "Preview",
                .font = ScreenFont::Points(9.75f, kArial),
                .face = PreviewScreenProfile(),
                .row = RowSettings{.own = RowButton::kPreview,
                                   .handlers = {{RowButton::kPrint, [this] { cmdPrint_Click(); }},
                                                {RowButton::kWrite, [this] { cmdWrite_Click(); }}}},
                .looks = {.screen = {.font = ScreenFont::Sh(0.0008f, kArial)},
                          .label = {},
                          .textBox = {},
                          .commandButton = {.back = kToolButtonColor}},
                .heading = false}) {
    picFace = Face().Widget();

    cmdGrid = Add<CommandButton>("cmdGrid", "Grid", {700, 6000, 1500, 300},
                                 {.tip = "Toggle 1 and 10 mm grid overlay"});
    cmdPointer = Add<CommandButton>("cmdPointer", "Pointer", {700, 6500, 1500, 300});
    cmdCircle = Add<CommandButton>("cmdCircle", "Circle", {700, 7000, 1500, 300});
    lblAspect = Add<Label>("lblAspect", "Aspect ratio:", {700, 7400, 1500, 200},
                           {.font = ScreenFont::Sh(0.0006f, kArial)});
    UpDown1 = Add<UpDown>("UpDown1", "", {1200, 7600, 300, 300});
    txtAspect = Add<TextBox>("txtAspect", "", {1500, 7600, 495, 300},
                             {.font = ScreenFont::Sh(0.0006f, kArial), .align = Qt::AlignCenter});
    // The spinner's buddy: a box that holds the ratio times 100, never shown
    // and not meant to be typed into.
    txtAspectUpDown =
        Add<TextBox>("txtAspectUpDown", "", {2400, 7600, 495, 300},
                     {.fore = Rgb(255, 255, 255), .back = kScreenBackground, .border = false});
    txtAspectUpDown->setReadOnly(true);
    txtAspectUpDown->setFocusPolicy(Qt::NoFocus);
    txtAspectUpDown->hide();
    UpDown1->SetRange(50, 115);
    UpDown1->SetIncrement(1);
    UpDown1->SetValue(50);
    UpDown1->SetBuddy(txtAspectUpDown);

    cmdGrid->SetClickHandler([this] { cmdGrid_Click(); });
    cmdPointer->SetClickHandler([this] { cmdPointer_Click(); });
    cmdCircle->SetClickHandler([this] { cmdCircle_Click(); });
    txtAspect->SetChangeHandler([this] { txtAspect_Change(); });
    aspect_ = LimitedEntry(txtAspect,
                           {.low = EntryLimit{kMinAspectRatio},
                            .high = EntryLimit{kMaxAspectRatio},
                            .read = ReadAspectEntry,
                            .finished = FinishedShows::kStoredValue},
                           [this]() -> float& { return app_.design().AspectRatio; });
    txtAspect->SetEntryFinishedHandler([this] { txtAspect_EntryFinished(); });
    txtAspectUpDown->SetChangeHandler([this] { txtAspectUpDown_Change(); });
}

frmPreview::~frmPreview() = default;

void frmPreview::Form_Load() {
    Design& design = app_.design();

    CaptionFromPath();
    // The ticmark tables are computed here once: while the screen stays open
    // the face and the printout use them as they stand.
    PreparePreviewFace(app_.State(), Face().Texts(), Face().RenderState());

    // Writing the boxes runs their change handlers: the ratio is held and
    // rounded, both boxes agree, and the face is drawn.
    txtAspect->SetText(AspectText(design.AspectRatio));
    txtAspectUpDown->SetText(AspectText(design.AspectRatio * 100.0f));

    // Recounted; the drawing and the writer walk to the last text in use.
    design.NumberOfTexts = CountTexts(design);
    DrawDesign();
}

void frmPreview::DrawDesign() {
    Face().Redraw();
}

// ---------------------------------------------------------------- aspect ratio

void frmPreview::txtAspect_Change() {
    const float before = app_.design().AspectRatio;
    const float ratio = aspect_.Store();
    if (!txtAspect->ChangedByProgram()) {
        // A keystroke: the face follows the value typed so far, but the box
        // is left alone until the entry is finished ("0.8" typed one key at
        // a time would otherwise become .5 and then .58).
        if (ratio != before) DrawDesign();
        return;
    }
    txtAspectUpDown->SetText(AspectText(ratio * 100.0f));
    DrawDesign();
}

void frmPreview::txtAspect_EntryFinished() {
    // The box shows the value stored; the hidden box follows it, so that the
    // spinner steps from there.
    aspect_.Finish();
    txtAspectUpDown->SetText(AspectText(app_.design().AspectRatio * 100.0f));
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
        Face().DrawOver(draw);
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

void frmPreview::cmdPrint_Click() {
    // A cancelled dialog ends here, quietly: nothing is printed.
    if (!app_.ChoosePrinter()) return;
    QtPrinterPage page(app_.printer(), app_.PrintJobName("face"));
    const PrintDesignResult result = PrintDesign(page, app_.State(), ShortDateTimeNow());
    app_.PrintoutEnded(result.ok);
    for (const std::string& message : result.messages) app_.dialogs().Message(message);
}

void frmPreview::cmdWrite_Click() {
    // The write screen's outputs change nothing this screen shows.
    ShowTarget(app_, ScreenTarget::kWrite, this);
}

}  // namespace tavix
