// The standard controls of the screens and the one set of rules their
// handlers follow. The screens rely on these rules throughout:
//
//  - Change: a text box or a value label runs its change handler whenever its
//    text changes, typed by the user or written by the program with SetText,
//    and never when the same text is written again. The handler runs at once
//    and to its end, before SetText returns; a handler that writes another
//    control runs that control's handler to its end first.
//  - Entry finished: a text box finishes an entry (runs its entry-finished
//    handler) on Enter, or when the focus moves to another control of the
//    same window, and only when the user typed into it since the program
//    last wrote it or an entry was last finished. Another window opening
//    (a message box raised from the box's own change handler included), the
//    window closing, and the program writing the box finish nothing. After
//    the box's own handler has run, its screen signals EntryFinished, for
//    what waits on finished entries (the face's messages). While the
//    handlers of a change the user typed run, that change is part of an
//    entry not finished yet (TextBox::TypingOn).
//  - Option buttons: a button runs its click handler when, and only when, it
//    becomes the selected one: SetValue(true) on an unselected button (which
//    clears the other buttons of its frame), or the user's click on an
//    unselected button. SetValue(true) on the selected button, the user's
//    click on the selected button, and SetValue(false) run nothing.
//  - Command buttons run their click handler on the user's click, on Space
//    or Enter (Return or the keypad's Enter, without Ctrl, Shift or Alt)
//    while the button has the focus, and on Press(). A held Enter presses
//    once: until the key comes up, its repeats press nothing, wherever the
//    focus has gone meanwhile (a message box the press brought up, the next
//    screen). Enter in a text box finishes its entry and presses no button;
//    held, it finishes one entry: its repeats do nothing, in the box or
//    wherever the entry sent the focus, until the key comes up. The buttons
//    of the program's message boxes hold Enter in the same way
//    (PressOnceOnEnter).
//  - Nothing runs on an unloaded screen: once its screen is unloaded (or
//    closing), a control runs no handler at all.
//  - Nesting guard: a handler that is entered again while it runs, deeper
//    than kMaxNesting levels (two boxes writing each other for ever), is not
//    run; each trip is reported with a warning and counted in
//    NestingGuardTrips(), which the tests check.
//  - Qt's own setters that would go around these rules (setText, clear and
//    insert of text boxes and labels, setChecked and toggle of option
//    buttons) are not reachable through the toolkit types.
//  - Captions and texts are plain text: users' texts, paths and font names
//    are shown as they are, without markup or mnemonics.
#pragma once

#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QToolButton;

namespace tavix {

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

// A caption for a button or a frame: plain text, so "&" shows as itself
// rather than marking a keyboard shortcut.
QString PlainCaption(const QString& text);

// Gives a control a text colour and, when `back` is not negative, a solid
// background colour of its own.
void SetControlColors(QWidget* control, std::int32_t fore, std::int32_t back = -1);

// What decides the area one control hides of whatever lies under it (a
// face), read from the control without measuring any text: where it stands
// in its parent and what kind of cover it is.
//  - Nothing: hidden, a window of its own, or a transparent label without
//    text.
//  - Whole: all of its place (any other control; a label with a
//    background, a frame or a picture).
//  - Text: a transparent label's text, set in `room` (LabelTextRoom, in the
//    label's coordinates) with its font and flags (alignment and word wrap).
//  - Inside: a frame without a border: the controls in it (`inside`, their
//    places in the frame's coordinates) and, when it has a caption, the
//    caption's line, `captionHeight` high across the frame.
// The area follows from the key alone (CoveredArea below), so controls
// whose keys are equal cover the same area and a face keeping the keys of
// its last drawing need not measure the labels again.
struct CoverKey {
    enum class Kind { Nothing, Whole, Text, Inside };
    Kind kind = Kind::Nothing;
    QRect place;
    QString text;
    QFont font;
    int flags = 0;
    QRect room;
    int captionHeight = 0;
    std::vector<CoverKey> inside;
    bool operator==(const CoverKey&) const = default;
};
CoverKey CoverKeyOf(const QWidget* control);

// What a control hides of whatever lies under it (a face), in its parent's
// coordinates: all of its place; a label without a background, a border or
// a picture only its text, a pixel around the letters included (what lies
// under the rest of a transparent label shows); a frame without a border
// only the controls in it (and its caption's line, when it has one).
// Nothing for a control that is hidden or is a window of its own. The
// second form works it out from a key, and is where the text is measured;
// the first is the second on the control's key.
QRegion CoveredArea(const QWidget* control);
QRegion CoveredArea(const CoverKey& key);

// The part of a label its text is set in, in the label's coordinates.
QRect LabelTextRoom(const QLabel* label);

// A file's path as a label `width` pixels wide shows it in `font`: whole,
// on more lines where it is long, each no wider than the label (PathLines:
// broken after a slash where the next name fits on a line, else within the
// name). A path that fits on one line comes back as it is.
QString PathInLines(const QString& path, const QFont& font, int width);

// How deep one handler may be entered again while it runs.
inline constexpr int kMaxNesting = 16;
// How many times a nesting guard stopped a handler since the program started.
int NestingGuardTrips();

// Whether a control's handlers may run: false once the screen it belongs to
// is unloaded or closing.
bool HandlersLive(const QWidget* control);

// One handler of a control, run under the rules above.
class EventHandler {
  public:
    void Set(std::function<void()> handler) { handler_ = std::move(handler); }
    explicit operator bool() const { return static_cast<bool>(handler_); }
    // Runs the handler for `control` unless its screen is unloaded or the
    // nesting guard trips.
    void Run(QWidget* control);

