// Every screen of the program, opened on real widgets at 800 x 600, 1280 x
// 1024 and 1920 x 1080, shows each control whole: its caption fits it
// (measured with the control's font and the style's margins, its height
// taking in the descent of a "j" or a "g"), it lies wholly inside its window
// (a control in a frame inside the frame, below the frame's title), an
// option button's circle and caption show whole (inside the button and its
// frame, under no other control), and no two controls overlap (each taken
// as what it covers, CoveredArea) unless the table below means them to. The
// faces that fill the client area under the controls are left out of the
// overlap check; what the wizard draws beside its spinners is checked
// instead. Every table's column headings stand over their columns.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/frm_about.h"
#include "app/frm_exit.h"
#include "app/frm_opening.h"
#include "correction/core/correction_graph.h"
#include "correction/core/correction_table.h"
#include "correction/frm_correction_entry.h"
#include "correction/frm_correction_show.h"
#include "output/frm_write.h"
#include "platform/controls.h"
#include "platform/qt_surface.h"
#include "preview/frm_calibrate.h"
#include "screens/decor/frm_graphic.h"
#include "screens/decor/frm_highlights.h"
#include "screens/decor/frm_setup_mirror.h"
#include "screens/decor/frm_text.h"
#include "screens/plate/frm_plate.h"
#include "screens/plate/frm_rotate_illustration.h"
#include "screens/plate/frm_style_help.h"
#include "screens/scales/frm_exponent.h"
#include "screens/scales/frm_scales.h"
#include "screens/scales/frm_select_tics.h"
#include "screens/scales/frm_tics_help.h"
#include "special/frm_setup_db.h"
#include "special/frm_setup_log.h"
#include "special/frm_setup_menu.h"
#include "special/frm_setup_ohmmeter.h"
#include "special/frm_setup_preview.h"
#include "special/frm_setup_smeter.h"
#include "special/frm_setup_vswr.h"
#include "special/frm_special_scale.h"
#include "special/setup_screen.h"
#include "support/screen_test.h"
#include "wizard/frm_wizard.h"
#include "wizard/frm_wizard_part2.h"

