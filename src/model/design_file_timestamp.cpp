/*
 * Reads the local clock into a FileTimestamp and formats one as "#year-month-day hh:mm:ss#" in
 * two-digit pieces, leaving the time out when it is exactly 00:00:00.
 */
#include "model/design_file.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace tavix {

FileTimestamp CurrentTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    FileTimestamp when;
    // If the local time cannot be found, the timestamp is returned as it was constructed.
    if (localtime_r(&now, &local) == nullptr) return when;
    when.year = local.tm_year + 1900;
    when.month = local.tm_mon + 1;
    when.day = local.tm_mday;
    when.hour = local.tm_hour;
    when.minute = local.tm_min;
    when.second = local.tm_sec;
    return when;
}

std::string FormatTimestamp(const FileTimestamp& when) {
    auto two = [](int value) {
        // Each piece is clamped so that it is always two digits: 7 gives "07", and 123 gives "99".
        value = std::clamp(value, 0, 99);
        return std::string(1, static_cast<char>('0' + value / 10)) +
               static_cast<char>('0' + value % 10);
    };
    // The year is clamped to four digits and written as two pieces: 1234 gives "12" and "34".
    const int year = std::clamp(when.year, 0, 9999);
    std::string text =
        "#" + two(year / 100) + two(year % 100) + "-" + two(when.month) + "-" + two(when.day);
    if (when.hour != 0 || when.minute != 0 || when.second != 0) {
        text += " " + two(when.hour) + ":" + two(when.minute) + ":" + two(when.second);
    }
    return text + "#";
}

}  // namespace tavix
