// The intake form's delivery fee, cooking time, delivery groups, order kind and order path.


#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "intake/ACCEPTU.h"
#include "intake/ACCEPTU_Parts.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <limits>

using namespace acceptu_parts;

namespace {

// The group record of a delivery-type code: the other groups follow the
// user's own in gDvryGrpInfo in the order of gsl_Out_DVRY; nullptr when the
// code has none.
TDVRY_GRP_INFO *groupRecord(const QString &code)
{
    // Position 0 in gsl_Out_DVRY belongs to record 1, as record 0 is the user's own; position 2
    // therefore needs at least four records. A listed code without its record gives nullptr and
    // does not fall back to record 0. The pointer leads into gDvryGrpInfo itself, so it must not
    // be kept across a change of that list.
    const qsizetype p = gsl_Out_DVRY.indexOf(code);
    if (p >= 0)
        return p + 1 < gDvryGrpInfo.size() ? &gDvryGrpInfo[p + 1] : nullptr;
    if (!gDvryGrpInfo.isEmpty() && QString(gDvryGrpInfo[0].DVRY_TYPE_CD) == code)
        return &gDvryGrpInfo[0];
    return nullptr;
}

// Four digits with leading zeros, five past nine in the morning being "0905", the form handed to
// func_TimeInRange.
QString nowHhnn()
{
    return Clock::now().toString(QStringLiteral("HHmm"));
}


} // namespace

// Adds in 64 bits and accepts the sum only if it fits an int: 2147483647 plus 1 returns false.
// Result is written only on success, so callers must check the return value before using it.
bool func_TryAddDelay(int Minutes, int Delay, int &Result)
{
    qint64 sum = 0;
    if (!func_TryMoneyAdd(Minutes, Delay, sum) || sum < std::numeric_limits<int>::min()
        || sum > std::numeric_limits<int>::max())
        return false;
    Result = int(sum);
    return true;
}

// Tries the delay on each item's minutes and on Ready, dropping the sums; one that does not fit is
// enough for false. An empty template leaves just Ready to be tested.
bool func_DelayFits(const QList<QPair<QString, QString>> &Template, int Ready, int Delay)
{
    int minutes = 0;
    for (const auto &item : Template)
        if (!func_TryAddDelay(func_IntOr(item.first, 0), Delay, minutes))
            return false;
    return func_TryAddDelay(Ready, Delay, minutes);
}

// Moves every cooking time by the delay and shows it in the text: item "20" named "20분" with a
// delay of 10 becomes "30" named "20분+10분". A delay below 1 returns the template as it is.
QList<QPair<QString, QString>> func_CookingItems(const QList<QPair<QString, QString>> &Template, int Delay)
{
    if (Delay < 1)
        return Template;
    // Checked for the whole list beforehand, so the plain int addition below cannot overflow and
    // the list is never half shifted. Ready is 0 because only the items matter here.
    if (!func_DelayFits(Template, 0, Delay)) {
        func_LogLeftOut(QStringLiteral("DELAY_TIME"), QString::number(Delay));
        return Template;
    }
    QList<QPair<QString, QString>> items;
    for (const auto &item : Template)
        items.append({QString::number(func_IntOr(item.first, 0) + Delay),
                      item.second + QStringLiteral("+") + QString::number(Delay) + QStringLiteral("분")});
    return items;
}

// The order is that of the request, with Y before X for both store and customer, and the empty
// entry keeps its position. The joined text also serves as the change key in proc_Delivery_Charge,
// so a field added here makes its changes trigger a new request.
QStringList TFRM_ACCEPT::func_Delivery_Charge_Fields() const
{
    return {CTE_ST_NO->text(), CCB_O8->value(), CTE_ST_MAX_Y->text(), CTE_ST_MAX_X->text(),
                         CTE_CU_MAP_Y->text(), CTE_CU_MAP_X->text(), CCB_DEL_CNT->currentText(),
                         CTE_ADDR_NAME_OLD->text(), CTE_ADDR_NAME->text(), CTE_ADDR_NAME_NEW->text(),
                         CTE_AREA7->text(), QString(), CTE_CU_ADDR_8->text()};
}

