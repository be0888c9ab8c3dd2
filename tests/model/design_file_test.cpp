#include "model/design_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/paths.h"
#include "support/scratch_files.h"

namespace tavix {
namespace {

namespace fs = std::filesystem;
using testing_files::CurrentDirectory;
using testing_files::FullDisk;
using testing_files::ReadBytes;
using testing_files::ReadOnlyFolder;
using testing_files::TempFolder;
using testing_files::WriteBytes;

const FileTimestamp kRichTime{2025, 1, 18, 14, 5, 9};
const FileTimestamp kPlainTime{2024, 3, 5, 0, 0, 0};

std::string FixturePath(const std::string& name) {
    return std::string(TAVIX_FIXTURES_DIR) + "/" + name;
}

std::string Fixture(const std::string& name) {
    return ReadBytes(FixturePath(name));
}

// The lines of a CR LF text, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// A fixture with some of its lines (numbered from 1) replaced; a replacement
// may hold several lines joined by CR LF.
std::string FixtureWith(const std::string& name,
                        const std::vector<std::pair<int, std::string>>& edits) {
    std::vector<std::string> lines = Lines(Fixture(name));
    for (const auto& [number, text] : edits) lines.at(number - 1) = text;
    return Join(lines);
}

// Everything from line 3 on: the lines after the file name and the date.
std::string FromLine3(const std::string& text) {
    std::size_t at = 0;
    for (int i = 0; i < 2; ++i) at = text.find("\r\n", at) + 2;
    return text.substr(at);
}

std::unique_ptr<Design> PlainDesign() {
    auto design = std::make_unique<Design>();
    SetDesignDefaults(*design);
    design->style.FontStyle = "Arial";
    return design;
}

// A design with computed and tabulated scales, texts, highlights at positions
// 1 and 3, a picture that is switched off, a mirror, deleted marks and a
// correction curve: the design of the fixture "rich.TVX".
std::unique_ptr<Design> RichDesign() {
    auto design = PlainDesign();
    Design& d = *design;
    d.plate = {80, 60.5f, 12, 14, 45, 95, 28.5f, 1, Rgb(250, 240, 230)};
    d.style.MinorTicmarkLength = 2.5f;
    d.style.MinorTicmarkWidth = 1.5f;
    d.style.MajorTicmarkLength = -3;
    d.style.MajorTicmarkWidth = 4;
    d.style.ArcWidth = 1.2f;
    d.style.LabelRotation = "B";
    d.style.LabelSpacing = 5.5f;
    d.style.FontSize = 7.5f;
    d.NumberOfScales = 3;
    d.AspectRatio = 0.9f;

    ScaleSpec& volts = d.scales[1];
    volts.ScaleColor = Rgb(0, 0, 128);
    volts.ScaleLength = 10;
    volts.ScaleTitle = "Volts";
    d.ComputedTics[1][3].TicShown = "N";
    d.ComputedTics[1][7].TicShown = "N";
    d.ComputedTics[1][10].LabelShown = "N";

    ScaleSpec& vswr = d.scales[2];
    vswr.ScaleColor = -Rgb(255, 0, 0);
    vswr.BottomToScaleTitle = 38;
    vswr.BottomToScaleCeiling = 42.5f;
    vswr.ScaleTitle = "VSWR";
    vswr.TabulatedNumberOfTicmarks = 3;
    vswr.UnlabelledBottomTicmark = "N";
    vswr.FullscaleMultiplier = 2.5f;
    vswr.RelativeFontSize = 0.8f;
    auto& rows = d.TabulatedTics[2];
    rows[0] = {0.0f, "1", "Y", "Y", "Y"};
    rows[1] = {0.25f, "1.5:1", "Y", "Y", "N"};
    rows[2] = {0.625f, " ", "N", "Y", "N"};
    rows[3] = {1.0f, "\u221e", "Y", "Y", "Y"};

    ScaleSpec& micro = d.scales[3];
    micro.ScaleColor = Rgb(0, 128, 0);
    micro.ScaleLeftEnd = -5;
    micro.ScaleLength = 15.5f;
    micro.BottomToScaleTitle = 46;
    micro.BottomToScaleCeiling = 50;
    micro.ScaleTitle = "\u00b5A";
    micro.NumberOfTicmarks = 30;
    micro.MajorTicmarksEvery = 3;
    micro.LabelsEvery = 6;
    micro.LinearityExponent = 1.5f;
    micro.RelativeFontSize = 1.25f;
    micro.PrintTicmarksAndArcs = 1;
    micro.DeflectionStart = 0.1f;
    micro.DeflectionStop = 0.9f;
    d.ComputedTics[3][0].LabelShown = "N";
    d.ComputedTics[3][30].LabelShown = "N";

    d.graphic = {"N", "/home/user/pictures/logo.jpg", 5, 55, 20, 12.5f};

    d.NumberOfTexts = 2;
    d.texts[1] = {"Made by hand", 10, 5.5f, 1.2f, Rgb(0, 0, 255), ""};
    d.texts[2] = {"Ohm: \u03a9", 60.25f, 8, 0.75f, 0, "Courier New"};

    d.NumberOfHighlights = 3;
    d.highlights[1] = {10, 40, 30, 2, Rgb(255, 0, 0)};
    d.highlights[2] = {5, 0, 10, 0, 1};
    d.highlights[3] = {60, 90, 32, 1.5f, Rgb(0, 255, 0)};

    d.mirror = {"Y", 5, 95, 40.5f, 2.5f, Rgb(128, 128, 128)};

    const float points[] = {0,     0,    0.1f,  0.12f, 0.3f,  0.28f, 0.5f,
                            0.52f, 0.7f, 0.69f, 0.85f, 0.86f, 1,     1};
    for (int e = 1; e <= 14; ++e) d.correction.CorrectionPairs[e] = points[e - 1];
    return design;
}

// Sets an environment value for the test and restores the old one.
class EnvironmentValue {
  public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvironmentValue() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

