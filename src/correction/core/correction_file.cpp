/*
 * Writes and reads the text file of a movement correction curve. Writing lays out a header, a date
 * line, a blank line, the point count, a column heading and one current/deflection line per point,
 * then stores it through WriteFileAtomically. Reading pulls lines from CorrectionLineReader, which
 * skips empty and comment lines while counting every physical line, checks the header, the count
 * and each pair, and fills a copy of the correction whose points start linear. The copy is
 * accepted only when every segment has a slope; each refusal is a CorrectionFileRead carrying the
 * line number where one is known and a message saying the curve was not changed.
 */
#include "correction/core/correction_file.h"

#include <algorithm>
#include <cmath>

#include "correction/core/correction_rules.h"
#include "model/numbers.h"
#include "model/safe_file.h"
#include "render/correction.h"

namespace tavix {
namespace {

// Every written line ends in CR LF, the blank line included.
constexpr const char* kLineEnd = "\r\n";
// The heading: " X:" in columns 1 to 3, "Y:" in columns 16 and 17.
constexpr const char* kColumnHeading = " X:            Y:";
// The deflection of a pair line starts in this column (from 1).
constexpr std::size_t kSecondColumn = 15;
// The longest number the writer makes, so that the second one always starts
// in its column.
constexpr int kMaxWrittenNumber = 13;

// Tested on the first character after leading blanks and tabs, so an indented comment is skipped
// too.
bool IsCommentMark(char c) {
    return c == '!' || c == '*' || c == '\'' || c == '/' || c == '\\';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string WrittenNumber(float value) {
    return FormatBareExact(value, kMaxWrittenNumber);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The unit prefixes the number parser knows.
bool IsPrefixLetter(char c) {
    return std::string_view("pPnNuUmkKMgG").find(c) != std::string_view::npos;
}

// Whether a token is wholly one number: an optional sign, digits with at most
// one decimal point ("." or ","), then either an exponent ("E" or "e", an
// optional sign, digits) or one unit prefix letter, and nothing else. The
// number parser passes over stray characters, so ".2x9" would read .29: in a
// correction file such a token is damage, not a number.
bool IsWholeNumber(std::string_view token) {
    // A walk from left to right: "-1.5e3", "1,5", "5." and "5k" pass; ".", "1e", "5kk" and "1.5x"
    // fail.
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < token.size() && IsDigit(token[i])) ++i;
        return i > start;
    };
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    bool mantissa = digits();
    if (i < token.size() && (token[i] == '.' || token[i] == ',')) {
        ++i;
        // A number may have digits on either side of the point alone: "5." and ".5" both count.
        mantissa = digits() || mantissa;
    }
    if (!mantissa) return false;
    if (i == token.size()) return true;
    if (token[i] == 'E' || token[i] == 'e') {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
        // An exponent needs at least one digit and must end the token.
        return digits() && i == token.size();
    }
    return IsPrefixLetter(token[i]) && i + 1 == token.size();
}

// A tab separates numbers as a blank does.
std::string BlanksForTabs(std::string line) {
    std::replace(line.begin(), line.end(), '\t', ' ');
    return line;
}

CorrectionFileRead Failure(const std::string& name, int line, const std::string& reason) {
    CorrectionFileRead result;
    result.ok = false;
    result.line = line;
    result.reason = reason;
    result.message = std::string(kCorrectionReadFailure) + "\r\n";
    if (!name.empty()) result.message += "\"" + name + "\"";
    if (line > 0) result.message += (name.empty() ? "Line " : ", line ") + std::to_string(line);
    if (!name.empty() || line > 0) result.message += ": ";
    result.message += reason + "\r\nThe curve was not changed.";
    return result;
}

// A number of a count or pair line; a token that is not wholly a number or a
// value no single holds is no number.
bool ReadNumber(std::string token, float& value) {
    // The whole-token test runs first because the parser itself would pass over stray characters.
    if (!IsWholeNumber(token)) return false;
    return ParseNumberAnyLength(token, value);
}

}  // namespace

// Only spaces separate tokens, so callers turn tabs into blanks first. From "  1.5   2" it takes
// "1.5" and leaves "2"; a line of blanks only is emptied and gives no token.
bool SplitNextToken(std::string& line, std::string& token) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) {
        line.clear();
        return false;
    }
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    token = line.substr(start, end - start);
    const std::size_t next = line.find_first_not_of(' ', end);
    line = next == std::string::npos ? std::string() : line.substr(next);
    return true;
}

