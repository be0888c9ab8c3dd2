#include "special/frm_setup_smeter.h"

namespace tavix {

frmSetupSmeter::frmSetupSmeter(App& app) : SetupScreen(app, QStringLiteral("frmSetupSmeter"), QStringLiteral("Tavix - S-meter setup")) {
    cmdIgnore = Add<CommandButton>("cmdIgnore", "Ignore; return to Scale Design",
                                   {400, 7450, 2200, 300});
    cmdIgnore->SetClickHandler([this] { cmdIgnore_Click(); });
}

void frmSetupSmeter::Form_Load() {
    TakeBackup();
}

void frmSetupSmeter::cmdIgnore_Click() {
    IgnoreAndReturn();
}

}  // namespace tavix
