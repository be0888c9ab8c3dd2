#include "wizard/frm_wizard.h"

#include <QString>

#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "platform/qt_surface.h"
#include "platform/screen_palette.h"
#include "render/surface.h"
#include "shell/app.h"
#include "shell/drawing_view.h"
#include "shell/screen_targets.h"
#include "wizard/frm_wizard_part2.h"

namespace tavix {

namespace {

constexpr std::int32_t kEnterColor = Rgb(224, 224, 224);

// Row k's top edge in the layout.
float RowTop(int row) {
    return 1000.0f + 300.0f * static_cast<float>(row - 1);
}

}  // namespace

frmWizard::frmWizard(App& app) : app_(app) {
    setObjectName(QStringLiteral("frmWizard"));
    SetBackground(kScreenBackground);
    SetCaption(std::string("Tavix - Design Wizard Part 1"));

    // The illustration is drawn into a picture over the whole client area,
    // under the controls; the heading and the prompt stand on it.
    illustration_ =
        std::make_unique<DrawingView>(*this, app_, kWholeLayout, QStringLiteral("picIllustration"));
    picIllustration = illustration_->Widget();
    // Drawn again at a new size: the same illustration (the prompt text
    // stays as it is).
    illustration_->SetDrawing([this](Surface& surface) {
        ShowWizardStepIllustration(surface, app_.design(), app_.app(), shown_);
    });

    SetLook({.font = ScreenFont::Sh(0.0008f, kArial, true)});
    lblHeading = Add<Label>(
        "lblHeading", "Design Wizard - Part 1", {15, 200, 11900, 600},
        {.font = ScreenFont::Sh(0.002f, kArial, true), .fore = kBlue, .align = Qt::AlignCenter});

    for (const WizardRow& row : WizardRows()) {
        const int k = row.number;
        const float top = RowTop(k);
        Label* caption =
            Add<Label>(ToQString(WizardCaptionLabel(row)), ToQString(std::string(row.caption)),
                       {200, top, 2400, 300}, {.align = Qt::AlignRight | Qt::AlignVCenter});
        caption->setWordWrap(false);
        TextBox* box = Add<TextBox>(ToQString(std::string(row.box)), "", {2700, top, 900, 300},
                                    {.align = Qt::AlignCenter});
        CommandButton* button = Add<CommandButton>(ToQString(std::string(row.button)), "Enter",
                                                   {3700, top, 600, 300}, {.back = kEnterColor});
        captions_[k - 1] = caption;
        boxes_[k - 1] = box;
        buttons_[k - 1] = button;
        button->SetClickHandler([this, k] { Enter_Click(k); });
        // The Return key in an open row's box does what its "Enter" button does.
        connect(box, &QLineEdit::returnPressed, this, [this, k] {
            CommandButton* enter = EnterButton(k);
            if (enter->isEnabled() && !enter->isHidden()) enter->Press();
        });
        // Only row 1 is in view at first; each accepted row reveals the next.
        if (k > 1) {
            for (QWidget* control : {static_cast<QWidget*>(caption), static_cast<QWidget*>(box),
                                     static_cast<QWidget*>(button)}) {
                control->setVisible(false);
            }
        }
    }

    Label1 = Add<Label>("Label1", "", {5900, 1500, 4100, 1100}, {.fore = kBlue});
    Label2 =
        Add<Label>("Label2", ToQString(std::string(kWizardClosingNote)), {5900, 2500, 4100, 3000});
    Label2->setVisible(false);

    SetLook<CommandButton>({.back = kToolButtonColor});
    cmdAccept = Add<CommandButton>("cmdAccept", "Accept and go to Part 2", {700, 8100, 3000, 300});
    cmdExit = Add<CommandButton>("cmdExit", "Restart program", {3800, 8100, 1500, 300});
    cmdAccept->SetClickHandler([this] { cmdAccept_Click(); });
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });
    // The focus comes to Accept after the last row: Return then presses it,
    // as it presses every command button that has the focus.

    // No other window is open while the wizard runs: its close box ends the
    // program, without writing the last session.
    SetUserCloseHandler([this] {
        app_.EndProgram();
        return true;
    });
}

frmWizard::~frmWizard() = default;

void frmWizard::Form_Load() {
    shown_ = WizardIllustration::kPrompt;
    illustration_->Draw([this](Surface& surface) {
        Label1->SetText(OpenWizardIllustration(surface, app_.design(), app_.app()));
    });
    // The first entry is typed at once.
    Box(1)->setFocus();
}

void frmWizard::ShowIllustration(WizardIllustration illustration) {
    if (illustration == WizardIllustration::kUnchanged) return;
    shown_ = illustration;
    std::optional<std::string> prompt;
    illustration_->Draw([&](Surface& surface) {
        prompt = ShowWizardStepIllustration(surface, app_.design(), app_.app(), illustration);
    });
    if (prompt) Label1->SetText(*prompt);
}

void frmWizard::Enter_Click(int row) {
    TextBox* box = Box(row);
    const WizardStepResult result = WizardStep(app_.design(), app_.app(), row, box->Text());
    if (!result.accepted) {
        app_.dialogs().Message(result.message);
        if (IsUnloaded()) return;
        box->SetText("");
        box->setFocus();
        return;
    }

    if (result.nextRow > 0) {
        Caption(result.nextRow)->setVisible(true);
        Box(result.nextRow)->setVisible(true);
        EnterButton(result.nextRow)->setVisible(true);
    }
    EnterButton(row)->setEnabled(false);
    ShowIllustration(result.illustration);
    box->SetText(result.boxText);
    if (result.showClosingNote) Label2->setVisible(true);
    // The focus moves on to the next row's box, and after the last row to
    // Accept, whether the row was entered with its button or with the Return
    // key in its box: the next entry is typed where it belongs.
    if (result.nextRow > 0) {
        Box(result.nextRow)->setFocus();
    } else {
        cmdAccept->setFocus();
    }
}

void frmWizard::cmdAccept_Click() {
    WizardBoxTexts texts;
    for (int k = 1; k <= kWizardRows; ++k) texts[k - 1] = Box(k)->Text();
    ApplyWizardDefaults(app_.design(), texts);
    app_.Show<frmWizardPart2>();
    Unload();
}

void frmWizard::cmdExit_Click() {
    // The opening screen afresh: its opening routine runs as at program start.
    ShowTarget(app_, ScreenTarget::kOpening);
    Unload();
}

}  // namespace tavix
