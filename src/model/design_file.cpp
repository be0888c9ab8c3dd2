#include "model/design_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include "model/numbers.h"
#include "model/paths.h"
#include "model/safe_file.h"

namespace tavix {

namespace {

constexpr const char* kLineEnd = "\r\n";

// ---------------------------------------------------------------------------
// Writing

// A raw text must stay on its own line: a line break inside a title would
// shift every later value of the file, and a zero byte makes the file binary.
std::string OneLine(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    }
    return out;
}

class LineWriter {
  public:
    void Line(std::string_view text) {
        out_.append(text);
        out_.append(kLineEnd);
    }
    void Line(std::string_view key, std::string_view value) {
        out_.append(key);
        out_.append(value);
        out_.append(kLineEnd);
    }
    // The float forms write NaN as 0 and an infinity as the parser's limit,
    // so no NaN or infinity reaches the file.
    void Compact(std::string_view key, float value) { Line(key, FormatCompact(value)); }
    void Compact(std::string_view key, std::int32_t value) { Line(key, FormatCompact(value)); }
    void Digits(std::string_view key, std::int32_t value) { Line(key, FormatDigits(value)); }
    void Bare(std::string_view key, float value) { Line(key, FormatBare(value)); }
    void Padded(std::string_view key, float value) { Line(key, FormatPadded(value)); }
    void Local(std::string_view key, float value) { Line(key, FormatLocal(value)); }
    void Raw(std::string_view key, const std::string& value) { Line(key, OneLine(value)); }

    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
};

// A scale colour is read back by the number parser, which ignores a value of
// more than nine characters after the blank. A colour has 24 bits (the top
// byte of the integer means nothing), so the writer keeps those and the sign
// that marks a tabulated scale; a colour that masks to 0 is written as 1, so
// that the sign survives, as the colour dialogs do.
std::int32_t WritableScaleColor(std::int32_t color) {
    const std::int64_t magnitude = color < 0 ? -static_cast<std::int64_t>(color) : color;
    if (magnitude <= 0xFFFFFF) return color;
    std::int32_t masked = static_cast<std::int32_t>(magnitude & 0xFFFFFF);
    if (masked == 0) masked = 1;
    return color < 0 ? -masked : masked;
}

std::string ScaleKey(int s) {
    return "Scale " + std::to_string(s) + ": ";
}

// The reader's repair of a correction point: a current or deflection that
// does not rise above the one of the point before is set a hundredth above it
// (added in double precision, then held as a float).
float RaisedAbove(float value, float previous) {
    if (value > previous) return value;
    return static_cast<float>(static_cast<double>(previous) + 0.01);
}

void ReadCorrectionField(std::string& field, float& target);

// What the reader makes of a correction field written as `text`.
float ReadBack(std::string text) {
    float value = 0;
    ReadCorrectionField(text, value);
    return value;
}

// The text of a correction element: the bare form in the room of its field
// where that reads back to the value, and otherwise as many digits as it
// takes to read back exactly, whatever room they need (.30000004 beside .3).
// A curve read from a correction file keeps every point it was read with, so
// two points that differ beyond the seventh digit stay apart.
std::string CorrectionText(float value, int room) {
    std::string bare = FormatBare(value, room);
    std::string exact = FormatBareExact(value, room);
    return ReadBack(bare) == ReadBack(exact) ? bare : exact;
}

// The texts of correction elements 1 to 14 (the first field of a point line
// has one character less room). A point that does not rise above the one
// before would be raised by the reader, and the file would change at every
// save; so elements 3 to 12 are written as the reader will hold them after
// its repair, which for points that rise is the text of the value itself.
// Elements 1, 2, 13 and 14 the reader sets to 0 and 1 anyway.
std::array<std::string, 2 * kCorrectionPoints + 1> CorrectionTexts(const MovementCorrection& c) {
    std::array<std::string, 2 * kCorrectionPoints + 1> texts;
    std::array<float, 2 * kCorrectionPoints + 1> held{};  // as the reader will hold them
    for (int e = 1; e <= 2 * kCorrectionPoints; ++e) {
        const int room = e % 2 == 1 ? kPairFirstFieldLength : kMaxValueLength;
        const float value = c.CorrectionPairs[e];
        if (e < 3 || e > 12) {
            texts[e] = CorrectionText(value, room);
            continue;
        }
        const float rising = RaisedAbove(ReadBack(CorrectionText(value, room)), held[e - 2]);
        texts[e] = CorrectionText(rising, room);
        held[e] = RaisedAbove(ReadBack(texts[e]), held[e - 2]);
    }
    return texts;
}

// A flag of a tabulated row, without blanks around it. The reader takes a run
// of backslashes as one separator, so an empty flag written as nothing would
// hand its place to the fields after it (the label would become the major
// flag); it is written as one blank, which the reader trims back to nothing.
std::string RowFlag(const std::string& flag) {
    std::string text = Trimmed(OneLine(flag));
    return text.empty() ? " " : text;
}

void WriteScaleBlock(LineWriter& w, const Design& design, int s) {
    const ScaleSpec& scale = design.scales[s];
    w.Digits("Scale color: ", WritableScaleColor(scale.ScaleColor));
    if (scale.IsTabulated()) {
        w.Compact("Bottom to scale title: ", scale.BottomToScaleTitle);
        w.Compact("Bottom to scale ceiling: ", scale.BottomToScaleCeiling);
        w.Raw("Scale title:", scale.ScaleTitle);
        const int last = std::clamp<int>(scale.TabulatedNumberOfTicmarks, 0, kLastRow);
        w.Digits("Number of ticmarks: ", last);
        w.Line("* Deflection, Label Y/N, Tic Y/N, Major Y/N, Label:");
        for (int t = 0; t <= last; ++t) {
            const TabulatedTic& row = design.TabulatedTics[s][t];
            std::string label = Trimmed(OneLine(row.TabulatedLabel));
            if (label.empty()) label = "/";
            w.Line(FormatSigned(row.TabulatedDeflection) + "\\" + RowFlag(row.TabulatedLabelShown) +
                   "\\" + RowFlag(row.TabulatedTicShown) + "\\" + RowFlag(row.TabulatedMajor) +
                   "\\" + label);
        }
        w.Line("Unlabelled ticmark at scale bottom Y/N: ",
               Trimmed(OneLine(scale.UnlabelledBottomTicmark)));
        w.Compact("Scale exponent: ", scale.LinearityExponent);
        w.Compact("Fullscale multiplier: ", scale.FullscaleMultiplier);
    } else {
        w.Compact("Scale left end (units): ", scale.ScaleLeftEnd);
        w.Compact("Scale length (units): ", scale.ScaleLength);
        w.Compact("Bottom to title: ", scale.BottomToScaleTitle);
        w.Compact("Bottom to scale ceiling: ", scale.BottomToScaleCeiling);
        w.Raw("Scale title:", scale.ScaleTitle);
        w.Compact("Number of ticmarks: ", static_cast<std::int32_t>(scale.NumberOfTicmarks));
        w.Compact("Major ticmarks every how often: ",
                  static_cast<std::int32_t>(scale.MajorTicmarksEvery));
        w.Compact("Labels every how many ticmarks: ", static_cast<std::int32_t>(scale.LabelsEvery));
        w.Compact("Linearity exponent: ", scale.LinearityExponent);
    }
}

// The choices of the computed scales 5 to 10 follow the whole of the older
// layout, after the text styles: a reader of that layout stops before them,
// and a design without such choices writes nothing more.
constexpr std::string_view kLaterListsHeading = "Deleted tics and labels of scales 5 to 10:";
constexpr int kFirstLaterScale = 5;

// The rows of scale s whose ticmark (or label) is left out.
std::vector<int> LeftOutRows(const Design& design, int s, bool tics) {
    std::vector<int> rows;
    for (int t = 0; t <= kLastRow; ++t) {
        const ComputedTic& row = design.ComputedTics[s][t];
        if ((tics ? row.TicShown : row.LabelShown) == kNo) rows.push_back(t);
    }
    return rows;
}

void WriteLaterDeletedLists(LineWriter& w, const Design& design) {
    bool any = false;
    for (int s = kFirstLaterScale; s <= kUsedScales && !any; ++s) {
        any = !LeftOutRows(design, s, true).empty() || !LeftOutRows(design, s, false).empty();
    }
    if (!any) return;
    w.Line(kLaterListsHeading);
    for (const bool tics : {true, false}) {
        for (int s = kFirstLaterScale; s <= kUsedScales; ++s) {
            const std::vector<int> rows = LeftOutRows(design, s, tics);
            w.Compact(
                "Scale " + std::to_string(s) + (tics ? " - deleted tics: " : " - deleted labels: "),
                static_cast<std::int32_t>(rows.size()));
            for (int t : rows) w.Compact(tics ? "Tic deleted: " : "Label deleted: ", t);
        }
    }
}

void WriteDeletedLists(LineWriter& w, const Design& design) {
    const DeletedMarks& d = design.deleted;
    for (int s = 1; s <= 4; ++s) {
        const int count = std::clamp<int>(d.DeletedTicCount[s], 0, kLastDeletedEntry);
        w.Compact("Scale " + std::to_string(s) + " - deleted tics: ", count);
        for (int e = 1; e <= count; ++e) {
            w.Compact("Tic deleted: ", static_cast<std::int32_t>(d.DeletedTics[s][e]));
        }
    }
    for (int s = 1; s <= 4; ++s) {
        const int count = std::clamp<int>(d.DeletedLabelCount[s], 0, kLastDeletedEntry);
        w.Compact("Scale " + std::to_string(s) + " - deleted labels: ", count);
        for (int e = 1; e <= count; ++e) {
            w.Compact("Label deleted: ", static_cast<std::int32_t>(d.DeletedLabels[s][e]));
        }
    }
}

// ---------------------------------------------------------------------------
// Number conversions of the reader

enum class NumberStatus { kOk, kNotANumber, kTooLarge };

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Converts a clean number text (sign, digits, ".", digits, "e", sign, digits)
// without regard to the user's locale. A value too small for a double is 0.
NumberStatus ConvertClean(const std::string& clean, double& value) {
    const char* first = clean.data();
    const char* last = clean.data() + clean.size();
    double result = 0;
    const std::from_chars_result r =
        std::from_chars(first, last, result, std::chars_format::general);
    if (r.ec == std::errc()) {
        value = std::isfinite(result) ? result : 0.0;
        return std::isfinite(result) ? NumberStatus::kOk : NumberStatus::kTooLarge;
    }
    if (r.ec != std::errc::result_out_of_range) return NumberStatus::kNotANumber;
    // Out of range: decide between too large and too small by the position of
    // the first significant digit.
    std::size_t i = 0;
    if (i < clean.size() && (clean[i] == '-' || clean[i] == '+')) ++i;
    long magnitude = 0;
    bool seen_point = false;
    bool significant = false;
    long integer_digits = 0;
    long leading_fraction_zeros = 0;
    for (; i < clean.size() && clean[i] != 'e' && clean[i] != 'E'; ++i) {
        if (clean[i] == '.') {
            seen_point = true;
        } else if (!seen_point) {
            if (clean[i] != '0' || significant) {
                significant = true;
                ++integer_digits;
            }
        } else if (!significant) {
            if (clean[i] == '0') {
                ++leading_fraction_zeros;
            } else {
                significant = true;
            }
        }
    }
    long exponent = 0;
    if (i < clean.size()) {
        ++i;
        bool negative = false;
        if (i < clean.size() && (clean[i] == '-' || clean[i] == '+')) negative = clean[i++] == '-';
        for (; i < clean.size(); ++i)
            exponent = std::min(exponent * 10 + (clean[i] - '0'), 1000000L);
        if (negative) exponent = -exponent;
    }
    magnitude =
        integer_digits > 0 ? integer_digits - 1 + exponent : exponent - leading_fraction_zeros - 1;
    if (magnitude > 0) return NumberStatus::kTooLarge;
    value = 0;
    return NumberStatus::kOk;
}

// The decimal value of a text: blanks are skipped and the longest leading
// number (sign, digits, point, exponent) is taken; no number gives 0.
NumberStatus DecimalValue(std::string_view text, double& value) {
    std::string compact;
    for (char c : text) {
        if (!IsBlank(c)) compact.push_back(c);
    }
    std::string clean;
    std::size_t i = 0;
    if (i < compact.size() && (compact[i] == '-' || compact[i] == '+'))
        clean.push_back(compact[i++]);
    bool digits = false;
    while (i < compact.size() && IsDigit(compact[i])) {
        clean.push_back(compact[i++]);
        digits = true;
    }
    if (i < compact.size() && compact[i] == '.') {
        clean.push_back(compact[i++]);
        while (i < compact.size() && IsDigit(compact[i])) {
            clean.push_back(compact[i++]);
            digits = true;
        }
    }
    if (!digits) {
        value = 0;
        return NumberStatus::kOk;
    }
    if (i < compact.size() && (compact[i] == 'e' || compact[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < compact.size() && (compact[j] == '-' || compact[j] == '+')) {
            exponent.push_back(compact[j++]);
        }
        bool exponent_digits = false;
        while (j < compact.size() && IsDigit(compact[j])) {
            exponent.push_back(compact[j++]);
            exponent_digits = true;
        }
        if (exponent_digits) clean += exponent;
    }
    if (clean[0] == '+') clean.erase(0, 1);
    return ConvertClean(clean, value);
}

// The value of a text that must be a number as a whole (blanks around it
// allowed; "." or "," as the point).
NumberStatus StrictValue(std::string_view text, double& value) {
    const std::string trimmed = Trimmed(text);
    std::string clean;
    std::size_t i = 0;
    const std::size_t n = trimmed.size();
    if (i < n && (trimmed[i] == '-' || trimmed[i] == '+')) {
        if (trimmed[i] == '-') clean.push_back('-');
        ++i;
    }
    bool digits = false;
    while (i < n && IsDigit(trimmed[i])) {
        clean.push_back(trimmed[i++]);
        digits = true;
    }
    if (i < n && (trimmed[i] == '.' || trimmed[i] == ',')) {
        clean.push_back('.');
        ++i;
        while (i < n && IsDigit(trimmed[i])) {
            clean.push_back(trimmed[i++]);
            digits = true;
        }
    }
    if (!digits) return NumberStatus::kNotANumber;
    if (i < n && (trimmed[i] == 'e' || trimmed[i] == 'E')) {
        clean.push_back('e');
        ++i;
        if (i < n && (trimmed[i] == '-' || trimmed[i] == '+')) clean.push_back(trimmed[i++]);
        bool exponent_digits = false;
        while (i < n && IsDigit(trimmed[i])) {
            clean.push_back(trimmed[i++]);
            exponent_digits = true;
        }
        if (!exponent_digits) return NumberStatus::kNotANumber;
    }
    if (i != n) return NumberStatus::kNotANumber;
    if (clean == "-" || clean.empty()) return NumberStatus::kNotANumber;
    return ConvertClean(clean, value);
}

// A field of a correction point. A field of up to ten characters is read by
// the number parser, as every parsed value is, and a longer one the parser
// leaves unread (the target keeps its value). But the writer gives a
// fraction that seven digits do not name the eight or nine digits it needs,
// which beside the blanks around the field can pass ten characters; so a
// longer field that is wholly a number (blanks around it allowed) and holds
// a value the parser can produce is read whole, by the parser's rules. The
// field becomes its trimmed form where it was read, as the parser leaves it.
void ReadCorrectionField(std::string& field, float& target) {
    double whole = 0;
    std::string read = field;
    float value = 0;
    if (StrictValue(field, whole) == NumberStatus::kOk && ParseNumberAnyLength(read, value)) {
        field = std::move(read);
        target = value;
        return;
    }
    ParseNumber(field, target);
}

// ---------------------------------------------------------------------------
// Reading

struct EndOfFile {};

struct ReadFailure {
    int line;
    std::string reason;
};

std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown = Trimmed(text);
    if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
    return "\"" + shown + "\"";
}

class DesignReader {
  public:
    DesignReader(Design& design, DesignFileLines& lines) : d_(design), lines_(lines) {}

