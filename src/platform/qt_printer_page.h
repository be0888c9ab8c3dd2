// The printer page over Qt's QPrinter: a real printer chosen in the print
// dialog, or a PDF file (the road of a user without a printer, who takes the
// file to a print shop). Page units are fixed to paper millimetres
// (kPageUnitsPerMm), so a calibration factor of 1 is true size on any paper
// and at any printer resolution.
#pragma once

#include <QPageSize>
#include <QString>

#include <memory>
#include <string>

#include "platform/fonts.h"
#include "platform/picture_cache.h"
#include "preview/printer_page.h"

class QPainter;
class QPrinter;

namespace tavix {

class QtPrinterPage : public PrinterPage {
  public:
    // Prints on `printer` (not owned; it must outlive the page).
    explicit QtPrinterPage(QPrinter& printer);
    // Prints into the PDF file `path`, on paper of the given size.
    explicit QtPrinterPage(const QString& pdfPath, QPageSize::PageSizeId paper = QPageSize::A4);
    ~QtPrinterPage() override;

    QtPrinterPage(const QtPrinterPage&) = delete;
    QtPrinterPage& operator=(const QtPrinterPage&) = delete;

    QPrinter& Printer() { return *printer_; }

    void DiscardDocument() override;
    void SetOrientation(PageOrientation orientation) override;
    PageOrientation Orientation() const override { return orientation_; }
    void SetUserScale(float width, float height, float left, float top) override;
    void EndDocument() override;
    bool Failed() const override { return failed_; }
    std::string FailureReason() const override { return reason_; }
    void SetPenWidth(int dots) override;
    int PenWidth() const override { return pen_; }
    void Line(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void LineTo(float x, float y, std::int32_t color) override;
    void Box(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void Circle(float cx, float cy, float radius, std::int32_t color) override;
    bool PaintPicture(const std::string& path, float left, float top, float width,
                      float height) override;
    void SetFontName(const std::string& name) override { font_.name = name; }
    void SetFontSize(float points) override { font_.size = points; }
    void SetFontBold(bool bold) override { font_.bold = bold; }
    SurfaceFont Font() const override { return font_; }
    void SetForeColor(std::int32_t color) override { fore_ = color; }
    std::int32_t ForeColor() const override { return fore_; }
    void SetTextPosition(float x, float y) override;
    float TextX() const override { return text_x_; }
    float TextY() const override { return text_y_; }
    void Print(std::string_view text) override;
    float TextWidth(std::string_view text) const override;
    float TextHeight(std::string_view text) const override;
    void PrintLabel(const LabelFont& font, float x, float y, std::string_view text) override;

  private:
    // Begins the document when none is in progress; false when the page
    // cannot draw.
    bool Ready();
    void Fail(const std::string& reason);
    // Device pixels per page unit of the printer.
    double DeviceScale() const;
    double DeviceX(double x) const;
    double DeviceY(double y) const;
    void ApplyPen(std::int32_t color);
    // The text font's size in points, held to a sane range.
    double FontPoints() const;

    // Text sizes beyond this many points are no text anyone meant.
    static constexpr double kMaxFontPoints = 2000.0;

    std::unique_ptr<QPrinter> owned_printer_;
    QPrinter* printer_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    // Looking a face up is slow; measuring is not a change of the page.
    mutable FontFaces faces_;
    PictureCache pictures_{1};
    PageOrientation orientation_ = PageOrientation::Portrait;
    SurfaceFont font_{"Arial", 10, false};
    std::int32_t fore_ = 0;
    int pen_ = 1;
    float left_ = 0;
    float top_ = 0;
    float text_x_ = 0;
    float text_y_ = 0;
    float last_x_ = 0;
    float last_y_ = 0;
    bool failed_ = false;
    std::string reason_;
};

}  // namespace tavix
