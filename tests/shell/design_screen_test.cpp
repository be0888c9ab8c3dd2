// The base of the design screens: the caption rule, and what every design
// screen's opening makes the same way: its name, its caption (when it opens
// and after a save), its heading, and for the screens that show the face
// beside their fields the face's copies of the design and its centre.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "preview/frm_preview.h"
#include "screens/decor/frm_graphic.h"
#include "screens/decor/frm_highlights.h"
#include "screens/decor/frm_setup_mirror.h"
#include "screens/decor/frm_text.h"
#include "screens/plate/frm_plate.h"
#include "screens/scales/frm_scales.h"
#include "shell/design_screen.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

TEST(DesignScreenCaption, NamesThePathWhenThereIsOne) {
    EXPECT_EQ(DesignScreenCaption("Text entry", ""), "Tavix - Text entry");
    EXPECT_EQ(DesignScreenCaption("Graphic entry", "/home/a/b.TVX"),
              "Tavix - Graphic entry - /home/a/b.TVX");
}

using DesignScreens = ScreenTest;

// Each case is opened twice, once with an empty path and once with a path in the work folder, so
// the seven cases below give fourteen openings.
TEST_F(DesignScreens, EveryOneOpensByTheSameRules) {
    struct Case {
        const char* name;
        const char* title;
        std::function<DesignScreen*()> open;
        // The defaults are a heading, no face beside the fields and a command row; cases override
        // them by position, so the preview passes only false for the heading, and the mirror setup
        // gives true, false, false.
        bool heading = true;
        bool faceBeside = false;  // the face left of the fields, centred at (3400, 4400)
        bool row = true;
    };
    // The prepared design uses values no default gives: type size 9, label spacing 2.5 and one
    // text at index 2. The face-beside screens must carry exactly these into their working copies.
    const auto prepare = [](Design& d) {
        SetDesignDefaults(d);
        d.NumberOfScales = 2;
        d.style.FontSize = 9;
        d.style.LabelSpacing = 2.5f;
        d.texts[2].TextString = "VOLTS";
        d.texts[2].LeftToText = 12;
    };
    // The mirror setup is opened modally over a scale screen that the case opens first.
    const Case cases[] = {
        {"frmPlate", "Plate design", [&] { return Open<frmPlate>(prepare); }},
        {"frmScales", "Scale design", [&] { return Open<frmScales>(prepare); }, true, true},
        {"frmText", "Text entry", [&] { return Open<frmText>(prepare); }, true, true},
        {"frmGraphic", "Graphic entry", [&] { return Open<frmGraphic>(prepare); }, true, true},
        {"frmHighlights", "Highlight entry", [&] { return Open<frmHighlights>(prepare); }, true,
         true},
        {"frmPreview", "Preview", [&] { return Open<frmPreview>(prepare); }, false},
        {"frmSetupMirror", "Mirror setup",
         [&] { return OpenModal<frmSetupMirror>(Open<frmScales>(prepare)); }, true, false, false},
    };
    for (const Case& c : cases) {
        for (const std::string& path : {std::string(), work + "/Meter.TVX"}) {
            SCOPED_TRACE(std::string(c.name) + " on \"" + path + "\"");
            StartApp();
            app->app().DesignPath = path;
            // The centre is zeroed before opening. For the face-beside screens, the check below
            // then shows that the opening itself set the centre.
            app->view().FaceCenterX = 0;
            DesignScreen* screen = c.open();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->objectName().toStdString(), c.name);
            // With a path, the caption is, for example, "Tavix - Plate design - " followed by the
            // work folder's Meter.TVX; with an empty path, it ends at the title.
            EXPECT_EQ(screen->windowTitle().toStdString(),
                      "Tavix - " + std::string(c.title) + (path.empty() ? "" : " - " + path));
            if (c.heading) {
                ASSERT_NE(screen->lblHeading, nullptr);
                EXPECT_EQ(screen->lblHeading->Text(), c.title);
                // The heading spans the screen's width, 900 units down, below the 600-unit command
                // row.
                EXPECT_EQ(screen->PlaceOf(screen->lblHeading), QRectF(15, 900, 11900, 600));
            } else {
                EXPECT_EQ(screen->lblHeading, nullptr);
            }
            // Everything was drawn before the screen was shown.
            EXPECT_GT(screen->Drawings(), 0);
            if (c.faceBeside) {
                EXPECT_FLOAT_EQ(app->view().FaceCenterX, kDesignFaceCenterX);
                EXPECT_FLOAT_EQ(app->view().FaceCenterY, kDesignFaceCenterY);
                EXPECT_EQ(screen->Texts().WorkTextString[2], "VOLTS");
                EXPECT_FLOAT_EQ(screen->Texts().WorkLeftToText[2], 12);
                // The count of 1 matches the single text that prepare filled in.
                EXPECT_EQ(screen->Texts().WorkTextCount, 1);
                EXPECT_FLOAT_EQ(screen->RenderState().FontSizeCopy, 9);
                EXPECT_FLOAT_EQ(screen->RenderState().LabelSpacingCopy, 2.5f);
            }
            EXPECT_EQ(screen->cmdSave != nullptr, c.row);
            // Only the mirror setup lacks a row, so it skips the save check.
            if (!c.row) continue;
            // A save names the file written.
            const std::string target = work + "/Saved.TVX";
            // The scripted dialog answers the next save with target, so even a screen opened
            // without a path must then name target in its caption.
            dialogs.saveAnswers.push_back(target);
            Click(screen->cmdSave);
            EXPECT_EQ(screen->windowTitle().toStdString(),
                      "Tavix - " + std::string(c.title) + " - " + target);
        }
    }
}

}  // namespace
}  // namespace tavix::screens_test
