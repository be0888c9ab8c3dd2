// The correction entry screen: the seven points of the design's movement
// correction, each as its current and deflection in percent, points 1 to 5
// with a spinner on each value; beside them the graph of the curve with a
// marker on each point, markers 1 to 5 draggable onto the graph; and the
// buttons that save and read correction files, restore the linear curve,
// show the correction table and go back. It edits the design's points
// directly (there is no cancel); the editing rules are CorrectionEditor's,
// this screen only wires the controls to them.
//
// Modal over the plate screen, which needs nothing afterwards:
//
//     app_.ShowModal<frmCorrectionEntry>(this, [] {});
//
// Its close box does what "Return to Plate design" does.
#pragma once

#include <QPointF>
#include <QString>

#include <array>
#include <memory>
#include <string>

#include "correction/core/correction_editor.h"
#include "correction/core/correction_rules.h"
#include "platform/controls.h"
#include "platform/screen.h"
#include "shell/drawing_view.h"

class QKeyEvent;
class QMouseEvent;

namespace tavix {

class App;
class Surface;

class frmCorrectionEntry : public Screen {
    Q_OBJECT
  public:
    explicit frmCorrectionEntry(App& app);
    ~frmCorrectionEntry() override;

    // Writes the fourteen value labels from the points and draws the graph.
    void Form_Load() override;

    // "Save this curve": the save dialog, then the file. Cancel does nothing.
    void cmdWrite_Click();
    // "Get an old curve": the open dialog, then the file; the points change
    // only when the whole file was read. Cancel does nothing.
    void cmdReadDataFile_Click();
    // "Restore to linear".
    void cmdRestoreToLinear_Click();
    // "Tabular information": the correction table, modally.
    void cmdShowTable_Click();
    // "Return to Plate design": closes the screen; the points stay.
    void cmdExitNo_Click();
    // A spinner wrote "1" or "-1" into the step label of element 3..12.
    void StepLabel_Change(int element);

    // The value label of element 1..14 (lblCurrent1, lblDef2, ...,
    // lblDef14), the hidden step label and the spinner of element 3..12
    // (lblCurrent3integer, UpDown3, ...); nullptr for other elements.
    Label* ValueLabel(int element) const;
    Label* StepLabel(int element) const;
    UpDown* Spinner(int element) const;

    // The picture box the graph is drawn in, and the layout position of a
    // point of the screen's client area (what a drop there means).
    SurfaceWidget* Picture() const { return view_->Widget(); }
    QPointF LayoutPosition(QPointF pixels) const;
    // The pixel of the client area at a layout position.
    QPointF PixelPosition(QPointF layout) const;

    const CorrectionEditor& Editor() const { return editor_; }

    Label* Label5 = nullptr;  // heading
    Label* Label8 = nullptr;  // "Current %:"
    Label* Label9 = nullptr;  // "Deflection %:"
    Label* Label7 = nullptr;  // "Deflection:", over the graph's vertical axis
    std::array<Label*, kCorrectionPoints> RowCaptions{};  // "Point 0:" ... "Point 6:"
    CommandButton* cmdWrite = nullptr;
    CommandButton* cmdReadDataFile = nullptr;
    CommandButton* cmdRestoreToLinear = nullptr;
    CommandButton* cmdShowTable = nullptr;
    CommandButton* cmdExitNo = nullptr;

  protected:
    // Dragging a marker: pressed on a movable marker, it follows the pointer
    // (the graph shows the curve as the drop would make it) and is dropped
    // where the button is released. A release on a control rather than on
    // the graph's surface, a release before the pointer moved, and Escape
    // drop nothing.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // After each editing call: the labels show the editor's texts, and the
    // graph is drawn again when the call redrew.
    void Show(const CorrectionEdit& edit);
    void ShowLabels();
    // What the picture box shows: the graph, or, while the points cannot be
    // drawn, the note that says so; during a drag, the curve as the drop
    // would make it.
    void DrawPicture(Surface& surface);
    void EndDrag();

    App& app_;
    CorrectionEditor editor_;
    std::unique_ptr<DrawingView> view_;
    std::array<Label*, kLastPointElement + 1> values_{};
    std::array<Label*, kLastEditableElement + 1> steps_{};
    std::array<UpDown*, kLastEditableElement + 1> spinners_{};
    // The names the two file dialogs keep while the screen is open.
    std::string saveName_;
    std::string readName_;
    // The drag: where it was pressed (pixels), whether the pointer has moved
    // far enough to count as a drag, and where it is now (layout).
    QPointF pressedAt_;
    bool moved_ = false;
    QPointF dragAt_;
};

}  // namespace tavix
