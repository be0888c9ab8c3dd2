// The pictures of the special-scale menu: each sample face's labels stand
// clear of its ticmarks, and stay large enough to read in the menu's picture
// boxes at 800 x 600.
#include <gtest/gtest.h>

#include <QLineF>
#include <QRectF>

#include <string>
#include <vector>

#include "render/recording_surface.h"
#include "shell/illustration_face.h"
#include "special/special_pictures.h"
#include "support/drawn_labels.h"

namespace tavix {
namespace {

TEST(SpecialScalePictures, LabelsStandClearOfTheTicmarksAndCanBeRead) {
    const struct {
        SpecialScreen kind;
        const char* name;
    } pictures[] = {
        {SpecialScreen::kDecibel, "dB"},          {SpecialScreen::kSmeter, "S-meter"},
        {SpecialScreen::kVswr, "VSWR"},           {SpecialScreen::kOhmmeter, "ohmmeter"},
        {SpecialScreen::kArbitrary, "arbitrary"}, {SpecialScreen::kLog, "log"},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        std::unique_ptr<ProgramState> state = SpecialScaleFace(picture.kind);
        RecordingSurface surface;
        const SpecialPictureLayout layout = SpecialScalePictureLayout(*state);
        DrawIllustrationOn(surface, *state, layout.drawing);
        const Drawn drawn = DrawnParts(surface.Ops());
        ASSERT_FALSE(drawn.labels.empty());
        ASSERT_FALSE(drawn.ticks.empty());
        ExpectLabelsClearOfTicks(drawn);
        for (const auto& [text, box] : drawn.labels) {
            // In the menu's picture box of 200 by 120 pixels (800 x 600).
            const double pixelsPerUnit =
                std::min(200.0 / layout.crop.width(), 120.0 / layout.crop.height());
            EXPECT_GE(box.height() / 1.15 * pixelsPerUnit, 7.0) << text;
            EXPECT_TRUE(layout.crop.contains(box)) << text;
        }
    }
}

}  // namespace
}  // namespace tavix