    void ReadAll();
    bool ReachedDesignValues() const { return values_taken_ > 2; }

  private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw ReadFailure{lines_.LineNumber(), reason};
    }

    std::string Value() {
        std::optional<std::string> value = lines_.ReadNextValue();
        return Checked(std::move(value));
    }
    // A flag ("Y", "N"; "H", "B", "V"): the writer puts a blank after some
    // keys ("...bottom Y/N: N") and files written elsewhere may carry blanks
    // around the letter, so the value is held without them and compares as
    // the letter it is.
    std::string Flag() { return Trimmed(Value()); }
    std::string Row() {
        std::optional<std::string> line = lines_.ReadNextLine();
        return Checked(std::move(line));
    }
    std::string Checked(std::optional<std::string> value) {
        if (!value) {
            if (lines_.Failed()) Fail(lines_.FailureReason());
            throw EndOfFile{};
        }
        ++values_taken_;
        return std::move(*value);
    }
    void Skip() { Value(); }

    // parse: the number parser of the entry fields, with its ten-character rule.
    void Parse(float& target) {
        std::string value = Value();
        ParseNumber(value, target);
    }
    void Parse(std::int16_t& target) {
        std::string value = Value();
        ParseNumber(value, target);
    }
    void Parse(std::int32_t& target) {
        std::string value = Value();
        ParseNumber(value, target);
    }

