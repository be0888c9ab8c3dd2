// The blank screen: a plain maximised window that other screens show behind
// themselves while they rebuild.
#pragma once

#include "platform/screen.h"

namespace tavix {

class frmBlank : public Screen {
    Q_OBJECT
  public:
    explicit frmBlank(QWidget* parent = nullptr);
};

}  // namespace tavix
