/*
 * Turns what is typed in the decor screens' boxes into design values and carries out their
 * window-free edits. Numbers are read by dropping blanks and taking the longest leading decimal or
 * an &H/&O whole number, then bounded for storage. Texts move from the working copy into the
 * design, and their printed width is measured by lending a surface the text's font and putting its
 * own font back afterwards. Highlight bands are packed downward, and each scale's computed or
 * tabulated rows become fixed-column list lines after the movement correction.
 */
#include "screens/decor/core/decor_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "model/numbers.h"
#include "render/correction.h"
#include "render/geometry.h"
#include "screens/scales/core/tic_list.h"

namespace tavix {

// ---------------------------------------------------------------- numbers

namespace {

// The bound, either side of zero, that a single-precision design value is held to before it is
// narrowed and stored.
constexpr double kDesignLimit = 1e10;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole number in base 16 or 8 from the digits at the start of `digits`;
// up to four hexadecimal digits' worth it is a 16-bit number, up to eight a
// 32-bit one (so the top bit makes it negative), beyond that as it is.
double RadixNumber(std::string_view digits, int base) {
    // Digits accumulate unsigned; the sign comes only from the 16- or 32-bit reinterpretation at
    // the end.
    std::uint64_t value = 0;
    bool any = false;
    for (char c : digits) {
        int d = -1;
        if (IsDigit(c)) d = c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        // The first character that is not a digit of the base ends the number, so "&O78" reads as
        // 7.
        if (d < 0 || d >= base) break;
        any = true;
        // Past 48 bits more digits would only overflow: the value is held there.
        if (value >= (std::uint64_t{1} << 48)) break;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    }
    // "&H" followed by no digit, or by "Z", gives 0.
    if (!any) return 0;
    // "&HFFFF" is 0xFFFF, which as an int16 is -1; "&H8000" gives -32768; "&H10000" is past 16
    // bits and reads as 65536 through the int32 branch.
    if (value <= 0xFFFF) return static_cast<double>(static_cast<std::int16_t>(value));
    if (value <= 0xFFFFFFFFu) return static_cast<double>(static_cast<std::int32_t>(value));
    return static_cast<double>(value);
}

}  // namespace

double ReadPlainDecimal(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    // Blanks are dropped anywhere, not only at the ends: "1 2" reads as 12.
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    }
    // At least two characters are needed, so a lone "&" falls through to the decimal reading and
    // gives 0.
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return RadixNumber(std::string_view(s).substr(2), 16);
        if (s[1] == 'O' || s[1] == 'o') return RadixNumber(std::string_view(s).substr(2), 8);
    }
    // The longest leading number: sign, digits with one point, exponent.
    std::string number;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    bool mantissa = false;
    bool point = false;
    while (i < s.size()) {
        if (IsDigit(s[i])) {
            mantissa = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += s[i++];
    }
    // A sign or a point with no digit, as in "-." or ".", gives 0.
    if (!mantissa) return 0;
    // "D" is accepted like "E" but always rewritten as "e" for strtod; a letter with no digits
    // after it is ignored, so "1.5E" reads as 1.5.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        bool digits = false;
        while (j < s.size() && IsDigit(s[j])) {
            digits = true;
            exponent += s[j++];
        }
        if (digits) number += exponent;
    }
    // The string holds only a sign, digits, one point and an optional e-exponent; an overflowing
    // exponent gives an infinity, which the clamp turns into the largest finite double.
    const double value = std::strtod(number.c_str(), nullptr);
    if (std::isnan(value)) return 0;
    return std::clamp(value, std::numeric_limits<double>::lowest(),
                      std::numeric_limits<double>::max());
}

float ReadPlainDecimalFloat(std::string_view text) {
    // Clamped as a double before the cast, so a huge reading becomes ±1e10 instead of a float
    // infinity.
    return static_cast<float>(std::clamp(ReadPlainDecimal(text), -kDesignLimit, kDesignLimit));
}

// ---------------------------------------------------------------- texts

void CommitTexts(const TextWorkingCopy& copy, Design& design) {
    // Entries 1 to kUsedTexts are copied whole, empty ones included; the text styles are not
    // touched.
    for (int k = 1; k <= kUsedTexts; ++k) {
        TextItem& text = design.texts[k];
        text.TextString = copy.WorkTextString[k];
        text.LeftToText = copy.WorkLeftToText[k];
        text.BottomToText = copy.WorkBottomToText[k];
        text.TextRelativeSize = copy.WorkTextRelativeSize[k];
        text.TextColor = copy.WorkTextColor[k];
    }
    // The last text in use, not the count: texts keep their positions, so a
    // text after an empty entry is still drawn, printed and saved.
    design.NumberOfTexts = static_cast<std::int16_t>(LastTextInUse(design));
}

