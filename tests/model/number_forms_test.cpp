#include "model/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace tavix {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kDenormMin = std::numeric_limits<float>::denorm_min();

struct FormCase {
    float value;
    const char* expected;
};

class Compact : public ::testing::TestWithParam<FormCase> {};

TEST_P(Compact, WritesTheShortestTextWithinNineCharacters) {
    EXPECT_EQ(FormatCompact(GetParam().value), GetParam().expected) << "value " << GetParam().value;
    // Bare is the same text for a float.
    EXPECT_EQ(FormatBare(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Compact,
    ::testing::Values(FormCase{75, "75"}, FormCase{12.5f, "12.5"}, FormCase{-2, "-2"},
                      FormCase{0, "0"}, FormCase{-0.0f, "0"}, FormCase{0.5f, ".5"},
                      FormCase{-0.5f, "-.5"}, FormCase{0.15f, ".15"}, FormCase{0.1f, ".1"},
                      FormCase{1.0f / 3, ".3333333"}, FormCase{2.0f / 3, ".6666667"},
                      FormCase{9999999, "9999999"}, FormCase{-12345670, "-12345670"},
                      // 123456789 is the float 123456792: seven digits, plain, nine characters.
                      FormCase{123456789.0f, "123456800"},
                      // The float 1e8 of 99999999.
                      FormCase{99999999.0f, "100000000"},
                      // Ten digits do not fit: the exponent form with the digits that do.
                      FormCase{1234567890.0f, "1.23457E9"}, FormCase{1e9f, "1E9"},
                      FormCase{-2.5e9f, "-2.5E9"}, FormCase{1e10f, "1E10"},
                      // Small magnitudes: plain while it fits, then the exponent form.
                      FormCase{0.01234567f, ".01234567"}, FormCase{-0.01234567f, "-.0123457"},
                      FormCase{0.001234567f, ".00123457"}, FormCase{1.5e-7f, ".00000015"},
                      FormCase{1e-8f, ".00000001"}, FormCase{1e-9f, "1E-9"},
                      FormCase{1.234567e-7f, "1.2346E-7"}, FormCase{-1.234567e-7f, "-1.235E-7"},
                      FormCase{kDenormMin, "1.401E-45"}, FormCase{-kDenormMin, "-1.4E-45"},
                      // Beyond the parser's limits: the limits it would read anyway.
                      FormCase{3e20f, "1E10"}, FormCase{-3e20f, "-1E10"},
                      FormCase{std::numeric_limits<float>::max(), "1E10"}, FormCase{kInf, "1E10"},
                      FormCase{-kInf, "-1E10"}, FormCase{kNaN, "0"}),
    test_support::NamedBy<&FormCase::value>());

TEST(NumberForms, IntegersAreTheirDigits) {
    EXPECT_EQ(FormatCompact(std::int32_t{0}), "0");
    EXPECT_EQ(FormatCompact(std::int32_t{-5}), "-5");
    EXPECT_EQ(FormatCompact(std::int32_t{16777215}), "16777215");
    EXPECT_EQ(FormatDigits(std::int32_t{-7}), "-7");
    EXPECT_EQ(FormatDigits(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(NumberForms, SignedPaddedAndBare) {
    // The Part's examples.
    EXPECT_EQ(FormatSigned(0.25f), " .25");
    EXPECT_EQ(FormatSigned(-0.25f), "-.25");
    EXPECT_EQ(FormatSigned(0), " 0");
    EXPECT_EQ(FormatSigned(-0.0f), " 0");
    EXPECT_EQ(FormatSigned(1), " 1");
    EXPECT_EQ(FormatPadded(10), " 10 ");
    EXPECT_EQ(FormatPadded(0.5f), " .5 ");
    EXPECT_EQ(FormatPadded(-3), "-3 ");
    EXPECT_EQ(FormatBare(0.25f), ".25");
    EXPECT_EQ(FormatBare(-0.25f), "-.25");
    EXPECT_EQ(FormatBare(1), "1");
    // Bare is signed without its blanks, also where all nine places are used.
    for (float v : {0.01234567f, -0.01234567f, 1234567890.0f, kNaN, -kInf}) {
        std::string s = FormatSigned(v);
        if (s[0] == ' ') s.erase(0, 1);
        EXPECT_EQ(s, FormatBare(v));
    }
}

TEST(NumberForms, FirstFieldOfACorrectionPointFitsEight) {
    EXPECT_EQ(FormatBare(0.15f, kPairFirstFieldLength), ".15");
    EXPECT_EQ(FormatBare(0.1234567f, kPairFirstFieldLength), ".1234567");
    EXPECT_EQ(FormatBare(-0.1234567f, kPairFirstFieldLength), "-.123457");
    EXPECT_EQ(FormatBare(0.01234567f, kPairFirstFieldLength), ".0123457");
    EXPECT_EQ(FormatBare(1, kPairFirstFieldLength), "1");
    // Too small a width is widened to what every float needs.
    EXPECT_EQ(FormatBare(-kDenormMin, 1), "-1E-45");
}

TEST(NumberForms, ExactBareTakesTheDigitsASingleNeeds) {
    const FormCase cases[] = {
        // Seven digits where they name the single, as the bare form.
        {0.15f, ".15"},
        {0.2468135f, ".2468135"},
        {1, "1"},
        {-0.2f, "-.2"},
        {0.0001234567f, ".0001234567"},
        {1.234567e-7f, "1.234567E-7"},
        // More where they do not.
        {1.0f / 3, ".33333334"},
        {std::nextafter(0.3f, 1.0f), ".30000004"},
        {std::nextafter(1.0f, 0.0f), ".99999994"},
        {16777217.0f, "16777216"},
        {kDenormMin, "1.401298E-45"},
        // Past the preferred room only where the digits do not fit in it.
        {-1.4725322e-13f, "-1.4725322E-13"},
        // The limits, NaN and -0 as every form writes them.
        {kInf, "10000000000"},
        {-3e20f, "-10000000000"},
        {kNaN, "0"},
        {-0.0f, "0"},
    };
    for (const FormCase& c : cases) EXPECT_EQ(FormatBareExact(c.value, 13), c.expected) << c.value;
}

TEST(NumberForms, ExactBareReadsBackBitForBit) {
    // Singles of every magnitude within the parser's limits, and those next
    // to the round decimals, where seven digits fall short.
    std::mt19937 random(1305);
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x501502F9u);  // 0 to 1e10
    std::vector<float> values;
    for (int i = 0; i < 400000; ++i) {
        const float v = std::bit_cast<float>(bits(random));
        values.push_back(i % 2 == 0 ? v : -v);
    }
    for (float v = 0.001f; v < 1; v += 0.001f) {
        values.push_back(std::nextafter(v, 0.0f));
        values.push_back(std::nextafter(v, 1.0f));
    }
    for (const float v : values) {
        const std::string text = FormatBareExact(v, 13);
        std::string read = text;
        float back = 7;
        ASSERT_TRUE(ParseNumberAnyLength(read, back)) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v))
            << v << " written " << text;
        ASSERT_LE(text.size(), static_cast<std::size_t>(kMaxExactLength)) << text;
        // The bare form itself wherever that already names the single.
        std::string bare = FormatBare(v, 13);
        float bareBack = 7;
        ParseNumberAnyLength(bare, bareBack);
        if (bareBack == v) {
            ASSERT_EQ(text, FormatBare(v, 13)) << v;
        }
    }
}

TEST(NumberForms, LocalKeepsItsZeroAndTheUsersSeparator) {
    EXPECT_EQ(FormatLocal(0.5f, '.'), "0.5");
    EXPECT_EQ(FormatLocal(0.5f, ','), "0,5");
    EXPECT_EQ(FormatLocal(-0.5f, ','), "-0,5");
    EXPECT_EQ(FormatLocal(12.5f, ','), "12,5");
    EXPECT_EQ(FormatLocal(75, ','), "75");
    EXPECT_EQ(FormatLocal(0.1234567f, '.'), "0.1234567");
    EXPECT_EQ(FormatLocal(-0.1234567f, '.'), "-0.123457");
    EXPECT_EQ(FormatLocal(1.5e-9f, ','), "1,5E-9");
    EXPECT_EQ(FormatLocal(kNaN, ','), "0");
}

float ParseAfterBlank(const std::string& text) {
    std::string value = " " + text;  // as a design-file line carries it after the colon
    float parsed = 12345.0f;
    ParseNumber(value, parsed);
    return parsed;
}

struct Form {
    const char* name;
    std::function<std::string(float)> write;
    std::size_t maxLength;
    // Where seven significant digits fit into the length, worked out from the
    // longest texts: .01234567 and 123456700 (9), -.1234567 and -12345670 (9),
    // 0.1234567 (9), -1.234567 (9), .1234567 and 12345670 (8).
    std::function<bool(double)> sevenDigitsFit;
    // The fewest digits a float can get: -1.23E-45 keeps 3 in nine places,
    // -1.2E-45 keeps 2 in eight.
    int fewestDigits;
};

bool Within(double v, double low, double high) {
    return v >= low && v < high;
}

std::vector<Form> ParsedForms() {
    const auto bareFit = [](double v) {
        return v > 0 ? Within(v, 0.01, 1e9) : Within(-v, 0.1, 1e8);
    };
    return {
        {"compact", [](float v) { return FormatCompact(v); }, 9, bareFit, 3},
        {"bare", [](float v) { return FormatBare(v); }, 9, bareFit, 3},
        {"pair first field", [](float v) { return FormatBare(v, kPairFirstFieldLength); }, 8,
         [](double v) { return v > 0 && Within(v, 0.1, 1e8); }, 2},
        {"local point", [](float v) { return FormatLocal(v, '.'); }, 9,
         [](double v) { return v > 0 ? Within(v, 0.1, 1e9) : Within(-v, 1, 1e8); }, 3},
        {"local comma", [](float v) { return FormatLocal(v, ','); }, 9,
         [](double v) { return v > 0 ? Within(v, 0.1, 1e9) : Within(-v, 1, 1e8); }, 3},
    };
}

// Floats spread over every magnitude: random bit patterns of finite floats,
// and typical entries of a design.
std::vector<float> SampleFloats() {
    std::mt19937 random(20250118);
    std::vector<float> values;
    std::uniform_int_distribution<std::uint32_t> bits;
    while (values.size() < 40000) {
        const float v = std::bit_cast<float>(bits(random));
        if (std::isfinite(v)) values.push_back(v);
    }
    std::uniform_real_distribution<float> plate(-300.0f, 300.0f);
    std::uniform_real_distribution<float> fraction(0.0f, 1.2f);
    for (int i = 0; i < 10000; ++i) {
        values.push_back(plate(random));
        values.push_back(fraction(random));
    }
    return values;
}

TEST(NumberForms, WhatIsWrittenParsesBackToTheValueWritten) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    const std::vector<float> values = SampleFloats();
    for (const Form& form : ParsedForms()) {
        int failures = 0;
        for (float original : values) {
            const std::string text = form.write(original);
            std::string point = text;
            for (char& c : point) {
                if (c == ',') c = '.';
            }
            const double denoted = std::strtod(point.c_str(), nullptr);
            const float parsed = ParseAfterBlank(text);
            // Short enough for the reader, and nothing it cannot read.
            bool ok = text.size() <= form.maxLength &&
                      text.find_first_not_of("0123456789.,-E") == std::string::npos;
            // The parser gives exactly the float nearest to what the text says.
            ok = ok && parsed == std::strtof(point.c_str(), nullptr);
            // The text says the original (or the limit the parser would make of
            // it) as nearly as its length allows.
            const double target = std::fabs(original) > 1e10 ? std::copysign(1e10, original)
                                                             : static_cast<double>(original);
            const double error = std::fabs(denoted - target);
            const double magnitude = std::fabs(target);
            if (form.sevenDigitsFit(target)) {
                ok = ok && error <= 5e-7 * magnitude &&
                     std::fabs(parsed - target) <= 1e-6 * magnitude;
            } else {
                ok = ok && error <= 0.5 * std::pow(10.0, 1 - form.fewestDigits) * magnitude;
            }
            // Written again, the value read gives the same text.
            ok = ok && form.write(parsed) == text;
            if (!ok && ++failures <= 10) {
                ADD_FAILURE() << form.name << ": " << original << " (bits 0x" << std::hex
                              << std::bit_cast<std::uint32_t>(original) << std::dec << ") written '"
                              << text << "' read " << parsed;
            }
        }
        EXPECT_EQ(failures, 0) << form.name;
    }
}

TEST(NumberForms, TypedValuesReadBackBitForBit) {
    // A value typed with up to seven digits, parsed, written and parsed again is
    // the same float wherever seven digits fit.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> mantissa(1, 9999999);
    std::uniform_int_distribution<int> point(0, 7);
    std::uniform_int_distribution<int> sign(0, 1);
    const std::vector<Form> forms = ParsedForms();
    int checked = 0;
    for (int i = 0; i < 50000; ++i) {
        std::string typed = std::to_string(mantissa(random));
        const int places = point(random);
        if (places > 0) {
            while (static_cast<int>(typed.size()) <= places) typed.insert(0, "0");
            typed.insert(typed.size() - static_cast<std::size_t>(places), ".");
        }
        if (sign(random)) typed.insert(0, "-");
        std::string entry = typed;
        float value = 0;
        ParseNumber(entry, value);
        for (const Form& form : forms) {
            if (!form.sevenDigitsFit(value)) continue;
            ++checked;
            const std::string text = form.write(value);
            EXPECT_EQ(ParseAfterBlank(text), value)
                << form.name << ": typed " << typed << " written " << text;
        }
    }
    EXPECT_GT(checked, 100000);
}

// ---- NumberFieldText: the entry-box form ------------------------------------

float ParseField(const std::string& text) {
    std::string entry = text;
    float parsed = 12345.0f;
    ParseNumber(entry, parsed);
    return parsed;
}

// The significant digits a text shows ("1.2346E-7" shows 5, " .00015" 2).
int DigitsShown(const std::string& text) {
    std::string mantissa = text.substr(0, text.find('E'));
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos) return 1;
    int digits = 0;
    for (std::size_t i = first; i < mantissa.size(); ++i)
        digits += mantissa[i] >= '0' && mantissa[i] <= '9';
    return digits;
}

