// The window-free rules of the text, graphic, highlight and mirror screens.
#include "screens/decor/core/decor_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/design_file.h"
#include "render/geometry.h"
#include "render/recording_surface.h"

namespace tavix {
namespace {

TEST(ReadPlainDecimal, ReadsTheLongestLeadingNumber) {
    struct Row {
        const char* text;
        double value;
    };
    const Row rows[] = {
        {"12", 12},     {" 1 2 ", 12},      {"\t7\n", 7},    {"+4", 4},      {"-3.5e2", -350},
        {"2D3", 2000},  {"2d-1", 0.2},      {"1.5x", 1.5},   {"1.2.3", 1.2}, {"1e", 1},
        {"1e+", 1},     {".5", 0.5},        {"-.25", -0.25}, {"abc", 0},     {"", 0},
        {".", 0},       {"-", 0},           {"- 4", -4},     {"&H10", 16},   {"&hff", 255},
        {"&HFFFF", -1}, {"&H10000", 65536}, {"&O17", 15},    {"&O9", 0},     {"&Hx", 0},
        {"5k", 5},      {"1,5", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_DOUBLE_EQ(ReadPlainDecimal(row.text), row.value);
    }
}

TEST(ReadPlainDecimal, IsAlwaysFiniteAndHeldForTheDesign) {
    EXPECT_TRUE(std::isfinite(ReadPlainDecimal("1e999")));
    EXPECT_TRUE(std::isfinite(ReadPlainDecimal("-1e999")));
    EXPECT_TRUE(std::isfinite(ReadPlainDecimal("&HFFFFFFFFFFFFFFFFFFFFFFFF")));
    EXPECT_FLOAT_EQ(ReadPlainDecimalFloat("1e30"), 1e10f);
    EXPECT_FLOAT_EQ(ReadPlainDecimalFloat("-1e30"), -1e10f);
    EXPECT_FLOAT_EQ(ReadPlainDecimalFloat("-20"), -20.0f);
}

// A text after an empty entry is committed, NumberOfTexts names the last
// text in use (the count of non-empty texts would stop short of it), and it is
// written to the design file in its place, so it reads back.
TEST(CommitTexts, KeepsATextAfterAGap) {
    auto design = std::make_unique<Design>();
    ViewState view;
    SetStartupValues(*design, view);
    TextWorkingCopy copy;
    LoadWorkingCopy(*design, copy);
    copy.WorkTextString[1] = "VOLTS";
    copy.WorkTextString[3] = "Made by me";
    copy.WorkLeftToText[3] = 12.5f;
    copy.WorkBottomToText[3] = -4;
    copy.WorkTextRelativeSize[3] = 0.5f;
    copy.WorkTextColor[3] = Rgb(0, 0, 200);
    design->texts[3].TextStyle = "Courier New";
    CommitTexts(copy, *design);
    EXPECT_EQ(design->NumberOfTexts, 3);
    EXPECT_EQ(LastTextInUse(*design), 3);
    EXPECT_EQ(design->texts[3].TextString, "Made by me");
    EXPECT_FLOAT_EQ(design->texts[3].LeftToText, 12.5f);
    EXPECT_EQ(design->texts[3].TextColor, Rgb(0, 0, 200));
    EXPECT_EQ(design->texts[3].TextStyle, "Courier New");  // the style is not copied

    const std::string text = DesignFileText(*design, "gap.TVX", FileTimestamp{});
    EXPECT_NE(text.find("Texts: 3\r\n"), std::string::npos);
    auto read = std::make_unique<Design>();
    const ReadResult result = ReadDesignText(*read, text, "gap.TVX");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(read->texts[3].TextString, "Made by me");
    EXPECT_FLOAT_EQ(read->texts[3].BottomToText, -4);
    EXPECT_EQ(read->texts[2].TextString, "");

    // The working copy counts the texts in use when it is filled.
    TextWorkingCopy again;
    LoadWorkingCopy(*read, again);
    EXPECT_EQ(again.WorkTextCount, 2);
    EXPECT_EQ(again.WorkTextString[3], "Made by me");
}

TEST(TextWidth, IsThePrintedWidthShownToTenths) {
    // The recording surface's texts are 0.6 points wide per character and
    // point of size: "Volts" at 12 points is 36 points, 12.7 mm, in any face
    // and whatever the surface's font was; that font is put back.
    RecordingSurface surface(SurfaceFont{"Courier New", 30, true});
    surface.SetFontStretch(0.75f);
    EXPECT_NEAR(PrintedTextWidthMm(surface, "Volts", " Times New Roman ", 12), 12.7, 1e-4);
    EXPECT_EQ(surface.Font(), (SurfaceFont{"Courier New", 30, true, 0.75f}));
    EXPECT_FLOAT_EQ(PrintedTextWidthMm(surface, "", "Arial", 12), 0);
    // A text of no size prints nothing.
    EXPECT_FLOAT_EQ(PrintedTextWidthMm(surface, "Volts", "Arial", 0), 0);
    EXPECT_FLOAT_EQ(PrintedTextWidthMm(surface, "Volts", "Arial", -8), 0);
    EXPECT_EQ(TextWidthCaption(12.34f), "Text width (mm):  12.3");
    EXPECT_EQ(TextWidthCaption(12.36f), "Text width (mm):  12.4");
    EXPECT_EQ(TextWidthCaption(0.04f), "Text width (mm):  0");
    EXPECT_EQ(TextWidthCaption(0.5f), "Text width (mm):  .5");
}

// Bands 1 to 3 with stops 0, 40 and 0, and band 4 with stop 60.
TEST(CompactHighlights, MovesTheBandsInUseDown) {
    auto design = std::make_unique<Design>();
    auto band = [](float start, float stop, float ceiling, float thickness, std::int32_t colour) {
        return HighlightBand{start, stop, ceiling, thickness, colour};
    };
    design->highlights[1] = band(5, 0, 11, 1, 7);
    design->highlights[2] = band(10, 40, 30, 2, Rgb(255, 0, 0));
    design->highlights[3] = band(15, 0, 33, 3, 9);
    design->highlights[4] = band(-20, 60, 35, 4, Rgb(0, 255, 0));
    design->highlights[6] = band(1, -5, 36, 5, 3);  // a negative stop is a band
    CompactHighlights(*design);
    EXPECT_EQ(design->highlights[1], band(10, 40, 30, 2, Rgb(255, 0, 0)));
    EXPECT_EQ(design->highlights[2], band(-20, 60, 35, 4, Rgb(0, 255, 0)));
    EXPECT_EQ(design->highlights[3], band(1, -5, 36, 5, 3));
    EXPECT_EQ(design->highlights[4], HighlightBand{});
    EXPECT_EQ(design->highlights[6], HighlightBand{});

    // Nothing to move: nothing changes.
    const auto before = std::make_unique<Design>(*design);
    CompactHighlights(*design);
    EXPECT_TRUE(*design == *before);
}

TEST(TicReference, RowsHaveFixedColumns) {
    EXPECT_EQ(TicReferenceRow(1, 0, "0", "0"), "1  0    0        0");
    EXPECT_EQ(TicReferenceRow(10, 100, "55.5", "50"), "10 100   55.5    50");
    EXPECT_EQ(TicReferenceRow(2, 7, "14", ""), "2  7    14       ");
    // Long fields still get their blank.
    EXPECT_EQ(TicReferenceRow(1, 360, "100.12345", "1.5:1"), "1  360   100.12345   1.5:1");
}

class TicReferenceList : public ::testing::Test {
  protected:
    void SetUp() override {
        design = std::make_unique<Design>();
        ViewState view;
        SetStartupValues(*design, view);
        SetDesignDefaults(*design);
    }
    std::unique_ptr<Design> design;
};

TEST_F(TicReferenceList, ListEveryRowOfEveryScale) {
    design->NumberOfScales = 2;
    for (int s = 1; s <= 2; ++s) {
        design->scales[s] = design->scales[1];
        design->scales[s].NumberOfTicmarks = 50;
        design->scales[s].LabelsEvery = 10;
        design->scales[s].ScaleLeftEnd = 0;
        design->scales[s].ScaleLength = 100;
        design->scales[s].LinearityExponent = 1;
        design->scales[s].DeflectionStart = 0;
        design->scales[s].DeflectionStop = 1;
    }
    ComputeTicPositions(*design);
    ComputeTicLabels(*design);
    const std::vector<std::string> rows = TicReferenceRows(*design);
    ASSERT_EQ(rows.size(), 102u);
    EXPECT_EQ(rows[0], "1  0    0        0");
    EXPECT_EQ(rows[1], "1  1    2        ");
    EXPECT_EQ(rows[10], "1  10   20       20");
    EXPECT_EQ(rows[51], "2  0    0        0");
    EXPECT_EQ(rows[101], "2  50   100      100");
}

// A tabulated scale lists its own table; the start and stop and the
// movement correction move the percent.
TEST_F(TicReferenceList, FollowTheTableTheRangeAndTheCorrection) {
    design->NumberOfScales = 1;
    ScaleSpec& scale = design->scales[1];
    scale.ScaleColor = -Rgb(0, 0, 255);
    scale.TabulatedNumberOfTicmarks = 2;
    scale.DeflectionStart = 0.1f;
    scale.DeflectionStop = 0.9f;
    const float deflections[] = {0, 0.5f, 1};
    const char* labels[] = {" 1:1 ", "2", " "};
    for (int t = 0; t <= 2; ++t) {
        design->TabulatedTics[1][t].TabulatedDeflection = deflections[t];
        design->TabulatedTics[1][t].TabulatedLabel = labels[t];
    }
    std::vector<std::string> rows = TicReferenceRows(*design);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "1  0    10       1:1");
    EXPECT_EQ(rows[1], "1  1    50       2");
    EXPECT_EQ(rows[2], "1  2    90       ");

    // A curve that halves the deflection below its first point.
    MovementCorrection& c = design->correction;
    c.CorrectionSlopes[1] = 0.5f;
    rows = TicReferenceRows(*design);
    EXPECT_EQ(rows[0], "1  0    5        1:1");

    // A table emptied of every row lists none.
    scale.TabulatedNumberOfTicmarks = -1;
    EXPECT_TRUE(TicReferenceRows(*design).empty());
}

TEST(MirrorStep, MultipliesOrDividesByTheFactor) {
    EXPECT_FLOAT_EQ(MirrorStep(20, "1", 1.01f), 20.2f);
    EXPECT_FLOAT_EQ(MirrorStep(MirrorStep(20, "1", 1.01f), "1", 1.01f), 20.402f);
    EXPECT_FLOAT_EQ(MirrorStep(11, "-1", 1.1f), 10);
    EXPECT_FLOAT_EQ(MirrorStep(7, "0", 1.1f), 7);
    EXPECT_FLOAT_EQ(MirrorStep(7, "", 1.1f), 7);
    EXPECT_FLOAT_EQ(MirrorStep(7, "2", 1.1f), 7);
}

}  // namespace
}  // namespace tavix
