// The control builder: controls made from a form table with the screen's
// default look, the kind's look and their own overrides; rows in a loop;
// controls in a frame placed from the frame's corner.
#include <gtest/gtest.h>

#include <QTest>

#include <array>
#include <vector>

#include "model/design.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/screen.h"

namespace tavix {
namespace {

constexpr std::int32_t kButton = Rgb(128, 255, 255);

// A screen of 800 x 600 pixels: 15 layout units to the pixel across and
// down, and "SH times 0.0008" = 7.2 points = 9.6 pixels, 10 when rounded.
class Builder : public ::testing::Test {
  protected:
    void SetUp() override {
        screen.resize(800, 600);
        screen.SetLook({.font = ScreenFont::Sh(0.0008f, "Arial", true)});
        screen.SetLook<CommandButton>({.back = kButton});
    }
    Screen screen;
};

TEST_F(Builder, PlacesControlsWithTheDefaultLookAndTheirOverrides) {
    auto* print =
        screen.Add<CommandButton>("cmdPrint", "Print a test square", {3000, 2500, 2000, 300});
    auto* exit = screen.Add<CommandButton>("cmdExit", "Exit", {3000, 7000, 2000, 300},
                                           {.back = Rgb(0, 192, 192), .tip = "Leave"});
    auto* heading = screen.Add<Label>(
        "lblHeading", "Printer calibration", {30, 1000, 11900, 600},
        {.font = ScreenFont::Sh(0.002f, "Arial", true), .fore = kBlue, .align = Qt::AlignCenter});
    auto* box = screen.Add<TextBox>("txtWidth", "", {4800, 4000, 700, 300},
                                    {.align = Qt::AlignCenter, .border = false});

    EXPECT_EQ(print->objectName(), QStringLiteral("cmdPrint"));
    EXPECT_EQ(print->text(), QStringLiteral("Print a test square"));
    EXPECT_EQ(screen.PlaceOf(print), QRectF(3000, 2500, 2000, 300));
    EXPECT_EQ(print->geometry(), QRect(200, 167, 133, 20));
    // The screen's font for every kind, the kind's colour for the buttons.
    for (QWidget* w :
         {static_cast<QWidget*>(print), static_cast<QWidget*>(exit), static_cast<QWidget*>(box)}) {
        EXPECT_EQ(w->font().pixelSize(), 10) << w->objectName().toStdString();
        EXPECT_TRUE(w->font().bold()) << w->objectName().toStdString();
        EXPECT_EQ(w->font().family(), FontFamilyFor("Arial"));
    }
    EXPECT_EQ(print->BackColor(), kButton);
    EXPECT_TRUE(print->toolTip().isEmpty());
    // The overrides.
    EXPECT_EQ(exit->BackColor(), Rgb(0, 192, 192));
    EXPECT_EQ(exit->toolTip(), QStringLiteral("Leave"));
    EXPECT_EQ(heading->font().pixelSize(), 24);  // 18 points
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(heading->alignment(), Qt::AlignCenter);
    EXPECT_EQ(heading->Text(), "Printer calibration");
    EXPECT_FALSE(heading->autoFillBackground());  // labels are transparent
    EXPECT_EQ(box->alignment(), Qt::AlignCenter);
    EXPECT_FALSE(box->hasFrame());

    // Places and fonts follow the window.
    screen.show();
    screen.resize(1600, 1200);
    EXPECT_EQ(print->geometry(), QRect(400, 333, 267, 40));
    EXPECT_EQ(print->font().pixelSize(), 19);
}

TEST_F(Builder, ARowIsTheSameCallInALoop) {
    std::array<CommandButton*, 10> scales{};
    for (int i = 0; i < 10; ++i) {
        scales[i] = screen.Add<CommandButton>(Indexed("cmdScale", i + 1), QString::number(i + 1),
                                              {600.0f + 450 * i, 1400, 400, 400});
    }
    EXPECT_EQ(scales[2]->objectName(), QStringLiteral("cmdScale(3)"));
    EXPECT_EQ(scales[2]->text(), QStringLiteral("3"));
    EXPECT_EQ(screen.PlaceOf(scales[9]), QRectF(4650, 1400, 400, 400));
    EXPECT_EQ(screen.findChild<CommandButton*>(QStringLiteral("cmdScale(10)")), scales[9]);
}

// A frame's controls are placed in the same units, from the frame's corner,
// and its option buttons form a group of their own.
TEST_F(Builder, ControlsInAFrame) {
    auto* frame = screen.Add<Frame>("fraArcs", "Arcs", {9000, 4500, 1500, 1200});
    auto* yes = screen.Add<OptionButton>(frame, "optArcsYes", "Yes", {150, 300, 1200, 300});
    auto* no = screen.Add<OptionButton>(frame, "optArcsNo", "No", {150, 750, 1200, 300});
    EXPECT_EQ(frame->geometry(), QRect(600, 300, 100, 80));
    EXPECT_EQ(yes->parentWidget(), frame);
    EXPECT_EQ(yes->geometry(), QRect(10, 20, 80, 20));
    EXPECT_EQ(no->geometry(), QRect(10, 50, 80, 20));
    EXPECT_EQ(frame->title(), QStringLiteral("Arcs"));
    EXPECT_EQ(yes->font().pixelSize(), 10);
    yes->SetValue(true);
    no->SetValue(true);
    EXPECT_FALSE(yes->Value());
}

// A control placed to fill its frame fills it in pixels too, whichever way
// the frame's edges and its own are rounded at the window's size; one placed
// past the frame's edge keeps its own size, for the layout checks to see.
TEST_F(Builder, AControlAsLargeAsItsFrameIsAsLargeInPixels) {
    screen.show();
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024),
                             QSize(1920, 1080), QSize(1000, 695)}) {
        screen.resize(size);
        for (float top = 800; top < 1200; top += 15) {
            SCOPED_TRACE(std::to_string(size.height()) + " high, frame at " +
                         std::to_string(static_cast<int>(top)));
            auto* frame =
                screen.Add<Frame>("fraRow", "", {8910, top, 1900, 180}, {.border = false});
            auto* filling = screen.Add<OptionButton>(frame, "Major", "Maj", {0, 0, 1900, 180});
            auto* past = screen.Add<OptionButton>(frame, "Minor", "Min", {950, 0, 1900, 360});
            EXPECT_EQ(filling->geometry(), QRect(QPoint(0, 0), frame->size()));
            EXPECT_EQ(past->geometry(), screen.ToPixels({950, 0, 1900, 360}));
            // Placed again, larger, the frame takes its controls along.
            screen.Place(frame, {8910, top, 1900, 360});
            EXPECT_EQ(filling->geometry(), screen.ToPixels({0, 0, 1900, 180}));
            EXPECT_EQ(past->geometry().height(), frame->height());
            delete frame;
        }
    }
}

