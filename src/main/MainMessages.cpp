// The main window's messages and notices: the poll and what it does with each
// message, the message file of the login, sending a message, and the notice
// loads with their pop-ups and ticker lines.
#include "main/MainMessages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLayout>
#include <QLineEdit>
#include <QStringDecoder>
#include <QToolTip>
#include <stdexcept>

#include "foundation/CallProcOutcome.h"
#include "foundation/FileReplace.h"
#include "foundation/IniFile.h"
#include "foundation/OrderCodes.h"
#include "foundation/ServersEnd.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "main/MSGLISTU.h"
#include "main/MainLoads.h"
#include "main/MainLogin.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "main/NOTICE_VIEWU.h"
#include "main/Settings.h"
#include "orders/SEND_MSGU.h"
#include "widgets/AccessName.h"
#include "widgets/AlertWindows.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/WindowInFront.h"

namespace {

const QString kPollReq = QStringLiteral("MG00_01_V01");
const QString kSendReq = QStringLiteral("MG00_03_V01");
const QChar kFieldEnd(0x0003);
const QChar kLineFeedMark(0x0002);
// The body field of a message in the file and in a grid.
constexpr int kContentField = 6;

const char *const kCaptions[32] = {
    "No",          "주문순번",      "입력일시",     "채널",           "표시구분",     "메세지구분",   "제목",
    "내용",        "버튼1동작구분", "버튼1텍스트",  "버튼2동작구분",  "버튼2텍스트",  "버튼3동작구분", "버튼3텍스트",
    "연결구분",    "연결일련번호",  "추가전송값1",  "추가전송값2",    "추가전송값3",  "입력자구분",   "작성자코드",
    "입력자ID",    "작성자디바이스ID", "입력자타입", "메세지소리",    "수정일시",     "확인여부",     "수신자구분",
    "수신자코드",  "수신자ID",      "수신자디바이스ID", "수신자타입"};

QList<GridModel::Item> groupItems()
{
    QList<GridModel::Item> items;
    for (const char *code : {"W", "1", "2", "3", "5", "6", "7", "9"})
        items.append({QString::fromLatin1(code), func_MessageGroupName(QString::fromLatin1(code))});
    return items;
}

// "hh:nn:ss" of a "yyyymmddhhnnss" stamp.
QString timePart(const QString &Stamp)
{
    return func_DateTimeDash(Stamp).mid(11, 8);
}

// The tooltip of the body column is the cell's text.
class ContentHint : public QObject
{
public:
    ContentHint(GridView *grid) : QObject(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = m_grid->indexAt(help->pos());
        if (index.isValid() && index.column() == m_grid->columnIndex(func_MessageColumn(7)))
            QToolTip::showText(help->globalPos(), index.data().toString(), m_grid->viewport());
        else
            QToolTip::hideText();
        return true;
    }

private:
    GridView *m_grid;
};

// gsl_Notice_No stays sorted and without duplicates.
void addNoticeNumber(QStringList &List, const QString &SeqNo)
{
    const auto at = std::lower_bound(List.begin(), List.end(), SeqNo);
    if (at == List.end() || *at != SeqNo)
        List.insert(at, SeqNo);
}

} // namespace

// ---- records, grid values, file lines -------------------------------------------------------