  private:
    std::string name_;
    std::optional<std::string> old_;
};

std::unique_ptr<Design> Read(const std::string& text) {
    auto design = PlainDesign();
    const ReadResult result = ReadDesignText(*design, text, "test.TVX");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(result.read);
    return design;
}

// ---------------------------------------------------------------------------
// The writer

TEST(DesignWriter, RichDesignIsWrittenAsTheHandWrittenFile) {
    auto design = RichDesign();
    const std::string text = DesignFileText(*design, "/designs/rich.TVX", kRichTime);
    EXPECT_EQ(text, Fixture("rich.TVX"));
    // The four changes the writer makes to the design.
    EXPECT_EQ(design->graphic.GraphicFilename, "");
    EXPECT_EQ(design->NumberOfHighlights, 2);
    EXPECT_EQ(design->deleted.DeletedTicCount[1], 2);
    EXPECT_EQ(design->deleted.DeletedTics[1][2], 7);
    EXPECT_EQ(design->deleted.DeletedLabelCount[3], 2);
    EXPECT_EQ(design->deleted.DeletedLabels[3][2], 30);
    EXPECT_EQ(design->texts[1].TextStyle, "Arial");
    EXPECT_EQ(design->texts[2].TextStyle, "Courier New");
}

TEST(DesignWriter, NewDesignIsWrittenAsTheHandWrittenFile) {
    auto design = PlainDesign();
    // At midnight the date stands alone.
    EXPECT_EQ(DesignFileText(*design, "/designs/plain.TVX", kPlainTime), Fixture("plain.TVX"));
}

TEST(DesignWriter, DateLine) {
    EXPECT_EQ(FormatTimestamp({2025, 1, 18, 14, 5, 9}), "#2025-01-18 14:05:09#");
    EXPECT_EQ(FormatTimestamp({2025, 12, 1, 0, 0, 0}), "#2025-12-01#");
    EXPECT_EQ(FormatTimestamp({2025, 12, 1, 0, 0, 1}), "#2025-12-01 00:00:01#");
}

// Texts are written by position up to the last one in use, whatever the
// count says: a text after an empty entry is kept, empty texts after the last
// one in use are not written.
TEST(DesignWriter, WritesTextsToTheLastOneInUseWhateverTheCount) {
    struct Case {
        std::int16_t count;
        std::vector<std::string> strings;  // texts 1, 2, ...
        int written;
    };
    const Case cases[] = {
        {1, {"", "after an empty one"}, 2},  // counted by the non-empty texts
        {2, {"one", "", "three"}, 3},        // a gap in the middle
        {0, {"", "", "", "", "", "", "", "", "", "ten"}, 10},
        {5, {"only the first"}, 1},  // a count beyond the last one in use
        {3, {}, 0},
    };
    for (const Case& c : cases) {
        auto design = PlainDesign();
        design->NumberOfTexts = c.count;
        for (std::size_t k = 0; k < c.strings.size(); ++k) {
            design->texts[k + 1] = {c.strings[k], 5.0f + k, 6, 1, Rgb(1, 2, 3), "Courier New"};
        }
        const std::string text = DesignFileText(*design, "x", kRichTime);
        const std::string label = c.strings.empty() ? "none" : c.strings.back();
        EXPECT_NE(text.find("\r\nTexts: " + std::to_string(c.written) + "\r\n"), std::string::npos)
            << label;
        EXPECT_EQ(design->NumberOfTexts, c.count) << label;  // the count is left alone
        auto back = Read(text);
        EXPECT_EQ(back->NumberOfTexts, c.written) << label;
        for (int k = 1; k <= c.written; ++k) {
            EXPECT_TRUE(back->texts[k] == design->texts[k]) << label << ", text " << k;
        }
    }
}

TEST(DesignWriter, SavesTheFirstFourDeletedListsInTheBodyAndTheRestAfterTheTextStyles) {
    auto design = PlainDesign();
    design->texts[1].TextString = "one";
    design->NumberOfTexts = 1;
    design->ComputedTics[5][4].TicShown = "N";
    design->ComputedTics[6][9].LabelShown = "N";
    const std::string text = DesignFileText(*design, "x", kRichTime);
    // Scales 5 and up only after the text styles, where older readers stop.
    EXPECT_NE(text.find("\r\nText style 1:"), std::string::npos);
    EXPECT_GT(text.find("Scale 5 -"), text.find("Text style 1"));
    // Scales 5 and 6 are rebuilt all the same.
    EXPECT_EQ(design->deleted.DeletedTicCount[5], 1);
    EXPECT_EQ(design->deleted.DeletedTics[5][1], 4);
    EXPECT_EQ(design->deleted.DeletedLabelCount[6], 1);
    EXPECT_EQ(design->deleted.DeletedLabels[6][1], 9);
}

TEST(DesignWriter, MirrorSwitchedOffIsOneLine) {
    auto design = PlainDesign();
    design->mirror = {"N", 5, 95, 40, 3, 7};
    const std::string text = DesignFileText(*design, "x", kRichTime);
    EXPECT_NE(text.find("\r\nMirror: N\r\nDeflection starts:\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Mirror start"), std::string::npos);
}

TEST(DesignWriter, AllRowsDeletedFitTheListAndReadBack) {
    auto design = PlainDesign();
    for (int t = 0; t <= kLastRow; ++t) design->ComputedTics[1][t].TicShown = "N";
    design->deleted.DeletedTics[2][5] = 99;  // above the new count of scale 2: kept
    RebuildDeletedLists(*design);
    EXPECT_EQ(design->deleted.DeletedTicCount[1], 361);
    EXPECT_EQ(design->deleted.DeletedTics[1][1], 0);
    EXPECT_EQ(design->deleted.DeletedTics[1][361], 360);
    EXPECT_EQ(design->deleted.DeletedTicCount[2], 0);
    EXPECT_EQ(design->deleted.DeletedTics[2][5], 99);

    auto back = Read(DesignFileText(*design, "x", kRichTime));
    for (int t = 0; t <= kLastRow; ++t) ASSERT_EQ(back->ComputedTics[1][t].TicShown, "N") << t;
    EXPECT_EQ(back->ComputedTics[2][0].TicShown, "Y");
}

// The choices of computed scales 5 to 10 follow the older layout: the text
// up to them is what a design without them writes, so a reader that stops
// after the text styles reads the same design as before, and they read back.
TEST(DesignWriter, ChoicesOfScalesFiveToTenFollowTheOlderLayoutAndReadBack) {
    auto without = RichDesign();
    const std::string before = DesignFileText(*without, "x", kRichTime);

    auto design = RichDesign();
    design->ComputedTics[5][0].TicShown = "N";
    design->ComputedTics[5][12].LabelShown = "N";
    design->ComputedTics[10][360].TicShown = "N";
    for (int t = 0; t <= kLastRow; ++t) design->ComputedTics[8][t].LabelShown = "N";
    const std::string text = DesignFileText(*design, "x", kRichTime);

    const std::string older = before.substr(0, before.size() - 2);  // less the closing line
    ASSERT_EQ(text.compare(0, older.size(), older), 0);
    const std::string added = text.substr(older.size());
    EXPECT_EQ(added.rfind("Deleted tics and labels of scales 5 to 10:\r\n"
                          "Scale 5 - deleted tics: 1\r\nTic deleted: 0\r\n"
                          "Scale 6 - deleted tics: 0\r\n",
                          0),
              0u)
        << added;
    EXPECT_NE(added.find("Scale 10 - deleted tics: 1\r\nTic deleted: 360\r\n"
                         "Scale 5 - deleted labels: 1\r\nLabel deleted: 12\r\n"),
              std::string::npos);
    EXPECT_NE(added.find("Scale 8 - deleted labels: 361\r\n"), std::string::npos);
    EXPECT_EQ(added.substr(added.size() - 7), ": 0\r\n\r\n");  // scale 10's labels, the end

    auto back = Read(text);
    for (int s = 5; s <= kUsedScales; ++s) {
        for (int t = 0; t <= kLastRow; ++t) {
            ASSERT_EQ(back->ComputedTics[s][t].TicShown, design->ComputedTics[s][t].TicShown);
            ASSERT_EQ(back->ComputedTics[s][t].LabelShown, design->ComputedTics[s][t].LabelShown);
        }
    }
    EXPECT_EQ(back->ComputedTics[1][3].TicShown, "N");  // the body's lists as before
    EXPECT_EQ(DesignFileText(*back, "x", kRichTime), text);
    // A reader that stops after the text styles: the same design without them.
    auto stopped = Read(older + "\r\n");
    EXPECT_EQ(stopped->ComputedTics[5][0].TicShown, "Y");
    EXPECT_EQ(DesignFileText(*stopped, "x", kRichTime), before);
}

// Lines after the older layout that are not those lists are left unread, as
// ever; the lists themselves are read as strictly as the body's.
TEST(DesignReader, WhatFollowsTheTextStylesIsReadOnlyWhenItIsTheLaterLists) {
    const std::string plain = Fixture("plain.TVX");
    const std::string body = plain.substr(0, plain.size() - 2);
    auto design = Read(body + "Something else: 3\r\nTic deleted: 7\r\n\r\n");
    EXPECT_EQ(design->ComputedTics[5][7].TicShown, "Y");

    const int heading = static_cast<int>(Lines(body).size()) + 1;
    std::string lists =
        "Deleted tics and labels of scales 5 to 10:\r\n"
        "Scale 5 - deleted tics: 1\r\nTic deleted: 400\r\n";
    auto kept = RichDesign();
    const auto before = std::make_unique<Design>(*kept);
    ReadResult result = ReadDesignText(*kept, body + lists + "\r\n", "later.TVX");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, heading + 2);
    EXPECT_TRUE(*kept == *before);
    // Cut short inside the lists, without the closing line.
    result = ReadDesignText(*kept,
                            body +
                                "Deleted tics and labels of scales 5 to 10:\r\n"
                                "Scale 5 - deleted tics: 2\r\nTic deleted: 4\r\n",
                            "cut.TVX");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.reason.find("cut short"), std::string::npos);
    EXPECT_TRUE(*kept == *before);
}

TEST(DesignWriter, NoNaNOrInfinityReachesTheFile) {
    auto design = RichDesign();
    const float nan = std::nanf("");
    const float inf = INFINITY;
    design->plate.PlateWidth = nan;
    design->style.FontSize = inf;
    design->TabulatedTics[2][1].TabulatedDeflection = -inf;
    design->texts[1].LeftToText = nan;
    design->scales[1].DeflectionStop = nan;
    design->mirror.MirrorStart = inf;
    design->correction.CorrectionPairs[4] = nan;
    design->highlights[1].HighlightStop = nan;
    const std::string text = DesignFileText(*design, "x", kRichTime);
    for (const char* word : {"nan", "NaN", "NAN", "inf", "Inf", "INF"}) {
        EXPECT_EQ(text.find(word), std::string::npos) << word;
    }
    auto back = Read(text);
    EXPECT_EQ(back->plate.PlateWidth, 0);
    EXPECT_EQ(back->style.FontSize, 1e10f);
    EXPECT_EQ(back->TabulatedTics[2][1].TabulatedDeflection, -1e10f);
    EXPECT_TRUE(std::isfinite(back->correction.CorrectionSlopes[2]));
}

TEST(DesignWriter, ALineBreakInATextCannotShiftTheFile) {
    auto design = RichDesign();
    design->scales[1].ScaleTitle = "two\r\nlines";
    design->texts[1].TextString = std::string("zero\0byte", 9);
    const std::string text = DesignFileText(*design, "x", kRichTime);
    auto back = Read(text);
    EXPECT_EQ(back->scales[1].ScaleTitle, "two  lines");
    EXPECT_EQ(back->texts[1].TextString, "zero byte");
    EXPECT_EQ(back->scales[3].ScaleTitle, "\u00b5A");
    EXPECT_EQ(back->mirror.MirrorColor, Rgb(128, 128, 128));
}

TEST(DesignWriter, CorrectionFirstFieldsKeepTheTenCharacterRule) {
    auto design = PlainDesign();
    // Seven significant digits would not fit beside the blanks around the field.
    design->correction.CorrectionPairs[3] = 0.1234567f;
    design->correction.CorrectionPairs[4] = 0.1234567f;
    auto back = Read(DesignFileText(*design, "x", kRichTime));
    EXPECT_NEAR(back->correction.CorrectionPairs[3], 0.1234567f, 1e-6);
    EXPECT_NEAR(back->correction.CorrectionPairs[4], 0.1234567f, 1e-7);
}

