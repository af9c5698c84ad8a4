// The main window's store-status list, status bar, delivery-information
// poll, home page, rider map window, attendance QR code and terms agreement.
#include "main/MainPanels.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <qrencode.h>
#include <stdexcept>

#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "main/CHR_MAINU.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "platform/Browser.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

namespace {

// Also opens the log lines that proc_Dvry_info writes about this request.
const QString kReqDvryInfo = QStringLiteral("CS00_00_V01");
const QString kReqTerm = QStringLiteral("GR01_04_V01");
// func_StoreConnState writes this text into the connection cell and StoreStatusDelegate compares
// the cell with it to choose the row's background, so both must keep using the one constant.
const QString kOnline = QStringLiteral("접속중");
const QString kOffline = QStringLiteral("미접속");
// A contact this recent (seconds) counts as online; a contact this far in
// the future is yesterday's.
constexpr int kOnlineSeconds = 360;
constexpr int kSecondsPerDay = 86400;

// Parts of a second are dropped, so the result runs from 0 to 86399 and can be compared with a
// contact time that has whole seconds only.
int secondsOfDay(const QTime &t)
{
    return t.msecsSinceStartOfDay() / 1000;
}

} // namespace

// ---- store-status list -----------------------------------------------------------------

QString func_StoreConnState(const QString &ConnTime, const QTime &Now)
{
    // Gives one of three texts: online, offline when the contact time is blank or unreadable, or
    // the hour and minute of the last contact.
    const QString t = ConnTime.trimmed();
    if (t.isEmpty())
        return kOffline;
    // Only the first six characters have to be digits; whatever follows them is ignored.
    bool ok = t.size() >= 6;
    for (int i = 0; ok && i < 6; ++i)
        ok = t.at(i).isDigit();
    if (!ok)
        return kOffline;
    // Seconds since midnight: "093015" gives 9 * 3600 + 30 * 60 + 15 = 34215.
    const int contact = t.left(2).toInt() * 3600 + t.mid(2, 2).toInt() * 60 + t.mid(4, 2).toInt();
    // Both are times of day: a contact far ahead of now was before midnight.
    int elapsed = secondsOfDay(Now) - contact;
    // With now 00:02:00 (120) and a contact at 23:58:00 (86280) the difference is -86160; adding a
    // day gives 240, which is online. A contact up to 360 seconds ahead keeps its small negative
    // value and counts as online too, so clocks that differ a little do no harm.
    if (elapsed < -kOnlineSeconds)
        elapsed += kSecondsPerDay;
    // The limit itself is outside: 359 seconds is online, 360 is not.
    if (elapsed < kOnlineSeconds)
        return kOnline;
    // "093015" is shown as "09:30".
    return t.left(2) + QLatin1Char(':') + t.mid(2, 2);
}

// Cuts the text by position: "09002200" becomes "09:00~22:00". Nothing is checked, so a short text
// leaves its missing parts blank and an empty one gives ":~:".
QString func_StoreWorkHours(const QString &OrdWorkTime)
{
    const QString &t = OrdWorkTime;
    return t.mid(0, 2) + QLatin1Char(':') + t.mid(2, 2) + QLatin1Char('~') + t.mid(4, 2) + QLatin1Char(':') +
           t.mid(6, 2);
}

// A store of another branch than the selected one gets a prefix before its type. Any MULTI_TYPE
// other than "M" and "S", an empty one included, takes the third text.
QString func_StoreStatusType(const TST_LIST &Store, const QString &SelectedBr)
{
    QString text = Store.BR_CODE.str() == SelectedBr ? QString() : QStringLiteral("공유-");
    if (Store.MULTI_TYPE == "M")
        text += gLanText[24];
    else if (Store.MULTI_TYPE == "S")
        text += gLanText[25];
    else
        text += gLanText[26];
    return text;
}

// A store is listed when it belongs to the selected branch or shares that branch's delivery type,
// which the caller looks up once with func_BranchDvryType.
bool func_StoreInStatusList(const TST_LIST &Store, const QString &SelectedBr, const QString &BranchDvryType)
{
    if (Store.BR_CODE.str() == SelectedBr)
        return true;
    // The empty check matters: without it a branch with no type would match every store whose own
    // type is empty.
    return !BranchDvryType.isEmpty() && Store.DVRY_TYPE_CD.str() == BranchDvryType;
}

// Searches the entries of gHdList in order and returns the first type that is not empty. An entry
// that has the branch with an empty type does not end the search; the result is empty when no
// entry supplies one.
QString func_BranchDvryType(const QString &BrCode)
{
    QString type;
    // The two lists run side by side, so the loop stops at the shorter one.
    for (qsizetype h = 0; h < gslHdCode.size() && h < gHdList.size(); ++h) {
        const THD_LIST &hd = gHdList.at(h);
        // The position in SL_BRLIST is used as the index into BR_LIST, so the two must keep the
        // same order. A position beyond BR_LIST is passed over like a branch that was not found.
        const qsizetype b = hd.SL_BRLIST.indexOf(BrCode);
        if (b < 0 || b >= hd.BR_LIST.size())
            continue;
        type = hd.BR_LIST.at(b).DVRY_TYPE_CD.str();
        if (!type.isEmpty())
            break;
    }
    return type;
}