namespace tavix::screens_test {
namespace {

// Two controls of a screen that overlap on purpose.
struct IntendedOverlap {
    const char* screen;
    const char* first;
    const char* second;
    const char* reason;
};

const std::vector<IntendedOverlap>& IntendedOverlaps() {
    // A name ending in "*" stands for every name it begins (the rows of a table).
    static const std::vector<IntendedOverlap> table = {
        {"frmAbout", "Picture1", "lblTitle", "the program's icon stands on the title band"},
        {"frmSetupMenu", "Image2", "cmddB", "each generator button lies over its picture's foot"},
        {"frmSetupMenu", "Image7", "cmdSmeter",
         "each generator button lies over its picture's foot"},
        {"frmSetupMenu", "Image5", "cmdVSWR", "each generator button lies over its picture's foot"},
        {"frmSetupMenu", "Image3", "cmdOhms", "each generator button lies over its picture's foot"},
        {"frmSetupMenu", "Image1", "cmdSpecial",
         "each generator button lies over its picture's foot"},
        {"frmSetupMenu", "Image4", "cmdLog", "each generator button lies over its picture's foot"},
        {"frmCorrectionEntry", "lblCurrent*", "UpDown*",
         "a point's spinner stands over the end of its value"},
        {"frmCorrectionEntry", "lblDef*", "UpDown*",
         "a point's spinner stands over the end of its value"},
    };
    return table;
}

bool NameIs(const QString& name, const char* pattern) {
    const QString p = QString::fromLatin1(pattern);
    return p.endsWith(QLatin1Char('*')) ? name.startsWith(p.chopped(1)) : name == p;
}

bool Intended(const QString& screen, const QString& a, const QString& b) {
    for (const IntendedOverlap& o : IntendedOverlaps()) {
        if (screen != QLatin1String(o.screen)) continue;
        if ((NameIs(a, o.first) && NameIs(b, o.second)) ||
            (NameIs(a, o.second) && NameIs(b, o.first))) {
            return true;
        }
    }
    return false;
}

std::string Text(const QString& text) {
    return text.toStdString();
}

std::string Size(const QRect& r) {
    return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at (" +
           std::to_string(r.x()) + ", " + std::to_string(r.y()) + ")";
}

std::string Size(const QRegion& r) {
    return Size(r.boundingRect());
}

// The controls of a window: its own widgets and those in its frames, not the
// parts a control is made of (a list's scroll bars, a spinner's arrows) nor
// the windows over it.
bool IsControl(const QWidget* widget, const QWidget* window) {
    if (widget->window() != window || widget == window) return false;
    for (const QWidget* up = widget->parentWidget(); up != window; up = up->parentWidget()) {
        if (up == nullptr || qobject_cast<const QGroupBox*>(up) == nullptr) return false;
    }
    return true;
}

// The faces and picture boxes that fill the client area under the controls.
bool IsBackdrop(const QWidget* widget, const QWidget* window) {
    return qobject_cast<const SurfaceWidget*>(widget) != nullptr &&
           widget->width() * 2 > window->width() && widget->height() * 2 > window->height();
}

// A second scale typed as a table whose labels take eight characters, the
// longest the lists of ticmarks show.
void EightCharacterLabels(Design& d) {
    d.NumberOfScales = 2;
    d.scales[2].ScaleColor = -1;
    d.scales[2].TabulatedNumberOfTicmarks = 1;
    d.TabulatedTics[2][0] = {0.0f, "-1234567", "Y", "Y", "Y"};
    d.TabulatedTics[2][1] = {1.0f, "12345678", "Y", "Y", "Y"};
}

// Design paths too long for a line of the About box: folders and a file of
// the longest names the system takes (255 bytes), thirty folders of
// twenty letters, and a path of about 4000 bytes.
std::vector<std::string> LongPaths() {
    const std::string name(255, 'n');
    std::string folders = "/home/ann";
    for (int k = 0; k < 30; ++k) folders += "/" + std::string(20, static_cast<char>('a' + k % 26));
    std::string longest = "/home/ann";
    while (longest.size() < 4000 - 13) longest += "/Meters-" + std::to_string(longest.size());
    return {"/home/" + name + "/" + name.substr(0, 251) + ".TVX", folders + "/Voltmeter.TVX",
            longest + "/Meter.TVX"};
}

// What a control covers of its window, by the rule the faces under the
// controls keep to (CoveredArea): all of its place; a label without a
// background, a border or a picture only its text, a pixel around the
// letters included, and nothing when it has none; a frame without a border
// its caption's line. The controls in such a frame are left out of the
// frame's part: each is checked on its own.
QRegion Covered(const QWidget* w, const QWidget* window) {
    CoverKey key = CoverKeyOf(w);
    key.inside.clear();
    return CoveredArea(key).translated(w->parentWidget()->mapTo(window, QPoint(0, 0)));
}

// ---- Column headings

// Where a column of a table stands in its window, in pixels: from its left
// edge to where its entries end (a list's field to where the next field
// begins), and its top.
struct Column {
    int left = 0;
    int right = 0;
    int top = 0;
};

// One word of a heading and the column it names: `at` is where the word
// stands in the window, down to the foot of its control. The first word of
// a heading leads: it begins where its column begins; the words after it
// ("label?" of "Print label?") stay over the column.
struct Heading {
    std::string word;
    QRect at;
    Column column;
    bool leads = true;
};

// Where a word of a label's one-line caption stands: the `nth` time it
// occurs in the caption (from 0), as the label draws it left-aligned.
QRect WordIn(const QWidget* window, const Label* label, const QString& word, int nth = 0) {
    const QString caption = label->text();
    int index = caption.indexOf(word);
    for (int k = 0; k < nth && index >= 0; ++k) index = caption.indexOf(word, index + 1);
    EXPECT_GE(index, 0) << Text(word) << " in \"" << Text(caption) << "\"";
    EXPECT_TRUE(label->alignment() & Qt::AlignLeft) << Text(label->objectName());
    const QFontMetrics fm(label->font());
    const QRect whole(label->mapTo(window, QPoint(0, 0)), label->size());
    const int left = whole.left() + LabelTextRoom(label).left() +
                     fm.horizontalAdvance(caption.left(std::max(index, 0)));
    return {QPoint(left, whole.top()),
            QPoint(left + fm.horizontalAdvance(word) - 1, whole.bottom())};
}

// Every word of a label's caption as a heading over one column.
std::vector<Heading> Words(const QWidget* window, const Label* label, const Column& column) {
    std::vector<Heading> words;
    std::map<QString, int> seen;
    for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        words.push_back(
            {Text(word), WordIn(window, label, word, seen[word]++), column, words.empty()});
    }
    return words;
}

// The `nth` time (from 0) a word stands in the titles over a list: the
// labels in view above it, over its width, read left to right.
QRect TitleWord(const QWidget* window, const QWidget* list, const QString& word, int nth = 0) {
    const QRect under(list->mapTo(window, QPoint(0, 0)), list->size());
    std::vector<const Label*> titles;
    for (const Label* label : window->findChildren<Label*>()) {
        const QRect at(label->mapTo(window, QPoint(0, 0)), label->size());
        if (!label->isVisibleTo(window) || at.bottom() >= under.top() ||
            at.right() < under.left() || at.left() > under.right()) {
            continue;
        }
        titles.push_back(label);
    }
    std::sort(titles.begin(), titles.end(), [&](const Label* a, const Label* b) {
        return a->mapTo(window, QPoint(0, 0)).x() < b->mapTo(window, QPoint(0, 0)).x();
    });
    for (const Label* label : titles) {
        const qsizetype here =
            label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts).count(word);
        if (nth < here) return WordIn(window, label, word, nth);
        nth -= static_cast<int>(here);
    }
    ADD_FAILURE() << "no title " << Text(word) << " over " << Text(list->objectName());
    return {};
}

// The column of a table made of controls: every control in view whose
// name begins with `row` ("Tic(" for "Tic(0)", "Tic(1)" ...).
Column ControlColumn(QWidget* window, const QString& row) {
    QRect all;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!IsControl(w, window) || !w->isVisibleTo(window)) continue;
        if (!w->objectName().startsWith(row)) continue;
        all |= QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    }
    EXPECT_FALSE(all.isEmpty()) << "no column " << Text(row);
    return {all.left(), all.right() + 1, all.top()};
}

// The column of a list of fixed-pitch rows that begins at character `at`
// of the row `row` shows, up to character `next` (or the list's right edge).
Column ListColumn(QWidget* window, const ListBox* list, int row, int at, int next = -1) {
    const QString text = list->item(row)->text();
    const QFontMetrics fm(list->font());
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QPoint viewport = list->viewport()->mapTo(window, QPoint(0, 0));
    const int textLeft = viewport.x() + list->visualItemRect(list->item(row)).x() + margin;
    const int right = next >= 0 ? textLeft + fm.horizontalAdvance(text.left(next))
                                : viewport.x() + list->viewport()->width();
    return {textLeft + fm.horizontalAdvance(text.left(at)), right,
            list->mapTo(window, QPoint(0, 0)).y()};
}

