// The drawing surface the face renderer draws on. Coordinates are layout
// units (the screen's 12000 x 9000 layout, y downward); line widths are whole
// device pixels of the reference 800 x 600 display (15 layout units each);
// font sizes are points (20 layout units each on the reference display).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavix {

// The screens' fixed layout: the reference 800 x 600 display in twips, the
// layout every screen and every face on screen is placed in.
inline constexpr float kLayoutWidth = 12000;
inline constexpr float kLayoutHeight = 9000;
// The reference display's height in twips ("SH"), which the fonts given as a
// fraction of the screen height are measured against.
inline constexpr float kReferenceScreenTwips = kLayoutHeight;
// Layout units per device pixel and per point on the reference display.
inline constexpr float kLayoutUnitsPerPixel = 15.0f;
inline constexpr float kLayoutUnitsPerPoint = 20.0f;
// A point of type is 1/72 inch, on paper and on a plate.
inline constexpr double kMillimetresPerPoint = 25.4 / 72.0;

// A point of the layout.
struct LayoutPoint {
    float x = 0;
    float y = 0;

    bool operator==(const LayoutPoint&) const = default;
};

// The rotated-label font request, with the fields of the Windows LOGFONT that
// the renderers use. All other fields are 0.
//  - lfHeight: device pixels, not always whole (a face's type is sized to the
//    plate, not to a screen's pixels); positive is the cell height (ascent
//    plus descent), negative the character (em) height, 0 a default height.
//  - lfWidth: device pixels, not always whole; above 0 the average character
//    width, 0 the font's own width.
//  - lfEscapement: tenths of a degree, counter-clockwise.
//  - lfFaceName: the face name, as the renderer filled it (trailing blanks and
//    NUL characters are not part of the name).
struct LabelFont {
    double lfHeight = 0;
    double lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::string lfFaceName;

    bool operator==(const LabelFont&) const = default;
};

// The face name a LabelFont asks for: lfFaceName up to its first NUL, without
// trailing blanks.
std::string LabelFaceOf(const LabelFont& font);

// The surface's own font (the font texts are measured in, and printed in when
// no label font is selected).
struct SurfaceFont {
    std::string name;
    float size = 0;  // points
    bool bold = false;
    // The horizontal scale of the glyphs: 1 draws the face at its own width.
    float stretch = 1;

    bool operator==(const SurfaceFont&) const = default;
};

class Surface {
  public:
    virtual ~Surface() = default;

    // Erases the whole surface to its background colour.
    virtual void Clear() = 0;

    virtual void SetLineWidth(int pixels) = 0;
    virtual int LineWidth() const = 0;

    // A line with both end points included; equal ends draw one dot of the
    // line width. LineTo continues from the end of the previous line.
    virtual void Line(float x1, float y1, float x2, float y2, std::int32_t color) = 0;
    virtual void LineTo(float x, float y, std::int32_t color) = 0;

    virtual void Box(float x1, float y1, float x2, float y2, std::int32_t color) = 0;
    virtual void FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) = 0;
    // A polygon (closed from its last point back to its first) filled by the
    // non-zero winding rule, its edges drawn at the line width, all in the
    // colour: as a filled box covers its edges. An area swept by many
    // strokes of one colour (a highlight band) is drawn as one such shape.
    virtual void FilledPolygon(std::span<const LayoutPoint> points, std::int32_t color) = 0;
    // Radius in horizontal layout units.
    virtual void Circle(float cx, float cy, float radius, std::int32_t color) = 0;
    // Sets one pixel and moves the print position there.
    virtual void Point(float x, float y, std::int32_t color) = 0;

    // Loads a picture file (.bmp, .gif, .ico, .jpg) as the surface's current
    // picture; false on a missing or unreadable file (the current picture is
    // then empty). PaintPicture paints the current picture stretched into a box.
    virtual bool LoadPicture(const std::string& path) = 0;
    virtual void PaintPicture(float left, float top, float width, float height) = 0;

    virtual void SetForeColor(std::int32_t color) = 0;
    virtual std::int32_t ForeColor() const = 0;

    virtual void SetFontName(const std::string& name) = 0;
    virtual void SetFontSize(float points) = 0;
    virtual void SetFontBold(bool bold) = 0;
    // Texts in the surface's font are drawn and measured this many times as
    // wide as the face draws them (a face stretched across draws its texts
    // stretched with it). Values that are not a number above 0 are ignored.
    virtual void SetFontStretch(float stretch) = 0;
    virtual SurfaceFont Font() const = 0;

    // Text size in the surface's own font, in layout units.
    virtual float TextWidth(std::string_view text) const = 0;
    virtual float TextHeight(std::string_view text) const = 0;

    virtual void SetPrintPosition(float x, float y) = 0;
    virtual float PrintX() const = 0;
    virtual float PrintY() const = 0;

    // Prints a text with its first character cell's top-left corner at the
    // print position, in the selected label font when one is selected, else
    // in the surface's font, in the foreground colour; then the print
    // position moves to the start of the next line.
    virtual void Print(std::string_view text) = 0;

    // The rotated-label font: selecting creates it from the request and puts
    // it in place of the surface's font for Print; deselecting puts the
    // displaced font back and deletes it.
    virtual void SelectLabelFont(const LabelFont& font) = 0;
    virtual void DeselectLabelFont() = 0;

    // Marks the start of a renderer stage ("ticmarks", scale 3, ...). Only a
    // recording surface keeps them.
    virtual void Stage(std::string_view /*name*/, int /*index*/ = 0) {}
};

}  // namespace tavix