    // A parsed count or row number that decides how much storage is used:
    // it must lie in [low, high], where the parser would quietly turn a value
    // beyond an int16 into 1.
    std::int16_t ParseCount(std::int16_t current, int low, int high, const std::string& what) {
        std::string value = Value();
        float number = current;
        ParseNumber(value, number);
        return CheckedCount(RoundHalfToEven(number), low, high, what);
    }

    std::int16_t CheckedCount(double number, int low, int high, const std::string& what) const {
        if (number < low) {
            Fail("The " + what + " is " + Shown(number) + "; it cannot be below " +
                 std::to_string(low) + ".");
        }
        if (number > high) {
            Fail("The " + what + " is " + Shown(number) + "; it cannot be above " +
                 std::to_string(high) + ".");
        }
        return static_cast<std::int16_t>(number);
    }

    static std::string Shown(double number) {
        if (std::fabs(number) < 1e9) return std::to_string(static_cast<long long>(number));
        return number < 0 ? "far below zero" : "far too large";
    }

    double Decimal(const std::string& text, const std::string& what) const {
        double value = 0;
        if (DecimalValue(text, value) == NumberStatus::kTooLarge) {
            Fail("The " + what + " " + Quoted(text) + " is too large a number.");
        }
        return value;
    }
    double Strict(const std::string& text, const std::string& what) const {
        double value = 0;
        const NumberStatus status = StrictValue(text, value);
        if (status == NumberStatus::kNotANumber) {
            Fail("The " + what + " " + Quoted(text) + " is not a number.");
        }
        if (status == NumberStatus::kTooLarge) {
            Fail("The " + what + " " + Quoted(text) + " is too large a number.");
        }
        return value;
    }
    float AsFloat(double value, const std::string& text, const std::string& what) const {
        // Checked before the conversion: a double beyond the float range has
        // no float value.
        if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
            Fail("The " + what + " " + Quoted(text) + " is too large a number.");
        }
        return static_cast<float>(value);
    }
    template <typename Int>
    Int AsInt(double value, const std::string& text, const std::string& what) const {
        const double rounded = RoundHalfToEven(value);
        if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
            rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
            Fail("The " + what + " " + Quoted(text) + " is too large a number.");
        }
        return static_cast<Int>(rounded);
    }

    float DecimalFloat(const std::string& what) { return DecimalFloatOf(Value(), what); }
    float DecimalFloatOf(const std::string& text, const std::string& what) const {
        return AsFloat(Decimal(text, what), text, what);
    }
    template <typename Int>
    Int DecimalInt(const std::string& what) {
        const std::string text = Value();
        return AsInt<Int>(Decimal(text, what), text, what);
    }
    float StrictFloat(const std::string& what) {
        const std::string text = Value();
        return AsFloat(Strict(text, what), text, what);
    }
    template <typename Int>
    Int StrictInt(const std::string& what) {
        const std::string text = Value();
        return AsInt<Int>(Strict(text, what), text, what);
    }
    std::int16_t DecimalCount(int high, const std::string& what) {
        const std::string text = Value();
        const double value = RoundHalfToEven(Decimal(text, what));
        return CheckedCount(value, 0, high, what);
    }

    // Runs `read`, then `finish`; when the file ends inside `read`, `finish`
    // still runs on what was read before the end of the file ends the reading.
    template <typename Read, typename Finish>
    static void FinishingAtTheEnd(Read read, Finish finish) {
        try {
            read();
        } catch (const EndOfFile&) {
            finish();
            throw;
        }
        finish();
    }

    void ReadScaleBlock(int s);
    void ReadDeletedLists(int first, int last);
    void ReadLaterDeletedLists();
    void ReadCorrection();
    void RepairCorrection();
    void ReadMirror();
    void LimitMirror();

    Design& d_;
    DesignFileLines& lines_;
    // The field last taken off a backslash-separated line. It is shared by
    // every split, so a row that lacks a field repeats the last field found.
    std::string field_;
    int values_taken_ = 0;
    std::array<int, kCorrectionPoints + 1> pair_lines_{};
};

