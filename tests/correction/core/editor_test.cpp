#include "correction/core/correction_editor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "correction/core/correction_graph.h"
#include "render/correction.h"
#include "support/linear_correction.h"

namespace tavix {
namespace {

// Seven points as (current, deflection), with slopes that do NOT fit them, so
// that a test sees whether the editor recomputed them.
MovementCorrection Points(const std::vector<std::pair<float, float>>& points) {
    MovementCorrection c;
    c.NumberOfCorrectionPoints = 7;
    for (int k = 0; k < 7; ++k) {
        c.CorrectionPairs[CurrentElement(k)] = points[k].first;
        c.CorrectionPairs[DeflectionElement(k)] = points[k].second;
    }
    c.CorrectionSlopes.fill(42.0f);
    return c;
}

std::vector<std::string> Labels(const CorrectionEditor& editor) {
    std::vector<std::string> labels;
    for (int i = 1; i <= 14; ++i) labels.push_back(editor.Label(i));
    return labels;
}

const std::vector<std::string> kLinearLabels = {"0.0", "0.0", "15.",   "15.",  "30.",
                                                "30.", "50.", "50.",   "70.",  "70.",
                                                "85.", "85.", "100.0", "100.0"};

// What must hold after every call whose points allow a redraw: the slopes,
// the labels and the markers are those of the points.
void ExpectSettled(const CorrectionEditor& editor, const MovementCorrection& c) {
    ASSERT_TRUE(ConsecutiveCurrentsDiffer(c));
    MovementCorrection fitted = c;
    ASSERT_TRUE(RecomputeCorrectionSlopes(fitted));
    EXPECT_EQ(c.CorrectionSlopes, fitted.CorrectionSlopes);
    for (int i = 1; i <= 14; ++i) {
        EXPECT_EQ(editor.Label(i), PointLabelText(c.CorrectionPairs[i])) << "label " << i;
    }
    EXPECT_TRUE(editor.Placed());
    EXPECT_EQ(editor.Markers(), MarkerPlaces(c));
}

TEST(CorrectionEditorOpen, ShowsTheLinearPointsInTheRedrawForm) {
    MovementCorrection c = LinearCorrection();
    c.NumberOfCorrectionPoints = 0;
    const MovementCorrection before = c;
    CorrectionEditor editor(c);
    const CorrectionEdit edit = editor.Open();
    EXPECT_TRUE(edit.redrawn);
    EXPECT_FALSE(edit.changed);
    EXPECT_EQ(c.CorrectionPairs, before.CorrectionPairs);
    EXPECT_EQ(c.NumberOfCorrectionPoints, 7);
    EXPECT_EQ(Labels(editor), kLinearLabels);
    ExpectSettled(editor, c);
}

TEST(CorrectionEditorOpen, PointsThatShareACurrentAreNotDrawn) {
    // A design that never received correction values: all points at 0.
    MovementCorrection c;
    c.CorrectionSlopes.fill(5.0f);
    CorrectionEditor editor(c);
    const CorrectionEdit edit = editor.Open();
    EXPECT_FALSE(edit.redrawn);
    EXPECT_FALSE(edit.changed);
    EXPECT_EQ(Labels(editor), std::vector<std::string>(14, "0"));
    EXPECT_FALSE(editor.Placed());
    EXPECT_EQ(editor.MarkerAt(5000, 6000), 0);
    EXPECT_EQ(c.CorrectionSlopes[3], 5.0f);

    // "Restore to linear" then draws the linear curve and fills the labels.
    const CorrectionEdit restored = editor.RestoreToLinear();
    EXPECT_TRUE(restored.redrawn);
    EXPECT_TRUE(restored.changed);
    EXPECT_EQ(Labels(editor), kLinearLabels);
    ExpectSettled(editor, c);
}

TEST(CorrectionEditorOpen, RoundsPointsBetweenTheirNeighboursOnly) {
    // Point 2 between its neighbours is rounded to hundredths of a percent;
    // point 6 has no change rule and keeps its own values, also where its
    // current and deflection differ; point 3 lies outside its neighbours'
    // deflections and keeps its value.
    MovementCorrection c = Points({{0, 0},
                                   {0.15f, 0.15f},
                                   {0.2468135f, 0.3f},
                                   {0.5f, 0.9f},
                                   {0.7f, 0.7f},
                                   {0.85f, 0.85f},
                                   {0.98f, 0.9512345f}});
    CorrectionEditor editor(c);
    const CorrectionEdit edit = editor.Open();
    EXPECT_TRUE(edit.changed);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[5], 0.2468f);
    EXPECT_EQ(editor.Label(5), "24.68");
    EXPECT_EQ(c.CorrectionPairs[8], 0.9f);
    EXPECT_EQ(c.CorrectionPairs[13], 0.98f);
    EXPECT_EQ(c.CorrectionPairs[14], 0.9512345f);
    EXPECT_EQ(editor.Label(13), "98.");
    EXPECT_EQ(editor.Label(14), "95.12");
    ExpectSettled(editor, c);
}

TEST(CorrectionEditorStep, TakesAStepBetweenTheNeighbours) {
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    editor.Open();
    const auto markersBefore = editor.Markers();
    const CorrectionEdit edit = editor.Step(3, 1);
    EXPECT_TRUE(edit.changed);
    EXPECT_TRUE(edit.redrawn);
    EXPECT_EQ(c.CorrectionPairs[3], 0.151f);
    EXPECT_EQ(editor.Label(3), "15.1");
    // Slopes 1 and 2 move with point 1; the others stay 1.
    EXPECT_NEAR(c.CorrectionSlopes[1], 0.15 / 0.151, 1e-5);
    EXPECT_NEAR(c.CorrectionSlopes[2], 0.15 / 0.149, 1e-5);
    EXPECT_EQ(c.CorrectionSlopes[3], 1.0f);
    EXPECT_NE(editor.Markers()[1].x, markersBefore[1].x);
    EXPECT_EQ(editor.Markers()[2], markersBefore[2]);
    ExpectSettled(editor, c);

    // A deflection steps down the same way.
    editor.Step(12, -1);
    EXPECT_EQ(c.CorrectionPairs[12], 0.849f);
    EXPECT_EQ(editor.Label(12), "84.9");
    ExpectSettled(editor, c);
}

TEST(CorrectionEditorStep, ARefusedStepIsNotKept) {
    // Point 1's current at 0.299 just below point 2's 0.300: stepping up
    // would reach the neighbour.
    MovementCorrection c = LinearCorrection();
    c.CorrectionPairs[3] = 0.299f;
    CorrectionEditor editor(c);
    editor.Open();
    const MovementCorrection settled = c;
    ASSERT_EQ(editor.Label(3), "29.9");

    const CorrectionEdit up = editor.Step(3, 1);
    EXPECT_EQ(up, CorrectionEdit{});
    EXPECT_EQ(c, settled);  // points and slopes alike
    EXPECT_EQ(editor.Label(3), "29.9");

    // A second step up is refused as well; a step down is taken.
    editor.Step(3, 1);
    EXPECT_EQ(c, settled);
    const CorrectionEdit down = editor.Step(3, -1);
    EXPECT_TRUE(down.redrawn);
    EXPECT_EQ(c.CorrectionPairs[3], 0.298f);
    EXPECT_EQ(editor.Label(3), "29.8");
    ExpectSettled(editor, c);
}

TEST(CorrectionEditorStep, OnlyEditableElementsAndOneStepMove) {
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    editor.Open();
    const MovementCorrection settled = c;
    const std::vector<std::string> labels = Labels(editor);
    const std::pair<int, int> refused[] = {{3, 2},  {3, 0},   {3, -10}, {1, 1}, {2, -1},
                                           {13, 1}, {14, -1}, {0, 1},   {21, 1}};
    for (const auto& [element, direction] : refused) {
        EXPECT_EQ(editor.Step(element, direction), CorrectionEdit{}) << element << " " << direction;
        EXPECT_EQ(c, settled);
        EXPECT_EQ(Labels(editor), labels);
    }
}

// A point that lies outside its neighbours (dragged past one, or off the
// graph) can be stepped back toward them; each such step is stored and
// redrawn, and a step away from them is refused.
TEST(CorrectionEditorStep, BringsAPointOutsideItsNeighboursBack) {
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    editor.Open();
    editor.SetPointFromDrop(3, 4000, 7000);  // point 3 at (-0.2, -0.2)
    ASSERT_FLOAT_EQ(c.CorrectionPairs[7], -0.2f);

    const MovementCorrection dropped = c;
    EXPECT_EQ(editor.Step(7, -1), CorrectionEdit{});  // further away
    EXPECT_EQ(c, dropped);

    const CorrectionEdit up = editor.Step(7, 1);
    EXPECT_TRUE(up.changed);
    EXPECT_TRUE(up.redrawn);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[7], -0.199f);
    EXPECT_EQ(editor.Label(7), "0.0");
    ExpectSettled(editor, c);