TMSG_LIST func_MessageFromFields(const QStringList &f)
{
    TMSG_LIST m;
    m.MSG_NO = f.value(0);
    m.PUT_DATE = f.value(1);
    m.CHNL_TYPE = f.value(2);
    m.VIEW_TYPE = f.value(3);
    m.MSG_TYPE_CD = f.value(4);
    m.MSG_TITLE = f.value(5);
    m.MSG_CONTENT = f.value(6);
    m.BTN_1_TYPE = f.value(7);
    m.BTN_1_TEXT = f.value(8);
    m.BTN_2_TYPE = f.value(9);
    m.BTN_2_TEXT = f.value(10);
    m.BTN_3_TYPE = f.value(11);
    m.BTN_3_TEXT = f.value(12);
    m.CON_TYPE = f.value(13);
    m.CON_SEQ_NO = f.value(14);
    m.ADD_VALUE_1 = f.value(15);
    m.ADD_VALUE_2 = f.value(16);
    m.ADD_VALUE_3 = f.value(17);
    m.SND_GRP_TYPE = f.value(18);
    m.SND_GRP_CODE = f.value(19);
    m.SND_GRP_ID = f.value(20);
    m.SND_DEVICE_ID = f.value(21);
    m.SND_DEVICE_TYPE = f.value(22);
    m.MSG_SOUND = f.value(23);
    m.MOD_DATE = f.value(24);
    m.CONF_YN = f.value(25);
    m.RCV_GRP_TYPE = f.value(26);
    m.RCV_GRP_CODE = f.value(27);
    m.RCV_GRP_ID = f.value(28);
    m.RCV_DEVICE_ID = f.value(29);
    m.RCV_DEVICE_TYPE = f.value(30);
    return m;
}

QStringList func_MessageFields(const TMSG_LIST &m)
{
    return {m.MSG_NO,       m.PUT_DATE,      m.CHNL_TYPE,      m.VIEW_TYPE,     m.MSG_TYPE_CD,     m.MSG_TITLE,
            m.MSG_CONTENT,  m.BTN_1_TYPE,    m.BTN_1_TEXT,     m.BTN_2_TYPE,    m.BTN_2_TEXT,      m.BTN_3_TYPE,
            m.BTN_3_TEXT,   m.CON_TYPE,      m.CON_SEQ_NO,     m.ADD_VALUE_1,   m.ADD_VALUE_2,     m.ADD_VALUE_3,
            m.SND_GRP_TYPE, m.SND_GRP_CODE,  m.SND_GRP_ID,     m.SND_DEVICE_ID, m.SND_DEVICE_TYPE, m.MSG_SOUND,
            m.MOD_DATE,     m.CONF_YN,       m.RCV_GRP_TYPE,   m.RCV_GRP_CODE,  m.RCV_GRP_ID,      m.RCV_DEVICE_ID,
            m.RCV_DEVICE_TYPE};
}

QString func_MessageGroupName(const QString &GrpType)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("W"), QStringLiteral("배송원")}, {QStringLiteral("1"), QStringLiteral("상담원")},
        {QStringLiteral("2"), QStringLiteral("종업원")}, {QStringLiteral("3"), QStringLiteral("가맹점")},
        {QStringLiteral("5"), QStringLiteral("총판")},   {QStringLiteral("6"), QStringLiteral("배송그룹")},
        {QStringLiteral("7"), QStringLiteral("제휴본사")}, {QStringLiteral("9"), QStringLiteral("시스템")}};
    return names.value(GrpType);
}

QString func_MessageAlertCaption(const TMSG_LIST &Msg)
{
    return func_MessageGroupName(Msg.SND_GRP_TYPE) + QLatin1Char('[') + Msg.SND_GRP_CODE + QStringLiteral("]:")
           + Msg.MSG_TITLE;
}

bool func_MessageGoesToInbox(const TMSG_LIST &Msg, int iType)
{
    bool isNumber = false;
    int kind = Msg.MSG_TYPE_CD.str().toInt(&isNumber);
    if (!isNumber)
        kind = 0;
    const bool waitsForConfirmation = Msg.BTN_1_TYPE != "1"
                                      && (kind == 1008 || kind == 1009 || kind == func_CodeNumber(MessageKind::AboutAnOrder))
                                      && Msg.CONF_YN == "N";
    const bool liveWithButton =
        iType == 1 && (!Msg.BTN_1_TYPE.isEmpty() || !Msg.BTN_2_TYPE.isEmpty() || !Msg.BTN_3_TYPE.isEmpty());
    return waitsForConfirmation || liveWithButton;
}

QString func_MessageColumn(int Item)
{
    return QStringLiteral("CTV_MESSAGEColumn%1").arg(Item == 0 ? 32 : Item);
}

