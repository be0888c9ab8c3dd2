#include "platform/controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QStringList>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/screen.h"
#include "render/path_lines.h"

namespace tavix {

namespace {
// Counted for the whole run: a trip is a fault of a screen, whichever it was.
int nestingGuardTrips = 0;
}  // namespace

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text) {
    return text.toUtf8().toStdString();
}

QString PlainCaption(const QString& text) {
    QString plain = text;
    plain.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return plain;
}

void SetControlColors(QWidget* control, std::int32_t fore, std::int32_t back) {
    if (control == nullptr) return;
    QPalette pal = control->palette();
    if (fore >= 0) {
        const QColor foreColor = ColorOf(fore);
        pal.setColor(QPalette::WindowText, foreColor);
        pal.setColor(QPalette::Text, foreColor);
        pal.setColor(QPalette::ButtonText, foreColor);
    }
    if (back >= 0) {
        const QColor backColor = ColorOf(back);
        pal.setColor(QPalette::Window, backColor);
        pal.setColor(QPalette::Base, backColor);
        control->setAutoFillBackground(true);
    }
    control->setPalette(pal);
}

CoverKey CoverKeyOf(const QWidget* control) {
    CoverKey key;
    if (control == nullptr || control->isWindow() || control->isHidden()) return key;
    key.place = control->geometry();
    if (const auto* frame = qobject_cast<const Frame*>(control);
        frame != nullptr && !frame->Border()) {
        key.kind = CoverKey::Kind::Inside;
        if (!frame->title().isEmpty()) key.captionHeight = frame->fontMetrics().height();
        for (const QObject* child : frame->children()) {
            const auto* w = qobject_cast<const QWidget*>(child);
            if (w == nullptr) continue;
            CoverKey inner = CoverKeyOf(w);
            if (inner.kind != CoverKey::Kind::Nothing) key.inside.push_back(std::move(inner));
        }
        return key;
    }
    const auto* label = qobject_cast<const QLabel*>(control);
    if (label == nullptr || label->autoFillBackground() || label->frameShape() != QFrame::NoFrame ||
        !label->pixmap().isNull()) {
        key.kind = CoverKey::Kind::Whole;
        return key;
    }
    if (label->text().isEmpty()) return key;
    key.kind = CoverKey::Kind::Text;
    key.text = label->text();
    key.font = label->font();
    key.flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    key.room = LabelTextRoom(label);
    return key;
}

QRegion CoveredArea(const CoverKey& key) {
    switch (key.kind) {
        case CoverKey::Kind::Nothing:
            return {};
        case CoverKey::Kind::Whole:
            return key.place;
        case CoverKey::Kind::Text: {
            const QRect text = QFontMetrics(key.font)
                                   .boundingRect(key.room, key.flags, key.text)
                                   .adjusted(-1, -1, 1, 1);
            return text.translated(key.place.topLeft()) & key.place;
        }
        case CoverKey::Kind::Inside: {
            QRegion inside;
            for (const CoverKey& inner : key.inside) inside += CoveredArea(inner);
            if (key.captionHeight > 0) {
                inside += QRect(0, 0, key.place.width(), key.captionHeight);
            }
            return inside.translated(key.place.topLeft()) & key.place;
        }
    }
    return {};
}

QRegion CoveredArea(const QWidget* control) {
    return CoveredArea(CoverKeyOf(control));
}

QRect LabelTextRoom(const QLabel* label) {
    // As the label sets it: its contents less the margin and, on the side it
    // is aligned to, the indent (half an "x" less the margin when a framed
    // label has none).
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0) {
        indent = QFontMetrics(label->font()).horizontalAdvance(u'x') / 2 - margin;
    }
    if (indent > 0) {
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight) room.setRight(room.right() - indent);
        if (align & Qt::AlignTop) room.setTop(room.top() + indent);
        if (align & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    return room;
}

