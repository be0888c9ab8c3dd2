/*
 * Checks the movement-correction file format in both directions. CorrectionFileText and
 * WriteCorrectionFile turn a MovementCorrection into a header, a date line, a count, a column
 * heading and one line per point. ReadCorrectionText and ReadCorrectionFile parse that text back
 * through CorrectionLineReader and SplitNextToken into a CorrectionFileRead, which either holds
 * every pair or refuses the whole file with a line number and a reason. Most read checks share the
 * ReadCases table, each case built by editing one line of the linear file. Round-trip tests write
 * a curve and expect the same floats back, directly, through CorrectionEditor and through a design
 * file.
 */
#include "correction/core/correction_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "correction/core/correction_editor.h"
#include "correction/core/correction_rules.h"
#include "model/design_file.h"
#include "render/correction.h"
#include "support/linear_correction.h"
#include "support/scratch_files.h"

namespace tavix {
namespace {

using testing_files::ReadBytes;
using testing_files::TempFolder;
using testing_files::WriteBytes;

// The date line as the screen gets it from the clock: written as it is.
constexpr const char* kDateLine = "05/03/2024 14:07:09";

// Every line ends in CR LF. The current is padded to fourteen characters before the deflection, so
// "0" is followed by thirteen blanks and ".15" by eleven. Numbers below one drop their leading
// zero.
const char* const kLinearFile =
    "Tavix movement-correction datafile\r\n"
    "05/03/2024 14:07:09\r\n"
    "\r\n"
    "7\r\n"
    " X:            Y:\r\n"
    "0             0\r\n"
    ".15           .15\r\n"
    ".3            .3\r\n"
    ".5            .5\r\n"
    ".7            .7\r\n"
    ".85           .85\r\n"
    "1             1\r\n";

// A file text from its lines, each ended as given.
std::string FileOf(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text;
    // Every line gets the end appended, the last one included, so the text always ends with one. A
    // case that needs no final end has to trim it off.
    for (const std::string& line : lines) text += line + end;
    return text;
}

// These are the lines of kLinearFile without their ends, so a case can replace, insert or drop a
// line by index. Index 0 is the header, 1 the date, 2 the empty line, 3 the count, 4 the column
// heading, and 5 to 11 hold points 0 to 6.
std::vector<std::string> LinearLines() {
    return {"Tavix movement-correction datafile",
            kDateLine,
            "",
            "7",
            " X:            Y:",
            "0             0",
            ".15           .15",
            ".3            .3",
            ".5            .5",
            ".7            .7",
            ".85           .85",
            "1             1"};
}

TEST(CorrectionFileText, TheLinearCurveByteForByte) {
    // The date line is passed in rather than taken from the clock, which is what lets the whole
    // text be compared byte for byte.
    EXPECT_EQ(CorrectionFileText(LinearCorrection(), kDateLine), kLinearFile);
}

TEST(CorrectionFileText, NumbersKeepTheirDigitsAndTheirColumns) {
    // Elements 3 and 4 are point 1's current and deflection, 5 and 6 are point 2's, and so on.
    // Each expected line below therefore holds one point; element 9, -1e10, is printed in full and
    // shares its line with element 10, 12.5.
    MovementCorrection c = LinearCorrection();
    c.CorrectionPairs[3] = 0.2468135f;
    c.CorrectionPairs[4] = 1.0f / 3.0f;
    c.CorrectionPairs[5] = -0.2f;
    c.CorrectionPairs[6] = -0.0001234567f;  // thirteen characters would not be needed
    c.CorrectionPairs[7] = 0.0001234567f;
    c.CorrectionPairs[8] = 1.234567e-7f;  // below 0.0001: the exponent form
    c.CorrectionPairs[9] = -1e10f;
    c.CorrectionPairs[10] = 12.5f;
    // More digits where seven do not name the single; a negative one far
    // below .001 then takes more than thirteen characters and one blank.
    c.CorrectionPairs[11] = -1.4725322e-13f;
    // The single just above 0.3 needs eight digits, .30000004, to read back as itself.
    c.CorrectionPairs[12] = std::nextafter(0.3f, 1.0f);
    const std::string text = CorrectionFileText(c, kDateLine);
    const std::string expected[] = {
        ".2468135      .33333334", "-.2           -.0001234567", ".0001234567   1.234567E-7",
        "-10000000000  12.5",      "-1.4725322E-13 .30000004",
    };
    // Each expected text is searched for with CR LF on both sides, so it must match a whole line,
    // not part of one.
    for (const std::string& line : expected) {
        EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\n" << text;
    }
}

// The curve as the file written from it reads back over it, as "Get an old
// curve" reads it after "Save this curve".
CorrectionFileRead WrittenAndReadBack(const MovementCorrection& c) {
    // The curve is also passed as the base the read starts from. With seven pairs written, every
    // point comes from the file.
    return ReadCorrectionText(CorrectionFileText(c, kDateLine), "m.COR", c);
}

TEST(CorrectionFileRoundTrip, PointsOneSingleApartReadBackExactly) {
    // Stepping towards infinity gives the next larger single, so each case's second point is the
    // nearest value above the first: the hardest pair for the writer to keep apart.
    const float up = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        int point;  // this point and the next are one single apart
        float current;
        float deflection;
    };
    const Case cases[] = {
        {"currents .3 and .30000004", 2, .3f, .3f},
        {"just below full scale", 5, std::nextafter(1.0f, 0.0f), .99f},
        {"a third", 2, 1.0f / 3.0f, 2.0f / 3.0f},
        {"a fraction below .001", 0, .000123456789f, .000987654321f},
        {"negative, below .001, nine digits", 0, -.000123456789f, -.000111111111f},
        {"near the seventh digit's rounding", 3, .5000001f, .5000004f},
    };
    for (const Case& c : cases) {
        MovementCorrection curve = LinearCorrection();
        auto& e = curve.CorrectionPairs;
        e[CurrentElement(c.point)] = c.current;
        e[DeflectionElement(c.point)] = c.deflection;
        e[CurrentElement(c.point + 1)] = std::nextafter(c.current, up);
        e[DeflectionElement(c.point + 1)] = std::nextafter(c.deflection, up);
        const CorrectionFileRead read = WrittenAndReadBack(curve);
        ASSERT_TRUE(read.ok) << c.name << ": " << read.message;
        // The whole array must match. A writer that kept only seven digits would turn .30000004
        // into .3 and make the two points equal.
        EXPECT_EQ(read.pairs, curve.CorrectionPairs) << c.name;
    }
}

TEST(CorrectionFileRoundTrip, AnyCurveTheProgramCanHoldReadsBackExactly) {
    // Random rising currents and deflections anywhere in the singles of 0 to
    // 1, and a few beyond: every file written reads back to its points.
    std::mt19937 random(8105);
    // Non-negative singles sort in the same order as their bit patterns. Drawing the bits
    // uniformly up to those of 1.0 therefore spreads values over every magnitude, denormals
    // included, instead of bunching them near 1.
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x3F800000u);  // 0 to 1
    std::uniform_real_distribution<float> wide(-2.0f, 2.0f);
    for (int n = 0; n < 20000; ++n) {
        MovementCorrection curve = LinearCorrection();
        std::array<float, 14> values{};
        for (float& v : values) {
            // One curve in four draws from the wide range instead, so negatives and values above 1
            // are covered too.
            v = n % 4 == 3 ? wide(random) : std::bit_cast<float>(bits(random));
        }
        // Only the first seven values, the currents, are sorted, so currents rise while the
        // deflections may run in any order.
        std::sort(values.begin(), values.begin() + 7);
        for (int k = 0; k < 7; ++k) {
            curve.CorrectionPairs[CurrentElement(k)] = values[k];
            curve.CorrectionPairs[DeflectionElement(k)] = values[7 + k];
        }
        MovementCorrection trial = curve;
        // Curves the program could not hold are skipped: those with equal neighbouring currents
        // and those whose slopes RecomputeCorrectionSlopes rejects. The recomputation runs on the
        // trial copy, so curve itself is left untouched.
        if (!ConsecutiveCurrentsDiffer(curve) || !RecomputeCorrectionSlopes(trial)) continue;
        const CorrectionFileRead read = WrittenAndReadBack(curve);
        ASSERT_TRUE(read.ok) << read.message << "\n" << CorrectionFileText(curve, kDateLine);
        ASSERT_EQ(read.pairs, curve.CorrectionPairs) << CorrectionFileText(curve, kDateLine);
    }
}

