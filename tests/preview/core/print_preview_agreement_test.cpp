// The preview and the true-size printout of the same designs agree: the
// ticmarks, arcs, highlight bands, labels, titles, free texts, mirror dots,
// picture, holes, bearing and virtual pivot that each drawing places stand
// at the same places on the plate. Each drawing is read back in plate
// millimetres through its own frame, taken from the drawing itself: the
// preview's filled plate box (on the recording surface, preview profile),
// the printout's corner marks (on the recording page). Points are compared
// as millimetres right of the plate's centre line and above its bottom.
//
// Where the two drawings differ on purpose, the difference is named in
// kDifferences with its reason, and the comparison makes room for exactly
// that and nothing more; the last test checks that the designs below meet
// every difference the table names, so that none stands there unexercised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/design.h"
#include "model/numbers.h"
#include "preview/core/preview_rules.h"
#include "preview/core/print_design.h"
#include "render/correction.h"
#include "render/geometry.h"
#include "render/recording_page.h"
#include "render/recording_surface.h"
#include "render/renderer.h"
#include "special/core/arbitrary.h"
#include "special/core/decibel.h"
#include "special/core/log_scale.h"
#include "special/core/ohmmeter.h"
#include "special/core/smeter.h"
#include "special/core/vswr.h"
#include "support/heavy_face.h"

namespace tavix {
namespace {

namespace step = print_step;
using Kind = PageOp::Kind;

// ---- Tolerances, in millimetres on the plate, for each coordinate -------------

// Ticmarks, arc points, band strokes, mirror dots, holes, bearing and pivot:
// the printout takes an arc point down to whole page units, and the free end
// of a mark or band stroke, measured from that rounded point, down again: two
// units, 0.037 mm at the smallest calibration factor below (0.95). The
// preview's single-precision angles and its arc counter's drift add
// nanometres.
constexpr double kPointTolerance = 0.05;
// Label anchors: a horizontal label's arc point and corner are each taken
// down to whole page units, a rotated label's corner to the nearest; each
// drawing's centring is undone from the label's angle as its font record
// holds it (to a tenth of a degree: hundredths of a page unit).
constexpr double kLabelTolerance = 0.05;
// Texts, titles' top edges and the picture: a text's corner is rounded to
// the nearest page unit on paper (0.01 mm); a free text's type is as large
// on the preview's plate as on paper.
constexpr double kTextTolerance = 0.02;

// ---- The differences the drawings are meant to have -------------------------------

enum class Difference {
    kMarksAtEnds,
    kArcPoints,
    kBandStrokes,
    kBandEnds,
    kSingleAngles,
    kLabelCentring,
    kRotatedLabelFrame,
    kSlashLabels,
    kLabelBlanks,
    kTitleCentring,
    kSlashTexts,
    kMirrorColour,
    kHolesOnOtherPlates,
    kOrder,
    kScreenOnly,
    kPaperOnly,
};

struct NamedDifference {
    Difference id;
    const char* name;
    const char* reason;
};

const NamedDifference kDifferences[] = {
    {Difference::kMarksAtEnds, "marks at the ends",
     "the printout leaves out an inner row's mark at 0.001 or less (0.999 or more) of its "
     "scale, a repeated end row; the preview draws every shown row"},
    {Difference::kArcPoints, "arc points",
     "the preview draws an arc through 1001 points, the printout through 101: the printout's "
     "points are compared with every tenth of the preview's"},
    {Difference::kBandStrokes, "band strokes",
     "the preview draws a band's strokes only as densely as its pixels show (or the band as one "
     "shape), the printout every stroke: each band's first and last strokes are compared"},
    {Difference::kBandEnds, "band ends",
     "the printout takes a band's percent to a fraction in single precision, the preview in "
     "double: a last-bit difference, within the point tolerance"},
    {Difference::kSingleAngles, "single angles",
     "the preview rounds the pointer angles to singles, the printout keeps doubles and takes "
     "points to whole page units: within the point tolerance"},
    {Difference::kLabelCentring, "label centring",
     "each drawing centres a label on its anchor by its own measure (the preview's shift "
     "factors, the printout's half extent in its label face): each centring is undone and the "
     "anchors are compared"},
    {Difference::kRotatedLabelFrame, "rotated labels' frame",
     "the printout places rotated labels in device pixels with the fixed reference factor "
     "0.418 and the vertical 2.04, up to a millimetre off the marks' frame on paper: they are "
     "read back through that frame"},
    {Difference::kSlashLabels, "slash labels",
     "a label \"/\" is left out on the preview; the printout prints it, \"/\" rotated and a "
     "blank horizontal"},
    {Difference::kLabelBlanks, "label blanks",
     "the printout's horizontal labels keep their blanks (\" 9\"): compared trimmed"},
    {Difference::kTitleCentring, "title centring",
     "each drawing centres a title by its own measure of it (0.59 a TW in the labels' font on "
     "the preview, 0.018 PrintScaleX TW in the title's font on paper): only the titles a "
     "Quadrant plate starts at fixed places are compared across"},
    {Difference::kSlashTexts, "slash texts",
     "a free text \"/\" prints nothing on paper; the preview draws it"},
    {Difference::kMirrorColour, "mirror colour",
     "the preview draws the mirror band in scale 1's colour, the printout in MirrorColor"},
    {Difference::kHolesOnOtherPlates, "holes on other plates",
     "the preview draws the mounting holes on every plate style but Quadrant, the printout on "
     "Standard plates only"},
    {Difference::kOrder, "order",
     "the printout draws each scale's arc right after its marks and its horizontal labels from "
     "the last scale down; the preview all marks, then all arcs, labels from scale 1 up: the "
     "parts are compared scale by scale"},
    {Difference::kScreenOnly, "screen only",
     "the cut marks, the plate's outlines, the pointer length and the overlays exist only on the "
     "preview: not compared"},
    {Difference::kPaperOnly, "paper only",
     "the footer (date and design path) and the background 50 units beyond the plate exist "
     "only on paper: not compared"},
};

const char* NameOf(Difference id) {
    for (const NamedDifference& d : kDifferences) {
        if (d.id == id) return d.name;
    }
    return "?";
}

// ---- A drawing read back in plate millimetres ---------------------------------------

// Millimetres right of the plate's centre line (x) and above its bottom (h).
struct Mm {
    double x = 0;
    double h = 0;
};

// Turns a drawing's units into plate millimetres: the plate's centre line,
// its bottom edge and the units a millimetre spans across and down.
struct MmFrame {
    double centreX = 0;
    double bottomY = 0;
    double perMmX = 1;
    double perMmY = 1;

