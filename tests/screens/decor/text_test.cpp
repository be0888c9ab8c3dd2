// The text screen: its opening, the text choice, the boxes and their limits,
// the printed width, the colour and font dialogs, and how the working copy
// reaches the design through the command row and the close box.
#include <gtest/gtest.h>

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/frm_about.h"
#include "app/frm_exit.h"
#include "model/numbers.h"
#include "screens/decor/frm_graphic.h"
#include "screens/decor/frm_highlights.h"
#include "screens/decor/frm_text.h"
#include "screens/scales/frm_scales.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

constexpr std::int32_t kCream = Rgb(250, 250, 210);
constexpr std::int32_t kDarkRed = Rgb(200, 0, 0);

class TextScreen : public ScreenTest {
  protected:
    // The text screen on a new design with two texts (1 and 4) after `change`.
    frmText* OpenText(const std::function<void(Design&)>& change = {}) {
        return Open<frmText>([&](Design& d) {
            SetDesignDefaults(d);
            d.texts[1].TextString = "VOLTS";
            d.texts[1].TextColor = kDarkRed;
            d.texts[4].TextString = "Serial 4";
            d.texts[4].LeftToText = 10;
            d.texts[4].BottomToText = 7.5f;
            d.texts[4].TextRelativeSize = 0.5f;
            d.texts[4].TextStyle = "Courier New";
            d.NumberOfTexts = 2;
            if (change) change(d);
        });
    }
    Design& D() { return app->design(); }
    // The texts printed by the last drawing of a face, with their colours
    // (an empty entry before a text in use prints nothing visible).
    static std::vector<std::pair<std::string, std::int32_t>> Texts(const RecordingSurface& face) {
        std::vector<std::pair<std::string, std::int32_t>> texts;
        for (const RecordedOp& op : LastDrawing(face)) {
            if (op.kind == OpKind::Print && op.stage == "texts" && !op.text.empty()) {
                texts.emplace_back(op.text, op.color);
            }
        }
        return texts;
    }
    RecordingSurface& face = Face("frmText");
};

using Printed = std::vector<std::pair<std::string, std::int32_t>>;

// ---------------------------------------------------------------- opening

TEST_F(TextScreen, OpensOnTextOneWithTheRowAndTheTextsDrawn) {
    app->app().DesignPath = "/designs/meter.TVX";
    frmText* text = OpenText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->windowTitle(), QStringLiteral("Tavix - Text entry - /designs/meter.TVX"));
    EXPECT_EQ(text->CurrentText(), 1);
    EXPECT_TRUE(text->Option1->Value());
    EXPECT_EQ(text->txtText->Text(), "VOLTS");
    EXPECT_EQ(text->txtLeftToText->Text(), " 0");
    EXPECT_EQ(text->txtRelSize->Text(), " 1");
    EXPECT_EQ(text->lblShowTextFont->text(), QStringLiteral("Arial"));
    EXPECT_EQ(text->cmdGetColor->text(), QStringLiteral("Get color for text #1"));
    // The working copy is the design's, counted.
    EXPECT_EQ(text->Texts().WorkTextCount, 2);
    EXPECT_EQ(Texts(face), (Printed{{"VOLTS", kDarkRed}, {"Serial 4", 0}}));
    // The buttons show their texts' colours; the swatch the current one's.
    EXPECT_EQ(text->Option1->ForeColor(), kDarkRed);
    EXPECT_EQ(text->Option2->ForeColor(), 0);
    const std::vector<RecordedOp> swatch = face.InStage(OpKind::FilledBox, "text swatch");
    ASSERT_FALSE(swatch.empty());
    EXPECT_EQ(swatch.back().color, kDarkRed);
    EXPECT_EQ(swatch.back().x1, 9400);
    EXPECT_EQ(swatch.back().y2, 6350);

    // The row: its own button highlighted and idle, Print and Write hidden,
    // the other design screens reachable.
    EXPECT_EQ(text->cmdText->BackColor(), Rgb(0, 255, 255));
    EXPECT_FALSE(text->Row().Button(RowButton::kPrint)->isVisible());
    EXPECT_FALSE(text->Row().Button(RowButton::kPrint)->isEnabled());
    EXPECT_FALSE(text->Row().Button(RowButton::kWrite)->isVisible());
    for (CommandButton* b : {text->cmdGraphic, text->cmdHighlights, text->cmdScales,
                             text->cmdPreview, text->cmdOpen, text->cmdSave}) {
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
    const int drawings = text->Drawings();
    Click(text->cmdText);
    Settle();
    EXPECT_EQ(app->Find<frmText>(), text);
    EXPECT_EQ(text->Drawings(), drawings);
    // The relative-size spinner and its relay stay hidden.
    EXPECT_FALSE(text->UpDown3->isVisible());
    EXPECT_FALSE(text->txtRelSizeUpDown->isVisible());
    EXPECT_TRUE(face.AllFinite());
}