void proc_AddMessageColumns(GridView *Grid)
{
    for (int item = 0; item < 32; ++item)
        Grid->addColumn(func_MessageColumn(item), QString::fromUtf8(kCaptions[item]));
    GridModel *model = Grid->gridModel();
    model->setColumnItems(model->columnIndex(func_MessageColumn(4)),
                          {{QStringLiteral("1"), QStringLiteral("토스트")},
                           {QStringLiteral("2"), QStringLiteral("메세지박스")},
                           {QStringLiteral("9"), QStringLiteral("기타정의")}});
    model->setColumnItems(model->columnIndex(func_MessageColumn(5)), gCodeCombos().CCB_MT->items());
    model->setColumnItems(model->columnIndex(func_MessageColumn(14)),
                          {{QStringLiteral("0"), QStringLiteral("없음")},
                           {QStringLiteral("1"), QStringLiteral("주문상세")},
                           {QStringLiteral("2"), QStringLiteral("플랫폼공지")},
                           {QStringLiteral("3"), QStringLiteral("제휴사공지")},
                           {QStringLiteral("4"), QStringLiteral("1:1문의")},
                           {QStringLiteral("5"), QStringLiteral("배송원공지")}});
    model->setColumnItems(model->columnIndex(func_MessageColumn(19)), groupItems());
    model->setColumnItems(model->columnIndex(func_MessageColumn(27)), groupItems());
    model->setColumnItems(model->columnIndex(func_MessageColumn(23)),
                          {{QStringLiteral("C"), QStringLiteral("PC")}, {QStringLiteral("A"), QStringLiteral("핸드폰")}});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setSectionsMovable(false);
    Grid->setTextElideMode(Qt::ElideRight);
    Grid->setDataRowHeight(30);
    Grid->setHeaderHeight(30);
    Grid->viewport()->installEventFilter(new ContentHint(Grid));
}

void proc_WriteMessageRecord(GridModel *Model, int Record, const TMSG_LIST &Msg)
{
    const QStringList f = func_MessageFields(Msg);
    Model->setValue(Record, func_MessageColumn(0), Record + 1);
    for (int item = 1; item < 32; ++item)
        Model->setValue(Record, func_MessageColumn(item), f.at(item - 1));
    Model->setValue(Record, func_MessageColumn(2), timePart(Msg.PUT_DATE));
    Model->setValue(Record, func_MessageColumn(7), Msg.MSG_CONTENT.split(QLatin1Char('\n')).join(QLatin1Char('|')));
    Model->setValue(Record, func_MessageColumn(25), timePart(Msg.MOD_DATE));
}

int func_FindMessage(const QString &MsgNo)
{
    const qsizetype at = gslMsgNo.indexOf(MsgNo);
    if (at >= 0 && at < gMsgList.size())
        return int(at);
    for (qsizetype i = 0; i < gMsgList.size(); ++i)
        if (gMsgList.at(i).MSG_NO == MsgNo)
            return int(i);
    return -1;
}

QString func_MessageFileLine(const TMSG_LIST &Msg)
{
    QStringList f = func_MessageFields(Msg);
    QString line;
    for (int i = 0; i < f.size(); ++i) {
        QString field = func_EscapeField(f.at(i));
        if (i == kContentField)
            field.replace(QStringLiteral("&#10;"), QString(kLineFeedMark));
        line += field + kFieldEnd;
    }
    return line + QStringLiteral("\r\n");
}

bool func_MessageFromFileLine(const QString &Line, TMSG_LIST &Msg)
{
    QStringList f = func_Split(QString(kFieldEnd), Line);
    if (f.size() < kMessageFieldCount)
        return false;
    for (int i = 0; i < kMessageFieldCount; ++i) {
        if (i == kContentField)
            f[i].replace(kLineFeedMark, QLatin1Char('\n'));
        f[i] = func_UnescapeField(f.at(i));
    }
    Msg = func_MessageFromFields(f);
    return true;
}

QByteArray func_MessageFileBytes(const QList<TMSG_LIST> &Messages)
{
    QString text;
    for (const TMSG_LIST &m : Messages)
        text += func_MessageFileLine(m);
    return text.toUtf8();
}

