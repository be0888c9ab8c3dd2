// A redraw on the Qt surface paints only what departs from the drawing the
// image shows, and the renderer computes only what changed; neither may ever
// show in the pixels: after any change, the image of a screen that has drawn
// all along is the image of a fresh surface and screen drawing once.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "model/design.h"
#include "platform/qt_surface.h"
#include "render/correction.h"
#include "render/geometry.h"
#include "render/profiles.h"
#include "render/renderer.h"
#include "support/heavy_face.h"

namespace tavix {
namespace {

namespace fs = std::filesystem;

// A scratch folder with a picture whose pixels the test can change.
class PictureFile {
  public:
    PictureFile() {
        folder_ = fs::temp_directory_path() / ("qt_surface_redraw_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        path_ = (folder_ / "face.png").string();
        Write(0);
    }
    ~PictureFile() { fs::remove_all(folder_); }

    // Writes the picture afresh in one of two patterns, with a newer
    // modification time than the last.
    void Write(int pattern) {
        QImage image(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                image.setPixel(x, y,
                               pattern == 0 ? qRgb(4 * x, 5 * y, 90) : qRgb(200, 3 * x, 4 * y));
            }
        }
        ASSERT_TRUE(image.save(QString::fromStdString(path_), "PNG"));
        stamp_ += std::chrono::seconds(10);
        fs::last_write_time(path_, stamp_);
    }

    const std::string& Path() const { return path_; }

  private:
    fs::path folder_;
    std::string path_;
    fs::file_time_type stamp_ = fs::file_time_type::clock::now();
};

// A screen: its state, its render state and its surface.
struct Screen {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    TextWorkingCopy texts;
    ScreenRenderState screen;
    PictureFailures failures;
    QtSurface surface;