// Returns seven marks in the order of gLanText 10 to 16, whatever the cell holds: a name found in
// the text is blue and plain, a missing one red and bold.
QList<TWeekdayMark> func_WeekdayMarks(const QString &CellText)
{
    // A blank cell is judged by gLanText[17] instead of being taken as seven missing days.
    const QString text = CellText.trimmed().isEmpty() ? gLanText[17] : CellText;
    QList<TWeekdayMark> marks;
    for (int i = 10; i <= 16; ++i) {
        const bool present = text.contains(gLanText[i]);
        marks.append({gLanText[i], present ? QColor(Qt::blue) : QColor(Qt::red), !present});
    }
    return marks;
}

// The parent should be the GridView itself: initStyleOption and paint cast parent() to it to find
// their columns, and fall back to the inherited look when the cast fails.
StoreStatusDelegate::StoreStatusDelegate(QObject *parent)
    : StoreRowDelegate(parent, QLatin1String(StoreStatusColumn::STATUS))
{
}

// The base class fills the option first, so the background set here replaces the one it chose.
// Selected rows are left alone to keep their highlight.
void StoreStatusDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    StoreRowDelegate::initStyleOption(option, index);
    auto *view = qobject_cast<const GridView *>(parent());
    if ((option->state & QStyle::State_Selected) || !view)
        return;
    // The connection cell of the same row is read whichever cell is being drawn, so the whole row
    // turns grey together.
    const QModelIndex conn = index.sibling(index.row(), view->columnIndex(QLatin1String(StoreStatusColumn::CONN_YN)));
    if (conn.data().toString() != kOnline)
        option->backgroundBrush = QBrush(QColor(0xD8, 0xD8, 0xD8));
}

// The weekday cell is drawn by hand because its names differ in colour and weight within one cell.
// Other columns take the standard drawing, which calls initStyleOption and so still gets the grey
// background.
void StoreStatusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    auto *view = qobject_cast<const GridView *>(parent());
    if (!view || index.column() != view->columnIndex(QLatin1String(StoreStatusColumn::WK_DAY))) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The option passed in is const and not yet filled for this cell; the copy receives the font,
    // palette and background used below.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The view draws its other cells with the same painter, so the font and pen changed here must
    // be put back by restore.
    painter->save();
    painter->fillRect(opt.rect, (opt.state & QStyle::State_Selected) ? opt.palette.highlight() : opt.backgroundBrush);
    // The marks start 5 pixels in and each takes 20, so the seven need 5 + 7 * 20 = 145 pixels of
    // column width.
    int x = opt.rect.left() + 5;
    for (const TWeekdayMark &m : func_WeekdayMarks(index.data().toString())) {
        QFont font = opt.font;
        font.setBold(m.bold);
        painter->setFont(font);
        painter->setPen(m.color);
        // Two pixels below the cell's content rectangle.
        const QRect r = QRect(x, opt.rect.top(), 20, opt.rect.height()).translated(0, 2);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, m.name);
        x += 20;
    }
    painter->restore();
}