// What is wrong with a heading word among the headings of its table (the
// columns with the same top): it stands over its column, the leading word
// beginning where the column begins (one wider than its column may begin
// left of it, where no column stands); it reaches over no column beside
// it; and it ends above the column's top.
std::vector<std::string> HeadingFaults(const std::string& where, const Heading& h,
                                       const std::vector<Heading>& table) {
    std::vector<std::string> faults;
    const Column& c = h.column;
    const std::string word = where + "\"" + h.word + "\" (" + std::to_string(h.at.left()) + " to " +
                             std::to_string(h.at.right()) + ") ";
    const std::string column =
        "its column (" + std::to_string(c.left) + " to " + std::to_string(c.right - 1) + ")";
    const Column* before = nullptr;
    const Column* after = nullptr;
    for (const Heading& other : table) {
        const Column& o = other.column;
        if (o.top != c.top) continue;
        if (o.left < c.left && (before == nullptr || o.left > before->left)) before = &o;
        if (o.left > c.left && (after == nullptr || o.left < after->left)) after = &o;
    }
    // A pixel for the rounding of the layout.
    constexpr int kSlack = 1;
    const bool wider = h.at.width() > c.right - c.left;
    if (h.leads && (h.at.right() < c.left || h.at.left() >= c.right)) {
        faults.push_back(word + "does not stand over " + column);
    } else if (h.leads && h.at.left() > c.left + kSlack) {
        faults.push_back(word + "begins " + std::to_string(h.at.left() - c.left) + " px right of " +
                         column);
    } else if (h.leads && !wider && h.at.left() < c.left - kSlack) {
        faults.push_back(word + "begins " + std::to_string(c.left - h.at.left()) + " px left of " +
                         column);
    }
    if (before != nullptr && h.at.left() < before->right) {
        faults.push_back(word + "reaches over the column before it (" +
                         std::to_string(before->left) + " to " + std::to_string(before->right - 1) +
                         ")");
    }
    if (after != nullptr && h.at.right() >= after->left) {
        faults.push_back(word + "reaches over the column after it (from " +
                         std::to_string(after->left) + ")");
    }
    if (h.at.bottom() >= c.top) {
        faults.push_back(where + "\"" + h.word + "\" (down to " + std::to_string(h.at.bottom()) +
                         ") runs into its column (from " + std::to_string(c.top) + ")");
    }
    return faults;
}

// The headings of the set-up tables, each over the rows' controls of its
// column; `names` pairs each heading's name with its column's row name.
std::vector<Heading> SetupHeadings(Screen* screen,
                                   const std::vector<std::pair<const char*, const char*>>& names) {
    std::vector<Heading> headings;
    for (const auto& [heading, row] : names) {
        const auto* label = screen->findChild<Label*>(QString::fromLatin1(heading));
        EXPECT_NE(label, nullptr) << heading;
        if (label == nullptr) continue;
        for (Heading& word :
             Words(screen, label, ControlColumn(screen, QString::fromLatin1(row)))) {
            headings.push_back(std::move(word));
        }
    }
    return headings;
}

// The height a caption needs: its lines whole, the last one's descent
// included when a letter of it reaches below the baseline ("j", "g", "p",
// "y"); without one, the last line ends at its baseline.
int CaptionHeight(const QFontMetrics& fm, const QString& caption) {
    const QRect lines = fm.boundingRect(QRect(0, 0, 100000, 100000),
                                        static_cast<int>(Qt::AlignLeft | Qt::AlignTop), caption);
    const QString last = caption.split(QLatin1Char('\n')).last();
    const bool descends = !last.isEmpty() && fm.tightBoundingRect(last).bottom() >= 0;
    return descends ? lines.height() : lines.height() - fm.descent();
}

