// The deflection table of a scale: for every ticmark row, the corrected
// pointer deflection at which the face draws it and its label. The
// deflection files and the deflection printout both write it. Plain C++.
#pragma once

#include <string>
#include <vector>

#include "model/design.h"

namespace tavix {

struct DeflectionRow {
    int row = 0;
    std::string deflection;  // the corrected fraction as FormatEngineering writes it
    std::string label;       // trimmed; empty when the row has none

    bool operator==(const DeflectionRow&) const = default;
};

// The last row index of a scale: TabulatedNumberOfTicmarks of a tabulated
// scale (negative colour), NumberOfTicmarks of a computed one.
int LastDeflectionRow(const ScaleSpec& scale);

// Rows 0 to the last row index (held to the table's 360) of scale slot s,
// as the ticmark tables stand: the computed scales' rows as the preview
// computed them, the tabulated scales' as stored. Every row is listed,
// whether its ticmark and label are shown on the face or not. The
// deflection is DeflectionStart + (DeflectionStop - DeflectionStart) x the
// row's position, through the movement correction. No rows for a slot
// outside the design's storage.
std::vector<DeflectionRow> DeflectionRows(const Design& design, int s, char separator);

}  // namespace tavix
