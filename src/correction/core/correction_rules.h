// The number texts and point rules of the movement-correction editor: the
// texts of the value labels and of the correction table, and the linear
// curve. Plain C++: no Qt.
//
// The points are the design's CorrectionPairs: point k (0..6) has its current
// fraction in element 2k + 1 and its deflection fraction in element 2k + 2.
// Points 1 to 5 (elements 3 to 12) can be edited on the entry screen; points 0
// and 6 change only through a correction file.
#pragma once

#include <string>
#include <string_view>

#include "model/design.h"
#include "model/numbers.h"

namespace tavix {

inline constexpr int kFirstCorrectionElement = 1;
inline constexpr int kLastPointElement = 14;  // point 6's deflection
inline constexpr int kFirstEditableElement = 3;
inline constexpr int kLastEditableElement = 12;
inline constexpr int kFirstMovablePoint = 1;
inline constexpr int kLastMovablePoint = 5;

// Whether the value label of element i has the change rule (points 1 to 5).
inline bool IsEditableElement(int element) {
    return element >= kFirstEditableElement && element <= kLastEditableElement;
}

// The current (odd element) or the deflection (even element) of a point.
inline int CurrentElement(int point) {
    return 2 * point + 1;
}
inline int DeflectionElement(int point) {
    return 2 * point + 2;
}

// The linear curve: both coordinates of points 0 to 6 at 0, .15, .3, .5, .7,
// .85 and 1.
inline constexpr float kLinearPoints[kCorrectionPoints] = {0.0f, 0.15f, 0.3f, 0.5f,
                                                           0.7f, 0.85f, 1.0f};

// Puts the linear points into elements 1 to 14; the slopes and the spare
// elements are left alone.
void SetLinearPoints(MovementCorrection& correction);

// Whether no two consecutive points share their current, so that every
// segment has a slope.
bool ConsecutiveCurrentsDiffer(const MovementCorrection& correction);

// Every "," replaced by "." and the leading and trailing blanks removed.
std::string ReplaceCommaWithDot(std::string_view text);

// A point coordinate as a percentage for a value label: below 0.001 "0.0",
// above 0.999 "100.0", otherwise the fraction times 100 rounded to two
// decimals as "###.## ": no digit for an integer part of 0, the separator
// always, the decimals without trailing zeros, one trailing blank
// (0.15 gives "15. ", 0.005 ".5 ", 0.12346 "12.35 ").
std::string FormatPointPercent(float fraction, char separator = DecimalSeparator());

// A cell of the correction table (a percentage or a slope): below 0.001
// "0.", above 99.99 "100.", otherwise the same "###.## " pattern (15 gives
// "15. ", 0.004 ". "). A value that is not a number gives
// kUndefinedTableText.
std::string FormatTablePercent(double value, char separator = DecimalSeparator());
inline constexpr const char* kUndefinedTableText = "--";

// The text a value label shows after a redraw: FormatPointPercent without
// its blanks, with "." as the separator ("15.", ".5", "100.0").
std::string PointLabelText(float fraction);

// The text a value label gets after a step and after a correction file was
// read: the element times 100 in the short engineering form, with "."
// (0.151 gives "15.1").
std::string SteppedLabelText(float fraction);

// The text a value label gets when the entry screen opens: the element
// rounded to seven significant digits, times 100, as the shortest decimal
// text (at most fifteen significant digits), "." as the separator, no zero
// before it, no blanks (0.15 gives "15", 0.005 ".5", 0.123456 "12.3456").
std::string OpeningLabelText(float fraction);

// The window captions: "Tavix - Correction Entry" and "Tavix - Correction
// table", followed by " - " and the design path when there is one.
std::string CorrectionEntryCaption(const std::string& designPath);
std::string CorrectionTableCaption(const std::string& designPath);

}  // namespace tavix
