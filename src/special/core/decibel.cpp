/*
 * Builds a decibel scale's tabulated ticmarks from a few settings. LoadDecibelFields reads a
 * stored table back into the screen's fields: the full scale comes from row 0's label and the plus
 * choice from that label's first character. GenerateDecibelTable passes each field through its
 * rule, shows the result back in its box and rewrites the whole table. Row t gets the label full
 * scale minus t and a deflection of 10^(-t/20), shaped by the exponent and scaled by the
 * multiplier. Row N may become an unlabelled bottom ticmark.
 */
#include "special/core/decibel.h"

#include <algorithm>
#include <cmath>

#include "model/numbers.h"
#include "special/core/tables.h"

namespace tavix {

float DecibelFullScaleRule(float parsed) {
    // The value is clamped and then floored: 12.7 gives 12, -3.2 gives -4 and 250 gives 200.
    float v = std::clamp(parsed, -200.0f, 200.0f);
    return std::floor(v);
}

std::int16_t DecibelCountRule(float parsed) {
    // The sign is dropped first: -5.9 gives 5 and 30 gives 24.
    float v = std::fabs(parsed);
    if (v > 24.0f) v = 24.0f;
    return static_cast<std::int16_t>(std::floor(v));
}

float DecibelMultiplierRule(float parsed) {
    // The negated test sends NaN to 0.7 as well as values below 0.7.
    if (!(parsed >= 0.7f)) return 0.7f;
    if (parsed > 1.1f) return 1.1f;
    return parsed;
}

DecibelFields LoadDecibelFields(const Design& design, int scale) {
    DecibelFields fields;
    if (!ValidScaleSlot(scale) || !design.scales[scale].IsTabulated()) return fields;
    const ScaleSpec& spec = design.scales[scale];
    const auto& table = design.TabulatedTics[scale];
    const float last = spec.TabulatedNumberOfTicmarks;
    fields.count.Show(last, FormatDigits(spec.TabulatedNumberOfTicmarks));
    // The full scale is recovered from the text of row 0's label.
    const float fullScale = LabelValue(table[0].TabulatedLabel);
    fields.fullScale.Show(fullScale, FormatLocal(fullScale));
    fields.exponent.Show(spec.LinearityExponent, FormatLocal(spec.LinearityExponent));
    fields.multiplier.Show(spec.FullscaleMultiplier, FormatLocal(spec.FullscaleMultiplier));
    for (int t = 0; t <= kDecibelLastRow; ++t) {
        const TabulatedTic& row = table[t];
        DecibelRowChoice& choice = fields.rows[t];
        // Any flag other than kNo counts as set; all 31 rows are loaded, whatever N is.
        choice.printTic = row.TabulatedTicShown != kNo;
        choice.major = row.TabulatedMajor != kNo;
        choice.printLabel = row.TabulatedLabelShown != kNo;
    }
    // The two left-column choices as the stored table shows them.
    fields.bottomTicmark = spec.UnlabelledBottomTicmark != kNo;
    const std::string top = Trimmed(table[0].TabulatedLabel);
    // The plus choice is read only when there is at least one decibel row and the top value is
    // positive; otherwise the field keeps its default.
    if (spec.TabulatedNumberOfTicmarks >= 1 && fullScale > 0 && !top.empty())
        fields.plusPrefix = top[0] == '+';
    return fields;
}

DecibelView GenerateDecibelTable(Design& design, int scale, DecibelFields& fields) {
    DecibelView view;
    if (!ValidScaleSlot(scale)) return view;
    ScaleSpec& spec = design.scales[scale];
    auto& table = design.TabulatedTics[scale];

    // 1 to 4: each field into its own value, clamped.
    const float fullScale = DecibelFullScaleRule(fields.fullScale.Read());
    fields.fullScale.Show(fullScale, FormatEngineering(fullScale));
    const std::int16_t last = DecibelCountRule(fields.count.Read());
    // The count goes into the spec before the rows are built, and N bounds every loop below.
    spec.TabulatedNumberOfTicmarks = last;
    fields.count.Show(last, FormatEngineering(last));
    const float exponent = SpecialExponentRule(fields.exponent.Read());
    spec.LinearityExponent = exponent;
    const float multiplier = DecibelMultiplierRule(fields.multiplier.Read());
    spec.FullscaleMultiplier = multiplier;
    fields.multiplier.Show(multiplier, NumberFieldText(multiplier));

    // 5 and 6: the screen table shows rows 0..N, their captions empty.
    view.lastRow = last;
    for (int t = 0; t <= last; ++t) view.rows[t].shown = true;

    // 7: every row loses its deflection and both shown flags.
    for (TabulatedTic& row : table) {
        // Cleared on every row, so rows left over from a longer table show nothing; their labels
        // and major flags stay.
        row.TabulatedDeflection = 0;
        row.TabulatedTicShown = kNo;
        row.TabulatedLabelShown = kNo;
    }

    // 8: the decibel rows.
    for (int t = 0; t < last; ++t) {
        TabulatedTic& row = table[t];
        const DecibelRowChoice& choice = fields.rows[t];
        DecibelRowView& shown = view.rows[t];
        shown.tic = NumberFieldText(static_cast<float>(t));
        if (t == 0) shown.tic += " (top)";
        // Example: with full scale 3 and the plus choice on, rows 0..3 get the labels +3, +2, +1
        // and 0; zero and negative values get no plus.
        const float value = fullScale - static_cast<float>(t);
        std::string label = Trimmed(NumberFieldText(value));
        if (value > 0 && fields.plusPrefix) label = "+" + label;
        shown.value = label;
        row.TabulatedLabel = label;
        row.TabulatedTicShown = YesNo(choice.printTic);
        row.TabulatedMajor = YesNo(choice.major);
        // The voltage ratio of t decibels down, each step held in single precision.
        const float exponentOfTen = -static_cast<float>(t) / 20.0f;
        // At t=6 this gives 10^(-0.3), about 0.501, and at t=20 it gives 0.1, before SinglePower
        // applies the exponent and the multiplier scales the result.
        const float ratio = static_cast<float>(std::pow(10.0, static_cast<double>(exponentOfTen)));
        const float shaped = SinglePower(ratio, exponent);
        const float deflection = FiniteDeflection(shaped * multiplier);
        shown.deflection = NumberFieldText(deflection);
        row.TabulatedDeflection = deflection;
        row.TabulatedLabelShown = YesNo(choice.printLabel);
    }

    // 9: the bottom row.
    spec.UnlabelledBottomTicmark = YesNo(fields.bottomTicmark);
    if (fields.bottomTicmark) {
        TabulatedTic& row = table[last];
        row.TabulatedDeflection = 0;
        row.TabulatedTicShown = kYes;
        // The bottom ticmark's major flag comes from row N's choice on the screen.
        row.TabulatedMajor = YesNo(fields.rows[last].major);
        view.rows[last].tic = "(bottom)";
        view.rows[last].value.clear();
        view.rows[last].deflection = "0";
    }
    return view;
}

}  // namespace tavix
