#include "special/frm_special_scale.h"

namespace tavix {

frmSpecialScale::frmSpecialScale(App& app) : SetupScreen(app, QStringLiteral("frmSpecialScale"), QStringLiteral("Tavix - special scale")) {
    cmdIgnore = Add<CommandButton>("cmdIgnore", "Ignore; return to Scale Design",
                                   {400, 7450, 2200, 300});
    cmdIgnore->SetClickHandler([this] { cmdIgnore_Click(); });
}

void frmSpecialScale::Form_Load() {
    TakeBackup();
}

void frmSpecialScale::cmdIgnore_Click() {
    IgnoreAndReturn();
}

}  // namespace tavix
