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
//    the highlight thickness, the preview's aspect ratio) shows it, in the
//    short number form, when the entry is finished: " 30" for "30k", " 50"
//    for "50".
//
// A screen makes one for each such box, after the box, and calls Store from
// the box's change handler before what else the change does:
//
//     start_ = LimitedEntry(txtStart1, {.low = EntryLimit{-100, "-100"}, .read = ReadPlainEntry},
//                           [this]() -> float& { return Band().HighlightStart; });
//     txtStart1->SetChangeHandler([this] { start_.Store(); DrawDesign(); });
//
// The entry sets the box's entry-finished handler itself; a screen that does
// more when the entry is finished sets its own, which calls Finish first.
// Limits that follow other fields (the mirror's ceiling between the bearing
// and the plate's top) come from a rule the entry asks for at each use, as
// it asks for the field.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tavix {

class TextBox;

// A limit of a field, and the text a box held to it is given; a limit
// without a text is never written back (a screen that passes the value back
// its own way, or a box that keeps what it was given).
struct EntryLimit {
    float value = 0;
    const char* text = nullptr;
};

// How a box's text is read. `current` is the value the field holds: what a
// text the reading leaves unread keeps. A reading may look at other fields
// (a scale's ticmark start is read below the scale's end).
using EntryReading = std::function<float(const std::string& text, float current)>;

// The number reading of the boxes (ParseNumber: unit prefixes, a decimal
// comma; a text over ten characters leaves the value as it was).
float ReadEntryNumber(const std::string& text, float current);
// The same reading for a count (ParseNumber into a 16-bit whole number:
// halves go to the even one, a number beyond its range gives 1).
float ReadEntryCount(const std::string& text, float current);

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
    // (nullptr when none). Where the limits cross, the low one holds.
    struct Held {
        float value = 0;
        const EntryLimit* limit = nullptr;
    };
    Held Hold(const std::string& text, float current) const;
};

// The rule of a field whose limits follow other fields, asked at each use.
using EntryRuleOf = std::function<EntryRule()>;

// A limited entry of a field of type Field: a float of the design
// (LimitedEntry), or a count (LimitedCount), whose rule reads whole numbers
// (ReadEntryCount) and holds them to whole limits.
template <typename Field>
class LimitedEntryOf {
  public:
    LimitedEntryOf() = default;
    // Makes `box` a limited entry of the field `field` gives (asked at each
    // use: the field of the band or scale being edited) and sets the box's
    // entry-finished handler.
    LimitedEntryOf(TextBox* box, EntryRule rule, std::function<Field&()> field);
    LimitedEntryOf(TextBox* box, EntryRuleOf rule, std::function<Field&()> field);

    // The change: stores the value the box's text gives within the limits
    // and, when the program wrote the box, writes back the limit it was held
    // to. Returns the value stored.
    float Store() const;
    // The entry finished: writes back what the rule shows.
    void Finish() const;

    TextBox* Box() const { return box_; }
    // The rule now.
    EntryRule Rule() const { return rule_(); }
    // The field's value now.
    Field& Value() const { return field_(); }

  private:
    TextBox* box_ = nullptr;
    EntryRuleOf rule_;
    std::function<Field&()> field_;
};

extern template class LimitedEntryOf<float>;
extern template class LimitedEntryOf<std::int16_t>;

using LimitedEntry = LimitedEntryOf<float>;
using LimitedCount = LimitedEntryOf<std::int16_t>;

}  // namespace tavix
