/*
 * The dB set-up screen's widgets and handlers. The constructor lays out the boxes, two Yes/No
 * option pairs, the buttons and the table rows in the 12000 by 9000 layout, and wires each button
 * to its handler. fields_ holds the screen's state: ReadFields copies the widgets into it and
 * ShowFields copies it back. GenerateDecibelTable reads the widgets, has the core generator write
 * the working scale's table, and shows the view it returns in the rows. Form_Load takes the backup
 * before anything writes the design. Accept marks the scale and returns, and Ignore returns
 * through the undo.
 */
#include "special/frm_setup_db.h"

#include "shell/app.h"

namespace tavix {

namespace {

// This is the background of the row frames the option pairs sit on. The rows themselves get no
// fill (.back = {} below).
constexpr std::int32_t kRowBack = Rgb(240, 255, 255);  // &HFFFFF0

}  // namespace

frmSetupdB::frmSetupdB(App& app)
    : SetupScreen(app, QStringLiteral("frmSetupdB"), QStringLiteral("Tavix - dB setup")) {
    // The heading stands above the table's headings, clear of them.
    Label2 =
        AddHeading("Label2", "dB scale entry", {400, 20, 5000, 400}, QStringLiteral("Arial Black"));
    lblWorking = AddWorkingLabel({400, 800, 2250, 300});

    // A default-constructed DecibelFields gives each box its first text. The constructor's later
    // ShowFields writes the same defaults, held in fields_.
    const DecibelFields defaults;
    // Every number box stands at left 400, 900 wide and 300 high; only the name, the entry and the
    // top differ.
    auto box = [&](TextBox*& target, const char* name, const NumberEntry& entry, float top) {
        target = Add<TextBox>(name, QString::fromStdString(entry.text), {400, top, 900, 300});
    };
    lblFullScaledB = Add<Label>("lblFullScaledB", "Full-scale dB value:", {400, 1250, 2250, 250});
    box(txtFullScaledB, "txtFullScaledB", defaults.fullScale, 1500);
    lblNrOfTicmarks = Add<Label>("lblNrOfTicmarks", "Number of ticmarks:", {400, 1900, 2250, 250});
    box(txtNrOfTicmarks, "txtNrOfTicmarks", defaults.count, 2150);

    lblUnlabelledAtBottom = Add<Label>(
        "lblUnlabelledAtBottom", "Unlabelled ticmark at zero deflection?", {400, 2550, 2250, 450});
    lblUnlabelledAtBottom->setWordWrap(true);
    // Each Yes/No pair sits in its own borderless white frame, and the buttons' places are
    // measured from the frame's corner ({60, 20} and {820, 20}).
    fraUnlabelledAtBottom = Add<Frame>("fraUnlabelledAtBottom", "", {400, 3000, 1600, 300},
                                       {.back = kSetupWhite, .border = false});
    optUnlabelledAtBottomYes = Add<OptionButton>(fraUnlabelledAtBottom, "optUnlabelledAtBottomYes",
                                                 "Yes", {60, 20, 700, 260});
    optUnlabelledAtBottomNo = Add<OptionButton>(fraUnlabelledAtBottom, "optUnlabelledAtBottomNo",
                                                "No", {820, 20, 700, 260});
    lblPrefixPlus = Add<Label>("lblPrefixPlus", "Prefix  '+'  to positive decibel labels?",
                               {400, 3400, 2250, 450});
    lblPrefixPlus->setWordWrap(true);
    fraPrefixPlus = Add<Frame>("fraPrefixPlus", "", {400, 3850, 1600, 300},
                               {.back = kSetupWhite, .border = false});
    optY = Add<OptionButton>(fraPrefixPlus, "optY", "Yes", {60, 20, 700, 260});
    optN = Add<OptionButton>(fraPrefixPlus, "optN", "No", {820, 20, 700, 260});

    lblLinearityExponent =
        Add<Label>("lblLinearityExponent", "Linearity exponent:", {400, 4300, 2250, 250});
    box(txtLinearityExponent, "txtLinearityExponent", defaults.exponent, 4550);
    lblFullscaleMultiplier =
        Add<Label>("lblFullscaleMultiplier", "Fullscale multiplier:", {400, 4950, 2250, 250});
    box(txtFullscaleMultiplier, "txtFullscaleMultiplier", defaults.multiplier, 5200);

    // The buttons keep their full width for their captions and stop short of
    // the table's row numbers at 2700, so they start left of the column.
    cmdEnter = Add<CommandButton>("cmdEnter", "Enter", {150, 5750, 2500, 300});
    cmdPreview = Add<CommandButton>("cmdPreview", "Preview", {150, 6150, 2500, 300});
    cmdAccept =
        Add<CommandButton>("cmdAccept", "Accept;  return to Scale Design", {150, 6900, 2500, 300});
    cmdIgnore =
        Add<CommandButton>("cmdIgnore", "Ignore; return to Scale Design", {150, 7450, 2500, 300});

    // The table: rows from 720, 300 apart, each heading beginning where its
    // column begins. The options stand on their frame's &HFFFFF0 without a
    // fill of their own (a filled option button takes the style's button
    // grey).
    AddColumnHeading(*this, SetupColumn::kTic, {2700, 380, 800, 300});
    AddColumnHeading(*this, SetupColumn::kDeflection, {3600, 380, 1000, 300});
    AddColumnHeading(*this, SetupColumn::kValue, {4700, 380, 800, 300});
    AddColumnHeading(*this, SetupColumn::kPrintLabel, {5500, 380, 1400, 300});
    AddColumnHeading(*this, SetupColumn::kPrintTic, {7200, 380, 1400, 300});
    AddColumnHeading(*this, SetupColumn::kMajorMinor, {8900, 380, 1400, 300});
    const QRectF yes{30, 10, 740, 260};
    const QRectF no{800, 10, 740, 260};
    // Rows start at top 720 and are 300 apart. The yes and no rectangles are measured from each
    // row's frame, and the Major/Minor pair is given wider buttons (840) for its captions.
    BuildRows(
        *this,
        {
            // The row numbers stay in view.
            {.column = SetupColumn::kTic, .place = {2700, 720, 880, 280}, .alwaysInView = true},
            {.column = SetupColumn::kDeflection, .place = {3600, 720, 1050, 280}},
            {.column = SetupColumn::kValue, .place = {4700, 720, 750, 280}},
            {SetupColumn::kPrintLabel, {5500, 720, 1600, 280}, yes, no},
            {SetupColumn::kPrintTic, {7200, 720, 1600, 280}, yes, no},
            {SetupColumn::kMajorMinor,
             {8900, 720, 1800, 280},
             {30, 10, 840, 260},
             {900, 10, 840, 260}},
        },
        300, {.back = {}, .frameBack = kRowBack});
    // Puts the default fields_ into the boxes, options and row choices before Form_Load loads the
    // scale.
    ShowFields();

    cmdEnter->SetClickHandler([this] { cmdEnter_Click(); });
    cmdPreview->SetClickHandler([this] { cmdPreview_Click(); });
    cmdAccept->SetClickHandler([this] { cmdAccept_Click(); });
    cmdIgnore->SetClickHandler([this] { cmdIgnore_Click(); });
}

void frmSetupdB::Form_Load() {
    // The backup comes first because GenerateDecibelTable below writes the design, and the
    // protocol needs the backup before the first change.
    TakeBackup();
    // A scale that is already tabulated opens on its own table: its count,
    // full scale, exponent, multiplier, each row's choices, and the bottom
    // ticmark and "+" choices it was made with.
    fields_ = LoadDecibelFields(app_.design(), WorkingScale());
    // ShowFields must come before GenerateDecibelTable, which starts with ReadFields. Without it
    // the loaded fields would be overwritten with the constructor's texts.
    ShowFields();
    GenerateDecibelTable();
}

void frmSetupdB::ReadFields() {
    fields_.fullScale.text = txtFullScaledB->Text();
    fields_.count.text = txtNrOfTicmarks->Text();
    fields_.exponent.text = txtLinearityExponent->Text();
    fields_.multiplier.text = txtFullscaleMultiplier->Text();
    fields_.bottomTicmark = optUnlabelledAtBottomYes->Value();
    fields_.plusPrefix = optY->Value();
    // Every row's choices are read, including rows beyond the present count.
    for (int t = 0; t < kRows; ++t) ReadChoices(t, fields_.rows[t]);
}

void frmSetupdB::ShowFields() {
    WriteQuietly(txtFullScaledB, fields_.fullScale.text);
    WriteQuietly(txtNrOfTicmarks, fields_.count.text);
    WriteQuietly(txtLinearityExponent, fields_.exponent.text);
    WriteQuietly(txtFullscaleMultiplier, fields_.multiplier.text);
    Choose(optUnlabelledAtBottomYes, optUnlabelledAtBottomNo, fields_.bottomTicmark);
    Choose(optY, optN, fields_.plusPrefix);
    for (int t = 0; t < kRows; ++t) ShowChoices(t, fields_.rows[t]);
}

void frmSetupdB::GenerateDecibelTable() {
    // The generator reads fields_ as the widgets hold it now, and the boxes written back below
    // come from fields_ as it stands after the call.
    ReadFields();
    const DecibelView view = tavix::GenerateDecibelTable(app_.design(), WorkingScale(), fields_);
    // The full-scale, count and multiplier boxes show the values used.
    WriteQuietly(txtFullScaledB, fields_.fullScale.text);
    WriteQuietly(txtNrOfTicmarks, fields_.count.text);
    WriteQuietly(txtFullscaleMultiplier, fields_.multiplier.text);
    // Every row is written and shown or hidden from its view, so rows past the new count are
    // hidden.
    for (int t = 0; t < kRows; ++t) {
        const DecibelRowView& row = view.rows[t];
        WriteQuietly(Tic[t], row.tic);
        WriteQuietly(Value[t], row.value);
        WriteQuietly(DeflectLabel[t], row.deflection);
        ShowRow(t, row.shown);
    }
}

void frmSetupdB::cmdEnter_Click() {
    // Enter only regenerates; the scale is marked only by Accept.
    GenerateDecibelTable();
}

void frmSetupdB::cmdPreview_Click() {
    // Generating first makes the preview draw the boxes' present values, not the last
    // generation's.
    GenerateDecibelTable();
    ShowSetupPreview();
}

void frmSetupdB::cmdAccept_Click() {
    // The table is the one of the last generation.
    MarkAndReturn();
}

void frmSetupdB::cmdIgnore_Click() {
    // Ignore brings the design back to the state saved by the backup that Form_Load took, undoing
    // every generation since.
    IgnoreAndReturn();
}

}  // namespace tavix
