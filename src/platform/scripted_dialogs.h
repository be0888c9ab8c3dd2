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
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs.h"

namespace tavix {

// The texts a kind of box showed, in order. A text counts as looked at only
// when the test reads that text: an entry (operator[], front, back) or a
// comparison of the whole record, which reads every entry. Its size says how
// many boxes came without reading any of them. A text cleared before the test
// read it stays unseen.
class ShownTexts {
  public:
    void push_back(std::string text) {
        texts_.push_back(std::move(text));
        seen_.push_back(false);
    }
    void clear();

    std::size_t size() const { return texts_.size(); }
    bool empty() const { return texts_.empty(); }
    const std::string& operator[](std::size_t i) const { return Read(i); }
    const std::string& front() const { return Read(0); }
    const std::string& back() const { return Read(texts_.size() - 1); }
    friend bool operator==(const ShownTexts& shown, const std::vector<std::string>& texts) {
        shown.seen_.assign(shown.seen_.size(), true);
        return shown.texts_ == texts;
    }
    // What an assertion prints of the record (without looking).
    friend void PrintTo(const ShownTexts& shown, std::ostream* out);

    // The texts the test has not read, those cleared unread first, without
    // looking.
    std::vector<std::string> Unseen() const;

  private:
    const std::string& Read(std::size_t i) const {
        seen_.at(i) = true;
        return texts_[i];
    }

    std::vector<std::string> texts_;
    mutable std::vector<bool> seen_;
    std::vector<std::string> clearedUnseen_;
};

class ScriptedDialogs : public Dialogs {
  public:
    // Answers of the open and save dialogs; nothing means Cancel.
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    // Answers of the print dialog: a PDF file to print to (a path converts
    // to one), a printer by name (PrintChoice::Printer), or nothing for
    // Cancel.
    struct PrintChoice {
        PrintChoice(std::string pdf) : file(std::move(pdf)) {}
        PrintChoice(const char* pdf) : file(pdf) {}
        static PrintChoice Printer(std::string name) {
            PrintChoice choice("");
            choice.printer = std::move(name);
            return choice;
        }
        std::string file;     // the PDF file, for a printout to a file
        std::string printer;  // the printer, for a printout on paper
    };
    std::deque<std::optional<PrintChoice>> printAnswers;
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
