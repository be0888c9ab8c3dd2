// The memory a screen's images free stays with the program for the next
// screen: taking it again costs no page faults.
#include <gtest/gtest.h>

#include <QImage>

#include <sys/resource.h>

#include "platform/memory_policy.h"

namespace tavix {
namespace {

long PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The pages first written while `use` runs.
template <class Use>
long FaultsWhile(Use use) {
    const long before = PageFaults();
    use();
    return PageFaults() - before;
}

TEST(MemoryPolicy, AScreenImageFreedIsTakenAgainWithoutNewPages) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer keeps its own memory";
#else
    KeepFreedScreenMemory();
    // A full-screen face, the image kept beside it and the window's own, as
    // one screen has them, freed as it goes; then the same for the next one.
    const auto screen = [] {
        QImage face(1916, 1076, QImage::Format_RGB32), kept(1916, 1076, QImage::Format_RGB32),
            window(1916, 1076, QImage::Format_RGB32);
        for (QImage* image : {&face, &kept, &window}) image->fill(Qt::white);
        return face.pixel(5, 5) ^ kept.pixel(6, 6) ^ window.pixel(7, 7);
    };
    const auto first = FaultsWhile(screen);
    // Three images of 8 MB: about 6000 pages of 4 kB.
    if (first < 1000) GTEST_SKIP() << "the system gives pages too large to count";
    for (int next = 0; next < 3; ++next) {
        EXPECT_LT(FaultsWhile(screen), 100) << "screen " << next + 2;
    }
#endif
}

}  // namespace
}  // namespace tavix