QString TFRM_ACCEPT::func_Delivery_Charge_Val() const
{
    return func_JoinVal(func_Delivery_Charge_Fields());
}

// Asks for the fee of the present inputs and shows it with the distance. Missing coordinates, a
// missing group or inputs equal to the last request end it early; a failure drops the old fee
// through dropFee. Callers can therefore run it after any change without asking twice for the same
// values.
void TFRM_ACCEPT::proc_Delivery_Charge()
{
    static const QString kReq = QStringLiteral("CS01_09_V03");
    if (!GB_CAL_CHARGE)
        return;
    // Set before the checks, so the field says the base fee is still open even when no request
    // goes out.
    CCE_BASE_FEE->setText(QStringLiteral("배차후결정"));
    bool okX = false;
    bool okY = false;
    const double x = CTE_CU_MAP_X->text().toDouble(&okX);
    const double y = CTE_CU_MAP_Y->text().toDouble(&okY);
    // A coordinate of -1 counts as missing, just like text that is not a number.
    if (!okX || !okY || x == -1 || y == -1)
        return; // no coordinates yet
    bool countOk = false;
    CCB_DEL_CNT->currentText().trimmed().toInt(&countOk);
    if (!countOk) {
        // Setting the count asks again with 1 through its change event.
        CCB_DEL_CNT->setCurrentText(QStringLiteral("1"));
        func_ShowMsg(QStringLiteral("배달갯수란은 숫자만 입력 가능합니다."), QStringLiteral("I"));
        return;
    }
    if (CCB_O8->value().isEmpty())
        return;
    // Worked out from the coordinates on the form, but shown only once the server has answered
    // with a fee.
    const double distance =
        func_GetDistance(CTE_ST_MAX_X->text(), CTE_ST_MAX_Y->text(), CTE_CU_MAP_X->text(), CTE_CU_MAP_Y->text());
    const QString val = func_Delivery_Charge_Val();
    if (val == GS_DELIVERY_CHARGE)
        return; // nothing changed since the last request
    // Stored before the request is sent, so each failing way out has to clear it again; otherwise
    // the same inputs would be taken as already answered.
    GS_DELIVERY_CHARGE = val;
    // Asked again next time; the fee of earlier inputs must not stay, or it
    // would be saved with this address.
    const auto failed = [this] { dropFee(); };
    try {
        TServerReply r;
        func_SendRecv(gTcpClient, kReq, QStringLiteral("ADM1"), val, QString(), QString(), 30000, r);
        if (!r.valid) {
            proc_WriteLog(kReq + QStringLiteral(" ERR[NO RESULT]"));
            failed();
            return;
        }
        if (r.outCode() != QLatin1String("1")) {
            proc_WriteLog(kReq + QStringLiteral(" is Fail ") + r.outCode() + QLatin1Char(':') + r.outMsg());
            failed();
            return;
        }
        CMM_DVRY_CHARGE->setPlainText(r.outVal());
        const QJsonArray rows = r.rows(1);
        const QJsonValue row = rows.isEmpty() ? QJsonValue() : rows.at(0);
        const qint64 fee = func_MoneyOr0(func_RowCol(row, 0));
        const int surcharge = func_IntOr(func_RowCol(row, 2), 0);
        const QString feeWord = func_EditionValue(kFeeWordTable);
        // Put back to the normal look first, since an earlier answer with a surcharge may have
        // left the other colour and size.
        setLabelLook(cxLabel4, 16117481, 12);
        if (!CRB_ORD->isChecked()) {
            cxLabel4->setText(QStringLiteral("주방\r\n발주시간"));
        } else if (surcharge > 0) {
            setLabelLook(cxLabel4, 6974207, 11);
            // A surcharge of 500 adds a second line "할증:500" below the fee word.
            cxLabel4->setText(feeWord + QStringLiteral("\n할증:") + QString::number(surcharge));
        } else {
            cxLabel4->setText(feeWord);
        }
        CSE_DEL_FEE->setValue(fee);
        // Rounded once, so the number field and the kilometre label come from the same value:
        // 1234.6 becomes 1235 in both.
        const qint64 metres = qRound64(distance);
        CTE_DIS->setText(QString::number(metres));
        CLB_DIS->setText(func_DistanceKmText(metres));
        CGB_DVRY_CHARGE->show();
    } catch (const std::exception &e) {
        failed();
        proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
}

// The stronger of the two resets: clearFeeAndDistance alone leaves GS_DELIVERY_CHARGE, and
// proc_Delivery_Charge would then skip a request with unchanged inputs.
void TFRM_ACCEPT::dropFee()
{
    // Asked again next time, whatever the inputs.
    GS_DELIVERY_CHARGE.clear();
    clearFeeAndDistance();
}

// Resets what is shown and what would be saved, but not the record of the last request. The
// distance label is written as fixed text matching 0 metres.
void TFRM_ACCEPT::clearFeeAndDistance()
{
    // The breakdown went with the fee it explained.
    CMM_DVRY_CHARGE->clear();
    CGB_DVRY_CHARGE->hide();
    CSE_DEL_FEE->setValue(0);
    CTE_DIS->setText(QStringLiteral("0"));
    CLB_DIS->setText(QStringLiteral("0.000km"));
}

// The delay counts only when it is positive and ADD_DELAY_TIME_YN is "Y" or "A": 15 minutes with
// any other flag gives 0. The search ends at the first match, even if that gives 0.
int TFRM_ACCEPT::func_Delay_Time() const
{
    // The first record of the chosen group; a group without one has no delay.
    const QString code = CCB_O8->value();
    for (const TDVRY_GRP_INFO &g : std::as_const(gDvryGrpInfo)) {
        if (QString(g.DVRY_TYPE_CD) != code)
            continue;
        const QString add = g.ADD_DELAY_TIME_YN;
        return g.DELAY_TIME > 0 && (add == QLatin1String("Y") || add == QLatin1String("A")) ? g.DELAY_TIME : 0;
    }
    return 0;
}

// Offers the cooking times with the group's delay added and selects the store's ready time plus
// that delay: ready 20 and delay 10 select "30". It starts each time from the unshifted items in
// CCB_ORG_COOKING_TIME, so repeated calls do not pile up delays. With GI_GUBUN 1 the times are
// left alone.
void TFRM_ACCEPT::proc_Cooking_Time()
{
    if (GI_GUBUN == 1)
        return;
    int delay = qMax(0, func_Delay_Time());
    const int n = cxGroupBox17->Tag;
    // A store index outside the list, or a ready time that is not a number, gives 15 minutes.
    const int ready = func_IntOr(n >= 0 && n < gStList.size() ? QString(gStList.at(n).READY_TIME) : QString(), 15);
    const QList<QPair<QString, QString>> cooking = CCB_ORG_COOKING_TIME->items();
    // A delay that takes the ready time or an item out of range is no delay.
    if (delay > 0 && !func_DelayFits(cooking, ready, delay)) {
        func_LogLeftOut(QStringLiteral("DELAY_TIME"), QString::number(delay));
        delay = 0;
    }
    // The items go in before the value, which has to be chosen from the new list.
    CCB_WAIT_TIME->setItems(func_CookingItems(cooking, delay));
    const int minutes = ready + delay;
    CCB_WAIT_TIME->setValue(QString::number(minutes));
    CCB_WAIT_TIME_Tag = minutes;
}

// Builds the group combo box and the group grid side by side in the same order: the store's own
// group first, then its DVRY_OUT_LIST. Columns 2 to 4 are left to proc_Refresh_Dvry_Type at the
// end. A store index outside gStList leaves both empty.
void TFRM_ACCEPT::proc_Load_Dvry_Type()
{
    GridModel *m = CTV_DVRY_TYPE->gridModel();
    m->beginUpdate();
    m->clearRecords();
    QList<ImageCombo::Item> items;
    const int n = cxGroupBox17->Tag;
    ImageCombo *names = gCodeCombos().CCB_O8;
    auto typeName = [names](const QString &code) { return names ? names->descriptionOf(code) : QString(); };
    if (n >= 0 && n < gStList.size()) {
        const TST_LIST &store = gStList.at(n);
        items.append({store.DVRY_TYPE_CD, QStringLiteral("선택안함(내그룹만)")});
        int r = m->appendRecord();
        // Column 1 keeps the plain code, by which proc_Refresh_Dvry_Type finds the group record
        // again.
        m->setValue(r, 1, QString(store.DVRY_TYPE_CD));
        m->setValue(r, 0, QStringLiteral("(내그룹)") + typeName(store.DVRY_TYPE_CD));
        m->setValue(r, 5, func_PhoneMask(store.DVRY_BR_TEL, 0));
        const QString now = nowHhnn();
        for (const TDVRY_LIST &out : store.DVRY_OUT_LIST) {
            items.append({out.DVRY_TYPE_CD, out.DT_NAME});
            r = m->appendRecord();
            m->setValue(r, 1, QString(out.DVRY_TYPE_CD));
            m->setValue(r, 0, typeName(out.DVRY_TYPE_CD));
            m->setValue(r, 5, func_PhoneMask(out.BR_TEL, 0));
            if (TDVRY_GRP_INFO *g = groupRecord(out.DVRY_TYPE_CD)) {
                const QString from = QString(g->MNG_STIME).trimmed();
                const QString to = QString(g->MNG_ETIME).trimmed();
                // True unless BMNG_TIME is "Y", both times are given and the present time lies
                // outside them: with "1000" to "2200", "0905" gives false. This is written into
                // the shared record, not a copy, and is worked out on loading, not on a refresh.
                g->MNG_YN = QString(g->BMNG_TIME) != QLatin1String("Y") || from.isEmpty() || to.isEmpty() ||
                            func_TimeInRange(now, from, to);
            }
        }
    }
    m->endUpdate();
    {
        const QSignalBlocker block(CCB_O8); // the fee is asked once the form is ready
        CCB_O8->setItems(items);
        // Index 0 is the store's own group in both lists, so the combo box and the name field
        // agree.
        if (m->recordCount() > 0) {
            CCB_O8->setCurrentIndex(0);
            CTE_DVRY_TYPE_NAME->setText(m->value(0, 0).toString());
        }
    }
    proc_Refresh_Dvry_Type();
}

// Rewrites only status, delay and surcharge of the rows already there, so it can be repeated
// without reloading the list. A row whose code has no group record shows an empty status, no delay
// and no surcharge.
void TFRM_ACCEPT::proc_Refresh_Dvry_Type()
{
    GridModel *m = CTV_DVRY_TYPE->gridModel();
    const QString now = nowHhnn();
    m->beginUpdate();
    for (int r = 0; r < m->recordCount(); ++r) {
        const TDVRY_GRP_INFO *g = groupRecord(m->value(r, 1).toString());
        m->setValue(r, 2, g ? QString(g->STATUS_TYPE) : QString());
        const int delay = g ? g->DELAY_TIME : 0;
        // A delay of 15 shows as "15분지연". This is the record's plain delay, whatever
        // ADD_DELAY_TIME_YN says, so the grid can show one that func_Delay_Time does not add to
        // the cooking times.
        m->setValue(r, 3, delay < 1 ? QStringLiteral("원활") : QString::number(delay) + QStringLiteral("분지연"));
        // EX_YN alone is not enough; the present time must also fall between EX_S_TIME and
        // EX_E_TIME, which is why the text can change from one refresh to the next.
        const bool surcharged = g && QString(g->EX_YN) == QLatin1String("Y") &&
                                func_TimeInRange(now, QString(g->EX_S_TIME).trimmed(), QString(g->EX_E_TIME).trimmed());
        m->setValue(r, 4, surcharged ? QStringLiteral("할증\r\n") + QString(g->EX_CHARGE) + QStringLiteral("원")
                                     : QStringLiteral("미할증"));
    }
    m->endUpdate();
    // Applies the typed name filter again, as the rows may have just been replaced by
    // proc_Load_Dvry_Type.
    proc_FilterLike(CTV_DVRY_TYPE, 0, CTE_DVRY_NAME->text());
}

// Switches the form between delivery and takeout. Takeout moves the address into m_keptAddress and
// empties the fields; going back to delivery restores it and asks for the fee. An empty
// m_keptAddress means that nothing is put aside.
void TFRM_ACCEPT::proc_Set_Ord_Kind()
{
    QLineEdit *kept[] = {CTE_ADDR_NAME, CTE_ADDR_NAME_OLD, CTE_ADDR_NAME_NEW, CTE_CU_MAP_X, CTE_CU_MAP_Y};
    const bool delivery = CRB_ORD->isChecked();
    // The delivery group stays choosable for a takeout: the order still belongs to one.
    if (delivery)
        CCB_O8->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{CSE_DEL_FEE, CCE_BASE_FEE, CCB_DEL_CNT})
        w->setEnabled(delivery);
    CSE_DEL_FEE->setVisible(delivery);
    CCB_DEL_CNT->setVisible(delivery);
    CCE_BASE_FEE->setVisible(delivery);
    // This box and CLB_READY_CTH may be absent and are tested first; CGB_READH_CTH is taken to
    // exist whenever CLB_READY_CTH does.
    if (CCB_TAKEOUT_TIME)
        CCB_TAKEOUT_TIME->setVisible(!delivery);
    CCB_READ_TIME->setVisible(!delivery);
    if (CLB_READY_CTH) {
        CLB_READY_CTH->setVisible(delivery);
        CGB_READH_CTH->setVisible(delivery);
    }
    if (delivery) {
        setLabelFontSize(cxLabel5, 11);
        cxLabel5->setText(QStringLiteral("건당\r\n관리비"));
        setLabelLook(cxLabel4, 16117481, 12);
        cxLabel4->setText(func_EditionValue(kFeeWordTable));
        // Back from takeout: the address the takeout put aside returns.
        if (!m_keptAddress.isEmpty()) {
            // The positions follow the order of saving below: 0 to 4 are the fields in kept, 5 the
            // detail, 6 the distance, 7 and 8 the text and tooltip of CTE_ADDR1. A change on one
            // side needs the same on the other.
            for (int i = 0; i < 5; ++i)
                kept[i]->setText(m_keptAddress.value(i));
            CM_ADDR_DETAIL->setPlainText(m_keptAddress.value(5));
            CTE_DIS->setText(QString::number(func_IntOr(m_keptAddress.value(6), 0)));
            CTE_ADDR1->setText(m_keptAddress.value(7));
            CTE_ADDR1->setToolTip(m_keptAddress.value(8));
            // Emptied so that the next switch to takeout saves the address of that moment.
            m_keptAddress.clear();
        }
        // Takeout set the fee to 0 and cleared the last request, so even an unchanged address is
        // asked again here and gets its fee back.
        proc_Delivery_Charge();
        return;
    }
    {
        // Blocked because the count's change event would otherwise ask for a delivery fee in the
        // middle of the switch.
        const QSignalBlocker block(CCB_DEL_CNT);
        CCB_DEL_CNT->setCurrentText(QStringLiteral("1"));
    }
    CSE_DEL_FEE->setValue(0);
    CCE_BASE_FEE->setText(QStringLiteral("0"));
    setLabelFontSize(cxLabel4, 11);
    cxLabel4->setText(QStringLiteral("테이크아웃\r\n예정시간"));
    setLabelLook(cxLabel5, 16117481, 11);
    cxLabel5->setText(QStringLiteral("주방\r\n발주시간"));
    // A second call during takeout finds the fields already empty; without this test it would
    // overwrite the saved address with blanks. Nine entries are saved even if all are blank, so
    // the test holds for an empty address too.
    if (m_keptAddress.isEmpty()) {
        for (QLineEdit *e : kept)
            m_keptAddress << e->text();
        m_keptAddress << CM_ADDR_DETAIL->toPlainText() << CTE_DIS->text() << CTE_ADDR1->text() << CTE_ADDR1->toolTip();
    }
    for (QLineEdit *e : kept)
        e->clear();
    CM_ADDR_DETAIL->clear();
    CTE_ADDR1->clear();
    CTE_ADDR1->setToolTip(QString());
    CTE_DIS->setText(QStringLiteral("0"));
    CLB_DIS->setText(QStringLiteral("0.000km"));
    GS_DELIVERY_CHARGE.clear();
    pnl_Cu_Old_Addr->hide();
}

