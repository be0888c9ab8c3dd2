// The design screens as the user meets them, on their real Qt surfaces with
// the heavy face (ten scales of 361 rows, ten bands, the mirror and a
// 1024 x 768 JPEG picture): the time from showing the scale screen, the
// plate screen and the preview to the first painting of the window; the time
// from the first keystroke that changes the face after the screen opened to
// the painting of the changed face; and the same for the keystrokes after
// it. Each iteration opens the screen afresh, in the same run of the program
// (fonts and pictures are known from the openings before, as they are after
// the opening screen).
//
// The keystrokes, Backspace and a digit in turn: on the scale screen the
// ceiling of scale 1 ("30" becomes "3", "39", "3", "37" ...: one scale
// moves), on the plate screen the pointer's deflection ("90", "9", "99" ...:
// every point moves), on the preview the aspect box ("0.8" becomes "0.",
// "0.9", "0.", "0.7" ...: every point moves).
//
// The display is 800 x 600 unless the first argument names another:
//
//     screen_bench --display=1920x1080 --benchmark_repetitions=5
//
// (the offscreen platform is given a screen of that size; a run measures one
// display).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/program_info.h"
#include "app/screen_directory.h"
#include "bench_support.h"
#include "model/design.h"
#include "platform/controls.h"
#include "platform/memory_policy.h"
#include "platform/qt_surface.h"
#include "platform/scripted_dialogs.h"
#include "platform/wait.h"
#include "preview/frm_preview.h"
#include "screens/plate/frm_plate.h"
#include "screens/scales/frm_scales.h"
#include "shell/app.h"
#include "support/heavy_face.h"

namespace tavix {
namespace {

// Notes when a widget is painted.
class PaintWatch : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Runs the event loop until the face has been painted; false when it was
// not painted within two seconds.
bool UntilPainted(PaintWatch& watch) {
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (limit.elapsed() > 2000) return false;
    }
    return true;
}

// The program with scripted dialogs and pauses of no length, on the heavy
// face.
struct Program {
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    ClockWaiter waiter{ClockWaiter::Hooks{
        [] { return ClockWaiter::Clock::now(); },
        [](ClockWaiter::Clock::duration) {},
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); },
    }};
    std::unique_ptr<App> app;
    std::string picture;

    Program() {
        BenchApplication();
        waiter.SetTimeScale(0);
        picture = WriteHeavyFacePicture(folder);
        app = std::make_unique<App>(dialogs, waiter);
        UseScreenDirectory(*app);
        app->SetQuitHandler([] {});
    }

    // The heavy face as a design file read back would give it.
    void PrepareDesign() {
        ProgramState& state = app->State();
        state = ProgramState{};
        SetProgramInfo(state.app, state.view);
        state.calibration = PrinterCalibration{1, 1};
        MakeHeavyDesign(state, picture);
        state.app.CurrentScale = 1;
    }

    // Unloads every screen and lets them go.
    void CloseAll() {
        for (Screen* screen : app->OpenScreens()) screen->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

Program& TheProgram() {
    static Program program;
    return program;
}

enum class Measure { kOpen, kFirstKey, kLaterKey };

// One opening with its keystrokes; the time of the part measured.
template <class T>
double OpenAndType(Program& program, TextBox* T::*field, Measure measure, bool& ok) {
    program.PrepareDesign();
    QElapsedTimer timer;
    timer.start();
    T* screen = program.app->Show<T>();
    SurfaceWidget* face = screen->template findChild<SurfaceWidget*>();
    PaintWatch watch;
    face->installEventFilter(&watch);
    ok = UntilPainted(watch);
    const double open = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    double result = open;
    if (measure != Measure::kOpen && ok) {
        TextBox* box = screen->*field;
        box->setFocus();
        box->end(false);
        const int keys = measure == Measure::kFirstKey ? 1 : 9;
        std::vector<double> times;
        int digit = 0;
        for (int k = 0; k < keys && ok; ++k) {
            watch.painted = false;
            const bool back = k % 2 == 0;
            timer.restart();
            if (back) {
                QTest::keyClick(box, Qt::Key_Backspace);
            } else {
                QTest::keyClick(box, "976"[digit++ % 3]);
            }
            ok = UntilPainted(watch);
            times.push_back(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        }
        if (measure == Measure::kFirstKey) {
            result = times.front();
        } else {
            // The keystrokes after the first: their median.
            times.erase(times.begin());
            std::sort(times.begin(), times.end());
            result = times[times.size() / 2];
        }
    }
    face->removeEventFilter(&watch);
    program.CloseAll();
    return result;
}

template <class T>
void ScreenBench(benchmark::State& state, TextBox* T::*field, Measure measure) {
    Program& program = TheProgram();
    for (auto _ : state) {
        bool ok = true;
        const double seconds = OpenAndType<T>(program, field, measure, ok);
        state.SetIterationTime(seconds);
        if (!ok) {
            state.SkipWithError("the face was not painted");
            break;
        }
    }
}

#define TAVIX_SCREEN_BENCH(Screen, Field, Name)                                            \
    void BM_##Name##_Open(benchmark::State& state) {                                       \
        ScreenBench<Screen>(state, &Screen::Field, Measure::kOpen);                        \
    }                                                                                      \
    BENCHMARK(BM_##Name##_Open)->UseManualTime()->Unit(benchmark::kMillisecond);           \
    void BM_##Name##_FirstKeystroke(benchmark::State& state) {                             \
        ScreenBench<Screen>(state, &Screen::Field, Measure::kFirstKey);                    \
    }                                                                                      \
    BENCHMARK(BM_##Name##_FirstKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond); \
    void BM_##Name##_LaterKeystroke(benchmark::State& state) {                             \
        ScreenBench<Screen>(state, &Screen::Field, Measure::kLaterKey);                    \
    }                                                                                      \
    BENCHMARK(BM_##Name##_LaterKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);

TAVIX_SCREEN_BENCH(frmScales, txtBottomToScaleCeiling, ScaleScreen)
TAVIX_SCREEN_BENCH(frmPlate, txtPointerDeflection, PlateScreen)
TAVIX_SCREEN_BENCH(frmPreview, txtAspect, Preview)

// "--display=WxH" as the first argument: the offscreen platform gets one
// screen of that size, described in a configuration file.
void ChooseDisplay(int& argc, char** argv, QTemporaryDir& folder) {
    if (argc < 2 || std::strncmp(argv[1], "--display=", 10) != 0) return;
    int width = 800, height = 600;
    if (std::sscanf(argv[1] + 10, "%dx%d", &width, &height) != 2) return;
    const QString config = folder.filePath("display.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QStringLiteral(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": %1,)"
                              R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                              R"( "dpr": 1}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    --argc;
}

}  // namespace
}  // namespace tavix

int main(int argc, char** argv) {
    QTemporaryDir folder;
    tavix::ChooseDisplay(argc, argv, folder);
    // As the program starts.
    tavix::KeepFreedScreenMemory();
    tavix::BenchApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