QString PathInLines(const QString& path, const QFont& font, int width) {
    const QFontMetricsF metrics(font);
    const std::string text = path.toStdString();
    const std::vector<std::string_view> lines = PathLines(text, width, [&](std::string_view line) {
        return metrics.horizontalAdvance(
            QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    });
    if (lines.size() <= 1) return path;
    QStringList shown;
    for (const std::string_view line : lines) {
        shown << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    }
    return shown.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- handler rules

int NestingGuardTrips() {
    return nestingGuardTrips;
}

namespace {
// The screen a control belongs to; nullptr for a control outside any screen.
template <class Widget>
auto* ScreenOf(Widget* control) {
    using Base = std::conditional_t<std::is_const_v<Widget>, const QWidget, QWidget>;
    using Found = std::conditional_t<std::is_const_v<Widget>, const Screen, Screen>;
    for (Base* w = control; w != nullptr; w = w->parentWidget()) {
        if (auto* screen = qobject_cast<Found*>(w)) return screen;
    }
    return static_cast<Found*>(nullptr);
}
}  // namespace

bool HandlersLive(const QWidget* control) {
    const Screen* screen = ScreenOf(control);
    return screen == nullptr || !screen->IsUnloaded();
}

void EventHandler::Run(QWidget* control) {
    if (!handler_ || !HandlersLive(control)) return;
    if (depth_ >= kMaxNesting) {
        ++nestingGuardTrips;
        const QString name = control != nullptr && !control->objectName().isEmpty()
                                 ? control->objectName()
                                 : QStringLiteral("a control");
        qWarning("tavix: a handler of %s was entered %d levels deep and was stopped there",
                 qPrintable(name), kMaxNesting);
        return;
    }
    // The handler may replace itself, or unload the screen; keep the running
    // one alive and count down only on a control that still exists.
    const QPointer<QWidget> alive(control);
    auto handler = handler_;
    ++depth_;
    handler();
    if (!alive.isNull() || control == nullptr) --depth_;
}

// ---------------------------------------------------------------- buttons

CommandButton::CommandButton(QWidget* parent, const QString& name, const QString& caption)
    : QPushButton(parent) {
    setObjectName(name);
    SetCaption(caption);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { click_.Run(this); });
}

namespace {

// While the Enter key that pressed a command button (or a message box's
// button, or finished an entry in a text box) is held down, its repeats
// press nothing, wherever the focus has gone meanwhile: a message box or
// dialog the press brought up, the next box, the screen it led to. A
// repeat is a press the system tells as one, or a press at the very time
// of the key's last release: the system sends each repeat as a release and
// a press at one time, and does not always tell them as a repeat (on X11
// it misses one when the press reaches the program after it took the
// release). The hold ends at the key's next press that is no repeat, which
// goes where it goes.
class HeldEnter : public QObject {
  public:
    static void Hold(int key) {
        static QPointer<HeldEnter> held;
        if (held.isNull()) {
            held = new HeldEnter;
            held->setParent(QCoreApplication::instance());
        }
        if (held->key_ == 0) QCoreApplication::instance()->installEventFilter(held);
        held->key_ = key;
        held->released_.reset();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != key_) return false;
        if (key->isAutoRepeat()) return type == QEvent::KeyPress;
        if (type == QEvent::KeyRelease) {
            // Events made without a time (by the program) cannot be told
            // apart by it: their release ends the hold.
            if (key->timestamp() == 0) {
                End();
            } else {
                released_ = key->timestamp();
            }
            return false;
        }
        // A press at the time of the last release repeats; any other is the
        // key pressed anew.
        if (released_ && *released_ == key->timestamp()) return true;
        End();
        return false;
    }

  private:
    void End() {
        key_ = 0;
        released_.reset();
        QCoreApplication::instance()->removeEventFilter(this);
    }

    int key_ = 0;
    // The time of the key's last release that the system did not tell as
    // a repeat.
    std::optional<quint64> released_;
};

}  // namespace

void CommandButton::keyPressEvent(QKeyEvent* event) {
    // Return and the keypad's Enter press the focused button, as in a
    // desktop dialog; with Ctrl, Shift or Alt they are other keys.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held key presses once, when it goes down; its repeats press nothing.
    if (event->isAutoRepeat()) return;
    HeldEnter::Hold(event->key());
    click();
}