void DesignReader::ReadScaleBlock(int s) {
    ScaleSpec& scale = d_.scales[s];
    const std::string of = " of scale " + std::to_string(s);
    Parse(scale.ScaleColor);
    if (scale.IsTabulated()) {
        Parse(scale.BottomToScaleTitle);
        Parse(scale.BottomToScaleCeiling);
        scale.ScaleTitle = Value();
        scale.TabulatedNumberOfTicmarks =
            ParseCount(scale.TabulatedNumberOfTicmarks, 0, kLastRow, "last row number" + of);
        for (int t = 0; t <= scale.TabulatedNumberOfTicmarks; ++t) {
            TabulatedTic& row = d_.TabulatedTics[s][t];
            std::string line = Row();
            TakeNextField(line, field_);
            row.TabulatedDeflection = DecimalFloatOf(field_, "deflection" + of);
            TakeNextField(line, field_);
            row.TabulatedLabelShown = Trimmed(field_);
            TakeNextField(line, field_);
            row.TabulatedTicShown = Trimmed(field_);
            TakeNextField(line, field_);
            row.TabulatedMajor = Trimmed(field_);
            TakeNextField(line, field_);
            row.TabulatedLabel = Trimmed(field_);
            if (row.TabulatedLabel == "/" || row.TabulatedLabel == "N") row.TabulatedLabel = " ";
        }
        scale.UnlabelledBottomTicmark = Flag();
        Parse(scale.LinearityExponent);
        Parse(scale.FullscaleMultiplier);
    } else {
        Parse(scale.ScaleLeftEnd);
        Parse(scale.ScaleLength);
        Parse(scale.BottomToScaleTitle);
        Parse(scale.BottomToScaleCeiling);
        scale.ScaleTitle = Value();
        Parse(scale.NumberOfTicmarks);
        Parse(scale.MajorTicmarksEvery);
        Parse(scale.LabelsEvery);
        Parse(scale.LinearityExponent);
    }
}

void DesignReader::ReadDeletedLists(int first, int last) {
    for (int pass = 0; pass < 2; ++pass) {
        const bool tics = pass == 0;
        for (int s = first; s <= last; ++s) {
            const std::string of = " of scale " + std::to_string(s);
            const std::int16_t count = DecimalCount(
                kLastDeletedEntry,
                (tics ? "number of deleted ticmarks" : "number of deleted labels") + of);
            if (s <= kLastDeletedScale) {
                (tics ? d_.deleted.DeletedTicCount : d_.deleted.DeletedLabelCount)[s] = count;
            }
            for (int e = 1; e <= count; ++e) {
                const int row = ParseCount(
                    0, 0, kLastRow, (tics ? "deleted ticmark row" : "deleted label row") + of);
                ComputedTic& tic = d_.ComputedTics[s][row];
                (tics ? tic.TicShown : tic.LabelShown) = kNo;
            }
        }
    }
}

