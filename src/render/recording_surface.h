// A drawing surface that draws nothing and records every operation, for tests
// of the renderers: no pixels, no fonts, no picture decoding.
//
// Each recorded operation carries its own arguments in layout units and the
// state in force when it ran: line width, foreground colour, surface font,
// the selected label font (if any), the print position and the renderer stage
// (the last Stage() call). Values are recorded exactly as the caller passed
// them, non-finite ones included, so that a test can catch a NaN on its way to
// a drawing (AllFinite()).
//
// Text metrics are fixed and fake, so that positions computed from measured
// texts can be worked out by hand:
//   TextWidth(text)  = characters x 0.6 x size x 20 layout units, times the
//                      font's stretch
//   TextHeight(text) = size x 20 x 1.15 layout units (one line, also for "")
// where size is the surface font size in points and characters counts UTF-8
// code points.
//
// The print position and the start of LineTo are one position, as on the
// classic drawing surface: Line and LineTo leave it at the line's end, Point
// at the point, Print at the start of the next line (x 0, y plus the text
// height), Clear at (0, 0). Boxes, polygons and circles leave
// it alone.
//
// LoadPicture succeeds for a name added with AddPicture(), or, unless
// SetPicturesFromDisk(false), for the name of an existing regular file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/surface.h"

namespace tavix {

enum class OpKind {
    Clear,
    Line,  // Line and LineTo (continued = true)
    Box,
    FilledBox,
    FilledPolygon,
    Circle,
    Point,
    LoadPicture,
    PaintPicture,
    Print,
    SelectLabelFont,
    DeselectLabelFont,
    Stage,
};

const char* OpKindName(OpKind kind);

struct RecordedOp {
    OpKind kind = OpKind::Clear;
    std::size_t sequence = 0;  // position in the whole recording

    // Geometry, layout units:
    //  Line: from (x1, y1) to (x2, y2); Box, FilledBox: corners (x1, y1), (x2, y2);
    //  Circle: centre (x1, y1) and radius; Point: (x1, y1);
    //  PaintPicture: top-left (x1, y1), width and height;
    //  Print: the print position (x1, y1) the text was printed at;
    //  FilledPolygon: the corners in `points`.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::vector<LayoutPoint> points;
    float radius = 0;
    float width = 0, height = 0;
    std::int32_t color = 0;  // the operation's colour; Print: the foreground colour
    bool continued = false;  // Line: drawn by LineTo from the previous position

    // Print: the text; LoadPicture: the path asked for; PaintPicture: the
    // current picture's path ("" when none is loaded); Stage: the stage name.
    std::string text;
    int index = 0;    // Stage: the stage index
    bool ok = true;   // LoadPicture: whether it succeeded
    LabelFont label;  // SelectLabelFont: the request

    // State in force.
    int lineWidth = 1;
    std::int32_t foreColor = 0;
    SurfaceFont font;
    std::optional<LabelFont> labelFont;  // the selected label font, if any
    std::string stage;                   // the last Stage() name ("" before any)
    int stageIndex = 0;
};

std::ostream& operator<<(std::ostream& out, const RecordedOp& op);
std::ostream& operator<<(std::ostream& out, OpKind kind);

class RecordingSurface : public Surface {
  public:
    // The initial surface font; the line width starts at 1, the foreground
    // colour at black, the print position at (0, 0).
    static SurfaceFont DefaultFont() { return {"Arial", 8, false}; }

    explicit RecordingSurface(SurfaceFont font = DefaultFont());

    // Fake metrics, public so that tests can state expected positions.
    static float FakeTextWidth(std::string_view text, float points);
    static float FakeTextHeight(float points);

    // Surface.
    void Clear() override;
    void SetLineWidth(int pixels) override;
    int LineWidth() const override { return lineWidth_; }
    void Line(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void LineTo(float x, float y, std::int32_t color) override;
    void Box(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void FilledPolygon(std::span<const LayoutPoint> points, std::int32_t color) override;
    void Circle(float cx, float cy, float radius, std::int32_t color) override;
    void Point(float x, float y, std::int32_t color) override;
    bool LoadPicture(const std::string& path) override;
    void PaintPicture(float left, float top, float width, float height) override;
    void SetForeColor(std::int32_t color) override { foreColor_ = color; }
    std::int32_t ForeColor() const override { return foreColor_; }
    void SetFontName(const std::string& name) override { font_.name = name; }
    void SetFontSize(float points) override;
    void SetFontBold(bool bold) override { font_.bold = bold; }
    void SetFontStretch(float stretch) override;
    SurfaceFont Font() const override { return font_; }
    float TextWidth(std::string_view text) const override;
    float TextHeight(std::string_view text) const override;
    void SetPrintPosition(float x, float y) override;
    float PrintX() const override { return x_; }
    float PrintY() const override { return y_; }
    void Print(std::string_view text) override;
    void SelectLabelFont(const LabelFont& font) override;
    void DeselectLabelFont() override;
    void Stage(std::string_view name, int index = 0) override;

    // Pictures.
    void AddPicture(const std::string& path) { pictures_.insert(path); }
    void RemovePicture(const std::string& path) { pictures_.erase(path); }
    void SetPicturesFromDisk(bool on) { picturesFromDisk_ = on; }
    const std::string& CurrentPicture() const { return picture_; }

    // The selected label font, if any.
    const std::optional<LabelFont>& SelectedLabelFont() const { return labelFont_; }

    // Queries.
    const std::vector<RecordedOp>& Ops() const { return ops_; }
    std::vector<RecordedOp> Where(const std::function<bool(const RecordedOp&)>& keep) const;
    std::vector<RecordedOp> OfKind(OpKind kind) const;
    // Operations recorded while the named stage was in force; with an index,
    // only under that index. The Stage marker itself is not included.
    std::vector<RecordedOp> InStage(std::string_view name,
                                    std::optional<int> index = std::nullopt) const;
    std::vector<RecordedOp> InStage(OpKind kind, std::string_view name,
                                    std::optional<int> index = std::nullopt) const;
    std::size_t Count(OpKind kind) const;
    // The stage markers in order, as (name, index).
    std::vector<std::pair<std::string, int>> Stages() const;
    // The names of the stage markers in order, repeats included.
    std::vector<std::string> StageNames() const;
    // The printed texts in order, optionally of one stage only.
    std::vector<std::string> PrintedTexts() const;
    std::vector<std::string> PrintedTexts(std::string_view stage,
                                          std::optional<int> index = std::nullopt) const;
    // True when no recorded value and no value passed to a setter was a NaN or
    // an infinity.
    bool AllFinite() const;

    // Forgets the recording; the surface's state stays.
    void ClearRecord();

  private:
    RecordedOp& Record(OpKind kind);
    RecordedOp& RecordTwoPoints(OpKind kind, float x1, float y1, float x2, float y2,
                                std::int32_t color);
    void NoteFinite(std::initializer_list<float> values);

    std::vector<RecordedOp> ops_;
    int lineWidth_ = 1;
    std::int32_t foreColor_ = 0;
    SurfaceFont font_;
    float x_ = 0, y_ = 0;
    std::optional<LabelFont> labelFont_;
    std::string stage_;
    int stageIndex_ = 0;
    std::set<std::string> pictures_;
    bool picturesFromDisk_ = true;
    std::string picture_;
    bool nonFiniteSeen_ = false;
};

}  // namespace tavix