namespace {

// Enter on a button of Qt's own, held as on a command button: the press
// takes the hold before the button sees it; a repeat goes no further.
class EnterPressesOnce : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->isAutoRepeat()) return true;
        HeldEnter::Hold(key->key());
        return false;
    }
};

}  // namespace

void PressOnceOnEnter(QAbstractButton* button) {
    button->installEventFilter(new EnterPressesOnce(button));
}

void CommandButton::SetCaption(const QString& caption) {
    QPushButton::setText(PlainCaption(caption));
}

void CommandButton::SetColors(std::int32_t fore, std::int32_t back) {
    fore_ = fore;
    back_ = back;
    if (back < 0 && fore < 0) {
        setStyleSheet(QString());
        return;
    }
    // A style sheet, since the platform styles paint buttons in their own
    // colours whatever the palette says.
    QString sheet;
    if (back >= 0) {
        const QColor c = ColorOf(back);
        sheet = QStringLiteral(
                    "QPushButton { background-color: %1; border: 1px solid #6f6f6f;"
                    " border-radius: 2px; padding: 1px; }"
                    " QPushButton:pressed { background-color: %2; }"
                    " QPushButton:disabled { color: #8a8a8a; }"
                    " QPushButton:focus { border: 2px solid #303030; }")
                    .arg(c.name(), c.darker(115).name());
    }
    if (fore >= 0) {
        sheet += QStringLiteral(" QPushButton:enabled { color: %1; }").arg(ColorOf(fore).name());
    }
    setStyleSheet(sheet);
}

void CommandButton::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void CommandButton::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    // The button's face as the style draws it, then the picture in the upper
    // part and the caption below it.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int textHeight = fontMetrics().height();
    const int room = std::max(0, inside.height() - textHeight - 1);
    const int side = std::min({room, inside.width(), picture_.height(), picture_.width()});
    if (side > 0) {
        const QRect target(inside.left() + (inside.width() - side) / 2, inside.top() + 1, side,
                           side);
        painter.drawPixmap(target, picture_);
    }
    const QRect textRect(inside.left(), inside.bottom() - textHeight + 1, inside.width(),
                         textHeight);
    painter.drawItemText(textRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         option.palette, isEnabled(), text(), QPalette::ButtonText);
}

// ---------------------------------------------------------------- texts

void TextControl::SetText(const QString& text) {
    if (text == CurrentText()) return;
    ++writing_;
    WriteText(text);  // runs the change handler before it returns
    --writing_;
}

Label::Label(QWidget* parent, const QString& name, const QString& caption) : QLabel(parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    QLabel::setText(caption);
}

void Label::WriteText(const QString& text) {
    QLabel::setText(text);
    TextChanged();
}

const QWidget* TextBox::typingOn_ = nullptr;

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (ChangedByProgram()) {
            TextChanged();
            return;
        }
        // Whatever the program did not write, the user typed (or pasted).
        pending_ = true;
        const QWidget* was = std::exchange(typingOn_, ScreenOf(this));
        TextChanged();
        typingOn_ = was;
    });
}

bool TextBox::TypingOn(const QWidget* screen) {
    return screen != nullptr && typingOn_ == screen;
}

void TextBox::WriteText(const QString& text) {
    // The program's text replaces whatever entry was being typed.
    pending_ = false;
    QLineEdit::setText(text);
}

void TextBox::FinishEntry() {
    if (!pending_) return;
    pending_ = false;
    finished_.Run(this);
    Screen* screen = ScreenOf(this);
    if (screen != nullptr && !screen->IsUnloaded()) emit screen->EntryFinished();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A held Enter finishes one entry, when it goes down, as it presses a
    // button once: its repeats do nothing, here or wherever the entry sent
    // the focus (the next box, a message box).
    event->accept();
    if (event->isAutoRepeat()) return;
    HeldEnter::Hold(event->key());
    QLineEdit::keyPressEvent(event);
    // The line edit leaves Enter to the window; taken here, it goes no
    // further (and the hold sees it only once).
    event->accept();
    FinishEntry();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Only a move to another control of this window finishes the entry: not
    // another window coming up (a message box shown from the change handler
    // while the user types), not a popup, not the window going away.
    const QWidget* next = QApplication::focusWidget();
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason ||
        next == nullptr || next == this || next->window() != window()) {
        return;
    }
    FinishEntry();
}