    // A deflection above its upper neighbour comes down the same way.
    editor.SetPointFromDrop(5, 9250, 500);  // point 5 at (0.85, 1.1), above point 6's 1
    ASSERT_FLOAT_EQ(c.CorrectionPairs[12], 1.1f);
    EXPECT_TRUE(editor.Step(12, -1).redrawn);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[12], 1.099f);
    EXPECT_EQ(editor.Label(12), "100.0");
    ExpectSettled(editor, c);
    EXPECT_EQ(editor.Step(12, 1), CorrectionEdit{});
}

TEST(CorrectionEditorStep, ACurrentSteppedBackDoesNotStopOnItsNeighbours) {
    // Point 2 dropped just left of point 1 (0.149 against 0.15): one step up
    // would give both the same current, so it goes one step further and
    // lands between its neighbours, rounded by the change rule.
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    editor.Open();
    editor.SetPointFromDrop(2, 5745, 3500);
    ASSERT_FLOAT_EQ(c.CorrectionPairs[5], 0.149f);
    const CorrectionEdit edit = editor.Step(5, 1);
    EXPECT_TRUE(edit.redrawn);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[5], 0.151f);
    EXPECT_EQ(editor.Label(5), "15.1");
    ExpectSettled(editor, c);

    // Neighbours that are themselves out of order leave no room to come
    // back to: point 2 between points 1 and 3 after point 3 went left of
    // point 1.
    editor.SetPointFromDrop(3, 5500, 3500);  // current 0.1, below point 1's 0.15
    const MovementCorrection crossed = c;
    EXPECT_EQ(editor.Step(5, 1), CorrectionEdit{});
    EXPECT_EQ(editor.Step(5, -1), CorrectionEdit{});
    EXPECT_EQ(c, crossed);
}