class ScreenLayout : public ScreenTest {
  protected:
    // Every fault of the window's controls as it is laid out now.
    std::vector<std::string> Faults(Screen* screen) {
        std::vector<std::string> faults;
        const QString name = screen->objectName();
        const std::string where = Text(name) + " at " + std::to_string(screen->width()) + " x " +
                                  std::to_string(screen->height()) + ": ";
        std::vector<QWidget*> controls;
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            if (IsControl(w, screen) && w->isVisibleTo(screen)) controls.push_back(w);
        }
        for (QWidget* w : controls) {
            const std::string id = Text(w->objectName());
            for (std::string& fault : CaptionFaults(w)) faults.push_back(where + id + " " + fault);
            // Wholly inside the window, or the frame it is in.
            const QWidget* parent = w->parentWidget();
            const QRect room = Room(parent);
            if (!room.contains(w->geometry())) {
                faults.push_back(
                    where + id + " (" + Size(w->geometry()) + ") is not inside " +
                    (parent == screen ? std::string("the window") : Text(parent->objectName())) +
                    " (" + Size(room) + ")");
            }
            for (std::string& fault : OptionFaults(w, screen, controls)) {
                faults.push_back(where + id + " " + fault);
            }
        }
        // No two controls overlap, a frame and what is in it aside.
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                QWidget* a = controls[i];
                QWidget* b = controls[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
                if (IsBackdrop(a, screen) || IsBackdrop(b, screen)) continue;
                const QRegion ra = Covered(a, screen);
                const QRegion rb = Covered(b, screen);
                if (!ra.intersects(rb)) continue;
                if (Intended(name, a->objectName(), b->objectName())) continue;
                faults.push_back(where + Text(a->objectName()) + " (" + Size(ra) + ") overlaps " +
                                 Text(b->objectName()) + " (" + Size(rb) + ")");
            }
        }
        return faults;
    }

    // Where the controls in a window or frame may stand: a frame's inside,
    // below its title, when it has a border.
    static QRect Room(const QWidget* parent) {
        if (const auto* frame = qobject_cast<const Frame*>(parent);
            frame != nullptr && frame->Border()) {
            return frame->contentsRect();
        }
        return parent->rect();
    }

    // Whether an option button shows its circle and its caption whole: each
    // inside the button, inside the frame (or window) it stands in, and
    // covered by no other control.
    static std::vector<std::string> OptionFaults(QWidget* w, QWidget* window,
                                                 const std::vector<QWidget*>& controls) {
        std::vector<std::string> faults;
        auto* option = qobject_cast<OptionButton*>(w);
        if (option == nullptr || option->Graphical()) return faults;
        QStyle* style = option->style();
        QStyleOptionButton opt;
        opt.initFrom(option);
        opt.text = option->text();
        const QFontMetrics fm(option->font());
        const QRect contents = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, option);
        // The caption as the style draws it: from the left of its part,
        // its line centred in the part's height.
        const QRect caption =
            opt.text.isEmpty()
                ? QRect()
                : QRect(contents.left(), contents.top() + (contents.height() - fm.height()) / 2,
                        fm.horizontalAdvance(opt.text), CaptionHeight(fm, opt.text));
        const std::pair<const char*, QRect> parts[] = {
            {"circle", style->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, option)},
            {"caption", caption},
        };
        const QWidget* parent = option->parentWidget();
        const QRect room = Room(parent).translated(parent->mapTo(window, QPoint(0, 0)));
        const QPoint origin = option->mapTo(window, QPoint(0, 0));
        for (const auto& [name, part] : parts) {
            if (part.isEmpty()) continue;
            const QRect at = part.translated(origin);
            const std::string what = std::string(name) + " (" + Size(at) + ")";
            if (!option->rect().contains(part)) {
                faults.push_back(what + " is cut by the button's edge (" +
                                 Size(QRect(origin, option->size())) + ")");
            } else if (!room.contains(at)) {
                faults.push_back(what + " is not inside " + Text(parent->objectName()) + " (" +
                                 Size(room) + ")");
            }
            for (QWidget* other : controls) {
                if (other == option || other->isAncestorOf(option) || IsBackdrop(other, window)) {
                    continue;
                }
                const QRegion covered = Covered(other, window);
                if (covered.intersects(at)) {
                    faults.push_back(what + " is overlapped by " + Text(other->objectName()) +
                                     " (" + Size(covered) + ")");
                }
            }
        }
        return faults;
    }

    // Whether the control's caption fits it.
    static std::vector<std::string> CaptionFaults(QWidget* w) {
        std::vector<std::string> faults;
        const QFontMetrics fm(w->font());
        QStyle* style = w->style();
        const auto tooNarrow = [&](const QString& caption, int needed, int room) {
            if (needed > room) {
                faults.push_back("\"" + Text(caption) + "\" needs " + std::to_string(needed) +
                                 " px, has " + std::to_string(room));
            }
        };
        const auto tooLow = [&](const QString& caption, int room) {
            const int needed = CaptionHeight(fm, caption);
            if (needed > room) {
                faults.push_back("\"" + Text(caption) + "\" needs " + std::to_string(needed) +
                                 " px of height, has " + std::to_string(room));
            }
        };
        // The part of a button its caption is drawn in.
        const auto buttonContents = [&](QAbstractButton* button) {
            QStyleOptionButton opt;
            opt.initFrom(button);
            return style->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
        };
        if (auto* option = qobject_cast<OptionButton*>(w)) {
            if (option->text().isEmpty()) return faults;
            int needed = fm.horizontalAdvance(option->text());
            if (option->Graphical()) {
                needed += 2 * (style->pixelMetric(QStyle::PM_ButtonMargin) +
                               style->pixelMetric(QStyle::PM_DefaultFrameWidth));
                tooLow(option->text(), buttonContents(option).height());
            } else {
                needed += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                          style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
                QStyleOptionButton opt;
                opt.initFrom(option);
                tooLow(
                    option->text(),
                    style->subElementRect(QStyle::SE_RadioButtonContents, &opt, option).height());
            }
            tooNarrow(option->text(), needed, option->width());
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            const QRect inside = buttonContents(button);
            int needed = 0;
            for (const QString& line : button->text().split(QLatin1Char('\n'))) {
                needed = std::max(needed, fm.horizontalAdvance(line));
            }
            if (button->text().isEmpty()) return faults;
            tooNarrow(button->text(), needed + 2, inside.width());
            tooLow(button->text(), inside.height());
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->pixmap().toImage().width() > 0) return faults;
            const QRect inside = LabelTextRoom(label);
            const int flags = (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::AlignLeft;
            const QRect needed =
                fm.boundingRect(QRect(0, 0, inside.width(), 100000), flags, label->text());
            tooNarrow(label->text(), needed.width(), inside.width());
            if (needed.height() > inside.height()) {
                faults.push_back("\"" + Text(label->text()) + "\" needs " +
                                 std::to_string(needed.height()) + " px of height, has " +
                                 std::to_string(inside.height()));
            }
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            // Every row fits beside the scroll bar the list shows once it is full.
            const int margin =
                2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            const int room = list->width() - 2 * list->frameWidth() -
                             style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
            for (int i = 0; i < list->count(); ++i) {
                const QString row = list->item(i)->text();
                if (fm.horizontalAdvance(row) + margin > room) {
                    tooNarrow(row, fm.horizontalAdvance(row) + margin, room);
                    break;
                }
            }
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // A spinner's helper box (it takes no typing and no focus) is
            // never seen; a box in view shows its text, not in its
            // background's colour.
            if (box->isReadOnly() && box->focusPolicy() == Qt::NoFocus) {
                faults.push_back("is a spinner's helper box, and shows");
            }
            const QPalette& p = box->palette();
            if (p.color(QPalette::Text) == p.color(QPalette::Base)) {
                faults.push_back("shows its text in its background colour");
            }
        } else if (auto* frame = qobject_cast<Frame*>(w)) {
            if (frame->title().isEmpty() || !frame->Border()) return faults;
            QStyleOptionGroupBox opt;
            opt.initFrom(frame);
            opt.text = frame->title();
            opt.lineWidth = 1;
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect title =
                style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame);
            const int needed = title.left() + fm.horizontalAdvance(frame->title());
            tooNarrow(frame->title(), needed, frame->width());
        }
        return faults;
    }

    // Lays the window out at a client size (a fixed box keeps its own) and
    // gives its faults.
    std::vector<std::string> FaultsAt(Screen* screen, QSize size) {
        if (!screen->IsFixedSize()) {
            screen->setWindowState(Qt::WindowNoState);
            screen->setGeometry(QRect(QPoint(0, 0), size));
            QCoreApplication::processEvents();
            screen->LayOutForDisplay();
        }
        return Faults(screen);
    }

    // The log set-up screen with a long table under its column headings:
    // 1 to 1000, 31 rows.
    frmSetupLog* OpenLongLogTable() {
        frmSetupLog* log = Open<frmSetupLog>();
        Type(log->txtEnd, "1000");
        Click(log->cmdSeeData);
        EXPECT_TRUE(log->Tic[30]->isVisibleTo(log));
        EXPECT_FALSE(log->Tic[31]->isVisibleTo(log));
        return log;
    }

    // The headings of the correction table screen's printed tables over
    // their columns, as the screen prints them: each text stands where it
    // was printed, as wide as the screen's font makes it, and a column ends
    // where its widest cell ends.
    std::vector<Heading> DrawnTableHeadings(frmCorrectionShow* screen) {
        const QWidget* view = screen->findChild<QWidget*>(QStringLiteral("picTable"));
        EXPECT_NE(view, nullptr);
        if (view == nullptr) return {};
        QtSurface measure;
        measure.SetFontName("Arial");
        measure.SetFontSize(kCorrectionTextPoints);
        measure.SetFontBold(true);
        const QPoint origin = view->mapTo(screen, QPoint(0, 0));
        const double sx = view->width() / static_cast<double>(kLayoutWidth);
        const double sy = view->height() / static_cast<double>(kLayoutHeight);
        const auto px = [&](double x) {
            return origin.x() + static_cast<int>(std::lround(x * sx));
        };
        const auto py = [&](double y) {
            return origin.y() + static_cast<int>(std::lround(y * sy));
        };
        const std::vector<RecordedOp> ops = LastDrawing(Face("frmCorrectionShow"));
        // The places a heading was printed at, in order.
        const auto printedAt = [&](const char* heading) {
            std::vector<LayoutPoint> at;
            for (const RecordedOp& op : ops) {
                if (op.kind == OpKind::Print && op.text == heading) at.push_back({op.x1, op.y1});
            }
            return at;
        };
        // Each word of the titles of a heading printed at `at`, title k
        // over the column of the cells `columns[k]`.
        using Cells = std::vector<const TableText*>;
        std::vector<Heading> headings;
        const auto line = [&](const char* heading, LayoutPoint at,
                              const std::vector<Cells>& columns) {
            const QString text = QString::fromLatin1(heading);
            // Two blanks part the titles ("Start %:" is one).
            const QStringList titles = text.split(QStringLiteral("  "), Qt::SkipEmptyParts);
            EXPECT_EQ(titles.size(), static_cast<qsizetype>(columns.size())) << heading;
            const float bottom = at.y + measure.TextHeight(heading);
            qsizetype from = 0;
            for (std::size_t k = 0;
                 k < columns.size() && k < static_cast<std::size_t>(titles.size()); ++k) {
                const Cells& cells = columns[k];
                float end = cells.front()->at.x;
                for (const TableText* cell : cells) {
                    end = std::max(end, cell->at.x + measure.TextWidth(cell->text));
                }
                const Column column{px(cells.front()->at.x), px(end), py(cells.front()->at.y)};
                const QString& title = titles[static_cast<qsizetype>(k)];
                from = text.indexOf(title, from);
                qsizetype index = from;
                for (const QString& word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    index = text.indexOf(word, index);
                    const float left = at.x + measure.TextWidth(text.left(index).toStdString());
                    const float width = measure.TextWidth(word.toStdString());
                    headings.push_back({Text(word),
                                        QRect(QPoint(px(left), py(at.y)),
                                              QPoint(px(left + width) - 1, py(bottom) - 1)),
                                        column, index == from});
                    index += word.size();
                }
                from += title.size();
            }
        };
        const CorrectionTable& table = screen->Table();
        // The point table stands in two halves side by side.
        std::map<float, std::array<Cells, 3>> halves;
        for (const CorrectionTableRow& row : table.rows) {
            std::array<Cells, 3>& half = halves[row.number.at.x];
            half[0].push_back(&row.number);
            half[1].push_back(&row.current);
            half[2].push_back(&row.deflection);
        }
        const std::vector<LayoutPoint> points = printedAt(kPointTableHeading);
        EXPECT_EQ(points.size(), 2u);
        EXPECT_EQ(halves.size(), 2u);
        if (points.size() != 2 || halves.size() != 2) return headings;
        for (std::size_t k = 0; k < 2; ++k) {
            const std::array<Cells, 3>& half =
                std::next(halves.begin(), static_cast<long>(k))->second;
            line(kPointTableHeading, points[k], {half.begin(), half.end()});
        }
        const std::vector<LayoutPoint> segments = printedAt(kSegmentTableHeading);
        EXPECT_EQ(segments.size(), 1u);
        if (segments.empty()) return headings;
        std::vector<Cells> columns(4);
        for (const CorrectionTableSegment& segment : table.segments) {
            columns[0].push_back(&segment.number);
            columns[1].push_back(&segment.start);
            columns[2].push_back(&segment.stop);
            columns[3].push_back(&segment.slope);
        }
        line(kSegmentTableHeading, segments[0], columns);
        return headings;
    }

    // Opens each screen in turn (open gives it, shown), checks it at both
    // sizes and closes it again.
    void CheckEvery(const std::vector<std::function<Screen*()>>& screens) {
        std::vector<std::string> all;
        for (const auto& open : screens) {
            Screen* screen = open();
            if (screen == nullptr) {
                all.push_back("a screen did not open");
                continue;
            }
            for (const QSize size : {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080)}) {
                for (std::string& fault : FaultsAt(screen, size)) all.push_back(fault);
            }
            screen->Unload();
            Settle();
        }
        std::string report;
        for (const std::string& fault : all) report += fault + "\n";
        EXPECT_TRUE(all.empty()) << all.size() << " layout faults:\n" << report;
    }
};

