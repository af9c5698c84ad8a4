/*
 * Deletes the program's form globals and its settings object between tests, one after another in a
 * fixed order. Forms a test never built are null and pass through without effect, so one call
 * serves every test.
 */
#include "support/ProgramForms.h"

#include "admin/PRODUCTU.h"
#include "admin/STOREINFOU.h"
#include "dispatch/WORK_CONTROLU.h"
#include "dispatch/WORK_CONTROL_OU.h"
#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "login/CONFIGU.h"
#include "main/CHR_MAINU.h"
#include "main/MSGLISTU.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ALAM_ORDERU.h"
#include "orders/ARTICLEU.h"
#include "orders/ORD_OLDU.h"
#include "orders/ORD_WORKU.h"
#include "orders/ORD_WORK_LIMITU.h"
#include "orders/SEND_MSGU.h"
#include "orders/WORK_DVRY_SETU.h"
#include "staff/CALCULATEU.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/STATISTICSU.h"
#include "widgets/ProgressWindow.h"

namespace testing_support {

namespace {
// The global is cleared before the delete, so code that a form's destructor runs finds null there
// and not a form half gone.
template <typename Form>
void freeForm(Form *&global)
{
    Form *f = global;
    global = nullptr;
    delete f;
}
} // namespace

void deleteForms()
{
    freeForm(FRM_WORK_CONTROL);
    freeForm(FRM_WORK_CONTROL_O);
    freeForm(FRM_CONFIG);
    freeForm(FRM_PRODUCT);
    freeForm(FRM_STOREINFO);
    freeForm(FRM_PEOPLE_NEW);
    freeForm(FRM_CALCULATE);
    freeForm(FRM_STATISTICS);
    freeForm(FRM_ACP);
    freeForm(FRM_ORD_WORK);
    freeForm(FRM_DVRY_SET);
    freeForm(FRM_ARTICLE);
    freeForm(FRM_ORD_WORK_LIMIT);
    freeForm(FRM_ALAM_ORDER);
    freeForm(FRM_ORD);
    freeForm(FRM_ORD_OLD);
    freeForm(FRM_CHR_MAIN);
    freeForm(FRM_PROGRESS);
    freeForm(FRM_SEND_MSG);
    freeForm(FRM_MSGLIST);
    // FRM_MAIN follows the other forms and gIni follows them all, so neither is deleted while the
    // earlier destructors run.
    freeForm(FRM_MAIN);
    delete gIni;
    gIni = nullptr;
}

} // namespace testing_support
