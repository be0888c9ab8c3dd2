/*
 * Defines the eighteen rows of the wizard's first screen and the checks behind them. MakeRows
 * builds each row once with its caption, box and button names, a design-field accessor (or a
 * whole-number target), low and high bounds, a range template and a help topic. A bound is either
 * fixed or read live from the plate width, plate height or major tic width, so WizardAccepts and
 * WizardRangeText use the design's present values. WizardStep handles one entered box: parse,
 * check, store, format, and name the next row.
 */
#include "wizard/core/wizard_entries.h"

#include "model/numbers.h"

namespace tavix {
namespace {

using Source = WizardBoundSource;
using Illustration = WizardIllustration;

// Fixed bounds include their value. MoreThan and LessThan build the same exclusive fixed bound and
// differ only in which side they are passed as.
constexpr WizardBound Fixed(float value) {
    return {Source::kFixed, value, true};
}
constexpr WizardBound MoreThan(float value) {
    return {Source::kFixed, value, false};
}
constexpr WizardBound LessThan(float value) {
    return {Source::kFixed, value, false};
}
// The word "zero" stands in for the number in range texts, but only when no step is added.
constexpr WizardBound MoreThanZero() {
    return {Source::kFixed, 0, false, "zero"};
}
// The stored 0 is not read: WizardBoundValue reads the design field named by source.
constexpr WizardBound From(Source source) {
    return {source, 0, true};
}

// The ranges in words.
constexpr std::string_view kMinToMax = "{low} minimum to {high} maximum";
constexpr std::string_view kAboveToMax = "greater than {low} to {high} maximum";

// The design variables of rows 1 to 16.
float& PlateWidth(Design& d) {
    return d.plate.PlateWidth;
}
float& PlateHeight(Design& d) {
    return d.plate.PlateHeight;
}
float& BottomToBearing(Design& d) {
    return d.plate.BottomToBearing;
}
float& BottomToHoles(Design& d) {
    return d.plate.BottomToMountingHoles;
}
float& HoleSeparation(Design& d) {
    return d.plate.HoleSeparation;
}
float& PointerDeflection(Design& d) {
    return d.plate.PointerDeflection;
}
float& ActualVirtualOffset(Design& d) {
    return d.plate.ActualVirtualOffset;
}
float& MajorTicLength(Design& d) {
    return d.style.MajorTicmarkLength;
}
float& MinorTicLength(Design& d) {
    return d.style.MinorTicmarkLength;
}
float& MajorTicWidth(Design& d) {
    return d.style.MajorTicmarkWidth;
}
float& MinorTicWidth(Design& d) {
    return d.style.MinorTicmarkWidth;
}
float& ArcWidth(Design& d) {
    return d.style.ArcWidth;
}
float& Ceiling(Design& d) {
    return d.scales[1].BottomToScaleCeiling;
}
float& FontSize(Design& d) {
    return d.style.FontSize;
}
float& LabelSpacing(Design& d) {
    return d.style.LabelSpacing;
}
float& TitleHeight(Design& d) {
    return d.scales[1].BottomToScaleTitle;
}

WizardRow Row(int number, std::string_view caption, std::string_view name, std::string_view button,
              std::string_view variable, float& (*value)(Design&), WizardBound low,
              WizardBound high, std::string_view range, std::int16_t topic, bool focusNext) {
    WizardRow row;
    row.number = number;
    row.caption = caption;
    row.box = name;
    row.button = button;
    row.variable = variable;
    row.value = value;
    row.low = low;
    row.high = high;
    row.range = range;
    row.topic = topic;
    row.focusNext = focusNext;
    return row;
}

WizardRow Blank(WizardRow row) {
    row.illustration = Illustration::kBlank;
    return row;
}

// A whole-number row has no accessor and is always given the blank illustration.
WizardRow Whole(WizardRow row, WizardTarget target) {
    row.target = target;
    return Blank(row);
}

std::array<WizardRow, kWizardRows> MakeRows() {
    // Row 17's range reads "1 minimum to 100 maximum", because {low+1} adds 1 to the exclusive 0
    // and {high-1} takes 1 from the exclusive 101. Row 18 reads "greater than 0 to 20 maximum".
    std::array<WizardRow, kWizardRows> rows = {
        Row(1, "Plate width, mm: ", "txtPlateWidth", "cmdPlateWidth", "PlateWidth", PlateWidth,
            Fixed(20), Fixed(250), kMinToMax, 1, false),
        Row(2, "Plate height, mm: ", "txtPlateHeight", "cmdPlateHeight", "PlateHeight", PlateHeight,
            Fixed(10), Fixed(160), kMinToMax, 2, false),
        Row(3, "Bottom to bearing, mm: ", "txtBottomToBearing", "cmdBottomToBearing",
            "BottomToBearing", BottomToBearing, Fixed(-100000), Fixed(100000), kMinToMax, 3, false),
        Row(4, "Bottom to mounting, mm: ", "txtBottomToHoles", "cmdBottomToHoles",
            "BottomToMountingHoles", BottomToHoles, Fixed(-1000), Fixed(150), kMinToMax, 4, false),
        Row(5, "Mounting hole separation, mm: ", "txtHoleSeparation", "cmdHoleSeparation",
            "HoleSeparation", HoleSeparation, Fixed(5), From(Source::kPlateWidth), kMinToMax, 5,
            false),
        Row(6, "Pointer deflection, degrees: ", "txtPointerDeflection", "cmdPointerDeflection",
            "PointerDeflection", PointerDeflection, Fixed(0.1f), Fixed(360), kMinToMax, 6, false),
        Row(7, "Actual/virtual offset, mm: ", "txtActualVirtualOffset", "cmdActualVirtualOffset",
            "ActualVirtualOffset", ActualVirtualOffset, Fixed(0), Fixed(1000000), kMinToMax, 7,
            false),
        Row(8, "Major tic length, mm: ", "txtMajorTicLength", "cmdMajorTicLength",
            "MajorTicmarkLength", MajorTicLength, Fixed(-20), Fixed(20), kMinToMax, 10, true),
        Row(9, "Minor tic length, mm: ", "txtMinorTicLength", "cmdMinorTicLength",
            "MinorTicmarkLength", MinorTicLength, Fixed(-20), Fixed(20), kMinToMax, 9, true),
        Row(10, "Major tic width, tenths of mm: ", "txtMajorTicWidth", "cmdMajorTicWidth",
            "MajorTicmarkWidth", MajorTicWidth, Fixed(1), Fixed(20), kMinToMax, 12, true),
        Row(11, "Minor tic width, tenths of mm: ", "txtMinorTicWidth", "cmdMinorTicWidth",
            "MinorTicmarkWidth", MinorTicWidth, Fixed(1), From(Source::kMajorTicmarkWidth),
            kMinToMax, 11, true),
        Row(12, "Arc thickness, tenths of mm: ", "txtArcWidth", "cmdArcWidth", "ArcWidth", ArcWidth,
            Fixed(1), Fixed(20), kMinToMax, 25, false),
        // The plate height follows "to" with the blank of its short form alone.
        Row(13, "Bottom to scale ceiling, mm: ", "txtBottomToScaleCeiling",
            "cmdBottomToScaleCeiling", "BottomToScaleCeiling", Ceiling, MoreThanZero(),
            From(Source::kPlateHeight), "greater than {low} to{high} maximum", 24, true),
        Row(14, "Font size for ticmark labels: ", "txtFontSize", "cmdFontSize", "FontSize",
            FontSize, Fixed(2), Fixed(20), kMinToMax, 13, false),
        Row(15, "Label to arc spacing, mm: ", "txtLabelSpacing", "cmdLabelSpacing", "LabelSpacing",
            LabelSpacing, MoreThan(-100), Fixed(200), kAboveToMax, 14, true),
        Blank(Row(16, "Bottom to top of title, mm: ", "txtBottomToTitle", "cmdBottomToTitle",
                  "BottomToScaleTitle", TitleHeight, MoreThanZero(), From(Source::kPlateHeight),
                  kAboveToMax, 23, true)),
        // The whole-number rows test the value before it is rounded.
        Whole(Row(17, "Number of ticmarks: ", "txtNrOfTicmarks", "cmdNrOfTicmarks",
                  "NumberOfTicmarks", nullptr, MoreThan(0), LessThan(101),
                  "{low+1} minimum to {high-1} maximum", 0, true),
              WizardTarget::kTicmarks),
        Whole(Row(18, "Major tics every how many: ", "txtHowOftenMajorTics", "cmdHowOftenMajor",
                  "MajorTicmarksEvery", nullptr, MoreThan(0), LessThan(21),
                  "greater than {low} to {high-1} maximum", 0, false),
              WizardTarget::kMajorEvery),
    };
    return rows;
}

// The name a prompt gives a design value that bounds a range.
std::string_view BoundName(Source source) {
    // Only bounds read from the design have a name; a fixed bound gives an empty one.
    switch (source) {
        case Source::kPlateWidth:
            return "plate width";
        case Source::kPlateHeight:
            return "plate height";
        case Source::kMajorTicmarkWidth:
            return "major tic width";
        case Source::kFixed:
            break;
    }
    return {};
}

// A bound (plus `step`) as a range text writes it.
std::string BoundText(const WizardBound& bound, float step, const Design& design,
                      WizardRangeForm form) {
    // The step is added before formatting, so {high-1} on row 17's bound of 101 gives 100.
    const float value = WizardBoundValue(bound, design) + step;
    if (bound.source == Source::kFixed) {
        if (!bound.word.empty() && step == 0) return std::string(bound.word);
        return Trimmed(FormatSigned(value));
    }
    // The message form gives the bare number. The other forms give text such as " plate width
    // (75)", whose leading blank row 13's "to{high}" depends on.
    if (form == WizardRangeForm::kMessage) return FormatSigned(value);
    // With a blank before it, as the short form has.
    return " " + std::string(BoundName(bound.source)) + " (" + Trimmed(FormatSigned(value)) + ")";
}

// The value a whole-number row stores: the entry rounded half to even.
std::int16_t WholeOf(float v) {
    // Rounding half to even means 2.5 stores 2 and 3.5 stores 4.
    return static_cast<std::int16_t>(RoundHalfToEven(static_cast<double>(v)));
}

// Whole rows have no accessor, so their int16 fields are read here; text that ParseNumber does not
// take leaves this value to be checked.
float CurrentValue(const WizardRow& row, Design& design) {
    switch (row.target) {
        case WizardTarget::kTicmarks:
            return design.scales[1].NumberOfTicmarks;
        case WizardTarget::kMajorEvery:
            return design.scales[1].MajorTicmarksEvery;
        case WizardTarget::kFloat:
            break;
    }
    return row.value(design);
}

}  // namespace

const std::array<WizardRow, kWizardRows>& WizardRows() {
    // Built on first use and kept; pointers from WizardRowByNumber and WizardRowByTopic point into
    // this array.
    static const std::array<WizardRow, kWizardRows> rows = MakeRows();
    return rows;
}

std::string WizardCaptionLabel(const WizardRow& row) {
    // Drops the three-letter box prefix, so "txtPlateWidth" gives "lblPlateWidth".
    return "lbl" + std::string(row.box.substr(3));
}

const WizardRow* WizardRowByNumber(int row) {
    // Numbers are 1-based: row 1 is index 0, while 0 and 19 give nullptr.
    if (row < 1 || row > kWizardRows) return nullptr;
    return &WizardRows()[row - 1];
}

const WizardRow* WizardRowByTopic(int topic) {
    // Rows 17 and 18 carry topic 0, so 0 is refused rather than matching row 17.
    if (topic == 0) return nullptr;
    for (const WizardRow& row : WizardRows()) {
        if (row.topic == topic) return &row;
    }
    return nullptr;
}

float WizardBoundValue(const WizardBound& bound, const Design& design) {
    switch (bound.source) {
        case Source::kFixed:
            return bound.value;
        case Source::kPlateWidth:
            return design.plate.PlateWidth;
        case Source::kPlateHeight:
            return design.plate.PlateHeight;
        case Source::kMajorTicmarkWidth:
            return design.style.MajorTicmarkWidth;
    }
    return bound.value;
}

bool WizardAccepts(const WizardRow& row, const Design& design, float v) {
    const float low = WizardBoundValue(row.low, design);
    const float high = WizardBoundValue(row.high, design);
    // Each side tests its own inclusiveness. With MoreThan(-100), -100 is refused and -99.5
    // accepted; with row 13's plate-height bound on a 50 mm plate, 50 itself passes.
    const bool aboveLow = row.low.inclusive ? v >= low : v > low;
    const bool belowHigh = row.high.inclusive ? v <= high : v < high;
    return aboveLow && belowHigh;
}

std::string WizardRangeText(const WizardRow& row, const Design& design, WizardRangeForm form) {
    std::string text(row.range);
    const struct {
        std::string_view key;
        const WizardBound& bound;
        float step;
    } keys[] = {{"{low}", row.low, 0},
                {"{high}", row.high, 0},
                {"{low+1}", row.low, 1},
                {"{high-1}", row.high, -1}};
    // Each key is replaced at its first occurrence only. "{low}" cannot match inside "{low+1}"
    // because the next character differs.
    for (const auto& k : keys) {
        const std::size_t at = text.find(k.key);
        if (at != std::string::npos) {
            text.replace(at, k.key.size(), BoundText(k.bound, k.step, design, form));
        }
    }
    // Collapses the double blank that the short bound form leaves, so "5 minimum to  plate width
    // (75) maximum" becomes "5 minimum to plate width (75) maximum".
    if (form == WizardRangeForm::kPrompt) {
        // A prompt is running text: one blank between its words.
        std::string single;
        for (const char c : text) {
            if (c != ' ' || single.empty() || single.back() != ' ') single += c;
        }
        text = Trimmed(single);
    }
    return text;
}

std::string WizardRefusalMessage(const WizardRow& row, const Design& design) {
    return "Please enter " + WizardRangeText(row, design, WizardRangeForm::kMessage);
}

WizardStepResult WizardStep(Design& design, AppState& app, int number, std::string boxText) {
    WizardStepResult result;
    const WizardRow* row = WizardRowByNumber(number);
    if (row == nullptr) return result;

    // v is a local copy, and the design changes only after WizardAccepts passes, so a refused
    // entry leaves the design as it was.
    float v = CurrentValue(*row, design);
    ParseNumber(boxText, v);
    // Whole rows are tested before rounding, so 100.6 passes the exclusive 101 and is stored as
    // 101.
    if (!WizardAccepts(*row, design, v)) {
        result.message = WizardRefusalMessage(*row, design);
        return result;
    }

    ScaleSpec& scale = design.scales[1];
    switch (row->target) {
        case WizardTarget::kFloat:
            row->value(design) = v;
            result.boxText = FormatSigned(v);
            break;
        case WizardTarget::kTicmarks:
            scale.NumberOfTicmarks = WholeOf(v);
            // The ticmark count also resets the scale to start at 0 and run one unit per ticmark.
            scale.ScaleLeftEnd = 0;
            scale.ScaleLength = scale.NumberOfTicmarks;
            result.boxText = FormatSigned(static_cast<float>(scale.NumberOfTicmarks));
            break;
        case WizardTarget::kMajorEvery:
            scale.MajorTicmarksEvery = WholeOf(v);
            // The label spacing follows the major spacing, and this row alone asks for the closing
            // note.
            scale.LabelsEvery = scale.MajorTicmarksEvery;
            result.boxText = FormatSigned(static_cast<float>(scale.MajorTicmarksEvery));
            result.showClosingNote = true;
            break;
    }
    // Every acceptance of row 1 sets this title again.
    if (number == 1) scale.ScaleTitle = "Simple Scale";

    result.accepted = true;
    result.nextRow = number < kWizardRows ? number + 1 : 0;
    result.illustration = row->illustration;
    result.focusNext = row->focusNext;
    // Only a row with the prompt illustration copies the next row's topic into the app state.
    if (row->illustration == WizardIllustration::kPrompt) {
        app.IllustrationTopic = WizardRowByNumber(number + 1)->topic;
    }
    return result;
}

}  // namespace tavix