    Mm At(double x, double y) const { return {(x - centreX) / perMmX, (bottomY - y) / perMmY}; }
};

// The frame of a drawing whose plate spans left..right and top..bottom.
MmFrame PlateFrame(const PlateSpec& plate, double left, double top, double right, double bottom) {
    return {(left + right) / 2, bottom, (right - left) / plate.PlateWidth,
            (bottom - top) / plate.PlateHeight};
}

struct Stroke {
    Mm outer;  // the free end of a ticmark or band stroke
    Mm inner;  // its point on the arc
};

struct Label {
    std::string text;
    Mm anchor;  // the point the drawing centres the label on
};

struct Text {
    std::string text;
    Mm corner;  // top-left
    Mm point;   // the size of a point of its type on the plate, across and down
};

// One drawing of a face: the marks, arcs, labels and band strokes of each
// scale and band by their colour, in the order drawn.
struct Placed {
    std::map<std::int32_t, std::vector<Stroke>> marks;
    std::map<std::int32_t, std::vector<Mm>> arcs;
    std::map<std::int32_t, std::vector<Stroke>> bands;  // first and last stroke
    std::map<std::int32_t, std::vector<Label>> labels;
    std::vector<Text> titles;
    std::vector<Text> texts;
    std::vector<Mm> mirror;
    std::vector<std::int32_t> mirrorColours;
    std::optional<std::pair<Mm, Mm>> picture;  // top-left, and width and height
    std::vector<Mm> holes;
    Mm bearing;
    Mm pivot;
};

std::int32_t AbsColour(std::int32_t c) {
    return c < 0 ? -c : c;
}

// The scale of each scale colour (the designs below give every scale its own).
std::map<std::int32_t, int> ScaleOfColour(const Design& d) {
    std::map<std::int32_t, int> scales;
    for (int s = 1; s <= d.NumberOfScales; ++s) scales[AbsColour(d.scales[s].ScaleColor)] = s;
    return scales;
}

// The pointer angle a label's escapement (tenths of a degree) stands for.
double AngleOfEscapement(double tenths) {
    return std::numbers::pi / 2 - tenths / (10.0 * kDegreesPerRadian);
}

Mm Middle(Mm a, Mm b) {
    return {(a.x + b.x) / 2, (a.h + b.h) / 2};
}

// ---- The preview, read back -------------------------------------------------------

Placed ReadPreview(const RecordingSurface& surface, const ProgramState& state,
                   const ScreenRenderState& screen) {
    const Design& d = state.design;
    Placed placed;
    const auto plate = surface.InStage(OpKind::FilledBox, "plate");
    EXPECT_FALSE(plate.empty());
    if (plate.empty()) return placed;
    const MmFrame f = PlateFrame(d.plate, plate[0].x1, plate[0].y1, plate[0].x2, plate[0].y2);
    auto at = [&](float x, float y) { return f.At(x, y); };

    for (const RecordedOp& op : surface.InStage(OpKind::Line, "ticmarks")) {
        placed.marks[op.color].push_back({at(op.x1, op.y1), at(op.x2, op.y2)});
    }
    for (const RecordedOp& op : surface.InStage(OpKind::Line, "arcs")) {
        std::vector<Mm>& points = placed.arcs[op.color];
        points.push_back(points.empty() ? at(op.x1, op.y1) : at(op.x2, op.y2));
    }
    // A band drawn stroke by stroke, or as one shape: its inner edge from the
    // first stroke to the last, then its outer edge back.
    std::map<std::int32_t, std::vector<Stroke>> strokes;
    for (const RecordedOp& op : surface.InStage(OpKind::Line, "highlights")) {
        strokes[op.color].push_back({at(op.x1, op.y1), at(op.x2, op.y2)});
    }
    for (const RecordedOp& op : surface.InStage(OpKind::FilledPolygon, "highlights")) {
        const std::size_t n = op.points.size() / 2;
        auto point = [&](std::size_t i) { return at(op.points[i].x, op.points[i].y); };
        strokes[op.color] = {{point(2 * n - 1), point(0)}, {point(n), point(n - 1)}};
    }
    for (const auto& [colour, list] : strokes) {
        placed.bands[colour] = {list.front(), list.back()};
    }

    // Labels: the preview's own label rule, applied at the anchor (0, 0),
    // gives the shift from the anchor to the label's corner.
    const auto scaleOf = ScaleOfColour(d);
    const float z = state.view.DrawingScale;
    for (const RecordedOp& op : surface.InStage(OpKind::Print, "labels")) {
        const ScaleSpec& scale = d.scales[scaleOf.at(op.color)];
        const double angle = AngleOfEscapement(op.labelFont ? op.labelFont->lfEscapement : 0.0);
        LabelRuleInput in;
        in.angle = angle;
        in.correctedAngle = angle;
        in.textWidth = RecordingSurface::FakeTextWidth(op.text, op.font.size) * op.font.stretch;
        in.textHeight = RecordingSurface::FakeTextHeight(op.font.size);
        in.z = z;
        in.aspect = d.AspectRatio;
        in.screenWidthFactor = state.view.ScreenWidthFactor;
        in.screenHeightFactor = state.view.ScreenHeightFactor;
        in.fontSize = screen.FontSizeCopy;
        in.relativeSize = scale.RelativeFontSize;
        in.tabulated = scale.IsTabulated();
        in.rotation = d.style.LabelRotation;
        const PlacedText shift = ReferenceLabelRule(in);
        placed.labels[op.color].push_back({op.text, at(op.x1 - shift.x, op.y1 - shift.y)});
    }
    for (const RecordedOp& op : surface.InStage(OpKind::Print, "titles")) {
        placed.titles.push_back({op.text, at(op.x1, op.y1), {}});
    }
    // A free text's font size is in points of the surface, stretched across.
    for (const RecordedOp& op : surface.InStage(OpKind::Print, "texts")) {
        const double units = op.font.size * kLayoutUnitsPerPoint;
        placed.texts.push_back(
            {op.text, at(op.x1, op.y1), {units * op.font.stretch / f.perMmX, units / f.perMmY}});
    }
    for (const RecordedOp& op : surface.InStage(OpKind::Line, "mirror")) {
        placed.mirror.push_back(at(op.x1, op.y1));
        placed.mirrorColours.push_back(op.color);
    }
    for (const RecordedOp& op : surface.InStage(OpKind::PaintPicture, "picture")) {
        placed.picture = {at(op.x1, op.y1), {op.width / f.perMmX, op.height / f.perMmY}};
    }
    // The holes as rings, black and white, then the bearing's ring; the
    // virtual pivot's cross is the last two lines.
    const auto circles = surface.InStage(OpKind::Circle, "holes");
    for (std::size_t i = 0; i + 1 < circles.size(); i += 2) {
        placed.holes.push_back(at(circles[i].x1, circles[i].y1));
    }
    if (!circles.empty()) placed.bearing = at(circles.back().x1, circles.back().y1);
    const auto crosses = surface.InStage(OpKind::Line, "holes");
    if (crosses.size() >= 2) {
        const RecordedOp& across = crosses[crosses.size() - 2];
        placed.pivot = Middle(at(across.x1, across.y1), at(across.x2, across.y2));
    }
    return placed;
}

// ---- The printout, read back ----------------------------------------------------------

Placed ReadPrintout(const RecordingPage& page, const ProgramState& state,
                    const PrintPageValues& values) {
    const Design& d = state.design;
    Placed placed;
    const auto corners = page.OpsOf(Kind::kLine, step::kCornerMarks);
    EXPECT_EQ(corners.size(), 8u);
    if (corners.size() != 8) return placed;
    // The corner marks lie on the plate's edges: the top, bottom, left and
    // right edge's lines.
    const MmFrame f =
        PlateFrame(d.plate, corners[4].x1, corners[0].y1, corners[6].x1, corners[2].y1);
    auto at = [&](float x, float y) { return f.At(x, y); };

    // Each scale's marks, then its arc of 101 points (a dot, then 100 lines).
    std::map<std::int32_t, std::vector<PageOp>> runs;
    for (const PageOp& op : page.OpsOf(Kind::kLine)) {
        if (op.step == step::kScaleLoop || op.step == step::kComputedMarks ||
            op.step == step::kArc) {
            runs[op.color].push_back(op);
        }
    }
    for (const auto& [colour, ops] : runs) {
        const std::size_t arc =
            d.style.DrawArcs == kYes ? std::min<std::size_t>(101, ops.size()) : 0;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const PageOp& op = ops[i];
            if (i < ops.size() - arc) {
                placed.marks[colour].push_back({at(op.x1, op.y1), at(op.x2, op.y2)});
            } else {
                std::vector<Mm>& points = placed.arcs[colour];
                points.push_back(points.empty() ? at(op.x1, op.y1) : at(op.x2, op.y2));
            }
        }
    }
    std::map<std::int32_t, std::vector<Stroke>> strokes;
    for (const PageOp& op : page.OpsOf(Kind::kLine, step::kHighlights)) {
        strokes[op.color].push_back({at(op.x1, op.y1), at(op.x2, op.y2)});
    }
    for (const auto& [colour, list] : strokes) {
        placed.bands[colour] = {list.front(), list.back()};
    }

