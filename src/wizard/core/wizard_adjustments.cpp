/*
 * Serves the second wizard screen's eleven spinners. WizardAdjustments gives each row's controls
 * and spinner range, and kBindings, kept in the same order, gives that row's design field and
 * rule. OpenWizardAdjustments resets a few values and builds every row's caption. Each later
 * spinner change goes to AdjustWizardValue, which parses the caption into the field, asks the
 * row's rule whether the value stands, writes back any limit, and reports whether to relabel and
 * redraw. ValueOf is the single read path, turning the whole-number rows' int16 fields into float.
 */
#include "wizard/core/wizard_adjustments.h"

#include <algorithm>
#include <cmath>

#include "model/numbers.h"
#include "render/geometry.h"

namespace tavix {
namespace {

// What a rule makes of the value v the design now holds: keep it, or hold it
// at a limit.
struct Ruling {
    bool hold = false;
    float limit = 0;
};
constexpr Ruling kKeep{};
constexpr Ruling HoldAt(float limit) {
    return {true, limit};
}

Ruling TitleRule(const Design& d, float v) {
    // The low end is tested with <=, so -10 itself counts as held and is relabelled. On a 50 mm
    // plate the top is 60, and 61 is held there.
    if (v <= -10) return HoldAt(-10);
    const float top = d.plate.PlateHeight + 10;
    if (v > top) return HoldAt(top);
    return kKeep;
}

// The arc stays above the bearing and within half a plate height above the
// plate's top.
Ruling CeilingRule(const Design& d, float v) {
    // With the bearing at 5 the lowest ceiling is 6, and 6 itself counts as held; on a 50 mm plate
    // the highest is 75.
    const float lowest = d.plate.BottomToBearing + 1;
    if (v <= lowest) return HoldAt(lowest);
    const float highest = 1.5f * d.plate.PlateHeight;
    if (v > highest) return HoldAt(highest);
    return kKeep;
}

Ruling OffsetRule(const Design&, float v) {
    return v >= 0 ? kKeep : HoldAt(0);
}

Ruling SpacingRule(const Design&, float v) {
    if (v < -50) return HoldAt(-50);
    if (v > 50) return HoldAt(50);
    return kKeep;
}

Ruling FontRule(const Design&, float v) {
    if (v < 2) return HoldAt(2);
    if (v > 20) return HoldAt(20);
    return kKeep;
}

Ruling LengthRule(const Design&, float) {
    return kKeep;
}

// The major ticmark stays at least as wide as the minor one.
Ruling MajorWidthRule(const Design& d, float v) {
    // The minor width is clamped to 1..20 first, so this lower bound stays within that range. With
    // a minor width of 4, a major width of 3 is held at 4.
    const float narrowest = std::clamp(d.style.MinorTicmarkWidth, 1.0f, 20.0f);
    if (v < narrowest) return HoldAt(narrowest);
    if (v > 20) return HoldAt(20);
    return kKeep;
}

Ruling MinorWidthRule(const Design& d, float v) {
    if (v < 1) return HoldAt(1);
    // Mirrors MajorWidthRule, so neither width can pass the other: with a major width of 4, a
    // minor width of 6 is held at 4.
    const float widest = std::clamp(d.style.MajorTicmarkWidth, 1.0f, 20.0f);
    if (v > widest) return HoldAt(widest);
    return kKeep;
}

// The major and label spacing stay between 2 and the number of ticmarks.
Ruling EveryRule(const Design& d, float v) {
    if (v < 2) return HoldAt(2);
    // This is checked after the lower bound, so with fewer than 2 ticmarks a value below 2 still
    // comes back as 2. With 50 ticmarks, 60 is held at 50.
    const float ticmarks = d.scales[1].NumberOfTicmarks;
    if (v > ticmarks) return HoldAt(ticmarks);
    return kKeep;
}

float& TitleHeight(Design& d) {
    return d.scales[1].BottomToScaleTitle;
}
float& Ceiling(Design& d) {
    return d.scales[1].BottomToScaleCeiling;
}
float& Offset(Design& d) {
    return d.plate.ActualVirtualOffset;
}
float& Spacing(Design& d) {
    return d.style.LabelSpacing;
}
float& Font(Design& d) {
    return d.style.FontSize;
}
float& MajorLength(Design& d) {
    return d.style.MajorTicmarkLength;
}
float& MinorLength(Design& d) {
    return d.style.MinorTicmarkLength;
}
float& MajorWidth(Design& d) {
    return d.style.MajorTicmarkWidth;
}
float& MinorWidth(Design& d) {
    return d.style.MinorTicmarkWidth;
}
std::int16_t& MajorEvery(Design& d) {
    return d.scales[1].MajorTicmarksEvery;
}
std::int16_t& LabelsEvery(Design& d) {
    return d.scales[1].LabelsEvery;
}

// How a row reaches its design variable and which rule it applies.
struct Binding {
    // Exactly one of value and whole is set per row; ValueOf and AdjustWizardValue choose between
    // them by testing whole.
    float& (*value)(Design&) = nullptr;         // single-precision rows
    std::int16_t& (*whole)(Design&) = nullptr;  // whole-number rows
    Ruling (*rule)(const Design&, float) = nullptr;
};

// Entry r here must match row r of WizardAdjustments, since both are looked up by the same row
// index.
const std::array<Binding, kWizardAdjustments> kBindings = {{
    {TitleHeight, nullptr, TitleRule},
    {Ceiling, nullptr, CeilingRule},
    {Offset, nullptr, OffsetRule},
    {Spacing, nullptr, SpacingRule},
    {Font, nullptr, FontRule},
    {MajorLength, nullptr, LengthRule},
    {MinorLength, nullptr, LengthRule},
    {MajorWidth, nullptr, MajorWidthRule},
    {MinorWidth, nullptr, MinorWidthRule},
    {nullptr, MajorEvery, EveryRule},
    {nullptr, LabelsEvery, EveryRule},
}};

// The row's value, read only (the accessors serve reading and writing).
float ValueOf(const Binding& binding, const Design& design) {
    // The accessors return non-const references, so the design is cast; this path only reads
    // through them.
    Design& d = const_cast<Design&>(design);
    return binding.whole ? static_cast<float>(binding.whole(d)) : binding.value(d);
}

}  // namespace

const std::array<WizardAdjustment, kWizardAdjustments>& WizardAdjustments() {
    static const std::array<WizardAdjustment, kWizardAdjustments> rows = {{
        {"UpDown2", "lblTitle", "lblBottomToTitle", "Bottom to title, mm: ",
         "Move the title up or down", "BottomToScaleTitle", -10, 200, false},
        {"UpDown1", "lblCeiling", "lblBottomToCeiling",
         "Bottom to ceiling, mm: ", "Move the top of the scale - the ceiling - up or down",
         "BottomToScaleCeiling", 0, 200, false},
        {"UpDown3", "lblOffset", "lblActualVirtual", "Actual/virtual offset: ",
         "Move the virtual bearing up or down", "ActualVirtualOffset", 0, 100, false},
        {"UpDown4", "lblSpacing", "lblLabelArcSpacing", "Label-arc spacing, mm: ",
         "Spacing in mm from top of ticmark labels to the arc", "LabelSpacing", -200, 200, false},
        {"UpDown5", "lblFont", "lblFontsize", "Fontsize: ", "Fontsize for ticmark labels",
         "FontSize", 2, 20, false},
        {"UpDown6", "lblMajorLength", "lblMajorTicLength",
         "Major tic length, mm: ", "Major ticmark length, mm", "MajorTicmarkLength", 1, 20, false},
        {"UpDown7", "lblMinorLength", "lblMinorTicLength",
         "Minor tic length, mm: ", "Minor ticmark length, mm", "MinorTicmarkLength", 1, 20, false},
        {"UpDown8", "lblMajorWidth", "lblMajorTicWidth", "Major tic width, tenths of mm: ",
         "Major ticmark width, tenths of a mm", "MajorTicmarkWidth", 1, 20, false},
        {"UpDown9", "lblMinorWidth", "lblMinorTicWidth", "Minor tic width, tenths of mm: ",
         "Minor ticmark width, tenths of a mm", "MinorTicmarkWidth", 1, 20, false},
        {"UpDown10", "lblTicsOften", "lblMajorTicsHowOften", "How often major tics: ",
         "Major tics every how many tics", "MajorTicmarksEvery", 1, 100, true},
        {"UpDown11", "lblLabelsOften", "lblLabelsHowOften",
         "How often tic labels: ", "Tic labels every how many tics", "LabelsEvery", 2, 100, true},
    }};
    return rows;
}

std::string WizardAdjustmentText(const Design& design, int row) {
    if (row < 0 || row >= kWizardAdjustments) return {};
    return FormatSigned(ValueOf(kBindings[row], design));
}

WizardAdjustmentOpening OpenWizardAdjustments(Design& design, ViewState& view, AppState& app) {
    view.DegreesPerRadian = kDegreesPerRadian;
    // Written as !(x > 0) so that a NaN font size, which fails every comparison, also becomes 8.
    if (!(design.style.FontSize > 0) || !std::isfinite(design.style.FontSize)) {
        design.style.FontSize = 8;
    }
    app.WorkingScale = 1;
    ScaleSpec& scale = design.scales[1];
    scale.LinearityExponent = 1;
    scale.RelativeFontSize = 1;
    design.plate.PlateStyle = 0;

    WizardAdjustmentOpening opening;
    // Captions are read after the resets above, so a replaced font size shows as 8.
    for (int r = 0; r < kWizardAdjustments; ++r)
        opening.labels[r] = WizardAdjustmentText(design, r);
    opening.foreColor = ColorWithoutSign(scale.ScaleColor);
    return opening;
}

WizardAdjustmentResult AdjustWizardValue(Design& design, int row, std::string caption) {
    WizardAdjustmentResult result;
    if (row < 0 || row >= kWizardAdjustments) return result;
    const Binding& binding = kBindings[row];
    // Captured before parsing so that the redraw test below can tell whether a held value actually
    // moved.
    const float before = ValueOf(binding, design);

    if (binding.whole) {
        // The caption goes straight into the design field, and the rule then judges what was
        // stored.
        ParseNumber(caption, binding.whole(design));
    } else {
        ParseNumber(caption, binding.value(design));
    }
    const Ruling ruling = binding.rule(design, ValueOf(binding, design));
    if (ruling.hold) {
        if (binding.whole) {
            // The limit is clamped to the int16 range before the cast so that it cannot wrap.
            binding.whole(design) =
                static_cast<std::int16_t>(std::clamp(ruling.limit, -32768.0f, 32767.0f));
        } else {
            binding.value(design) = ruling.limit;
        }
        result.labelRewritten = true;
        result.labelText = WizardAdjustmentText(design, row);
    }
    // A kept value always redraws. A held value redraws only if it changed: a major width of 20
    // given "21" is held back at 20, relabelled, and not redrawn.
    result.redraw = !ruling.hold || ValueOf(binding, design) != before;
    return result;
}

}  // namespace tavix