// The About box names the design's file whole, a long path on more lines
// (LongPaths: names longer than a line, many folders, the longest path the
// system takes).
TEST_F(ScreenLayout, TheOpeningExitAndAboutScreensShowEveryControlWhole) {
    std::vector<std::function<Screen*()>> screens = {
        [&] { return Open<frmOpening>(); },
        [&] { return OpenModal<frmAbout>(app->Show<frmOpening>()); },
        [&] { return OpenModal<frmExit>(app->Show<frmOpening>()); },
    };
    for (const std::string& path : LongPaths()) {
        screens.push_back([&, path] {
            frmOpening* opening = app->Show<frmOpening>();
            app->app().DesignPath = path;
            return OpenModal<frmAbout>(opening);
        });
    }
    CheckEvery(screens);
}

TEST_F(ScreenLayout, TheDesignScreensShowEveryControlWhole) {
    CheckEvery({
        [&] { return Open<frmPreview>(); },
        [&] { return OpenModal<frmCalibrate>(Open<frmPreview>()); },
        [&] { return Open<frmPlate>(); },
        [&] { return OpenModal<frmRotateIllustration>(Open<frmPlate>()); },
        [&] { return OpenModal<frmStyleHelp>(Open<frmPlate>()); },
        [&] { return Open<frmScales>(); },
        [&]() -> Screen* {
            // The longest caption of its frame: "Print arcs and tics on #10:".
            frmScales* scales = Open<frmScales>([](Design& d) { d.NumberOfScales = 10; });
            Click(scales->Option14);
            return scales;
        },
        [&] { return OpenModal<frmTicsHelp>(Open<frmScales>()); },
        [&] { return OpenModal<frmExponent>(Open<frmScales>()); },
        [&] { return Open<frmSelectTics>(EightCharacterLabels); },
        [&]() -> Screen* {
            // Editing a labelled row: both rows of choices in view, and Accept
            // once a choice is made.
            frmSelectTics* tics = Open<frmSelectTics>(EightCharacterLabels);
            tics->lstTicsData->ClickRow(tics->lstTicsData->Count() - 1);
            Click(tics->optTicNo);
            return tics;
        },
        [&] { return OpenModal<frmSetupMirror>(Open<frmScales>()); },
        [&] { return Open<frmText>(); },
        [&] { return Open<frmGraphic>(); },
        [&] { return Open<frmHighlights>(EightCharacterLabels); },
        [&] { return OpenModal<frmCorrectionEntry>(Open<frmPreview>()); },
        [&] { return OpenModal<frmCorrectionShow>(Open<frmPreview>()); },
        [&] { return OpenModal<frmWrite>(Open<frmPreview>()); },
    });
}

