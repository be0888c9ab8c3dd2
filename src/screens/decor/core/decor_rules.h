// The rules of the text, graphic, highlight and mirror screens that need no
// window: the plain decimal reading of their boxes, the commit of the texts'
// working copy, the printed width of a text, the compaction of the
// highlight bands, the rows of the ticmark reference list, and the mirror's
// limits and steps. Plain C++: no Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/design.h"
#include "render/surface.h"

namespace tavix {

// ---- Numbers typed without unit prefixes

// The plain decimal reading of a box (the graphic and highlight screens'
// boxes, the text screen's position boxes): blanks, tabs and line feeds
// anywhere in the text are dropped; the value is that of the longest leading
// number (an optional sign, digits with at most one "." and an optional
// exponent "E" or "D" with an optional sign and digits); whatever follows is
// ignored; a text with no leading number gives 0. A text beginning with "&H"
// or "&O" is a hexadecimal or octal whole number (up to four digits' worth a
// 16-bit one, so "&HFFFF" is -1, up to eight a 32-bit one). The result is
// always finite.
double ReadPlainDecimal(std::string_view text);

// The same for a single-precision value of the design: held within
// -1e10 .. 1e10, the range a design file carries, so that the value is saved
// and read back as it is.
float ReadPlainDecimalFloat(std::string_view text);

// The same as the reading of a limited entry (platform/limited_entry.h): the
// value the field held plays no part.
inline float ReadPlainEntry(const std::string& text, float /*current*/) {
    return ReadPlainDecimalFloat(text);
}

// ---- Texts

// Puts the working copy's texts 1 to 10 (string, position, relative size,
// colour) into the design; the text styles are the design's own already.
// NumberOfTexts becomes the number of texts in use, as every screen and the
// printout count them; the drawings, the printout and the design file walk
// the texts up to the last one in use, so a text after an empty entry is
// drawn, printed and saved.
void CommitTexts(const TextWorkingCopy& copy, Design& design);

// The width in millimetres a free text prints at on the plate: its width in
// its face `faceName` (trimmed) at `points` (the design's FontSize times the
// text's relative size; a text of no size is 0 wide), measured on
// `surface`, whose font is put back as it was.
float PrintedTextWidthMm(Surface& surface, std::string_view text, std::string_view faceName,
                         float points);

// "Text width (mm): " and the estimate rounded to tenths (halves up), in the
// screens' number form: 12.34 gives "Text width (mm):  12.3".
std::string TextWidthCaption(float widthMm);

// ---- Highlights

// Moves the bands in use (stop not 0) down to entries 1, 2, ... in their
// order. An entry a band left is emptied (all five fields 0); an entry whose
// stop is 0 and onto which no band moved keeps its other fields.
void CompactHighlights(Design& design);

// One row of the ticmark reference list: the scale number, the row index,
// the percent text and the label, each field padded with at least one blank
// to columns 3, 6 and 15 after the first three, two blanks before the
// percent and the label: (1, 0, "0", "0") gives "1  0    0        0".
std::string TicReferenceRow(int scale, int row, const std::string& percent,
                            const std::string& label);

// Every row of every scale 1 to NumberOfScales (at most ten), rows 0 to the
// scale's last by its kind, at its deflection through the scale's start and
// stop and the movement correction, in percent (FormatEngineering). Reads the
// computed tables as they stand: compute them first.
std::vector<std::string> TicReferenceRows(const Design& design);

// Recomputes the computed scales' tables (positions and labels), then gives
// the rows above.
std::vector<std::string> ComputeTicReferenceRows(Design& design);

// ---- Mirror

// One click of a mirror step box: "1" multiplies by the factor, "-1"
// divides by it, anything else leaves the value.
float MirrorStep(float value, const std::string& stepText, float factor);

}  // namespace tavix
