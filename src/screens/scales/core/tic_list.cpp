/*
 * Lists and edits the ticmark rows of every scale. BuildTicList turns each row into a fixed-column
 * text and keeps a parallel TicRowRef for it. ChoiceOf, SetTicShown and SetLabelShown read or
 * write the print flags of one ref. Each of them picks the computed or the tabulated table by the
 * scale's IsTabulated, so a ref keeps its meaning only while its scale keeps its kind.
 */
#include "screens/scales/core/tic_list.h"

#include <algorithm>

#include "model/numbers.h"
#include "render/geometry.h"

namespace tavix {

namespace {

// Pads with blanks only. A text already at or past the length is left as it is, so a long field
// pushes the later columns to the right.
void PadTo(std::string& text, std::size_t length) {
    if (text.size() < length) text.append(length - text.size(), ' ');
}

// Guards the table indexing of the three accessors below. A ref that fails makes ChoiceOf return
// its defaults and the setters do nothing.
bool Valid(TicRowRef ref) {
    return ref.scale >= 1 && ref.scale <= kUsedScales && ValidRow(ref.row);
}

}  // namespace

std::string TicListRow(int scale, int row, const std::string& ticFlag, const std::string& labelFlag,
                       const std::string& label) {
    // Example: scale 2, row 15, flags "Y" and " N", label " 20 " gives "Scale 2" padded to 12,
    // "15" padded to 21, "Y" padded to 30, "N" padded to 39, then "20". The ticmark flag is the
    // only field not trimmed.
    std::string text = "Scale " + std::to_string(scale);
    PadTo(text, 12);
    text += std::to_string(row);
    PadTo(text, 21);
    text += ticFlag;
    PadTo(text, 30);
    text += Trimmed(labelFlag);
    PadTo(text, 39);
    text += Trimmed(label);
    return text;
}

int LastListedRow(const ScaleSpec& scale) {
    // The rows the drawings visit: a table emptied of every row lists none.
    return LastRowInStorage(scale.IsTabulated() ? scale.TabulatedNumberOfTicmarks
                                                : scale.NumberOfTicmarks);
}

TicList BuildTicList(const Design& design) {
    TicList list;
    // A NumberOfScales above kUsedScales lists only kUsedScales scales, and zero or a negative
    // count lists none.
    const int scales = std::clamp<int>(design.NumberOfScales, 0, kUsedScales);
    for (int s = 1; s <= scales; ++s) {
        const ScaleSpec& scale = design.scales[s];
        const int last = LastListedRow(scale);
        // When the last row is -1 the loop never runs, so that scale adds no rows.
        for (int t = 0; t <= last; ++t) {
            if (scale.IsTabulated()) {
                const TabulatedTic& row = design.TabulatedTics[s][t];
                list.rows.push_back(TicListRow(s, t, row.TabulatedTicShown, row.TabulatedLabelShown,
                                               row.TabulatedLabel));
            } else {
                const ComputedTic& row = design.ComputedTics[s][t];
                list.rows.push_back(TicListRow(s, t, row.TicShown, row.LabelShown, row.TicLabel));
            }
            // Each ref is pushed in step with its row, so index i of rows and of refs always stand
            // for the same ticmark row.
            list.refs.push_back({s, t});
        }
    }
    return list;
}

TicRowChoice ChoiceOf(const Design& design, TicRowRef ref) {
    TicRowChoice choice;
    if (!Valid(ref)) return choice;
    if (design.scales[ref.scale].IsTabulated()) {
        const TabulatedTic& row = design.TabulatedTics[ref.scale][ref.row];
        // A tabulated row shows only on an exact kYes, so a blank or any other flag counts as
        // hidden.
        choice.ticShown = row.TabulatedTicShown == kYes;
        choice.labelShown = row.TabulatedLabelShown == kYes;
        choice.label = Trimmed(row.TabulatedLabel);
    } else {
        const ComputedTic& row = design.ComputedTics[ref.scale][ref.row];
        // A computed row shows unless it is flagged exactly kNo, so a blank flag counts as shown.
        choice.ticShown = row.TicShown != kNo;
        choice.labelShown = row.LabelShown != kNo;
        choice.label = Trimmed(row.TicLabel);
    }
    return choice;
}

void SetTicShown(Design& design, TicRowRef ref, bool shown) {
    if (!Valid(ref)) return;
    // The flag is written in the table of the scale's current kind; the other table's row is left
    // untouched.
    const std::string& flag = shown ? kYes : kNo;
    if (design.scales[ref.scale].IsTabulated()) {
        design.TabulatedTics[ref.scale][ref.row].TabulatedTicShown = flag;
    } else {
        design.ComputedTics[ref.scale][ref.row].TicShown = flag;
    }
}

void SetLabelShown(Design& design, TicRowRef ref, bool shown) {
    if (!Valid(ref)) return;
    const std::string& flag = shown ? kYes : kNo;
    if (design.scales[ref.scale].IsTabulated()) {
        design.TabulatedTics[ref.scale][ref.row].TabulatedLabelShown = flag;
    } else {
        design.ComputedTics[ref.scale][ref.row].LabelShown = flag;
    }
}

}  // namespace tavix
