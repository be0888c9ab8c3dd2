/*
 * Moves the arbitrary scale's table between the screen's entry boxes and the design.
 * OpenArbitraryScale loads the stored rows into fields and stores them back once.
 * StoreArbitraryTable is the one place that writes the table, and it ends both Preview and Accept.
 * Those two first clamp the deflection boxes to 0..1 and collect messages. They take the last row
 * from the design, so the count box must already have been stored.
 */
#include "special/core/arbitrary.h"

#include <algorithm>
#include <cmath>

#include "model/numbers.h"

namespace tavix {

namespace {

// The last row index of the table now in the design, as the screen's rows
// can hold it.
int StoredLastRow(const Design& design, int scale) {
    // The stored count may lie outside 0..30; clamping keeps the loops inside the 31 rows, so 40
    // reads as 30 and -2 as 0.
    return std::clamp<int>(design.scales[scale].TabulatedNumberOfTicmarks, 0, kArbitraryLastRow);
}

// Reads a deflection box and writes its value back in the entry form.
float RewriteDeflection(NumberEntry& entry) {
    const float value = entry.Read();
    entry.Show(value, NumberFieldText(value));
    return value;
}

// Holds a deflection box within 0..1: true when it had to be changed.
bool LimitDeflection(NumberEntry& entry) {
    // The box is rewritten first, so an in-range value still ends up in the entry form; -0.2 then
    // shows "0" and 1.4 shows "1".
    const float value = RewriteDeflection(entry);
    if (value < 0) {
        entry.Show(0, "0");
        return true;
    }
    if (value > 1) {
        entry.Show(1, "1");
        return true;
    }
    return false;
}

}  // namespace

std::int16_t ArbitraryCountRule(float parsed) {
    // Written as a negated test so that NaN gives 0 as well; 30.9 gives 30, while 0.5 and 30.5
    // give 0.
    if (!(parsed >= 1.0f) || parsed > 30.0f) return 0;
    return static_cast<std::int16_t>(std::floor(parsed));
}

ArbitraryOpening OpenArbitraryScale(Design& design, int scale) {
    ArbitraryOpening opening;
    if (!ValidScaleSlot(scale)) return opening;
    ScaleSpec& spec = design.scales[scale];
    spec.LinearityExponent = 1;
    ArbitraryFields& fields = opening.fields;
    if (spec.IsTabulated()) {
        // The min keeps the loop inside the rows array, and a negative count loads no rows.
        const int last = std::min<int>(spec.TabulatedNumberOfTicmarks, kArbitraryLastRow);
        for (int t = 0; t <= last; ++t) {
            TabulatedTic& stored = design.TabulatedTics[scale][t];
            ArbitraryRow& row = fields.rows[t];
            if (stored.TabulatedMajor == kYes) row.major = true;
            // This changes the design itself, before the label is copied into the row.
            if (Trimmed(stored.TabulatedLabel) == "/") stored.TabulatedLabel.assign(1, ' ');
            row.label = stored.TabulatedLabel;
            row.deflection.Show(stored.TabulatedDeflection,
                                FormatLocal(stored.TabulatedDeflection));
        }
    }
    fields.count.Show(spec.TabulatedNumberOfTicmarks,
                      NumberFieldText(static_cast<float>(spec.TabulatedNumberOfTicmarks)));
    // Storing at once sends the count through ArbitraryCountRule and clears the flags and
    // deflections of the rows above N.
    opening.view = StoreArbitraryTable(design, scale, fields);
    return opening;
}

ArbitraryView StoreArbitraryTable(Design& design, int scale, ArbitraryFields& fields) {
    ArbitraryView view;
    if (!ValidScaleSlot(scale)) return view;
    // N comes from the count box, not from the design; a count that gives 0 still stores row 0.
    const std::int16_t last = ArbitraryCountRule(fields.count.Read());
    design.scales[scale].TabulatedNumberOfTicmarks = last;
    auto& table = design.TabulatedTics[scale];
    // All 31 rows are cleared first, so rows above N keep only their label and major flag.
    for (int t = 0; t <= kArbitraryLastRow; ++t) {
        table[t].TabulatedTicShown = kNo;
        table[t].TabulatedLabelShown = kNo;
        table[t].TabulatedDeflection = 0;
    }
    view.lastRow = last;
    for (int t = 0; t <= last; ++t) {
        ArbitraryRow& row = fields.rows[t];
        TabulatedTic& stored = table[t];
        view.tic[t] = NumberFieldText(static_cast<float>(t)) + (t == last ? " (top)" : "");
        stored.TabulatedLabel = row.label;
        stored.TabulatedLabelShown = kYes;
        stored.TabulatedTicShown = kYes;
        stored.TabulatedMajor = row.major ? kYes : kNo;
        stored.TabulatedDeflection = row.deflection.Read();
    }
    return view;
}

ArbitraryCheck PreviewArbitraryTable(Design& design, int scale, ArbitraryFields& fields) {
    ArbitraryCheck check;
    if (!ValidScaleSlot(scale)) return check;
    const int last = StoredLastRow(design, scale);
    float sum = 0;
    // Every box of rows 0..N is rewritten, even when the sum turns out to be zero.
    for (int t = 0; t <= last; ++t) sum += RewriteDeflection(fields.rows[t].deflection);
    // An exact zero sum only stores: nothing is limited, no message is added and openPreview stays
    // false.
    if (sum == 0) {
        check.noDeflectionData = true;
        check.view = StoreArbitraryTable(design, scale, fields);
        return check;
    }
    for (int t = 0; t <= last; ++t) {
        NumberEntry& entry = fields.rows[t].deflection;
        // The sign is read before limiting, because afterwards the box shows 0 or 1 and could not
        // tell which message is due.
        const bool below = entry.Read() < 0;
        if (LimitDeflection(entry))
            check.messages.push_back(below ? kPreviewBelowZeroMessage : kPreviewAboveOneMessage);
    }
    check.view = StoreArbitraryTable(design, scale, fields);
    check.openPreview = true;
    return check;
}

ArbitraryCheck AcceptArbitraryTable(Design& design, int scale, ArbitraryFields& fields) {
    ArbitraryCheck check;
    if (!ValidScaleSlot(scale)) return check;
    // The last row comes from the stored count, not from the count box.
    const int last = StoredLastRow(design, scale);
    for (int t = 0; t <= last; ++t) {
        if (LimitDeflection(fields.rows[t].deflection))
            check.messages.push_back(kAcceptOutOfRangeMessage);
    }
    MarkSpecialScale(design, scale);
    check.view = StoreArbitraryTable(design, scale, fields);
    return check;
}

}  // namespace tavix