TEST(WriteCorrectionFile, WritesTheFileAndSetsTheCount) {
    TempFolder folder;
    MovementCorrection c = LinearCorrection();
    // The count is set away from seven so the test can see the writer reset it to the seven points
    // it writes.
    c.NumberOfCorrectionPoints = 3;
    const std::string path = folder / "meter.COR";
    const CorrectionFileWrite result = WriteCorrectionFile(c, path, kDateLine);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(ReadBytes(path), kLinearFile);
    EXPECT_EQ(c.NumberOfCorrectionPoints, 7);
    // No extension is added, and nothing is left beside the file.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"meter.COR"});
}

TEST(WriteCorrectionFile, AnEmptyPathWritesNothing) {
    MovementCorrection c = LinearCorrection();
    c.NumberOfCorrectionPoints = 3;
    // An empty path is treated as a cancelled save: the result is ok, nothing is written, there is
    // no message, and the count stays at 3.
    const CorrectionFileWrite result = WriteCorrectionFile(c, "", kDateLine);
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.message.empty());
    EXPECT_EQ(c.NumberOfCorrectionPoints, 3);
}

TEST(WriteCorrectionFile, AFailedWriteKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder / "meter.COR";
    WriteBytes(path, "old curve");
    MovementCorrection c = LinearCorrection();
    {
        // The folder is unwritable while locked exists. Where the file system does not enforce the
        // permission, the test is skipped rather than failed.
        testing_files::ReadOnlyFolder locked(folder.path());
        if (!locked.Binding()) GTEST_SKIP() << "permissions do not bind here";
        const CorrectionFileWrite result = WriteCorrectionFile(c, path, kDateLine);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.written);
        // rfind at position 0 checks that the message begins with the failure text; the path must
        // also appear somewhere in it.
        EXPECT_EQ(result.message.rfind(kCorrectionWriteFailure, 0), 0u) << result.message;
        EXPECT_NE(result.message.find(path), std::string::npos);
    }
    // This runs after the lock is released: the old content must have survived the refused write.
    EXPECT_EQ(ReadBytes(path), "old curve");
    // A path through a folder that does not exist fails as well.
    const CorrectionFileWrite missing =
        WriteCorrectionFile(c, folder / "no such folder/meter.COR", kDateLine);
    EXPECT_FALSE(missing.ok);
}

