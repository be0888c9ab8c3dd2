// The calibration test square on a recording page: its page values, the
// portrait page, and the failure result.
#include <gtest/gtest.h>

#include "preview/core/test_square.h"
#include "render/recording_page.h"

namespace tavix {
namespace {

using Kind = PageOp::Kind;

TEST(TestSquare, SidesOfOneHundredMillimetresTimesTheFactors) {
    struct Case {
        PrinterCalibration factors;
        float halfX;  // 100 x factor x 28.289 page units
        float halfY;
        // The calibration as PrintTestSquare leaves it; a zero factor comes back as 1.
        PrinterCalibration stored;
    };
    const Case cases[] = {
        {{1.0f, 1.0f}, 2828.9f, 2828.9f, {1.0f, 1.0f}},
        {{1.1f, 0.9f}, 3111.79f, 2546.01f, {1.1f, 0.9f}},
        {{0.0f, 1.25f}, 2828.9f, 3536.125f, {1.0f, 1.25f}},  // 0 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factors.CalibrationFactorX);
        // A copy, because PrintTestSquare takes the calibration by reference and writes the stored
        // factors into it.
        PrinterCalibration calibration = c.factors;
        RecordingPage page;
        const TestSquareResult result = PrintTestSquare(page, calibration, 0);
        ASSERT_TRUE(result.ok);
        EXPECT_TRUE(result.message.empty());
        EXPECT_EQ(calibration, c.stored);

        const auto scales = page.OpsOf(Kind::kUserScale);
        ASSERT_EQ(scales.size(), 1u);
        EXPECT_EQ(scales[0].x1, 11500);
        EXPECT_EQ(scales[0].y1, 15200);
        EXPECT_EQ(scales[0].x2, 0);
        EXPECT_EQ(scales[0].y2, -1000);  // page y -1000 is the top of the printable area

        const auto boxes = page.OpsOf(Kind::kBox);
        ASSERT_EQ(boxes.size(), 1u);
        // The box is centred on (6000, 4000): with factor 1.1, x1 = 6000 - 3111.79 = 2888.21 and
        // x2 = 9111.79.
        EXPECT_NEAR(boxes[0].x1, 6000 - c.halfX, 0.01f);
        EXPECT_NEAR(boxes[0].y1, 4000 - c.halfY, 0.01f);
        EXPECT_NEAR(boxes[0].x2, 6000 + c.halfX, 0.01f);
        EXPECT_NEAR(boxes[0].y2, 4000 + c.halfY, 0.01f);
        EXPECT_EQ(boxes[0].pen, 5);
        EXPECT_EQ(boxes[0].color, 0);
        // Each case has a fresh page, so exactly one document ended means this printout ended its
        // own.
        EXPECT_EQ(page.DocumentsEnded(), 1);
    }
}

TEST(TestSquare, PrintedInPortraitWhateverTheLastPrintoutLeft) {
    PrinterCalibration calibration{1, 1};
    RecordingPage page;
    // PrintTestSquare must set portrait itself, before the document begins, and not keep what the
    // page had.
    page.SetOrientation(PageOrientation::Landscape);  // a wide plate was printed before
    ASSERT_TRUE(PrintTestSquare(page, calibration, 0).ok);
    const auto begins = page.OpsOf(Kind::kBegin);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].orientation, PageOrientation::Portrait);
    // The square is drawn in portrait, and the page stays portrait afterwards.
    EXPECT_EQ(page.OpsOf(Kind::kBox)[0].orientation, PageOrientation::Portrait);
    EXPECT_EQ(page.Orientation(), PageOrientation::Portrait);
}

TEST(TestSquare, APrinterProblemIsReportedAndChangesNothing) {
    struct Case {
        bool refuse;  // cannot begin, else stops at the square
        std::int16_t messages;
        // Expected warning sound: none when no messages are passed and the printer refuses,
        // otherwise on.
        bool sound;
    };
    const Case cases[] = {{true, 0, false}, {true, 1, true}, {false, 2, true}};
    for (const Case& c : cases) {
        PrinterCalibration calibration{0.0f, 1.1f};
        RecordingPage page;
        if (c.refuse) {
            page.RefuseToBegin();
        } else {
            // Fails at the first drawing step, the square, after the document has begun.
            page.FailAtDrawing(1);
        }
        const TestSquareResult result = PrintTestSquare(page, calibration, c.messages);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, "We had a problem driving the printer.");
        EXPECT_TRUE(result.beep);
        EXPECT_EQ(result.playWarningSound, c.sound);
        // A failure leaves the calibration as passed, even the zero X factor that a success would
        // store as 1.
        EXPECT_EQ(calibration, (PrinterCalibration{0.0f, 1.1f}));
        EXPECT_TRUE(page.OpsOf(Kind::kBox).empty());

        // The next attempt on a printer that works prints.
        page.RefuseToBegin(false);
        // The same page with refusing switched off must print: a failed attempt leaves nothing
        // that blocks the next.
        EXPECT_TRUE(PrintTestSquare(page, calibration, c.messages).ok);
    }
}

}  // namespace
}  // namespace tavix
