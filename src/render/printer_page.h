// The printer page the printouts draw on: the true-size printout, the
// calibration test square, the deflection table and the design summary.
// Plain C++: the Qt printer (src/platform/qt_printer_page.h) and the
// recording page of the tests implement it.
//
// Units:
//  - Page units: every document begins with 56.578 page units to one
//    millimetre on paper, across and down alike, whatever the paper and
//    whatever the printer's resolution (the true-size printout and the test
//    square print in these; their calibration factors multiply lengths in
//    them and correct only the printer's own error). A document may change
//    them once it has begun: to twips (UseTwips), or to an extent spread
//    over the printable area (FitUserScale). Page coordinates run from the
//    top-left corner of the printable area, y downward (SetUserScale may
//    move that corner to other coordinates).
//  - Pen widths and label font heights: dots of 1/600 inch.
//  - Font sizes: points (1/72 inch).
//  - Colours: RGB in an int32, red in the low byte.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/file_failure.h"
#include "render/stroke_area.h"
#include "render/surface.h"

namespace tavix {

// Page units per millimetre on paper (the nominal scale of the printout at a
// calibration factor of 1).
inline constexpr double kPageUnitsPerMm = 56.578;
// Resolution of the dots in which pen widths and label font heights are given.
inline constexpr double kPenDotsPerInch = 600.0;
inline constexpr double kPageUnitsPerInch = kPageUnitsPerMm * 25.4;
// Page units per pen dot (1/600 inch) and per typographic point.
inline constexpr double kPageUnitsPerDot = kPageUnitsPerInch / kPenDotsPerInch;
inline constexpr double kPageUnitsPerPoint = kPageUnitsPerInch / 72.0;
// Half a millimetre at a calibration factor of 1: the unit in which the
// printout and the test square multiply their lengths by the factors.
inline constexpr float kPageUnitsPerHalfMm = 28.289f;
static_assert(kPageUnitsPerHalfMm * 2 == static_cast<float>(kPageUnitsPerMm));

// How far on paper the one shape a page may draw for a band's strokes
// (PrinterPage::Strokes) may lie from the strokes themselves: about one dot
// of a 600 dot per inch printer, a quarter of the smallest tolerance of the
// printout's measurements.
inline constexpr double kStrokeAreaToleranceMm = 0.04;

// The extent of a portrait page as the printouts think of it (a landscape
// page swaps the two).
inline constexpr float kPortraitPageWidth = 11500.0f;
inline constexpr float kPortraitPageHeight = 15200.0f;

// What the user is told when a printout or the test square fails.
inline constexpr const char* kPrinterProblemMessage = "We had a problem driving the printer.";

// The line that names the printer a paper printout could not be sent to
// (`printer` in words: the printer "Office", the default printer), and the
// reason.
inline std::string PrinterFailureLine(const std::string& printer, const std::string& reason) {
    std::string line = "The printout could not be sent to " + printer + ": " + reason;
    if (line.back() != '.') line += '.';
    return line;
}

// The line that tells of a paper printout whose job may print or not: the
// printing system had the whole document of job `job` on the queue `queue`,
// and `reason` (it stopped answering) when it was asked to let it print.
inline std::string PrinterUnknownOutcomeLine(int job, const std::string& queue,
                                             const std::string& reason) {
    return "The printout may still print: job " + std::to_string(job) + " on \"" + queue +
           "\" had the whole document when " + reason +
           ". Look at the printer's queue before you print it again.";
}

// The name of a printout's job in a printer's queue: the program, what the
// printout is ("face", "test square" ...) and the design's file name where
// it has one: "Tavix face - Meter.TVX".
inline std::string PrintJobName(const std::string& program, std::string_view what,
                                const std::string& designPath) {
    std::string name = program + " " + std::string(what);
    const std::size_t slash = designPath.find_last_of('/');
    const std::string file = slash == std::string::npos ? designPath : designPath.substr(slash + 1);
    if (!file.empty()) name += " - " + file;
    return name;
}

enum class PageOrientation { Portrait = 1, Landscape = 2 };

// How page units map onto the paper.
enum class PageUnits : std::uint8_t {
    kMillimetres,  // kPageUnitsPerMm to the millimetre (every document begins so)
    kTwips,        // 1440 to the inch
    kFitted,       // an extent spread over the printable area (FitUserScale)
};

inline constexpr double kTwipsPerMm = 1440.0 / 25.4;

// A rectangle of the page by its edges, in page coordinates.
struct PageArea {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// The printer page. A document begins with the first call that needs the
// printer (SetUserScale or a drawing call) and ends with EndDocument,
// EndUnfinishedDocument or DiscardDocument. Any operation may fail (no
// printer, a printer that refuses to start or stops, a file that cannot be
// written whole); a failed page ignores later drawing calls and reports
// Failed() until its document is given up (DiscardDocument). What the
// failure said (FailureReason, DestinationFailure) stays until the next document
// begins, so a printout may give its document up before it reports. Callers
// test Failed() and report.
class PrinterPage {
  public:
    virtual ~PrinterPage() = default;