    // Horizontal labels: centred on the anchor by half their measured width
    // and height. Rotated labels: moved back from the anchor by their
    // extent measured at 8 points, turned by their angle, 0.06 page units
    // per unit measured and per point of label size; read through their
    // own frame.
    const auto scaleOf = ScaleOfColour(d);
    for (const PageOp& op : page.OpsOf(Kind::kPrint, step::kHorizontalLabels)) {
        const double width =
            kRecordingTextWidthPerPoint * op.font.size * static_cast<double>(op.text.size());
        const double height = kRecordingTextHeightPerPoint * op.font.size;
        placed.labels[op.color].push_back({op.text, at(static_cast<float>(op.x1 + width / 2),
                                                       static_cast<float>(op.y1 + height / 2))});
    }
    const double psx = values.PrintScaleX, psy = values.PrintScaleY;
    const MmFrame rotated{0.418 * 2.4 * values.PageCenterX,
                          0.418 * 2.4 * values.PageCenterY + 1.02 * psy * d.plate.PlateHeight,
                          2 * psx, 2.04 * psy};
    for (const PageOp& op : page.OpsOf(Kind::kLabel, step::kRotatedLabels)) {
        const ScaleSpec& scale = d.scales[scaleOf.at(op.color)];
        const double turn = AngleOfEscapement(op.label.lfEscapement + 0.5);
        const double k = 0.06 * d.style.FontSize * scale.RelativeFontSize;
        const double width = 8 * kRecordingTextWidthPerPoint * static_cast<double>(op.text.size());
        const double height = 8 * kRecordingTextHeightPerPoint;
        const double x = op.x1 + k * (width * std::sin(turn) + height * std::cos(turn));
        const double y = op.y1 - k * (width * std::cos(turn) - height * std::sin(turn));
        placed.labels[op.color].push_back({op.text, rotated.At(x, y)});
    }
    for (const PageOp& op : page.OpsOf(Kind::kPrint, step::kTitles)) {
        placed.titles.push_back({op.text, at(op.x1, op.y1), {}});
    }
    // Type on paper is in points of 1/72 inch whatever the page units.
    for (const PageOp& op : page.OpsOf(Kind::kPrint, step::kTexts)) {
        const double mm = op.font.size * kMillimetresPerPoint;
        placed.texts.push_back({op.text, at(op.x1, op.y1), {mm, mm}});
    }
    for (const PageOp& op : page.OpsOf(Kind::kLine, step::kMirror)) {
        placed.mirror.push_back(at(op.x1, op.y1));
        placed.mirrorColours.push_back(op.color);
    }
    for (const PageOp& op : page.OpsOf(Kind::kPicture, step::kPicture)) {
        placed.picture = {at(op.x1, op.y1), {op.x2 / f.perMmX, op.y2 / f.perMmY}};
    }
    for (const PageOp& op : page.OpsOf(Kind::kCircle, step::kHoles)) {
        placed.holes.push_back(at(op.x1, op.y1));
    }
    const auto bearing = page.OpsOf(Kind::kLine, step::kBearingCross);
    if (!bearing.empty()) {
        placed.bearing = Middle(at(bearing[0].x1, bearing[0].y1), at(bearing[0].x2, bearing[0].y2));
    }
    const auto pivot = page.OpsOf(Kind::kLine, step::kPivotCross);
    if (!pivot.empty()) {
        placed.pivot = Middle(at(pivot[0].x1, pivot[0].y1), at(pivot[0].x2, pivot[0].y2));
    }
    return placed;
}

// ---- The comparison -----------------------------------------------------------------

// The rows of a scale's table as its flags give them, read straight from the
// design: a tabulated row shows a ticmark or label on "Y", a computed row on
// anything but "N"; a computed row is labelled every LabelsEvery rows.
struct TableRow {
    int t = 0;
    float position = 0;
    std::string label;
};

std::vector<TableRow> ShownTicRows(const Design& d, int s) {
    const ScaleSpec& scale = d.scales[s];
    std::vector<TableRow> rows;
    if (scale.IsTabulated()) {
        for (int t = 0; t <= scale.TabulatedNumberOfTicmarks; ++t) {
            const TabulatedTic& row = d.TabulatedTics[s][t];
            if (row.TabulatedTicShown == kYes) rows.push_back({t, row.TabulatedDeflection, ""});
        }
    } else {
        for (int t = 0; t <= scale.NumberOfTicmarks; ++t) {
            const ComputedTic& row = d.ComputedTics[s][t];
            if (row.TicShown != kNo) rows.push_back({t, row.TicDeflection, ""});
        }
    }
    return rows;
}

std::vector<TableRow> LabelledRows(const Design& d, int s) {
    const ScaleSpec& scale = d.scales[s];
    std::vector<TableRow> rows;
    if (scale.IsTabulated()) {
        for (int t = 0; t <= scale.TabulatedNumberOfTicmarks; ++t) {
            const TabulatedTic& row = d.TabulatedTics[s][t];
            if (row.TabulatedLabelShown == kYes) rows.push_back({t, 0, row.TabulatedLabel});
        }
    } else {
        for (int t = 0; t <= scale.NumberOfTicmarks; ++t) {
            const ComputedTic& row = d.ComputedTics[s][t];
            if (row.LabelShown != kNo && t % scale.LabelsEvery == 0) {
                rows.push_back({t, 0, row.TicLabel});
            }
        }
    }
    return rows;
}

// A label as the drawings show it: "," as ".", blanks trimmed.
std::string Shown(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return Trimmed(text);
}

class Comparison {
  public:
    Comparison(const ProgramState& state, std::set<Difference>& met)
        : d_(state.design), met_(met) {}

