// A drawing surface over a printer page, so that the one face renderer can
// draw a face on paper (the design summary's small face). Plain C++.
//
// One layout unit is one page unit in the page's units in force; line widths
// are the printer's device pixels, taken as pen dots of 1/600 inch; font
// sizes stay points; label fonts keep their dots. The print position is the
// page's text position.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "render/printer_page.h"
#include "render/surface.h"

namespace tavix {

class PageSurface : public Surface {
  public:
    // Draws on `page` (not owned; it must outlive the surface).
    explicit PageSurface(PrinterPage& page) : page_(page) {}

    // A page cannot be erased: each printout starts on a fresh page.
    void Clear() override {}

    void SetLineWidth(int pixels) override { page_.SetPenWidth(pixels); }
    int LineWidth() const override { return page_.PenWidth(); }

    void Line(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void LineTo(float x, float y, std::int32_t color) override;
    void Box(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void FilledPolygon(std::span<const LayoutPoint> points, std::int32_t color) override;
    void Circle(float cx, float cy, float radius, std::int32_t color) override;
    // A dot of the pen width; the print position moves there.
    void Point(float x, float y, std::int32_t color) override;

    // The page loads the picture when it paints it: LoadPicture only takes
    // the name (false for an empty one), and a picture the page cannot load
    // is left out.
    bool LoadPicture(const std::string& path) override;
    void PaintPicture(float left, float top, float width, float height) override;

    void SetForeColor(std::int32_t color) override { page_.SetForeColor(color); }
    std::int32_t ForeColor() const override { return page_.ForeColor(); }

    void SetFontName(const std::string& name) override { page_.SetFontName(name); }
    void SetFontSize(float points) override { page_.SetFontSize(points); }
    void SetFontBold(bool bold) override { page_.SetFontBold(bold); }
    // The page prints every text at its face's own width; the drawings made
    // on paper ask for no stretch, and one asked for is not taken.
    void SetFontStretch(float /*stretch*/) override {}
    SurfaceFont Font() const override { return page_.Font(); }

    float TextWidth(std::string_view text) const override { return page_.TextWidth(text); }
    float TextHeight(std::string_view text) const override { return page_.TextHeight(text); }

    void SetPrintPosition(float x, float y) override { page_.SetTextPosition(x, y); }
    float PrintX() const override { return page_.TextX(); }
    float PrintY() const override { return page_.TextY(); }

    // In the selected label font, as a label at the print position (the
    // print position then moves one text height of the page's font down),
    // else as the page prints text.
    void Print(std::string_view text) override;

    void SelectLabelFont(const LabelFont& font) override { label_ = font; }
    void DeselectLabelFont() override { label_.reset(); }

  private:
    PrinterPage& page_;
    std::optional<LabelFont> label_;
    std::string picture_;
};

}  // namespace tavix
