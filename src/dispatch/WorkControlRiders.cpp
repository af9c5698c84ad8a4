// The rider list of both dispatch control screens: the rows the board's
// feeds write, the working-state text and counts, the state filter, the
// rider click and the free riders' colour.
#include <QLabel>
#include <QPushButton>

#include <exception>
#include <functional>

#include "dispatch/WorkControlForm.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "platform/Browser.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

namespace {

// The one attendance code that counts a rider as at work: it decides his state text, his colour,
// his place in the counts and whether he can be chosen.
const QString kAttendPresent = QStringLiteral("0001");

// The rider's count text: assigned "/" picked up.
QString countText(const TWORK_INFO &r)
{
    return QString::number(r.WK_3001_CNT) + QLatin1Char('/') + QString::number(r.WK_3003_CNT);
}

} // namespace

QColor func_FreeRiderColour()
{
    return QColor(149, 237, 110);
}

void proc_SetFreeRiderLook(GridModel *Model)
{
    // The column numbers are looked up once and captured, so the columns must exist before this
    // call and keep their places afterwards.
    const int attend = Model->columnIndex(QStringLiteral("CTV_DVRY_ATTEND"));
    const int c3001 = Model->columnIndex(QStringLiteral("CTV_DVRY_STATUS_3001"));
    const int c3003 = Model->columnIndex(QStringLiteral("CTV_DVRY_STATUS_3003"));
    Model->setRecordLook([Model, attend, c3001, c3003](int record) {
        GridModel::RecordLook look;
        look.background = Qt::white;
        // The colour needs both the present code and a count sum of 0: counts 0 and 0 give it, 1
        // and 0 stay white.
        if (Model->value(record, attend).toString() == kAttendPresent
            && func_IntOr(Model->value(record, c3001).toString(), 0)
                       + func_IntOr(Model->value(record, c3003).toString(), 0)
                   == 0)
            look.background = func_FreeRiderColour();
        return look;
    });
}

// Turns the attendance code into the text of the state column. For a present rider the wait value
// decides, for another code the text comes from CCB_WA. The state filter compares this text with
// the button captions, so the two must stay equal.
QString WorkControlForm::func_WkStateText(const TWORK_INFO &Rider, const QString &Current) const
{
    const QString attend = Rider.WK_ATTEND_CD.trimmed();
    if (attend == kAttendPresent) {
        if (Rider.WK_ATTEND_WORK_WAIT == 1)
            return QStringLiteral("대기");
        if (Rider.WK_ATTEND_WORK_WAIT == 2)
            return QStringLiteral("운행");
        // Another wait value keeps the text passed in, which writeRiderRow reads from the cell
        // itself, so the row does not go blank.
        return Current;
    }
    return CCB_WA->descriptionOf(attend);
}

namespace {

// The rider state counts under the list.
void showStateCounts(WorkControlForm &f, const TWorkFeed &feed)
{
    // Waiting and driving are counted here, while the other two figures come ready from the feed.
    // A present rider whose wait value is neither 1 nor 2 is in none of them, nor in the total.
    // With 3 waiting, 2 driving, Attend2 1 and Attend3 4 the total shows 10.
    int waiting = 0;
    int driving = 0;
    for (const TWORK_INFO &r : feed.WorkInfo) {
        if (r.WK_ATTEND_CD != kAttendPresent)
            continue;
        if (r.WK_ATTEND_WORK_WAIT == 1)
            ++waiting;
        else if (r.WK_ATTEND_WORK_WAIT == 2)
            ++driving;
    }
    f.edtWkWaitCnt->setText(QString::number(waiting));
    f.edtWkWorkCnt->setText(QString::number(driving));
    f.edtWkWorkOutCnt->setText(QString::number(feed.Attend2));
    f.edtWkRestCnt->setText(QString::number(feed.Attend3));
    f.edtWkCnt->setText(QString::number(waiting + driving + feed.Attend2 + feed.Attend3));
}

} // namespace

