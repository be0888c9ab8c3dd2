// The wizard's completion: a complete one-scale design from empty boxes,
// from eighteen accepted rows, and from boxes overtyped with values no row
// accepts, which are held to the rows' ranges. The held design draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "model/design.h"
#include "render/geometry.h"
#include "render/profiles.h"
#include "render/recording_surface.h"
#include "render/renderer.h"
#include "wizard/core/wizard_adjustments.h"
#include "wizard/core/wizard_completion.h"
#include "wizard/core/wizard_entries.h"

namespace tavix {
namespace {

// A wizard just opened, with its eighteen boxes.
struct Boxes {
    // The design and app references below bind into this state, so it must stay declared above
    // them: members are initialized in declaration order, and a reference bound first would point
    // into an object not yet built.
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    Design& design = state->design;
    AppState& app = state->app;
    // Box k is element k - 1; the tests treat a box never passed to Box as empty, and Apply then
    // gives its row the value shown in EmptyBoxesGiveTheDefaultDesign.
    WizardBoxTexts boxes;

    // New-design values go in first, so anything the completion never writes, such as scale 2's
    // title, keeps its new-design value.
    Boxes() { SetDesignDefaults(design); }

    // Row k's box holds `text`.
    void Box(int row, std::string text) { boxes[row - 1] = std::move(text); }
    // Reads all eighteen boxes in one pass: an empty box, or one whose value fails its row's
    // default test, takes the default, an overtyped box is held to its row's range, and the fixed
    // look settings are forced whatever the design held before.
    void Apply() { ApplyWizardDefaults(design, boxes); }
};

// Each test gets its own fixture, so one test's boxes and design never reach another.
struct Completion : ::testing::Test, Boxes {};

TEST_F(Completion, EmptyBoxesGiveTheDefaultDesign) {
    // What the opening screen put in place may have been changed by the
    // rows' extras and by a design read earlier; the forced look wins.
    design.plate.PlateBackground = Rgb(10, 20, 30);
    // Each setting here differs from what the completion forces, so the matching assertion further
    // down passes only if Apply overwrote it.
    design.plate.PlateStyle = 1;
    design.style.DrawArcs = kNo;
    design.style.PrintText = kNo;
    design.style.LabelRotation = "B";
    design.scales[1].ScaleTitle = "Simple Scale";
    // Zero scales and a zero aspect ratio: Apply sets one scale and, because the ratio is 0, the
    // default 0.75.
    design.NumberOfScales = 0;
    design.AspectRatio = 0;
    // Kept so the test can show that the completion leaves the label spacing as the design had it
    // rather than deriving it again from the major spacing.
    const std::int16_t labelsEvery = design.scales[1].LabelsEvery;
    Apply();

    const PlateSpec& p = design.plate;
    EXPECT_EQ(p.PlateWidth, 75);
    EXPECT_EQ(p.PlateHeight, 50);
    EXPECT_EQ(p.BottomToBearing, 5);
    EXPECT_EQ(p.BottomToMountingHoles, 10);
    EXPECT_EQ(p.HoleSeparation, 20);
    EXPECT_EQ(p.PointerDeflection, 90);
    EXPECT_EQ(p.ActualVirtualOffset, 0);  // no default: an empty box is 0
    EXPECT_EQ(p.PlateBackground, kWhite);
    EXPECT_EQ(p.PlateStyle, 0);
    const FaceStyle& s = design.style;
    EXPECT_EQ(s.MinorTicmarkLength, 2);
    EXPECT_EQ(s.MajorTicmarkLength, 3);
    EXPECT_EQ(s.MinorTicmarkWidth, 2);
    EXPECT_EQ(s.MajorTicmarkWidth, 4);
    EXPECT_EQ(s.ArcWidth, 1);
    EXPECT_EQ(s.FontSize, 8);
    EXPECT_EQ(s.LabelSpacing, 6);
    EXPECT_EQ(s.DrawArcs, kYes);
    EXPECT_EQ(s.PrintText, kYes);
    EXPECT_EQ(s.LabelRotation, "H");
    const ScaleSpec& scale = design.scales[1];
    EXPECT_EQ(scale.BottomToScaleCeiling, 35);
    EXPECT_EQ(scale.BottomToScaleTitle, 25);
    EXPECT_EQ(scale.NumberOfTicmarks, 50);
    EXPECT_EQ(scale.MajorTicmarksEvery, 5);
    EXPECT_EQ(scale.ScaleLength, 50);
    EXPECT_EQ(scale.ScaleTitle, "Wizard Title");
    EXPECT_EQ(scale.LabelsEvery, labelsEvery);  // not derived again
    EXPECT_EQ(design.NumberOfScales, 1);
    EXPECT_EQ(design.AspectRatio, 0.75f);
    // What the wizard never writes keeps its new-design value.
    EXPECT_EQ(design.scales[2].ScaleTitle, "Default Scale");
    // Scale colour is another value the wizard leaves at its new-design value.
    EXPECT_EQ(scale.ScaleColor, 1);
}

// Each entry goes through WizardStep first and its box then gets the text the step wrote back, as
// the screen does, so Apply reads texts in the wizard's own format, such as " 80" for 80.
TEST_F(Completion, EighteenAcceptedRowsArriveAsAccepted) {
    const char* entries[kWizardRows] = {"80", "60", "-3", "12", "44", "100", "25", "5",  "2.5",
                                        "6",  "3",  "2",  "40", "10", "-4",  "33", "40", "4"};
    for (int row = 1; row <= kWizardRows; ++row) {
        const WizardStepResult result = WizardStep(design, app, row, entries[row - 1]);
        // Stops at the first refused row and prints its number and message, since later rows'
        // ranges may depend on it.
        ASSERT_TRUE(result.accepted) << row << ": " << result.message;
        Box(row, result.boxText);
    }
    // A nonzero ratio, which Apply keeps.
    design.AspectRatio = 1.25f;
    Apply();
    EXPECT_EQ(design.plate.PlateWidth, 80);
    EXPECT_EQ(design.plate.PlateHeight, 60);
    EXPECT_EQ(design.plate.BottomToBearing, -3);  // a negative value has no default
    EXPECT_EQ(design.plate.BottomToMountingHoles, 12);
    EXPECT_EQ(design.plate.HoleSeparation, 44);
    EXPECT_EQ(design.plate.PointerDeflection, 100);
    EXPECT_EQ(design.plate.ActualVirtualOffset, 25);
    EXPECT_EQ(design.style.MajorTicmarkLength, 5);
    EXPECT_EQ(design.style.MinorTicmarkLength, 2.5f);
    EXPECT_EQ(design.style.MajorTicmarkWidth, 6);
    EXPECT_EQ(design.style.MinorTicmarkWidth, 3);
    EXPECT_EQ(design.style.ArcWidth, 2);
    EXPECT_EQ(design.scales[1].BottomToScaleCeiling, 40);
    EXPECT_EQ(design.style.FontSize, 10);
    EXPECT_EQ(design.style.LabelSpacing, -4);
    EXPECT_EQ(design.scales[1].BottomToScaleTitle, 33);
    EXPECT_EQ(design.scales[1].NumberOfTicmarks, 40);
    EXPECT_EQ(design.scales[1].ScaleLength, 40);
    // Row 17's extra puts the scale's left end at 0, so with 40 ticmarks the scale runs from 0 to
    // 40.
    EXPECT_EQ(design.scales[1].ScaleLeftEnd, 0);
    EXPECT_EQ(design.scales[1].MajorTicmarksEvery, 4);
    EXPECT_EQ(design.scales[1].LabelsEvery, 4);
    EXPECT_EQ(design.scales[1].ScaleTitle, "Wizard Title");
    EXPECT_EQ(design.AspectRatio, 1.25f);  // only 0 takes the default
}

// Each row has its own default test: bearing takes 5 only at exactly 0 and keeps -3, while width
// -10 and deflection 0.05 fall to their defaults 75 and 90 and a deflection of 0.1 stays.
TEST_F(Completion, DefaultRulesTestZeroOrZeroAndLessAsEachSays) {
    struct Case {
        const char* name;
        int row;
        const char* text;
        float (*read)(const Design&);
        float expected;
    };
    const auto bearing = [](const Design& d) { return d.plate.BottomToBearing; };
    const auto offset = [](const Design& d) { return d.plate.ActualVirtualOffset; };
    const auto width = [](const Design& d) { return d.plate.PlateWidth; };
    const auto deflection = [](const Design& d) { return d.plate.PointerDeflection; };
    const auto holes = [](const Design& d) { return d.plate.BottomToMountingHoles; };
    const auto ticmarks = [](const Design& d) {
        return static_cast<float>(d.scales[1].NumberOfTicmarks);
    };
    const auto length = [](const Design& d) { return d.scales[1].ScaleLength; };
    const Case cases[] = {
        {"offset 0 stays", 7, " 0", offset, 0},
        {"bearing 0", 3, "0", bearing, 5},
        {"bearing -3 stays", 3, "-3", bearing, -3},
        {"holes -5 stay", 4, "-5", holes, -5},
        {"width -10", 1, "-10", width, 75},
        {"deflection .05", 6, "0.05", deflection, 90},
        {"deflection .1 stays", 6, "0.1", deflection, 0.1f},
        {"ticmarks ' 0'", 17, " 0", ticmarks, 50},
        {"length follows ' 0'", 17, " 0", length, 50},
        {"ticmarks 2.5 to even", 17, "2.5", ticmarks, 2},
        {"a too long text keeps the value", 1, "12345678901", width, 75},
    };
    for (const Case& c : cases) {
        Boxes fresh;
        // Set before Apply so that the eleven-character case, whose text is passed over and keeps
        // the design's value, has 75 to keep.
        fresh.design.plate.PlateWidth = 75;
        fresh.Box(c.row, c.text);
        fresh.Apply();
        EXPECT_FLOAT_EQ(c.read(fresh.design), c.expected) << c.name;
    }
}

// Minor length 5 is held down to the major length 3; the major keeps its own value.
TEST_F(Completion, MinorTicmarksAreHeldToTheMajorOnes) {
    Box(9, "5");  // minor length
    Box(8, "3");  // major length
    Apply();
    EXPECT_EQ(design.style.MinorTicmarkLength, 3);
    EXPECT_EQ(design.style.MajorTicmarkLength, 3);

    // With the major boxes empty, the majors take their defaults 3 and 4 before the hold, so minor
    // length 5 becomes 3 and minor width 7 becomes 4.
    Boxes empty;
    empty.Box(9, "5");
    empty.Box(11, "7");  // minor width with an empty major box
    empty.Apply();
    EXPECT_EQ(empty.design.style.MajorTicmarkLength, 3);
    EXPECT_EQ(empty.design.style.MinorTicmarkLength, 3);
    EXPECT_EQ(empty.design.style.MajorTicmarkWidth, 4);
    EXPECT_EQ(empty.design.style.MinorTicmarkWidth, 4);
}

// One overtyped box at a time on a fresh fixture; most values end at the nearest limit, e.g. "1k"
// is 1000 and holds at 250, and "5" rises to 20. The limits for ticmarks and major spacing here,
// 101 and 21, lie outside what WizardStep accepts for those rows, and ticmarks -7 takes the
// default 50.
TEST_F(Completion, OvertypedBoxesAreHeldToTheRangesTheirRowsAccept) {
    struct Case {
        const char* name;
        int row;
        const char* text;
        float (*read)(const Design&);
        float expected;
    };
    const Case cases[] = {
        {"plate width 1k", 1, "1k", [](const Design& d) { return d.plate.PlateWidth; }, 250},
        {"plate width 5", 1, "5", [](const Design& d) { return d.plate.PlateWidth; }, 20},
        {"plate height 500", 2, "500", [](const Design& d) { return d.plate.PlateHeight; }, 160},
        {"holes 200", 4, "200", [](const Design& d) { return d.plate.BottomToMountingHoles; }, 150},
        {"hole separation 300", 5, "300", [](const Design& d) { return d.plate.HoleSeparation; },
         75},
        {"deflection 400", 6, "400", [](const Design& d) { return d.plate.PointerDeflection; },
         360},
        {"offset -5", 7, "-5", [](const Design& d) { return d.plate.ActualVirtualOffset; }, 0},
        {"major length 30", 8, "30", [](const Design& d) { return d.style.MajorTicmarkLength; },
         20},
        {"major width .5", 10, ".5", [](const Design& d) { return d.style.MajorTicmarkWidth; }, 1},
        {"arc width 50", 12, "50", [](const Design& d) { return d.style.ArcWidth; }, 20},
        {"arc width .2", 12, ".2", [](const Design& d) { return d.style.ArcWidth; }, 1},
        {"ceiling -10", 13, "-10", [](const Design& d) { return d.scales[1].BottomToScaleCeiling; },
         1},
        {"ceiling 90", 13, "90", [](const Design& d) { return d.scales[1].BottomToScaleCeiling; },
         50},
        {"font 50", 14, "50", [](const Design& d) { return d.style.FontSize; }, 20},
        {"font 1", 14, "1", [](const Design& d) { return d.style.FontSize; }, 2},
        {"spacing -150", 15, "-150", [](const Design& d) { return d.style.LabelSpacing; }, -99},
        {"spacing 300", 15, "300", [](const Design& d) { return d.style.LabelSpacing; }, 200},
        {"title -3", 16, "-3", [](const Design& d) { return d.scales[1].BottomToScaleTitle; }, 1},
        {"ticmarks 1k", 17, "1k",
         [](const Design& d) { return static_cast<float>(d.scales[1].NumberOfTicmarks); }, 101},
        {"length follows 1k", 17, "1k", [](const Design& d) { return d.scales[1].ScaleLength; },
         101},
        {"ticmarks -7", 17, "-7",
         [](const Design& d) { return static_cast<float>(d.scales[1].NumberOfTicmarks); }, 50},
        {"major every 50", 18, "50",
         [](const Design& d) { return static_cast<float>(d.scales[1].MajorTicmarksEvery); }, 21},
        {"major every -2", 18, "-2",
         [](const Design& d) { return static_cast<float>(d.scales[1].MajorTicmarksEvery); }, 1},
    };
    for (const Case& c : cases) {
        Boxes fresh;
        fresh.Box(c.row, c.text);
        fresh.Apply();
        EXPECT_FLOAT_EQ(c.read(fresh.design), c.expected) << c.name;
    }

    // The minor width stays within the held major width.
    Box(10, ".5");
    // Minor .3 with major .5: the major rises to its limit 1 first, and the minor is then held
    // within it, at 1.
    Box(11, ".3");
    Apply();
    EXPECT_EQ(design.style.MajorTicmarkWidth, 1);
    EXPECT_EQ(design.style.MinorTicmarkWidth, 1);
}

TEST_F(Completion, LabelSpacingOfZeroTakesTheMajorSpacing) {
    // Row 18 accepts 0.4 and stores 0 for both spacings; the major one takes
    // its default, the label spacing follows it.
    ASSERT_TRUE(WizardStep(design, app, 18, "0.4").accepted);
    // 0.4 passes row 18's greater-than-zero test and is then rounded to 0, which both spacings
    // store.
    EXPECT_EQ(design.scales[1].LabelsEvery, 0);
    // The box holds the text WizardStep writes for 0; Apply gives the major spacing its default 5,
    // and the label spacing, being 0, copies it.
    Box(18, " 0");
    Apply();
    EXPECT_EQ(design.scales[1].MajorTicmarksEvery, 5);
    EXPECT_EQ(design.scales[1].LabelsEvery, 5);
}

// Every box holds a value far outside its row's range, unit prefixes included; after Apply, both
// the second screen and the drawing must still cope.
TEST_F(Completion, HostileBoxesStillGiveADesignThatDraws) {
    const char* entries[kWizardRows] = {"-1G",     "1e-9", "100000", "-1000",  "0.001", "1e10",
                                        "9999999", "-99",  "99",     "0.0001", "-1",    "1000",
                                        "-1000",   "0.01", "-1k",    "1M",     "32767", "32767"};
    for (int row = 1; row <= kWizardRows; ++row) Box(row, entries[row - 1]);
    Apply();
    ViewState& view = state->view;
    // Opening the second screen prepares the design and formats its eleven labels; none may exceed
    // ten characters.
    const WizardAdjustmentOpening opening = OpenWizardAdjustments(design, view, app);
    for (const std::string& label : opening.labels) EXPECT_LE(label.size(), 10u) << label;

    RecordingSurface surface;
    TextWorkingCopy texts;
    ScreenRenderState screen;
    PictureFailures failures;
    view.ScreenHeightFactor = 1;
    view.ScreenWidthFactor = 1;
    RenderContext context{design, view, app, texts, screen, failures};
    // The plate and first scale are drawn into the recording surface, so the test can inspect the
    // recorded operations.
    const RenderResult result = DrawPlateAndFirstScale(surface, context);
    EXPECT_TRUE(result.completed);
    // Every recorded coordinate must be finite and at least one line must be drawn, so the held
    // design produces a face rather than nothing.
    EXPECT_TRUE(surface.AllFinite());
    EXPECT_GT(surface.Count(OpKind::Line), 0u);
}

}  // namespace
}  // namespace tavix