TEST(DesignWriter, EmptyRowFlagsKeepTheirPlace) {
    // The reader takes a run of backslashes as one separator: an empty flag
    // written as nothing would hand its place to the fields after it.
    auto design = RichDesign();
    design->TabulatedTics[2][1] = {0.25f, "1.5:1", "", "Y", " "};
    const std::string text = DesignFileText(*design, "x", kRichTime);
    EXPECT_NE(text.find("\r\n .25\\ \\Y\\ \\1.5:1\r\n"), std::string::npos);
    auto back = Read(text);
    EXPECT_EQ(back->TabulatedTics[2][1], (TabulatedTic{0.25f, "1.5:1", "", "Y", ""}));
    EXPECT_EQ(DesignFileText(*back, "x", kRichTime), text);
}

TEST(DesignWriter, SevenCorrectionPointsWhateverTheCount) {
    // The reader always takes seven points; any other count would shift
    // every later line of the file.
    for (const std::int16_t count : {0, 3, 10}) {
        auto design = RichDesign();
        design->correction.NumberOfCorrectionPoints = count;
        const std::string text = DesignFileText(*design, "x", kRichTime);
        EXPECT_EQ(FromLine3(text), FromLine3(Fixture("rich.TVX"))) << count;
    }
}

TEST(DesignWriter, CorrectionPointsThatReadBackEqualAreWrittenAsTheReaderRaisesThem) {
    // Points far above 1, raised by the reader a hundredth at a time. Near
    // 77215 a float steps by 1/128, so points 2 to 6 read as 77215,
    // 77215.0078125, .015625, .0234375 and .03125. Seven digits would write
    // the third and the fourth both as 77215.02: read back, they would be
    // equal and the fourth raised again. The third takes the digit it needs,
    // and the file stays the same from save to save.
    std::vector<std::string> lines = Lines(Fixture("plain.TVX"));
    for (int k = 2; k <= 6; ++k) lines.at(57 + k) = "Pair #" + std::to_string(k) + ": 77215 \\ 1";
    auto design = Read(Join(lines));
    EXPECT_EQ(design->correction.CorrectionPairs[9], 77215.0234375f);
    EXPECT_EQ(design->correction.CorrectionPairs[11], 77215.03125f);
    const std::string once = DesignFileText(*design, "x", kRichTime);
    const std::vector<std::string> written = Lines(once);
    EXPECT_EQ(written.at(59), "Pair #2: 77215 \\ 1");
    EXPECT_EQ(written.at(60), "Pair #3: 77215.01 \\ 1.01");
    EXPECT_EQ(written.at(61), "Pair #4: 77215.016 \\ 1.02");
    EXPECT_EQ(written.at(62), "Pair #5: 77215.02 \\ 1.03");
    EXPECT_EQ(written.at(63), "Pair #6: 77215.03 \\ 1.04");
    auto again = Read(once);
    EXPECT_EQ(again->correction.CorrectionPairs, design->correction.CorrectionPairs);
    EXPECT_EQ(DesignFileText(*again, "x", kRichTime), once);

    // Points that do not rise in memory are written as the reader will
    // raise them, so that the second save writes what the first did.
    auto falling = PlainDesign();
    auto& e = falling->correction.CorrectionPairs;
    e[5] = e[3];  // point 3's current equals point 2's
    e[8] = 0.1f;  // point 4's deflection falls below point 3's
    const std::string first = DesignFileText(*falling, "x", kRichTime);
    const std::vector<std::string> raised = Lines(first);
    EXPECT_EQ(raised.at(60), "Pair #3: .16000001 \\ .3");  // .15 and .01 as a single
    EXPECT_EQ(raised.at(61), "Pair #4: .5 \\ .31");
    EXPECT_EQ(DesignFileText(*Read(first), "x", kRichTime), first);
}

// A correction curve whose points take more than the short form's digits,
// as a correction file or the correction screen hands it to the design:
// saved and read again, every point is the one it was, and the second save
// writes the same file.
TEST(DesignWriter, CorrectionPointsReadBackExactly) {
    const float up = std::numeric_limits<float>::infinity();
    const float belowOne = std::nextafter(1.0f, 0.0f);
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> elements;  // element, value
        const char* line;                             // a pair line of the file
    };
    const Case cases[] = {
        {"currents .3 and .30000004",
         {{6, 0.3f}, {7, std::nextafter(0.3f, up)}},
         "Pair #4: .30000004 \\ .5"},
        {"deflections .3 and .30000004",
         {{8, std::nextafter(0.3f, up)}},
         "Pair #4: .5 \\ .30000004"},
        {"a third", {{5, 1.0f / 3.0f}, {7, 2.0f / 3.0f}}, "Pair #3: .33333334 \\ .3"},
        {"one single above .5", {{9, std::nextafter(0.5f, up)}}, "Pair #5: .50000006 \\ .7"},
        {"just below full scale",
         {{11, belowOne}, {12, std::nextafter(belowOne, 0.0f)}},
         "Pair #6: .99999994 \\ .9999999"},
        {"a small fraction of nine digits", {{3, 0.0123456789f}}, "Pair #2: .012345679 \\ .15"},
        {"one single above .01",
         {{3, 0.01f}, {5, std::nextafter(0.01f, up)}},
         "Pair #3: .010000001 \\ .3"},
        {"seven digits beyond the room of the field",
         {{4, 0.0001234567f}},
         "Pair #2: .15 \\ .0001234567"},
    };
    TempFolder folder;
    const std::string path = folder / "exact.TVX";
    for (const Case& c : cases) {
        auto design = PlainDesign();
        for (const auto& [element, value] : c.elements) {
            design->correction.CorrectionPairs[element] = value;
        }
        ASSERT_TRUE(WriteDesign(*design, path, kRichTime).ok) << c.name;
        const std::string file = ReadBytes(path);
        EXPECT_NE(file.find(std::string("\r\n") + c.line + "\r\n"), std::string::npos)
            << c.name << "\n"
            << file;
        auto back = PlainDesign();
        const ReadResult read = ReadDesign(*back, path);
        ASSERT_TRUE(read.ok) << c.name << ": " << read.message;
        EXPECT_EQ(back->correction.CorrectionPairs, design->correction.CorrectionPairs) << c.name;
        EXPECT_EQ(DesignFileText(*back, path, kRichTime), file) << c.name;
    }
}

TEST(DesignWriter, CorrectionPointsThatTheShortFormHoldsAreWrittenAsBefore) {
    // Where seven digits (or fewer, in the exponent form) read back to the
    // point, the line is what it always was.
    auto design = PlainDesign();
    auto& e = design->correction.CorrectionPairs;
    e[3] = 1.5e-7f;
    e[4] = 0.1234567f;
    e[5] = 0.2f;
    e[6] = 0.2345678f;
    e[7] = 0.25f;
    e[8] = 0.9876543f;
    e[9] = 0.6666667f;
    e[10] = 0.99f;
    e[11] = 0.85f;
    e[12] = 0.995f;
    const std::vector<std::string> lines = Lines(DesignFileText(*design, "x", kRichTime));
    EXPECT_EQ(lines.at(59), "Pair #2: 1.5E-7 \\ .1234567");
    EXPECT_EQ(lines.at(60), "Pair #3: .2 \\ .2345678");
    EXPECT_EQ(lines.at(61), "Pair #4: .25 \\ .9876543");
    EXPECT_EQ(lines.at(62), "Pair #5: .6666667 \\ .99");
    EXPECT_EQ(lines.at(63), "Pair #6: .85 \\ .995");
}

// Whether the reader takes the points as they are: every current and every
// deflection rises, and every slope is a float.
bool ReaderKeepsThePoints(const MovementCorrection& c) {
    const auto& e = c.CorrectionPairs;
    for (int j = 3; j <= 14; ++j) {
        if (!(e[j] > e[j - 2])) return false;
    }
    for (int k = 1; k <= 6; ++k) {
        const float slope = (e[2 * k + 2] - e[2 * k]) / (e[2 * k + 1] - e[2 * k - 1]);
        if (!std::isfinite(slope)) return false;
    }
    return true;
}

TEST(DesignWriter, AnyRisingCorrectionCurveReadsBackExactly) {
    // Random rising points anywhere in the singles between 0 and 1, far below
    // .001 too: every design file written reads back to its points.
    std::mt19937 random(4711);
    std::uniform_int_distribution<std::uint32_t> bits(1, 0x3F7FFFFFu);  // above 0, below 1
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    auto design = PlainDesign();
    auto back = PlainDesign();
    auto& e = design->correction.CorrectionPairs;
    int tried = 0;
    for (int n = 0; n < 3000; ++n) {
        std::array<float, 10> values{};
        for (float& v : values) {
            // Every exponent alike, or the fractions a curve mostly holds.
            v = n % 2 == 0 ? std::bit_cast<float>(bits(random)) : fraction(random);
        }
        std::sort(values.begin(), values.begin() + 5);
        std::sort(values.begin() + 5, values.end());
        for (int k = 0; k < 5; ++k) {
            e[3 + 2 * k] = values[k];
            e[4 + 2 * k] = values[5 + k];
        }
        if (!ReaderKeepsThePoints(design->correction)) continue;
        ++tried;
        const std::string text = DesignFileText(*design, "x", kRichTime);
        ASSERT_TRUE(ReadDesignText(*back, text, "x").ok) << text;
        ASSERT_EQ(back->correction.CorrectionPairs, e) << text;
    }
    EXPECT_GT(tried, 2000);
}

