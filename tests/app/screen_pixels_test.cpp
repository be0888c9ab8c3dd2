// Every screen that shows a face or a sample shows, once opened, the pixels
// a fresh surface gets from one drawing of the same state: the Qt surface
// keeps the drawings before (it repaints only from where a drawing departs
// from the last), and none of them may ever show. Here the screens draw on
// their real Qt surfaces, not on the recording surface of the other tests.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <string>

#include "app/frm_opening.h"
#include "correction/frm_correction_entry.h"
#include "correction/frm_correction_show.h"
#include "platform/qt_surface.h"
#include "screens/decor/frm_graphic.h"
#include "screens/decor/frm_highlights.h"
#include "screens/decor/frm_setup_mirror.h"
#include "screens/decor/frm_text.h"
#include "screens/plate/frm_plate.h"
#include "screens/scales/frm_scales.h"
#include "screens/scales/frm_select_tics.h"
#include "special/frm_setup_menu.h"
#include "special/frm_setup_preview.h"
#include "special/frm_setup_smeter.h"
#include "special/frm_setup_vswr.h"
#include "support/screen_test.h"
#include "wizard/frm_wizard.h"
#include "wizard/frm_wizard_part2.h"

namespace tavix::screens_test {
namespace {

// Each test walks a path through the screens and, after every step that changes what a screen
// shows, checks each of that screen's picture boxes against a fresh redraw of the same state.
class ScreenPixels : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Called after the base set-up, so the screens have already drawn before a test body
        // clicks or checks anything.
        DrawOnScreens();
    }

    // Each picture box of the screen shows what a fresh surface of its size
    // shows after the screen drew its state on it once.
    void ExpectFreshPixels(Screen* screen, const std::string& when) {
        ASSERT_NE(screen, nullptr) << when;
        // A screen can own several picture boxes, and every one is checked; a screen with none
        // fails, since nothing would be compared.
        const QList<SurfaceWidget*> boxes = screen->findChildren<SurfaceWidget*>();
        ASSERT_FALSE(boxes.isEmpty()) << when;
        for (SurfaceWidget* box : boxes) {
            SCOPED_TRACE(screen->objectName().toStdString() + " " +
                         box->objectName().toStdString() + ", " + when);
            QtSurface& surface = box->Surface();
            // A deep copy is taken because the box's own image must stay as it was shown while the
            // second drawing runs.
            const QImage shown = surface.Image().copy();
            // The screen draws again, as at a new size, on a new surface.
            QtSurface fresh(surface.PixelSize(), app->pictures());
            // The background is set before the resize so that the fresh surface is filled with the
            // same colour the real one started from.
            fresh.SetBackground(surface.Background());
            fresh.Resize(surface.PixelSize());  // filled with it
            // While this override holds, every surface the screen asks for is the fresh one,
            // whatever name it passes.
            app->SetSurfaceOverride([&](const std::string&) -> Surface* { return &fresh; });
            // The resize signal makes the screen treat the box as new, so it draws its whole state
            // instead of only what changed since the last drawing.
            emit box->Resized();
            DrawOnScreens();
            const QImage& drawn = fresh.Image();
            // A size mismatch would make the pixel loop read outside one image, so this box stops
            // here.
            ASSERT_EQ(shown.size(), drawn.size());
            int differing = 0;
            // A default QRect is null, and uniting it with a pixel's rectangle gives that
            // rectangle. The union therefore grows into the bounding box of all differing pixels.
            QRect where;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    // Whole QRgb values are compared, alpha included, so a change in any channel
                    // counts.
                    if (shown.pixel(x, y) == drawn.pixel(x, y)) continue;
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
            }
            // The bounding box is reported, not each pixel. Differences at (3, 4) and (10, 2) are
            // reported as (3, 2) to (10, 4).
            EXPECT_EQ(differing, 0) << "pixels differ in (" << where.x() << ", " << where.y()
                                    << ") to (" << where.right() << ", " << where.bottom() << ")";
        }
    }

    template <class T>
    T* Find() const {
        return app->Find<T>();
    }
};

// Each check follows one user step, so a failure shows which step left stale pixels behind.
TEST_F(ScreenPixels, ThePlateScreenOpensOnACleanSample) {
    // The road of the fault: a design retrieved, then Plate.
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    ExpectFreshPixels(preview, "retrieved");
    Click(preview->cmdPlate);
    Settle();
    frmPlate* plate = Find<frmPlate>();
    ExpectFreshPixels(plate, "opened");
    Click(plate->cmdPlateWidth);
    ExpectFreshPixels(plate, "after the plate width's H");
    Click(plate->cmdPointerDeflection);
    Click(plate->cmdFontSize);
    ExpectFreshPixels(plate, "after two more H buttons");
    Type(plate->txtPlateWidth, "70");
    ExpectFreshPixels(plate, "after a typed width");
}

