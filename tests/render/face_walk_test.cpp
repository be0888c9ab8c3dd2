// The walk every drawing of the face takes: which scales and rows it visits,
// which rows get a ticmark (major or minor) or a label and with what text,
// and the counters of the dense walks. The renderer's and the printout's own
// tests show the walk in their drawings; these pin its edges.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/design.h"
#include "render/face_walk.h"

namespace tavix {
namespace {

std::unique_ptr<Design> NewDesign() {
    auto d = std::make_unique<Design>();
    SetDesignDefaults(*d);
    return d;
}

TEST(FaceWalk, ScalesAndRowsAreHeldToTheTables) {
    auto d = NewDesign();
    const struct {
        std::int16_t scales;
        int last;
        bool beyond;
    } scaleCases[] = {
        {-1, 0, false}, {0, 0, false}, {4, 4, false}, {12, 12, false}, {13, 12, true}};
    for (const auto& c : scaleCases) {
        d->NumberOfScales = c.scales;
        const ScaleWalk walk = ScalesToWalk(*d);
        EXPECT_EQ(walk.last, c.last) << c.scales;
        EXPECT_EQ(walk.beyondStorage, c.beyond) << c.scales;
    }

    ScaleSpec& scale = d->scales[1];
    scale.NumberOfTicmarks = 400;
    scale.TabulatedNumberOfTicmarks = -1;
    scale.ScaleColor = 5;
    RowWalk rows = RowsToWalk(scale);
    EXPECT_FALSE(rows.tabulated);
    EXPECT_EQ(rows.named, 400);
    EXPECT_EQ(rows.last, kLastRow);
    EXPECT_TRUE(rows.BeyondTable());
    // A negative colour marks a tabulated scale: its own count, here no rows.
    scale.ScaleColor = -5;
    rows = RowsToWalk(scale);
    EXPECT_TRUE(rows.tabulated);
    EXPECT_EQ(rows.last, -1);
    EXPECT_FALSE(rows.BeyondTable());
    // The table can be asked for whatever the colour.
    EXPECT_TRUE(RowsToWalk(d->scales[2], true).tabulated);
}

TEST(FaceWalk, WhichRowsGetATicmarkAndWhichAreMajor) {
    auto d = NewDesign();
    ScaleSpec& scale = d->scales[1];
    scale.ScaleColor = 1;
    scale.NumberOfTicmarks = 12;
    scale.MajorTicmarksEvery = 5;
    scale.LabelsEvery = 4;
    d->ComputedTics[1][3].TicDeflection = 0.25f;
    d->ComputedTics[1][1].TicShown = "";
    d->ComputedTics[1][2].TicShown = kNo;
    const RowWalk computed = RowsToWalk(scale);
    // Major every fifth row or every label row; an empty flag shows a
    // computed row, "N" hides it.
    const struct {
        int t;
        bool shown;
        bool major;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, false}, {4, true, true},
                 {5, true, true}, {6, true, false}, {8, true, true},   {10, true, true}};
    for (const auto& c : cases) {
        const TicRow row = TicRowAt(*d, 1, computed, c.t);
        EXPECT_EQ(row.shown, c.shown) << c.t;
        EXPECT_EQ(row.major, c.major) << c.t;
        EXPECT_FALSE(row.countless);
    }
    EXPECT_EQ(TicRowAt(*d, 1, computed, 3).position, 0.25f);
    // A count of 0 makes the major test divide by zero: the row is minor and
    // says so.
    scale.LabelsEvery = 0;
    const TicRow countless = TicRowAt(*d, 1, computed, 5);
    EXPECT_TRUE(countless.countless);
    EXPECT_TRUE(countless.major);  // still every fifth row