TEST(DesignWriter, ScaleColoursKeepTheirSignAndTwentyFourBits) {
    // The parser would ignore a colour of ten digits and turn the scale into a
    // computed one; only the low 24 bits are a colour.
    auto design = PlainDesign();
    design->NumberOfScales = 3;
    design->scales[1].ScaleColor = 1000000000;  // 0x3B9ACA00
    design->scales[2].ScaleColor = -0x1000005;
    design->scales[3].ScaleColor = -0x1000000;
    auto back = Read(DesignFileText(*design, "x", kRichTime));
    EXPECT_EQ(back->scales[1].ScaleColor, Rgb(0, 0xCA, 0x9A));
    EXPECT_EQ(back->scales[2].ScaleColor, -5);
    EXPECT_EQ(back->scales[3].ScaleColor, -1);
}

TEST(DesignWriter, TextStylesAreWrittenAsTheyReadBack) {
    auto design = PlainDesign();
    design->NumberOfTexts = 2;
    design->texts[1] = {"one", 1, 1, 1, 0, " Courier New "};
    design->texts[2] = {"two", 1, 1, 1, 0, "Arial\\Bold"};
    const std::string text = DesignFileText(*design, "x", kRichTime);
    EXPECT_NE(text.find("\r\nText style 1: Courier New\r\nText style 2: Arial\r\n\r\n"),
              std::string::npos);
}

// ---------------------------------------------------------------------------
// The reader

TEST(DesignReader, RichFileReadsBackEveryPart) {
    auto design = PlainDesign();
    const ReadResult result = ReadDesignText(*design, Fixture("rich.TVX"), "rich.TVX");
    ASSERT_TRUE(result.ok) << result.message;
    const Design& d = *design;
    EXPECT_EQ(d.plate.PlateHeight, 60.5f);
    EXPECT_EQ(d.plate.PlateStyle, 1);
    EXPECT_EQ(d.plate.PlateBackground, Rgb(250, 240, 230));
    EXPECT_EQ(d.style.MajorTicmarkLength, -3);
    EXPECT_EQ(d.style.LabelRotation, "B");
    EXPECT_EQ(d.NumberOfScales, 3);
    EXPECT_EQ(d.scales[2].ScaleColor, -255);
    EXPECT_EQ(d.scales[2].TabulatedNumberOfTicmarks, 3);
    EXPECT_EQ(d.TabulatedTics[2][1].TabulatedLabel, "1.5:1");  // a colon in a row is kept
    EXPECT_EQ(d.TabulatedTics[2][1].TabulatedDeflection, 0.25f);
    EXPECT_EQ(d.TabulatedTics[2][2].TabulatedLabel, " ");
    EXPECT_EQ(d.TabulatedTics[2][2].TabulatedLabelShown, "N");
    EXPECT_EQ(d.TabulatedTics[2][3].TabulatedLabel, "\u221e");
    EXPECT_EQ(d.TabulatedTics[2][3].TabulatedMajor, "Y");
    EXPECT_EQ(d.scales[2].UnlabelledBottomTicmark, "N");
    EXPECT_EQ(d.scales[2].FullscaleMultiplier, 2.5f);
    EXPECT_EQ(d.scales[3].ScaleTitle, "\u00b5A");
    EXPECT_EQ(d.scales[3].ScaleLeftEnd, -5);
    EXPECT_EQ(d.scales[3].PrintTicmarksAndArcs, 1);
    EXPECT_EQ(d.scales[3].DeflectionStart, 0.1f);
    EXPECT_EQ(d.scales[3].DeflectionStop, 0.9f);
    EXPECT_EQ(d.scales[3].RelativeFontSize, 1.25f);
    EXPECT_EQ(d.ComputedTics[1][3].TicShown, "N");
    EXPECT_EQ(d.ComputedTics[1][4].TicShown, "Y");
    EXPECT_EQ(d.ComputedTics[1][10].LabelShown, "N");
    EXPECT_EQ(d.ComputedTics[3][30].LabelShown, "N");
    EXPECT_EQ(d.deleted.DeletedTicCount[1], 2);
    EXPECT_EQ(d.NumberOfTexts, 2);
    EXPECT_EQ(d.texts[2].TextString, "Ohm: \u03a9");
    EXPECT_EQ(d.texts[2].LeftToText, 60.25f);
    EXPECT_EQ(d.texts[2].TextRelativeSize, 0.75f);
    EXPECT_EQ(d.texts[1].TextColor, Rgb(0, 0, 255));
    EXPECT_EQ(d.texts[2].TextStyle, "Courier New");
    // The bands in use come back at positions 1 and 2.
    EXPECT_EQ(d.NumberOfHighlights, 2);
    EXPECT_EQ(d.highlights[2].HighlightStart, 60);
    EXPECT_EQ(d.highlights[2].HighlightColor, Rgb(0, 255, 0));
    EXPECT_EQ(d.highlights[3].HighlightStop, 0);
    EXPECT_EQ(d.graphic.DrawGraphic, "N");
    EXPECT_EQ(d.AspectRatio, 0.9f);
    EXPECT_EQ(d.mirror.Mirror, "Y");
    EXPECT_EQ(d.mirror.MirrorCeiling, 40.5f);
    EXPECT_EQ(d.mirror.MirrorColor, Rgb(128, 128, 128));
    // Slopes by hand: (.12-0)/(.1-0), (.28-.12)/(.3-.1), (.52-.28)/(.5-.3),
    // (.69-.52)/(.7-.5), (.86-.69)/(.85-.7), (1-.86)/(1-.85).
    const double slopes[] = {1.2, 0.8, 1.2, 0.85, 0.17 / 0.15, 0.14 / 0.15};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_NEAR(d.correction.CorrectionSlopes[k], slopes[k - 1], 2e-5) << k;
    }
    EXPECT_EQ(d.correction.NumberOfCorrectionPoints, 7);
}

TEST(DesignReader, EveryFlagReadsBackAsTheLetterWritten) {
    struct Flag {
        const char* name;
        std::string& (*field)(Design&);
        std::vector<std::string> values;
    };
    const Flag flags[] = {
        {"draw arcs", [](Design& d) -> std::string& { return d.style.DrawArcs; }, {"Y", "N"}},
        {"label rotation",
         [](Design& d) -> std::string& { return d.style.LabelRotation; },
         {"H", "B", "V"}},
        {"print text", [](Design& d) -> std::string& { return d.style.PrintText; }, {"Y", "N"}},
        {"draw graphic",
         [](Design& d) -> std::string& { return d.graphic.DrawGraphic; },
         {"Y", "N"}},
        {"mirror", [](Design& d) -> std::string& { return d.mirror.Mirror; }, {"Y", "N"}},
        {"bottom ticmark",
         [](Design& d) -> std::string& { return d.scales[2].UnlabelledBottomTicmark; },
         {"Y", "N"}},
        {"row label shown",
         [](Design& d) -> std::string& { return d.TabulatedTics[2][1].TabulatedLabelShown; },
         {"Y", "N"}},
        {"row tic shown",
         [](Design& d) -> std::string& { return d.TabulatedTics[2][1].TabulatedTicShown; },
         {"Y", "N"}},
        {"row major",
         [](Design& d) -> std::string& { return d.TabulatedTics[2][1].TabulatedMajor; },
         {"Y", "N"}},
    };
    for (const Flag& flag : flags) {
        for (const std::string& value : flag.values) {
            SCOPED_TRACE(std::string(flag.name) + " " + value);
            auto design = RichDesign();
            flag.field(*design) = value;
            const std::string text = DesignFileText(*design, "x", kRichTime);
            auto back = Read(text);
            EXPECT_EQ(flag.field(*back), value);
            // And the next save writes the same file.
            EXPECT_EQ(DesignFileText(*back, "x", kRichTime), text);
        }
    }
}

