// The mirror set-up screen: its opening limits, the option rule, the entry
// rules, the 1 and 10 percent steps, what it stores through a saved design,
// and the three ways back (Accept, Ignore, the close box) from the scale
// screen.
#include <gtest/gtest.h>

#include <QPointer>

#include <filesystem>
#include <memory>
#include <string>

#include "model/design_file.h"
#include "model/numbers.h"
#include "screens/decor/frm_setup_mirror.h"
#include "screens/scales/frm_scales.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

constexpr std::int32_t kScaleBlue = Rgb(0, 0, 200);
constexpr std::int32_t kCream = Rgb(250, 250, 210);

struct MirrorValues {
    std::string flag;
    float start, stop, ceiling, thickness;
};

class MirrorScreen : public ScreenTest {
  protected:
    // The scale screen on a 50 mm high plate with the bearing 12 mm above its
    // bottom, a tabulated-looking (negative) blue scale 1, and the mirror as
    // given; then the mirror set-up over it.
    frmSetupMirror* OpenMirror(const MirrorValues& m,
                               const std::function<void(Design&)>& change = {}) {
        scales = Open<frmScales>([&](Design& d) {
            SetDesignDefaults(d);
            d.plate.PlateHeight = 50;
            d.plate.BottomToBearing = 12;
            d.plate.PlateBackground = kCream;
            d.scales[1].ScaleColor = -kScaleBlue;
            d.mirror.Mirror = m.flag;
            d.mirror.MirrorStart = m.start;
            d.mirror.MirrorStop = m.stop;
            d.mirror.MirrorCeiling = m.ceiling;
            d.mirror.MirrorThickness = m.thickness;
            d.mirror.MirrorColor = Rgb(1, 2, 3);
            if (change) change(d);
        });
        if (scales == nullptr) return nullptr;
        return OpenModal<frmSetupMirror>(scales, [this] { ++returns; });
    }
    MirrorBand& M() { return app->design().mirror; }
    // The band's dots in the last drawing of the mirror face.
    std::size_t BandDots() {
        std::size_t dots = 0;
        for (const RecordedOp& op : LastDrawing(face)) {
            if (op.kind == OpKind::Line && op.stage == "mirror") ++dots;
        }
        return dots;
    }
    QPointer<frmScales> scales;
    int returns = 0;
    RecordingSurface& face = Face("frmSetupMirror");
};

// ---------------------------------------------------------------- opening

TEST_F(MirrorScreen, AMirrorOffWithNoValuesOpensOnNoWithTheLimitsStored) {
    for (const std::string flag : {"N", " ", ""}) {
        SCOPED_TRACE("Mirror \"" + flag + "\"");
        frmSetupMirror* mirror = OpenMirror({flag, 0, 0, 0, 0});
        ASSERT_NE(mirror, nullptr);
        EXPECT_EQ(mirror->windowTitle(), QStringLiteral("Tavix - Mirror setup"));
        EXPECT_TRUE(mirror->optMirrorNo->Value());
        EXPECT_FALSE(mirror->optMirrorYes->Value());
        EXPECT_EQ(M().Mirror, kNo);
        EXPECT_FLOAT_EQ(M().MirrorStart, 0);
        EXPECT_FLOAT_EQ(M().MirrorStop, 100);
        EXPECT_FLOAT_EQ(M().MirrorCeiling, 12);  // the bearing's height
        EXPECT_FLOAT_EQ(M().MirrorThickness, 1);
        EXPECT_EQ(mirror->txtMirrorStart->Text(), "0");
        EXPECT_EQ(mirror->txtMirrorStop->Text(), "100");
        EXPECT_EQ(mirror->txtMirrorCeiling->Text(), "12");
        EXPECT_EQ(mirror->txtMirrorThickness->Text(), "1");
        EXPECT_GT(mirror->Drawings(), 0);
        EXPECT_EQ(BandDots(), 0u);
        EXPECT_TRUE(face.AllFinite());
        mirror->Unload();
        Settle();
        scales->Unload();
        Settle();
    }
}

