// The graphic screen: its opening, the size and place boxes with their
// relays and spinners, the picture dialog and its cancel, removing the
// picture, and what the picture's path looks like.
#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "screens/decor/frm_graphic.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

class GraphicScreen : public ScreenTest {
  protected:
    frmGraphic* OpenGraphic(const std::function<void(Design&)>& change = {}) {
        return Open<frmGraphic>([&](Design& d) {
            SetDesignDefaults(d);
            d.graphic.LeftToGraphic = 5;
            d.graphic.BottomToGraphic = 45;
            d.graphic.GraphicWidth = 30;
            d.graphic.GraphicHeight = 12.5f;
            if (change) change(d);
        });
    }
    // A small picture file in the scratch folder.
    std::string MakePicture(const std::string& name) {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        const std::string path = work + "/" + name;
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return path;
    }
    GraphicSpec& G() { return app->design().graphic; }
    std::vector<RecordedOp> Painted() { return face.InStage(OpKind::PaintPicture, "picture"); }
    RecordingSurface& face = Face("frmGraphic");
};

TEST_F(GraphicScreen, OpensWithTheValuesInTheBoxesAndTheirRelays) {
    frmGraphic* graphic = OpenGraphic();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->windowTitle(), QStringLiteral("Tavix - Graphic entry"));
    EXPECT_EQ(graphic->txtLeftToImage->Text(), " 5");
    EXPECT_EQ(graphic->txtBottomToImage->Text(), " 45");
    EXPECT_EQ(graphic->txtGraphicWidth->Text(), " 30");
    EXPECT_EQ(graphic->txtGraphicHeight->Text(), " 12.5");
    EXPECT_EQ(graphic->txtGraphicWidthUpDown->Text(), " 30");
    EXPECT_EQ(graphic->txtBottomToImageUpDown->Text(), " 45");
    EXPECT_EQ(graphic->lblGraphicName->text(), QStringLiteral("(No graphic currently selected)"));
    EXPECT_GT(graphic->Drawings(), 0);
    EXPECT_TRUE(Painted().empty());
    // A design without texts counts one.
    EXPECT_EQ(app->design().NumberOfTexts, 1);
    EXPECT_EQ(graphic->cmdGraphic->BackColor(), Rgb(0, 255, 255));
    EXPECT_FALSE(graphic->Row().Button(RowButton::kPrint)->isVisible());
    EXPECT_TRUE(graphic->cmdText->isEnabled());
}

// A picture switched off keeps its name in the design, but the screen says
// none is chosen and draws none.
TEST_F(GraphicScreen, APictureSwitchedOffIsNeitherNamedNorDrawn) {
    const std::string picture = MakePicture("Logo.bmp");
    frmGraphic* graphic = OpenGraphic([&](Design& d) {
        d.graphic.DrawGraphic = kNo;
        d.graphic.GraphicFilename = picture;
    });
    EXPECT_EQ(graphic->lblGraphicName->text(), QStringLiteral("(No graphic currently selected)"));
    EXPECT_TRUE(Painted().empty());
}

TEST_F(GraphicScreen, SizesAreHeldAndWrittenBackThroughTheRelays) {
    frmGraphic* graphic = OpenGraphic();
    // Typed: held at once, shown when the entry is finished.
    CheckFields<float>(
        graphic->txtGraphicWidth, [&] { return G().GraphicWidth; },
        {{"1", 2, " 2"},
         {"500", 180, " 180"},
         {"15", 15, " 15"},
         {"abc", 2, " 2"},
         {"45.5", 45.5f, " 45.5"}},
        Finish::kEnter);
    EXPECT_EQ(graphic->txtGraphicWidthUpDown->Text(), " 45.5");
    CheckFields<float>(
        graphic->txtGraphicHeight, [&] { return G().GraphicHeight; },
        {{"0.5", 2, " 2"}, {"190", 180, " 180"}}, Finish::kEnter);
    // The place takes any value.
    CheckFields<float>(
        graphic->txtLeftToImage, [&] { return G().LeftToGraphic; },
        {{"-20", -20, "-20"}, {"1e30", 1e10f, " 1E10"}}, Finish::kEnter);
    CheckFields<float>(
        graphic->txtBottomToImage, [&] { return G().BottomToGraphic; }, {{"300", 300, " 300"}},
        Finish::kEnter);

    // Typing "15" key by key stores 2 on the way and 15 at the end.
    Type(graphic->txtGraphicWidth, "1");
    EXPECT_FLOAT_EQ(G().GraphicWidth, 2);
    EXPECT_EQ(graphic->txtGraphicWidth->Text(), "1");
    Type(graphic->txtGraphicWidth, "15");
    EXPECT_FLOAT_EQ(G().GraphicWidth, 15);
    EXPECT_EQ(graphic->txtGraphicWidthUpDown->Text(), " 15");  // the spinner steps from it
    graphic->UpDown1->StepUp();
    EXPECT_FLOAT_EQ(G().GraphicWidth, 16);
    EXPECT_EQ(graphic->txtGraphicWidth->Text(), " 16");
}