    // Each coordinate within the tolerance. A list stops at its first point
    // out of place: the ones after it would only repeat the news.
    bool Points(const char* what, Mm preview, Mm paper, double tolerance) {
        const double apart = std::max(std::abs(preview.x - paper.x), std::abs(preview.h - paper.h));
        EXPECT_LE(apart, tolerance) << what << ": preview (" << preview.x << ", " << preview.h
                                    << ") mm, paper (" << paper.x << ", " << paper.h << ") mm";
        return apart <= tolerance;
    }

    void Marks(const Placed& preview, const Placed& paper) {
        met_.insert(Difference::kSingleAngles);
        for (int s = 1; s <= d_.NumberOfScales; ++s) {
            const ScaleSpec& scale = d_.scales[s];
            if (scale.PrintTicmarksAndArcs != 0) continue;
            SCOPED_TRACE(testing::Message() << "marks of scale " << s);
            const std::int32_t colour = AbsColour(scale.ScaleColor);
            const std::vector<TableRow> rows = ShownTicRows(d_, s);
            const std::vector<Stroke> none;
            const auto& onScreen = preview.marks.count(colour) ? preview.marks.at(colour) : none;
            const auto& onPaper = paper.marks.count(colour) ? paper.marks.at(colour) : none;
            ASSERT_EQ(onScreen.size(), rows.size());
            std::size_t j = 0;
            bool stopped = false;
            const int named =
                scale.IsTabulated() ? scale.TabulatedNumberOfTicmarks : scale.NumberOfTicmarks;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const TableRow& row = rows[i];
                const bool end = row.t != 0 && row.t != named &&
                                 !(row.position > 0.001f && row.position < 0.999f);
                if (end) {
                    met_.insert(Difference::kMarksAtEnds);
                    continue;
                }
                ASSERT_LT(j, onPaper.size()) << "row " << row.t;
                const bool near =
                    Points("mark's arc point", onScreen[i].inner, onPaper[j].inner,
                           kPointTolerance) &
                    Points("mark's end", onScreen[i].outer, onPaper[j].outer, kPointTolerance);
                if (!near) {
                    stopped = true;
                    break;
                }
                ++j;
            }
            if (!stopped) {
                EXPECT_EQ(j, onPaper.size()) << "marks printed beyond the preview's";
            }
        }
    }