TEST(DesignReader, FlagsWithBlanksAroundThemReadAsTheirLetter) {
    // Lines as files written elsewhere or edited by hand may hold them.
    const struct {
        int line;
        const char* text;
        std::string (*field)(const Design&);
        const char* expected;
    } cases[] = {
        {20, "Draw arcs Y/N: N ", [](const Design& d) { return d.style.DrawArcs; }, "N"},
        {21, "Label rotation H/V/B: V", [](const Design& d) { return d.style.LabelRotation; }, "V"},
        {22, "Print text Y/N:N  ", [](const Design& d) { return d.style.PrintText; }, "N"},
        {46, "Unlabelled ticmark at scale bottom Y/N:  Y ",
         [](const Design& d) { return d.scales[2].UnlabelledBottomTicmark; }, "Y"},
        {59, "Draw graphic Y/N: Y", [](const Design& d) { return d.graphic.DrawGraphic; }, "Y"},
        {124, "Mirror:  Y ", [](const Design& d) { return d.mirror.Mirror; }, "Y"},
        // A flag of nothing but blanks is empty, which the design check repairs.
        {20, "Draw arcs Y/N:  ", [](const Design& d) { return d.style.DrawArcs; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto design = Read(FixtureWith("rich.TVX", {{c.line, c.text}}));
        EXPECT_EQ(c.field(*design), c.expected);
    }
}

TEST(DesignReader, WriteReadWriteGivesTheSameFileForEveryFixture) {
    for (const char* name : {"plain.TVX", "rich.TVX", "win1252.TVX", "short_layout.TVX"}) {
        SCOPED_TRACE(name);
        auto first = Read(Fixture(name));
        const std::string once = DesignFileText(*first, name, kRichTime);
        auto second = Read(once);
        EXPECT_EQ(DesignFileText(*second, name, kRichTime), once);
    }
    // The canonical fixtures come back byte for byte from line 3 on.
    for (const char* name : {"plain.TVX", "rich.TVX"}) {
        auto design = Read(Fixture(name));
        EXPECT_EQ(FromLine3(DesignFileText(*design, "elsewhere", kRichTime)),
                  FromLine3(Fixture(name)))
            << name;
    }
}

TEST(DesignReader, Windows1252FileReadsAsItsCharacters) {
    auto design = Read(Fixture("win1252.TVX"));
    EXPECT_EQ(design->scales[1].ScaleTitle, "\u00b5A");
    EXPECT_EQ(design->texts[1].TextString, "25\u00b0C \u00b1 1 \u20ac");
    // It is written back as UTF-8.
    const std::string text = DesignFileText(*design, "x", kRichTime);
    EXPECT_NE(text.find("Scale title:\xc2\xb5"
                        "A\r\n"),
              std::string::npos);
}

TEST(DesignReader, LineFeedEndingsReadAsCarriageReturnLineFeed) {
    std::string lf = Fixture("rich.TVX");
    std::string::size_type at;
    while ((at = lf.find("\r\n")) != std::string::npos) lf.erase(at, 1);
    ASSERT_EQ(lf.find('\r'), std::string::npos);
    auto from_lf = Read(lf);
    auto from_crlf = Read(Fixture("rich.TVX"));
    EXPECT_TRUE(*from_lf == *from_crlf);
}

TEST(DesignReader, ReadsIntoTheNewDesignValuesOverACopyOfTheDesign) {
    auto design = RichDesign();
    design->style.FontStyle = "Times New Roman";
    design->mirror = {"Y", 12, 88, 44, 4, 77};
    design->scales[11].ScaleTitle = "outside the used scales";
    // A file of an older, shorter layout stops after the number of scales.
    ASSERT_TRUE(ReadDesignText(*design, Fixture("short_layout.TVX"), "s").ok);
    EXPECT_EQ(design->NumberOfScales, 2);
    EXPECT_EQ(design->scales[2].ScaleTitle, "Default Scale");
    EXPECT_EQ(design->scales[2].BottomToScaleCeiling, 40);
    EXPECT_EQ(design->scales[1].ScaleColor, 1);
    EXPECT_EQ(design->NumberOfTexts, 0);
    EXPECT_EQ(design->highlights[1].HighlightStop, 0);
    EXPECT_EQ(design->AspectRatio, 0.75f);
    EXPECT_EQ(design->style.FontStyle, "Arial");  // line 24 was read
    // What the new-design values leave alone keeps its value.
    EXPECT_EQ(design->mirror.Mirror, "N");
    EXPECT_EQ(design->mirror.MirrorStop, 88);
    EXPECT_EQ(design->mirror.MirrorColor, 77);
    EXPECT_EQ(design->scales[11].ScaleTitle, "outside the used scales");
}

TEST(DesignReader, OnlyAFileWithTheClosingEmptyLineMayEndEarly) {
    std::vector<std::string> lines = Lines(Fixture("plain.TVX"));
    lines.resize(25);
    auto design = PlainDesign();
    ReadResult result = ReadDesignText(*design, Join(lines), "cut");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, 25);
    EXPECT_NE(result.reason.find("cut short"), std::string::npos);
    result = ReadDesignText(*design, Join(lines) + "\r\n", "older");
    EXPECT_TRUE(result.ok) << result.message;
}

// Every cut of a design file fails, wherever it falls: inside the last value
// line (a style "Courier New" cut to "Courier") as well as anywhere before it,
// including just before the closing empty line. The design stays as it was.
TEST(DesignReader, EveryCutOfAFileFailsAndChangesNothing) {
    const std::string whole = Fixture("rich.TVX");
    auto design = PlainDesign();
    const auto before = std::make_unique<Design>(*design);
    for (std::size_t length = 1; length < whole.size(); ++length) {
        const ReadResult result = ReadDesignText(*design, whole.substr(0, length), "cut");
        ASSERT_FALSE(result.ok) << "cut after byte " << length;
        ASSERT_TRUE(*design == *before) << "cut after byte " << length;
    }
    // Cut inside the last value line, opened from the disk: the reason names
    // that line, and the path stays.
    TempFolder folder;
    const std::string path = folder / "cut.TVX";
    const std::size_t last_line = whole.rfind("Text style 2: Courier New");
    ASSERT_NE(last_line, std::string::npos);
    AppState app;
    app.DesignPath = "/designs/earlier.TVX";
    // Cut after "...: Courier", and just before the closing empty line.
    for (const std::size_t cut_at : {last_line + 21, whole.size() - 2}) {
        WriteBytes(path, whole.substr(0, cut_at));
        const ReadResult cut = OpenDesign(*design, app, path);
        EXPECT_FALSE(cut.ok);
        EXPECT_EQ(cut.line, static_cast<int>(Lines(whole).size()) - 1);
        EXPECT_NE(cut.reason.find("cut short"), std::string::npos) << cut.reason;
        EXPECT_TRUE(*design == *before);
        EXPECT_EQ(app.DesignPath, "/designs/earlier.TVX");
    }
    WriteBytes(path, whole);
    EXPECT_TRUE(OpenDesign(*design, app, path).ok);
    EXPECT_EQ(app.DesignPath, path);
}

TEST(DesignReader, AFileEndingAmongTheCorrectionPointsStillGetsASoundCurve) {
    std::vector<std::string> lines = Lines(Fixture("plain.TVX"));
    lines.resize(60);
    lines[59] = "Pair #2: 0 \\ 0";
    auto design = Read(Join(lines) + "\r\n");
    const auto& c = design->correction;
    EXPECT_EQ(c.CorrectionPairs[3], 0.01f);
    EXPECT_EQ(c.CorrectionPairs[4], 0.01f);
    EXPECT_EQ(c.CorrectionPairs[5], 0.3f);  // the new-design points after it stay
    EXPECT_EQ(c.CorrectionPairs[13], 1);
    EXPECT_NEAR(c.CorrectionSlopes[1], 1.0, 1e-5);
    EXPECT_NEAR(c.CorrectionSlopes[2], 0.29 / 0.29, 1e-5);
}

TEST(DesignReader, EmptyPathDoesNothingAtAll) {
    auto design = RichDesign();
    const auto before = std::make_unique<Design>(*design);
    AppState app;
    app.DesignPath = "/designs/rich.TVX";
    const ReadResult result = OpenDesign(*design, app, "");
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.read);
    EXPECT_TRUE(*design == *before);
    EXPECT_EQ(app.DesignPath, "/designs/rich.TVX");
}

TEST(DesignReader, ClampsAndRulesOfSingleLines) {
    // Each case changes one line of plain.TVX and checks the field it feeds.
    auto read = [](int line, const std::string& text) {
        return Read(FixtureWith("plain.TVX", {{line, text}}));
    };
    EXPECT_EQ(read(57, "Aspect ratio: 3")->AspectRatio, 2.0f);
    EXPECT_EQ(read(57, "Aspect ratio: 0")->AspectRatio, 0.5f);
    EXPECT_EQ(read(57, "Aspect ratio: 1.25")->AspectRatio, 1.25f);
    EXPECT_EQ(read(19, "Plate style: 5")->plate.PlateStyle, 0);
    EXPECT_EQ(read(19, "Plate style: 2")->plate.PlateStyle, 2);
    EXPECT_EQ(read(19, "Plate style: -1")->plate.PlateStyle, -1);
    EXPECT_EQ(read(19, "Plate style:  2.5 ")->plate.PlateStyle, 2);  // half to even
    // A parsed value of more than 10 characters after the colon is ignored.
    EXPECT_EQ(read(3, "Plate width:  1.234568E-02")->plate.PlateWidth, 75);
    EXPECT_EQ(read(3, "Plate width: 4.7k")->plate.PlateWidth, 4700);
    // The parser drops letters, so words in a parsed field give 0, never NaN.
    EXPECT_EQ(read(3, "Plate width: inf")->plate.PlateWidth, 0);
    EXPECT_EQ(read(4, "Plate height: NaN")->plate.PlateHeight, 0);
    // Decimal conversion: blanks skipped, the leading number taken, halves to even.
    EXPECT_EQ(read(46, "Plate background: 1 000")->plate.PlateBackground, 1000);
    EXPECT_EQ(read(46, "Plate background: 2.5")->plate.PlateBackground, 2);
    EXPECT_EQ(read(46, "Plate background: 3.5xyz")->plate.PlateBackground, 4);
    EXPECT_EQ(read(46, "Plate background: abc")->plate.PlateBackground, 0);
    EXPECT_EQ(read(46, "Plate background: 1e3")->plate.PlateBackground, 1000);
    EXPECT_EQ(read(46, "Plate background: 12e")->plate.PlateBackground, 12);
    // Strict conversion accepts a decimal comma and an exponent.
    EXPECT_EQ(read(69, "Scale 1: ,5")->scales[1].DeflectionStop, 0.5f);
    EXPECT_EQ(read(69, "Scale 1: 25e-2")->scales[1].DeflectionStop, 0.25f);
    // The print choice: an empty value counts as 0.
    EXPECT_EQ(read(67, "Scale 1:")->scales[1].PrintTicmarksAndArcs, 0);
    EXPECT_EQ(read(67, "Scale 1: 1")->scales[1].PrintTicmarksAndArcs, 1);
    // Seven correction points, whatever the file says.
    EXPECT_EQ(read(58, "Number of correction points: 3")->correction.NumberOfCorrectionPoints, 7);
}

