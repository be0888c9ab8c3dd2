// Dialogs answered from a script, for tests: each request takes the next
// answer of its queue (a cancel when the queue is empty) and is recorded.
// An answer left in a queue at the end of a test was meant for a dialog that
// never came; Unused() names them. A message or question that the test never
// looked at was not expected; Unexpected() names them. The screen test
// fixture fails the test on either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace tavix {

// The texts a kind of box showed, in order, read like a vector. Reading it
// (its size, an entry, a walk over it, a comparison) counts as looking at
// every text recorded so far; what came after the last look was not seen.
class ShownTexts {
  public:
    using value_type = std::string;
    using size_type = std::size_t;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    void push_back(std::string text) { texts_.push_back(std::move(text)); }
    void clear() {
        texts_.clear();
        seen_ = 0;
    }

    std::size_t size() const { return Look().size(); }
    bool empty() const { return Look().empty(); }
    const std::string& operator[](std::size_t i) const { return Look()[i]; }
    const std::string& front() const { return Look().front(); }
    const std::string& back() const { return Look().back(); }
    const_iterator begin() const { return Look().begin(); }
    const_iterator end() const { return Look().end(); }
    friend bool operator==(const ShownTexts& shown, const std::vector<std::string>& texts) {
        return shown.Look() == texts;
    }

    // Counts everything recorded so far as seen, without a test's look.
    void MarkSeen() { seen_ = texts_.size(); }
    // The texts recorded after the last look, without looking.
    std::vector<std::string> Unseen() const {
        return std::vector<std::string>(texts_.begin() + static_cast<std::ptrdiff_t>(seen_),
                                        texts_.end());
    }

  private:
    const std::vector<std::string>& Look() const {
        seen_ = texts_.size();
        return texts_;
    }

    std::vector<std::string> texts_;
    mutable std::size_t seen_ = 0;
};

class ScriptedDialogs : public Dialogs {
  public:
    // Answers of the open and save dialogs; nothing means Cancel.
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    // Answers of the print dialog: a PDF file to print to, or nothing for
    // Cancel.
    std::deque<std::optional<std::string>> printAnswers;
    // Answers of the colour and font dialogs: the choice, or nothing for
    // Cancel (which returns the request's preset).
    std::deque<std::optional<std::int32_t>> colourAnswers;
    std::deque<std::optional<std::string>> fontAnswers;
    // Answers of the Yes/No questions: true for Yes; an empty queue says No.
    std::deque<bool> askAnswers;

    std::vector<FileRequest> openRequests;
    std::vector<FileRequest> saveRequests;
    int printRequests = 0;
    std::vector<ColourRequest> colourRequests;
    std::vector<FontRequest> fontRequests;
    ShownTexts messages;
    std::vector<std::string> messageTitles;
    // A question answered from askAnswers was expected; one answered No for
    // want of an answer counts as seen only once the test looks.
    ShownTexts questions;
    int beeps = 0;
    // Runs while a message box is "open" (after it is recorded, before it
    // returns): what the user's events could do meanwhile.
    std::function<void(const std::string& text)> whileMessageOpen;

    std::optional<std::string> OpenFile(const FileRequest& request) override;
    std::optional<std::string> SaveFile(const FileRequest& request) override;
    bool ChoosePrinter(QPrinter& printer) override;
    ColourAnswer ChooseColour(const ColourRequest& request) override;
    FontAnswer ChooseFont(const FontRequest& request) override;
    void Message(const std::string& text, const std::string& title = {}) override;
    bool Ask(const std::string& text, const std::string& title = {}) override;
    void Beep() override { ++beeps; }

    // The answers no dialog took, as "2 open answers, 1 colour answer"; empty
    // when every answer was used.
    std::string Unused() const;
    // Forgets the answers not taken.
    void DropUnused();
    // The messages and questions shown after the test last looked at them,
    // as "message \"...\"; question \"...\""; empty when there are none.
    std::string Unexpected() const;
};

}  // namespace tavix
