/*
 * Checks a filled-in order form and flattens it, together with the goods tree, into the text lists
 * for a new order, a changed order, a goods line and its additional goods. savedTexts derives what
 * the new and the changed order share, and each builder then lays those values out in its own
 * order. The lists are positional: an entry is known only by its place, so a value that does not
 * apply is kept as an empty text or "0" and not dropped. The functions keep no state and leave the
 * form and the tree unchanged, so func_FirstInputProblem has to be called separately, before the
 * fields are built.
 */
#include "intake/IntakeSave.h"

#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/uGoods.h"
#include "foundation/uOrderTime.h"
#include "foundation/ugnl_func.h"

using Col = GoodsTreeModel::Column;

// Only the first problem is reported, so the order of the tests decides which message the user
// sees. The kind tells the caller which input is meant.
TInputProblem func_FirstInputProblem(const TOrderForm &Form, const GoodsTreeModel &Goods)
{
    using K = TInputProblem::Kind;
    if (Form.storeCode.size() != 7)
        return {K::Store, QStringLiteral("가맹점을 선택해야 합니다.")};
    qint64 baseFee = 0;
    // The base fee is still text here. It is judged only for a delivery, and a text that cannot be
    // read as money passes this test.
    if (Form.delivery && func_TryMoneyDisplay(Form.baseFee, baseFee) && baseFee < 0)
        return {K::BaseFee, QStringLiteral("배달료는 0원 이상이어야 합니다.")};
    if (Form.goodsAmt < 0)
        return {K::GoodsAmt, QStringLiteral("상품금액은 0원 이상이어야 합니다.")};
    if (Form.downAmt < 0)
        return {K::DownAmt, QStringLiteral("할인가는 0원 이상이어야 합니다.")};
    if (Form.srvAmt < 0)
        return {K::SrvAmt, QStringLiteral("봉사료는 0원 이상이어야 합니다.")};
    // An amount worked out as in func_ChargeAmounts turns negative when discount and prepayment
    // exceed the rest: 10000 - 3000 - 8000 = -1000.
    if (Form.amount < 0)
        return {K::Amount, QStringLiteral("받을금액은 0원 이상이어야 합니다.")};
    // The limit is in UTF-8 bytes, three for each Hangul syllable: 100 syllables make 300 and
    // pass, 101 make 303 and fail. Blanks inside the text count here, although savedTexts removes
    // them later.
    const qsizetype detailBytes = Form.addrDetail.trimmed().toUtf8().size();
    if (detailBytes > 300)
        return {K::Detail, QStringLiteral("상세주소는 최대 300(한글 100글자) 입니다.\r\n입력하신 상세주소의 길이는 ")
                               + QString::number(detailBytes) + QStringLiteral(" 입니다.")};
    // Looks at goods lines only, not at their children, and returns the index of the line so that
    // the caller can point to it.
    for (int l = 0; l < Goods.lineCount(); ++l)
        if (Goods.text({l, -1}, Col::GOODS_NAME).trimmed().isEmpty())
            return {K::GoodsName, QStringLiteral("상품명이 없는 상품이 있습니다."), l};
    return {};
}

QString func_OrdKindCode(const QString &ShopType, bool Delivery)
{
    // For any shop type other than "1", an empty one included, the delivery choice has no effect
    // on the kind.
    if (ShopType != QLatin1String("1"))
        return OrderKind::OtherShop;
    return Delivery ? OrderKind::Delivery : OrderKind::Takeout;
}

QString func_SaveOrdKind(const TOrderForm &Form)
{
    return func_OrdKindCode(Form.shopType, Form.delivery);
}

QString func_ModifyOrdKind(const TOrderForm &Form)
{
    // Without the store's record the shop type is no basis for the kind, so the order keeps the
    // one it was loaded with. Only when that is empty is the kind worked out from the form.
    if (!Form.storeKnown && !Form.loadedKind.isEmpty())
        return Form.loadedKind;
    return func_SaveOrdKind(Form);
}

QString func_UnsavedGoodsText(const QString &Lead, const QStringList &FailedLines)
{
    return Lead + QStringLiteral(" 저장되지 않은 상품이 있습니다.\r\n") + FailedLines.join(QStringLiteral("\r\n"));
}

