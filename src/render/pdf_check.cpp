#include "render/pdf_check.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tavix {

namespace {

// Offsets and counts longer than this many digits are no PDF's.
constexpr std::size_t kMaxDigits = 15;
// An entry of the table is 20 bytes; one of fewer than this cannot be.
constexpr std::size_t kMinEntryBytes = 17;

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// Reads the bytes of a PDF from an offset on, a token at a time.
class Reader {
  public:
    Reader(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    void SkipSpace() {
        while (at_ < bytes_.size() && IsSpace(bytes_[at_])) ++at_;
    }
    // A whole number of digits at the position, with no sign.
    std::optional<std::uint64_t> Number() {
        std::uint64_t value = 0;
        std::size_t digits = 0;
        while (at_ < bytes_.size() && bytes_[at_] >= '0' && bytes_[at_] <= '9') {
            if (++digits > kMaxDigits) return std::nullopt;
            value = value * 10 + static_cast<std::uint64_t>(bytes_[at_] - '0');
            ++at_;
        }
        if (digits == 0) return std::nullopt;
        return value;
    }
    // Takes `word` when the bytes at the position begin with it.
    bool Take(std::string_view word) {
        if (bytes_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    bool AtSpace() const { return at_ < bytes_.size() && IsSpace(bytes_[at_]); }
    bool AtEnd() const { return at_ >= bytes_.size(); }
    char Peek() const { return AtEnd() ? '\0' : bytes_[at_]; }
    void Next() { ++at_; }
    std::size_t Left() const { return AtEnd() ? 0 : bytes_.size() - at_; }

  private:
    std::string_view bytes_;
    std::size_t at_;
};

PdfCheck Broken(std::string reason) {
    return PdfCheck{false, std::move(reason)};
}

// Whether "number generation obj" begins at `offset`.
bool ObjectAt(std::string_view bytes, std::uint64_t offset, std::uint64_t number,
              std::uint64_t generation) {
    if (offset >= bytes.size()) return false;
    Reader at(bytes, static_cast<std::size_t>(offset));
    if (at.Number() != number || !at.AtSpace()) return false;
    at.SkipSpace();
    if (at.Number() != generation || !at.AtSpace()) return false;
    at.SkipSpace();
    return at.Take("obj");
}

}  // namespace

PdfCheck CheckPdfWhole(std::string_view bytes) {
    // The end: "startxref", the table's offset, "%%EOF" and nothing but an
    // end of line after it.
    const std::size_t start = bytes.rfind("startxref");
    if (start == std::string_view::npos) return Broken("no \"startxref\" at the end");
    Reader tail(bytes, start + 9);
    tail.SkipSpace();
    const std::optional<std::uint64_t> table = tail.Number();
    if (!table) return Broken("no offset after \"startxref\"");
    tail.SkipSpace();
    if (!tail.Take("%%EOF")) return Broken("no \"%%EOF\" after the offset");
    tail.SkipSpace();
    if (!tail.AtEnd()) return Broken("bytes after \"%%EOF\"");

    if (*table >= start) return Broken("the table's offset lies past the table");
    Reader reader(bytes, static_cast<std::size_t>(*table));
    if (!reader.Take("xref")) return Broken("no \"xref\" at the table's offset");

    // Sections of "first count" and `count` entries each, up to "trailer".
    int inUse = 0;
    for (;;) {
        reader.SkipSpace();
        if (reader.Take("trailer")) break;
        const std::optional<std::uint64_t> first = reader.Number();
        reader.SkipSpace();
        const std::optional<std::uint64_t> count = reader.Number();
        if (!first || !count) return Broken("a broken section heading in the table");
        if (*count > reader.Left() / kMinEntryBytes) {
            return Broken("a section longer than the file");
        }
        for (std::uint64_t i = 0; i < *count; ++i) {
            reader.SkipSpace();
            const std::optional<std::uint64_t> offset = reader.Number();
            reader.SkipSpace();
            const std::optional<std::uint64_t> generation = reader.Number();
            reader.SkipSpace();
            const char kind = reader.Peek();
            if (!offset || !generation || (kind != 'n' && kind != 'f')) {
                return Broken("a broken entry in the table");
            }
            reader.Next();
            if (kind == 'f') continue;
            const std::uint64_t number = *first + i;
            if (!ObjectAt(bytes, *offset, number, *generation)) {
                return Broken("object " + std::to_string(number) + " is not where the table says");
            }
            ++inUse;
        }
    }
    if (inUse == 0) return Broken("no object in the table");
    return PdfCheck{true, ""};
}

}  // namespace tavix