TEST_F(ScreenLayout, TheSpecialScaleScreensShowEveryControlWhole) {
    CheckEvery({
        [&] { return Open<frmSetupMenu>(); },
        [&] { return Open<frmSetupdB>(); },
        [&] { return Open<frmSetupSmeter>(); },
        [&] { return Open<frmSetupVSWR>(); },
        [&] { return Open<frmSetupOhmmeter>(); },
        [&] { return Open<frmSpecialScale>(); },
        [&] { return OpenLongLogTable(); },
        [&] { return OpenModal<frmSetupPreview>(Open<frmScales>()); },
    });
}

TEST_F(ScreenLayout, TheWizardShowsEveryControlWhole) {
    CheckEvery({
        [&] { return Open<frmWizard>(); },
        [&] { return Open<frmWizardPart2>(); },
    });
}

// The headings of the table screens stand on one line, at every size.
TEST_F(ScreenLayout, TheTableScreensHeadingsStandOnOneLine) {
    const std::vector<std::function<SetupScreen*()>> screens = {
        [&] { return Open<frmSpecialScale>(); },
        [&] { return Open<frmSetupLog>(); },
    };
    for (const auto& open : screens) {
        SetupScreen* screen = open();
        auto* heading = screen->findChild<Label*>(QStringLiteral("Label2"));
        ASSERT_NE(heading, nullptr);
        for (const QSize size : {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080)}) {
            FaultsAt(screen, size);
            const QFontMetrics fm(heading->font());
            SCOPED_TRACE(Text(screen->objectName()) + " at " + std::to_string(size.width()));
            EXPECT_FALSE(heading->wordWrap());
            EXPECT_LE(fm.horizontalAdvance(heading->text()), heading->contentsRect().width());
            EXPECT_LE(fm.height(), heading->contentsRect().height());
        }
        screen->Unload();
        Settle();
    }
}

