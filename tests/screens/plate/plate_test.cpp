// The plate design screen: its opening, the limits of its fourteen boxes,
// the Quadrant warning tints, the options, the font and colour dialogs, the
// sample plate it draws and the screens it leads to.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPalette>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "correction/frm_correction_entry.h"
#include "preview/frm_calibrate.h"
#include "screens/plate/core/sample_plate.h"
#include "screens/plate/frm_plate.h"
#include "screens/plate/frm_rotate_illustration.h"
#include "screens/plate/frm_style_help.h"
#include "screens/scales/frm_scales.h"
#include "shell/screen_targets.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

// The plate colour the colour-dialog test starts from; it must come back as the dialog's preset.
constexpr std::int32_t kCream = Rgb(250, 250, 210);

// A box's background is read from the Base palette role, where the warning tint shows.
QColor BoxBack(const QWidget* box) {
    return box->palette().color(QPalette::Base);
}
// The two backgrounds a box checked under Quadrant can have; tests compare BoxBack against these.
const QColor kTint = ColorOf(kPlateWarningTint);
const QColor kWhiteBox = ColorOf(kWhite);

class PlateScreen : public ScreenTest {
  protected:
    // The plate screen on a new design after `change`.
    frmPlate* OpenPlate(const std::function<void(Design&)>& change = {}) {
        // Defaults first, then the test's change, so the opening sees the changed values.
        return Open<frmPlate>([&](Design& d) {
            SetDesignDefaults(d);
            if (change) change(d);
        });
    }
    PlateSpec& Plate() { return app->design().plate; }
    FaceStyle& Style() { return app->design().style; }
    // The illustration topic of the last drawing; 0 when it carried no marker.
    std::int16_t Topic() { return app->app().IllustrationTopic; }
    // The red lines of the last picture: the marker.
    std::vector<RecordedOp> RedLines() {
        // Only the latest drawing on the face counts, so red lines from an earlier marker are not
        // seen.
        std::vector<RecordedOp> red;
        for (const RecordedOp& op : LastDrawing(face)) {
            if (op.kind == OpKind::Line && op.color == kRed) red.push_back(op);
        }
        return red;
    }
    // An exact comparison, for coordinates the tests expect to be whole values.
    static bool Has(const std::vector<RecordedOp>& ops, OpKind kind, float x1, float y1, float x2,
                    float y2) {
        return std::any_of(ops.begin(), ops.end(), [&](const RecordedOp& op) {
            return op.kind == kind && op.x1 == x1 && op.y1 == y1 && op.x2 == x2 && op.y2 == y2;
        });
    }
    // The plate screen's recording surface, found by its form name.
    RecordingSurface& face = Face("frmPlate");
};

// ---------------------------------------------------------------- opening

