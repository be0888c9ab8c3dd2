// The wizard's prompts: the texts with the plate values they quote, and the
// red marks each topic draws on the wizard's sample plate, on the recording
// surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "model/design.h"
#include "render/recording_surface.h"
#include "screens/plate/core/marker_lines.h"
#include "wizard/core/wizard_entries.h"
#include "wizard/core/wizard_prompts.h"

namespace tavix {
namespace {

// Tolerance, in surface units, for the arc points that the deflection test computes with cos and
// sin. Exact float equality would fail on rounding.
constexpr float kNear = 0.02f;

// Each test gets a fresh ProgramState with the defaults set, and a surface that records every op
// it is given. `design` is a reference into `state`, so `state` must stay declared first: members
// are initialised in declaration order.
struct Prompts : ::testing::Test {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    Design& design = state->design;
    // The title test's expected x subtracts 0.2 times this 7.2 point size. Changing the starting
    // font changes that expectation.
    RecordingSurface surface{SurfaceFont{"Arial", 7.2f, true}};

    Prompts() { SetDesignDefaults(design); }

    std::string Prompt(int topic) { return WizardPromptText(design, topic).value_or("<none>"); }

    // Keeps only the line ops drawn in kRed, in recording order. These are the topic's marks; the
    // sample plate's own lines are left out.
    std::vector<RecordedOp> RedLines() const {
        return surface.Where(
            [](const RecordedOp& op) { return op.kind == OpKind::Line && op.color == kRed; });
    }
};

using marker_lines::ArrowAt;
using marker_lines::ExpectMarker;
using marker_lines::Near;
using Case = marker_lines::MarkerCase;

// Width 75 and height 50 give the quoted bounds (75) and (50). Topics 7 and 23 quote half the
// height, 25; topic 24 quotes 0.7 × 50 = 35.
TEST_F(Prompts, PromptsQuoteThePlateValuesEntered) {
    design.plate.PlateWidth = 75;
    design.plate.PlateHeight = 50;
    EXPECT_EQ(Prompt(5),
              "Measure and enter the mounting hole separation, in mm; 5 minimum to plate width "
              "(75) maximum.");
    EXPECT_EQ(Prompt(7),
              "Enter a value for the Actual/Virtual offset, in mm, 0 minimum to 1000000 maximum. "
              "Enter 0 if for an 'old-fashioned' design or if you don't know the value. For a "
              "modern design a typical value would be about half the plate height (i.e.,  25).");
    EXPECT_EQ(Prompt(23),
              "Enter a value for the distance from the plate bottom to the top of the scale "
              "title, in mm, greater than zero to plate height (50) maximum. A typical value "
              "would be about .5 times scale height i.e.,  25 mm");
    EXPECT_EQ(Prompt(24),
              "Enter a value for the distance from the plate bottom to the top of the scale arc "
              "(the 'ceiling') in mm, greater than zero to plate height (50) maximum.  A typical "
              "value would be about .7 times scale height i.e.,  35");

    // The whole part of a half and of seven tenths, rounded down.
    design.plate.PlateHeight = 55;
    // Height 55: half is 27.5, shown as 27. For topic 24 below, 0.7 × 55 = 38.5 is shown as 38.
    EXPECT_NE(Prompt(7).find("(i.e.,  27)."), std::string::npos);
    EXPECT_NE(Prompt(23).find("to plate height (55) maximum."), std::string::npos);
    EXPECT_NE(Prompt(23).find("i.e.,  27 mm"), std::string::npos);
    EXPECT_TRUE(Prompt(24).ends_with("i.e.,  38"));

    // Fractional plate values as the boxes show them.
    design.plate.PlateHeight = 52.5f;
    EXPECT_NE(Prompt(24).find("to plate height (52.5) maximum."), std::string::npos);
    design.plate.PlateWidth = 120.5f;
    EXPECT_NE(Prompt(5).find("(120.5) maximum."), std::string::npos);
    design.style.MajorTicmarkWidth = 0.5f;
    EXPECT_NE(Prompt(11).find("1 minimum to major tic width (.5) maximum."), std::string::npos);
}

// These prompts quote no plate value, so the defaults alone fix their whole text.
TEST_F(Prompts, FixedPromptsKeepTheirOwnWording) {
    EXPECT_EQ(Prompt(1), "Measure and enter the plate width in mm; 20 minimum to 250 maximum.");
    EXPECT_EQ(Prompt(3),
              "Measure and enter the distance from  the plate bottom  up to  the bearing, in mm; "
              "-100000 minimum to 100000 maximum.");
    EXPECT_EQ(Prompt(10),
              "Enter a value for the Major tic length, in mm, -20 minimum to 20 maximum. A "
              "suggested value is  3");
    EXPECT_EQ(Prompt(13),
              "Enter a value for the Font size, in points, 2 minimum to 20 maximum.  A suggested "
              "value is  8.");
    EXPECT_EQ(Prompt(25),
              "Enter a value for the thickness of the arc, in tenths of a mm, 1 minimum to 20 "
              "maximum. A suggested is a value of 2.");
    // The other topics that have a prompt; only their presence is checked here.
    for (const int topic : {2, 4, 6, 9, 11, 12, 14}) EXPECT_NE(Prompt(topic), "<none>") << topic;
    // Topics without a prompt, a negative one included, give an empty optional rather than a text.
    for (const int topic : {0, 8, 15, 22, 26, -1}) EXPECT_EQ(Prompt(topic), "<none>") << topic;
}

// Each prompt names the range its row accepts: the bounds it names are the
// ones the row's test draws, on the design as it stands.
TEST_F(Prompts, EachPromptNamesTheRangeItsRowAccepts) {
    // Fixed plate and tic values make the quoted bounds (75), (50) and (4) predictable.
    design.plate.PlateWidth = 75;
    design.plate.PlateHeight = 50;
    design.style.MajorTicmarkWidth = 4;
    // Topic numbers and wizard row numbers are not in the same order. Topic 10 is row 8, topic 12
    // is row 10, and topics 25, 24 and 23 are rows 12, 13 and 16. Each case gives the range text
    // the prompt must quote and the bounds the row's test must apply.
    const struct {
        int topic;
        int row;
        std::string range;
        float low;
        bool lowAccepted;  // "minimum" rather than "greater than"
        float high;
    } cases[] = {
        {1, 1, "20 minimum to 250 maximum", 20, true, 250},
        {2, 2, "10 minimum to 160 maximum", 10, true, 160},
        {3, 3, "-100000 minimum to 100000 maximum", -100000, true, 100000},
        {4, 4, "-1000 minimum to 150 maximum", -1000, true, 150},
        {5, 5, "5 minimum to plate width (75) maximum", 5, true, 75},
        {6, 6, ".1 minimum to 360 maximum", 0.1f, true, 360},
        {7, 7, "0 minimum to 1000000 maximum", 0, true, 1000000},
        {10, 8, "-20 minimum to 20 maximum", -20, true, 20},
        {9, 9, "-20 minimum to 20 maximum", -20, true, 20},
        {12, 10, "1 minimum to 20 maximum", 1, true, 20},
        {11, 11, "1 minimum to major tic width (4) maximum", 1, true, 4},
        {25, 12, "1 minimum to 20 maximum", 1, true, 20},
        {24, 13, "greater than zero to plate height (50) maximum", 0, false, 50},
        {13, 14, "2 minimum to 20 maximum", 2, true, 20},
        {14, 15, "greater than -100 to 200 maximum", -100, false, 200},
        {23, 16, "greater than zero to plate height (50) maximum", 0, false, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("topic " + std::to_string(c.topic));
        // The range must appear between a space and a period, so a range that is merely a prefix
        // of a longer bound does not match.
        EXPECT_NE(Prompt(c.topic).find(" " + c.range + "."), std::string::npos) << Prompt(c.topic);
        const WizardRow* row = WizardRowByTopic(c.topic);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->number, c.row);
        // Moves a value just past a bound: 1e-5 of its size, but at least 0.01. For example, 250
        // moves by 0.01 (250 × 1e-5 = 0.0025 is too small), 100000 by 1, and 1000000 by 10.
        const auto step = [](float v) { return std::max(0.01f, std::abs(v) * 1e-5f); };
        // An inclusive ("minimum") low is accepted and a value just below it refused. An exclusive
        // ("greater than") low is refused and a value just above it accepted. So the nudged value
        // expects the opposite of lowAccepted.
        EXPECT_EQ(WizardAccepts(*row, design, c.low), c.lowAccepted);
        EXPECT_EQ(
            WizardAccepts(*row, design, c.lowAccepted ? c.low - step(c.low) : c.low + step(c.low)),
            !c.lowAccepted);
        // Every high bound is inclusive, and a value just above it is refused.
        EXPECT_TRUE(WizardAccepts(*row, design, c.high));
        EXPECT_FALSE(WizardAccepts(*row, design, c.high + step(c.high)));
    }
}

TEST_F(Prompts, EachTopicMarksItsDimensionOnTheSample) {
    // Each case gives the topic, two extension lines (x1, y1, x2, y2) and two arrow tips
    // (direction, x, y), at fixed sample coordinates. For topics 11 and 12 the 'L' tip has the
    // larger x, so the arrows point in at the narrow width from outside.
    const Case cases[] = {
        {1,
         {5750, 6150, 5750, 7150},
         {10250, 6150, 10250, 7150},
         {'L', 5750, 6650},
         {'R', 10250, 6650}},
        {2,
         {10250, 2850, 11250, 2850},
         {10250, 6150, 11250, 6150},
         {'U', 10750, 2850},
         {'D', 10750, 6150}},
        {3,
         {8000, 5430, 9000, 5430},
         {8000, 6150, 9000, 6150},
         {'U', 8500, 6150},
         {'D', 8500, 5430}},
        {4,
         {9200, 5250, 10200, 5250},
         {9200, 6150, 10200, 6150},
         {'U', 9700, 6150},
         {'D', 9700, 5250}},
        {5,
         {6800, 5250, 6800, 6250},
         {9200, 5250, 9200, 6250},
         {'L', 6800, 5750},
         {'R', 9200, 5750}},
        {7,
         {8000, 5430, 9000, 5430},
         {8000, 7230, 9000, 7230},
         {'U', 8500, 7230},
         {'D', 8500, 5430}},
        {9,
         {8000, 4110, 9000, 4110},
         {8000, 3960, 9000, 3960},
         {'U', 8500, 4110},
         {'D', 8500, 3960}},
        {10,
         {8000, 4110, 9000, 4110},
         {8000, 3860, 9000, 3860},
         {'U', 8500, 4110},
         {'D', 8500, 3860}},
        {11,
         {8045, 4110, 8045, 3110},
         {8120, 4110, 8120, 3110},
         {'L', 8120, 3610},
         {'R', 8045, 3610}},
        {12,
         {7955, 4110, 7955, 3110},
         {8045, 4110, 8045, 3110},
         {'L', 8045, 3610},
         {'R', 7955, 3610}},
        {13,
         {7500, 3430, 8500, 3430},
         {7500, 3180, 8500, 3180},
         {'U', 8000, 3430},
         {'D', 8000, 3180}},
        {14,
         {8000, 4110, 9000, 4110},
         {8000, 3640, 9000, 3640},
         {'U', 8500, 4110},
         {'D', 8500, 3640}},
        {23,
         {7450, 3180, 8450, 3180},
         {7450, 6150, 8450, 6150},
         {'U', 7950, 6150},
         {'D', 7950, 3180}},
        {24,
         {8000, 4075, 9000, 4075},
         {8000, 6150, 9000, 6150},
         {'U', 8500, 6150},
         {'D', 8500, 4075}},
        {25,
         {7500, 4070, 8500, 4070},
         {7500, 4145, 8500, 4145},
         {'U', 8000, 4145},
         {'D', 8000, 4070}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("topic " + std::to_string(c.topic));
        // Clearing the record keeps the previous topic's marks out of this topic's red lines.
        surface.ClearRecord();
        const std::optional<std::string> prompt = ShowWizardPrompt(surface, design, c.topic);
        EXPECT_EQ(prompt, WizardPromptText(design, c.topic));
        const auto red = RedLines();
        ExpectMarker(red, c, 3);
        // Without exactly eight red lines ExpectMarker has already failed. Skipping the rest also
        // avoids reading `red.back()` on an empty vector.
        if (red.size() != 8u) continue;
        // The marks are the last ops drawn, after the sample plate.
        EXPECT_EQ(surface.Ops().back().sequence, red.back().sequence);  // the marks come last
        // The surface is left in red with a 14 point font. Whatever it draws next inherits this
        // unless it sets its own state.
        EXPECT_EQ(surface.ForeColor(), kRed);
        EXPECT_FLOAT_EQ(surface.Font().size, 14);
    }
}

TEST_F(Prompts, DeflectionTopicDrawsItsArcArrowheadAndPointer) {
    const std::optional<std::string> prompt = ShowWizardPrompt(surface, design, 6);
    EXPECT_EQ(prompt, WizardPromptText(design, 6));
    const auto red = RedLines();
    // 101 arc points, then two arrowhead lines and two pointer lines.
    ASSERT_EQ(red.size(), 101u + 4u);
    for (int i = 0; i <= 100; ++i) {
        // Point i lies at 45 + 0.9·i degrees, from 45° at i = 0 to 135° at i = 100, on a radius of
        // 1620 around (8000, 5430). Both axes subtract, so the arc bows upward on the surface. For
        // example, i = 50 gives 90°, so x = 8000 and y = 3810.
        const double a = (45 + 0.9 * i) * std::numbers::pi / 180;
        EXPECT_NEAR(red[i].x2, 8000 - 1620 * std::cos(a), kNear) << i;
        EXPECT_NEAR(red[i].y2, 5430 - 1620 * std::sin(a), kNear) << i;
        // Each segment starts where the previous one ended, so the arc is one unbroken polyline.
        if (i > 0) {
            EXPECT_FLOAT_EQ(red[i].x1, red[i - 1].x2);
            EXPECT_FLOAT_EQ(red[i].y1, red[i - 1].y2);
        }
    }
    // The first op has zero length; it only places the pen at the arc's start.
    EXPECT_TRUE(Near(red[0], red[0].x2, red[0].y2, red[0].x2, red[0].y2));  // a dot first
    // Both arrowhead strokes start at the same tip, (9140, 4265), near the 135° end of the arc.
    EXPECT_TRUE(Near(red[101], 9140, 4265, 8870, 4170));
    EXPECT_TRUE(Near(red[102], 9140, 4265, 8950, 4000));
    // The pointer drawn from its pivot to the left and right ends of its swing.
    EXPECT_TRUE(Near(red[103], 8000, 5430, 6710, 4150));
    EXPECT_TRUE(Near(red[104], 8000, 5430, 9290, 4150));
    for (const RecordedOp& op : red) EXPECT_EQ(op.lineWidth, 3);
}

TEST_F(Prompts, TopicsWithoutMarksDrawTheSampleOnly) {
    // These topics return no prompt yet still draw the whole sample: eight printed texts and no
    // red lines.
    for (const int topic : {0, 8, 15, 26}) {
        surface.ClearRecord();
        EXPECT_EQ(ShowWizardPrompt(surface, design, topic), std::nullopt);
        EXPECT_TRUE(RedLines().empty()) << topic;
        EXPECT_EQ(surface.Count(OpKind::Print), 8u);  // the sample's title and labels
    }
}

// The marks sit at fixed sample coordinates. Even drastic plate values (a 200 wide, 20 high plate
// with a bearing of -50) leave every mark line where it was.
TEST_F(Prompts, TheMarksDoNotFollowTheDesign) {
    ShowWizardPrompt(surface, design, 2);
    const auto before = RedLines();
    surface.ClearRecord();
    design.plate.PlateWidth = 200;
    design.plate.PlateHeight = 20;
    design.plate.BottomToBearing = -50;
    ShowWizardPrompt(surface, design, 2);
    const auto after = RedLines();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_TRUE(Near(after[i], before[i].x1, before[i].y1, before[i].x2, before[i].y2));
    }
}

TEST_F(Prompts, TheSampleTitleStandsInOnePlaceFromTheFirstPromptOn) {
    ShowWizardPrompt(surface, design, 1);
    const float first = surface.OfKind(OpKind::Print).front().x1;
    surface.ClearRecord();
    ShowWizardPrompt(surface, design, 2);
    EXPECT_FLOAT_EQ(surface.OfKind(OpKind::Print).front().x1, first);
    // Expected x = 8000 − 0.2 × 7.2 − half the fake width of "VOLTS" at 14 points, that is 8000 −
    // 1.44 − width/2. It is the same whether the title is drawn for topic 1 or topic 2.
    EXPECT_FLOAT_EQ(first, 8000 - 0.2f * 7.2f - RecordingSurface::FakeTextWidth("VOLTS", 14) / 2);
}

TEST_F(Prompts, AreaIsPaintedWhiteBeforeEachPictureAndFromTheTopOnceTheRowsEnd) {
    AppState app;
    // Opening sets the topic to 1 and returns topic 1's prompt. Its first op paints the area white
    // from y 1000.
    const std::string opening = OpenWizardIllustration(surface, design, app);
    EXPECT_EQ(app.IllustrationTopic, 1);
    EXPECT_EQ(opening, *WizardPromptText(design, 1));
    ASSERT_FALSE(surface.Ops().empty());
    const RecordedOp& paint = surface.Ops().front();
    EXPECT_EQ(paint.kind, OpKind::FilledBox);
    EXPECT_TRUE(Near(paint, 5500, 1000, 11900, 8900));
    EXPECT_EQ(paint.color, kWhite);
    EXPECT_EQ(RedLines().size(), 8u);  // the plate width's marks

    surface.ClearRecord();
    // A later prompt step paints the same white area first, then draws the topic.
    app.IllustrationTopic = 13;
    EXPECT_EQ(ShowWizardStepIllustration(surface, design, app, WizardIllustration::kPrompt),
              WizardPromptText(design, 13));
    EXPECT_TRUE(Near(surface.Ops().front(), 5500, 1000, 11900, 8900));

    surface.ClearRecord();
    // The blank step paints one white box that starts at y 10, higher than the prompt's 1000, and
    // returns an empty string rather than no value.
    EXPECT_EQ(ShowWizardStepIllustration(surface, design, app, WizardIllustration::kBlank), "");
    ASSERT_EQ(surface.Ops().size(), 1u);
    EXPECT_TRUE(Near(surface.Ops().front(), 5500, 10, 11900, 8900));
    EXPECT_EQ(surface.Ops().front().color, kWhite);

    surface.ClearRecord();
    // The unchanged step draws nothing and returns no value.
    EXPECT_EQ(ShowWizardStepIllustration(surface, design, app, WizardIllustration::kUnchanged),
              std::nullopt);
    EXPECT_TRUE(surface.Ops().empty());
}

}  // namespace
}  // namespace tavix
