#include "platform/date_text.h"

namespace tavix {

std::string RegionalDateTime(const QDateTime& when, const QLocale& locale) {
    QString text = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() != QTime(0, 0)) {
        text += QLatin1Char(' ') + locale.toString(when.time(), QLocale::LongFormat);
    }
    return text.toStdString();
}

std::string RegionalDateTimeNow() {
    return RegionalDateTime(QDateTime::currentDateTime());
}

}  // namespace tavix