TEST(SplitNextToken, TakesTheFirstBlankSeparatedToken) {
    struct Case {
        const char* line;
        const char* token;
        const char* rest;
        bool taken;
    };
    // Leading blanks are skipped, the token runs to the next blank, and the blanks after it are
    // dropped from the rest. So "   12  34 " leaves "34 " with its trailing blank.
    const Case cases[] = {
        {".15           .15", ".15", ".15", true},
        {"   12  34 ", "12", "34 ", true},
        {"12", "12", "", true},
        {"12   ", "12", "", true},
        {".0001234567 5", ".0001234567", "5", true},
        // Nothing to take: the token stays as it was.
        {"", "before", "", false},
        {"     ", "before", "", false},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        std::string token = "before";
        // On an empty or all-blank line nothing is taken: false is returned, the token keeps
        // "before", and the line is left empty.
        EXPECT_EQ(SplitNextToken(line, token), c.taken) << "'" << c.line << "'";
        EXPECT_EQ(token, c.token) << "'" << c.line << "'";
        EXPECT_EQ(line, c.rest) << "'" << c.line << "'";
    }
}

TEST(CorrectionLineReader, SkipsEmptyAndCommentLinesAnyLineEnd) {
    // The physical lines are: first; an empty line; five comments led by ! * ' / and \, the quote
    // one after blanks; second after two blanks; third ended by a lone CR; fourth by LF; three
    // blanks; and fifth after a tab with no final end.
    const std::string text =
        "first\r\n\r\n! bang\r\n* star\r\n   ' quote\r\n/ slash\r\n\\ back\r\n"
        "  second\rthird\nfourth\n   \n\tfifth";
    CorrectionLineReader lines(text);
    // Empty and comment lines are skipped but still counted, and leading blanks and tabs are
    // stripped. A line of blanks only is not skipped: it comes back as an empty string numbered
    // 11.
    const std::pair<const char*, int> expected[] = {
        {"first", 1}, {"second", 8}, {"third", 9}, {"fourth", 10}, {"", 11}, {"fifth", 12},
    };
    for (const auto& [line, number] : expected) {
        const std::optional<std::string> got = lines.Next();
        ASSERT_TRUE(got.has_value()) << line;
        EXPECT_EQ(*got, line);
        EXPECT_EQ(lines.LineNumber(), number) << line;
    }
    // Once the unterminated last line has been returned, Next returns nothing.
    EXPECT_FALSE(lines.Next().has_value());
}