// Sets up the columns and look of the list; the rows come later from cbStStatusBRPropertiesChange.
// The column names are the keys by which the values are written, so a name changed here has to
// change there as well.
void proc_AddStoreStatusColumns(GridView *Grid)
{
    using namespace StoreStatusColumn;
    static const GridColumnDef kColumns[] = {
        {ST_NM, "가맹점명", true},    {ST_CD, "가맹점코드", false}, {TEL, "연락처", true},
        {VBANK, "가상계좌", true},    {ST_TYPE, "메인(종속)", true}, {PAY, "펠모페이", true},
        {CASH_OSDT, "미차감", true},  {CNT1, "접수,요청", true},   {CNT2, "배차,출발", true},
        {CNT3, "완료", true},         {CNTS, "합계", true},         {STATUS, "가맹점상태", false},
        {WK_TM, "영업시간", true},    {WK_DAY, "영업요일", true},   {EX_ADD, "눈/비할증", true},
        {CONN_YN, "접속", true},
    };
    Grid->addColumns(kColumns);
    GridModel *m = Grid->gridModel();
    for (const char *money : {PAY, CASH_OSDT})
        m->setColumnFormat(m->columnIndex(QLatin1String(money)), QStringLiteral(",0"));
    // The footer adds up PAY and the four counters; CASH_OSDT has the money format but no sum.
    for (const char *sum : {PAY, CNT1, CNT2, CNT3, CNTS})
        Grid->setColumnFooterSum(QLatin1String(sum), QStringLiteral(",0"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setDataRowHeight(30);
    Grid->setHeaderHeight(30);
    // Setting a delegate does not hand over its ownership; the Grid passed as parent deletes it
    // and also lets the delegate find its columns.
    Grid->setItemDelegate(new StoreStatusDelegate(Grid));
}

namespace {

// The columns of a store-status row that follow the store's counters and cash.
void writeStoreStatusValues(GridModel *m, int record, TST_LIST &st, const QTime &now)
{
    using namespace StoreStatusColumn;
    // The total is stored back into the store's record, which is why st is not const. With
    // counters 2, 1, 3, 0 and 4 the cells show 3, 3 and 4, and the total is 10.
    st.ISTNUM = st.IST1 + st.IST2 + st.IST3 + st.IST4 + st.IST5;
    const auto set = [&](const char *column, const QVariant &v) { m->setValue(record, QLatin1String(column), v); };
    set(CNT1, qint64(st.IST1 + st.IST2));
    set(CNT2, qint64(st.IST3 + st.IST4));
    set(CNT3, qint64(st.IST5));
    set(CNTS, qint64(st.ISTNUM));
    set(PAY, func_WholeOr(st.CASH_ST.str(), 0));
    set(CASH_OSDT, func_WholeOr(st.CASH_OSTD.str(), 0));
    set(EX_ADD, st.ADD_EX_YN == "Y" ? st.ADD_EX_CHARGE.str() : QStringLiteral("미적용"));
    set(CONN_YN, func_StoreConnState(st.ST_CONN_TIME.str(), now));
}

} // namespace

// Rebuilds the list for the branch chosen in the combo box: one row per matching store, then the
// name filter and a refresh of the counters through cxButton18Click.
void TFRM_MAIN::cbStStatusBRPropertiesChange()
{
    using namespace StoreStatusColumn;
    // Stays true for the whole rebuild, the refresh at the end included.
    FB_STORE_STATUS_ST_POP = true;
    const QString br = cbStStatusBR->currentData().toString();
    // Looked up once before the loop, since it depends on the branch and not on the store.
    const QString brType = func_BranchDvryType(br);
    const QTime now = Clock::now().time();
    GridModel *m = CTV_STLIST_VIEW->gridModel();
    m->beginUpdate(GridModel::Appends::Deferred);
    m->clearRecords();
    QStringList codes;
    for (qsizetype i = 0; i < gslStCode.size() && i < gStList.size(); ++i) {
        // A reference and not a copy, because writeStoreStatusValues stores the new total in the
        // global record.
        TST_LIST &st = gStList[i];
        if (!func_StoreInStatusList(st, br, brType))
            continue;
        const int r = m->appendRecord();
        // One code is added for each record, in the same order, so that the position of a code is
        // its record number.
        codes << gslStCode.at(i);
        const auto set = [&](const char *column, const QVariant &v) { m->setValue(r, QLatin1String(column), v); };
        set(ST_NM, st.ST_NAME);
        set(ST_CD, gslStCode.at(i));
        set(TEL, func_PhoneMask(st.ST_TEL.str(), 0));
        set(VBANK, st.VBANK_NAME.str() + QLatin1Char(' ') + st.VBANK.str());
        set(ST_TYPE, func_StoreStatusType(st, br));
        set(WK_TM, func_StoreWorkHours(st.ORD_WORK_TIME.str()));
        set(WK_DAY, func_WeekdayText(st.ORD_WORK_DAY.str()));
        set(STATUS, st.DATA_STAUS.str());
        // The periodic refresh uses the same function, so a new row and a refreshed one show these
        // columns alike.
        writeStoreStatusValues(m, r, st, now);
    }
    // Replaced together with the rows; proc_StoreStatusCheckCount finds a store's record through
    // this list and would write into the wrong rows if it were out of date.
    m_storeStatusCodes = codes;
    m->endUpdate();
    cxButton18Click();
    FB_STORE_STATUS_ST_POP = false;
}

// Restarts the refresh wait, shows the updating text and then goes the way of a typed search:
// filter first, counters after.
void TFRM_MAIN::cxButton18Click()
{
    // Keeps the last digit of the tag: 47 gives 7.
    FI_STORE_STATUS_ST_GAP = TMR_CHK_PROCESS_Tag % 10;
    lbStoreStatusRefresh->setText(QStringLiteral("정보업데이트중"));
    CTE_ST_NAME2KeyPress();
}

// Runs for typed text and also as the last step of cxButton18Click, so the counters are brought up
// to date with each change of the filter.
void TFRM_MAIN::CTE_ST_NAME2KeyPress()
{
    proc_StoreStatusTreeFilter(CTE_ST_NAME2->text());
    // The order form does the counting when it exists; otherwise the rows are refreshed here from
    // gStList.
    if (FRM_ORD)
        FRM_ORD->proc_Chk_StoreStateCnt();
    else
        proc_StoreStatusCheckCount(CTV_STLIST_VIEW);
}

// Filters the list by store name. The search text is trimmed and set between wildcards, so " abc "
// looks for "%abc%" anywhere in the name and an empty box gives "%%".
void TFRM_MAIN::proc_StoreStatusTreeFilter(const QString &ASearchText)
{
    // Starts from an empty list each time; otherwise every key press would add another condition
    // to the earlier ones.
    FFilter_STLIST = GridCriteriaList{true, {}, {}};
    FFilter_STLIST.add(CTV_STLIST_VIEW->columnIndex(QLatin1String(StoreStatusColumn::ST_NM)), GridCriterion::Op::Like,
                       QLatin1Char('%') + ASearchText.trimmed() + QLatin1Char('%'));
    GridCriteriaList root;
    root.lists.append(FFilter_STLIST);
    CTV_STLIST_VIEW->setCriteria(root);
}

// Rewrites the counter, cash, surcharge and connection cells of rows that already exist. It adds
// and removes no rows: a store missing from m_storeStatusCodes is left out until the next rebuild.
void TFRM_MAIN::proc_StoreStatusCheckCount(GridView *)
{
    const QTime now = Clock::now().time();
    GridModel *m = CTV_STLIST_VIEW->gridModel();
    m->beginUpdate();
    for (qsizetype i = 0; i < gslStCode.size() && i < gStList.size(); ++i) {
        // Gives -1 for a store that is not listed for the selected branch. The upper bound guards
        // against a code list longer than the grid.
        const qsizetype record = m_storeStatusCodes.indexOf(gslStCode.at(i));
        if (record >= 0 && record < m->recordCount())
            writeStoreStatusValues(m, int(record), gStList[i], now);
    }
    m->endUpdate();
}

// Only these two tabs load something when pressed; the others need nothing here.
void TFRM_MAIN::ATP_MAINTabLeftClick(int Index)
{
    if (Index == 2)
        cxButton18Click();
    else if (Index == 3)
        proc_Load_CidLog();
}

// Changes the first record whose search column equals the value and stops there, so later
// duplicates keep theirs. Without a match the grid stays as it is.
void TFRM_MAIN::proc_TreeListChangeValue(GridView *Grid, const QString &SearchColumn, const QString &ChangeColumn,
                                         const QString &sChangeValue, const QString &sSearchValue)
{
    GridModel *m = Grid->gridModel();
    const int search = m->columnIndex(SearchColumn);
    for (int r = 0; r < m->recordCount(); ++r) {
        if (m->value(r, search).toString() == sSearchValue) {
            m->setValue(r, ChangeColumn, sChangeValue);
            return;
        }
    }
}

// ---- status bar ---------------------------------------------------------------------------

QString func_PayPanelText(TPayOutstanding Outstanding)
{
    QString text = func_EditionValue(10) + QLatin1Char(':') +
                   (gUserInfo.HDBR_MASTER_YN ? func_FormatMoney(func_WholeOr(gUserInfo.GRP_CASH.str(), 0), "#,##0")
                                             : QStringLiteral("????"));
    const qint64 outstanding = func_WholeOr(gUserInfo.CASH_OSTD.str(), 0);
    if (outstanding > 0 && (Outstanding == TPayOutstanding::Always || gUserInfo.HDBR_MASTER_YN))
        text += QLatin1Char('(') + func_FormatMoney(outstanding, QStringLiteral("#,##0")) + QLatin1Char(')');
    return text;
}

// Fills the panels from gUserInfo. For a user kind other than "7", "5" and "1" the first two
// panels keep the text they had.
void TFRM_MAIN::proc_Set_Stat()
{
    const QString kind = func_UserKind();
    if (kind == QLatin1String("7")) {
        DSB_STATUS_Panels[0]->setText(gLanText[20] + QLatin1Char(':') + gUserInfo.GRP_NAME);
        DSB_STATUS_Panels[1]->setText(gLanText[21] + QLatin1Char(':') + gUserInfo.HD.str());
    } else if (kind == QLatin1String("5") || kind == QLatin1String("1")) {
        DSB_STATUS_Panels[0]->setText(gLanText[18] + QLatin1Char(':') + gUserInfo.GRP_NAME);
        DSB_STATUS_Panels[1]->setText(gLanText[19] + QLatin1Char(':') + gUserInfo.BR.str());
    }
    DSB_STATUS_Panels[3]->setText(QStringLiteral("충전:") + gUserInfo.VBank_Name + QLatin1Char(' ') +
                                  func_PhoneFormat(gUserInfo.VBank.str()));
    DSB_STATUS_Panels[2]->setText(func_PayPanelText());
    QLabel *type = DSB_STATUS_Panels[5];
    // The first program code of the edition tables is marked as a test program in red instead of
    // showing the user type.
    if (gsProgramCode == gEditionTables[0][0]) {
        type->setText(QStringLiteral("테스트"));
        // A label does not paint its Window colour by itself, so the red set below would stay
        // invisible without this.
        type->setAutoFillBackground(true);
        QPalette pal = type->palette();
        pal.setColor(QPalette::Window, Qt::red);
        type->setPalette(pal);
    } else {
        const ImageCombo *types = gCodeCombos().CCB_UT;
        // The code combo may be absent, and then the panel stays empty.
        type->setText(types ? types->descriptionOf(gUserInfo.USER_TYPE_CD.str()) : QString());
    }
    DSB_STATUS_Panels[6]->setText(QStringLiteral("Ver") + gsVersionText);
}

// ---- delivery information -------------------------------------------------------------------

QString func_DvryInfoVal()
{
    // The user's own type comes first and the list starts at 1, since entry 0 of gDvryGrpInfo is
    // the user's own: "A" with further entries "B" and "C" gives "A,B,C".
    QString types = gUserInfo.MNG_DVRY_TYPE_CD.str();
    for (qsizetype i = 1; i < gDvryGrpInfo.size(); ++i)
        types += QLatin1Char(',') + gDvryGrpInfo.at(i).DVRY_TYPE_CD.str();
    // An empty result tells proc_Dvry_info to send no request.
    if (types.isEmpty())
        return QString();
    // The stamp is the one received with the previous reply, empty or not.
    return func_JoinVal({gUserInfo.ID, types, gsDvryInfoStamp});
}

// Keeps a gap sent by the server between 3 and 60: "2" becomes 3 and "90" becomes 60. Default goes
// through the same limits.
int func_PollGap(const QString &Text, int Default)
{
    return qBound(3, func_IntOr(Text, Default), 60);
}

// Copies one reply row into its entry of gDvryGrpInfo and works out from the operating hours
// whether the group is open at NowHhnn.
void proc_StoreDvryInfoRow(const QStringList &f, const QString &NowHhnn)
{
    // Fields 0 to 28 are read by position without further checks, so a shorter row must not get
    // past here. The exception ends the whole poll in proc_Dvry_info; rows stored before it stay.
    if (f.size() < 29)
        throw std::runtime_error("delivery row of " + std::to_string(f.size()) + " fields");
    const qsizetype p = gsl_Out_DVRY.indexOf(f.at(0));
    // Entry 0 is the user's own type and the types of gsl_Out_DVRY follow it: position 0 there is
    // entry 1, position 2 is entry 3. A type not in that list is taken as the own one.
    const qsizetype entry = p < 0 ? 0 : p + 1;
    // There may be more types in the list than entries; such a row is dropped.
    if (entry >= gDvryGrpInfo.size())
        return;
    TDVRY_GRP_INFO &g = gDvryGrpInfo[entry];
    const auto num = [&](int i) { return func_IntOr(f.at(i), 0); };
    g.EX_YN = f.at(1);
    g.EX_CHARGE = f.at(2);
    g.EX_S_TIME = f.at(3);
    g.EX_E_TIME = f.at(4);
    g.STATUS_TYPE = f.at(5);
    g.WK_3001 = num(6);
    g.WK_3003 = num(7);
    g.WK_ATT_CNT = num(8);
    g.ST_TEXT = f.at(9);
    g.DELAY_TIME = num(10);
    g.BMNG_TIME = f.at(11);
    g.MNG_ETIME = f.at(12);
    g.MNG_STIME = f.at(13);
    g.VIEW_DATA = f.at(14);
    g.ST_2001 = num(15);
    g.EX_WEEKDAY_YN = f.at(16);
    g.EX_WEEKDAY_DAY = f.at(17);
    g.EX_ADD_YN = f.at(18);
    g.EX_ADD_FEE = f.at(19);
    g.WK_CTH_TIME_YN = f.at(20);
    g.WK_CTH_TIME = f.at(21);
    g.WK_CTH_PICKUP_YN = f.at(22);
    g.WK_CTH_PICKUP_TIME = f.at(23);
    g.WK_CTH_PICKUP_CNT = f.at(24);
    g.EX_WEEKDAY_FEE = f.at(25);
    g.ADD_DELAY_TIME_YN = f.at(26);
    g.ONCE_CTH_CNT_YN = f.at(27);
    g.ONCE_CTH_CNT = f.at(28);
    // Rows come in several lengths. Fields past the end of a shorter row leave the old values
    // alone, while within a block value() gives an empty text for a missing field: a row of 30
    // fields sets DVRY_GRP_TYPE and clears the two configurations.
    if (f.size() > 29) {
        g.DVRY_GRP_TYPE = f.at(29);
        g.WK_ALARM_CONFIG = f.value(30);
        g.WK_RANGE_CONFIG = f.value(31);
    }
    if (f.size() > 32)
        g.VIEW_DATA_WK = f.at(32);
    if (f.size() > 33) {
        g.ST_READY_FIX_YN = f.at(33);
        g.WK_CTH_CANCEL_YN = f.value(34);
        g.WK_LIST_ORDER_CFG = f.value(35);
        g.WK_PRE_CTH_YN = f.value(36);
    }
    // Open unless the hours say otherwise: the range counts only when BMNG_TIME is "Y" and both
    // ends are filled in.
    const QString from = g.MNG_STIME.str().trimmed();
    const QString to = g.MNG_ETIME.str().trimmed();
    g.MNG_YN = true;
    if (g.BMNG_TIME == "Y" && !from.isEmpty() && !to.isEmpty())
        g.MNG_YN = func_TimeInRange(NowHhnn, from, to);
}

// One poll: sends the types with the last stamp, stores the rows of every page and takes over the
// new stamp and the two poll gaps. Failures are logged and never shown to the user.
void TFRM_MAIN::proc_Dvry_info()
{
    // Without entries there is no place to store a row, so nothing is requested.
    if (gDvryGrpInfo.isEmpty())
        return;
    const QString val = func_DvryInfoVal();
    if (val.isEmpty())
        return;
    try {
        const TReplyPages pages = func_SendRecvReplies(gTcpClient, kReqDvryInfo, QStringLiteral("CMM5"), val,
                                                       QStringLiteral("3000"), 30000);
        if (pages.isEmpty()) {
            proc_WriteLog(kReqDvryInfo + QStringLiteral(" ERR[NO RESULT]"));
            if (FRM_ORD)
                FRM_ORD->noteOwnLoad(TFRM_ORD::OwnLoad::DvryInfo, false);
            return;
        }
        // Any reply counts as a load here; its validity and result code are examined only
        // afterwards.
        if (FRM_ORD)
            FRM_ORD->noteOwnLoad(TFRM_ORD::OwnLoad::DvryInfo, true);
        // Read once so that all rows of this poll are judged at the same minute, in the same
        // four-digit form as the operating hours.
        const QString now = Clock::now().toString(QStringLiteral("HHmm"));
        for (qsizetype n = 0; n < pages.size(); ++n) {
            const TServerReply &reply = pages.at(n);
            if (!reply.valid)
                throw std::runtime_error("reply is not JSON");
            // A refusal ends the poll, and rows from earlier pages remain stored.
            if (reply.outCode() != QLatin1String("1")) {
                proc_WriteLog(kReqDvryInfo + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':') +
                              reply.outMsg());
                return;
            }
            // Only the first page supplies the stamp, which goes out with the next request.
            if (n == 0)
                gsDvryInfoStamp = reply.outVal();
            for (const QJsonValue &row : reply.rows(1))
                proc_StoreDvryInfoRow(func_RowFields(row), now);
            // The second table carries the gaps in its first row: delivery information first, then
            // the message check. When the table is empty the present gaps stay in force.
            const QJsonArray gaps = reply.rows(2);
            if (!gaps.isEmpty()) {
                const QStringList f = func_RowFields(gaps.at(0));
                giDvryInfoGap = func_PollGap(f.value(0), 10);
                giMsgCheckGap = func_PollGap(f.value(1), 5);
            }
        }
    } catch (const std::exception &e) {
        proc_WriteLog(kReqDvryInfo + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
}

// ---- home page -------------------------------------------------------------------------------

QString func_HttpEncode(const QString &Text)
{
    // These signs, ASCII letters and digits stay as they are, a space becomes "+" and every other
    // byte a two-digit upper-case escape.
    static const QByteArray kKept = QByteArrayLiteral("@!$'()*-._");
    QString out;
    // Works on UTF-8 bytes and not on characters, so "가" comes out as three escapes: "%EA%B0%80".
    for (const char c : Text.toUtf8()) {
        // char may be signed; without the cast a byte above 0x7F would be negative and its hex
        // text far longer than two digits.
        const uchar u = uchar(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || kKept.contains(c))
            out += QLatin1Char(c);
        else if (c == ' ')
            out += QLatin1Char('+');
        else
            out += QLatin1Char('%') + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return out;
}

QString func_MainHomeUrl()
{
    const TUSER_INFO &u = gUserInfo;
    // Users of kind "5" send the store code kept in BR_ST_CODE, all others their own ST.
    const QString store = func_UserKind() == QLatin1String("5") ? u.BR_ST_CODE.str() : u.ST.str();
    // A blank user name is replaced by the group name.
    const QString name = u.NM.str().trimmed().isEmpty() ? u.GRP_NAME : u.NM.str();
    // GRP_NAME goes last and as it is: the page reads the rest of the address.
    return gsUrlMainHome + QStringLiteral("?USER_TYPE_CD=") + u.USER_TYPE_CD.str() + QStringLiteral("&USER_ID=") +
           func_HttpEncode(u.ID) + QStringLiteral("&USER_NAME=") + func_HttpEncode(name) +
           QStringLiteral("&HD_CODE=") + u.HD.str() + QStringLiteral("&BR_CODE=") + u.BR.str() +
           QStringLiteral("&ST_CODE=") + store + QStringLiteral("&MULTI_TYPE=") + QStringLiteral("&GRP_NAME=") + u.GRP_NAME;
}

// Shows the home page; only iType 1 also loads its address, so any other value brings back the
// page as it was left.
void TFRM_MAIN::proc_Load_Main(int iType)
{
    if (iType == 1 && FRM_CHR_MAIN && FRM_CHR_MAIN->CHR_MAIN)
        FRM_CHR_MAIN->CHR_MAIN->loadUrl(func_MainHomeUrl());
    proc_ShowPage(FRM_CHR_MAIN, QStringLiteral("FRM_CHR_MAIN"));
    proc_TopMenuButtonDownFalse(true);
}

// ---- rider map window ---------------------------------------------------------------------------

QString func_WkViewUrl()
{
    const TUSER_INFO &u = gUserInfo;
    return gsUrlAddrWkView + QStringLiteral("?BRCODE=") + u.BR.str() + QStringLiteral("&STCODE=") + u.ST.str() +
           QStringLiteral("&MULTITYPE=") + u.MULTI_TYPE.str() + QStringLiteral("&MSTCODE=") +
           u.MASTER_ST_CODE.str();
}

// Qt::Window makes this a window of its own although it has a parent; the parent still deletes it.
TFRM_WK_VIEW::TFRM_WK_VIEW(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FRM_WK_VIEW"));
    setWindowTitle(QStringLiteral("기사관제"));
    resize(883, 483);
    Chromium1 = func_AddPageBrowser(this, QStringLiteral("Chromium1"), QStringLiteral("기사관제 지도"));
}

// Fills the whole form with one browser. The form must not have a layout yet, because a widget
// accepts only one. The form owns the browser, so callers must not delete the returned pointer.
Browser *func_AddPageBrowser(QWidget *Form, const QString &Name, const QString &AccessName)
{
    auto *layout = new QVBoxLayout(Form);
    layout->setContentsMargins(0, 0, 0, 0);
    Browser *browser = func_NewBrowser(Form);
    browser->setObjectName(Name);
    proc_SetAccessName(browser, AccessName);
    layout->addWidget(browser);
    return browser;
}

void TFRM_WK_VIEW::closeEvent(QCloseEvent *event)
{
    if (Tag == 0) {
        // Kept with its page for the next press of 관제.
        event->ignore();
        hide();
        return;
    }
    // A Tag other than 0 lets the window really close.
    event->accept();
}

void TFRM_MAIN::cxButton16Click()
{
    // Created at the first press and used again afterwards, as closing it normally only hides it.
    if (!FRM_WK_VIEW)
        FRM_WK_VIEW = new TFRM_WK_VIEW(this);
    // Loaded at every press, so the map follows the user's present codes even when the window was
    // merely hidden.
    FRM_WK_VIEW->Chromium1->loadUrl(func_WkViewUrl());
    FRM_WK_VIEW->show();
    FRM_WK_VIEW->raise();
}

// ---- attendance QR code ----------------------------------------------------------------------------

QString func_AttendQrAddress(const QString &Kind, const QString &Code, const QDate &Day)
{
    // The three values are filled in by one arg call, so a "%" in the kind or code is not taken
    // for a placeholder. The day is part of the text, so the same person gets a different address
    // each day.
    const QString query = QStringLiteral("C_TYPE=%1&WE_CODE=%2&NOW_DATE=%3")
                              .arg(Kind, Code, Day.toString(QStringLiteral("yyyyMMdd")));
    // The query is packed as a whole into the single parameter Q.
    return gsUrlWorkAttend + QStringLiteral("?Q=") + func_Base64Encode(query);
}

// Draws the text as a QR code with one pixel per module and returns a null image when it cannot be
// encoded. EncodingIndex is the position in the cmbEncoding list.
QImage func_QrImage(const QString &Text, int EncodingIndex, int QuietZone)
{
    // Modes 1 to 3 take one byte per character; the others use UTF-8, and index 5 adds the byte
    // order mark in front.
    QByteArray data = EncodingIndex >= 1 && EncodingIndex <= 3 ? Text.toLatin1() : Text.toUtf8();
    if (EncodingIndex == 5)
        data.prepend("\xEF\xBB\xBF");
    // Taken only after the mark has been added, because prepend may move the buffer and leave an
    // earlier pointer invalid.
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    QRcode *code = nullptr;
    if (EncodingIndex == 1 || EncodingIndex == 2) {
        // Digits only, or the upper-case alphanumeric set: other text cannot be encoded.
        QRinput *input = QRinput_new2(0, QR_ECLEVEL_L);
        // Append returns 0 on success. If it rejects the text, code stays null and the function
        // ends with a null image.
        if (input && QRinput_append(input, EncodingIndex == 1 ? QR_MODE_NUM : QR_MODE_AN, int(data.size()), bytes) == 0)
            code = QRcode_encodeInput(input);
        // The input object is separate from the finished code and has to be freed in both cases.
        if (input)
            QRinput_free(input);
    } else if (EncodingIndex == 0 && !data.contains('\0')) {
        // Automatic: runs of digits and alphanumerics in their compact modes, the rest as bytes.
        code = QRcode_encodeString(data.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    } else {
        // Takes the length explicitly, so zero bytes are kept. Used for ISO-8859-1, both UTF-8
        // choices, a combo box without a selection, and automatic text containing a zero byte,
        // where encodeString would stop early.
        code = QRcode_encodeData(int(data.size()), bytes, 0, QR_ECLEVEL_L);
    }
    if (!code)
        return QImage();
    // A negative margin counts as none. A code of 21 modules with a zone of 4 gives an image 21 +
    // 2 * 4 = 29 pixels wide.
    const int zone = qMax(0, QuietZone);
    const int side = code->width + 2 * zone;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The modules are stored row by row, one byte each, and only the lowest bit tells dark from
    // light. The image is already white, so just the dark ones are set.
    for (int row = 0; row < code->width; ++row)
        for (int col = 0; col < code->width; ++col)
            if (code->data[row * code->width + col] & 1)
                image.setPixel(zone + col, zone + row, qRgb(0, 0, 0));
    // Must come after the last read of code->data; the library allocated it and the image holds
    // its own pixels.
    QRcode_free(code);
    return image;
}

void TFRM_MAIN::CTV_PEOPLE_VIEWCellClick()
{
    // Negative when no row has the focus, as in an empty list.
    const int record = CTV_PEOPLE_VIEW->focusedRecord();
    if (record < 0)
        return;
    GridModel *m = CTV_PEOPLE_VIEW->gridModel();
    // Columns 1 and 8 are the kind and the code by their place in kPeopleColumns.
    const QString address = func_AttendQrAddress(m->value(record, 1).toString(), m->value(record, 8).toString(),
                                                 Clock::today());
    // Setting the text sets off EDT_QRTEXTChange, which draws the code. A click and an activation
    // can both arrive for one press, and the second then finds the same address and does nothing.
    if (EDT_QRTEXT->text() != address)
        EDT_QRTEXT->setText(address);
}

void TFRM_MAIN::EDT_QRTEXTChange()
{
    try {
        bool ok = false;
        // A margin that is not a number becomes 4, the value the field starts with; func_QrImage
        // raises a negative one to 0.
        int zone = edtQuietZone->text().toInt(&ok);
        if (!ok)
            zone = 4;
        const QImage image = func_QrImage(EDT_QRTEXT->text(), cmbEncoding->currentIndex(), zone);
        // Text that cannot be encoded leaves the previous picture in place.
        if (image.isNull())
            return;
        // The image object is created once and then overwritten, so other holders of the shared
        // pointer see the new code.
        if (!QRCodeBitmap)
            QRCodeBitmap = std::make_shared<QImage>();
        *QRCodeBitmap = image;
        cxImage1->setPixmap(QPixmap::fromImage(image));
    } catch (const std::exception &) {
        // The picture keeps the code it had.
    }
}

// ---- terms agreement ----------------------------------------------------------------------------------

bool func_Term()
{
    // Sends the agreement and returns true only for result code "1". A missing reply or a refusal
    // is logged and shown; an exception is only logged. All three return false.
    try {
        const TUSER_INFO &u = gUserInfo;
        const QString val = func_JoinVal({u.ID, u.ST.str(), QStringLiteral("Y"), u.OWNER_BIRTH.str()});
        TServerReply reply;
        func_SendRecv(gTcpClient, kReqTerm, QStringLiteral("ADM1"), val, QString(), QString(), 30000, reply);
        if (!reply.valid) {
            proc_WriteLog(kReqTerm + QStringLiteral(" ERR[NO RESULT]"));
            func_ShowMsg(gLanText[43], QStringLiteral("I"));
            return false;
        }
        if (reply.outCode() == QLatin1String("1"))
            return true;
        const QString message = QStringLiteral("인증에러:") + reply.outMsg();
        proc_WriteLog(message);
        func_ShowMsg(message, QStringLiteral("E"));
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("인증에러_E:") + QString::fromUtf8(e.what()));
    }
    return false;
}

// ---- the two hidden panels ---------------------------------------------------------------------------

void TFRM_MAIN::buildRiderAndAttendancePanels()
{
    cxButton16 = new QPushButton(QStringLiteral("관제"), AdvToolPanel1);
    cxButton16->setObjectName(QStringLiteral("cxButton16"));
    AdvToolPanel1->layout()->addWidget(cxButton16);
    // The cast relies on AdvToolPanel1 having a QVBoxLayout. The stretch keeps the button at the
    // top.
    static_cast<QVBoxLayout *>(AdvToolPanel1->layout())->addStretch(1);
    connect(cxButton16, &QPushButton::clicked, this, &TFRM_MAIN::cxButton16Click);

    auto *row = new QHBoxLayout;
    AdvToolPanel4->layout()->addItem(row);
    CTV_PEOPLE_VIEW = new GridView(AdvToolPanel4);
    CTV_PEOPLE_VIEW->setObjectName(QStringLiteral("CTV_PEOPLE_VIEW"));
    // The order is fixed: CTV_PEOPLE_VIEWCellClick reads the kind and the code by the numbers 1
    // and 8, so a column inserted before them would put wrong values into the QR address.
    static const GridColumnDef kPeopleColumns[] = {
        {"CTV_PEOPLE_VIEW_SEQ", "", false},         {"CTV_PEOPLE_VIEW_GUBUN", "구분", true},
        {"CTV_PEOPLE_VIEW_NAME", "성명", true},      {"CTV_PEOPLE_VIEW_ID", "아이디", true},
        {"CTV_PEOPLE_VIEW_STATUS", "상태", true},    {"CTV_PEOPLE_VIEW_WORK", "근무여부", false},
        {"CTV_PEOPLE_VIEW_ST_CODE", "가맹점코드", false}, {"CTV_PEOPLE_VIEW_ST_NAME", "가맹점명", false},
        {"CTV_PEOPLE_VIEW_CODE", "코드", false},
    };
    CTV_PEOPLE_VIEW->addColumns(kPeopleColumns);
    CTV_PEOPLE_VIEW->setEditTriggers(QAbstractItemView::NoEditTriggers);
    proc_SetAccessName(CTV_PEOPLE_VIEW, QStringLiteral("직원 출퇴근"));
    row->addWidget(CTV_PEOPLE_VIEW, 1);
    connect(CTV_PEOPLE_VIEW, &QAbstractItemView::clicked, this, &TFRM_MAIN::CTV_PEOPLE_VIEWCellClick);
    // Activation also covers choosing a row with the keyboard.
    connect(CTV_PEOPLE_VIEW, &QAbstractItemView::activated, this, &TFRM_MAIN::CTV_PEOPLE_VIEWCellClick);

    auto *qrColumn = new QVBoxLayout;
    cxImage1 = new QLabel(AdvToolPanel4);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    cxImage1->setFixedSize(242, 222);
    // The drawn code has one pixel per module and is stretched here to the label's fixed size.
    cxImage1->setScaledContents(true);
    proc_SetAccessName(cxImage1, QStringLiteral("출퇴근 QR코드"));
    EDT_QRTEXT = new QLineEdit(AdvToolPanel4);
    EDT_QRTEXT->setObjectName(QStringLiteral("EDT_QRTEXT"));
    cmbEncoding = new QComboBox(AdvToolPanel4);
    cmbEncoding->setObjectName(QStringLiteral("cmbEncoding"));
    // The order must match the EncodingIndex values tested in func_QrImage: 0 automatic, 1 digits,
    // 2 alphanumeric, 3 single bytes, 4 and 5 UTF-8.
    cmbEncoding->addItems({QStringLiteral("Auto"), QStringLiteral("Numeric"), QStringLiteral("Alphanumeric"),
                           QStringLiteral("ISO-8859-1"), QStringLiteral("UTF-8 without BOM"),
                           QStringLiteral("UTF-8 with BOM")});
    edtQuietZone = new QLineEdit(QStringLiteral("4"), AdvToolPanel4);
    edtQuietZone->setObjectName(QStringLiteral("edtQuietZone"));
    // The three fields are never visible but hold the inputs of EDT_QRTEXTChange, so they have to
    // exist.
    for (QWidget *hidden : {static_cast<QWidget *>(EDT_QRTEXT), static_cast<QWidget *>(cmbEncoding),
                            static_cast<QWidget *>(edtQuietZone)}) {
        hidden->setVisible(false);
        qrColumn->addWidget(hidden);
    }
    // Inserted at position 0 because the hidden fields are already in the column and the picture
    // belongs above them.
    qrColumn->insertWidget(0, cxImage1);
    qrColumn->addStretch(1);
    // The holder gives the picture column a fixed width; the list, added with stretch 1, takes the
    // remaining space.
    auto *qrHolder = new QWidget(AdvToolPanel4);
    qrHolder->setFixedWidth(253);
    qrHolder->setLayout(qrColumn);
    row->addWidget(qrHolder);
    // Only a change of the text redraws the code. The encoding and the margin are read at that
    // moment and have no signal connected here.
    connect(EDT_QRTEXT, &QLineEdit::textChanged, this, &TFRM_MAIN::EDT_QRTEXTChange);
}
