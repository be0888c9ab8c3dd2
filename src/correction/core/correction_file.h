// The correction file (.COR): the seven points of a movement correction kept
// apart from any design, so that the curve measured for one meter movement
// can be used again in other designs. Plain C++: no Qt.
//
// Layout, one item a line, each line ended by CR LF:
//   1  Tavix movement-correction datafile
//   2  the date and time of writing, in the user's regional short date and
//      long time (the date alone at exactly midnight)
//   3  (empty)
//   4  7                      the number of pairs
//   5   X:            Y:      the column heading (Y: in columns 16 and 17)
//   6..12 one line per point 0..6: the current from column 1, the deflection
//         from column 15
// The fractions are written without a zero before the point and without
// trailing zeros (.15, .2468135, 1, -.2), with as many significant digits as
// it takes to read back to the same single: seven where they name it, eight
// or nine where they do not (1/3 is .33333334, the single above .3 is
// .30000004), so that every file written reads back to the points it was
// written from. A number takes at most 13 characters, so the deflection
// starts in column 15, but for a negative one far below .001 that needs
// more than seven digits (-1.4725322E-13), which takes up to 16 characters
// and is followed by one blank.
//
// On reading, empty lines and lines whose first character after the leading
// blanks is one of ! * ' / \ are skipped anywhere; lines may end in CR LF, CR
// or LF. The header must begin with "Tavix" (after its blanks); the date and
// the heading lines are not looked at; the count says how many pair lines
// follow (at most ten; the eighth to the tenth pair go into the spare
// elements 15 to 20, which no curve uses). Numbers are separated by blanks
// (or tabs) and read by the program's number parser, whatever their length;
// a count or a pair value must be wholly a number (sign, digits with one "."
// or ",", then an exponent or one unit prefix letter): a token the parser
// would read past stray characters (".2x9") refuses the file.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/design.h"

namespace tavix {

// What the user is told when a correction file cannot be read or written.
inline constexpr const char* kCorrectionReadFailure =
    "We did not read the linearity-correction file";
inline constexpr const char* kCorrectionWriteFailure = "We had a problem writing the curve data";

// The dialogs of the entry screen.
inline constexpr const char* kCorrectionSaveTitle = "Save correction data file";
inline constexpr const char* kCorrectionReadTitle = "Read correction data file";
inline constexpr const char* kCorrectionFileFilter = "Linearity files (*.COR)|*.COR";

inline constexpr const char* kCorrectionFileHeader = "Tavix movement-correction datafile";
inline constexpr const char* kCorrectionHeaderMark = "Tavix";
inline constexpr int kMaxCorrectionFilePairs = 10;
// A correction file is a few hundred bytes; anything far larger is refused.
inline constexpr std::size_t kMaxCorrectionFileBytes = 1024 * 1024;

using CorrectionPairArray = std::array<float, kLastCorrectionElement + 1>;

// Takes the first blank-separated token off `line` into `token`; `line`
// becomes its text from the next non-blank character after the token, or
// empty. A line without a non-blank character leaves `token` as it was and
// becomes empty; the result says whether a token was taken.
bool SplitNextToken(std::string& line, std::string& token);

// The lines of a correction file as the reader takes them.
class CorrectionLineReader {
  public:
    explicit CorrectionLineReader(std::string_view text) : text_(text) {}

    // The next line that is neither empty nor a comment, without its leading
    // blanks; nothing at the end of the text. A line of blanks only is not
    // skipped: it gives an empty text.
    std::optional<std::string> Next();

    // The number (from 1) of the line last taken.
    int LineNumber() const { return lineNumber_; }

  private:
    std::string_view text_;
    std::size_t position_ = 0;
    int lineNumber_ = 0;
};

// The whole text of the file for the points as they stand. `dateLine` is the
// date and time of writing as the user's regional settings write them (the
// screen takes it from the clock); it is written as it is and not read back.
std::string CorrectionFileText(const MovementCorrection& correction, std::string_view dateLine);

struct CorrectionFileWrite {
    bool ok = true;        // false: show `message`; the file that was there is untouched
    bool written = false;  // false also when there was nothing to write (empty path)
    std::string message;   // kCorrectionWriteFailure and the reason, on failure
    std::string reason;
};

// Writes the file at `path` as one step (a failed write leaves any earlier
// file as it was). An empty path writes nothing and reports nothing.
// Otherwise NumberOfCorrectionPoints becomes 7, the only change to the design.
CorrectionFileWrite WriteCorrectionFile(MovementCorrection& correction, const std::string& path,
                                        std::string_view dateLine);

struct CorrectionFileRead {
    bool ok = true;       // false: nothing read may be used; show `message`
    bool read = false;    // points were read (false also for an empty path)
    int line = 0;         // the line where reading failed; 0 for the file as a whole
    std::string reason;   // what was wrong, in plain words
    std::string message;  // kCorrectionReadFailure, the file, the line and the reason
    // When read: the design's pairs with elements 1 to 14 taken from the file
    // where it has them and linear where it has not, and the spare elements
    // 15 to 20 from pairs 8 to 10 where the file has them.
    CorrectionPairArray pairs{};
    int pairCount = 0;  // the pair lines read
};

// Reads a correction file's text against the design's current pairs (which
// give the spare elements the file leaves alone). Fails, with the line and
// the reason, on: a header that does not begin with "Tavix"; a file that
// ends before a line it needs; a count line that does not begin with a
// number or a count above ten; a pair line with fewer than two numbers, or
// whose first two tokens are not wholly numbers or hold a value no single
// holds; two consecutive points with the same current, or a curve whose
// slopes cannot be held.
CorrectionFileRead ReadCorrectionText(std::string_view bytes, const std::string& name,
                                      const MovementCorrection& current);

// The same for the file at `path`. An empty path reads nothing and reports
// nothing.
CorrectionFileRead ReadCorrectionFile(const std::string& path, const MovementCorrection& current);

}  // namespace tavix