TEST(CorrectionEditorDrop, MapsThePositionAndRedraws) {
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    editor.Open();
    const CorrectionEdit edit = editor.SetPointFromDrop(4, 8000, 2500);
    EXPECT_TRUE(edit.changed);
    EXPECT_TRUE(edit.redrawn);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[9], 0.6f);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[10], 0.7f);
    EXPECT_EQ(editor.Label(9), "60.");
    EXPECT_EQ(editor.Label(10), "70.");
    // The marker's corner 30 units left of and 15 above the drop point.
    EXPECT_FLOAT_EQ(editor.Markers()[4].x, 7970);
    EXPECT_FLOAT_EQ(editor.Markers()[4].y, 2485);
    ExpectSettled(editor, c);
}

TEST(CorrectionEditorDrop, KeepsAPointOutsideItsNeighboursUnrounded) {
    // Left of and below the square: the labels show "0.0", which the change
    // rule refuses, so the point keeps -0.2.
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    editor.Open();
    editor.SetPointFromDrop(3, 4000, 7000);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[7], -0.2f);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[8], -0.2f);
    EXPECT_EQ(editor.Label(7), "0.0");
    EXPECT_EQ(editor.Label(8), "0.0");
    ExpectSettled(editor, c);

    // Point 2 dropped left of point 1: stored out of order and drawn so.
    editor.SetPointFromDrop(2, 5500, 5000);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[5], 0.1f);
    EXPECT_LT(c.CorrectionPairs[5], c.CorrectionPairs[3]);
    ExpectSettled(editor, c);
}