// Kept apart from func_UnsavedGoodsText because these goods may have been stored; reporting them
// as unsaved would invite entering them twice.
QString func_UnknownGoodsText(const QString &Lead, const QStringList &UnknownLines)
{
    return Lead + QStringLiteral(" 저장 결과를 확인하지 못한 상품이 있습니다.\r\n"
                                 "저장되었을 수도 있으니 주문현황에서 주문의 상품을 확인하세요.\r\n")
           + UnknownLines.join(QStringLiteral("\r\n"));
}

QString func_GoodsSummary(const GoodsTreeModel &Goods)
{
    const int n = Goods.lineCount();
    if (n == 0)
        return {};
    // Three lines with "김치" first give "김치외 2건". Children are not counted.
    QString summary = Goods.text({0, -1}, Col::GOODS_NAME);
    if (n > 1)
        summary += QStringLiteral("외 ") + QString::number(n - 1) + QStringLiteral("건");
    // The cut comes after the count is added, so a very long first name can lose the count at the
    // end.
    return func_CutUtf8Len(summary, 100);
}

namespace {

// What the new-order and the modify request derive alike from the form: the
// order kind, the telephone's digits, the pay type and kind, the detail
// without blanks, what a takeout order carries instead of an address and a
// fee, and the address parts that close both requests.
struct TSavedTexts
{
    QString kind;
    bool takeout = false, errand = false;
    QString tel, payType, payKind, detail;
    QString takeoutFlag;   // "Y" takeout, else "N"
    QString pickup;        // takeout: now plus the pick-up minutes, "yyyyMMddHHmmss"
    QString dvryType;      // takeout: the store's own group, else the chosen one
    QString fee;           // takeout: "0"
    QString readTime;      // takeout only
    QString ready;         // ready after dispatch: "Y" only for a delivery of a food store
    QStringList place;     // hint, parcel address, detail, Y and X: empty for a takeout
    QStringList addrParts; // the customer address's parts 8 to 12
    // A takeout order carries no address.
    QString addr(const QString &Text) const { return takeout ? QString() : Text; }
};

// Kind is passed in because a new and a changed order determine it differently. The takeout and
// errand flags follow from it and not from Form.delivery, so a kept loaded kind also decides
// whether address and fee are sent.
TSavedTexts savedTexts(const TOrderForm &Form, const QString &Kind)
{
    TSavedTexts t;
    t.kind = Kind;
    t.takeout = t.kind == OrderKind::Takeout;
    t.errand = t.kind == OrderKind::OtherShop;
    t.tel = func_OnlyDigits(QString(Form.tel).remove(QLatin1Char(' ')).remove(QLatin1Char('-')));
    t.payType = Form.prepaidDown ? QStringLiteral("2") : QStringLiteral("1");
    // Stays empty for a prepaid order, so cash or card is given only for an amount still to be
    // collected.
    if (!Form.prepaidDown)
        t.payKind = Form.cashDown ? PayKind::Cash : PayKind::Card;
    t.detail = QString(Form.addrDetail).remove(QLatin1Char(' '));
    t.takeoutFlag = t.takeout ? QStringLiteral("Y") : QStringLiteral("N");
    // The date moves along with the time: 23:50 plus 20 minutes is 00:10 on the next day. The
    // minutes are widened to 64 bits before the multiplication so that it cannot overflow an int.
    if (t.takeout)
        t.pickup = Form.now.addSecs(qint64(Form.takeoutMinutes) * 60).toString(QStringLiteral("yyyyMMddHHmmss"));
    t.dvryType = t.takeout ? Form.storeDvryType : Form.dvryGroup;
    t.fee = t.takeout ? QStringLiteral("0") : QString::number(Form.delFee);
    t.readTime = t.takeout ? Form.readTime : QString();
    t.ready = !t.takeout && !t.errand && Form.readyAfterDispatch ? QStringLiteral("Y") : QStringLiteral("N");
    // addr() reads t.takeout and the list uses t.detail, so both must be set before this line. Y
    // stands before X.
    t.place = {t.addr(Form.addr3), t.addr(Form.addrOld), t.addr(t.detail), t.addr(Form.mapY), t.addr(Form.mapX)};
    // These parts do not pass through addr(), so a takeout order still carries them.
    t.addrParts = {Form.addr8, Form.addr9, func_CutUtf8Len(Form.addr10, 100), Form.addr11, Form.addr12};
    return t;
}

} // namespace

