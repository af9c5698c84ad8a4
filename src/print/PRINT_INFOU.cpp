/*
 * Turns the reply pages of the order-detail request into the record a receipt is printed from.
 * Each page may carry the order row (row set 1), goods lines (row set 2) and additional items (row
 * set 3), which are hung under the goods line with the same line key. Goods gather in the record
 * across the pages, so an item can also find a line from an earlier page. func_ReadPrintInfo wraps
 * the reading so that the record ends up either accepted or empty.
 */
#include "print/PRINT_INFOU.h"

#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "main/MainLoads.h"
#include "widgets/ImageCombo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <optional>

TFRM_PRINT_INFO FRM_PRINT_INFO1;

namespace {

const QString kReq = QString::fromLatin1(kReceiptOrderReq);

// Without a combo the name is empty and the order is still read.
QString codeName(ImageCombo *combo, const QString &code)
{
    return combo ? combo->descriptionOf(code) : QString();
}

// Copies the columns by position. sTakeYn has to be set before CTE_TAKE_YN, and that before
// sOrdType, as each is derived from the one before; the caller then adds the order path's name to
// sOrdType.
void readOrderRow(const QJsonValue &row, TFRM_PRINT_INFO &info)
{
    auto c = [&row](int n) { return func_RowCol(row, n); };
    info.CTE_ORDER_NUM = c(0);
    info.CTE_TODAY_ALL_NUM = c(1);
    info.CTE_ORD_ADD_NUM = c(3);
    info.CTE_ACP_TIME = c(4);
    info.CTE_PICKUP_TIME = c(8);
    info.CTE_AMT = c(9);
    info.CTE_DOWN_AMT = c(10);
    // Any value but "1", an empty one included, counts as paid in advance.
    info.CTE_PAY_GUBUN = c(11) == QLatin1String("1") ? QStringLiteral("도착지결제") : QStringLiteral("선결제");
    info.CTE_PAY_TYPE = codeName(gCodeCombos().CCB_O7, c(12));
    info.CTE_REMAIN_AMT = c(13);
    info.CTE_ST_BIZNUM = c(16);
    info.CTE_ST_NAME = c(17);
    info.CTE_ST_CEO = c(18);
    info.CTE_ST_ADDR = c(19);
    info.CTE_ST_TEL = func_PhoneMask(c(20), 0);
    info.CTE_CU_TEL = func_PhoneMask(c(23), 0);
    info.CMM_MEMO = c(33);
    info.CTE_ST_ORIGIN = row.toObject().contains(QStringLiteral("C_35")) ? c(35) : QString();
    info.sTakeYn = c(7);
    info.CTE_TAKE_YN = info.sTakeYn == QLatin1String("Y") ? QStringLiteral("테이크아웃") : QStringLiteral("배달");
    info.sOrdType = info.CTE_TAKE_YN;
    info.sOrdState = c(6);
    info.sServiceAmt = c(15);
    info.sCardApproval = c(25);
    info.sCardNo = c(26);
    info.sCardCompany = c(27);
    info.sCardAmt = c(28);
    info.sCardMonths = c(31);
    info.sOrdPath = c(36);
}

// Sums from the reply are checked: a price or quantity that makes a sum pass
// the 64-bit range leaves the row unreadable (nullopt).
std::optional<TPrintGoodsNode> goodsNode(const QJsonValue &row)
{
    auto c = [&row](int n) { return func_RowCol(row, n); };
    const QString kind = c(5);
    // A price kind the server should never send counts as no base price.
    qint64 price = kind == QLatin1String("1")   ? func_WholeOr(c(3), 0)
                   : kind == QLatin1String("2") ? func_WholeOr(c(4), 0)
                                                : 0;
    // The option prices go into the unit price before it is multiplied: kind "2" with 5000 in
    // column 4 and options of 500 and 300 gives 5800, and a quantity of 2 makes the amount 11600.
    for (int option : {8, 10, 13, 15})
        if (!func_TryMoneyAdd(price, func_WholeOr(c(option), 0), price))
            return std::nullopt;
    const qint64 qty = func_WholeOr(c(2), 1);
    qint64 amount = 0;
    if (!func_TryMoneyMul(price, qty, amount))
        return std::nullopt;
    TPrintGoodsNode n;
    // The positions are fixed, since the accessors and the print read by index. Index 6 stays
    // empty for a goods line; then come four groups of code, name and price starting at 7, 10, 13
    // and 16, of which only the first has a code.
    n.Values = {c(0), c(1), price, qty, amount, int(func_WholeOr(c(11), 0)), QString(),
                c(6), c(7).trimmed(), func_WholeOr(c(8), 0),
                QString(), c(9).trimmed(), func_WholeOr(c(10), 0),
                QString(), c(12).trimmed(), func_WholeOr(c(13), 0),
                QString(), c(14).trimmed(), func_WholeOr(c(15), 0)};
    return n;
}

// An additional item has its own price and quantity: 1000 times 3 gives 3000, whatever the
// quantity of the goods line above it. It carries that line's key, and its option places stay
// empty.
std::optional<TPrintGoodsNode> addGoodsNode(const QJsonValue &row, int lineKey)
{
    auto c = [&row](int n) { return func_RowCol(row, n); };
    const qint64 price = func_WholeOr(c(3), 0);
    const qint64 qty = func_WholeOr(c(4), 1);
    qint64 amount = 0;
    if (!func_TryMoneyMul(price, qty, amount))
        return std::nullopt;
    TPrintGoodsNode n;
    n.Values = {c(1), QStringLiteral(" +") + c(2), price, qty, amount, lineKey, c(6),
                QString(), QString(), qint64(0), QString(), QString(), qint64(0),
                QString(), QString(), qint64(0), QString(), QString(), qint64(0)};
    return n;
}

// The rest of the receipt still prints; the row is told in the log.
void logSkippedRow(const QString &orderNo, const QString &code, const QString &name)
{
    proc_WriteLog(kReq + QStringLiteral(" ROW SKIPPED[amount out of range]:") + orderNo + QLatin1Char(',') + code
                  + QLatin1Char(',') + name);
}

} // namespace