TEST(CorrectionEditorDrop, RoundsADropBetweenTheNeighbours) {
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    editor.Open();
    editor.SetPointFromDrop(2, 6234.0675f, 3766);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[5], 0.2468f);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[6], 0.4468f);
    EXPECT_EQ(editor.Label(5), "24.68");
    EXPECT_EQ(editor.Label(6), "44.68");
    ExpectSettled(editor, c);
}

TEST(CorrectionEditorDrop, RefusesACurrentEqualToANeighbours) {
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    editor.Open();
    const MovementCorrection settled = c;
    const auto markers = editor.Markers();
    // Point 2 onto point 1's current (0.15) and onto point 3's (0.5).
    EXPECT_EQ(editor.SetPointFromDrop(2, 5750, 3000), CorrectionEdit{});
    EXPECT_EQ(editor.SetPointFromDrop(2, 7500, 3000), CorrectionEdit{});
    // Points 0 and 6 and other numbers cannot be dropped.
    EXPECT_EQ(editor.SetPointFromDrop(0, 6000, 3000), CorrectionEdit{});
    EXPECT_EQ(editor.SetPointFromDrop(6, 6000, 3000), CorrectionEdit{});
    EXPECT_EQ(editor.SetPointFromDrop(7, 6000, 3000), CorrectionEdit{});
    EXPECT_EQ(c, settled);
    EXPECT_EQ(editor.Markers(), markers);
    EXPECT_EQ(Labels(editor), kLinearLabels);
}

TEST(CorrectionEditorDrag, PressOnAMarkerAndReleaseWhereThePointGoes) {
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    EXPECT_EQ(editor.PressMarker(6500, 4500), 0);  // nothing placed yet
    editor.Open();
    // Marker 3 (point 3 at 0.5, 0.5) covers (7470..7560, 3485..3575).
    EXPECT_EQ(editor.MarkerAt(7470, 3485), 3);
    EXPECT_EQ(editor.MarkerAt(7559, 3574), 3);
    EXPECT_EQ(editor.MarkerAt(7469, 3500), 0);
    EXPECT_EQ(editor.MarkerAt(7560, 3500), 0);
    // Markers 0 and 6 are not movable.
    EXPECT_EQ(editor.MarkerAt(4960, 5990), 0);
    EXPECT_EQ(editor.MarkerAt(9980, 980), 0);

    EXPECT_EQ(editor.PressMarker(7500, 3500), 3);
    EXPECT_TRUE(editor.Dragging());
    const CorrectionEdit edit = editor.ReleaseMarker(7000, 3000);
    EXPECT_TRUE(edit.redrawn);
    EXPECT_FALSE(editor.Dragging());
    EXPECT_EQ(editor.DraggedPoint(), 3);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[7], 0.4f);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[8], 0.6f);

    // A release without a press, and a drag dropped on another control,
    // change nothing.
    const MovementCorrection settled = c;
    EXPECT_EQ(editor.ReleaseMarker(6000, 2000), CorrectionEdit{});
    EXPECT_EQ(editor.PressMarker(editor.Markers()[1].x + 1, editor.Markers()[1].y + 1), 1);
    editor.CancelDrag();
    EXPECT_EQ(editor.ReleaseMarker(6000, 2000), CorrectionEdit{});
    EXPECT_EQ(c, settled);
}

