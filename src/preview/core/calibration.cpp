/*
 * Reads, writes and corrects the printer's two calibration factors. Reading passes the file's
 * bytes to ValueLines, which picks the first four value lines, then LeadingNumber reads the third
 * and fourth, and UsableCalibrationFactor turns a missing or bad number into 1 and holds the rest
 * in range. Writing builds the whole text in CalibrationFileText, where the title and date fill
 * the first two value lines so the factors land third and fourth. The one-argument ReadCalibrate
 * and WriteCalibrate only supply the default path and the current time.
 */
#include "preview/core/calibration.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "model/paths.h"
#include "model/safe_file.h"

namespace tavix {

namespace {

// A hand-edited calibration file is a few lines; anything much larger is not
// one.
constexpr std::size_t kMaxCalibrationFileBytes = 64 * 1024;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips blanks from position i on; returns the position of the next other
// character (or the end).
std::size_t SkipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

// The first four value lines of a calibration file's text, in order.
std::array<std::optional<std::string_view>, 4> ValueLines(std::string_view content) {
    std::array<std::optional<std::string_view>, 4> values;
    std::size_t found = 0;
    std::size_t start = 0;
    while (start < content.size() && found < values.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '*') continue;
        const std::size_t colon = line.find(':');
        values[found++] = colon == std::string_view::npos ? line : line.substr(colon + 1);
    }
    return values;
}

}  // namespace

std::optional<float> LeadingNumber(std::string_view text) {
    // Gather the number's characters without the blanks, then convert them
    // with the locale-free, correctly rounded conversion.
    std::string number;
    std::size_t i = SkipBlanks(text, 0);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') number += '-';
        i = SkipBlanks(text, i + 1);
    }
    bool digits = false;
    bool point = false;
    long integerDigits = 0;  // significant digits before the point
    bool significant = false;
    // Blanks inside the digits are skipped too, so " - 1 2.5" gathers "-12.5"; a second point ends
    // the number ("1.2.3" reads 1.2), and an "e" with no digit after it is left off ("3e" reads
    // 3).
    while (i < text.size()) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits = true;
            if (c != '0') significant = true;
            if (!point && significant) ++integerDigits;
            number += c;
        } else if (c == '.' && !point) {
            point = true;
            number += c;
        } else if (!IsBlank(c)) {
            break;
        }
        ++i;
    }
    if (!digits) return std::nullopt;

    long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = SkipBlanks(text, i + 1);
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negative = text[j] == '-';
            j = SkipBlanks(text, j + 1);
        }
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && (IsDigit(text[j]) || IsBlank(text[j]))) {
                if (IsDigit(text[j])) {
                    // Held far beyond any float's range, so it cannot overflow.
                    if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
                }
                ++j;
            }
            if (negative) exponent = -exponent;
            number += 'e';
            number += std::to_string(exponent);
        }
    }

    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too large for a float is no usable number; too small is 0.
        if (significant && integerDigits + exponent > 0) return std::nullopt;
        return 0.0f;
    }
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

float UsableCalibrationFactor(std::optional<float> factor) {
    // Only missing, zero and non-finite fall back to 1; a negative factor is merely below the
    // minimum, so -3 gives 0.8.
    if (!factor || *factor == 0 || !std::isfinite(*factor)) return 1.0f;
    if (*factor < kMinCalibrationFactor) return kMinCalibrationFactor;
    if (*factor > kMaxCalibrationFactor) return kMaxCalibrationFactor;
    return *factor;
}

PrinterCalibration ParseCalibration(std::string_view content) {
    // Slots 0 and 1 hold the title and date lines and are never read.
    const auto values = ValueLines(content);
    PrinterCalibration calibration;
    calibration.CalibrationFactorX =
        UsableCalibrationFactor(values[2] ? LeadingNumber(*values[2]) : std::nullopt);
    calibration.CalibrationFactorY =
        UsableCalibrationFactor(values[3] ? LeadingNumber(*values[3]) : std::nullopt);
    return calibration;
}

void ReadCalibrate(PrinterCalibration& calibration) {
    ReadCalibrate(calibration, CalibratePath());
}

void ReadCalibrate(PrinterCalibration& calibration, const std::string& path) {
    // A file larger than a calibration file can be is refused by the reader.
    const FileReadResult read = ReadWholeFile(path, kMaxCalibrationFileBytes);
    // On failure both factors are set to 1 here; on success the whole struct is replaced by the
    // parsed one.
    if (!read.ok) {
        calibration.CalibrationFactorX = 1;
        calibration.CalibrationFactorY = 1;
        return;
    }
    calibration = ParseCalibration(read.bytes);
}

std::string FormatCalibrationFactor(float factor) {
    if (!std::isfinite(factor)) factor = 1;
    std::array<char, 64> buffer{};
    // The shortest round-trip form: 1.1f writes "1.1", not its full binary expansion.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), factor);
    if (error != std::errc()) return "1";
    return std::string(buffer.data(), end);
}

std::string CalibrationFileText(const PrinterCalibration& calibration, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 32> date{};
    // The date line holds colons, but as the second value line it is never read as a factor.
    std::strftime(date.data(), date.size(), "#%Y-%m-%d %H:%M:%S#", &local);

    const char* crlf = "\r\n";
    std::string text;
    text += kCalibrationTitleLine;
    text += crlf;
    text += crlf;
    text += date.data();
    text += crlf;
    text += crlf;
    text += FormatCalibrationFactor(calibration.CalibrationFactorX);
    text += crlf;
    text += FormatCalibrationFactor(calibration.CalibrationFactorY);
    text += crlf;
    text += crlf;
    return text;
}

CalibrationWriteResult WriteCalibrate(const PrinterCalibration& calibration) {
    return WriteCalibrate(calibration, CalibratePath(), std::time(nullptr));
}

CalibrationWriteResult WriteCalibrate(const PrinterCalibration& calibration,
                                      const std::string& path, std::time_t when) {
    const FileWriteResult written =
        WriteFileAtomically(path, CalibrationFileText(calibration, when));
    CalibrationWriteResult result;
    result.ok = written.ok;
    if (!written.ok) {
        result.message =
            "The printer calibration was not saved: the file " + path + " could not be written.";
        if (!written.reason.empty()) result.message += "\r\n" + written.reason;
    }
    return result;
}

void CorrectCalibrationFactor(float& factor, std::string_view measuredText) {
    // This reset stands even when the measure is unusable and the function returns early.
    if (factor == 0 || !std::isfinite(factor)) factor = 1;
    const float measured = LeadingNumber(measuredText).value_or(0.0f);
    if (!(measured > 0)) return;
    // Example: factor 1.2 and a measured 90 give 120 / 90 = 1.333, held at 1.25; factor 1 and 98
    // give about 1.0204. Only the result is held in range, not the incoming factor.
    float corrected = factor * 100.0f;
    corrected = corrected / measured;
    // A tiny measure overflows the quotient; that is still "too large".
    if (!(corrected <= kMaxCalibrationFactor)) corrected = kMaxCalibrationFactor;
    if (corrected < kMinCalibrationFactor) corrected = kMinCalibrationFactor;
    factor = corrected;
}

}  // namespace tavix
