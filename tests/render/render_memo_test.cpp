// The points the renderer keeps between a screen's drawings (RenderMemo) must
// never show in a drawing: after any change of what a drawing reads, a
// screen's next drawing is the drawing a fresh screen makes, operation for
// operation and to the last bit, and so are the values it leaves for the
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "render/correction.h"
#include "render/profiles.h"
#include "render_fixture.h"
#include "rich_face.h"

namespace tavix::test {
namespace {

// Compares bit patterns rather than values, so 0.0f and -0.0f count as different (0x00000000
// against 0x80000000), and a NaN matches a NaN with the same bits. A renderer that moved a last
// bit would otherwise pass.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Two recorded operations are the same only if every coordinate and every point matches bit for
// bit, and every other field compares equal. The float checks come first so a mismatch returns
// early.
bool SameOp(const RecordedOp& a, const RecordedOp& b) {
    const float av[] = {a.x1, a.y1, a.x2, a.y2, a.radius, a.width, a.height};
    const float bv[] = {b.x1, b.y1, b.x2, b.y2, b.radius, b.width, b.height};
    for (std::size_t i = 0; i < std::size(av); ++i) {
        if (!SameBits(av[i], bv[i])) return false;
    }
    // The counts are checked before the loop, so indexing b.points by a's indices never runs past
    // its end.
    if (a.points.size() != b.points.size()) return false;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        if (!SameBits(a.points[i].x, b.points[i].x) || !SameBits(a.points[i].y, b.points[i].y)) {
            return false;
        }
    }
    // The remaining fields are not floats, so their own == is used: kind, colours, text, fonts,
    // stage and stage index.
    return a.kind == b.kind && a.color == b.color && a.continued == b.continued &&
           a.text == b.text && a.index == b.index && a.ok == b.ok && a.label == b.label &&
           a.lineWidth == b.lineWidth && a.foreColor == b.foreColor && a.font == b.font &&
           a.labelFont == b.labelFont && a.stage == b.stage && a.stageIndex == b.stageIndex;
}

// Where two recordings first part; empty when they are the same.
std::string Difference(const std::vector<RecordedOp>& kept, const std::vector<RecordedOp>& fresh) {
    // Only the common prefix is walked, so the first differing operation is reported with both
    // sides printed. This needs RecordedOp to be streamable.
    const std::size_t n = std::min(kept.size(), fresh.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!SameOp(kept[i], fresh[i])) {
            std::ostringstream out;
            out << "operation " << i << ": " << kept[i] << " instead of " << fresh[i];
            return out.str();
        }
    }
    // Reached only when one recording is a prefix of the other. For example, 30 kept against 32
    // fresh reports "30 operations instead of 32".
    if (kept.size() != fresh.size()) {
        return std::to_string(kept.size()) + " operations instead of " +
               std::to_string(fresh.size());
    }
    return "";
}

// Both empty is the same, and one empty against one set differs. Both set compares x and y by
// bits.
bool SamePoint(const std::optional<LayoutPoint>& a, const std::optional<LayoutPoint>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (SameBits(a->x, b->x) && SameBits(a->y, b->y));
}

using Change = std::function<void(Face&)>;

struct ChangeCase {
    const char* what;
    Change change;
};