// The elements 1 to 14 of a read, as (current, deflection) per point.
std::vector<std::pair<float, float>> PointsOf(const CorrectionFileRead& read) {
    std::vector<std::pair<float, float>> points;
    for (int k = 0; k < 7; ++k) {
        points.emplace_back(read.pairs[CurrentElement(k)], read.pairs[DeflectionElement(k)]);
    }
    return points;
}

const std::vector<std::pair<float, float>> kLinearPoints7 = {
    {0, 0}, {.15f, .15f}, {.3f, .3f}, {.5f, .5f}, {.7f, .7f}, {.85f, .85f}, {1, 1}};

struct ReadCase {
    const char* name;
    std::string text;
    // An empty points list means the file must be refused.
    std::vector<std::pair<float, float>> points;  // empty: the read fails
    // failedLine is the line number the reader reports for a refused file; 0 means the text ended
    // before the read was complete.
    int failedLine = 0;
};

std::vector<ReadCase> ReadCases() {
    std::vector<ReadCase> cases;
    cases.push_back({"linear file", kLinearFile, kLinearPoints7});
    cases.push_back({"LF line ends", FileOf(LinearLines(), "\n"), kLinearPoints7});
    cases.push_back({"CR line ends", FileOf(LinearLines(), "\r"), kLinearPoints7});
    {
        auto lines = LinearLines();
        lines.back() = "1             1";  // no line end after the last pair
        std::string text = FileOf(lines);
        // FileOf always ends the last line, so its CR LF is cut off here; the last pair must still
        // be read.
        text.resize(text.size() - 2);
        cases.push_back({"no last line end", text, kLinearPoints7});
    }
    {
        auto lines = LinearLines();
        lines[0] = "tavix movement-correction datafile";
        cases.push_back({"lower-case header", FileOf(lines), {}, 1});
    }
    {
        auto lines = LinearLines();
        lines[0] = "   Tavix";
        // Leading blanks are allowed, and only the header word is checked, not the rest of the
        // title.
        cases.push_back({"header with blanks", FileOf(lines), kLinearPoints7});
    }
    {
        auto lines = LinearLines();
        lines[0] = "Tavi";
        // A shortened word is refused.
        cases.push_back({"short header", FileOf(lines), {}, 1});
    }
    {
        auto lines = LinearLines();
        // Comments before the header, between the pairs and after the last pair are all skipped.
        lines.insert(lines.begin(), "* written by hand");
        lines.insert(lines.begin() + 8, "! the middle");
        lines.insert(lines.begin() + 9, "    ' indented");
        lines.push_back("/ after the pairs");
        lines.push_back("\\ and more");
        cases.push_back({"comment lines", FileOf(lines), kLinearPoints7});
    }
    {
        auto lines = LinearLines();
        lines[3] = "5";
        lines[5] = ".01 .02";
        lines[6] = ".1  .2";
        lines[7] = ".2  .25";
        lines[8] = ".4  .45";
        lines[9] = ".6  .7";
        // Dropping the last two pair lines leaves points 5 and 6 to the linear curve's (.85, .85)
        // and (1, 1), not to the bent design the test passes in.
        lines.resize(10);
        cases.push_back({"count of 5",
                         FileOf(lines),
                         {{.01f, .02f},
                          {.1f, .2f},
                          {.2f, .25f},
                          {.4f, .45f},
                          {.6f, .7f},
                          {.85f, .85f},
                          {1, 1}}});
    }
    {
        auto lines = LinearLines();
        lines[3] = "0";
        // A count of 0 with no pair lines yields all seven points of the linear curve.
        lines.resize(5);
        cases.push_back({"count of 0", FileOf(lines), kLinearPoints7});
    }
    {
        auto lines = LinearLines();
        // The reader takes at most ten pairs, so eleven is refused at the count line, 4, even
        // though enough pair lines follow.
        lines[3] = "11";
        for (int i = 0; i < 4; ++i) lines.push_back(".9 .9");
        cases.push_back({"count of 11", FileOf(lines), {}, 4});
    }
    {
        auto lines = LinearLines();
        lines.pop_back();
        cases.push_back({"six pair lines for seven", FileOf(lines), {}, 0});
    }
    {
        auto lines = LinearLines();
        // The line reader returns a blank line as an empty string, so the count is refused at its
        // own line.
        lines[3] = "   ";
        cases.push_back({"count line of blanks", FileOf(lines), {}, 4});
    }
    {
        auto lines = LinearLines();
        lines[3] = "seven";
        cases.push_back({"count without digits", FileOf(lines), {}, 4});
    }
    {
        auto lines = LinearLines();
        // A count token with a fraction is read as seven, and the words after it are ignored. "7x"
        // below is refused because its token is not wholly a number.
        lines[3] = "7.4 pairs";
        cases.push_back({"count with a fraction and words", FileOf(lines), kLinearPoints7});
    }
    {
        auto lines = LinearLines();
        lines[7] = ".3";
        cases.push_back({"pair line with one number", FileOf(lines), {}, 8});
    }
    {
        auto lines = LinearLines();
        lines[7] = "    ";
        cases.push_back({"pair line of blanks", FileOf(lines), {}, 8});
    }
    {
        auto lines = LinearLines();
        lines[7] = ".3 abc";
        cases.push_back({"pair with a word", FileOf(lines), {}, 8});
    }
    {
        auto lines = LinearLines();
        // 1E99 is a well-formed number but exceeds the largest single, so the pair is refused.
        lines[7] = ".3 1E99";
        cases.push_back({"pair beyond a single", FileOf(lines), {}, 8});
    }
    {
        auto lines = LinearLines();
        // Of the two equal currents, the later line, 9, is named.
        lines[8] = ".3            .5";  // point 3's current equals point 2's
        cases.push_back({"equal consecutive currents", FileOf(lines), {}, 9});
    }
    {
        // Five pairs, the last at the current of the linear point 5.
        auto lines = LinearLines();
        lines[3] = "5";
        // With a count of 5, point 4's current .85 equals that of linear point 5, which fills in
        // after the read points. The failure names the last pair line, 10.
        lines[9] = ".85 .6";
        lines.resize(10);
        cases.push_back({"a read point on a linear one", FileOf(lines), {}, 10});
    }
    {
        // Numbers of more than ten characters, a comma, a prefix, an exponent,
        // tabs between the numbers and a third number that is not used.
        auto lines = LinearLines();
        lines[6] = ".0001234567   -.0001234567";
        lines[7] = "0,25\t\t.3";
        // This adds a comma as the decimal point, tabs as separators, m as thousandths, and a
        // third number, 9, that is dropped.
        lines[8] = "500m 1.234567E-07 9";
        cases.push_back({"long and unusual numbers",
                         FileOf(lines),
                         {{0, 0},
                          {.0001234567f, -.0001234567f},
                          {.25f, .3f},
                          {.5f, 1.234567e-7f},
                          {.7f, .7f},
                          {.85f, .85f},
                          {1, 1}}});
    }
    {
        // Tokens that are not wholly numbers: the parser would read past the
        // stray characters, so each is damage and refuses the file.
        const char* const garbled[] = {
            ".2994  .2x9", ".2x9 .3",  "1.2.3 .3", ".3 1,2,3", ".3 1E",   ".3 1E+",
            ".3 2E-1k",    ".3 300mm", ".3 -",     ".3 +-3",   ".3 0x1",  ".3 3%",
            ".3 .",        ".3 k3",    ".3 1e5e5", "--.3 .3",  "3.-1 .3", ".3 \xB5",
        };
        for (const char* pair : garbled) {
            auto lines = LinearLines();
            lines[7] = pair;
            cases.push_back({pair, FileOf(lines), {}, 8});
        }
        auto lines = LinearLines();
        lines[3] = "7x";
        cases.push_back({"garbled count", FileOf(lines), {}, 4});
    }
    {
        // Every form a number may take: sign, either decimal point, a point
        // at either end, an exponent of either case, a prefix.
        auto lines = LinearLines();
        lines[5] = "-0 +0.";
        lines[6] = "+.15 150m";
        lines[7] = "3e-1 ,3";
        // u stands for millionths, so 500000u is .5. -0 compares equal to the expected 0.
        lines[8] = "0.5 500000u";
        lines[10] = "8.5E-1 850m";
        lines[11] = "1. 1";
        cases.push_back({"every number form", FileOf(lines), kLinearPoints7});
    }
    cases.push_back({"empty file", "", {}, 0});
    cases.push_back({"header only", "Tavix movement-correction datafile\r\n", {}, 0});
    return cases;
}

