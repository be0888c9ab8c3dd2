// What the write screen needs of Qt for its outputs; the outputs themselves
// are plain C++ in core/ (deflection files, deflection printout, design
// summary).
#pragma once

#include <string>

namespace tavix {

// The summary footer's date and time as the user's settings write them: the
// regional short date, a blank, the regional long time (RegionalDateTimeNow).
std::string SummaryDateTime();

}  // namespace tavix
