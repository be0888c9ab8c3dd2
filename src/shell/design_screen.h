// The base of the design screens (plate, scales, text, graphic, highlights,
// preview) and of the mirror set-up over them. What their openings share is
// declared once, in a DesignScreenSpec, and made by the base, in this order,
// before the screen's own controls:
//
//  - the screen's name, background and font;
//  - what it draws under its controls: the meter face with the screen's
//    profile (FaceView), or a drawing of its own (DrawingView: the plate's
//    sample);
//  - the command row (RowSettings) under the names of RowButtonNames; the
//    base sets the caption again after a save;
//  - the looks its controls start from (DesignLooks);
//  - the heading: the title in blue above the fields.
//
//     frmText::frmText(App& app)
//         : DesignScreen(app, {.name = "frmText",
//                              .title = "Text entry",
//                              .font = ScreenFont::Sh(0.0008f, kArial, true),
//                              .face = TextScreenProfile(),
//                              .row = RowSettings{.own = RowButton::kText, ...}}) {
//         txtText = Add<TextBox>("txtText", "", {7700, 2145, 2500, 360});  // its own controls
//     }
//
// The opening (Form_Load) starts with the base's steps: CaptionFromPath, or
// on a screen that shows the face beside its fields OpenFace, which sets
// the caption and takes the design into the face's copies; then the screen
// stores and draws its values before the user sees them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/design.h"
#include "platform/screen.h"
#include "platform/screen_palette.h"
#include "render/renderer.h"
#include "shell/command_row.h"

namespace tavix {

class App;
class DrawingView;
class FaceView;
class Label;

// The window caption of a design screen: "Tavix - " and the title, then
// " - " and the design path when there is one.
std::string DesignScreenCaption(const std::string& title, const std::string& designPath);

// Where the screens that show the face beside their fields centre it.
inline constexpr float kDesignFaceCenterX = 3400;
inline constexpr float kDesignFaceCenterY = 4400;

// The looks a design screen's controls start from (Screen::SetLook): the
// screen's own and those of four kinds; an empty look adds nothing.
struct DesignLooks {
    Look screen = {.font = ScreenFont::Sh(0.0008f, kArial, true)};
    Look label = {.fore = kBlack};
    Look textBox = {.font = ScreenFont::Sh(0.0008f, kArial), .align = Qt::AlignCenter};
    Look commandButton = {.back = kToolButtonColor};
};

// What a design screen declares of its opening; the fields are written in
// this order.
struct DesignScreenSpec {
    const char* name = "";   // the object name, "frmText"
    const char* title = "";  // of the caption and the heading, "Text entry"
    std::int32_t background = kScreenBackground;
    ScreenFont font = ScreenFont::Sh(0.0008f, kArial);
    // The meter face under the controls, drawn with this profile; none: a
    // drawing of the screen's own.
    std::optional<RenderProfile> face = {};
    // None on a screen without a command row (the mirror set-up).
    std::optional<RowSettings> row = {};
    DesignLooks looks = {};
    bool heading = true;
};

class DesignScreen : public Screen, public RowButtonNames {
    Q_OBJECT
  public:
    ~DesignScreen() override;

    // The command row (a screen that has one).
    CommandRow& Row() { return *row_; }
    // How many times the face, or the screen's drawing, was drawn since the
    // screen opened.
    int Drawings() const;
    // The face's own copies of the texts and of the render state (a screen
    // that shows the face).
    TextWorkingCopy& Texts();
    ScreenRenderState& RenderState();

    Label* lblHeading = nullptr;

  protected:
    DesignScreen(App& app, DesignScreenSpec spec);

    // Sets the window caption by the rule above, from DesignPath.
    void CaptionFromPath();
    // The first steps of the opening of a screen that shows the face beside
    // its fields: the caption; the face's copies of the design's texts and
    // of its font size and label spacing; the face centre and the degrees
    // per radian.
    void OpenFace();

    FaceView& Face() { return *face_; }
    DrawingView& Drawing() { return *drawing_; }

    App& app_;

  private:
    std::string title_;
    std::unique_ptr<FaceView> face_;
    std::unique_ptr<DrawingView> drawing_;
    std::unique_ptr<CommandRow> row_;
};

}  // namespace tavix
