#include "print/ReceiptText.h"

#include "foundation/CodePage.h"
#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "print/PRINT_INFOU.h"

#include <QDateTime>

std::array<TPRT_TEXT, 4> gPrtText;

using namespace escpos;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct Layout
{
    int nameWidth;
    int wrapAt;
    int priceWidth; // 0: no price and amount columns
    int qtyWidth;
    int amountWidth;
    bool unitWord; // "개" after the quantity
};

Layout layoutOf(TGoodsFormat f)
{
    switch (f) {
    case TGoodsFormat::Body48: return {28, 14, 7, 5, 8, false};
    case TGoodsFormat::Body42: return {22, 10, 7, 5, 8, false};
    case TGoodsFormat::Kitchen48: return {40, 20, 0, 8, 0, true};
    case TGoodsFormat::Kitchen42: return {36, 17, 0, 6, 0, true};
    case TGoodsFormat::BodyWin: return {20, 10, 6, 5, 7, false};
    case TGoodsFormat::KitchenWin: return {20, 10, 0, 4, 0, true};
    case TGoodsFormat::Ticket48: return {40, 20, 0, 8, 0, false};
    case TGoodsFormat::Ticket42: return {34, 17, 0, 8, 0, false};
    case TGoodsFormat::TicketWin: return {20, 10, 0, 4, 0, true};
    }
    return {28, 14, 7, 5, 8, false};
}

QString money(qint64 v)
{
    return func_FormatMoney(v, QStringLiteral("#,##0"));
}

QString lpad(const QString &text, int width)
{
    return func_LPadA(text, QStringLiteral(" "), width);
}

QString rpad(const QString &text, int width)
{
    return func_RPadA(text, width, u' ');
}

QString line(QChar c, int n)
{
    return QString(n, c);
}

bool printsAddress(int iPrt)
{
    if (iPrt >= 0)
        return iPrt < int(gPrintSet.size()) && gPrintSet[iPrt].PRT_OUT_ST_ADDR == "1";
    for (const TPRINT_SET &p : gPrintSet)
        if (p.USE_YN && p.PRT_OUT_ST_ADDR == "0")
            return false;
    return true;
}

bool hasCardBlock(const TFRM_PRINT_INFO &info)
{
    return info.sOrdState == OrderState::Completed && !info.sCardNo.isEmpty() && !info.sCardApproval.isEmpty()
           && !info.sCardCompany.isEmpty();
}

QString payText(const TFRM_PRINT_INFO &info)
{
    return info.CTE_PAY_GUBUN == QStringLiteral("선결제") ? QStringLiteral("선결제") : info.CTE_PAY_TYPE;
}

QStringList amountLines(const TFRM_PRINT_INFO &info)
{
    return {QStringLiteral("판매금액: ") + func_ReceiptAmount(info.CTE_AMT) + QStringLiteral("원"),
            QStringLiteral("할인금액: ") + func_ReceiptAmount(info.CTE_DOWN_AMT) + QStringLiteral("원"),
            QStringLiteral("봉 사 료: ") + func_ReceiptAmount(info.sServiceAmt) + QStringLiteral("원"),
            QStringLiteral("받을금액: ") + func_ReceiptAmount(info.CTE_REMAIN_AMT) + QStringLiteral("원")};
}

QStringList businessLines(const TFRM_PRINT_INFO &info, const TPRINT_SET &p, bool address)
{
    QStringList out;
    if (p.BIZNAME == "1")
        out << QStringLiteral("사업자명  : ") + info.CTE_ST_NAME;
    if (p.CEONAME == "1")
        out << QStringLiteral("대표자명  : ") + info.CTE_ST_CEO;
    if (p.BIZNO == "1")
        out << QStringLiteral("사업자번호: ") + info.CTE_ST_BIZNUM;
    out << QStringLiteral("전화번호  : ") + func_PhoneMask(info.CTE_ST_TEL, 0);
    if (address)
        out << QStringLiteral("사업자주소: ") + info.CTE_ST_ADDR;
    return out;
}

