/*
 * Builds the per-scale deflection text files and the texts the write screen shows around them.
 * Each file name is the chosen name followed by a scale number, so the name typed in the dialog is
 * never written itself. ExistingDeflectionFiles checks those names before any write.
 * WriteDeflectionFiles lays out each scale's rows from DeflectionRows in fixed columns with
 * DeflectionFileText. It then hands the whole set to WriteFilesAtomically and turns the count
 * written and any failure into a DeflectionFilesResult.
 */
#include "output/core/deflection_files.h"

#include <filesystem>
#include <system_error>

#include "model/numbers.h"
#include "model/safe_file.h"
#include "output/core/deflection_table.h"
#include "render/geometry.h"

namespace tavix {

namespace {

// Columns of a line, counted from 1.
constexpr std::size_t kDeflectionColumn = 6;
constexpr std::size_t kLabelColumn = 16;

// The text padded with blanks up to (not including) the given column.
void PadTo(std::string& line, std::size_t column) {
    // The line is resized to column - 1 characters, so the next field starts at that column; a
    // line already that long is left alone, and the next field follows it directly instead of
    // being cut. Row 12 becomes "12" plus three blanks, and the deflection starts at column 6.
    if (line.size() < column - 1) line.resize(column - 1, ' ');
}

}  // namespace

std::string DeflectionPresetName(const std::string& designPath) {
    // A design never saved has no path to derive a name from.
    if (designPath.empty()) return "Default.TXT";
    const std::size_t n = designPath.size();
    // The n >= 4 test guards the index, and only a dot exactly fourth from the end counts:
    // "dial.TVX" gives "dial.TXT", while "dial.json" has 'j' there and gives "dial.json.TXT".
    if (n >= 4 && designPath[n - 4] == '.') return designPath.substr(0, n - 4) + ".TXT";
    return designPath + ".TXT";
}

std::string DeflectionFileName(const std::string& chosen, int scale) {
    // No separator is put between the name and the scale number, so scale 12 of "dial.TXT" is
    // "dial.TXT12".
    return chosen + std::to_string(scale);
}

std::vector<std::string> DeflectionFileNames(const std::string& chosen, const Design& design) {
    std::vector<std::string> names;
    // The count comes from ScalesInStorage, the same bound WriteDeflectionFiles uses, so the names
    // checked are the names written; no scales gives an empty list.
    for (int s = 1; s <= ScalesInStorage(design); ++s)
        names.push_back(DeflectionFileName(chosen, s));
    return names;
}

std::vector<std::string> ExistingDeflectionFiles(const std::string& chosen, const Design& design) {
    std::vector<std::string> existing;
    for (const std::string& name : DeflectionFileNames(chosen, design)) {
        std::error_code error;
        // symlink_status makes a dangling link count as existing. With the error_code overload a
        // failed query returns a status that exists() reports false for, so the path is not listed
        // and nothing is thrown.
        if (std::filesystem::exists(std::filesystem::symlink_status(name, error))) {
            existing.push_back(name);
        }
    }
    return existing;
}

std::string ReplaceDeflectionFilesQuestion(const std::vector<std::string>& existing) {
    // The wording is chosen by count, and an empty list gets the plural form.
    std::string text = existing.size() == 1 ? "This deflection file already exists:\r\n"
                                            : "These deflection files already exist:\r\n";
    for (const std::string& name : existing) text += "\r\n" + name;
    text += existing.size() == 1 ? "\r\n\r\nReplace it?" : "\r\n\r\nReplace them?";
    return text;
}

std::string DeflectionFilesWrittenMessage(const std::vector<std::string>& written) {
    // With no scales the loop in WriteDeflectionFiles builds no files, so an empty list means
    // nothing was written.
    if (written.empty()) return "The design has no scales: no deflection file was written.";
    std::string text = written.size() == 1
                           ? "The deflection data was written to this file:\r\n"
                           : "The deflection data was written to these files, one per scale:\r\n";
    for (const std::string& name : written) text += "\r\n" + name;
    return text;
}

std::string DeflectionFileText(const Design& design, int s, char separator) {
    std::string text;
    for (const DeflectionRow& row : DeflectionRows(design, s, separator)) {
        std::string line = std::to_string(row.row);
        PadTo(line, kDeflectionColumn);
        line += row.deflection;
        PadTo(line, kLabelColumn);
        line += row.label;
        // Every line, the last included, ends in CR LF, and an empty scale gives an empty text.
        text += line + "\r\n";
    }
    return text;
}

DeflectionFilesResult WriteDeflectionFiles(const Design& design, const std::string& chosen) {
    // The user's decimal separator is used when none is given.
    return WriteDeflectionFiles(design, chosen, DecimalSeparator());
}

DeflectionFilesResult WriteDeflectionFiles(const Design& design, const std::string& chosen,
                                           char separator) {
    DeflectionFilesResult result;
    std::vector<FileToWrite> files;
    // Every scale's text is built before anything is written, so the files reach
    // WriteFilesAtomically as one ordered set.
    for (int s = 1; s <= ScalesInStorage(design); ++s) {
        files.push_back({DeflectionFileName(chosen, s), DeflectionFileText(design, s, separator)});
    }
    // All written together, each replaced in one step; the first that fails
    // stops the rest.
    const FilesWriteResult written = WriteFilesAtomically(files);
    // written.written counts the leading files that were written, so the paths are taken from the
    // front of files in scale order.
    for (std::size_t i = 0; i < written.written; ++i) result.written.push_back(files[i].path);
    if (!written.ok) {
        result.ok = false;
        result.failedFile = written.failed;
        result.beep = true;
        // The message is the fixed failure line, a blank line and the failed path, followed by the
        // reason on its own line only when one was given.
        result.message = std::string(kDeflectionFileFailure) + "\r\n\r\n" + written.failed +
                         (written.reason.empty() ? "" : "\r\n" + written.reason);
    }
    return result;
}

}  // namespace tavix
