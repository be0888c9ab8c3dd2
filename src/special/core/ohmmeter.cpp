/*
 * Holds the ohmmeter screen's state and turns it into the scale's table. OpenOhmmeterScale sets
 * the exponent to 1 and lists the stored rows. The change handlers then enable the controls in the
 * order of entry. ComputeOhmDeflection fills the result that AddOhmRow appends, DeleteOhmRow edits
 * the list, StoreOhmList writes it back as the table and marks the scale, and LayoutOhmRows
 * computes positions only.
 */
#include "special/core/ohmmeter.h"

#include <algorithm>
#include <cmath>

#include "model/numbers.h"

namespace tavix {

OhmmeterScreen OpenOhmmeterScale(Design& design, int scale) {
    OhmmeterScreen screen;
    if (!ValidScaleSlot(scale)) return screen;
    // The exponent is set before the table check, so it becomes 1 even when the list opens empty.
    design.scales[scale].LinearityExponent = 1;
    // A computed scale's rows that the list cannot hold whole are not listed.
    if (!ScreenHoldsStoredTable(design, scale, SpecialScreen::kOhmmeter)) return screen;
    const int last = std::min<int>(design.scales[scale].TabulatedNumberOfTicmarks, kOhmLastListRow);
    for (int i = 0; i <= last; ++i) {
        TabulatedTic& stored = design.TabulatedTics[scale][i];
        OhmRow row;
        row.tic = std::to_string(i);
        // The row keeps the stored float itself, so storing it unedited writes back the same bits,
        // even where the shown text cannot name them.
        row.value = stored.TabulatedDeflection;
        row.deflection = FormatLocal(stored.TabulatedDeflection);
        row.major = stored.TabulatedMajor == kYes;
        // This changes the design itself, not only the listed label.
        if (Trimmed(stored.TabulatedLabel) == "/") stored.TabulatedLabel = " ";
        row.label = stored.TabulatedLabel;
        screen.rows.push_back(std::move(row));
    }
    return screen;
}

float OhmmeterLaw(OhmScaleType type, float midscale, float resistance) {
    // Each step is a float operation: R 50 with Rm 100 gives 0.5, then 1.5, then about 0.6667, or
    // about 0.3333 for zero at zero deflection.
    const float quotient = resistance / midscale;
    const float sum = quotient + 1.0f;
    const float reciprocal = 1.0f / sum;
    if (type == OhmScaleType::kZeroAtZeroDeflection) return 1.0f - reciprocal;
    return reciprocal;
}

void ChooseOhmScaleType(OhmmeterScreen& screen, OhmScaleType type) {
    screen.type = type;
    screen.typeTinted = false;
}

void OhmMidscaleChanged(OhmmeterScreen& screen) {
    screen.resistanceEnabled = true;
}

void OhmResistanceChanged(OhmmeterScreen& screen) {
    screen.resultCaption.clear();
    screen.computeEnabled = true;
    screen.addEnabled = false;
}

std::optional<std::string> ComputeOhmDeflection(OhmmeterScreen& screen) {
    // Both boxes are read before any check, so a refused computation still updates their values.
    const float midscale = screen.midscale.Read();
    const float resistance = screen.resistance.Read();
    if (screen.type == OhmScaleType::kNone) {
        screen.typeTinted = true;
        return std::string(kOhmNoTypeMessage);
    }
    if (midscale == 0) return std::string(kOhmZeroMidscaleMessage);
    // R / Rm + 1 is 0 where R is minus Rm, or rounds to it.
    if (resistance / midscale + 1.0f == 0) return std::string(kOhmMinusMidscaleMessage);
    const float d = OhmmeterLaw(screen.type, midscale, resistance);
    if (!std::isfinite(d)) return std::string(kOhmMinusMidscaleMessage);
    screen.deflection = d;
    screen.deflectionText = Trimmed(FormatEngineering(d));
    screen.resultCaption = "Deflection:  " + screen.deflectionText;
    screen.addEnabled = true;
    return std::nullopt;
}

std::optional<std::string> AddOhmRow(OhmmeterScreen& screen) {
    if (!screen.addEnabled) return std::nullopt;
    // The new row would be row LastListRow() + 1, so the list ends at row 29, which makes 30 rows.
    if (screen.LastListRow() + 1 > kOhmLastListRow) return std::string(kOhmListFullMessage);
    if (auto refused = RefusedLabelMessage(screen.resistance.text)) return refused;
    OhmRow row;
    row.tic = " " + std::to_string(screen.LastListRow() + 1);
    row.deflection = screen.deflectionText;
    // The row stores the number as the list shows it.
    row.value = screen.deflection;
    std::string shown = screen.deflectionText;
    // row.value starts as the computed deflection, and reading back the shown text makes it match
    // what the list displays.
    ParseNumber(shown, row.value);
    row.label = screen.resistance.text;
    screen.rows.push_back(std::move(row));
    // The handler runs here because the screen writes the box back with its handlers blocked; a
    // box that is already empty needs none.
    if (!screen.resistance.text.empty()) {
        screen.resistance.text.clear();
        OhmResistanceChanged(screen);
    }
    screen.computeEnabled = false;
    screen.addEnabled = false;
    screen.resultCaption.clear();
    screen.acceptEnabled = true;
    return std::nullopt;
}

void IgnoreOhmEntry(OhmmeterScreen& screen) {
    if (!screen.resistance.text.empty()) {
        screen.resistance.text.clear();
        OhmResistanceChanged(screen);
    }
    screen.resultCaption.clear();
}

std::optional<std::string> DeleteOhmRow(OhmmeterScreen& screen, int k) {
    // This is checked before the range test, so an index of 29 or more is refused even when the
    // list is shorter.
    if (k >= kOhmLastListRow) return std::string(kOhmDeleteLastMessage);
    if (k < 0 || k > screen.LastListRow()) return std::nullopt;
    // Later rows move up and keep their own tic text.
    screen.rows.erase(screen.rows.begin() + k);
    return std::nullopt;
}

void StoreOhmList(Design& design, int scale, OhmmeterScreen& screen) {
    if (!ValidScaleSlot(scale)) return;
    MarkSpecialScale(design, scale);
    // An empty list gives -1, so the loop writes nothing and the stored count is -1.
    const int last = std::min(screen.LastListRow(), kOhmLastListRow);
    design.scales[scale].TabulatedNumberOfTicmarks = static_cast<std::int16_t>(last);
    auto& table = design.TabulatedTics[scale];
    for (int t = 0; t <= last; ++t) {
        const OhmRow& row = screen.rows[t];
        TabulatedTic& stored = table[t];
        stored.TabulatedTicShown = kYes;
        stored.TabulatedLabelShown = kYes;
        stored.TabulatedDeflection = row.value;
        stored.TabulatedMajor = row.major ? kYes : kNo;
        stored.TabulatedLabel = row.label.empty() ? " " : row.label;
    }
    // Row 0 becomes a blank row with every flag off, because the design file keeps a row 0
    // whatever the count.
    if (last < 0) table[0] = TabulatedTic{0, " ", kNo, kNo, kNo};
    screen.acceptEnabled = true;
}

OhmLayout LayoutOhmRows(int lastListRow) {
    OhmLayout layout;
    // Each heading begins where its column begins.
    layout.ticHeading = {3600, 500, 900, 300};
    layout.deflectionHeading = {4800, 500, 1100, 300};
    layout.majorMinorHeading = {6000, 500, 1200, 300};
    layout.labelHeading = {7700, 500, 900, 300};
    // The count is capped at row 30, one past the list's last index, so a larger argument gets at
    // most 31 places.
    const int last = std::min(lastListRow, kOhmLastListRow + 1);
    for (int i = 0; i <= last; ++i) {
        const float top = 270.0f * static_cast<float>(i) + 820.0f;
        OhmRowPlaces row;
        row.tic = {3600, top, 600, 240};
        row.deflection = {4800, top, 800, 240};
        row.frame = {6000, top, 1450, 240};
        // The major and minor places are relative to their frame, so their tops are 0 and minor
        // starts at 800.
        row.major = {0, 0, 800, 200};
        row.minor = {800, 0, 650, 200};
        row.label = {7700, top, 800, 240};
        layout.rows.push_back(row);
    }
    return layout;
}

}  // namespace tavix
