#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/screen.h"
#include "platform/wait_for_work.h"

namespace tavix {

namespace {

struct FilterPair {
    QString description;
    QStringList patterns;
};

std::vector<FilterPair> ParseFilter(const std::string& filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    std::vector<FilterPair> pairs;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        FilterPair pair;
        pair.description = parts[i].trimmed();
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            if (!pattern.isEmpty()) pair.patterns << pattern;
        }
        if (!pair.patterns.isEmpty()) pairs.push_back(std::move(pair));
    }
    return pairs;
}

QWidget* DialogParent() {
    return QApplication::activeWindow();
}

QString MessageText(const std::string& text) {
    QString t = ToQString(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// A zero-width space: a place where a line may break, shown as nothing.
constexpr QChar kBreakChance(0x200B);
// Qt's message box breaks its lines between words only: a run with no place
// to break it (a long file name) runs past the box's right edge. A run longer
// than this may break between any two of its characters.
constexpr qsizetype kLongestUnbrokenRun = 30;

// The text as the box shows it: each run longer than kLongestUnbrokenRun
// gets a break chance between its characters (a letter and its accents
// count as one). A text that holds zero-width spaces of its own is shown as
// it is, so that a copy of it can always be given back unchanged
// (CopiesWithoutBreaks).
QString Breakable(const QString& text) {
    if (text.contains(kBreakChance)) return text;
    QString shown;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype end = lines.toNextBoundary(); end > start; end = lines.toNextBoundary()) {
        const QString run = text.mid(start, end - start);
        start = end;
        if (run.size() <= kLongestUnbrokenRun) {
            shown += run;
            continue;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
        qsizetype from = 0;
        for (qsizetype to = characters.toNextBoundary(); to > from;
             to = characters.toNextBoundary()) {
            if (from > 0) shown += kBreakChance;
            shown += run.mid(from, to - from);
            from = to;
        }
    }
    return shown + text.mid(start);
}

// While the box is open, what the user copies of its text (a selection of
// it, to the clipboard or the selection) is put there without the break
// chances Breakable added: a name copied from the box is the name itself.
void CopiesWithoutBreaks(QMessageBox& box, const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr || !box.text().contains(kBreakChance)) return;
    QObject::connect(clipboard, &QClipboard::changed, &box,
                     [clipboard, text](QClipboard::Mode mode) {
                         QString copied = clipboard->text(mode);
                         if (!copied.contains(kBreakChance)) return;
                         copied.remove(kBreakChance);
                         if (text.contains(copied)) clipboard->setText(copied, mode);
                     });
}

// The property of a message box that holds its message as written, without
// the break chances Breakable added.
constexpr const char* kWrittenTextProperty = "tavixWrittenText";

// What assistive tools read of a message box: the role and texts Qt gives
// it, but with the message as written. A braille line or a reading letter by
// letter would give each break chance Breakable added (some 250 of them in
// a long file name). Made for every message box when its interface is first
// asked for, which may be while the box is still being built (when a tool
// is listening), so the message is looked up only when it is read.
class AccessibleMessageBox : public QAccessibleWidget {
  public:
    explicit AccessibleMessageBox(QMessageBox* box)
        : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: {
                const QString title = QAccessibleWidget::text(t);
                return title.isEmpty() ? Written() : title;
            }
            case QAccessible::Value:
                return Written();
            case QAccessible::Help:
                return Box()->informativeText();
            default:
                return QAccessibleWidget::text(t);
        }
    }

  private:
    QMessageBox* Box() const { return static_cast<QMessageBox*>(widget()); }
    QString Written() const {
        const QVariant written = Box()->property(kWrittenTextProperty);
        return written.isValid() ? written.toString() : Box()->text();
    }
};

QAccessibleInterface* MessageBoxInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("QMessageBox")) return nullptr;
    auto* box = qobject_cast<QMessageBox*>(object);
    return box != nullptr ? new AccessibleMessageBox(box) : nullptr;
}

// Before the first box is made: from then on, message boxes are read as
// AccessibleMessageBox reads them.
void ReadBoxesAsWritten() {
    static const bool installed = [] {
        QAccessible::installFactory(&MessageBoxInterface);
        return true;
    }();
    (void)installed;
}

// The box's message, and the label that shows it, are read as `written`.
void ReadAsWritten(QMessageBox& box, const QString& written) {
    box.setProperty(kWrittenTextProperty, written);
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == box.text()) label->setAccessibleName(written);
    }
}

QString TitleOr(const std::string& title) {
    return title.empty() ? QStringLiteral("Tavix") : ToQString(title);
}

// Enter held on the box's button presses it once: the key's repeats press
// nothing under the closed box (the entry box or button that brought it up).
void EnterPressesOnce(QMessageBox& box) {
    for (QAbstractButton* button : box.buttons()) PressOnceOnEnter(button);
}

}  // namespace