// Every kind of input a drawing reads, changed one at a time (and kept).
const std::vector<ChangeCase>& Changes() {
    // The changes are never undone. Each Pair goes through them in order, so a later case draws on
    // top of all earlier ones, and "back from the Quadrant plate" reverses the case before it.
    static const std::vector<ChangeCase> changes = {
        {"nothing", [](Face&) {}},
        {"the ceiling of one scale",
         [](Face& f) { f.design().scales[2].BottomToScaleCeiling += 0.7f; }},
        {"the deflection range of one scale",
         [](Face& f) { f.design().scales[3].DeflectionStop = 0.8f; }},
        {"the ticmark count of one scale",
         [](Face& f) {
             // The position and label tables are derived from the count, so both are recomputed
             // here. Otherwise the drawing would still read the tables for the old count.
             f.design().scales[2].NumberOfTicmarks = 40;
             ComputeTicPositions(f.design());
             ComputeTicLabels(f.design());
         }},
        {"the exponent of one scale",
         [](Face& f) {
             // Only the positions are recomputed after the exponent changes; the labels are left
             // as they were.
             f.design().scales[3].LinearityExponent = 2.2f;
             ComputeTicPositions(f.design());
         }},
        {"a tabulated row's position",
         [](Face& f) { f.design().TabulatedTics[4][6].TabulatedDeflection += 0.013f; }},
        {"a scale's relative size", [](Face& f) { f.design().scales[2].RelativeFontSize = 1.3f; }},
        {"the plate's bearing", [](Face& f) { f.design().plate.BottomToBearing = 12; }},
        {"the plate's width", [](Face& f) { f.design().plate.PlateWidth = 80; }},
        {"the plate's height", [](Face& f) { f.design().plate.PlateHeight = 56; }},
        {"the virtual offset", [](Face& f) { f.design().plate.ActualVirtualOffset = -4; }},
        {"the pointer deflection", [](Face& f) { f.design().plate.PointerDeflection = 100; }},
        {"the Quadrant plate", [](Face& f) { f.design().plate.PlateStyle = 1; }},
        {"back from the Quadrant plate", [](Face& f) { f.design().plate.PlateStyle = 0; }},
        {"the aspect ratio", [](Face& f) { f.design().AspectRatio = 0.9f; }},
        {"the drawing scale", [](Face& f) { f.view().DrawingScale *= 1.1f; }},
        {"the face centre across", [](Face& f) { f.view().FaceCenterX += 100; }},
        {"the face centre down", [](Face& f) { f.view().FaceCenterY -= 50; }},
        {"the correction curve",
         [](Face& f) {
             // The slopes are derived from the correction pairs, so they are recomputed after pair
             // 8 moves.
             MovementCorrection& c = f.design().correction;
             c.CorrectionPairs[8] += 0.03f;
             RecomputeCorrectionSlopes(c);
         }},
        {"no correction",
         [](Face& f) {
             // With zero points, the slopes are recomputed as well, so no slopes from the old
             // curve remain.
             f.design().correction.NumberOfCorrectionPoints = 0;
             RecomputeCorrectionSlopes(f.design().correction);
         }},
        {"a band's ceiling", [](Face& f) { f.design().highlights[1].HighlightCeiling += 1; }},
        {"a band's thickness", [](Face& f) { f.design().highlights[1].HighlightThickness = 0.5f; }},
        {"a band's ends",
         [](Face& f) {
             f.design().highlights[2].HighlightStart = 20;
             f.design().highlights[2].HighlightStop = 70;
         }},
        {"the mirror's ceiling", [](Face& f) { f.design().mirror.MirrorCeiling += 2; }},
        {"the mirror's start", [](Face& f) { f.design().mirror.MirrorStart = 15; }},
        {"the mirror's stop", [](Face& f) { f.design().mirror.MirrorStop = 60; }},
        {"the label size and spacing",
         [](Face& f) {
             // These are set on the screen's copies, not on the design, and are not taken again
             // from it, so the drawing reads them as set.
             f.screen.FontSizeCopy = 9;
             f.screen.LabelSpacingCopy = 3;
         }},
        {"the label face", [](Face& f) { f.design().style.FontStyle = "Times New Roman"; }},
        {"the label rotation", [](Face& f) { f.design().style.LabelRotation = "V"; }},
        {"the ticmark widths and lengths",
         [](Face& f) {
             f.design().style.MajorTicmarkWidth = 5;
             f.design().style.MinorTicmarkLength = 4;
         }},
    };
    return changes;
}

// Binds the setup preview to the preview-screen host so it fits the plain function-pointer type of
// ProfileCase.
const RenderProfile& SetupPreview() {
    return SetupPreviewProfile(SetupPreviewHost::kPreviewScreen);
}