TEST_F(TextScreen, ChoosingATextFillsTheBoxesWithItsValues) {
    frmText* text = OpenText();
    Click(text->Option4);
    EXPECT_EQ(text->CurrentText(), 4);
    EXPECT_EQ(text->txtText->Text(), "Serial 4");
    EXPECT_EQ(text->txtLeftToText->Text(), " 10");
    EXPECT_EQ(text->txtBottomToText->Text(), " 7.5");
    EXPECT_EQ(text->txtRelSize->Text(), " .5");
    EXPECT_EQ(text->cmdGetColor->text(), QStringLiteral("Get color for text #4"));
    EXPECT_EQ(text->cmdGetTextFont->text(), QStringLiteral("Get font style for text #4"));
    EXPECT_EQ(text->lblShowTextFont->text(), QStringLiteral("Courier New"));
    // Filling the boxes changed nothing.
    EXPECT_FLOAT_EQ(text->Texts().WorkTextRelativeSize[4], 0.5f);
    EXPECT_FLOAT_EQ(text->Texts().WorkBottomToText[4], 7.5f);
    EXPECT_EQ(face.InStage(OpKind::FilledBox, "text swatch").back().color, 0);

    // An empty text: its width is 0.
    Click(text->Option2);
    EXPECT_EQ(text->txtText->Text(), "");
    EXPECT_EQ(text->lblTextWidthmm->text(), QStringLiteral("Text width (mm):  0"));
}

// ---------------------------------------------------------------- boxes

TEST_F(TextScreen, BoxesStoreInTheWorkingCopyWithinTheirLimits) {
    frmText* text = OpenText();
    TextWorkingCopy& w = text->Texts();
    // The left distance is held at -100, written back when the entry is
    // finished; there is no upper limit.
    CheckFields<float>(
        text->txtLeftToText, [&] { return w.WorkLeftToText[1]; },
        {{"-150", -100, "-100"},
         {"-20", -20, "-20"},
         {"500", 500, "500"},
         {"abc", 0, "abc"},
         {"1 2", 12, "1 2"}},
        Finish::kEnter);
    CheckFields<float>(
        text->txtBottomToText, [&] { return w.WorkBottomToText[1]; },
        {{"-300", -300, "-300"}, {"2.5mm", 2.5f, "2.5mm"}}, Finish::kEnter);
    // The relative size takes unit prefixes, is held at 8 and has no lower
    // limit; a text over ten characters leaves it as it was (typed key by
    // key: as its first ten characters left it).
    CheckFields<float>(
        text->txtRelSize, [&] { return w.WorkTextRelativeSize[1]; },
        {{"12", 8, "8"},
         {"2k", 8, "8"},
         {"1.5", 1.5f, "1.5"},
         {"0", 0, "0"},
         {"-1", -1, "-1"},
         {"500m", 0.5f, "500m"},
         {"1.000000000001", 1, "1.000000000001"}},
        Finish::kEnter);
    // Nothing reaches the design before the texts are committed.
    EXPECT_FLOAT_EQ(D().texts[1].LeftToText, 0);
    EXPECT_FLOAT_EQ(D().texts[1].TextRelativeSize, 1);
}

// Typed key by key, a limit is shown only when the entry is finished, so
// that the values on the way are stored as typed.
TEST_F(TextScreen, ALimitIsWrittenBackWhenTheEntryIsFinished) {
    frmText* text = OpenText();
    TextWorkingCopy& w = text->Texts();
    Type(text->txtLeftToText, "-15");
    EXPECT_FLOAT_EQ(w.WorkLeftToText[1], -15);
    Type(text->txtLeftToText, "-150");
    EXPECT_FLOAT_EQ(w.WorkLeftToText[1], -100);
    EXPECT_EQ(text->txtLeftToText->Text(), "-150");
    Enter(text->txtLeftToText);
    EXPECT_EQ(text->txtLeftToText->Text(), "-100");
    // The program's writes are held at once (a spinner step).
    text->UpDown1->StepDown();
    EXPECT_EQ(text->txtLeftToText->Text(), "-100");
    text->UpDown2->StepUp();
    EXPECT_FLOAT_EQ(w.WorkBottomToText[1], 1);
}