// Gives 41 entries: 5, the 5 of place, 26, and the 5 address parts. func_OrderModifyFields also
// gives 41 but in another order, so the count alone does not tell the two lists apart.
QStringList func_OrderFields(const TOrderForm &Form, const QString &GoodsSummary)
{
    const TSavedTexts t = savedTexts(Form, func_SaveOrdKind(Form));
    // The order is goods, discount, service charge, amount to receive, prepayment; the list below
    // takes them by index.
    const QString money[] = {QString::number(Form.goodsAmt), QString::number(Form.downAmt),
                             QString::number(Form.srvAmt), QString::number(Form.amount),
                             QString::number(Form.preAmt)};
    return QStringList{Form.storeCode,
                       Form.userId,
                       t.kind,
                       Form.ordPath,
                       t.tel}
           + t.place
           + QStringList{Form.notes,
                       money[0],
                       money[1],
                       money[2],
                       money[3],
                       money[4],
                       t.payType,
                       t.payKind,
                       t.takeoutFlag,
                       t.pickup,
                       QString::number(Form.waitMinutes),
                       t.readTime,
                       t.dvryType,
                       t.fee,
                       Form.delCnt,
                       QStringLiteral("2"),
                       QStringLiteral("0"),
                       Form.appName,
                       Form.buttonTag,
                       GoodsSummary,
                       t.addr(Form.addrNew),
                       QString::number(Form.lockSeconds),
                       Form.area1,
                       Form.area2,
                       t.ready,
                       Form.userType.left(1)}
           + t.addrParts;
}

namespace {

// Whole minutes of the time of day of the span from Base to Now; an
// unreadable base counts as now.
int elapsedMinutes(const QString &Base, const QDateTime &Now)
{
    QDateTime base;
    // Returning 0 for an unreadable base makes func_ModifyCookMinutes fall back to the plain
    // waiting minutes.
    return readFmtDateTime(Base, base) ? func_SpanDayMinutes(base, Now) : 0;
}

} // namespace

QString func_ModifyCookMinutes(const TOrderForm &Form)
{
    // An untouched waiting time goes back exactly as stored. Recomputing it would add the elapsed
    // minutes again with every save.
    if (Form.listKind != QLatin1String("1") || Form.waitMinutes == Form.waitLoaded)
        return Form.waitStored;
    // Uses the same kind as the request itself, so a kept loaded kind decides here too.
    const bool ready = func_ModifyOrdKind(Form) == OrderKind::Delivery && Form.readyAfterDispatch;
    // Counts from readyBase. While that is empty nothing has elapsed, and the waiting minutes are
    // sent as they are.
    if (ready)
        return QString::number(Form.waitMinutes
                               + (Form.readyBase.isEmpty() ? 0 : elapsedMinutes(Form.readyBase, Form.now)));
    // The wait is entered from now but sent as counted from the base: with cookBase at 18:00, now
    // at 18:25 and a wait of 30 minutes, the result is 55.
    return QString::number(Form.waitMinutes + elapsedMinutes(Form.cookBase, Form.now));
}

QStringList func_OrderModifyFields(const TOrderForm &Form, const QString &GoodsSummary)
{
    TSavedTexts t = savedTexts(Form, func_ModifyOrdKind(Form));
    // A store not of the user's has no record: the order keeps the group it was loaded with.
    if (!Form.storeKnown)
        t.dvryType = Form.loadedDvryType;
    // Goes through addr(), so a takeout order counts as not located even when the form holds
    // coordinates; both coordinates are needed for "1".
    const bool located = !t.addr(Form.mapX).isEmpty() && !t.addr(Form.mapY).isEmpty();
    // The loaded kind is sent along with the new one, so the request shows both the kind before
    // the change and the kind after it.
    return QStringList{Form.ordNo,
                       Form.userId,
                       Form.loadedKind,
                       Form.stateCd,
                       t.kind,
                       Form.ordPath,
                       t.takeoutFlag,
                       t.pickup,
                       t.dvryType,
                       t.fee,
                       Form.delCnt,
                       func_ModifyCookMinutes(Form)}
           + t.place
           + QStringList{Form.notes,
                       t.tel,
                       QString::number(Form.goodsAmt),
                       QString::number(Form.downAmt),
                       QString::number(Form.srvAmt),
                       t.payType,
                       t.payKind,
                       QString::number(Form.amount),
                       QString::number(Form.preAmt),
                       located ? QStringLiteral("1") : QStringLiteral("3"),
                       GoodsSummary,
                       t.addr(Form.addrNew),
                       QString::number(Form.lockSeconds),
                       Form.area1,
                       Form.area2,
                       t.readTime,
                       t.ready,
                       Form.userType.left(1)}
           + t.addrParts + QStringList{Form.feeExplain};
}

