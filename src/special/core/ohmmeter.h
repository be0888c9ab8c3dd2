// The ohmmeter scale: a list of up to 30 resistances (rows 0..29), each at
// the deflection the ohmmeter law gives it for a midscale resistance, stored
// as the scale's table by Preview and Accept.
//
// OhmmeterScreen is the whole state of the set-up screen below its widgets:
// the scale type, the two entry boxes, the computed result, which controls
// are enabled (the order of entry), and the list. The screen shows it after
// every call: it copies the entry boxes into `midscale.text` and
// `resistance.text` before a call and writes them back after it with their
// change handlers blocked (a call that empties a box has already done what
// that box's change does).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/design.h"
#include "special/core/entry.h"
#include "special/core/setup.h"

namespace tavix {

// The list's last row index: 30 rows, 0..29.
inline constexpr int kOhmLastListRow = 29;

enum class OhmScaleType {
    kNone,                  // neither option chosen (the screen opens so)
    kZeroOhmsAtFullScale,   // Option1: d = Rm / (R + Rm)
    kZeroAtZeroDeflection,  // Option2: d = R / (R + Rm)
};

// One row of the list.
struct OhmRow {
    std::string tic;         // its number as shown; rows keep it when others are deleted
    std::string deflection;  // the deflection as shown
    float value = 0;         // the deflection the row stores
    bool major = false;      // "Maj" chosen, else "Min"
    std::string label;       // the label box

    bool operator==(const OhmRow&) const = default;
};

struct OhmmeterScreen {
    OhmScaleType type = OhmScaleType::kNone;
    // The scale-type frame and its options are tinted &HFFFFEE (after a
    // computation without a type) until an option is chosen.
    bool typeTinted = false;
    NumberEntry midscale;        // txtEnterMidscale: Rm
    NumberEntry resistance;      // txtEnterResistance: R
    std::string deflectionText;  // the last computed deflection as listed
    float deflection = 0;        // and its value
    std::string resultCaption;   // lblResultingDeflection

    // The order of entry, kept by enabling.
    bool resistanceEnabled =
        false;                    // lblEnterResistance, txtEnterResistance, lblResultingDeflection
    bool computeEnabled = false;  // cmdComputeDeflection
    bool addEnabled = false;      // cmdAddToList and cmdIgnoreEntry
    bool acceptEnabled = false;   // cmdAccept

    std::vector<OhmRow> rows;  // the list, rows 0..LastListRow()
    int LastListRow() const { return static_cast<int>(rows.size()) - 1; }
};

inline constexpr const char* kOhmNoTypeMessage =
    "We can't compute deflection because no scale type has been chosen";
inline constexpr const char* kOhmZeroMidscaleMessage =
    "The midscale resistance must not be 0. Enter the resistance that puts the pointer at half "
    "scale.";
inline constexpr const char* kOhmMinusMidscaleMessage =
    "The resistance must not be minus the midscale resistance: its deflection would be infinite.";
inline constexpr const char* kOhmListFullMessage = "Only 29 ticmarks are allowed in this routine";
inline constexpr const char* kOhmDeleteLastMessage =
    "With 29 items please do not delete the last item.";

// The screen's opening, after the backup: the scale's exponent becomes 1 and
// the list holds the scale's stored rows 0..N, whatever kind the scale is (a
// stored label that trims to "/" first becomes " " in the design; each row's
// deflection is shown in the locale's plain number form and stores back its
// own stored value). The menu has refused a tabulated scale's table of more
// than 30 rows (TableTooLongMessage); the rows of a computed scale that the
// list cannot hold whole are not its table, and the list opens empty
// (ScreenHoldsStoredTable). Only the midscale box is enabled.
OhmmeterScreen OpenOhmmeterScale(Design& design, int scale);

// The ohmmeter law, each step in single precision: R / Rm, plus 1, its
// reciprocal, and for "Zero at zero deflection" that taken from 1. The caller
// has made sure that Rm is not 0 and that R / Rm + 1 is not 0.
float OhmmeterLaw(OhmScaleType type, float midscale, float resistance);

// Choosing either scale type: the tint goes.
void ChooseOhmScaleType(OhmmeterScreen& screen, OhmScaleType type);

// The midscale box changed: the resistance box and the result are enabled.
void OhmMidscaleChanged(OhmmeterScreen& screen);

// The resistance box changed: the result is emptied, "Compute deflection"
// enabled, "Add to list" and "Ignore" disabled.
void OhmResistanceChanged(OhmmeterScreen& screen);

// "Compute deflection": reads both boxes into their own values and applies
// the law; the result caption becomes "Deflection:  " and the deflection in
// the short number form, and "Add to list" and "Ignore" are enabled. Without
// a scale type the frame is tinted; with a midscale resistance of 0 (an
// empty box too) or a resistance of minus the midscale one the law has no
// value. Each of these returns its message and changes nothing else.
std::optional<std::string> ComputeOhmDeflection(OhmmeterScreen& screen);

// "Add to list": a new last row with the number, the deflection as shown
// and, as its label, the resistance exactly as typed ("4.7k"). The row
// stores the shown deflection read back (0.66667 for 2/3). Then the
// resistance box is emptied, the three entry buttons disabled and Accept
// enabled. Refused with a message when the list is full or the resistance
// text could not be kept as a label; nothing happens while "Add to list" is
// disabled.
std::optional<std::string> AddOhmRow(OhmmeterScreen& screen);

// The entry's "Ignore": the resistance box and the result are emptied.
void IgnoreOhmEntry(OhmmeterScreen& screen);

// A click on row k's number: the row leaves the list and the rows below move
// up with their numbers, deflections, choices and labels. Refused for row 29
// and above with a message; a row number beyond the list does nothing.
std::optional<std::string> DeleteOhmRow(OhmmeterScreen& screen, int k);

// Preview and Accept: MarkSpecialScale, then the list becomes the scale's
// table: last row index LastListRow (-1 for an empty list), every row with
// its ticmark and label shown, its stored deflection, its major choice and
// its label (" " for an empty one). Rows beyond the list keep what they held,
// except that an empty list also hides row 0, since the design file always
// keeps a row 0 and would otherwise bring that row back. Accept becomes
// enabled.
void StoreOhmList(Design& design, int scale, OhmmeterScreen& screen);

// Where the list's headings and rows stand: headings at y 500, rows at
// y = 270 i + 820, 240 high. Major and minor are placed inside their frame.
struct OhmRowPlaces {
    LayoutPlace tic, deflection, frame, major, minor, label;
};
struct OhmLayout {
    LayoutPlace ticHeading, deflectionHeading, majorMinorHeading, labelHeading;
    std::vector<OhmRowPlaces> rows;  // rows 0..lastListRow, all shown
};
OhmLayout LayoutOhmRows(int lastListRow);

}  // namespace tavix
