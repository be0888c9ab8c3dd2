// The date and time as the user's regional settings write them, for the
// texts that record when something was made: the design summary's footer and
// the date line of a correction file.
#pragma once

#include <QDateTime>
#include <QLocale>

#include <string>

namespace tavix {

// The regional short date, one blank and the regional long time; the date
// alone when the time is exactly midnight.
std::string RegionalDateTime(const QDateTime& when, const QLocale& locale = QLocale::system());

// The same for now, on the local clock.
std::string RegionalDateTimeNow();

// Now, as the user's locale writes a short date and time (the printout's
// footer).
std::string ShortDateTimeNow();

}  // namespace tavix