namespace {

QString intText(const QString &text)
{
    // An option that was not chosen has an empty number in the tree and is sent as "0", as is a
    // text that is not a number.
    return QString::number(func_MoneyOr0(text));
}

} // namespace

// Record must belong to the goods of Line: the goods number, tax flag, order period and codes come
// from it, while quantity, price, name and options come from the tree.
QStringList func_GoodsLineFields(const QString &StoreCode, const QString &UserId, const QString &OrdNo,
                                 const GoodsTreeModel &Goods, int Line, const TGOODS_LIST &Record)
{
    // A negative Line asks for a row without goods. It has the same 26 entries as a real line,
    // with "0", "N" or an empty text in the matching places, so a change to one list has to be
    // made in the other as well.
    if (Line < 0)
        return {StoreCode, UserId, OrdNo, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("N"),
                QStringLiteral("0"), QStringLiteral("0"), QString(), QString(), QStringLiteral("1"), QString(),
                QString(), QStringLiteral("0"), QString(), QStringLiteral("0"), QStringLiteral("0"),
                QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString(),
                QStringLiteral("0"), QStringLiteral("0"), QString(), QStringLiteral("0")};
    const GoodsTreeModel::Ref ref{Line, -1};
    // func_ApplyGoods has already added the option prices to PRICE, so they are not sent
    // separately. The value fills both the seventh and the eighth entry.
    const QString price = QString::number(Goods.number(ref, Col::PRICE));
    // A record without a tax flag is sent as "N".
    const QString tax = Record.TAX_YN->isEmpty() ? QStringLiteral("N") : Record.TAX_YN.str();
    return {StoreCode,
            UserId,
            OrdNo,
            Record.ST_GOODS_NO,
            QString::number(Goods.number(ref, Col::QTY)),
            tax,
            price,
            price,
            Record.ORD_DN_PERIOD,
            Record.ORD_DN_TIME,
            QStringLiteral("1"),
            Goods.text(ref, Col::GOODS_NAME),
            Goods.text(ref, Col::OP1_NAME),
            QStringLiteral("0"),
            Goods.text(ref, Col::OP2_NAME),
            QStringLiteral("0"),
            intText(Goods.text(ref, Col::OP1_CD)),
            intText(Goods.text(ref, Col::OP2_CD)),
            Record.FR_GOODS_CODE,
            Record.POS_GOODS_CODE,
            intText(Goods.text(ref, Col::OP3_CD)),
            Goods.text(ref, Col::OP3_NAME),
            QStringLiteral("0"),
            intText(Goods.text(ref, Col::OP4_CD)),
            Goods.text(ref, Col::OP4_NAME),
            QStringLiteral("0")};
}

// Parent must be the record of the goods line above Child, since its number is sent next to the
// child's and its list is searched for the codes. LineSeq names that line within the order.
QStringList func_AddGoodsFields(const QString &StoreCode, const QString &UserId, const QString &OrdNo,
                                const QString &LineSeq, const GoodsTreeModel &Goods, GoodsTreeModel::Ref Child,
                                const TGOODS_LIST &Parent)
{
    const QString no = Goods.text(Child, Col::GOODS_NO);
    TGOOD_OP entry;
    // Only the two codes at the end come from this lookup; name, price and quantity are taken from
    // the tree, as the user sees them.
    func_GetAddGoods(Parent, no, entry);
    return {StoreCode,
            UserId,
            OrdNo,
            LineSeq,
            Parent.ST_GOODS_NO,
            no,
            Goods.text(Child, Col::GOODS_NAME),
            QString::number(Goods.number(Child, Col::PRICE)),
            QString::number(Goods.number(Child, Col::QTY)),
            entry.FR_GOODS_CODE,
            entry.POS_GOODS_CODE};
}