void DesignReader::ReadCorrection() {
    MovementCorrection& c = d_.correction;
    {
        std::string value = Value();
        TakeNextField(value, field_);
        // The count must be a number its field can hold, but a design always
        // has seven correction points, whatever the file says.
        const std::string what = "number of correction points";
        AsInt<std::int16_t>(Decimal(field_, what), field_, what);
        c.NumberOfCorrectionPoints = kCorrectionPoints;
    }
    // A file that ends among the points still gets a sound curve from the
    // points it has.
    FinishingAtTheEnd(
        [&] {
            for (int k = 1; k <= kCorrectionPoints; ++k) {
                std::string value = Value();
                pair_lines_[k] = lines_.LineNumber();
                TakeNextField(value, field_);
                ReadCorrectionField(field_, c.CorrectionPairs[2 * k - 1]);
                TakeNextField(value, field_);
                ReadCorrectionField(field_, c.CorrectionPairs[2 * k]);
            }
        },
        [&] { RepairCorrection(); });
}

void DesignReader::RepairCorrection() {
    MovementCorrection& c = d_.correction;
    for (int& line : pair_lines_) {
        if (line == 0) line = lines_.LineNumber();
    }
    // Each current and each deflection must rise from point to point: a value
    // that does not is set just above its predecessor.
    auto& e = c.CorrectionPairs;
    e[1] = 0;
    e[2] = 0;
    for (int j = 3; j <= 12; ++j) e[j] = RaisedAbove(e[j], e[j - 2]);
    e[13] = 1;
    e[14] = 1;
    for (int k = 1; k <= 6; ++k) {
        const float width = e[2 * k + 1] - e[2 * k - 1];
        const float slope = (e[2 * k + 2] - e[2 * k]) / width;
        if (!(width != 0) || !std::isfinite(slope)) {
            throw ReadFailure{
                pair_lines_[k + 1],
                "The movement correction points " + std::to_string(k) + " and " +
                    std::to_string(k + 1) +
                    (width == 0 ? " have the same current, so the curve between them has no width."
                                : " lie too close together for the curve between them.")};
        }
        c.CorrectionSlopes[k] = slope;
    }
}

void DesignReader::ReadMirror() {
    MirrorBand& m = d_.mirror;
    m.Mirror = Flag();
    if (m.Mirror != kYes) return;
    FinishingAtTheEnd(
        [&] {
            Parse(m.MirrorStart);
            Parse(m.MirrorStop);
            Parse(m.MirrorCeiling);
            Parse(m.MirrorThickness);
            m.MirrorColor = StrictInt<std::int32_t>("mirror colour");
        },
        [&] { LimitMirror(); });
}

void DesignReader::LimitMirror() {
    MirrorBand& m = d_.mirror;
    if (m.MirrorStart < 0) m.MirrorStart = 0;
    if (m.MirrorStop < m.MirrorStart) m.MirrorStop = m.MirrorStart;
    if (m.MirrorStop > 100) m.MirrorStop = 100;
    if (m.MirrorCeiling < d_.plate.BottomToBearing) m.MirrorCeiling = d_.plate.BottomToBearing;
    if (m.MirrorCeiling > 200) m.MirrorCeiling = 200;
    if (m.MirrorThickness < 1) m.MirrorThickness = 1;
    if (m.MirrorThickness > 20) m.MirrorThickness = 20;
}