TEST_F(MirrorScreen, AMirrorOnOpensUnchangedWithItsBandDrawn) {
    app->app().DesignPath = "/designs/meter.TVX";
    frmSetupMirror* mirror = OpenMirror({"Y", 10, 90, 30, 2});
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->windowTitle(), QStringLiteral("Tavix - Mirror setup - /designs/meter.TVX"));
    EXPECT_TRUE(mirror->optMirrorYes->Value());
    EXPECT_FLOAT_EQ(M().MirrorStart, 10);
    EXPECT_FLOAT_EQ(M().MirrorStop, 90);
    EXPECT_FLOAT_EQ(M().MirrorCeiling, 30);
    EXPECT_FLOAT_EQ(M().MirrorThickness, 2);
    EXPECT_EQ(mirror->txtMirrorCeiling->Text(), "30");
    EXPECT_EQ(mirror->txtMirrorStart->Text(), "10");
    // Two edges of dots, one every 0.1 percent from 10 to 90, in scale 1's
    // colour without its sign.
    EXPECT_EQ(BandDots(), 2u * 801u);
    for (const RecordedOp& op : LastDrawing(face)) {
        if (op.stage == "mirror" && op.kind == OpKind::Line) {
            ASSERT_EQ(op.color, kScaleBlue);
            ASSERT_EQ(op.lineWidth, 2);
        }
    }
    // The hidden step boxes rest at "0".
    EXPECT_FALSE(mirror->txtMirrorCeilingUpDown->isVisible());
    EXPECT_EQ(mirror->txtMirrorCeilingUpDown->Text(), "0");
    EXPECT_EQ(mirror->txtMirrorThicknessUpDown->Text(), "0");
    EXPECT_EQ(mirror->PlaceOf(mirror->cmdAccept), QRectF(6700, 6600, 1965, 300));
}

