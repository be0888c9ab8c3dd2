// The row table of the set-up screens that list a scale's rows (dB, log,
// ohmmeter, typed table): one row of controls per table row, each named
// with the row's index ("Tic(3)"), made row by row, left to right, from the
// columns the screen names. A screen derives from SetupRows beside
// SetupScreen; its controls then carry the names below, the columns it does
// not name staying empty:
//
//     class frmSetupLog : public SetupScreen, public SetupRows<kLogLastListRow + 1> { ... };
//
//     AddColumnHeading(*this, SetupColumn::kTic, {2900, 500, 1000, 300});
//     BuildRows(*this, {{SetupColumn::kTic}, {SetupColumn::kMajorMinor}}, /*pitch=*/0, {});
//     ShowRow(t, t <= lastRow);                   // the row's controls in view, or not
//     ShowChoices(t, fields_.rows[t]);            // Yes/No and Maj/Min from a row's choice
//
// A table placed by its screen (pitch 0, no places) is laid out afterwards
// with Place and LayoutRect.
#pragma once

#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/controls.h"
#include "platform/screen.h"
#include "platform/screen_palette.h"
#include "special/core/setup.h"
#include "special/setup_screen.h"

namespace tavix {

// The columns, and the names of their controls.
enum class SetupColumn {
    kTic,            // "Tic": the row number, a label (a button on the ohmmeter)
    kDeflection,     // "DeflectLabel": the deflection, shown
    kValue,          // "Value": the label, shown
    kPrintLabel,     // "fraPrintLabel": "PrintLabelYes" Yes, "PrintLabelNo" No
    kPrintTic,       // "fraTics": "PrintTicYes" Yes, "PrintTicNo" No
    kMajorMinor,     // "fraMajorMinor": "Major" Maj, "Minor" Min
    kLabel,          // "txtLabel": the label, typed
    kDeflectionBox,  // "txtDeflection": the deflection, typed
};

// One column of a table as its screen lays it out: where row 0's control
// stands (each row lower by the table's pitch), where a choice's two buttons
// stand in their frame, another name than the column's own, and whether the
// column stays in view when its row is hidden.
struct SetupColumnSpec {
    SetupColumn column;
    QRectF place = {};
    QRectF first = {};
    QRectF second = {};
    const char* name = nullptr;
    bool alwaysInView = false;
};

// How the rows look.
struct SetupTableLook {
    // The captions and the choices.
    ScreenFont font = ScreenFont::Sh(0.0008f, kArial, true);
    // Behind the captions and the choices' buttons; none: transparent.
    std::optional<std::int32_t> back = kSetupWhite;
    // The choices' frames.
    std::int32_t frameBack = kSetupWhite;
};

// The row numbers that are buttons (a click removes the row): grey.
inline constexpr std::int32_t kSetupTicButtonColor = Rgb(221, 221, 221);  // &HDDDDDD

// Selects the first of a pair of option buttons when `chooseFirst`, else
// the second.
inline void Choose(OptionButton* first, OptionButton* second, bool chooseFirst) {
    (chooseFirst ? first : second)->SetValue(true);
}

// The layout rectangle of a place the cores compute.
inline QRectF LayoutRect(const LayoutPlace& place) {
    return {place.left, place.top, place.width, place.height};
}

// The heading of a column ("Tic#:", "Deflection:", "Label:", "Print label?",
// "Print tic?", "Major/minor?"), named "lblTic", "lblDeflection" ... unless
// `name` is given.
Label* AddColumnHeading(Screen& screen, SetupColumn column, const QRectF& place,
                        const char* name = nullptr);

template <int Rows, class TicControl = Label>
struct SetupRows {
    static_assert(std::is_same_v<TicControl, Label> || std::is_same_v<TicControl, CommandButton>);

    std::array<TicControl*, Rows> Tic{};
    std::array<Label*, Rows> DeflectLabel{};
    std::array<Label*, Rows> Value{};
    std::array<Frame*, Rows> fraPrintLabel{};
    std::array<OptionButton*, Rows> PrintLabelYes{};
    std::array<OptionButton*, Rows> PrintLabelNo{};
    std::array<Frame*, Rows> fraTics{};
    std::array<OptionButton*, Rows> PrintTicYes{};
    std::array<OptionButton*, Rows> PrintTicNo{};
    std::array<Frame*, Rows> fraMajorMinor{};
    std::array<OptionButton*, Rows> Major{};
    std::array<OptionButton*, Rows> Minor{};
    std::array<TextBox*, Rows> txtLabel{};
    std::array<TextBox*, Rows> txtDeflection{};

    // Makes every row's controls on `screen`, row by row, in the order of
    // `columns`. No choice is selected.
    void BuildRows(Screen& screen, std::initializer_list<SetupColumnSpec> columns, float pitch,
                   const SetupTableLook& look);

    // Puts row t's controls in view, or out of it (the columns that stay in
    // view excepted).
    void ShowRow(int t, bool shown);

    // Selects row t's choices from a row of the screen's fields (its
    // printLabel, printTic and major, those it has), and reads them back.
    template <class Choice>
    void ShowChoices(int t, const Choice& choice);
    template <class Choice>
    void ReadChoices(int t, Choice& choice) const;

  private:
    // The control of a column in row t that is shown and hidden (a choice's
    // frame).
    QWidget* Control(SetupColumn column, int t) const;

