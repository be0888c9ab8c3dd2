// The highlight screen: the compaction and the reference list at opening,
// choosing a band, the entry rules with the hidden tenths box, the colour,
// and the way back to the design.
#include <gtest/gtest.h>

#include <QPointer>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/decor/frm_highlights.h"
#include "screens/scales/frm_scales.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

constexpr std::int32_t kDarkGreen = Rgb(0, 160, 0);
constexpr std::int32_t kCream = Rgb(250, 250, 210);

HighlightBand Band(float start, float stop, float ceiling, float thickness, std::int32_t colour) {
    return HighlightBand{start, stop, ceiling, thickness, colour};
}

class HighlightScreen : public ScreenTest {
  protected:
    // Two computed scales of 50 ticmarks; bands 1 to 4 as in the example of
    // the compaction, and after `change`.
    frmHighlights* OpenHighlights(const std::function<void(Design&)>& change = {}) {
        return Open<frmHighlights>([&](Design& d) {
            SetDesignDefaults(d);
            d.NumberOfScales = 2;
            d.highlights[1] = Band(5, 0, 11, 1, 7);
            d.highlights[2] = Band(10, 40, 30, 2, kRed);
            d.highlights[3] = Band(15, 0, 33, 3, 9);
            d.highlights[4] = Band(20, 60, 0, 4, kDarkGreen);
            if (change) change(d);
        });
    }
    HighlightBand& H(int k) { return app->design().highlights[k]; }
    RecordingSurface& face = Face("frmHighlights");
};

