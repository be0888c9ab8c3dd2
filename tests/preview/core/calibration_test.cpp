// The printer calibration file "Calibrate.txt": reading by value lines with
// the leading-number rule, the repairs of missing and unusable factors, the
// dated CR LF file written in one step, and the calibration screen's
// correction rule.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "preview/core/calibration.h"
#include "support/scratch_files.h"

namespace tavix {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scratch folder in the temporary folder that is the current directory
// while the test runs.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string name = (fs::temp_directory_path() / "tavix_calibration_XXXXXX").string();
        folder_ = mkdtemp(name.data());
        old_ = fs::current_path();
        fs::current_path(folder_);
    }
    ~ScratchFolder() {
        fs::current_path(old_);
        fs::remove_all(folder_);
    }
    const fs::path& Path() const { return folder_; }

  private:
    fs::path folder_;
    fs::path old_;
};

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfATextAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"1.05", 1.05f},
        {" 1.05", 1.05f},
        {"\t0.98039216 ", 0.98039216f},
        {"1,1", 1.0f},   // the comma ends the number
        {"1 0", 10.0f},  // blanks are skipped inside it too
        {"-0.5e1x", -5.0f},
        {"1.5E-1", 0.15f},
        {"2e+0", 2.0f},
        {"1e", 1.0f},  // an exponent mark without digits ends the number
        {"+.5", 0.5f},
        {"12abc", 12.0f},
        {"20:30#", 20.0f},
        {"0x1A", 0.0f},   // no hexadecimal: "0", then "x" ends it
        {"1e-50", 0.0f},  // too small for a float
        {"", std::nullopt},
        {"   ", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"inf", std::nullopt},
        {"INFINITY", std::nullopt},
        {"nan", std::nullopt},
        {"&H10", std::nullopt},
        {"abc1", std::nullopt},
        {"1e39", std::nullopt},  // beyond a float
        {"-1e99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingNumber(c.text), c.value);
    }
}

TEST(CalibrationFile, FactorsFromTheThirdAndFourthValueLines) {
    struct Case {
        const char* what;
        const char* content;
        float x;
        float y;
    };
    const Case cases[] = {
        {"as written",
         "\"Tavix calibration file\"\r\n\r\n#2024-01-02 10:20:30#\r\n\r\n1.1\r\n0.9\r\n\r\n", 1.1f,
         0.9f},
        {"LF line ends", "\"Tavix calibration file\"\n\n#2024-01-02 10:20:30#\n\n1.1\n0.9\n", 1.1f,
         0.9f},
        {"no line end at the end", "t\r\n#d#\r\n1.2\r\n0.85", 1.2f, 0.85f},
        {"comments and empty lines",
         "* made by hand\n\"Tavix calibration file\"\n\n* printer: office\n#2024#\n*\n\n1.2\n*x\n\n"
         "0.85\n",
         1.2f, 0.85f},
        {"values after a colon", "title\ndate\nX factor: 1.05\nY factor:0.95\n", 1.05f, 0.95f},
        {"decimal comma reads the whole part", "t\nd\n1,1\n0,9\n", 1.0f, 1.0f},
        {"title and date only", "\"Tavix calibration file\"\r\n\r\n#2024-01-02 10:20:30#\r\n", 1.0f,
         1.0f},
        {"only the X factor", "t\nd\n1.1\n", 1.1f, 1.0f},
        {"empty file", "", 1.0f, 1.0f},
        {"zero factors", "t\nd\n0\n0.0\n", 1.0f, 1.0f},
        {"infinity and not a number", "t\nd\ninf\nnan\n", 1.0f, 1.0f},
        {"overflow", "t\nd\n1e40\n-1e40\n", 1.0f, 1.0f},
        {"not numbers", "t\nd\nwide\n \n", 1.0f, 1.0f},
        {"beyond the clamp", "t\nd\n2\n0.5\n", 1.25f, 0.8f},
        {"negative", "t\nd\n-1.1\n1.25\n", 0.8f, 1.25f},
        {"at the limits", "t\nd\n0.8\n1.25\n", 0.8f, 1.25f},
        {"further lines ignored", "t\nd\n0.9\n1.1\n1.2\n", 0.9f, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrinterCalibration read = ParseCalibration(c.content);
        EXPECT_EQ(read.CalibrationFactorX, c.x);
        EXPECT_EQ(read.CalibrationFactorY, c.y);
    }
}

TEST(CalibrationFile, ReadingAMissingOrUnreadableFileGivesOne) {
    ScratchFolder scratch;
    PrinterCalibration calibration{0.9f, 1.2f};
    ReadCalibrate(calibration);  // no "Calibrate.txt" here
    EXPECT_EQ(calibration, (PrinterCalibration{1, 1}));

    fs::create_directory("Calibrate.txt");  // a folder of that name
    calibration = {0.9f, 1.2f};
    ReadCalibrate(calibration);
    EXPECT_EQ(calibration, (PrinterCalibration{1, 1}));
    fs::remove("Calibrate.txt");

    std::ofstream("Calibrate.txt", std::ios::binary) << "t\r\nd\r\n1.1\r\n0.9\r\n";
    ReadCalibrate(calibration);
    EXPECT_EQ(calibration, (PrinterCalibration{1.1f, 0.9f}));

    // Good values followed by far more than a calibration file holds: no
    // calibration file, so both factors are 1.
    std::ofstream("Calibrate.txt", std::ios::binary | std::ios::app) << std::string(64 * 1024, '*');
    ReadCalibrate(calibration);
    EXPECT_EQ(calibration, (PrinterCalibration{1, 1}));
}

TEST(CalibrationFile, WrittenDatedWithCrLfAndReadBack) {
    setenv("TZ", "UTC", 1);
    tzset();
    // 2024-01-02 10:20:30 UTC.
    const std::time_t when = 1704190830;
    EXPECT_EQ(CalibrationFileText({1.1f, 0.9f}, when),
              "\"Tavix calibration file\"\r\n\r\n#2024-01-02 10:20:30#\r\n\r\n1.1\r\n0.9\r\n\r\n");

    ScratchFolder scratch;
    const CalibrationWriteResult written = WriteCalibrate({0.98039216f, 1.25f});
    ASSERT_TRUE(written.ok) << written.message;
    const std::string text = ReadAll(scratch.Path() / "Calibrate.txt");
    EXPECT_EQ(text.rfind("\"Tavix calibration file\"\r\n\r\n#", 0), 0u);
    PrinterCalibration read{};
    ReadCalibrate(read);
    EXPECT_EQ(read, (PrinterCalibration{0.98039216f, 1.25f}));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);
}

