// What each of the first wizard screen's eighteen rows stores when it accepts
// an entry, written out by hand from what the screen should do, one line a
// row: the design variable the row fills and the extras of rows 1, 17 and
// 18. It is kept apart from the wizard's own row table on purpose: a row that
// the wizard wires to the wrong variable stores somewhere this table does not
// expect, and the tests that compare the whole design see it.
#pragma once

#include <cstdint>

#include "model/design.h"

namespace tavix::test {

struct WizardRowStore {
    int row;
    const char* variable;
    // Puts an accepted value v (rows 17 and 18: already a whole number) where
    // the row keeps it.
    void (*store)(Design& d, float v);
};

inline constexpr WizardRowStore kWizardRowStores[] = {
    {1, "PlateWidth",
     [](Design& d, float v) {
         d.plate.PlateWidth = v;
         d.scales[1].ScaleTitle = "Simple Scale";
     }},
    {2, "PlateHeight", [](Design& d, float v) { d.plate.PlateHeight = v; }},
    {3, "BottomToBearing", [](Design& d, float v) { d.plate.BottomToBearing = v; }},
    {4, "BottomToMountingHoles", [](Design& d, float v) { d.plate.BottomToMountingHoles = v; }},
    {5, "HoleSeparation", [](Design& d, float v) { d.plate.HoleSeparation = v; }},
    {6, "PointerDeflection", [](Design& d, float v) { d.plate.PointerDeflection = v; }},
    {7, "ActualVirtualOffset", [](Design& d, float v) { d.plate.ActualVirtualOffset = v; }},
    {8, "MajorTicmarkLength", [](Design& d, float v) { d.style.MajorTicmarkLength = v; }},
    {9, "MinorTicmarkLength", [](Design& d, float v) { d.style.MinorTicmarkLength = v; }},
    {10, "MajorTicmarkWidth", [](Design& d, float v) { d.style.MajorTicmarkWidth = v; }},
    {11, "MinorTicmarkWidth", [](Design& d, float v) { d.style.MinorTicmarkWidth = v; }},
    {12, "ArcWidth", [](Design& d, float v) { d.style.ArcWidth = v; }},
    {13, "BottomToScaleCeiling of scale 1",
     [](Design& d, float v) { d.scales[1].BottomToScaleCeiling = v; }},
    {14, "FontSize", [](Design& d, float v) { d.style.FontSize = v; }},
    {15, "LabelSpacing", [](Design& d, float v) { d.style.LabelSpacing = v; }},
    {16, "BottomToScaleTitle of scale 1",
     [](Design& d, float v) { d.scales[1].BottomToScaleTitle = v; }},
    // The scale runs from 0 to its number of ticmarks, one unit a ticmark.
    {17, "NumberOfTicmarks of scale 1",
     [](Design& d, float v) {
         ScaleSpec& s = d.scales[1];
         s.NumberOfTicmarks = static_cast<std::int16_t>(v);
         s.ScaleLeftEnd = 0;
         s.ScaleLength = v;
     }},
    {18, "MajorTicmarksEvery and LabelsEvery of scale 1",
     [](Design& d, float v) {
         d.scales[1].MajorTicmarksEvery = static_cast<std::int16_t>(v);
         d.scales[1].LabelsEvery = static_cast<std::int16_t>(v);
     }},
};

// Row k at index k - 1.
constexpr bool RowsInOrder() {
    int k = 0;
    for (const WizardRowStore& store : kWizardRowStores) {
        if (store.row != ++k) return false;
    }
    return k == 18;
}
static_assert(RowsInOrder());

// The design `before` as row `row` leaves it when it accepts v: only the
// row's variable and its extras changed.
inline Design StoredByRow(Design before, int row, float v) {
    kWizardRowStores[row - 1].store(before, v);
    return before;
}

inline const char* WizardRowVariable(int row) {
    return kWizardRowStores[row - 1].variable;
}

}  // namespace tavix::test