    void Arcs(const Placed& preview, const Placed& paper) {
        EXPECT_EQ(preview.arcs.size(), paper.arcs.size());
        for (const auto& [colour, points] : paper.arcs) {
            SCOPED_TRACE(testing::Message() << "arc of colour " << colour);
            ASSERT_TRUE(preview.arcs.count(colour));
            const std::vector<Mm>& fine = preview.arcs.at(colour);
            ASSERT_EQ(points.size(), 101u);
            ASSERT_EQ(fine.size(), 1001u);
            met_.insert(Difference::kArcPoints);
            for (std::size_t i = 0; i < points.size(); ++i) {
                if (!Points("arc point", fine[std::min<std::size_t>(10 * i, 1000)], points[i],
                            kPointTolerance)) {
                    break;
                }
            }
        }
    }

    void Bands(const Placed& preview, const Placed& paper) {
        EXPECT_EQ(preview.bands.size(), paper.bands.size());
        for (const auto& [colour, strokes] : paper.bands) {
            SCOPED_TRACE(testing::Message() << "band of colour " << colour);
            ASSERT_TRUE(preview.bands.count(colour));
            met_.insert(Difference::kBandStrokes);
            met_.insert(Difference::kBandEnds);
            const std::vector<Stroke>& onScreen = preview.bands.at(colour);
            for (std::size_t i = 0; i < 2; ++i) {
                Points("band stroke's inner end", onScreen[i].inner, strokes[i].inner,
                       kPointTolerance);
                Points("band stroke's outer end", onScreen[i].outer, strokes[i].outer,
                       kPointTolerance);
            }
        }
    }

    void Labels(const Placed& preview, const Placed& paper) {
        const bool rotated = d_.style.LabelRotation != "H";
        for (int s = 1; s <= d_.NumberOfScales; ++s) {
            SCOPED_TRACE(testing::Message() << "labels of scale " << s);
            const std::int32_t colour = AbsColour(d_.scales[s].ScaleColor);
            const std::vector<TableRow> rows =
                d_.style.PrintText == kYes ? LabelledRows(d_, s) : std::vector<TableRow>{};
            const std::vector<Label> none;
            const auto& onScreen = preview.labels.count(colour) ? preview.labels.at(colour) : none;
            const auto& onPaper = paper.labels.count(colour) ? paper.labels.at(colour) : none;
            ASSERT_EQ(onPaper.size(), rows.size());
            std::size_t i = 0;
            bool stopped = false;
            for (std::size_t j = 0; j < rows.size(); ++j) {
                const std::string text = Shown(rows[j].label);
                met_.insert(Difference::kLabelCentring);
                if (rotated) met_.insert(Difference::kRotatedLabelFrame);
                if (onPaper[j].text != Trimmed(onPaper[j].text)) {
                    met_.insert(Difference::kLabelBlanks);
                }
                if (text == "/") {
                    // Left out on the preview; "/" rotated, a blank horizontal on paper.
                    met_.insert(Difference::kSlashLabels);
                    EXPECT_EQ(onPaper[j].text, rotated ? "/" : " ");
                    continue;
                }
                ASSERT_LT(i, onScreen.size()) << "row " << rows[j].t;
                EXPECT_EQ(onScreen[i].text, text);
                EXPECT_EQ(Shown(onPaper[j].text), text);
                if (!Points("label anchor", onScreen[i].anchor, onPaper[j].anchor,
                            kLabelTolerance)) {
                    stopped = true;
                    break;
                }
                ++i;
            }
            if (!stopped) {
                EXPECT_EQ(i, onScreen.size()) << "labels on the preview beyond the paper's";
            }
        }
    }

