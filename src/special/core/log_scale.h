// The logarithmic scale: ticmarks at 1, 1.5, 2, 3, ... 9 times each power of
// ten between a starting and an ending number, each at its share of the
// logarithmic range; at most 33 generated rows (0..32).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/design.h"
#include "special/core/entry.h"
#include "special/core/setup.h"

namespace tavix {

// The list has rows 0..33; a generated table reaches row 32 at most.
inline constexpr int kLogLastListRow = 33;
inline constexpr int kLogLastGeneratedRow = 32;

// The three option pairs of a list row (true where Yes, Yes, Maj is chosen).
// They live on the screen and are never reset by it.
struct LogRowChoice {
    bool printLabel = true;
    bool printTic = true;
    bool major = false;

    bool operator==(const LogRowChoice&) const = default;
};

// What the screen's two boxes and its rows' options hold. Both numbers are 0
// before they are first read; row 0 opens on "Maj".
struct LogFields {
    NumberEntry start{"1"};
    NumberEntry end{"10"};
    std::array<LogRowChoice, kLogLastListRow + 1> rows{};

    LogFields() { rows[0].major = true; }
};

// The starting number: above 1e8 it becomes 1e8, below 0.0001 it becomes
// 0.0001.
float LogStartRule(float parsed);
// The ending number: above 1e9 it becomes 1e9, below 0.01 it becomes 0.01,
// and then at least ten times the starting number.
float LogEndRule(float parsed, float start);

inline constexpr const char* kLogTooManyMessage =
    "Only 32 ticmarks are allowed in this routine.\r\n"
    "\r\n"
    "The current starting and ending values would need more than that.\r\n"
    "\r\n"
    "Increase the starting value or decrease the ending value\r\n"
    "to reduce the number of ticmarks.";

// The captions of a list row.
struct LogRowView {
    std::string tic;         // " 0", " 1", ...
    std::string deflection;  // FormatEngineering of the deflection
    std::string value;       // the label

    bool operator==(const LogRowView&) const = default;
};

struct LogGeneration {
    // False when the range needs more than 33 rows: the message is to be
    // shown and the table, its last row index and the scale's mark stay as
    // they were (the list keeps its captions and choices).
    bool generated = false;
    std::string message;
    int lastRow = 0;  // N of the new table
    float start = 0;  // the limited numbers it was made from
    float end = 0;
    std::array<LogRowView, kLogLastListRow + 1> rows{};  // captions of rows 0..N
};

// Reads the two boxes into their own values (their texts are not
// rewritten), limits them, and generates the series: the decade starts at
// 0.001 and is multiplied by ten in single precision; a value above the
// ending number times 1.0001 ends it, and each value from the starting
// number on becomes a row labelled FormatEngineering(value). Each row's
// deflection is (ln v - ln start) / (ln end - ln start), v being its label
// read back and each logarithm held in single precision. Rows 0 and N of the
// list are made major. Writes the labels, deflections and last row index of
// scale `scale`; nothing else of the design.
LogGeneration GenerateLogTable(Design& design, int scale, LogFields& fields);

// What the screen opens with on `scale`.
struct LogOpening {
    LogFields fields;
    int lastRow = -1;  // the list shows rows 0..lastRow; -1: the list is hidden
    std::array<LogRowView, kLogLastListRow + 1> rows{};  // captions of rows 0..lastRow
};

// The screen's opening. On a tabulated scale the list holds the scale's
// stored table (the menu has refused one of more than 34 rows): rows 0..N
// with their number, their deflection in the short number form and their
// label, and each row's three choices on where its flag is "Y", as the
// drawings show it, so that Preview and Accept store the table unchanged.
// The two boxes then hold the labels of rows 0 and N when both are numbers
// above 0, so that "See data" makes the same series again. Any other scale
// opens on the boxes "1" and "10", the rows' first choices and no list.
// Nothing of the design changes.
LogOpening OpenLogScale(const Design& design, int scale);

// "See data": GenerateLogTable, and when it made a table, MarkSpecialScale.
// The screen then lays out the rows of the design's last row index
// (LayoutLogRows).
LogGeneration SeeLogData(Design& design, int scale, LogFields& fields);

// Preview and Accept: MarkSpecialScale, then the choices of rows 0..N go into
// the table's shown and major flags (N the table's last row index; the menu
// has refused a tabulated scale's table of more than 34 rows). Before any
// "See data" on a computed scale that is the table it still holds in memory,
// when the list can hold that table whole; a longer one (left by another
// kind of scale that was reverted) is no table of this screen: nothing is
// marked or changed, and false is returned.
bool StoreLogChoices(Design& design, int scale, const LogFields& fields);

// Where the list's rows stand: row i at y = 180 i + 800, 180 high
// (below the column headings, which end at 800); rows 0..N
// shown and the others hidden.
struct LogRowPlaces {
    bool shown = false;
    LayoutPlace tic, deflection, value, printLabel, printTic, majorMinor;
};
struct LogLayout {
    std::array<LogRowPlaces, kLogLastListRow + 1> rows{};
};
LogLayout LayoutLogRows(int lastRow);

}  // namespace tavix
