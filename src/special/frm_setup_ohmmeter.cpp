/*
 * Drives the ohmmeter set-up screen as a shell over an OhmmeterScreen state. Each event copies the
 * controls into screen_, calls a function of the ohmmeter core, and writes the state back through
 * ShowState. ReadList and ReadEntries run before every step that can change the list, so row
 * choices and box texts reach the core before it rewrites the rows. The box and label change
 * handlers do nothing while Quiet() holds. Form_Load takes the backup and opens the scale; Preview
 * and Accept store the list into the design.
 */
#include "special/frm_setup_ohmmeter.h"

#include "shell/app.h"

namespace tavix {

namespace {

// Background of the scale-type frame and its two options while the state asks for the type to be
// tinted; white otherwise.
constexpr std::int32_t kTypeTint = Rgb(238, 255, 255);  // &HFFFFEE

}  // namespace

frmSetupOhmmeter::frmSetupOhmmeter(App& app)
    : SetupScreen(app, QStringLiteral("frmSetupOhmmeter"),
                  QStringLiteral("Tavix - Setup ohmmeter")) {
    Label2 = AddHeading("Label2", "Ohmmeter entry", {400, 250, 3000, 450});
    lblWorking = AddWorkingLabel({400, 800, 3000, 300});

    fraScaleType =
        Add<Frame>("fraScaleType", "Scale type", {400, 1200, 2900, 900}, {.back = kSetupWhite});
    Option1 = Add<OptionButton>(fraScaleType, "Option1", "Zero ohms at full scale",
                                {120, 270, 2700, 260}, {.back = kSetupWhite});
    Option2 = Add<OptionButton>(fraScaleType, "Option2", "Zero at zero deflection",
                                {120, 570, 2700, 260}, {.back = kSetupWhite});

    lblEnterMidscale =
        Add<Label>("lblEnterMidscale", "Enter midscale resistance value:", {400, 2250, 3000, 250});
    txtEnterMidscale = Add<TextBox>("txtEnterMidscale", "", {400, 2500, 1200, 300});
    lblEnterResistance = Add<Label>("lblEnterResistance",
                                    "Enter resistance to get deflection:", {400, 2950, 3000, 250});
    txtEnterResistance = Add<TextBox>("txtEnterResistance", "", {400, 3200, 1200, 300});
    cmdComputeDeflection =
        Add<CommandButton>("cmdComputeDeflection", "Compute deflection", {400, 3650, 2000, 300});
    lblResultingDeflection = Add<Label>("lblResultingDeflection", "", {400, 4050, 3000, 250});
    cmdAddToList = Add<CommandButton>("cmdAddToList", "Add to list", {400, 4450, 1300, 300});
    cmdIgnoreEntry = Add<CommandButton>("cmdIgnoreEntry", "Ignore", {1800, 4450, 900, 300});
    cmdPreview = Add<CommandButton>("cmdPreview", "Preview", {400, 5050, 2000, 300});
    lblClickToRemoveItem = Add<Label>(
        "lblClickToRemoveItem", "To remove an item click on its Tic#.", {400, 5550, 3000, 250});
    lblRemoveLabel =
        Add<Label>("lblRemoveLabel", "Each label may be edited or removed", {400, 5850, 3000, 250});
    cmdAccept =
        Add<CommandButton>("cmdAccept", "Accept;  return to Scale Design", {400, 6900, 2400, 300});
    cmdIgnoreAndReturn = Add<CommandButton>("cmdIgnoreAndReturn", "Ignore; return to Scale Design",
                                            {400, 7450, 2300, 300});

    // The list: headings and rows are placed by LayoutOhmRows.
    lblTic = AddColumnHeading(*this, SetupColumn::kTic, {});
    lblDeflectionHeading =
        AddColumnHeading(*this, SetupColumn::kDeflection, {}, "lblDeflectionHeading");
    lblMajorMinor = AddColumnHeading(*this, SetupColumn::kMajorMinor, {});
    lblLabel = AddColumnHeading(*this, SetupColumn::kLabel, {});
    BuildRows(*this,
              {{SetupColumn::kTic},
               {.column = SetupColumn::kDeflection, .name = "lblDeflection"},
               {SetupColumn::kMajorMinor},
               {SetupColumn::kLabel}},
              0, {.font = ScreenFont::Sh(0.0008f, kArial, false)});
    // Every row starts with Minor chosen and hidden. Each handler captures its own index, so a
    // click on row 5's number calls Tic_Click(5). The extra row past the list's last row gets
    // handlers too.
    for (int i = 0; i < kRows; ++i) {
        Minor[i]->SetValue(true);
        ShowRow(i, false);
        Tic[i]->SetClickHandler([this, i] { Tic_Click(i); });
        txtLabel[i]->SetChangeHandler([this, i] { txtLabel_Change(i); });
    }

    Option1->SetClickHandler([this] { Option1_Click(); });
    Option2->SetClickHandler([this] { Option2_Click(); });
    txtEnterMidscale->SetChangeHandler([this] { txtEnterMidscale_Change(); });
    txtEnterResistance->SetChangeHandler([this] { txtEnterResistance_Change(); });
    cmdComputeDeflection->SetClickHandler([this] { cmdComputeDeflection_Click(); });
    cmdAddToList->SetClickHandler([this] { cmdAddToList_Click(); });
    cmdIgnoreEntry->SetClickHandler([this] { cmdIgnoreEntry_Click(); });
    cmdPreview->SetClickHandler([this] { cmdPreview_Click(); });
    cmdAccept->SetClickHandler([this] { cmdAccept_Click(); });
    cmdIgnoreAndReturn->SetClickHandler([this] { cmdIgnoreAndReturn_Click(); });
    // Shows the default state until Form_Load loads the scale.
    ShowState();
}

void frmSetupOhmmeter::Form_Load() {
    // The backup is taken first, before opening the scale changes its exponent and list.
    TakeBackup();
    // The exponent becomes 1 and the list holds the scale's stored rows,
    // whatever kind the scale is; each listed deflection stores back its
    // own stored value.
    screen_ = OpenOhmmeterScale(app_.design(), WorkingScale());
    ShowState();
}

void frmSetupOhmmeter::ReadList() {
    // Bounded by both the list's last row and the control count, so a list longer than the
    // controls never indexes a missing row; with a last row below 0 nothing is read.
    for (int i = 0; i <= screen_.LastListRow() && i < kRows; ++i) {
        ReadChoices(i, screen_.rows[static_cast<std::size_t>(i)]);
    }
}

void frmSetupOhmmeter::ReadEntries() {
    screen_.midscale.text = txtEnterMidscale->Text();
    screen_.resistance.text = txtEnterResistance->Text();
}

void frmSetupOhmmeter::ShowState() {
    WriteQuietly(txtEnterMidscale, screen_.midscale.text);
    WriteQuietly(txtEnterResistance, screen_.resistance.text);
    WriteQuietly(lblResultingDeflection, screen_.resultCaption);
    lblEnterResistance->setEnabled(screen_.resistanceEnabled);
    txtEnterResistance->setEnabled(screen_.resistanceEnabled);
    lblResultingDeflection->setEnabled(screen_.resistanceEnabled);
    cmdComputeDeflection->setEnabled(screen_.computeEnabled);
    cmdAddToList->setEnabled(screen_.addEnabled);
    cmdIgnoreEntry->setEnabled(screen_.addEnabled);
    cmdAccept->setEnabled(screen_.acceptEnabled);
    // The tint flag comes from the core; the frame and both options always change together.
    const std::int32_t back = screen_.typeTinted ? kTypeTint : kSetupWhite;
    Restyle(fraScaleType, {.back = back});
    Restyle(Option1, {.back = back});
    Restyle(Option2, {.back = back});
    for (int i = 0; i < kRows; ++i) {
        // Rows past the list keep their old captions here; LayoutOhmRows hides them.
        if (i > screen_.LastListRow()) continue;
        const OhmRow& row = screen_.rows[static_cast<std::size_t>(i)];
        Tic[i]->SetCaption(row.tic);
        WriteQuietly(DeflectLabel[i], row.deflection);
        ShowChoices(i, row);
        WriteQuietly(txtLabel[i], row.label);
    }
    // Layout comes last, so the rows just filled are the ones placed and shown.
    LayoutOhmRows();
}

void frmSetupOhmmeter::LayoutOhmRows() {
    // Qualified with tavix::, because the member of the same name would otherwise hide the free
    // function.
    const OhmLayout layout = tavix::LayoutOhmRows(screen_.LastListRow());
    const std::pair<Label*, const LayoutPlace*> headings[] = {
        {lblTic, &layout.ticHeading},
        {lblDeflectionHeading, &layout.deflectionHeading},
        {lblMajorMinor, &layout.majorMinorHeading},
        {lblLabel, &layout.labelHeading},
    };
    // The headings are placed and shown even when the list is empty.
    for (const auto& [label, place] : headings) {
        Place(label, LayoutRect(*place));
        label->show();
    }
    for (int i = 0; i < kRows; ++i) {
        // A row is shown only if the layout has a place for it and it lies in the list. With a
        // last row of 4, rows 0 to 4 are placed and shown and rows 5 to 30 hidden. Hidden rows are
        // not placed and keep their old positions.
        const bool shown = i < static_cast<int>(layout.rows.size()) && i <= screen_.LastListRow();
        if (shown) {
            const OhmRowPlaces& row = layout.rows[static_cast<std::size_t>(i)];
            Place(Tic[i], LayoutRect(row.tic));
            Place(DeflectLabel[i], LayoutRect(row.deflection));
            Place(fraMajorMinor[i], LayoutRect(row.frame));
            Place(Major[i], LayoutRect(row.major));
            Place(Minor[i], LayoutRect(row.minor));
            Place(txtLabel[i], LayoutRect(row.label));
        }
        ShowRow(i, shown);
    }
}

void frmSetupOhmmeter::Answer(const std::optional<std::string>& message) {
    ShowState();
    if (message) Tell(*message);
}

void frmSetupOhmmeter::Option1_Click() {
    ChooseOhmScaleType(screen_, OhmScaleType::kZeroOhmsAtFullScale);
    ShowState();
}

void frmSetupOhmmeter::Option2_Click() {
    ChooseOhmScaleType(screen_, OhmScaleType::kZeroAtZeroDeflection);
    ShowState();
}

// The midscale text goes into the state at each change, and OhmMidscaleChanged updates from it the
// flags that ShowState turns into enabling.
void frmSetupOhmmeter::txtEnterMidscale_Change() {
    if (Quiet()) return;
    screen_.midscale.text = txtEnterMidscale->Text();
    OhmMidscaleChanged(screen_);
    ShowState();
}

void frmSetupOhmmeter::txtEnterResistance_Change() {
    if (Quiet()) return;
    screen_.resistance.text = txtEnterResistance->Text();
    OhmResistanceChanged(screen_);
    ShowState();
}

void frmSetupOhmmeter::cmdComputeDeflection_Click() {
    ReadList();
    ReadEntries();
    // A step with nothing to report returns an empty optional, and Answer then only refreshes the
    // controls.
    Answer(ComputeOhmDeflection(screen_));
}

void frmSetupOhmmeter::cmdAddToList_Click() {
    ReadList();
    ReadEntries();
    Answer(AddOhmRow(screen_));
}

void frmSetupOhmmeter::cmdIgnoreEntry_Click() {
    ReadList();
    ReadEntries();
    // IgnoreOhmEntry returns no message, so the controls are refreshed directly.
    IgnoreOhmEntry(screen_);
    ShowState();
}

void frmSetupOhmmeter::Tic_Click(int k) {
    // The rows' choices and the boxes are read first, so they are in the state before row k leaves
    // it.
    ReadList();
    ReadEntries();
    Answer(DeleteOhmRow(screen_, k));
}

void frmSetupOhmmeter::txtLabel_Change(int i) {
    // Changes on rows past the list's last row are ignored; a listed row's box goes to
    // CheckLabelBox with that row's stored label.
    if (Quiet() || i > screen_.LastListRow()) return;
    CheckLabelBox(txtLabel[i], screen_.rows[static_cast<std::size_t>(i)].label);
}

void frmSetupOhmmeter::cmdPreview_Click() {
    ReadList();
    ReadEntries();
    // The list goes into the design before the preview opens, since the preview draws the table as
    // the design holds it.
    StoreOhmList(app_.design(), WorkingScale(), screen_);
    ShowState();
    ShowSetupPreview();
}

void frmSetupOhmmeter::cmdAccept_Click() {
    ReadList();
    ReadEntries();
    // Marks the scale tabulated and writes the list into its table.
    StoreOhmList(app_.design(), WorkingScale(), screen_);
    ReturnToScales();
}

void frmSetupOhmmeter::cmdIgnoreAndReturn_Click() {
    IgnoreAndReturn();
}

}  // namespace tavix