TEST_F(ScreenPixels, TheDesignScreensOpenOnTheirFaceAlone) {
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    // Takes a pointer to a button member so that one helper can press the same row button on any
    // screen that derives from RowButtonNames.
    const auto go = [&](Screen* from, CommandButton* RowButtonNames::*button) {
        auto* names = dynamic_cast<RowButtonNames*>(from);
        ASSERT_NE(names, nullptr);
        Click(names->*button);
        Settle();
    };
    go(preview, &RowButtonNames::cmdScales);
    frmScales* scales = Find<frmScales>();
    ExpectFreshPixels(scales, "opened");
    Type(scales->txtBottomToScaleCeiling, "28");
    ExpectFreshPixels(scales, "after a typed ceiling");

    Click(scales->cmdSelectTics);
    Settle();
    ExpectFreshPixels(Find<frmSelectTics>(), "opened");
    Click(Find<frmSelectTics>()->cmdExit);
    Settle();

    // The scales screen is looked up again after the tics screen closes, instead of reusing the
    // pointer taken before it opened.
    scales = Find<frmScales>();
    Click(scales->cmdMirror);
    Settle();
    ExpectFreshPixels(Find<frmSetupMirror>(), "opened");
    Click(Find<frmSetupMirror>()->cmdIgnoreAndReturn);
    Settle();

    go(Find<frmScales>(), &RowButtonNames::cmdText);
    ExpectFreshPixels(Find<frmText>(), "opened");
    go(Find<frmText>(), &RowButtonNames::cmdGraphic);
    ExpectFreshPixels(Find<frmGraphic>(), "opened");
    go(Find<frmGraphic>(), &RowButtonNames::cmdHighlights);
    ExpectFreshPixels(Find<frmHighlights>(), "opened");
    go(Find<frmHighlights>(), &RowButtonNames::cmdPreview);
    // The row ends back on the preview, which is checked a second time after the other design
    // screens have drawn.
    ExpectFreshPixels(Find<frmPreview>(), "opened again");
}

TEST_F(ScreenPixels, TheSetupScreensAndTheirPreviewOpenClean) {
    frmScales* scales = OpenFile<frmScales>(CopyFixture("Meter.TVX"));
    Click(scales->cmddBsetup);
    Settle();
    frmSetupMenu* menu = Find<frmSetupMenu>();
    ASSERT_NE(menu, nullptr);
    Click(menu->cmdSmeter);
    Settle();
    frmSetupSmeter* smeter = Find<frmSetupSmeter>();
    ASSERT_NE(smeter, nullptr);
    // Choosing an S-meter type opens the set-up preview, which is checked before it is closed.
    Click(smeter->Option1);
    Settle();
    ExpectFreshPixels(Find<frmSetupPreview>(), "S-meter, opened");
    Click(Find<frmSetupPreview>()->cmdExit);
    Settle();
    // Back on the S-meter screen after the preview closes, that screen's own picture is checked.
    ExpectFreshPixels(smeter, "S-meter type chosen");
    Click(smeter->Option3);
    Settle();
    Click(Find<frmSetupPreview>()->cmdExit);
    Settle();
    ExpectFreshPixels(smeter, "another S-meter type");
    Click(smeter->cmdIgnore);
    Settle();

    Click(Find<frmScales>()->cmddBsetup);
    Settle();
    Click(Find<frmSetupMenu>()->cmdVSWR);
    Settle();
    frmSetupVSWR* vswr = Find<frmSetupVSWR>();
    ASSERT_NE(vswr, nullptr);
    // The VSWR choices keep the same screen open, so the checks run on it without looking it up
    // again.
    Click(vswr->Option1);
    ExpectFreshPixels(vswr, "VSWR step chosen");
    Click(vswr->Option3);
    Click(vswr->Option2);
    ExpectFreshPixels(vswr, "two more VSWR steps");
}

TEST_F(ScreenPixels, TheCorrectionScreensOpenClean) {
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    // The correction entry is opened modally over the retrieved preview, and its table screen is
    // then checked in turn.
    auto* entry = OpenModal<frmCorrectionEntry>(preview);
    ExpectFreshPixels(entry, "opened");
    Click(entry->cmdShowTable);
    ExpectFreshPixels(Find<frmCorrectionShow>(), "opened");
}

TEST_F(ScreenPixels, TheOpeningAndTheWizardOpenClean) {
    // The opening screen is shown directly rather than reached by clicking through other screens.
    frmOpening* opening = app->Show<frmOpening>();
    ExpectFreshPixels(opening, "opened");
    Click(opening->cmdWizard);
    Settle();
    frmWizard* wizard = Find<frmWizard>();
    ExpectFreshPixels(wizard, "opened");
    Click(wizard->cmdAccept);
    Settle();
    frmWizardPart2* part2 = Find<frmWizardPart2>();
    ExpectFreshPixels(part2, "opened");
}

}  // namespace
}  // namespace tavix::screens_test
