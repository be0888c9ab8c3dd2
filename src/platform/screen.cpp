#include "platform/screen.h"

#include "platform/controls.h"
#include "platform/fonts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavix {

namespace {
constexpr float kPixelsPerPoint = 4.0f / 3.0f;  // 96 pixels per inch on the reference display
constexpr float kReferenceHeightPixels = kReferenceScreenTwips / kTwipsPerPixel;  // 600
// A control's edge this close to its frame's, in layout units, is the frame's.
constexpr double kEdgeSlack = 0.5;

// The client area the last full screen was given when it was shown
// maximised, and the work area of the display it was on. The platform puts
// the window's frame inside the work area (and a window manager its title
// bar), which a window not yet shown cannot ask; the screens are all
// maximised alike, so the next one is laid out at that size before it is
// shown, and what its opening draws is drawn at the size the user sees.
struct MaximisedClient {
    QRect workArea;
    QSize client;
};

std::optional<MaximisedClient>& LastMaximisedClient() {
    static std::optional<MaximisedClient> last;
    return last;
}
}  // namespace

QColor ColorOf(std::int32_t rgb) {
    return QColor(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
}

Look Look::Over(const Look& base) const {
    Look merged = base;
    if (font) merged.font = font;
    if (fore) merged.fore = fore;
    if (back) merged.back = back;
    if (align) merged.align = align;
    if (tip) merged.tip = tip;
    if (border) merged.border = border;
    return merged;
}

QString Indexed(const QString& name, int index) {
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

Screen::Screen(QWidget* parent) : QWidget(parent) {
    SetBackground(background_);
}

Screen::~Screen() = default;

void Screen::UseFixedSize(float widthTwips, float heightTwips) {
    fixed_ = true;
    layoutWidth_ = std::max(widthTwips, 1.0f);
    layoutHeight_ = std::max(heightTwips, 1.0f);
    setFixedSize(static_cast<int>(std::lround(layoutWidth_ / kTwipsPerPixel)),
                 static_cast<int>(std::lround(layoutHeight_ / kTwipsPerPixel)));
    ApplyAll();
}

void Screen::SetBackground(std::int32_t rgb) {
    background_ = rgb;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorOf(rgb));
    setPalette(pal);
    setAutoFillBackground(true);
}

void Screen::SetCaption(const QString& caption) {
    // "[*]" would stand for the window's modified mark; doubled it is itself.
    QString plain = caption;
    plain.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(plain);
}

void Screen::SetCaption(const std::string& caption) {
    SetCaption(ToQString(caption));
}

// ---------------------------------------------------------------- builder

Look Screen::LookFor(std::type_index kind, const Look& own) const {
    Look look = look_;
    const auto it = kindLooks_.find(kind);
    if (it != kindLooks_.end()) look = it->second.Over(look);
    return own.Over(look);
}

void Screen::SetTextOf(TextControl* control, const QString& text) {
    control->SetText(text);
}

void Screen::Restyle(QWidget* control, const Look& look) {
    if (control == nullptr) return;
    if (look.font) SetControlFont(control, *look.font);
    if (auto* button = qobject_cast<CommandButton*>(control)) {
        if (look.fore || look.back) {
            button->SetColors(look.fore.value_or(button->ForeColor()),
                              look.back.value_or(button->BackColor()));
        }
    } else if (auto* option = qobject_cast<OptionButton*>(control);
               option != nullptr && option->Graphical()) {
        if (look.fore || look.back) {
            option->SetColors(look.fore.value_or(option->ForeColor()),
                              look.back.value_or(option->BackColor()));
        }
    } else if (look.fore || look.back) {
        SetControlColors(control, look.fore.value_or(-1), look.back.value_or(-1));
    }
    if (look.align) {
        if (auto* label = qobject_cast<QLabel*>(control)) label->setAlignment(*look.align);
        if (auto* box = qobject_cast<QLineEdit*>(control)) box->setAlignment(*look.align);
    }
    if (look.tip) control->setToolTip(*look.tip);
    if (look.border) {
        if (auto* box = qobject_cast<QLineEdit*>(control)) box->setFrame(*look.border);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setFrameShape(*look.border ? QFrame::Box : QFrame::NoFrame);
        }
        if (auto* frame = qobject_cast<Frame*>(control)) frame->SetBorder(*look.border);
    }
}

// ---------------------------------------------------------------- layout

Screen::Placed& Screen::EntryFor(QWidget* control) {
    for (Placed& entry : placed_) {
        if (entry.control == control) return entry;
    }
    placed_.push_back(Placed{control, {}, false, false, {}});
    return placed_.back();
}

void Screen::Place(QWidget* control, const QRectF& place) {
    if (control == nullptr || control == this) return;
    Placed& entry = EntryFor(control);
    entry.place = place;
    entry.placed = true;
    Apply(entry);
}

QRectF Screen::PlaceOf(const QWidget* control) const {
    for (const Placed& entry : placed_) {
        if (entry.control == control && entry.placed) return entry.place;
    }
    return {};
}

void Screen::SetControlFont(QWidget* control, const ScreenFont& font) {
    if (control == nullptr) return;
    Placed& entry = EntryFor(control);
    entry.hasFont = true;
    entry.font = font;
    Apply(entry);
}

float Screen::Scale() const {
    if (fixed_) return 1.0f;
    const int h = height();
    return h > 0 ? static_cast<float>(h) / kReferenceHeightPixels : 1.0f;
}

int Screen::FontPixels(float points) const {
    const float pixels = points * kPixelsPerPoint * Scale();
    if (!(pixels >= 1.0f)) return 1;  // also catches a NaN size
    return static_cast<int>(std::lround(std::min(pixels, 4000.0f)));
}