    std::vector<SetupColumnSpec> columns_;
};

// ---------------------------------------------------------------- implementation

template <int Rows, class TicControl>
void SetupRows<Rows, TicControl>::BuildRows(Screen& screen,
                                            std::initializer_list<SetupColumnSpec> columns,
                                            float pitch, const SetupTableLook& look) {
    columns_.assign(columns.begin(), columns.end());
    const Look caption{
        .font = look.font, .back = look.back, .align = Qt::AlignLeft | Qt::AlignVCenter};
    const Look option{.font = look.font, .back = look.back};
    const Look frame{.back = look.frameBack, .border = false};
    const Look box{.font = ScreenFont::Sh(0.0008f, kArial, false)};
    const auto name = [](const SetupColumnSpec& spec, const char* own, int t) {
        return Indexed(QString::fromLatin1(spec.name != nullptr ? spec.name : own), t);
    };
    for (int t = 0; t < Rows; ++t) {
        const auto i = static_cast<std::size_t>(t);
        for (const SetupColumnSpec& spec : columns_) {
            const QRectF place = spec.place.translated(0, static_cast<double>(pitch) * t);
            const auto choice = [&](std::array<Frame*, Rows>& frames,
                                    std::array<OptionButton*, Rows>& first,
                                    std::array<OptionButton*, Rows>& second, const char* frameName,
                                    const char* firstName, const char* firstCaption,
                                    const char* secondName, const char* secondCaption) {
                frames[i] = screen.Add<Frame>(name(spec, frameName, t), "", place, frame);
                first[i] = screen.Add<OptionButton>(frames[i], Indexed(firstName, t), firstCaption,
                                                    spec.first, option);
                second[i] = screen.Add<OptionButton>(frames[i], Indexed(secondName, t),
                                                     secondCaption, spec.second, option);
            };
            switch (spec.column) {
                case SetupColumn::kTic:
                    if constexpr (std::is_same_v<TicControl, CommandButton>) {
                        Tic[i] = screen.Add<CommandButton>(
                            name(spec, "Tic", t), "", place,
                            {.font = look.font, .back = kSetupTicButtonColor});
                    } else {
                        Tic[i] = screen.Add<Label>(name(spec, "Tic", t), "", place, caption);
                    }
                    break;
                case SetupColumn::kDeflection:
                    DeflectLabel[i] =
                        screen.Add<Label>(name(spec, "DeflectLabel", t), "", place, caption);
                    break;
                case SetupColumn::kValue:
                    Value[i] = screen.Add<Label>(name(spec, "Value", t), "", place, caption);
                    break;
                case SetupColumn::kPrintLabel:
                    choice(fraPrintLabel, PrintLabelYes, PrintLabelNo, "fraPrintLabel",
                           "PrintLabelYes", "Yes", "PrintLabelNo", "No");
                    break;
                case SetupColumn::kPrintTic:
                    choice(fraTics, PrintTicYes, PrintTicNo, "fraTics", "PrintTicYes", "Yes",
                           "PrintTicNo", "No");
                    break;
                case SetupColumn::kMajorMinor:
                    choice(fraMajorMinor, Major, Minor, "fraMajorMinor", "Major", "Maj", "Minor",
                           "Min");
                    break;
                case SetupColumn::kLabel:
                    txtLabel[i] = screen.Add<TextBox>(name(spec, "txtLabel", t), "", place, box);
                    break;
                case SetupColumn::kDeflectionBox:
                    txtDeflection[i] =
                        screen.Add<TextBox>(name(spec, "txtDeflection", t), "", place, box);
                    break;
            }
        }
    }
}

template <int Rows, class TicControl>
QWidget* SetupRows<Rows, TicControl>::Control(SetupColumn column, int t) const {
    const auto i = static_cast<std::size_t>(t);
    switch (column) {
        case SetupColumn::kTic:
            return Tic[i];
        case SetupColumn::kDeflection:
            return DeflectLabel[i];
        case SetupColumn::kValue:
            return Value[i];
        case SetupColumn::kPrintLabel:
            return fraPrintLabel[i];
        case SetupColumn::kPrintTic:
            return fraTics[i];
        case SetupColumn::kMajorMinor:
            return fraMajorMinor[i];
        case SetupColumn::kLabel:
            return txtLabel[i];
        case SetupColumn::kDeflectionBox:
            return txtDeflection[i];
    }
    return nullptr;
}

template <int Rows, class TicControl>
void SetupRows<Rows, TicControl>::ShowRow(int t, bool shown) {
    for (const SetupColumnSpec& spec : columns_) {
        if (!spec.alwaysInView) Control(spec.column, t)->setVisible(shown);
    }
}

template <int Rows, class TicControl>
template <class Choice>
void SetupRows<Rows, TicControl>::ShowChoices(int t, const Choice& choice) {
    const auto i = static_cast<std::size_t>(t);
    if constexpr (requires { choice.printLabel; }) {
        Choose(PrintLabelYes[i], PrintLabelNo[i], choice.printLabel);
    }
    if constexpr (requires { choice.printTic; }) {
        Choose(PrintTicYes[i], PrintTicNo[i], choice.printTic);
    }
    Choose(Major[i], Minor[i], choice.major);
}

template <int Rows, class TicControl>
template <class Choice>
void SetupRows<Rows, TicControl>::ReadChoices(int t, Choice& choice) const {
    const auto i = static_cast<std::size_t>(t);
    if constexpr (requires { choice.printLabel; }) choice.printLabel = PrintLabelYes[i]->Value();
    if constexpr (requires { choice.printTic; }) choice.printTic = PrintTicYes[i]->Value();
    choice.major = Major[i]->Value();
}

}  // namespace tavix