TEST_F(TextScreen, TheTextIsStoredTrimmedAndMeasured) {
    frmText* text = OpenText();
    Type(text->txtText, "  AMPS DC ");
    EXPECT_EQ(text->Texts().WorkTextString[1], "AMPS DC");
    EXPECT_EQ(text->txtText->Text(), "  AMPS DC ");
    EXPECT_EQ(Texts(face).front(), std::make_pair(std::string("AMPS DC"), kDarkRed));
    // The width is the one the text prints at: in its own face at the
    // design's font size times its relative size, in millimetres (the
    // recording surface's fake metrics: 0.6 points a character and point).
    Type(text->txtRelSize, "2");
    const float points = 2 * app->design().style.FontSize;
    const double width = 7 * 0.6 * points * 25.4 / 72;
    const float stored = text->Texts().TextWidthMm[1];
    EXPECT_NEAR(stored, width, 1e-4);
    EXPECT_EQ(text->lblTextWidthmm->text().toStdString(),
              "Text width (mm): " + NumberFieldText(std::floor(stored * 10.0 + 0.5) * 0.1));
}

// ---------------------------------------------------------------- dialogs

TEST_F(TextScreen, ColourAndFontComeFromTheirDialogs) {
    frmText* text = OpenText();
    Click(text->Option4);
    dialogs.colourAnswers.push_back(Rgb(0, 0, 0));  // black is stored as 1
    Click(text->cmdGetColor);
    ASSERT_EQ(dialogs.colourRequests.size(), 1u);
    EXPECT_EQ(dialogs.colourRequests[0].title, "Get text color");
    EXPECT_EQ(dialogs.colourRequests[0].preset, 0);
    EXPECT_TRUE(dialogs.colourRequests[0].startFromPreset);
    EXPECT_EQ(text->Texts().WorkTextColor[4], 1);
    EXPECT_EQ(text->Option4->ForeColor(), 1);

    dialogs.colourAnswers.push_back(Rgb(0, 128, 0));
    Click(text->cmdGetColor);
    EXPECT_EQ(dialogs.colourRequests[1].preset, 1);  // opens on the text's colour
    EXPECT_EQ(text->Texts().WorkTextColor[4], Rgb(0, 128, 0));
    EXPECT_EQ(face.InStage(OpKind::FilledBox, "text swatch").back().color, Rgb(0, 128, 0));
    const int drawings = text->Drawings();
    dialogs.colourAnswers.push_back(std::nullopt);  // Cancel changes nothing
    Click(text->cmdGetColor);
    EXPECT_EQ(text->Texts().WorkTextColor[4], Rgb(0, 128, 0));
    EXPECT_EQ(text->Drawings(), drawings);

    // The font goes into the design at once; Cancel keeps it.
    dialogs.fontAnswers.push_back("Times New Roman");
    Click(text->cmdGetTextFont);
    ASSERT_EQ(dialogs.fontRequests.size(), 1u);
    EXPECT_EQ(dialogs.fontRequests[0].title, "Get text font");
    EXPECT_EQ(dialogs.fontRequests[0].preset, "Courier New");
    EXPECT_EQ(D().texts[4].TextStyle, "Times New Roman");
    EXPECT_EQ(text->lblShowTextFont->text(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(face.InStage(OpKind::Print, "texts").back().font.name, "Times New Roman");
    dialogs.fontAnswers.push_back(std::nullopt);
    Click(text->cmdGetTextFont);
    EXPECT_EQ(D().texts[4].TextStyle, "Times New Roman");
}

// The message comes when a text's colour comes to equal the background,
// once, not at each keystroke while it stays so.
TEST_F(TextScreen, AColourLikeTheBackgroundIsToldWhenItArises) {
    const std::string message = "A text color is the same as the background color !";
    frmText* text = OpenText([](Design& d) { d.plate.PlateBackground = kCream; });
    EXPECT_TRUE(dialogs.messages.empty());
    dialogs.colourAnswers.push_back(kCream);
    Click(text->cmdGetColor);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], message);
    Type(text->txtBottomToText, "12");
    Click(text->Option4);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // Once it has ended, it is told again when it arises again.
    dialogs.colourAnswers.push_back(kDarkRed);
    Click(text->Option1);
    Click(text->cmdGetColor);
    dialogs.colourAnswers.push_back(kCream);
    Click(text->cmdGetColor);
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{message, message}));
}

// Users' texts and font names are shown as they are.
TEST_F(TextScreen, UsersTextsShowAsPlainText) {
    frmText* text = OpenText([](Design& d) { d.texts[1].TextStyle = "<b>Bold & Co</b>"; });
    EXPECT_EQ(text->lblShowTextFont->textFormat(), Qt::PlainText);
    EXPECT_EQ(text->lblShowTextFont->text(), QStringLiteral("<b>Bold & Co</b>"));
    Type(text->txtText, "<i>A & B</i>");
    EXPECT_EQ(text->Texts().WorkTextString[1], "<i>A & B</i>");
    EXPECT_EQ(Texts(face).front().first, "<i>A & B</i>");
}

// ---------------------------------------------------------------- leaving

// Every row button but Open puts the working copy into the design first;
// NumberOfTexts names the last text in use, and a text after an emptied one stays
// in place and reaches the preview.
TEST_F(TextScreen, LeavingThroughTheRowCommitsTheTexts) {
    QPointer<frmText> text = OpenText();
    Type(text->txtText, "mA");
    Click(text->Option4);
    Type(text->txtText, "");  // text 4 emptied...
    Click(text->Option6);
    Type(text->txtText, "Made here");  // ...text 6 after the gap
    EXPECT_EQ(D().texts[1].TextString, "VOLTS");

    Click(text->cmdAbout);
    EXPECT_EQ(D().texts[1].TextString, "mA");
    EXPECT_EQ(D().texts[4].TextString, "");
    EXPECT_EQ(D().texts[6].TextString, "Made here");
    EXPECT_EQ(D().NumberOfTexts, 6);  // the last text in use
    app->Find<frmAbout>()->Unload();
    Settle();

    Type(text->txtText, "Made by me");
    Click(text->cmdExit);
    EXPECT_EQ(D().texts[6].TextString, "Made by me");
    Click(app->Find<frmExit>()->cmdCancel);
    Settle();

    Type(text->txtText, "Made by us");
    const std::string path = work + "/texts.TVX";
    dialogs.saveAnswers.push_back(path);
    Click(text->cmdSave);
    EXPECT_EQ(text->windowTitle().toStdString(), "Tavix - Text entry - " + path);
    const std::string saved = ReadWholeFile(path);
    EXPECT_NE(saved.find("Texts: 6\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Text 6:Made by us\r\n"), std::string::npos);

    Type(text->txtText, "Made by them");
    Click(text->cmdPreview);
    Settle();
    EXPECT_TRUE(text.isNull());
    ASSERT_NE(Preview(), nullptr);
    const std::vector<std::string> printed = PrintedIn(LastDrawing(previewFace));
    EXPECT_NE(std::find(printed.begin(), printed.end(), "Made by them"), printed.end());
    EXPECT_NE(std::find(printed.begin(), printed.end(), "mA"), printed.end());
}

TEST_F(TextScreen, MovingToAnotherScreenCommitsTheTexts) {
    struct Move {
        const char* name;
        CommandButton* frmText::*button;
        std::function<bool(App&)> arrived;
    };
    const Move moves[] = {
        {"Scales", &frmText::cmdScales, [](App& a) { return a.Find<frmScales>() != nullptr; }},
        {"Graphic", &frmText::cmdGraphic, [](App& a) { return a.Find<frmGraphic>() != nullptr; }},
        {"Highlights", &frmText::cmdHighlights,
         [](App& a) { return a.Find<frmHighlights>() != nullptr; }},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        QPointer<frmText> text = OpenText();
        Type(text->txtText, move.name);
        Click(text->*move.button);
        Settle();
        EXPECT_TRUE(text.isNull());
        EXPECT_TRUE(move.arrived(*app));
        EXPECT_EQ(D().texts[1].TextString, move.name);
        for (Screen* s : app->OpenScreens()) s->Unload();
        Settle();
    }
}

// Open replaces the design, the edits of this visit included, and leaves
// the current scale as it was.
TEST_F(TextScreen, OpenDoesNotCommitAndKeepsTheCurrentScale) {
    app->app().CurrentScale = 5;
    QPointer<frmText> text = OpenText();
    Type(text->txtText, "lost");
    dialogs.fontAnswers.push_back("Courier New");  // the font goes in at once
    Click(text->cmdGetTextFont);
    dialogs.openAnswers.push_back(std::nullopt);  // a cancelled Open changes nothing
    Click(text->cmdOpen);
    EXPECT_EQ(text->Texts().WorkTextString[1], "lost");
    EXPECT_EQ(D().texts[1].TextString, "VOLTS");
    EXPECT_EQ(D().texts[1].TextStyle, "Courier New");

    dialogs.openAnswers.push_back(CopyFixture("Meter.TVX"));
    Click(text->cmdOpen);
    Settle();
    EXPECT_TRUE(text.isNull());
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(app->app().CurrentScale, 5);
    for (int k = 1; k <= 10; ++k) EXPECT_NE(D().texts[k].TextString, "lost");
}

// The close box commits the texts and writes the last session, then ends.
TEST_F(TextScreen, TheCloseBoxKeepsTheTextsInTheLastSession) {
    frmText* text = OpenText();
    Click(text->Option4);
    Type(text->txtText, "Last words");
    EXPECT_TRUE(text->close());
    EXPECT_TRUE(app->Ended());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(D().texts[4].TextString, "Last words");
    EXPECT_EQ(app->app().DesignPath, LastSessionFile());
    EXPECT_NE(ReadWholeFile(LastSessionFile()).find("Text 4:Last words\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tavix::screens_test
