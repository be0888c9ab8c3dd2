// The ticmark list of the ticmark and label selection screen: one row of
// fixed columns for each ticmark row of each scale, and the print choices of
// a row, read and written by the scale's kind. Plain C++: no Qt.
#pragma once

#include <string>
#include <vector>

#include "model/design.h"

namespace tavix {

// A list row: "Scale " and the scale number from column 1, the row number
// from column 13, the ticmark flag as stored from column 22, the label flag
// (trimmed) from column 31 and the label (trimmed) from column 40; blanks
// fill the columns up to the next field, and the row ends with the label.
std::string TicListRow(int scale, int row, const std::string& ticFlag, const std::string& labelFlag,
                       const std::string& label);

// The ticmark row a list row stands for.
struct TicRowRef {
    int scale = 0;
    int row = 0;
};

// The last row index of a scale by its kind: NumberOfTicmarks of a computed
// scale, TabulatedNumberOfTicmarks of a tabulated one, held to the table;
// -1 (no row) for a negative index, such as a table emptied of every row.
int LastListedRow(const ScaleSpec& scale);

// The whole list: every row 0 to the last of every scale 1 to NumberOfScales
// (at most ten), in order of scale, then of row, with the rows they stand for.
struct TicList {
    std::vector<std::string> rows;
    std::vector<TicRowRef> refs;
};
TicList BuildTicList(const Design& design);

// What the edit row shows of a ticmark row: whether the ticmark and the
// label are drawn (a computed scale draws every one not flagged "N", a
// tabulated scale only those flagged "Y"), and the label text, trimmed
// (empty when the row has none).
struct TicRowChoice {
    bool ticShown = true;
    bool labelShown = true;
    std::string label;
};
TicRowChoice ChoiceOf(const Design& design, TicRowRef ref);

// Writes a print choice of a row into the scale's table of its kind.
void SetTicShown(Design& design, TicRowRef ref, bool shown);
void SetLabelShown(Design& design, TicRowRef ref, bool shown);

}  // namespace tavix
