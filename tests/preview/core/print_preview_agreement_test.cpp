// The preview and the true-size printout of the same designs agree: the
// ticmarks, arcs, highlight bands, labels, titles, free texts, mirror dots,
// picture, holes, bearing and virtual pivot that each drawing places stand
// at the same places on the plate, and every title, label and text is as
// high and as wide on the preview's plate as on paper, turned alike, in the
// same colour and the same face (the face name the font is asked for, and
// bold where the drawing gives it). The preview's mounting holes are held,
// on every plate style, to the preview's own rule: drawn on every style but
// Quadrant, at the design's hole separation and height.
//
// This test compares the two drawings with each other, on fake metrics, so
// it cannot tell whether either is true size: the printout's own tests
// measure the printed PDF for that (tests/preview/print_pdf_test.cpp, the
// plate and its parts; tests/preview/type_on_paper_test.cpp, the type).
//
// Each drawing is read back in plate millimetres through the
// plate it draws: the preview's filled plate box (on the recording surface,
// preview profile), the printout's corner marks (on the recording page).
// Points are compared as millimetres right of the plate's centre line and
// above its bottom; type by its corner, its height and width (type on paper
// in millimetres of the paper) and its turn. Both recordings measure text
// on one fake face, so a text is as wide on either at the same size.
//
// Where the two drawings differ on purpose, the difference is named in
// kDifferences with its reason, and the comparison makes room for exactly
// that and nothing more; each is marked met where a design shows it, and
// the test fails for a difference no design meets, so that none stands
// there unexercised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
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
#include "support/base_design.h"
#include "support/heavy_face.h"