QStringList func_PrintOrderParts(const QString &sOrdNo)
{
    QStringList parts = sOrdNo.contains(QChar(2)) ? func_SplitFields(sOrdNo, QChar(2)) : QStringList{sOrdNo};
    // Padding lets callers read parts[1] to parts[3] unchecked: "123" gives "123" and three empty
    // parts.
    while (parts.size() < 4)
        parts << QString();
    return parts;
}

namespace {

// May return false with Info half filled, for instance when the second page fails after a good
// first one; the caller has to empty it.
bool readPrintInfo(const TReplyPages &Pages, const QString &sOrdNo, int iPrt, TFRM_PRINT_INFO &Info, bool ByProgram)
{
    const QStringList parts = func_PrintOrderParts(sOrdNo);
    Info.CMM_ADDR = parts[1];
    Info.sEndCnt = parts[2];
    Info.sStName = parts[3];
    if (Pages.isEmpty()) {
        proc_WriteLog(kReq + QStringLiteral(" ERR[NO RESULT]"));
        return false;
    }
    bool haveOrder = false;
    for (const TServerReply &r : Pages) {
        if (!r.valid) {
            proc_WriteLog(kReq + QStringLiteral(" Exception Err reply is no JSON object"));
            return false;
        }
        if (r.outCode() != QLatin1String("1")) {
            func_ShowMsgBy(ByProgram, gLanText[0] + QStringLiteral("\r\n") + r.outMsg(), QStringLiteral("I"));
            proc_WriteLog(kReq + QStringLiteral(" is Fail ") + r.outCode() + QLatin1Char(':') + r.outMsg());
            // A half-read order would print wrong values: nothing is printed.
            return false;
        }
        const QJsonArray orderRows = r.rows(1);
        if (!orderRows.isEmpty()) {
            readOrderRow(orderRows.first(), Info);
            haveOrder = true;
        }
        // Has to follow readOrderRow, which sets sOrdPath. The range check keeps a call without a
        // printer (-1) away from gPrintSet.
        if (Info.sOrdPath == OrderPath::DeliveryApp && iPrt >= 0 && iPrt < int(gPrintSet.size())
            && gPrintSet[iPrt].BM_NO_PRT == "1") {
            proc_WriteLog(QStringLiteral("배민앱 영수증 미출력[") + sOrdNo + QLatin1Char(']'));
            return false;
        }
        // Only on a page with an order row, where readOrderRow has just set sOrdType afresh; on
        // other pages the name would be added a second time.
        if (!orderRows.isEmpty())
            Info.sOrdType += QStringLiteral(" (") + codeName(gCodeCombos().CCB_O3, Info.sOrdPath) + QLatin1Char(')');
        for (const QJsonValue &row : r.rows(2)) {
            // Code "0" without a name is no goods line, but it is passed over only when the page
            // has exactly one order row.
            if (orderRows.size() == 1 && func_RowCol(row, 0) == QLatin1String("0") && func_RowCol(row, 1).isEmpty())
                continue;
            if (const std::optional<TPrintGoodsNode> goods = goodsNode(row))
                Info.CTL_GOODS.append(*goods);
            else
                logSkippedRow(parts[0], func_RowCol(row, 0), func_RowCol(row, 1));
        }
        // Runs after the goods loop, because an item can only be hung under a line already in the
        // list.
        for (const QJsonValue &row : r.rows(3)) {
            if (func_RowCol(row, 0) == QLatin1String("0") && func_RowCol(row, 2).isEmpty())
                continue;
            // An unreadable key becomes -1, while a goods line without a readable key gets 0, so
            // the two fallbacks do not match each other.
            const qint64 key = func_WholeOr(func_RowCol(row, 0), -1);
            for (TPrintGoodsNode &goods : Info.CTL_GOODS)
                if (goods.lineKey() == key) {
                    if (const std::optional<TPrintGoodsNode> add = addGoodsNode(row, goods.lineKey()))
                        goods.Children.append(*add);
                    else
                        logSkippedRow(parts[0], func_RowCol(row, 1), QStringLiteral(" +") + func_RowCol(row, 2));
                    // If several lines share a key, only the first gets the item.
                    break;
                }
        }
    }
    // Goods alone are not enough: without an order row the receipt would have no number, amounts
    // or store.
    if (!haveOrder) {
        proc_WriteLog(kReq + QStringLiteral(" ERR[NO ORDER] ") + parts[0]);
        return false;
    }
    return true;
}

} // namespace

bool func_ReadPrintInfo(const TReplyPages &Pages, const QString &sOrdNo, int iPrt, TFRM_PRINT_INFO &Info,
                        bool ByProgram)
{
    // The reading appends to CTL_GOODS, so goods left from an earlier order would otherwise print
    // in front of the new ones.
    Info.clear();
    if (readPrintInfo(Pages, sOrdNo, iPrt, Info, ByProgram))
        return true;
    // What a refused reply left must not show in a later print.
    Info.clear();
    return false;
}
