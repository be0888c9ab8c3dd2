// Every Y/N choice of a design (and the label rotation) is saved, read back
// and shown again on its screen as it was made: a choice written with a
// blank after its key ("...bottom Y/N: N") must not come back as another.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/decor/frm_graphic.h"
#include "screens/decor/frm_setup_mirror.h"
#include "screens/plate/frm_plate.h"
#include "screens/scales/frm_scales.h"
#include "screens/scales/frm_select_tics.h"
#include "special/core/decibel.h"
#include "special/frm_setup_db.h"
#include "special/frm_setup_menu.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

class SavedFlags : public ScreenTest {
  protected:
    // The design a case made, before it was saved.
    std::unique_ptr<Design> made_;

    // Writes `design` to a file and opens screen T on what reads back.
    template <class T>
    T* SaveAndOpen(const Design& design) {
        auto copy = std::make_unique<Design>(design);
        const std::string path = work + "/flags.TVX";
        EXPECT_TRUE(WriteDesign(*copy, path).ok);
        StartApp();
        return OpenFile<T>(path);
    }

    // A new design with scale 2 a dB scale of six decibel rows, made by the
    // dB screen's generator with the given choices, and accepted.
    static std::unique_ptr<Design> DecibelDesign(bool bottomTicmark,
                                                 const std::function<void(DecibelFields&)>& rows) {
        auto design = std::make_unique<Design>();
        SetDesignDefaults(*design);
        design->NumberOfScales = 2;
        DecibelFields fields;
        fields.count.text = "6";
        fields.bottomTicmark = bottomTicmark;
        if (rows) rows(fields);
        GenerateDecibelTable(*design, 2, fields);
        MarkSpecialScale(*design, 2);
        return design;
    }

    // After the dB screen's opening made scale 2's table again: each row as
    // it was read back from the file, its deflection as it was first made
    // (the file keeps seven digits of it, the screen makes it afresh).
    void ExpectTableAsMade(const Design& read) {
        const Design& now = app->design();
        ASSERT_EQ(now.scales[2].TabulatedNumberOfTicmarks,
                  read.scales[2].TabulatedNumberOfTicmarks);
        for (int t = 0; t <= now.scales[2].TabulatedNumberOfTicmarks; ++t) {
            SCOPED_TRACE(t);
            const TabulatedTic& row = now.TabulatedTics[2][t];
            const TabulatedTic& was = read.TabulatedTics[2][t];
            EXPECT_EQ(row.TabulatedLabelShown, was.TabulatedLabelShown);
            EXPECT_EQ(row.TabulatedTicShown, was.TabulatedTicShown);
            EXPECT_EQ(row.TabulatedMajor, was.TabulatedMajor);
            EXPECT_EQ(row.TabulatedLabel, was.TabulatedLabel);
            EXPECT_EQ(row.TabulatedDeflection, made_->TabulatedTics[2][t].TabulatedDeflection);
        }
    }

    // The dB screen opened from the scale screen on scale 2, through the menu.
    frmSetupdB* OpenDecibel(frmScales* scales) {
        EXPECT_NE(scales, nullptr);
        if (scales == nullptr) return nullptr;
        Click(scales->ScaleButton(2));
        Click(scales->cmddBsetup);
        Settle();
        frmSetupMenu* menu = app->Find<frmSetupMenu>();
        EXPECT_NE(menu, nullptr);
        if (menu == nullptr) return nullptr;
        Click(menu->cmddB);
        Settle();
        return app->Find<frmSetupdB>();
    }
};