TEST_F(HighlightScreen, OpeningCompactsTheBandsAndListsEveryTicmark) {
    app->app().CurrentHighlight = 7;
    frmHighlights* screen = OpenHighlights();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Tavix - Highlight entry"));
    EXPECT_EQ(H(1), Band(10, 40, 30, 2, kRed));
    EXPECT_EQ(H(2), Band(20, 60, 0, 4, kDarkGreen));
    EXPECT_EQ(H(3), Band(15, 0, 33, 3, 9));  // keeps its own fields
    EXPECT_EQ(H(4), Band(0, 0, 0, 0, 0));
    EXPECT_EQ(app->app().CurrentHighlight, 0);
    EXPECT_EQ(screen->Option1->ForeColor(), kRed);
    EXPECT_EQ(screen->Option2->ForeColor(), kDarkGreen);
    // Nothing to edit until a band is chosen.
    for (QWidget* w : std::initializer_list<QWidget*>{
             screen->txtStart1, screen->txtStop1, screen->txtCeiling1, screen->txtLength1,
             screen->cmdGetColor, screen->UpDown4, screen->lblStart}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    EXPECT_FALSE(screen->txtLength10->isVisible());
    EXPECT_TRUE(face.InStage(OpKind::FilledBox, "highlight boxes").size() >= 2);

    ListBox* list = screen->lstTicsData;
    ASSERT_EQ(list->Count(), 102);
    EXPECT_EQ(list->Item(0), "1  0    0        0");
    EXPECT_EQ(list->Item(1), "1  1    2        ");
    EXPECT_EQ(list->Item(10), "1  10   20       10");
    EXPECT_EQ(list->Item(51), "2  0    0        0");
    EXPECT_EQ(list->Item(101), "2  50   100      50");
    EXPECT_EQ(screen->cmdHighlights->BackColor(), Rgb(0, 255, 255));
}

TEST_F(HighlightScreen, ChoosingABandFillsItsFields) {
    frmHighlights* screen = OpenHighlights();
    Click(screen->Option1);
    EXPECT_EQ(app->app().CurrentHighlight, 1);
    EXPECT_TRUE(screen->txtStart1->isEnabled());
    EXPECT_TRUE(screen->UpDown4->isEnabled());
    EXPECT_EQ(screen->txtStart1->Text(), " 10");
    EXPECT_EQ(screen->txtStop1->Text(), " 40");
    EXPECT_EQ(screen->txtCeiling1->Text(), " 30");
    EXPECT_EQ(screen->txtLength1->Text(), " 2");
    EXPECT_EQ(screen->txtLength10->Text(), " 20");
    EXPECT_EQ(H(1), Band(10, 40, 30, 2, kRed));
    const std::vector<RecordedOp> swatches = face.InStage(OpKind::FilledBox, "highlights");
    ASSERT_FALSE(swatches.empty());
    EXPECT_EQ(swatches.back().color, kRed);

    // A ceiling of 0 shows and stores BottomToBearing + 25.
    Click(screen->Option2);
    EXPECT_EQ(screen->txtCeiling1->Text(), " 35");
    EXPECT_FLOAT_EQ(H(2).HighlightCeiling, 35);

    // A band never used gets a thickness of 1.
    Click(screen->Option5);
    EXPECT_EQ(H(5), Band(0, 0, 10, 1, 1));
    EXPECT_EQ(screen->txtLength1->Text(), " 1");
    EXPECT_EQ(screen->txtLength10->Text(), " 10");
}

TEST_F(HighlightScreen, EntriesAreHeldWithinTheirLimits) {
    frmHighlights* screen = OpenHighlights();
    Click(screen->Option1);
    HighlightBand& b = H(1);
    CheckFields<float>(
        screen->txtStart1, [&] { return b.HighlightStart; },
        {{"-150", -100, "-100"}, {"150", 150, "150"}, {"abc", 0, "abc"}, {"1 2.5", 12.5f, "1 2.5"}},
        Finish::kEnter);
    EXPECT_FLOAT_EQ(b.HighlightStop, 40);  // not touched
    CheckFields<float>(
        screen->txtStop1, [&] { return b.HighlightStop; },
        {{"250", 200, "200"}, {"5", 5, "5"}, {"-300", -300, "-300"}}, Finish::kEnter);
    CheckFields<float>(
        screen->txtCeiling1, [&] { return b.HighlightCeiling; },
        {{"-101", -100, "-100"}, {"230", 230, "230"}}, Finish::kEnter);
    // The thickness ends in the short form through the hidden tenths box.
    CheckFields<float>(
        screen->txtLength1, [&] { return b.HighlightThickness; },
        {{"25", 18, " 18"}, {"0.5", 1, " 1"}, {"2.5", 2.5f, " 2.5"}}, Finish::kEnter,
        [&](std::size_t row) {
            const char* tenths[] = {" 180", " 10", " 25"};
            EXPECT_EQ(screen->txtLength10->Text(), tenths[row]);
        });
    // An empty box stores 0.
    Type(screen->txtStop1, "");
    EXPECT_FLOAT_EQ(b.HighlightStop, 0);
}

// One step of the thickness spinner is a tenth of a millimetre, within 1 to
// 18; the spinner steps from what was typed.
TEST_F(HighlightScreen, TheThicknessStepsInTenths) {
    frmHighlights* screen = OpenHighlights();
    Click(screen->Option1);
    screen->UpDown4->StepUp();
    EXPECT_FLOAT_EQ(H(1).HighlightThickness, 2.1f);
    EXPECT_EQ(screen->txtLength1->Text(), " 2.1");
    Type(screen->txtLength1, "1");
    EXPECT_EQ(screen->txtLength10->Text(), " 10");
    screen->UpDown4->StepDown();
    EXPECT_FLOAT_EQ(H(1).HighlightThickness, 1);
    EXPECT_EQ(screen->txtLength1->Text(), " 1");
    EXPECT_EQ(screen->txtLength10->Text(), " 10");
    screen->UpDown1->StepDown();
    EXPECT_FLOAT_EQ(H(1).HighlightStart, 9);
}

TEST_F(HighlightScreen, TheColourComesFromTheDialog) {
    frmHighlights* screen = OpenHighlights();
    Click(screen->Option2);
    dialogs.colourAnswers.push_back(Rgb(0, 0, 0));  // black is a colour here
    Click(screen->cmdGetColor);
    ASSERT_EQ(dialogs.colourRequests.size(), 1u);
    EXPECT_EQ(dialogs.colourRequests[0].title, "Get Highlight color");
    EXPECT_EQ(dialogs.colourRequests[0].preset, kDarkGreen);
    EXPECT_EQ(H(2).HighlightColor, 0);
    EXPECT_EQ(screen->Option2->ForeColor(), 0);
    EXPECT_EQ(face.InStage(OpKind::FilledBox, "highlights").back().color, 0);
    dialogs.colourAnswers.push_back(std::nullopt);
    Click(screen->cmdGetColor);
    EXPECT_EQ(H(2).HighlightColor, 0);
    EXPECT_EQ(H(1).HighlightColor, kRed);
}

TEST_F(HighlightScreen, AColourLikeTheBackgroundIsToldWhenItArises) {
    const std::string message = "Highlight color #2  is the same as the background color !";
    frmHighlights* screen = OpenHighlights([](Design& d) { d.plate.PlateBackground = kCream; });
    EXPECT_TRUE(dialogs.messages.empty());
    Click(screen->Option2);
    dialogs.colourAnswers.push_back(kCream);
    Click(screen->cmdGetColor);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], message);
    Type(screen->txtStart1, "25");
    Click(screen->Option1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Retyping the stop of a band whose colour is the background's, key by key:
// the box passes through empty, where the band is out of use for a moment.
// The message is not shown again while the user types; it comes when a
// finished entry brings the condition about.
TEST_F(HighlightScreen, TheColourMessageComesFromFinishedEntriesOnly) {
    const std::string message = "Highlight color #2  is the same as the background color !";
    frmHighlights* screen = OpenHighlights([](Design& d) {
        d.plate.PlateBackground = kCream;
        d.highlights[4].HighlightColor = kCream;  // band 2 once compacted
    });
    ASSERT_EQ(dialogs.messages, std::vector<std::string>{message});  // as the screen opens
    Click(screen->Option2);
    Type(screen->txtStop1, "45");
    EXPECT_FLOAT_EQ(H(2).HighlightStop, 45);
    Enter(screen->txtStop1);
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // Taken out of use by a finished entry, and back by the next one.
    Type(screen->txtStop1, "0");
    Enter(screen->txtStop1);
    Type(screen->txtStop1, "50");
    EXPECT_EQ(dialogs.messages.size(), 1u);  // not in the middle of the typing
    Enter(screen->txtStop1);
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{message, message}));
}

