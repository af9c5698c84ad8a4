#pragma once
// One sample order as the order-detail request answers it, and printers set
// up for the receipt tests.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include "foundation/ugnl.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "print/PrintQueue.h"
#include "support/ChannelTestKit.h"
#include "widgets/GridModel.h"
#include "widgets/GridView.h"

namespace receipt_testing {

// Every printer's jobs sent and their answers delivered to the window.
inline bool allSent()
{
    const bool idle = QTest::qWaitFor(func_PrintQueuesIdle, 30000);
    QCoreApplication::sendPostedEvents();
    return idle;
}

using channel_testing::parsedPages;

// The print call's order text: order number, address, completion count, store.
inline const QString kOrderText = QStringLiteral("20261212000017") + QChar(2) + QStringLiteral("서울시 중구 태평로 2")
                                  + QChar(2) + QStringLiteral("3") + QChar(2) + QStringLiteral("펠모치킨");

// The order row (C_0 to C_36): order 17, card payment in state 4001, a memo
// and an origin note; Change(i, text) edits a column first.
inline QStringList orderRow()
{
    QStringList c(37);
    c[0] = "20261212000017";
    c[1] = "17";
    c[3] = "0";
    c[4] = "2026-12-12 18:05:09";
    c[6] = "4001";
    c[7] = "N";
    c[9] = "43000";
    c[10] = "1000";
    c[11] = "2";
    c[12] = "02";
    c[13] = "0";
    c[15] = "0";
    c[16] = "123-45-67890";
    c[17] = "펠모치킨";
    c[18] = "김대표";
    c[19] = "서울시 중구 세종대로 1";
    c[20] = "021111000";
    c[23] = "01098765432";
    c[25] = "30001234";
    c[26] = "1234-5678-9012-3456";
    c[27] = "신한카드";
    c[28] = "42,000";
    c[31] = "00";
    c[33] = " 문앞에 두세요 ";
    c[35] = "쌀:국내산";
    c[36] = "1001";
    return c;
}

// Goods row (C_0 to C_15): code, name, quantity, price, discount price, kind,
// option code, four option name/price pairs (C_7/C_8, C_9/C_10, C_12/C_13,
// C_14/C_15) and the line key C_11.
inline QStringList goodsRow(const QString &code, const QString &name, const QString &qty, const QString &price,
                            const QString &kind, const QString &key, const QString &optionPrice = "0")
{
    QStringList c(16);
    c[0] = code;
    c[1] = name;
    c[2] = qty;
    c[3] = price;
    c[4] = "0";
    c[5] = kind;
    c[6] = "O1";
    c[7] = "치즈추가";
    c[8] = optionPrice;
    c[10] = "0";
    c[11] = key;
    c[13] = "0";
    c[15] = "0";
    return c;
}

// Additional goods row: line key, code, name, price, quantity.
inline QStringList addRow(const QString &key, const QString &code, const QString &name, const QString &price,
                          const QString &qty)
{
    return {key, code, name, price, qty, "", "X"};
}

inline QList<QStringList> sampleGoods()
{
    return {goodsRow("G1", "불고기피자", "2", "12000", "1", "1", "1000"),
            goodsRow("G2", "왕새우크림치즈골드피자라지세트", "1", "15000", "1", "2")};
}

inline QList<QStringList> sampleAdds()
{
    return {addRow("1", "A1", "콜라", "2000", "1")};
}

inline QString page(const QList<QStringList> &orders, const QList<QStringList> &goods,
                    const QList<QStringList> &adds, const QString &code = "1")
{
    using namespace channel_testing;
    return QString::fromUtf8(QJsonDocument(replyPage(code, QString(), columnObjectRows(orders),
                                                     columnObjectRows(goods), columnObjectRows(adds)))
                                 .toJson(QJsonDocument::Compact));
}

inline QString samplePage()
{
    return page({orderRow()}, sampleGoods(), sampleAdds());
}

// The sample order (kOrderText) focused on the board, the board in front of
// the main window: "인쇄" prints it.
inline void focusSampleOrder()
{
    GridModel *m = FRM_ORD->CTV_MAIN->gridModel();
    const int r = m->appendRecord();
    m->setValue(r, QStringLiteral("CTV_MAIN_ORD_NO"), QStringLiteral("20261212000017"));
    m->setValue(r, QStringLiteral("CTV_MAIN_STATUS_CD"), QStringLiteral("4001"));
    m->setValue(r, QStringLiteral("CTV_MAIN_ADDR4"), QStringLiteral("서울시 중구 태평로 2"));
    m->setValue(r, QStringLiteral("CTV_MAIN_END_CNT"), QStringLiteral("3"));
    m->setValue(r, QStringLiteral("CTV_MAIN_ORD_ST_NAME"), QStringLiteral("펠모치킨"));
    QVERIFY(FRM_ORD->CTV_MAIN->setFocusedRecord(r));
    FRM_MAIN->cxButton5->click(); // the board in front
}

// Printer i in use with the copies Out, Epson (42 columns) or not.
inline void setPrinter(int i, const QString &out, bool epson, int type = 1, const QString &name = "127.0.0.1")
{
    TPRINT_SET &p = gPrintSet[i];
    p.USE_YN = true;
    p.IGUBUN = epson ? 0 : 1;
    p.ITYPE = type;
    p.PRTNAME = name;
    p.RATE = "9100";
    p.PRT_OUT = out;
    p.PRT_OUT_ST_ADDR = "1";
    p.BM_NO_PRT = "0";
    p.PRT_GRP = "0";
    p.GOODS_BIG = "0";
    p.MEMO_BIG = "0";
    p.BIZNAME = "1";
    p.CEONAME = "1";
    p.BIZNO = "1";
}

} // namespace receipt_testing
