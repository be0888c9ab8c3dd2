// The drawing surface of a screen: QPainter drawing into an image that stays
// between drawings, and the widget that shows it.
//
// The 12000 x 9000 layout is mapped onto the whole image, and every image is
// treated as the reference 800 x 600 display stretched to its size, so that a
// face looks the same in any window: x scales by width / 12000, y by
// height / 9000, line widths (reference pixels) by width / 800, text by
// width / 800 across and height / 600 down. Text is measured at the
// reference display, so measured widths do not depend on the window size.
//
// As on the recording surface, the print position and the start of LineTo are
// one position: Line and LineTo leave it at the line's end, Point at the
// point, Print at the start of the next line (x 0, y plus the text height),
// Clear at (0, 0).
//
// A redraw paints only what it must: the surface keeps the drawing the image
// shows (every painting operation since the last Clear, with all it paints
// with), and a drawing that repeats it paints nothing; one that departs from
// it is painted from the image as it was where the drawing before departed,
// when it repeats that much (a field changed at each keystroke departs at the
// same place each time), else from its start. The image is always the one
// the same calls paint on a fresh surface.
//
// Whatever the renderer passes, nothing unsound reaches the painter: an
// operation with a NaN or an infinite value is skipped, lines and filled
// polygons are cut to the image before they are drawn, boxes held a little
// outside it, and circles, texts and pictures far outside it are left out.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPen>
#include <QSize>
#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/picture_cache.h"
#include "render/surface.h"

class QPainter;

namespace tavix {

// Some of Qt's own fill routines (the AVX2 span fill among them, in the Qt
// this program is built with) return with the upper halves of the vector
// registers still in use; until they are cleared, every plain SSE instruction
// that follows runs several times slower on many x86 processors. This clears
// them on a processor that has AVX (and does nothing elsewhere). The surface
// calls it after each call that paints; so should other code that paints
// much with Qt.
void ClearUpperVectorState();

class QtSurface : public Surface {
  public:
    static constexpr int kReferenceWidth = 800;
    static constexpr int kReferenceHeight = 600;
    // Line widths beyond this many reference pixels are drawn at it.
    static constexpr int kMaxLineWidth = 1000;
    static SurfaceFont DefaultFont() { return {"Arial", 8, false}; }

    // The picture cache may be shared by the screens; without one the surface
    // keeps its own.
    explicit QtSurface(QSize pixels = QSize(kReferenceWidth, kReferenceHeight),
                       std::shared_ptr<PictureCache> pictures = nullptr);
    ~QtSurface() override;
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    // A new, cleared image of the given size in device pixels (at least 1 x 1);
    // the owner draws again.
    void Resize(QSize pixels);
    QSize PixelSize() const { return image_.size(); }
    // The drawing so far. Ends the painting in progress (a later operation
    // starts a new one), so the image can be copied safely.
    const QImage& Image();

    // The colour Clear erases to (a design colour, red in the low byte).
    void SetBackground(std::int32_t color) { background_ = color; }
    std::int32_t Background() const { return background_; }

    // Called when an operation starts changing the image after Image() was
    // read: the widget schedules a repaint.
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // Layout units to image pixels.
    QPointF ToPixels(float x, float y) const;

    // Surface.
    void Clear() override;
    void SetLineWidth(int pixels) override { lineWidth_ = pixels; }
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
    void SelectLabelFont(const LabelFont& font) override { labelFont_ = font; }
    void DeselectLabelFont() override { labelFont_.reset(); }

  private:
    // ---- The drawing the image shows (qt_surface_redraw.cpp) ----------------
    // Every operation that paints becomes a command, in image pixels and
    // with all it paints with (colours, pens, fonts, texts, the picture), so
    // that two commands paint the same pixels exactly when they are equal.
    // The commands of a drawing (from one Clear to the next) are kept. A
    // drawing that repeats the one the image shows, command for command,
    // paints nothing: the image already is that drawing. At the first
    // command in which it departs, the image is painted again from the
    // drawing's start (or from the image kept where the drawing before
    // departed, see Depart), and the rest as it comes; so is the part drawn
    // so far when the image is taken before the drawing has repeated all of
    // it.
    enum class CommandKind : std::uint8_t {
        kClear,     // colour
        kLine,      // v: ends; pen; flag: thin (square ends)
        kPixels,    // v: left, top, width, height
        kRoundDot,  // v: centre; pen: diameter; flag: small (filled row by row)
        kBox,       // v: left, top, right, bottom; pen; flag: filled
        kPolygon,   // points extra .. extra + count; pen; flag: thin (bevelled corners)
        kCircle,    // v: centre, radii; pen
        kPicture,   // pictures[extra]; v: left, top, right, bottom; flags: mirrored, flipped
        kText,      // texts[extra]; v: anchor; colour
    };
    struct Command {
        CommandKind kind = CommandKind::kClear;
        bool flag = false;
        bool flag2 = false;
        std::int32_t colour = 0;
        std::uint32_t extra = 0;
        std::uint32_t count = 0;
        double pen = 0;
        double v[4] = {0, 0, 0, 0};
    };
    struct TextCommand {
        std::string text;
        std::optional<LabelFont> label;  // else the surface font
        SurfaceFont font;
        double perX = 1, perY = 1;
    };
    struct PictureCommand {
        std::shared_ptr<const QImage> picture;
        qint64 key = 0;
    };
    struct Commands {
        std::vector<Command> commands;
        std::vector<QPointF> points;
        std::vector<TextCommand> texts;
        std::vector<PictureCommand> pictures;