void DesignReader::ReadAll() {
    PlateSpec& plate = d_.plate;
    FaceStyle& style = d_.style;

    Skip();  // the file name
    Skip();  // the date
    Parse(plate.PlateWidth);
    Parse(plate.PlateHeight);
    Parse(plate.BottomToBearing);
    Parse(plate.BottomToMountingHoles);
    Parse(plate.HoleSeparation);
    Parse(plate.PointerDeflection);
    Skip();
    Skip();
    Parse(style.MinorTicmarkLength);
    Parse(style.MinorTicmarkWidth);
    Parse(style.MajorTicmarkLength);
    Parse(style.MajorTicmarkWidth);
    Parse(style.FontSize);
    Parse(plate.ActualVirtualOffset);
    Skip();
    Skip();
    plate.PlateStyle = StrictInt<std::int16_t>("plate style");
    if (plate.PlateStyle > 2) plate.PlateStyle = 0;
    style.DrawArcs = Flag();
    style.LabelRotation = Flag();
    style.PrintText = Flag();
    Parse(style.LabelSpacing);
    style.FontStyle = Trimmed(Value());
    d_.NumberOfScales = ParseCount(d_.NumberOfScales, 0, kLastScaleSlot, "number of scales");
    for (int s = 1; s <= d_.NumberOfScales; ++s) ReadScaleBlock(s);

    GraphicSpec& graphic = d_.graphic;
    // The draw flag holds "N" from the new-design values until its line is
    // read; a file that ends after that line leaves no picture name behind.
    graphic.DrawGraphic = Flag();
    graphic.GraphicFilename.clear();
    graphic.GraphicFilename = Value();
    Parse(graphic.LeftToGraphic);
    Parse(graphic.BottomToGraphic);
    Parse(graphic.GraphicWidth);
    Parse(graphic.GraphicHeight);
    Parse(style.ArcWidth);
    Parse(d_.Messages);

    d_.NumberOfTexts = DecimalCount(kLastTextSlot, "number of texts");
    for (int k = 1; k <= d_.NumberOfTexts; ++k) {
        TextItem& text = d_.texts[k];
        const std::string of = " of text " + std::to_string(k);
        text.TextString = Value();
        text.LeftToText = DecimalFloat("left position" + of);
        text.BottomToText = DecimalFloat("height" + of);
        text.TextRelativeSize = DecimalFloat("relative size" + of);
        text.TextColor = StrictInt<std::int32_t>("colour" + of);
    }

    d_.NumberOfHighlights = DecimalCount(kLastHighlightSlot, "number of highlights");
    for (int k = 1; k <= d_.NumberOfHighlights; ++k) {
        HighlightBand& band = d_.highlights[k];
        Parse(band.HighlightStart);
        Parse(band.HighlightStop);
        Parse(band.HighlightCeiling);
        Parse(band.HighlightThickness);
        band.HighlightColor = DecimalInt<std::int32_t>("colour of highlight " + std::to_string(k));
    }
    plate.PlateBackground = DecimalInt<std::int32_t>("plate background colour");

    ReadDeletedLists(1, 4);

    Skip();  // "Relative font sizes:"
    for (int s = 1; s <= d_.NumberOfScales; ++s) Parse(d_.scales[s].RelativeFontSize);

    d_.AspectRatio = DecimalFloat("aspect ratio");
    if (d_.AspectRatio < 0.5f) d_.AspectRatio = 0.5f;
    if (d_.AspectRatio > 2.0f) d_.AspectRatio = 2.0f;

    ReadCorrection();

    Skip();  // "Print ticmarks and arcs:"
    for (int s = 1; s <= d_.NumberOfScales; ++s) {
        // The file holds the number as text; only its comparison with 0
        // matters, and an empty value counts as 0.
        const std::string text = Value();
        const std::string what = "print choice of scale " + std::to_string(s);
        d_.scales[s].PrintTicmarksAndArcs =
            Trimmed(text).empty() ? 0 : AsInt<std::int16_t>(Strict(text, what), text, what);
    }
    Skip();  // "Deflection stops:"
    for (int s = 1; s <= d_.NumberOfScales; ++s) {
        d_.scales[s].DeflectionStop = StrictFloat("deflection stop of scale " + std::to_string(s));
    }
    ReadMirror();
    Skip();  // "Deflection starts:"
    for (int s = 1; s <= d_.NumberOfScales; ++s) {
        d_.scales[s].DeflectionStart =
            StrictFloat("deflection start of scale " + std::to_string(s));
    }
    for (int k = 1; k <= d_.NumberOfTexts; ++k) {
        std::string value = Value();
        TakeNextField(value, field_);
        d_.texts[k].TextStyle = Trimmed(field_);
    }
    ReadLaterDeletedLists();
}

void DesignReader::ReadLaterDeletedLists() {
    // Whatever follows the older layout was never read, and still is not,
    // unless it is the lists of scales 5 to 10.
    const std::optional<std::string> line = lines_.ReadNextLine();
    if (!line || Trimmed(*line) != kLaterListsHeading) return;
    ReadDeletedLists(kFirstLaterScale, kUsedScales);
}

// Windows-1252 code points of the bytes 0x80 to 0x9F; the five bytes the
// code page leaves undefined map to the control characters of the same value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string ReadMessage(const std::string& name, int line, const std::string& reason) {
    std::string message = "The design file " +
                          (name.empty() ? std::string("") : "\"" + name + "\" ") +
                          "could not be read.\r\n";
    if (line > 0) message += "Line " + std::to_string(line) + ": ";
    message += reason + "\r\nThe design was not changed.";
    return message;
}

ReadResult Failure(const std::string& name, int line, const std::string& reason) {
    ReadResult result;
    result.ok = false;
    result.line = line;
    result.reason = reason;
    result.message = ReadMessage(name, line, reason);
    return result;
}

// What the user is told of a file write: nothing when it succeeded.
WriteResult Reported(const FileWriteResult& file) {
    WriteResult result;
    result.ok = file.ok;
    result.written = file.ok;
    if (!file.ok) {
        result.message = kWriteFailureMessage;
        result.reason = file.reason;
    }
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------

FileTimestamp CurrentTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    FileTimestamp when;
    if (localtime_r(&now, &local) == nullptr) return when;
    when.year = local.tm_year + 1900;
    when.month = local.tm_mon + 1;
    when.day = local.tm_mday;
    when.hour = local.tm_hour;
    when.minute = local.tm_min;
    when.second = local.tm_sec;
    return when;
}

std::string FormatTimestamp(const FileTimestamp& when) {
    auto two = [](int value) {
        value = std::clamp(value, 0, 99);
        return std::string(1, static_cast<char>('0' + value / 10)) +
               static_cast<char>('0' + value % 10);
    };
    const int year = std::clamp(when.year, 0, 9999);
    std::string text =
        "#" + two(year / 100) + two(year % 100) + "-" + two(when.month) + "-" + two(when.day);
    if (when.hour != 0 || when.minute != 0 || when.second != 0) {
        text += " " + two(when.hour) + ":" + two(when.minute) + ":" + two(when.second);
    }
    return text + "#";
}

void RebuildDeletedLists(Design& design) {
    DeletedMarks& d = design.deleted;
    for (int s = 1; s <= kLastDeletedScale; ++s) {
        int tics = 0;
        int labels = 0;
        for (int t = 0; t <= kLastRow; ++t) {
            const ComputedTic& row = design.ComputedTics[s][t];
            if (row.TicShown == kNo) d.DeletedTics[s][++tics] = t;
            if (row.LabelShown == kNo) d.DeletedLabels[s][++labels] = t;
        }
        d.DeletedTicCount[s] = static_cast<std::int16_t>(tics);
        d.DeletedLabelCount[s] = static_cast<std::int16_t>(labels);
    }
}

