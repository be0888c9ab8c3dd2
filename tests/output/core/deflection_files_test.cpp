// The deflection data files: their bytes, their names, the one question
// about replacing them, and a failure that names its file and stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "output/core/deflection_files.h"
#include "output/core/deflection_table.h"
#include "output_fixture.h"
#include "support/scratch_files.h"

namespace tavix {
namespace {

using testing_files::TempFolder;
namespace fs = std::filesystem;

// Reads the file in binary mode, so the CRLF line ends are compared byte for byte with
// DeflectionFileText. A file that cannot be opened gives an empty string, and the comparison then
// fails.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Scale 1 of the fixture is computed. Its five rows run from .2 to .8 with no leading zero. Every
// line ends with CRLF, the last one included. The hidden row 2 is still written.
TEST(DeflectionFile, ColumnsOfAComputedScaleBetweenItsStartAndStopThroughTheCorrection) {
    auto state = test::OutputDesign();
    // Index from column 1, deflection from column 6, label from column 16;
    // rows without a label keep their blanks; row 2 is hidden on the face.
    EXPECT_EQ(DeflectionFileText(state->design, 1, '.'),
              "0    .2        0\r\n"
              "1    .375      \r\n"
              "2    .6        50\r\n"
              "3    .675      \r\n"
              "4    .8        100\r\n");
}

// Scale 2 is tabulated. The substr check works because the first line, "0    0         lo\r\n", is
// 5 + 10 + 2 + 2 = 19 characters. So offset 19 starts the second line, and its first 12 characters
// hold the five-wide index and the start of the ten-wide deflection field with the comma.
TEST(DeflectionFile, ATabulatedScaleWritesItsTableHeldToTheEndsWithTrimmedLabels) {
    auto state = test::OutputDesign();
    EXPECT_EQ(DeflectionFileText(state->design, 2, '.'),
              "0    0         lo\r\n"
              "1    .6        \r\n"
              "2    1         OVER\r\n");
    // The user's decimal separator, as the engineering form writes it.
    EXPECT_EQ(DeflectionFileText(state->design, 2, ',').substr(19, 12), "1    ,6     ");
}

// Checks that a scale's last row index N gives N + 1 lines, whether that index is the computed tic
// count or the tabulated one.
TEST(DeflectionFile, EveryRowToTheLastRowIndexIsALine) {
    struct Case {
        bool tabulated;
        int last;
        std::size_t lines;
    };
    // Worked cases: 50 computed gives rows 0 to 50, which is 51 lines. 360 tabulated gives 361
    // lines. 0 gives a single line, and -1 gives an empty file.
    const Case cases[] = {{false, 50, 51}, {true, 0, 1}, {true, 360, 361}, {false, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        auto state = test::OutputDesign();
        // The fixture's scale 2 is tabulated and scale 1 is computed, so the field written depends
        // on which scale the case uses.
        ScaleSpec& scale = state->design.scales[c.tabulated ? 2 : 1];
        (c.tabulated ? scale.TabulatedNumberOfTicmarks : scale.NumberOfTicmarks) =
            static_cast<std::int16_t>(c.last);
        const std::string text = DeflectionFileText(state->design, c.tabulated ? 2 : 1, '.');
        // Counting CRLF pairs counts lines only because every line ends with one. Searching from
        // at + 2 steps past the pair just found.
        std::size_t lines = 0;
        for (std::size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", at + 2)) {
            ++lines;
        }
        EXPECT_EQ(lines, c.lines);
        // The rows used by the printout must match the file text in number.
        EXPECT_EQ(DeflectionRows(state->design, c.tabulated ? 2 : 1, '.').size(), c.lines);
    }
}

// An extension, in either case, is replaced by .TXT. A name without one gets .TXT appended, and an
// empty path gives Default.TXT.
TEST(DeflectionFileNames, PresetFromTheDesignPathAndTheScaleNumberAppended) {
    const std::pair<const char*, const char*> presets[] = {
        {"", "Default.TXT"},      {"/home/ann/dial.TVX", "/home/ann/dial.TXT"},
        {"dial.tvx", "dial.TXT"}, {"/home/ann/meter", "/home/ann/meter.TXT"},
        {"ab", "ab.TXT"},
    };
    for (const auto& [path, preset] : presets) EXPECT_EQ(DeflectionPresetName(path), preset);

    // The scale number 1 to NumberOfScales is appended to the chosen name. Zero scales give no
    // names at all.
    auto state = test::OutputDesign();
    state->design.NumberOfScales = 3;
    EXPECT_EQ(DeflectionFileNames("dial.TXT", state->design),
              (std::vector<std::string>{"dial.TXT1", "dial.TXT2", "dial.TXT3"}));
    state->design.NumberOfScales = 0;
    EXPECT_TRUE(DeflectionFileNames("dial.TXT", state->design).empty());
}

TEST(DeflectionFiles, WrittenOnePerScaleReplacingOldOnesAfterOneQuestion) {
    TempFolder folder;
    auto state = test::OutputDesign();
    const std::string chosen = folder / "dial.TXT";
    {
        // The inner block closes the stream, so the stale file is on disk before
        // ExistingDeflectionFiles looks for it.
        std::ofstream old(folder / "dial.TXT2");
        old << "old table";
    }
    const std::vector<std::string> existing = ExistingDeflectionFiles(chosen, state->design);
    EXPECT_EQ(existing, std::vector<std::string>{folder / "dial.TXT2"});
    // The question names each existing file between blank lines, with CRLF line ends.
    EXPECT_EQ(ReplaceDeflectionFilesQuestion(existing),
              "This deflection file already exists:\r\n\r\n" + (folder / "dial.TXT2") +
                  "\r\n\r\nReplace it?");

    // Writing replaces the stale scale 2 file without asking again. written lists the files in
    // scale order.
    const DeflectionFilesResult result = WriteDeflectionFiles(state->design, chosen, '.');
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.written,
              (std::vector<std::string>{folder / "dial.TXT1", folder / "dial.TXT2"}));
    EXPECT_EQ(ReadBytes(folder / "dial.TXT1"), DeflectionFileText(state->design, 1, '.'));
    EXPECT_EQ(ReadBytes(folder / "dial.TXT2"), DeflectionFileText(state->design, 2, '.'));
    // The name typed is never written itself, and no temporary file stays.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dial.TXT1", "dial.TXT2"}));
    // The user is told which files these are.
    EXPECT_EQ(DeflectionFilesWrittenMessage(result.written),
              "The deflection data was written to these files, one per scale:\r\n\r\n" +
                  (folder / "dial.TXT1") + "\r\n" + (folder / "dial.TXT2"));
}

TEST(DeflectionFiles, TheMessageAfterWritingNamesOneFileOrNone) {
    EXPECT_EQ(DeflectionFilesWrittenMessage({"/m/dial.TXT1"}),
              "The deflection data was written to this file:\r\n\r\n/m/dial.TXT1");
    EXPECT_EQ(DeflectionFilesWrittenMessage({}),
              "The design has no scales: no deflection file was written.");
}

// Scale 3 is copied from scale 1 so that three files are due. The directory then takes scale 2's
// name.
TEST(DeflectionFiles, AFileThatCannotBeWrittenIsNamedAndTheRestIsNotWritten) {
    TempFolder folder;
    auto state = test::OutputDesign();
    state->design.NumberOfScales = 3;
    state->design.scales[3] = state->design.scales[1];
    const std::string chosen = folder / "dial.TXT";
    fs::create_directory(folder / "dial.TXT2");  // scale 2's name belongs to a folder
    // The directory counts as an existing file, so the question would name it too.
    EXPECT_EQ(ExistingDeflectionFiles(chosen, state->design).size(), 1u);

    // Writing stops at the first failure. Scale 1's file stays, scale 2 fails, and scale 3 is
    // never attempted.
    const DeflectionFilesResult result = WriteDeflectionFiles(state->design, chosen, '.');
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.beep);
    EXPECT_EQ(result.written, std::vector<std::string>{folder / "dial.TXT1"});
    EXPECT_EQ(result.failedFile, folder / "dial.TXT2");
    // rfind with position 0 only tests the start: the message must begin with the failure text, a
    // blank line and the path, whatever follows.
    EXPECT_EQ(result.message.rfind(
                  std::string(kDeflectionFileFailure) + "\r\n\r\n" + (folder / "dial.TXT2"), 0),
              0u)
        << result.message;
    EXPECT_TRUE(fs::is_regular_file(folder / "dial.TXT1"));
    EXPECT_TRUE(fs::is_directory(folder / "dial.TXT2"));
    EXPECT_FALSE(fs::exists(folder / "dial.TXT3"));
}

}  // namespace
}  // namespace tavix
