// The base of every window of the program. A screen places its controls at
// fixed positions of a logical layout (12000 x 9000 units for the full
// screens, twips for the small fixed boxes) and keeps them there, rescaled,
// whenever the window changes size. Fonts given as "SH times f" follow the
// window height as if the client area were the reference 800 x 600 display,
// whose height is 9000 twips.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace tavix {

inline constexpr float kScreenLayoutWidth = 12000.0f;
inline constexpr float kScreenLayoutHeight = 9000.0f;
// Twips per pixel of the reference display, and its height in twips ("SH").
inline constexpr float kTwipsPerPixel = 15.0f;
inline constexpr float kReferenceScreenTwips = 9000.0f;

// A colour held as red in the low byte, green next, blue third.
QColor ColorOf(std::int32_t rgb);

// A control's font: either a fixed size in points or the reference screen
// height in twips times a factor ("SH times f"); both scale with the window.
struct ScreenFont {
    float points = 0;
    QString family;
    bool bold = false;

    // "SH times f": 9000 twips times f points on the reference display.
    static ScreenFont Sh(float factor, const QString& family = {}, bool bold = false) {
        return ScreenFont{kReferenceScreenTwips * factor, family, bold};
    }
    static ScreenFont Points(float points, const QString& family = {}, bool bold = false) {
        return ScreenFont{points, family, bold};
    }
};

class Screen : public QWidget {
    Q_OBJECT
  public:
    explicit Screen(QWidget* parent = nullptr);
    ~Screen() override;

    // A small box of fixed size, laid out in twips: its client area is
    // width / 15 by height / 15 pixels and its fonts keep their reference size.
    void UseFixedSize(float widthTwips, float heightTwips);
    bool IsFixedSize() const { return fixed_; }

    float LayoutWidth() const { return layoutWidth_; }
    float LayoutHeight() const { return layoutHeight_; }

    void SetBackground(std::int32_t rgb);
    std::int32_t Background() const { return background_; }

    // Puts a child control at a place of the layout (left, top, width,
    // height); it keeps that place when the window is resized.
    void Place(QWidget* control, float left, float top, float width, float height);
    // The layout place last given to a control (all 0 when none was given).
    QRectF PlaceOf(const QWidget* control) const;
    // Gives a child control (or the screen itself) a font that follows the
    // window size.
    void SetControlFont(QWidget* control, const ScreenFont& font);
    // The pixel size a font of the given points has in the current window.
    int FontPixels(float points) const;

    // Pixels per reference pixel: the client height over 600 for a full
    // screen, 1 for a fixed box.
    float Scale() const;
    // A layout rectangle in pixels of the current client area.
    QRect ToPixels(const QRectF& layout) const;

    // The close notice: the handler runs only when the user closes the window
    // (close box, window menu, keyboard), never when the program unloads it.
    // It returns true to let the window close, false to keep it open.
    void SetUserCloseHandler(std::function<bool()> handler);
    // Closes the window on the program's behalf and deletes the screen once
    // control returns to the event loop. Safe to call more than once.
    void Unload();
    bool IsUnloaded() const { return unloaded_; }

    // Shows a full screen maximised.
    void ShowMaximized();
    // Shows the screen as an application-modal window, centred on the display
    // or maximised. Nothing blocks: `closed` runs once, when the screen has
    // closed in any way.
    void ShowModal(std::function<void()> closed = {}, bool maximized = false);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Placed {
        QPointer<QWidget> control;
        QRectF place;
        bool placed = false;
        bool hasFont = false;
        ScreenFont font;
    };
    Placed& EntryFor(QWidget* control);
    void Apply(Placed& entry);
    void ApplyAll();
    void NotifyClosed();
    void Activate();

    float layoutWidth_ = kScreenLayoutWidth;
    float layoutHeight_ = kScreenLayoutHeight;
    bool fixed_ = false;
    std::int32_t background_ = 0xffffff;
    std::vector<Placed> placed_;
    std::function<bool()> userClose_;
    std::function<void()> closed_;
    bool unloaded_ = false;
    bool unloading_ = false;
};

}  // namespace tavix
