/*
 * Builds the row of twelve command buttons along the top of a screen and decides what each one
 * does. The constructor lays the buttons out from the RowButtons table, draws each picture with
 * RowPicture, and fixes one action per button in actions_, indexed by the RowButton value. A click
 * goes to Pressed, which skips the screen's own button, runs beforeAction, and stops if that
 * unloaded the screen. Open and Save share dialogFileName_, the name the next file dialog starts
 * with. RowButtonNames copies the finished buttons into named fields.
 */
#include "shell/command_row.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "model/design_file.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/screen_palette.h"
#include "shell/app.h"

namespace tavix {

namespace {

// The screen each move button leads to.
std::optional<ScreenTarget> TargetOf(RowButton button) {
    // A button that does not move to another screen falls to the default and gets nullopt, so
    // ActionOf gives it no move.
    switch (button) {
        case RowButton::kPlate:
            return ScreenTarget::kPlate;
        case RowButton::kScales:
            return ScreenTarget::kScales;
        case RowButton::kText:
            return ScreenTarget::kText;
        case RowButton::kGraphic:
            return ScreenTarget::kGraphic;
        case RowButton::kHighlights:
            return ScreenTarget::kHighlights;
        case RowButton::kPreview:
            return ScreenTarget::kPreview;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Each left is the previous left plus its width, so the buttons touch. Highlights is 900 wide,
// which pushes Preview to 5100, and Exit ends at 7900 + 700 = 8600.
const std::array<RowButtonSpec, kRowButtonCount>& RowButtons() {
    // Built on the first call and shared by every row. The constructor stores by spec.button, so
    // each enumerator needs exactly one entry; a missing one leaves its buttons_ slot null.
    static const std::array<RowButtonSpec, kRowButtonCount> row = {{
        {RowButton::kOpen, "cmdOpen", "Open", 0, 700},
        {RowButton::kSave, "cmdSave", "Save", 700, 700},
        {RowButton::kPlate, "cmdPlate", "Plate", 1400, 700},
        {RowButton::kScales, "cmdScales", "Scales", 2100, 700},
        {RowButton::kText, "cmdText", "Text", 2800, 700},
        {RowButton::kGraphic, "cmdGraphic", "Graphic", 3500, 700},
        {RowButton::kHighlights, "cmdHighlights", "Highlights", 4200, 900},
        {RowButton::kPreview, "cmdPreview", "Preview", 5100, 700},
        {RowButton::kPrint, "cmdPrint", "Print", 5800, 700},
        {RowButton::kWrite, "cmdWrite", "Write", 6500, 700},
        {RowButton::kAbout, "cmdAbout", "About", 7200, 700},
        {RowButton::kExit, "cmdExit", "Exit", 7900, 700},
    }};
    return row;
}

// Each action is chosen once, here. Handlers changed in settings_ afterwards do not reach the
// buttons, but Pressed still reads own and beforeAction from settings_.
CommandRow::CommandRow(Screen& screen, App& app, RowSettings settings)
    : screen_(screen), app_(app), settings_(std::move(settings)) {
    // One look serves every button of the row; only the own button is restyled below.
    const Look look{.font = ScreenFont::Sh(0.0008f, kArial, true), .back = kRowButtonColor};
    for (const RowButtonSpec& spec : RowButtons()) {
        const std::size_t i = Index(spec.button);
        // The button takes the table's left and width, with top 0 and height 600, in the screen's
        // layout units.
        CommandButton* button = screen_.Add<CommandButton>(QString::fromLatin1(spec.name),
                                                           QString::fromLatin1(spec.caption),
                                                           {spec.left, 0, spec.width, 600}, look);
        // At 64 pixels RowPicture scales its 32-unit grid by 2.
        button->SetPicture(RowPicture(spec.button, 64));
        buttons_[i] = button;
        actions_[i] = ActionOf(spec.button);
        const RowButton id = spec.button;
        // The click goes through Pressed, not straight to actions_, so the own-button check,
        // beforeAction and the unloaded check run on every click. The lambda holds this, so it
        // depends on the row living as long as the button.
        button->SetClickHandler([this, id] { Pressed(id); });
        // The screen's own button is highlighted and does nothing; a button
        // without an action stays in view, disabled.
        if (id == settings_.own) {
            screen_.Restyle(button, {.back = kOwnButtonColor});
        } else if (!actions_[i]) {
            button->setEnabled(false);
        }
    }
    // Hidden buttons are still made, given actions and named. Hiding comes after the loop, so even
    // the own button can be hidden.
    for (RowButton hidden : settings_.hidden) buttons_[Index(hidden)]->hide();
    // The screen closes or stays according to CloseBox's result.
    screen_.SetUserCloseHandler([this] { return CloseBox(); });
}

// The order of lookup is a non-empty handler from settings_.handlers first, then the row's
// built-in actions, then a move to the button's screen. Among handlers the first match wins; an
// empty one is passed over. Example: with no handler, kPrint gets an empty function and the
// constructor disables it; with a handler for kPrint the button is enabled and runs that handler.
std::function<void()> CommandRow::ActionOf(RowButton button) {
    for (const auto& [which, handler] : settings_.handlers) {
        if (which == button && handler) return handler;
    }
    switch (button) {
        case RowButton::kOpen:
            return [this] { Open(); };
        case RowButton::kSave:
            return [this] { Save(); };
        case RowButton::kAbout:
            return [this] { About(); };
        case RowButton::kExit:
            return [this] { Exit(); };
        case RowButton::kPrint:
        case RowButton::kWrite:
            return {};
        default:
            break;
    }
    const std::optional<ScreenTarget> target = TargetOf(button);
    // The target is captured by value, so the move is fixed when the row is made.
    if (!target) return {};
    return [this, t = *target] { MoveTo(t); };
}

void CommandRow::Pressed(RowButton button) {
    // The own button stays enabled, only restyled, so the click must be stopped here.
    if (button == settings_.own) return;
    const std::function<void()>& action = actions_[Index(button)];
    if (!action) return;
    // beforeAction runs only when there is an action to follow.
    if (settings_.beforeAction) settings_.beforeAction(button);
    // If beforeAction unloaded the screen, the action is skipped.
    if (screen_.IsUnloaded()) return;
    action();
}

void CommandRow::Open() {
    ProgramState& state = app_.State();
    const std::optional<std::string> chosen =
        app_.dialogs().OpenFile({"Read Tavix file", kTavixFilter, dialogFileName_, false});
    // A cancelled dialog changes nothing.
    if (!chosen || chosen->empty()) return;
    // Kept even when the read then fails, so the next open dialog starts at this file.
    dialogFileName_ = *chosen;
    const ReadResult result = OpenDesign(state.design, state.app, *chosen);
    if (!result.ok) {
        // The design, its path and the screen stay as they were.
        app_.dialogs().Message(result.message);
        return;
    }
    // Only a successful read resets CurrentScale to 1, and only when the screen did not ask to
    // keep it.
    if (!settings_.openKeepsCurrentScale) state.app.CurrentScale = 1;
    // This unloads the row's screen, so it stays the last step.
    MoveBehindBlank(ScreenTarget::kPreview);
}

void CommandRow::Save() {
    ProgramState& state = app_.State();
    // The save dialog starts from the design's path, replacing whatever name the open dialog last
    // used.
    dialogFileName_ = state.app.DesignPath;
    // A name without an extension becomes a .TVX file, which the open
    // dialogs list.
    const std::optional<std::string> chosen = ChooseFileToSave(
        app_.dialogs(), {"Save Tavix file", kTavixFilter, dialogFileName_, true}, "TVX");
    // A cancelled dialog writes nothing.
    if (!chosen) return;
    dialogFileName_ = *chosen;
    const std::string before = state.app.DesignPath;
    // DesignPath is set before the write, so SaveDesign and afterSave see the new name. On failure
    // it is restored from before.
    state.app.DesignPath = *chosen;
    const WriteResult result = SaveDesign(state.design, state.app, state.app.DesignPath);
    if (!result.ok) {
        state.app.DesignPath = before;
        app_.dialogs().Message(WriteFailureText(result));
        return;
    }
    // afterSave runs only after a successful write; on a DesignScreen it resets the caption from
    // the new DesignPath.
    if (settings_.afterSave) settings_.afterSave();
}

void CommandRow::MoveTo(ScreenTarget target) {
    // The target is shown before this screen unloads, so a screen stays on view throughout the
    // change.
    ShowTarget(app_, target);
    screen_.Unload();
}

void CommandRow::MoveBehindBlank(ScreenTarget target) {
    Screen* blank = ShowTarget(app_, ScreenTarget::kBlank);
    screen_.Unload();
    ShowTarget(app_, target);
    // When ShowTarget gives no blank screen, the target is still shown and only this unload is
    // skipped.
    if (blank != nullptr) blank->Unload();
}

void CommandRow::About() {
    // Unlike the moves, this passes the row's screen along and does not unload it.
    ShowTarget(app_, ScreenTarget::kAbout, &screen_);
}

void CommandRow::Exit() {
    ShowTarget(app_, ScreenTarget::kExit, &screen_);
}

// Returns true when the program ends and false when the user chose to stay. beforeClose runs under
// either rule, even when the user then stays. kEndAtOnce writes no last session.
bool CommandRow::CloseBox() {
    if (settings_.beforeClose) settings_.beforeClose();
    if (settings_.close == CloseRule::kSaveLastSessionAndEnd &&
        app_.WriteLastSessionForExit() == App::ExitStep::kStay) {
        return false;
    }
    app_.EndProgram();
    return true;
}

// ---------------------------------------------------------------- pictures

QPixmap RowPicture(RowButton button, int side) {
    QPixmap picture(side, side);
    // Starting transparent means only the drawn shapes show over the button's background.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // With side 64 the factor is 2, so the grid point (16, 16) lands on pixel (32, 32).
    p.scale(side / 32.0, side / 32.0);  // drawn on a 32 x 32 grid
    const QColor ink(40, 40, 40);
    const QColor blue(30, 90, 200);
    const QColor red(200, 40, 40);
    QPen pen(ink, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    // The dial is a white plate with a 90-degree arc around a pivot 2 units above the plate's
    // bottom, of radius the plate height less 6. With marks it adds seven ticks, 15 degrees apart,
    // from 135 down to 45. It returns the pivot so a band or pointer can share the centre. For the
    // plate (2, 6, 28, 22) the pivot is (16, 26) and r is 16.
    auto dial = [&](QRectF plate, bool marks) {
        p.setBrush(Qt::white);
        p.drawRect(plate);
        const QPointF pivot(plate.center().x(), plate.bottom() - 2);
        const double r = plate.height() - 6;
        QPainterPath arc;
        // The arc starts at 135 degrees and sweeps -90, clockwise on screen, to 45.
        arc.arcMoveTo(QRectF(pivot.x() - r, pivot.y() - r, 2 * r, 2 * r), 135);
        arc.arcTo(QRectF(pivot.x() - r, pivot.y() - r, 2 * r, 2 * r), 135, -90);
        // With no brush the open arc path is not filled back to its start.
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        if (marks) {
            for (int k = 0; k <= 6; ++k) {
                // The y term is subtracted because screen y grows downward, which keeps the angles
                // counterclockwise as in the arc. Each tick runs outward from r to r + 3.
                const double a = (135 - 15 * k) * M_PI / 180;
                p.drawLine(
                    QPointF(pivot.x() + r * std::cos(a), pivot.y() - r * std::sin(a)),
                    QPointF(pivot.x() + (r + 3) * std::cos(a), pivot.y() - (r + 3) * std::sin(a)));
            }
        }
        return pivot;
    };
    // No case covers everything: a RowButton without a case gets a blank, transparent picture.
    switch (button) {
        case RowButton::kOpen: {  // an open folder
            p.setBrush(QColor(240, 200, 90));
            p.drawPolygon(QPolygonF({{3, 9}, {12, 9}, {14, 12}, {28, 12}, {28, 27}, {3, 27}}));
            p.setBrush(QColor(250, 225, 130));
            p.drawPolygon(QPolygonF({{3, 27}, {8, 16}, {31, 16}, {28, 27}}));
            break;
        }
        case RowButton::kSave: {  // a disk
            p.setBrush(blue);
            p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 4, 14, 9));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(8, 18, 16, 10));
            break;
        }
        case RowButton::kPlate: {  // a plate with its holes
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3, 6, 26, 20));
            p.setBrush(ink);
            p.drawEllipse(QPointF(8, 21), 1.6, 1.6);
            p.drawEllipse(QPointF(24, 21), 1.6, 1.6);
            break;
        }
        case RowButton::kScales: {  // a scale with ticmarks
            dial(QRectF(2, 6, 28, 22), true);
            break;
        }
        case RowButton::kText: {  // letters
            QFont f = p.font();
            f.setPixelSize(20);
            f.setBold(true);
            p.setFont(f);
            p.setPen(blue);
            p.drawText(QRectF(0, 2, 32, 28), Qt::AlignCenter, QStringLiteral("Aa"));
            break;
        }
        case RowButton::kGraphic: {  // a picture: hills under a sun
            p.setBrush(QColor(200, 230, 255));
            p.drawRect(QRectF(3, 6, 26, 20));
            p.setBrush(QColor(90, 170, 80));
            p.drawPolygon(QPolygonF({{3, 26}, {12, 14}, {18, 21}, {22, 17}, {29, 26}}));
            p.setBrush(QColor(250, 200, 40));
            p.drawEllipse(QPointF(23, 11), 2.5, 2.5);
            break;
        }
        case RowButton::kHighlights: {  // a coloured band along the scale
            const QPointF pivot = dial(QRectF(2, 6, 28, 22), false);
            QPen band(red, 3.5);
            // A flat cap makes the band end square at its two angles.
            band.setCapStyle(Qt::FlatCap);
            p.setPen(band);
            const double r = 13;
            // The band has r 13, 3 units inside the dial arc at 16. drawArc takes sixteenths of a
            // degree, so it spans 60 to 90 degrees, just right of the top.
            p.drawArc(QRectF(pivot.x() - r, pivot.y() - r, 2 * r, 2 * r), 60 * 16, 30 * 16);
            break;
        }
        case RowButton::kPreview: {  // a face with its pointer
            const QPointF pivot = dial(QRectF(2, 6, 28, 22), true);
            p.setPen(QPen(red, 1.6));
            // The pointer runs from (16, 26) to (24, 13), about 15.3 long, inside the arc's radius
            // of 16.
            p.drawLine(pivot, QPointF(pivot.x() + 8, pivot.y() - 13));
            break;
        }
        case RowButton::kPrint: {  // a printer
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 3, 14, 10));
            p.setBrush(QColor(190, 190, 190));
            p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 19, 14, 10));
            break;
        }
        case RowButton::kWrite: {  // a page of figures
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7, 3, 18, 26));
            // Draws five rules, at y 8, 12, 16, 20 and 24.
            for (int y = 8; y <= 24; y += 4) p.drawLine(QPointF(10, y), QPointF(22, y));
            break;
        }
        case RowButton::kAbout: {  // an "i" in a circle
            p.setBrush(blue);
            // With no pen, the white dot and stem get no ink outline.
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(16, 16), 12, 12);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(16, 9.5), 2, 2);
            p.drawRect(QRectF(14.4, 13, 3.2, 11));
            break;
        }
        case RowButton::kExit: {  // a door with an arrow out
            p.setBrush(QColor(170, 120, 70));
            p.drawRect(QRectF(5, 3, 13, 26));
            p.setPen(QPen(red, 2.2));
            p.drawLine(QPointF(14, 16), QPointF(29, 16));
            p.drawLine(QPointF(24, 11), QPointF(29, 16));
            p.drawLine(QPointF(24, 21), QPointF(29, 16));
            break;
        }
    }
    return picture;
}

// Each pair maps a button to a field through a pointer-to-member. A button left out of the list
// keeps its field at nullptr.
void RowButtonNames::TakeRowButtons(const CommandRow& row) {
    for (auto [button, name] : {std::pair{RowButton::kOpen, &RowButtonNames::cmdOpen},
                                {RowButton::kSave, &RowButtonNames::cmdSave},
                                {RowButton::kPlate, &RowButtonNames::cmdPlate},
                                {RowButton::kScales, &RowButtonNames::cmdScales},
                                {RowButton::kText, &RowButtonNames::cmdText},
                                {RowButton::kGraphic, &RowButtonNames::cmdGraphic},
                                {RowButton::kHighlights, &RowButtonNames::cmdHighlights},
                                {RowButton::kPreview, &RowButtonNames::cmdPreview},
                                {RowButton::kPrint, &RowButtonNames::cmdPrint},
                                {RowButton::kWrite, &RowButtonNames::cmdWrite},
                                {RowButton::kAbout, &RowButtonNames::cmdAbout},
                                {RowButton::kExit, &RowButtonNames::cmdExit}}) {
        // Button returns what the constructor stored, so this must run after the row is made.
        this->*name = row.Button(button);
    }
}

}  // namespace tavix