    void Titles(const Placed& preview, const Placed& paper) {
        ASSERT_EQ(preview.titles.size(), paper.titles.size());
        for (std::size_t i = 0; i < paper.titles.size(); ++i) {
            const int s = static_cast<int>(i) + 1;
            SCOPED_TRACE(testing::Message() << "title of scale " << s);
            EXPECT_EQ(preview.titles[i].text, paper.titles[i].text);
            EXPECT_NEAR(preview.titles[i].corner.h, paper.titles[i].corner.h, kTextTolerance);
            if (d_.plate.PlateStyle == 1 && s <= 4) {
                EXPECT_NEAR(preview.titles[i].corner.x, paper.titles[i].corner.x, kTextTolerance);
            } else {
                met_.insert(Difference::kTitleCentring);
            }
        }
    }

    void Texts(const Placed& preview, const Placed& paper) {
        std::size_t j = 0;
        for (const Text& text : preview.texts) {
            if (text.text == "/") {
                met_.insert(Difference::kSlashTexts);
                continue;
            }
            ASSERT_LT(j, paper.texts.size());
            EXPECT_EQ(text.text, paper.texts[j].text);
            Points("text's corner", text.corner, paper.texts[j].corner, kTextTolerance);
            Points("text's type size", text.point, paper.texts[j].point, kTextTolerance);
            ++j;
        }
        EXPECT_EQ(j, paper.texts.size());
    }

    void Mirror(const Placed& preview, const Placed& paper) {
        ASSERT_EQ(preview.mirror.size(), paper.mirror.size());
        for (std::size_t i = 0; i < paper.mirror.size(); ++i) {
            if (!Points("mirror dot", preview.mirror[i], paper.mirror[i], kPointTolerance)) break;
            if (preview.mirrorColours[i] != paper.mirrorColours[i]) {
                met_.insert(Difference::kMirrorColour);
            }
        }
    }

    void Picture(const Placed& preview, const Placed& paper) {
        ASSERT_EQ(preview.picture.has_value(), paper.picture.has_value());
        if (!paper.picture) return;
        Points("picture's corner", preview.picture->first, paper.picture->first, kTextTolerance);
        Points("picture's size", preview.picture->second, paper.picture->second, kTextTolerance);
    }

    void Holes(const Placed& preview, const Placed& paper) {
        if (d_.plate.PlateStyle != 0 && !preview.holes.empty()) {
            met_.insert(Difference::kHolesOnOtherPlates);
            EXPECT_TRUE(paper.holes.empty());
        } else {
            ASSERT_EQ(preview.holes.size(), paper.holes.size());
            for (std::size_t i = 0; i < paper.holes.size(); ++i) {
                Points("hole", preview.holes[i], paper.holes[i], kPointTolerance);
            }
        }
        Points("bearing", preview.bearing, paper.bearing, kPointTolerance);
        Points("virtual pivot", preview.pivot, paper.pivot, kPointTolerance);
        met_.insert(Difference::kOrder);
        met_.insert(Difference::kScreenOnly);
        met_.insert(Difference::kPaperOnly);
    }

  private:
    const Design& d_;
    std::set<Difference>& met_;
};

// ---- The designs ----------------------------------------------------------------------

// A face, its preview on the recording surface and its printout on the
// recording page.
struct Drawn {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    TextWorkingCopy texts;
    ScreenRenderState screen;
    PictureFailures failures;
    RecordingSurface surface;
    RecordingPage page;
    PrintDesignResult printed;
};

constexpr const char* kPicture = "face.jpg";

// A 100 x 60 mm Standard plate with one computed scale of 50 rows, every
// fifth major and every tenth labelled, horizontal labels.
void BaseDesign(ProgramState& state) {
    Design& d = state.design;
    SetDesignDefaults(d);
    d.plate.PlateWidth = 100;
    d.plate.PlateHeight = 60;
    d.plate.BottomToBearing = 8;
    d.plate.BottomToMountingHoles = 10;
    d.plate.HoleSeparation = 70;
    d.plate.PointerDeflection = 90;
    d.plate.ActualVirtualOffset = 0;
    d.plate.PlateStyle = 0;
    d.plate.PlateBackground = Rgb(255, 255, 255);
    d.style.MinorTicmarkLength = 2;
    d.style.MinorTicmarkWidth = 2;
    d.style.MajorTicmarkLength = 4;
    d.style.MajorTicmarkWidth = 4;
    d.style.ArcWidth = 1;
    d.style.DrawArcs = kYes;
    d.style.LabelRotation = "H";
    d.style.PrintText = kYes;
    d.style.LabelSpacing = 4;
    d.style.FontSize = 8;
    d.style.FontStyle = "Arial";
    d.AspectRatio = 1;
    d.NumberOfScales = 1;
    ScaleSpec& s1 = d.scales[1];
    s1.ScaleColor = Rgb(0, 0, 160);
    s1.ScaleTitle = "mA";
    s1.BottomToScaleTitle = 20;
    s1.BottomToScaleCeiling = 40;
    s1.ScaleLeftEnd = 0;
    s1.ScaleLength = 10;
    s1.NumberOfTicmarks = 50;
    s1.MajorTicmarksEvery = 5;
    s1.LabelsEvery = 10;
    s1.RelativeFontSize = 1;
    s1.LinearityExponent = 1;
    s1.DeflectionStart = 0;
    s1.DeflectionStop = 1;
    state.calibration = {1, 1};
    state.app.DesignPath = "/home/ann/agree.TVX";
}

