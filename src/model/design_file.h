// The design file: its writer, its reader, the last-session and backup
// copies, and the in-memory undo point of the set-up screens.
//
// The file is line-oriented text, one key and one value a line, read back by
// position. The ticmarks and labels left out of computed scales 1 to 4 are
// kept as their deleted-row lists in the body of the file; those of scales 5
// to 10 follow the text styles, under the line "Deleted tics and labels of
// scales 5 to 10:", as the same lists (the ticmark lists of scales 5 to 10,
// then their label lists). They are written only when there is such a
// choice, so a design without one writes what the older layout holds and
// nothing more, and a reader of the older layout, which stops after the text
// styles, never sees them. It is written as UTF-8 with CR LF line ends; a file that is not
// valid UTF-8 is read as Windows-1252 (files written on Windows), and LF line
// ends are accepted as well.
//
// Writing never damages the file that was there: the new text goes to a
// temporary file that replaces the old one only once it is completely on the
// disk. Reading never damages the design in memory: the file is read into a
// copy, which replaces the design only when the whole file was read.
//
// The writer is in design_file_write.cpp, the reader and its lines in
// design_file_read.cpp, the reader's number conversions in
// design_file_numbers.*, the text encoding in design_file_encoding.cpp, the
// date line in design_file_timestamp.cpp, and the backup and last-session
// copies with the undo point in design_file_backup.cpp; design_file_parts.h
// holds what they share.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/design.h"

namespace tavix {

// What the user is told when a design file could not be written.
inline constexpr const char* kWriteFailureMessage =
    "The Tavix file was not written correctly.\r\nWriteFile 465";

// A design file is a few hundred kilobytes at most; anything far larger is
// refused before it is read, and so is any line longer than this.
inline constexpr std::size_t kMaxDesignFileBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxDesignLineLength = 16384;

// The local date and time recorded in line 2 of a design file.
struct FileTimestamp {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The local date and time now.
FileTimestamp CurrentTimestamp();

// "#yyyy-mm-dd hh:mm:ss#", or "#yyyy-mm-dd#" at exactly midnight.
std::string FormatTimestamp(const FileTimestamp& when);

struct WriteResult {
    bool ok = true;        // false: nothing was replaced; show `message`
    bool written = false;  // a file was written (false also when there was nothing to write)
    std::string message;   // kWriteFailureMessage on failure, else empty
    std::string reason;    // the system's reason for a failure, for a detail line
    std::string path;      // the file that could not be written, as it was named
};

// The text of the design file for `design`, recording `recorded_path` in its
// first line and `when` in its second. Texts are written by position up to
// the last text in use (LastTextInUse), whatever NumberOfTexts holds. Makes
// the writer's four changes to the design: the picture name is emptied when
// no picture is drawn, the number of highlights becomes the number in use,
// the deleted lists are rebuilt, and an empty text style of a saved text
// becomes the label font.
std::string DesignFileText(Design& design, const std::string& recorded_path,
                           const FileTimestamp& when);

// Writes the design to `path` (the file records that path in its first line).
// Makes the writer's changes to the design even when the file cannot be
// written; on failure the file that was at `path` is left untouched.
WriteResult WriteDesign(Design& design, const std::string& path,
                        const FileTimestamp& when = CurrentTimestamp());

// The Save command: `name` is what the save dialog returned, and the caller
// has already set `app.DesignPath` from it. An empty name writes nothing and
// reports nothing; otherwise the design goes to `app.DesignPath`.
WriteResult SaveDesign(Design& design, const AppState& app, const std::string& name,
                       const FileTimestamp& when = CurrentTimestamp());

// The undo point of the special-scale and mirror set-up screens: an exact copy
// of the design taken when such a screen opens, put back by its Ignore.
class UndoPoint {
  public:
    UndoPoint();
    ~UndoPoint();
    UndoPoint(const UndoPoint&) = delete;
    UndoPoint& operator=(const UndoPoint&) = delete;

    void Take(const Design& design);
    bool Holds() const { return copy_ != nullptr; }
    // Puts the copy back into `design`; false (and the design untouched) when
    // no copy was taken. The copy stays, so Ignore can be used again.
    bool Restore(Design& design) const;
    void Clear();

  private:
    std::unique_ptr<Design> copy_;
};

// Takes the undo point and writes the design to "Backup.DAT" in the current
// directory. The undo point is taken whether or not the file could be
// written, so Ignore always restores this design; `DesignPath` is not touched.
// A failure names the file by its whole path.
WriteResult WriteBackup(Design& design, UndoPoint& undo,
                        const FileTimestamp& when = CurrentTimestamp());

// Points `app.DesignPath` at the last-session file and writes the design
// there; the path keeps that value afterwards.
WriteResult WriteLastSession(Design& design, AppState& app,
                             const FileTimestamp& when = CurrentTimestamp());

// Rebuilds the deleted ticmark and label lists of scales 1 to 6 from the
// shown flags of their computed rows. Entries above a new count keep their
// old values.
void RebuildDeletedLists(Design& design);

// Takes the first backslash-separated field off `line` into `field`; `line`
// becomes the rest. Runs of backslashes count as one separator and leading
// ones are skipped; blanks are kept. When `line` holds no field, `field` keeps
// its value and `line` becomes empty.
void TakeNextField(std::string& line, std::string& field);

// Whether `bytes` are valid UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The text of a design file as UTF-8: valid UTF-8 stays as it is, anything
// else is taken as Windows-1252.
std::string DecodeDesignText(std::string_view bytes);

// The lines of a design file, taken one at a time by the reader's rules.
class DesignFileLines {
  public:
    explicit DesignFileLines(std::string text);

    // The value of the next line: empty lines and lines that begin with "*"
    // are skipped; the value is the part after the first ":", untrimmed, or
    // the whole line when it has none. Nothing at the end of the file, and
    // nothing (with Failed() set) when the next line is unusable.
    std::optional<std::string> ReadNextValue();

    // The next line whole, by the same skipping rule (for table rows, which
    // have no key, so that a label such as "1.5:1" is kept whole).
    std::optional<std::string> ReadNextLine();

    // The number (from 1) of the line last taken or looked at.
    int LineNumber() const { return line_number_; }
    // Whether the text ends with an empty line (the writer's closing line).
    bool EndsWithEmptyLine() const;
    bool Failed() const { return !failure_.empty(); }
    const std::string& FailureReason() const { return failure_; }

  private:
    std::string text_;
    std::size_t position_ = 0;
    int line_number_ = 0;
    std::string failure_;
};

struct ReadResult {
    bool ok = true;       // false: the design was left exactly as it was
    bool read = false;    // a design was read and put in place
    int line = 0;         // the line where reading failed; 0 when the file as a whole failed
    std::string reason;   // what was wrong, in plain words
    std::string message;  // the file, the line and the reason, ready to show
};

// Reads the design file `path` into `design`. An empty path does nothing at
// all. The file is read into a copy of the design with the new-design values
// in place, and the copy replaces the design only when the whole file was
// read; on any failure the design is left exactly as it was and the result
// names the line and the reason. The application state is the caller's: set
// `DesignPath` only when the result is ok and read (OpenDesign does that).
ReadResult ReadDesign(Design& design, const std::string& path);

// The same for a file's bytes already in memory; `name` names the file in
// the message.
ReadResult ReadDesignText(Design& design, std::string_view bytes, const std::string& name);

// Reads `path` and, only when that succeeds, makes it the current design
// path. An empty path changes nothing.
ReadResult OpenDesign(Design& design, AppState& app, const std::string& path);

}  // namespace tavix