// A frame without a border draws nothing but its background, whatever its
// name (the rows of a table are named with their index, "fraPrintLabel(3)").
TEST_F(Builder, AFrameWithoutABorderDrawsNothingButItsBackground) {
    screen.resize(800, 600);
    screen.SetBackground(Rgb(255, 255, 255));
    const char* names[] = {"fraRow", "fraPrintLabel(3)", "fra Row-2"};
    std::vector<Frame*> frames;
    for (int i = 0; i < 3; ++i) {
        frames.push_back(screen.Add<Frame>(names[i], "", {3000, 3000 + 600.0f * i, 1900, 300},
                                           {.back = Rgb(255, 255, 255), .border = false}));
    }
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    for (Frame* frame : frames) {
        SCOPED_TRACE(frame->objectName().toStdString());
        ASSERT_TRUE(frame->isVisible());
        const QImage image = screen.grab(frame->geometry()).toImage();
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != QColor(Qt::white)) ++drawn;
            }
        }
        EXPECT_EQ(drawn, 0) << "of " << image.width() << " x " << image.height() << " pixels";
    }
}

// A label or a box made with a caption holds it as its text; a box's change
// handler, wired after, has not run.
TEST_F(Builder, ABoxsCaptionIsItsFirstText) {
    auto* box = screen.Add<TextBox>("txtTitle", "OHMS", {100, 100, 1000, 300});
    EXPECT_EQ(box->Text(), "OHMS");
    EXPECT_FALSE(box->EntryPending());
}

}  // namespace
}  // namespace tavix