QRect Screen::ToPixels(const QRectF& layout) const {
    const double sx = static_cast<double>(width()) / layoutWidth_;
    const double sy = static_cast<double>(height()) / layoutHeight_;
    const double left = std::round(layout.left() * sx);
    const double top = std::round(layout.top() * sy);
    const double right = std::round((layout.left() + layout.width()) * sx);
    const double bottom = std::round((layout.top() + layout.height()) * sy);
    return QRect(static_cast<int>(left), static_cast<int>(top),
                 std::max(0, static_cast<int>(right - left)),
                 std::max(0, static_cast<int>(bottom - top)));
}

void Screen::PlaceInPixels(const Placed& entry) {
    QWidget* control = entry.control;
    QRect pixels = ToPixels(entry.place);
    // A control placed within its frame stays within it in pixels, and one
    // that ends where its frame ends ends there too, whichever way each was
    // rounded. (One placed past the frame's edge is left as it is, for all
    // to see.)
    if (const auto* frame = qobject_cast<const Frame*>(control->parentWidget())) {
        const QRectF room = PlaceOf(frame);
        const auto fit = [](double end, double roomEnd, int start, int size, int frameSize) {
            if (end > roomEnd + kEdgeSlack) return size;
            const int within = std::max(0, frameSize - start);
            return end >= roomEnd - kEdgeSlack ? within : std::min(size, within);
        };
        pixels.setWidth(
            fit(entry.place.right(), room.width(), pixels.left(), pixels.width(), frame->width()));
        pixels.setHeight(fit(entry.place.bottom(), room.height(), pixels.top(), pixels.height(),
                             frame->height()));
    }
    control->setGeometry(pixels);
    // A frame's controls follow its new size.
    if (qobject_cast<const Frame*>(control) == nullptr) return;
    for (const Placed& inside : placed_) {
        if (inside.placed && inside.control != nullptr &&
            inside.control->parentWidget() == control) {
            PlaceInPixels(inside);
        }
    }
}

void Screen::Apply(Placed& entry) {
    QWidget* control = entry.control;
    if (control == nullptr) return;
    if (entry.placed) PlaceInPixels(entry);
    if (entry.hasFont) {
        QFont f = control->font();
        if (!entry.font.family.isEmpty()) {
            f.setFamily(FontFamilyFor(entry.font.family.toStdString()));
        }
        f.setBold(entry.font.bold);
        f.setPixelSize(FontPixels(entry.font.points));
        control->setFont(f);
    }
}

void Screen::ApplyAll() {
    // Controls deleted in the meantime drop out of the list.
    std::erase_if(placed_, [](const Placed& entry) { return entry.control.isNull(); });
    // The screen's own font first: children inherit it unless they have their own.
    for (Placed& entry : placed_) {
        if (entry.control == this) Apply(entry);
    }
    for (Placed& entry : placed_) {
        if (entry.control != this) Apply(entry);
    }
}

void Screen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!fixed_ && isVisible() && isMaximized()) {
        if (QScreen* display = screen()) {
            LastMaximisedClient() = MaximisedClient{display->availableGeometry(), size()};
        }
    }
    ApplyAll();
}

void Screen::LayOutForDisplay() {
    // Sized to the display first: without a window manager to maximise it,
    // the window would keep Qt's small default size.
    if (!fixed_ && !isVisible()) {
        if (QScreen* display = QGuiApplication::primaryScreen()) {
            QRect area = display->availableGeometry();
            // The size the screens shown before were given on this display.
            const std::optional<MaximisedClient>& last = LastMaximisedClient();
            if (last && last->workArea == area && !last->client.isEmpty()) {
                area.setSize(last->client);
            }
            setGeometry(area);
        }
    }
    ApplyAll();
}

// ---------------------------------------------------------------- life

void Screen::SetUserCloseHandler(std::function<bool()> handler) {
    userClose_ = std::move(handler);
}

void Screen::UnloadModalsOver() {
    const QList<Screen*> children = findChildren<Screen*>(Qt::FindDirectChildrenOnly);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->isWindow()) (*it)->Unload();
    }
}

void Screen::Unload() {
    if (unloaded_) return;
    unloaded_ = true;  // from here no handler of this screen runs
    UnloadModalsOver();
    unloading_ = true;
    close();
    deleteLater();
}

void Screen::closeEvent(QCloseEvent* event) {
    if (!unloading_) {
        if (unloaded_) {
            event->accept();
            return;
        }
        if (userClose_ && !userClose_()) {
            event->ignore();
            return;
        }
        if (!unloaded_) {
            // A close by the user unloads the screen as the program's own would.
            unloaded_ = true;
            UnloadModalsOver();
            deleteLater();
        }
    }
    event->accept();
    NotifyClosed();
}

void Screen::NotifyClosed() {
    if (!closed_) return;
    auto closed = std::move(closed_);
    closed_ = nullptr;
    closed();
}

void Screen::ShowScreen() {
    if (fixed_) {
        if (QScreen* display = QGuiApplication::primaryScreen()) {
            const QRect area = display->availableGeometry();
            QRect frame(QPoint(0, 0), size());
            frame.moveCenter(area.center());
            move(frame.topLeft());
        }
        show();
    } else {
        LayOutForDisplay();
        showMaximized();
        ApplyAll();
    }
    Activate();
}

void Screen::ShowModal(std::function<void()> closed) {
    closed_ = std::move(closed);
    setWindowFlag(Qt::Dialog, true);
    setWindowModality(Qt::ApplicationModal);
    ShowScreen();
}

void Screen::Activate() {
    // The offscreen platform of the tests has no stacking order to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    activateWindow();
}

}  // namespace tavix