TEST(ReadCorrectionText, ReadsOrRefusesWholeFiles) {
    MovementCorrection current = LinearCorrection();
    // A bent curve in the design: a failed read must leave it, a short file
    // must not keep its points.
    current.CorrectionPairs[5] = 0.2f;
    current.CorrectionPairs[11] = 0.8f;
    // Every case starts from the same bent base, so a successful read must return the file's
    // points in all seven places.
    for (const ReadCase& c : ReadCases()) {
        const CorrectionFileRead read = ReadCorrectionText(c.text, "m.COR", current);
        if (c.points.empty()) {
            EXPECT_FALSE(read.ok) << c.name;
            EXPECT_FALSE(read.read) << c.name;
            EXPECT_EQ(read.line, c.failedLine) << c.name << ": " << read.message;
            // A refused read clears both ok and read. Its message starts with the failure text and
            // names the file in quotes.
            EXPECT_EQ(read.message.rfind(kCorrectionReadFailure, 0), 0u) << c.name;
            EXPECT_NE(read.message.find("\"m.COR\""), std::string::npos) << read.message;
            EXPECT_FALSE(read.reason.empty()) << c.name;
        } else {
            EXPECT_TRUE(read.ok) << c.name << ": " << read.message;
            EXPECT_TRUE(read.read) << c.name;
            EXPECT_EQ(PointsOf(read), c.points) << c.name;
        }
    }
}