TEST(CorrectionEditorRestore, PutsTheLinearCurveBackFromAnyCurve) {
    MovementCorrection c = Points({{-0.1f, 0.05f},
                                   {0.2f, 0.1f},
                                   {0.1f, 0.4f},
                                   {0.45f, 0.55f},
                                   {0.8f, 0.2f},
                                   {0.9f, 0.95f},
                                   {1.1f, 0.9f}});
    c.CorrectionPairs[17] = 0.77f;  // a spare element
    CorrectionEditor editor(c);
    editor.Open();
    const CorrectionEdit edit = editor.RestoreToLinear();
    EXPECT_TRUE(edit.changed);
    EXPECT_TRUE(edit.redrawn);
    MovementCorrection linear = LinearCorrection();
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(c.CorrectionPairs[i], linear.CorrectionPairs[i]) << i;
    EXPECT_EQ(c.CorrectionPairs[17], 0.77f);
    EXPECT_EQ(Labels(editor), kLinearLabels);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(c.CorrectionSlopes[k], 1.0f);
    ExpectSettled(editor, c);
}

TEST(CorrectionEditorRead, TakesTheReadPointsThroughTheChangeRule) {
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    editor.Open();
    CorrectionFileRead read;
    read.read = true;
    read.pairs = c.CorrectionPairs;
    read.pairs[5] = 0.2468135f;  // between its neighbours: rounded
    read.pairs[8] = 0.9f;        // outside its neighbours: kept
    read.pairs[19] = 0.5f;       // spare
    const CorrectionEdit edit = editor.ApplyRead(read);
    EXPECT_TRUE(edit.changed);
    EXPECT_TRUE(edit.redrawn);
    EXPECT_FLOAT_EQ(c.CorrectionPairs[5], 0.2468f);
    EXPECT_EQ(c.CorrectionPairs[8], 0.9f);
    EXPECT_EQ(c.CorrectionPairs[19], 0.5f);
    ExpectSettled(editor, c);

    // A failed or empty read changes nothing.
    const MovementCorrection settled = c;
    CorrectionFileRead failed = read;
    failed.ok = false;
    failed.pairs.fill(0.3f);
    EXPECT_EQ(editor.ApplyRead(failed), CorrectionEdit{});
    EXPECT_EQ(editor.ApplyRead(CorrectionFileRead{}), CorrectionEdit{});
    EXPECT_EQ(c, settled);
}

// Whatever the user does, the slopes, labels and markers stay those of the
// points.
TEST(CorrectionEditor, EveryCallLeavesThePointsSettled) {
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    editor.Open();
    std::mt19937 random(818);
    std::uniform_int_distribution<int> action(0, 9);
    std::uniform_int_distribution<int> element(3, 12);
    std::uniform_int_distribution<int> point(1, 5);
    std::uniform_real_distribution<float> x(3000, 11000);
    std::uniform_real_distribution<float> y(500, 7500);
    int taken = 0;
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        const int a = action(random);
        CorrectionEdit edit;
        if (a < 6) {
            edit = editor.Step(element(random), a % 2 == 0 ? 1 : -1);
        } else if (a < 9) {
            edit = editor.SetPointFromDrop(point(random), x(random), y(random));
        } else if (i % 50 == 0) {
            edit = editor.RestoreToLinear();
        }
        (edit.redrawn ? taken : refused) += 1;
        ExpectSettled(editor, c);
        if (::testing::Test::HasFailure()) FAIL() << "after action " << i;
    }
    // Both kinds of outcome were met many times.
    EXPECT_GT(taken, 500);
    EXPECT_GT(refused, 500);
}

}  // namespace
}  // namespace tavix
