// The decibel (vu) scale generator of the dB set-up screen: one ticmark per
// decibel from the full-scale value downwards, at the voltage ratio of that
// many decibels below full scale, and an optional unlabelled ticmark at zero
// deflection below the last one.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/design.h"
#include "special/core/entry.h"

namespace tavix {

// The screen's table has rows 0..24, so a dB scale has at most 24 decibel
// ticmarks (the bottom ticmark then takes row 24).
inline constexpr int kDecibelLastRow = 24;

// The three option pairs of a table row; false where the pair's first option
// (Yes, Yes, Maj) is not chosen, which the generator reads as "N".
struct DecibelRowChoice {
    bool printLabel = true;
    bool printTic = true;
    bool major = false;

    bool operator==(const DecibelRowChoice&) const = default;
};

// What the screen's fields and options hold. A new DecibelFields holds the
// screen's opening defaults: full scale "0", 11 ticmarks, exponent "1",
// multiplier "1", both left-column choices Yes, every row printing its label
// and ticmark, row 0 major.
struct DecibelFields {
    NumberEntry fullScale{"0"};
    NumberEntry count{"11"};
    NumberEntry exponent{"1"};
    NumberEntry multiplier{"1"};
    bool bottomTicmark = true;  // optUnlabelledAtBottomYes
    bool plusPrefix = true;     // optY
    std::array<DecibelRowChoice, kDecibelLastRow + 1> rows{};

    DecibelFields() { rows[0].major = true; }
};

// The rules by which each field's parsed value is brought into range
// (silently). Each takes what ParseNumber gave that field.
// Full scale: held in -200..200, then its whole part taken downwards
// (3.7 gives 3, -3.5 gives -4).
float DecibelFullScaleRule(float parsed);
// Number of ticmarks: the absolute value, at most 24, its whole part
// (-7 and 7.9 give 7, 30 gives 24).
std::int16_t DecibelCountRule(float parsed);
// The linearity exponent: SpecialExponentRule (special/core/entry.h).
// Full-scale multiplier: held in 0.7..1.1 (single-precision limits).
float DecibelMultiplierRule(float parsed);

// The fields the dB screen opens with on `scale`. On a tabulated scale they
// come from the design: the count is the last row index, the full scale the
// number row 0's label begins with, the exponent and multiplier the scale's
// own (in the locale's plain number form), and each row's three choices are
// on unless its stored flag is "N". The bottom-ticmark choice is No when the
// scale's UnlabelledBottomTicmark is "N", and the "+" choice No when row 0
// carries a positive label without "+". Other scales get the defaults.
DecibelFields LoadDecibelFields(const Design& design, int scale);

// What the screen's table shows after a generation: row t's captions, and
// whether its columns other than the row number are shown (rows 0..N).
struct DecibelRowView {
    std::string tic;         // " 0 (top)", " 1", ..., "(bottom)", or empty
    std::string value;       // the decibel label
    std::string deflection;  // NumberFieldText of the deflection
    bool shown = false;

    bool operator==(const DecibelRowView&) const = default;
};

struct DecibelView {
    int lastRow = 0;  // N
    std::array<DecibelRowView, kDecibelLastRow + 1> rows{};
};

// Enter, Preview and the opening: reads every field into its own value,
// clamps, writes scale `scale`'s table into the design (last row index N,
// exponent, multiplier, UnlabelledBottomTicmark, rows 0..N; rows 0..360 first
// lose their deflection and both shown flags) and rewrites the full-scale,
// count and multiplier boxes in `fields` (the exponent box keeps its text).
// Every single-precision step is kept: 10^(-t/20), then raised to the
// exponent, then times the multiplier, each rounded to a float.
DecibelView GenerateDecibelTable(Design& design, int scale, DecibelFields& fields);

}  // namespace tavix