TEST(ReadCorrectionText, FailureMessageNamesFileLineAndReason) {
    auto lines = LinearLines();
    lines[7] = ".3";
    const CorrectionFileRead read = ReadCorrectionText(FileOf(lines), "m.COR", LinearCorrection());
    // The message has three parts separated by CR LF: the failure heading, the quoted name with
    // its line and reason, and the note that the curve stayed as it was.
    EXPECT_EQ(read.message,
              "We did not read the linearity-correction file\r\n\"m.COR\", line 8: The line holds "
              "fewer than two numbers (a current and a deflection).\r\nThe curve was not changed.");
}

TEST(ReadCorrectionText, AGarbledNumberIsNamedInTheMessage) {
    auto lines = LinearLines();
    lines[7] = ".2994  .2x9";
    const CorrectionFileRead read = ReadCorrectionText(FileOf(lines), "m.COR", LinearCorrection());
    EXPECT_FALSE(read.ok);
    // The reason names only the bad token, .2x9, not the whole pair line.
    EXPECT_EQ(read.message,
              "We did not read the linearity-correction file\r\n\"m.COR\", line 8: \".2x9\" is "
              "not a number.\r\nThe curve was not changed.");
}

TEST(ReadCorrectionText, PairsEightToTenGoToTheSpareElements) {
    auto lines = LinearLines();
    // A count of 10 takes three more pair lines. Their six numbers land in elements 15 to 20 in
    // order, and pairCount reports 10.
    lines[3] = "10";
    lines.push_back(".11 .12");
    lines.push_back(".13 .14");
    lines.push_back(".15 .16");
    MovementCorrection current = LinearCorrection();
    current.CorrectionPairs[0] = 5;
    const CorrectionFileRead read = ReadCorrectionText(FileOf(lines), "m.COR", current);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(read.pairCount, 10);
    EXPECT_EQ(PointsOf(read), kLinearPoints7);
    const float spare[] = {.11f, .12f, .13f, .14f, .15f, .16f};
    for (int i = 15; i <= 20; ++i) EXPECT_EQ(read.pairs[i], spare[i - 15]) << i;
    // Element 0 is not a point and keeps the design's 5.
    EXPECT_EQ(read.pairs[0], 5);

    // Seven pairs leave the spare elements as the design has them.
    current.CorrectionPairs[17] = 0.5f;
    const CorrectionFileRead seven = ReadCorrectionText(kLinearFile, "m.COR", current);
    EXPECT_EQ(seven.pairs[17], 0.5f);
}