    RenderResult Draw(const RenderProfile& profile) {
        RenderContext context{state->design, state->view, state->app, texts, screen, failures};
        return DrawDesign(surface, profile, context);
    }
};

// The heavy face as the preview screen opens it.
void MakeFace(Screen& s, const std::string& picture) {
    MakeHeavyDesign(*s.state, picture);
    PlaceAsThePreviewOpens(*s.state);
    TakeStyleCopies(s.state->design, s.screen);
}

struct Change {
    const char* what;
    std::function<void(Screen&)> change;
};

TEST(QtSurfaceRedraw, ARedrawAfterAnyChangeIsTheImageOfAFreshScreen) {
    PictureFile picture;
    Screen kept;
    MakeFace(kept, picture.Path());
    const RenderProfile* profile = &PreviewScreenProfile();
    int repaints = 0;
    kept.surface.SetOnChange([&] { ++repaints; });

    const std::vector<Change> changes = {
        {"nothing", [](Screen&) {}},
        {"nothing, again", [](Screen&) {}},
        {"a scale's ceiling",
         [](Screen& s) { s.state->design.scales[3].BottomToScaleCeiling += 0.5f; }},
        {"the same field back",
         [](Screen& s) { s.state->design.scales[3].BottomToScaleCeiling -= 0.5f; }},
        {"a scale's colour",
         [](Screen& s) { s.state->design.scales[2].ScaleColor = Rgb(0, 150, 0); }},
        // As wide as the label it replaces: only the glyphs change.
        {"a label", [](Screen& s) { s.state->design.ComputedTics[1][50].TicLabel = "52"; }},
        {"the plate", [](Screen& s) { s.state->design.plate.BottomToBearing = 10; }},
        {"the plate's colour",
         [](Screen& s) { s.state->design.plate.PlateBackground = Rgb(250, 250, 235); }},
        {"the frame", [](Screen& s) { s.state->view.DrawingScale *= 0.95f; }},
        {"the correction curve",
         [](Screen& s) {
             MovementCorrection& c = s.state->design.correction;
             c.NumberOfCorrectionPoints = 3;
             for (int p = 1; p <= 3; ++p) {
                 c.CorrectionPairs[2 * p + 1] = p / 3.0f;
                 c.CorrectionPairs[2 * p + 2] = p / 3.0f + (p < 3 ? 0.04f : 0.0f);
             }
             RecomputeCorrectionSlopes(c);
         }},
        {"the picture file on disk", [&](Screen&) { picture.Write(1); }},
        {"the label face", [](Screen& s) { s.state->design.style.FontStyle = "Times New Roman"; }},
        {"the label size", [](Screen& s) { s.screen.FontSizeCopy += 1.5f; }},
        {"the label rotation", [](Screen& s) { s.state->design.style.LabelRotation = "B"; }},
        {"a band", [](Screen& s) { s.state->design.highlights[2].HighlightStop = 80; }},
        {"the mirror", [](Screen& s) { s.state->design.mirror.MirrorCeiling = 43; }},
        {"the overlays", [](Screen& s) { s.state->view.GridOverlay = 1; }},
        {"the precision of the angles", [&](Screen&) { profile = &ScaleScreenProfile(); }},
        {"the last scale away", [](Screen& s) { s.state->design.NumberOfScales = 9; }},
        {"nothing, once more", [](Screen&) {}},
    };
    kept.Draw(*profile);
    (void)kept.surface.Image();
    for (const Change& c : changes) {
        c.change(kept);
        repaints = 0;
        kept.Draw(*profile);
        const QImage image = kept.surface.Image();

        Screen fresh;
        *fresh.state = *kept.state;
        fresh.texts = kept.texts;
        fresh.screen.FontSizeCopy = kept.screen.FontSizeCopy;
        fresh.screen.LabelSpacingCopy = kept.screen.LabelSpacingCopy;
        fresh.Draw(*profile);
        EXPECT_EQ(image, fresh.surface.Image()) << "after a change of " << c.what;
        if (std::string(c.what).rfind("nothing", 0) == 0) {
            EXPECT_EQ(repaints, 0) << "a redraw with nothing changed painted";
        } else {
            EXPECT_GT(repaints, 0) << c.what;
        }
    }
}

// A drawing on the surface alone: a list of calls after a Clear.
struct Call {
    int kind;
    float x1, y1, x2, y2;
    int width;
    std::int32_t colour;
};

void Apply(QtSurface& s, const Call& c) {
    s.SetLineWidth(c.width);
    switch (c.kind) {
        case 0:
            s.Line(c.x1, c.y1, c.x1, c.y1, c.colour);
            break;
        case 1:
            s.Point(c.x1, c.y1, c.colour);
            break;
        case 2:
            s.FilledBox(c.x1, c.y1, c.x1 + 500, c.y1 + 300, c.colour);
            break;
        case 3: {
            const LayoutPoint corners[] = {{c.x1, c.y1}, {c.x2, c.y1}, {c.x2, c.y2}};
            s.FilledPolygon(corners, c.colour);
            break;
        }
        case 4:
            s.Circle(c.x1, c.y1, 400, c.colour);
            break;
        case 5:
            s.SetForeColor(c.colour);
            s.SelectLabelFont({-12, c.width * 3.0, c.width * 200, "Arial"});
            s.SetPrintPosition(c.x1, c.y1);
            s.Print(std::to_string(static_cast<int>(c.x2) % 97));
            s.DeselectLabelFont();
            break;
        default:
            s.Line(c.x1, c.y1, c.x2, c.y2, c.colour);
            break;
    }
}

TEST(QtSurfaceRedraw, DrawingsThatRepeatOrDepartShowWhatWasDrawn) {
    // Drawings in a row, each the one before with a few calls changed, cut
    // short or lengthened, the background changed now and then; the image
    // taken at the end or part way. Each time it is the image of a fresh
    // surface given the same calls since the last Clear.
    std::mt19937 random(20240601);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto call = [&] {
        return Call{pick(12) < 6 ? 6 : pick(6),
                    static_cast<float>(pick(12000)),
                    static_cast<float>(pick(9000)),
                    static_cast<float>(pick(12000)),
                    static_cast<float>(pick(9000)),
                    1 + pick(3),
                    Rgb(60 * pick(4), 80 * pick(3), 120 * pick(2))};
    };
    std::vector<Call> drawing;
    for (int i = 0; i < 300; ++i) drawing.push_back(call());
    QtSurface kept;
    std::int32_t background = Rgb(255, 255, 255);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // The change: none, a few calls, a shorter or a longer drawing, or
        // another background.
        switch (pick(6)) {
            case 0:
                break;
            case 1:
                for (int k = 1 + pick(3); k > 0; --k)
                    drawing[pick(static_cast<int>(drawing.size()))] = call();
                break;
            case 2: {
                // One value of one call: its width, its colour or its text.
                Call& c = drawing[pick(static_cast<int>(drawing.size()))];
                const int what = pick(3);
                if (what == 0) c.width = 1 + (c.width % 3);
                if (what == 1) c.colour ^= Rgb(40, 0, 0);
                if (what == 2) c.x2 += 1;
                break;
            }
            case 3:
                drawing.resize(drawing.size() - static_cast<std::size_t>(pick(40)));
                break;
            case 4:
                for (int k = pick(40); k > 0; --k) drawing.push_back(call());
                break;
            case 5:
                background = Rgb(255, 255, 200 + pick(50));
                break;
        }
        // Taken part way in some rounds: before the drawing has repeated all
        // of the one the image shows.
        const std::size_t partWay =
            pick(3) == 0 ? static_cast<std::size_t>(pick(static_cast<int>(drawing.size())))
                         : drawing.size();
        kept.SetBackground(background);
        kept.Clear();
        QtSurface fresh;
        fresh.SetBackground(background);
        fresh.Clear();
        for (std::size_t i = 0; i < drawing.size(); ++i) {
            if (i == partWay) {
                for (std::size_t j = 0; j < i; ++j) Apply(fresh, drawing[j]);
                ASSERT_EQ(kept.Image(), fresh.Image()) << "part way, after " << i << " calls";
                fresh.SetBackground(background);
                fresh.Clear();
            }
            Apply(kept, drawing[i]);
        }
        for (const Call& c : drawing) Apply(fresh, c);
        ASSERT_EQ(kept.Image(), fresh.Image());
    }
}

TEST(QtSurfaceRedraw, DrawingsNobodyLookedAtLeaveNothingBehind) {
    // As a screen opens: the same picture drawn over and over, each time
    // with other marks of lines at its end (or none), and the image looked
    // at only now and then. Whatever was drawn before the last drawing never
    // shows.
    const auto picture = [](QtSurface& s) {
        s.SetLineWidth(1);
        s.FilledBox(6000, 500, 11000, 4000, Rgb(250, 250, 230));
        s.Box(6000, 500, 11000, 4000, Rgb(200, 200, 190));
        s.Circle(8500, 3000, 300, Rgb(0, 0, 0));
        s.SetLineWidth(2);
        for (int t = 0; t <= 10; ++t) {
            s.Line(7000.0f + 300.0f * t, 2000, 7000.0f + 300.0f * t, 2200, Rgb(0, 0, 120));
        }
        s.SetForeColor(Rgb(0, 0, 120));
        s.SetPrintPosition(8000, 1200);
        s.Print("QWERTY");
    };
    // Marks of thin and of wide red lines; mark 0 draws nothing.
    const auto marks = [](QtSurface& s, int mark) {
        for (int i = 0; i < mark; ++i) {
            s.SetLineWidth(1 + (mark + i) % 3);
            const float x = 6200.0f + 700.0f * static_cast<float>(mark);
            s.Line(x, 600.0f + 250.0f * i, x + 900, 900.0f + 250.0f * i, Rgb(255, 0, 0));
        }
    };
    std::mt19937 random(20250301);
    QtSurface kept;
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        const int mark = static_cast<int>(random() % 7);
        kept.Clear();
        picture(kept);
        marks(kept, mark);
        if (random() % 4 != 0) continue;
        QtSurface fresh;
        fresh.Clear();
        picture(fresh);
        marks(fresh, mark);
        ASSERT_EQ(kept.Image(), fresh.Image()) << "mark " << mark;
    }
}

