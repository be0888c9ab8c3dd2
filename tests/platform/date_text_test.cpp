// The date and time as the user's regional settings write them.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include <string>

#include "platform/date_text.h"

namespace tavix {
namespace {

TEST(RegionalDateTime, ShortDateBlankLongTimeTheDateAloneAtMidnight) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        QLocale locale;
        QTime time;
        std::string text;  // the clock time alone: no time zone after it
    };
    const Case cases[] = {
        {us, QTime(14, 7, 9), "3/5/24 2:07:09 PM"},
        {german, QTime(14, 7, 9), "05.03.24 14:07:09"},
        {german, QTime(0, 0, 1), "05.03.24 00:00:01"},
        {us, QTime(0, 0), "3/5/24"},
        {german, QTime(0, 0), "05.03.24"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegionalDateTime(QDateTime(QDate(2024, 3, 5), c.time), c.locale), c.text);
    }
}

}  // namespace
}  // namespace tavix