QStringList cardLines(const TFRM_PRINT_INFO &info)
{
    return {QStringLiteral("[카 드 번 호] ") + func_MaskCardNo(info.sCardNo),
            QStringLiteral("[할 부 개 월] ") + func_CardMonths(info.sCardMonths),
            QStringLiteral("[카 드 사 명] ") + info.sCardCompany,
            QStringLiteral("[승 인 번 호] ") + info.sCardApproval,
            QStringLiteral("[결 재 금 액] ") + money(func_MoneyOr0(QString(info.sCardAmt).remove(u',')))};
}

void composeEscPosBody(QStringList &body, const TFRM_PRINT_INFO &info, const TPRINT_SET &p, bool wide,
                       bool address, const QStringList &goodsLines)
{
    const QString dash = line(u'-', wide ? 48 : 42);
    const bool big = p.GOODS_BIG == "1";
    body << dash;
    body << (big ? SIZE_H : QString()) + rpad(QStringLiteral("상품명"), wide ? 28 : 22) + lpad(QStringLiteral("단가"), 7)
                + lpad(QStringLiteral("수량"), 5) + lpad(QStringLiteral("금액"), 8);
    body << SIZE0 + dash + (big ? SIZE_H : SIZE0);
    body << goodsLines;
    body << dash + SIZE_W;
    body << amountLines(info);
    body << SIZE0 + dash;
    body << SIZE_W + QStringLiteral("결제방법: ") + payText(info) + SIZE0;
    body << dash;
    body << businessLines(info, p, address);
    body << dash;
    if (hasCardBlock(info))
        body << cardLines(info) << dash;
    if (!info.CTE_ST_ORIGIN.trimmed().isEmpty())
        body << QStringLiteral("원산지: ") + info.CTE_ST_ORIGIN << dash;
}

void composeWinBody(TPRT_TEXT &t, const TFRM_PRINT_INFO &info, const TPRINT_SET &p, bool address,
                    const QStringList &goodsLines)
{
    const QString dash38 = line(u'-', 38);
    QStringList &body = t.BODY_WIN;
    body << line(u'-', 48);
    body << rpad(QStringLiteral("상품명"), 22) + lpad(QStringLiteral("단가"), 7) + lpad(QStringLiteral("수량"), 5)
                + lpad(QStringLiteral("금액"), 8);
    body << dash38 << goodsLines << dash38 << amountLines(info) << dash38;
    // Drawn double size by the page layer instead of a printer command.
    t.BODY_WIN_BIG = int(body.size());
    body << QStringLiteral("결제방법: ") + payText(info);
    body << dash38 << businessLines(info, p, address) << dash38;
    if (hasCardBlock(info))
        body << cardLines(info) << dash38;
    if (!info.CTE_ST_ORIGIN.trimmed().isEmpty())
        body << QStringLiteral("원산지: ") + info.CTE_ST_ORIGIN << dash38;
}

QString memoLine(const TFRM_PRINT_INFO &info, const TPRINT_SET &p)
{
    const QString memo = info.CMM_MEMO.trimmed();
    if (memo.isEmpty())
        return QString();
    const QString text = QStringLiteral("주문메모: ") + memo;
    return p.MEMO_BIG == "1" ? SIZE_H + text + SIZE0 : text;
}

QString placeLine(const TFRM_PRINT_INFO &info)
{
    if (info.sTakeYn != QLatin1String("Y"))
        return SIZE_H + QStringLiteral("배달주소: ") + info.CMM_ADDR + SIZE0;
    if (!info.CTE_PICKUP_TIME.trimmed().isEmpty())
        return SIZE_H + QStringLiteral("픽업시간: ") + func_ReceiptTime(info.CTE_PICKUP_TIME) + SIZE0;
    return QString();
}

void addIf(QStringList &out, const QString &text)
{
    if (!text.isEmpty())
        out << text;
}

} // namespace

QString func_GoodsLine(const TPrintGoodsNode &Goods, TGoodsFormat Format)
{
    const Layout l = layoutOf(Format);
    QString columns;
    if (l.priceWidth > 0)
        columns += lpad(money(Goods.price()), l.priceWidth);
    columns += lpad(QString::number(Goods.qty()) + (l.unitWord ? QStringLiteral("개") : QString()), l.qtyWidth);
    if (l.amountWidth > 0)
        columns += lpad(money(Goods.amount()), l.amountWidth);
    const QString name = Goods.name();
    if (cp949::byteLength(name) <= l.nameWidth)
        return rpad(name, l.nameWidth) + columns;
    return rpad(name.left(l.wrapAt), l.nameWidth) + columns + kCrLf + name.mid(l.wrapAt);
}

