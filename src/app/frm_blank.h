// The blank screen: a plain maximised window that other screens show behind
// themselves while they rebuild.
#pragma once

#include "platform/screen.h"

namespace tavix {

class App;

class frmBlank : public Screen {
    Q_OBJECT
  public:
    explicit frmBlank(App& app);
};

}  // namespace tavix
