// The labels and ticmarks of a face drawn on the recording surface, for the
// tests of the pictures: a label's box from the surface's text metrics (0.6
// of the size a character, 1.15 of it a line, no narrower than the screens'
// fonts), a ticmark as its segment and half its drawn width.
#pragma once

#include <gtest/gtest.h>

#include <QLineF>
#include <QRectF>

#include <string>
#include <utility>
#include <vector>

#include "render/recording_surface.h"

namespace tavix {

struct Drawn {
    std::vector<std::pair<std::string, QRectF>> labels;
    std::vector<std::pair<QLineF, float>> ticks;  // the segment and its half width
};

inline Drawn DrawnParts(const std::vector<RecordedOp>& ops) {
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
inline bool Touches(const QLineF& line, float halfWidth, const QRectF& box) {
    const QRectF grown = box.adjusted(-halfWidth, -halfWidth, halfWidth, halfWidth);
    for (int i = 0; i <= 100; ++i) {
        if (grown.contains(line.pointAt(i / 100.0))) return true;
    }
    return false;
}

// Fails for every label a ticmark strikes, naming both.
inline void ExpectLabelsClearOfTicks(const Drawn& drawn) {
    for (const auto& [text, box] : drawn.labels) {
        for (const auto& [tick, halfWidth] : drawn.ticks) {
            EXPECT_FALSE(Touches(tick, halfWidth, box))
                << "\"" << text << "\" at (" << box.x() << ", " << box.y()
                << ") is struck by the tick from (" << tick.x1() << ", " << tick.y1() << ") to ("
                << tick.x2() << ", " << tick.y2() << ")";
        }
    }
}

}  // namespace tavix
