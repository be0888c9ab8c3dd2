// The arbitrary scale entry: the working scale's table typed row by row, up
// to 31 rows (0..30), each with a major or minor ticmark, a label and a
// deflection between 0 and 1. A tabulated scale opens on its own table.
// The visible rows go into the design at opening, whenever the number of
// ticmarks changes, and on Preview and Accept; typing in a row stores
// nothing by itself (a label the design file could not keep is refused at
// once, though).
#pragma once

#include "platform/controls.h"
#include "special/core/arbitrary.h"
#include "special/setup_screen.h"
#include "special/setup_table.h"

namespace tavix {

class frmSpecialScale : public SetupScreen, public SetupRows<kArbitraryLastRow + 1> {
    Q_OBJECT
  public:
    explicit frmSpecialScale(App& app);

    void Form_Load() override;

    // The number-of-ticmarks box changed: rows 0..N are shown and stored.
    void txtNrOfTicmarks_Change();
    void cmdPreview_Click();
    void cmdAccept_Click();
    void cmdIgnore_Click();

    static constexpr int kRows = kArbitraryLastRow + 1;

    Label* Label2 = nullptr;
    Label* lblWorking = nullptr;
    Label* lblNrOfTicmarks = nullptr;
    TextBox* txtNrOfTicmarks = nullptr;
    Label* lblTicInstructions = nullptr;
    Label* lblFullScale = nullptr;
    Label* lblNoDeflectionData = nullptr;
    Label* lblLinearity = nullptr;
    CommandButton* cmdPreview = nullptr;
    CommandButton* cmdAccept = nullptr;
    CommandButton* cmdIgnore = nullptr;

    // The rows 0 to 30 (SetupRows): Tic, the major choice, txtLabel and
    // txtDeflection.

  private:
    // The boxes and options into fields_, and the texts back.
    void ReadFields();
    void ShowFields();
    // Rows 0..N shown with their numbers, the others hidden.
    void ShowRows(const ArbitraryView& view);
    // A label box changed: a text the design file could not keep is refused.
    void txtLabel_Change(int t);
    // One message box per deflection that had to be brought into 0..1.
    void TellAll(const ArbitraryCheck& check);

    ArbitraryFields fields_;
};

}  // namespace tavix
