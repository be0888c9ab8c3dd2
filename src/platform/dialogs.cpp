#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/screen.h"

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

QString TitleOr(const std::string& title) {
    return title.empty() ? QStringLiteral("Tavix") : ToQString(title);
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

bool QtDialogs::ChoosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, DialogParent());
    // Printing to a PDF file is offered every time, not hidden after the
    // first print: it is the way to a true-size face with no printer at hand.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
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
    QMessageBox box(QMessageBox::NoIcon, TitleOr(title), MessageText(text), QMessageBox::Ok,
                    DialogParent());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtDialogs::Ask(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Question, TitleOr(title), MessageText(text),
                    QMessageBox::Yes | QMessageBox::No, DialogParent());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::Beep() {
    QApplication::beep();
}

}  // namespace tavix
