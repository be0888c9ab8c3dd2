// The command row of the design screens (plate, scales, text, graphic,
// highlights, preview): twelve buttons along the top edge that open and save
// design files, change to another design screen, print, write, and show the
// About and Exit boxes. One component for every screen: the buttons come
// from one table (RowButtons: name, caption, place); what a button does is
// the row's own action (Open, Save, the moves, About, Exit), the screen's
// handler where it gives one, or nothing, disabled, where neither exists
// (Print and Write on a screen that does not print). The moves reach the
// other screens through their targets (screen_targets.h).
//
// A design screen declares its row in the DesignScreenSpec it hands its base,
// DesignScreen (design_screen.h), which derives from RowButtonNames beside
// Screen: the base makes the row before the screen's own controls, gives
// its buttons the names cmdOpen to cmdExit, and sets `afterSave` to set the
// caption again after a save:
//
//     : DesignScreen(app, {.name = "frmScales", ...,
//                          .row = RowSettings{
//                              // highlighted, does nothing:
//                              .own = RowButton::kScales,
//                              // laid out, not shown:
//                              .hidden = {RowButton::kPrint, RowButton::kWrite},
//                          }}) {
//
// and extends it with the other fields of RowSettings:
//  - `handlers`: the screen's own action for a button (the preview's Print
//    and Write, the scale screen's Preview behind the blank screen); it
//    replaces the row's action, and enables the button;
//  - `beforeAction`: runs before the action of every button but the
//    screen's own, with the button pressed (the text screen commits its
//    texts here, except before Open);
//  - `openKeepsCurrentScale`: Open leaves CurrentScale as it was (the text
//    screen); elsewhere a design opened makes scale 1 current;
//  - `close`: what the window's close box does, and `beforeClose`, what the
//    screen does first when the user closes the window (the text screen
//    commits its texts, so that the last session holds them).
//
// Open and Save. The row owns the screen's file dialog memory: the name the
// dialog was last used with on this screen (empty on a fresh screen), which
// the open dialog starts with; the save dialog starts with DesignPath.
// Cancel changes nothing and writes nothing. A design file that cannot be
// read is reported with its name, the line and the reason, and the design,
// DesignPath and the screen stay as they were; one that is read becomes the
// design, and the preview screen shows it, behind the blank screen. A name
// saved without an extension is given ".TVX" (asking before that file is
// replaced), so that the open dialogs list it. A save that fails is reported
// and leaves DesignPath as it was.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/design.h"
#include "platform/controls.h"
#include "shell/screen_targets.h"

namespace tavix {

class App;
class Screen;

enum class RowButton {
    kOpen,
    kSave,
    kPlate,
    kScales,
    kText,
    kGraphic,
    kHighlights,
    kPreview,
    kPrint,
    kWrite,
    kAbout,
    kExit,
};
inline constexpr int kRowButtonCount = 12;

// One button of the row as every screen lays it out.
struct RowButtonSpec {
    RowButton button;
    const char* name;
    const char* caption;
    float left;
    float width;
};

// The row, left to right: top 0, 600 high, in the screen's 12000 x 9000 layout.
const std::array<RowButtonSpec, kRowButtonCount>& RowButtons();

// The background of the row's buttons, and of the screen's own button.
inline constexpr std::int32_t kRowButtonColor = 0xFFFFC0;  // RGB(192, 255, 255)
inline constexpr std::int32_t kOwnButtonColor = kCyan;

// What the window's close box does.
enum class CloseRule {
    // The last session is written, then the program ends; when it cannot be
    // written the writer's message is shown and the user chooses between
    // ending without it and keeping the window open
    // (App::WriteLastSessionForExit).
    kSaveLastSessionAndEnd,
    // The program ends at once, nothing saved.
    kEndAtOnce,
};

// What a screen declares of its row; the fields are written in this order.
struct RowSettings {
    RowButton own = RowButton::kPreview;
    std::vector<RowButton> hidden = {};
    std::vector<std::pair<RowButton, std::function<void()>>> handlers = {};
    std::function<void(RowButton)> beforeAction = {};
    // Runs after a design was saved (DesignPath is the file written).
    std::function<void()> afterSave = {};
    bool openKeepsCurrentScale = false;
    CloseRule close = CloseRule::kSaveLastSessionAndEnd;
    // Runs when the user closes the window, before the close rule.
    std::function<void()> beforeClose = {};
};

class CommandRow {
  public:
    // Adds the twelve buttons to the screen and sets its close-box rule.
    CommandRow(Screen& screen, App& app, RowSettings settings);
    CommandRow(const CommandRow&) = delete;
    CommandRow& operator=(const CommandRow&) = delete;

    CommandButton* Button(RowButton button) const { return buttons_[Index(button)]; }

    // The row's own actions, as the buttons run them (without beforeAction).
    void Open();
    void Save();
    // Shows the target screen, then unloads this one.
    void MoveTo(ScreenTarget target);
    // The same behind the blank screen: the blank screen is shown, this
    // screen unloaded, the target shown, and the blank screen unloaded.
    void MoveBehindBlank(ScreenTarget target);
    void About();
    void Exit();

    // The name the screen's file dialog was last used with.
    const std::string& DialogFileName() const { return dialogFileName_; }

  private:
    static std::size_t Index(RowButton button) { return static_cast<std::size_t>(button); }
    // The action of a button, empty when it has none.
    std::function<void()> ActionOf(RowButton button);
    void Pressed(RowButton button);
    bool CloseBox();

    Screen& screen_;
    App& app_;
    RowSettings settings_;
    std::array<CommandButton*, kRowButtonCount> buttons_{};
    std::array<std::function<void()>, kRowButtonCount> actions_{};
    std::string dialogFileName_;
};

// The small picture of a row button (our own drawing), `side` pixels square.
QPixmap RowPicture(RowButton button, int side);

// The row's buttons under the names the design screens give them, for a
// screen to derive from beside Screen. A button a screen hides is there all
// the same.
struct RowButtonNames {
    CommandButton* cmdOpen = nullptr;
    CommandButton* cmdSave = nullptr;
    CommandButton* cmdPlate = nullptr;
    CommandButton* cmdScales = nullptr;
    CommandButton* cmdText = nullptr;
    CommandButton* cmdGraphic = nullptr;
    CommandButton* cmdHighlights = nullptr;
    CommandButton* cmdPreview = nullptr;
    CommandButton* cmdPrint = nullptr;
    CommandButton* cmdWrite = nullptr;
    CommandButton* cmdAbout = nullptr;
    CommandButton* cmdExit = nullptr;

    // Names the buttons of `row`, once it is made.
    void TakeRowButtons(const CommandRow& row);
};

}  // namespace tavix