QStringList func_MessageFileLines(const QByteArray &Bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(Bytes);
    if (utf8.hasError())
        text = cp949::decode(Bytes);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// ---- the main window's procedures -------------------------------------------------------------

void TFRM_MAIN::proc_InitMessages()
{
    QLayout *layout = AdvToolPanel2->layout();
    layout->setContentsMargins(0, 0, 0, 0);
    CTV_MESSAGE = new GridView(AdvToolPanel2);
    CTV_MESSAGE->setObjectName(QStringLiteral("CTV_MESSAGE"));
    proc_AddMessageColumns(CTV_MESSAGE);
    for (int item = 0; item < 32; ++item)
        CTV_MESSAGE->setColumnVisible(func_MessageColumn(item),
                                      QList<int>{2, 5, 6, 7, 19, 23, 25, 26, 27, 29}.contains(item));
    CTV_MESSAGE->sortByText(func_MessageColumn(1), Qt::DescendingOrder);
    proc_SetAccessName(CTV_MESSAGE, QStringLiteral("메세지"));
    layout->addWidget(CTV_MESSAGE);
    // The kind names follow every load of the common codes.
    proc_RegisterCodeColumns(QStringLiteral("FRM_MAIN"), CTV_MESSAGE->gridModel());
    connect(CTV_MESSAGE, &QAbstractItemView::clicked, this, [this] { CTV_MESSAGECellClick(); });
    connect(CTV_MESSAGE, &QAbstractItemView::activated, this, [this] { CTV_MESSAGECellClick(); });

    DAW_MNG = new AlertWindowManager(this);
}

void TFRM_MAIN::CTV_MESSAGECellClick()
{
    const int record = CTV_MESSAGE->focusedRecord();
    if (record < 0)
        return;
    const int at = func_FindMessage(CTV_MESSAGE->gridModel()->value(record, func_MessageColumn(1)).toString());
    if (at >= 0)
        proc_Process_Message(gMsgList.at(at), false, 0);
}

void TFRM_MAIN::proc_CHECK_Message()
{
    giMsgCheckCnt = -1;
    const bool firstPoll = gsMsgSyncDate.isEmpty();
    const int iType = firstPoll ? 0 : 1;
    const QString val = func_JoinVal({gUserInfo.USER_TYPE_CD.str().left(1), gUserInfo.HD, gUserInfo.BR, gUserInfo.ST,
                                      gUserInfo.ID, QString(), gUserInfo.MC, gsMsgSyncDate});
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, kPollReq, QStringLiteral("MSG1"), val,
                                                   QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(kPollReq + QStringLiteral(" ERR[NO RESULT]"));
        if (FRM_ORD)
            FRM_ORD->noteOwnLoad(TFRM_ORD::OwnLoad::Messages, false);
        return;
    }
    if (FRM_ORD)
        FRM_ORD->noteOwnLoad(TFRM_ORD::OwnLoad::Messages, true);

    GridModel *model = CTV_MESSAGE->gridModel();
    int changed = 0;
    int step = 0;
    model->beginUpdate();
    try {
        for (qsizetype p = 0; p < pages.size(); ++p) {
            step = 0;
            const TServerReply &reply = pages.at(p);
            if (!reply.valid)
                throw std::runtime_error("reply is not JSON");
            step = 1;
            if (reply.outCode() != QLatin1String("1")) {
                proc_WriteLog(kPollReq + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':')
                              + reply.outMsg());
                break;
            }
            if (p == 0)
                gsMsgSyncDate = reply.outVal();
            step = 2;
            const QJsonArray rows = reply.rows(1);
            step = 3;
            for (const QJsonValue &row : rows) {
                step = 4;
                const QStringList f = func_RowFields(row);
                if (f.size() < kMessageFieldCount)
                    throw std::runtime_error("a message row has fewer than 31 fields");
                qsizetype at = gslMsgNo.indexOf(f.at(0));
                if (at < 0) {
                    gslMsgNo.append(f.at(0));
                    at = model->appendRecord();
                    gMsgList.resize(at + 1);
                } else if (gMsgList.at(at).MOD_DATE.str() >= f.at(24)) {
                    continue;
                }
                ++changed;
                gMsgList[at] = func_MessageFromFields(f);
                proc_Process_Message(gMsgList.at(at), true, iType);
                proc_WriteMessageRecord(model, int(at), gMsgList.at(at));
                step = 8;
            }
        }
        step = 9;
    } catch (const std::exception &e) {
        model->endUpdate();
        proc_WriteLog(QStringLiteral("ProcNum:") + QString::number(step) + QLatin1Char(':') + kPollReq
                      + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        return;
    }
    model->endUpdate();

    if (gIni)
        func_WriteMsgSyncStamp(*gIni, gUserInfo.ID, gsMsgSyncDate);
    if (changed == 0)
        return;
    proc_Save_Message();
    proc_WriteLog(QStringLiteral("Message 06"));
    if (!firstPoll && gUserSet.Alarm_Message == "1")
        proc_playsound(0);
    if (FRM_MSGLIST && FRM_MSGLIST->CTV_MESSAGE->recordCount() > 0 && !FRM_MSGLIST->isVisible()) {
        // On top where it was, without moving it, and without taking the
        // keys (or the open menu) of whatever the user is working in.
        FRM_MSGLIST->proc_ShowWithoutActivating();
        proc_WriteLog(QStringLiteral("Message 07"));
    }
}

