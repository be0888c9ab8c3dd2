// The deflection data files: one text file per scale with the corrected
// pointer deflection of every ticmark row, for calibrating or checking a
// meter. Written only; the program never reads them back. Plain C++.
//
// Format: one line per row 0 .. N (N the scale's last row index), no header
// and no trailer; the row index from column 1, the corrected deflection
// fraction (as FormatEngineering writes it) from column 6, the trimmed label
// from column 16; a row without a label keeps its blanks up to column 15;
// every line ends with CR LF. Texts are UTF-8, as in the design files.
//
// The write screen's road: propose DeflectionPresetName in the save dialog
// (without the dialog's own overwrite question: the name typed is never
// written itself), ask once with ReplaceDeflectionFilesQuestion when
// ExistingDeflectionFiles is not empty, then WriteDeflectionFiles, and name
// the files written (DeflectionFilesWrittenMessage). A cancelled dialog or a
// "no" writes nothing.
#pragma once

#include <string>
#include <vector>

#include "model/design.h"

namespace tavix {

inline constexpr const char* kDeflectionFileTitle = "Write deflection data file";
inline constexpr const char* kDeflectionFileFilter =
    "Deflection files (*.TXT)|*.TXT|All files (*.*)|*.*";
inline constexpr const char* kDeflectionFileFailure =
    "The deflection file-writer routine encountered an error";

// The name the save dialog proposes: the design path with its extension
// (the last four characters, when they begin with a ".") replaced by ".TXT",
// so "dial.TVX" gives "dial.TXT"; a path without such an extension gets
// ".TXT" added; a design without a path gives "Default.TXT". The design
// path is not changed.
std::string DeflectionPresetName(const std::string& designPath);

// The file of scale s: the chosen name followed directly by the scale
// number ("dial.TXT" and 2 give "dial.TXT2").
std::string DeflectionFileName(const std::string& chosen, int scale);

// The files WriteDeflectionFiles writes for this design, scale 1 first.
std::vector<std::string> DeflectionFileNames(const std::string& chosen, const Design& design);

// Those of them that exist already (anything at that path, a folder too).
std::vector<std::string> ExistingDeflectionFiles(const std::string& chosen, const Design& design);

// The one question the screen asks before replacing them (Yes and No).
std::string ReplaceDeflectionFilesQuestion(const std::vector<std::string>& existing);

// What the screen says once the files are written: their names, since none
// of them is the name typed.
std::string DeflectionFilesWrittenMessage(const std::vector<std::string>& written);

// The text of scale s's file.
std::string DeflectionFileText(const Design& design, int s, char separator);

struct DeflectionFilesResult {
    bool ok = true;
    std::vector<std::string> written;  // the files written, in order
    std::string failedFile;            // the file that could not be written
    // When !ok: a beep, then this message in a box with an OK button and
    // the program's name as its caption.
    std::string message;
    bool beep = false;
};

// Writes the file of every scale 1 .. NumberOfScales, each replaced in one
// step (a failed write leaves that file as it was), all of them together
// (WriteFilesAtomically). A failure names the file and its reason and stops:
// the files of the scales before it stay written, none after it is written.
// Numbers use the user's decimal separator (or the one given).
DeflectionFilesResult WriteDeflectionFiles(const Design& design, const std::string& chosen);
DeflectionFilesResult WriteDeflectionFiles(const Design& design, const std::string& chosen,
                                           char separator);

}  // namespace tavix
