// The base of every window of the program. A screen places its controls at
// fixed positions of a logical layout (12000 x 9000 units for the full
// screens, twips for the small fixed boxes) and keeps them there, rescaled,
// whenever the window changes size. Fonts given as "SH times f" follow the
// window height as if the client area were the reference 800 x 600 display,
// whose height is 9000 twips.
//
// A screen declares its controls in its constructor, like a form table, with
// the builder (Add): kind, name, caption, place, and a look that starts from
// the screen's default look (SetLook) and takes the control's own overrides:
//
//     SetLook({.font = ScreenFont::Sh(0.0008f, "Arial", true)});
//     SetLook<CommandButton>({.back = Rgb(128, 255, 255)});
//     cmdPrint = Add<CommandButton>("cmdPrint", "Print a test square", {3000, 2500, 2000, 300});
//     lblHeading = Add<Label>("lblHeading", "Printer calibration", {30, 1000, 11900, 600},
//                             {.fore = Rgb(0, 0, 255), .align = Qt::AlignCenter});
//     cmdPrint->SetClickHandler([this] { cmdPrint_Click(); });
//
// Controls inside a frame are added with the frame as the first argument and
// placed in the same units, from the frame's top-left corner. A row of
// controls is the same call in a loop (Indexed gives the names).
//
// The program shows screens through App (Show, ShowModal): construct, lay out
// for the display, run the opening routine Form_Load, then show, so every
// value is stored and drawn before the user sees the screen.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "render/surface.h"

namespace tavix {

class TextControl;

// Twips per pixel of the reference display.
inline constexpr float kTwipsPerPixel = 15.0f;
// The whole layout of a full screen.
inline constexpr QRectF kWholeLayout{0, 0, kLayoutWidth, kLayoutHeight};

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

// How a control looks. Every field left empty keeps what the screen's default
// look (or the kind's) gives; the fields must be written in this order.
struct Look {
    std::optional<ScreenFont> font = {};
    std::optional<std::int32_t> fore = {};  // text colour
    std::optional<std::int32_t> back = {};  // background colour (labels are transparent without)
    std::optional<Qt::Alignment> align = {};
    std::optional<QString> tip = {};  // tool tip
    std::optional<bool> border = {};  // text boxes and labels

    // This look with the other's fields written over it.
    Look Over(const Look& base) const;
};

// The name of one control of a row: "cmdScale(3)".
QString Indexed(const QString& name, int index);

class Screen : public QWidget {
    Q_OBJECT
  public:
    explicit Screen(QWidget* parent = nullptr);
    ~Screen() override;

    // The opening routine: fills the screen from the design (writing its
    // boxes runs their handlers) and draws. Runs once, after the screen is
    // built and laid out for the display and before it is shown.
    virtual void Form_Load() {}

    // A small box of fixed size, laid out in twips: its client area is
    // width / 15 by height / 15 pixels and its fonts keep their reference size.
    void UseFixedSize(float widthTwips, float heightTwips);
    bool IsFixedSize() const { return fixed_; }

    void SetBackground(std::int32_t rgb);
    std::int32_t Background() const { return background_; }

    // The window's title, as plain text.
    void SetCaption(const QString& caption);
    void SetCaption(const std::string& caption);

    // ---- The control builder

    // The look every control added from now on starts from.
    void SetLook(const Look& look) { look_ = look; }
    // The look of one kind of control, over the screen's.
    template <class Control>
    void SetLook(const Look& look) {
        kindLooks_[std::type_index(typeid(Control))] = look;
    }

    // Makes a control of the given kind on the screen (or in a frame), names
    // it, gives it its caption (a label's or a box's text), puts it at its
    // place of the layout and gives it the screen's look with the overrides.
    template <class Control>
    Control* Add(const QString& name, const QString& caption, const QRectF& place,
                 const Look& look = {}) {
        return Add<Control>(this, name, caption, place, look);
    }
    template <class Control>
    Control* Add(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                 const Look& look = {});

    // Gives a control a look later (the parts of it that are set).
    void Restyle(QWidget* control, const Look& look);

    // ---- Layout

    // Puts a child control at a place of the layout (left, top, width,
    // height); it keeps that place when the window is resized. Inside a frame
    // the place counts from the frame's top-left corner; a control placed
    // within its frame stays within it in pixels, and one that ends where
    // the frame ends ends there in pixels too, whichever way each was rounded.
    void Place(QWidget* control, const QRectF& place);
    void Place(QWidget* control, float left, float top, float width, float height) {
        Place(control, QRectF(left, top, width, height));
    }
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

    // ---- Life

    // Sizes a full screen to the display (a fixed box keeps its size) and
    // places every control for that size; App does this before Form_Load.
    void LayOutForDisplay();

    // The close notice: the handler runs only when the user closes the window
    // (close box, window menu, keyboard), never when the program unloads it.
    // It returns true to let the window close, false to keep it open.
    void SetUserCloseHandler(std::function<bool()> handler);
    // Closes the window on the program's behalf and deletes the screen once
    // control returns to the event loop. The modal screens over it are
    // unloaded first, newest first; from the start no handler of its
    // controls runs. Safe to call more than once.
    void Unload();
    // True from the moment the screen starts to unload or close.
    bool IsUnloaded() const { return unloaded_; }

    // Shows a full screen maximised, a fixed box centred on the display.
    void ShowScreen();
    // Shows the screen as an application-modal window over its parent.
    // Nothing blocks: `closed` runs once, when the screen has closed in any way.
    void ShowModal(std::function<void()> closed);

  signals:
    // The user finished an entry in one of the screen's text boxes (after
    // the box's own entry-finished handler ran).
    void EntryFinished();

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
    void PlaceInPixels(const Placed& entry);
    void ApplyAll();
    void NotifyClosed();
    void Activate();
    void UnloadModalsOver();
    Look LookFor(std::type_index kind, const Look& own) const;
    void SetTextOf(TextControl* control, const QString& text);

    float layoutWidth_ = kLayoutWidth;
    float layoutHeight_ = kLayoutHeight;
    bool fixed_ = false;
    std::int32_t background_ = 0xffffff;
    std::vector<Placed> placed_;
    Look look_;
    std::map<std::type_index, Look> kindLooks_;
    std::function<bool()> userClose_;
    std::function<void()> closed_;
    bool unloaded_ = false;
    bool unloading_ = false;
};

template <class Control>
Control* Screen::Add(QWidget* parent, const QString& name, const QString& caption,
                     const QRectF& place, const Look& look) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    if (!caption.isEmpty()) {
        if constexpr (std::is_base_of_v<TextControl, Control>) {
            SetTextOf(control, caption);
        } else if constexpr (requires { control->SetCaption(caption); }) {
            control->SetCaption(caption);
        }
    }
    Place(control, place);
    Restyle(control, LookFor(std::type_index(typeid(Control)), look));
    return control;
}

}  // namespace tavix
