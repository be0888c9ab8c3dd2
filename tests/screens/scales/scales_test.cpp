// The scale design screen: its opening, the field limits, the spinners and
// their relays, the scale buttons, the colour and the tools.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "model/numbers.h"
#include "screens/scales/frm_exponent.h"
#include "screens/scales/frm_scales.h"
#include "screens/scales/frm_select_tics.h"
#include "screens/scales/frm_tics_help.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

constexpr std::int32_t kCream = Rgb(250, 250, 210);

// The ticmarks of a drawing: its lines drawn in the ticmark step.
int Ticmarks(const std::vector<RecordedOp>& drawing) {
    return static_cast<int>(std::count_if(drawing.begin(), drawing.end(), [](const RecordedOp& op) {
        return op.kind == OpKind::Line && op.stage == "ticmarks";
    }));
}

class ScaleScreen : public ScreenTest {
  protected:
    // The scale screen on a new design (three scales, scale 1 current) after
    // `change`.
    frmScales* OpenScales(const std::function<void(Design&)>& change = {}) {
        return Open<frmScales>([&](Design& d) {
            SetDesignDefaults(d);
            d.NumberOfScales = 3;
            if (change) change(d);
        });
    }
    ScaleSpec& Scale(int s) { return app->design().scales[s]; }
    RecordingSurface& face = Face("frmScales");
};

// ---------------------------------------------------------------- opening

TEST_F(ScaleScreen, OpeningShowsAButtonForEachScaleInItsColour) {
    frmScales* scales = OpenScales([](Design& d) {
        d.NumberOfScales = 4;
        d.plate.PlateBackground = kCream;
        d.scales[3].ScaleColor = -Rgb(200, 0, 0);  // tabulated: shown positive
        d.scales[9].ScaleColor = Rgb(0, 0, 200);
    });
    ASSERT_NE(scales, nullptr);
    EXPECT_EQ(scales->windowTitle(), QStringLiteral("Tavix - Scale design"));
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        OptionButton* b = scales->ScaleButton(k);
        EXPECT_EQ(b->isVisible(), k <= 4);
        EXPECT_EQ(b->isEnabled(), k <= 4);
        if (k <= 4) {
            EXPECT_EQ(b->BackColor(), kCream);
        }
        EXPECT_EQ(b->ForeColor(), ColorWithoutSign(app->design().scales[k].ScaleColor));
        EXPECT_TRUE(b->Graphical());
    }
    EXPECT_EQ(scales->Option3->ForeColor(), Rgb(200, 0, 0));
    EXPECT_EQ(scales->Option13->objectName(), QStringLiteral("Option13"));
    EXPECT_EQ(scales->Option13->text(), QStringLiteral("9"));
    EXPECT_TRUE(scales->Option1->Value());
    EXPECT_EQ(app->app().CurrentScale, 1);
    EXPECT_GT(scales->Drawings(), 0);
    EXPECT_EQ(app->view().FaceCenterX, 3400);
    EXPECT_EQ(app->view().FaceCenterY, 4400);
    EXPECT_TRUE(face.AllFinite());
}

TEST_F(ScaleScreen, OpeningRepairsTheCountsAndPicksTheCurrentScale) {
    frmScales* scales = OpenScales([](Design& d) { d.NumberOfScales = 0; });
    EXPECT_EQ(app->design().NumberOfScales, 1);
    EXPECT_TRUE(scales->Option1->isVisible());
    EXPECT_FALSE(scales->Option2->isVisible());
    scales->Unload();

    app->app().CurrentScale = 8;
    app->app().DesignPath = "/meters/volts.TVX";
    scales = Open<frmScales>([](Design& d) {
        SetDesignDefaults(d);
        d.NumberOfScales = 10;
        d.plate.PlateBackground = kCream;
        d.scales[8].ScaleColor = -Rgb(0, 90, 0);
        d.scales[8].ScaleTitle = "dB";
    });
    EXPECT_EQ(scales->windowTitle(), QStringLiteral("Tavix - Scale design - /meters/volts.TVX"));
    EXPECT_TRUE(scales->Option12->Value());
    EXPECT_EQ(scales->Option12->ForeColor(), Rgb(0, 90, 0));
    EXPECT_EQ(scales->Option12->BackColor(), kCream);
    EXPECT_EQ(scales->txtScaleTitle->Text(), "dB");
    EXPECT_EQ(scales->fraPrintTics->title(), QStringLiteral("Print arcs and tics on #8:"));
    EXPECT_EQ(scales->cmdGetColor->text(), QStringLiteral("Foreground color #8"));
    scales->Unload();

    // A current scale beyond the scales in use (left by an Open that kept
    // it) starts on scale 1, whose button is there to see.
    app->app().CurrentScale = 5;
    scales = OpenScales([](Design& d) { d.NumberOfScales = 2; });
    EXPECT_EQ(app->app().CurrentScale, 1);
    EXPECT_TRUE(scales->Option1->Value());
}