std::string DesignFileText(Design& design, const std::string& recorded_path,
                           const FileTimestamp& when) {
    LineWriter w;
    const PlateSpec& plate = design.plate;
    FaceStyle& style = design.style;
    w.Raw("Filename: ", recorded_path);
    w.Line(FormatTimestamp(when));
    w.Compact("Plate width: ", plate.PlateWidth);
    w.Compact("Plate height: ", plate.PlateHeight);
    w.Compact("Bottom to bearing: ", plate.BottomToBearing);
    w.Compact("Bottom to mounting holes: ", plate.BottomToMountingHoles);
    w.Compact("Hole separation: ", plate.HoleSeparation);
    w.Compact("Pointer deflection: ", plate.PointerDeflection);
    w.Line("Dummy1: 1");
    w.Line("Dummy2: 2 ");
    w.Compact("Minor ticmark length: ", style.MinorTicmarkLength);
    w.Compact("Minor ticmark width: ", style.MinorTicmarkWidth);
    w.Compact("Major ticmark length: ", style.MajorTicmarkLength);
    w.Compact("Major ticmark width: ", style.MajorTicmarkWidth);
    w.Compact("Font size: ", style.FontSize);
    w.Compact("Actual/virtual offset: ", plate.ActualVirtualOffset);
    w.Line("Dummy3: 3");
    w.Line("Dummy4: 4");
    w.Compact("Plate style: ", static_cast<std::int32_t>(plate.PlateStyle));
    w.Raw("Draw arcs Y/N:", style.DrawArcs);
    w.Raw("Label rotation H/V/B:", style.LabelRotation);
    w.Raw("Print text Y/N:", style.PrintText);
    w.Compact("Label spacing: ", style.LabelSpacing);
    w.Raw("Font style: ", style.FontStyle);

    // Counts are held to the storage the reader accepts, so that a design in
    // memory always writes a file that reads back.
    const int scales = std::clamp<int>(design.NumberOfScales, 0, kLastScaleSlot);
    w.Compact("Number of scales: ", scales);
    for (int s = 1; s <= scales; ++s) WriteScaleBlock(w, design, s);

    GraphicSpec& graphic = design.graphic;
    w.Raw("Draw graphic Y/N:", graphic.DrawGraphic);
    if (graphic.DrawGraphic == kNo) graphic.GraphicFilename.clear();
    w.Raw("Graphic filename:", graphic.GraphicFilename);
    w.Compact("Left to graphic: ", graphic.LeftToGraphic);
    w.Compact("Bottom to graphic: ", graphic.BottomToGraphic);
    w.Compact("Graphic width: ", graphic.GraphicWidth);
    w.Compact("Graphic height: ", graphic.GraphicHeight);
    w.Compact("Arc width: ", style.ArcWidth);
    w.Compact("Messages: ", static_cast<std::int32_t>(design.Messages));

    // Texts by position up to the last one in use, whatever NumberOfTexts
    // holds, so that a text after an empty entry is kept; the line gives the
    // reader the number of text blocks that follow.
    const int texts = LastTextInUse(design);
    w.Compact("Texts: ", texts);
    for (int k = 1; k <= texts; ++k) {
        const TextItem& text = design.texts[k];
        w.Raw("Text " + std::to_string(k) + ":", text.TextString);
        w.Padded("Left to text: ", text.LeftToText);
        w.Padded("Bottom to text: ", text.BottomToText);
        w.Padded("Relative size: ", text.TextRelativeSize);
        w.Compact("Color: ", text.TextColor);
    }

    int in_use = 0;
    for (int k = 1; k <= kUsedHighlights; ++k) {
        if (design.highlights[k].InUse()) ++in_use;
    }
    w.Compact("Highlights: ", in_use);
    design.NumberOfHighlights = static_cast<std::int16_t>(in_use);
    for (int k = 1; k <= kUsedHighlights; ++k) {
        const HighlightBand& band = design.highlights[k];
        if (!band.InUse()) continue;
        w.Compact("Starting percentage: ", band.HighlightStart);
        w.Compact("Stopping percentage: ", band.HighlightStop);
        w.Compact("Ceiling: ", band.HighlightCeiling);
        w.Compact("Thickness: ", band.HighlightThickness);
        w.Compact("Color: ", band.HighlightColor);
    }
    w.Compact("Plate background: ", plate.PlateBackground);

    RebuildDeletedLists(design);
    WriteDeletedLists(w, design);

    w.Line("Relative font sizes:");
    for (int s = 1; s <= scales; ++s) w.Bare(ScaleKey(s), design.scales[s].RelativeFontSize);
    w.Compact("Aspect ratio: ", design.AspectRatio);

    // The reader always takes seven points, whatever the count line says, so
    // seven are written: any other count would shift every later line.
    const auto pairs = CorrectionTexts(design.correction);
    w.Compact("Number of correction points: ", kCorrectionPoints);
    for (int k = 1; k <= kCorrectionPoints; ++k) {
        w.Line("Pair #" + std::to_string(k) + ": " + pairs[2 * k - 1] + " \\ " + pairs[2 * k]);
    }

    w.Line("Print ticmarks and arcs:");
    for (int s = 1; s <= scales; ++s) w.Digits(ScaleKey(s), design.scales[s].PrintTicmarksAndArcs);
    w.Line("Deflection stops:");
    for (int s = 1; s <= scales; ++s) w.Bare(ScaleKey(s), design.scales[s].DeflectionStop);

    const MirrorBand& mirror = design.mirror;
    if (mirror.Mirror == kYes) {
        w.Line("Mirror: Y");
        w.Local("Mirror start: ", mirror.MirrorStart);
        w.Local("Mirror stop: ", mirror.MirrorStop);
        w.Local("Mirror ceiling (middle): ", mirror.MirrorCeiling);
        w.Local("Mirror thickness: ", mirror.MirrorThickness);
        w.Digits("Mirror color: ", mirror.MirrorColor);
    } else {
        w.Line("Mirror: N");
    }

    w.Line("Deflection starts:");
    for (int s = 1; s <= scales; ++s) w.Bare(ScaleKey(s), design.scales[s].DeflectionStart);

    for (int k = 1; k <= texts; ++k) {
        TextItem& text = design.texts[k];
        if (text.TextStyle.empty()) text.TextStyle = style.FontStyle;
        // The reader takes a style up to its first backslash, trimmed; a font
        // name holds neither, so the writer keeps to that part.
        std::string rest = text.TextStyle;
        std::string face;
        TakeNextField(rest, face);
        w.Raw("Text style " + std::to_string(k) + ": ", Trimmed(face));
    }
    WriteLaterDeletedLists(w, design);
    w.Line("");
    return w.Take();
}

