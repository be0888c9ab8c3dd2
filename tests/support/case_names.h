// Names for the cases of a parameterised test, made from what each case holds,
// so that the test names ctest lists are readable and the same in every build:
//
//     INSTANTIATE_TEST_SUITE_P(Cases, ParseIntoFloat, ::testing::Values(...),
//                              test_support::NamedBy<&FloatCase::text>());
//
// A text keeps its letters and digits; a point is written "p", a comma "c", a
// minus "minus", a plus "plus", anything else "_", and an empty text "empty".
// A number is written in the shortest form that reads back as itself.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

namespace tavix::test_support {

inline std::string CaseName(std::string_view text) {
    if (text.empty()) return "empty";
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (c == '.') {
            name += 'p';
        } else if (c == ',') {
            name += 'c';
        } else if (c == '-') {
            name += "minus";
        } else if (c == '+') {
            name += "plus";
        } else {
            name += '_';
        }
    }
    return name;
}

// A number in the shortest form that reads back as the same number.
template <class Number>
std::string NumberCaseName(Number value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return CaseName(std::string_view(text, written.ptr));
}

inline std::string CaseName(double value) {
    return NumberCaseName(value);
}

inline std::string CaseName(float value) {
    return NumberCaseName(value);
}

// The name generator of a table of cases: each case is named by its `Field`.
template <auto Field>
struct NamedBy {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.*Field);
    }
};

}  // namespace tavix::test_support