TEST(ReadCorrectionText, RefusesSlopesNoSingleHolds) {
    auto lines = LinearLines();
    lines[5] = "0 0";
    // The slope from point 0 to point 1 would be 1 / 1E-40, about 1E40, beyond the largest single
    // (about 3.4E38). So the file is refused even though every number on its own reads.
    lines[6] = "1E-40 1";  // point 1 a denormal away from point 0
    const CorrectionFileRead read = ReadCorrectionText(FileOf(lines), "m.COR", LinearCorrection());
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.message.rfind(kCorrectionReadFailure, 0), 0u);
}

TEST(ReadCorrectionFile, AnEmptyPathOrAMissingFile) {
    // An empty path is a cancelled choice: ok, with nothing read.
    const CorrectionFileRead none = ReadCorrectionFile("", LinearCorrection());
    EXPECT_TRUE(none.ok);
    EXPECT_FALSE(none.read);
    TempFolder folder;
    const CorrectionFileRead missing = ReadCorrectionFile(folder / "gone.COR", LinearCorrection());
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message.rfind(kCorrectionReadFailure, 0), 0u);
}

TEST(CorrectionFileRoundTrip, WhatTheEditorMakesReadsBackExactly) {
    TempFolder folder;
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    editor.Open();
    // A drop converts as current = (x - 5000) / 5000 and deflection = (6000 - y) / 5000, so (6234,
    // 3766) becomes .2468 and .4468, as the file below shows.
    editor.SetPointFromDrop(2, 6234, 3766);  // between its neighbours: rounded
    // (4000, 7000) becomes -.2 for both values, which lies left of and below the square.
    editor.SetPointFromDrop(4, 4000, 7000);  // outside: kept as dropped
    // Element 11, point 5's current, steps up from .85 to .851. Element 4, point 1's deflection,
    // then steps down from .15 to .149.
    editor.Step(11, 1);
    editor.Step(4, -1);
    const MovementCorrection written = c;
    const std::string path = folder / "bent.COR";
    ASSERT_TRUE(WriteCorrectionFile(c, path, kDateLine).ok);
    EXPECT_EQ(ReadBytes(path),
              "Tavix movement-correction datafile\r\n"
              "05/03/2024 14:07:09\r\n"
              "\r\n"
              "7\r\n"
              " X:            Y:\r\n"
              "0             0\r\n"
              ".15           .149\r\n"
              ".2468         .4468\r\n"
              ".5            .5\r\n"
              "-.2           -.2\r\n"
              ".851          .85\r\n"
              "1             1\r\n");

    // Read into a linear curve: the same points, slopes and labels.
    MovementCorrection other = LinearCorrection();
    CorrectionEditor reader(other);
    reader.Open();
    // The editor both reads the file and applies it. redrawn reports that the graph was drawn
    // again for the new points.
    const CorrectionReadOutcome outcome = reader.ReadFile(path);
    ASSERT_TRUE(outcome.file.ok) << outcome.file.message;
    EXPECT_TRUE(outcome.edit.redrawn);
    EXPECT_EQ(other, written);
    // Labels 1 to 14 follow the elements, so equal points must give the editor the same texts as
    // the one that made them.
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(reader.Label(i), editor.Label(i)) << i;
}

