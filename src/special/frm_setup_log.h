// The log set-up screen: a logarithmic scale between a starting and an
// ending number, a ticmark at 1, 1.5, 2, 3 ... 9 times each power of ten in
// the range. "See data" writes the table into the design and lists it (at
// most 33 rows); each row's print and major choices are made in place and
// go into the table on Preview and Accept. Reopened on a tabulated scale it
// lists that table with its rows' choices, so that Accept keeps it as it is.
#pragma once

#include <array>

#include "platform/controls.h"
#include "special/core/log_scale.h"
#include "special/setup_screen.h"
#include "special/setup_table.h"

namespace tavix {

class frmSetupLog : public SetupScreen, public SetupRows<kLogLastListRow + 1> {
    Q_OBJECT
  public:
    explicit frmSetupLog(App& app);

    void Form_Load() override;

    // Reads the two numbers, generates the table into the design and fills
    // the rows; a range that needs too many rows is refused with a message
    // and changes nothing.
    void GenerateLogTable();
    // Lays out and shows rows 0..N of the table, and hides the others.
    void LayoutLogRows(int lastRow);

    void cmdSeeData_Click();
    void cmdPreview_Click();
    void cmdAccept_Click();
    void cmdIgnore_Click();

    static constexpr int kRows = kLogLastListRow + 1;

    Label* Label2 = nullptr;
    Label* lblWorking = nullptr;
    Label* lblBegin = nullptr;
    TextBox* txtBegin = nullptr;
    Label* lblEnd = nullptr;
    TextBox* txtEnd = nullptr;
    CommandButton* cmdSeeData = nullptr;
    CommandButton* cmdPreview = nullptr;
    CommandButton* cmdAccept = nullptr;
    CommandButton* cmdIgnore = nullptr;

    // The list, rows 0 to 33 (SetupRows): Tic, DeflectLabel, Value and the
    // print label, print tic and major choices.

  private:
    // The two boxes and the rows' choices into fields_.
    void ReadFields();
    // The captions of rows 0..lastRow.
    void ShowRows(int lastRow, const std::array<LogRowView, kRows>& rows);

    LogFields fields_;
};

}  // namespace tavix
