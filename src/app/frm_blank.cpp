#include "app/frm_blank.h"

#include "model/design.h"
#include "platform/screen_palette.h"

namespace tavix {

frmBlank::frmBlank(App& /*app*/) {
    setObjectName(QStringLiteral("frmBlank"));
    // No title text, no control box, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetCaption(QString());
    SetBackground(kScreenBackground);
}

}  // namespace tavix
