// Feeds arbitrary bytes to the printer calibration's reading: as the text of
// "Calibrate.txt" and as the size typed on the calibration screen. Whatever
// the bytes, the factors must come out finite and between 0.8 and 1.25, and a
// file written from them must read back to the very same factors and be
// written the same again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "model/design.h"
#include "preview/core/calibration.h"

namespace {

constexpr std::time_t kWhen = 1737209109;  // 2025-01-18, the date is not read back

bool Usable(float factor) {
    return std::isfinite(factor) && factor >= tavix::kMinCalibrationFactor &&
           factor <= tavix::kMaxCalibrationFactor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const tavix::PrinterCalibration read = tavix::ParseCalibration(bytes);
    if (!Usable(read.CalibrationFactorX) || !Usable(read.CalibrationFactorY)) std::abort();
    const std::string once = tavix::CalibrationFileText(read, kWhen);
    const tavix::PrinterCalibration back = tavix::ParseCalibration(once);
    if (back.CalibrationFactorX != read.CalibrationFactorX ||
        back.CalibrationFactorY != read.CalibrationFactorY) {
        std::abort();
    }
    if (tavix::CalibrationFileText(back, kWhen) != once) std::abort();

    // The same bytes as a measured size and as a number of their own.
    const std::optional<float> number = tavix::LeadingNumber(bytes);
    if (number && !std::isfinite(*number)) std::abort();
    for (float factor : {read.CalibrationFactorX, 0.0f, 1.0f}) {
        tavix::CorrectCalibrationFactor(factor, bytes);
        if (!Usable(factor)) std::abort();
    }
    return 0;
}
