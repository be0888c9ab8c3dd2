#include "special/frm_setup_vswr.h"

namespace tavix {

frmSetupVSWR::frmSetupVSWR(App& app) : SetupScreen(app, QStringLiteral("frmSetupVSWR"), QStringLiteral("Tavix - VSWR setup")) {
    cmdIgnore = Add<CommandButton>("cmdIgnore", "Ignore; return to Scale Design",
                                   {400, 7450, 2200, 300});
    cmdIgnore->SetClickHandler([this] { cmdIgnore_Click(); });
}

void frmSetupVSWR::Form_Load() {
    TakeBackup();
}

void frmSetupVSWR::cmdIgnore_Click() {
    IgnoreAndReturn();
}

}  // namespace tavix
