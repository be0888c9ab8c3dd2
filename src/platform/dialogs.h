// The file, print and message dialogs the screens use, behind one small
// interface: the program shows Qt's dialogs, tests answer them from a script
// (scripted_dialogs.h) without a display.
#pragma once

#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

namespace tavix {

// What a screen asks of the file dialog.
struct FileRequest {
    std::string title;
    // Description and pattern pairs separated by "|", as the screens write
    // them: "Tavix files (*.TVX)|*.TVX". Several patterns of one pair are
    // separated by ";".
    std::string filter;
    // The name the dialog starts with.
    std::string fileName;
    // Ask before overwriting an existing file (save dialogs).
    bool askOverwrite = false;
};

// What a screen asks of the colour dialog.
struct ColourRequest {
    std::string title;
    // The colour the dialog returns when the user cancels.
    std::int32_t preset = 0;
    // Whether the dialog opens on the preset as its current choice; otherwise
    // it opens on its own default.
    bool startFromPreset = true;
};

// The colour dialog's answer: the colour chosen, or the preset when the user
// cancelled (cancelled then says so).
struct ColourAnswer {
    std::int32_t colour = 0;
    bool cancelled = false;
};

// What a screen asks of the font dialog; it lists the screen and printer fonts.
struct FontRequest {
    std::string title;
    // The font name the dialog opens on and returns when the user cancels.
    std::string preset;
};

// The font dialog's answer: the font name chosen, or the preset when the user
// cancelled (cancelled then says so).
struct FontAnswer {
    std::string name;
    bool cancelled = false;
};

// The name filters of a screen's filter text for Qt's dialogs. Each
// extension pattern also matches its other letter case, since the files
// written on other systems carry either ("*.TVX" matches "a.tvx").
QStringList QtNameFilters(const std::string& filter);

// Whether a file name passes any pattern of a filter text, ignoring the
// letter case of the name.
bool FilterMatches(const std::string& filter, const std::string& fileName);

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // The file chosen to open or to save, or nothing when the user cancelled.
    virtual std::optional<std::string> OpenFile(const FileRequest& request) = 0;
    virtual std::optional<std::string> SaveFile(const FileRequest& request) = 0;

    // Lets the user choose the printer and its settings; printing to a PDF
    // file stays available. False when the user cancelled.
    virtual bool ChoosePrinter(QPrinter& printer) = 0;

    virtual ColourAnswer ChooseColour(const ColourRequest& request) = 0;
    virtual FontAnswer ChooseFont(const FontRequest& request) = 0;

    // A message box with an OK button; an empty title gives the program's
    // name. The text is plain text, shown as it is, whole: a long name with
    // no place to break it (a path) is wrapped within the box, and a copy of
    // it from the box is the name itself.
    virtual void Message(const std::string& text, const std::string& title = {}) = 0;
    // A question with Yes and No buttons (No the default); true for Yes. An
    // empty title gives the program's name; the text is plain text, shown as
    // Message shows it.
    virtual bool Ask(const std::string& text, const std::string& title = {}) = 0;
    virtual void Beep() = 0;
};

// Shows the save dialog and returns the file to write, or nothing when the
// user cancelled. A name chosen without an extension is given `extension`
// (without its dot: "TVX"), as desktop programs do, so that the file shows in
// the open dialogs' lists. When the request asks before overwriting and that
// longer name is a file that exists, the user is asked whether to replace
// it; No shows the dialog again on that name.
std::optional<std::string> ChooseFileToSave(Dialogs& dialogs, FileRequest request,
                                            const std::string& extension);
// The question before a file is replaced.
std::string ReplaceFileQuestion(const std::string& path);

// Qt's own dialogs, over whichever window is active.
class QtDialogs : public Dialogs {
  public:
    std::optional<std::string> OpenFile(const FileRequest& request) override;
    std::optional<std::string> SaveFile(const FileRequest& request) override;
    bool ChoosePrinter(QPrinter& printer) override;
    ColourAnswer ChooseColour(const ColourRequest& request) override;
    FontAnswer ChooseFont(const FontRequest& request) override;
    void Message(const std::string& text, const std::string& title = {}) override;
    bool Ask(const std::string& text, const std::string& title = {}) override;
    void Beep() override;
};

}  // namespace tavix