void TFRM_MAIN::proc_Process_Message(TMSG_LIST Msg, bool bChkTer, int iType)
{
    const QString kind = Msg.MSG_TYPE_CD;
    if ((kind == QLatin1String("7001") || kind == QLatin1String("7002")) && bChkTer && gbMsgReady) {
        // The server ends the program: as its closing notice does, never from
        // inside the poll (the board's tick runs it, under the user's box perhaps).
        proc_EndOnServersWord(Msg.MSG_CONTENT);
        return;
    }
    if (kind == QLatin1String("7011")) {
        const QByteArray content = Msg.MSG_CONTENT.toUtf8();
        if (bChkTer && content.size() > 16)
            proc_ExcuteLogUpload(QString::fromUtf8(content.mid(0, 8)), QString::fromUtf8(content.mid(9, 8)), Msg.MSG_NO);
        return;
    }
    if (Msg.VIEW_TYPE == "1") {
        if (iType == 1 && DAW_MNG)
            DAW_MNG->showAlert(func_MessageAlertCaption(Msg), Msg.MSG_CONTENT, Msg.MSG_NO, 0);
        return;
    }
    if (!func_MessageGoesToInbox(Msg, iType) || !FRM_MSGLIST)
        return;
    FRM_MSGLIST->proc_Add_Msg(Msg);
    Tag = 1;
    setWindowState(windowState() | Qt::WindowMaximized);
    if (!isVisible())
        show();
    repaint();
}

// ---- the message file ------------------------------------------------------------------------

void TFRM_MAIN::proc_Save_Message()
{
    QString error;
    if (!func_ReplaceFileBytes(gsMsgFile, func_MessageFileBytes(gMsgList), error))
        proc_WriteLog(QStringLiteral("proc_Save_Message Err:") + error);
}

void TFRM_MAIN::proc_Load_Message()
{
    GridModel *model = CTV_MESSAGE->gridModel();
    // The file replaces whatever the grid and the lists held, all three together.
    const auto clearAll = [model] {
        model->clearRecords();
        gMsgList.clear();
        gslMsgNo.clear();
        // The inbox holds no row of a list that was dropped.
        if (FRM_MSGLIST)
            FRM_MSGLIST->CTV_MESSAGE->gridModel()->clearRecords();
    };
    clearAll();
    QFile file(gsMsgFile);
    if (file.exists()) {
        bool read = file.open(QIODevice::ReadOnly);
        const QStringList lines = read ? func_MessageFileLines(file.readAll()) : QStringList();
        if (read) {
            model->beginUpdate();
            for (const QString &line : lines) {
                TMSG_LIST msg;
                if (!func_MessageFromFileLine(line, msg)) {
                    read = false;
                    break;
                }
                gMsgList.append(msg);
                gslMsgNo.append(msg.MSG_NO);
                proc_Process_Message(msg, false, 0);
                proc_WriteMessageRecord(model, model->appendRecord(), msg);
            }
            model->endUpdate();
        }
        if (read) {
            gsMsgSyncDate = gIni ? func_ReadMsgSyncStamp(*gIni, gUserInfo.ID) : QString();
        } else {
            // A broken file: start over from the server's whole list.
            proc_WriteLog(QStringLiteral("proc_Load_Message Err:") + gsMsgFile);
            clearAll();
            gsMsgSyncDate.clear();
            proc_CHECK_Message();
            return;
        }
    }
    proc_CHECK_Message();
    if (FRM_MSGLIST && FRM_MSGLIST->CTV_MESSAGE->recordCount() > 0)
        FRM_MSGLIST->proc_ShowWithoutActivating();
}

