// What the text, graphic, highlight and mirror screens put into a design
// reaches the design file and reads back the same.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>

#include "screens/decor/frm_graphic.h"
#include "screens/decor/frm_highlights.h"
#include "screens/decor/frm_setup_mirror.h"
#include "screens/decor/frm_text.h"
#include "screens/scales/frm_scales.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

using SavedDesign = ScreenTest;

TEST_F(SavedDesign, TextsPictureBandsAndMirrorReadBackEqual) {
    // An 8 by 6 solid-colour JPEG is written into the work folder, so the graphic screen's open
    // dialog has a real file to return; its name holds a space.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(20, 90, 200));
    const std::string picture = work + "/Badge Small.jpg";
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "JPG"));

    // Texts 1 and 3, with an empty text 2 between them.
    frmText* text = Open<frmText>([](Design& d) { SetDesignDefaults(d); });
    ASSERT_NE(text, nullptr);
    // The screen starts on text 1, so this fills text 1; Option3 then moves the boxes to text 3
    // and leaves text 2 untouched.
    Type(text->txtText, "VOLTS DC");
    Click(text->Option3);
    Type(text->txtText, "Class 1.5");
    Type(text->txtLeftToText, "12.5");
    Type(text->txtBottomToText, "-4");
    Type(text->txtRelSize, ".75");
    // Each dialog answer is queued before the click that asks for it; the colour and font then go
    // to text 3, the current one.
    dialogs.colourAnswers.push_back(Rgb(0, 0, 160));
    Click(text->cmdGetColor);
    dialogs.fontAnswers.push_back("Courier New");
    Click(text->cmdGetTextFont);
    Click(text->cmdGraphic);
    Settle();

    // Settle lets the screen change finish before the next screen is looked up.
    frmGraphic* graphic = app->Find<frmGraphic>();
    ASSERT_NE(graphic, nullptr);
    dialogs.openAnswers.push_back(picture);
    Click(graphic->cmdGetGraphic);
    Type(graphic->txtGraphicWidth, "24.5");
    Type(graphic->txtGraphicHeight, "16");
    Type(graphic->txtLeftToImage, "3");
    Type(graphic->txtBottomToImage, "40");
    Click(graphic->cmdHighlights);
    Settle();

    frmHighlights* highlights = app->Find<frmHighlights>();
    ASSERT_NE(highlights, nullptr);
    // Option1 picks band 1, so the start, stop, ceiling and length boxes below fill band 1.
    Click(highlights->Option1);
    Type(highlights->txtStart1, "70");
    Type(highlights->txtStop1, "100");
    Type(highlights->txtCeiling1, "28");
    Type(highlights->txtLength1, "2.5");
    dialogs.colourAnswers.push_back(Rgb(230, 0, 0));
    Click(highlights->cmdGetColor);
    Click(highlights->cmdScales);
    Settle();

    frmScales* scales = app->Find<frmScales>();
    ASSERT_NE(scales, nullptr);
    // The mirror setup opens from the scales screen and is found at once, without a Settle.
    Click(scales->cmdMirror);
    frmSetupMirror* mirror = app->Find<frmSetupMirror>();
    ASSERT_NE(mirror, nullptr);
    Click(mirror->optMirrorYes);
    Type(mirror->txtMirrorStart, "5");
    Type(mirror->txtMirrorStop, "95");
    Type(mirror->txtMirrorCeiling, "30");
    Type(mirror->txtMirrorThickness, "1.5");
    Click(mirror->cmdAccept);
    Settle();

    const std::string path = work + "/decorated.TVX";
    dialogs.saveAnswers.push_back(path);
    // Saving from the scales screen puts every earlier screen's edits into the design file at the
    // queued path.
    Click(scales->cmdSave);
    const Design& saved = app->design();
    // The file holds the texts up to the last one in use, the gap included.
    EXPECT_NE(ReadWholeFile(path).find("Texts: 3\r\n"), std::string::npos);
    EXPECT_EQ(saved.texts[3].TextString, "Class 1.5");
    EXPECT_EQ(saved.graphic.GraphicFilename, picture);  // as chosen
    // The length box lands in HighlightThickness, and 2.5 is exact as a float, so plain equality
    // holds.
    EXPECT_EQ(saved.highlights[1].HighlightThickness, 2.5f);
    EXPECT_EQ(saved.mirror.Mirror, kYes);

    // A fresh design is read back, so nothing left in memory can make the comparisons pass.
    auto read = std::make_unique<Design>();
    const ReadResult result = ReadDesign(*read, path);
    ASSERT_TRUE(result.ok) << result.message;
    // Texts and bands are compared slot by slot over 1 to 10, the empty text 2 included.
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(read->texts[k], saved.texts[k]) << "text " << k;
        EXPECT_EQ(read->highlights[k], saved.highlights[k]) << "band " << k;
    }
    EXPECT_EQ(read->graphic, saved.graphic);
    EXPECT_EQ(read->mirror, saved.mirror);
    EXPECT_EQ(read->texts[3].TextStyle, "Courier New");
    EXPECT_EQ(read->texts[3].TextColor, Rgb(0, 0, 160));
    EXPECT_EQ(read->texts[2].TextString, "");
}

}  // namespace
}  // namespace tavix::screens_test
