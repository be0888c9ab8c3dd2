#include "model/design_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/check.h"
#include "model/design_file_numbers.h"
#include "model/design_file_parts.h"
#include "model/numbers.h"
#include "model/safe_file.h"

namespace tavix {

namespace {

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
    // As the mirror screen holds them (the plate is read by now).
    m.MirrorCeiling = HeldMirrorCeiling(m.MirrorCeiling, d_.plate);
    m.MirrorThickness = HeldMirrorThickness(m.MirrorThickness);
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

}  // namespace

float RaisedAbove(float value, float previous) {
    if (value > previous) return value;
    return static_cast<float>(static_cast<double>(previous) + 0.01);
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