// Writes one rider's state, counts (and, order-centred, latest destination)
// into his row; a changed count text queues his marker for redrawing.
static void writeRiderRow(WorkControlForm &f, TWorkFeed &feed, int index, int record, bool orderCentred)
{
    GridModel *m = f.CTV_DVRY->gridModel();
    // A reference, not a copy, because WK_CNT_MSG is written back into the feed below.
    TWORK_INFO &r = feed.WorkInfo[index];
    const int stateColumn = m->columnIndex(QStringLiteral("CTV_DVRY_ATTEND_VIEW"));
    m->setValue(record, stateColumn, f.func_WkStateText(r, m->value(record, stateColumn).toString()));
    m->setValue(record, QStringLiteral("CTV_DVRY_ATTEND"), r.WK_ATTEND_CD.str());
    m->setValue(record, QStringLiteral("CTV_DVRY_STATUS_3001"), QString::number(r.WK_3001_CNT));
    m->setValue(record, QStringLiteral("CTV_DVRY_STATUS_3003"), QString::number(r.WK_3003_CNT));
    m->setValue(record, QStringLiteral("CTV_DVRY_STATUS_4001"), QString::number(r.WK_4001_CNT));
    // The last entry of the address list is shown. While the status list is empty, the cell keeps
    // its former text.
    if (orderCentred && !r.SL_WK_ORD_STATUS_O.isEmpty())
        m->setValue(record, QStringLiteral("CTV_DVRY_LAST_ADDR"), r.SL_WK_ORD_EADDR_O.value(r.SL_WK_ORD_EADDR_O.size() - 1));
    const QString counts = countText(r);
    // WK_CNT_MSG remembers the text last handled. Going from "2/1" to "3/1" queues the rider's
    // code, and the same counts again queue nothing. The contains test keeps a code from standing
    // twice in WkPosition when his counts change again before the queue is emptied.
    if (r.WK_CNT_MSG != counts) {
        if (!feed.WkPosition.contains(r.WK_CODE.str()))
            feed.WkPosition.append(r.WK_CODE.str());
        r.WK_CNT_MSG = counts;
    }
}

namespace {

// Runs Steps inside one update of the rider table; a failure is logged as
// Name + " Error : " and the message, and the update ends all the same.
void inRiderUpdate(GridView *Grid, const char *Name, const std::function<void()> &Steps)
{
    GridModel *m = Grid->gridModel();
    m->beginUpdate();
    try {
        Steps();
    } catch (const std::exception &e) {
        proc_WriteLog(QString::fromLatin1(Name) + QStringLiteral(" Error : ") + QString::fromUtf8(e.what()));
    }
    m->endUpdate();
}

} // namespace

// Writes the riders named in WkReadInfo, adding a row for one not yet listed. WkCode and WorkInfo
// run in parallel, so the place of a code in the first is the index into the second.
void WorkControlForm::proc_WorkReadInfo()
{
    TWorkFeed &f = feed();
    GridModel *m = CTV_DVRY->gridModel();
    // inRiderUpdate swallows the exception, so this flag, set as the last step, is how the code
    // after it learns that all went through.
    bool done = false;
    inRiderUpdate(CTV_DVRY, "proc_WorkReadInfo", [&] {
        for (const QString &code : f.WkReadInfo.list()) {
            const qsizetype index = f.WkCode.indexOf(code);
            // A code the feed does not know, or whose WorkInfo entry is not there yet, is passed
            // over.
            if (index < 0 || index >= f.WorkInfo.size())
                continue;
            qsizetype record = FS_WK_LIST.indexOf(code);
            if (record < 0) {
                // The row and the FS_WK_LIST entry must be added together, since a rider's record
                // number is his place in that list. With 4 riders listed, the new one gets record
                // 4 in both.
                record = m->appendRecord();
                FS_WK_LIST.append(code);
            }
            const TWORK_INFO &r = f.WorkInfo.at(index);
            m->setValue(int(record), QStringLiteral("CTV_DVRY_WK_NAME"), r.WK_NAME);
            m->setValue(int(record), QStringLiteral("CTV_DVRY_BIZ_NUM"), r.WK_BIZ_NUM);
            m->setValue(int(record), QStringLiteral("CTV_DVRY_WK_CODE"), r.WK_CODE.str());
            writeRiderRow(*this, f, int(index), int(record), m_orderCentred);
            proc_WriteRiderCard(f.WorkInfo.at(index), int(record), true);
        }
        // Cleared only after the whole loop. If a step throws, the codes remain for the next call,
        // which finds the rows already added through FS_WK_LIST and does not add them twice.
        f.WkReadInfo.clear();
        done = true;
    });
    // A failure leaves the feed's list as it is, and the counts as they were.
    if (done)
        showStateCounts(*this, f);
}