// The column titles of the ticmark list stand over the columns of its rows:
// each title word begins where its column's text begins.
TEST_F(ScreenLayout, TheTicListTitlesStandOverTheirColumns) {
    frmSelectTics* screen = Open<frmSelectTics>(EightCharacterLabels);
    ListBox* list = screen->lstTicsData;
    const int row = list->Count() - 1;
    const QString text = list->item(row)->text();
    ASSERT_EQ(text.mid(39), QStringLiteral("12345678"));
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        FaultsAt(screen, size);
        const QFontMetrics rows(list->font());
        const int textMargin =
            list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const int rowLeft = list->viewport()->mapTo(screen, QPoint(0, 0)).x() +
                            list->visualItemRect(list->item(row)).x() + textMargin;
        // The column (from 0) where each field of a row begins, and the title
        // word over it.
        struct Column {
            int at;
            Label* title;
            QString word;
        };
        const std::vector<Column> columns = {
            {0, screen->Label0, "Scale"},   {12, screen->Label0, "Tic"},
            {21, screen->Label0, "Print"},  {30, screen->Label1, "label:"},
            {39, screen->Label1, "Label:"}, {12, screen->Label1, "#:"},
        };
        for (const Column& c : columns) {
            SCOPED_TRACE(Text(c.word) + " at " + std::to_string(size.width()));
            const QString title = c.title->text();
            const int index = c.word == "#:" ? title.indexOf(c.word, 5) : title.indexOf(c.word);
            ASSERT_GE(index, 0);
            const QFontMetrics titles(c.title->font());
            const int titleX = c.title->mapTo(screen, QPoint(0, 0)).x() +
                               c.title->contentsRect().x() + c.title->indent() +
                               titles.horizontalAdvance(title.left(index));
            const int columnX = rowLeft + rows.horizontalAdvance(text.left(c.at));
            EXPECT_NEAR(titleX, columnX, 1);
        }
    }
}

