#include "model/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "support/case_names.h"
#include "support/comma_locale.h"

namespace tavix {
namespace {

struct FloatCase {
    const char* text;
    float expected;
};

// Where a prefix is involved the expected value is the float of the number
// times the multiplier, each rounded to a float: 12m is float(12 * 0.001).
class ParseIntoFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(ParseIntoFloat, GivesTheValueOfTheKeptText) {
    const FloatCase& c = GetParam();
    std::string text = c.text;
    float target = -123.0f;
    ParseNumber(text, target);
    EXPECT_EQ(target, c.expected) << "text '" << c.text << "'";
    EXPECT_FALSE(std::signbit(target) && target == 0) << "negative zero from '" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    ThePartsCases, ParseIntoFloat,
    ::testing::Values(FloatCase{"4.7k", 4700.0f}, FloatCase{"4k7", 4000.0f},
                      FloatCase{"12 mm", 0.012f}, FloatCase{"2,5", 2.5f}, FloatCase{"1,000", 1.0f},
                      FloatCase{"1 000", 1000.0f}, FloatCase{"1.2.3", 1.23f}, FloatCase{"5-", 5.0f},
                      FloatCase{"--5", -5.0f}, FloatCase{"k5", 5.0f}, FloatCase{"1E3k", 1000.0f},
                      FloatCase{"1e-3", 0.001f}, FloatCase{"abc", 0.0f}, FloatCase{"", 0.0f},
                      FloatCase{"9.9G", static_cast<float>(9.9f * 1e9)}, FloatCase{"20G", 1e10f}),
    test_support::NamedBy<&FloatCase::text>());

INSTANTIATE_TEST_SUITE_P(
    Corners, ParseIntoFloat,
    ::testing::Values(
        // Overflow of the conversion or of the float is a value that cannot be
        // produced; underflow simply gives 0.
        FloatCase{"1E999", 1.0f}, FloatCase{"-1E999", 1.0f}, FloatCase{"0E999", 0.0f},
        FloatCase{"1E39", 1.0f}, FloatCase{"-4E38", 1.0f}, FloatCase{"1E-999", 0.0f},
        FloatCase{"-1E-99", 0.0f},
        // Within the float range but beyond the limits.
        FloatCase{"3E38", 1e10f}, FloatCase{"-2E10", -1e10f}, FloatCase{"-20G", -1e10f},
        FloatCase{"1E10", 1e10f},
        // The exponent forms the design file writes.
        FloatCase{"1.5E-07", 1.5e-7f}, FloatCase{"1.5E-7", 1.5e-7f}, FloatCase{"-2.5E9", -2.5e9f},
        FloatCase{"1E+5", 1e5f}, FloatCase{"1,5E-7", 1.5e-7f},
        FloatCase{"1.401E-45", std::numeric_limits<float>::denorm_min()},
        // A point or a second E after an exponent is dropped, the digits after
        // it stay: 1E05 and 2E03.
        FloatCase{"1E0.5", 1e5f}, FloatCase{"2e0e3", 2000.0f}, FloatCase{"1.5.E3", 1500.0f},
        // Letters before the number and a lone E are ignored; an E with no
        // digits after it ends the number.
        FloatCase{"E5", 5.0f}, FloatCase{"5E", 5.0f}, FloatCase{"5E-", 5.0f},
        FloatCase{"x-3", -3.0f}, FloatCase{"1x2", 12.0f},
        // The prefixes and their cases: m is milli, M mega.
        FloatCase{"5m3", 0.005f}, FloatCase{"1m", 0.001f}, FloatCase{"1M", 1e6f},
        FloatCase{"2.5u", static_cast<float>(2.5 * 1e-6)},
        FloatCase{"2.5U", static_cast<float>(2.5 * 1e-6)},
        FloatCase{"3p", static_cast<float>(3 * 1e-12)},
        FloatCase{"7N", static_cast<float>(7 * 1e-9)}, FloatCase{"1K", 1000.0f},
        FloatCase{"1g", 1e9f}, FloatCase{"2G5", 2e9f},
        // A sign followed by a prefix letter keeps no digit.
        FloatCase{"-k5", 0.0f}, FloatCase{"-", 0.0f}, FloatCase{".", 0.0f}, FloatCase{"-0", 0.0f},
        FloatCase{"-.5", -0.5f}, FloatCase{".5", 0.5f}, FloatCase{"+5", 5.0f},
        FloatCase{"1.", 1.0f},
        // Characters outside ASCII are ignored (the micro sign is no prefix).
        FloatCase{"10 \xC2\xB5"
                  "A",
                  10.0f},
        // Ten characters are the most accepted: a float of 1234567890.
        FloatCase{"1234567890", 1234567890.0f}, FloatCase{" 12345678 ", 12345678.0f}),
    test_support::NamedBy<&FloatCase::text>());

TEST(ParseNumber, TrimsTheTextWhenItAcceptsIt) {
    std::string text = "  4.7k ";
    float target = 0;
    ParseNumber(text, target);
    EXPECT_EQ(text, "4.7k");
    EXPECT_EQ(target, 4700.0f);
}

TEST(ParseNumber, LeavesTextAndTargetAloneBeyondTenCharacters) {
    // Blanks count, and a character is a whole UTF-8 sequence.
    const char* tooLong[] = {"12345678901", " 1.234568E-02", " 123456789 ",
                             "\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5"
                             "\xC2\xB5\xC2\xB5"
                             "5"};
    for (const char* original : tooLong) {
        std::string text = original;
        float f = 42.0f;
        std::int16_t i16 = 42;
        std::int32_t i32 = 42;
        ParseNumber(text, f);
        ParseNumber(text, i16);
        ParseNumber(text, i32);
        EXPECT_EQ(text, original);
        EXPECT_EQ(f, 42.0f) << original;
        EXPECT_EQ(i16, 42) << original;
        EXPECT_EQ(i32, 42) << original;
    }
    // Nine micro signs and a digit are ten characters (19 bytes): accepted.
    std::string ten =
        "\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5"
        "5";
    float f = 0;
    ParseNumber(ten, f);
    EXPECT_EQ(f, 5.0f);
}

TEST(ParseNumberAnyLength, ReadsLongTextsByTheSameRules) {
    struct Case {
        const char* text;
        float expected;
        bool ok;
    };
    const Case cases[] = {
        // Texts the ten-character rule would leave unread.
        {" .0001234567 ", 0.0001234567f, true},
        {"-.0001234567", -0.0001234567f, true},
        {"1.234567E-07", 1.234567e-7f, true},
        {"   12,5      ", 12.5f, true},
        {"4.7k             ", 4700.0f, true},
        // Short texts read as ParseNumber reads them.
        {".15", 0.15f, true},
        {"abc", 0.0f, true},
        {"", 0.0f, true},
        // Held at the parser's limits; a value no float holds gives 1 and false.
        {"123456789012345", 1e10f, true},
        {"1E999", 1.0f, false},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        float target = -7.0f;
        EXPECT_EQ(ParseNumberAnyLength(text, target), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(target, c.expected) << "'" << c.text << "'";
        EXPECT_TRUE(text.empty() || (text.front() != ' ' && text.back() != ' '));
    }
}

TEST(ParseNumber, AnyTextGivesAFiniteValueWithinTheLimits) {
    // Texts from the characters the parser reacts to, and a few it ignores.
    const std::string alphabet = "0123456789.,+-eEkKmMgGpPnNuU xA\xC2\xB5";
    std::mt19937 random(1102);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 11);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const int n = length(random);
        for (int k = 0; k < n; ++k) text += alphabet[pick(random)];
        std::string kept = text;
        float value = -7.0f;
        ParseNumber(kept, value);
        ASSERT_TRUE(std::isfinite(value)) << "'" << text << "'";
        ASSERT_LE(std::fabs(value), 1e10f) << "'" << text << "'";
        ASSERT_TRUE(kept.empty() || (kept.front() != ' ' && kept.back() != ' ') || kept == text)
            << "'" << text << "'";
    }
}

struct IntCase {
    const char* text;
    std::int32_t expected;
};

class ParseIntoInt16 : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntoInt16, RoundsHalfToEvenAndGivesOneOutsideTheRange) {
    std::string text = GetParam().text;
    std::int16_t target = -123;
    ParseNumber(text, target);
    EXPECT_EQ(target, GetParam().expected) << "text '" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIntoInt16,
    ::testing::Values(IntCase{"40000", 1}, IntCase{"2.5", 2}, IntCase{"3.5", 4}, IntCase{"-7", -7},
                      IntCase{"-2.5", -2}, IntCase{"-3.5", -4}, IntCase{"0.5", 0},
                      IntCase{"1.5", 2}, IntCase{"2.51", 3}, IntCase{"32767", 32767},
                      IntCase{"32767.4", 32767},
                      // 32767.5 rounds to 32768, which an int16 cannot hold.
                      IntCase{"32767.5", 1}, IntCase{"-32768", -32768}, IntCase{"-32768.5", -32768},
                      IntCase{"-32769", 1}, IntCase{"1E999", 1}, IntCase{"4.7k", 4700},
                      IntCase{"20G", 1}, IntCase{"abc", 0}, IntCase{"360", 360}),
    test_support::NamedBy<&IntCase::text>());

