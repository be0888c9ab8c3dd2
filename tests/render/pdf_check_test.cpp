// The check a printed PDF passes before it replaces the old file: whole
// files pass; files cut short, missing a chunk, or whose end or table
// points at the wrong bytes do not.
#include "render/pdf_check.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tavix {
namespace {

// A PDF as a writer makes it: a header, `objects` objects each with a stream
// of a few kilobytes, the table of their offsets (entries ending in `eol`,
// two bytes) and the trailer.
struct Pdf {
    // The whole file as written, which the cases below cut, shorten or patch.
    std::string bytes;
    // Byte offset at which each "n 0 obj" line starts, taken before the object is appended, so
    // offsets[0] belongs to object 1.
    std::vector<std::size_t> offsets;  // of object 1, 2 ...
    // Offset of the "xref" keyword; the trailer writes this same number after "startxref".
    std::size_t table = 0;
};

// Left-pads with zeros, so Padded(15, 10) gives "0000000015"; width must be at least the digit
// count, or the unsigned subtraction wraps.
std::string Padded(std::size_t value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

// Each table entry is ten digits, a space, five digits, a space, a letter and `eol`, which makes
// 20 bytes only when `eol` is two bytes long.
Pdf MakePdf(int objects = 5, const std::string& eol = " \n") {
    Pdf pdf;
    pdf.bytes = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    for (int n = 1; n <= objects; ++n) {
        pdf.offsets.push_back(pdf.bytes.size());
        // Object n's stream is 3000 + 100n bytes of one letter, from 3100 bytes for object 1, so
        // an offset a few hundred bytes into an object lands in its data.
        const std::string data(3000 + 100 * n, static_cast<char>('a' + n));
        pdf.bytes += std::to_string(n) + " 0 obj\n<<\n/Length " + std::to_string(data.size()) +
                     "\n>>\nstream\n" + data + "\nendstream\nendobj\n";
    }
    // Taken before "xref" is appended, so the offset after "startxref" points exactly at the
    // table.
    pdf.table = pdf.bytes.size();
    // One section from object 0, whose free entry comes first, so it counts objects + 1 entries,
    // the same as /Size.
    pdf.bytes += "xref\n0 " + std::to_string(objects + 1) + "\n0000000000 65535 f" + eol;
    for (const std::size_t offset : pdf.offsets) pdf.bytes += Padded(offset, 10) + " 00000 n" + eol;
    pdf.bytes += "trailer\n<<\n/Size " + std::to_string(objects + 1) +
                 "\n/Root 1 0 R\n>>\nstartxref\n" + std::to_string(pdf.table) + "\n%%EOF\n";
    return pdf;
}

TEST(CheckPdfWhole, WholeFilesPass) {
    EXPECT_TRUE(CheckPdfWhole(MakePdf().bytes).whole) << CheckPdfWhole(MakePdf().bytes).reason;
    // A single object with CRLF entries: still 20-byte entries, with a different end of line.
    EXPECT_TRUE(CheckPdfWhole(MakePdf(1, "\r\n").bytes).whole);
    // The end of line after "%%EOF" is not needed.
    std::string bare = MakePdf().bytes;
    // Drops only the final "\n".
    bare.pop_back();
    EXPECT_TRUE(CheckPdfWhole(bare).whole);
    // A table of several sections, one of them of free entries only.
    Pdf sections = MakePdf(3);
    // Splits the table into a section "0 1" holding the free entry and a section "1 3" holding the
    // three objects.
    std::string table = "xref\n0 1\n0000000000 65535 f \n1 3\n";
    for (const std::size_t offset : sections.offsets) table += Padded(offset, 10) + " 00000 n \n";
    // Overwrites from "xref" up to "trailer", so "startxref" still points at the new table.
    sections.bytes.replace(sections.table, sections.bytes.find("trailer") - sections.table, table);
    const PdfCheck check = CheckPdfWhole(sections.bytes);
    EXPECT_TRUE(check.whole) << check.reason;
}

TEST(CheckPdfWhole, BrokenFilesFail) {
    const Pdf pdf = MakePdf();
    const std::string& whole = pdf.bytes;
    // 500 bytes past object 3's start is past its short header and well inside its 3300-byte
    // stream.
    const std::size_t middle = pdf.offsets[2] + 500;  // inside the third object's stream
    struct Case {
        const char* what;
        std::function<std::string()> make;
    };
    const auto cut = [&](std::size_t size) { return whole.substr(0, size); };
    const auto without = [&](std::size_t at, std::size_t count) {
        return std::string(whole).erase(at, count);
    };
    // rfind patches the last match, which is the copy after "startxref" or in the table rather
    // than anything earlier.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string bytes = whole;
        bytes.replace(bytes.rfind(from), from.size(), to);
        return bytes;
    };
    const std::string tableOffset = std::to_string(pdf.table);
    // With five objects the table begins "xref\n0 6\n", nine bytes, so table + 45 falls inside the
    // second entry and removing 20 bytes drops one entry's length.
    const Case cases[] = {
        {"empty", [] { return std::string(); }},
        {"not a PDF", [] { return std::string(10000, 'x'); }},
        {"cut in the middle", [&] { return cut(middle); }},
        {"cut in the table", [&] { return cut(pdf.table + 40); }},
        {"cut before \"startxref\"", [&] { return cut(whole.rfind("startxref")); }},
        {"cut in \"%%EOF\"", [&] { return cut(whole.size() - 3); }},
        {"a chunk missing in the middle", [&] { return without(middle, 1024); }},
        {"a chunk missing from the first object", [&] { return without(pdf.offsets[0] + 40, 1); }},
        {"a chunk missing from the table", [&] { return without(pdf.table + 5 + 2 * 20, 20); }},
        {"a chunk missing from the end", [&] { return without(whole.size() - 10, 4); }},
        {"a chunk written twice",
         [&] { return std::string(whole).insert(middle, whole.substr(middle, 512)); }},
        {"bytes after \"%%EOF\"", [&] { return whole + "1 0 obj\n"; }},
        {"the end points one byte early",
         [&] {
             // The newlines on both sides make the match the line after "startxref", not digits
             // inside an entry.
             return replaced("\n" + tableOffset + "\n",
                             "\n" + std::to_string(pdf.table - 1) + "\n");
         }},
        {"the end points at the start",
         [&] { return replaced("\n" + tableOffset + "\n", "\n0\n"); }},
        {"the end points past the file",
         [&] { return replaced("\n" + tableOffset + "\n", "\n99999999\n"); }},
        {"an entry points one byte late",
         [&] {
             // Entry for object 4, whose line reads "4 0 obj".
             return replaced(Padded(pdf.offsets[3], 10) + " 00000 n",
                             Padded(pdf.offsets[3] + 1, 10) + " 00000 n");
         }},
        {"an entry points at another object",
         [&] {
             return replaced(Padded(pdf.offsets[3], 10) + " 00000 n",
                             Padded(pdf.offsets[2], 10) + " 00000 n");
         }},
        {"an entry of another generation",
         [&] {
             // The table says generation 1 while the object is written as generation 0.
             return replaced(Padded(pdf.offsets[3], 10) + " 00000 n",
                             Padded(pdf.offsets[3], 10) + " 00001 n");
         }},
        {"an entry of no kind",
         [&] {
             // The letter is neither "n" nor "f".
             return replaced(Padded(pdf.offsets[3], 10) + " 00000 n",
                             Padded(pdf.offsets[3], 10) + " 00000 x");
         }},
        {"a section longer than the file",
         [&] { return replaced("xref\n0 6\n", "xref\n0 99999999999\n"); }},
        {"no objects in use",
         [&] {
             // "%PDF-1.4\n" is 9 bytes, so startxref points at the table correctly; the file fails
             // only because no entry is in use.
             return "%PDF-1.4\nxref\n0 1\n0000000000 65535 f \ntrailer\n<< "
                    ">>\nstartxref\n9\n%%EOF\n";
         }},
    };
    // Every case must fail and also give a reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PdfCheck check = CheckPdfWhole(c.make());
        EXPECT_FALSE(check.whole);
        EXPECT_FALSE(check.reason.empty());
    }
}

}  // namespace
}  // namespace tavix
