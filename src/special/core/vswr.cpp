/*
 * Builds a VSWR scale's tabulated rows from a step choice and the exponent box. GenerateVswrTable
 * walks the ratio v from 1 towards 10 by VswrStepSize, turns each v into a reflection coefficient
 * and a deflection through SinglePower, and labels the row with FormatStepLabel. The label text
 * then decides which labels print and which marks are major or hidden, using the local helpers
 * OneOf and StrictlyBetween. r is the running last index; the full-deflection row after the loop
 * becomes the scale's last row.
 */
#include "special/core/vswr.h"

#include <cmath>
#include <string_view>

#include "model/numbers.h"
#include "special/core/format_patterns.h"
#include "special/core/tables.h"

namespace tavix {

namespace {

// Compares whole texts exactly, so the rules below match only labels after their trailing "." has
// been taken off.
bool OneOf(const std::string& label, std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) {
        if (label == text) return true;
    }
    return false;
}

// Both ends are excluded, so the whole ratios 6, 7, 8 and 9 never lose their ticmarks to the test
// below.
bool StrictlyBetween(float x, float low, float high) {
    return x > low && x < high;
}

}  // namespace

float VswrStepSize(VswrStep step) {
    switch (step) {
        case VswrStep::k02:
            return 0.2f;
        case VswrStep::k05:
            return 0.5f;
        case VswrStep::k10:
            break;
    }
    return 1.0f;
}

std::string FormatStepLabel(double value) {
    if (value == std::trunc(value)) return FormatWholePattern(value);
    return FormatTenthPattern(value);
}

void GenerateVswrTable(Design& design, int scale, VswrStep step, VswrFields& fields) {
    if (!ValidScaleSlot(scale)) return;
    ScaleSpec& spec = design.scales[scale];
    auto& table = design.TabulatedTics[scale];
    const float stepSize = VswrStepSize(step);

    const float exponent = SpecialExponentRule(fields.exponent.Read());
    spec.LinearityExponent = exponent;

    int r = -1;
    // At most 46 passes: v grows by at least 0.2 from 1 to 10.
    for (float v = 1.0f; v <= 10.0f && r + 2 <= kLastRow; v = v + stepSize) {
        // Example: v = 3 gives (3 - 1) / (3 + 1) = 0.5, and the deflection is 0.5 with exponent 1.
        const float g = (v - 1.0f) / (v + 1.0f);
        const float d = SinglePower(g, exponent);
        ++r;
        TabulatedTic& row = table[r];
        row.TabulatedDeflection = d;
        row.TabulatedTicShown = kYes;
        std::string label = Trimmed(FormatStepLabel(v));
        if (!label.empty() && label.back() == '.') label.pop_back();
        row.TabulatedLabel = label;
        row.TabulatedLabelShown = kYes;
        row.TabulatedMajor = kNo;

        if (step == VswrStep::k10) {
            // Step 1.0: the ratios 6 to 9 keep an unlabelled tick, and 2 to 5 and 10 are major.
            // continue skips the rules for the finer steps.
            if (OneOf(label, {"6", "7", "8", "9"})) row.TabulatedLabelShown = kNo;
            if (OneOf(label, {"2", "3", "4", "5", "10"})) row.TabulatedMajor = kYes;
            continue;
        }
        if (step == VswrStep::k05) {
            if (OneOf(label, {"1.5", "2.5", "3.5", "4.5"})) row.TabulatedLabelShown = kNo;
            // Step 0.5: every ratio from 5.5 to 9.5 loses its label, so only 5 and 10 are labelled
            // in that stretch.
            if (v > 5.0f && v < 10.0f) row.TabulatedLabelShown = kNo;
        } else {
            // Character-code order: every 2.x and 3..9 label, not "10", not 1.x.
            if (label > std::string("2")) row.TabulatedLabelShown = kNo;
            // 3, 4 and 5 are labelled again, so step 0.2 labels 1, 1.2 ... 2, 3, 4, 5 and 10; the
            // last v, just under 10, is labelled "10".
            if (OneOf(label, {"3", "4", "5"})) row.TabulatedLabelShown = kYes;
        }
        // The rule common to the steps 0.5 and 0.2.
        if (OneOf(label, {"2", "3", "4", "5", "6", "7", "8", "9", "10"})) row.TabulatedMajor = kYes;
        // The label's value, not v, is tested, so step 0.5 hides the ticks of 5.5 to 9.5, and step
        // 0.2 hides those of 5.2 to 9.8.
        const float x = LabelValue(label);
        if (StrictlyBetween(x, 5, 6) || StrictlyBetween(x, 6, 7) || StrictlyBetween(x, 7, 8) ||
            StrictlyBetween(x, 8, 9) || StrictlyBetween(x, 9, 10)) {
            row.TabulatedTicShown = kNo;
        }
    }
    // Row 0, ratio 1, is major whatever the step.
    table[0].TabulatedMajor = kYes;

    // The full-deflection row of the infinite ratio.
    ++r;
    // The label is cleared because a row past the loop's last row may still hold a label from an
    // earlier, longer table.
    TabulatedTic& full = table[r];
    full.TabulatedDeflection = 1.0f;
    full.TabulatedMajor = kYes;
    full.TabulatedTicShown = kYes;
    full.TabulatedLabel.clear();
    full.TabulatedLabelShown = kNo;
    spec.TabulatedNumberOfTicmarks = static_cast<std::int16_t>(r);
}

}  // namespace tavix
