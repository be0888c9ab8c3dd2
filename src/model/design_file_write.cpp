#include "model/design_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/design_file_numbers.h"
#include "model/design_file_parts.h"
#include "model/numbers.h"
#include "model/safe_file.h"

namespace tavix {

namespace {

constexpr const char* kLineEnd = "\r\n";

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

}  // namespace

WriteResult Reported(const std::string& path, const FileWriteResult& file) {
    WriteResult result;
    result.ok = file.ok;
    result.written = file.ok;
    if (!file.ok) {
        result.message = kWriteFailureMessage;
        result.reason = file.reason;
        result.path = path;
    }
    return result;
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
    return Reported(path, WriteFileAtomically(path, text));
}

WriteResult SaveDesign(Design& design, const AppState& app, const std::string& name,
                       const FileTimestamp& when) {
    if (name.empty()) return WriteResult{};
    return WriteDesign(design, app.DesignPath, when);
}

}  // namespace tavix
