/*
 * Runs the graphic entry screen, which places a picture on the plate by its width, height, left
 * offset and bottom offset. Each of these four boxes is paired with a hidden, read-only relay box
 * that its UpDown spinner writes. Typing in a box copies the value into the relay and redraws the
 * face, while a spinner step runs the relay's text through the field's entry rule, stores the
 * result in the design and writes it back to the box. The flag following_ stops the relay from
 * writing back while it is only following what is typed. The browse and remove buttons set or
 * clear the picture file and then rewrite the boxes from the design.
 */
#include "screens/decor/frm_graphic.h"

#include <optional>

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

// The face used by the screen's text boxes and, in bold, by the label that shows the picture's
// file name.
const QString kSansSerif = QStringLiteral("Microsoft Sans Serif");
// The limits of the width and height entries, which the size rule holds them to; the place entries
// have no limits.
constexpr float kMinSize = 2;
constexpr float kMaxSize = 180;

}  // namespace

frmGraphic::frmGraphic(App& app)
    : DesignScreen(app, {.name = "frmGraphic",
                         .title = "Graphic entry",
                         .face = GraphicScreenProfile(),
                         .row = RowSettings{.own = RowButton::kGraphic,
                                            .hidden = {RowButton::kPrint, RowButton::kWrite},
                                            .close = CloseRule::kSaveLastSessionAndEnd},
                         .looks = {.textBox = {.font = ScreenFont::Sh(0.0008f, kSansSerif),
                                               .align = Qt::AlignCenter}}}) {
    // A relay box is never shown and takes no typing: only its spinner
    // writes it.
    auto relay = [&](const char* name, float top) {
        auto* box = Add<TextBox>(name, "", {8000, top, 495, 300},
                                 {.font = ScreenFont::Sh(0.0008f, kArial),
                                  .fore = kWhite,
                                  .back = kScreenBackground,
                                  .border = false});
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->hide();
        return box;
    };
    auto spinner = [&](const char* name, float top, TextBox* buddy, int high) {
        // The spinner sits at x 7200, just right of its 495-wide box at x 6700; its buddy is the
        // relay, not the visible box.
        auto* updown = Add<UpDown>(name, "", {7200, top, 300, 300});
        // Each spinner's upper bound is set on its own call: 260, 190, 270 and 230 for width,
        // height, left and bottom.
        updown->SetRange(0, high);
        updown->SetIncrement(1);
        updown->SetBuddy(buddy);
        return updown;
    };

    lblGraphicWidth = Add<Label>("lblGraphicWidth", "Graphic width:", {6700, 1870, 3300, 300});
    txtGraphicWidth = Add<TextBox>("txtGraphicWidth", "", {6700, 2145, 495, 300});
    txtGraphicWidthUpDown = relay("txtGraphicWidthUpDown", 2145);
    UpDown1 = spinner("UpDown1", 2145, txtGraphicWidthUpDown, 260);

    lblGraphicHeight = Add<Label>("lblGraphicHeight", "Graphic height:", {6700, 2670, 3300, 300});
    txtGraphicHeight = Add<TextBox>("txtGraphicHeight", "", {6700, 2945, 495, 300});
    txtGraphicHeightUpDown = relay("txtGraphicHeightUpDown", 2945);
    UpDown2 = spinner("UpDown2", 2945, txtGraphicHeightUpDown, 190);

    lblLeftToGraphic = Add<Label>("lblLeftToGraphic", "Left to graphic:", {6700, 3470, 3300, 300});
    txtLeftToImage = Add<TextBox>("txtLeftToImage", "", {6700, 3745, 495, 300});
    txtLeftToImageUpDown = relay("txtLeftToImageUpDown", 3745);
    UpDown3 = spinner("UpDown3", 3745, txtLeftToImageUpDown, 270);

    lblBottomToGraphic =
        Add<Label>("lblBottomToGraphic", "Bottom to graphic top:", {6700, 4270, 3300, 300});
    txtBottomToImage = Add<TextBox>("txtBottomToImage", "", {6700, 4545, 495, 300});
    txtBottomToImageUpDown = relay("txtBottomToImageUpDown", 4545);
    UpDown4 = spinner("UpDown4", 4545, txtBottomToImageUpDown, 230);

    cmdGetGraphic =
        Add<CommandButton>("cmdGetGraphic", "Browse to get graphic", {6700, 5500, 1900, 300},
                           {.tip = QStringLiteral("Get a graphic to place on the plate")});
    lblGraphicName = Add<Label>("lblGraphicName", "", {6700, 5860, 5300, 495},
                                {.font = ScreenFont::Sh(0.0008f, kSansSerif, true)});
    cmdRemoveGraphic =
        Add<CommandButton>("cmdRemoveGraphic", "Remove graphic", {6700, 6500, 1900, 300});

    // Handlers are attached only after every control exists, since each handler touches a box, its
    // relay and the face.
    txtGraphicWidth->SetChangeHandler([this] { txtGraphicWidth_Change(); });
    txtGraphicWidthUpDown->SetChangeHandler([this] { txtGraphicWidthUpDown_Change(); });
    txtGraphicHeight->SetChangeHandler([this] { txtGraphicHeight_Change(); });
    txtGraphicHeightUpDown->SetChangeHandler([this] { txtGraphicHeightUpDown_Change(); });
    txtLeftToImage->SetChangeHandler([this] { txtLeftToImage_Change(); });
    txtLeftToImageUpDown->SetChangeHandler([this] { txtLeftToImageUpDown_Change(); });
    txtBottomToImage->SetChangeHandler([this] { txtBottomToImage_Change(); });
    txtBottomToImageUpDown->SetChangeHandler([this] { txtBottomToImageUpDown_Change(); });
    // Without a text the limits are passed back through the relays; a
    // finished entry shows the value stored.
    const EntryRule size{.low = EntryLimit{kMinSize},
                         .high = EntryLimit{kMaxSize},
                         .read = ReadPlainEntry,
                         .finished = FinishedShows::kStoredValue};
    const EntryRule place{.read = ReadPlainEntry, .finished = FinishedShows::kStoredValue};
    // Each Field pairs a LimitedEntry with its relay; the getter calls app_.design() again on each
    // use rather than holding one reference.
    width_ = {LimitedEntry(txtGraphicWidth, size,
                           [this]() -> float& { return app_.design().graphic.GraphicWidth; }),
              txtGraphicWidthUpDown};
    height_ = {LimitedEntry(txtGraphicHeight, size,
                            [this]() -> float& { return app_.design().graphic.GraphicHeight; }),
               txtGraphicHeightUpDown};
    left_ = {LimitedEntry(txtLeftToImage, place,
                          [this]() -> float& { return app_.design().graphic.LeftToGraphic; }),
             txtLeftToImageUpDown};
    bottom_ = {LimitedEntry(txtBottomToImage, place,
                            [this]() -> float& { return app_.design().graphic.BottomToGraphic; }),
               txtBottomToImageUpDown};
    cmdGetGraphic->SetClickHandler([this] { cmdGetGraphic_Click(); });
    cmdRemoveGraphic->SetClickHandler([this] { cmdRemoveGraphic_Click(); });
}