// The opening holds the values it finds: a ceiling of 0 goes 10 mm above the
// bearing, the ceiling stays on the plate and above the bearing, the
// thickness within 1..50, the start within 0..99 and the stop from the start
// to 100.
TEST_F(MirrorScreen, TheOpeningHoldsTheValues) {
    struct Case {
        MirrorValues given;
        MirrorValues held;
    };
    const Case cases[] = {
        {{"Y", 10, 90, 0, 2}, {"Y", 10, 90, 22, 2}},
        {{"Y", 10, 90, 5, 0.2f}, {"Y", 10, 90, 12, 1}},
        {{"Y", 10, 90, 70, 80}, {"Y", 10, 90, 50, 50}},
        {{"Y", -5, 90, 30, 2}, {"Y", 0, 90, 30, 2}},
        {{"Y", 120, 150, 30, 2}, {"Y", 99, 100, 30, 2}},
        {{"Y", 60, 40, 30, 2}, {"Y", 60, 60, 30, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "start " << c.given.start << " stop " << c.given.stop << " ceiling "
                     << c.given.ceiling << " thickness " << c.given.thickness);
        frmSetupMirror* mirror = OpenMirror(c.given);
        ASSERT_NE(mirror, nullptr);
        EXPECT_FLOAT_EQ(M().MirrorStart, c.held.start);
        EXPECT_FLOAT_EQ(M().MirrorStop, c.held.stop);
        EXPECT_FLOAT_EQ(M().MirrorCeiling, c.held.ceiling);
        EXPECT_FLOAT_EQ(M().MirrorThickness, c.held.thickness);
        EXPECT_EQ(mirror->txtMirrorStop->Text(), FormatEngineering(c.held.stop));
        mirror->Unload();
        Settle();
        scales->Unload();
        Settle();
    }
}

// ---------------------------------------------------------------- entries

TEST_F(MirrorScreen, StartAndStopAreHeldWithinNoughtAndAHundred) {
    frmSetupMirror* mirror = OpenMirror({"Y", 10, 90, 30, 2});
    auto start = [&] { return M().MirrorStart; };
    auto stop = [&] { return M().MirrorStop; };
    CheckFields<float>(mirror->txtMirrorStart, start,
                       {{"120", 100, "100"},
                        {"2k", 100, "100"},
                        {"95", 95, "95"},
                        {"-3", 0, "0"},
                        {"15", 15, "15"}},
                       Finish::kEnter);
    CheckFields<float>(mirror->txtMirrorStop, stop,
                       {{"-5", 0, "0"}, {"5", 5, "5"}, {"100", 100, "100"}}, Finish::kEnter);
    // No order between them while the screen is open.
    Type(mirror->txtMirrorStop, "8");
    EXPECT_FLOAT_EQ(M().MirrorStart, 15);
    EXPECT_FLOAT_EQ(M().MirrorStop, 8);
    // The spinners step the boxes within 0..100.
    mirror->UpDown2->StepUp();
    EXPECT_FLOAT_EQ(M().MirrorStart, 16);
    EXPECT_EQ(mirror->txtMirrorStart->Text(), "16");
    EXPECT_TRUE(face.AllFinite());
}

TEST_F(MirrorScreen, CeilingAndThicknessAreHeldWithTheTypedTextKept) {
    frmSetupMirror* mirror = OpenMirror({"Y", 10, 90, 30, 2});
    auto ceiling = [&] { return M().MirrorCeiling; };
    auto thickness = [&] { return M().MirrorThickness; };
    CheckFields<float>(mirror->txtMirrorCeiling, ceiling,
                       {{"40", 40, "40"},
                        {"5", 12, "5"},
                        {"80", 50, "80"},
                        {"25.5", 25.5f, "25.5"},
                        {"abc", 12, "abc"}},
                       Finish::kEnter);
    CheckFields<float>(mirror->txtMirrorThickness, thickness,
                       {{"80", 50, "80"}, {"0.5", 1, "0.5"}, {"3m", 1, "3m"}, {"4", 4, "4"}},
                       Finish::kEnter);

    // A text longer than ten characters (pasted whole) is not read: the ceiling
    // keeps its own value, not the thickness just typed.
    Type(mirror->txtMirrorCeiling, "33");
    Type(mirror->txtMirrorThickness, "7");
    mirror->txtMirrorCeiling->SetText("20.0000000001");
    EXPECT_EQ(mirror->txtMirrorCeiling->Text(), "20.0000000001");
    EXPECT_FLOAT_EQ(M().MirrorCeiling, 33);
    EXPECT_FLOAT_EQ(M().MirrorThickness, 7);
}

// With the bearing above the plate's top edge every ceiling is stored as the
// plate's height and the ceiling rule draws nothing.
TEST_F(MirrorScreen, ABearingAboveThePlateHoldsTheCeilingAtItsTop) {
    frmSetupMirror* mirror =
        OpenMirror({"Y", 10, 90, 30, 2}, [](Design& d) { d.plate.BottomToBearing = 60; });
    EXPECT_FLOAT_EQ(M().MirrorCeiling, 50);
    const int drawings = mirror->Drawings();
    Type(mirror->txtMirrorCeiling, "20");
    EXPECT_FLOAT_EQ(M().MirrorCeiling, 50);
    EXPECT_EQ(mirror->Drawings(), drawings);
    EXPECT_TRUE(face.AllFinite());
}

TEST_F(MirrorScreen, TheOptionsSwitchTheBandAndRefillTheBoxes) {
    frmSetupMirror* mirror = OpenMirror({"Y", 10, 90, 30, 2});
    Type(mirror->txtMirrorStop, "0");
    Click(mirror->optMirrorNo);
    EXPECT_EQ(M().Mirror, kNo);
    EXPECT_FLOAT_EQ(M().MirrorStop, 100);  // a stop of 0 becomes 100
    EXPECT_EQ(mirror->txtMirrorStop->Text(), " 100");
    EXPECT_EQ(mirror->txtMirrorCeiling->Text(), " 30");
    EXPECT_EQ(BandDots(), 0u);
    Click(mirror->optMirrorYes);
    EXPECT_EQ(M().Mirror, kYes);
    EXPECT_EQ(BandDots(), 2u * 901u);
    EXPECT_EQ(M().MirrorColor, Rgb(1, 2, 3));  // the colour waits for Accept
}

// ---------------------------------------------------------------- steps

TEST_F(MirrorScreen, TheStepsMoveByOneAndTenPercent) {
    frmSetupMirror* mirror = OpenMirror({"Y", 10, 90, 20, 1});
    mirror->UpDown1->StepUp();
    mirror->UpDown1->StepUp();
    EXPECT_NEAR(M().MirrorCeiling, 20.402f, 1e-4f);
    EXPECT_EQ(mirror->txtMirrorCeiling->Text(), NumberFieldText(M().MirrorCeiling));
    EXPECT_EQ(mirror->txtMirrorCeilingUpDown->Text(), "0");
    mirror->UpDown1->StepDown();
    EXPECT_NEAR(M().MirrorCeiling, 20.2f, 1e-4f);

    mirror->UpDown4->StepDown();  // from 1: stays 1
    EXPECT_FLOAT_EQ(M().MirrorThickness, 1);
    EXPECT_EQ(mirror->txtMirrorThicknessUpDown->Text(), "0");
    mirror->UpDown4->StepUp();
    mirror->UpDown4->StepUp();
    EXPECT_NEAR(M().MirrorThickness, 1.21f, 1e-5f);
    EXPECT_EQ(mirror->txtMirrorThickness->Text(), " 1.21");

    // Up at the plate's top edge stays there.
    Type(mirror->txtMirrorCeiling, "50");
    mirror->UpDown1->StepUp();
    EXPECT_FLOAT_EQ(M().MirrorCeiling, 50);
}

// ---------------------------------------------------------------- saved and read back

// Every limit of the ceiling and thickness boxes: what the screen stores from
// an entry (and the spinner clicks after it) is saved by the design writer,
// reads back equal, and opens on the screen again unchanged.
TEST_F(MirrorScreen, EveryStoredCeilingAndThicknessReadsBackEqual) {
    struct Case {
        const char* what;
        float height, bearing;  // the plate
        bool thickness;         // the thickness box, else the ceiling box
        const char* typed;
        float stored;    // what the screen holds
        int clicks = 0;  // then on the box's spinner: up (+) or down (-)
    };
    const Case cases[] = {
        {"thinnest", 50, 12, true, "1", 1},
        {"below the thinnest", 50, 12, true, "0.99", 1},
        {"20 mm", 50, 12, true, "20", 20},
        {"just above 20 mm", 50, 12, true, "20.01", 20.01f},
        {"21 mm", 50, 12, true, "21", 21},
        {"thickest", 50, 12, true, "50", 50},
        {"above the thickest", 50, 12, true, "50.01", 50},
        {"thickest, one click up", 50, 12, true, "50", 50, 1},
        {"one click up from the text of 55", 50, 12, true, " 55", 50, 1},
        {"thinnest, one click down", 50, 12, true, "1", 1, -1},

        {"ceiling at the bearing", 50, 12, false, "12", 12},
        {"ceiling below the bearing", 50, 12, false, "11.99", 12},
        {"ceiling between", 50, 12, false, "30", 30},
        {"ceiling at the top", 50, 12, false, "50", 50},
        {"ceiling above the top", 50, 12, false, "50.01", 50},
        {"ceiling at the bearing, one click down", 50, 12, false, "12", 12, -1},
        {"ceiling one click up from the text of 50.5", 50, 12, false, " 50.5", 50, 1},
        {"bearing at the top", 50, 50, false, "40", 50},
        {"bearing above the top, ceiling between", 50, 60, false, "30", 50},
        {"bearing above the top, ceiling at the top", 50, 60, false, "50", 50},
        {"bearing above the top, ceiling at the bearing", 50, 60, false, "60", 50},
        {"bearing above the top, ceiling above it", 50, 60, false, "70", 50},
        {"bearing above the top and 200", 150, 210, false, "100", 150},
        {"bearing below the bottom, ceiling below it", 50, -20, false, "-25", -20},
        {"bearing below the bottom, ceiling between", 50, -20, false, "-5", -5},
        {"tall plate, ceiling 200", 250, 12, false, "200", 200},
        {"tall plate, ceiling just above 200", 250, 12, false, "200.5", 200.5f},
        {"tall plate, ceiling at the top", 250, 12, false, "250", 250},
        {"tall plate, ceiling above the top", 250, 12, false, "260", 250},
    };
    const std::string path = work + "/mirror.TVX";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.what << ": plate " << c.height << ", bearing "
                                          << c.bearing << ", typed \"" << c.typed << "\"");
        frmSetupMirror* mirror = OpenMirror({"Y", 10, 90, 30, 2}, [&](Design& d) {
            d.plate.PlateHeight = c.height;
            d.plate.BottomToBearing = c.bearing;
        });
        ASSERT_NE(mirror, nullptr);
        Type(c.thickness ? mirror->txtMirrorThickness : mirror->txtMirrorCeiling, c.typed);
        UpDown* spinner = c.thickness ? mirror->UpDown4 : mirror->UpDown1;
        for (int k = 0; k < c.clicks; ++k) spinner->StepUp();
        for (int k = 0; k > c.clicks; --k) spinner->StepDown();
        EXPECT_FLOAT_EQ(c.thickness ? M().MirrorThickness : M().MirrorCeiling, c.stored);
        Click(mirror->cmdAccept);
        Settle();
        const MirrorBand stored = M();

        ASSERT_TRUE(WriteDesign(app->design(), path).ok);
        auto read = std::make_unique<Design>();
        const ReadResult result = ReadDesign(*read, path);
        ASSERT_TRUE(result.ok) << result.message;
        EXPECT_EQ(read->mirror.MirrorCeiling, stored.MirrorCeiling);
        EXPECT_EQ(read->mirror.MirrorThickness, stored.MirrorThickness);
        EXPECT_TRUE(read->mirror == stored);

        scales->Unload();
        Settle();
        scales = OpenFile<frmScales>(path);
        ASSERT_NE(scales, nullptr);
        mirror = OpenModal<frmSetupMirror>(scales);
        ASSERT_NE(mirror, nullptr);
        EXPECT_EQ(M().MirrorCeiling, stored.MirrorCeiling);
        EXPECT_EQ(M().MirrorThickness, stored.MirrorThickness);
        mirror->Unload();
        Settle();
        scales->Unload();
        Settle();
    }
}

