#include "screens/decor/frm_graphic.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/design.h"
#include "model/numbers.h"
#include "platform/dialogs.h"
#include "platform/screen_palette.h"
#include "render/profiles.h"
#include "screens/decor/core/decor_rules.h"
#include "shell/app.h"

namespace tavix {

namespace {

const QString kSansSerif = QStringLiteral("Microsoft Sans Serif");
constexpr std::int32_t kWhite = Rgb(255, 255, 255);
constexpr std::int32_t kBlack = Rgb(0, 0, 0);
constexpr std::int32_t kBlue = Rgb(0, 0, 255);
constexpr float kMinSize = 2;
constexpr float kMaxSize = 180;

}  // namespace

frmGraphic::frmGraphic(App& app) : app_(app) {
    setObjectName(QStringLiteral("frmGraphic"));
    SetBackground(kScreenBackground);
    SetControlFont(this, ScreenFont::Sh(0.0008f, kArial));
    face_ = std::make_unique<FaceView>(*this, app_, GraphicScreenProfile());

    row_ = std::make_unique<CommandRow>(*this, app_,
                                        RowSettings{
                                            .own = RowButton::kGraphic,
                                            .hidden = {RowButton::kPrint, RowButton::kWrite},
                                            .afterSave = [this] { CaptionFromPath(); },
                                            .close = CloseRule::kSaveLastSessionAndEnd,
                                        });
    TakeRowButtons(*row_);

    const ScreenFont bold = ScreenFont::Sh(0.0008f, kArial, true);
    SetLook({.font = bold});
    SetLook<Label>({.fore = kBlack});
    SetLook<TextBox>({.font = ScreenFont::Sh(0.0008f, kSansSerif), .align = Qt::AlignCenter});
    SetLook<CommandButton>({.back = kToolButtonColor});

    lblHeading = Add<Label>(
        "lblHeading", "Graphic entry", {15, 900, 11900, 600},
        {.font = ScreenFont::Sh(0.002f, kArial, true), .fore = kBlue, .align = Qt::AlignCenter});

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
        auto* updown = Add<UpDown>(name, "", {7200, top, 300, 300});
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

    txtGraphicWidth->SetChangeHandler([this] { txtGraphicWidth_Change(); });
    txtGraphicWidthUpDown->SetChangeHandler([this] { txtGraphicWidthUpDown_Change(); });
    txtGraphicHeight->SetChangeHandler([this] { txtGraphicHeight_Change(); });
    txtGraphicHeightUpDown->SetChangeHandler([this] { txtGraphicHeightUpDown_Change(); });
    txtLeftToImage->SetChangeHandler([this] { txtLeftToImage_Change(); });
    txtLeftToImageUpDown->SetChangeHandler([this] { txtLeftToImageUpDown_Change(); });
    txtBottomToImage->SetChangeHandler([this] { txtBottomToImage_Change(); });
    txtBottomToImageUpDown->SetChangeHandler([this] { txtBottomToImageUpDown_Change(); });
    txtGraphicWidth->SetEntryFinishedHandler([this] { BoxEntryFinished(WidthField()); });
    txtGraphicHeight->SetEntryFinishedHandler([this] { BoxEntryFinished(HeightField()); });
    txtLeftToImage->SetEntryFinishedHandler([this] { BoxEntryFinished(LeftField()); });
    txtBottomToImage->SetEntryFinishedHandler([this] { BoxEntryFinished(BottomField()); });
    cmdGetGraphic->SetClickHandler([this] { cmdGetGraphic_Click(); });
    cmdRemoveGraphic->SetClickHandler([this] { cmdRemoveGraphic_Click(); });
}

frmGraphic::~frmGraphic() = default;

void frmGraphic::CaptionFromPath() {
    SetCaption(DesignScreenCaption("Graphic entry", app_.app().DesignPath));
}

frmGraphic::Field frmGraphic::WidthField() {
    return {txtGraphicWidth, txtGraphicWidthUpDown, &app_.design().graphic.GraphicWidth, true};
}
frmGraphic::Field frmGraphic::HeightField() {
    return {txtGraphicHeight, txtGraphicHeightUpDown, &app_.design().graphic.GraphicHeight, true};
}
frmGraphic::Field frmGraphic::LeftField() {
    return {txtLeftToImage, txtLeftToImageUpDown, &app_.design().graphic.LeftToGraphic, false};
}
frmGraphic::Field frmGraphic::BottomField() {
    return {txtBottomToImage, txtBottomToImageUpDown, &app_.design().graphic.BottomToGraphic,
            false};
}

// ---------------------------------------------------------------- opening

void frmGraphic::Form_Load() {
    Design& design = app_.design();
    ViewState& view = app_.view();
    CaptionFromPath();
    LoadWorkingCopy(design, face_->Texts());
    TakeStyleCopies(design, face_->RenderState());
    view.FaceCenterX = 3400;
    view.FaceCenterY = 4400;
    view.DegreesPerRadian = static_cast<float>(45.0 / std::atan(1.0));
    if (design.NumberOfTexts == 0) design.NumberOfTexts = 1;

    const GraphicSpec& graphic = design.graphic;
    const bool shown = graphic.DrawGraphic == kYes && !graphic.GraphicFilename.empty();
    lblGraphicName->SetText(shown ? graphic.GraphicFilename : std::string(kNoGraphicText));

    // The boxes start empty: each write runs its handler, which draws.
    WriteBoxes();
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
    face_->Redraw();
}

// ---------------------------------------------------------------- boxes and relays

float frmGraphic::Held(const Field& field, float value) const {
    if (!field.limited) return value;
    if (value < kMinSize) value = kMinSize;
    if (value > kMaxSize) value = kMaxSize;
    return value;
}

void frmGraphic::BoxChanged(const Field& field) {
    *field.value = Held(field, ReadPlainDecimalFloat(field.box->Text()));
    const std::string shown = NumberFieldText(*field.value);
    if (field.box->ChangedByProgram()) {
        // The relay passes a limited value back into this box.
        field.relay->SetText(shown);
    } else {
        // The relay follows what is typed, so that the spinner steps from it;
        // a limited value is shown when the entry is finished.
        const bool was = following_;
        following_ = true;
        field.relay->SetText(shown);
        following_ = was;
    }
    DrawDesign();
}

void frmGraphic::BoxEntryFinished(const Field& field) {
    // A finished entry shows the value stored, in the short form: a limit,
    // and what a text such as "30k" or "50" was read as.
    const std::string shown = NumberFieldText(*field.value);
    if (field.box->Text() != shown) field.box->SetText(shown);
}

void frmGraphic::RelayChanged(const Field& field) {
    if (following_) return;
    *field.value = Held(field, ReadPlainDecimalFloat(field.relay->Text()));
    const std::string shown = NumberFieldText(*field.value);
    field.box->SetText(shown);
    // A step beyond a limit comes back to it, so the next step starts there.
    if (field.relay->Text() != shown) field.relay->SetText(shown);
}

void frmGraphic::txtGraphicWidth_Change() {
    BoxChanged(WidthField());
}
void frmGraphic::txtGraphicWidthUpDown_Change() {
    RelayChanged(WidthField());
}
void frmGraphic::txtGraphicHeight_Change() {
    BoxChanged(HeightField());
}
void frmGraphic::txtGraphicHeightUpDown_Change() {
    RelayChanged(HeightField());
}
void frmGraphic::txtLeftToImage_Change() {
    BoxChanged(LeftField());
}
void frmGraphic::txtLeftToImageUpDown_Change() {
    RelayChanged(LeftField());
}
void frmGraphic::txtBottomToImage_Change() {
    BoxChanged(BottomField());
}
void frmGraphic::txtBottomToImageUpDown_Change() {
    RelayChanged(BottomField());
}

// ---------------------------------------------------------------- picture

void frmGraphic::cmdGetGraphic_Click() {
    const std::optional<std::string> chosen =
        app_.dialogs().OpenFile({"Get graphic", kGraphicFilter, pictureDialogName_, false});
    // Cancel changes nothing: the picture keeps its file, place and size.
    if (!chosen || chosen->empty()) return;
    pictureDialogName_ = *chosen;
    GraphicSpec& graphic = app_.design().graphic;
    // Stored as chosen: on this system another letter case names another file.
    graphic.GraphicFilename = *chosen;
    lblGraphicName->SetText(*chosen);
    graphic.DrawGraphic = kYes;
    // A picture chosen again is tried again.
    app_.pictureFailures().Clear();
    WriteBoxes();
    DrawDesign();
}

void frmGraphic::cmdRemoveGraphic_Click() {
    GraphicSpec& graphic = app_.design().graphic;
    graphic.GraphicFilename.clear();
    lblGraphicName->SetText("");
    graphic.DrawGraphic = kNo;
    graphic.LeftToGraphic = 0;
    graphic.BottomToGraphic = 0;
    graphic.GraphicWidth = 20;
    graphic.GraphicHeight = 20;
    // The boxes show what the design now holds.
    WriteBoxes();
    DrawDesign();
}

}  // namespace tavix