    // Abandons the document in progress, if any; nothing of it is printed,
    // and a file that was there stays as it was. The page is no longer
    // failed: the next call that needs the printer begins a new document.
    virtual void DiscardDocument() = 0;

    // Orientation of the next document (the one in progress keeps its own).
    virtual void SetOrientation(PageOrientation orientation) = 0;
    virtual PageOrientation Orientation() const = 0;

    // The caller's page coordinate system: (left, top) become the page
    // coordinates of the printable area's top-left corner. Width and height
    // are the extent the caller has in mind; they do not stretch the page:
    // one millimetre stays kPageUnitsPerMm page units whatever the paper.
    virtual void SetUserScale(float width, float height, float left, float top) = 0;

    // Page units become twips (1/1440 inch) from the printable area's
    // top-left corner, for the rest of the document. Begins the document.
    virtual void UseTwips() = 0;

    // Page units become such that width x height of them cover the printable
    // area from its top-left corner: one factor across and down (a length is
    // as long either way), the one with which the whole extent lies on the
    // paper. For the rest of the document; begins the document.
    virtual void FitUserScale(float width, float height) = 0;

    // The units in force, and how many of them make a millimetre on paper.
    virtual PageUnits Units() const = 0;
    virtual double UnitsPerMm() const = 0;

    // The printable area in page coordinates of the units in force: that of
    // the document in progress, or of the next one in its orientation.
    virtual PageArea PrintableArea() const = 0;

    // Sends the page to the printer (for a PDF, finishes the file). The file
    // that was there is replaced, and a paper document sent, only when the
    // document ended well on a page that never failed. Ending a document
    // that never began, or that failed to begin, does nothing.
    virtual void EndDocument() = 0;

    // Ends a document that the printout stopped part-way. A printer prints
    // what was drawn so far (EndDocument); a page that writes a file gives
    // the document up instead, as DiscardDocument does, so that the file
    // that was there stays as it was. A failure stays.
    virtual void EndUnfinishedDocument() { EndDocument(); }

    virtual bool Failed() const = 0;
    // A short reason for the failure, for logs and tests ("" when none).
    virtual std::string FailureReason() const = 0;
    // When the page could not write its file whole, or could not send its
    // paper document: the line that tells the user which file or printer and
    // why (FileFailureLine, model/file_failure.h; PrinterFailureLine); else
    // "".
    virtual std::string DestinationFailure() const = 0;

    // Pen width in dots of 1/600 inch; 0 draws the thinnest line the printer
    // can make. Used by lines, boxes and circles.
    virtual void SetPenWidth(int dots) = 0;
    virtual int PenWidth() const = 0;

    // A line with both ends included; equal ends draw a dot of the pen width.
    // LineTo continues from the end of the previous line (or dot).
    virtual void Line(float x1, float y1, float x2, float y2, std::int32_t color) = 0;
    virtual void LineTo(float x, float y, std::int32_t color) = 0;
    virtual void Box(float x1, float y1, float x2, float y2, std::int32_t color) = 0;
    virtual void FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) = 0;
    // A polygon (closed from its last point back to its first) filled by the
    // non-zero winding rule, its edges drawn with the pen, all in the colour.
    virtual void FilledPolygon(std::span<const LayoutPoint> points, std::int32_t color) = 0;
    virtual void Circle(float cx, float cy, float radius, std::int32_t color) = 0;

