/*
 * Stands in for a drawing surface and records each call as a RecordedOp stamped with its sequence
 * number, line width, foreground colour, font, label font and stage in force. Line, LineTo, Point,
 * Clear, SetPrintPosition and Print share a current point in x_ and y_. LineTo starts from that
 * point, and Print writes at it and then moves to the start of the next line. Text is measured
 * with fake metrics, so tests can work out positions by hand. Setters that record no op report
 * non-finite arguments through a flag that stays set, and AllFinite checks that flag together with
 * every recorded coordinate. The query methods filter the record by kind or by stage, in order.
 */
#include "render/recording_surface.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace tavix {

namespace {

// A byte of the form 10xxxxxx continues a UTF-8 sequence, so only the bytes that start a character
// are counted.
std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

bool IsRegularFile(const std::string& path) {
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

const char* OpKindName(OpKind kind) {
    switch (kind) {
        case OpKind::Clear:
            return "Clear";
        case OpKind::Line:
            return "Line";
        case OpKind::Box:
            return "Box";
        case OpKind::FilledBox:
            return "FilledBox";
        case OpKind::FilledPolygon:
            return "FilledPolygon";
        case OpKind::Circle:
            return "Circle";
        case OpKind::Point:
            return "Point";
        case OpKind::LoadPicture:
            return "LoadPicture";
        case OpKind::PaintPicture:
            return "PaintPicture";
        case OpKind::Print:
            return "Print";
        case OpKind::SelectLabelFont:
            return "SelectLabelFont";
        case OpKind::DeselectLabelFont:
            return "DeselectLabelFont";
        case OpKind::Stage:
            return "Stage";
    }
    // Reached only for a value outside the named enumerators.
    return "?";
}

std::ostream& operator<<(std::ostream& out, OpKind kind) {
    return out << OpKindName(kind);
}

// Writes one line per op: the sequence number, the kind, the kind's own fields (with " to" marking
// a LineTo), and then the state in force in brackets.
std::ostream& operator<<(std::ostream& out, const RecordedOp& op) {
    out << '#' << op.sequence << ' ' << op.kind;
    switch (op.kind) {
        case OpKind::Line:
            out << (op.continued ? " to" : "") << " (" << op.x1 << ", " << op.y1 << ")-(" << op.x2
                << ", " << op.y2 << ") color " << op.color;
            break;
        case OpKind::Box:
        case OpKind::FilledBox:
            out << " (" << op.x1 << ", " << op.y1 << ")-(" << op.x2 << ", " << op.y2 << ") color "
                << op.color;
            break;
        case OpKind::FilledPolygon:
            out << ' ' << op.points.size() << " corners";
            if (!op.points.empty()) {
                out << " from (" << op.points.front().x << ", " << op.points.front().y << ") to ("
                    << op.points.back().x << ", " << op.points.back().y << ')';
            }
            out << " color " << op.color;
            break;
        case OpKind::Circle:
            out << " centre (" << op.x1 << ", " << op.y1 << ") radius " << op.radius << " color "
                << op.color;
            break;
        case OpKind::Point:
            out << " (" << op.x1 << ", " << op.y1 << ") color " << op.color;
            break;
        case OpKind::LoadPicture:
            out << " \"" << op.text << "\" " << (op.ok ? "ok" : "failed");
            break;
        case OpKind::PaintPicture:
            out << " \"" << op.text << "\" at (" << op.x1 << ", " << op.y1 << ") size " << op.width
                << " x " << op.height;
            break;
        case OpKind::Print:
            out << " \"" << op.text << "\" at (" << op.x1 << ", " << op.y1 << ") color "
                << op.color;
            break;
        case OpKind::SelectLabelFont:
            out << " height " << op.label.lfHeight << " width " << op.label.lfWidth
                << " escapement " << op.label.lfEscapement << " face \"" << LabelFaceOf(op.label)
                << '"';
            break;
        case OpKind::Stage:
            out << " \"" << op.text << "\" " << op.index;
            break;
        case OpKind::Clear:
        case OpKind::DeselectLabelFont:
            break;
    }
    out << " [width " << op.lineWidth << ", font \"" << op.font.name << "\" " << op.font.size
        << (op.font.bold ? " bold" : "");
    if (op.labelFont) out << ", label font " << op.labelFont->lfHeight;
    if (!op.stage.empty()) out << ", stage \"" << op.stage << "\" " << op.stageIndex;
    return out << ']';
}

RecordingSurface::RecordingSurface(SurfaceFont font) : font_(std::move(font)) {}

// Each code point is 0.6 of the size: "abc" at 10 points is 3 x 0.6 x 10 = 18 points' worth of
// layout units, before stretch.
float RecordingSurface::FakeTextWidth(std::string_view text, float points) {
    return static_cast<float>(CodePoints(text)) * 0.6f * points * kLayoutUnitsPerPoint;
}

float RecordingSurface::FakeTextHeight(float points) {
    // A line is 1.15 times the size, so 10 points gives 11.5 points' worth of layout units.
    return points * kLayoutUnitsPerPoint * 1.15f;
}

// The returned reference points into ops_ and is only good until the next op is added, so callers
// fill their fields at once. The sequence number is the op's index, so it starts again at 0 after
// ClearRecord.
RecordedOp& RecordingSurface::Record(OpKind kind) {
    RecordedOp& op = ops_.emplace_back();
    op.kind = kind;
    op.sequence = ops_.size() - 1;
    op.lineWidth = lineWidth_;
    op.foreColor = foreColor_;
    op.font = font_;
    op.labelFont = labelFont_;
    op.stage = stage_;
    op.stageIndex = stageIndex_;
    return op;
}

void RecordingSurface::NoteFinite(std::initializer_list<float> values) {
    for (const float v : values) {
        // The flag stays set until ClearRecord, even after a later finite value.
        if (!std::isfinite(v)) nonFiniteSeen_ = true;
    }
}

void RecordingSurface::Clear() {
    Record(OpKind::Clear);
    // Clearing also puts the current point back at the origin, where the next LineTo or Print
    // starts.
    x_ = 0;
    y_ = 0;
}

void RecordingSurface::SetLineWidth(int pixels) {
    // No op is recorded; only ops recorded after this call carry the new width.
    lineWidth_ = pixels;
}

void RecordingSurface::Line(float x1, float y1, float x2, float y2, std::int32_t color) {
    RecordTwoPoints(OpKind::Line, x1, y1, x2, y2, color);
    x_ = x2;
    y_ = y2;
}

void RecordingSurface::LineTo(float x, float y, std::int32_t color) {
    // The segment starts at the current point and is recorded before the point moves to its end,
    // so chained LineTo calls join end to end.
    RecordTwoPoints(OpKind::Line, x_, y_, x, y, color).continued = true;
    x_ = x;
    y_ = y;
}

RecordedOp& RecordingSurface::RecordTwoPoints(OpKind kind, float x1, float y1, float x2, float y2,
                                              std::int32_t color) {
    RecordedOp& op = Record(kind);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    return op;
}

void RecordingSurface::Box(float x1, float y1, float x2, float y2, std::int32_t color) {
    RecordTwoPoints(OpKind::Box, x1, y1, x2, y2, color);
}

void RecordingSurface::FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) {
    RecordTwoPoints(OpKind::FilledBox, x1, y1, x2, y2, color);
}

void RecordingSurface::FilledPolygon(std::span<const LayoutPoint> points, std::int32_t color) {
    RecordedOp& op = Record(OpKind::FilledPolygon);
    op.points.assign(points.begin(), points.end());
    op.color = color;
}

void RecordingSurface::Circle(float cx, float cy, float radius, std::int32_t color) {
    RecordedOp& op = Record(OpKind::Circle);
    op.x1 = cx;
    op.y1 = cy;
    op.radius = radius;
    op.color = color;
}

void RecordingSurface::Point(float x, float y, std::int32_t color) {
    RecordedOp& op = Record(OpKind::Point);
    op.x1 = x;
    op.y1 = y;
    op.color = color;
    x_ = x;
    y_ = y;
}

bool RecordingSurface::LoadPicture(const std::string& path) {
    // A path loads when the test allowed it, or when loading from disk is on and the path names a
    // regular file. Both outcomes are recorded.
    const bool ok = pictures_.count(path) > 0 || (picturesFromDisk_ && IsRegularFile(path));
    RecordedOp& op = Record(OpKind::LoadPicture);
    op.text = path;
    op.ok = ok;
    // A failed load forgets the previous picture, so a following PaintPicture records an empty
    // path.
    picture_ = ok ? path : std::string();
    return ok;
}

void RecordingSurface::PaintPicture(float left, float top, float width, float height) {
    RecordedOp& op = Record(OpKind::PaintPicture);
    op.x1 = left;
    op.y1 = top;
    op.width = width;
    op.height = height;
    op.text = picture_;
}

void RecordingSurface::SetFontSize(float points) {
    NoteFinite({points});
    // A non-finite size is still stored; the flag lets AllFinite report it.
    font_.size = points;
}

void RecordingSurface::SetFontStretch(float stretch) {
    NoteFinite({stretch});
    // Zero, negative or non-finite stretch keeps the previous stretch, but a non-finite value is
    // still noted.
    if (stretch > 0 && std::isfinite(stretch)) font_.stretch = stretch;
}

float RecordingSurface::TextWidth(std::string_view text) const {
    // Stretch widens the text only; TextHeight ignores it.
    return FakeTextWidth(text, font_.size) * font_.stretch;
}

float RecordingSurface::TextHeight(std::string_view /*text*/) const {
    return FakeTextHeight(font_.size);
}

void RecordingSurface::SetPrintPosition(float x, float y) {
    NoteFinite({x, y});
    x_ = x;
    y_ = y;
}

void RecordingSurface::Print(std::string_view text) {
    RecordedOp& op = Record(OpKind::Print);
    op.x1 = x_;
    op.y1 = y_;
    op.text = std::string(text);
    op.color = foreColor_;
    // Printing returns x to 0 and moves y down one line: a 10-point print at (500, 200) leaves the
    // next at (0, 200 + 11.5 points' worth of units).
    x_ = 0;
    y_ += TextHeight(text);
}

void RecordingSurface::SelectLabelFont(const LabelFont& font) {
    RecordedOp& op = Record(OpKind::SelectLabelFont);
    op.label = font;
    // Every op recorded until DeselectLabelFont carries this font in labelFont.
    labelFont_ = font;
}

void RecordingSurface::DeselectLabelFont() {
    Record(OpKind::DeselectLabelFont);
    labelFont_.reset();
}

void RecordingSurface::Stage(std::string_view name, int index) {
    // The stage is set before recording, so the Stage op itself carries the new name and index.
    stage_ = std::string(name);
    stageIndex_ = index;
    RecordedOp& op = Record(OpKind::Stage);
    op.text = stage_;
    op.index = index;
}

std::vector<RecordedOp> RecordingSurface::Where(
    const std::function<bool(const RecordedOp&)>& keep) const {
    std::vector<RecordedOp> result;
    for (const RecordedOp& op : ops_) {
        if (keep(op)) result.push_back(op);
    }
    return result;
}

std::vector<RecordedOp> RecordingSurface::OfKind(OpKind kind) const {
    return Where([kind](const RecordedOp& op) { return op.kind == kind; });
}

std::vector<RecordedOp> RecordingSurface::InStage(std::string_view name,
                                                  std::optional<int> index) const {
    return Where([&](const RecordedOp& op) {
        // Stage markers are left out so that only the stage's drawing counts; with no index, every
        // index of the name matches.
        return op.kind != OpKind::Stage && op.stage == name && (!index || op.stageIndex == *index);
    });
}

std::vector<RecordedOp> RecordingSurface::InStage(OpKind kind, std::string_view name,
                                                  std::optional<int> index) const {
    return Where([&](const RecordedOp& op) {
        return op.kind == kind && op.kind != OpKind::Stage && op.stage == name &&
               (!index || op.stageIndex == *index);
    });
}

std::size_t RecordingSurface::Count(OpKind kind) const {
    std::size_t count = 0;
    for (const RecordedOp& op : ops_) {
        if (op.kind == kind) ++count;
    }
    return count;
}

std::vector<std::pair<std::string, int>> RecordingSurface::Stages() const {
    std::vector<std::pair<std::string, int>> result;
    for (const RecordedOp& op : ops_) {
        // Every announcement is kept in order, repeats included.
        if (op.kind == OpKind::Stage) result.emplace_back(op.text, op.index);
    }
    return result;
}

std::vector<std::string> RecordingSurface::StageNames() const {
    std::vector<std::string> result;
    for (const RecordedOp& op : ops_) {
        if (op.kind == OpKind::Stage) result.push_back(op.text);
    }
    return result;
}

std::vector<std::string> RecordingSurface::PrintedTexts() const {
    std::vector<std::string> result;
    for (const RecordedOp& op : ops_) {
        if (op.kind == OpKind::Print) result.push_back(op.text);
    }
    return result;
}

std::vector<std::string> RecordingSurface::PrintedTexts(std::string_view stage,
                                                        std::optional<int> index) const {
    std::vector<std::string> result;
    for (const RecordedOp& op : InStage(OpKind::Print, stage, index)) result.push_back(op.text);
    return result;
}

bool RecordingSurface::AllFinite() const {
    if (nonFiniteSeen_) return false;
    for (const RecordedOp& op : ops_) {
        // Every coordinate field of every op is checked, whatever its kind.
        for (const float v : {op.x1, op.y1, op.x2, op.y2, op.radius, op.width, op.height}) {
            if (!std::isfinite(v)) return false;
        }
        for (const LayoutPoint& p : op.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        }
    }
    return true;
}

void RecordingSurface::ClearRecord() {
    // Only the record and the flag are reset. The current point, fonts, stage and line width carry
    // on into the ops recorded next.
    ops_.clear();
    nonFiniteSeen_ = false;
}

}  // namespace tavix