TEST(CalibrationFile, FactorsAreWrittenInTheShortestFormThatReadsBack) {
    EXPECT_EQ(FormatCalibrationFactor(1.1f), "1.1");
    EXPECT_EQ(FormatCalibrationFactor(1.0f), "1");
    EXPECT_EQ(FormatCalibrationFactor(0.8f), "0.8");
    EXPECT_EQ(FormatCalibrationFactor(100.0f / 102.0f), "0.98039216");
    EXPECT_EQ(FormatCalibrationFactor(std::numeric_limits<float>::infinity()), "1");
    EXPECT_EQ(FormatCalibrationFactor(std::numeric_limits<float>::quiet_NaN()), "1");

    // Every factor the screen can produce reads back to the same float.
    std::mt19937 random(20240102);
    std::uniform_real_distribution<float> factors(0.8f, 1.25f);
    for (int i = 0; i < 20000; ++i) {
        const float factor = factors(random);
        const std::string text = FormatCalibrationFactor(factor);
        ASSERT_EQ(text.find_first_not_of("0123456789."), std::string::npos) << text;
        ASSERT_EQ(LeadingNumber(text), factor) << text;
    }
}

TEST(CalibrationFile, AFailedWriteIsReported) {
    ScratchFolder scratch;
    // The tests run with every permission, so the failure is made another
    // way: the name belongs to a folder that holds a file.
    fs::create_directory("Calibrate.txt");
    std::ofstream("Calibrate.txt/keep") << "keep";
    const CalibrationWriteResult written = WriteCalibrate({1.1f, 0.9f});
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.message.find("Calibrate.txt"), std::string::npos) << written.message;
    EXPECT_EQ(ReadAll("Calibrate.txt/keep"), "keep");

    // A folder that does not exist.
    const CalibrationWriteResult nowhere =
        WriteCalibrate({1.1f, 0.9f}, (scratch.Path() / "no" / "Calibrate.txt").string(), 0);
    EXPECT_FALSE(nowhere.ok);
    EXPECT_FALSE(nowhere.message.empty());
}

TEST(CalibrationFile, AWriteIntoAReadOnlyFolderIsReportedAndKeepsTheOldFile) {
    ScratchFolder scratch;
    const std::string old =
        "\"Tavix calibration file\"\r\n\r\n#2024-01-02 10:20:30#\r\n\r\n1.1\r\n0.9\r\n\r\n";
    std::ofstream("Calibrate.txt", std::ios::binary) << old;
    CalibrationWriteResult written;
    {
        testing_files::ReadOnlyFolder locked(scratch.Path().string());
        if (!locked.Binding()) GTEST_SKIP() << "permissions do not bind here";
        written = WriteCalibrate({1.2f, 0.85f});
    }
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.message.find("Calibrate.txt"), std::string::npos) << written.message;
    EXPECT_EQ(ReadAll("Calibrate.txt"), old);
    PrinterCalibration read{};
    ReadCalibrate(read);
    EXPECT_EQ(read, (PrinterCalibration{1.1f, 0.9f}));
}

TEST(CalibrationCorrection, FactorFromTheMeasuredSquare) {
    struct Case {
        float factor;
        const char* measured;
        float expected;
    };
    const Case cases[] = {
        {1.0f, "102", 0.98039216f},  // 100 / 102
        {1.0f, "98", 1.0204082f},    // 100 / 98
        {1.1f, "110", 1.0f},         // a square printed at 1.1 that measured 110
        {1.0f, "50", 1.25f},         // 2, held
        {1.0f, "200", 0.8f},         // 0.5, held
        {1.0f, "100,5", 1.0f},       // reads 100: no change
        {1.1f, "", 1.1f},            // nothing measured
        {1.1f, "abc", 1.1f},
        {0.9f, "-5", 0.9f},
        {0.0f, "", 1.0f},  // a factor of 0 counts as 1
        {0.0f, "100", 1.0f},
        {1.0f, "1e-45", 1.25f},  // a quotient beyond a float is still too large
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << " " << c.measured);
        float factor = c.factor;
        CorrectCalibrationFactor(factor, c.measured);
        EXPECT_NEAR(factor, c.expected, 1e-6f);
    }
}

}  // namespace
}  // namespace tavix