        void Clear() {
            commands.clear();
            points.clear();
            texts.clear();
            pictures.clear();
        }
    };
    static bool SameCommand(const Commands& a, const Command& x, const Commands& b,
                            const Command& y);
    // Keeps a command of the current drawing, and paints it unless the image
    // shows it already.
    void Submit(const Command& command);
    void SubmitPixels(const QRect& box, std::int32_t color);
    // The current drawing departs from the shown one after the commands so
    // far (or the image is wanted before it has repeated all of it): the
    // image is painted again with them, from the image kept at the last
    // point of departure where that can serve, and kept as it is at this
    // point; from now on commands are painted as they come.
    void Depart();
    void Paint(const Commands& from, const Command& command);
    void PaintPictureCommand(const PictureCommand& picture, const Command& command);
    void PaintText(const TextCommand& text, QPointF anchor, std::int32_t colour);

    // The drawing the image shows (when shownKnown_), and the current one.
    Commands shown_, current_;
    bool shownKnown_ = false;
    // The current drawing has repeated the shown one so far: nothing painted.
    bool keeping_ = false;
    // The current drawing's commands are kept (false for a huge one).
    bool recording_ = true;
    // The image as it was when the shown drawing had painted its first
    // checkpointAt_ commands (when checkpointKnown_): the point where it
    // departed from the drawing before it. checkpointOfCurrent_: kept (or
    // still true) for the current drawing.
    QImage checkpoint_;
    std::size_t checkpointAt_ = 0;
    bool checkpointKnown_ = false;
    bool checkpointOfCurrent_ = false;
    // The checkpoint's image of the image's size, made and first written on
    // another thread while the first drawing after a resize is painted: the
    // first touch of so many new pages costs more than the drawing that
    // needs them, and the first keystroke that changes the face would wait
    // for it. Where no thread can be started, MakeCheckpoint makes it when
    // it is first needed.
    std::future<QImage> spareCheckpoint_;
    void PrepareCheckpoint();
    void MakeCheckpoint();

    QPainter& Painter();
    void EndPainting();
    // Draws the lines waiting to be drawn; every other operation that paints
    // calls it first, so that the image is painted in the order of the calls.
    void DrawWaitingLines();
    double PenPixels() const;
    // In a window larger than the reference display, a line or an edge
    // whose pen is narrower than this is drawn with square ends and bevelled
    // corners, and a dot of that pen is filled row by row: Qt's round ones
    // would differ from them by less than a pixel, and Qt strokes and fills
    // them as curves, many times slower. These, the dots and the pixels set
    // straight in the image are in qt_surface_narrow_pen.cpp.
    static constexpr double kMaxThinPen = 5;
    bool ThinInLargerWindow(double pen) const;
    void DrawBox(float x1, float y1, float x2, float y2, std::int32_t color, bool filled);
    void DrawDot(QPointF at, std::int32_t color);
    // Sets the pixels of a box (cut to the image) to an opaque colour, as
    // the painter's fill of such a box does, straight in the image: a face
    // sets thousands of dots of a pixel or four, each of which costs the
    // painter far more than its pixels.
    void FillPixels(const QRect& box, std::int32_t color);
    // A round dot of a narrow pen in a larger window (kRoundDot with its
    // flag): the pixels whose centres lie in its circle, row by row.
    void FillSmallDot(const Command& command);
    // The painter with this pen; a face draws thousands of lines with a
    // handful of pens, so the pen is set only when it changes.
    QPainter& PainterWithPen(std::int32_t color, double pixels, Qt::PenCapStyle cap,
                             Qt::PenJoinStyle join);
    QPainter& PainterWithoutPen();
    // Sets the painter's brush to a colour, or to none, when it changes: the
    // brush stays between operations, and only the fills use it.
    void SetBrush(QPainter& painter, std::optional<std::int32_t> color);