// Refreshes the order totals and the rows of the riders in WkChange. It adds no rows and leaves
// WkChange uncleared; proc_WorkChangeInfo empties it.
void WorkControlForm::proc_WorkChangeCount()
{
    TWorkFeed &f = feed();
    bool done = false;
    // A failure is logged only: the list keeps what was written.
    inRiderUpdate(CTV_DVRY, "proc_WorkChangeCount", [&] {
        edtWork3001->setText(QString::number(f.Ord3001));
        edtWork3003->setText(QString::number(f.Ord3003));
        edtWork4001->setText(QString::number(f.Ord4001));
        // Order numbers in the list are no riders and are skipped.
        for (const QString &code : std::as_const(f.WkChange)) {
            const qsizetype index = f.WkCode.indexOf(code);
            const qsizetype record = FS_WK_LIST.indexOf(code);
            // A rider without a row is skipped here, as rows are added by proc_WorkReadInfo.
            if (index < 0 || index >= f.WorkInfo.size() || record < 0)
                continue;
            writeRiderRow(*this, f, int(index), int(record), m_orderCentred);
            proc_WriteRiderCard(f.WorkInfo.at(index), int(record), false);
        }
        done = true;
    });
    if (!done)
        return;
    // The index passed is -1 when the chosen code is empty or no longer in the feed.
    if (!m_orderCentred)
        proc_ChangeWkMarkerImg(FLastWkCode, int(f.WkCode.indexOf(FLastWkCode)));
    showStateCounts(*this, f);
}

void WorkControlForm::proc_WorkChangeInfo()
{
    TWorkFeed &f = feed();
    // Centred once: by the follow-up that finds 1 after a rider click set 0.
    const int taken = FMapCenterCount;
    // The ceiling stops the counter long before it could overflow. After a click sets 0, the first
    // call takes 0 and leaves 1, the second takes 1 and centres the map, and later calls find 2 or
    // more.
    if (FMapCenterCount < 999)
        ++FMapCenterCount;
    if (taken == 1) {
        const qsizetype index = FLastWkCode.isEmpty() ? -1 : f.WkCode.indexOf(FLastWkCode);
        if (index >= 0 && index < f.WorkInfo.size()) {
            const TWORK_INFO &r = f.WorkInfo.at(index);
            proc_JsMoveMap(Chromium2, r.WK_LAN_X, r.WK_LAT_Y, QString());
        }
    }
    // WkChange is read by the test for the chosen rider and again by proc_WorkChangeCount, so it
    // may be cleared only after both.
    if (!f.WkChange.isEmpty()) {
        if (!FLastWkCode.isEmpty() && f.WkChange.contains(FLastWkCode))
            proc_GetWorkOrder();
        proc_WorkChangeCount();
        f.WkChange.clear();
    }
    proc_GetWorkOrder(FLastWkCode, true);
}

void WorkControlForm::btnWkStatusAllClick()
{
    const bool pressed = btnWkStatusAll->isChecked();
    // setChecked does not emit clicked, so the four buttons change silently and the filter is
    // applied once, below.
    for (QPushButton *b : {btnWkStatusDrive, btnWkStatusWait, btnWkStatusRest, btnWkStatusOut})
        b->setChecked(pressed);
    proc_SetWkStatusFilter();
}