float PrintedTextWidthMm(Surface& surface, std::string_view text, std::string_view faceName,
                         float points) {
    // A text of no size prints nothing.
    if (!(points > 0) || !std::isfinite(points)) return 0;
    // The whole font is saved first, because the measuring font replaces its name, size, boldness
    // and stretch.
    const SurfaceFont before = surface.Font();
    surface.SetFontName(Trimmed(faceName));
    surface.SetFontSize(points);
    surface.SetFontBold(false);
    surface.SetFontStretch(1);
    // Layout units divided by 20 give points, and points times 25.4/72 give millimetres: 1440
    // units are 72 points, or 25.4 mm.
    const double width =
        static_cast<double>(surface.TextWidth(text)) / kLayoutUnitsPerPoint * kMillimetresPerPoint;
    surface.SetFontName(before.name);
    surface.SetFontSize(before.size);
    surface.SetFontBold(before.bold);
    surface.SetFontStretch(before.stretch);
    // A non-finite width from the surface gives 0 instead of being stored.
    if (!std::isfinite(width)) return 0;
    return static_cast<float>(std::clamp(width, 0.0, kDesignLimit));
}

std::string TextWidthCaption(float widthMm) {
    // Adding half before the floor rounds halves up: 12.34 becomes 123.9, floored to 123, shown as
    // 12.3.
    const double tenths = std::floor(static_cast<double>(widthMm) * 10.0 + 0.5);
    return "Text width (mm): " + NumberFieldText(tenths * 0.1);
}

// ---------------------------------------------------------------- highlights

void CompactHighlights(Design& design) {
    // w counts the bands in use seen so far, which is the entry the current band belongs in.
    int w = 0;
    for (int c = 1; c <= kUsedHighlights; ++c) {
        if (!design.highlights[c].InUse()) continue;
        ++w;
        // While no gap has been met, each band is already in its place.
        if (w == c) continue;
        design.highlights[w] = design.highlights[c];
        // The source entry is emptied so that the band is not left there twice.
        design.highlights[c] = HighlightBand{};
    }
}

namespace {

// A do-while always adds at least one blank, even when the row is already at or past the length.
void PadTo(std::string& row, std::size_t length) {
    do {
        row += ' ';
    } while (row.size() < length);
}

}  // namespace

std::string TicReferenceRow(int scale, int row, const std::string& percent,
                            const std::string& label) {
    // For (1, 0, "0", "0") the row grows "1  ", "1  0  ", "1  0    0", then is padded to 15 and
    // gets "  0".
    std::string line = std::to_string(scale);
    PadTo(line, 3);
    line += std::to_string(row);
    PadTo(line, 6);
    line += "  " + percent;
    PadTo(line, 15);
    line += "  " + label;
    return line;
}

std::vector<std::string> TicReferenceRows(const Design& design) {
    std::vector<std::string> rows;
    // A negative NumberOfScales lists nothing, and a count above kUsedScales is cut to
    // kUsedScales.
    const int scales = std::clamp<int>(design.NumberOfScales, 0, kUsedScales);
    for (int s = 1; s <= scales; ++s) {
        const ScaleSpec& scale = design.scales[s];
        const bool tabulated = scale.IsTabulated();
        const int last = LastListedRow(scale);
        for (int t = 0; t <= last; ++t) {
            const float f = tabulated ? design.TabulatedTics[s][t].TabulatedDeflection
                                      : design.ComputedTics[s][t].TicDeflection;
            // f is a fraction of the scale's span: with a start of 0.1, a stop of 0.9 and f 0.5,
            // the nominal value is 0.5, which is corrected and then shown times 100.
            const double nominal =
                static_cast<double>(scale.DeflectionStart) +
                static_cast<double>(scale.DeflectionStop - scale.DeflectionStart) *
                    static_cast<double>(f);
            const float d = ApplyMovementCorrection(design.correction, nominal);
            const std::string percent = Trimmed(FormatEngineering(100.0 * static_cast<double>(d)));
            const std::string& label = tabulated ? design.TabulatedTics[s][t].TabulatedLabel
                                                 : design.ComputedTics[s][t].TicLabel;
            rows.push_back(TicReferenceRow(s, t, percent, Trimmed(label)));
        }
    }
    return rows;
}

std::vector<std::string> ComputeTicReferenceRows(Design& design) {
    // Positions are computed before labels.
    ComputeTicPositions(design);
    ComputeTicLabels(design);
    return TicReferenceRows(design);
}

// ---------------------------------------------------------------- mirror

float MirrorStep(float value, const std::string& stepText, float factor) {
    // Trimmed, so " 1 " steps like "1".
    const std::string step = Trimmed(stepText);
    if (step == "1") return value * factor;
    if (step == "-1") return value / factor;
    return value;
}

}  // namespace tavix