bool func_PrintGroupHolds(const TPRINT_SET &Printer, const QString &GoodsCode)
{
    if (Printer.PRT_GRP == "0")
        return true;
    const int g = func_GrpPrintIndex(Printer.PRT_GRP);
    return g < 0 || gGrpPrint[g].slGoods.contains(GoodsCode);
}

void proc_Print_ArrGoods(const QList<TPrintGoodsNode> &CTL_Goods, int i)
{
    const TPRINT_SET &p = gPrintSet[i];
    if (!p.USE_YN)
        return;
    TPRT_TEXT &t = gPrtText[i];
    auto add = [&t](const TPrintGoodsNode &n) {
        t.BODY48 << func_GoodsLine(n, TGoodsFormat::Body48);
        t.BODY42 << func_GoodsLine(n, TGoodsFormat::Body42);
        t.KITCHEN48 << func_GoodsLine(n, TGoodsFormat::Kitchen48);
        t.KITCHEN42 << func_GoodsLine(n, TGoodsFormat::Kitchen42);
        t.BODY_WIN << func_GoodsLine(n, TGoodsFormat::BodyWin);
        t.KITCHEN_WIN << func_GoodsLine(n, TGoodsFormat::KitchenWin);
    };
    for (const TPrintGoodsNode &goods : CTL_Goods) {
        if (!func_PrintGroupHolds(p, goods.code()))
            continue;
        add(goods);
        for (const TPrintGoodsNode &child : goods.Children)
            add(child);
    }
}

void proc_ComposeBodies(const TFRM_PRINT_INFO &Info, int iPrt)
{
    const bool address = printsAddress(iPrt);
    for (int i = 0; i < int(gPrtText.size()); ++i) {
        gPrtText[i] = TPRT_TEXT();
        // The goods lines first, then the bodies around them.
        proc_Print_ArrGoods(Info.CTL_GOODS, i);
        TPRT_TEXT goods = gPrtText[i];
        TPRT_TEXT &t = gPrtText[i];
        t.BODY48.clear();
        t.BODY42.clear();
        t.BODY_WIN.clear();
        const TPRINT_SET &p = gPrintSet[i];
        composeEscPosBody(t.BODY48, Info, p, true, address, goods.BODY48);
        composeEscPosBody(t.BODY42, Info, p, false, address, goods.BODY42);
        composeWinBody(t, Info, p, address, goods.BODY_WIN);
    }
}