TEST(DesignReader, CorrectionPointsAreRepairedToRise) {
    auto design = Read(FixtureWith("plain.TVX", {{59, "Pair #1: .2 \\ .3"},
                                                 {60, "Pair #2: .1 \\ .2"},
                                                 {61, "Pair #3: .1 \\ .3"},
                                                 {62, "Pair #4: .05 \\ .1"}}));
    const auto& e = design->correction.CorrectionPairs;
    EXPECT_EQ(e[1], 0);  // the first point is always 0, 0
    EXPECT_EQ(e[2], 0);
    EXPECT_EQ(e[3], 0.1f);
    EXPECT_EQ(e[4], 0.2f);
    EXPECT_EQ(e[5], static_cast<float>(static_cast<double>(0.1f) + 0.01));  // .11
    EXPECT_EQ(e[6], 0.3f);
    EXPECT_EQ(e[7], static_cast<float>(static_cast<double>(e[5]) + 0.01));  // .12
    EXPECT_EQ(e[8], static_cast<float>(static_cast<double>(0.3f) + 0.01));  // .31
    EXPECT_EQ(e[13], 1);
    EXPECT_EQ(e[14], 1);
    EXPECT_NEAR(design->correction.CorrectionSlopes[1], 2.0, 1e-5);   // .2 / .1
    EXPECT_NEAR(design->correction.CorrectionSlopes[2], 10.0, 1e-3);  // .1 / .01
}

TEST(DesignReader, ALongCorrectionFieldIsReadWhenItIsWhollyANumber) {
    // A field of more than ten characters, blanks included, is read whole
    // when it is a number and nothing else; otherwise it is left unread like
    // any longer parsed value, and the point keeps its new-design value .15.
    const float above15 = std::nextafter(0.15f, 1.0f);  // .15000002
    struct Case {
        const char* line;
        float current;
        float deflection;
    };
    const Case cases[] = {
        {"Pair #2: .15000002 \\ .15000002", above15, above15},
        {"Pair #2:   .15000002   \\   1.5000002E-1  ", above15, above15},
        {"Pair #2: 1.234568E-02 \\ .2", 0.01234568f, 0.2f},
        {"Pair #2: 0,1200000000000 \\ .2", 0.12f, 0.2f},
        {"Pair #2: .2 measured \\ .2", 0.15f, 0.2f},  // not wholly a number
        {"Pair #2: 1.00000E+39 \\ .2", 0.15f, 0.2f},  // no single holds it
        {"Pair #2: .12 \\ .2 (from the meter)", 0.12f, 0.15f},
    };
    for (const Case& c : cases) {
        auto design = Read(FixtureWith("plain.TVX", {{60, c.line}}));
        EXPECT_EQ(design->correction.CorrectionPairs[3], c.current) << c.line;
        EXPECT_EQ(design->correction.CorrectionPairs[4], c.deflection) << c.line;
    }
}