TEST(NumberFieldText, WritesTheEntryForm) {
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {0.5f, " .5"},
        {-0.5f, "-.5"},
        {0, " 0"},
        {-0.0f, " 0"},
        {3, " 3"},
        {-7, "-7"},
        {12.5f, " 12.5"},
        {0.7f, " .7"},
        {1.1f, " 1.1"},
        {0.8912509f, " .8912509"},
        {1.0f / 3, " .3333333"},
        {1234567, " 1234567"},
        {-12345670, "-12345670"},
        // The sign has its own place: a negative value keeps its seven digits.
        {-0.01234567f, "-.01234567"},
        {0.01234567f, " .01234567"},
        {1.5e-7f, " .00000015"},
        {1e-9f, " 1E-9"},
        {-1.234567e-7f, "-1.2346E-7"},
        {1234567890.0f, " 1.23457E9"},
        {1e10f, " 1E10"},
        {3e20f, " 1E10"},
        {-3e20f, "-1E10"},
        {kInf, " 1E10"},
        {-kInf, "-1E10"},
        {kNaN, " 0"},
        {kDenormMin, " 1.401E-45"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFieldText(c.value), c.expected) << c.value;
}

TEST(NumberFieldText, DoubleFormUsesUpToFifteenDigitsThatFit) {
    EXPECT_EQ(NumberFieldText(0.1), " .1");
    EXPECT_EQ(NumberFieldText(0.1 + 0.2), " .3");
    EXPECT_EQ(NumberFieldText(-0.25), "-.25");
    EXPECT_EQ(NumberFieldText(1.0 / 3), " .33333333");
    EXPECT_EQ(NumberFieldText(-1.0 / 3), "-.33333333");
    EXPECT_EQ(NumberFieldText(12345.678901234), " 12345.679");
    EXPECT_EQ(NumberFieldText(123456789.0), " 123456789");
    EXPECT_EQ(NumberFieldText(1234567890.0), " 1.23457E9");
    EXPECT_EQ(NumberFieldText(2.5e-12), " 2.5E-12");
    EXPECT_EQ(NumberFieldText(1e300), " 1E10");
    EXPECT_EQ(NumberFieldText(std::numeric_limits<double>::quiet_NaN()), " 0");
    // A float seen through the double form loses its binary tail.
    EXPECT_EQ(NumberFieldText(static_cast<double>(0.1f)), " .1");
}