  private:
    std::function<void()> handler_;
    int depth_ = 0;
};

// A push button with an optional background colour of its own, pressed by
// the keys of the rules above.
class CommandButton : public QPushButton {
    Q_OBJECT
  public:
    explicit CommandButton(QWidget* parent = nullptr, const QString& name = {},
                           const QString& caption = {});
    void SetCaption(const QString& caption);
    void SetCaption(const std::string& caption) { SetCaption(ToQString(caption)); }
    // Text and background colours; a negative value keeps the style's own.
    void SetColors(std::int32_t fore, std::int32_t back);
    void SetBackColor(std::int32_t rgb) { SetColors(fore_, rgb); }
    std::int32_t BackColor() const { return back_; }
    std::int32_t ForeColor() const { return fore_; }
    // The click handler runs for a click by the user or a press by the program.
    void SetClickHandler(std::function<void()> handler) { click_.Set(std::move(handler)); }
    // Presses the button as the program would, enabled or not.
    void Press() { click_.Run(this); }
    // A small picture shown above the caption (the graphical style of the
    // command rows); a null picture shows the caption alone.
    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    using QPushButton::setText;
    EventHandler click_;
    std::int32_t fore_ = -1;
    std::int32_t back_ = -1;
    QPixmap picture_;
};

// Enter on `button`, a button of Qt's own (a message box's OK), presses it
// once as it presses a command button: until the key comes up, its repeats
// press nothing, on the button or on whatever the press uncovered.
void PressOnceOnEnter(QAbstractButton* button);

// A control whose text the program writes and whose change handler runs on
// each change: text boxes and value labels. An up-down spinner takes either
// as its buddy.
class TextControl {
  public:
    virtual ~TextControl() = default;

    // Writes the text as the program. When it differs from what the control
    // holds, the change handler runs at once, before this returns.
    void SetText(const QString& text);
    void SetText(const std::string& text) { SetText(ToQString(text)); }
    void SetText(const char* text) { SetText(QString::fromUtf8(text)); }
    std::string Text() const { return FromQString(CurrentText()); }
    QString QText() const { return CurrentText(); }
    // True while the change handler runs for a text the program wrote (not
    // for a keystroke of the user).
    bool ChangedByProgram() const { return writing_ > 0; }
    // Runs after every change of the text, typed or written.
    void SetChangeHandler(std::function<void()> handler) { change_.Set(std::move(handler)); }

    virtual QWidget* Widget() = 0;

  protected:
    virtual QString CurrentText() const = 0;
    // Puts the text into the control; the change must reach TextChanged.
    virtual void WriteText(const QString& text) = 0;
    void TextChanged() { change_.Run(Widget()); }

  private:
    EventHandler change_;
    int writing_ = 0;
};

// A label: captions, and value labels whose text the program writes (with a
// change handler, as the spinners' buddies on some screens). Its text is
// always plain text. Transparent unless given a background colour.
class Label : public QLabel, public TextControl {
    Q_OBJECT
  public:
    explicit Label(QWidget* parent = nullptr, const QString& name = {},
                   const QString& caption = {});
    QWidget* Widget() override { return this; }

  protected:
    QString CurrentText() const override { return QLabel::text(); }
    void WriteText(const QString& text) override;

  private:
    using QLabel::clear;
    using QLabel::setNum;
    using QLabel::setText;
};

class TextBox : public QLineEdit, public TextControl {
    Q_OBJECT
  public:
    explicit TextBox(QWidget* parent = nullptr, const QString& name = {});
    QWidget* Widget() override { return this; }

    // Runs when an entry is finished (see the rules above).
    void SetEntryFinishedHandler(std::function<void()> handler) {
        finished_.Set(std::move(handler));
    }
    // True while the user has typed an entry that is not finished yet.
    bool EntryPending() const { return pending_; }
    // True while the handlers of a change the user typed into a text box of
    // `screen` run: the box's change handler and all it runs (the drawing
    // after a keystroke, for one).
    static bool TypingOn(const QWidget* screen);
    // Without a border the box shows only its text.
    void SetBorder(bool border) { setFrame(border); }

  protected:
    QString CurrentText() const override { return QLineEdit::text(); }
    void WriteText(const QString& text) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    using QLineEdit::clear;
    using QLineEdit::insert;
    using QLineEdit::setText;
    void FinishEntry();