// Every scale's ticmark end is held to 0.5..1, not only the current one's
// (whose end the scale button's click has held to 0.2..1.2 before).
TEST_F(ScaleScreen, OpeningRepairsTheEndsOfAllScales) {
    const float stops[] = {-0.2f, 0, 0.3f, 0.5f, 0.75f, 1, 1.2f, 0.9f, 0.4f, 2};
    const float repaired[] = {1, 1, 0.5f, 0.5f, 0.75f, 1, 1, 0.9f, 0.5f, 1};
    app->app().CurrentScale = 7;
    frmScales* scales = OpenScales([&](Design& d) {
        d.NumberOfScales = 10;
        for (int s = 1; s <= 10; ++s) d.scales[s].DeflectionStop = stops[s - 1];
    });
    for (int s = 1; s <= 10; ++s) EXPECT_FLOAT_EQ(Scale(s).DeflectionStop, repaired[s - 1]) << s;
    EXPECT_EQ(scales->txtTicmarksStop->Text(), " 1");
}

// Every scale opens with its start within 0..0.8 and not above its end,
// also where the end had first to be repaired: the current scale's start is
// held below the repaired end, not below the end of 0 or less it was.
TEST_F(ScaleScreen, OpeningHoldsEveryStartWithinItsLimitsAndItsEnd) {
    struct Case {
        float start, stop;
        float heldStart, heldStop;
    };
    const Case cases[] = {
        {0, 0, 0, 1},
        {0, -0.5f, 0, 1},
        {0.3f, 0, 0.3f, 1},
        {-0.2f, 1, 0, 1},
        {0.9f, 1, 0.8f, 1},
        {0.7f, 0.3f, 0.495f, 0.5f},
        {0.5f, 0.5f, 0.5f, 0.5f},
        {0.6f, 2, 0.6f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.stop));
        for (int current : {1, 2}) {
            SCOPED_TRACE(current);
            StartApp();
            app->app().CurrentScale = static_cast<std::int16_t>(current);
            frmScales* scales = OpenScales([&](Design& d) {
                for (int s : {1, 2}) {
                    d.scales[s].DeflectionStart = c.start;
                    d.scales[s].DeflectionStop = c.stop;
                }
            });
            ASSERT_NE(scales, nullptr);
            for (int s : {1, 2}) {
                EXPECT_FLOAT_EQ(Scale(s).DeflectionStart, c.heldStart) << s;
                EXPECT_FLOAT_EQ(Scale(s).DeflectionStop, c.heldStop) << s;
            }
            EXPECT_EQ(scales->txtTicmarksStart->Text(), NumberFieldText(c.heldStart));
            EXPECT_TRUE(face.AllFinite());
        }
    }
}