TEST(NumberFieldText, EveryTextReadsBackWithinTenCharacters) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    int failures = 0;
    const auto check = [&](double original, const std::string& text, double precision) {
        const float parsed = ParseField(text);
        const double target = std::fabs(original) > 1e10 ? std::copysign(1e10, original) : original;
        const double magnitude = std::fabs(target);
        const std::string digits = text.substr(1);
        bool ok = text.size() <= 10 && (text[0] == ' ' || text[0] == '-') &&
                  digits.find_first_not_of("0123456789.E-") == std::string::npos &&
                  (digits == "0" || digits[0] != '0') && (text[0] == '-') == (original < 0);
        // Seven digits wherever they fit in nine places (.01234567, 123456700),
        // elsewhere as many as the text shows; and the float rounding.
        const int shown = Within(magnitude, 0.01, 1e9) ? 7 : DigitsShown(text);
        const double allowed = (0.5 * std::pow(10.0, 1 - shown) + precision) * magnitude + 1.5e-45;
        ok = ok && std::fabs(parsed - target) <= allowed;
        if (!ok && ++failures <= 10) {
            ADD_FAILURE() << original << " written '" << text << "' read " << parsed;
        }
    };
    for (float v : SampleFloats()) check(v, NumberFieldText(v), 6e-8);
    std::mt19937_64 random(4242);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_real_distribution<double> exponent(-14, 11);
    for (int i = 0; i < 40000; ++i) {
        double v = std::bit_cast<double>(bits(random));
        if (!std::isfinite(v)) continue;
        check(v, NumberFieldText(v), 6e-8);
        v = std::copysign(std::pow(10.0, exponent(random)), v);
        check(v, NumberFieldText(v), 6e-8);
    }
    EXPECT_EQ(failures, 0);
}

TEST(NumberFieldText, ValuesOfSixDigitsReadBackBitForBit) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> mantissa(1, 999999);
    std::uniform_int_distribution<int> scale(-9, 9);
    for (int i = 0; i < 30000; ++i) {
        const float value =
            static_cast<float>(mantissa(random) * std::pow(10.0, scale(random) - 5));
        if (std::fabs(value) < 1e-3f || std::fabs(value) >= 1e8f) continue;
        ASSERT_EQ(ParseField(NumberFieldText(value)), value) << NumberFieldText(value);
        ASSERT_EQ(ParseField(NumberFieldText(-value)), -value) << NumberFieldText(-value);
    }
}

}  // namespace
}  // namespace tavix
