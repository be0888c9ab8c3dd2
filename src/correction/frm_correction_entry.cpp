/*
 * Builds the correction entry screen's controls and wires them to a CorrectionEditor bound to the
 * design's own correction, so every edit it accepts lands in the design at once. Each editing call
 * (a spinner step, a file read, the linear restore) returns a CorrectionEdit, and Show turns it
 * into fresh value labels and, when it asks for one, a new graph. Dragging runs through the three
 * mouse handlers and EndDrag, which share pressedAt_, dragAt_ and moved_. The press asks the
 * editor for a marker, moves redraw a trial curve in DrawPicture, and the release either drops the
 * marker through the editor or ends the drag the way Escape does.
 */
#include "correction/frm_correction_entry.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

#include "correction/core/correction_file.h"
#include "correction/core/correction_graph.h"
#include "correction/frm_correction_show.h"
#include "model/design.h"
#include "platform/date_text.h"
#include "platform/dialogs.h"
#include "platform/qt_surface.h"
#include "platform/screen_palette.h"
#include "shell/app.h"

namespace tavix {

namespace {

// One text line of the screen's font.
constexpr float kLine = 240;

// The point rows: row k's top, and the columns.
constexpr float kRowsTop = 1000;
constexpr float kRowPitch = 400;
constexpr float kCaptionLeft = 1000;
constexpr float kCaptionWidth = 700;
constexpr float kCurrentLeft = 1800;
constexpr float kDeflectionLeft = 3000;
constexpr float kValueWidth = 700;
constexpr float kValueHeight = 240;
// The spinners stand 600 units right of their value label, over its last
// 100; the hidden step labels right of them.
constexpr float kSpinnerOffset = 600;
constexpr float kSpinnerWidth = 300;
constexpr float kCurrentStepOffset = 900;
constexpr float kDeflectionStepOffset = 800;
constexpr float kStepWidth = 200;

// The buttons.
constexpr float kButtonLeft = 1800;
constexpr float kButtonWidth = 1900;
constexpr float kButtonHeight = 300;

// The pointer must move this many pixels from where a marker was pressed
// before the press counts as a drag; a click on a marker moves nothing.
constexpr double kDragStartPixels = 2;

// Point k's row top in layout units: point 0 is at 1000, point 3 at 1000 + 3 × 400 = 2200, and
// point 6 at 3400.
float RowTop(int point) {
    return kRowsTop + kRowPitch * static_cast<float>(point);
}

// The current spinners of points 4 and 5 are a little lower than the others.
float CurrentSpinnerHeight(int point) {
    return point <= 3 ? 210 : 195;
}

// The code takes odd elements as currents and even ones as deflections, so element 3 is named
// "lblCurrent3" and element 4 "lblDef4"; the step labels add "integer" to these names.
QString ElementName(int element) {
    return (element % 2 == 1 ? QStringLiteral("lblCurrent") : QStringLiteral("lblDef")) +
           QString::number(element);
}

}  // namespace

// The editor is built on the design's correction itself, with no separate working copy, which is
// why the screen offers no cancel.
frmCorrectionEntry::frmCorrectionEntry(App& app) : app_(app), editor_(app.design().correction) {
    setObjectName(QStringLiteral("frmCorrectionEntry"));
    SetCaption(CorrectionEntryCaption(app_.app().DesignPath));
    SetBackground(kScreenBackground);
    SetControlFont(this, ScreenFont::Sh(0.0008f, kArial, true));
    view_ = std::make_unique<DrawingView>(*this, app_, kWholeLayout, QStringLiteral("picGraph"));
    view_->SetDrawing([this](Surface& surface) { DrawPicture(surface); });
    // The hand over a movable marker follows the pointer without a button.
    setMouseTracking(true);
    view_->Widget()->setMouseTracking(true);

    SetLook({.font = ScreenFont::Sh(0.0008f, kArial, true)});
    SetLook<CommandButton>({.back = kToolButtonColor});

    Label5 = Add<Label>(
        "Label5", "Movement nonlinearity correction", {30, 100, 11970, 600},
        {.font = ScreenFont::Sh(0.002f, kArial, true), .fore = kBlue, .align = Qt::AlignCenter});
    Label8 = Add<Label>("Label8", "Current %:", {kCurrentLeft, 700, 1000, kLine});
    Label9 = Add<Label>("Label9", "Deflection %:", {kDeflectionLeft, 700, 1000, kLine});
    Label7 = Add<Label>("Label7", "Deflection:", {4600, 700, 1900, kLine});

    static constexpr const char* kCaptionNames[kCorrectionPoints] = {
        "Label0", "Label1", "Label2", "Label3", "Label4", "Label11", "Label12"};
    const Look value{.back = Rgb(224, 224, 224), .align = Qt::AlignCenter};
    const Look step{.back = Rgb(192, 255, 255), .align = Qt::AlignCenter};
    // Each point gets a caption and two value labels, both on the row top of that point: its
    // current at kCurrentLeft and its deflection at kDeflectionLeft.
    for (int k = 0; k < kCorrectionPoints; ++k) {
        const float top = RowTop(k);
        RowCaptions[static_cast<std::size_t>(k)] =
            Add<Label>(kCaptionNames[k], QStringLiteral("Point %1:").arg(k),
                       {kCaptionLeft, top, kCaptionWidth, kLine}, {.align = Qt::AlignRight});
        for (const int element : {CurrentElement(k), DeflectionElement(k)}) {
            const bool current = element % 2 == 1;
            const float left = current ? kCurrentLeft : kDeflectionLeft;
            values_[static_cast<std::size_t>(element)] =
                Add<Label>(ElementName(element), "", {left, top, kValueWidth, kValueHeight}, value);
            // Points that cannot be edited keep only their value label. Their slots in steps_ and
            // spinners_ stay nullptr, and StepLabel and Spinner return nullptr for them before
            // indexing.
            if (!IsEditableElement(element)) continue;
            Label* stepLabel =
                Add<Label>(ElementName(element) + QStringLiteral("integer"), "0",
                           {left + (current ? kCurrentStepOffset : kDeflectionStepOffset), top,
                            kStepWidth, kValueHeight},
                           step);
            // The step label stays hidden because it only serves as the spinner's buddy; its
            // change handler turns each text the spinner writes into one editor step.
            stepLabel->hide();
            stepLabel->SetChangeHandler([this, element] { StepLabel_Change(element); });
            steps_[static_cast<std::size_t>(element)] = stepLabel;
            // Made after its value label, so that it is drawn over its end.
            UpDown* spinner = Add<UpDown>(QStringLiteral("UpDown%1").arg(element), "",
                                          {left + kSpinnerOffset, top, kSpinnerWidth,
                                           current ? CurrentSpinnerHeight(k) : kValueHeight});
            spinner->SetBuddy(stepLabel);
            // StepLabel_Change acts only when the buddy reads "1" or "-1" and then writes "0"
            // back, whatever the spinner's range allows.
            spinner->SetRange(-10, 10);
            spinner->SetIncrement(1);
            spinners_[static_cast<std::size_t>(element)] = spinner;
        }
    }

    // The five buttons stand in one column, 400 units apart, from top 4200 to top 5800.
    cmdWrite = Add<CommandButton>("cmdWrite", "Save this curve",
                                  {kButtonLeft, 4200, kButtonWidth, kButtonHeight});
    cmdReadDataFile = Add<CommandButton>("cmdReadDataFile", "Get an old curve",
                                         {kButtonLeft, 4600, kButtonWidth, kButtonHeight});
    cmdRestoreToLinear = Add<CommandButton>("cmdRestoreToLinear", "Restore to linear",
                                            {kButtonLeft, 5000, kButtonWidth, kButtonHeight});
    cmdShowTable = Add<CommandButton>("cmdShowTable", "Tabular information",
                                      {kButtonLeft, 5400, kButtonWidth, kButtonHeight});
    cmdExitNo = Add<CommandButton>("cmdExitNo", "Return to Plate design",
                                   {kButtonLeft, 5800, kButtonWidth, kButtonHeight});

    cmdWrite->SetClickHandler([this] { cmdWrite_Click(); });
    cmdReadDataFile->SetClickHandler([this] { cmdReadDataFile_Click(); });
    cmdRestoreToLinear->SetClickHandler([this] { cmdRestoreToLinear_Click(); });
    cmdShowTable->SetClickHandler([this] { cmdShowTable_Click(); });
    cmdExitNo->SetClickHandler([this] { cmdExitNo_Click(); });
}

frmCorrectionEntry::~frmCorrectionEntry() = default;

void frmCorrectionEntry::Form_Load() {
    // Set again on each load, so the caption shows the design path as it is now rather than as it
    // was when the screen was built.
    SetCaption(CorrectionEntryCaption(app_.app().DesignPath));
    // Open comes first because ShowLabels reads every text from the editor.
    editor_.Open();
    ShowLabels();
    // The graph, or the note when the points cannot be drawn.
    view_->Redraw();
}

Label* frmCorrectionEntry::ValueLabel(int element) const {
    // Elements outside kFirstCorrectionElement..kLastPointElement give nullptr rather than
    // indexing values_.
    if (element < kFirstCorrectionElement || element > kLastPointElement) return nullptr;
    return values_[static_cast<std::size_t>(element)];
}

Label* frmCorrectionEntry::StepLabel(int element) const {
    if (!IsEditableElement(element)) return nullptr;
    return steps_[static_cast<std::size_t>(element)];
}

UpDown* frmCorrectionEntry::Spinner(int element) const {
    if (!IsEditableElement(element)) return nullptr;
    return spinners_[static_cast<std::size_t>(element)];
}

void frmCorrectionEntry::ShowLabels() {
    // Every value label is rewritten from the editor's texts, not only the ones a call changed.
    for (int i = kFirstCorrectionElement; i <= kLastPointElement; ++i) {
        values_[static_cast<std::size_t>(i)]->SetText(editor_.Label(i));
    }
}

void frmCorrectionEntry::Show(const CorrectionEdit& edit) {
    ShowLabels();
    if (edit.redrawn) view_->Redraw();
}

void frmCorrectionEntry::DrawPicture(Surface& surface) {
    MovementCorrection& correction = app_.design().correction;
    // A trial curve is drawn only after the pointer has moved past kDragStartPixels; a press that
    // has not moved yet still shows the design's curve.
    if (editor_.Dragging() && moved_) {
        // The curve as the drop here would make it; the design is untouched.
        MovementCorrection trial = correction;
        // dragAt_ is held in layout units, so GraphValueAt turns it directly into the current and
        // deflection a drop there would give the dragged point.
        const GraphValue at =
            GraphValueAt(static_cast<float>(dragAt_.x()), static_cast<float>(dragAt_.y()));
        const int point = editor_.DraggedPoint();
        trial.CorrectionPairs[static_cast<std::size_t>(CurrentElement(point))] = at.current;
        trial.CorrectionPairs[static_cast<std::size_t>(DeflectionElement(point))] = at.deflection;
        // Where the drop would be refused the picture stays as it was.
        DrawCorrectionGraph(surface, trial);
        return;
    }
    if (editor_.Placed()) {
        DrawCorrectionGraph(surface, correction);
    } else {
        DrawUndrawableCorrection(surface);
    }
}

void frmCorrectionEntry::StepLabel_Change(int element) {
    // Any other text, including the "0" written back, steps nothing; after every change the label
    // is reset to "0", whatever it held.
    Label* step = StepLabel(element);
    const std::string text = step->Text();
    if (text == "1" || text == "-1") Show(editor_.Step(element, text == "1" ? 1 : -1));
    step->SetText("0");
}

void frmCorrectionEntry::cmdWrite_Click() {
    // A name without an extension is given ".COR", so the read dialog lists it.
    const std::optional<std::string> path = ChooseFileToSave(
        app_.dialogs(),
        {kCorrectionSaveTitle, kCorrectionFileFilter, saveName_, /*askOverwrite=*/true}, "COR");
    // An empty path counts as cancel too. saveName_ changes only when a path was chosen, and the
    // dialog offers it again while the screen stays open.
    if (!path || path->empty()) return;
    saveName_ = *path;
    const CorrectionFileWrite result =
        WriteCorrectionFile(app_.design().correction, *path, RegionalDateTimeNow());
    if (!result.ok) app_.dialogs().Message(result.message);
}

void frmCorrectionEntry::cmdReadDataFile_Click() {
    const std::optional<std::string> path =
        app_.dialogs().OpenFile({kCorrectionReadTitle, kCorrectionFileFilter, readName_, false});
    if (!path || path->empty()) return;
    // readName_ is kept even when the read then fails, so the dialog reopens on that file.
    readName_ = *path;
    const CorrectionReadOutcome outcome = editor_.ReadFile(*path);
    // On a failed read the labels and the graph are not refreshed.
    if (!outcome.file.ok) {
        app_.dialogs().Message(outcome.file.message);
        return;
    }
    Show(outcome.edit);
}

void frmCorrectionEntry::cmdRestoreToLinear_Click() {
    Show(editor_.RestoreToLinear());
}

void frmCorrectionEntry::cmdShowTable_Click() {
    // The table screen needs nothing run after it closes, hence the empty callback.
    app_.ShowModal<frmCorrectionShow>(this, [] {});
}

void frmCorrectionEntry::cmdExitNo_Click() {
    // The points already live in the design, so closing needs no save step.
    Unload();
}

// ------------------------------------------------------------ dragging

QPointF frmCorrectionEntry::LayoutPosition(QPointF pixels) const {
    // Both mappings scale by the picture widget's geometry within the screen's client area, so a
    // pixel half-way across the widget maps to kLayoutWidth / 2, and back again.
    const QRect area = view_->Widget()->geometry();
    // While the widget has no size, every pixel maps to (0, 0) instead of dividing by zero.
    if (area.width() <= 0 || area.height() <= 0) return {};
    return {(pixels.x() - area.x()) * kLayoutWidth / area.width(),
            (pixels.y() - area.y()) * kLayoutHeight / area.height()};
}

QPointF frmCorrectionEntry::PixelPosition(QPointF layout) const {
    const QRect area = view_->Widget()->geometry();
    return {area.x() + layout.x() * area.width() / kLayoutWidth,
            area.y() + layout.y() * area.height() / kLayoutHeight};
}

void frmCorrectionEntry::mousePressEvent(QMouseEvent* event) {
    // A press while a drag is already running, a button other than the left one, or a press on an
    // unloaded screen goes to the base handler.
    if (IsUnloaded() || event->button() != Qt::LeftButton || editor_.Dragging()) {
        Screen::mousePressEvent(event);
        return;
    }
    const QPointF at = LayoutPosition(event->position());
    // A result of 0 from PressMarker means no movable marker lies under the pointer, so the press
    // is left to the base screen.
    if (editor_.PressMarker(static_cast<float>(at.x()), static_cast<float>(at.y())) == 0) {
        Screen::mousePressEvent(event);
        return;
    }
    // The press point is kept in pixels for the drag threshold and in layout units for the trial
    // curve. moved_ starts false, so a plain click redraws nothing.
    pressedAt_ = event->position();
    dragAt_ = at;
    moved_ = false;
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void frmCorrectionEntry::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = LayoutPosition(event->position());
    if (!editor_.Dragging()) {
        // A hand over the markers that can be dragged.
        const bool over = !IsUnloaded() && editor_.MarkerAt(static_cast<float>(at.x()),
                                                            static_cast<float>(at.y())) != 0;
        if (over) {
            setCursor(Qt::OpenHandCursor);
        } else {
            unsetCursor();
        }
        Screen::mouseMoveEvent(event);
        return;
    }
    // Travel is measured from the press, one axis at a time. Pressed at (50, 50), a move to (51,
    // 51) is not yet a drag, but a move to (52, 50) is. Once set, moved_ stays set for the rest of
    // the drag, even if the pointer comes back.
    const QPointF travel = event->position() - pressedAt_;
    if (std::abs(travel.x()) >= kDragStartPixels || std::abs(travel.y()) >= kDragStartPixels) {
        moved_ = true;
    }
    // dragAt_ follows the pointer even below the threshold, so the first trial redraw already uses
    // the pointer's current place.
    dragAt_ = at;
    if (moved_) view_->Redraw();
    event->accept();
}

void frmCorrectionEntry::mouseReleaseEvent(QMouseEvent* event) {
    if (!editor_.Dragging() || event->button() != Qt::LeftButton) {
        Screen::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const QPointF at = LayoutPosition(event->position());
    // Only a drop on the graph's own surface counts: not one on a control,
    // nor one outside the window.
    const QWidget* target = childAt(event->position().toPoint());
    // childAt gives the child widget under the release point, so the drop counts only when that
    // widget is the picture itself and not a control over it.
    const bool onSurface = target != nullptr && target == view_->Widget();
    // A release before the threshold, off the surface or after unload cancels through EndDrag,
    // which redraws only if a trial curve was shown.
    if (!moved_ || !onSurface || IsUnloaded()) {
        EndDrag();
        return;
    }
    // The editor decides whether the drop is taken; either way the labels are rewritten from its
    // texts.
    editor_.ReleaseMarker(static_cast<float>(at.x()), static_cast<float>(at.y()));
    moved_ = false;
    unsetCursor();
    ShowLabels();
    // Drawn again also when the drop was refused: the picture showed the drag.
    view_->Redraw();
}

void frmCorrectionEntry::keyPressEvent(QKeyEvent* event) {
    // Escape is taken only in the middle of a drag; at any other time it goes to the base screen.
    if (event->key() == Qt::Key_Escape && editor_.Dragging()) {
        EndDrag();
        event->accept();
        return;
    }
    Screen::keyPressEvent(event);
}

void frmCorrectionEntry::EndDrag() {
    // moved_ is read before it is cleared, because only when it was set did the picture show a
    // trial curve that now has to give way to the design's.
    const bool showed = moved_;
    editor_.CancelDrag();
    moved_ = false;
    unsetCursor();
    if (showed) view_->Redraw();
}

}  // namespace tavix