// ---------------------------------------------------------------- options and frames

namespace {

// The platform's style for the option buttons, but for the circle of a
// button lower than the style's circle: as high as the button, so that it
// shows whole in the rows of a close table on a small display.
class OptionStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        const bool circle =
            metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight;
        if (!circle || qobject_cast<const OptionButton*>(widget) == nullptr ||
            widget->height() <= 0) {
            return value;
        }
        return std::min(value, widget->height());
    }
};

// One for all the option buttons, gone with the application.
QStyle* SharedOptionStyle() {
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new OptionStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

}  // namespace

OptionButton::OptionButton(QWidget* parent, const QString& name, const QString& caption)
    : QRadioButton(parent) {
    setObjectName(name);
    setStyle(SharedOptionStyle());
    SetCaption(caption);
    connect(this, &QRadioButton::clicked, this, [this](bool checked) {
        const bool selecting = selecting_;
        selecting_ = false;
        if (checked && selecting) click_.Run(this);
    });
}

void OptionButton::SetCaption(const QString& caption) {
    QRadioButton::setText(PlainCaption(caption));
}

void OptionButton::SetGraphical(bool graphical) {
    graphical_ = graphical;
    update();
}

void OptionButton::SetColors(std::int32_t fore, std::int32_t back) {
    fore_ = fore;
    back_ = back;
    QPalette pal = palette();
    const QPalette standard = style()->standardPalette();
    pal.setColor(QPalette::WindowText,
                 fore >= 0 ? ColorOf(fore) : standard.color(QPalette::WindowText));
    pal.setColor(QPalette::ButtonText,
                 fore >= 0 ? ColorOf(fore) : standard.color(QPalette::ButtonText));
    pal.setColor(QPalette::Button, back >= 0 ? ColorOf(back) : standard.color(QPalette::Button));
    setPalette(pal);
    update();
}

bool OptionButton::hitButton(const QPoint& pos) const {
    // A graphical button is pressed anywhere on its face.
    if (graphical_) return rect().contains(pos);
    return QRadioButton::hitButton(pos);
}

void OptionButton::paintEvent(QPaintEvent* event) {
    if (!graphical_) {
        QRadioButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    option.features = QStyleOptionButton::None;
    if (isChecked()) option.state |= QStyle::State_On | QStyle::State_Sunken;
    if (isDown()) option.state |= QStyle::State_Sunken;
    if (!isEnabled()) option.state &= ~QStyle::State_Enabled;
    painter.drawControl(QStyle::CE_PushButton, option);
}

void OptionButton::nextCheckState() {
    // Called only when the user's click changes the state: a click on the
    // selected button of a group leaves it selected and comes here not.
    selecting_ = !isChecked();
    QRadioButton::nextCheckState();
}

void OptionButton::SetValue(bool selected) {
    if (!selected) {
        // An exclusive button cannot be cleared directly; clear it alone.
        const bool exclusive = autoExclusive();
        setAutoExclusive(false);
        QRadioButton::setChecked(false);
        setAutoExclusive(exclusive);
        return;
    }
    if (isChecked()) return;
    QRadioButton::setChecked(true);
    click_.Run(this);
}

Frame::Frame(QWidget* parent, const QString& name, const QString& caption) : QGroupBox(parent) {
    setObjectName(name);
    SetCaption(caption);
}

void Frame::SetCaption(const QString& caption) {
    QGroupBox::setTitle(PlainCaption(caption));
}

void Frame::SetBorder(bool border) {
    border_ = border;
    setFlat(!border);
    // Chosen by the flat property, not by the name: a name such as
    // "fraPrintLabel(3)" is no selector, and a sheet with a bad selector is
    // dropped whole (the frame then kept the style's box).
    setStyleSheet(
        border ? QString()
               : QStringLiteral(
                     "QGroupBox[flat=\"true\"] { border: 0px; margin: 0px; padding: 0px; }"));
}

// ---------------------------------------------------------------- list and picture

ListBox::ListBox(QWidget* parent, const QString& name) : QListWidget(parent) {
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item != nullptr) click_.Run(this);
    });
}