    // Loads a picture file (.bmp, .gif, .ico, .jpg, ...) and paints the whole
    // of it stretched into the box. False when the file cannot be loaded or
    // painted; that is not a failure of the page.
    virtual bool PaintPicture(const std::string& path, float left, float top, float width,
                              float height) = 0;

    // The text font: face name, size in points, bold flag.
    virtual void SetFontName(const std::string& name) = 0;
    virtual void SetFontSize(float points) = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual SurfaceFont Font() const = 0;

    // The colour of printed text.
    virtual void SetForeColor(std::int32_t color) = 0;
    virtual std::int32_t ForeColor() const = 0;

    // The current text position; Print puts the text's top-left corner there,
    // then moves the position to the start of the next line (the left edge of
    // the user scale, one text height lower).
    virtual void SetTextPosition(float x, float y) = 0;
    virtual float TextX() const = 0;
    virtual float TextY() const = 0;
    virtual void Print(std::string_view text) = 0;

    // Size of a text in the current font, in page units.
    virtual float TextWidth(std::string_view text) const = 0;
    virtual float TextHeight(std::string_view text) const = 0;

    // A rotated label: the text in the font the request describes, in the
    // foreground colour, its top-left corner at (x, y) page units and turned
    // about that corner by lfEscapement tenths of a degree counter-clockwise.
    // lfHeight and lfWidth are dots of 1/600 inch (negative lfHeight: the
    // character height; positive: the cell height; 0: a default size).
    // Does not move the text position.
    virtual void PrintLabel(const LabelFont& font, float x, float y, std::string_view text) = 0;

    // The strokes of a highlight band: lines of one colour at the pen in
    // force, each from its first end to its second, in order along the band
    // and so close together that they overlap. The same as Line for each
    // in turn; a page that draws shapes may draw the area they cover as one
    // outlined shape instead, where that shape lies within
    // kStrokeAreaToleranceMm of the strokes on paper (AreaOfStrokes).
    virtual void Strokes(std::span<const StrokeLine> lines, std::int32_t color) {
        for (const StrokeLine& l : lines) Line(l.x1, l.y1, l.x2, l.y2, color);
    }

    // Marks the start of a numbered step of the printout. Only a recording
    // page keeps them.
    virtual void Step(int /*number*/) {}
};

// The state every printer page keeps in the same way: orientation, pen, text
// font, colour and position, the end of the last line, the user scale's
// origin and the failure. A page builds on it and adds the drawing.
class PrinterPageBase : public PrinterPage {
  public:
    void SetOrientation(PageOrientation orientation) override { orientation_ = orientation; }
    PageOrientation Orientation() const override { return orientation_; }
    bool Failed() const override { return failed_; }
    std::string FailureReason() const override { return reason_; }
    std::string DestinationFailure() const override { return destination_failure_; }
    void SetPenWidth(int dots) override { pen_ = dots; }
    int PenWidth() const override { return pen_; }
    // Continues from the end of the last line drawn (see SetLineEnd).
    void LineTo(float x, float y, std::int32_t color) override {
        Line(last_x_, last_y_, x, y, color);
    }
    void SetFontName(const std::string& name) override { font_.name = name; }
    void SetFontSize(float points) override { font_.size = points; }
    void SetFontBold(bool bold) override { font_.bold = bold; }
    SurfaceFont Font() const override { return font_; }
    void SetForeColor(std::int32_t color) override { fore_ = color; }
    std::int32_t ForeColor() const override { return fore_; }
    void SetTextPosition(float x, float y) override {
        text_x_ = x;
        text_y_ = y;
    }
    float TextX() const override { return text_x_; }
    float TextY() const override { return text_y_; }
    PageUnits Units() const override { return units_; }
    double UnitsPerMm() const override { return units_per_mm_; }
    // From the user scale's origin, as large as the paper's printable area.
    PageArea PrintableArea() const override {
        const PaperSize size = PrintableMillimetres();
        return {left_, top_, static_cast<float>(left_ + size.width * units_per_mm_),
                static_cast<float>(top_ + size.height * units_per_mm_)};
    }

