/*
 * Maps each special set-up screen to the last row index its rows can show, and uses that limit to
 * decide whether a screen takes a scale's stored table and whether the menu must refuse to open
 * it. ScreenLastRow feeds both ScreenHoldsStoredTable and TableTooLongMessage, and the message
 * names the screen through the file-local ScreenName. RevertToStandardScale only changes the sign
 * of the scale's colour. Every function that indexes design.scales checks the slot with
 * ValidScaleSlot first and does nothing, or returns nothing, for a bad one.
 */
#include "special/core/setup.h"

#include <limits>

namespace tavix {

namespace {

// The screen's name as the too-long message words it; the empty text after the switch is reached
// only for a value outside the enum.
const char* ScreenName(SpecialScreen screen) {
    switch (screen) {
        case SpecialScreen::kDecibel:
            return "dB";
        case SpecialScreen::kSmeter:
            return "S-meter";
        case SpecialScreen::kVswr:
            return "VSWR";
        case SpecialScreen::kOhmmeter:
            return "ohmmeter";
        case SpecialScreen::kArbitrary:
            return "arbitrary scale";
        case SpecialScreen::kLog:
            return "log scale";
    }
    return "";
}

}  // namespace

int ScreenLastRow(SpecialScreen screen) {
    switch (screen) {
        case SpecialScreen::kArbitrary:
            return 30;
        case SpecialScreen::kOhmmeter:
            return 29;
        case SpecialScreen::kLog:
            return 33;
        case SpecialScreen::kDecibel:
        case SpecialScreen::kSmeter:
        case SpecialScreen::kVswr:
            break;
    }
    // The dB, S-meter and VSWR cases leave the switch to share the design-wide limit kLastRow.
    return kLastRow;
}

bool ScreenHoldsStoredTable(const Design& design, int scale, SpecialScreen screen) {
    if (!ValidScaleSlot(scale)) return false;
    const ScaleSpec& spec = design.scales[scale];
    switch (screen) {
        case SpecialScreen::kArbitrary:
            return spec.IsTabulated();
        case SpecialScreen::kOhmmeter:
        case SpecialScreen::kLog:
            // A computed scale's leftover rows count only when they fit: a last index of 20 is
            // taken on the log screen (20 <= 33), and 40 is not.
            return spec.IsTabulated() || spec.TabulatedNumberOfTicmarks <= ScreenLastRow(screen);
        case SpecialScreen::kDecibel:
        case SpecialScreen::kSmeter:
        case SpecialScreen::kVswr:
            break;
    }
    return false;
}

std::optional<std::string> TableTooLongMessage(const Design& design, int scale,
                                               SpecialScreen screen) {
    if (!ValidScaleSlot(scale)) return std::nullopt;
    const ScaleSpec& spec = design.scales[scale];
    if (!spec.IsTabulated()) return std::nullopt;
    const int last = ScreenLastRow(screen);
    // rows counts row 0 as well. A last index of 31 on the arbitrary screen (limit 30) gives "32
    // rows, more than the 31".
    const int rows = spec.TabulatedNumberOfTicmarks + 1;
    if (spec.TabulatedNumberOfTicmarks <= last) return std::nullopt;
    return "The table of scale # " + std::to_string(scale) + " has " + std::to_string(rows) +
           " rows, more than the " + std::to_string(last + 1) + " that the " + ScreenName(screen) +
           " screen can hold.\r\n\r\nThe table is left as it is. Choose another kind of special "
           "scale, or another scale.";
}

void RevertToStandardScale(Design& design, int scale) {
    if (!ValidScaleSlot(scale)) return;
    std::int32_t& colour = design.scales[scale].ScaleColor;
    // Negating the most negative int32 would overflow, so that value becomes the largest positive
    // one. Any other negative colour is negated, and a colour of 0 or more stays as it is, so a
    // second revert changes nothing.
    if (colour == std::numeric_limits<std::int32_t>::min()) {
        colour = std::numeric_limits<std::int32_t>::max();
    } else if (colour < 0) {
        colour = -colour;
    }
}

std::string WorkingScaleCaption(int scale) {
    return "Working with scale # " + std::to_string(scale);
}

}  // namespace tavix