int ListBox::TextLeft() const {
    return frameWidth() + 1 + style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
}

void ListBox::Clear() {
    QListWidget::clear();
    setCurrentItem(nullptr);
}

void ListBox::AddItems(const std::vector<std::string>& rows) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(rows.size()));
    for (const std::string& row : rows) list.push_back(ToQString(row));
    QListWidget::addItems(list);
    // Filling the list makes no row current.
    setCurrentItem(nullptr);
}

std::string ListBox::Item(int index) const {
    const QListWidgetItem* row = item(index);
    return row != nullptr ? FromQString(row->text()) : std::string();
}

void ListBox::ClickRow(int index) {
    if (index < 0 || index >= count()) return;
    setCurrentRow(index);
    click_.Run(this);
}

PictureBox::PictureBox(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
}

void PictureBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull() || width() <= 0 || height() <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    painter.drawImage(target, picture_);
}

// ---------------------------------------------------------------- up-down

UpDown::UpDown(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    setFocusPolicy(Qt::TabFocus);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    up_->setFocusPolicy(Qt::NoFocus);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    down_->setFocusPolicy(Qt::NoFocus);
    connect(this, &QObject::objectNameChanged, this, [this](const QString& n) {
        up_->setObjectName(n + QStringLiteral("Up"));
        down_->setObjectName(n + QStringLiteral("Down"));
    });
    up_->setObjectName(name + QStringLiteral("Up"));
    down_->setObjectName(name + QStringLiteral("Down"));
    connect(up_, &QToolButton::clicked, this, [this] { StepUp(); });
    connect(down_, &QToolButton::clicked, this, [this] { StepDown(); });
    // A press takes the focus, so that an entry still being typed in another
    // box (the buddy, often) is finished before the step reads the buddy.
    for (QToolButton* arrow : {up_, down_}) {
        connect(arrow, &QToolButton::pressed, this, [this] {
            if (HandlersLive(this) && !hasFocus()) setFocus(Qt::MouseFocusReason);
        });
    }
}

void UpDown::SetBuddy(TextControl* buddy) {
    buddy_ = buddy;
    buddyWidget_ = buddy != nullptr ? buddy->Widget() : nullptr;
}

void UpDown::SetRange(int minimum, int maximum) {
    min_ = std::min(minimum, maximum);
    max_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, min_, max_);
}

void UpDown::SetIncrement(int increment) {
    increment_ = std::max(1, std::abs(increment));
}

void UpDown::SetValue(int value) {
    value_ = std::clamp(value, min_, max_);
}

std::optional<double> UpDown::BuddyNumber() const {
    const TextControl* buddy = Buddy();
    if (buddy == nullptr) return std::nullopt;
    bool ok = false;
    const double v = buddy->QText().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return std::clamp(v, static_cast<double>(min_), static_cast<double>(max_));
}

void UpDown::Step(int direction) {
    if (!HandlersLive(this)) return;
    const std::optional<double> held = BuddyNumber();
    long long next = 0;
    if (held && *held != std::floor(*held)) {
        // A number between two whole ones (35.5, entered elsewhere) steps to
        // the whole number beside it in the step's direction.
        next = static_cast<long long>(direction > 0 ? std::ceil(*held) : std::floor(*held));
    } else {
        const long long start = held ? std::llround(*held) : value_;
        next = start + static_cast<long long>(direction) * increment_;
    }
    value_ = static_cast<int>(std::clamp<long long>(next, min_, max_));
    if (TextControl* buddy = Buddy()) buddy->SetText(QString::number(value_));
    change_.Run(this);
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int half = h / 2;
    up_->setGeometry(0, 0, w, half);
    down_->setGeometry(0, half, w, h - half);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        StepUp();
    } else if (event->key() == Qt::Key_Down) {
        StepDown();
    } else {
        QWidget::keyPressEvent(event);
    }
}

}  // namespace tavix
