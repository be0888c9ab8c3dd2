// The preview screen: the whole design as the finished meter face, with the
// grid, pointer and circle overlays and the aspect-ratio entry; the hub of the
// command row, and the only screen that prints the face.
#pragma once

#include <cstdint>

#include "model/design.h"
#include "platform/controls.h"
#include "platform/limited_entry.h"
#include "render/renderer.h"
#include "shell/design_screen.h"

namespace tavix {

class App;
class Surface;
class SurfaceWidget;

class frmPreview : public DesignScreen {
    Q_OBJECT
  public:
    explicit frmPreview(App& app);
    ~frmPreview() override;

    // The opening routine: runs each time the screen is shown.
    void Form_Load() override;

    // The command row's Print: the print dialog, then the true-size printout.
    void cmdPrint_Click();
    // Opens the write screen over this one.
    void cmdWrite_Click();

    // The overlay toggles.
    void cmdGrid_Click();
    void cmdPointer_Click();
    void cmdCircle_Click();

    // The aspect-ratio entry, a limited entry (platform/limited_entry.h)
    // read rounded to hundredths and held to 0.5..1.15. The visible box's
    // change handler follows each keystroke with the face; the value stored
    // is written back when the entry is finished (Enter, or leaving the box)
    // and, through the spinner's hidden box, whenever the program writes the
    // box.
    void txtAspect_Change();
    void txtAspect_EntryFinished();
    void txtAspectUpDown_Change();

    // Clears the surface and draws the whole face with the overlays that are on.
    void DrawDesign();

    // The command row is cmdOpen to cmdExit (RowButtonNames), with Print
    // and Write; the overlay buttons:
    CommandButton* cmdGrid = nullptr;
    CommandButton* cmdPointer = nullptr;
    CommandButton* cmdCircle = nullptr;
    Label* lblAspect = nullptr;
    UpDown* UpDown1 = nullptr;
    TextBox* txtAspect = nullptr;
    TextBox* txtAspectUpDown = nullptr;
    SurfaceWidget* picFace = nullptr;

    // The screen's own copy of the texts, taken when it opens.
    const TextWorkingCopy& PreviewTextCopy() { return Texts(); }

  private:
    // Toggles one overlay flag; `draw` draws that overlay over the face.
    void Toggle(std::int16_t& flag, void (*draw)(Surface&, RenderContext&));

    LimitedEntry aspect_;
};

}  // namespace tavix