// The end typed is held at or above the start: the start stays as it was
// set whatever the box shows on the way to the end typed.
TEST_F(ScaleScreen, TicmarkEndIsHeldAtOrAboveTheStart) {
    frmScales* scales = OpenScales();
    ScaleSpec& s = Scale(1);
    Type(scales->txtTicmarksStart, "0.6");
    ASSERT_FLOAT_EQ(s.DeflectionStart, 0.6f);
    const struct {
        const char* typed;
        float stored;
    } cases[] = {{"0", 0.6f},   {"0.", 0.6f},  {"0.7", 0.7f},
                 {"0.5", 0.6f}, {"0.1", 0.6f}, {"1.2", 1.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(scales->txtTicmarksStop, c.typed);
        EXPECT_FLOAT_EQ(s.DeflectionStop, c.stored);
        EXPECT_FLOAT_EQ(s.DeflectionStart, 0.6f);
        EXPECT_EQ(scales->txtTicmarksStop->Text(), c.typed);
    }
}

// The opening's writes run the handlers in its order: the scale button's
// click first, then the opening's own writes of what the click stored (" 1"
// for scale 1's relative size, " 200" for a title height the click held),
// the ticmark end after its repair, and the option buttons.
TEST_F(ScaleScreen, OpeningRunsTheHandlersInItsOrder) {
    frmScales* scales = OpenScales([](Design& d) {
        d.scales[1].RelativeFontSize = 1.3f;
        d.scales[1].DeflectionStop = 1.2f;
        d.scales[1].BottomToScaleTitle = 300;
        d.scales[1].LabelsEvery = 0;
        d.scales[1].PrintTicmarksAndArcs = 1;
        d.style.DrawArcs = kNo;
    });
    EXPECT_EQ(scales->txtRelFontsize->Text(), " 1");
    EXPECT_FALSE(scales->txtRelFontsize->isEnabled());
    EXPECT_FALSE(scales->UpDown6->isEnabled());
    EXPECT_FLOAT_EQ(Scale(1).RelativeFontSize, 1);
    EXPECT_FLOAT_EQ(Scale(1).DeflectionStop, 1);
    EXPECT_EQ(scales->txtTicmarksStop->Text(), " 1");
    EXPECT_FLOAT_EQ(Scale(1).BottomToScaleTitle, 200);
    EXPECT_EQ(scales->txtBottomToTitle->Text(), " 200");
    EXPECT_EQ(Scale(1).LabelsEvery, 1);
    EXPECT_EQ(scales->txtLabelsEveryHowMany->Text(), " 1");
    EXPECT_TRUE(scales->Option8->Value());
    EXPECT_FALSE(scales->Option7->Value());
    EXPECT_TRUE(scales->Option10->Value());
    EXPECT_FALSE(scales->Option9->Value());
    EXPECT_EQ(scales->txtOffset->Text(), " 30");
}

TEST_F(ScaleScreen, OddPrintChoicesLeaveTheOptionsAsLaidOut) {
    frmScales* scales = OpenScales([](Design& d) {
        d.scales[1].PrintTicmarksAndArcs = 7;
        d.style.DrawArcs = "X";
    });
    EXPECT_TRUE(scales->Option7->Value());
    EXPECT_TRUE(scales->Option9->Value());
    EXPECT_EQ(Scale(1).PrintTicmarksAndArcs, 7);
    EXPECT_EQ(app->design().style.DrawArcs, "X");
}

TEST_F(ScaleScreen, OpeningCopiesTheTextsAndTheStyle) {
    frmScales* scales = OpenScales([](Design& d) {
        d.NumberOfTexts = 3;
        d.texts[1].TextString = "Test meter";
        d.texts[3].TextString = "No. 3";
        d.texts[3].TextColor = Rgb(0, 0, 160);
        d.style.FontSize = 11;
        d.style.LabelSpacing = 4.5f;
    });
    EXPECT_EQ(scales->Texts().WorkTextCount, 2);
    EXPECT_EQ(scales->Texts().WorkTextString[3], "No. 3");
    EXPECT_EQ(scales->Texts().WorkTextColor[3], Rgb(0, 0, 160));
    EXPECT_FLOAT_EQ(scales->RenderState().FontSizeCopy, 11);
    EXPECT_FLOAT_EQ(scales->RenderState().LabelSpacingCopy, 4.5f);
    const std::vector<std::string> printed = PrintedIn(LastDrawing(face));
    EXPECT_NE(std::find(printed.begin(), printed.end(), "No. 3"), printed.end());
}

// ---------------------------------------------------------------- field limits

TEST_F(ScaleScreen, BoxesStoreWithinTheirLimitsAndKeepWhatWasTyped) {
    frmScales* scales = OpenScales();
    ScaleSpec& s = Scale(1);
    CheckFields<float>(scales->txtScaleLeftEnd, [&] { return s.ScaleLeftEnd; },
                       {{"-5", -5, "-5"}, {"4.7k", 4700, "4.7k"}, {"x", 0, "x"}});
    CheckFields<float>(scales->txtScaleLength, [&] { return s.ScaleLength; },
                       {{"15.5", 15.5f, "15.5"}, {"2m", 0.002f, "2m"}});
    CheckFields<float>(scales->txtBottomToTitle, [&] { return s.BottomToScaleTitle; },
                       {{"250", 200, "250"}, {"-300", -200, "-300"}, {"25", 25, "25"}});
    CheckFields<float>(scales->txtBottomToScaleCeiling, [&] { return s.BottomToScaleCeiling; },
                       {{"201", 200, "201"}, {"42.5", 42.5f, "42.5"}});
    CheckFields<std::int16_t>(scales->txtNumberOfTics, [&] { return s.NumberOfTicmarks; },
                              {{"400", 360, "400"},
                               {"0", 1, "0"},
                               {"-5", 1, "-5"},
                               {"40", 40, "40"},
                               {"70000", 1, "70000"}});
    CheckFields<std::int16_t>(scales->txtMajorTicsEveryHowMany,
                              [&] { return s.MajorTicmarksEvery; },
                              {{"361", 360, "361"}, {"0", 1, "0"}, {"4", 4, "4"}});
    CheckFields<std::int16_t>(scales->txtLabelsEveryHowMany, [&] { return s.LabelsEvery; },
                              {{"999", 360, "999"}, {"abc", 1, "abc"}, {"8", 8, "8"}});
    CheckFields<float>(scales->txtLinearityExponent, [&] { return s.LinearityExponent; },
                       {{"5", 4, "5"}, {"0", 0.1f, "0"}, {"2.5", 2.5f, "2.5"}});
    CheckFields<float>(
        scales->txtTicmarksStop, [&] { return s.DeflectionStop; },
        {{"1.1", 1.1f, "1.1"}, {"0.1", 0.2f, "0.1"}, {"3", 1.2f, "3"}, {"1", 1, "1"}});
    CheckFields<float>(scales->txtOffset, [&] { return app->design().plate.ActualVirtualOffset; },
                       {{"-3", 0, "-3"}, {"2M", 1000000, "2M"}, {"45", 45, "45"}});
    // Finished, the entries still show what was typed beyond their limits.
    for (TextBox* box : {scales->txtBottomToTitle, scales->txtBottomToScaleCeiling,
                         scales->txtNumberOfTics, scales->txtMajorTicsEveryHowMany,
                         scales->txtLabelsEveryHowMany, scales->txtLinearityExponent,
                         scales->txtTicmarksStart, scales->txtTicmarksStop, scales->txtOffset}) {
        SCOPED_TRACE(box->objectName().toStdString());
        Type(box, "-9999");
        Enter(box);
        EXPECT_EQ(box->Text(), "-9999");
    }
    EXPECT_TRUE(face.AllFinite());
}

// The start is held to 0..0.8 and below the end; the face is redrawn only
// for a start below the end.
TEST_F(ScaleScreen, TicmarkStartIsHeldBelowTheEnd) {
    frmScales* scales = OpenScales();
    ScaleSpec& s = Scale(1);
    struct Case {
        float stop;
        const char* typed;
        float stored;
        bool redrawn;
    };
    const Case cases[] = {
        {1, "0.7", 0.7f, true},  // the note's 0.5 is not the limit
        {0.6f, "0.7", 0.594f, true}, {0.8f, "0.9", 0.8f, false},
        {1, "-1", 0, true},          {1, "0.95", 0.8f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        s.DeflectionStop = c.stop;
        const QString typed = QString::fromLatin1(c.typed);
        Type(scales->txtTicmarksStart, typed.left(typed.size() - 1));
        const int drawings = scales->Drawings();
        QTest::keyClicks(scales->txtTicmarksStart, typed.right(1));
        EXPECT_FLOAT_EQ(s.DeflectionStart, c.stored);
        EXPECT_EQ(scales->Drawings() > drawings, c.redrawn);
        EXPECT_EQ(scales->txtTicmarksStart->QText(), typed);
    }
}

TEST_F(ScaleScreen, TitleKeepsSixtyCharactersAndNeverEmpty) {
    frmScales* scales = OpenScales();
    const std::string seventy(70, 'x');
    Type(scales->txtScaleTitle, seventy);
    EXPECT_EQ(Scale(1).ScaleTitle, std::string(60, 'x'));
    EXPECT_EQ(scales->txtScaleTitle->Text(), seventy);
    // Emptied: one blank is stored at once; the box shows it once the entry
    // is finished, so that typing on does not start with a blank.
    Type(scales->txtScaleTitle, "");
    EXPECT_EQ(Scale(1).ScaleTitle, " ");
    EXPECT_EQ(scales->txtScaleTitle->Text(), "");
    QTest::keyClicks(scales->txtScaleTitle, "VOLTS");
    EXPECT_EQ(Scale(1).ScaleTitle, "VOLTS");
    Type(scales->txtScaleTitle, "");
    Enter(scales->txtScaleTitle);
    EXPECT_EQ(scales->txtScaleTitle->Text(), " ");
    EXPECT_EQ(Scale(1).ScaleTitle, " ");
    // Characters, not bytes: 60 of them.
    const std::string micro = "\xc2\xb5";
    std::string typed;
    for (int i = 0; i < 61; ++i) typed += micro;
    Type(scales->txtScaleTitle, typed);
    EXPECT_EQ(Scale(1).ScaleTitle.size(), 120u);
}

// Held to 0.5..1.5; a limited value is written back when the entry is
// finished (at once when the program writes the box), so that "0.8" can be
// typed key by key.
TEST_F(ScaleScreen, RelativeSizeIsHeldAndWrittenBackWhenTheEntryIsFinished) {
    app->app().CurrentScale = 2;
    frmScales* scales = OpenScales();
    ScaleSpec& s = Scale(2);
    ASSERT_TRUE(scales->txtRelFontsize->isEnabled());
    CheckFields<float>(
        scales->txtRelFontsize, [&] { return s.RelativeFontSize; },
        {{"2", 1.5f, "1.5"},
         {"1.2", 1.2f, "1.2"},
         {"", 0.5f, ".5"},
         {"0.8", 0.8f, "0.8"},
         {"0.3", 0.5f, ".5"}},
        Finish::kEnter);
    // Leaving the box finishes the entry as well.
    scales->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(scales));
    scales->txtRelFontsize->setFocus();
    Type(scales->txtRelFontsize, "2");
    EXPECT_FLOAT_EQ(s.RelativeFontSize, 1.5f);
    EXPECT_EQ(scales->txtRelFontsize->Text(), "2");  // not finished yet
    scales->txtScaleTitle->setFocus();
    EXPECT_EQ(scales->txtRelFontsize->Text(), "1.5");
}

// A text the parser leaves unread (more than ten characters) keeps the
// field's own value, whatever another box parsed last.
TEST_F(ScaleScreen, AnUnreadTextKeepsTheFieldsOwnValue) {
    frmScales* scales = OpenScales([](Design& d) { d.scales[1].LinearityExponent = 2.5f; });
    scales->UpDown8->StepUp();  // the relay parses 251
    EXPECT_FLOAT_EQ(Scale(1).LinearityExponent, 2.51f);
    // Pasted whole: no shorter text comes before it.
    scales->txtLinearityExponent->SetText("1.500000000001");
    EXPECT_FLOAT_EQ(Scale(1).LinearityExponent, 2.51f);
    scales->txtScaleLength->SetText("12345678901");
    EXPECT_FLOAT_EQ(Scale(1).ScaleLength, 50);
    scales->txtNumberOfTics->SetText("12345678901");
    EXPECT_EQ(Scale(1).NumberOfTicmarks, 50);
}

// ---------------------------------------------------------------- spinners

TEST_F(ScaleScreen, SpinnersWriteTheirBuddies) {
    app->app().CurrentScale = 2;
    frmScales* scales = OpenScales([](Design& d) {
        d.scales[2].NumberOfTicmarks = 1;
        d.scales[2].MajorTicmarksEvery = 49;
        d.scales[2].LinearityExponent = 0.11f;
        d.scales[2].RelativeFontSize = 1.4f;
    });
    ScaleSpec& s = Scale(2);
    scales->UpDown1->StepUp();
    EXPECT_EQ(scales->txtBottomToTitle->Text(), "36");
    EXPECT_FLOAT_EQ(s.BottomToScaleTitle, 36);

    // Down to 0 in the box, while the scale keeps 1.
    scales->UpDown3->StepDown();
    EXPECT_EQ(scales->txtNumberOfTics->Text(), "0");
    EXPECT_EQ(s.NumberOfTicmarks, 1);

    // The spinner stops at 50, although typing takes up to 360.
    scales->UpDown4->StepUp();
    scales->UpDown4->StepUp();
    EXPECT_EQ(s.MajorTicmarksEvery, 50);
    Type(scales->txtMajorTicsEveryHowMany, "200");
    EXPECT_EQ(s.MajorTicmarksEvery, 200);
    scales->UpDown4->StepUp();
    EXPECT_EQ(s.MajorTicmarksEvery, 50);

    // The exponent in hundredths through its hidden buddy; 10 is 0.1.
    scales->UpDown8->StepDown();
    EXPECT_EQ(scales->txtLinearityTimes10->Text(), "10");
    EXPECT_EQ(scales->txtLinearityExponent->Text(), " .1");
    EXPECT_FLOAT_EQ(s.LinearityExponent, 0.1f);
    scales->UpDown8->StepDown();
    EXPECT_FLOAT_EQ(s.LinearityExponent, 0.1f);
    scales->UpDown8->StepUp();
    EXPECT_FLOAT_EQ(s.LinearityExponent, 0.11f);

    // The relative size in tenths through its hidden buddy.
    scales->UpDown6->StepUp();
    EXPECT_EQ(scales->txtRelFontSizeUpDown->Text(), "15");
    EXPECT_EQ(scales->txtRelFontsize->Text(), " 1.5");
    EXPECT_FLOAT_EQ(s.RelativeFontSize, 1.5f);
    scales->UpDown6->StepUp();
    EXPECT_FLOAT_EQ(s.RelativeFontSize, 1.5f);

    // The offset spinner stops at 100000, although typing takes up to 1000000.
    Type(scales->txtOffset, "100000");
    scales->UpDown7->StepUp();
    EXPECT_FLOAT_EQ(app->design().plate.ActualVirtualOffset, 100000);
}

// The hidden boxes follow what is typed into the visible ones, so that a
// spinner steps from the value shown.
TEST_F(ScaleScreen, SpinnersStepFromWhatWasTyped) {
    app->app().CurrentScale = 2;
    frmScales* scales = OpenScales([](Design& d) {
        d.scales[2].RelativeFontSize = 1.3f;
        d.scales[2].LinearityExponent = 1;
    });
    Type(scales->txtRelFontsize, "0.8");
    scales->UpDown6->StepUp();
    EXPECT_FLOAT_EQ(Scale(2).RelativeFontSize, 0.9f);
    EXPECT_EQ(scales->txtRelFontsize->Text(), " .9");
    Type(scales->txtLinearityExponent, "2");
    scales->UpDown8->StepUp();
    EXPECT_FLOAT_EQ(Scale(2).LinearityExponent, 2.01f);
    EXPECT_EQ(scales->txtLinearityExponent->Text(), " 2.01");
}

// A stored exponent passes through both boxes at each scale click and comes
// out as it went in.
TEST_F(ScaleScreen, ExponentsSurviveTheRelayAtEveryClick) {
    const float exponents[] = {1.001f, 0.37f, 2.5f, 1.234567f, 3.999f, 0.1f, 4};
    frmScales* scales = OpenScales([&](Design& d) {
        d.NumberOfScales = 8;
        for (int k = 0; k < 7; ++k) d.scales[k + 2].LinearityExponent = exponents[k];
    });
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 7; ++k) {
            Click(scales->ScaleButton(k + 2));
            EXPECT_FLOAT_EQ(Scale(k + 2).LinearityExponent, exponents[k]) << exponents[k];
        }
    }
    EXPECT_EQ(scales->txtLinearityExponent->Text(), " 4");
    EXPECT_EQ(scales->txtLinearityTimes10->Text(), " 400");
}

