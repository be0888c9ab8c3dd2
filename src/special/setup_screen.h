// What the six special-scale set-up screens share: the working scale, the
// undo point taken when the screen opens (with "Backup.DAT" written beside
// it), Accept, Ignore and the close box, the way back to the scale design
// screen, the modal set-up preview, and the look of their controls.
//
// The protocol:
//  - opening (TakeBackup, first thing in Form_Load): the undo point is a copy
//    of the whole design in memory; "Backup.DAT" is still written, and when
//    that fails the writer's message is shown and the screen opens all the
//    same (Ignore restores the copy either way);
//  - Accept: the screen's own step (marking the scale), then back;
//  - Ignore, and the close box: the copy is put back, then back;
//  - back: the scale design screen is shown afresh and this screen unloads.
//
// Boxes the program writes back after a set-up step are written with
// WriteQuietly, which runs none of this screen's change handlers: each
// handler starts with `if (Quiet()) return;`.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

#include "model/design.h"
#include "model/design_file.h"
#include "platform/controls.h"
#include "platform/screen.h"
#include "platform/screen_palette.h"

namespace tavix {

class App;

// The colours and fonts of the set-up screens.
inline constexpr std::int32_t kSetupBackground = kScreenBackground;
inline constexpr std::int32_t kSetupButtonColor = kToolButtonColor;
inline constexpr std::int32_t kSetupHeadingColor = kBlue;
inline constexpr std::int32_t kSetupWhite = kWhite;

class SetupScreen : public Screen {
    Q_OBJECT
  public:
    // The scale the screen works on (AppState.WorkingScale).
    int WorkingScale() const;
    // The copy of the design taken when the screen opened.
    const UndoPoint& Undo() const { return undo_; }

  protected:
    // Names the screen, gives it its caption, background and the set-up
    // screens' default look (Arial bold at 0.0008 times the screen height,
    // buttons in &HFFFF80), and makes the close box act as Ignore.
    SetupScreen(App& app, const QString& name, const QString& caption);

    // The heading (16 points, blue) and the "Working with scale # n" label.
    Label* AddHeading(const QString& name, const QString& text, const QRectF& place,
                      const QString& family = QStringLiteral("Arial"));
    Label* AddWorkingLabel(const QRectF& place);

    // The undo point and "Backup.DAT", with the writer's message on a failure.
    void TakeBackup();
    // Marks the working scale tabulated (MarkSpecialScale) and goes back.
    void MarkAndReturn();
    // Puts the copy taken at opening back and goes back.
    void IgnoreAndReturn();
    // Shows the scale design screen afresh and unloads this one.
    void ReturnToScales();
    // Shows the set-up preview of the working scale modally; `after` runs
    // once it has closed.
    void ShowSetupPreview(std::function<void()> after = [] {});
    // A plain message box with the program's name as its title.
    void Tell(const std::string& text);

    // Writes a box's (or a label's) text as the program, running none of this
    // screen's change handlers.
    void WriteQuietly(TextControl* box, const std::string& text);
    bool Quiet() const { return quiet_ > 0; }

    // The change of a label box: a text the design file could not keep is
    // refused with a message and the box gets `accepted` back; otherwise the
    // text becomes `accepted`. True when the text was kept.
    bool CheckLabelBox(TextBox* box, std::string& accepted);

    App& app_;

  private:
    UndoPoint undo_;
    int quiet_ = 0;
};

}  // namespace tavix
