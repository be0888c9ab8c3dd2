#include "output/write_outputs.h"

#include <QDateTime>
#include <QLocale>

namespace tavix {

std::string SummaryDateTime() {
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return (locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
            locale.toString(now.time(), QLocale::LongFormat))
        .toStdString();
}

}  // namespace tavix