    EventHandler finished_;
    bool pending_ = false;
    // The screen whose box's typed change is being handled, if any.
    static const QWidget* typingOn_;
};

class OptionButton : public QRadioButton {
    Q_OBJECT
  public:
    explicit OptionButton(QWidget* parent = nullptr, const QString& name = {},
                          const QString& caption = {});
    void SetCaption(const QString& caption);
    void SetCaption(const std::string& caption) { SetCaption(ToQString(caption)); }
    void SetClickHandler(std::function<void()> handler) { click_.Set(std::move(handler)); }
    // Selects (true) or clears (false) the button as the program; selecting
    // an unselected button runs its click handler.
    void SetValue(bool selected);
    bool Value() const { return isChecked(); }

    // The graphical style: drawn as a push button that stays down while the
    // button is selected, its caption centred.
    void SetGraphical(bool graphical);
    bool Graphical() const { return graphical_; }
    // Text and background colours; a negative value keeps the style's own.
    void SetColors(std::int32_t fore, std::int32_t back);
    void SetForeColor(std::int32_t rgb) { SetColors(rgb, back_); }
    void SetBackColor(std::int32_t rgb) { SetColors(fore_, rgb); }
    std::int32_t ForeColor() const { return fore_; }
    std::int32_t BackColor() const { return back_; }

  protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    using QRadioButton::setChecked;
    using QRadioButton::setText;
    using QRadioButton::toggle;
    EventHandler click_;
    // Set while a click by the user selects the button.
    bool selecting_ = false;
    bool graphical_ = false;
    std::int32_t fore_ = -1;
    std::int32_t back_ = -1;
};

// A frame: a captioned box around a group of controls; the option buttons
// inside one frame form one group.
class Frame : public QGroupBox {
    Q_OBJECT
  public:
    explicit Frame(QWidget* parent = nullptr, const QString& name = {},
                   const QString& caption = {});
    void SetCaption(const QString& caption);
    void SetCaption(const std::string& caption) { SetCaption(ToQString(caption)); }
    // Without a border (and caption line) the frame only groups its buttons.
    void SetBorder(bool border);
    bool Border() const { return border_; }

  private:
    using QGroupBox::setTitle;
    bool border_ = true;
};

// A list box of text rows, shown in the font its screen gives it (a
// fixed-pitch font for rows laid out in columns). The program fills it; the
// click handler runs when the user clicks a row (or the program clicks one
// with ClickRow), with that row current.
class ListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit ListBox(QWidget* parent = nullptr, const QString& name = {});

    void Clear();
    void AddItems(const std::vector<std::string>& rows);
    int Count() const { return count(); }
    std::string Item(int index) const;
    // The list position of the current row, -1 when none is.
    int ListIndex() const { return currentRow(); }
    // How far right of the list's left edge its rows' text begins: the
    // frame, the focus frame's margin and the pixel the row leaves.
    int TextLeft() const;

    void SetClickHandler(std::function<void()> handler) { click_.Set(std::move(handler)); }
    // Makes a row current and runs the click handler, as a click on it would.
    void ClickRow(int index);

  private:
    using QListWidget::addItem;
    using QListWidget::addItems;
    using QListWidget::clear;
    EventHandler click_;
};

// A picture at a place of the layout, drawn as large as the place allows
// with its shape kept, centred in it.
class PictureBox : public QWidget {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr, const QString& name = {});
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

// An up-down spinner. Each step takes the number its buddy (a text box or a
// label) holds (its own value when the buddy holds none), holds it in the
// range, adds or subtracts the increment (a number between two whole ones
// goes to the whole number beside it in the step's direction instead), holds
// the result in the range and writes it into the buddy, whose change handler
// does the work; then the spinner's own change handler runs. Pressing an arrow takes the focus,
// which finishes an entry pending in the box that had it.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    explicit UpDown(QWidget* parent = nullptr, const QString& name = {});

    void SetBuddy(TextControl* buddy);
    TextControl* Buddy() const { return buddyWidget_.isNull() ? nullptr : buddy_; }
    void SetRange(int minimum, int maximum);
    void SetIncrement(int increment);
    // The spinner's own value; setting it writes nothing.
    void SetValue(int value);
    int Value() const { return value_; }
    int Minimum() const { return min_; }
    int Maximum() const { return max_; }

    // Runs after each step (the spinners whose buddy has no handler).
    void SetChangeHandler(std::function<void()> handler) { change_.Set(std::move(handler)); }

    void StepUp() { Step(+1); }
    void StepDown() { Step(-1); }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Step(int direction);
    // The buddy's number held in the range; none when it holds no number.
    std::optional<double> BuddyNumber() const;

    TextControl* buddy_ = nullptr;
    QPointer<QWidget> buddyWidget_;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    int value_ = 0;
    EventHandler change_;
};

}  // namespace tavix