// ---------------------------------------------------------------- scale choice

TEST_F(ScaleScreen, AScaleClickLoadsItsValuesThroughTheLimits) {
    frmScales* scales = OpenScales([](Design& d) {
        d.NumberOfScales = 4;
        ScaleSpec& s2 = d.scales[2];
        s2.BottomToScaleTitle = 300;
        s2.LabelsEvery = 0;
        s2.ScaleTitle = "";
        s2.ScaleLength = 15.5f;
        s2.DeflectionStart = 0.25f;
        s2.RelativeFontSize = 1.2f;
        s2.PrintTicmarksAndArcs = 1;
        ScaleSpec& s3 = d.scales[3];
        s3.ScaleColor = -Rgb(0, 0, 200);
        s3.LinearityExponent = -1;
        s3.ScaleTitle = "dB";
        d.scales[1].RelativeFontSize = 1.3f;
    });
    Click(scales->Option2);
    EXPECT_EQ(app->app().CurrentScale, 2);
    EXPECT_EQ(scales->txtBottomToTitle->Text(), " 300");
    EXPECT_FLOAT_EQ(Scale(2).BottomToScaleTitle, 200);
    EXPECT_EQ(scales->txtLabelsEveryHowMany->Text(), " 1");
    EXPECT_EQ(Scale(2).LabelsEvery, 1);
    EXPECT_EQ(scales->txtScaleTitle->Text(), " ");
    EXPECT_EQ(Scale(2).ScaleTitle, " ");
    EXPECT_EQ(scales->txtScaleLength->Text(), " 15.5");
    EXPECT_EQ(scales->txtTicmarksStart->Text(), " .25");
    EXPECT_EQ(scales->txtRelFontsize->Text(), " 1.2");
    EXPECT_EQ(scales->txtRelFontSizeUpDown->Text(), " 12");
    EXPECT_TRUE(scales->txtRelFontsize->isEnabled());
    EXPECT_TRUE(scales->UpDown6->isEnabled());
    EXPECT_TRUE(scales->Option8->Value());

    // A tabulated scale: only the exponent controls go grey; its exponent is
    // held all the same.
    Click(scales->Option3);
    EXPECT_EQ(scales->txtLinearityExponent->Text(), " .1");
    EXPECT_FLOAT_EQ(Scale(3).LinearityExponent, 0.1f);
    EXPECT_FALSE(scales->txtLinearityExponent->isEnabled());
    EXPECT_FALSE(scales->UpDown8->isEnabled());
    EXPECT_FALSE(scales->cmdLinearityExponent->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{
             scales->txtScaleLeftEnd, scales->txtScaleLength, scales->txtNumberOfTics,
             scales->UpDown3, scales->txtMajorTicsEveryHowMany, scales->UpDown4,
             scales->txtLabelsEveryHowMany, scales->UpDown5, scales->lblLinearityExponent}) {
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }
    EXPECT_TRUE(scales->Option7->Value());  // scale 3 prints its ticmarks
    EXPECT_EQ(scales->Option3->ForeColor(), Rgb(0, 0, 200));

    // Back to a computed scale: enabled again. Scale 1's size is fixed at 1.
    Click(scales->Option1);
    EXPECT_TRUE(scales->txtLinearityExponent->isEnabled());
    EXPECT_TRUE(scales->UpDown8->isEnabled());
    EXPECT_TRUE(scales->cmdLinearityExponent->isEnabled());
    EXPECT_EQ(scales->txtRelFontsize->Text(), "1");
    EXPECT_FALSE(scales->txtRelFontsize->isEnabled());
    EXPECT_FALSE(scales->lblRelFontsize->isEnabled());
    EXPECT_FLOAT_EQ(Scale(1).RelativeFontSize, 1);
}