TEST(QtSurfaceRedraw, ADrawingTooLongToKeepIsPaintedAllTheSame) {
    // Past a limit the surface paints as the calls come and keeps nothing;
    // a drawing of a few lines drawn over and over is the drawing of the
    // lines once, and the drawings after it are compared afresh.
    const auto few = [](QtSurface& s) {
        s.SetLineWidth(1);
        s.Line(1000, 1000, 9000, 7000, Rgb(200, 0, 0));
        s.SetLineWidth(3);
        s.Line(2000, 6000, 8000, 1500, Rgb(0, 0, 200));
    };
    const auto end = [](QtSurface& s) {
        const LayoutPoint corners[] = {{5000, 5000}, {7000, 5000}, {6000, 6500}};
        s.FilledPolygon(corners, Rgb(0, 150, 0));
        s.SetForeColor(Rgb(0, 0, 0));
        s.SetPrintPosition(1500, 7500);
        s.Print("after the limit");
    };
    QtSurface surface;
    surface.Clear();
    for (int i = 0; i < 110000; ++i) few(surface);
    end(surface);
    QtSurface once;
    once.Clear();
    few(once);
    end(once);
    EXPECT_EQ(surface.Image(), once.Image());
    QtSurface fewOnly;
    fewOnly.Clear();
    few(fewOnly);
    for (int round = 0; round < 2; ++round) {
        surface.Clear();
        few(surface);
        EXPECT_EQ(surface.Image(), fewOnly.Image()) << round;
    }
}