void WorkControlForm::btnWkStatusDriveClick()
{
    // Keeps the "all" button in step: it is down exactly when all four states are down, so
    // releasing one of them releases it too.
    btnWkStatusAll->setChecked(btnWkStatusDrive->isChecked() && btnWkStatusWait->isChecked()
                               && btnWkStatusRest->isChecked() && btnWkStatusOut->isChecked());
    proc_SetWkStatusFilter();
}

// Builds one equality condition for each pressed button, against the stored text of the given
// column. With no button pressed the list ends up empty.
void WorkControlForm::proc_SetStateConditions(GridCriteriaList &List, const QString &Column) const
{
    List.items.clear();
    const int column = CTV_DVRY->columnIndex(Column);
    for (const QPushButton *b : {btnWkStatusWait, btnWkStatusRest, btnWkStatusOut, btnWkStatusDrive})
        if (b->isChecked())
            List.add(column, GridCriterion::Op::Equals, b->text(), GridCriterion::On::Stored);
}

void WorkControlForm::proc_SetWkStatusFilter()
{
    if (FWkListFilter.lists.isEmpty()) // before proc_MakeRiderFilter
        return;
    proc_SetStateConditions(*FFWkListFilter1, QStringLiteral("CTV_DVRY_ATTEND_VIEW"));
    CTV_DVRY->setCriteria(FWkListFilter);
    proc_AfterStatusFilter();
}

// Returns true when a present rider was chosen with the left button. It first tries to reuse the
// map already drawn and otherwise loads the page anew. Focus is called only to move the selection
// back after an absent rider was clicked.
bool WorkControlForm::proc_ChooseRider(int Record, Qt::MouseButton Button, const QString &AttendColumn,
                                       const QString &CodeColumn, const std::function<void(int Record)> &Focus)
{
    if (Record < 0)
        return false;
    const GridModel *m = CTV_DVRY->gridModel();
    if (Button == Qt::LeftButton && m->value(Record, AttendColumn).toString() == kAttendPresent) {
        // The map already drawn gets only what changes with the rider.
        const QString previous = std::exchange(FLastWkCode, m->value(Record, CodeColumn).toString());
        if (proc_SwitchRiderMap()) {
            FMapCenterCount = 0;
            return true;
        }
        FLastWkCode = previous;
    }
    // Reached by other buttons and absent riders as well, so the map lists are emptied before
    // those cases return false.
    FSMARKER_LIST.clear();
    FSLINE_LIST.clear();
    FSMARKER_HIDE_LIST.clear();
    m_riderMapShown.clear();
    if (Button != Qt::LeftButton)
        return false;
    if (m->value(Record, AttendColumn).toString() != kAttendPresent) {
        func_ShowMsg(QStringLiteral("출근된 기사가 아닙니다."), QStringLiteral("I"));
        if (!FLastWkCode.isEmpty()) {
            // A rider's record is his place in FS_WK_LIST, in the table and the cards alike.
            const qsizetype back = FS_WK_LIST.indexOf(FLastWkCode);
            if (back >= 0)
                Focus(int(back));
        }
        return false;
    }
    FMapCenterCount = 0;
    FLastWkCode = m->value(Record, CodeColumn).toString();
    proc_GetWorkOrder(FLastWkCode, false);
    const QString document = func_BuildMapJson(FLastWkCode);
    proc_LoadMapPage(Chromium2, document, FWkDetail);
    // The map counts as posted only if the detail page was asked for and there was a document to
    // load.
    if (FWkDetail && !document.isEmpty())
        proc_RiderMapPosted();
    return true;
}

void WorkControlForm::CTV_DVRYCellClick(Qt::MouseButton Button)
{
    const bool chosen = proc_ChooseRider(CTV_DVRY->focusedRecord(), Button, QStringLiteral("CTV_DVRY_ATTEND"),
                                         QStringLiteral("CTV_DVRY_WK_CODE"),
                                         [this](int Record) { CTV_DVRY->setFocusedRecord(Record); });
    // This call of proc_WorkChangeInfo finds the counter at 0 and raises it to 1, so the centring
    // falls to the next call.
    if (chosen && !m_orderCentred) {
        proc_AfterRiderClick();
        proc_WorkChangeInfo();
    }
}
