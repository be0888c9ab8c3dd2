// The dB, VSWR and S-meter set-up screens: their tables as the user makes
// them, the boxes that keep their own values, the exponent box that clears
// the step or type choice, and the dB screen reopened on its own scale.
#include <gtest/gtest.h>

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/qt_surface.h"
#include "special_screen_test.h"

namespace tavix::screens_test {
namespace {

// Eleven characters: more than ParseNumber reads.
constexpr const char* kTooLong = "12345678901";

class GeneratorScreens : public SpecialScreenTest {
  protected:
    frmSetupdB* OpenDecibel(int scale = 1, const std::function<void(Design&)>& change = {}) {
        frmSetupMenu* menu = OpenMenu(scale, change);
        return menu == nullptr ? nullptr : OpenSetup<frmSetupdB>(menu, menu->cmddB);
    }
    frmSetupVSWR* OpenVswr() {
        frmSetupMenu* menu = OpenMenu(2);
        return menu == nullptr ? nullptr : OpenSetup<frmSetupVSWR>(menu, menu->cmdVSWR);
    }
    frmSetupSmeter* OpenSmeter() {
        frmSetupMenu* menu = OpenMenu(2);
        return menu == nullptr ? nullptr : OpenSetup<frmSetupSmeter>(menu, menu->cmdSmeter);
    }
    // An S-meter type chosen: the table, the drawing, then the preview,
    // closed again with Return.
    void ChooseType(OptionButton* option) {
        Click(option);
        Settle();
        ReturnFromPreview();
    }
};

// ---------------------------------------------------------------- dB

TEST_F(GeneratorScreens, DecibelOpeningGeneratesTheDefaultTable) {
    frmSetupdB* db = OpenDecibel(2);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->windowTitle(), QStringLiteral("Tavix - dB setup"));
    EXPECT_EQ(db->lblWorking->Text(), "Working with scale # 2");
    EXPECT_EQ(Scale(2).TabulatedNumberOfTicmarks, 11);
    EXPECT_FALSE(Scale(2).IsTabulated());
    const float expected[] = {1,          0.8912509f, 0.7943282f, 0.7079458f,
                              0.6309574f, 0.5623413f, 0.5011872f, 0.4466836f,
                              0.3981072f, 0.3548134f, 0.3162278f, 0};
    for (int t = 0; t <= 11; ++t) {
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(Row(2, t).TabulatedDeflection, expected[t]);
        EXPECT_TRUE(db->DeflectLabel[t]->isVisible());
        EXPECT_TRUE(db->fraMajorMinor[t]->isVisible());
    }
    EXPECT_EQ(Row(2, 0).TabulatedLabel, "0");
    EXPECT_EQ(Row(2, 10).TabulatedLabel, "-10");
    EXPECT_EQ(db->Tic[0]->Text(), " 0 (top)");
    EXPECT_EQ(db->Value[10]->Text(), "-10");
    EXPECT_EQ(db->Tic[11]->Text(), "(bottom)");
    EXPECT_EQ(db->DeflectLabel[1]->Text(), " .8912509");
    // Rows beyond N: the row number column stays, the rest is hidden.
    EXPECT_TRUE(db->Tic[12]->isVisible());
    EXPECT_FALSE(db->DeflectLabel[12]->isVisible());
    EXPECT_FALSE(db->fraPrintLabel[12]->isVisible());
}

TEST_F(GeneratorScreens, DecibelEnterClampsAndRewritesTheBoxes) {
    frmSetupdB* db = OpenDecibel();
    ASSERT_NE(db, nullptr);
    struct Case {
        const char* fullScale;
        const char* count;
        const char* multiplier;
        const char* shownFullScale;
        const char* shownCount;
        const char* shownMultiplier;
        const char* topLabel;
    };
    const Case cases[] = {
        {"3.7", "7.9", "0.5", "3", "7", " .7", "+3"},
        {"-3.5", "-7", "1.1", "-4", "7", " 1.1", "-4"},
        {"250", "30", "2", "200", "24", " 1.1", "+200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullScale);
        Type(db->txtFullScaledB, c.fullScale);
        Type(db->txtNrOfTicmarks, c.count);
        Type(db->txtFullscaleMultiplier, c.multiplier);
        Click(db->cmdEnter);
        EXPECT_EQ(db->txtFullScaledB->Text(), c.shownFullScale);
        EXPECT_EQ(db->txtNrOfTicmarks->Text(), c.shownCount);
        EXPECT_EQ(db->txtFullscaleMultiplier->Text(), c.shownMultiplier);
        EXPECT_EQ(Row(1, 0).TabulatedLabel, c.topLabel);
        EXPECT_EQ(db->Value[0]->Text(), c.topLabel);
    }
    // The exponent box keeps the typed text; the value is held in -4..4.
    Type(db->txtLinearityExponent, "7");
    Click(db->cmdEnter);
    EXPECT_EQ(db->txtLinearityExponent->Text(), "7");
    EXPECT_EQ(Scale(1).LinearityExponent, 4.0f);
}

TEST_F(GeneratorScreens, DecibelBoxesKeepTheirOwnValueWhenTheTextCannotBeRead) {
    frmSetupdB* db = OpenDecibel();
    ASSERT_NE(db, nullptr);
    Type(db->txtFullScaledB, "5");
    Type(db->txtNrOfTicmarks, "9");
    Type(db->txtLinearityExponent, "2");
    Type(db->txtFullscaleMultiplier, "0.9");
    Click(db->cmdEnter);
    // Too long to be read: each box keeps its own last value, never one that
    // another box left behind.
    for (TextBox* box : {db->txtFullScaledB, db->txtNrOfTicmarks, db->txtLinearityExponent,
                         db->txtFullscaleMultiplier}) {
        Type(box, kTooLong);
    }
    Click(db->cmdEnter);
    EXPECT_EQ(Scale(1).TabulatedNumberOfTicmarks, 9);
    EXPECT_EQ(Scale(1).LinearityExponent, 2.0f);
    EXPECT_FLOAT_EQ(Scale(1).FullscaleMultiplier, 0.9f);
    EXPECT_EQ(Row(1, 0).TabulatedLabel, "+5");
    EXPECT_EQ(db->txtNrOfTicmarks->Text(), "9");
    EXPECT_EQ(db->txtFullScaledB->Text(), "5");
}

TEST_F(GeneratorScreens, DecibelRowChoicesGoIntoTheTable) {
    frmSetupdB* db = OpenDecibel();
    ASSERT_NE(db, nullptr);
    Type(db->txtNrOfTicmarks, "3");
    Click(db->PrintLabelNo[1]);
    Click(db->PrintTicNo[2]);
    Click(db->Major[2]);
    Click(db->Major[3]);
    Click(db->optUnlabelledAtBottomYes);  // already chosen: nothing runs
    Click(db->cmdEnter);
    EXPECT_EQ(Row(1, 1).TabulatedLabelShown, kNo);
    EXPECT_EQ(Row(1, 1).TabulatedTicShown, kYes);
    EXPECT_EQ(Row(1, 2).TabulatedTicShown, kNo);
    EXPECT_EQ(Row(1, 2).TabulatedMajor, kYes);
    // The bottom row: a ticmark at 0, its major choice, never a label.
    EXPECT_EQ(Row(1, 3).TabulatedDeflection, 0.0f);
    EXPECT_EQ(Row(1, 3).TabulatedTicShown, kYes);
    EXPECT_EQ(Row(1, 3).TabulatedMajor, kYes);
    EXPECT_EQ(Row(1, 3).TabulatedLabelShown, kNo);

    // Without the bottom ticmark, row N is there but shows nothing.
    Click(db->optUnlabelledAtBottomNo);
    Click(db->cmdEnter);
    EXPECT_EQ(Scale(1).UnlabelledBottomTicmark, kNo);
    EXPECT_EQ(Scale(1).TabulatedNumberOfTicmarks, 3);
    EXPECT_EQ(Row(1, 3).TabulatedTicShown, kNo);
    EXPECT_EQ(db->Tic[3]->Text(), "");
}

TEST_F(GeneratorScreens, DecibelReopenedOnItsScaleKeepsItsChoicesAndTable) {
    frmSetupdB* db = OpenDecibel(2);
    ASSERT_NE(db, nullptr);
    Type(db->txtFullScaledB, "3");
    Type(db->txtNrOfTicmarks, "6");
    Type(db->txtFullscaleMultiplier, "0.8");
    Click(db->optUnlabelledAtBottomNo);
    Click(db->optN);
    Click(db->PrintLabelNo[4]);
    Click(db->cmdEnter);
    Click(db->cmdAccept);
    Settle();
    ASSERT_TRUE(Scale(2).IsTabulated());
    const auto accepted = Snapshot();
    EXPECT_EQ(Row(2, 0).TabulatedLabel, "3");  // no "+"

    frmSetupMenu* menu = MenuAgain();
    ASSERT_NE(menu, nullptr);
    db = OpenSetup<frmSetupdB>(menu, menu->cmddB);
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->optUnlabelledAtBottomNo->Value());
    EXPECT_TRUE(db->optN->Value());
    EXPECT_TRUE(db->PrintLabelNo[4]->Value());
    EXPECT_EQ(db->txtFullScaledB->Text(), "3");
    EXPECT_EQ(db->txtNrOfTicmarks->Text(), "6");
    // The opening's generation gives back the table that was accepted.
    EXPECT_EQ(app->design().TabulatedTics[2], accepted->TabulatedTics[2]);
    EXPECT_EQ(Scale(2), accepted->scales[2]);
}

// ---------------------------------------------------------------- VSWR

TEST_F(GeneratorScreens, VswrStepChoiceGeneratesAndDrawsOnTheScreen) {
    frmSetupVSWR* vswr = OpenVswr();
    ASSERT_NE(vswr, nullptr);
    EXPECT_EQ(vswr->Label2->Text(), "VSWR entry");
    EXPECT_EQ(vswr->fraScaletype->title(), QStringLiteral("Scale stepsize"));
    // Nothing is generated or drawn at the opening.
    EXPECT_FALSE(vswr->Option1->Value() || vswr->Option2->Value() || vswr->Option3->Value());
    EXPECT_EQ(Scale(2).TabulatedNumberOfTicmarks, 0);
    EXPECT_TRUE(PrintedIn(Face("frmSetupVSWR").Ops()).empty());

    struct Case {
        OptionButton* option;
        int lastRow;
        std::vector<std::string> printed;
    };
    const Case cases[] = {
        {vswr->Option3, 10, {"1", "2", "3", "4", "5", "10"}},
        {vswr->Option2, 19, {"1", "2", "3", "4", "5", "10"}},
        {vswr->Option1, 46, {"1", "1.2", "1.4", "1.6", "1.8", "2", "3", "4", "5", "10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastRow);
        Click(c.option);
        EXPECT_EQ(Scale(2).TabulatedNumberOfTicmarks, c.lastRow);
        EXPECT_EQ(Row(2, c.lastRow).TabulatedDeflection, 1.0f);
        // The screen's own drawing shows the new table; no preview opens.
        EXPECT_EQ(PrintedIn(LastDrawing(Face("frmSetupVSWR"))), c.printed);
        EXPECT_EQ(app->Find<frmSetupPreview>(), nullptr);
    }
}

// ---------------------------------------------------------------- S-meter

TEST_F(GeneratorScreens, SmeterTypeChoiceGeneratesDrawsAndOpensThePreview) {
    frmSetupSmeter* smeter = OpenSmeter();
    ASSERT_NE(smeter, nullptr);
    EXPECT_EQ(smeter->Label2->Text(), "S-meter setup");
    EXPECT_EQ(smeter->ChosenType(), 0);
    EXPECT_EQ(app->app().GeneratorScale, 2);

    Click(smeter->Option4);
    Settle();
    EXPECT_EQ(smeter->ChosenType(), 4);
    EXPECT_EQ(Scale(2).TabulatedNumberOfTicmarks, 114);
    EXPECT_EQ(Row(2, 114).TabulatedLabel, "+60");
    const std::vector<std::string> drawn = PrintedIn(LastDrawing(Face("frmSetupSmeter")));
    EXPECT_EQ(drawn.size(), 16u);
    EXPECT_EQ(PrintedIn(LastDrawing(Face("frmSetupPreview"))), drawn);
    ReturnFromPreview();
    EXPECT_TRUE(smeter->Option4->Value());

    // Type 1 after type 4: the rows beyond 9 are cleared.
    ChooseType(smeter->Option1);
    EXPECT_EQ(Scale(2).TabulatedNumberOfTicmarks, 9);
    EXPECT_EQ(Row(2, 64).TabulatedLabel, "");
    EXPECT_EQ(Row(2, 64).TabulatedTicShown, kNo);
}

// ---------------------------------------------------------------- VSWR and S-meter

TEST_F(GeneratorScreens, ExponentBoxClearsTheChoiceAndAppliesAtTheNextOne) {
    struct Screen {
        const char* name;
        std::function<TextBox*()> open;
        std::function<void()> chooseFirst;
        std::function<void()> chooseSecond;
        std::function<std::vector<OptionButton*>()> options;
        std::function<CommandButton*()> accept;
    };
    frmSetupVSWR* vswr = nullptr;
    frmSetupSmeter* smeter = nullptr;
    const Screen screens[] = {
        {"VSWR",
         [&] {
             vswr = OpenVswr();
             return vswr->txtLinearityExponent;
         },
         [&] { Click(vswr->Option3); }, [&] { Click(vswr->Option2); },
         [&] {
             return std::vector<OptionButton*>{vswr->Option1, vswr->Option2, vswr->Option3};
         },
         [&] { return vswr->cmdAccept; }},
        {"S-meter",
         [&] {
             smeter = OpenSmeter();
             return smeter->txtLinearityExponent;
         },
         [&] { ChooseType(smeter->Option1); }, [&] { ChooseType(smeter->Option2); },
         [&] {
             return std::vector<OptionButton*>{smeter->Option1, smeter->Option2, smeter->Option3,
                                               smeter->Option4};
         },
         [&] { return smeter->cmdAccept; }},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        StartApp();
        TextBox* exponent = s.open();
        ASSERT_NE(exponent, nullptr);
        EXPECT_EQ(exponent->Text(), "1");
        s.chooseFirst();
        const auto generated = Snapshot();
        Type(exponent, "2");
        for (OptionButton* option : s.options()) EXPECT_FALSE(option->Value());
        // Nothing generated: the table and the exponent of the last choice.
        EXPECT_EQ(app->design().TabulatedTics[2], generated->TabulatedTics[2]);
        EXPECT_EQ(Scale(2).LinearityExponent, 1.0f);

        // The same choice again now generates with the new exponent.
        s.chooseFirst();
        EXPECT_EQ(Scale(2).LinearityExponent, 2.0f);
        const float fraction = Row(2, 1).TabulatedDeflection;
        EXPECT_NE(fraction, generated->TabulatedTics[2][1].TabulatedDeflection);

        // Out of range: held at 4, the box keeps the text.
        Type(exponent, "7");
        s.chooseSecond();
        EXPECT_EQ(Scale(2).LinearityExponent, 4.0f);
        EXPECT_EQ(exponent->Text(), "7");

        // Too long to be read: the exponent keeps this box's last value.
        Type(exponent, kTooLong);
        s.chooseFirst();
        EXPECT_EQ(Scale(2).LinearityExponent, 4.0f);

        // Negative: the row at fraction 0 lies at 0, every row is a number.
        Type(exponent, "-1");
        s.chooseSecond();
        EXPECT_EQ(Row(2, 0).TabulatedDeflection, 0.0f);
        for (int t = 0; t <= Scale(2).TabulatedNumberOfTicmarks; ++t) {
            EXPECT_TRUE(std::isfinite(Row(2, t).TabulatedDeflection)) << t;
        }

        // A change, then Accept: the table of the last choice is kept.
        const auto lastChoice = Snapshot();
        Type(exponent, "3");
        EXPECT_EQ(Scale(2).LinearityExponent, -1.0f);
        Click(s.accept());
        Settle();
        EXPECT_TRUE(Scale(2).IsTabulated());
        EXPECT_EQ(app->design().TabulatedTics[2], lastChoice->TabulatedTics[2]);
    }
}

// A new size draws the face as the last choice did, through the screen's own
// drawing routine: the working scale's table with the exact degree factor,
// whatever the program's view and state hold by then.
TEST_F(GeneratorScreens, ANewSizeDrawsTheFaceAsTheChoiceDid) {
    struct Case {
        const char* name;
        std::function<Screen*()> openAndChoose;
    };
    const Case cases[] = {
        {"frmSetupVSWR",
         [&]() -> Screen* {
             frmSetupVSWR* vswr = OpenVswr();
             if (vswr != nullptr) Click(vswr->Option2);
             return vswr;
         }},
        {"frmSetupSmeter",
         [&]() -> Screen* {
             frmSetupSmeter* smeter = OpenSmeter();
             if (smeter != nullptr) ChooseType(smeter->Option2);
             return smeter;
         }},
    };
    // What a drawing leaves on the face: each line and each printed text.
    const auto drawn = [&](const char* screen) {
        std::vector<std::tuple<OpKind, float, float, float, float, std::string>> ops;
        for (const RecordedOp& op : LastDrawing(Face(screen))) {
            if (op.kind == OpKind::Line || op.kind == OpKind::Print) {
                ops.emplace_back(op.kind, op.x1, op.y1, op.x2, op.y2, op.text);
            }
        }
        return ops;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        Screen* screen = c.openAndChoose();
        ASSERT_NE(screen, nullptr);
        const auto chosen = drawn(c.name);
        ASSERT_FALSE(chosen.empty());
        // What another drawing of the program's state might leave behind.
        app->State().view.DegreesPerRadian = 57;
        app->app().GeneratorScale = 1;
        auto* face = screen->findChild<SurfaceWidget*>(QStringLiteral("picFace"));
        ASSERT_NE(face, nullptr);
        emit face->Resized();
        EXPECT_EQ(drawn(c.name), chosen);
    }
}

TEST_F(GeneratorScreens, AnotherScalesTableIsLeftAlone) {
    frmSetupMenu* menu = OpenMenu(2, [](Design& d) {
        d.scales[1].ScaleColor = -1;
        d.scales[1].TabulatedNumberOfTicmarks = 1;
        d.TabulatedTics[1][0] = {0, "A", kYes, kYes, kYes};
        d.TabulatedTics[1][1] = {1, "B", kYes, kYes, kYes};
    });
    const auto before = Snapshot();
    frmSetupSmeter* smeter = OpenSetup<frmSetupSmeter>(menu, menu->cmdSmeter);
    ASSERT_NE(smeter, nullptr);
    ChooseType(smeter->Option3);
    EXPECT_EQ(app->design().TabulatedTics[1], before->TabulatedTics[1]);
    EXPECT_EQ(Scale(1), before->scales[1]);
    // The screen draws the tabulated rows of every scale, this one's too.
    const std::vector<std::string> drawn = PrintedIn(LastDrawing(Face("frmSetupSmeter")));
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "B"), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "+50"), drawn.end());
}