TEST(QtSurfaceRedraw, AResizedSurfaceDrawsAfresh) {
    QtSurface surface;
    const auto draw = [](QtSurface& s) {
        s.Clear();
        s.SetLineWidth(2);
        s.Line(1000, 1000, 9000, 7000, Rgb(200, 0, 0));
        s.FilledBox(3000, 3000, 5000, 4000, Rgb(0, 0, 200));
    };
    draw(surface);
    (void)surface.Image();
    surface.Resize(QSize(640, 480));
    draw(surface);
    QtSurface fresh(QSize(640, 480));
    draw(fresh);
    EXPECT_EQ(surface.Image(), fresh.Image());
    surface.Resize(QSize(640, 480));  // cleared, even at the same size
    draw(surface);
    EXPECT_EQ(surface.Image(), fresh.Image());
}

// A drawing of 40 calls after a Clear (or its first `upTo`), whose calls 20
// on move at each step: the drawings of one step after another depart there.
void DrawStep(QtSurface& s, int step, std::size_t upTo = 1000) {
    s.Clear();
    for (int i = 0; i < 40 && static_cast<std::size_t>(i) < upTo; ++i) {
        const float shift = i < 20 ? 0.0f : 37.0f * static_cast<float>(step);
        Apply(s, Call{i % 7, 300.0f * static_cast<float>(i) + shift,
                      200.0f * static_cast<float>(i % 13), 9000.0f - 150.0f * static_cast<float>(i),
                      8000.0f - shift, 1 + i % 3,
                      Rgb(40 * (i % 6), 200 - 10 * (i % 9), 30 * (i % 8))});
    }
}

// Draws steps in a row on one surface, resized between them as a window is:
// at each size first part of a drawing on a small image, then the whole
// drawings of three steps at that size. Returns what went wrong: empty when
// the image after each step was that of a fresh surface drawing it once.
std::string DrawStepsThroughResizes() {
    const QSize sizes[] = {{800, 600}, {1000, 700}, {333, 211}, {1200, 900}, {800, 600}};
    QtSurface kept;
    int step = 0;
    for (const QSize size : sizes) {
        // Resized with a drawing part way painted on a small image, just
        // after a resize (the image kept for the small one still in the
        // making).
        kept.Resize(QSize(200, 150));
        DrawStep(kept, step, 25);
        kept.Resize(size);
        for (int k = 0; k < 3; ++k) {
            ++step;
            DrawStep(kept, step);
            QtSurface fresh(size);
            DrawStep(fresh, step);
            if (kept.Image() != fresh.Image()) {
                return "at " + std::to_string(size.width()) + " x " +
                       std::to_string(size.height()) + ", step " + std::to_string(step) +
                       ": not the image of a fresh surface";
            }
        }
    }
    return {};
}

TEST(QtSurfaceRedraw, DrawingsThatDepartAfterAResizeShowWhatWasDrawn) {
    // The image kept where a drawing departs is made for the image's size
    // while the first drawing after a resize is painted: a resize before,
    // during or after that drawing, or before its first departure, leaves
    // no image of another size (or of another drawing) to paint from.
    EXPECT_EQ(DrawStepsThroughResizes(), "");
}

// Makes this process one that the system refuses every new thread, as it
// does a user at the limit of `ulimit -u`. The superuser is not held to that
// limit: the process becomes the user nobody first, for good. True when a
// thread is then refused.
bool RefuseThreads() {
    constexpr id_t kNobody = 65534;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
         ::setresuid(kNobody, kNobody, kNobody) != 0)) {
        return false;
    }
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_NPROC, &none) != 0) return false;
    try {
        std::thread([] {}).join();
        return false;
    } catch (const std::system_error&) {
        return true;
    }
}

TEST(QtSurfaceRedraw, WithoutThreadsTheProgramDrawsOnAndShowsWhatWasDrawn) {
    // Where no thread can be started, the image kept where a drawing
    // departs is made on the drawing's own thread when it is first needed:
    // a surface drawn at start and after every resize neither stops the
    // program nor shows anything but what was drawn. Run in a process of
    // its own, as nothing can give a process its threads back.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!RefuseThreads()) {
                std::fputs("threads could not be refused to this process\n", stderr);
                std::fflush(stderr);
                ::_exit(2);
            }
            const std::string fault = DrawStepsThroughResizes();
            std::fputs((fault + "\n").c_str(), stderr);
            std::fflush(stderr);
            ::_exit(fault.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavix
