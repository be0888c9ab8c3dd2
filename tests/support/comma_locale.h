// A locale whose decimal separator is a comma, for the tests of what follows
// the user's locale. scripts/test generates one (de_DE.UTF-8) and names it
// in TAVIX_COMMA_LOCALE; a test then fails when it cannot set it. Without
// that name a test is skipped on a machine that has no such locale.
//
//     TEST(Forms, FollowTheLocale) {
//         const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
//         TAVIX_USE_COMMA_LOCALE();   // LC_NUMERIC is a comma locale from here on
//         ...
//         std::setlocale(LC_NUMERIC, saved.c_str());
//     }
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace tavix::test_support {

// The locale TAVIX_COMMA_LOCALE names; empty when it names none.
inline std::string RequiredCommaLocale() {
    const char* name = std::getenv("TAVIX_COMMA_LOCALE");
    return name != nullptr ? std::string(name) : std::string();
}

// Sets LC_NUMERIC to a locale with a decimal comma: the one required, else
// the first of a few common ones the system has. Returns its name, or an
// empty text (LC_NUMERIC unchanged) when none can be set.
inline std::string SetCommaLocale() {
    std::vector<std::string> names;
    const std::string required = RequiredCommaLocale();
    if (!required.empty()) {
        names.push_back(required);
    } else {
        names = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "de_DE"};
    }
    for (const std::string& name : names) {
        if (std::setlocale(LC_NUMERIC, name.c_str()) != nullptr) return name;
    }
    return {};
}

}  // namespace tavix::test_support

// In a test body: sets LC_NUMERIC to a comma locale, or ends the test, as a
// failure when one is required and as skipped otherwise.
#define TAVIX_USE_COMMA_LOCALE()                                                          \
    do {                                                                                  \
        if (::tavix::test_support::SetCommaLocale().empty()) {                            \
            const std::string required = ::tavix::test_support::RequiredCommaLocale();    \
            if (!required.empty()) {                                                      \
                FAIL() << "the locale " << required                                       \
                       << " (TAVIX_COMMA_LOCALE) cannot be set: scripts/ensure-packages " \
                          "--test-locale generates it";                                   \
            }                                                                             \
            GTEST_SKIP() << "no locale with a decimal comma is installed";                \
        }                                                                                 \
    } while (false)