WriteResult WriteDesign(Design& design, const std::string& path, const FileTimestamp& when) {
    const std::string text = DesignFileText(design, path, when);
    return Reported(WriteFileAtomically(path, text));
}

WriteResult SaveDesign(Design& design, const AppState& app, const std::string& name,
                       const FileTimestamp& when) {
    if (name.empty()) return WriteResult{};
    return WriteDesign(design, app.DesignPath, when);
}

UndoPoint::UndoPoint() = default;
UndoPoint::~UndoPoint() = default;

void UndoPoint::Take(const Design& design) {
    if (copy_) {
        *copy_ = design;
    } else {
        copy_ = std::make_unique<Design>(design);
    }
}

bool UndoPoint::Restore(Design& design) const {
    if (!copy_) return false;
    design = *copy_;
    return true;
}

void UndoPoint::Clear() {
    copy_.reset();
}

WriteResult WriteBackup(Design& design, UndoPoint& undo, const FileTimestamp& when) {
    // The text is made first, so the copy holds the design as the file does.
    const std::string path = BackupPath();
    const std::string text = DesignFileText(design, path, when);
    undo.Take(design);
    return Reported(WriteFileAtomically(path, text));
}

WriteResult WriteLastSession(Design& design, AppState& app, const FileTimestamp& when) {
    app.DesignPath = LastSessionPath();
    return WriteDesign(design, app.DesignPath, when);
}

void TakeNextField(std::string& line, std::string& field) {
    const std::size_t first = line.find_first_not_of('\\');
    if (first == std::string::npos) {
        line.clear();
        return;
    }
    const std::size_t separator = line.find('\\', first);
    if (separator == std::string::npos) {
        field = line.substr(first);
        line.clear();
        return;
    }
    field = line.substr(first, separator - first);
    const std::size_t next = line.find_first_not_of('\\', separator);
    if (next == std::string::npos) {
        line.clear();
    } else {
        line.erase(0, next);
    }
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t code = 0;
        std::uint32_t minimum = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (n - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string DecodeDesignText(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x80) {
            out.push_back(byte);
        } else if (c < 0xA0) {
            AppendUtf8(out, kCp1252High[c - 0x80]);
        } else {
            AppendUtf8(out, c);  // 0xA0 to 0xFF are the Latin-1 code points
        }
    }
    return out;
}

DesignFileLines::DesignFileLines(std::string text) : text_(std::move(text)) {}

std::optional<std::string> DesignFileLines::ReadNextLine() {
    while (failure_.empty() && position_ < text_.size()) {
        std::size_t end = text_.find('\n', position_);
        if (end == std::string::npos) end = text_.size();
        std::string_view line(text_.data() + position_, end - position_);
        position_ = end < text_.size() ? end + 1 : end;
        ++line_number_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxDesignLineLength) {
            failure_ = "The line is longer than " + std::to_string(kMaxDesignLineLength) +
                       " characters; this is not a design file.";
            return std::nullopt;
        }
        if (line.find('\0') != std::string_view::npos) {
            failure_ = "The line holds binary data; this is not a design file.";
            return std::nullopt;
        }
        if (line.empty() || line.front() == '*') continue;
        // A carriage return inside a line is damage, not a line end; it is
        // read as a blank so that no text of the design holds one.
        std::string taken(line);
        std::replace(taken.begin(), taken.end(), '\r', ' ');
        return taken;
    }
    return std::nullopt;
}

std::optional<std::string> DesignFileLines::ReadNextValue() {
    std::optional<std::string> line = ReadNextLine();
    if (!line) return line;
    const std::size_t colon = line->find(':');
    if (colon == std::string::npos) return line;
    return line->substr(colon + 1);
}

bool DesignFileLines::EndsWithEmptyLine() const {
    std::string_view text = text_;
    if (text.empty() || text.back() != '\n') return false;
    text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text.empty() || text.back() == '\n';
}

ReadResult ReadDesignText(Design& design, std::string_view bytes, const std::string& name) {
    if (bytes.size() > kMaxDesignFileBytes) {
        return Failure(name, 0,
                       "The file is larger than any design file (" +
                           std::to_string(kMaxDesignFileBytes) + " bytes at most).");
    }
    DesignFileLines lines(DecodeDesignText(bytes));
    // The copy gets the new-design values, and keeps from the current design
    // what those leave alone (label font, picture name, mirror numbers).
    auto fresh = std::make_unique<Design>(design);
    SetDesignDefaults(*fresh);
    DesignReader reader(*fresh, lines);
    try {
        reader.ReadAll();
    } catch (const ReadFailure& failure) {
        return Failure(name, failure.line, failure.reason);
    } catch (const EndOfFile&) {
        if (!reader.ReachedDesignValues()) {
            return Failure(name, 0, "The file holds no design.");
        }
    }
    // Every complete file ends with the writer's closing empty line, whether
    // it is of the full layout or an older, shorter one. A file that lacks it
    // was cut short, even when the cut fell inside its last value line and
    // every value could still be taken (a style "Times New Roman" cut to
    // "Times" reads as well as the whole one).
    if (!lines.EndsWithEmptyLine()) {
        return Failure(name, lines.LineNumber(),
                       "The file ends here, before the design is complete; it may have been "
                       "cut short.");
    }
    design = std::move(*fresh);
    ReadResult result;
    result.read = true;
    return result;
}

ReadResult ReadDesign(Design& design, const std::string& path) {
    if (path.empty()) return ReadResult{};
    const FileReadResult file = ReadWholeFile(path, kMaxDesignFileBytes);
    if (!file.ok) return Failure(path, 0, file.reason);
    return ReadDesignText(design, file.bytes, path);
}

ReadResult OpenDesign(Design& design, AppState& app, const std::string& path) {
    ReadResult result = ReadDesign(design, path);
    if (result.ok && result.read) app.DesignPath = path;
    return result;
}

}  // namespace tavix
