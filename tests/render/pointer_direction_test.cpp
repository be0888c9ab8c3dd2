// A direction computed once and shared by many lines must give each line the
// very mark it would get on its own: the same bits, not merely close values.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <utility>

#include "render/geometry.h"

namespace tavix {
namespace {

// Compares exact bit patterns rather than values, so -0.0 and 0.0 count as different and two
// identical NaNs count as equal.
std::uint64_t Bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// One plate-and-screen set-up to check. The cases mix both angle precisions, a nonzero plate
// style, negative and positive offsets, and non-unit aspects.
struct FrameCase {
    float offset;
    float deflection;
    std::int16_t plateStyle;
    float aspect;
    AnglePrecision precision;
};

TEST(PointerDirection, SharedDirectionGivesTheSameMarkBitForBit) {
    const FrameCase cases[] = {
        {0, 90, 0, 1, AnglePrecision::Double},      {20, 90, 0, 0.8f, AnglePrecision::Single},
        {-9, 250, 0, 1.3f, AnglePrecision::Double}, {6, 90, 1, 1, AnglePrecision::Single},
        {35, 120, 0, 1, AnglePrecision::Double},  // the offset beyond some radii
    };
    // The heights run below, at and far above the bearing height of 5. With offset 0 that puts a
    // radius of exactly 0 among them.
    const float heights[] = {-10, 0, 5, 12.5f, 40, 1e6f};
    // The fractions reach outside 0 to 1 and crowd its ends, so the shared path is checked beyond
    // the scale's range too.
    const double fractions[] = {-0.5, 0, 1e-7, 0.0002, 0.3333333, 0.5, 0.99999, 1, 1.7};
    for (const FrameCase& c : cases) {
        PlateSpec plate;
        plate.PlateWidth = 120;
        plate.PlateHeight = 80;
        plate.BottomToBearing = 5;
        plate.ActualVirtualOffset = c.offset;
        plate.PointerDeflection = c.deflection;
        plate.PlateStyle = c.plateStyle;
        const FaceFrame frame = ScreenFrame(plate, 6000, 4300, 40, c.aspect, c.precision);
        for (const double f : fractions) {
            // The direction depends only on the frame and the fraction, so it is computed once
            // here and reused for every height below.
            const PointerDirection direction = PointerDirectionAt(frame, f);
            for (const float h : heights) {
                const auto alone = ArcMarkAt(frame, h, f);
                const auto shared = ArcMarkFrom(frame, h, direction);
                // Both paths must agree on which heights have no mark before any field is
                // compared.
                ASSERT_EQ(alone.has_value(), shared.has_value()) << "h " << h;
                const float radius = ArcRadius(frame, h);
                // This check runs before the skip below, so the angle must match even where no
                // mark exists.
                EXPECT_EQ(Bits(CorrectedAngle(frame, PointerAngle(frame, f), radius)),
                          Bits(CorrectedAngleFrom(frame, direction, radius)))
                    << "f " << f << " h " << h;
                if (!alone) continue;
                // Every field must match: the angles, their cosine and sine, and the arc point.
                for (const auto& [a, b] : {std::pair{alone->A, shared->A},
                                           {alone->A2, shared->A2},
                                           {alone->cosA, shared->cosA},
                                           {alone->sinA, shared->sinA},
                                           {alone->arc.x, shared->arc.x},
                                           {alone->arc.y, shared->arc.y}}) {
                    EXPECT_EQ(Bits(a), Bits(b)) << "f " << f << " h " << h;
                }
            }
        }
    }
}

TEST(PointerDirection, UnusableRadiusHasNoMark) {
    PlateSpec plate;
    plate.PlateWidth = 120;
    plate.PlateHeight = 80;
    plate.BottomToBearing = 5;
    plate.ActualVirtualOffset = 0;
    plate.PointerDeflection = 90;
    const FaceFrame frame = ScreenFrame(plate, 6000, 4300, 40, 1);
    // The line through the virtual centre (h = b - o) has radius 0.
    EXPECT_FALSE(ArcMarkFrom(frame, 5, PointerDirectionAt(frame, 0.5)).has_value());
    const PointerDirection direction = PointerDirectionAt(frame, 0.5);
    // No correction there: A2 is A.
    EXPECT_EQ(Bits(CorrectedAngleFrom(frame, direction, 0)), Bits(direction.A));
}

}  // namespace
}  // namespace tavix
