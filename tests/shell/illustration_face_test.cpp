// The illustrations of the picture pages and the special-scale menu stand
// their labels clear of the ticmarks, whatever type size and label spacing a
// picture asks for: a table of the pictures' own styles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/recording_surface.h"
#include "shell/illustration_face.h"
#include "support/drawn_labels.h"

namespace tavix {
namespace {

TEST(IllustrationFace, LabelsStandClearOfTheTicmarks) {
    struct Style {
        const char* picture;
        float fontSize;
        float labelSpacing;
        float majorTicmarkLength;
    };
    const Style styles[] = {
        {"the plain face", 10, 3, 4},
        {"the exponent picture", 8, 4, 4},
        {"the plate screen's pictures", 13, 5, 4.5f},
        {"a type larger than the spacing", 16, 2, 6},
    };
    for (const Style& style : styles) {
        SCOPED_TRACE(style.picture);
        std::unique_ptr<ProgramState> state = MakePlainFace();
        state->design.style.FontSize = style.fontSize;
        state->design.style.LabelSpacing = style.labelSpacing;
        state->design.style.MajorTicmarkLength = style.majorTicmarkLength;
        RecordingSurface surface;
        DrawIllustrationOn(surface, *state, {.size = QSize(1600, 1200)});
        const Drawn drawn = DrawnParts(surface.Ops());
        ASSERT_FALSE(drawn.labels.empty());
        ASSERT_FALSE(drawn.ticks.empty());
        ExpectLabelsClearOfTicks(drawn);
    }
}

}  // namespace
}  // namespace tavix
