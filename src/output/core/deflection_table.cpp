/*
 * Turns a scale's ticmark table into the DeflectionRow entries shared by the deflection files and
 * the printout, reading the tabulated or the computed table according to the scale's kind.
 */
#include "output/core/deflection_table.h"

#include "model/numbers.h"
#include "render/geometry.h"

namespace tavix {

int LastDeflectionRow(const ScaleSpec& scale) {
    return scale.IsTabulated() ? scale.TabulatedNumberOfTicmarks : scale.NumberOfTicmarks;
}

std::vector<DeflectionRow> DeflectionRows(const Design& design, int s, char separator) {
    std::vector<DeflectionRow> rows;
    if (!ValidScaleSlot(s)) return rows;
    const ScaleSpec& scale = design.scales[s];
    // The loop runs from row 0 to this value inclusive, so a negative value gives no rows.
    const int last = LastRowInStorage(LastDeflectionRow(scale));
    for (int t = 0; t <= last; ++t) {
        float position;
        const std::string* label;
        if (scale.IsTabulated()) {
            position = design.TabulatedTics[s][t].TabulatedDeflection;
            label = &design.TabulatedTics[s][t].TabulatedLabel;
        } else {
            position = design.ComputedTics[s][t].TicDeflection;
            label = &design.ComputedTics[s][t].TicLabel;
        }
        // Where the face renderers draw the row's ticmark.
        const float corrected = MarkFraction(scale, position, design.correction);
        // Both texts are trimmed; the label is copied from the table entry that the pointer refers
        // to.
        rows.push_back({t, Trimmed(FormatEngineering(corrected, separator)), Trimmed(*label)});
    }
    return rows;
}

}  // namespace tavix
