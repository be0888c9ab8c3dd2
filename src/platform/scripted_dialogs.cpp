#include "platform/scripted_dialogs.h"

#include <QPrinter>

#include "platform/controls.h"

namespace tavix {

namespace {
std::optional<std::string> Next(std::deque<std::optional<std::string>>& answers) {
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}
}  // namespace

std::optional<std::string> ScriptedDialogs::OpenFile(const FileRequest& request) {
    openRequests.push_back(request);
    return Next(openAnswers);
}

std::optional<std::string> ScriptedDialogs::SaveFile(const FileRequest& request) {
    saveRequests.push_back(request);
    return Next(saveAnswers);
}

bool ScriptedDialogs::ChoosePrinter(QPrinter& printer) {
    ++printRequests;
    const std::optional<std::string> file = Next(printAnswers);
    if (!file) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ToQString(*file));
    return true;
}

void ScriptedDialogs::Message(const std::string& text, const std::string& title) {
    messages.push_back(text);
    messageTitles.push_back(title);
}

}  // namespace tavix
