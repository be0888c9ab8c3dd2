#include "special/frm_setup_ohmmeter.h"

namespace tavix {

frmSetupOhmmeter::frmSetupOhmmeter(App& app) : SetupScreen(app, QStringLiteral("frmSetupOhmmeter"), QStringLiteral("Tavix - ohmmeter setup")) {
    cmdIgnore = Add<CommandButton>("cmdIgnore", "Ignore; return to Scale Design",
                                   {400, 7450, 2200, 300});
    cmdIgnore->SetClickHandler([this] { cmdIgnore_Click(); });
}

void frmSetupOhmmeter::Form_Load() {
    TakeBackup();
}

void frmSetupOhmmeter::cmdIgnore_Click() {
    IgnoreAndReturn();
}

}  // namespace tavix
