// Feeds arbitrary bytes to the correction-file reader and writer. Whatever
// the bytes, the reader must not crash and must say why when it refuses the
// file; a curve it reads must write a file that reads back to exactly the
// same points, which writes the same file again. The same bytes taken as the
// fourteen point values give a curve straight to the writer: one the program
// can hold must come back from its file unchanged, never refused.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "correction/core/correction_file.h"
#include "correction/core/correction_rules.h"
#include "model/design.h"
#include "render/correction.h"

namespace {

// The date line is not read back; any text the clock gives will do.
constexpr std::string_view kDateLine = "18/01/2025 14:05:09";

// A bent curve with its spare elements set, so that a reader that keeps
// something of it where it should not shows.
tavix::MovementCorrection Baseline() {
    tavix::MovementCorrection c;
    tavix::SetLinearPoints(c);
    c.CorrectionPairs[5] = 0.2f;
    c.CorrectionPairs[11] = 0.8f;
    for (int i = 15; i <= 20; ++i) c.CorrectionPairs[static_cast<std::size_t>(i)] = 0.05f * i;
    if (!tavix::RecomputeCorrectionSlopes(c)) std::abort();
    return c;
}

bool Finite(const tavix::CorrectionPairArray& pairs) {
    for (float v : pairs) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Writes the curve and reads the file back over the curve itself (as the
// screen would after saving); the points must come back exactly and the file
// must be written the same again.
void ExpectWrittenFileReadsBack(const tavix::MovementCorrection& curve) {
    const std::string once = tavix::CorrectionFileText(curve, kDateLine);
    const tavix::CorrectionFileRead back = tavix::ReadCorrectionText(once, "fuzz.COR", curve);
    if (!back.ok || !back.read || back.pairCount != tavix::kCorrectionPoints) std::abort();
    for (std::size_t i = 0; i < back.pairs.size(); ++i) {
        if (!(back.pairs[i] == curve.CorrectionPairs[i])) std::abort();
    }
    tavix::MovementCorrection again = curve;
    again.CorrectionPairs = back.pairs;
    if (tavix::CorrectionFileText(again, kDateLine) != once) std::abort();
}

void ReadThenWrite(std::string_view bytes, const tavix::MovementCorrection& baseline) {
    const tavix::CorrectionFileRead first = tavix::ReadCorrectionText(bytes, "fuzz.COR", baseline);
    if (!first.ok) {
        if (first.read || first.message.empty() || first.reason.empty()) std::abort();
        return;
    }
    if (!first.read || !Finite(first.pairs)) std::abort();
    tavix::MovementCorrection read = baseline;
    read.CorrectionPairs = first.pairs;
    ExpectWrittenFileReadsBack(read);
}

// Elements 1 to 14 from the bytes, where there are 56 of them.
void WriteRawCurve(const std::uint8_t* data, std::size_t size,
                   const tavix::MovementCorrection& baseline) {
    constexpr std::size_t kValues = 2 * tavix::kCorrectionPoints;
    if (size < kValues * sizeof(float)) return;
    tavix::MovementCorrection curve = baseline;
    std::memcpy(&curve.CorrectionPairs[1], data, kValues * sizeof(float));
    // Only a curve the program can hold: finite values within the number
    // parser's limits, every segment with a slope.
    for (std::size_t i = 1; i <= kValues; ++i) {
        const float v = curve.CorrectionPairs[i];
        if (!std::isfinite(v) || std::fabs(v) > 1e10f) return;
        if (v == 0) curve.CorrectionPairs[i] = 0;  // no negative zero
    }
    if (!tavix::ConsecutiveCurrentsDiffer(curve) || !tavix::RecomputeCorrectionSlopes(curve)) {
        return;
    }
    ExpectWrittenFileReadsBack(curve);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tavix::MovementCorrection baseline = Baseline();
    ReadThenWrite(std::string_view(reinterpret_cast<const char*>(data), size), baseline);
    WriteRawCurve(data, size, baseline);
    return 0;
}