void TFRM_MAIN::proc_CreateMessageWindows()
{
    if (!FRM_MSGLIST)
        FRM_MSGLIST = new TFRM_MSGLIST;
    if (!FRM_SEND_MSG)
        FRM_SEND_MSG = new TFRM_SEND_MSG;
}

bool TFRM_MAIN::proc_Send_Message(TMSG_LIST Msg)
{
    if (Msg.RCV_GRP_CODE.trimmed().isEmpty()) {
        func_ShowMsg(QStringLiteral("받는 대상이 정확하지 않습니다.") + QStringLiteral("\r\n")
                         + QStringLiteral("다시 시도해주시기 바랍니다."),
                     QStringLiteral("I"));
        return false;
    }
    const QString val = func_JoinVal({Msg.CHNL_TYPE, Msg.VIEW_TYPE, Msg.MSG_TYPE_CD, Msg.MSG_TITLE, Msg.MSG_CONTENT,
                                      Msg.CON_TYPE, Msg.CON_SEQ_NO, Msg.ADD_VALUE_1, Msg.ADD_VALUE_2, Msg.ADD_VALUE_3,
                                      Msg.SND_GRP_TYPE, Msg.SND_GRP_CODE, Msg.SND_GRP_ID, Msg.SND_DEVICE_ID,
                                      Msg.SND_DEVICE_TYPE, Msg.RCV_GRP_TYPE, Msg.RCV_GRP_CODE, Msg.RCV_GRP_ID,
                                      Msg.RCV_DEVICE_ID, Msg.RCV_DEVICE_TYPE});
    try {
        TServerReply reply;
        TSendOutcome outcome = TSendOutcome::NotSent;
        func_SendRecv(gTcpClient, kSendReq, QStringLiteral("MSG2"), val, QString(), QString(), 30000, reply, nullptr,
                      &outcome);
        if (!reply.valid) {
            proc_WriteLog(kSendReq + QStringLiteral(" ERR[NO RESULT]"));
            // A lost reply may have been delivered: never "failed", so that a
            // second press is the user's own choice, made knowing it.
            func_TellCallProcNoAnswer(outcome, QStringLiteral("메세지 전송"),
                                      QStringLiteral("메세지가 이미 전송되었을 수 있으니 받는 쪽에 확인한 뒤"));
            return false;
        }
        if (reply.isSuccess()) {
            func_ShowMsg(gLanText[4], QStringLiteral("I"));
            return true;
        }
        func_ShowMsg(gLanText[0] + QLatin1Char('\n') + reply.outMsg(), QStringLiteral("E"));
    } catch (const std::exception &e) {
        // Logged only: the user sees no box for a failure of the exchange itself.
        proc_WriteLog(kSendReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    return false;
}

// ---- notices ---------------------------------------------------------------------------------

namespace {

// The ticker line of a notice kind; nullptr for another kind.
QString *tickerLine(const QString &Kind)
{
    if (Kind == QStringLiteral("플랫폼공지"))
        return &gsNoticeLinePlatform;
    if (Kind == QStringLiteral("제휴사공지"))
        return &gsNoticeLinePartner;
    if (Kind == QStringLiteral("배송그룹공지"))
        return &gsNoticeLineGroup;
    return nullptr;
}

TNotice noticeFromFields(const QStringList &f)
{
    TNotice n;
    n.ARTICLE_TYPE = f.value(0);
    n.ARTICLE_TITLE = f.value(1);
    n.ARTICLE_BODY = f.value(2);
    n.PUT_GRP_TYPE = f.value(3);
    n.PUT_GRP_CODE = f.value(4);
    n.PUT_GRP_NAME = f.value(5);
    n.PUT_DATE = f.value(6);
    n.SEQ_NO = f.value(7);
    return n;
}

// Columns 0 to 6 into a stored notice (the number stays), unread again.
void renewNotice(TNotice &Stored, const QStringList &f)
{
    const Str<15> seqNo = Stored.SEQ_NO;
    Stored = noticeFromFields(f);
    Stored.SEQ_NO = seqNo;
}

// The state of a single load's row: 1 current, anything else withdrawn.
bool isCurrent(const QStringList &f, bool Single)
{
    if (!Single)
        return true;
    bool isNumber = false;
    const int state = f.value(8).toInt(&isNumber);
    return !isNumber || state == 1;
}

// A notice's pop-up over Main, opened as the user asked for it (Single: in
// front, with the keyboard) or as a load brought it (without the keyboard).
void openNoticeView(QWidget *Main, const TNotice &notice, bool Single)
{
    // One the user asked for (the inbox's "공지보기") opens as every window he
    // opens: owned by the window in front, above every window of the program,
    // with the keyboard.
    QWidget *owner = Single ? windowInFront() : nullptr;
    auto *view = new TFRM_NOTICE_VIEW(owner ? owner : Main);
    view->proc_Fill(notice);
    if (Single)
        proc_OpenAboveAll(view);
    else
        // One the start-up's load brings shows without taking the keyboard:
        // what the user types goes on where he types it.
        view->setAttribute(Qt::WA_ShowWithoutActivating);
    view->show();
    if (Single) {
        view->raise();
        view->activateWindow();
    }
}

// The notice the user asked for again: its open pop-up comes to the front,
// active; a new one opens when none is.
void showNoticeAsked(QWidget *Main, const TNotice &Notice)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *view = qobject_cast<TFRM_NOTICE_VIEW *>(w);
        if (!view || !view->isVisible() || view->CTE_TITLE->property("Hint").toString() != Notice.SEQ_NO.str())
            continue;
        // Its pop-up is open, maybe under the inbox, where the start-up's
        // load put it without the keyboard: it comes to the front, active,
        // as a newly opened one.
        view->setAttribute(Qt::WA_ShowWithoutActivating, false);
        view->raise();
        view->activateWindow();
        return;
    }
    openNoticeView(Main, Notice, true);
}

} // namespace

