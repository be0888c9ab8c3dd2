#include "special/frm_special_scale.h"

#include "shell/app.h"

namespace tavix {

frmSpecialScale::frmSpecialScale(App& app)
    : SetupScreen(app, QStringLiteral("frmSpecialScale"),
                  QStringLiteral("Tavix - Setup special scale")) {
    // The heading stands on one line; the table stands right of it.
    Label2 = AddHeading("Label2", "Arbitrary scale entry", {400, 80, 3600, 450});
    Label2->setWordWrap(false);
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
                                     {400, 4600, 2200, 300}, {.fore = Rgb(255, 0, 0)});
    lblNoDeflectionData->hide();
    lblLinearity =
        Add<Label>("lblLinearity", "Movement linearity is not shown", {400, 5400, 2200, 450});
    lblLinearity->setWordWrap(true);
    cmdPreview = Add<CommandButton>("cmdPreview", "Preview", {400, 6500, 2500, 300});
    cmdAccept =
        Add<CommandButton>("cmdAccept", "Accept; return to Scale design", {400, 6900, 2500, 300});
    cmdIgnore =
        Add<CommandButton>("cmdIgnore", "Ignore;  return to Scales design", {400, 7450, 2500, 300});

    // The column headings and the rows.
    const Look heading{.align = Qt::AlignLeft | Qt::AlignVCenter};
    Add<Label>("lblTic", "Tic#:", {kTable + 2800, 200, 1000, 250}, heading);
    Add<Label>("lblMajorMinor", "Major/minor?", {kTable + 4000, 200, 1400, 250}, heading);
    Add<Label>("lblLabel", "Label:", {kTable + 5500, 200, 1000, 250}, heading);
    Add<Label>("lblDeflection", "Deflection:", {kTable + 7000, 200, 1200, 250}, heading);
    const QString arial = QStringLiteral("Arial");
    const Look ticLook{.font = ScreenFont::Sh(0.0008f, arial, true),
                       .back = kSetupWhite,
                       .align = Qt::AlignLeft | Qt::AlignVCenter};
    const Look optionLook{.font = ScreenFont::Sh(0.0008f, arial, true), .back = kSetupWhite};
    const Look boxLook{.font = ScreenFont::Sh(0.0008f, arial, false)};
    for (int t = 0; t < kRows; ++t) {
        const float top = 270.0f * static_cast<float>(t) + 500.0f;
        Tic[t] = Add<Label>(Indexed("Tic", t), "", {kTable + 2667, top, 900, 240}, ticLook);
        fraMajorMinor[t] =
            Add<Frame>(Indexed("fraMajorMinor", t), "", {kTable + 3900, top, 1400, 240},
                       {.back = kSetupWhite, .border = false});
        Major[t] = Add<OptionButton>(fraMajorMinor[t], Indexed("Major", t), "Maj",
                                     {40, 20, 640, 200}, optionLook);
        Minor[t] = Add<OptionButton>(fraMajorMinor[t], Indexed("Minor", t), "Min",
                                     {720, 20, 640, 200}, optionLook);
        // Rows 25 to 30 start with neither choice, which stores as minor.
        if (t <= 24) Minor[t]->SetValue(true);
        txtLabel[t] =
            Add<TextBox>(Indexed("txtLabel", t), "", {kTable + 5500, top, 800, 240}, boxLook);
        txtDeflection[t] =
            Add<TextBox>(Indexed("txtDeflection", t), "", {kTable + 7000, top, 800, 240}, boxLook);
        txtLabel[t]->SetChangeHandler([this, t] { txtLabel_Change(t); });
    }

    txtNrOfTicmarks->SetChangeHandler([this] { txtNrOfTicmarks_Change(); });
    cmdPreview->SetClickHandler([this] { cmdPreview_Click(); });
    cmdAccept->SetClickHandler([this] { cmdAccept_Click(); });
    cmdIgnore->SetClickHandler([this] { cmdIgnore_Click(); });
}

void frmSpecialScale::Form_Load() {
    TakeBackup();
    // The exponent becomes 1, a tabulated scale's rows are loaded (each
    // deflection standing for its stored value while the box is left alone)
    // and the visible rows are stored once.
    ArbitraryOpening opening = OpenArbitraryScale(app_.design(), WorkingScale());
    fields_ = std::move(opening.fields);
    for (int t = 0; t < kRows; ++t) {
        if (fields_.rows[t].major) Major[t]->SetValue(true);
    }
    ShowFields();
    ShowRows(opening.view);
}

void frmSpecialScale::ReadFields() {
    fields_.count.text = txtNrOfTicmarks->Text();
    for (int t = 0; t < kRows; ++t) {
        ArbitraryRow& row = fields_.rows[t];
        row.major = Major[t]->Value();
        row.label = txtLabel[t]->Text();
        row.deflection.text = txtDeflection[t]->Text();
    }
}

void frmSpecialScale::ShowFields() {
    WriteQuietly(txtNrOfTicmarks, fields_.count.text);
    for (int t = 0; t < kRows; ++t) {
        WriteQuietly(txtLabel[t], fields_.rows[t].label);
        WriteQuietly(txtDeflection[t], fields_.rows[t].deflection.text);
    }
}

void frmSpecialScale::ShowRows(const ArbitraryView& view) {
    for (int t = 0; t < kRows; ++t) {
        const bool shown = t <= view.lastRow;
        fraMajorMinor[t]->setVisible(shown);
        txtLabel[t]->setVisible(shown);
        txtDeflection[t]->setVisible(shown);
        WriteQuietly(Tic[t], shown ? view.tic[t] : std::string());
        Tic[t]->setVisible(shown);
    }
}

void frmSpecialScale::txtNrOfTicmarks_Change() {
    if (Quiet()) return;
    ReadFields();
    const ArbitraryView view = StoreArbitraryTable(app_.design(), WorkingScale(), fields_);
    ShowRows(view);
}

void frmSpecialScale::txtLabel_Change(int t) {
    if (Quiet()) return;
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
    if (check.openPreview && !IsUnloaded()) ShowSetupPreview();
}

void frmSpecialScale::cmdAccept_Click() {
    ReadFields();
    // Brings the deflections into 0..1, marks the scale and stores the rows.
    const ArbitraryCheck check = AcceptArbitraryTable(app_.design(), WorkingScale(), fields_);
    ShowFields();
    ShowRows(check.view);
    TellAll(check);
    ReturnToScales();
}

void frmSpecialScale::cmdIgnore_Click() {
    IgnoreAndReturn();
}

}  // namespace tavix