frmGraphic::~frmGraphic() = default;

// ---------------------------------------------------------------- opening

void frmGraphic::Form_Load() {
    OpenFace();
    Design& design = app_.design();
    // A design with no texts is raised to one on opening.
    if (design.NumberOfTexts == 0) design.NumberOfTexts = 1;

    const GraphicSpec& graphic = design.graphic;
    // The file name is shown only when drawing is on and a name is present; otherwise
    // kNoGraphicText is shown.
    const bool shown = graphic.DrawGraphic == kYes && !graphic.GraphicFilename.empty();
    lblGraphicName->SetText(shown ? graphic.GraphicFilename : std::string(kNoGraphicText));

    // The boxes start empty: each write runs its handler, which draws.
    WriteBoxes();
    // Writing a relay after its box runs RelayChanged, which puts the stored value through the
    // entry's rule, stores the result and rewrites the box.
    txtGraphicWidthUpDown->SetText(NumberFieldText(graphic.GraphicWidth));
    txtGraphicHeightUpDown->SetText(NumberFieldText(graphic.GraphicHeight));
    txtLeftToImageUpDown->SetText(NumberFieldText(graphic.LeftToGraphic));
    txtBottomToImageUpDown->SetText(NumberFieldText(graphic.BottomToGraphic));
}

void frmGraphic::WriteBoxes() {
    const GraphicSpec& graphic = app_.design().graphic;
    // Each value is read before its box is written: a write stores what it shows.
    const float left = graphic.LeftToGraphic;
    const float bottom = graphic.BottomToGraphic;
    const float width = graphic.GraphicWidth;
    const float height = graphic.GraphicHeight;
    txtLeftToImage->SetText(NumberFieldText(left));
    txtBottomToImage->SetText(NumberFieldText(bottom));
    txtGraphicWidth->SetText(NumberFieldText(width));
    txtGraphicHeight->SetText(NumberFieldText(height));
}