// A stop set to 0 takes the band away the next time the screen opens; the
// bands after it move down.
TEST_F(HighlightScreen, AStopOfZeroRemovesTheBandAtTheNextOpening) {
    QPointer<frmHighlights> screen = OpenHighlights();
    Click(screen->Option1);
    Type(screen->txtStop1, "0");
    Click(screen->cmdScales);
    Settle();
    EXPECT_TRUE(screen.isNull());
    ASSERT_NE(app->Find<frmScales>(), nullptr);
    Click(app->Find<frmScales>()->cmdHighlights);
    Settle();
    ASSERT_NE(app->Find<frmHighlights>(), nullptr);
    EXPECT_EQ(H(1), Band(20, 60, 0, 4, kDarkGreen));
    EXPECT_EQ(H(2).HighlightStop, 0);
}

// Open makes scale 1 current; the close box writes the last session.
TEST_F(HighlightScreen, OpenAndTheCloseBox) {
    app->app().CurrentScale = 2;
    QPointer<frmHighlights> screen = OpenHighlights();
    dialogs.openAnswers.push_back(CopyFixture("Meter.TVX"));
    Click(screen->cmdOpen);
    Settle();
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(app->app().CurrentScale, 1);
    ASSERT_NE(Preview(), nullptr);
    Preview()->Unload();
    Settle();

    frmHighlights* again = OpenHighlights();
    Click(again->Option1);
    Type(again->txtStart1, "33");
    EXPECT_TRUE(again->close());
    EXPECT_TRUE(app->Ended());
    EXPECT_NE(ReadWholeFile(LastSessionFile()).find("Starting percentage: 33\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace tavix::screens_test