// ---------------------------------------------------------------- the ways back

TEST_F(MirrorScreen, AcceptSetsTheColourFromTheOptionAndTheScaleScreenRedraws) {
    frmSetupMirror* mirror = OpenMirror({"N", 10, 90, 30, 2});
    Click(mirror->optMirrorYes);
    Type(mirror->txtMirrorStart, "20");
    const int drawings = scales->Drawings();
    Click(mirror->cmdAccept);
    Settle();
    EXPECT_EQ(app->Find<frmSetupMirror>(), nullptr);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(M().Mirror, kYes);
    EXPECT_EQ(M().MirrorColor, kScaleBlue);
    EXPECT_FLOAT_EQ(M().MirrorStart, 20);

    mirror = OpenModal<frmSetupMirror>(scales);
    Click(mirror->optMirrorNo);
    Click(mirror->cmdAccept);
    Settle();
    EXPECT_EQ(M().Mirror, kNo);
    EXPECT_EQ(M().MirrorColor, kCream);

    // Through the scale screen's own button its face is drawn afresh.
    Click(scales->cmdMirror);
    mirror = app->Find<frmSetupMirror>();
    ASSERT_NE(mirror, nullptr);
    Click(mirror->cmdAccept);
    Settle();
    EXPECT_GT(scales->Drawings(), drawings);
    EXPECT_FALSE(app->Ended());
}

