// What the special-scale set-up screens share below their widgets: the number
// entry of a box with its own value, the check of a typed label, and the
// numeric value at the start of a label.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tavix {

// One number box of a set-up screen and the value that is its own.
//
// The screen keeps one NumberEntry beside each number box: before it calls a
// set-up function it copies the box's text into `text`, and afterwards it
// writes `text` back into the box (a function that rewrites a box changes
// `text`). Every box parses into its own value, so a text that ParseNumber
// leaves unread (more than ten characters) keeps that box's last value, never
// a value left over from another box.
//
// A text that the program itself wrote from a value (Show) stands for exactly
// that value as long as the user leaves it alone: a stored deflection loaded
// into a box keeps its bits, even where seven digits cannot name them.
class NumberEntry {
  public:
    NumberEntry() = default;
    // A box holding `text` at opening, with `value` as its value before the
    // first reading (what the box gives when that text cannot be read).
    explicit NumberEntry(std::string initialText, float value = 0)
        : text(std::move(initialText)), value_(value) {}

    // The box's text as the user sees it.
    std::string text;

    // Reads the text into the entry's value and returns it: the value it was
    // written from when the program wrote the text and it is unchanged,
    // otherwise ParseNumber of the text (the value stays as it was when the
    // text is too long to be read).
    float Read();

    // The program writes `value` into the box as `shown`.
    void Show(float value, std::string shown);

    // The value as last read or shown.
    float Value() const { return value_; }

  private:
    float value_ = 0;
    std::string shown_;
    bool showing_ = false;
};

// The linearity exponent of the dB, VSWR and S-meter screens, brought into
// -4..4 silently.
float SpecialExponentRule(float parsed);

// A label typed by the user that the design file could not keep: a "\"
// separates the fields of a table row in the file, and a line break would end
// the row. Returns the message to show, or nothing when the label is fine.
// The screen calls it whenever a label box changes, and on a refusal shows
// the message and puts the box's previous text back.
std::optional<std::string> RefusedLabelMessage(std::string_view label);

inline constexpr const char* kBackslashLabelMessage =
    "A label cannot contain the character \"\\\": the design file uses it to separate the "
    "fields of a table row.";
inline constexpr const char* kLineBreakLabelMessage = "A label cannot contain a line break.";

// The number a text begins with, as a plain decimal conversion reads it:
// leading blanks skipped, then an optional sign, digits with one point ("."
// only) and an optional exponent ("E" or "e" with its digits). A text that
// does not begin with a number gives 0 ("+3" gives 3, " 1.5x" 1.5, "S9" 0).
// Values beyond the float range are held at its limits.
float LabelValue(std::string_view text);

}  // namespace tavix
