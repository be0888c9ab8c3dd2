// The controls of a screen stand above its face: a face larger than its
// place runs under them, never over them. Each screen that shows the face
// beside its controls is opened twice on real widgets, once on a plain face
// and once on one far larger than its place, and every control in view
// shows the same pixels both times. On the ticmark selection screen the edit
// row and the list stand clear of the largest face the screen draws.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include <functional>
#include <string>
#include <vector>

#include "platform/qt_surface.h"
#include "preview/core/preview_rules.h"
#include "screens/decor/frm_graphic.h"
#include "screens/decor/frm_highlights.h"
#include "screens/decor/frm_setup_mirror.h"
#include "screens/decor/frm_text.h"
#include "screens/scales/frm_scales.h"
#include "screens/scales/frm_select_tics.h"
#include "special/frm_setup_vswr.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

using Prepare = std::function<void(Design&)>;

const std::vector<QSize>& Sizes() {
    static const std::vector<QSize> sizes = {QSize(800, 600), QSize(1920, 1080)};
    return sizes;
}

std::string Where(const QString& screen, QSize size) {
    return screen.toStdString() + " at " + std::to_string(size.width()) + " x " +
           std::to_string(size.height());
}

// The plain face: a 70 by 50 mm plate at its own proportions, the font size
// 20 points.
void PlainFace(Design& d) {
    d.plate.PlateWidth = 70;
    d.plate.PlateHeight = 50;
    d.AspectRatio = 1;
    d.style.FontSize = 20;
}

// The same face with free texts 2 to 10 far wider than the plate: "TAVIX
// TEST METER" at 1.5 times 20 points, some 99 mm, from 14 mm below the plate
// to 58 mm above its bottom, every other one running off to the right and
// the others off to the left. Text 1, the one the text screen opens on, is
// left as it was, so that the screen's boxes show the same in both.
void WideTexts(Design& d) {
    PlainFace(d);
    for (int k = 2; k <= kUsedTexts; ++k) {
        const float left = k % 2 == 0 ? 30.0f : -50.0f;
        const float bottom = -14.0f + 9.0f * static_cast<float>(k - 2);
        d.texts[k] = {"TAVIX TEST METER", left, bottom, 1.5f, 0, "Arial"};
    }
    d.NumberOfTexts = kUsedTexts;
}

// The largest face the scales-only drawings make: a square plate at the
// largest aspect ratio the program gives.
void SquarePlate(Design& d) {
    PlainFace(d);
    d.plate.PlateHeight = d.plate.PlateWidth;
    d.AspectRatio = kMaxAspectRatio;
}

// The controls of a window: its own widgets and those in its frames, not the
// parts a control is made of nor the face under them.
std::vector<QWidget*> ControlsInView(QWidget* window) {
    const auto onWindowOrInFrame = [&](const QWidget* w) {
        for (const QWidget* up = w->parentWidget(); up != window; up = up->parentWidget()) {
            if (up == nullptr || qobject_cast<const Frame*>(up) == nullptr) return false;
        }
        return true;
    };
    std::vector<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(window)) continue;
        if (qobject_cast<SurfaceWidget*>(w) != nullptr) continue;
        if (onWindowOrInFrame(w)) controls.push_back(w);
    }
    return controls;
}

