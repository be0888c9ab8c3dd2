#include "correction/core/correction_editor.h"

#include <cmath>

#include "correction/core/correction_graph.h"
#include "model/numbers.h"
#include "render/correction.h"

namespace tavix {
namespace {

// Each pass of the redraw can round one more element to hundredths of a
// percent, after which its label already shows its text; a handful of passes
// settle every curve. The bound only keeps the loop finite.
constexpr int kMaxRedrawPasses = 64;

// The step of one spinner click, as a fraction.
constexpr float kStep = 0.001f;

// The texts "Restore to linear" writes into the labels of points 0 to 5
// (elements 1 to 12); point 6's labels are left to the redraw.
constexpr const char* kLinearLabels[kLastEditableElement + 1] = {
    "", "0", "0", "15", "15", "30", "30", "50", "50", "70", "70", "85", "85"};

// Whether the redraw can run for these points: every segment has a slope.
bool CanRedraw(const MovementCorrection& correction) {
    if (!ConsecutiveCurrentsDiffer(correction)) return false;
    MovementCorrection trial = correction;
    return RecomputeCorrectionSlopes(trial);
}

// One spinner step of a value.
float Stepped(float value, int direction) {
    return direction == 1 ? value + kStep : value - kStep;
}

bool SamePoints(const CorrectionPairArray& a, const CorrectionPairArray& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A NaN never matches, so it always counts as a change.
        if (!(a[i] == b[i])) return false;
    }
    return true;
}

}  // namespace

CorrectionEditor::CorrectionEditor(MovementCorrection& correction) : correction_(correction) {}

float& CorrectionEditor::Element(int element) {
    return correction_.CorrectionPairs[static_cast<std::size_t>(element)];
}

const std::string& CorrectionEditor::Label(int element) const {
    static const std::string kNone;
    if (element < kFirstCorrectionElement || element > kLastPointElement) return kNone;
    return labels_[static_cast<std::size_t>(element)];
}

bool CorrectionEditor::ChangeRule(int element, CorrectionEdit& edit) {
    const float x =
        static_cast<float>(LeadingDecimal(labels_[static_cast<std::size_t>(element)]) * 0.01);
    const float lower = Element(element - 2);
    const float upper = Element(element + 2);
    if (!(lower < x && x < upper)) return false;
    float& value = Element(element);
    if (value != x) edit.changed = true;
    value = x;
    return true;
}

void CorrectionEditor::WriteLabel(int element, const std::string& text, CorrectionEdit& edit) {
    std::string& label = labels_[static_cast<std::size_t>(element)];
    if (label == text) return;
    label = text;
    if (IsEditableElement(element) && ChangeRule(element, edit)) Redraw(edit);
}

void CorrectionEditor::Redraw(CorrectionEdit& edit) {
    // A nested redraw, started by a label rewritten here, writes every label
    // again from the first; the labels the outer one has not reached yet then
    // already show their texts. So the nesting is a restart of the rewrite.
    for (int pass = 0; pass < kMaxRedrawPasses; ++pass) {
        if (!ConsecutiveCurrentsDiffer(correction_) || !RecomputeCorrectionSlopes(correction_)) {
            return;
        }
        edit.redrawn = true;
        markers_ = MarkerPlaces(correction_);
        placed_ = true;
        bool restarted = false;
        for (int i = kFirstCorrectionElement; i <= kLastPointElement && !restarted; ++i) {
            const std::string text = PointLabelText(Element(i));
            std::string& label = labels_[static_cast<std::size_t>(i)];
            if (label == text) continue;
            label = text;
            restarted = IsEditableElement(i) && ChangeRule(i, edit);
        }
        if (!restarted) return;
    }
    // Not reached for any curve; the slopes and markers still follow the
    // points.
    if (RecomputeCorrectionSlopes(correction_)) markers_ = MarkerPlaces(correction_);
}

CorrectionEdit CorrectionEditor::Open() {
    CorrectionEdit edit;
    for (int i = kFirstCorrectionElement; i <= kLastPointElement; ++i) {
        WriteLabel(i, OpeningLabelText(Element(i)), edit);
    }
    correction_.NumberOfCorrectionPoints = kCorrectionPoints;
    Redraw(edit);
    return edit;
}

CorrectionEdit CorrectionEditor::Step(int element, int direction) {
    CorrectionEdit edit;
    if (!IsEditableElement(element) || (direction != 1 && direction != -1)) return edit;
    float& value = Element(element);
    std::string& label = labels_[static_cast<std::size_t>(element)];
    const float old = value;
    const std::string oldLabel = label;
    const std::string text = SteppedLabelText(Stepped(old, direction));
    if (text != label) {
        label = text;
        // The change rule stores the label's value.
        if (ChangeRule(element, edit)) {
            Redraw(edit);
            return edit;
        }
        label = oldLabel;
    }
    // Refused by the change rule: the point and its label stay as they
    // were, unless the point lies outside its neighbours and the step
    // brings it nearer to them.
    StepTowardNeighbours(element, direction, edit);
    return edit;
}