TEST_F(GeneratorScreens, TheDrawingScaleFollowsTheLargerPlateSide) {
    // The set-up preview scales by the width only above a ratio of 1.001;
    // the drawing on the VSWR and S-meter screens above 1.
    struct Case {
        float width;
        float height;
        bool preview;
        float scale;
    };
    const Case cases[] = {
        {100, 100, true, 32},
        {100.05f, 100, true, 32},
        {100.2f, 100, true, 3200 / 100.2f},
        {100, 100, false, 32},
        {100.05f, 100, false, 3200 / 100.05f},
        {80, 120, false, 3200 / 120.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.preview ? " preview" : " VSWR screen"));
        StartApp();
        frmSetupMenu* menu = OpenMenu(1, [&](Design& d) {
            d.plate.PlateWidth = c.width;
            d.plate.PlateHeight = c.height;
        });
        ASSERT_NE(menu, nullptr);
        if (c.preview) {
            frmSetupdB* db = OpenSetup<frmSetupdB>(menu, menu->cmddB);
            ASSERT_NE(db, nullptr);
            Click(db->cmdPreview);
            Settle();
            EXPECT_FLOAT_EQ(app->State().view.DrawingScale, c.scale);
            ReturnFromPreview();
        } else {
            frmSetupVSWR* vswr = OpenSetup<frmSetupVSWR>(menu, menu->cmdVSWR);
            ASSERT_NE(vswr, nullptr);
            Click(vswr->Option3);
            EXPECT_FLOAT_EQ(app->State().view.DrawingScale, c.scale);
        }
    }
}

}  // namespace
}  // namespace tavix::screens_test
