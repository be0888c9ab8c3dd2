// The correction table screen: the design's movement correction as numbers,
// printed once when the screen opens. A table of 51 rows gives, for every 2 %
// of the current, the deflection the correction makes of it; a table of the
// six segments gives where each starts and stops and its slope. Modal over
// the correction entry screen; "Close" and the close box go back to it.
#pragma once

#include <memory>

#include "correction/core/correction_table.h"
#include "platform/controls.h"
#include "platform/screen.h"
#include "shell/drawing_view.h"

namespace tavix {

class App;

class frmCorrectionShow : public Screen {
    Q_OBJECT
  public:
    explicit frmCorrectionShow(App& app);
    ~frmCorrectionShow() override;

    // Builds the tables from the points (the slopes recomputed) and prints
    // them; when a segment has no slope, says so once.
    void Form_Load() override;

    // "Close".
    void cmdExit_Click();

    const CorrectionTable& Table() const { return table_; }

    Label* Label5 = nullptr;
    CommandButton* cmdExit = nullptr;

  private:
    App& app_;
    std::unique_ptr<DrawingView> view_;
    // Built once; a new window size prints the same table again.
    CorrectionTable table_;
};

}  // namespace tavix