TEST(CorrectionFileRoundTrip, ReadingTheLinearFileRestoresTheLinearCurve) {
    TempFolder folder;
    const std::string path = folder / "linear.COR";
    WriteBytes(path, kLinearFile);
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    editor.Open();
    editor.SetPointFromDrop(3, 7000, 3000);
    const CorrectionReadOutcome outcome = editor.ReadFile(path);
    EXPECT_TRUE(outcome.file.ok);
    // Reading the linear file over a bent point counts as a change, and the labels must match
    // those RestoreToLinear produces.
    EXPECT_TRUE(outcome.edit.changed);
    EXPECT_EQ(c, LinearCorrection());
    MovementCorrection restored = LinearCorrection();
    CorrectionEditor linear(restored);
    linear.Open();
    linear.RestoreToLinear();
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(editor.Label(i), linear.Label(i)) << i;
}

TEST(CorrectionFileRoundTrip, ACurveReadFromAFileKeepsItsPointsThroughADesignFile) {
    // Points that only their eighth or ninth digit tell apart, read into a
    // design and saved with it: the design file reads back to the same
    // points, where seven digits would make the two currents of .3 a tie
    // that the design reader repairs to .31.
    TempFolder folder;
    const std::string correctionPath = folder / "fine.COR";
    auto lines = LinearLines();
    // Points 2 and 3, and likewise points 4 and 5, are one single apart in current. The
    // deflections .33333334 and .99999994 also need eight digits.
    lines[7] = ".3            .3";
    lines[8] = ".30000004     .33333334";
    lines[9] = ".7            .99999994";
    lines[10] = ".70000006     1";
    WriteBytes(correctionPath, FileOf(lines));
    auto design = std::make_unique<Design>();
    SetDesignDefaults(*design);
    CorrectionEditor editor(design->correction);
    editor.Open();
    ASSERT_TRUE(editor.ReadFile(correctionPath).file.ok);
    const MovementCorrection read = design->correction;
    // Element 7 is point 3's current, which must hold the single just above .3, not .3 itself.
    ASSERT_EQ(read.CorrectionPairs[7], std::nextafter(0.3f, 1.0f));

    const std::string designPath = folder / "fine.TVX";
    ASSERT_TRUE(WriteDesign(*design, designPath).ok);
    auto back = std::make_unique<Design>();
    SetDesignDefaults(*back);
    const ReadResult result = ReadDesign(*back, designPath);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(back->correction.CorrectionPairs, read.CorrectionPairs);
    // The slopes must match as well as the points.
    EXPECT_EQ(back->correction.CorrectionSlopes, read.CorrectionSlopes);
}

TEST(CorrectionFileRoundTrip, AFailedOrCancelledReadLeavesTheCurve) {
    TempFolder folder;
    const std::string path = folder / "bad.COR";
    auto lines = LinearLines();
    lines.pop_back();  // one pair line short
    WriteBytes(path, FileOf(lines));
    MovementCorrection c = LinearCorrection();
    CorrectionEditor editor(c);
    editor.Open();
    editor.SetPointFromDrop(3, 7000, 3000);
    const MovementCorrection bent = c;
    std::vector<std::string> labels;
    // The labels are recorded before the reads so they can be compared afterwards.
    for (int i = 1; i <= 14; ++i) labels.push_back(editor.Label(i));

    // A refused file and an empty name go through the same checks. Neither may report an edit or
    // change the curve or its labels, and only the empty name counts as ok.
    for (const std::string& name : {path, std::string()}) {
        const CorrectionReadOutcome outcome = editor.ReadFile(name);
        EXPECT_EQ(outcome.file.ok, name.empty());
        EXPECT_EQ(outcome.edit, CorrectionEdit{});
        EXPECT_EQ(c, bent);
        for (int i = 1; i <= 14; ++i) EXPECT_EQ(editor.Label(i), labels[i - 1]) << i;
    }
}

}  // namespace
}  // namespace tavix