QStringList QtNameFilters(const std::string& filter) {
    QStringList result;
    for (const FilterPair& pair : ParseFilter(filter)) {
        QStringList patterns;
        for (const QString& p : pair.patterns) {
            for (const QString& variant : {p, p.toUpper(), p.toLower()}) {
                if (!patterns.contains(variant)) patterns << variant;
            }
        }
        QString description = pair.description;
        // The description usually repeats its patterns in brackets; Qt's
        // dialogs take the patterns from the last brackets, so give ours.
        static const QRegularExpression trailing(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
        description.remove(trailing);
        if (description.isEmpty()) description = QStringLiteral("Files");
        result << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

std::optional<std::string> ChooseFileToSave(Dialogs& dialogs, FileRequest request,
                                            const std::string& extension) {
    for (;;) {
        const std::optional<std::string> chosen = dialogs.SaveFile(request);
        if (!chosen || chosen->empty()) return std::nullopt;
        const std::filesystem::path path(*chosen);
        if (extension.empty() || !path.has_filename() || path.has_extension()) return chosen;
        std::string named = *chosen + "." + extension;
        // The dialog asked about the name typed, if at all, not about this one.
        std::error_code error;
        if (!request.askOverwrite || !std::filesystem::exists(named, error)) return named;
        if (dialogs.Ask(ReplaceFileQuestion(named))) return named;
        request.fileName = std::move(named);
    }
}

std::string ReplaceFileQuestion(const std::string& path) {
    return "This file already exists:\r\n\r\n" + path + "\r\n\r\nReplace it?";
}

bool FilterMatches(const std::string& filter, const std::string& fileName) {
    const QString name = QFileInfo(ToQString(fileName)).fileName();
    for (const FilterPair& pair : ParseFilter(filter)) {
        for (const QString& pattern : pair.patterns) {
            const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                        QRegularExpression::CaseInsensitiveOption);
            if (re.match(name).hasMatch()) return true;
        }
    }
    return false;
}

std::optional<std::string> QtDialogs::OpenFile(const FileRequest& request) {
    QFileDialog dialog(DialogParent(), ToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(QtNameFilters(request.filter));
    if (!request.fileName.empty()) dialog.selectFile(ToQString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return FromQString(dialog.selectedFiles().constFirst());
}

std::optional<std::string> QtDialogs::SaveFile(const FileRequest& request) {
    QFileDialog dialog(DialogParent(), ToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(QtNameFilters(request.filter));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.askOverwrite);
    if (!request.fileName.empty()) dialog.selectFile(ToQString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return FromQString(dialog.selectedFiles().constFirst());
}

namespace {

// Qt's print dialog asks the printing library for the printers as it is
// made, and again as it is shown where it found none (its first choice is
// then the PDF file, and the library is asked for the default printer), as
// a printer does when it is made: both under a wait cursor, on the
// program's thread (NewPrinter, qt_printer_page.h). The cursor is the
// user's own once the dialog is on the screen.
class PrintDialog : public QPrintDialog {
  public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override {
        if (!visible || isVisible()) {
            QPrintDialog::setVisible(visible);
            return;
        }
        WaitForWorkHere([this] { QPrintDialog::setVisible(true); });
    }
};

}  // namespace

bool QtDialogs::ChoosePrinter(QPrinter& printer) {
    QWidget* const parent = DialogParent();
    std::unique_ptr<PrintDialog> dialog;
    WaitForWorkHere([&] { dialog = std::make_unique<PrintDialog>(&printer, parent); });
    // Printing to a PDF file is offered every time, not hidden after the
    // first print: it is the way to a true-size face with no printer at hand.
    dialog->setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog->exec() == QDialog::Accepted;
}

ColourAnswer QtDialogs::ChooseColour(const ColourRequest& request) {
    QColorDialog dialog(DialogParent());
    dialog.setWindowTitle(ToQString(request.title));
    if (request.startFromPreset) dialog.setCurrentColor(ColorOf(request.preset));
    if (dialog.exec() != QDialog::Accepted) return {request.preset, true};
    const QColor c = dialog.selectedColor();
    if (!c.isValid()) return {request.preset, true};
    return {c.red() | (c.green() << 8) | (c.blue() << 16), false};
}

FontAnswer QtDialogs::ChooseFont(const FontRequest& request) {
    // The family that stands in for the preset on this system is the one the
    // dialog opens on.
    const QString presetFamily = FontFamilyFor(request.preset);
    QFontDialog dialog(QFont(presetFamily), DialogParent());
    dialog.setWindowTitle(ToQString(request.title));
    if (dialog.exec() != QDialog::Accepted) return {request.preset, true};
    const QString family = dialog.selectedFont().family();
    // Taking the stand-in as it is keeps the design's own name ("Arial"
    // rather than the family drawing it here), so the file reads the same
    // elsewhere.
    if (family == presetFamily) return {request.preset, false};
    return {FromQString(family), false};
}

void QtDialogs::Message(const std::string& text, const std::string& title) {
    ReadBoxesAsWritten();
    const QString plain = MessageText(text);
    QMessageBox box(QMessageBox::NoIcon, TitleOr(title), Breakable(plain), QMessageBox::Ok,
                    DialogParent());
    box.setTextFormat(Qt::PlainText);
    CopiesWithoutBreaks(box, plain);
    ReadAsWritten(box, plain);
    EnterPressesOnce(box);
    box.exec();
}

bool QtDialogs::Ask(const std::string& text, const std::string& title) {
    ReadBoxesAsWritten();
    const QString plain = MessageText(text);
    QMessageBox box(QMessageBox::Question, TitleOr(title), Breakable(plain),
                    QMessageBox::Yes | QMessageBox::No, DialogParent());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    CopiesWithoutBreaks(box, plain);
    ReadAsWritten(box, plain);
    EnterPressesOnce(box);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::Beep() {
    QApplication::beep();
}

}  // namespace tavix