// The preview's profile with one thing the kept points depend on changed.
const RenderProfile& DoublePrecisionPreview() {
    // Each variant is a static copy of the preview profile with one field changed. It is built on
    // the first call, so every call returns a reference to the same object.
    static const RenderProfile profile = [] {
        RenderProfile p = PreviewScreenProfile();
        p.singlePrecisionAngles = false;
        return p;
    }();
    return profile;
}
const RenderProfile& PreviewOnAPage() {
    static const RenderProfile profile = [] {
        RenderProfile p = PreviewScreenProfile();
        // A page clamp that the plain preview profile lacks, here 300, 300, 11000 and 8500.
        p.pageClamp = PageClamp{300, 300, 11000, 8500};
        return p;
    }();
    return profile;
}
const RenderProfile& PreviewWithoutQuadrantShift() {
    static const RenderProfile profile = [] {
        RenderProfile p = PreviewScreenProfile();
        p.quadrantShift = false;
        return p;
    }();
    return profile;
}
const RenderProfile& PreviewStrokeByStroke() {
    static const RenderProfile profile = [] {
        RenderProfile p = PreviewScreenProfile();
        p.everyBandStroke = true;
        return p;
    }();
    return profile;
}
const RenderProfile& PreviewWithCoarseArcs() {
    static const RenderProfile profile = [] {
        RenderProfile p = PreviewScreenProfile();
        // One arc point per percent of deflection.
        p.arcPointsPerPercent = 1;
        return p;
    }();
    return profile;
}

using ProfileFunction = const RenderProfile& (*)();

// A name for failure messages, paired with the function that yields the profile.
struct ProfileCase {
    const char* name;
    ProfileFunction profile;
};

// Profiles that differ in what the kept points depend on: the angles'
// precision, the Quadrant shift, the stretch, the arc's points, the bands'
// strokes and the page's whole units.
const ProfileCase kProfiles[] = {
    {"scale screen", ScaleScreenProfile},
    {"preview", PreviewScreenProfile},
    {"text", TextScreenProfile},
    {"setup preview", SetupPreview},
    {"ticmark selection", TicmarkSelectionProfile},
    {"mirror", MirrorScreenProfile},
    {"wizard", WizardProfile},
    {"summary", SummaryFaceProfile},
};

// Two screens that go through the same changes and drawings; one keeps its
// points throughout, the other forgets them before each drawing. Each
// drawing of the one must be the drawing of the other.
struct Pair {
    // The two faces are built and changed alike. The only difference is that fresh loses its memo
    // before each drawing.
    Face kept, fresh;

    // Both start from the rich face with a plain plate (style 0), computed tables and fresh style
    // copies. Tests that need the Quadrant plate set it afterwards.
    Pair() {
        for (Face* f : {&kept, &fresh}) {
            MakeRichFace(*f);
            f->design().plate.PlateStyle = 0;
            f->ComputeTablesForPreview();
            TakeStyleCopies(f->design(), f->screen);
        }
    }

    // Applied to both faces, so their designs, views and screens stay equal apart from the memo.
    void Change(const ChangeCase& c) {
        c.change(kept);
        c.change(fresh);
    }

    // Clearing only fresh's memo makes fresh's drawing the reference, while kept draws with
    // whatever points earlier drawings left.
    void DrawAndCompare(const RenderProfile& profile, const std::string& where) {
        fresh.screen.memo.Clear();
        const RenderResult a = kept.Draw(profile);
        const RenderResult b = fresh.Draw(profile);
        // A differing operation list is fatal, but it only leaves this function. The callers check
        // HasFatalFailure and stop there.
        ASSERT_EQ(Difference(kept.surface.Ops(), fresh.surface.Ops()), "") << where;
        EXPECT_EQ(a.messages, b.messages) << where;
        EXPECT_EQ(a.skippedScales, b.skippedScales) << where;
        // The values a drawing leaves for the screen must match as well: the last arc point, the
        // last tic end and the pointer length.
        EXPECT_TRUE(SamePoint(kept.screen.LastArcPoint, fresh.screen.LastArcPoint)) << where;
        EXPECT_TRUE(SamePoint(kept.screen.LastTicEnd, fresh.screen.LastTicEnd)) << where;
        EXPECT_EQ(kept.screen.PointerLength, fresh.screen.PointerLength) << where;
        // Requires more than 20 operations, so two empty or near-empty drawings cannot pass as
        // equal.
        EXPECT_GT(kept.surface.Ops().size(), 20u) << where;
    }
};

