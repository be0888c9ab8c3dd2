// The standard controls of the screens, with the behaviour the screens rely
// on: command buttons in a colour of their own, text boxes whose change
// handler runs whenever their text changes (also when the program writes it,
// never when the same text is written again), option buttons whose click
// handler also runs when the program selects them, and an up-down spinner
// that writes each stepped whole number into its buddy box.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QToolButton;

namespace tavix {

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

// Gives a control a text colour and, when `back` is not negative, a solid
// background colour of its own.
void SetControlColors(QWidget* control, std::int32_t fore, std::int32_t back = -1);

// A push button with an optional background colour of its own.
class CommandButton : public QPushButton {
    Q_OBJECT
  public:
    explicit CommandButton(QWidget* parent = nullptr, const QString& name = {},
                           const QString& caption = {});
    void SetBackColor(std::int32_t rgb);
    std::int32_t BackColor() const { return back_; }
    // The click handler runs for a click by the user or a press by the program.
    void SetClickHandler(std::function<void()> handler);
    // Presses the button as the program would, enabled or not.
    void Press();

  private:
    std::function<void()> click_;
    std::int32_t back_ = -1;
};

// A label with a name; transparent unless given a background colour.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);

class TextBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit TextBox(QWidget* parent = nullptr, const QString& name = {});

    // Writes the box as the program. When the text differs from what the box
    // holds, the change handler runs at once, before this returns.
    void SetText(const QString& text);
    void SetText(const std::string& text) { SetText(ToQString(text)); }
    std::string Text() const { return FromQString(text()); }
    // True while the change handler runs for a text the program wrote (not
    // for a keystroke of the user).
    bool ChangedByProgram() const { return writing_ > 0; }

    // Runs after every change of the text, typed or written.
    void SetChangeHandler(std::function<void()> handler);
    // Runs when an entry is finished: Enter, or the box losing the focus.
    void SetEntryFinishedHandler(std::function<void()> handler);
    // Without a border the box shows only its text.
    void SetBorder(bool border);

    // How deep change handlers may nest before a further change is not
    // passed on (a guard against two boxes writing each other for ever).
    static constexpr int kMaxNesting = 16;

  private:
    void OnTextChanged();
    void OnEditingFinished();

    std::function<void()> change_;
    std::function<void()> finished_;
    int depth_ = 0;
    int writing_ = 0;
};

class OptionButton : public QRadioButton {
    Q_OBJECT
  public:
    explicit OptionButton(QWidget* parent = nullptr, const QString& name = {},
                          const QString& caption = {});
    // Selecting a button, by the user or the program, runs its click handler.
    void SetClickHandler(std::function<void()> handler);
    // Selects (true) or clears (false) the button as the program; selecting
    // runs the click handler.
    void SetValue(bool selected);
    bool Value() const { return isChecked(); }

  private:
    std::function<void()> click_;
};

// An up-down spinner. Each step takes the whole number its buddy box holds
// (its own value when the buddy holds none or one outside the range), adds
// or subtracts the increment, holds the result in the range and writes it
// into the buddy, whose change handler does the work. Pressing an arrow takes
// the focus, which finishes an entry pending in the box that had it.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    explicit UpDown(QWidget* parent = nullptr, const QString& name = {});

    void SetBuddy(TextBox* buddy) { buddy_ = buddy; }
    TextBox* Buddy() const { return buddy_; }
    void SetRange(int minimum, int maximum);
    void SetIncrement(int increment);
    // The spinner's own value; setting it writes nothing.
    void SetValue(int value);
    int Value() const { return value_; }
    int Minimum() const { return min_; }
    int Maximum() const { return max_; }
    int Increment() const { return increment_; }

    // Runs after each step (for hosts whose spinner has no buddy box).
    void SetChangeHandler(std::function<void()> handler);

    void StepUp() { Step(+1); }
    void StepDown() { Step(-1); }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Step(int direction);
    int StartValue() const;

    QPointer<TextBox> buddy_;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    int value_ = 0;
    std::function<void()> change_;
};

}  // namespace tavix
