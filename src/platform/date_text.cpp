#include "platform/date_text.h"

#include <QRegularExpression>

namespace tavix {

namespace {

// The locale's long time form without the time zone Qt appends to it ("t"):
// the regional long time a desktop shows is the clock time alone.
QString LongTimeFormat(const QLocale& locale) {
    static const QRegularExpression zone(QStringLiteral("\\s*(?<!')\\bt{1,4}\\b(?!')"));
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(zone);
    return format.trimmed();
}

}  // namespace

std::string RegionalDateTime(const QDateTime& when, const QLocale& locale) {
    QString text = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() != QTime(0, 0)) {
        text += QLatin1Char(' ') + locale.toString(when.time(), LongTimeFormat(locale));
    }
    return text.toStdString();
}

std::string RegionalDateTimeNow() {
    return RegionalDateTime(QDateTime::currentDateTime());
}

std::string ShortDateTimeNow() {
    return QLocale::system()
        .toString(QDateTime::currentDateTime(), QLocale::ShortFormat)
        .toStdString();
}

}  // namespace tavix
