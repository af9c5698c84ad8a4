#pragma once
// The main window with its entry forms for the hosting tests, the intake
// windows the start-up would create at login, and the daily log as lines.
#include <QFile>
#include <QStringList>
#include <QTabWidget>

#include "admin/PRODUCTU.h"
#include "admin/STOREINFOU.h"
#include "dispatch/WORK_CONTROLU.h"
#include "dispatch/WORK_CONTROL_OU.h"
#include "foundation/Clock.h"
#include "foundation/CodePage.h"
#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "login/CONFIGU.h"
#include "main/CHR_MAINU.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "quick_intake/ACCEPT_QUICKU.h"
#include "staff/CALCULATEU.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/STATISTICSU.h"
#include "widgets/ProgressWindow.h"

namespace hosting_testing {

// The program entry's five forms, and the six intake windows with every tab hidden.
inline void buildMain()
{
    proc_ProgramEntry();
    for (int i = 0; i < 5; ++i) {
        auto *w = new TFRM_ACCEPT;
        w->Tag = i;
        w->hide();
        FRM_MAIN->FRM_ACP_LIST[i] = w;
    }
    auto *mod = new TFRM_ACCEPT;
    mod->hide();
    FRM_MAIN->FRM_MOD_LIST[0] = mod;
    for (int i = 0; i < FRM_ACP->cxPageControl1->count(); ++i)
        FRM_ACP->cxPageControl1->setTabVisible(i, false);
}

template <typename Form>
void freeForm(Form *&global)
{
    Form *f = global;
    global = nullptr;
    delete f;
}

inline void deleteForms()
{
    if (FRM_MAIN) {
        for (auto &w : FRM_MAIN->FRM_ACP_LIST)
            delete w.data();
        delete FRM_MAIN->FRM_MOD_LIST[0].data();
    }
    freeForm(FRM_WORK_CONTROL);
    freeForm(FRM_WORK_CONTROL_O);
    freeForm(FRM_CONFIG);
    freeForm(FRM_PRODUCT);
    freeForm(FRM_STOREINFO);
    freeForm(FRM_PEOPLE_NEW);
    freeForm(FRM_CALCULATE);
    freeForm(FRM_STATISTICS);
    freeForm(FRM_ACP);
    freeForm(FRM_ORD);
    freeForm(FRM_ORD_OLD);
    freeForm(FRM_CHR_MAIN);
    freeForm(FRM_PROGRESS);
    freeForm(FRM_MAIN);
    delete gIni;
    gIni = nullptr;
}

// Today's daily log without the time stamps.
inline QStringList logLines()
{
    QFile f(gsLogDir + Clock::today().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString &line : cp949::decode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        // A message with its own line breaks goes on without a time stamp.
        lines << (line.startsWith(QLatin1Char('(')) ? line.mid(line.indexOf(QStringLiteral(") ")) + 2) : line);
    return lines;
}

} // namespace hosting_testing
