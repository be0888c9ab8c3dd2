// The editing rules of the correction entry screen, without the screen: the
// fourteen value labels as texts, the change rule behind them, the steps of
// the spinners, dragging a marker onto the graph, the linear reset and
// taking in a correction file that was read. Plain C++: no Qt.
//
// The editor works on the design's points directly, as the screen does.
// Every rule that changes a point ends in a redraw, which recomputes the
// slopes and rewrites the value labels in their two-decimal form; a label
// whose text so changes runs its change rule, which takes the rounded value
// when it lies strictly between its neighbours and redraws again. The editor
// runs that to its end, so each call leaves the points, the slopes, the label
// texts and the marker places final: the screen shows Label(1..14), and
// when the result says `redrawn` it draws the graph once
// (DrawCorrectionGraph) for the points as they now stand.
//
// The slopes always belong to the points: a step that the change rule
// refuses is not kept (but for a step that brings a point lying outside its
// neighbours back toward them, which is redrawn), a drop that would give a
// point the current of a neighbour is refused, and every accepted change is
// redrawn.
#pragma once

#include <array>
#include <string>

#include "correction/core/correction_file.h"
#include "correction/core/correction_rules.h"
#include "model/design.h"
#include "render/surface.h"

namespace tavix {

// What a call did.
struct CorrectionEdit {
    bool changed = false;  // the points changed
    bool redrawn = false;  // a redraw completed: draw the graph again

    bool operator==(const CorrectionEdit&) const = default;
};

// What reading a correction file did.
struct CorrectionReadOutcome {
    CorrectionFileRead file;  // show file.message when !file.ok
    CorrectionEdit edit;
};

class CorrectionEditor {
  public:
    // The labels start empty and no marker is placed until Open().
    explicit CorrectionEditor(MovementCorrection& correction);

    // The opening routine: writes the fourteen labels from the points (each
    // editable one runs its change rule), sets NumberOfCorrectionPoints to 7
    // and redraws. On points whose consecutive currents meet (a design whose
    // points are all 0) the labels keep their opening texts and nothing is
    // drawn.
    CorrectionEdit Open();

    // A spinner click on element 3..12: direction 1 (up) or -1 (down) moves
    // it by 0.001; the label gets the stepped value and its change rule
    // decides. A refused step leaves the element and its label as they were,
    // with one exception: a point that lies outside its neighbours (dragged
    // past one of them, or off the graph) takes a step that brings it nearer
    // to them, and is redrawn, so that the spinners can bring it back (a
    // current that would land on its neighbour's goes one step further).
    // Other elements and directions change nothing.
    CorrectionEdit Step(int element, int direction);

    // A marker of point 1..5 dropped at (x, y) of the screen: the point takes
    // GraphValueAt(x, y), without range or order test, and is redrawn. A drop
    // that would give the point the current of a neighbouring point, or any
    // other point number, changes nothing.
    CorrectionEdit SetPointFromDrop(int point, float x, float y);

    // "Restore to linear": the linear points, the labels and a redraw.
    CorrectionEdit RestoreToLinear();

    // Takes in the pairs of a successful read: the fourteen labels get the
    // points in the stepped form (each editable one running its change rule)
    // and the graph is redrawn. A result that is not ok or not read changes
    // nothing.
    CorrectionEdit ApplyRead(const CorrectionFileRead& read);

    // "Get an old curve" after the open dialog: reads `path` and takes the
    // points in when the whole file was read. An empty path (the dialog was
    // cancelled) does nothing.
    CorrectionReadOutcome ReadFile(const std::string& path);

    // Dragging: a press on the marker of point 1..5 starts dragging it and
    // returns its number (0 when the press is on no movable marker);
    // releasing drops it there. A release over another control than the
    // screen's own surface is CancelDrag(), which changes nothing.
    int PressMarker(float x, float y);
    CorrectionEdit ReleaseMarker(float x, float y);
    void CancelDrag();
    bool Dragging() const { return dragging_; }
    // The number of the marker last pressed or released (0 at first).
    int DraggedPoint() const { return draggedPoint_; }

    // The movable marker (1..5) whose picture covers (x, y), the highest
    // number first where they overlap; 0 for none or before the first
    // drawing.
    int MarkerAt(float x, float y) const;

    // The text of value label `element` (1..14); empty for any other.
    const std::string& Label(int element) const;
    // The top-left corners of the markers 0..6 as the last completed redraw
    // placed them; Placed() is false until the first one.
    const std::array<LayoutPoint, kCorrectionPoints>& Markers() const { return markers_; }
    bool Placed() const { return placed_; }

    MovementCorrection& Correction() { return correction_; }

  private:
    float& Element(int element);
    // Writes a label; a text that differs runs the change rule.
    void WriteLabel(int element, const std::string& text, CorrectionEdit& edit);
    // Whether the label's value lies strictly between its neighbours; it is
    // then stored and redrawn.
    bool ChangeRule(int element, CorrectionEdit& edit);
    // The step of a point lying outside its neighbours, toward them.
    bool StepTowardNeighbours(int element, int direction, CorrectionEdit& edit);
    // The redraw with its nested redraws run to the end.
    void Redraw(CorrectionEdit& edit);

    MovementCorrection& correction_;
    std::array<std::string, kLastPointElement + 1> labels_{};
    std::array<LayoutPoint, kCorrectionPoints> markers_{};
    bool placed_ = false;
    int draggedPoint_ = 0;
    bool dragging_ = false;
};

}  // namespace tavix