// A new Pair is made for each profile. It is drawn once unchanged, then after each change in turn,
// so every profile sees the same cumulative sequence.
TEST(RenderMemo, ARedrawAfterAnyChangeIsTheDrawingOfAFreshScreen) {
    for (const ProfileCase& p : kProfiles) {
        Pair pair;
        pair.DrawAndCompare(p.profile(), p.name);
        for (const ChangeCase& c : Changes()) {
            pair.Change(c);
            pair.DrawAndCompare(p.profile(), std::string(p.name) + " after a change of " + c.what);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(RenderMemo, ARedrawByAnotherProfileIsTheDrawingOfAFreshScreen) {
    // One screen state drawn by profiles that differ in one rule each, in
    // turn and back, on a plate that uses the Quadrant shift.
    const ProfileCase profiles[] = {
        {"preview", PreviewScreenProfile},
        {"preview in double precision", DoublePrecisionPreview},
        {"preview", PreviewScreenProfile},
        {"preview on a page", PreviewOnAPage},
        {"preview", PreviewScreenProfile},
        {"preview without the Quadrant shift", PreviewWithoutQuadrantShift},
        {"preview", PreviewScreenProfile},
        {"preview stroke by stroke", PreviewStrokeByStroke},
        {"preview", PreviewScreenProfile},
        {"preview with coarse arcs", PreviewWithCoarseArcs},
        {"preview", PreviewScreenProfile},
        {"summary", SummaryFaceProfile},
        {"scale screen", ScaleScreenProfile},
        {"preview", PreviewScreenProfile},
    };
    // The Pair constructor set the plate style to 0; it is set back to 1 on both faces so the
    // Quadrant shift is in use.
    Pair pair;
    pair.kept.design().plate.PlateStyle = 1;
    pair.fresh.design().plate.PlateStyle = 1;
    // The plain preview sits between the variants, so the points a variant leaves must not show
    // when the preview draws next, and the reverse.
    for (const ProfileCase& p : profiles) {
        pair.DrawAndCompare(p.profile(), p.name);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(RenderMemo, ACopyStartsEmptyAndDrawsTheSame) {
    // Screens copy their state; a copy must neither share nor need the
    // points of the original.
    Face f;
    // The memo is filled by drawing, not by setup, so the screen state copied below carries points
    // from earlier drawings.
    MakeRichFace(f);
    f.ComputeTablesForPreview();
    // The second drawing starts from the surface state the first leaves.
    f.Draw(PreviewScreenProfile());
    // Two drawings are made, so `before` records a drawing that starts from the surface state an
    // earlier drawing left. That is the state each drawing from a copy also starts from.
    f.Draw(PreviewScreenProfile());
    const std::vector<RecordedOp> before = f.surface.Ops();
    // Both copy construction and copy assignment are taken from the same drawn screen state.
    ScreenRenderState copy = f.screen;
    ScreenRenderState assigned;
    assigned = f.screen;
    for (ScreenRenderState* state : {&copy, &assigned}) {
        // The swap installs the copy as the face's screen. The second swap restores the original,
        // so the assigned copy is tried on the same face as the constructed one.
        std::swap(*state, f.screen);
        f.Draw(PreviewScreenProfile());
        EXPECT_EQ(Difference(f.surface.Ops(), before), "");
        std::swap(*state, f.screen);
    }
}

}  // namespace
}  // namespace tavix::test
