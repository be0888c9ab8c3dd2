// The start of the program beside a bare Qt widget program started the same
// way: each is started as a new process on the offscreen platform, in a
// scratch folder with a scratch data folder, and the time from starting it to
// the end of the first painting of its first window is taken (the programs
// tell that moment themselves: app/first_paint_probe.h). The two are started
// in turn; the counters give the medians of both and of their ratio.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace tavix {
namespace {

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts the program and gives the seconds to its first painting; a
// negative value when it did not tell.
double StartToFirstPaint(const char* program, const std::string& folder) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> variables = {"QT_QPA_PLATFORM=offscreen",
                                          "TAVIX_QUIT_AFTER_FIRST_PAINT=1",
                                          "XDG_DATA_HOME=" + folder, "HOME=" + folder};
    for (const char* keep : {"PATH", "LANG", "LC_ALL", "XDG_RUNTIME_DIR"}) {
        if (const char* value = std::getenv(keep))
            variables.push_back(std::string(keep) + "=" + value);
    }
    std::vector<char*> environment;
    for (std::string& v : variables) environment.push_back(v.data());
    environment.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const long long start = MonotonicNanoseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return -1;
    }
    std::string text;
    char buffer[64];
    ssize_t n = 0;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    long long painted = 0;
    if (std::sscanf(text.c_str(), "%lld", &painted) != 1) return -1;
    return static_cast<double>(painted - start) * 1e-9;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_StartToFirstPaint(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string where = folder.path().toStdString();
    std::vector<double> program, bare, ratio;
    // One start of each first, untimed: the files are in the page cache.
    StartToFirstPaint(TAVIX_PROGRAM, where);
    StartToFirstPaint(TAVIX_BARE_QT_PROGRAM, where);
    for (auto _ : state) {
        const double p = StartToFirstPaint(TAVIX_PROGRAM, where);
        const double b = StartToFirstPaint(TAVIX_BARE_QT_PROGRAM, where);
        if (p <= 0 || b <= 0) {
            state.SkipWithError("a program did not tell its first painting");
            break;
        }
        state.SetIterationTime(p);
        program.push_back(p);
        bare.push_back(b);
        ratio.push_back(p / b);
    }
    state.counters["program_ms"] = Median(program) * 1e3;
    state.counters["bare_qt_ms"] = Median(bare) * 1e3;
    state.counters["ratio"] = Median(ratio);
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace tavix
