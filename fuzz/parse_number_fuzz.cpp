// Feeds arbitrary texts to the number parser: it must never crash, never give
// NaN or infinity, keep its limits and its ten-character rule, and the number
// forms of what it gives must read back within the parser's limits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/numbers.h"

namespace {

// The parser's ten-character rule counts characters of the UTF-8 text, not
// bytes: continuation bytes do not count.
std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

bool Trimmed(const std::string& text) {
    return text.empty() || (text.front() != ' ' && text.back() != ' ');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const bool too_long = Characters(input) > 10;

    std::string text = input;
    float value = 12.5f;
    tavix::ParseNumber(text, value);
    if (!std::isfinite(value) || std::fabs(value) > 1e10f) std::abort();
    if (too_long && (text != input || value != 12.5f)) std::abort();
    if (!too_long && !Trimmed(text)) std::abort();

    std::string text16 = input;
    std::int16_t value16 = 7;
    tavix::ParseNumber(text16, value16);
    if (too_long && value16 != 7) std::abort();

    std::string text32 = input;
    std::int32_t value32 = 7;
    tavix::ParseNumber(text32, value32);
    if (too_long && value32 != 7) std::abort();

    // Every form of the parsed value fits the reader's rule and reads back finite.
    for (const std::string& form :
         {tavix::FormatCompact(value), tavix::FormatBare(value), tavix::FormatLocal(value, '.')}) {
        if (form.size() > static_cast<std::size_t>(tavix::kMaxValueLength)) std::abort();
        std::string back = " " + form;
        float read = 0;
        tavix::ParseNumber(back, read);
        if (!std::isfinite(read)) std::abort();
    }
    const std::string label = tavix::FormatEngineering(value);
    if (label.empty()) std::abort();
    return 0;
}
