// The control orders of the rider-centred dispatch screen.
#include "orders/ORDU.h"

void TFRM_ORD::proc_Load_WorkControl()
{
    // The control-order feed comes with the board's rider feeds; until it
    // does, the screen shows what the rider list brings.
}
