/*
 * Builds the arbitrary scale entry screen and moves its data between the row controls, fields_ and
 * the design. The constructor lays out the fixed controls and the row table and wires each
 * handler. Every path that stores works the same way: ReadFields copies the boxes and choices into
 * fields_, a core call (open, store, preview or accept) works on fields_ and the design and
 * returns a view, then the texts are written back quietly and rows 0..view.lastRow are shown.
 * Form_Load must run TakeBackup before anything is stored, so that Ignore can undo everything.
 */
#include "special/frm_special_scale.h"

#include "shell/app.h"

namespace tavix {

frmSpecialScale::frmSpecialScale(App& app)
    : SetupScreen(app, QStringLiteral("frmSpecialScale"),
                  QStringLiteral("Tavix - Setup special scale")) {
    // The heading stands on one line; the table stands right of it.
    Label2 = AddHeading("Label2", "Arbitrary scale entry", {400, 80, 3600, 450});
    Label2->setWordWrap(false);
    // The table's left offset: every column and column heading is placed at kTable plus its own x,
    // so the tic column starts at 1400 + 2667 = 4067.
    constexpr float kTable = 1400;
    lblWorking = AddWorkingLabel({400, 900, 2200, 300});
    lblNrOfTicmarks = Add<Label>("lblNrOfTicmarks", "Number of ticmarks:", {400, 1700, 2200, 200});
    txtNrOfTicmarks = Add<TextBox>("txtNrOfTicmarks", "", {400, 1900, 1000, 300});
    lblTicInstructions = Add<Label>("lblTicInstructions", "1 min,  30 max", {400, 2400, 2200, 250});
    lblFullScale = Add<Label>("lblFullScale",
                              "Full-scale deflection is 1.0; for a \"blank\" label, use a space.",
                              {400, 3400, 2200, 600});
    lblFullScale->setWordWrap(true);
    lblNoDeflectionData = Add<Label>("lblNoDeflectionData", "No deflection data",
                                     {400, 4600, 2200, 300}, {.fore = kRed});
    // Hidden until a Preview reports no deflection data; cmdPreview_Click sets it from each check.
    lblNoDeflectionData->hide();
    lblLinearity =
        Add<Label>("lblLinearity", "Movement linearity is not shown", {400, 5400, 2200, 450});
    lblLinearity->setWordWrap(true);
    cmdPreview = Add<CommandButton>("cmdPreview", "Preview", {400, 6500, 2500, 300});
    cmdAccept =
        Add<CommandButton>("cmdAccept", "Accept; return to Scale design", {400, 6900, 2500, 300});
    cmdIgnore =
        Add<CommandButton>("cmdIgnore", "Ignore;  return to Scales design", {400, 7450, 2500, 300});

    // The column headings, each beginning where its column begins, and the
    // rows, from 500, 270 apart.
    AddColumnHeading(*this, SetupColumn::kTic, {kTable + 2667, 200, 1000, 250});
    AddColumnHeading(*this, SetupColumn::kMajorMinor, {kTable + 3900, 200, 1400, 250});
    AddColumnHeading(*this, SetupColumn::kLabel, {kTable + 5500, 200, 1000, 250});
    AddColumnHeading(*this, SetupColumn::kDeflectionBox, {kTable + 7000, 200, 1200, 250});
    // With a pitch of 270, row t's controls stand at 500 + 270·t, so row 30 is at 8600. Maj and
    // Min sit at (40, 20) and (720, 20) inside each row's frame.
    BuildRows(*this,
              {{.column = SetupColumn::kTic, .place = {kTable + 2667, 500, 900, 240}},
               {SetupColumn::kMajorMinor,
                {kTable + 3900, 500, 1400, 240},
                {40, 20, 640, 200},
                {720, 20, 640, 200}},
               {.column = SetupColumn::kLabel, .place = {kTable + 5500, 500, 800, 240}},
               {.column = SetupColumn::kDeflectionBox, .place = {kTable + 7000, 500, 800, 240}}},
              270, {});
    for (int t = 0; t < kRows; ++t) {
        // Rows 25 to 30 start with neither choice, which stores as minor.
        if (t <= 24) Minor[t]->SetValue(true);
        // t is captured by value, so each label box checks and keeps only its own row's label.
        txtLabel[t]->SetChangeHandler([this, t] { txtLabel_Change(t); });
    }

    txtNrOfTicmarks->SetChangeHandler([this] { txtNrOfTicmarks_Change(); });
    cmdPreview->SetClickHandler([this] { cmdPreview_Click(); });
    cmdAccept->SetClickHandler([this] { cmdAccept_Click(); });
    cmdIgnore->SetClickHandler([this] { cmdIgnore_Click(); });
}

void frmSpecialScale::Form_Load() {
    // OpenArbitraryScale writes into the design, so the undo point has to be taken first for
    // Ignore to undo that too.
    TakeBackup();
    // The exponent becomes 1, a tabulated scale's rows are loaded (each
    // deflection standing for its stored value while the box is left alone)
    // and the visible rows are stored once.
    ArbitraryOpening opening = OpenArbitraryScale(app_.design(), WorkingScale());
    fields_ = std::move(opening.fields);
    for (int t = 0; t < kRows; ++t) {
        // Only Major is selected here; a row that is not major keeps whatever the constructor gave
        // it.
        if (fields_.rows[t].major) Major[t]->SetValue(true);
    }
    ShowFields();
    ShowRows(opening.view);
}

// Each core call sees only fields_, so this must run before it, or it would work on stale texts
// and choices.
void frmSpecialScale::ReadFields() {
    fields_.count.text = txtNrOfTicmarks->Text();
    for (int t = 0; t < kRows; ++t) {
        ArbitraryRow& row = fields_.rows[t];
        ReadChoices(t, row);
        row.label = txtLabel[t]->Text();
        row.deflection.text = txtDeflection[t]->Text();
    }
}

// Written quietly so that putting the core's texts back does not fire txtNrOfTicmarks_Change or
// txtLabel_Change and store again.
void frmSpecialScale::ShowFields() {
    WriteQuietly(txtNrOfTicmarks, fields_.count.text);
    for (int t = 0; t < kRows; ++t) {
        WriteQuietly(txtLabel[t], fields_.rows[t].label);
        WriteQuietly(txtDeflection[t], fields_.rows[t].deflection.text);
    }
}

void frmSpecialScale::ShowRows(const ArbitraryView& view) {
    for (int t = 0; t < kRows; ++t) {
        // For example, a lastRow of 9 shows rows 0..9 and clears and hides rows 10..30.
        const bool shown = t <= view.lastRow;
        WriteQuietly(Tic[t], shown ? view.tic[t] : std::string());
        ShowRow(t, shown);
    }
}

void frmSpecialScale::txtNrOfTicmarks_Change() {
    if (Quiet()) return;
    ReadFields();
    // The texts are not written back here, so the number box being typed in keeps exactly what was
    // typed.
    const ArbitraryView view = StoreArbitraryTable(app_.design(), WorkingScale(), fields_);
    ShowRows(view);
}

void frmSpecialScale::txtLabel_Change(int t) {
    if (Quiet()) return;
    // fields_.rows[t].label changes only when the text is kept; a refused text is replaced by the
    // last kept one.
    CheckLabelBox(txtLabel[t], fields_.rows[t].label);
}

void frmSpecialScale::TellAll(const ArbitraryCheck& check) {
    for (const std::string& message : check.messages) Tell(message);
}

void frmSpecialScale::cmdPreview_Click() {
    ReadFields();
    const ArbitraryCheck check = PreviewArbitraryTable(app_.design(), WorkingScale(), fields_);
    ShowFields();
    ShowRows(check.view);
    lblNoDeflectionData->setVisible(check.noDeflectionData);
    TellAll(check);
    // The preview opens only when the check asks for it, and never on a screen that has already
    // been unloaded.
    if (check.openPreview && !IsUnloaded()) ShowSetupPreview();
}

void frmSpecialScale::cmdAccept_Click() {
    ReadFields();
    // Brings the deflections into 0..1, marks the scale and stores the rows.
    const ArbitraryCheck check = AcceptArbitraryTable(app_.design(), WorkingScale(), fields_);
    ShowFields();
    ShowRows(check.view);
    TellAll(check);
    // ReturnToScales rather than MarkAndReturn, because AcceptArbitraryTable already marks the
    // scale; the screen goes back whatever messages were shown.
    ReturnToScales();
}

void frmSpecialScale::cmdIgnore_Click() {
    IgnoreAndReturn();
}

}  // namespace tavix
