// Saving a modified order. Until the save is written, nothing is saved: the
// actions that save first stop there.
#include "intake/ACCEPTU.h"

bool TFRM_ACCEPT::func_Ord_Modify()
{
    return false;
}