// What the user types stays as typed while the entry goes on; once it is
// finished (Enter, or the focus moving on) each box shows the value stored,
// in the short form, whatever the text it was read from.
TEST_F(GraphicScreen, AFinishedEntryShowsTheValueStored) {
    frmGraphic* graphic = OpenGraphic();
    const struct {
        TextBox* box;
        std::function<float()> stored;
        const char* typed;
        float value;
        const char* shown;
    } rows[] = {
        {graphic->txtGraphicWidth, [&] { return G().GraphicWidth; }, "30k", 30, " 30"},
        {graphic->txtGraphicWidth, [&] { return G().GraphicWidth; }, "50", 50, " 50"},
        {graphic->txtGraphicHeight, [&] { return G().GraphicHeight; }, "040.0", 40, " 40"},
        {graphic->txtLeftToImage, [&] { return G().LeftToGraphic; }, "12.50mm", 12.5f, " 12.5"},
        {graphic->txtLeftToImage, [&] { return G().LeftToGraphic; }, "", 0, " 0"},
        {graphic->txtBottomToImage, [&] { return G().BottomToGraphic; }, "0.25", 0.25f, " .25"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.box->objectName().toStdString() + " typed \"" + row.typed + "\"");
        Type(row.box, row.typed);
        EXPECT_FLOAT_EQ(row.stored(), row.value);
        EXPECT_EQ(row.box->Text(), row.typed);  // not rewritten under the user's keys
        Enter(row.box);
        EXPECT_EQ(row.box->Text(), row.shown);
        EXPECT_FLOAT_EQ(row.stored(), row.value);
    }
    // Moving on to another box finishes the entry as well.
    graphic->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(graphic));
    graphic->txtBottomToImage->setFocus();
    Type(graphic->txtBottomToImage, "7.0");
    graphic->txtLeftToImage->setFocus();
    EXPECT_EQ(graphic->txtBottomToImage->Text(), " 7");
    EXPECT_FLOAT_EQ(G().BottomToGraphic, 7);
}

// A spinner step beyond a limit comes back to the limit in both boxes, so
// that the next step starts there.
TEST_F(GraphicScreen, SpinnersStopAtTheLimits) {
    frmGraphic* graphic = OpenGraphic([](Design& d) {
        d.graphic.GraphicWidth = 180;
        d.graphic.GraphicHeight = 2;
    });
    const int drawings = graphic->Drawings();
    graphic->UpDown1->StepUp();
    graphic->UpDown1->StepUp();
    EXPECT_FLOAT_EQ(G().GraphicWidth, 180);
    EXPECT_EQ(graphic->txtGraphicWidth->Text(), " 180");
    EXPECT_EQ(graphic->txtGraphicWidthUpDown->Text(), " 180");
    EXPECT_EQ(graphic->Drawings(), drawings);  // nothing changed, nothing drawn
    graphic->UpDown1->StepDown();
    EXPECT_FLOAT_EQ(G().GraphicWidth, 179);
    graphic->UpDown2->StepDown();
    EXPECT_FLOAT_EQ(G().GraphicHeight, 2);
    EXPECT_EQ(graphic->txtGraphicHeightUpDown->Text(), " 2");
    graphic->UpDown2->StepUp();
    EXPECT_FLOAT_EQ(G().GraphicHeight, 3);
    graphic->UpDown3->StepUp();
    EXPECT_FLOAT_EQ(G().LeftToGraphic, 6);
    EXPECT_EQ(graphic->txtLeftToImage->Text(), " 6");
}

// The picture is stored as chosen, drawn at its place and size, and the
// dialog keeps the name within the visit.
TEST_F(GraphicScreen, AChosenPictureIsStoredAsChosenAndDrawn) {
    const std::string picture = MakePicture("Logo Mixed.bmp");
    frmGraphic* graphic = OpenGraphic();
    dialogs.openAnswers.push_back(picture);
    Click(graphic->cmdGetGraphic);
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_EQ(dialogs.openRequests[0].title, "Get graphic");
    EXPECT_EQ(dialogs.openRequests[0].filter,
              "Graphic files (.bmp, .gif, .ico, .jpg)|*.JPG;*.GIF;*.BMP;*.ICO");
    EXPECT_EQ(dialogs.openRequests[0].fileName, "");
    EXPECT_EQ(G().GraphicFilename, picture);
    EXPECT_EQ(G().DrawGraphic, kYes);
    EXPECT_EQ(graphic->lblGraphicName->textFormat(), Qt::PlainText);
    EXPECT_EQ(graphic->lblGraphicName->text().toStdString(), picture);
    ASSERT_FALSE(Painted().empty());
    const RecordedOp paint = Painted().back();
    EXPECT_EQ(paint.text, picture);
    // 75 x 50 plate, z = 3200 / 75, aspect 0.75: a millimetre spans 2za
    // across and 2z down; the top-left corner 5 mm from the left edge and
    // 45 mm above the bottom.
    const float z = 3200.0f / 75.0f;
    EXPECT_NEAR(paint.x1, 3400 - z * 0.75f * (75 - 2 * 5), 0.5);
    EXPECT_NEAR(paint.y1, 4400 + z * (50 - 2 * 45), 0.5);
    EXPECT_NEAR(paint.width, 2 * z * 0.75f * 30, 0.5);
    EXPECT_NEAR(paint.height, 2 * z * 12.5f, 0.5);

    dialogs.openAnswers.push_back(std::nullopt);
    Click(graphic->cmdGetGraphic);
    EXPECT_EQ(dialogs.openRequests[1].fileName, picture);
    EXPECT_EQ(G().GraphicFilename, picture);
    EXPECT_EQ(G().DrawGraphic, kYes);
}

