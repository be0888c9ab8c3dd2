#include "platform/controls.h"

#include <QKeyEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/screen.h"

namespace tavix {

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text) {
    return text.toUtf8().toStdString();
}

void SetControlColors(QWidget* control, std::int32_t fore, std::int32_t back) {
    if (control == nullptr) return;
    QPalette pal = control->palette();
    const QColor foreColor = ColorOf(fore);
    pal.setColor(QPalette::WindowText, foreColor);
    pal.setColor(QPalette::Text, foreColor);
    pal.setColor(QPalette::ButtonText, foreColor);
    if (back >= 0) {
        const QColor backColor = ColorOf(back);
        pal.setColor(QPalette::Window, backColor);
        pal.setColor(QPalette::Base, backColor);
        control->setAutoFillBackground(true);
    }
    control->setPalette(pal);
}

// ---------------------------------------------------------------- buttons

CommandButton::CommandButton(QWidget* parent, const QString& name, const QString& caption)
    : QPushButton(caption, parent) {
    setObjectName(name);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (click_) click_();
    });
}

void CommandButton::SetBackColor(std::int32_t rgb) {
    back_ = rgb;
    const QColor c = ColorOf(rgb);
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #6f6f6f;"
                                 " border-radius: 2px; padding: 1px; }"
                                 " QPushButton:pressed { background-color: %2; }"
                                 " QPushButton:disabled { color: #8a8a8a; }"
                                 " QPushButton:focus { border: 2px solid #303030; }")
                      .arg(c.name(), c.darker(115).name()));
}

void CommandButton::SetClickHandler(std::function<void()> handler) {
    click_ = std::move(handler);
}

void CommandButton::Press() {
    if (click_) click_();
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption,
                  Qt::Alignment align) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(align);
    label->setWordWrap(true);
    return label;
}

// ---------------------------------------------------------------- text box

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    connect(this, &QLineEdit::textChanged, this, [this] { OnTextChanged(); });
    connect(this, &QLineEdit::editingFinished, this, [this] { OnEditingFinished(); });
}

void TextBox::SetText(const QString& text) {
    if (text == this->text()) return;
    ++writing_;
    setText(text);  // textChanged runs the handler synchronously
    --writing_;
}

void TextBox::SetChangeHandler(std::function<void()> handler) {
    change_ = std::move(handler);
}

void TextBox::SetEntryFinishedHandler(std::function<void()> handler) {
    finished_ = std::move(handler);
}

void TextBox::SetBorder(bool border) {
    setFrame(border);
}

void TextBox::OnTextChanged() {
    if (!change_ || depth_ >= kMaxNesting) return;
    ++depth_;
    // The handler may replace itself; keep the running one alive.
    auto handler = change_;
    handler();
    --depth_;
}

void TextBox::OnEditingFinished() {
    if (!finished_) return;
    auto handler = finished_;
    handler();
}

// ---------------------------------------------------------------- option button

OptionButton::OptionButton(QWidget* parent, const QString& name, const QString& caption)
    : QRadioButton(caption, parent) {
    setObjectName(name);
    connect(this, &QRadioButton::clicked, this, [this](bool checked) {
        if (checked && click_) {
            auto handler = click_;
            handler();
        }
    });
}

void OptionButton::SetClickHandler(std::function<void()> handler) {
    click_ = std::move(handler);
}

void OptionButton::SetValue(bool selected) {
    if (!selected) {
        // An exclusive button cannot be cleared directly; clear it alone.
        const bool exclusive = autoExclusive();
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(exclusive);
        return;
    }
    setChecked(true);
    if (click_) {
        auto handler = click_;
        handler();
    }
}

// ---------------------------------------------------------------- up-down

UpDown::UpDown(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    setFocusPolicy(Qt::TabFocus);
    up_ = new QToolButton(this);
    up_->setObjectName(name + QStringLiteral("Up"));
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    up_->setFocusPolicy(Qt::NoFocus);
    down_ = new QToolButton(this);
    down_->setObjectName(name + QStringLiteral("Down"));
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    down_->setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { StepUp(); });
    connect(down_, &QToolButton::clicked, this, [this] { StepDown(); });
    // A press takes the focus, so that an entry still being typed in another
    // box (the buddy, often) is finished before the step reads the buddy.
    for (QToolButton* arrow : {up_, down_}) {
        connect(arrow, &QToolButton::pressed, this, [this] {
            if (!hasFocus()) setFocus(Qt::MouseFocusReason);
        });
    }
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

void UpDown::SetChangeHandler(std::function<void()> handler) {
    change_ = std::move(handler);
}

int UpDown::StartValue() const {
    if (buddy_ == nullptr) return value_;
    bool ok = false;
    const double v = buddy_->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return value_;
    const double held = std::clamp(v, static_cast<double>(min_), static_cast<double>(max_));
    return static_cast<int>(std::lround(held));
}

void UpDown::Step(int direction) {
    const long long next =
        static_cast<long long>(StartValue()) + static_cast<long long>(direction) * increment_;
    value_ = static_cast<int>(std::clamp<long long>(next, min_, max_));
    if (buddy_ != nullptr) buddy_->SetText(QString::number(value_));
    if (change_) {
        auto handler = change_;
        handler();
    }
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