void frmGraphic::DrawDesign() {
    Face().Redraw();
}

// ---------------------------------------------------------------- boxes and relays

void frmGraphic::BoxChanged(const Field& field) {
    // Both branches write the same text to the relay; they differ only in whether following_ is
    // set while they do it.
    const std::string shown = NumberFieldText(field.entry.Store());
    if (field.entry.Box()->ChangedByProgram()) {
        // The relay passes a limited value back into this box.
        field.relay->SetText(shown);
    } else {
        // The relay follows what is typed, so that the spinner steps from it;
        // a limited value is shown when the entry is finished.
        const bool was = following_;
        // With following_ set, RelayChanged returns at once, so the typed text stays in the box
        // untouched; the previous flag is put back rather than cleared, in case these calls nest.
        following_ = true;
        field.relay->SetText(shown);
        following_ = was;
    }
    // Every box change redraws, whether it comes from typing, a relay or WriteBoxes.
    DrawDesign();
}

void frmGraphic::RelayChanged(const Field& field) {
    // The relay is only following the box, so there is nothing to store or write back.
    if (following_) return;
    float& value = field.entry.Value();
    // Hold reads the relay's text against the current value, and the result is written into the
    // design field through the reference.
    value = field.entry.Rule().Hold(field.relay->Text(), value).value;
    const std::string shown = NumberFieldText(value);
    // Writing the box runs BoxChanged, which redraws the face.
    field.entry.Box()->SetText(shown);
    // A step beyond a limit comes back to it, so the next step starts there.
    if (field.relay->Text() != shown) field.relay->SetText(shown);
}

// Each box and relay handler only routes to the shared handler with its field.
void frmGraphic::txtGraphicWidth_Change() {
    BoxChanged(width_);
}
void frmGraphic::txtGraphicWidthUpDown_Change() {
    RelayChanged(width_);
}
void frmGraphic::txtGraphicHeight_Change() {
    BoxChanged(height_);
}
void frmGraphic::txtGraphicHeightUpDown_Change() {
    RelayChanged(height_);
}
void frmGraphic::txtLeftToImage_Change() {
    BoxChanged(left_);
}
void frmGraphic::txtLeftToImageUpDown_Change() {
    RelayChanged(left_);
}
void frmGraphic::txtBottomToImage_Change() {
    BoxChanged(bottom_);
}
void frmGraphic::txtBottomToImageUpDown_Change() {
    RelayChanged(bottom_);
}

// ---------------------------------------------------------------- picture

void frmGraphic::cmdGetGraphic_Click() {
    // The dialog opens at the last name chosen on this screen.
    const std::optional<std::string> chosen =
        app_.dialogs().OpenFile({"Get graphic", kGraphicFilter, pictureDialogName_, false});
    // Cancel changes nothing: the picture keeps its file, place and size.
    if (!chosen || chosen->empty()) return;
    // Kept so that the next browse starts from this file.
    pictureDialogName_ = *chosen;
    GraphicSpec& graphic = app_.design().graphic;
    // Stored as chosen: on this system another letter case names another file.
    graphic.GraphicFilename = *chosen;
    lblGraphicName->SetText(*chosen);
    // Choosing a file always turns drawing on, even if the picture had been switched off.
    graphic.DrawGraphic = kYes;
    // A picture chosen again is tried again.
    app_.pictureFailures().Clear();
    // The boxes are rewritten from the design, whose place and size the new file leaves as they
    // were.
    WriteBoxes();
    DrawDesign();
}

void frmGraphic::cmdRemoveGraphic_Click() {
    GraphicSpec& graphic = app_.design().graphic;
    graphic.GraphicFilename.clear();
    // The label is left blank here, unlike the kNoGraphicText that opening shows.
    lblGraphicName->SetText("");
    graphic.DrawGraphic = kNo;
    graphic.LeftToGraphic = 0;
    graphic.BottomToGraphic = 0;
    // The reset size of 20 x 20 lies within the kMinSize to kMaxSize limits.
    graphic.GraphicWidth = 20;
    graphic.GraphicHeight = 20;
    // The boxes show what the design now holds.
    WriteBoxes();
    DrawDesign();
}

}  // namespace tavix