QStringList func_EscPosCopies(const TFRM_PRINT_INFO &Info, int i, bool Columns48)
{
    const TPRINT_SET &p = gPrintSet[i];
    const TPRT_TEXT &t = gPrtText[i];
    const QString eq = line(u'=', Columns48 ? 48 : 42);
    const QString dash = line(u'-', Columns48 ? 48 : 42);
    const QString number = func_ReceiptNumber(Info);
    const QString time = QStringLiteral("주문시간: ") + func_ReceiptTime(Info.CTE_ACP_TIME);
    const QString kind = QStringLiteral("주문유형: ") + Info.sOrdType;
    const QString ends = Info.sEndCnt.isEmpty() ? QString() : QStringLiteral("완료횟수: ") + Info.sEndCnt + QStringLiteral(" 회");
    const QString memo = memoLine(Info, p);
    const QString place = placeLine(Info);
    const QString copies = p.PRT_OUT;
    auto wants = [&copies](int n) { return copies.size() > n && copies.at(n) == u'1'; };

    QStringList out;
    if (wants(0)) {
        out << INIT + CENTER + SIZE_WH + QStringLiteral("PelMo 고객용 (") + number + QLatin1Char(')');
        out << LEFT + SIZE0 + eq << time << kind;
        addIf(out, memo);
        addIf(out, place);
        out << (Columns48 ? t.BODY48 : t.BODY42) << FEEDCUT;
    }
    if (wants(1)) {
        out << CENTER + SIZE_WH + QStringLiteral("PelMo 배달용 (") + number + QLatin1Char(')');
        out << LEFT + SIZE0 + eq << time << kind;
        addIf(out, ends);
        addIf(out, memo);
        out << SIZE_H + QStringLiteral("고객번호: ") + SIZE_WH + func_PhoneMask(Info.CTE_CU_TEL, 0);
        out << SIZE0 + dash;
        addIf(out, place);
        out << (Columns48 ? t.BODY48 : t.BODY42) << FEEDCUT;
    }
    if (wants(2)) {
        out << CENTER + SIZE_WH + QStringLiteral("PelMo 주방용 (") + number + QLatin1Char(')');
        out << LEFT + SIZE0 + eq;
        if (gUserInfo.MULTI_TYPE == "M")
            out << QStringLiteral("가맹점명: ") + Info.sStName;
        addIf(out, ends);
        out << (Info.CTE_ORD_ADD_NUM.toInt() < 2 ? QStringLiteral("주문내용: 신규") : QStringLiteral("주문내용: 수정"));
        out << time << QStringLiteral("주문주소: ") + Info.CMM_ADDR.trimmed();
        out << LEFT + SIZE0 + eq;
        addIf(out, memo);
        out << dash + SIZE_H;
        out << rpad(QStringLiteral("상품명"), Columns48 ? 40 : 34) + lpad(QStringLiteral("수량"), 8);
        out << SIZE0 + dash + SIZE_H;
        out << (Columns48 ? t.KITCHEN48 : t.KITCHEN42);
        out << SIZE0 + dash + FEEDCUT;
    }
    if (wants(3) && p.USE_YN) {
        const TGoodsFormat format = Columns48 ? TGoodsFormat::Ticket48 : TGoodsFormat::Ticket42;
        for (const TPrintGoodsNode &goods : Info.CTL_GOODS) {
            if (!func_PrintGroupHolds(p, goods.code()))
                continue;
            if (!Columns48)
                out << SIZE_WH + CENTER;
            out << CENTER + SIZE_WH + QStringLiteral("PelMo 주방용 (") + number + QLatin1Char(')');
            out << LEFT + SIZE0 << eq + SIZE_H << func_GoodsLine(goods, format);
            for (const TPrintGoodsNode &child : goods.Children)
                out << func_GoodsLine(child, format);
            out << SIZE0 + eq + FEEDCUT;
        }
    }
    return out;
}

QByteArray func_EscPosBytes(const QStringList &Lines)
{
    QString text;
    for (const QString &l : Lines)
        text += l + kCrLf;
    return cp949::encode(text);
}

QByteArray func_ReceiptBytes(const TFRM_PRINT_INFO &Info, int i)
{
    return func_EscPosBytes(func_EscPosCopies(Info, i, gPrintSet[i].IGUBUN != 0));
}

QString func_MaskCardNo(const QString &CardNo)
{
    QString s = func_RPadA(QString(CardNo).remove(u'-'), 16, u'*');
    if (!s.contains(u'*'))
        s = func_RPadA(s.left(6), 16, u'*');
    return s.mid(0, 4) + u'-' + s.mid(4, 4) + u'-' + s.mid(8, 4) + u'-' + s.mid(12, 4);
}

QString func_CardMonths(const QString &Months)
{
    if (Months == QLatin1String("00") || Months == QLatin1String("0") || Months == QLatin1String("1"))
        return QStringLiteral("0");
    return Months;
}

QString func_ReceiptNumber(const TFRM_PRINT_INFO &Info)
{
    if (Info.CTE_ORD_ADD_NUM.toInt() >= 2)
        return Info.CTE_TODAY_ALL_NUM + u'-' + Info.CTE_ORD_ADD_NUM;
    return Info.CTE_TODAY_ALL_NUM;
}

QString func_ReceiptTime(const QString &Text)
{
    const QDateTime t = QDateTime::fromString(Text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("MM-dd HH:mm")) : Text;
}

QString func_ReceiptAmount(const QString &Text)
{
    return money(func_MoneyOr0(Text));
}
