// The correction table: for every 2 % of the current from 0 to 100 % the
// deflection the correction makes of it (51 rows), and each of the six
// straight segments of the curve with the currents where it starts and stops
// and its slope. Built once as texts with their places in the table screen's
// layout units, and drawn on any Surface. Plain C++: no Qt.
#pragma once

#include <array>
#include <string>

#include "model/design.h"
#include "model/numbers.h"
#include "render/surface.h"

namespace tavix {

inline constexpr int kTableRows = 51;
inline constexpr int kTableSegments = kCorrectionPoints - 1;

// Shown once when the points leave a segment without a slope (two
// neighbouring points share their current).
inline constexpr const char* kCorrectionTableFailure =
    "An error was found in the Correction Table routine";

inline constexpr const char* kPointTableHeading = "Point:  Current:  Deflection:";
inline constexpr const char* kSegmentTableHeading = "Segment:  Start %:  Stop %:  Slope:";

// Colours of the segment table's frame (&H00BBGGRR).
inline constexpr std::int32_t kSegmentFrameFill = 0x00FFFFF0;
inline constexpr std::int32_t kSegmentFrameLine = 0x00FF1111;
inline constexpr std::int32_t kTableTextColor = kBlack;

// One printed text and the top-left corner it is printed at.
struct TableText {
    LayoutPoint at;
    std::string text;

    bool operator==(const TableText&) const = default;
};

// Row i (0..50): the row number, the current 2i % and its corrected
// deflection. Rows 0 to 25 stand in the left column (x 3700, tops 1000 to
// 6000), rows 26 to 50 in the right one (x 6900, tops 1000 to 5800).
struct CorrectionTableRow {
    TableText number;
    TableText current;
    TableText deflection;
};

// Segment s (1..6), from point s - 1 to point s, at top 2500 + 200 s.
struct CorrectionTableSegment {
    TableText number;
    TableText start;  // current of point s - 1, in percent
    TableText stop;   // current of point s, in percent
    TableText slope;  // the slope itself, not in percent
};

struct CorrectionTable {
    std::array<CorrectionTableRow, kTableRows> rows{};
    std::array<CorrectionTableSegment, kTableSegments> segments{};
    // Empty when every segment has a slope; else kCorrectionTableFailure, to
    // be shown once. The rows then show each current unchanged in both
    // columns and the design's slopes are left as they were.
    std::string message;
};

// Builds the table from the points, recomputing the design's slopes as the
// correction function does; `separator` is the decimal separator of the
// cells. A segment whose two points share their current shows the slope
// "100." when it rises, "0." when it falls and kUndefinedTableText when it
// is flat.
CorrectionTable BuildCorrectionTable(MovementCorrection& correction,
                                     char separator = DecimalSeparator());

// Clears the surface and prints the table: the segment table's frame, the
// two headings of the point table and the heading of the segment table, and
// every row and segment, in Arial bold at 7.2 points.
void DrawCorrectionTable(Surface& surface, const CorrectionTable& table);

}  // namespace tavix
