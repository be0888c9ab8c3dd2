// Dialogs answered from a script, for tests: each request takes the next
// answer of its queue (a cancel when the queue is empty) and is recorded.
#pragma once

#include <deque>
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

    std::vector<FileRequest> openRequests;
    std::vector<FileRequest> saveRequests;
    int printRequests = 0;
    std::vector<std::string> messages;
    std::vector<std::string> messageTitles;
    int beeps = 0;

    std::optional<std::string> OpenFile(const FileRequest& request) override;
    std::optional<std::string> SaveFile(const FileRequest& request) override;
    bool ChoosePrinter(QPrinter& printer) override;
    void Message(const std::string& text, const std::string& title = {}) override;
    void Beep() override { ++beeps; }
};

}  // namespace tavix
