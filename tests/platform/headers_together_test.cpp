// A screen file may need the face geometry and the toolkit's controls at
// once: the geometry's frame and the frame control are different names.
#include <gtest/gtest.h>
#include <type_traits>
#include "model/design.h"
#include "platform/controls.h"
#include "render/geometry.h"

namespace tavix {
namespace {

TEST(HeadersTogether, TheFaceFrameAndTheFrameControlAreDifferentTypes) {
    static_assert(!std::is_same_v<FaceFrame, Frame>);
    static_assert(std::is_base_of_v<QGroupBox, Frame>);
    PlateSpec plate;
    plate.PlateWidth = 80;
    plate.PlateHeight = 60;
    const FaceFrame frame = MillimetreFrame(plate);
    EXPECT_EQ(frame.ux, 1);
    EXPECT_EQ(frame.plateWidth, 80);
}

}  // namespace
}  // namespace tavix