// The pixels of the window that are the control's own: all of its place;
// a frame without a border has none (its controls count); a label without
// a background or a border is only its letters, a pixel around each
// included (a face may show beside the words of a transparent label).
std::vector<QPoint> OwnPixels(QWidget* control, QWidget* window) {
    std::vector<QPoint> pixels;
    const QPoint origin = control->mapTo(window, QPoint(0, 0));
    if (const auto* frame = qobject_cast<const Frame*>(control);
        frame != nullptr && !frame->Border()) {
        return pixels;
    }
    const auto* label = qobject_cast<const QLabel*>(control);
    if (label == nullptr || label->autoFillBackground() || label->frameShape() != QFrame::NoFrame) {
        for (int y = 0; y < control->height(); ++y) {
            for (int x = 0; x < control->width(); ++x) pixels.push_back(origin + QPoint(x, y));
        }
        return pixels;
    }
    // The label alone, on nothing.
    QImage letters(control->size(), QImage::Format_ARGB32_Premultiplied);
    letters.fill(Qt::transparent);
    control->render(&letters, QPoint(), QRegion(), QWidget::DrawChildren);
    const auto inked = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p(x + dx, y + dy);
                if (letters.rect().contains(p) && qAlpha(letters.pixel(p)) > 0) return true;
            }
        }
        return false;
    };
    for (int y = 0; y < letters.height(); ++y) {
        for (int x = 0; x < letters.width(); ++x) {
            if (inked(x, y)) pixels.push_back(origin + QPoint(x, y));
        }
    }
    return pixels;
}

// One screen and the road to it; `open` shows it on the design as
// `prepare` leaves it. The larger face runs under some of the controls,
// unless they stand clear of it.
struct ScreenCase {
    const char* name;
    std::function<Screen*(const Prepare&)> open;
    Prepare oversized;
    bool standClear = false;
};

class FaceUnderControls : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        DrawOnScreens();
    }

    // What the screen's face shows, placed as in the window.
    static QImage FaceOf(Screen* screen) {
        auto* face = screen->findChild<SurfaceWidget*>();
        EXPECT_NE(face, nullptr) << screen->objectName().toStdString();
        if (face == nullptr) return {};
        EXPECT_EQ(face->geometry(), screen->rect()) << screen->objectName().toStdString();
        return face->Surface().Image().copy();
    }

    // A new run of the program, drawing on the screens.
    void Restart() {
        StartApp();
        DrawOnScreens();
    }

    static void Resize(Screen* screen, QSize size) {
        screen->setWindowState(Qt::WindowNoState);
        screen->setGeometry(QRect(QPoint(0, 0), size));
        QCoreApplication::processEvents();
        screen->LayOutForDisplay();
        QCoreApplication::processEvents();
    }

    // The screen reached through the scale screen's button, the way the
    // user goes, with a labelled row of the list open for editing and a
    // choice made: the whole edit row and Accept in view.
    frmSelectTics* OpenSelectTics(const Prepare& prepare) {
        frmScales* scales = Open<frmScales>(prepare);
        Click(scales->cmdSelectTics);
        Settle();
        auto* tics = app->Find<frmSelectTics>();
        EXPECT_NE(tics, nullptr);
        if (tics == nullptr) return nullptr;
        tics->lstTicsData->ClickRow(tics->lstTicsData->Count() - 1);
        EXPECT_TRUE(tics->optLabelNo->isVisibleTo(tics));
        Click(tics->optTicNo);
        return tics;
    }

    std::vector<ScreenCase> Cases() {
        return {
            {"scale", [this](const Prepare& p) { return Open<frmScales>(p); }, WideTexts},
            {"text", [this](const Prepare& p) { return Open<frmText>(p); }, WideTexts},
            {"graphic", [this](const Prepare& p) { return Open<frmGraphic>(p); }, WideTexts},
            {"highlight", [this](const Prepare& p) { return Open<frmHighlights>(p); }, WideTexts},
            {"preview", [this](const Prepare& p) { return Open<frmPreview>(p); }, WideTexts},
            {"mirror",
             [this](const Prepare& p) -> Screen* {
                 return OpenModal<frmSetupMirror>(Open<frmScales>(p));
             },
             SquarePlate},
            {"Select tics", [this](const Prepare& p) { return OpenSelectTics(p); }, SquarePlate,
             true},
            {"VSWR set-up",
             [this](const Prepare& p) -> Screen* {
                 frmSetupVSWR* vswr = Open<frmSetupVSWR>(p);
                 Click(vswr->Option1);  // the face comes with a choice
                 return vswr;
             },
             SquarePlate},
        };
    }
};