// Ignore puts back the whole design as it was when the screen opened, and
// "Backup.DAT" holds it too.
TEST_F(MirrorScreen, IgnorePutsTheDesignBackAsItWas) {
    frmSetupMirror* mirror = OpenMirror({"N", 0, 0, 0, 0});
    const auto before = std::make_unique<Design>(app->design());
    const std::string backup = ReadWholeFile(work + "/Backup.DAT");
    EXPECT_NE(backup.find("Mirror: N"), std::string::npos);

    // The opening already stored its limits; the copy is of the design
    // before them.
    EXPECT_FLOAT_EQ(M().MirrorStop, 100);
    Click(mirror->optMirrorYes);
    Type(mirror->txtMirrorCeiling, "40");
    Type(mirror->txtMirrorThickness, "3");
    mirror->UpDown2->StepUp();
    app->design().plate.PlateWidth = 99;  // anything else, too
    Click(mirror->cmdIgnoreAndReturn);
    Settle();
    EXPECT_EQ(app->Find<frmSetupMirror>(), nullptr);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(M().Mirror, kNo);
    EXPECT_FLOAT_EQ(M().MirrorStop, 0);
    EXPECT_FLOAT_EQ(M().MirrorCeiling, 0);
    EXPECT_FLOAT_EQ(M().MirrorThickness, 0);
    EXPECT_EQ(M().MirrorColor, Rgb(1, 2, 3));
    EXPECT_FLOAT_EQ(app->design().plate.PlateWidth, before->plate.PlateWidth);
}

TEST_F(MirrorScreen, TheCloseBoxKeepsTheEntriesWithoutTheColour) {
    frmSetupMirror* mirror = OpenMirror({"N", 10, 90, 30, 2});
    Click(mirror->optMirrorYes);
    Type(mirror->txtMirrorThickness, "4");
    EXPECT_TRUE(mirror->close());
    Settle();
    EXPECT_EQ(app->Find<frmSetupMirror>(), nullptr);
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(app->Ended());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(M().Mirror, kYes);
    EXPECT_FLOAT_EQ(M().MirrorThickness, 4);
    EXPECT_EQ(M().MirrorColor, Rgb(1, 2, 3));
    EXPECT_FALSE(scales.isNull());
}

// A backup that cannot be written is told; the screen opens all the same and
// Ignore still puts the design back.
TEST_F(MirrorScreen, ABackupThatCannotBeWrittenIsToldAndIgnoreStillWorks) {
    std::filesystem::create_directory(work + "/Backup.DAT");
    frmSetupMirror* mirror = OpenMirror({"Y", 10, 90, 30, 2});
    ASSERT_NE(mirror, nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("The Tavix file was not written correctly."),
              std::string::npos);
    Type(mirror->txtMirrorStart, "50");
    Click(mirror->cmdIgnoreAndReturn);
    Settle();
    EXPECT_FLOAT_EQ(M().MirrorStart, 10);
}

}  // namespace
}  // namespace tavix::screens_test