// Scale s as a second scale of its own colour, inward, ceiling 30 mm.
ScaleSpec& AddScale(Design& d, int s, std::int32_t colour) {
    d.NumberOfScales = static_cast<std::int16_t>(std::max<int>(d.NumberOfScales, s));
    ScaleSpec& scale = d.scales[s];
    scale = d.scales[1];
    scale.ScaleColor = colour;
    scale.ScaleTitle = "Scale " + std::to_string(s);
    scale.BottomToScaleCeiling = 40.0f - 6 * (s - 1);
    scale.BottomToScaleTitle = 20.0f - 4 * (s - 1);
    return scale;
}

void Heavy(ProgramState& state, const char* rotation) {
    BaseDesign(state);
    MakeHeavyFace(state.design, kPicture);
    state.design.style.LabelRotation = rotation;
}

void Decibel(ProgramState& state) {
    BaseDesign(state);
    Design& d = state.design;
    AddScale(d, 2, Rgb(160, 0, 0));
    DecibelFields fields;
    fields.fullScale.text = "3";
    fields.count.text = "20";
    fields.rows[5].printLabel = false;
    fields.rows[7].printTic = false;
    GenerateDecibelTable(d, 2, fields);
    MarkSpecialScale(d, 2);
    d.style.LabelRotation = "B";
}

void Vswr(ProgramState& state) {
    BaseDesign(state);
    VswrFields fields;
    GenerateVswrTable(state.design, 1, VswrStep::k02, fields);
    MarkSpecialScale(state.design, 1);
}

void Smeter(ProgramState& state) {
    BaseDesign(state);
    SmeterFields fields;
    GenerateSmeterTable(state.design, 1, SmeterType::kPlus60, fields);
    MarkSpecialScale(state.design, 1);
}

void Ohmmeter(ProgramState& state) {
    BaseDesign(state);
    Design& d = state.design;
    OhmmeterScreen screen = OpenOhmmeterScale(d, 1);
    screen.rows.clear();
    ChooseOhmScaleType(screen, OhmScaleType::kZeroOhmsAtFullScale);
    screen.midscale.text = "1k";
    OhmMidscaleChanged(screen);
    for (const char* ohms : {"100k", "10k", "5k", "2k", "1k", "500", "200", "100", "0"}) {
        screen.resistance.text = ohms;
        OhmResistanceChanged(screen);
        ASSERT_EQ(ComputeOhmDeflection(screen), std::nullopt);
        ASSERT_EQ(AddOhmRow(screen), std::nullopt);
    }
    screen.rows[4].major = true;
    StoreOhmList(d, 1, screen);
    d.style.LabelRotation = "B";
}

void LogScale(ProgramState& state) {
    BaseDesign(state);
    LogFields fields;
    fields.start.text = "1";
    fields.end.text = "1000";
    ASSERT_TRUE(SeeLogData(state.design, 1, fields).generated);
    ASSERT_TRUE(StoreLogChoices(state.design, 1, fields));
    state.design.style.LabelRotation = "V";
    state.design.plate.ActualVirtualOffset = 12;
}

// A typed table with a repeated end row inside it, a "/" label, a label
// with a comma and blanks.
void TypedTable(ProgramState& state) {
    BaseDesign(state);
    ArbitraryFields fields;
    fields.count.text = "7";
    const char* labels[] = {"0", " 1,5 ", "/", "3", "4", "5", "5", "6"};
    const char* deflections[] = {"0", ".2", ".35", ".5", ".7", ".85", "1", "1"};
    for (int t = 0; t <= 7; ++t) {
        fields.rows[t].label = labels[t];
        fields.rows[t].deflection.text = deflections[t];
        fields.rows[t].major = t % 2 == 0;
    }
    StoreArbitraryTable(state.design, 1, fields);
    ASSERT_TRUE(AcceptArbitraryTable(state.design, 1, fields).messages.empty());
}

void Texts(ProgramState& state) {
    BaseDesign(state);
    Design& d = state.design;
    d.texts[1] = {"Made by Ann", 10, 55, 1, Rgb(200, 0, 0), " Courier New "};
    d.texts[2] = {"/", 40, 30, 1.5f, Rgb(0, 0, 0), "Arial"};
    d.texts[3] = {"", 0, 0, 1, 0, "Arial"};
    d.texts[4] = {"after a gap", 60, 12.5f, 0.8f, Rgb(0, 128, 0), "Times New Roman"};
    d.NumberOfTexts = 3;
}

