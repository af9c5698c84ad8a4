#pragma once
// The order data a receipt is printed from: the holder the print reads back
// (one record, kept by the main window for its whole life) and its reading
// from the order-detail request "CS01_25_V02".
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

#include "foundation/ugnl2.h"

// One goods line (top level) or additional goods item (child) with the 19
// values of the goods tree: 0 code, 1 name (" +" before an additional goods
// name), 2 unit price, 3 quantity, 4 amount (qint64), 5 line key (int), 6 to
// 18 the option codes, names and prices.
struct TPrintGoodsNode
{
    std::array<QVariant, 19> Values;
    QList<TPrintGoodsNode> Children;

    QString code() const { return Values[0].toString(); }
    QString name() const { return Values[1].toString(); }
    qint64 price() const { return Values[2].toLongLong(); }
    qint64 qty() const { return Values[3].toLongLong(); }
    qint64 amount() const { return Values[4].toLongLong(); }
    int lineKey() const { return Values[5].toInt(); }
};

// The print-information holder: its fields are named as the texts the copies
// read back.
class TFRM_PRINT_INFO
{
public:
    QString CTE_ORDER_NUM;
    QString CTE_TODAY_ALL_NUM;
    QString CTE_ORD_ADD_NUM;
    QString CTE_ACP_TIME;
    QString CTE_PICKUP_TIME;
    QString CTE_AMT;
    QString CTE_DOWN_AMT;
    QString CTE_PAY_GUBUN;
    QString CTE_PAY_TYPE;
    QString CTE_REMAIN_AMT;
    QString CTE_ST_BIZNUM;
    QString CTE_ST_NAME;
    QString CTE_ST_CEO;
    QString CTE_ST_ADDR;
    QString CTE_ST_TEL;
    QString CTE_CU_TEL;
    QString CMM_MEMO;
    QString CTE_ST_ORIGIN;
    QString CMM_ADDR;
    QString CTE_TAKE_YN;
    QList<TPrintGoodsNode> CTL_GOODS;

    // Kept for the run besides the fields.
    QString sOrdType;      // "배달"/"테이크아웃" + " (" + order path name + ")"
    QString sOrdState;     // C_6, an OrderState
    QString sTakeYn;       // C_7, "Y" takeout
    QString sServiceAmt;   // C_15
    QString sCardNo;       // C_26
    QString sCardCompany;  // C_27
    QString sCardApproval; // C_25
    QString sCardAmt;      // C_28
    QString sCardMonths;   // C_31
    QString sOrdPath;      // C_36, an OrderPath
    QString sEndCnt;       // part 3 of the call argument
    QString sStName;       // part 4 of the call argument

    // Back to empty: nothing of an earlier order survives into the next print.
    void clear() { *this = TFRM_PRINT_INFO(); }
};

// The holder of the main window's receipt printing.
extern TFRM_PRINT_INFO FRM_PRINT_INFO1;

inline constexpr const char *kReceiptOrderReq = "CS01_25_V02";

// Order number, address, completion count and store name of a print call's
// order text (parts joined by the character with code 2, func_SplitFields);
// without that character the text is the order number and the rest is empty.
QStringList func_PrintOrderParts(const QString &sOrdNo);

// Fills Info from the reply pages of the order-detail request for the call
// (sOrdNo the whole order text, iPrt the printer or -1). The holder is emptied
// first. Gives false, with the reason logged, when nothing may be printed: no
// reply, a failed frame (also shown), no order row, or a delivery-app order
// on a printer that does not print them. A goods row whose unit price or
// amount would pass the 64-bit range is left out, with a log line. ByProgram:
// the program printed by itself, so the failed frame's box takes no keys.
bool func_ReadPrintInfo(const TReplyPages &Pages, const QString &sOrdNo, int iPrt, TFRM_PRINT_INFO &Info,
                        bool ByProgram = false);