void TFRM_MAIN::proc_Notice_Info()
{
    if (gsNoticeSyncDate.isEmpty())
        gsNoticeSyncDate = gsServerTime;
    bNoticeNewInLoad = false;
    const QString reqNum = QStringLiteral("CS00_11_V01");
    const QString val = func_JoinVal({gUserInfo.USER_TYPE_CD, gUserInfo.HD, gUserInfo.BR, gUserInfo.ST,
                                      gUserInfo.MULTI_TYPE, gsNoticeSyncDate});
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, reqNum, QStringLiteral("ADM3"), val, QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(reqNum + QStringLiteral(" ERR[NO RESULT]"));
        return;
    }
    gNotice2.clear();
    gsl_Notice2.clear();
    bNotice2 = false;
    proc_ReadNoticePages(reqNum, pages, false);
}

void TFRM_MAIN::proc_Notice_Info_seq(const QString &sMsgTypeCd, const QString &sSeqNo)
{
    bNoticeNewInLoad = false;
    const QString reqNum = QStringLiteral("CS00_13_V04");
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, reqNum, QStringLiteral("ADM3"),
                                                   func_JoinVal({sMsgTypeCd, sSeqNo}), QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(reqNum + QStringLiteral(" ERR[NO RESULT]"));
        return;
    }
    bNotice2 = false;
    proc_ReadNoticePages(reqNum, pages, true);
}