class ParseIntoInt32 : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntoInt32, GoesThroughAFloatFirst) {
    std::string text = GetParam().text;
    std::int32_t target = -123;
    ParseNumber(text, target);
    EXPECT_EQ(target, GetParam().expected) << "text '" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIntoInt32,
    ::testing::Values(IntCase{"16777215", 16777215}, IntCase{"-16777215", -16777215},
                      // 16777217 is no float: it becomes 16777216.
                      IntCase{"16777217", 16777216},
                      // The largest float below 2^31 fits; 2147483647 becomes the
                      // float 2^31, which does not.
                      IntCase{"2147483520", 2147483520}, IntCase{"2147483647", 1},
                      IntCase{"-2.147G", -2147000064}, IntCase{"3G", 1}, IntCase{"1E10", 1},
                      IntCase{"-1E999", 1}, IntCase{"2.5", 2}, IntCase{"-0.5", 0}),
    test_support::NamedBy<&IntCase::text>());

struct FormatCase {
    double value;
    const char* expected;
};

class FormatEngineeringWithPoint : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatEngineeringWithPoint, GivesTheBandsText) {
    EXPECT_EQ(FormatEngineering(GetParam().value, '.'), GetParam().expected)
        << "value " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    ThePartsCases, FormatEngineeringWithPoint,
    ::testing::Values(FormatCase{0.5, ".5"}, FormatCase{12.34567, "12.346"},
                      FormatCase{2.5e6, "2.5M"}, FormatCase{1.5e9, "1.5G"},
                      FormatCase{-0.5, "-0.5"}, FormatCase{0.000004, "0"}, FormatCase{0, "0"},
                      FormatCase{999.9999, "1000"},
                      // Just below 1e9: the M band rounds to 1000 and keeps its suffix.
                      FormatCase{999999999.0, "1000M"}, FormatCase{1e6, "1M"}),
    test_support::NamedBy<&FormatCase::value>());

