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

EntryRule::Held EntryRule::Hold(const std::string& text, float current) const {
    Held held{read(text, current), nullptr};
    if (high && held.value > high->value) held = {high->value, &*high};
    if (low && held.value < low->value) held = {low->value, &*low};
    return held;
}

LimitedEntry::LimitedEntry(TextBox* box, EntryRule rule, std::function<float&()> field)
    : box_(box), rule_(std::move(rule)), field_(std::move(field)) {
    // The handler keeps its own copy: the entry may be copied or moved.
    box_->SetEntryFinishedHandler([entry = *this] { entry.Finish(); });
}

float LimitedEntry::Store() const {
    float& value = field_();
    const EntryRule::Held held = rule_.Hold(box_->Text(), value);
    value = held.value;
    // While the user types, the limit waits for the finished entry.
    if (held.limit != nullptr && held.limit->text != nullptr && box_->ChangedByProgram()) {
        box_->SetText(held.limit->text);
    }
    return held.value;
}

void LimitedEntry::Finish() const {
    if (rule_.finished == FinishedShows::kStoredValue) {
        const std::string shown = NumberFieldText(field_());
        if (box_->Text() != shown) box_->SetText(shown);
        return;
    }
    const EntryRule::Held held = rule_.Hold(box_->Text(), field_());
    if (held.limit != nullptr && held.limit->text != nullptr) box_->SetText(held.limit->text);
}

}  // namespace tavix