void TFRM_MAIN::proc_ReadNoticePages(const QString &ReqNum, const TReplyPages &Pages, bool Single)
{
    const int columns = Single ? 9 : 8;
    try {
        for (qsizetype p = 0; p < Pages.size(); ++p) {
            const TServerReply &reply = Pages.at(p);
            if (reply.outCode() != QLatin1String("1")) {
                proc_WriteLog(ReqNum + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':')
                              + reply.outMsg());
                break;
            }
            const QJsonArray alerts = reply.rows(1);
            if (p == 0 && !Single && !alerts.isEmpty())
                gsNoticeSyncDate = func_NowStr(QStringLiteral("yyyymmddhhmmss"));
            for (const QJsonValue &row : alerts) {
                const QStringList f = func_RowFields(row);
                if (f.size() < columns)
                    throw std::runtime_error("a notice row has too few columns");
                proc_NoticeAlertRow(f, Single);
            }
            for (const QJsonValue &row : reply.rows(2)) {
                const QStringList f = func_RowFields(row);
                if (f.size() < columns)
                    throw std::runtime_error("a notice row has too few columns");
                proc_NoticeTickerRow(f, Single);
            }
        }

        gsl_Notice3.clear();
        for (const QString *line : {&gsNoticeLinePlatform, &gsNoticeLinePartner, &gsNoticeLineGroup})
            if (!line->isEmpty())
                gsl_Notice3 << *line;

        if (bNoticeNewInLoad) {
            for (const TNotice &n : std::as_const(gNotice)) {
                if (n.bRead)
                    continue;
                bool isNumber = false;
                const qint64 tag = n.SEQ_NO.str().toLongLong(&isNumber);
                if (!isNumber)
                    throw std::runtime_error("a notice number is not a number");
                if (DAW_MNG)
                    DAW_MNG->showAlert(n.ARTICLE_TYPE + QLatin1Char(':') + n.ARTICLE_TITLE, n.ARTICLE_BODY, QString(),
                                       tag);
            }
            proc_playsound(Single ? 10 : 0);
        }
    } catch (const std::exception &e) {
        proc_WriteLog(ReqNum + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
}

void TFRM_MAIN::proc_NoticeAlertRow(const QStringList &f, bool Single)
{
    const QString key = f.at(7) + f.at(0);
    const qsizetype at = gsl_Notice.indexOf(key);
    if (!isCurrent(f, Single)) {
        if (at >= 0)
            gNotice[at].bDel = true;
        return;
    }
    if (at < 0) {
        gsl_Notice.append(key);
        gNotice.append(noticeFromFields(f));
    } else if (gNotice.at(at).PUT_DATE.str() != f.at(6)) {
        renewNotice(gNotice[at], f);
    } else {
        // Known and unchanged: the user asking for it again ("공지보기")
        // sees it all the same, its pop-up still open or not.
        if (Single)
            showNoticeAsked(this, gNotice.at(at));
        return;
    }
    bNoticeNewInLoad = true;
    const TNotice &notice = gNotice.at(at < 0 ? gNotice.size() - 1 : at);
    if (gUserSet.NOTICE_ALAM == "1")
        addNoticeNumber(gsl_Notice_No, notice.SEQ_NO);
    // Every new or renewed notice gets a pop-up of its own; it goes when closed.
    openNoticeView(this, notice, Single);
}

void TFRM_MAIN::proc_NoticeTickerRow(const QStringList &f, bool Single)
{
    const QString key = f.at(7) + f.at(0);
    const qsizetype at = gsl_Notice2.indexOf(key);
    QString *line = tickerLine(f.at(0));
    if (!isCurrent(f, Single)) {
        if (line)
            line->clear();
        if (at >= 0)
            gNotice2[at].bDel = true;
        return;
    }
    if (line)
        *line = func_JoinFields({f.at(1), f.at(7)}, QChar(2));
    if (at < 0) {
        gsl_Notice2.append(key);
        gNotice2.append(noticeFromFields(f));
        bNotice2 = true;
    } else if (gNotice2.at(at).PUT_DATE.str() != f.at(6)) {
        const bool deleted = gNotice2.at(at).bDel;
        renewNotice(gNotice2[at], f);
        gNotice2[at].bDel = Single ? false : deleted;
        bNotice2 = true;
    }
}
