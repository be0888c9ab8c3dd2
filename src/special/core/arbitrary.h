// The arbitrary scale entry: a table of up to 31 typed rows (0..30), each with
// a major or minor ticmark, a label and a deflection between 0 and 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/design.h"
#include "special/core/entry.h"

namespace tavix {

inline constexpr int kArbitraryLastRow = 30;

// One typed row: its Maj/Min pair (true when "Maj" is chosen; "Min" or no
// choice stores as minor), its label box and its deflection box.
struct ArbitraryRow {
    bool major = false;
    std::string label;
    NumberEntry deflection;
};

// What the screen's number-of-ticmarks box and its 31 rows hold. The screen
// copies its boxes into these before each call and writes them back after
// (labels are only read; the count and deflection boxes may be rewritten).
struct ArbitraryFields {
    NumberEntry count;
    std::array<ArbitraryRow, kArbitraryLastRow + 1> rows{};
};

// What the rows show after a store: rows 0..lastRow are visible (their
// frame, label and deflection boxes and their number), each numbered by
// `tic`; the row numbers of the other rows are hidden.
struct ArbitraryView {
    int lastRow = 0;
    std::array<std::string, kArbitraryLastRow + 1> tic{};  // " 0", " 1", ..., " 10 (top)"
};

// The number-of-ticmarks rule: below 1 or above 30 gives 0 (so does a text
// that is no number), otherwise the whole part (12.7 gives 12).
std::int16_t ArbitraryCountRule(float parsed);

struct ArbitraryOpening {
    ArbitraryFields fields;
    ArbitraryView view;
};

// The screen's opening, after the backup: the scale's exponent becomes 1; a
// tabulated scale's rows 0..N are loaded (a label that trims to "/" first
// becomes " " in the design; "Maj" where the row is major; each deflection
// in the locale's plain number form, standing for its stored value, so that
// a row left alone stores back exactly what it held). The count box gets N
// in the entry form (" 10"), and the rows are stored once. The menu has
// refused a tabulated table of more than 31 rows (TableTooLongMessage); a
// computed scale's rows are not loaded.
ArbitraryOpening OpenArbitraryScale(Design& design, int scale);

// The count box's change, and the store of Preview and Accept: reads the
// count box into its own value, then writes rows 0..N into the design (label
// as typed, deflection parsed from its own box without limits, both shown
// flags "Y", major from the row's pair), the last row index N, and clears
// the deflection and shown flags of the design's rows N+1..30.
ArbitraryView StoreArbitraryTable(Design& design, int scale, ArbitraryFields& fields);

// What Preview or Accept did besides the design.
struct ArbitraryCheck {
    // One message per deflection outside 0..1, in row order; that box now
    // shows "0" or "1".
    std::vector<std::string> messages;
    // Preview: the deflections add up to 0; show "No deflection data" and
    // open no preview (otherwise hide that label). Never set by Accept.
    bool noDeflectionData = false;
    // Preview: open the set-up preview now.
    bool openPreview = false;
    ArbitraryView view;
};

inline constexpr const char* kPreviewBelowZeroMessage =
    "The value for deflection must be 0 minimum to 1.0 maximum";
inline constexpr const char* kPreviewAboveOneMessage =
    "The value for deflection must be 0 minimum to 1.0 maximum.";
inline constexpr const char* kAcceptOutOfRangeMessage =
    "The values for deflection must be 0 minimum to 1.0 maximum";

// Preview: rewrites every deflection box of rows 0..N in the entry form;
// when the deflections add up to 0 it only stores; otherwise it brings each
// deflection into 0..1 with one message per row, stores, and asks for the
// preview.
ArbitraryCheck PreviewArbitraryTable(Design& design, int scale, ArbitraryFields& fields);

// Accept: the same limits with the Accept message (no sum test), then
// MarkSpecialScale and the store. The screen then returns to the scale screen.
ArbitraryCheck AcceptArbitraryTable(Design& design, int scale, ArbitraryFields& fields);

}  // namespace tavix