    QImage image_;
    // The image's size, kept at hand: every coordinate is scaled by it.
    double width_ = 1, height_ = 1;
    std::unique_ptr<QPainter> painter_;
    // The image's pixels while the painter paints them.
    uchar* pixels_ = nullptr;
    std::function<void()> onChange_;
    // Lines of one colour waiting to be drawn: a face draws thousands of
    // lines of a scale's colour in a row (its arc, its thin and wide
    // ticmarks). They are opaque and drawn without antialiasing, so the order
    // in which lines of one colour are drawn does not change a pixel: the
    // thin ones wait in one group, handed to Qt in one call (which draws each
    // of them as it draws a line alone), the wide ones of one width in
    // another.
    struct WaitingLines {
        std::vector<QLineF> lines;
        double pixels = 0;
    };
    WaitingLines waitingThin_, waitingWide_;
    std::int32_t waitingColour_ = 0;
    // Adds a line to a group, drawing what waits first where it must.
    void Wait(WaitingLines& group, std::int32_t color, double pixels, QLineF line);
    void DrawWaiting(WaitingLines& group, Qt::PenCapStyle cap);
    std::shared_ptr<PictureCache> pictures_;
    // The current picture's file, and the picture decoded: when the file is
    // loaded, whole, for a picture of up to kWholeDecodePixels pixels (the
    // scaled copy below is made from it); a larger one when it is painted,
    // at the size of its box.
    static constexpr qint64 kWholeDecodePixels = 2 * 1024 * 1024;
    std::optional<PictureFile> pictureFile_;
    bool largePicture_ = false;
    std::shared_ptr<const QImage> picture_;
    // The current picture scaled to the last box it was painted into.
    QImage scaledPicture_;
    qint64 scaledFrom_ = 0;
    QSize scaledSize_;
    bool scaledMirrored_ = false, scaledFlipped_ = false;

    // The painter's pen as PainterWithPen set it; empty when unknown (no
    // painter, or no pen).
    struct PenKey {
        std::int32_t color = 0;
        double pixels = 0;
        Qt::PenCapStyle cap = Qt::SquareCap;
        Qt::PenJoinStyle join = Qt::MiterJoin;

        bool operator==(const PenKey&) const = default;
    };
    std::optional<PenKey> pen_;
    struct KeptPen {
        std::optional<PenKey> key;
        QPen pen;
    };
    std::array<KeptPen, 8> pens_;
    std::size_t nextPen_ = 0;
    // The painter's brush as SetBrush set it: a colour or none (empty
    // optional inside); empty when unknown.
    std::optional<std::optional<std::int32_t>> brush_;

    std::int32_t background_;
    int lineWidth_ = 1;
    std::int32_t foreColor_ = 0;
    SurfaceFont font_ = DefaultFont();
    float x_ = 0, y_ = 0;
    std::optional<LabelFont> labelFont_;
    // Looked-up faces; measuring a text fills it, hence mutable.
    mutable FontFaces faces_;
    TextLayouts layouts_;
    ShapedTexts shaped_;
    // The last label font made, kept while the requests repeat.
    std::optional<LabelFont> madeRequest_;
    LabelQFont madeFont_;
    // The same for the surface font.
    std::optional<SurfaceFont> madeSurfaceRequest_;
    LabelQFont madeSurfaceFont_;
    // Each font made gets a number, so that the font the painter holds is
    // known: 0 is none.
    std::uint64_t lastFontId_ = 0;
    std::uint64_t madeFontId_ = 0;
    std::uint64_t madeSurfaceFontId_ = 0;
    std::uint64_t painterFontId_ = 0;
};

// A widget that owns a QtSurface and shows its image over its whole client
// area. When the widget's size comes to differ from the image's, the image
// is resized and cleared, and Resized() is emitted for the owner to draw
// again.
class SurfaceWidget : public QWidget {
    Q_OBJECT
  public:
    explicit SurfaceWidget(QWidget* parent = nullptr,
                           std::shared_ptr<PictureCache> pictures = nullptr);

    QtSurface& Surface() { return surface_; }
    // Gives the image the widget's size, as a drawing about to start on a
    // widget not shown yet needs; true when the image was resized (and
    // cleared).
    bool FitImage();
    QSize sizeHint() const override {
        return QSize(QtSurface::kReferenceWidth, QtSurface::kReferenceHeight);
    }
    // Stands under the controls of its parent: wherever a control placed
    // above it hides what lies under it (CoveredArea, controls.h), the widget
    // shows its parent's background, not its image; a drawing larger than
    // its place runs under the controls, never over them. Off by default.
    void SetUnderControls(bool under);

  signals:
    void Resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The part of the widget the controls above it hide, worked out from the
    // controls' keys (CoverKey) and again only when a key or the widget's
    // own place has changed.
    QRegion CoveredByControls();

    QtSurface surface_;
    bool underControls_ = false;
    // What the covered part was last worked out from (the keys of the
    // controls above, the widget's place), and that part.
    std::vector<CoverKey> coverKeys_;
    QRect coverPlace_;
    QRegion covered_;
};

}  // namespace tavix
