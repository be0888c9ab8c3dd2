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
        std::string begins;  // Qt's long time may end in the time zone
        bool whole;          // the text is exactly `begins`
    };
    const Case cases[] = {
        {us, QTime(14, 7, 9), "3/5/24 2:07:09 PM", false},
        {german, QTime(14, 7, 9), "05.03.24 14:07:09", false},
        {german, QTime(0, 0, 1), "05.03.24 00:00:01", false},
        {us, QTime(0, 0), "3/5/24", true},
        {german, QTime(0, 0), "05.03.24", true},
    };
    for (const Case& c : cases) {
        const std::string text = RegionalDateTime(QDateTime(QDate(2024, 3, 5), c.time), c.locale);
        if (c.whole) {
            EXPECT_EQ(text, c.begins);
        } else {
            EXPECT_EQ(text.rfind(c.begins, 0), 0u) << text;
        }
    }
}

}  // namespace
}  // namespace tavix