// The captions that name the current scale follow every click, also one
// that changes no box and so draws nothing.
TEST_F(ScaleScreen, CaptionsNameTheChosenScaleEvenWithoutARedraw) {
    frmScales* scales = OpenScales([](Design& d) {
        d.NumberOfScales = 3;
        d.scales[3] = d.scales[2];  // every value as scale 2's
    });
    Click(scales->Option2);
    const int drawings = scales->Drawings();
    Click(scales->Option3);
    EXPECT_EQ(scales->Drawings(), drawings);
    EXPECT_EQ(scales->fraPrintTics->title(), QStringLiteral("Print arcs and tics on #3:"));
    EXPECT_EQ(scales->cmdGetColor->text(), QStringLiteral("Foreground color #3"));
    // Scale 1 always ends with a drawing.
    Click(scales->Option1);
    EXPECT_GT(scales->Drawings(), drawings);
    EXPECT_EQ(scales->cmdGetColor->text(), QStringLiteral("Foreground color #1"));
}

// ---------------------------------------------------------------- options, colour

TEST_F(ScaleScreen, PrintOptionsStoreAndRedraw) {
    frmScales* scales = OpenScales([](Design& d) { d.NumberOfScales = 1; });
    const int ticmarks = Ticmarks(LastDrawing(face));
    ASSERT_GT(ticmarks, 0);
    Click(scales->Option8);
    EXPECT_EQ(Scale(1).PrintTicmarksAndArcs, 1);
    EXPECT_EQ(Ticmarks(LastDrawing(face)), 0);
    Click(scales->Option7);
    EXPECT_EQ(Scale(1).PrintTicmarksAndArcs, 0);
    EXPECT_EQ(Ticmarks(LastDrawing(face)), ticmarks);
    Click(scales->Option10);
    EXPECT_EQ(app->design().style.DrawArcs, kNo);
    Click(scales->Option9);
    EXPECT_EQ(app->design().style.DrawArcs, kYes);
    // A click on the selected option does nothing.
    const int drawings = scales->Drawings();
    Click(scales->Option9);
    EXPECT_EQ(scales->Drawings(), drawings);
}