TEST_F(SavedFlags, EveryChoiceReadsBackAndShowsOnItsScreen) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(20, 90, 200));
    const std::string picture = work + "/badge.png";
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "PNG"));

    auto plain = [](const std::function<void(Design&)>& change) {
        auto design = std::make_unique<Design>();
        SetDesignDefaults(*design);
        if (change) change(*design);
        return design;
    };

    // Each case: the choice made in a new design, then what reads back from
    // the file that design was saved to, and the screen that shows it.
    struct Flag {
        std::string name;
        std::function<std::unique_ptr<Design>()> design;
        std::function<void(frmScales*)> opensAsMade;  // given the scale screen opened on it
    };
    std::vector<Flag> flags;
    for (const bool yes : {true, false}) {
        const std::string flag = yes ? kYes : kNo;
        flags.push_back({"arcs " + flag,
                         [=] { return plain([=](Design& x) { x.style.DrawArcs = flag; }); },
                         [=, this](frmScales* scales) {
                             EXPECT_EQ(app->design().style.DrawArcs, flag);
                             auto* plate = app->Show<frmPlate>();
                             EXPECT_EQ(plate->optArcsYes->Value(), yes);
                             EXPECT_EQ(plate->optArcsNo->Value(), !yes);
                             EXPECT_EQ(scales->Option9->Value(), yes);
                             EXPECT_EQ(scales->Option10->Value(), !yes);
                         }});
        flags.push_back({"print text " + flag,
                         [=] { return plain([=](Design& x) { x.style.PrintText = flag; }); },
                         [=, this](frmScales*) {
                             EXPECT_EQ(app->design().style.PrintText, flag);
                             auto* plate = app->Show<frmPlate>();
                             EXPECT_EQ(plate->optPrintTextYes->Value(), yes);
                             EXPECT_EQ(plate->optPrintTextNo->Value(), !yes);
                         }});
        flags.push_back(
            {"label rotation " + std::string(yes ? "H" : "B"),
             [=] { return plain([=](Design& x) { x.style.LabelRotation = yes ? "H" : "B"; }); },
             [=, this](frmScales*) {
                 EXPECT_EQ(app->design().style.LabelRotation, yes ? "H" : "B");
                 auto* plate = app->Show<frmPlate>();
                 EXPECT_EQ(plate->optLabelRotationHorizontal->Value(), yes);
                 EXPECT_EQ(plate->optLabelRotationBearing->Value(), !yes);
             }});
        flags.push_back({"graphic " + flag,
                         [=] {
                             return plain([=](Design& x) {
                                 x.graphic.DrawGraphic = flag;
                                 x.graphic.GraphicFilename = picture;
                             });
                         },
                         [=, this](frmScales*) {
                             EXPECT_EQ(app->design().graphic.DrawGraphic, flag);
                             auto* graphic = app->Show<frmGraphic>();
                             EXPECT_EQ(graphic->lblGraphicName->Text(),
                                       yes ? picture : std::string(kNoGraphicText));
                         }});
        flags.push_back({"mirror " + flag,
                         [=] { return plain([=](Design& x) { x.mirror.Mirror = flag; }); },
                         [=, this](frmScales* scales) {
                             EXPECT_EQ(app->design().mirror.Mirror, flag);
                             auto* mirror = OpenModal<frmSetupMirror>(scales);
                             ASSERT_NE(mirror, nullptr);
                             EXPECT_EQ(mirror->optMirrorYes->Value(), yes);
                             EXPECT_EQ(mirror->optMirrorNo->Value(), !yes);
                         }});
        flags.push_back({"computed row shown " + flag,
                         [=] {
                             return plain([=](Design& x) {
                                 x.scales[1].NumberOfTicmarks = 10;
                                 x.ComputedTics[1][3].TicShown = flag;
                                 x.ComputedTics[1][4].LabelShown = flag;
                             });
                         },
                         [=, this](frmScales* scales) {
                             EXPECT_EQ(app->design().ComputedTics[1][3].TicShown, flag);
                             EXPECT_EQ(app->design().ComputedTics[1][4].LabelShown, flag);
                             Click(scales->cmdSelectTics);
                             Settle();
                             auto* select = app->Find<frmSelectTics>();
                             ASSERT_NE(select, nullptr);
                             EXPECT_EQ(select->lstTicsData->Item(3).substr(21, 1), flag);
                             EXPECT_EQ(select->lstTicsData->Item(4).substr(30, 1), flag);
                         }});
        // The bottom ticmark of a dB scale: the screen reopens on the choice
        // and its opening makes the same table again.
        flags.push_back({"dB bottom ticmark " + flag, [=] { return DecibelDesign(yes, {}); },
                         [=, this](frmScales* scales) {
                             EXPECT_EQ(app->design().scales[2].UnlabelledBottomTicmark, flag);
                             const auto read = std::make_unique<Design>(app->design());
                             frmSetupdB* db = OpenDecibel(scales);
                             ASSERT_NE(db, nullptr);
                             EXPECT_EQ(db->optUnlabelledAtBottomYes->Value(), yes);
                             EXPECT_EQ(db->optUnlabelledAtBottomNo->Value(), !yes);
                             ExpectTableAsMade(*read);
                             EXPECT_EQ(app->design().scales[2], read->scales[2]);
                         }});
        // The row choices of a dB scale.
        flags.push_back({"dB row choices " + flag,
                         [=] {
                             return DecibelDesign(true, [=](DecibelFields& f) {
                                 f.rows[3] = {yes, yes, !yes};
                             });
                         },
                         [=, this](frmScales* scales) {
                             const TabulatedTic& row = app->design().TabulatedTics[2][3];
                             EXPECT_EQ(row.TabulatedLabelShown, flag);
                             EXPECT_EQ(row.TabulatedTicShown, flag);
                             EXPECT_EQ(row.TabulatedMajor, yes ? kNo : kYes);
                             const auto read = std::make_unique<Design>(app->design());
                             frmSetupdB* db = OpenDecibel(scales);
                             ASSERT_NE(db, nullptr);
                             EXPECT_EQ(db->PrintLabelYes[3]->Value(), yes);
                             EXPECT_EQ(db->PrintTicYes[3]->Value(), yes);
                             EXPECT_EQ(db->Major[3]->Value(), !yes);
                             ExpectTableAsMade(*read);
                         }});
    }
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.name);
        made_ = flag.design();
        frmScales* scales = SaveAndOpen<frmScales>(*made_);
        ASSERT_NE(scales, nullptr);
        flag.opensAsMade(scales);
        Settle();
    }
}

}  // namespace
}  // namespace tavix::screens_test
