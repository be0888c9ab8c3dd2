// Dialogs answered from a script, for tests: each request takes the next
// answer of its queue (a cancel when the queue is empty) and is recorded.
// An answer left in a queue at the end of a test was meant for a dialog that
// never came; Unused() names them, and the screen test fixture fails the
// test on it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace tavix {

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
    std::vector<std::string> messages;
    std::vector<std::string> messageTitles;
    std::vector<std::string> questions;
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
};

}  // namespace tavix