bool CorrectionEditor::StepTowardNeighbours(int element, int direction, CorrectionEdit& edit) {
    const float old = Element(element);
    const float lower = Element(element - 2);
    const float upper = Element(element + 2);
    // Neighbours out of order have no room between them to come back to.
    if (!std::isfinite(old) || !(lower < upper)) return false;
    if (direction == 1 ? old > lower : old < upper) return false;
    const float nearer = direction == 1 ? lower : upper;
    float next = Stepped(old, direction);
    // Two neighbouring currents may not meet: a current that would land on
    // its neighbour's goes one step further.
    if (element % 2 == 1 && next == nearer) next = Stepped(next, direction);
    if (lower < next && next < upper) {
        // Back between the neighbours: the change rule takes it as any step.
        std::string& label = labels_[static_cast<std::size_t>(element)];
        const std::string oldLabel = label;
        label = SteppedLabelText(next);
        if (ChangeRule(element, edit)) {
            Redraw(edit);
            return true;
        }
        label = oldLabel;
        return false;
    }
    // Past both neighbours at once (they lie closer than a step): not nearer.
    if (direction == 1 ? next > lower : next < upper) return false;
    MovementCorrection trial = correction_;
    trial.CorrectionPairs[static_cast<std::size_t>(element)] = next;
    if (!CanRedraw(trial)) return false;
    Element(element) = next;
    edit.changed = true;
    Redraw(edit);
    return true;
}

CorrectionEdit CorrectionEditor::SetPointFromDrop(int point, float x, float y) {
    CorrectionEdit edit;
    if (point < kFirstMovablePoint || point > kLastMovablePoint) return edit;
    if (!std::isfinite(x) || !std::isfinite(y)) return edit;
    const GraphValue dropped = GraphValueAt(x, y);
    MovementCorrection trial = correction_;
    trial.CorrectionPairs[static_cast<std::size_t>(CurrentElement(point))] = dropped.current;
    trial.CorrectionPairs[static_cast<std::size_t>(DeflectionElement(point))] = dropped.deflection;
    if (!CanRedraw(trial)) return edit;
    edit.changed = !SamePoints(trial.CorrectionPairs, correction_.CorrectionPairs);
    correction_.CorrectionPairs = trial.CorrectionPairs;
    Redraw(edit);
    return edit;
}

CorrectionEdit CorrectionEditor::RestoreToLinear() {
    CorrectionEdit edit;
    const CorrectionPairArray before = correction_.CorrectionPairs;
    SetLinearPoints(correction_);
    edit.changed = !SamePoints(before, correction_.CorrectionPairs);
    for (int i = kFirstCorrectionElement; i <= kLastEditableElement; ++i) {
        WriteLabel(i, kLinearLabels[i], edit);
    }
    Redraw(edit);
    return edit;
}

CorrectionEdit CorrectionEditor::ApplyRead(const CorrectionFileRead& read) {
    CorrectionEdit edit;
    if (!read.ok || !read.read) return edit;
    edit.changed = !SamePoints(read.pairs, correction_.CorrectionPairs);
    correction_.CorrectionPairs = read.pairs;
    for (int i = kFirstCorrectionElement; i <= kLastPointElement; ++i) {
        WriteLabel(i, SteppedLabelText(Element(i)), edit);
    }
    Redraw(edit);
    return edit;
}

CorrectionReadOutcome CorrectionEditor::ReadFile(const std::string& path) {
    CorrectionReadOutcome outcome;
    outcome.file = ReadCorrectionFile(path, correction_);
    outcome.edit = ApplyRead(outcome.file);
    return outcome;
}

int CorrectionEditor::MarkerAt(float x, float y) const {
    if (!placed_) return 0;
    for (int k = kLastMovablePoint; k >= kFirstMovablePoint; --k) {
        const LayoutPoint& corner = markers_[static_cast<std::size_t>(k)];
        if (x >= corner.x && x < corner.x + kMarkerSize && y >= corner.y &&
            y < corner.y + kMarkerSize) {
            return k;
        }
    }
    return 0;
}

int CorrectionEditor::PressMarker(float x, float y) {
    const int point = MarkerAt(x, y);
    if (point == 0) return 0;
    draggedPoint_ = point;
    dragging_ = true;
    return point;
}

CorrectionEdit CorrectionEditor::ReleaseMarker(float x, float y) {
    if (!dragging_) return {};
    dragging_ = false;
    return SetPointFromDrop(draggedPoint_, x, y);
}

void CorrectionEditor::CancelDrag() {
    dragging_ = false;
}

}  // namespace tavix