// The mirror's values held as the mirror screen holds them: the start and
// stop within 0..100 and the stop not below the start; the thickness within
// 1..50 mm; the ceiling from the bearing up to the plate's top edge, the top
// winning where the bearing lies above it.
TEST(DesignReader, MirrorLimits) {
    struct Case {
        const char* height;
        const char* bearing;
        const char* start;
        const char* stop;
        const char* ceiling;
        const char* thickness;
        MirrorBand held;
    };
    const Case cases[] = {
        {"50", "10", "50", "30", "30", "2", {"Y", 50, 50, 30, 2, 255}},
        {"50", "10", "-5", "150", "30", "2", {"Y", 0, 100, 30, 2, 255}},
        // The thickness.
        {"50", "10", "10", "90", "30", "0,5", {"Y", 10, 90, 30, 1, 255}},
        {"50", "10", "10", "90", "30", "-3", {"Y", 10, 90, 30, 1, 255}},
        {"50", "10", "10", "90", "30", "20", {"Y", 10, 90, 30, 20, 255}},
        {"50", "10", "10", "90", "30", "30", {"Y", 10, 90, 30, 30, 255}},
        {"50", "10", "10", "90", "30", "50", {"Y", 10, 90, 30, 50, 255}},
        {"50", "10", "10", "90", "30", "80", {"Y", 10, 90, 30, 50, 255}},
        // The ceiling, with the bearing below the plate's top.
        {"50", "10", "10", "90", "5", "2", {"Y", 10, 90, 10, 2, 255}},
        {"50", "10", "10", "90", "10", "2", {"Y", 10, 90, 10, 2, 255}},
        {"50", "10", "10", "90", "50", "2", {"Y", 10, 90, 50, 2, 255}},
        {"50", "10", "10", "90", "60", "2", {"Y", 10, 90, 50, 2, 255}},
        {"50", "10", "10", "90", "250", "2", {"Y", 10, 90, 50, 2, 255}},
        {"50", "-20", "10", "90", "-30", "2", {"Y", 10, 90, -20, 2, 255}},
        // ... on a plate taller than 200 mm.
        {"250", "10", "10", "90", "200", "2", {"Y", 10, 90, 200, 2, 255}},
        {"250", "10", "10", "90", "230", "2", {"Y", 10, 90, 230, 2, 255}},
        {"250", "10", "10", "90", "300", "2", {"Y", 10, 90, 250, 2, 255}},
        // ... and with the bearing above the plate's top.
        {"50", "50", "10", "90", "30", "2", {"Y", 10, 90, 50, 2, 255}},
        {"50", "60", "10", "90", "30", "2", {"Y", 10, 90, 50, 2, 255}},
        {"50", "60", "10", "90", "70", "2", {"Y", 10, 90, 50, 2, 255}},
        {"150", "210", "10", "90", "100", "2", {"Y", 10, 90, 150, 2, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "plate " << c.height << ", bearing " << c.bearing << ", start " << c.start
                     << ", stop " << c.stop << ", ceiling " << c.ceiling << ", thickness "
                     << c.thickness);
        const MirrorBand m =
            Read(FixtureWith("plain.TVX", {{4, std::string("Plate height: ") + c.height},
                                           {5, std::string("Bottom to bearing: ") + c.bearing},
                                           {70, std::string("Mirror: Y\r\nMirror start: ") +
                                                    c.start + "\r\nMirror stop: " + c.stop +
                                                    "\r\nMirror ceiling (middle): " + c.ceiling +
                                                    "\r\nMirror thickness: " + c.thickness +
                                                    "\r\nMirror color: 255"}}))
                ->mirror;
        EXPECT_EQ(m.MirrorStart, c.held.MirrorStart);
        EXPECT_EQ(m.MirrorStop, c.held.MirrorStop);
        EXPECT_EQ(m.MirrorCeiling, c.held.MirrorCeiling);
        EXPECT_EQ(m.MirrorThickness, c.held.MirrorThickness);
        EXPECT_EQ(m.MirrorColor, c.held.MirrorColor);
    }
}

TEST(DesignReader, TabulatedRowFields) {
    const std::string block =
        "Scale color: -1\r\nBottom to scale title: 30\r\nBottom to scale ceiling: 35\r\n"
        "Scale title:T\r\nNumber of ticmarks: 4\r\n"
        "* Deflection, Label Y/N, Tic Y/N, Major Y/N, Label:\r\n"
        " .1\\Y\\Y\\N\\/\r\n"
        " .2\\Y\\Y\\N\\N\r\n"
        " .3\\N\\Y\\Y\\\r\n"
        "\\\\ .4\\\\Y\\N\\N\\ 10 dB: peak \r\n"
        " .5\r\n"
        "Unlabelled ticmark at scale bottom Y/N: Y\r\nScale exponent: 1\r\n"
        "Fullscale multiplier: 1";
    std::vector<std::string> lines = Lines(Fixture("plain.TVX"));
    lines.erase(lines.begin() + 26, lines.begin() + 35);
    lines[25] = block;
    auto design = Read(Join(lines) + "\r\n");
    const auto& rows = design->TabulatedTics[1];
    EXPECT_EQ(rows[0].TabulatedLabel, " ");
    EXPECT_EQ(rows[1].TabulatedLabel, " ");
    // A row short of its fifth field repeats the last field found.
    EXPECT_EQ(rows[2].TabulatedLabel, "Y");
    EXPECT_EQ(rows[2].TabulatedMajor, "Y");
    EXPECT_EQ(rows[3].TabulatedDeflection, 0.4f);
    EXPECT_EQ(rows[3].TabulatedLabel, "10 dB: peak");
    EXPECT_EQ(rows[4].TabulatedDeflection, 0.5f);
    EXPECT_EQ(rows[4].TabulatedLabelShown, ".5");
    EXPECT_EQ(rows[4].TabulatedLabel, ".5");
    EXPECT_EQ(design->scales[1].FullscaleMultiplier, 1);
    EXPECT_EQ(design->NumberOfScales, 1);
    EXPECT_EQ(design->scales[1].DeflectionStop, 1);  // the rest of the file still lines up
}

// One fixture per kind of damage. Each leaves the design and the path as they
// were and names the line.
struct BadFile {
    const char* file;
    int line;
    const char* words;  // part of the reason
};

class DamagedFile : public testing::TestWithParam<BadFile> {};

TEST_P(DamagedFile, LeavesDesignAndPathAsTheyWere) {
    const BadFile& bad = GetParam();
    auto design = Read(Fixture("rich.TVX"));
    const auto before = std::make_unique<Design>(*design);
    AppState app;
    app.DesignPath = "/designs/rich.TVX";
    const std::string path = FixturePath(std::string("bad/") + bad.file);
    const ReadResult result = OpenDesign(*design, app, path);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.read);
    EXPECT_TRUE(*design == *before);
    EXPECT_EQ(app.DesignPath, "/designs/rich.TVX");
    EXPECT_EQ(result.line, bad.line) << result.message;
    EXPECT_NE(result.reason.find(bad.words), std::string::npos) << result.reason;
    EXPECT_NE(result.message.find(path), std::string::npos);
    if (bad.line > 0) {
        EXPECT_NE(result.message.find("Line " + std::to_string(bad.line) + ": "), std::string::npos)
            << result.message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DamagedFile,
    testing::Values(
        BadFile{"empty.TVX", 0, "no design"}, BadFile{"truncated.TVX", 61, "cut short"},
        BadFile{"binary.TVX", 5, "binary"},
        BadFile{"scales_13.TVX", 25, "number of scales is 13; it cannot be above 12"},
        BadFile{"scales_negative.TVX", 25, "number of scales is -2; it cannot be below 0"},
        BadFile{"texts_13.TVX", 44, "number of texts is 13"},
        BadFile{"texts_negative.TVX", 44, "below 0"},
        BadFile{"highlights_12.TVX", 45, "number of highlights is 12"},
        BadFile{"row_70000.TVX", 30, "last row number of scale 1 is 70000"},
        BadFile{"deleted_row_70000.TVX", 48, "deleted ticmark row of scale 1 is 70000"},
        BadFile{"deleted_count_40000.TVX", 47, "40000; it cannot be above 361"},
        BadFile{"deflection_stop_nan.TVX", 69, "\"NaN\" is not a number"},
        BadFile{"plate_style_inf.TVX", 19, "plate style \"inf\" is not a number"},
        BadFile{"aspect_1e999.TVX", 57, "too large"},
        BadFile{"zero_wide_segment.TVX", 65, "no width"},
        BadFile{"correction_too_close.TVX", 60, "too close together"},
        BadFile{"mirror_colour_blue.TVX", 75, "mirror colour \"blue\" is not a number"}),
    [](const testing::TestParamInfo<BadFile>& info) {
        std::string name = info.param.file;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

// Files too large to be fixtures in the repository, made in a scratch folder.
TEST(DesignReaderDamage, MegabyteLineAndOversizeFile) {
    TempFolder folder;
    WriteBytes(folder / "long.TVX",
               FixtureWith("plain.TVX", {{31, "Scale title:" + std::string(1 << 20, 'x')}}));
    WriteBytes(folder / "big.TVX", std::string(kMaxDesignFileBytes + 1, '\n'));
    struct Case {
        std::string file;
        int line;
        const char* words;
    };
    for (const Case& bad : {Case{"long.TVX", 31, "longer than"}, Case{"big.TVX", 0, "larger"}}) {
        auto design = Read(Fixture("rich.TVX"));
        const auto before = std::make_unique<Design>(*design);
        AppState app;
        app.DesignPath = "/designs/rich.TVX";
        const ReadResult result = OpenDesign(*design, app, folder / bad.file);
        EXPECT_FALSE(result.ok) << bad.file;
        EXPECT_EQ(result.line, bad.line) << bad.file;
        EXPECT_NE(result.reason.find(bad.words), std::string::npos) << result.reason;
        EXPECT_TRUE(*design == *before) << bad.file;
        EXPECT_EQ(app.DesignPath, "/designs/rich.TVX");
    }
}

TEST(DesignReaderDamage, StrictFieldsRefuseWhatIsNotANumber) {
    for (const char* text : {"Color: blue", "Color:", "Color: 12x", "Color: --1", "Color: 1e"}) {
        auto design = PlainDesign();
        const std::string file = FixtureWith(
            "plain.TVX", {{44, std::string("Texts: 1\r\nText 1:a\r\nLeft to text: 1\r\n"
                                           "Bottom to text: 1\r\nRelative size: 1\r\n") +
                                   text}});
        const ReadResult result = ReadDesignText(*design, file, "t");
        EXPECT_FALSE(result.ok) << text;
        EXPECT_EQ(result.line, 49) << text;
        EXPECT_NE(result.reason.find("colour of text 1"), std::string::npos) << result.reason;
    }
}

TEST(DesignReaderDamage, NumbersBeyondTheirFieldAreRefused) {
    const std::vector<std::pair<int, std::string>> cases = {
        {46, "Plate background: 99999999999"},  // beyond an int32
        {69, "Scale 1: 1e39"},                  // beyond a float
        {67, "Scale 1: 40000"},                 // beyond an int16
        {44, "Texts: 1e999"},
    };
    for (const auto& [line, text] : cases) {
        auto design = PlainDesign();
        const ReadResult result =
            ReadDesignText(*design, FixtureWith("plain.TVX", {{line, text}}), "t");
        EXPECT_FALSE(result.ok) << text;
        EXPECT_EQ(result.line, line) << text;
    }
}

TEST(DesignReaderDamage, UnreadableNames) {
    TempFolder folder;
    auto design = RichDesign();
    const auto before = std::make_unique<Design>(*design);
    AppState app;
    app.DesignPath = "keep";
    for (const std::string& path : {folder / "missing.TVX", folder.path()}) {
        const ReadResult result = OpenDesign(*design, app, path);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.line, 0);
        EXPECT_NE(result.message.find(path), std::string::npos);
        EXPECT_FALSE(result.reason.empty());
    }
    EXPECT_TRUE(*design == *before);
    EXPECT_EQ(app.DesignPath, "keep");
}

// ---------------------------------------------------------------------------
// Files on the disk

TEST(DesignFiles, WriteThenOpenSetsThePathOnlyOnSuccess) {
    TempFolder folder;
    auto design = RichDesign();
    const std::string path = folder / "face.TVX";
    const WriteResult written = WriteDesign(*design, path, kRichTime);
    ASSERT_TRUE(written.ok) << written.reason;
    EXPECT_TRUE(written.written);
    EXPECT_EQ(Lines(ReadBytes(path)).at(0), "Filename: " + path);
    EXPECT_EQ(FromLine3(ReadBytes(path)), FromLine3(Fixture("rich.TVX")));

    auto other = PlainDesign();
    AppState app;
    app.DesignPath = "before";
    const ReadResult read = OpenDesign(*other, app, path);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_TRUE(read.read);
    EXPECT_EQ(app.DesignPath, path);
    EXPECT_EQ(other->TabulatedTics[2][1].TabulatedLabel, "1.5:1");
}

// A folder without write access and a disk that fills up half-way through
// the file (a file-size limit, which binds the superuser too). Each refuses
// the write for real, whoever runs the tests.
TEST(DesignFiles, AFailedWriteReportsAndKeepsTheOldFile) {
    enum class Cause { kReadOnlyFolder, kReadOnlyFile, kFullDisk };
    for (const Cause cause : {Cause::kReadOnlyFolder, Cause::kReadOnlyFile, Cause::kFullDisk}) {
        SCOPED_TRACE(static_cast<int>(cause));
        TempFolder folder;
        const std::string path = folder / "face.TVX";
        WriteBytes(path, "the old design");
        auto design = RichDesign();

        WriteResult result;
        std::string reason;
        if (cause == Cause::kReadOnlyFolder) {
            ::chmod(path.c_str(), 0666);  // only the folder refuses
            ReadOnlyFolder no_writing(folder.path());
            ASSERT_TRUE(no_writing.Binding()) << "could not give up the superuser's rights";
            result = WriteDesign(*design, path, kRichTime);
            reason = std::strerror(EACCES);
        } else if (cause == Cause::kReadOnlyFile) {
            ::chmod(path.c_str(), 0444);  // in a folder the user may write into
            result = WriteDesign(*design, path, kRichTime);
            reason = std::string("The file is read-only (") + std::strerror(EACCES) + ").";
        } else {
            FullDisk full(1000);  // the design takes about 2800 bytes
            ASSERT_TRUE(full.Holds());
            result = WriteDesign(*design, path, kRichTime);
            reason = std::strerror(EFBIG);
        }
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.message, "The Tavix file was not written correctly.\r\nWriteFile 465");
        EXPECT_EQ(result.reason, reason);
        EXPECT_EQ(result.path, path);
        EXPECT_EQ(ReadBytes(path), "the old design");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"face.TVX"});
        // The writer's changes to the design are made all the same.
        EXPECT_EQ(design->NumberOfHighlights, 2);
    }
}

