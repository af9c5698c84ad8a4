/*
 * Deletes the program's global windows, then its settings object, and leaves each pointer null, so
 * a repeated call deletes nothing twice.
 */
#pragma once
// What the start-up tests share: the program's forms freed after each test.
#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "intake/ACPU.h"
#include "main/CHR_MAINU.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "orders/SEND_MSGU.h"
#include "widgets/ProgressWindow.h"

namespace startup_testing {

inline void deleteForms()
{
    // Deleting null does nothing, so windows a test never made need no check.
    delete FRM_PROGRESS;
    FRM_PROGRESS = nullptr;
    delete FRM_SEND_MSG;
    FRM_SEND_MSG = nullptr;
    delete FRM_ACP;
    delete FRM_ORD;
    delete FRM_ORD_OLD;
    delete FRM_CHR_MAIN;
    delete FRM_MAIN;
    FRM_ACP = nullptr;
    FRM_ORD = nullptr;
    FRM_ORD_OLD = nullptr;
    FRM_CHR_MAIN = nullptr;
    FRM_MAIN = nullptr;
    // Goes last, so the settings object still exists while the windows' destructors run.
    delete gIni;
    gIni = nullptr;
}

} // namespace startup_testing