QList<TOrdPathItem> func_OrdPathItems(bool NewOrder, const QString &OrdPathCd)
{
    // The path value this edition never offers on a new order.
    static const QString kExcludedPathValue = QStringLiteral("3");
    // Looks at the fourth character: "1101" gives false, "1100" true. A text shorter than four
    // characters also gives true.
    auto byHandOnly = [](const QString &value2) { return value2.mid(3, 1) != QLatin1String("1"); };
    bool onlyOwn = false;
    // An existing order whose path has the "1" flag is offered that path alone. Any other existing
    // order gets all the unflagged paths, and kExcludedPathValue is not applied to it.
    if (!NewOrder)
        onlyOwn = !byHandOnly(func_GetComCodeName(QStringLiteral("O3"), OrdPathCd, 2));
    QList<TOrdPathItem> items;
    for (const TCOM_CODE_LIST &code : std::as_const(gComCodeList)) {
        if (QString(code.SY_CODE) != QLatin1String("O3"))
            continue;
        const QString dtCode = code.DT_CODE;
        if (NewOrder) {
            if (!byHandOnly(code.DT_VALUE2) || code.DT_VALUE == kExcludedPathValue)
                continue;
        } else if (onlyOwn ? dtCode != OrdPathCd : !byHandOnly(code.DT_VALUE2)) {
            continue;
        }
        // The first two characters become the tag, so "0510" gives 5; if they are not a number the
        // tag is 11.
        items.append({dtCode, code.DT_NAME, func_IntOr(code.DT_VALUE2.left(2), 11)});
    }
    return items;
}

// Fills the path box for a new order when GI_GUBUN is 0, in which case sOrdPathCd has no effect,
// and otherwise for the order whose path is given. The selection is left empty, so the caller has
// to choose a value afterwards.
void TFRM_ACCEPT::proc_Set_Ord_Path(const QString &sOrdPathCd)
{
    const QList<TOrdPathItem> paths = func_OrdPathItems(GI_GUBUN == 0, sOrdPathCd);
    QList<ImageCombo::Item> items;
    for (const TOrdPathItem &item : paths)
        items.append({item.value, item.name});
    CCB_O3->setItems(items);
    CCB_O3->setCurrentIndex(-1); // the store (or the order) chooses the path
    // Each item's number rides along as its tag.
    for (int i = 0; i < paths.size(); ++i)
        CCB_O3->setItemData(i, paths.at(i).tag, kOrdPathTagRole);
}