namespace tavix {
namespace {

namespace step = print_step;
using Kind = PageOp::Kind;

// ---- Tolerances ---------------------------------------------------------------------

// Ticmarks, arc points, band strokes, mirror dots, holes, bearing and pivot,
// in millimetres on the plate for each coordinate: the printout takes an arc
// point down to whole page units, and the free end of a mark or band stroke,
// measured from that rounded point, down again: two units, 0.037 mm at the
// smallest calibration factor below (0.95). The preview's single-precision
// angles and its arc counter's drift add nanometres.
constexpr double kPointTolerance = 0.05;
// The corners of labels: a horizontal label's arc point and corner are each
// taken down to whole page units on paper, a rotated label's corner to the
// nearest.
constexpr double kLabelTolerance = 0.05;
// The corners of titles, texts and the picture: rounded to the nearest page
// unit on paper (0.01 mm), down to it for a title's top edge (0.02 mm).
constexpr double kTextTolerance = 0.02;
// The height and width of a title, label or text: its type is as large on
// the preview's plate as on paper.
constexpr double kSizeShare = 0.02;
// The turn of a rotated label, in degrees: both escapements are whole tenths.
constexpr double kTurnTolerance = 0.1;

// ---- The differences the drawings are meant to have -------------------------------

enum class Difference {
    kMarksAtEnds,
    kArcPoints,
    kBandStrokes,
    kWholeUnits,
    kSlashLabels,
    kLabelBlanks,
    kSlashTexts,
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
    {Difference::kWholeUnits, "whole units",
     "the printout takes points and corners to whole page units and keeps the pointer angles "
     "as doubles, the preview rounds the angles to singles: points differ, within the "
     "tolerances"},
    {Difference::kSlashLabels, "slash labels",
     "a label \"/\" is left out on the preview; the printout prints it, \"/\" rotated and a "
     "blank horizontal"},
    {Difference::kLabelBlanks, "label blanks",
     "the printout's horizontal labels keep their blanks (\" 9\"): compared trimmed"},
    {Difference::kSlashTexts, "slash texts",
     "a free text \"/\" prints nothing on paper; the preview draws it"},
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

// ---- The preview's mounting holes ------------------------------------------------

// Whether the preview draws the mounting holes on a plate style: on every
// style but Quadrant (1), the style only a file gives (2) included, as the
// preview's profile has it (HoleRule::kUnlessQuadrant). The bearing's ring
// and the virtual pivot's cross it draws on every style.
bool PreviewDrawsHoles(std::int16_t plateStyle) {
    struct StyleHoles {
        std::int16_t style;
        bool holes;
    };
    constexpr StyleHoles kHoles[] = {{0, true}, {1, false}, {2, true}};
    for (const StyleHoles& s : kHoles) {
        if (s.style == plateStyle) return s.holes;
    }
    ADD_FAILURE() << "no rule written here for plate style " << plateStyle;
    return false;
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

// A title, label or text as it stands on the plate: its top-left corner and
// the middle of its box (unturned type only), its width and height in
// millimetres of type (along and across the text, for a turned label) and
// its turn in degrees, counter-clockwise; its colour, its face and, for type
// in the drawing's own font (not a label font record, which has no bold),
// whether it is bold.
struct Type {
    std::string text;
    Mm corner;
    double width = 0;
    double height = 0;
    double turn = 0;
    Mm middle;
    std::int32_t colour = 0;
    std::string face;
    std::optional<bool> bold;
};

// One drawing of a face: the marks, arcs, labels and band strokes of each
// scale and band by their colour, in the order drawn.
struct Placed {
    std::map<std::int32_t, std::vector<Stroke>> marks;
    std::map<std::int32_t, std::vector<Mm>> arcs;
    std::map<std::int32_t, std::vector<Stroke>> bands;  // first and last stroke
    std::map<std::int32_t, std::size_t> bandStrokes;    // strokes drawn (0: one shape)
    std::map<std::int32_t, std::vector<Type>> labels;
    std::vector<Type> titles;
    std::vector<Type> texts;
    std::vector<Mm> mirror;
    std::vector<std::int32_t> mirrorColours;
    std::optional<std::pair<Mm, Mm>> picture;  // top-left, and width and height
    std::vector<Mm> holes;
    Mm bearing;
    Mm pivot;
    // What only one drawing has: the preview's cut marks, the paper's footer.
    std::size_t ownExtras = 0;
};

std::int32_t Unsigned(std::int32_t c) {
    return c < 0 ? -c : c;
}

// The characters of a text (UTF-8 sequences count as one).
double Characters(const std::string& text) {
    double n = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

Mm Middle(Mm a, Mm b) {
    return {(a.x + b.x) / 2, (a.h + b.h) / 2};
}

// The face a font name asks for: the name up to a NUL (a label font
// record's field ends there), without blanks around it, as the fonts of the
// screen and the printer look it up.
std::string FaceAsked(const std::string& name) {
    return Trimmed(name.substr(0, name.find('\0')));
}

// The size of a text printed in a label font record on the fake face both
// recordings measure with: a cell height (or an em 1.15 times smaller), and
// an average character width (or the face's own, 0.6 of the em), in the
// record's units.
std::pair<double, double> RecordSize(const LabelFont& font, const std::string& text) {
    const double cell = font.lfHeight > 0 ? font.lfHeight : -font.lfHeight * 1.15;
    const double em = cell / 1.15;
    const double perCharacter = font.lfWidth > 0 ? font.lfWidth : 0.6 * em;
    return {Characters(text) * perCharacter, cell};
}

// ---- The preview, read back -------------------------------------------------------

Placed ReadPreview(const RecordingSurface& surface, const ProgramState& state) {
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
        placed.bandStrokes[op.color] = 0;
    }
    for (const auto& [colour, list] : strokes) {
        placed.bands[colour] = {list.front(), list.back()};
        if (!placed.bandStrokes.count(colour)) placed.bandStrokes[colour] = list.size();
    }

    // Type in the surface's font: its size in points of the surface, so many
    // layout units each, stretched across. Labels in a label font record:
    // its sizes in pixels of the reference display, 15 layout units each.
    auto surfaceType = [&](const RecordedOp& op) {
        const double across =
            RecordingSurface::FakeTextWidth(op.text, op.font.size) * op.font.stretch;
        const double down = RecordingSurface::FakeTextHeight(op.font.size);
        return Type{
            op.text,
            at(op.x1, op.y1),
            across / f.perMmX,
            down / f.perMmY,
            0,
            at(static_cast<float>(op.x1 + across / 2), static_cast<float>(op.y1 + down / 2)),
            op.color,
            FaceAsked(op.font.name),
            op.font.bold};
    };
    for (const RecordedOp& op : surface.InStage(OpKind::Print, "labels")) {
        Type type = surfaceType(op);
        if (op.labelFont) {
            const auto [width, height] = RecordSize(*op.labelFont, op.text);
            type.width = width * kLayoutUnitsPerPixel / f.perMmX;
            type.height = height * kLayoutUnitsPerPixel / f.perMmY;
            type.turn = op.labelFont->lfEscapement / 10.0;
            type.middle = {};
            type.face = FaceAsked(op.labelFont->lfFaceName);
            type.bold.reset();
        }
        placed.labels[op.color].push_back(type);
    }
    for (const RecordedOp& op : surface.InStage(OpKind::Print, "titles")) {
        EXPECT_FALSE(op.labelFont) << "a title in a label font record";
        placed.titles.push_back(surfaceType(op));
    }
    for (const RecordedOp& op : surface.InStage(OpKind::Print, "texts")) {
        placed.texts.push_back(surfaceType(op));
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
    placed.ownExtras = surface.InStage(OpKind::Line, "cut marks").size();
    return placed;
}

// ---- The printout, read back ----------------------------------------------------------

Placed ReadPrintout(const RecordingPage& page, const ProgramState& state) {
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
        placed.bandStrokes[colour] = list.size();
    }

    // Type on paper is in points of 1/72 inch, whatever the calibration: its
    // size is read in millimetres of the paper. A label font record's sizes
    // are dots of 1/600 inch.
    auto pageType = [&](const PageOp& op) {
        const double across = kRecordingTextWidthPerPoint * op.font.size * Characters(op.text);
        const double down = kRecordingTextHeightPerPoint * op.font.size;
        return Type{
            op.text,
            at(op.x1, op.y1),
            across / kPageUnitsPerMm,
            down / kPageUnitsPerMm,
            0,
            at(static_cast<float>(op.x1 + across / 2), static_cast<float>(op.y1 + down / 2)),
            op.color,
            FaceAsked(op.font.name),
            op.font.bold};
    };
    for (const PageOp& op : page.OpsOf(Kind::kPrint, step::kHorizontalLabels)) {
        placed.labels[op.color].push_back(pageType(op));
    }
    for (const PageOp& op : page.OpsOf(Kind::kLabel, step::kRotatedLabels)) {
        const auto [width, height] = RecordSize(op.label, op.text);
        const double mmPerDot = 25.4 / 600;
        placed.labels[op.color].push_back({op.text,
                                           at(op.x1, op.y1),
                                           width * mmPerDot,
                                           height * mmPerDot,
                                           op.label.lfEscapement / 10.0,
                                           {},
                                           op.color,
                                           FaceAsked(op.label.lfFaceName),
                                           std::nullopt});
    }
    for (const PageOp& op : page.OpsOf(Kind::kPrint, step::kTitles)) {
        placed.titles.push_back(pageType(op));
    }
    for (const PageOp& op : page.OpsOf(Kind::kPrint, step::kTexts)) {
        placed.texts.push_back(pageType(op));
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
    placed.ownExtras = page.OpsOf(Kind::kPrint, step::kFooter).size();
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
        if (apart > 0) met_.insert(Difference::kWholeUnits);
        return apart <= tolerance;
    }

    // A title, label or text: its corner (or, for a label centred on its
    // anchor, the middle of its box), its height and width and its turn.
    bool Types(const char* what, const Type& preview, const Type& paper, double tolerance,
               bool centred = false) {
        bool near = centred ? Points(what, preview.middle, paper.middle, tolerance)
                            : Points(what, preview.corner, paper.corner, tolerance);
        for (const auto& [size, onScreen, onPaper] :
             {std::tuple{"width", preview.width, paper.width},
              std::tuple{"height", preview.height, paper.height}}) {
            const bool same = std::abs(onScreen - onPaper) <= kSizeShare * onPaper;
            EXPECT_TRUE(same) << what << " \"" << paper.text << "\": " << size << " on the preview "
                              << onScreen << " mm, on paper " << onPaper << " mm";
            near = near && same;
        }
        EXPECT_NEAR(preview.turn, paper.turn, kTurnTolerance)
            << what << " \"" << paper.text << "\": turn";
        near = near && std::abs(preview.turn - paper.turn) <= kTurnTolerance;
        // In the same colour and face: the preview shows the type that prints.
        EXPECT_EQ(preview.colour, paper.colour) << what << " \"" << paper.text << "\": colour";
        EXPECT_EQ(preview.face, paper.face) << what << " \"" << paper.text << "\": face";
        EXPECT_EQ(preview.bold.has_value(), paper.bold.has_value())
            << what << " \"" << paper.text << "\": in a label font record on one drawing only";
        if (preview.bold && paper.bold) {
            EXPECT_EQ(*preview.bold, *paper.bold) << what << " \"" << paper.text << "\": bold";
        }
        return near && preview.colour == paper.colour && preview.face == paper.face &&
               preview.bold == paper.bold;
    }

    void Marks(const Placed& preview, const Placed& paper) {
        for (int s = 1; s <= d_.NumberOfScales; ++s) {
            const ScaleSpec& scale = d_.scales[s];
            if (scale.PrintTicmarksAndArcs != 0) continue;
            SCOPED_TRACE(testing::Message() << "marks of scale " << s);
            const std::int32_t colour = Unsigned(scale.ScaleColor);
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
            if (preview.bandStrokes.at(colour) < paper.bandStrokes.at(colour)) {
                met_.insert(Difference::kBandStrokes);
            }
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
            const ScaleSpec& scale = d_.scales[s];
            SCOPED_TRACE(testing::Message() << "labels of scale " << s);
            const std::int32_t colour = Unsigned(scale.ScaleColor);
            const std::vector<TableRow> rows = LabelledRows(d_, s);
            const std::vector<Type> none;
            const auto& onScreen = preview.labels.count(colour) ? preview.labels.at(colour) : none;
            const auto& onPaper = paper.labels.count(colour) ? paper.labels.at(colour) : none;
            ASSERT_EQ(onPaper.size(), rows.size());
            std::size_t i = 0;
            bool stopped = false;
            for (std::size_t j = 0; j < rows.size(); ++j) {
                const std::string text = Shown(rows[j].label);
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
                // A label with blanks is as wide on paper as its blanks make
                // it, and centred by that width: only its height is compared.
                Type paperLabel = onPaper[j];
                if (paperLabel.text != text) paperLabel.width = onScreen[i].width;
                // A horizontal label is centred on its anchor: on paper of a
                // calibration other than 1 its type is not in proportion to
                // the plate, and the middles are compared.
                if (!Types("label", onScreen[i], paperLabel, kLabelTolerance, !rotated)) {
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
            SCOPED_TRACE(testing::Message() << "title of scale " << i + 1);
            EXPECT_EQ(preview.titles[i].text, paper.titles[i].text);
            Types("title", preview.titles[i], paper.titles[i], kTextTolerance);
        }
    }

    void Texts(const Placed& preview, const Placed& paper) {
        std::size_t j = 0;
        for (const Type& text : preview.texts) {
            if (text.text == "/") {
                met_.insert(Difference::kSlashTexts);
                continue;
            }
            ASSERT_LT(j, paper.texts.size());
            EXPECT_EQ(text.text, paper.texts[j].text);
            Types("text", text, paper.texts[j], kTextTolerance);
            ++j;
        }
        EXPECT_EQ(j, paper.texts.size());
    }

    void Mirror(const Placed& preview, const Placed& paper) {
        ASSERT_EQ(preview.mirror.size(), paper.mirror.size());
        for (std::size_t i = 0; i < paper.mirror.size(); ++i) {
            if (!Points("mirror dot", preview.mirror[i], paper.mirror[i], kPointTolerance)) break;
        }
        EXPECT_EQ(preview.mirrorColours, paper.mirrorColours) << "the mirror's colours";
    }

    void Picture(const Placed& preview, const Placed& paper) {
        ASSERT_EQ(preview.picture.has_value(), paper.picture.has_value());
        if (!paper.picture) return;
        Points("picture's corner", preview.picture->first, paper.picture->first, kTextTolerance);
        Points("picture's size", preview.picture->second, paper.picture->second, kTextTolerance);
    }

    // The preview's holes where its own rule puts them, on every plate
    // style; on paper the same holes on a Standard plate and none on another.
    void Holes(const Placed& preview, const Placed& paper) {
        const PlateSpec& plate = d_.plate;
        const bool drawn = PreviewDrawsHoles(plate.PlateStyle);
        const float half = plate.HoleSeparation / 2;
        const std::vector<Mm> expected = drawn
                                             ? std::vector<Mm>{{-half, plate.BottomToMountingHoles},
                                                               {half, plate.BottomToMountingHoles}}
                                             : std::vector<Mm>{};
        EXPECT_EQ(preview.holes.size(), expected.size()) << "the preview's mounting holes";
        for (std::size_t i = 0; i < std::min(preview.holes.size(), expected.size()); ++i) {
            const Mm at = preview.holes[i];
            EXPECT_LE(std::max(std::abs(at.x - expected[i].x), std::abs(at.h - expected[i].h)),
                      kPointTolerance)
                << "the preview's hole " << i + 1 << " at (" << at.x << ", " << at.h
                << ") mm, the design's at (" << expected[i].x << ", " << expected[i].h << ") mm";
        }
        if (plate.PlateStyle != 0) {
            if (!preview.holes.empty()) met_.insert(Difference::kHolesOnOtherPlates);
            EXPECT_TRUE(paper.holes.empty()) << "holes printed on plate style " << plate.PlateStyle;
        } else {
            ASSERT_EQ(preview.holes.size(), paper.holes.size());
            for (std::size_t i = 0; i < paper.holes.size(); ++i) {
                Points("hole", preview.holes[i], paper.holes[i], kPointTolerance);
            }
        }
        Points("bearing", preview.bearing, paper.bearing, kPointTolerance);
        Points("virtual pivot", preview.pivot, paper.pivot, kPointTolerance);
    }

    // The parts each drawing has alone, and the order they come in.
    void Extras(const Placed& preview, const Placed& paper) {
        if (preview.ownExtras > 0) met_.insert(Difference::kScreenOnly);
        if (paper.ownExtras > 0) met_.insert(Difference::kPaperOnly);
        // More than one scale's marks, or marks with arcs, come in another
        // order on paper.
        if (paper.marks.size() > 1 || (!paper.marks.empty() && !paper.arcs.empty())) {
            met_.insert(Difference::kOrder);
        }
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
    test::MakeBaseDesign(state.design);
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

// Texts in faces of their own, beside labels and a title in another; one
// colour with a sign, as a design file may hold it (both drawings take the
// colour without it).
void Texts(ProgramState& state) {
    BaseDesign(state);
    Design& d = state.design;
    d.style.FontStyle = "Verdana";
    d.texts[1] = {"Made by Ann", 10, 55, 1, Rgb(200, 0, 0), " Courier New "};
    d.texts[2] = {"/", 40, 30, 1.5f, Rgb(0, 0, 0), "Arial"};
    d.texts[3] = {"", 0, 0, 1, 0, "Arial"};
    d.texts[4] = {"after a gap", 60, 12.5f, 0.8f, -Rgb(0, 128, 0), "Times New Roman"};
    d.NumberOfTexts = 3;
}

// Four scales (a deflection range with an exponent of 2 whose second row
// lies at 0.0001, a tabulated one), a movement correction, a virtual offset,
// a stretched Quadrant plate, "B" labels in a face other than the text's,
// highlights, the mirror in its own colour, a picture, and calibration
// factors other than 1.
void Corrected(ProgramState& state) {
    BaseDesign(state);
    Design& d = state.design;
    d.style.FontStyle = "Courier New";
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

// Previews the design on the plate style as the preview screen opens it,
// then prints it.
void Draw(const DesignCase& design, std::int16_t plateStyle, Drawn& drawn) {
    ProgramState& state = *drawn.state;
    design.make(state);
    state.design.plate.PlateStyle = plateStyle;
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

// Every design is drawn on each plate style: Standard, Quadrant and the
// style only a file gives (2).
constexpr std::int16_t kPlateStyles[] = {0, 1, 2};

TEST(PreviewAndPrint, PlaceAndSizeEveryPartOfEachFaceAlike) {
    std::set<Difference> met;
    for (const DesignCase& design : kDesigns) {
        for (const std::int16_t style : kPlateStyles) {
            SCOPED_TRACE(testing::Message() << design.name << ", plate style " << style);
            Drawn drawn;
            Draw(design, style, drawn);
            const Placed preview = ReadPreview(drawn.surface, *drawn.state);
            const Placed paper = ReadPrintout(drawn.page, *drawn.state);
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
            compare.Extras(preview, paper);
        }
    }
    for (const NamedDifference& difference : kDifferences) {
        EXPECT_TRUE(met.count(difference.id))
            << "no design meets the difference \"" << NameOf(difference.id) << "\"";
    }
}

}  // namespace
}  // namespace tavix
