// The board's cash refresh: the balances of the user's group, its head
// offices, branches and stores, and the stores' last contact, changed since
// the last stamp.
#include "orders/ORDU.h"

#include <QJsonArray>
#include <QLabel>
#include <exception>

#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_fillers.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "intake/ACCEPTU.h"
#include "main/MainPanels.h"
#include "main/MainU.h"
#include "orders/BoardFeeds.h"

namespace {

// Asks the server for the balances changed since gsSyncCashDate and writes them into the user's
// own record and the shared head office, branch and store lists. proc_Load_Cash sends the request,
// func_ApplyFeedPages hands the reply pages to a callback, and the callback gives their rows to
// applyCashRow before it renews the main window's payment panel. The stamp moves on only after the
// pages are accepted, so a failed run asks again from the same point.
const QString kReqCash = QStringLiteral("CS01_01_V05");

// Fields of a cash row.
namespace CashField {
// Positions in the split row. Number 5 is not read here, which is why the values are written out.
enum : int {
    Kind = 0,
    Code = 1,
    State = 2,
    Cash = 3,
    Deposit = 4,
    Outstanding = 6,
    ExtraYn = 7,
    Extra = 8,
    ConnTime = 9,
};
} // namespace CashField

// Balances are written over, not added up, so a row that comes again because the stamp was kept
// leaves the same result. A code missing from its list is passed over.
void applyCashRow(const QStringList &f)
{
    // value() gives an empty string past the end of the list, so a short row yields blanks instead
    // of an index out of range.
    const auto field = [&f](int n) { return f.value(n); };
    const QString code = field(CashField::Code);
    if (!code.isEmpty() && code == gUserInfo.USER_CODE.str()) {
        gUserInfo.GRP_CASH = field(CashField::Cash);
        gUserInfo.CASH_DEPOSIT = field(CashField::Deposit);
        gUserInfo.CASH_OSTD = field(CashField::Outstanding);
        // The windows are told after gUserInfo has the new figures, and only those on screen.
        if (gUserInfo.HDBR_MASTER_YN && FRM_MAIN) {
            for (const auto &list : {FRM_MAIN->FRM_ACP_LIST, FRM_MAIN->FRM_MOD_LIST})
                for (TFRM_ACCEPT *w : list)
                    if (w && w->isVisible())
                        w->proc_Set_Pay_Balances();
        }
    }
    // Not an alternative to the block above: a row with the user's own code still updates its list
    // entry as well.
    const QString kind = field(CashField::Kind);
    if (kind == QLatin1String("1")) {
        // A position in gslHdCode is also the position in gHdList, so the two must keep the same
        // order. The size check covers a code list longer than its data.
        const qsizetype h = gslHdCode.indexOf(code);
        if (h < 0 || h >= gHdList.size())
            return;
        THD_LIST &hd = gHdList[h];
        hd.CASH_HD = field(CashField::Cash);
        hd.CASH_DEPOSIT = field(CashField::Deposit);
        hd.DATA_STATUS = field(CashField::State);
        hd.CASH_OSTD = field(CashField::Outstanding);
    } else if (kind == QLatin1String("2")) {
        TBR_LIST *br = func_FindBranch(code);
        if (!br)
            return;
        br->CASH_BR = field(CashField::Cash);
        br->CASH_DEPOSIT = field(CashField::Deposit);
        br->DATA_STATUS = field(CashField::State);
        br->CASH_OSTD = field(CashField::Outstanding);
    } else if (kind == QLatin1String("3")) {
        const qsizetype s = gslStCode.indexOf(code);
        if (s < 0 || s >= gStList.size())
            return;
        TST_LIST &st = gStList[s];
        st.CASH_ST = field(CashField::Cash);
        st.CASH_DEPOSIT = field(CashField::Deposit);
        st.DATA_STAUS = field(CashField::State);
        st.CASH_OSTD = field(CashField::Outstanding);
        st.ADD_EX_YN = field(CashField::ExtraYn);
        st.ADD_EX_CHARGE = field(CashField::Extra);
        st.ST_CONN_TIME = field(CashField::ConnTime);
    }
}

} // namespace

void TFRM_ORD::proc_Load_Cash()
{
    const QString val = func_JoinVal({gUserInfo.ID, gUserInfo.USER_TYPE_CD.str(), gUserInfo.HD.str(),
                                      gUserInfo.BR.str(), gUserInfo.ST.str(), gUserInfo.MULTI_TYPE.str(),
                                      gsSyncCashDate, QStringLiteral("1"), QString(), QString(), QStringLiteral("C")});
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, kReqCash, QStringLiteral("ADM5"), val, QStringLiteral("3000"), 30000);
    // Without a reply the stamp stays, and the next refresh asks for the same span.
    if (pages.isEmpty()) {
        proc_WriteLog(kReqCash + QStringLiteral(" Cash Info ERR[NO RESULT]"));
        proc_NoReply();
        return;
    }
    try {
        // The new stamp holds only once every page has been applied: a page
        // refused keeps the old one, so the next refresh brings its rows again.
        QString stamp;
        if (func_ApplyFeedPages(kReqCash, pages,
                                [](const TServerReply &page) {
                                    for (const QJsonValue &row : page.rows(2))
                                        applyCashRow(func_RowFields(row));
                                    // Set after the page's rows, so the text is built from the
                                    // balances just applied.
                                    if (FRM_MAIN)
                                        FRM_MAIN->DSB_STATUS_Panels[2]->setText(
                                            func_PayPanelText(TPayOutstanding::MasterOnly));
                                    return true;
                                },
                                stamp))
            gsSyncCashDate = stamp;
    } catch (const std::exception &e) {
        // An exception jumps over the stamp's assignment. Rows already applied stay and are
        // written over when they come again.
        proc_WriteLog(kReqCash + QStringLiteral(" Cash Info Exception Err ") + QString::fromUtf8(e.what()));
    }
}