// Cancel changes nothing, on a fresh visit too: the picture keeps its file,
// place and size.
TEST_F(GraphicScreen, ACancelledPictureDialogChangesNothing) {
    const std::string picture = MakePicture("old.bmp");
    frmGraphic* graphic = OpenGraphic([&](Design& d) {
        d.graphic.DrawGraphic = kYes;
        d.graphic.GraphicFilename = picture;
    });
    EXPECT_EQ(graphic->lblGraphicName->text().toStdString(), picture);
    const GraphicSpec before = G();
    const int drawings = graphic->Drawings();
    dialogs.openAnswers.push_back(std::nullopt);
    Click(graphic->cmdGetGraphic);
    EXPECT_EQ(G(), before);
    EXPECT_EQ(graphic->lblGraphicName->text().toStdString(), picture);
    EXPECT_EQ(graphic->txtGraphicWidth->Text(), " 30");
    EXPECT_EQ(graphic->Drawings(), drawings);
}

TEST_F(GraphicScreen, RemovingThePictureResetsItsPlaceAndSize) {
    const std::string picture = MakePicture("logo.bmp");
    frmGraphic* graphic = OpenGraphic();
    dialogs.openAnswers.push_back(picture);
    Click(graphic->cmdGetGraphic);
    Click(graphic->cmdRemoveGraphic);
    EXPECT_EQ(G().GraphicFilename, "");
    EXPECT_EQ(G().DrawGraphic, kNo);
    EXPECT_FLOAT_EQ(G().LeftToGraphic, 0);
    EXPECT_FLOAT_EQ(G().BottomToGraphic, 0);
    EXPECT_FLOAT_EQ(G().GraphicWidth, 20);
    EXPECT_FLOAT_EQ(G().GraphicHeight, 20);
    EXPECT_EQ(graphic->lblGraphicName->text(), QString());
    // The boxes show what the design holds.
    EXPECT_EQ(graphic->txtLeftToImage->Text(), " 0");
    EXPECT_EQ(graphic->txtBottomToImage->Text(), " 0");
    EXPECT_EQ(graphic->txtGraphicWidth->Text(), " 20");
    EXPECT_EQ(graphic->txtGraphicHeightUpDown->Text(), " 20");
    const std::size_t painted = Painted().size();
    Type(graphic->txtGraphicWidth, "40");
    EXPECT_EQ(Painted().size(), painted);
}

// A picture that cannot be found is told once, with its path as it is, and
// left out; choosing it again once it is there draws it.
TEST_F(GraphicScreen, AMissingPictureIsToldOnceAndTriedAgainWhenChosen) {
    const std::string missing = work + "/<gone> & co.jpg";
    frmGraphic* graphic = OpenGraphic([&](Design& d) {
        d.graphic.DrawGraphic = kYes;
        d.graphic.GraphicFilename = missing;
    });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
              "A problem was encountered on the Graphics screen:\r\n"
              "the specified graphic  could not be found.\r\n"
              "( We were looking for " +
                  missing +
                  " but didn't find it. )\r\n\r\nGraphics screen error handler line 513\r\n\r\n");
    Type(graphic->txtGraphicWidth, "25");
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(graphic->lblGraphicName->text().toStdString(), missing);
    EXPECT_TRUE(Painted().empty());

    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(missing), "BMP"));
    dialogs.openAnswers.push_back(missing);
    Click(graphic->cmdGetGraphic);
    ASSERT_FALSE(Painted().empty());
    EXPECT_EQ(Painted().back().text, missing);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Leaving and closing: every change is in the design already; the close box
// writes the last session.
TEST_F(GraphicScreen, TheCloseBoxKeepsThePictureInTheLastSession) {
    const std::string picture = MakePicture("Dial Logo.bmp");
    frmGraphic* graphic = OpenGraphic();
    dialogs.openAnswers.push_back(picture);
    Click(graphic->cmdGetGraphic);
    EXPECT_TRUE(graphic->close());
    EXPECT_TRUE(app->Ended());
    EXPECT_EQ(app->app().DesignPath, LastSessionFile());
    EXPECT_NE(ReadWholeFile(LastSessionFile()).find("Graphic filename:" + picture + "\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace tavix::screens_test
