#pragma once
// The quick intake window: the intake window's behaviour on a layout of its
// own (an origin and a destination block, a service choice), without the
// goods tree. The main window makes five for new orders and one for
// modifications at login and keeps them ready; nothing shows them.
#include "intake/ACCEPTU.h"

class TFRM_ACCEPT_QUICK : public TFRM_ACCEPT
{
    Q_OBJECT
public:
    // Made without its controls; they come when it is first shown (proc_Build).
    explicit TFRM_ACCEPT_QUICK(QWidget *parent = nullptr);

protected:
    void proc_Build_Own() override;
};