  protected:
    struct PaperSize {
        double width = 0;
        double height = 0;
    };
    // The size of the printable area in millimetres on paper, in the
    // orientation of the document in progress (or of the next one).
    virtual PaperSize PrintableMillimetres() const = 0;

    // The first failure's reason is the one kept.
    void Fail(const std::string& reason) {
        if (!failed_) reason_ = reason;
        failed_ = true;
    }
    // The PDF file the user chose could not be written whole: a failure
    // that also tells the user which file and why, unless the page had
    // failed already. (A paper document is told by FailPrinter, whatever
    // became of the temporary file it was drawn in.)
    void FailFile(const std::string& path, const std::string& reason) {
        if (!failed_) destination_failure_ = FileFailureLine(path, reason);
        Fail(reason);
    }
    // The page's paper document could not be made or sent: a failure that
    // also tells the user which printer and why.
    void FailPrinter(const std::string& printer, const std::string& reason) {
        FailSaying(PrinterFailureLine(printer, reason), reason);
    }
    // A failure whose line for the user is `line`, unless the page had
    // failed already.
    void FailSaying(const std::string& line, const std::string& reason) {
        if (!failed_) destination_failure_ = line;
        Fail(reason);
    }
    // A new document begins: the failure of an earlier one, and what it
    // said, go.
    void ClearFailure() {
        failed_ = false;
        reason_.clear();
        destination_failure_.clear();
    }
    // The document was given up: the page may begin the next one, and what
    // the failure said stays until it does.
    void ReadyForNextDocument() { failed_ = false; }
    // Where the next LineTo starts: a page calls it for every line it draws.
    void SetLineEnd(float x, float y) {
        last_x_ = x;
        last_y_ = y;
    }
    // The page coordinates of the printable area's top-left corner (0, 0 at
    // the start of every document).
    void SetOrigin(float left, float top) {
        left_ = left;
        top_ = top;
    }
    float OriginLeft() const { return left_; }
    float OriginTop() const { return top_; }
    // Every document begins at the printable area's top-left corner, in
    // millimetre units: a page calls it when a document begins.
    void BeginDocumentState() {
        SetOrigin(0, 0);
        SetUnits(PageUnits::kMillimetres, kPageUnitsPerMm);
    }
    // The units in force (a page sets them when UseTwips or FitUserScale
    // succeeds); a factor that is not a positive number keeps millimetres.
    void SetUnits(PageUnits units, double perMm) {
        if (!(perMm > 0) || !std::isfinite(perMm)) {
            units = PageUnits::kMillimetres;
            perMm = kPageUnitsPerMm;
        }
        units_ = units;
        units_per_mm_ = perMm;
    }
    // The factor with which width x height page units cover a printable area
    // of widthMm x heightMm: the larger of the two ratios, so that the whole
    // extent lies on the paper. 0 when either side has no size.
    static double FittedUnitsPerMm(double width, double height, double widthMm, double heightMm) {
        if (!(widthMm > 0) || !(heightMm > 0) || !(width > 0) || !(height > 0)) return 0;
        return std::max(width / widthMm, height / heightMm);
    }
    // After Print: the start of the next line, `height` lower.
    void NextTextLine(float height) {
        text_x_ = left_;
        text_y_ += height;
    }

  private:
    PageOrientation orientation_ = PageOrientation::Portrait;
    SurfaceFont font_{"Arial", 10, false};
    std::int32_t fore_ = 0;
    int pen_ = 1;
    PageUnits units_ = PageUnits::kMillimetres;
    double units_per_mm_ = kPageUnitsPerMm;
    float left_ = 0;
    float top_ = 0;
    float text_x_ = 0;
    float text_y_ = 0;
    float last_x_ = 0;
    float last_y_ = 0;
    bool failed_ = false;
    std::string reason_;
    std::string destination_failure_;
};

// A printout's failure message, and after a blank line the line that names
// the page's file or printer when there is one.
inline std::string WithDestinationFailure(std::string message, const PrinterPage& page) {
    const std::string line = page.DestinationFailure();
    if (!line.empty()) message += "\r\n\r\n" + line;
    return message;
}

}  // namespace tavix