    // Tabulated rows: only "Y" shows a ticmark or makes it major; an empty
    // flag hides the row.
    TabulatedTic& row = d->TabulatedTics[1][2];
    row.TabulatedDeflection = 0.5f;
    row.TabulatedTicShown = kYes;
    row.TabulatedMajor = kYes;
    d->TabulatedTics[1][3].TabulatedTicShown = "";
    const RowWalk tabulated = RowsToWalk(scale, true);
    const TicRow two = TicRowAt(*d, 1, tabulated, 2);
    EXPECT_TRUE(two.shown);
    EXPECT_TRUE(two.major);
    EXPECT_EQ(two.position, 0.5f);
    EXPECT_FALSE(two.countless);
    EXPECT_FALSE(TicRowAt(*d, 1, tabulated, 3).shown);
}

TEST(FaceWalk, WhichRowsAreLabelledAndWithWhatText) {
    auto d = NewDesign();
    ScaleSpec& scale = d->scales[1];
    scale.ScaleColor = 1;
    scale.NumberOfTicmarks = 12;
    scale.LabelsEvery = 4;
    d->ComputedTics[1][4].TicLabel = "40";
    d->ComputedTics[1][8].LabelShown = kNo;
    const RowWalk computed = RowsToWalk(scale);
    const LabelRow four = LabelRowAt(*d, 1, computed, 4);
    EXPECT_TRUE(four.Labelled());
    EXPECT_EQ(four.text, "40");
    EXPECT_FALSE(LabelRowAt(*d, 1, computed, 5).Labelled());  // not a label row
    EXPECT_FALSE(LabelRowAt(*d, 1, computed, 8).Labelled());  // not shown
    EXPECT_TRUE(LabelRowAt(*d, 1, computed, 12).Labelled());  // "" shows
    scale.LabelsEvery = 0;
    const LabelRow countless = LabelRowAt(*d, 1, computed, 4);
    EXPECT_TRUE(countless.countless);
    EXPECT_FALSE(countless.Labelled());

    // Every tabulated row is a label row; only "Y" labels it.
    d->TabulatedTics[1][1] = {0.3f, " 1,5 ", kYes, kYes, kNo};
    const RowWalk tabulated = RowsToWalk(scale, true);
    const LabelRow one = LabelRowAt(*d, 1, tabulated, 1);
    EXPECT_TRUE(one.Labelled());
    EXPECT_EQ(one.text, " 1,5 ");
    EXPECT_EQ(one.position, 0.3f);
    EXPECT_EQ(CleanLabel(one.text), "1.5");
    d->TabulatedTics[1][2].TabulatedLabelShown = "";
    EXPECT_FALSE(LabelRowAt(*d, 1, tabulated, 2).Labelled());
}

TEST(FaceWalk, SlashLabelsAndMarksAtTheEnds) {
    for (const char* text : {"/", " / ", "  /"}) EXPECT_TRUE(IsSlashLabel(text)) << text;
    for (const char* text : {"", " ", "//", "/1", "1/"}) EXPECT_FALSE(IsSlashLabel(text)) << text;

    // Rows 0..10: the first and the last row always, an inner row only
    // strictly inside 0.001..0.999.
    const struct {
        int t;
        float p;
        bool clear;
    } cases[] = {{0, 0.0f, true},    {10, 1.0f, true},   {1, 0.0f, false},
                 {1, 0.001f, false}, {1, 0.0011f, true}, {9, 0.999f, false},
                 {9, 0.9989f, true}, {9, 1.0f, false},   {0, 0.5f, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(MarkClearOfEnds(c.t, 10, c.p), c.clear) << c.t << " " << c.p;
    }
}

TEST(FaceWalk, DenseWalksCountOnSingles) {
    auto count = [](float start, float stop, float step) {
        int n = 0;
        WalkCounter(start, stop, step, [&](float) { ++n; });
        return n;
    };
    // 10 to 20 percent by 0.1: the single-precision sum passes 20 just
    // before the 101st step.
    EXPECT_EQ(count(10, 20, kMirrorStepPercent), 100);
    EXPECT_EQ(count(0, 100, kMirrorStepPercent), 1001);
    EXPECT_EQ(count(0.2f, 0.4f, kBandStep), 1000);
    EXPECT_EQ(count(0.3f, 0.3f, kBandStep), 1);
    EXPECT_EQ(count(0.4f, 0.2f, kBandStep), 0);

    MirrorBand mirror{kYes, -1e6f, 1e6f, 40, 3, 0};
    std::vector<float> dots;
    WalkMirrorDots(mirror, [&](float p) { dots.push_back(p); });
    ASSERT_FALSE(dots.empty());
    EXPECT_EQ(dots.front(), kLowestPercent);
    EXPECT_LE(dots.back(), kHighestPercent);
    EXPECT_NEAR(static_cast<double>(dots.size()), 3001, 2);
    EXPECT_EQ(MirrorEdgeHeights(mirror), (std::array<float, 2>{41.5f, 38.5f}));
    EXPECT_TRUE(MirrorDrawn(mirror));

    auto d = NewDesign();
    EXPECT_EQ(BandsInUse(*d), 0);  // new-design bands stop at 0
    d->highlights[3].HighlightStop = 50;
    d->highlights[10].HighlightStop = -5;
    EXPECT_EQ(BandsInUse(*d), 2);
    EXPECT_TRUE(BandDrawn(d->highlights[10]));
    EXPECT_FALSE(BandDrawn(d->highlights[1]));
}

TEST(FaceWalk, RelativeSizesAndTexts) {
    ScaleSpec scale;
    for (float bad : {0.0f, -2.0f}) {
        scale.RelativeFontSize = bad;
        EXPECT_EQ(RepairedRelativeSize(scale), 1.0f);
        EXPECT_EQ(scale.RelativeFontSize, 1.0f);
    }
    scale.RelativeFontSize = 1.5f;
    EXPECT_EQ(RepairedRelativeSize(scale), 1.5f);

    auto d = NewDesign();
    d->style.PrintText = kNo;
    EXPECT_FALSE(ScaleTextsDrawn(d->style));
    d->style.PrintText = kYes;
    EXPECT_TRUE(ScaleTextsDrawn(d->style));
    d->texts[2].TextString = "A";
    d->texts[5].TextString = "B";
    d->NumberOfTexts = 1;
    EXPECT_EQ(LastTextWalked(*d), 5);
}

}  // namespace
}  // namespace tavix