std::optional<std::string> CorrectionLineReader::Next() {
    while (position_ < text_.size()) {
        std::size_t end = text_.find_first_of("\r\n", position_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view line = text_.substr(position_, end - position_);
        position_ = end;
        if (position_ < text_.size()) {
            // A CR LF pair ends one line; a lone CR or LF ends one line each, so LF CR counts two.
            const bool crlf = text_[position_] == '\r' && position_ + 1 < text_.size() &&
                              text_[position_ + 1] == '\n';
            position_ += crlf ? 2 : 1;
        }
        // Counted before any skip, so LineNumber names the physical line of the file, skipped
        // lines included.
        ++lineNumber_;
        if (line.empty()) continue;
        std::size_t first = 0;
        while (first < line.size() && IsBlank(line[first])) ++first;
        line.remove_prefix(first);
        if (!line.empty() && IsCommentMark(line.front())) continue;
        return std::string(line);
    }
    return std::nullopt;
}

std::string CorrectionFileText(const MovementCorrection& correction, std::string_view dateLine) {
    std::string text;
    auto line = [&text](std::string_view content) {
        text += content;
        text += kLineEnd;
    };
    line(kCorrectionFileHeader);
    line(dateLine);
    line("");
    line(std::to_string(kCorrectionPoints));
    line(kColumnHeading);
    const auto& e = correction.CorrectionPairs;
    for (int k = 0; k < kCorrectionPoints; ++k) {
        std::string pair = WrittenNumber(e[CurrentElement(k)]);
        // The current is padded to 14 characters so the deflection starts in column 15; written
        // numbers are at most 13 characters, so the one-space minimum never moves it.
        pair.resize(std::max(pair.size() + 1, kSecondColumn - 1), ' ');
        pair += WrittenNumber(e[DeflectionElement(k)]);
        line(pair);
    }
    return text;
}

CorrectionFileWrite WriteCorrectionFile(MovementCorrection& correction, const std::string& path,
                                        std::string_view dateLine) {
    CorrectionFileWrite result;
    // An empty path, a cancelled dialog, writes nothing and returns the default result.
    if (path.empty()) return result;
    // Set on the caller's correction before the write, so it holds even when the write fails.
    correction.NumberOfCorrectionPoints = kCorrectionPoints;
    const FileWriteResult file =
        WriteFileAtomically(path, CorrectionFileText(correction, dateLine));
    if (!file.ok) {
        result.ok = false;
        result.reason = file.reason;
        result.message =
            std::string(kCorrectionWriteFailure) + "\r\n\"" + path + "\": " + file.reason;
        return result;
    }
    result.written = true;
    return result;
}

CorrectionFileRead ReadCorrectionText(std::string_view bytes, const std::string& name,
                                      const MovementCorrection& current) {
    // Size is checked before any parsing, so an oversized file fails with no line number.
    if (bytes.size() > kMaxCorrectionFileBytes) {
        return Failure(name, 0,
                       "The file is larger than any correction file (" +
                           std::to_string(kMaxCorrectionFileBytes) + " bytes at most).");
    }
    CorrectionLineReader lines(bytes);
    const auto endFailure = [&](const std::string& what) {
        return Failure(name, 0, "The file ends before " + what + ".");
    };

    const std::optional<std::string> header = lines.Next();
    if (!header) return endFailure("its header line");
    const std::string mark = Trimmed(*header);
    // The header is trimmed first, so blanks around the mark do not matter.
    if (!mark.starts_with(kCorrectionHeaderMark)) {
        return Failure(name, lines.LineNumber(),
                       "The first line does not begin with \"Tavix\"; this is not a correction "
                       "file.");
    }
    // The date line is required but its content is not checked, nor is the column heading's below.
    if (!lines.Next()) return endFailure("its date line");

    std::optional<std::string> countLine = lines.Next();
    if (!countLine) return endFailure("the number of pairs");
    std::string rest = BlanksForTabs(*countLine);
    std::string token;
    float countValue = 0;
    // Only the first token counts; anything after it on the count line is ignored.
    if (!SplitNextToken(rest, token) || !ReadNumber(token, countValue)) {
        return Failure(name, lines.LineNumber(), "The line does not give the number of pairs.");
    }
    // Rounded half to even, so 2.5 reads as 2 and 3.5 as 4.
    const double rounded = RoundHalfToEven(countValue);
    // Compared as a double before the cast, so a huge count fails here instead of overflowing the
    // int.
    if (rounded > kMaxCorrectionFilePairs) {
        return Failure(name, lines.LineNumber(),
                       "The file announces " + FormatBare(countValue) +
                           " pairs; a correction file holds ten at most.");
    }
    // A negative count reads no pairs, leaving every point linear.
    const int count = rounded < 0 ? 0 : static_cast<int>(rounded);

    if (!lines.Next()) return endFailure("its column heading");

    // The points start linear, so that a file of fewer pairs sets the first
    // points only.
    MovementCorrection read = current;
    // The copy keeps the rest of the current correction, but its points are reset so pairs the
    // file does not give stay linear.
    SetLinearPoints(read);
    // The line of each pair is kept so a later slope failure can point at it.
    std::array<int, kMaxCorrectionFilePairs> pairLines{};
    for (int i = 1; i <= count; ++i) {
        std::optional<std::string> pairLine = lines.Next();
        if (!pairLine) {
            return endFailure("pair " + std::to_string(i) + " of " + std::to_string(count));
        }
        const int lineNumber = lines.LineNumber();
        pairLines[static_cast<std::size_t>(i - 1)] = lineNumber;
        std::string pair = BlanksForTabs(*pairLine);
        std::string first;
        std::string second;
        // Tokens after the second on a pair line are ignored.
        if (!SplitNextToken(pair, first) || !SplitNextToken(pair, second)) {
            return Failure(name, lineNumber,
                           "The line holds fewer than two numbers (a current and a deflection).");
        }
        float currentValue = 0;
        float deflectionValue = 0;
        if (!ReadNumber(first, currentValue)) {
            return Failure(name, lineNumber, "\"" + first + "\" is not a number.");
        }
        if (!ReadNumber(second, deflectionValue)) {
            return Failure(name, lineNumber, "\"" + second + "\" is not a number.");
        }
        // Pair i fills elements 2i-1 and 2i; pair 1 therefore sets elements 1 and 2.
        read.CorrectionPairs[static_cast<std::size_t>(2 * i - 1)] = currentValue;
        read.CorrectionPairs[static_cast<std::size_t>(2 * i)] = deflectionValue;
    }

    // The curve must have a slope in every segment.
    const auto& e = read.CorrectionPairs;
    for (int k = 1; k < kCorrectionPoints; ++k) {
        if (e[CurrentElement(k)] == e[CurrentElement(k - 1)]) {
            // The line of the later point, or of the earlier one where only
            // that came from the file.
            const int from = k < count ? k : k - 1 < count ? k - 1 : -1;
            const int line = from < 0 ? 0 : pairLines[static_cast<std::size_t>(from)];
            return Failure(name, line,
                           "Points " + std::to_string(k - 1) + " and " + std::to_string(k) +
                               " have the same current; the curve has no slope between them.");
        }
    }
    // Slopes are computed on the copy, so a refused file leaves the caller's correction untouched.
    if (!RecomputeCorrectionSlopes(read)) {
        return Failure(name, 0,
                       "Two neighbouring points lie so close together that the slope between "
                       "them is too steep to hold.");
    }

    CorrectionFileRead result;
    result.read = true;
    // The full array is returned, linear tail included; the caller decides whether to apply it.
    result.pairs = read.CorrectionPairs;
    result.pairCount = count;
    return result;
}

CorrectionFileRead ReadCorrectionFile(const std::string& path, const MovementCorrection& current) {
    // An empty path returns a default result, which callers such as ApplyRead take as nothing
    // read.
    if (path.empty()) return CorrectionFileRead{};
    // The same byte limit bounds the read, so the size test in ReadCorrectionText applies to text
    // given directly.
    const FileReadResult file = ReadWholeFile(path, kMaxCorrectionFileBytes);
    if (!file.ok) return Failure(path, 0, file.reason);
    return ReadCorrectionText(file.bytes, path, current);
}

}  // namespace tavix
