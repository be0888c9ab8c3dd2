// The pictures of the special-scale menu: each sample face's labels stand
// clear of its ticmarks, and stay large enough to read in the menu's picture
// boxes at 800 x 600. Drawn on the recording surface, whose text metrics
// (0.6 of the size a character, 1.15 of it a line) are no narrower than the
// screens' fonts.
#include <gtest/gtest.h>

#include <QLineF>
#include <QRectF>

#include <string>
#include <vector>

#include "render/recording_surface.h"
#include "shell/illustration_face.h"
#include "special/special_pictures.h"

namespace tavix {
namespace {

struct Drawn {
    std::vector<std::pair<std::string, QRectF>> labels;
    std::vector<std::pair<QLineF, float>> ticks;  // the segment and its half width
};

Drawn DrawnParts(const std::vector<RecordedOp>& ops) {
    Drawn drawn;
    for (const RecordedOp& op : ops) {
        if (op.kind == OpKind::Print && op.stage == "labels") {
            const float size = op.font.size * kLayoutUnitsPerPoint;
            const float width = 0.6f * size * op.font.stretch * static_cast<float>(op.text.size());
            drawn.labels.push_back({op.text, QRectF(op.x1, op.y1, width, 1.15f * size)});
        } else if (op.kind == OpKind::Line && op.stage == "ticmarks") {
            drawn.ticks.push_back(
                {QLineF(op.x1, op.y1, op.x2, op.y2), op.lineWidth * kLayoutUnitsPerPixel / 2});
        }
    }
    return drawn;
}

// Whether the segment, as wide as it is drawn, touches the box.
bool Touches(const QLineF& line, float halfWidth, const QRectF& box) {
    const QRectF grown = box.adjusted(-halfWidth, -halfWidth, halfWidth, halfWidth);
    for (int i = 0; i <= 100; ++i) {
        if (grown.contains(line.pointAt(i / 100.0))) return true;
    }
    return false;
}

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
        for (const auto& [text, box] : drawn.labels) {
            for (const auto& [tick, halfWidth] : drawn.ticks) {
                EXPECT_FALSE(Touches(tick, halfWidth, box))
                    << "\"" << text << "\" at (" << box.x() << ", " << box.y()
                    << ") is struck by the tick from (" << tick.x1() << ", " << tick.y1()
                    << ") to (" << tick.x2() << ", " << tick.y2() << ")";
            }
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
