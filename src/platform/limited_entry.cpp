#include "platform/limited_entry.h"

#include <utility>

#include "model/numbers.h"
#include "platform/controls.h"

namespace tavix {

float ReadEntryNumber(const std::string& text, float current) {
    std::string parsed = text;
    ParseNumber(parsed, current);
    return current;
}

float ReadEntryCount(const std::string& text, float current) {
    // The current value is a count's: whole and within its range.
    auto count = static_cast<std::int16_t>(current);
    std::string parsed = text;
    ParseNumber(parsed, count);
    return static_cast<float>(count);
}

EntryRule::Held EntryRule::Hold(const std::string& text, float current) const {
    Held held{read(text, current), nullptr};
    if (high && held.value > high->value) held = {high->value, &*high};
    if (low && held.value < low->value) held = {low->value, &*low};
    return held;
}

template <typename Field>
LimitedEntryOf<Field>::LimitedEntryOf(TextBox* box, EntryRule rule, std::function<Field&()> field)
    : LimitedEntryOf(box, EntryRuleOf([rule = std::move(rule)] { return rule; }),
                     std::move(field)) {}

template <typename Field>
LimitedEntryOf<Field>::LimitedEntryOf(TextBox* box, EntryRuleOf rule, std::function<Field&()> field)
    : box_(box), rule_(std::move(rule)), field_(std::move(field)) {
    // The handler keeps its own copy: the entry may be copied or moved.
    box_->SetEntryFinishedHandler([entry = *this] { entry.Finish(); });
}

template <typename Field>
float LimitedEntryOf<Field>::Store() const {
    Field& value = field_();
    const EntryRule rule = rule_();
    const EntryRule::Held held = rule.Hold(box_->Text(), static_cast<float>(value));
    // A count's reading and limits are whole numbers within its range.
    value = static_cast<Field>(held.value);
    // While the user types, the limit waits for the finished entry.
    if (held.limit != nullptr && held.limit->text != nullptr && box_->ChangedByProgram()) {
        box_->SetText(held.limit->text);
    }
    return held.value;
}

template <typename Field>
void LimitedEntryOf<Field>::Finish() const {
    const EntryRule rule = rule_();
    if (rule.finished == FinishedShows::kStoredValue) {
        const std::string shown = NumberFieldText(static_cast<float>(field_()));
        if (box_->Text() != shown) box_->SetText(shown);
        return;
    }
    const EntryRule::Held held = rule.Hold(box_->Text(), static_cast<float>(field_()));
    if (held.limit != nullptr && held.limit->text != nullptr) box_->SetText(held.limit->text);
}

template class LimitedEntryOf<float>;
template class LimitedEntryOf<std::int16_t>;

}  // namespace tavix
