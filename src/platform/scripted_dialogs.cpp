/*
 * Each dialog call records its request and then takes the front of its answer queue through Next,
 * so a scripted Cancel and an empty queue both come back as Cancel. ShownTexts keeps a seen flag
 * beside each text and keeps the unread ones across clear. This is how Unexpected can report the
 * messages and questions a test never read, while Unused counts the answers no dialog took.
 */
#include "platform/scripted_dialogs.h"

#include <QPrinter>

#include <ostream>
#include <string>
#include <utility>

#include "platform/controls.h"

namespace tavix {

namespace {
// Gives nullopt when the queue is empty and also when its front entry is nullopt; an entry is
// popped only when there is one.
template <class Answer>
std::optional<Answer> Next(std::deque<std::optional<Answer>>& answers) {
    if (answers.empty()) return std::nullopt;
    std::optional<Answer> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

// Skips zero counts and joins the rest with commas; n = 2 and "open" give "2 open answers", n = 1
// gives "1 open answer".
void Count(std::string& out, std::size_t n, const char* what) {
    if (n == 0) return;
    if (!out.empty()) out += ", ";
    out += std::to_string(n) + " " + what + (n == 1 ? " answer" : " answers");
}
}  // namespace

void ShownTexts::clear() {
    // Unseen must be taken before texts_ and seen_ are emptied, or the unread texts would be lost;
    // it already includes earlier cleared texts, so they add up.
    clearedUnseen_ = Unseen();
    texts_.clear();
    seen_.clear();
}

std::vector<std::string> ShownTexts::Unseen() const {
    std::vector<std::string> unseen = clearedUnseen_;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (!seen_[i]) unseen.push_back(texts_[i]);
    }
    return unseen;
}

// Reads texts_ directly rather than through Read, so printing marks nothing seen; two texts print
// as { "a", "b" } and none as "{ }".
void PrintTo(const ShownTexts& shown, std::ostream* out) {
    *out << "{";
    for (std::size_t i = 0; i < shown.texts_.size(); ++i) {
        *out << (i == 0 ? " \"" : ", \"") << shown.texts_[i] << "\"";
    }
    *out << " }";
}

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
    const std::optional<PrintChoice> choice = Next(printAnswers);
    if (!choice) return false;
    // A named printer takes precedence over the file; otherwise the printout goes to a PDF at
    // choice->file.
    if (!choice->printer.empty()) {
        // As the dialog leaves a printer chosen in its list: no file.
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setOutputFileName(QString());
        printer.setPrinterName(ToQString(choice->printer));
        return true;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ToQString(choice->file));
    return true;
}

ColourAnswer ScriptedDialogs::ChooseColour(const ColourRequest& request) {
    colourRequests.push_back(request);
    const std::optional<std::int32_t> colour = Next(colourAnswers);
    // Cancel, whether scripted or from an empty queue, hands back the request's preset with the
    // flag set.
    if (!colour) return {request.preset, true};
    return {*colour, false};
}

FontAnswer ScriptedDialogs::ChooseFont(const FontRequest& request) {
    fontRequests.push_back(request);
    std::optional<std::string> name = Next(fontAnswers);
    if (!name) return {request.preset, true};
    return {std::move(*name), false};
}

void ScriptedDialogs::Message(const std::string& text, const std::string& title) {
    messages.push_back(text);
    messageTitles.push_back(title);
    if (whileMessageOpen) whileMessageOpen(text);
}

bool ScriptedDialogs::Ask(const std::string& text, const std::string& /*title*/) {
    questions.push_back(text);
    // With no answer left the question is answered No and stays unseen until the test reads it.
    if (askAnswers.empty()) return false;
    // A scripted answer shows this question was expected.
    (void)questions.back();
    const bool yes = askAnswers.front();
    askAnswers.pop_front();
    return yes;
}

std::string ScriptedDialogs::Unused() const {
    std::string out;
    Count(out, openAnswers.size(), "open");
    Count(out, saveAnswers.size(), "save");
    Count(out, printAnswers.size(), "print");
    Count(out, colourAnswers.size(), "colour");
    Count(out, fontAnswers.size(), "font");
    Count(out, askAnswers.size(), "question");
    return out;
}

std::string ScriptedDialogs::Unexpected() const {
    std::string out;
    // Messages come before questions, and within each kind the texts cleared unread come first.
    for (const auto& [kind, texts] :
         {std::pair{"message", messages.Unseen()}, std::pair{"question", questions.Unseen()}}) {
        for (const std::string& text : texts) {
            if (!out.empty()) out += "; ";
            out += std::string(kind) + " \"" + text + "\"";
        }
    }
    return out;
}

void ScriptedDialogs::DropUnused() {
    openAnswers.clear();
    saveAnswers.clear();
    printAnswers.clear();
    colourAnswers.clear();
    fontAnswers.clear();
    askAnswers.clear();
}

}  // namespace tavix
