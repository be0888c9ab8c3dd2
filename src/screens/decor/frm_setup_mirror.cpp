/*
 * The mirror setup screen: the user says whether the plate has a mirror and sets its top's height
 * above the plate bottom, its start and stop in percent of deflection, and its thickness, each box
 * storing into the design's mirror band through its limited entry and the face being redrawn.
 * Form_Load first writes an undo backup, then fills in missing values, holds them and writes them
 * into the boxes. The option buttons run OptionRule, which rewrites every box from the design.
 * Ceiling and thickness are stepped through hidden boxes whose spinners write 1 or -1 from "0";
 * the step is applied, held and the box set back to "0". Accept sets the flag and colour from the
 * chosen option, Ignore restores the backup, and both unload.
 */
#include "screens/decor/frm_setup_mirror.h"

#include <string>

#include "model/check.h"
#include "model/design.h"
#include "model/numbers.h"
#include "platform/dialogs.h"
#include "platform/screen_palette.h"
#include "render/profiles.h"
#include "screens/decor/core/decor_rules.h"
#include "shell/app.h"
#include "shell/face_view.h"

namespace tavix {

namespace {

// The hidden step boxes' text colour, on pale green.
constexpr std::int32_t kDarkGreen = Rgb(0, 128, 0);

// Handed to MirrorStep with each ceiling step; kThicknessFactor goes with each thickness step.
constexpr float kCeilingFactor = 1.01f;
constexpr float kThicknessFactor = 1.1f;

}  // namespace

frmSetupMirror::frmSetupMirror(App& app)
    : DesignScreen(app, {.name = "frmSetupMirror",
                         .title = "Mirror setup",
                         .font = ScreenFont::Sh(0.0008f, kArial, true),
                         .face = MirrorScreenProfile()}) {
    // Used only by the explanation label; the screen's own font passes a third argument that this
    // one leaves out.
    const ScreenFont regular = ScreenFont::Sh(0.0008f, kArial);

    fraMirror = Add<Frame>("fraMirror", "Mirror:", {6700, 1900, 2100, 600});
    optMirrorYes = Add<OptionButton>(fraMirror, "optMirrorYes", "Yes",
                                     {kLayoutWidth * 0.01f, kLayoutHeight * 0.03f,
                                      kLayoutWidth * 0.05f, kLayoutHeight * 0.025f});
    optMirrorNo = Add<OptionButton>(fraMirror, "optMirrorNo", "No",
                                    {kLayoutHeight * 0.08f, kLayoutHeight * 0.03f,
                                     kLayoutWidth * 0.05f, kLayoutHeight * 0.025f});
    // A new window has "Yes" chosen.
    optMirrorYes->SetValue(true);

    // The hidden step boxes hold "0" at rest; a spinner click writes 1 or -1.
    const Look stepBox{.fore = kDarkGreen, .back = kPaleGreen, .border = false};
    lblMirrorCeiling =
        Add<Label>("lblMirrorCeiling", "Bottom to mirror top, mm:", {6700, 2700, 2500, 300});
    txtMirrorCeiling = Add<TextBox>("txtMirrorCeiling", "0", {6700, 3000, 900, 300});
    txtMirrorCeilingUpDown =
        Add<TextBox>("txtMirrorCeilingUpDown", "0", {7800, 3000, 300, 300}, stepBox);
    txtMirrorCeilingUpDown->hide();
    UpDown1 = Add<UpDown>("UpDown1", "", {7600, 3000, 300, 300});
    // The step box is back at "0" after every step, so a click only ever takes it to 1 or -1 and
    // the range never binds.
    UpDown1->SetRange(-10, 10);
    UpDown1->SetBuddy(txtMirrorCeilingUpDown);

    lblMirrorStart = Add<Label>("lblMirrorStart", "Mirror start, %:", {6700, 3600, 1500, 300});
    txtMirrorStart = Add<TextBox>("txtMirrorStart", "0", {6700, 3900, 500, 300});
    UpDown2 = Add<UpDown>("UpDown2", "", {7200, 3900, 300, 300});
    // Start and stop have no relay: the spinner writes the visible box, within the same 0 to 100
    // as the percent rule.
    UpDown2->SetRange(0, 100);
    UpDown2->SetBuddy(txtMirrorStart);

    lblMirrorStop = Add<Label>("lblMirrorStop", "Mirror stop, %:", {6700, 4500, 1500, 300});
    txtMirrorStop = Add<TextBox>("txtMirrorStop", "100", {6700, 4800, 500, 300});
    UpDown3 = Add<UpDown>("UpDown3", "", {7200, 4800, 300, 300});
    UpDown3->SetRange(0, 100);
    UpDown3->SetBuddy(txtMirrorStop);

    lblMirrorThickness =
        Add<Label>("lblMirrorThickness", "Mirror thickness; mm:", {6700, 5400, 2500, 300});
    txtMirrorThickness = Add<TextBox>("txtMirrorThickness", "2", {6700, 5700, 900, 300});
    txtMirrorThicknessUpDown =
        Add<TextBox>("txtMirrorThicknessUpDown", "0", {7800, 5700, 300, 300}, stepBox);
    txtMirrorThicknessUpDown->hide();
    UpDown4 = Add<UpDown>("UpDown4", "", {7600, 5700, 300, 300});
    UpDown4->SetRange(-1, 1);
    UpDown4->SetBuddy(txtMirrorThicknessUpDown);

    for (UpDown* updown : {UpDown1, UpDown2, UpDown3, UpDown4}) updown->SetIncrement(1);

    cmdAccept = Add<CommandButton>("cmdAccept", "Accept; return", {6700, 6600, 1965, 300});
    cmdIgnoreAndReturn =
        Add<CommandButton>("cmdIgnoreAndReturn", "Ignore; return", {6700, 7000, 1965, 300});
    lblExplanation = Add<Label>(
        "lblExplanation",
        "This routine is intended to allow the designer to enter the dimensions of the "
        "cut-away porton of the plate when a mirror is involved.  Then the individual scales "
        "can be adjusted to match the mirror by going back to the Scale Design screen. ",
        {8700, 3500, 2300, 2000}, {.font = regular});

    optMirrorYes->SetClickHandler([this] { optMirrorYes_Click(); });
    optMirrorNo->SetClickHandler([this] { optMirrorNo_Click(); });
    txtMirrorCeiling->SetChangeHandler([this] { txtMirrorCeiling_Change(); });
    txtMirrorThickness->SetChangeHandler([this] { txtMirrorThickness_Change(); });
    txtMirrorStart->SetChangeHandler([this] { txtMirrorStart_Change(); });
    txtMirrorStop->SetChangeHandler([this] { txtMirrorStop_Change(); });
    // Shared by start and stop; a typed value outside 0 to 100 is held at the limit by the limited
    // entry.
    const EntryRule percent{.low = EntryLimit{0, "0"}, .high = EntryLimit{100, "100"}};
    start_ = LimitedEntry(txtMirrorStart, percent,
                          [this]() -> float& { return app_.design().mirror.MirrorStart; });
    stop_ = LimitedEntry(txtMirrorStop, percent,
                         [this]() -> float& { return app_.design().mirror.MirrorStop; });
    // The mirror's limits, which the design reader holds a file to as well
    // (MirrorCeilingLimits): between the bearing and the plate's top; with the
    // bearing above the top, at the top.
    ceiling_ = LimitedEntry(
        txtMirrorCeiling,
        [this] {
            // Given as a function, so the limits follow the plate as it stands each time the box
            // is finished, not as it was when the screen was built.
            const MirrorCeilingRange range = MirrorCeilingLimits(app_.design().plate);
            return EntryRule{.low = EntryLimit{range.lowest}, .high = EntryLimit{range.highest}};
        },
        [this]() -> float& { return app_.design().mirror.MirrorCeiling; });
    thickness_ =
        LimitedEntry(txtMirrorThickness,
                     {.low = EntryLimit{kThinnestMirror}, .high = EntryLimit{kThickestMirror}},
                     [this]() -> float& { return app_.design().mirror.MirrorThickness; });
    txtMirrorCeilingUpDown->SetChangeHandler([this] { txtMirrorCeilingUpDown_Change(); });
    txtMirrorThicknessUpDown->SetChangeHandler([this] { txtMirrorThicknessUpDown_Change(); });
    cmdAccept->SetClickHandler([this] { cmdAccept_Click(); });
    cmdIgnoreAndReturn->SetClickHandler([this] { cmdIgnoreAndReturn_Click(); });
}

frmSetupMirror::~frmSetupMirror() = default;

// ---------------------------------------------------------------- opening

void frmSetupMirror::Form_Load() {
    Design& design = app_.design();
    MirrorBand& mirror = design.mirror;
    const PlateSpec& plate = design.plate;
    CaptionFromPath();
    TakeStyleCopies(design, Face().RenderState());

    // The undo point: the design as it is before anything here changes it.
    const WriteResult backup = WriteBackup(design, undo_);
    // A failed backup is reported, and the screen opens regardless.
    if (!backup.ok) app_.dialogs().Message(WriteFailureText(backup));

    // A blank or empty flag counts as no mirror.
    if (Trimmed(mirror.Mirror).empty()) mirror.Mirror = kNo;
    if (mirror.Mirror == kYes) optMirrorYes->SetValue(true);
    if (mirror.Mirror == kNo) optMirrorNo->SetValue(true);  // runs the option rule

    // A zero ceiling starts 10 mm above the bearing, e.g. a bearing at 40 mm gives 50, then held
    // within the plate's limits; this runs after the option rule, so the boxes end with the held
    // values.
    if (mirror.MirrorCeiling == 0) mirror.MirrorCeiling = plate.BottomToBearing + 10;
    mirror.MirrorCeiling = HeldMirrorCeiling(mirror.MirrorCeiling, plate);
    txtMirrorCeiling->SetText(FormatEngineering(mirror.MirrorCeiling));

    mirror.MirrorThickness = HeldMirrorThickness(mirror.MirrorThickness);
    txtMirrorThickness->SetText(FormatEngineering(mirror.MirrorThickness));

    // Start is held to 0 to 99 before stop is checked, so stop is compared with the held start:
    // start 120 and stop 50 become 99 and 99.
    if (mirror.MirrorStart < 0) mirror.MirrorStart = 0;
    if (mirror.MirrorStart > 99) mirror.MirrorStart = 99;
    txtMirrorStart->SetText(FormatEngineering(mirror.MirrorStart));

    if (mirror.MirrorStop < mirror.MirrorStart) mirror.MirrorStop = mirror.MirrorStart;
    if (mirror.MirrorStop > 100) mirror.MirrorStop = 100;
    txtMirrorStop->SetText(FormatEngineering(mirror.MirrorStop));

    DrawDesign();
}

void frmSetupMirror::DrawDesign() {
    Face().Redraw(DrawPlateScalesAndMirror);
}

// ---------------------------------------------------------------- options

void frmSetupMirror::OptionRule(const std::string& flag) {
    MirrorBand& mirror = app_.design().mirror;
    mirror.Mirror = flag;
    // A stop of 0 is taken as the full 100%.
    if (mirror.MirrorStop == 0) mirror.MirrorStop = 100;
    // Each value is read before the boxes store into the design.
    const float start = mirror.MirrorStart;
    const float stop = mirror.MirrorStop;
    const float ceiling = mirror.MirrorCeiling;
    const float thickness = mirror.MirrorThickness;
    txtMirrorStart->SetText(NumberFieldText(start));
    txtMirrorStop->SetText(NumberFieldText(stop));
    txtMirrorCeiling->SetText(NumberFieldText(ceiling));
    txtMirrorThickness->SetText(NumberFieldText(thickness));
    DrawDesign();
}

void frmSetupMirror::optMirrorYes_Click() {
    OptionRule(kYes);
}

void frmSetupMirror::optMirrorNo_Click() {
    OptionRule(kNo);
}

// ---------------------------------------------------------------- entries

void frmSetupMirror::txtMirrorCeiling_Change() {
    const float ceiling = ceiling_.Store();
    // With the bearing above the plate's top edge no ceiling fits: no drawing.
    const PlateSpec& plate = app_.design().plate;
    // The value is still stored; only the redraw is skipped. With the bearing at 40 and the plate
    // 30 high, no ceiling passes both tests.
    if (ceiling >= plate.BottomToBearing && ceiling <= plate.PlateHeight) DrawDesign();
}

void frmSetupMirror::txtMirrorThickness_Change() {
    thickness_.Store();
    DrawDesign();
}

void frmSetupMirror::txtMirrorStart_Change() {
    start_.Store();
    DrawDesign();
}

void frmSetupMirror::txtMirrorStop_Change() {
    stop_.Store();
    DrawDesign();
}

// ---------------------------------------------------------------- steps

void frmSetupMirror::txtMirrorCeilingUpDown_Change() {
    // Both steps hold the value at once: the box's rule does not run when the
    // step leaves its text as it was.
    float& ceiling = app_.design().mirror.MirrorCeiling;
    // The step is taken from the value stored, not from the box's text, so any half-typed text in
    // the visible box is replaced by the stepped value.
    ceiling = HeldMirrorCeiling(MirrorStep(ceiling, txtMirrorCeilingUpDown->Text(), kCeilingFactor),
                                app_.design().plate);
    // Back at rest for the next click; the spinner steps from this "0".
    txtMirrorCeilingUpDown->SetText("0");
    // Writing the visible box runs its handler, which stores the already held value through
    // ceiling_ and draws.
    txtMirrorCeiling->SetText(NumberFieldText(ceiling));
}

void frmSetupMirror::txtMirrorThicknessUpDown_Change() {
    float& thickness = app_.design().mirror.MirrorThickness;
    thickness = HeldMirrorThickness(
        MirrorStep(thickness, txtMirrorThicknessUpDown->Text(), kThicknessFactor));
    txtMirrorThicknessUpDown->SetText("0");
    // As for the ceiling: the thickness box's handler stores the held value and redraws.
    txtMirrorThickness->SetText(NumberFieldText(thickness));
}

// ---------------------------------------------------------------- return

void frmSetupMirror::cmdAccept_Click() {
    Design& design = app_.design();
    MirrorBand& mirror = design.mirror;
    // The entered values are already in the design; Accept only fixes the flag and the colour.
    // With neither option set, both stay as they are.
    if (optMirrorYes->Value()) {
        // With a mirror its colour is scale 1's colour through ColorWithoutSign; without one it is
        // the plate background.
        mirror.MirrorColor = ColorWithoutSign(design.scales[1].ScaleColor);
        mirror.Mirror = kYes;
    } else if (optMirrorNo->Value()) {
        mirror.MirrorColor = design.plate.PlateBackground;
        mirror.Mirror = kNo;
    }
    Unload();
}

void frmSetupMirror::cmdIgnoreAndReturn_Click() {
    // Puts back the design written at opening, undoing every entry here as well as the defaults
    // and limits Form_Load applied.
    undo_.Restore(app_.design());
    Unload();
}

}  // namespace tavix
