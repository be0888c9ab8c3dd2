// The limited entry: a text box whose value is held to the field's limits,
// by the one rule of the screens' boxes (README, "Typing into a box").
//
//  - Every change of the box stores the value its text gives, held to the
//    limits, at once; the box itself is left as the user typed it.
//  - A value held to a limit is written back into the box, as the limit's
//    text, at once when the program (or a spinner) wrote the box, and when
//    the entry is finished (Enter, or the focus moving on) when the user
//    typed it: never at a keystroke, under the user's cursor.
//  - A box that shows the stored value instead (the graphic screen's boxes,
//    the highlight thickness) shows it, in the short number form, when the
//    entry is finished: " 30" for "30k", " 50" for "50".
//
// A screen makes one for each such box, after the box, and calls Store from
// the box's change handler before what else the change does:
//
//     start_ = LimitedEntry(txtStart1, {.low = EntryLimit{-100, "-100"}, .read = ReadPlainEntry},
//                           [this]() -> float& { return Band().HighlightStart; });
//     txtStart1->SetChangeHandler([this] { start_.Store(); DrawDesign(); });
//
// The entry sets the box's entry-finished handler itself.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tavix {

class TextBox;

// A limit of a field, and the text a box held to it is given; a limit
// without a text is not written back at once (a screen that passes the
// value back its own way).
struct EntryLimit {
    float value = 0;
    const char* text = nullptr;
};

// How a box's text is read. `current` is the value the field holds: what a
// text the reading leaves unread keeps.
using EntryReading = float (*)(const std::string& text, float current);

// The number reading of the boxes (ParseNumber: unit prefixes, a decimal
// comma; a text over ten characters leaves the value as it was).
float ReadEntryNumber(const std::string& text, float current);

// What a finished entry writes back into the box.
enum class FinishedShows {
    kLimit,        // the limit's text, when the value typed was held to a limit
    kStoredValue,  // the value stored, in the short number form, when the box shows other
};

// The rule of one field; the fields are written in this order.
struct EntryRule {
    std::optional<EntryLimit> low = {};
    std::optional<EntryLimit> high = {};
    EntryReading read = ReadEntryNumber;
    FinishedShows finished = FinishedShows::kLimit;

    // A text's value within the limits, and the limit it was held to
    // (nullptr when none).
    struct Held {
        float value = 0;
        const EntryLimit* limit = nullptr;
    };
    Held Hold(const std::string& text, float current) const;
};

class LimitedEntry {
  public:
    LimitedEntry() = default;
    // Makes `box` a limited entry of the field `field` gives (asked at each
    // use: the field of the band or scale being edited) and sets the box's
    // entry-finished handler.
    LimitedEntry(TextBox* box, EntryRule rule, std::function<float&()> field);

    // The change: stores the value the box's text gives within the limits
    // and, when the program wrote the box, writes back the limit it was held
    // to. Returns the value stored.
    float Store() const;
    // The entry finished: writes back what the rule shows.
    void Finish() const;

    TextBox* Box() const { return box_; }
    const EntryRule& Rule() const { return rule_; }
    // The field's value now.
    float& Value() const { return field_(); }

  private:
    TextBox* box_ = nullptr;
    EntryRule rule_;
    std::function<float&()> field_;
};

}  // namespace tavix
