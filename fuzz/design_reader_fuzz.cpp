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
std::unique_ptr<tavix::Design> MakeBaseline() {
    auto design = std::make_unique<tavix::Design>();
    tavix::ViewState view;
    tavix::SetStartupValues(*design, view);
    design->style.FontStyle = "Baseline Font";
    design->mirror = {"Y", 11, 77, 33, 4, 12345};
    design->scales[2].ScaleTitle = "baseline";
    return design;
}

// A design is over a megabyte of tables: the run keeps its designs from one
// input to the next and puts the baseline back only where a read replaced it.
struct Designs {
    std::unique_ptr<tavix::Design> baseline = MakeBaseline();
    std::unique_ptr<tavix::Design> first = std::make_unique<tavix::Design>(*baseline);
    std::unique_ptr<tavix::Design> second = std::make_unique<tavix::Design>(*baseline);
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Designs designs;
    const tavix::Design& baseline = *designs.baseline;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tavix::ReadResult result = tavix::ReadDesignText(*designs.first, bytes, "fuzz.TVX");
    if (!result.ok) {
        if (!(*designs.first == baseline) || result.message.empty()) std::abort();
        return 0;
    }
    const std::string once = tavix::DesignFileText(*designs.first, "fuzz.TVX", kWhen);
    *designs.first = baseline;
    const tavix::ReadResult second = tavix::ReadDesignText(*designs.second, once, "fuzz.TVX");
    if (!second.ok) std::abort();
    const std::string twice = tavix::DesignFileText(*designs.second, "fuzz.TVX", kWhen);
    *designs.second = baseline;
    if (twice != once) std::abort();
    return 0;
}