INSTANTIATE_TEST_SUITE_P(
    Corners, FormatEngineeringWithPoint,
    ::testing::Values(
        // The float of 999.995 is 999.99499511..., below the half.
        FormatCase{999.995, "999.99"}, FormatCase{999.9951, "1000"},
        // Halves the float holds exactly go away from zero, not to even.
        FormatCase{100.125, "100.13"}, FormatCase{-100.125, "-100.13"}, FormatCase{1000.5, "1001"},
        FormatCase{1001.5, "1002"}, FormatCase{-1000.5, "-1001"}, FormatCase{2.00005, "2.0001"},
        // Each band's decimals.
        FormatCase{1.2345678, "1.2346"}, FormatCase{123.456, "123.46"}, FormatCase{1234.4, "1234"},
        FormatCase{999999.5, "1000000"}, FormatCase{1234567, "1.235M"}, FormatCase{-2.5e6, "-2.5M"},
        FormatCase{1e9, "1G"}, FormatCase{1.5e20, "150000000000G"}, FormatCase{1, "1"},
        FormatCase{10, "10"}, FormatCase{100, "100"}, FormatCase{1000, "1000"},
        FormatCase{-1, "-1"},
        // The smallest band: above 0.00001 only, plain form.
        FormatCase{0.00001, "0"}, FormatCase{0.000011, ".00001"},
        // The float of 0.000015 is 1.49999996e-5: below the half.
        FormatCase{0.000015, ".00001"}, FormatCase{0.000016, ".00002"},
        FormatCase{-0.00005, "-0.00005"}, FormatCase{0.12345, ".12345"}, FormatCase{-0.000004, "0"},
        // Never NaN or infinity.
        FormatCase{std::numeric_limits<double>::quiet_NaN(), "0"},
        FormatCase{std::numeric_limits<double>::infinity(), "0"},
        FormatCase{-std::numeric_limits<double>::infinity(), "0"}),
    test_support::NamedBy<&FormatCase::value>());

TEST(FormatEngineering, UsesTheGivenSeparator) {
    EXPECT_EQ(FormatEngineering(12.5, ','), "12,5");
    EXPECT_EQ(FormatEngineering(0.5, ','), ",5");
    EXPECT_EQ(FormatEngineering(-0.5, ','), "-0,5");
    EXPECT_EQ(FormatEngineering(2.5e6, ','), "2,5M");
    EXPECT_EQ(FormatEngineering(1500, ','), "1500");
}

TEST(FormatEngineering, HugeValuesStayFinite) {
    const std::string text = FormatEngineering(1e300, '.');
    EXPECT_EQ(text.back(), 'G');
    EXPECT_EQ(text.find_first_not_of("0123456789"), text.size() - 1) << text;
}

// The separator follows LC_NUMERIC; each case restores the locale it found.
class UserSeparator : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        saved_ = current ? current : "C";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

  private:
    std::string saved_;
};

TEST_F(UserSeparator, IsThePointInTheCLocale) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    EXPECT_EQ(DecimalSeparator(), '.');
    std::string text;
    FormatEngineering(12.5, text);
    EXPECT_EQ(text, "12.5");
    EXPECT_EQ(FormatLocal(0.5f), "0.5");
}

TEST_F(UserSeparator, IsTheCommaWhereTheLocaleSaysSo) {
    TAVIX_USE_COMMA_LOCALE();
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(FormatEngineering(12.5), "12,5");
    EXPECT_EQ(FormatLocal(0.5f), "0,5");
    // The file forms that must read anywhere keep the point.
    EXPECT_EQ(FormatCompact(0.5f), ".5");
    // And the parser reads both.
    std::string text = "0,5";
    float value = 0;
    ParseNumber(text, value);
    EXPECT_EQ(value, 0.5f);
}

}  // namespace
}  // namespace tavix