TEST(DesignFiles, WriteIntoAMissingFolderFails) {
    TempFolder folder;
    auto design = PlainDesign();
    const WriteResult result = WriteDesign(*design, folder / "no/such/folder/face.TVX", kRichTime);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, kWriteFailureMessage);
    EXPECT_FALSE(fs::exists(folder / "no"));
}

TEST(DesignFiles, SaveWithAnEmptyNameWritesNothing) {
    TempFolder folder;
    auto design = PlainDesign();
    AppState app;
    app.DesignPath = folder / "saved.TVX";
    WriteResult result = SaveDesign(*design, app, "", kRichTime);
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(fs::exists(app.DesignPath));
    result = SaveDesign(*design, app, "saved.TVX", kRichTime);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.written);
    EXPECT_TRUE(fs::exists(app.DesignPath));
}

TEST(DesignFiles, BackupWritesBackupDatAndKeepsAnExactUndoPoint) {
    TempFolder folder;
    CurrentDirectory inside(folder.path());
    auto design = RichDesign();
    UndoPoint undo;
    EXPECT_FALSE(undo.Holds());
    EXPECT_FALSE(undo.Restore(*design));

    const WriteResult result = WriteBackup(*design, undo, kRichTime);
    ASSERT_TRUE(result.ok) << result.reason;
    const std::string file = ReadBytes(folder / "Backup.DAT");
    EXPECT_EQ(Lines(file).at(0), "Filename: Backup.DAT");
    EXPECT_EQ(FromLine3(file), FromLine3(Fixture("rich.TVX")));

    const auto taken = std::make_unique<Design>(*design);
    design->scales[2].TabulatedNumberOfTicmarks = 0;
    design->TabulatedTics[2][0].TabulatedLabel = "changed";
    design->ComputedTics[1][5].TicLabel = "derived";
    // Another program may change or remove the file: the undo point does not care.
    fs::remove(folder / "Backup.DAT");
    ASSERT_TRUE(undo.Restore(*design));
    EXPECT_TRUE(*design == *taken);
    undo.Clear();
    EXPECT_FALSE(undo.Holds());
}

TEST(DesignFiles, BackupThatCannotBeWrittenStillKeepsTheUndoPoint) {
    TempFolder folder;
    CurrentDirectory inside(folder.path());
    fs::create_directory(folder / "Backup.DAT");
    auto design = RichDesign();
    UndoPoint undo;
    const WriteResult result = WriteBackup(*design, undo, kRichTime);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, kWriteFailureMessage);
    // The message names the whole path, though the file records the bare name.
    EXPECT_EQ(result.path, folder / "Backup.DAT");
    const auto taken = std::make_unique<Design>(*design);
    design->plate.PlateWidth = 1;
    ASSERT_TRUE(undo.Restore(*design));
    EXPECT_TRUE(*design == *taken);
}

TEST(DesignFiles, LastSessionGoesToTheDataFolderAndStaysTheCurrentPath) {
    TempFolder folder;
    EnvironmentValue xdg("XDG_DATA_HOME", (folder / "data").c_str());
    auto design = RichDesign();
    AppState app;
    app.DesignPath = "/designs/rich.TVX";
    const WriteResult result = WriteLastSession(*design, app, kRichTime);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(app.DesignPath, folder / "data/tavix/LASTSESSION.TVX");
    EXPECT_EQ(Lines(ReadBytes(app.DesignPath)).at(0), "Filename: " + app.DesignPath);
    auto back = PlainDesign();
    EXPECT_TRUE(ReadDesign(*back, app.DesignPath).ok);
    EXPECT_EQ(back->scales[3].ScaleTitle, "\u00b5A");
}

// ---------------------------------------------------------------------------
// Pieces of the reader

TEST(TakeNextField, SplitsAtRunsOfBackslashes) {
    struct Case {
        std::string line;
        std::string field_before;
        std::string field;
        std::string rest;
    };
    const std::vector<Case> cases = {
        {" .25\\Y\\Y\\N\\10", "", " .25", "Y\\Y\\N\\10"},
        {"\\\\a b \\\\\\c", "", "a b ", "c"},
        {"last", "old", "last", ""},
        {"x\\\\\\", "", "x", ""},
        {"", "old", "old", ""},
        {"\\\\\\", "old", "old", ""},
        {" \\ .15", "", " ", " .15"},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        std::string field = c.field_before;
        TakeNextField(line, field);
        EXPECT_EQ(field, c.field) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
    }
}

TEST(DesignFileLinesTest, SkipsEmptyAndCommentLinesAndTakesTheValueAfterTheFirstColon) {
    DesignFileLines lines("Key: value: more\r\n\r\n* comment\r\n *not a comment\nno colon\r\nK:\n");
    EXPECT_EQ(lines.ReadNextValue(), " value: more");
    EXPECT_EQ(lines.LineNumber(), 1);
    EXPECT_EQ(lines.ReadNextValue(), " *not a comment");  // no colon: the whole line
    EXPECT_EQ(lines.LineNumber(), 4);
    EXPECT_EQ(lines.ReadNextLine(), "no colon");
    EXPECT_EQ(lines.ReadNextValue(), "");
    EXPECT_EQ(lines.ReadNextValue(), std::nullopt);
    EXPECT_FALSE(lines.Failed());
    EXPECT_FALSE(lines.EndsWithEmptyLine());
    EXPECT_TRUE(DesignFileLines("a\r\n\r\n").EndsWithEmptyLine());
    EXPECT_TRUE(DesignFileLines("a\n\n").EndsWithEmptyLine());
}

TEST(DesignFileLinesTest, ACarriageReturnInsideALineIsABlank) {
    DesignFileLines lines("Font style:\rArial\r\nnext\r\r\n");
    EXPECT_EQ(lines.ReadNextValue(), " Arial");
    EXPECT_EQ(lines.ReadNextLine(), "next ");
}

TEST(DesignFileLinesTest, RefusesOverlongAndBinaryLines) {
    DesignFileLines lines("a: 1\r\n" + std::string(kMaxDesignLineLength, 'x') + "\r\n" +
                          std::string(kMaxDesignLineLength + 1, 'y') + "\r\n");
    EXPECT_EQ(lines.ReadNextValue(), " 1");
    EXPECT_EQ(lines.ReadNextLine()->size(), kMaxDesignLineLength);
    EXPECT_EQ(lines.ReadNextValue(), std::nullopt);
    EXPECT_TRUE(lines.Failed());
    EXPECT_EQ(lines.LineNumber(), 3);

    DesignFileLines binary(std::string("a\r\nb\0c\r\n", 8));
    EXPECT_EQ(binary.ReadNextValue(), "a");
    EXPECT_EQ(binary.ReadNextValue(), std::nullopt);
    EXPECT_TRUE(binary.Failed());
}

TEST(TextEncoding, Utf8IsKeptAndEverythingElseIsWindows1252) {
    EXPECT_TRUE(
        IsValidUtf8("plain \xc2\xb5"
                    "A \xe2\x88\x9e \xf0\x9f\x98\x80"));
    EXPECT_FALSE(
        IsValidUtf8("\xb5"
                    "A"));
    EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));          // overlong
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));      // surrogate
    EXPECT_FALSE(IsValidUtf8("\xf4\x90\x80\x80"));  // above U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xe2\x88"));          // cut short
    EXPECT_EQ(DecodeDesignText("\xc2\xb5"
                               "A"),
              "\xc2\xb5"
              "A");
    EXPECT_EQ(DecodeDesignText("\xb5"
                               "A"),
              "\xc2\xb5"
              "A");
    EXPECT_EQ(DecodeDesignText("\x80\x81\x96\xff"), "\xe2\x82\xac\xc2\x81\xe2\x80\x93\xc3\xbf");
}

TEST(Paths, DataFolderFollowsTheEnvironmentAtEveryCall) {
    TempFolder folder;
    {
        EnvironmentValue xdg("XDG_DATA_HOME", (folder / "xdg").c_str());
        EXPECT_EQ(DataFolder(), folder / "xdg/tavix");
        EXPECT_TRUE(fs::is_directory(folder / "xdg/tavix"));
        EXPECT_EQ(LastSessionPath(), folder / "xdg/tavix/LASTSESSION.TVX");
    }
    {
        EnvironmentValue xdg("XDG_DATA_HOME", "relative/is/ignored");
        EnvironmentValue home("HOME", folder.path().c_str());
        EXPECT_EQ(DataFolder(), folder / ".local/share/tavix");
        EXPECT_TRUE(fs::is_directory(folder / ".local/share/tavix"));
    }
    EXPECT_EQ(BackupPath(), "Backup.DAT");
    EXPECT_EQ(CalibratePath(), "Calibrate.txt");
}

}  // namespace
}  // namespace tavix
