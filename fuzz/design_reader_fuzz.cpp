// Feeds arbitrary bytes to the design reader. Whatever the bytes, the reader
// must not crash, must leave the design exactly as it was when it refuses the
// file, and a design it accepts must write a file that reads back to the same
// file again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "model/design.h"
#include "model/design_file.h"

namespace {

const tavix::FileTimestamp kWhen{2025, 1, 18, 14, 5, 9};

// A design that differs from the new-design values almost everywhere, so a
// refused file that changed anything shows.
const tavix::Design& Baseline() {
    static const std::unique_ptr<tavix::Design> baseline = [] {
        auto design = std::make_unique<tavix::Design>();
        tavix::ViewState view;
        tavix::SetStartupValues(*design, view);
        design->style.FontStyle = "Baseline Font";
        design->mirror = {"Y", 11, 77, 33, 4, 12345};
        design->scales[2].ScaleTitle = "baseline";
        return design;
    }();
    return *baseline;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto design = std::make_unique<tavix::Design>(Baseline());
    const tavix::ReadResult result = tavix::ReadDesignText(*design, bytes, "fuzz.TVX");
    if (!result.ok) {
        if (!(*design == Baseline()) || result.message.empty()) std::abort();
        return 0;
    }
    const std::string once = tavix::DesignFileText(*design, "fuzz.TVX", kWhen);
    auto again = std::make_unique<tavix::Design>(Baseline());
    const tavix::ReadResult second = tavix::ReadDesignText(*again, once, "fuzz.TVX");
    if (!second.ok) std::abort();
    if (tavix::DesignFileText(*again, "fuzz.TVX", kWhen) != once) std::abort();
    return 0;
}
