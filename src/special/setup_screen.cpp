/*
 * Implements what the set-up screens share. The constructor applies the common look and makes the
 * close box act as Ignore. TakeBackup stores the undo point in undo_, and the two ways back either
 * mark the scale or restore undo_ before ReturnToScales. A counter, quiet_, lets WriteQuietly
 * silence change handlers while the program writes. CheckLabelBox keeps or refuses a typed label.
 */
#include "special/setup_screen.h"

#include "platform/dialogs.h"
#include "shell/app.h"
#include "shell/screen_targets.h"
#include "special/core/entry.h"
#include "special/core/setup.h"
#include "special/frm_setup_preview.h"

namespace tavix {

SetupScreen::SetupScreen(App& app, const QString& name, const QString& caption) : app_(app) {
    setObjectName(name);
    SetCaption(caption);
    SetBackground(kSetupBackground);
    const QString arial = QStringLiteral("Arial");
    SetControlFont(this, ScreenFont::Sh(0.0008f, arial, true));
    SetLook({.font = ScreenFont::Sh(0.0008f, arial, true)});
    SetLook<CommandButton>({.back = kSetupButtonColor});
    SetLook<TextBox>({.align = Qt::AlignCenter});
    // The close box is the screen's Ignore: the design goes back to what it
    // was when the screen opened and the scale design screen comes back, so
    // the program never runs on without a window.
    SetUserCloseHandler([this] {
        IgnoreAndReturn();
        return true;
    });
}

int SetupScreen::WorkingScale() const {
    return app_.app().WorkingScale;
}

Label* SetupScreen::AddHeading(const QString& name, const QString& text, const QRectF& place,
                               const QString& family) {
    return Add<Label>(name, text, place,
                      {.font = ScreenFont::Points(16, family, true), .fore = kSetupHeadingColor});
}

Label* SetupScreen::AddWorkingLabel(const QRectF& place) {
    return Add<Label>("lblWorking", QString::fromStdString(WorkingScaleCaption(WorkingScale())),
                      place);
}

void SetupScreen::TakeBackup() {
    const WriteResult result = WriteBackup(app_.design(), undo_);
    // A failed write only beeps and tells; the screen still opens.
    if (!result.ok) {
        app_.dialogs().Beep();
        Tell(WriteFailureText(result));
    }
}

void SetupScreen::MarkAndReturn() {
    MarkSpecialScale(app_.design(), WorkingScale());
    ReturnToScales();
}

void SetupScreen::IgnoreAndReturn() {
    undo_.Restore(app_.design());
    ReturnToScales();
}

void SetupScreen::ReturnToScales() {
    // Once the screen is unloaded, any later call does nothing, so the scale design screen is
    // never shown twice.
    if (IsUnloaded()) return;
    // The scale design screen is shown before this one unloads, so a window is up at every moment.
    ShowTarget(app_, ScreenTarget::kScales);
    Unload();
}

void SetupScreen::ShowSetupPreview(std::function<void()> after) {
    app_.ShowModal<frmSetupPreview>(this, std::move(after));
}

void SetupScreen::Tell(const std::string& text) {
    app_.dialogs().Message(text);
}

void SetupScreen::WriteQuietly(TextControl* box, const std::string& text) {
    // A counter rather than a flag, so nested quiet writes stay quiet until the outermost one
    // ends.
    ++quiet_;
    box->SetText(text);
    --quiet_;
}

bool SetupScreen::CheckLabelBox(TextBox* box, std::string& accepted) {
    const std::string text = box->Text();
    if (const auto refused = RefusedLabelMessage(text)) {
        WriteQuietly(box, accepted);
        Tell(*refused);
        return false;
    }
    // accepted is updated only here, so it always holds the last text that was kept.
    accepted = text;
    return true;
}

}  // namespace tavix