TEST_F(ScaleScreen, ColourKeepsTheSignOfATabulatedScale) {
    app->app().CurrentScale = 2;
    frmScales* scales = OpenScales([](Design& d) {
        d.NumberOfScales = 8;
        d.scales[2].ScaleColor = -Rgb(10, 20, 30);
    });
    dialogs.colourAnswers.push_back(Rgb(0, 0, 0));  // black
    Click(scales->cmdGetColor);
    ASSERT_EQ(dialogs.colourRequests.size(), 1u);
    EXPECT_EQ(dialogs.colourRequests[0].title, "Get scale color");
    EXPECT_EQ(dialogs.colourRequests[0].preset, Rgb(10, 20, 30));
    EXPECT_EQ(Scale(2).ScaleColor, -1);

    Click(scales->Option12);
    dialogs.colourAnswers.push_back(Rgb(0, 0, 0));
    Click(scales->cmdGetColor);
    EXPECT_EQ(Scale(8).ScaleColor, 1);
    dialogs.colourAnswers.push_back(Rgb(0, 128, 0));
    Click(scales->cmdGetColor);
    EXPECT_EQ(Scale(8).ScaleColor, Rgb(0, 128, 0));
    EXPECT_EQ(scales->Option12->ForeColor(), Rgb(0, 128, 0));
    // Cancelled: the colour it opened with.
    dialogs.colourAnswers.push_back(std::nullopt);
    Click(scales->cmdGetColor);
    EXPECT_EQ(Scale(8).ScaleColor, Rgb(0, 128, 0));
}

