/*
 * Builds, reopens and stores the logarithmic scale's table. GenerateLogTable limits the two boxes
 * and gathers every label of the series before it writes anything, and writes only when the labels
 * fit in rows 0..32; SeeLogData adds the scale's mark on success. OpenLogScale turns a stored
 * table back into choices, captions and boxes without changing the design, StoreLogChoices copies
 * the row choices into the stored flags, and LayoutLogRows only computes positions.
 */
#include "special/core/log_scale.h"

#include <algorithm>
#include <cmath>

#include "model/numbers.h"

namespace tavix {

namespace {

// The multipliers of a decade, in the order they are taken.
constexpr float kSeries[] = {1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f};
// The decades from 0.001 up to beyond the largest ending number, 1e9.
constexpr int kMostDecades = 14;

// The logarithm is taken in double and rounded to float, so every logarithm in a deflection is a
// single-precision value.
float SingleLog(float value) {
    return static_cast<float>(std::log(static_cast<double>(value)));
}

}  // namespace

float LogStartRule(float parsed) {
    if (parsed > 1e8f) return 1e8f;
    // A NaN fails this comparison and so also takes the lower limit.
    if (!(parsed >= 0.0001f)) return 0.0001f;
    return parsed;
}

float LogEndRule(float parsed, float start) {
    float end = parsed;
    if (end > 1e9f) end = 1e9f;
    if (!(end >= 0.01f)) end = 0.01f;
    // This is applied after both limits, so a start of 50 with an end of 100 gives 500; the
    // start's own cap of 1e8 keeps this at 1e9 or below.
    if (10.0f * start > end) end = 10.0f * start;
    return end;
}

LogGeneration GenerateLogTable(Design& design, int scale, LogFields& fields) {
    LogGeneration result;
    if (!ValidScaleSlot(scale)) return result;
    const float start = LogStartRule(fields.start.Read());
    const float end = LogEndRule(fields.end.Read(), start);
    result.start = start;
    result.end = end;

    // The series, gathered before anything is written.
    std::vector<std::string> labels;
    // The end is widened by one part in ten thousand, so a series value that float rounding puts
    // just above the end still counts (an end of 100 allows up to about 100.01).
    const float limit = static_cast<float>(static_cast<double>(end) * 1.0001);
    float decade = 0.001f;
    bool ended = false;
    for (int k = 0; k < kMostDecades && !ended; ++k) {
        for (float multiplier : kSeries) {
            // decade * 1 is the decade itself, so the 1.5 value (the 1 value
            // times 1.5) is the decade times 1.5 as well.
            const float value = decade * multiplier;
            if (value > limit) {
                ended = true;
                break;
            }
            // Values below the start are skipped without ending the series, so a start of 2.5
            // keeps 3 first.
            if (value >= start) labels.push_back(FormatEngineering(value));
        }
        decade = decade * 10.0f;
    }
    const int last = static_cast<int>(labels.size()) - 1;
    // The count is checked before anything is written, so a refused range leaves the table, its
    // count and the row choices as they were.
    if (last > kLogLastGeneratedRow) {
        result.message = kLogTooManyMessage;
        return result;
    }

    ScaleSpec& spec = design.scales[scale];
    auto& table = design.TabulatedTics[scale];
    spec.TabulatedNumberOfTicmarks = static_cast<std::int16_t>(last);
    const float lnStart = SingleLog(start);
    const float lnEnd = SingleLog(end);
    for (int t = 0; t <= last; ++t) {
        TabulatedTic& row = table[t];
        row.TabulatedLabel = labels[t];
        float value = 0;
        std::string label = labels[t];
        // Each label is read back, so the row sits at the number its label names rather than at
        // the exact series value.
        ParseNumber(label, value);
        const float lnValue = SingleLog(value);
        const float deflection = (lnValue - lnStart) / (lnEnd - lnStart);
        // A deflection that is not finite is stored as 0.
        row.TabulatedDeflection = std::isfinite(deflection) ? deflection : 0.0f;
        LogRowView& view = result.rows[t];
        view.tic = " " + std::to_string(t);
        view.deflection = FormatEngineering(row.TabulatedDeflection);
        view.value = row.TabulatedLabel;
    }
    // Only rows 0 and N are set to major; the rows between keep the user's choices.
    if (last >= 0) {
        fields.rows[0].major = true;
        fields.rows[last].major = true;
    }
    result.generated = true;
    result.lastRow = last;
    return result;
}

LogOpening OpenLogScale(const Design& design, int scale) {
    LogOpening opening;
    if (!ValidScaleSlot(scale) || !design.scales[scale].IsTabulated()) return opening;
    // A stored count above 33 is cut to the list's last row, so only rows 0..33 are read.
    const int last = std::min<int>(design.scales[scale].TabulatedNumberOfTicmarks, kLogLastListRow);
    const auto& table = design.TabulatedTics[scale];
    for (int t = 0; t <= last; ++t) {
        const TabulatedTic& row = table[t];
        LogRowChoice& choice = opening.fields.rows[t];
        choice.printLabel = row.TabulatedLabelShown == kYes;
        choice.printTic = row.TabulatedTicShown == kYes;
        choice.major = row.TabulatedMajor == kYes;
        LogRowView& view = opening.rows[t];
        view.tic = " " + std::to_string(t);
        view.deflection = FormatEngineering(row.TabulatedDeflection);
        view.value = Trimmed(row.TabulatedLabel);
    }
    opening.lastRow = last;
    if (last >= 0) {
        // The range the series was made from, as its first and last labels
        // name it ("1", "100M"): labels this screen writes for numbers above 0.
        const auto seriesLabel = [](const std::string& label) {
            std::string text = label;
            float value = 0;
            ParseNumber(text, value);
            // A label passes only when it is above 0 and formatting its value gives the same text,
            // so that "See data" can rebuild the same series from it.
            return value > 0 && Trimmed(FormatEngineering(value)) == label;
        };
        const std::string first = Trimmed(table[0].TabulatedLabel);
        const std::string final = Trimmed(table[last].TabulatedLabel);
        // Unless both labels pass, the boxes keep their defaults "1" and "10".
        if (seriesLabel(first) && seriesLabel(final)) {
            opening.fields.start = NumberEntry(first);
            opening.fields.end = NumberEntry(final);
        }
    }
    return opening;
}

LogGeneration SeeLogData(Design& design, int scale, LogFields& fields) {
    LogGeneration result = GenerateLogTable(design, scale, fields);
    if (result.generated) MarkSpecialScale(design, scale);
    return result;
}

bool StoreLogChoices(Design& design, int scale, const LogFields& fields) {
    if (!ValidScaleSlot(scale)) return false;
    // The check runs before the mark is set, so a refused table leaves the scale unmarked.
    if (!ScreenHoldsStoredTable(design, scale, SpecialScreen::kLog)) return false;
    MarkSpecialScale(design, scale);
    const int last = std::min<int>(design.scales[scale].TabulatedNumberOfTicmarks, kLogLastListRow);
    for (int t = 0; t <= last; ++t) {
        TabulatedTic& row = design.TabulatedTics[scale][t];
        const LogRowChoice& choice = fields.rows[t];
        row.TabulatedTicShown = choice.printTic ? kYes : kNo;
        row.TabulatedLabelShown = choice.printLabel ? kYes : kNo;
        row.TabulatedMajor = choice.major ? kYes : kNo;
    }
    return true;
}

LogLayout LayoutLogRows(int lastRow) {
    LogLayout layout;
    const int last = std::min(lastRow, kLogLastListRow);
    for (int i = 0; i <= kLogLastListRow; ++i) {
        LogRowPlaces& row = layout.rows[i];
        // Rows past N still get places but are hidden, so all 34 rows are always placed.
        const float top = 180.0f * static_cast<float>(i) + 800.0f;
        row.shown = i <= last;
        row.tic = {2800, top, 400, 180};
        row.deflection = {3600, top, 700, 180};
        row.value = {4500, top, 800, 180};
        row.printLabel = {5500, top, 1600, 180};
        row.printTic = {7200, top, 1600, 180};
        row.majorMinor = {8900, top, 1900, 180};
    }
    return layout;
}

}  // namespace tavix