TEST_F(PlateScreen, OpeningLaysOutTheColumnsAndNamesThePathInTheCaption) {
    frmPlate* plate = OpenPlate();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->windowTitle(), QStringLiteral("Tavix - Plate design"));
    EXPECT_EQ(plate->lblHeading->text(), QStringLiteral("Plate design"));
    EXPECT_EQ(plate->PlaceOf(plate->lblPlateWidth), QRectF(1760, 1800, 2000, 600));
    EXPECT_EQ(plate->PlaceOf(plate->txtPlateWidth), QRectF(1760, 2050, 600, 300));
    EXPECT_EQ(plate->PlaceOf(plate->UpDownHoleSeparation), QRectF(2370, 5650, 300, 300));
    EXPECT_EQ(plate->PlaceOf(plate->cmdActualVirtualOffset), QRectF(2800, 7450, 300, 300));
    EXPECT_EQ(plate->PlaceOf(plate->txtArcWidth), QRectF(4600, 7450, 600, 300));
    EXPECT_EQ(plate->PlaceOf(plate->cmdArcWidth), QRectF(5650, 7500, 300, 300));
    EXPECT_EQ(plate->PlaceOf(plate->cmdGetBackgroundColor), QRectF(9100, 6800, 1200, 300));
    EXPECT_EQ(plate->lblMajorTicWidth->text(), QStringLiteral("Major tic width, x  .1 mm"));
    EXPECT_EQ(plate->cmdActualVirtualOffset->toolTip(),
              QStringLiteral("Illustrate actual bearing versus virtual bearing"));
    EXPECT_EQ(plate->cmdCalibrate->toolTip(), QStringLiteral("Go to printer calibration routine"));
    // The one command row: Plate marked as this screen, Save in 12 points.
    EXPECT_EQ(plate->cmdPlate->BackColor(), Rgb(0, 255, 255));
    // Save alone is at 12 points; Open and the rest use the screen's 7.2.
    EXPECT_EQ(plate->cmdSave->font().pixelSize(), plate->FontPixels(12));
    EXPECT_EQ(plate->cmdOpen->font().pixelSize(), plate->FontPixels(7.2f));
    for (CommandButton* b : {plate->cmdOpen, plate->cmdSave, plate->cmdScales, plate->cmdPreview,
                             plate->cmdAbout, plate->cmdExit, plate->cmdCalibrate,
                             plate->cmdLinearity, plate->cmdGetFont, plate->cmdMirror}) {
        EXPECT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
    }
    // The shared command row's Print button is hidden on this screen.
    EXPECT_FALSE(plate->Row().Button(RowButton::kPrint)->isVisible());

    // The screen's own button does nothing; a save names the file.
    const int drawings = plate->Drawings();
    // Clicking the current screen's own button neither reopens the screen nor redraws it.
    Click(plate->cmdPlate);
    Settle();
    EXPECT_EQ(app->Find<frmPlate>(), plate);
    EXPECT_EQ(plate->Drawings(), drawings);
    const std::string path = work + "/Mine.TVX";
    // The save dialog answers with this path from the queue.
    dialogs.saveAnswers.push_back(path);
    Click(plate->cmdSave);
    EXPECT_EQ(plate->windowTitle(), QString::fromStdString("Tavix - Plate design - " + path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The opening writes every box with its stored value; a value outside the
// box's range is held in the design while the box shows it as it was.
TEST_F(PlateScreen, OpeningHoldsValuesInRangeWhileTheBoxesShowThemAsStored) {
    frmPlate* plate = OpenPlate([](Design& d) {
        // Each of the first three values lies outside its box's range (height up to 180, hole
        // separation from 0.2, font size up to 20); the label spacing of 2.5 lies inside it.
        d.plate.PlateHeight = 200;
        d.plate.HoleSeparation = 0.1f;
        d.style.FontSize = 30;
        d.style.LabelSpacing = 2.5f;
    });
    ASSERT_NE(plate, nullptr);
    // The box shows the stored text with a leading space while the design holds the clamped value.
    EXPECT_EQ(plate->txtPlateHeight->Text(), " 200");
    EXPECT_FLOAT_EQ(Plate().PlateHeight, 180);
    EXPECT_EQ(plate->txtHoleSeparation->Text(), " .1");
    EXPECT_FLOAT_EQ(Plate().HoleSeparation, 0.2f);
    EXPECT_EQ(plate->txtFontSize->Text(), " 30");
    EXPECT_FLOAT_EQ(Style().FontSize, 20);
    EXPECT_EQ(plate->txtLabelSpacing->Text(), " 2.5");
    // The picture after the opening carries no marker, whatever box came last.
    EXPECT_EQ(Topic(), 0);
    EXPECT_TRUE(RedLines().empty());
    // No coordinate of the opening drawing is NaN or infinite.
    EXPECT_TRUE(face.AllFinite());
}

TEST_F(PlateScreen, OpeningSelectsTheOptionsOfTheStoredFlags) {
    struct Case {
        std::string arcs, rotation, labels;
        std::int16_t style;
        std::string arcsAfter, rotationAfter, labelsAfter;
        bool arcsYes, horizontal, bearing, normal, quadrant, labelsYes, labelsNo;
    };
    // Per case: the stored letters and style, what the design holds after the opening, then which
    // options are selected. Empty flags become Y, H and Y, and style 0 selects Standard.
    const Case cases[] = {
        {"Y", "B", "N", 1, "Y", "B", "N", true, false, true, false, true, false, true},
        {"", "", "", 0, "Y", "H", "Y", true, true, false, true, false, true, false},
        // Unknown letters: arcs become "N"; rotation, labels and style stay and
        // select nothing (Horizontal and Yes keep their start state).
        {"X", "V", "Q", 2, "N", "V", "Q", false, true, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arcs + "/" + c.rotation + "/" + c.labels);
        frmPlate* plate = OpenPlate([&](Design& d) {
            d.style.DrawArcs = c.arcs;
            d.style.LabelRotation = c.rotation;
            d.style.PrintText = c.labels;
            d.plate.PlateStyle = c.style;
        });
        ASSERT_NE(plate, nullptr);
        // The opening writes its letters back into the design.
        EXPECT_EQ(Style().DrawArcs, c.arcsAfter);
        EXPECT_EQ(Style().LabelRotation, c.rotationAfter);
        EXPECT_EQ(Style().PrintText, c.labelsAfter);
        EXPECT_EQ(Plate().PlateStyle, c.style);
        EXPECT_EQ(plate->optArcsYes->Value(), c.arcsYes);
        EXPECT_EQ(plate->optArcsNo->Value(), !c.arcsYes);
        EXPECT_EQ(plate->optLabelRotationHorizontal->Value(), c.horizontal);
        EXPECT_EQ(plate->optLabelRotationBearing->Value(), c.bearing);
        EXPECT_EQ(plate->optNormal->Value(), c.normal);
        EXPECT_EQ(plate->optDINquad->Value(), c.quadrant);
        EXPECT_EQ(plate->optPrintTextYes->Value(), c.labelsYes);
        EXPECT_EQ(plate->optPrintTextNo->Value(), c.labelsNo);
        // Each case closes the screen, so the next opening starts afresh.
        plate->Unload();
        Settle();
    }
}

// The opening leaves the last scale current, so the scale screen opens on it
// (also with one scale, whose option is selected from the start).
TEST_F(PlateScreen, OpeningMakesTheLastScaleCurrent) {
    for (const int scales : {1, 7, 10}) {
        SCOPED_TRACE(scales);
        app->app().CurrentScale = 3;  // as the scale screen left it
        frmPlate* plate =
            OpenPlate([&](Design& d) { d.NumberOfScales = static_cast<std::int16_t>(scales); });
        ASSERT_NE(plate, nullptr);
        // The option for that many scales is selected, and the current scale becomes the last one.
        EXPECT_TRUE(plate->ScalesOption(scales)->Value());
        EXPECT_EQ(app->app().CurrentScale, scales);
        EXPECT_EQ(app->design().NumberOfScales, scales);
        plate->Unload();
        Settle();
    }
}

// ---------------------------------------------------------------- style and tints

TEST_F(PlateScreen, StandardStyleRewritesBearingAndDeflectionQuadrantKeepsTheBoxes) {
    frmPlate* plate = OpenPlate([](Design& d) {
        d.plate.PlateStyle = 0;
        // 400 is beyond the deflection's 360 maximum.
        d.plate.PointerDeflection = 400;
    });
    ASSERT_NE(plate, nullptr);
    EXPECT_FLOAT_EQ(Plate().PointerDeflection, 360);
    // Under Standard the box is rewritten with the clamped 360 as well.
    EXPECT_EQ(plate->txtPointerDeflection->Text(), " 360");
    plate->Unload();
    Settle();

    plate = OpenPlate([](Design& d) {
        d.plate.PlateStyle = 1;
        d.plate.PointerDeflection = 400;
        d.plate.ActualVirtualOffset = 0;
    });
    ASSERT_NE(plate, nullptr);
    EXPECT_FLOAT_EQ(Plate().PointerDeflection, 360);
    // Under Quadrant the design is clamped but the box keeps 400 and is tinted, while an offset of
    // 0 leaves its box white.
    EXPECT_EQ(plate->txtPointerDeflection->Text(), " 400");
    EXPECT_EQ(BoxBack(plate->txtPointerDeflection), kTint);
    EXPECT_EQ(BoxBack(plate->txtActualVirtualOffset), kWhiteBox);
    // Standard: the boxes show the stored values, both white.
    Click(plate->optNormal);
    EXPECT_EQ(Plate().PlateStyle, 0);
    EXPECT_EQ(plate->txtPointerDeflection->Text(), " 360");
    EXPECT_EQ(BoxBack(plate->txtPointerDeflection), kWhiteBox);
    EXPECT_EQ(Topic(), 6);  // the rewritten box drew its marker
}

TEST_F(PlateScreen, QuadrantTintsAreDecidedBeforeTheCheckAndNeverTurnWhiteByTyping) {
    struct Case {
        std::int16_t style;
        float deflection, offset;
        bool deflectionTinted, offsetTinted;
        const char* deflectionShown;
    };
    // Under Quadrant (style 1) a deflection other than 90 tints its box and an offset other than 0
    // tints its own; styles 0 and 2 tint neither.
    const Case cases[] = {
        {1, 90, 30, false, true, " 90"},
        {1, 0, 0, true, false, " 90"},  // the check makes it 90; the tint stays
        {2, 45, 30, false, false, " 45"},
        {0, 45, 30, false, false, " 45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.deflection << " " << c.offset);
        frmPlate* plate = OpenPlate([&](Design& d) {
            d.plate.PlateStyle = c.style;
            d.plate.PointerDeflection = c.deflection;
            d.plate.ActualVirtualOffset = c.offset;
        });
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(BoxBack(plate->txtPointerDeflection) == kTint, c.deflectionTinted);
        EXPECT_EQ(BoxBack(plate->txtActualVirtualOffset) == kTint, c.offsetTinted);
        EXPECT_EQ(plate->txtPointerDeflection->Text(), c.deflectionShown);
        EXPECT_EQ(Plate().PlateStyle, c.style);
        plate->Unload();
        Settle();
    }

    // Typing under Quadrant: 45 tints, 90 leaves the tint, Standard clears it.
    frmPlate* plate = OpenPlate([](Design& d) {
        d.plate.PlateStyle = 0;
        d.plate.PointerDeflection = 90;
        d.plate.ActualVirtualOffset = 0;
    });
    // Switching to Quadrant with 90 and 0 already stored tints nothing.
    Click(plate->optDINquad);
    EXPECT_EQ(Plate().PlateStyle, 1);
    EXPECT_EQ(BoxBack(plate->txtPointerDeflection), kWhiteBox);
    EXPECT_EQ(BoxBack(plate->txtActualVirtualOffset), kWhiteBox);
    Type(plate->txtPointerDeflection, "45");
    EXPECT_EQ(BoxBack(plate->txtPointerDeflection), kTint);
    Type(plate->txtPointerDeflection, "90");
    EXPECT_EQ(BoxBack(plate->txtPointerDeflection), kTint);
    // The offset box tints on its own typed value, apart from the deflection box.
    Type(plate->txtActualVirtualOffset, "5");
    EXPECT_EQ(BoxBack(plate->txtActualVirtualOffset), kTint);
    Click(plate->optNormal);
    EXPECT_EQ(BoxBack(plate->txtPointerDeflection), kWhiteBox);
    EXPECT_EQ(BoxBack(plate->txtActualVirtualOffset), kWhiteBox);
    Type(plate->txtPointerDeflection, "45");  // Standard: no tint
    EXPECT_EQ(BoxBack(plate->txtPointerDeflection), kWhiteBox);
}

// ---------------------------------------------------------------- the boxes

// Each box: the typed text stays in the box, also once the entry is
// finished, the design holds the value in the box's range, and the sample
// marks the box's dimension.
TEST_F(PlateScreen, EveryBoxHoldsItsValueInRangeAndMarksItsTopic) {
    frmPlate* plate = OpenPlate();
    ASSERT_NE(plate, nullptr);
    Design& d = app->design();
    // Each row is the typed text, the value the design must then hold, and the text the box must
    // show afterwards.
    struct Case {
        PlateField field;
        float* value;
        int topic;
        std::vector<FieldRow<float>> rows;
    };
    // A k suffix reads as thousands and M as millions, as "1k" clamping to 250 and "-1M" to
    // -100000 show. Empty or unreadable text reads as 0 and is then clamped, so height gives 10,
    // deflection 0.1 and the offset keeps 0.
    const std::vector<Case> cases = {
        {PlateField::kPlateWidth,
         &d.plate.PlateWidth,
         1,
         {{"1k", 250, "1k"}, {"5", 20, "5"}, {"120", 120, "120"}}},
        {PlateField::kPlateHeight,
         &d.plate.PlateHeight,
         2,
         {{"", 10, ""}, {"181", 180, "181"}, {"55.5", 55.5f, "55.5"}}},
        {PlateField::kBottomToBearing,
         &d.plate.BottomToBearing,
         3,
         {{"-1M", -100000, "-1M"}, {"200k", 100000, "200k"}, {"-12", -12, "-12"}}},
        {PlateField::kBottomToHoles,
         &d.plate.BottomToMountingHoles,
         4,
         {{"-12k", -11000, "-12k"}, {"20000", 11000, "20000"}, {"7", 7, "7"}}},
        {PlateField::kHoleSeparation,
         &d.plate.HoleSeparation,
         5,
         {{"0", 0.2f, "0"}, {"300", 180, "300"}, {"40", 40, "40"}}},
        {PlateField::kPointerDeflection,
         &d.plate.PointerDeflection,
         6,
         {{"abc", 0.1f, "abc"}, {"400", 360, "400"}, {"100", 100, "100"}}},
        {PlateField::kActualVirtualOffset,
         &d.plate.ActualVirtualOffset,
         7,
         {{"", 0, ""}, {"-50", -50, "-50"}, {"2M", 1000000, "2M"}}},
        {PlateField::kMinorTicLength,
         &d.style.MinorTicmarkLength,
         9,
         {{"-30", -20, "-30"}, {"30", 20, "30"}, {"2.5", 2.5f, "2.5"}}},
        {PlateField::kMajorTicLength,
         &d.style.MajorTicmarkLength,
         10,
         {{"-30", -20, "-30"}, {"30", 20, "30"}, {"-4", -4, "-4"}}},
        {PlateField::kMinorTicWidth,
         &d.style.MinorTicmarkWidth,
         11,
         {{"0", 1, "0"}, {"31", 30, "31"}, {"2", 2, "2"}}},
        {PlateField::kMajorTicWidth,
         &d.style.MajorTicmarkWidth,
         12,
         {{"0", 1, "0"}, {"31", 30, "31"}, {"3", 3, "3"}}},
        {PlateField::kFontSize,
         &d.style.FontSize,
         13,
         {{"1", 2, "1"}, {"21", 20, "21"}, {"9", 9, "9"}}},
        {PlateField::kLabelSpacing,
         &d.style.LabelSpacing,
         14,
         {{"-300", -200, "-300"}, {"300", 200, "300"}, {"-3", -3, "-3"}}},
        {PlateField::kArcWidth,
         &d.style.ArcWidth,
         25,
         {{".1", 0.5f, ".1"}, {"25", 20, "25"}, {"3", 3, "3"}}},
    };
    for (const Case& c : cases) {
        float* value = c.value;
        // Each row is typed and finished with Enter; the callback runs after each row.
        CheckFields<float>(
            plate->Box(c.field), [value] { return *value; }, c.rows, Finish::kEnter,
            [&](std::size_t) {
                EXPECT_EQ(Topic(), c.topic);
                // Topic 8 draws no marker; every other box topic must draw red lines.
                EXPECT_EQ(RedLines().empty(), c.topic == 8);
            });
        // A text longer than ten characters leaves the value, yet redraws.
        Type(plate->Box(c.field), "5         ");
        const float before = *value;
        // The topic is reset so the check below shows that the keystroke redrew the sample with
        // the box's marker.
        app->app().IllustrationTopic = 0;
        QTest::keyClick(plate->Box(c.field), Qt::Key_9);
        EXPECT_EQ(plate->Box(c.field)->Text(), "5         9");
        EXPECT_FLOAT_EQ(*value, before);
        EXPECT_EQ(Topic(), c.topic);
    }
    EXPECT_TRUE(face.AllFinite());
}

// ---------------------------------------------------------------- spinners and "H"

TEST_F(PlateScreen, SpinnersWriteTheirNumberWithinTheirOwnRange) {
    frmPlate* plate = OpenPlate([](Design& d) {
        d.style.MinorTicmarkWidth = 1;
        d.plate.PlateWidth = 179;
    });
    ASSERT_NE(plate, nullptr);
    // The spinner writes 0 into the box, but the design keeps its minimum of 1 and the marker is
    // drawn.
    plate->UpDownMinorTicWidth->StepDown();
    EXPECT_EQ(plate->txtMinorTicWidth->Text(), "0");
    EXPECT_FLOAT_EQ(Style().MinorTicmarkWidth, 1);
    EXPECT_EQ(Topic(), 11);
    plate->UpDownPlateWidth->StepUp();
    // From 179, two steps reach only 180, the spinner's end.
    plate->UpDownPlateWidth->StepUp();
    EXPECT_EQ(plate->txtPlateWidth->Text(), "180");
    EXPECT_FLOAT_EQ(Plate().PlateWidth, 180);
    // Typed widths beyond the spinner's end are taken.
    Type(plate->txtPlateWidth, "240");
    EXPECT_FLOAT_EQ(Plate().PlateWidth, 240);
    // The offset spinner stops at 100000 and the arc width spinner at 1, narrower than the boxes'
    // 1000000 and 0.5.
    EXPECT_EQ(plate->UpDownActualVirtualOffset->Maximum(), 100000);
    EXPECT_EQ(plate->UpDownArcWidth->Minimum(), 1);
}

TEST_F(PlateScreen, EachHelpButtonMarksItsDimensionAndChangesNothingElse) {
    frmPlate* plate = OpenPlate();
    ASSERT_NE(plate, nullptr);
    // A copy of the design, compared after all the clicks.
    const Design before = app->design();
    // The topics in field order, skipping 8: the same numbers the boxes mark.
    const int topics[kPlateFieldCount] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 25};
    for (int i = 0; i < kPlateFieldCount; ++i) {
        SCOPED_TRACE(topics[i]);
        Click(plate->HelpButton(static_cast<PlateField>(i)));
        EXPECT_EQ(Topic(), topics[i]);
        EXPECT_FALSE(RedLines().empty());
    }
    // The plate width marker stands where the sample's edges are.
    Click(plate->cmdPlateWidth);
    const std::vector<RecordedOp> red = RedLines();
    // Extension lines at both plate edges run from the bottom at 2625 down 1000 units; the left
    // arrow's shaft starts at the left edge, halfway down them.
    EXPECT_TRUE(Has(red, OpKind::Line, 8975, 2625, 8975, 3625));
    EXPECT_TRUE(Has(red, OpKind::Line, 11225, 2625, 11225, 3625));
    EXPECT_TRUE(Has(red, OpKind::Line, 8975, 3125, 9975, 3125));
    // The help buttons only redraw: every design value is unchanged.
    EXPECT_TRUE(app->design() == before);
}

// ---------------------------------------------------------------- options

TEST_F(PlateScreen, OptionsStoreTheirLettersAndNumbers) {
    frmPlate* plate = OpenPlate([](Design& d) { d.NumberOfScales = 2; });
    ASSERT_NE(plate, nullptr);
    // A marker topic is set first, so the redraw below visibly brings the topic back to 0.
    Click(plate->cmdMinorTicLength);
    // Arcs and labels redraw the plain sample without the arc or the texts.
    Click(plate->optArcsNo);
    EXPECT_EQ(Style().DrawArcs, "N");
    EXPECT_EQ(Topic(), 0);
    Click(plate->optPrintTextNo);
    EXPECT_EQ(Style().PrintText, "N");
    // PrintedIn lists a drawing's texts; none are left once labels are off.
    EXPECT_TRUE(PrintedIn(LastDrawing(face)).empty());
    Click(plate->optPrintTextYes);
    // The title is the first text once labels are on again.
    EXPECT_EQ(PrintedIn(LastDrawing(face)).front(), "QWERTY");
    Click(plate->optArcsYes);
    EXPECT_EQ(Style().DrawArcs, "Y");

    // Label rotation: stored, nothing redrawn.
    const int drawings = plate->Drawings();
    Click(plate->optLabelRotationBearing);
    EXPECT_EQ(Style().LabelRotation, "B");
    Click(plate->optLabelRotationHorizontal);
    EXPECT_EQ(Style().LabelRotation, "H");
    EXPECT_EQ(plate->Drawings(), drawings);

    // Number of scales: both the count and the current scale.
    for (const int k : {10, 3, 7}) {
        Click(plate->ScalesOption(k));
        EXPECT_EQ(app->design().NumberOfScales, k);
        EXPECT_EQ(app->app().CurrentScale, k);
    }
    // The option for seven scales carries the object name Option11.
    EXPECT_EQ(plate->ScalesOption(7)->objectName(), QStringLiteral("Option11"));
    EXPECT_EQ(plate->Drawings(), drawings);
}

// ---------------------------------------------------------------- font and colour

TEST_F(PlateScreen, FontDialogTakesTheTrimmedNameCancelKeepsItEmptyGivesArial) {
    frmPlate* plate = OpenPlate([](Design& d) { d.style.FontStyle = "Courier New"; });
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->lblShowFont->text(), QStringLiteral("Courier New"));

    dialogs.fontAnswers.push_back(std::nullopt);  // Cancel
    Click(plate->cmdGetFont);
    ASSERT_EQ(dialogs.fontRequests.size(), 1u);
    EXPECT_EQ(dialogs.fontRequests[0].title, "Get font");
    EXPECT_EQ(dialogs.fontRequests[0].preset, "Courier New");
    EXPECT_EQ(Style().FontStyle, "Courier New");
    // Cancel shows no message.
    EXPECT_TRUE(dialogs.messages.empty());

    // Surrounding spaces are trimmed; the markup stays part of the name and of the label's text.
    dialogs.fontAnswers.push_back("  Times <b>New</b> ");
    Click(plate->cmdGetFont);
    EXPECT_EQ(Style().FontStyle, "Times <b>New</b>");
    EXPECT_EQ(plate->lblShowFont->text(), QStringLiteral("Times <b>New</b>"));
    // A font change redraws the plain sample, without a marker.
    EXPECT_EQ(Topic(), 0);
    const std::vector<RecordedOp> drawing = LastDrawing(face);
    const auto title = std::find_if(drawing.begin(), drawing.end(),
                                    [](const RecordedOp& op) { return op.kind == OpKind::Print; });
    ASSERT_NE(title, drawing.end());
    // The title is printed in the new font.
    EXPECT_EQ(title->font.name, "Times <b>New</b>");

    // A blank answer falls back to Arial, with one message saying so.
    dialogs.fontAnswers.push_back("   ");
    Click(plate->cmdGetFont);
    EXPECT_EQ(Style().FontStyle, "Arial");
    EXPECT_EQ(plate->lblShowFont->text(), QStringLiteral("Arial"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "No font was selected; Arial is being used");
}

TEST_F(PlateScreen, ColourDialogOpensOnThePlateColourCancelKeepsItBlackIsStoredAsOne) {
    frmPlate* plate = OpenPlate([](Design& d) { d.plate.PlateBackground = kCream; });
    ASSERT_NE(plate, nullptr);
    // The colour of the swatch box the screen draws at its fixed place, or -1 when the last
    // drawing has none.
    auto swatch = [&] {
        for (const RecordedOp& op : LastDrawing(face)) {
            if (op.kind == OpKind::FilledBox && op.x1 == kSwatchLeft && op.y1 == kSwatchTop &&
                op.x2 == kSwatchRight && op.y2 == kSwatchBottom) {
                return op.color;
            }
        }
        return -1;
    };
    EXPECT_EQ(swatch(), kCream);

    const int drawings = plate->Drawings();
    dialogs.colourAnswers.push_back(std::nullopt);  // Cancel
    Click(plate->cmdGetBackgroundColor);
    ASSERT_EQ(dialogs.colourRequests.size(), 1u);
    EXPECT_EQ(dialogs.colourRequests[0].title, "Get plate background color");
    EXPECT_EQ(dialogs.colourRequests[0].preset, kCream);
    // The dialog opens on the current plate colour.
    EXPECT_TRUE(dialogs.colourRequests[0].startFromPreset);
    EXPECT_EQ(Plate().PlateBackground, kCream);
    // Cancel redraws nothing.
    EXPECT_EQ(plate->Drawings(), drawings);

    dialogs.colourAnswers.push_back(Rgb(0, 0, 0));
    Click(plate->cmdGetBackgroundColor);
    // Black is stored as 1, and 1 is what the swatch and the font label then show.
    EXPECT_EQ(Plate().PlateBackground, 1);
    EXPECT_EQ(swatch(), 1);
    // The font sample label's background follows the plate colour.
    EXPECT_EQ(plate->lblShowFont->palette().color(QPalette::Window), ColorOf(1));

    dialogs.colourAnswers.push_back(Rgb(0, 128, 0));
    Click(plate->cmdGetBackgroundColor);
    EXPECT_EQ(Plate().PlateBackground, Rgb(0, 128, 0));
    const std::vector<RecordedOp> drawing = LastDrawing(face);
    // The sample plate in the new colour; no white band is left behind.
    EXPECT_FALSE(Has(drawing, OpKind::FilledBox, 8500, 600, 12000, 4800));
    EXPECT_TRUE(std::any_of(drawing.begin(), drawing.end(), [](const RecordedOp& op) {
        // The plate fill starts at x 8975, the sample's left edge on this screen.
        return op.kind == OpKind::FilledBox && op.x1 == 8975 && op.color == Rgb(0, 128, 0);
    }));
    EXPECT_EQ(Topic(), 0);
}

// ---------------------------------------------------------------- values that reach the faces

// Every value the boxes take draws a sound sample, and a virtual offset that
// puts the arcs' centre above them never stops the scale screen's face.
TEST_F(PlateScreen, ExtremeValuesDrawSoundFacesHere_AndOnTheScaleScreen) {
    frmPlate* plate = OpenPlate([](Design& d) { d.NumberOfScales = 2; });
    ASSERT_NE(plate, nullptr);
    for (int i = 0; i < kPlateFieldCount; ++i) {
        // Values far beyond every range at both ends, a negative zero, a tiny value and -1000000,
        // each typed into every box.
        for (const char* text : {"-9.9G", "9.9G", "-0", ".0001", "-1000000"}) {
            Type(plate->Box(static_cast<PlateField>(i)), text);
        }
    }
    // Every drawing these values caused is finite.
    EXPECT_TRUE(face.AllFinite());
    // Ceiling 50 over a bearing 8 up: an offset of -100 puts the arc's radius
    // below zero.
    Type(plate->txtPlateWidth, "100");
    Type(plate->txtPlateHeight, "80");
    Type(plate->txtBottomToBearing, "8");
    Type(plate->txtActualVirtualOffset, "-100");
    EXPECT_FLOAT_EQ(Plate().ActualVirtualOffset, -100);
    // Leaving for the scale screen closes this one; that face must still draw finitely with the
    // negative radius, and the app keeps running.
    Click(plate->cmdScales);
    Settle();
    ASSERT_NE(app->Find<frmScales>(), nullptr);
    EXPECT_EQ(app->Find<frmPlate>(), nullptr);
    EXPECT_TRUE(Face("frmScales").AllFinite());
    EXPECT_FALSE(app->Ended());
}

// ---------------------------------------------------------------- the ways out

TEST_F(PlateScreen, TheScaleAndPreviewScreensLeadHereAndBack) {
    frmScales* scales = Open<frmScales>([](Design& d) {
        SetDesignDefaults(d);
        d.NumberOfScales = 4;
    });
    ASSERT_NE(scales, nullptr);
    // The scale screen closes as the plate screen opens, and the current scale becomes the last of
    // four.
    Click(scales->cmdPlate);
    Settle();
    frmPlate* plate = app->Find<frmPlate>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(app->Find<frmScales>(), nullptr);
    EXPECT_EQ(app->app().CurrentScale, 4);
    // Preview and plate replace each other in the same way.
    Click(plate->cmdPreview);
    Settle();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(app->Find<frmPlate>(), nullptr);
    Click(Preview()->cmdPlate);
    Settle();
    EXPECT_NE(app->Find<frmPlate>(), nullptr);
    EXPECT_EQ(Preview(), nullptr);
}

TEST_F(PlateScreen, ModalScreensAndPicturePagesOpenOverItAndLeaveItAsItWas) {
    frmPlate* plate = OpenPlate();
    ASSERT_NE(plate, nullptr);
    // Marks topic 5, so the returns below can show that the topic is unchanged.
    Click(plate->cmdHoleSeparation);
    // No screen opened over the plate may redraw it.
    const int drawings = plate->Drawings();

    Click(plate->cmdLinearity);
    Settle();
    auto* correction = app->Find<frmCorrectionEntry>();
    ASSERT_NE(correction, nullptr);
    // The correction entry opens application-modal over the plate screen.
    EXPECT_EQ(correction->windowModality(), Qt::ApplicationModal);
    correction->Unload();
    Settle();

    Click(plate->cmdRotateHelp);
    Settle();
    auto* rotate = app->Find<frmRotateIllustration>();
    ASSERT_NE(rotate, nullptr);
    EXPECT_EQ(rotate->windowTitle(), QStringLiteral("Tavix - Rotate illustration"));
    EXPECT_FALSE(rotate->Image1->Picture().isNull());
    EXPECT_FALSE(rotate->Image2->Picture().isNull());
    // The rotate illustration shows two different pictures.
    EXPECT_NE(rotate->Image1->Picture(), rotate->Image2->Picture());
    Click(rotate->Command1);
    Settle();
    EXPECT_EQ(app->Find<frmRotateIllustration>(), nullptr);

    Click(plate->cmdStyleHelp);
    Settle();
    auto* style = app->Find<frmStyleHelp>();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->windowTitle(), QStringLiteral("Tavix - Style Help"));
    EXPECT_FALSE(style->Image2->Picture().isNull());
    EXPECT_EQ(style->cmdExit->text(), QStringLiteral("Return to the Design page"));
    Click(style->cmdExit);
    Settle();
    EXPECT_EQ(app->Find<frmStyleHelp>(), nullptr);

    EXPECT_EQ(app->Find<frmPlate>(), plate);
    EXPECT_EQ(plate->Drawings(), drawings);
    // Topic 5 from the hole separation button survives all three screens.
    EXPECT_EQ(Topic(), 5);
}

// Open as on the scale screen: Cancel and a damaged file change nothing (the
// damaged one says why); a good file goes to the preview.
TEST_F(PlateScreen, OpenCancelledOrFailedChangesNothing) {
    // The design path names a real fixture, so a failed open can be shown to leave it as it was.
    const std::string path = CopyFixture("Meter.TVX");
    app->app().DesignPath = path;
    QPointer<frmPlate> plate = OpenPlate([](Design& d) { d.plate.PlateWidth = 77; });
    ASSERT_FALSE(plate.isNull());
    // A copy of the design, compared after each attempt.
    auto before = std::make_unique<Design>(app->design());

    dialogs.openAnswers.push_back(std::nullopt);
    Click(plate->cmdOpen);
    Settle();
    // The QPointer shows whether the screen was closed: it survives Cancel and the failed open.
    ASSERT_FALSE(plate.isNull());
    EXPECT_TRUE(app->design() == *before);
    EXPECT_EQ(app->app().DesignPath, path);

    const std::string damaged = CopyFixture("Truncated.TVX");
    dialogs.openAnswers.push_back(damaged);
    Click(plate->cmdOpen);
    Settle();
    ASSERT_FALSE(plate.isNull());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message names the damaged file.
    EXPECT_NE(dialogs.messages[0].find(damaged), std::string::npos);
    EXPECT_TRUE(app->design() == *before);
    EXPECT_EQ(app->app().DesignPath, path);
    EXPECT_EQ(Preview(), nullptr);

    dialogs.openAnswers.push_back(path);
    Click(plate->cmdOpen);
    Settle();
    // A good file closes the plate screen and opens the preview on the file's design, whose plate
    // width is not the 77 set here.
    EXPECT_TRUE(plate.isNull());
    EXPECT_NE(Preview(), nullptr);
    EXPECT_FALSE(app->design().plate.PlateWidth == 77);
}

}  // namespace
}  // namespace tavix::screens_test
