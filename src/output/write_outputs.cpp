/*
 * Supplies the summary footer's timestamp from the platform's regional date text.
 */
#include "output/write_outputs.h"

#include "platform/date_text.h"

namespace tavix {

std::string SummaryDateTime() {
    return RegionalDateTimeNow();
}

}  // namespace tavix