// Every table with column headings, its rows listed, drawn or made of
// controls, has every word of its headings standing over its column: the
// first word of a heading begins where its column begins, no word reaches
// over the column before or after it, and the headings end above the
// columns' top, at every size.
TEST_F(ScreenLayout, EveryColumnHeadingStandsOverItsColumn) {
    struct Table {
        std::function<Screen*()> open;
        std::function<std::vector<Heading>(Screen*)> headings;
    };
    const std::vector<std::pair<const char*, const char*>> choices = {
        {"lblTic", "Tic("},          {"lblDeflection", "DeflectLabel("},
        {"lblLabel", "Value("},      {"lblPrintLabel", "fraPrintLabel("},
        {"lblPrintTic", "fraTics("}, {"lblMajorMinor", "fraMajorMinor("},
    };
    const std::vector<Table> tables = {
        {[&] { return Open<frmHighlights>(EightCharacterLabels); },
         [](Screen* s) {
             auto* screen = static_cast<frmHighlights*>(s);
             const ListBox* list = screen->lstTicsData;
             // Scale 2, row 1, 100 %, the label: from characters 0, 3, 8 and 17.
             const int row = list->Count() - 1;
             EXPECT_EQ(list->item(row)->text(), QStringLiteral("2  1    100      12345678"));
             return std::vector<Heading>{
                 {"Scale:", TitleWord(s, list, "Scale:"), ListColumn(s, list, row, 0, 3)},
                 {"Tic:", TitleWord(s, list, "Tic:"), ListColumn(s, list, row, 3, 8)},
                 {"Percent:", TitleWord(s, list, "Percent:"), ListColumn(s, list, row, 8, 17)},
                 {"Label:", TitleWord(s, list, "Label:"), ListColumn(s, list, row, 17)},
             };
         }},
        {[&] { return Open<frmSelectTics>(EightCharacterLabels); },
         [](Screen* s) {
             auto* screen = static_cast<frmSelectTics*>(s);
             const ListBox* list = screen->lstTicsData;
             const int row = list->Count() - 1;
             const Label* upper = screen->Label0;
             const Label* lower = screen->Label1;
             // The lower line's words go on from the upper line's ("Scale
             // #:"), but for "Label:", alone over its column.
             return std::vector<Heading>{
                 {"Scale", WordIn(s, upper, "Scale"), ListColumn(s, list, row, 0, 12)},
                 {"Tic", WordIn(s, upper, "Tic"), ListColumn(s, list, row, 12, 21)},
                 {"Print", WordIn(s, upper, "Print"), ListColumn(s, list, row, 21, 30)},
                 {"Print", WordIn(s, upper, "Print", 1), ListColumn(s, list, row, 30, 39)},
                 {"#:", WordIn(s, lower, "#:"), ListColumn(s, list, row, 0, 12), false},
                 {"#:", WordIn(s, lower, "#:", 1), ListColumn(s, list, row, 12, 21), false},
                 {"tic:", WordIn(s, lower, "tic:"), ListColumn(s, list, row, 21, 30), false},
                 {"label:", WordIn(s, lower, "label:"), ListColumn(s, list, row, 30, 39), false},
                 {"Label:", WordIn(s, lower, "Label:"), ListColumn(s, list, row, 39)},
             };
         }},
        {[&] { return Open<frmSetupdB>(); }, [&](Screen* s) { return SetupHeadings(s, choices); }},
        {[&] { return OpenLongLogTable(); }, [&](Screen* s) { return SetupHeadings(s, choices); }},
        {[&] { return Open<frmSetupOhmmeter>(); },
         [](Screen* s) {
             return SetupHeadings(s, {{"lblTic", "Tic("},
                                      {"lblDeflectionHeading", "lblDeflection("},
                                      {"lblMajorMinor", "fraMajorMinor("},
                                      {"lblLabel", "txtLabel("}});
         }},
        {[&] { return Open<frmSpecialScale>(); },
         [](Screen* s) {
             return SetupHeadings(s, {{"lblTic", "Tic("},
                                      {"lblMajorMinor", "fraMajorMinor("},
                                      {"lblLabel", "txtLabel("},
                                      {"lblDeflection", "txtDeflection("}});
         }},
        {[&] { return OpenModal<frmCorrectionEntry>(Open<frmPreview>()); },
         [](Screen* s) {
             return SetupHeadings(s, {{"Label8", "lblCurrent"}, {"Label9", "lblDef"}});
         }},
        {[&] { return OpenModal<frmCorrectionShow>(Open<frmPreview>()); },
         [&](Screen* s) { return DrawnTableHeadings(static_cast<frmCorrectionShow*>(s)); }},
    };
    std::vector<std::string> all;
    for (const Table& table : tables) {
        Screen* screen = table.open();
        ASSERT_NE(screen, nullptr);
        for (const QSize size : {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080)}) {
            FaultsAt(screen, size);
            const std::string where = Text(screen->objectName()) + " at " +
                                      std::to_string(size.width()) + " x " +
                                      std::to_string(size.height()) + ": ";
            const std::vector<Heading> headings = table.headings(screen);
            for (const Heading& heading : headings) {
                for (std::string& fault : HeadingFaults(where, heading, headings)) {
                    all.push_back(fault);
                }
            }
        }
        screen->Unload();
        Settle();
    }
    std::string report;
    for (const std::string& fault : all) report += fault + "\n";
    EXPECT_TRUE(all.empty()) << all.size() << " heading faults:\n" << report;
}

// The wizard's sample plate, its outline and corner marks, lies clear of the
// controls beside it, whatever the plate's shape.
TEST_F(ScreenLayout, TheWizardsSamplePlateStandsClearOfItsControls) {
    struct Plate {
        float width;
        float height;
    };
    for (const Plate plate :
         {Plate{250, 40}, Plate{250, 160}, Plate{150, 60}, Plate{100, 100}, Plate{20, 160}}) {
        frmWizardPart2* wizard = Open<frmWizardPart2>([&](Design& d) {
            d.plate.PlateWidth = plate.width;
            d.plate.PlateHeight = plate.height;
        });
        for (const QSize size : {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080)}) {
            FaultsAt(wizard, size);
            SCOPED_TRACE("plate " + std::to_string(plate.width) + " x " +
                         std::to_string(plate.height) + " at " + std::to_string(size.width()) +
                         " x " + std::to_string(size.height()));
            QRectF drawn;
            for (const RecordedOp& op : LastDrawing(Face("frmWizardPart2"))) {
                if (op.stage != "plate" && op.stage != "cut marks") continue;
                if (op.kind != OpKind::Line && op.kind != OpKind::Box) continue;
                drawn |= QRectF(QPointF(std::min(op.x1, op.x2), std::min(op.y1, op.y2)),
                                QPointF(std::max(op.x1, op.x2), std::max(op.y1, op.y2)));
            }
            ASSERT_FALSE(drawn.isNull());
            const QWidget* face = wizard->picFace;
            const double sx = face->width() / 12000.0;
            const double sy = face->height() / 9000.0;
            const QRect onScreen =
                QRectF(face->x() + drawn.left() * sx, face->y() + drawn.top() * sy,
                       drawn.width() * sx, drawn.height() * sy)
                    .toAlignedRect();
            for (QWidget* w : wizard->findChildren<QWidget*>()) {
                if (!IsControl(w, wizard) || !w->isVisibleTo(wizard) || w == face) continue;
                const QRegion covered = Covered(w, wizard);
                EXPECT_FALSE(covered.intersects(onScreen))
                    << Text(w->objectName()) << " (" << Size(covered) << ") covers the plate ("
                    << Size(onScreen) << ")";
            }
        }
        wizard->Unload();
        Settle();
    }
}

}  // namespace
}  // namespace tavix::screens_test
