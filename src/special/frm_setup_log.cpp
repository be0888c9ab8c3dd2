#include "special/frm_setup_log.h"

namespace tavix {

frmSetupLog::frmSetupLog(App& app) : SetupScreen(app, QStringLiteral("frmSetupLog"), QStringLiteral("Tavix - log setup")) {
    cmdIgnore = Add<CommandButton>("cmdIgnore", "Ignore; return to Scale Design",
                                   {400, 7450, 2200, 300});
    cmdIgnore->SetClickHandler([this] { cmdIgnore_Click(); });
}

void frmSetupLog::Form_Load() {
    TakeBackup();
}

void frmSetupLog::cmdIgnore_Click() {
    IgnoreAndReturn();
}

}  // namespace tavix
