#include "special/frm_setup_log.h"

#include "shell/app.h"

namespace tavix {

frmSetupLog::frmSetupLog(App& app)
    : SetupScreen(app, QStringLiteral("frmSetupLog"), QStringLiteral("Tavix - Log scale setup")) {
    // The heading takes two lines beside the list's row numbers.
    // The heading stands on one line, over the column headings' left end.
    Label2 = AddHeading("Label2", "Log scale entry", {400, 80, 4000, 420});
    Label2->setWordWrap(false);
    lblWorking = AddWorkingLabel({400, 950, 2300, 300});
    lblBegin = Add<Label>("lblBegin", "Starting number:", {400, 1600, 2200, 250});
    txtBegin = Add<TextBox>("txtBegin", QString::fromStdString(fields_.start.text),
                            {400, 1850, 1200, 300});
    lblEnd = Add<Label>("lblEnd", "Ending number:", {400, 2400, 2200, 250});
    txtEnd =
        Add<TextBox>("txtEnd", QString::fromStdString(fields_.end.text), {400, 2650, 1200, 300});
    cmdSeeData = Add<CommandButton>("cmdSeeData", "See data", {400, 3300, 2000, 300});
    cmdPreview = Add<CommandButton>("cmdPreview", "Preview", {400, 6300, 2000, 300});
    cmdAccept =
        Add<CommandButton>("cmdAccept", "Accept; return to Scale Design", {400, 6900, 2300, 300});
    cmdIgnore =
        Add<CommandButton>("cmdIgnore", "Ignore; return to Scale Design", {400, 7450, 2300, 300});

    // Each heading begins where its column of rows (LayoutLogRows) begins.
    AddColumnHeading(*this, SetupColumn::kTic, {2800, 500, 800, 300});
    AddColumnHeading(*this, SetupColumn::kDeflection, {3600, 500, 900, 300});
    AddColumnHeading(*this, SetupColumn::kValue, {4500, 500, 1000, 300});
    AddColumnHeading(*this, SetupColumn::kPrintLabel, {5500, 500, 1200, 300});
    AddColumnHeading(*this, SetupColumn::kPrintTic, {7200, 500, 1000, 300});
    AddColumnHeading(*this, SetupColumn::kMajorMinor, {8900, 500, 1000, 300});

    // Every row is placed by LayoutLogRows; all are hidden until "See data".
    BuildRows(*this,
              {{SetupColumn::kTic},
               {SetupColumn::kDeflection},
               {SetupColumn::kValue},
               {SetupColumn::kPrintLabel},
               {SetupColumn::kPrintTic},
               {SetupColumn::kMajorMinor}},
              0, {});
    for (int i = 0; i < kRows; ++i) ShowChoices(i, fields_.rows[static_cast<std::size_t>(i)]);
    LayoutLogRows(-1);

    cmdSeeData->SetClickHandler([this] { cmdSeeData_Click(); });
    cmdPreview->SetClickHandler([this] { cmdPreview_Click(); });
    cmdAccept->SetClickHandler([this] { cmdAccept_Click(); });
    cmdIgnore->SetClickHandler([this] { cmdIgnore_Click(); });
}

void frmSetupLog::Form_Load() {
    // The exponent and the stored table stay as they are. A tabulated scale
    // opens on its table, listed with its rows' choices; any other scale
    // opens with the list hidden until "See data".
    TakeBackup();
    const LogOpening opening = OpenLogScale(app_.design(), WorkingScale());
    fields_ = opening.fields;
    WriteQuietly(txtBegin, fields_.start.text);
    WriteQuietly(txtEnd, fields_.end.text);
    for (int i = 0; i < kRows; ++i) ShowChoices(i, fields_.rows[static_cast<std::size_t>(i)]);
    ShowRows(opening.lastRow, opening.rows);
    LayoutLogRows(opening.lastRow);
}

void frmSetupLog::ShowRows(int lastRow, const std::array<LogRowView, kRows>& rows) {
    for (int t = 0; t <= lastRow && t < kRows; ++t) {
        const LogRowView& row = rows[static_cast<std::size_t>(t)];
        WriteQuietly(Tic[t], row.tic);
        WriteQuietly(DeflectLabel[t], row.deflection);
        WriteQuietly(Value[t], row.value);
    }
}

void frmSetupLog::ReadFields() {
    fields_.start.text = txtBegin->Text();
    fields_.end.text = txtEnd->Text();
    for (int i = 0; i < kRows; ++i) ReadChoices(i, fields_.rows[static_cast<std::size_t>(i)]);
}

void frmSetupLog::GenerateLogTable() {
    ReadFields();
    // Writes the table and marks the scale; a range that needs too many
    // rows leaves the table, its last row index and the mark as they were.
    const LogGeneration generation = SeeLogData(app_.design(), WorkingScale(), fields_);
    if (!generation.generated) {
        Tell(generation.message);
        return;
    }
    ShowRows(generation.lastRow, generation.rows);
    // Rows 0 and N become major; no other choice changes.
    for (int t = 0; t <= generation.lastRow && t < kRows; ++t) {
        if (fields_.rows[static_cast<std::size_t>(t)].major) Major[t]->SetValue(true);
    }
    LayoutLogRows(generation.lastRow);
}

void frmSetupLog::LayoutLogRows(int lastRow) {
    const LogLayout layout = tavix::LayoutLogRows(lastRow);
    for (int i = 0; i < kRows; ++i) {
        const LogRowPlaces& row = layout.rows[static_cast<std::size_t>(i)];
        Place(Tic[i], LayoutRect(row.tic));
        Place(DeflectLabel[i], LayoutRect(row.deflection));
        Place(Value[i], LayoutRect(row.value));
        Place(fraPrintLabel[i], LayoutRect(row.printLabel));
        Place(fraTics[i], LayoutRect(row.printTic));
        Place(fraMajorMinor[i], LayoutRect(row.majorMinor));
        // As high as their row, room for the descent of "Maj" included; the
        // frame holds them to its own height in pixels.
        const float h = row.majorMinor.height;
        Place(PrintLabelYes[i], {0, 0, 750, h});
        Place(PrintLabelNo[i], {800, 0, 750, h});
        Place(PrintTicYes[i], {0, 0, 750, h});
        Place(PrintTicNo[i], {800, 0, 750, h});
        Place(Major[i], {0, 0, 900, h});
        Place(Minor[i], {950, 0, 900, h});
        ShowRow(i, row.shown);
    }
}

void frmSetupLog::cmdSeeData_Click() {
    GenerateLogTable();
}

void frmSetupLog::cmdPreview_Click() {
    ReadFields();
    // Marks the scale and copies the rows' choices into its table.
    StoreLogChoices(app_.design(), WorkingScale(), fields_);
    ShowSetupPreview();
}

void frmSetupLog::cmdAccept_Click() {
    ReadFields();
    StoreLogChoices(app_.design(), WorkingScale(), fields_);
    ReturnToScales();
}

void frmSetupLog::cmdIgnore_Click() {
    IgnoreAndReturn();
}

}  // namespace tavix