TEST_F(FaceUnderControls, AFaceLargerThanItsPlaceLeavesEveryControlWhole) {
    std::vector<std::string> faults;
    for (const ScreenCase& c : Cases()) {
        for (const QSize size : Sizes()) {
            Restart();
            Screen* plain = c.open(PlainFace);
            ASSERT_NE(plain, nullptr) << c.name;
            Resize(plain, size);
            const QImage before = plain->grab().toImage();
            const QImage plainFace = FaceOf(plain);

            Restart();
            Screen* large = c.open(c.oversized);
            ASSERT_NE(large, nullptr) << c.name;
            Resize(large, size);
            const QImage after = large->grab().toImage();
            ASSERT_EQ(before.size(), after.size()) << c.name;
            const QImage largeFace = FaceOf(large);
            ASSERT_EQ(plainFace.size(), largeFace.size()) << c.name;

            int runUnder = 0;
            for (QWidget* control : ControlsInView(large)) {
                // Whether the larger face is drawn where the control stands.
                const QRect place(control->mapTo(large, QPoint(0, 0)), control->size());
                if (plainFace.copy(place) != largeFace.copy(place)) ++runUnder;
                int changed = 0;
                QRect where;
                for (const QPoint& p : OwnPixels(control, large)) {
                    if (!after.rect().contains(p) || before.pixel(p) == after.pixel(p)) continue;
                    ++changed;
                    where |= QRect(p, QSize(1, 1));
                }
                if (changed == 0) continue;
                faults.push_back(Where(large->objectName(), size) + ": the face shows on " +
                                 control->objectName().toStdString() + ", " +
                                 std::to_string(changed) + " pixels in (" +
                                 std::to_string(where.left()) + ", " + std::to_string(where.top()) +
                                 ") to (" + std::to_string(where.right()) + ", " +
                                 std::to_string(where.bottom()) + ")");
            }
            if (!c.standClear) {
                EXPECT_GT(runUnder, 0) << Where(large->objectName(), size)
                                       << ": the larger face runs under no control";
            }
        }
    }
    std::string report;
    for (const std::string& fault : faults) report += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " controls the face shows on:\n" << report;
}

TEST_F(FaceUnderControls, TheSelectionListAndEditRowStandClearOfASquarePlate) {
    frmSelectTics* tics = OpenSelectTics(SquarePlate);
    ASSERT_NE(tics, nullptr);
    auto* face = tics->findChild<SurfaceWidget*>();
    ASSERT_NE(face, nullptr);
    const std::vector<QWidget*> clear = {
        tics->lstTicsData, tics->Label0,     tics->Label1,   tics->lblData1,  tics->lblData2,
        tics->lblData3,    tics->lblData4,   tics->lblData5, tics->optTicYes, tics->optTicNo,
        tics->optLabelYes, tics->optLabelNo, tics->cmdAccept};
    std::vector<std::string> faults;
    for (const QSize size : Sizes()) {
        Resize(tics, size);
        const QImage drawn = face->Surface().Image();
        const QRgb ground = ColorOf(tics->Background()).rgb();
        for (QWidget* control : clear) {
            EXPECT_TRUE(control->isVisibleTo(tics)) << control->objectName().toStdString();
            const QRect place(face->mapFrom(tics, control->mapTo(tics, QPoint(0, 0))),
                              control->size());
            int drawnOn = 0;
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (int x = place.left(); x <= place.right(); ++x) {
                    if (drawn.valid(x, y) && drawn.pixel(x, y) != ground) ++drawnOn;
                }
            }
            if (drawnOn > 0) {
                faults.push_back(Where(tics->objectName(), size) + ": the face is drawn under " +
                                 control->objectName().toStdString() + ", " +
                                 std::to_string(drawnOn) + " pixels");
            }
        }
    }
    std::string report;
    for (const std::string& fault : faults) report += fault + "\n";
    EXPECT_TRUE(faults.empty()) << report;
}

}  // namespace
}  // namespace tavix::screens_test
