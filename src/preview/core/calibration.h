// The printer calibration: the two factors that make the true-size printout
// come out true on the user's printer, and the file "Calibrate.txt" in the
// current directory that keeps them between runs.
//
// The file is text with CR LF line ends:
//   "Tavix calibration file"      (with the quotes)
//   (empty)
//   #yyyy-mm-dd hh:mm:ss#         (when it was written, local time)
//   (empty)
//   <horizontal factor>
//   <vertical factor>
//   (empty)
// The reader takes the third and fourth value lines, a value line being one
// that is neither empty nor starts with "*" (so a user may add comment lines
// starting with "*"); a line's value is the text after its first ":", or the
// whole line without one.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "model/design.h"

namespace tavix {

inline constexpr float kMinCalibrationFactor = 0.8f;
inline constexpr float kMaxCalibrationFactor = 1.25f;
inline constexpr const char* kCalibrationTitleLine = "\"Tavix calibration file\"";

// The number at the start of a text, as calibration values and measured
// sizes are read: blanks are skipped wherever they stand, an optional sign,
// digits with "." as the decimal point, an optional exponent ("E" or "e",
// optional sign, digits); reading stops at the first character that cannot
// continue the number ("1,1" reads 1). Nothing else counts as a number: no
// "inf", "nan", hexadecimal forms nor the locale's decimal comma. Returns
// nullopt when the text does not start with a number or the number lies
// beyond the range of a 32-bit float; a number too small for it reads 0.
std::optional<float> LeadingNumber(std::string_view text);

// A factor as the printout may use it: missing (nullopt), zero or not finite
// gives 1; any other value is held between 0.8 and 1.25.
float UsableCalibrationFactor(std::optional<float> factor);

// The factors a calibration file's text gives (the third and fourth value
// lines through UsableCalibrationFactor).
PrinterCalibration ParseCalibration(std::string_view content);

// Reads "Calibrate.txt" from the current directory (or the file named) into
// the calibration. A missing or unreadable file gives both factors 1; a
// missing, zero or unreadable factor gives 1 for that factor; the others are
// held between 0.8 and 1.25. Never fails.
void ReadCalibrate(PrinterCalibration& calibration);
void ReadCalibrate(PrinterCalibration& calibration, const std::string& path);

// A factor as it is written: the shortest decimal form, with "." as the
// decimal point, that reads back to the same 32-bit float. A value that is
// not finite is written as 1.
std::string FormatCalibrationFactor(float factor);

// The whole text of the file for these factors, dated `when` (local time).
std::string CalibrationFileText(const PrinterCalibration& calibration, std::time_t when);

struct CalibrationWriteResult {
    bool ok = false;
    std::string message;  // for the screen to show when !ok
};

// Writes "Calibrate.txt" in the current directory (or the file named) from the
// factors, dated now (or `when`). The old file is replaced in one step: on a
// failure it stays as it was, and the result carries the message to show.
CalibrationWriteResult WriteCalibrate(const PrinterCalibration& calibration);
CalibrationWriteResult WriteCalibrate(const PrinterCalibration& calibration,
                                      const std::string& path, std::time_t when);

// The calibration screen's correction of one factor from the size the user
// measured on a square printed 100 mm x factor: a factor of 0 (or one that is
// not finite) becomes 1 first; when the measured text starts with a positive
// number v, factor := factor x 100 / v (32-bit floats), held between 0.8 and
// 1.25; otherwise the factor stays.
void CorrectCalibrationFactor(float& factor, std::string_view measuredText);

}  // namespace tavix