// Four scales (a deflection range with an exponent of 2 whose second row
// lies at 0.0001, a tabulated one), a movement correction, a virtual offset,
// a stretched Quadrant plate, "B" labels, highlights, the mirror in its own
// colour, a picture, and calibration factors other than 1.
void Corrected(ProgramState& state) {
    BaseDesign(state);
    Design& d = state.design;
    d.plate.ActualVirtualOffset = 6;
    d.plate.PlateStyle = 1;
    d.AspectRatio = 0.85f;
    d.style.LabelRotation = "B";
    AddScale(d, 2, Rgb(160, 0, 0)).RelativeFontSize = 1.4f;
    ScaleSpec& s3 = AddScale(d, 3, Rgb(0, 120, 0));
    s3.NumberOfTicmarks = 100;
    s3.LinearityExponent = 2;
    s3.DeflectionStart = 0.1f;
    s3.DeflectionStop = 0.9f;
    ScaleSpec& s4 = AddScale(d, 4, Rgb(120, 0, 120));
    s4.ScaleColor = -Rgb(120, 0, 120);
    s4.TabulatedNumberOfTicmarks = 12;
    for (int t = 0; t <= 12; ++t) {
        TabulatedTic& row = d.TabulatedTics[4][t];
        row.TabulatedDeflection = t / 12.0f * t / 12.0f;
        row.TabulatedLabel = t % 3 == 0 ? std::to_string(t) + ",5" : "";
        row.TabulatedLabelShown = t % 3 == 0 ? kYes : kNo;
        row.TabulatedTicShown = t == 5 ? kNo : kYes;
        row.TabulatedMajor = t % 3 == 0 ? kYes : kNo;
    }
    MovementCorrection& c = d.correction;
    c.NumberOfCorrectionPoints = 6;
    for (int p = 1; p <= 6; ++p) {
        c.CorrectionPairs[2 * p + 1] = p / 6.0f;
        c.CorrectionPairs[2 * p + 2] = p / 6.0f + (p < 6 ? 0.03f : 0.0f);
    }
    RecomputeCorrectionSlopes(c);
    d.highlights[1] = {10, 60, 45, 2, Rgb(255, 200, 0)};
    d.highlights[3] = {40, 95, 20, 0.5f, Rgb(0, 200, 255)};
    d.mirror = {kYes, 5, 95, 44, 1.5f, Rgb(90, 90, 90)};
    d.graphic = {kYes, kPicture, 10, 50, 30, 20};
    d.texts[1] = {"Stretched", 55, 8, 1.2f, Rgb(0, 0, 90), "Times New Roman"};
    state.calibration = {1.1f, 0.95f};
}

// A landscape page, a plate style only a file gives (2), a tabulated S-meter
// beside a computed scale with rows hidden, arcs off.
void Landscape(ProgramState& state) {
    BaseDesign(state);
    Design& d = state.design;
    d.plate.PlateWidth = 200;
    d.plate.PlateHeight = 90;
    d.plate.HoleSeparation = 150;
    d.plate.PlateStyle = 2;
    d.plate.PointerDeflection = 100;
    d.style.DrawArcs = kNo;
    d.scales[1].BottomToScaleCeiling = 70;
    d.ComputedTics[1][10].TicShown = kNo;
    d.ComputedTics[1][20].LabelShown = kNo;
    AddScale(d, 2, Rgb(160, 0, 0)).BottomToScaleCeiling = 60;
    SmeterFields fields;
    GenerateSmeterTable(d, 2, SmeterType::kPlus40, fields);
    MarkSpecialScale(d, 2);
    state.calibration = {0.95f, 1.05f};
}

struct DesignCase {
    const char* name;
    void (*make)(ProgramState&);
};

const DesignCase kDesigns[] = {
    {"one computed scale", BaseDesign},
    {"heavy face, horizontal labels", [](ProgramState& s) { Heavy(s, "H"); }},
    {"heavy face, rotated labels", [](ProgramState& s) { Heavy(s, "B"); }},
    {"dB scale", Decibel},
    {"VSWR scale", Vswr},
    {"S-meter scale", Smeter},
    {"ohmmeter scale", Ohmmeter},
    {"log scale", LogScale},
    {"typed table", TypedTable},
    {"free texts", Texts},
    {"correction, range, offset, Quadrant, picture, mirror", Corrected},
    {"landscape page", Landscape},
};

// Previews the design as the preview screen opens it, then prints it.
void Draw(const DesignCase& design, Drawn& drawn) {
    ProgramState& state = *drawn.state;
    design.make(state);
    drawn.surface.AddPicture(kPicture);
    drawn.page.AllowPicture(kPicture);
    PreparePreviewFace(state, drawn.texts, drawn.screen);
    RenderContext context{state.design, state.view,   state.app,
                          drawn.texts,  drawn.screen, drawn.failures};
    const RenderResult result = DrawDesign(drawn.surface, PreviewScreenProfile(), context);
    EXPECT_TRUE(result.completed);
    EXPECT_TRUE(result.messages.empty());
    drawn.printed = PrintDesign(drawn.page, state, "02/01/2024 10:20");
    EXPECT_TRUE(drawn.printed.ok);
}

TEST(PreviewAndPrint, PlaceEveryPartOfEachFaceAlike) {
    std::set<Difference> met;
    for (const DesignCase& design : kDesigns) {
        SCOPED_TRACE(design.name);
        Drawn drawn;
        Draw(design, drawn);
        const Placed preview = ReadPreview(drawn.surface, *drawn.state, drawn.screen);
        const Placed paper = ReadPrintout(drawn.page, *drawn.state, drawn.printed.page);
        Comparison compare(*drawn.state, met);
        compare.Marks(preview, paper);
        compare.Arcs(preview, paper);
        compare.Bands(preview, paper);
        compare.Labels(preview, paper);
        compare.Titles(preview, paper);
        compare.Texts(preview, paper);
        compare.Mirror(preview, paper);
        compare.Picture(preview, paper);
        compare.Holes(preview, paper);
    }
    for (const NamedDifference& difference : kDifferences) {
        EXPECT_TRUE(met.count(difference.id))
            << "no design meets the difference \"" << NameOf(difference.id) << "\"";
    }
}

}  // namespace
}  // namespace tavix
