/*
 * Builds an S-meter scale's tabulated rows in the design from the chosen type and the exponent
 * box. GenerateSmeterTable stores the exponent on the scale, resets every row of the table, and
 * writes rows 0 to SmeterLastRow(type), placing each with SinglePower from tables.h. Type 1 is
 * labelled through FormatSUnitLabel; the other types use the S-unit and "+dB" rules. The last row
 * index is written last.
 */
#include "special/core/smeter.h"

#include <cmath>

#include "model/numbers.h"
#include "special/core/format_patterns.h"
#include "special/core/tables.h"

namespace tavix {

int SmeterLastRow(SmeterType type) {
    switch (type) {
        case SmeterType::kS0to9:
            return 9;
        case SmeterType::kPlus40:
            return 94;
        case SmeterType::kPlus50:
            return 104;
        case SmeterType::kPlus60:
            break;
    }
    return 114;
}

std::string FormatSUnitLabel(double value) {
    if (value == 0) return "0";
    // std::trunc picks the pattern: 7 takes the whole-number pattern, and 7.25 takes the tenth
    // pattern.
    if (value == std::trunc(value)) return FormatWholePattern(value);
    return FormatTenthPattern(value);
}

void GenerateSmeterTable(Design& design, int scale, SmeterType type, SmeterFields& fields) {
    if (!ValidScaleSlot(scale)) return;
    ScaleSpec& spec = design.scales[scale];
    auto& table = design.TabulatedTics[scale];

    const float exponent = SpecialExponentRule(fields.exponent.Read());
    spec.LinearityExponent = exponent;

    // Every row is reset, not just rows 0..M. Otherwise a type 1 table written after a +60 one
    // would keep rows 10..114 of the old table beyond its last index.
    for (TabulatedTic& row : table) {
        row.TabulatedDeflection = 0;
        row.TabulatedLabel.clear();
        row.TabulatedTicShown = kNo;
        row.TabulatedLabelShown = kNo;
        row.TabulatedMajor = kNo;
    }

    const int last = SmeterLastRow(type);
    for (int n = 0; n <= last; ++n) {
        TabulatedTic& row = table[n];
        // n / M in double precision, held in single precision, then the power.
        const float fraction = static_cast<float>(static_cast<double>(n) / last);
        row.TabulatedDeflection = SinglePower(fraction, exponent);
        if (type == SmeterType::kS0to9) {
            std::string label = Trimmed(FormatSUnitLabel(n));
            // A trailing "." left by the format pattern is taken off the label.
            if (!label.empty() && label.back() == '.') label.pop_back();
            row.TabulatedLabel = label;
            row.TabulatedTicShown = kYes;
            row.TabulatedLabelShown = kYes;
            row.TabulatedMajor = kYes;
            continue;
        }
        // In types 2 to 4 each row is one dB. Every sixth row up to 54 is an S-unit, since 54 / 6
        // = 9; row 30, for example, is labelled from 5.
        if (n <= 54 && n % 6 == 0) {
            row.TabulatedTicShown = kYes;
            row.TabulatedMajor = kYes;
            row.TabulatedLabel = NumberFieldText(static_cast<float>(n / 6));
            row.TabulatedLabelShown = kYes;
        } else if (n >= 55 && (n - 54) % 10 == 0) {
            row.TabulatedTicShown = kYes;
            row.TabulatedLabel = "+" + std::to_string(n - 54);
            row.TabulatedLabelShown = kYes;
            row.TabulatedMajor = kYes;
        }
        if (n == 0) row.TabulatedMajor = kYes;
    }
    // The table now holds M + 1 rows, for example 95 for type 2.
    spec.TabulatedNumberOfTicmarks = static_cast<std::int16_t>(last);
}

}  // namespace tavix
