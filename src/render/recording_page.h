// A printer page that records what is drawn on it instead of printing, for
// the tests of the printout and the test square. Plain C++.
//
// Fixed text metrics, so that positions that depend on a text's size can be
// worked out by hand: a text is 23 page units high per point of font size,
// and as wide as on the recording surface at the same printed size (each
// character 0.6 of the type's size, in points of a printed page,
// kPageUnitsPerPoint): about 12 page units per point and per character
// (UTF-8 sequences count as one character), whatever the face, the bold
// flag and the page units in force.
//
// Its printable area is 11500 x 15200 page units of kPageUnitsPerMm (about
// 203 x 269 mm) unless a test gives it another.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "render/printer_page.h"

namespace tavix {

inline constexpr float kRecordingTextWidthPerPoint =
    static_cast<float>(0.6 * kPageUnitsPerPoint);             // per character
inline constexpr float kRecordingTextHeightPerPoint = 23.0f;  // per line

struct PageOp {
    enum class Kind {
        kDiscard,      // DiscardDocument
        kOrientation,  // SetOrientation: orientation
        kUserScale,    // SetUserScale: x1 width, y1 height, x2 left, y2 top
        kUnits,        // UseTwips and FitUserScale: x1 page units per mm, x2 width, y2 height
                       // (FitUserScale's extent; 0 for twips), units
        kBegin,        // the document began (implicitly, at the first call that needs it)
        kEndDocument,  // EndDocument of a document that began
        kLine,         // Line and LineTo: (x1, y1) to (x2, y2)
        kBox,          // Box: corners (x1, y1), (x2, y2)
        kFilledBox,    // FilledBox: corners
        kPolygon,      // FilledPolygon: points
        kCircle,       // Circle: centre (x1, y1), radius x2
        kPicture,  // PaintPicture that succeeded: top-left (x1, y1), width x2, height y2, text =
                   // path
        kPrint,    // Print: top-left (x1, y1), text, font
        kLabel,    // PrintLabel: top-left (x1, y1), text, label
    };

    Kind kind = Kind::kLine;
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    std::int32_t color = 0;  // lines, boxes, circles: their colour; texts: the foreground colour
    int pen = 0;             // pen width in force
    SurfaceFont font;        // text font in force
    LabelFont label;         // kLabel only
    std::string text;
    PageOrientation orientation = PageOrientation::Portrait;
    PageUnits units = PageUnits::kMillimetres;  // the units in force
    std::vector<LayoutPoint> points;            // kPolygon only
    int step = 0;                               // the printout step in force (0 before the first)
    int document = 0;  // 1 for the first document begun on this page, 2 for the next ...
};

class RecordingPage : public PrinterPageBase {
  public:
    // ---- Failure injection -------------------------------------------------
    // The next documents cannot begin (no printer, or a printer that refuses).
    void RefuseToBegin(bool refuse = true) { refuse_begin_ = refuse; }
    // The n-th drawing or text call (counted from 1 over the whole life of the
    // page, kinds Line to Label) fails: nothing of it is recorded and the page
    // is failed from then on.
    void FailAtDrawing(int n) { fail_at_drawing_ = n; }
    // Pictures: a path in this set loads; any other path loads only when it
    // names an existing regular file.
    void AllowPicture(const std::string& path) { pictures_.insert(path); }
    // The printable area FitUserScale spreads its extent over, and
    // PrintableArea gives.
    void SetPrintableArea(double widthMm, double heightMm) {
        printable_width_mm_ = widthMm;
        printable_height_mm_ = heightMm;
    }

    // ---- PrinterPage -------------------------------------------------------
    void DiscardDocument() override;
    void SetOrientation(PageOrientation orientation) override;
    void SetUserScale(float width, float height, float left, float top) override;
    void UseTwips() override;
    void FitUserScale(float width, float height) override;
    void EndDocument() override;
    void Line(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void Box(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void FilledPolygon(std::span<const LayoutPoint> points, std::int32_t color) override;
    void Circle(float cx, float cy, float radius, std::int32_t color) override;
    bool PaintPicture(const std::string& path, float left, float top, float width,
                      float height) override;
    void Print(std::string_view text) override;
    float TextWidth(std::string_view text) const override;
    float TextHeight(std::string_view text) const override;
    void PrintLabel(const LabelFont& font, float x, float y, std::string_view text) override;
    void Step(int number) override;

    // ---- Reading the recording -----------------------------------------------
    const std::vector<PageOp>& Ops() const { return ops_; }
    std::vector<PageOp> OpsOf(PageOp::Kind kind) const;
    std::vector<PageOp> OpsInStep(int step) const;
    std::vector<PageOp> OpsOf(PageOp::Kind kind, int step) const;
    // The drawing and text operations (kinds Line to Label) in order.
    std::vector<PageOp> Drawings() const;
    // The texts printed with Print, in order.
    std::vector<std::string> PrintedTexts() const;
    // Steps announced so far, in order (a step announced twice appears twice).
    const std::vector<int>& Steps() const { return steps_; }
    int DocumentsEnded() const { return documents_ended_; }
    int DocumentsBegun() const { return documents_begun_; }
    bool InDocument() const { return in_document_; }
    float UserLeft() const { return OriginLeft(); }
    float UserTop() const { return OriginTop(); }

  private:
    // The area SetPrintableArea gave, whatever the orientation.
    PaperSize PrintableMillimetres() const override {
        return {printable_width_mm_, printable_height_mm_};
    }
    // Begins a document when none is in progress; false when the page cannot
    // draw (it failed, or the document cannot begin).
    bool Ready();
    // Counts a drawing call against the injected failure; false when it fails.
    bool Draw();
    // Records an operation of `kind` with the page's state in force.
    void Record(PageOp::Kind kind, PageOp op = {});
    // Line, Box, FilledBox and Circle: two points (or a centre and a radius)
    // and a colour. False when the page could not draw it.
    bool RecordShape(PageOp::Kind kind, float x1, float y1, float x2, float y2, std::int32_t color);
    // The recorded operations that `keep` accepts, in order.
    template <typename Keep>
    std::vector<PageOp> Select(Keep keep) const;
    static std::size_t Characters(std::string_view text);

    std::vector<PageOp> ops_;
    std::vector<int> steps_;
    std::set<std::string> pictures_;
    double printable_width_mm_ = kPortraitPageWidth / kPageUnitsPerMm;
    double printable_height_mm_ = kPortraitPageHeight / kPageUnitsPerMm;
    int step_ = 0;
    int drawings_ = 0;
    int fail_at_drawing_ = 0;
    int documents_begun_ = 0;
    int documents_ended_ = 0;
    bool refuse_begin_ = false;
    bool in_document_ = false;
};

}  // namespace tavix