// The message comes when a colour comes to equal the background (or the
// screen opens so), not again at each redraw while it stays so.
TEST_F(ScaleScreen, ColourLikeTheBackgroundIsToldOnceWhenItArises) {
    const std::string message = "A foreground color is the same as the background color !";
    frmScales* scales = OpenScales([](Design& d) { d.scales[2].ScaleColor = kCream; });
    EXPECT_TRUE(dialogs.messages.empty());
    app->design().plate.PlateBackground = kCream;
    Type(scales->txtScaleLength, "80");  // keystrokes: drawings of an entry not finished
    EXPECT_TRUE(dialogs.messages.empty());
    Enter(scales->txtScaleLength);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], message);
    Type(scales->txtBottomToTitle, "26");
    EXPECT_EQ(dialogs.messages.size(), 1u);
    scales->Unload();
    Settle();

    dialogs.messages.clear();
    app->Show<frmScales>();  // opens on that design, with such a scale
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{message});
}

// ---------------------------------------------------------------- tools

TEST_F(ScaleScreen, ToolsLeadToTheirScreens) {
    QPointer<frmScales> scales = OpenScales();
    // The special-scale menu and the mirror set-up are part of the program.
    EXPECT_TRUE(scales->cmddBsetup->isVisible());
    EXPECT_TRUE(scales->cmddBsetup->isEnabled());
    EXPECT_TRUE(scales->cmdMirror->isEnabled());  // its screen: see the mirror set-up's tests

    Click(scales->cmdLinearityExponent);
    frmExponent* exponent = app->Find<frmExponent>();
    ASSERT_NE(exponent, nullptr);
    EXPECT_EQ(exponent->windowTitle(), QStringLiteral("Tavix - Exponent illustration"));
    EXPECT_FALSE(exponent->Image1->Picture().isNull());
    EXPECT_EQ(exponent->PlaceOf(exponent->cmdReturn), QRectF(4000, 6000, 3000, 400));
    Click(exponent->cmdReturn);
    Settle();
    EXPECT_EQ(app->Find<frmExponent>(), nullptr);

    Click(scales->cmdSelectTicsHelp);
    frmTicsHelp* help = app->Find<frmTicsHelp>();
    ASSERT_NE(help, nullptr);
    for (PictureBox* p : {help->Image1, help->Image2, help->Image3, help->Image4, help->Image5}) {
        EXPECT_FALSE(p->Picture().isNull()) << p->objectName().toStdString();
    }
    EXPECT_EQ(help->Label5->text(),
              QStringLiteral(
                  "Now some ticmarks and a label have been deleted to clarify that left end."));
    Click(help->cmdExit);
    Settle();
    EXPECT_FALSE(scales.isNull());

    Click(scales->cmdSelectTics);
    Settle();
    EXPECT_TRUE(scales.isNull());
    EXPECT_NE(app->Find<frmSelectTics>(), nullptr);
}

}  // namespace
}  // namespace tavix::screens_test
