// The intake form's customer: lookup by telephone, used addresses, customer save.


#include "foundation/CallProcOutcome.h"
#include "foundation/Money.h"
#include "foundation/uGoods.h"
#include "foundation/uLanSet.h"
#include "foundation/uOrderTime.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "intake/ACCEPTU.h"
#include "intake/ACCEPTU_Parts.h"
#include "intake/ACPU.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace acceptu_parts;

// Empties the customer's own fields and puts both combo boxes back to index 0; telephone, address
// and grids are left to the caller. proc_Load_Customer runs it before asking the server, so
// CTE_CU_NO stays empty when nobody is found and proc_Load_Cu_Addr then reads it as 0 and asks for
// nothing.
void TFRM_ACCEPT::clearCustomerFields()
{
    CTE_CU_NO->clear();
    CTE_CU_NAME->clear();
    CTE_USE_CNT->clear();
    CCB_GENDER->setCurrentIndex(0);
    CCB_AGE->setCurrentIndex(0);
    CRB_CUST->clear();
    CTE_APP_AUTH_DT->clear();
    CTE_FIRST_ORD_DT->clear();
    CTE_PELMO_PAY->clear();
    CTE_APP_CNT->clear();
    CTE_CU_MEMO->clear();
}

// Copies one customer row to the form by column position, so the numbers here must follow the
// reply's column order. It expects clearCustomerFields to have run, and the customer number it
// sets is what proc_Load_Cu_Addr asks with.
void TFRM_ACCEPT::fillCustomer(const QJsonValue &row)
{
    CTE_CU_NO->setText(func_RowCol(row, 0));
    CCB_GENDER->setValue(func_RowCol(row, 1));
    CCB_AGE->setValue(func_RowCol(row, 2));
    CTE_CU_NAME->setText(func_RowCol(row, 3));
    // Both branches set the visibility of the same three widgets, because the form is reused: one
    // left out of a branch would keep the state of the customer looked up before.
    if (func_RowCol(row, 4) == QLatin1String("Y")) {
        CRB_CUST->setText(QStringLiteral("회원"));
        CBT_APP_SEND->hide();
        cxLabel18->show();
        cxImageComboBox1->show();
    } else {
        CRB_CUST->setText(QStringLiteral("비회원"));
        CBT_APP_SEND->setEnabled(func_RowCol(row, 13) == QLatin1String("Y"));
        CBT_APP_SEND->show();
        cxLabel18->hide();
        cxImageComboBox1->hide();
    }
    // Gives the date and the time on two lines, or an empty text when the column is empty or
    // cannot be read, so a bad value leaves the field blank.
    auto dateTimeText = [](const QString &text) {
        QDateTime value;
        if (text.isEmpty() || !readFmtDateTime(text, value))
            return QString();
        return formatDateTimeText(value, QStringLiteral("yyyy-mm-dd")) + QStringLiteral("\r\n") +
               formatDateTimeText(value, QStringLiteral("hh:nn"));
    };
    CTE_APP_AUTH_DT->setText(dateTimeText(func_RowCol(row, 5)));
    CTE_FIRST_ORD_DT->setText(dateTimeText(func_RowCol(row, 14)));
    CTE_PELMO_PAY->setText(func_FormatMoney(func_MoneyOr0(func_RowCol(row, 6)), QStringLiteral(",0")));
    // Anything other than "1", an empty column included, selects "2".
    cxImageComboBox1->setValue(func_RowCol(row, 7) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2"));
    CTE_CU_MEMO->setText(func_RowCol(row, 8));
    CTE_APP_CNT->setText(func_RowCol(row, 9));
    CTE_USE_CNT->setText(func_RowCol(row, 10));
}

// Looks the caller up by the digits of the telephone number. Each reply page can carry the
// customer (row set 1), past orders (2) and past goods (3); the used addresses are then asked
// separately, and at the end the page the user needs next is opened. Without digits nothing on the
// form changes.
void TFRM_ACCEPT::proc_Load_Customer()
{
    static const QString kReq = QStringLiteral("CS01_03_V02");
    const QString tel = func_OnlyDigits(CTE_CU_TEL->text());
    if (tel.isEmpty())
        return;
    // A lookup that finds nobody must not leave the previous caller's data
    // (and number, which the address request would use) on the form.
    clearCustomerFields();
    CTV_CU_ORD->gridModel()->clearRecords();
    CTV_CUST_GOODS->gridModel()->clearRecords();
    CTV_CU_ADDR->gridModel()->clearRecords();
    pnl_Cu_Old_Addr->hide();
    // An address taken from another caller's used addresses goes with him; one typed or
    // searched stays (a store change looks the same caller up again and keeps it).
    if (!m_addrTakenFor.isEmpty() && m_addrTakenFor != tel) {
        // m_addrTakenFor is set by proc_Take_Cu_Addr and holds digits only, as tel does, so dashes
        // in the typed number make no difference to the comparison. An empty value means no
        // address was taken from the list.
        clearAddressFields();
        CMM_DVRY_CHARGE->clear();
        CGB_DVRY_CHARGE->hide();
    }
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, kReq, QStringLiteral("ADM1"),
                                                   func_JoinVal({CTE_ST_NO->text(), tel}), QStringLiteral("3000"),
                                                   30000);
    // Leaving here also skips the address request and the page changes; the form stays as cleared
    // above.
    if (pages.isEmpty()) {
        proc_WriteLog(kReq + QStringLiteral(" ERR[NO RESULT]"));
        return;
    }
    GridModel *orders = CTV_CU_ORD->gridModel();
    GridModel *goods = CTV_CUST_GOODS->gridModel();
    // Both updates begin before the try and end after the catch, so an error while reading rows
    // cannot leave a grid stuck in its update. Rows appended before the error stay.
    orders->beginUpdate();
    goods->beginUpdate();
    try {
        func_ReadListPages(kReq, pages, {}, [&](const TServerReply &page) {
            const QJsonArray customer = page.rows(1);
            // Only a set of exactly one row with more than one column counts as a customer; with
            // none or several rows the cleared fields stay empty.
            if (customer.size() == 1 && func_RowColCount(customer.at(0)) > 1)
                fillCustomer(customer.at(0));
            for (const QJsonValue &row : page.rows(2)) {
                const int r = orders->appendRecord();
                QString time;
                func_TimeText(func_RowCol(row, 0), 3, time);
                // The position in this array is the grid column, and the loop below writes exactly
                // 15 entries, so a new column means changing both. Column 1 shows the formatted
                // time while column 8 keeps the same reply value untouched.
                const QString values[] = {QString(), time, func_RowCol(row, 1), func_RowCol(row, 11),
                                          func_AddrShortJoin(func_RowCol(row, 3), func_RowCol(row, 12)),
                                          QString(), func_RowCol(row, 5), func_PhoneMask(func_RowCol(row, 6), 0),
                                          func_RowCol(row, 0), func_RowCol(row, 7), func_RowCol(row, 8),
                                          func_RowCol(row, 9), func_RowCol(row, 10), func_RowCol(row, 3),
                                          func_RowCol(row, 12)};
                // Column 5 is skipped because it is set afterwards as an amount, not as text.
                for (int c = 0; c < 15; ++c)
                    if (c != 5)
                        orders->setValue(r, c, values[c]);
                orders->setValue(r, 5, func_MoneyOr0(func_RowCol(row, 4)));
                orders->setValue(r, QStringLiteral("CCO_ORD_NO"), func_RowCol(row, 13));
                orders->setValue(r, QStringLiteral("CCO_ORD_STATUS_CD"), func_RowCol(row, 1));
            }
            for (const QJsonValue &row : page.rows(3)) {
                TGOODS_LIST item;
                func_GetGoods(CTE_ST_NO->text(), func_RowCol(row, 0), item);
                // Goods for which the store's list yields no name are passed over before a record
                // is appended, so they leave no blank line.
                if (item.GOODS_NAME.isEmpty())
                    continue;
                qint64 price = func_IntOr(item.ORD_PRICE, 0);
                const QString options = func_PastGoodsOptionText(
                    item, {func_RowCol(row, 1), func_RowCol(row, 2), func_RowCol(row, 4), func_RowCol(row, 5)}, price);
                const int r = goods->appendRecord();
                goods->setValue(r, 0, func_RowCol(row, 0));
                goods->setValue(r, 1, func_RowCol(row, 1));
                goods->setValue(r, 2, func_RowCol(row, 2));
                // Goods "A" with options "B" show as "A(B)"; without options the bare name stands.
                // The codes themselves stay in columns 0 to 2 and the two named columns.
                goods->setValue(r, 3, options.isEmpty() ? item.GOODS_NAME : item.GOODS_NAME + QLatin1Char('(') + options + QLatin1Char(')'));
                goods->setValue(r, 4, func_IntOr(func_RowCol(row, 3), 1));
                goods->setValue(r, 5, price);
                goods->setValue(r, QStringLiteral("CCG_GOODSOP3_CD"), func_RowCol(row, 4));
                goods->setValue(r, QStringLiteral("CCG_GOODSOP4_CD"), func_RowCol(row, 5));
            }
        });
    } catch (const std::exception &e) {
        proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    goods->endUpdate();
    orders->endUpdate();

    // Must follow the reading of the pages, since it needs the number fillCustomer put in
    // CTE_CU_NO. Without one it returns at once, and the address grid cleared above stays empty
    // for the check below.
    proc_Load_Cu_Addr();
    cxPageControl3->setCurrentIndex(0);
    cxPageControl2->setCurrentIndex(2);
    // Only with GI_GUBUN 0 does a lookup go on to change the front page or open the address
    // search.
    if (GI_GUBUN != 0)
        return;
    if (CTV_CU_ADDR->recordCount() == 0) {
        proc_Open_Addr_Search();
    } else if (QString(gUserSet.MenuPopup) == QLatin1String("Y")) {
        cxPageControl1->setCurrentIndex(kMenuPage);
    } else {
        cxPageControl1->setCurrentIndex(kCustomerPage);
        cxPageControl3->setCurrentIndex(1);
    }
}

// Fills the grid with up to three different places the customer has used, takes the first when the
// form has no coordinates yet, and then asks for the fee. Without a customer number it returns
// before all of this, the fee included.
void TFRM_ACCEPT::proc_Load_Cu_Addr()
{
    static const QString kReq = QStringLiteral("CS01_29_V02");
    if (func_IntOr(CTE_CU_NO->text(), 0) == 0)
        return;
    // The group box's Tag serves as the index into gStList; an index outside the list gives an
    // empty store code instead of an invalid read.
    const int storeIndex = cxGroupBox17->Tag;
    const QString storeCode = storeIndex >= 0 && storeIndex < gStList.size() ? QString(gStList.at(storeIndex).ST_CODE) : QString();
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, kReq, QStringLiteral("ADM1"),
                                                   func_JoinVal({storeCode, CTE_CU_NO->text()}),
                                                   QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(kReq + QStringLiteral(" ERR[NO RESULT]"));
        return;
    }
    GridModel *model = CTV_CU_ADDR->gridModel();
    model->beginUpdate();
    model->clearRecords();
    try {
        // Declared outside the page callback, so duplicates and the limit of three are counted
        // over all pages together.
        QSet<QString> places;
        func_ReadListPages(kReq, pages, {}, [&](const TServerReply &page) {
            for (const QJsonValue &row : page.rows(1)) {
                // Reply columns 4 and 5 are the Y and X coordinates, as proc_Take_Cu_Addr uses
                // them. Two rows at the same point count as one place even if their details
                // differ, and the first row wins.
                const QString key = func_RowCol(row, 4) + QLatin1Char(',') + func_RowCol(row, 5);
                if (places.contains(key))
                    continue;
                // The break ends only the current page; a later page is still entered and stops at
                // its first new place.
                if (places.size() >= 3)
                    break; // three places are enough
                places.insert(key);
                const int r = model->appendRecord();
                // Grid column c takes reply column from[c - 1]: column 1 takes reply column 5,
                // column 4 takes 3, and from column 6 on the two sides run in step.
                // proc_Take_Cu_Addr reads by grid column, so the two must change together.
                const int from[] = {5, 4, 1, 3, 2, 6, 7, 8, 9, 10, 11, 12, 13};
                for (int c = 1; c <= 13; ++c)
                    model->setValue(r, c, func_RowCol(row, from[c - 1]));
                QString shown = func_AddrShortJoin(func_RowCol(row, 2), func_RowCol(row, 6));
                const QString name = func_RowCol(row, 11);
                if (!name.isEmpty() && func_PosNoSpace(name, shown) < 1)
                    shown += name;
                model->setValue(r, 0, shown);
            }
        });
    } catch (const std::exception &e) {
        proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    model->endUpdate();
    // An address already on the form with coordinates is not overwritten. Passing false leaves out
    // the fee request and the hiding of the panel, which this method settles itself below.
    if (model->recordCount() > 0 && CTE_CU_MAP_X->text().isEmpty()) {
        proc_Take_Cu_Addr(0, false);
        if (inFront())
            focusAddrDetail();
    }
    if (model->recordCount() > 0 && GI_GUBUN == 0) {
        pnl_Cu_Old_Addr->show();
    }
    // Comes after the first address may have been taken, so that the request sees its coordinates.
    proc_Delivery_Charge();
}

// The cursor goes to the end even when the focus is refused, so later typing continues after the
// existing text.
void TFRM_ACCEPT::focusAddrDetail()
{
    CM_ADDR_DETAIL->moveCursor(QTextCursor::End);
    // Only where the user sees it: the quick window, too, has its detail on
    // the customer page, behind the address page while the user searches,
    // and the keys he walks the results with stay there.
    if (canTakeFocus(CM_ADDR_DETAIL))
        CM_ADDR_DETAIL->setFocus();
}

void TFRM_ACCEPT::proc_Focus_AddrDetail()
{
    if (inFront() && cxPageControl1->currentIndex() != kCustomerPage) {
        // The page change is this window's, not the user's: no tab-change work.
        const QSignalBlocker block(cxPageControl1);
        cxPageControl1->setCurrentIndex(kCustomerPage);
    }
    focusAddrDetail();
}

// True when the form is visible and is either the quick window or the tab now selected in FRM_ACP:
// its own Tag with GI_GUBUN 0, kModifyTab otherwise. Outside the quick window a null FRM_ACP gives
// false.
bool TFRM_ACCEPT::inFront() const
{
    if (!isVisible())
        return false;
    return func_IsQuick()
           || (FRM_ACP && FRM_ACP->cxPageControl1->currentIndex() == (GI_GUBUN == 0 ? Tag : TFRM_ACP::kModifyTab));
}

// Copies one used address into the address fields. A click also asks for the fee, hides the panel
// and moves to the detail; the automatic take from proc_Load_Cu_Addr stops before those steps. A
// record outside the grid changes nothing.
void TFRM_ACCEPT::proc_Take_Cu_Addr(int record, bool byClick)
{
    const GridModel *m = CTV_CU_ADDR->gridModel();
    if (record < 0 || record >= m->recordCount())
        return;
    auto col = [&](int c) { return m->value(record, c).toString(); };
    // Set before the detail, because the step below reads the name back from this field.
    CTE_ADDR_NAME->setText(col(11));
    CTE_ADDR1->setText(func_AddrJoin(col(5), col(6)));
    CTE_ADDR1->setToolTip(col(3));
    QString detail = col(4);
    if (!CTE_ADDR_NAME->text().isEmpty())
        detail.remove(CTE_ADDR_NAME->text());
    // With the name "Tower" and the detail "Tower 301", only "301" is left: the name is cut out
    // wherever it occurs, then the outer spaces go.
    CM_ADDR_DETAIL->setPlainText(detail.trimmed());
    CTE_CU_MAP_X->setText(col(1));
    CTE_CU_MAP_Y->setText(col(2));
    CTE_ADDR_NAME_NEW->setText(col(6));
    CTE_ADDR_NAME_OLD->setText(col(5));
    CTE_AREA1->setText(col(7));
    CTE_AREA2->setText(col(8));
    QLineEdit *parts[] = {CTE_CU_ADDR_8, CTE_CU_ADDR_9, CTE_CU_ADDR_10, CTE_CU_ADDR_11, CTE_CU_ADDR_12};
    for (int i = 0; i < 5; ++i)
        parts[i]->setText(col(9 + i));
    // Remembers whose address this is; proc_Load_Customer clears it once a different number is
    // looked up.
    m_addrTakenFor = func_OnlyDigits(CTE_CU_TEL->text());
    if (!byClick)
        return;
    proc_Delivery_Charge();
    pnl_Cu_Old_Addr->hide();
    if (isVisible())
        focusAddrDetail();
}

// Sends store, telephone, user, name and memo, then reports success, refusal or an unknown
// outcome. Only spaces and dashes are taken out of the telephone, on a copy, so the field keeps
// what was typed.
void TFRM_ACCEPT::proc_Save_Customer()
{
    static const QString kReq = QStringLiteral("CS01_04_V01");
    // One save for one press, a double click included.
    const ButtonBusy busy(cxButton19);
    try {
        const QString tel = CTE_CU_TEL->text().remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
        // Filled in through the pointer below; an invalid reply alone would not tell a request
        // that was never sent from one whose answer was lost.
        TSendOutcome outcome = TSendOutcome::NotSent;
        const TServerReply r = func_IntakeRequest(
            kReq, func_JoinVal({CTE_ST_NO->text(), tel, gUserInfo.ID, CTE_CU_NAME->text().trimmed(), CTE_CU_MEMO->text()}),
            nullptr, &outcome);
        // Lost, it may be saved: never "failed". What was typed stays; a second
        // press saves the same customer again.
        if (outcome == TSendOutcome::Lost)
            proc_TellOutcomeUnknown(QStringLiteral("고객 정보 저장"), QStringLiteral("고객 정보를 다시 조회해 확인한 뒤"));
        if (!r.valid)
            return;
        // The order number stays: the modify tab saves against it next.
        if (r.outCode() == QLatin1String("1"))
            func_ShowMsg(gLanText[1], QStringLiteral("I"));
        else
            func_ShowMsg(QStringLiteral("실패했습니다.\n") + r.outMsg(), QStringLiteral("I"));
    } catch (const std::exception &e) {
        proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
}
