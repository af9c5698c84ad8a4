#include "main/MSGLISTU.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <exception>
#include <optional>

#include "foundation/CallProcOutcome.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"
#include "main/MainMessages.h"
#include "main/MainU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/TabLeaves.h"

TFRM_MSGLIST *FRM_MSGLIST = nullptr;

namespace {

const QString kReplyReq = QStringLiteral("MG00_02_V01");

QString buttonHint(const QString &Type, const TMSG_LIST &Msg)
{
    return Type + QLatin1Char(',') + Msg.CON_TYPE + QLatin1Char(',') + Msg.CON_SEQ_NO + QLatin1Char(',')
           + Msg.ADD_VALUE_1;
}

// Caption, hint and visibility of one button; a hidden one keeps its
// previous caption and hint.
bool placeButton(QPushButton *Button, const QString &Type, const QString &Text, const TMSG_LIST &Msg)
{
    const bool shown = !Type.isEmpty() && Type != QLatin1String("3");
    if (shown) {
        Button->setText(Text);
        Button->setProperty("Hint", buttonHint(Type, Msg));
        proc_SetAccessName(Button, Text.isEmpty() ? Button->objectName() : Text);
    }
    Button->setVisible(shown);
    return shown;
}

} // namespace

TFRM_MSGLIST::TFRM_MSGLIST() : PopupForm(QStringLiteral("FRM_MSGLIST"), QStringLiteral("메세지"), QStringLiteral("메세지"), 915)
{
    setFixedSize(915, 575);
    CGB_GROUP_POPUP_TITLE->setObjectName(QStringLiteral("cxGroupBox37"));
    CBT_PEOPLE_POINT_CLOSE = new QPushButton(QStringLiteral("닫기"), this);
    CBT_PEOPLE_POINT_CLOSE->setObjectName(QStringLiteral("CBT_PEOPLE_POINT_CLOSE"));
    CBT_PEOPLE_POINT_CLOSE->hide();
    connect(CBT_PEOPLE_POINT_CLOSE, &QPushButton::clicked, this, &TFRM_MSGLIST::CBT_PEOPLE_POINT_CLOSEClick);
    // Kept out of sight, the inbox's "닫기" is what Escape does: the inbox
    // goes until the next message brings it back.
    proc_EscapeClicks(this, CBT_PEOPLE_POINT_CLOSE, true);

    CTV_MESSAGE = new GridView(this);
    CTV_MESSAGE->setObjectName(QStringLiteral("CTV_MESSAGE"));
    proc_AddMessageColumns(CTV_MESSAGE);
    for (int item = 0; item < 32; ++item)
        CTV_MESSAGE->setColumnVisible(func_MessageColumn(item), QList<int>{2, 4, 5, 6, 7}.contains(item));
    CTV_MESSAGE->setWordWrap(true);
    CTV_MESSAGE->setSortingEnabled(false);
    CTV_MESSAGE->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    CTV_MESSAGE->setFixedHeight(235);
    proc_SetAccessName(CTV_MESSAGE, QStringLiteral("메세지 목록"));
    body()->addWidget(CTV_MESSAGE);
    connect(CTV_MESSAGE, &QAbstractItemView::clicked, this, [this] { CTV_MESSAGECellClick(); });
    connect(CTV_MESSAGE->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { CTV_MESSAGEFocusedRecordChanged(); });

    cxGroupBox3 = new QGroupBox(QStringLiteral("메세지"), this);
    cxGroupBox3->setObjectName(QStringLiteral("cxGroupBox3"));
    auto *detail = new QVBoxLayout(cxGroupBox3);
    auto *heads = new QHBoxLayout;
    cxLabel42 = new QLabel(QStringLiteral("제목"), cxGroupBox3);
    cxLabel42->setObjectName(QStringLiteral("cxLabel42"));
    CTE_TITLE = new QLineEdit(cxGroupBox3);
    CTE_TITLE->setObjectName(QStringLiteral("CTE_TITLE"));
    auto *groupLabel = new QLabel(QStringLiteral("입력자 그룹명"), cxGroupBox3);
    CTE_GROUP = new QLineEdit(cxGroupBox3);
    CTE_GROUP->setObjectName(QStringLiteral("CTE_GROUP"));
    for (QLineEdit *edit : {CTE_TITLE, CTE_GROUP}) {
        edit->setReadOnly(true);
        edit->setMaxLength(50);
    }
    proc_SetCaptionLabel(cxLabel42, CTE_TITLE);
    proc_SetCaptionLabel(groupLabel, CTE_GROUP);
    heads->addWidget(cxLabel42);
    heads->addWidget(CTE_TITLE, 2);
    heads->addWidget(groupLabel);
    heads->addWidget(CTE_GROUP, 1);
    detail->addLayout(heads);
    CMM_BODY = new QPlainTextEdit(cxGroupBox3);
    CMM_BODY->setObjectName(QStringLiteral("CMM_BODY"));
    makeTabLeave(CMM_BODY);
    CMM_BODY->setReadOnly(true);
    CMM_BODY->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CMM_BODY->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    proc_SetAccessName(CMM_BODY, QStringLiteral("내용"));
    detail->addWidget(CMM_BODY, 1);
    cxGroupBox6 = new QWidget(cxGroupBox3);
    cxGroupBox6->setObjectName(QStringLiteral("cxGroupBox6"));
    auto *answer = new QHBoxLayout(cxGroupBox6);
    answer->setContentsMargins(0, 0, 0, 0);
    auto *answerLabel = new QLabel(QStringLiteral("메세지입력"), cxGroupBox6);
    CTE_SEND_MSG = new QLineEdit(cxGroupBox6);
    CTE_SEND_MSG->setObjectName(QStringLiteral("CTE_SEND_MSG"));
    CTE_SEND_MSG->setMaxLength(300);
    proc_SetCaptionLabel(answerLabel, CTE_SEND_MSG);
    answer->addWidget(answerLabel);
    answer->addWidget(CTE_SEND_MSG, 1);
    detail->addWidget(cxGroupBox6);
    body()->addWidget(cxGroupBox3, 1);

    cxGroupBox4 = new QWidget(this);
    cxGroupBox4->setObjectName(QStringLiteral("cxGroupBox4"));
    cxGroupBox4->setFixedHeight(52);
    auto *bar = new QHBoxLayout(cxGroupBox4);
    bar->setContentsMargins(0, 2, 0, 2);
    bar->addStretch(1);
    const auto makeButton = [this, bar](QPushButton *&button, const char *name) {
        button = new QPushButton(cxGroupBox4);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(kButtonWidth, 48);
        // The press takes what the button shows; the click acts on that.
        connect(button, &QPushButton::pressed, this, [this, button] { m_press = pressOf(button); });
        connect(button, &QPushButton::clicked, this, [this, button] { cxButton1Click(button); });
        bar->addWidget(button);
    };
    const auto makeSeparator = [this, bar](QLabel *&label, const char *name) {
        label = new QLabel(QStringLiteral("|"), cxGroupBox4);
        label->setObjectName(QString::fromLatin1(name));
        label->setFixedWidth(6);
        bar->addWidget(label);
    };
    makeButton(cxButton1, "cxButton1");
    makeSeparator(cxLabel1, "cxLabel1");
    makeButton(cxButton2, "cxButton2");
    makeSeparator(cxLabel3, "cxLabel3");
    makeButton(cxButton3, "cxButton3");
    body()->addWidget(cxGroupBox4);

    for (QWidget *part : {static_cast<QWidget *>(cxGroupBox3), cxGroupBox4})
        proc_DragWindowBy(part);
    FormCreate();
    centreOnMain();
}

void TFRM_MSGLIST::FormCreate()
{
    clearDetail();
    cxGroupBox4->hide();
    cxGroupBox6->hide();
}

void TFRM_MSGLIST::clearDetail()
{
    CTE_TITLE->clear();
    CTE_GROUP->clear();
    CMM_BODY->clear();
}

int TFRM_MSGLIST::recordOf(const QString &MsgNo) const
{
    if (MsgNo.isEmpty())
        return -1;
    const GridModel *model = CTV_MESSAGE->gridModel();
    for (int r = 0; r < model->recordCount(); ++r)
        if (model->value(r, func_MessageColumn(1)).toString() == MsgNo)
            return r;
    return -1;
}

void TFRM_MSGLIST::proc_Add_Msg(TMSG_LIST Msg)
{
    GridModel *model = CTV_MESSAGE->gridModel();
    int record = recordOf(Msg.MSG_NO);
    if (record >= 0 && Msg.CONF_YN == "Y"
        && model->value(record, func_MessageColumn(26)).toString() == QLatin1String("N")) {
        // Confirmed elsewhere.
        removeMessage(Msg.MSG_NO);
        return;
    }
    if (record < 0) {
        if (Msg.CONF_YN != "N")
            return;
        record = model->appendRecord();
        proc_WriteMessageRecord(model, record, Msg);
    }
    // The message the user is on stays his: a message that comes is only
    // listed (and, of a kind that acts by itself, acted on) beside it.
    if (recordOf(cxLabel42Hint) < 0 || cxLabel42Hint == Msg.MSG_NO.str())
        selectRecord(record, Msg);
    else
        autoPressOnce(Msg);
}

void TFRM_MSGLIST::selectRecord(int Record, const TMSG_LIST &Msg)
{
    // The program's pick, even when a pick of the user's led to it.
    const QScopedValueRollback<bool> programs(m_userPick, false);
    cxLabel42Tag = Record;
    m_programSelect = true;
    CTV_MESSAGE->setFocusedRecord(Record);
    m_programSelect = false;
    proc_Select_Msg(Msg);
}

void TFRM_MSGLIST::selectRow(int Record)
{
    const int at = func_FindMessage(CTV_MESSAGE->gridModel()->value(Record, func_MessageColumn(1)).toString());
    if (at >= 0)
        selectRecord(Record, gMsgList.at(at));
    else
        cxLabel42Tag = Record;
}

void TFRM_MSGLIST::removeMessage(const QString &MsgNo)
{
    const int selectedAt = recordOf(cxLabel42Hint);
    deleteRow(recordOf(MsgNo));
    followSelection(selectedAt);
}

void TFRM_MSGLIST::followSelection(int FormerRecord)
{
    GridModel *model = CTV_MESSAGE->gridModel();
    const int record = recordOf(cxLabel42Hint);
    if (record >= 0) {
        cxLabel42Tag = record;
        if (CTV_MESSAGE->focusedRecord() != record) {
            m_programSelect = true;
            CTV_MESSAGE->setFocusedRecord(record);
            m_programSelect = false;
        }
        return;
    }
    clearDetail();
    cxGroupBox4->hide();
    cxLabel42Hint.clear();
    cxLabel42Tag = -1;
    if (model->recordCount() > 0)
        selectRow(qBound(0, FormerRecord, model->recordCount() - 1));
    else
        hide();
}

void TFRM_MSGLIST::deleteRow(int Record)
{
    GridModel *model = CTV_MESSAGE->gridModel();
    if (Record < 0 || Record >= model->recordCount())
        return;
    // A row that goes takes its "pressed once" mark with it: the same message
    // offered again later gets a row of its own, pressed once more.
    const QString msgNo = model->value(Record, func_MessageColumn(1)).toString();
    m_autoPressed.remove(msgNo);
    m_replyUnknown.remove(msgNo);
    m_programSelect = true;
    model->deleteRecord(Record);
    m_programSelect = false;
}

void TFRM_MSGLIST::proc_Select_Msg(TMSG_LIST Msg)
{
    // The same message shown again (changed, or picked once more) keeps the
    // answer typed for it.
    const bool sameMessage = cxLabel42Hint == Msg.MSG_NO.str();
    CTE_TITLE->setText(Msg.MSG_TITLE);
    CTE_GROUP->setText(func_MessageGroupName(Msg.SND_GRP_TYPE) + QLatin1Char('[') + Msg.SND_GRP_CODE
                       + QLatin1Char(']'));
    CMM_BODY->setPlainText(Msg.MSG_CONTENT);
    cxLabel42Hint = Msg.MSG_NO;
    if (!sameMessage)
        CTE_SEND_MSG->clear();

    // Button 1 carries its action even when it is not shown.
    cxButton1->setText(Msg.BTN_1_TEXT);
    cxButton1->setProperty("Hint", buttonHint(Msg.BTN_1_TYPE, Msg));
    placeButton(cxButton1, Msg.BTN_1_TYPE, Msg.BTN_1_TEXT, Msg);
    const int width = cxButton1->width();
    cxButton2->setFixedWidth(width);
    cxButton3->setFixedWidth(width);
    cxLabel1->setVisible(placeButton(cxButton2, Msg.BTN_2_TYPE, Msg.BTN_2_TEXT, Msg));
    cxLabel3->setVisible(placeButton(cxButton3, Msg.BTN_3_TYPE, Msg.BTN_3_TEXT, Msg));
    const qsizetype length = Msg.BTN_1_TEXT.length();
    cxButton1->setFixedWidth(length >= 1 && length <= 5 ? 103 : length >= 6 && length <= 8 ? 150 : 200);

    cxGroupBox4->show();
    // What the buttons do now; when the program changed it, a press made at
    // the bar before (which a request's wait set aside) acts on nothing.
    QStringList shows{cxLabel42Hint};
    for (QPushButton *button : {cxButton1, cxButton2, cxButton3})
        shows << (button->isVisibleTo(this) ? button->text() + QLatin1Char('\n') + button->property("Hint").toString()
                                            : QString());
    if (!m_userPick && shows != m_barShows)
        dropEarlierPresses(cxGroupBox4);
    m_barShows = shows;
    cxGroupBox6->setVisible(Msg.VIEW_TYPE == "3");
    // The answer field takes the keyboard for a message the user picked, or
    // waits for him there; the program's own pick in a window he works in
    // leaves his keys where they are.
    if (Msg.VIEW_TYPE == "3" && (m_userPick || !isActiveWindow()))
        CTE_SEND_MSG->setFocus();
    autoPressOnce(Msg);
}

void TFRM_MSGLIST::autoPressOnce(const TMSG_LIST &Msg)
{
    // A kind beginning with "3" acts at once, but only once until the user
    // picks the row again: a failing answer must not be retried without end.
    if (!Msg.MSG_TYPE_CD.str().startsWith(QLatin1Char('3')) || m_autoPressed.contains(Msg.MSG_NO))
        return;
    m_autoPressed.insert(Msg.MSG_NO);
    const bool shown = cxLabel42Hint == Msg.MSG_NO.str();
    // Pressed for a row the user just picked, the answer is his; pressed
    // for a message a poll brought, the user may be typing elsewhere.
    proc_Press(Press{cxButton1, Msg.MSG_NO, buttonHint(Msg.BTN_1_TYPE, Msg), Msg.BTN_1_TEXT,
                     shown ? CTE_SEND_MSG->text() : QString(), !m_userPick});
}

TFRM_MSGLIST::Press TFRM_MSGLIST::pressOf(QPushButton *Button) const
{
    return Press{Button, cxLabel42Hint, Button->property("Hint").toString(), Button->text(), CTE_SEND_MSG->text()};
}

void TFRM_MSGLIST::cxButton1Click(QPushButton *Sender)
{
    // What the button showed when it went down, whatever came meanwhile.
    const Press press = m_press && m_press->button == Sender ? *m_press : pressOf(Sender);
    m_press.reset();
    proc_Press(press);
}

void TFRM_MSGLIST::proc_Press(const Press &P)
{
    const QStringList hint = func_SplitUnescape(QStringLiteral(","), P.hint);
    const QString type = hint.value(0);
    proc_WriteLog(QStringLiteral("MsgList Button Click : ") + P.caption + QLatin1Char(',') + type);
    GridModel *model = CTV_MESSAGE->gridModel();
    const int row = recordOf(P.msgNo);
    if (row < 0) {
        // Its message left the inbox meanwhile: no other message's action runs.
        proc_WriteLog(QStringLiteral("MsgList Button Click : ") + P.msgNo + QStringLiteral(" no longer listed"));
        return;
    }
    // The values of the pressed message, read before the action may move its row.
    QStringList items(32);
    for (int i = 0; i < 32; ++i)
        items[i] = model->value(row, func_MessageColumn(i)).toString();

    // The bar of the message shown is off while its action runs, and a
    // double click on it is one press however soon the action ended (the next
    // message's button comes under the pointer); a message the program acts
    // on beside it leaves the user's bar as it is.
    const bool shown = P.msgNo == cxLabel42Hint;
    std::optional<ButtonBusy> busy;
    if (shown)
        busy.emplace(cxGroupBox4, P.byProgram ? ButtonBusy::StartedBy::Program : ButtonBusy::StartedBy::User);
    if (type == QLatin1String("1") || type == QLatin1String("3")) {
        removeMessage(P.msgNo);
    } else if (type == QLatin1String("2")) {
        bool isNumber = false;
        const int link = hint.value(1).toInt(&isNumber);
        if (isNumber && link == 1 && FRM_MAIN) {
            const QString ordNo = hint.value(2);
            // The day's number follows the six date digits (six digits or eight: to the end).
            const int daily = ordNo.mid(6).toInt();
            FRM_MAIN->proc_Ord_Modify(ordNo, hint.value(3), QStringLiteral("1"), QString::number(daily));
        } else if (isNumber && link >= 2 && link <= 5 && FRM_MAIN) {
            FRM_MAIN->proc_Notice_Info_seq(items.at(5), hint.value(2));
        }
        removeMessage(P.msgNo);
    } else {
        TMSG_LIST answer;
        answer.MSG_NO = items.at(1);
        answer.MSG_TYPE_CD = items.at(5);
        answer.MSG_TITLE = items.at(6);
        answer.MSG_CONTENT = P.answerText;
        answer.BTN_1_TYPE = type;
        answer.CON_TYPE = hint.value(1);
        answer.CON_SEQ_NO = hint.value(2);
        answer.RCV_GRP_TYPE = items.at(19);
        answer.RCV_GRP_CODE = items.at(20);
        answer.RCV_GRP_ID = items.at(21);
        answer.RCV_DEVICE_ID = items.at(22);
        answer.RCV_DEVICE_TYPE = items.at(23);
        answer.SND_GRP_TYPE = gUserInfo.USER_TYPE_CD.str().left(1);
        answer.SND_GRP_CODE = gUserInfo.ST;
        answer.SND_GRP_ID = gUserInfo.ID;
        answer.SND_DEVICE_ID = gUserInfo.HS;
        answer.SND_DEVICE_TYPE = "C";
        proc_Send_Reply(answer, row, P.byProgram);
    }
}

void TFRM_MSGLIST::proc_Send_Reply(const TMSG_LIST &Answer, int Row, bool ByProgram)
{
    const QString val = func_JoinVal({Answer.MSG_NO, Answer.BTN_1_TYPE, Answer.MSG_TYPE_CD, Answer.CON_SEQ_NO,
                                      Answer.MSG_TITLE, Answer.MSG_CONTENT, Answer.SND_GRP_TYPE, Answer.SND_GRP_CODE,
                                      Answer.SND_GRP_ID, Answer.SND_DEVICE_ID, Answer.SND_DEVICE_TYPE,
                                      Answer.RCV_GRP_TYPE, Answer.RCV_GRP_CODE, Answer.RCV_GRP_ID,
                                      Answer.RCV_DEVICE_ID, Answer.RCV_DEVICE_TYPE});
    const QString msgNo = Answer.MSG_NO.str();
    if (m_replyUnknown.contains(msgNo)) {
        // The earlier answer may have reached its receiver: never a second
        // one the user does not know of.
        if (ByProgram) {
            proc_WriteLog(kReplyReq + QStringLiteral(" ") + msgNo + QStringLiteral(" not sent again: outcome unknown"));
            return;
        }
        if (!func_AskResend(QStringLiteral("이 메세지의 답장이 이미 전달되었을 수 있습니다. 다시 보내시겠습니까?")))
            return;
    }
    TServerReply reply;
    TSendOutcome outcome = TSendOutcome::NotSent;
    try {
        func_SendRecv(gTcpClient, kReplyReq, QStringLiteral("MSG2"), val, QString(), QString(), 30000, reply, nullptr,
                      &outcome);
    } catch (const std::exception &e) {
        proc_WriteLog(kReplyReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        return;
    }
    if (outcome == TSendOutcome::Lost) {
        proc_WriteLog(kReplyReq + QStringLiteral(" ERR[NO RESULT]"));
        // Not "failed": the row stays, marked, until the next poll shows
        // the message confirmed or the user chooses to answer again.
        if (Row >= 0 && recordOf(msgNo) >= 0)
            m_replyUnknown.insert(msgNo);
        func_ShowMsgBy(ByProgram,
                       func_OutcomeUnknownText(QStringLiteral("답장 전송"),
                                               QStringLiteral("상대에게 전달되었을 수 있으니 확인한 뒤")),
                       QStringLiteral("E"));
        return;
    }
    if (!reply.valid) {
        proc_WriteLog(kReplyReq + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsgBy(ByProgram, gLanText[43], QStringLiteral("I"));
        return;
    }
    // The server heard the answer: the row goes whatever it said (found by
    // its message: rows may have come and gone during the exchange).
    if (Row >= 0)
        removeMessage(Answer.MSG_NO);
    if (reply.isSuccess())
        func_ShowMsgBy(ByProgram, gLanText[4], QStringLiteral("I"));
    else
        func_ShowMsgBy(ByProgram, gLanText[0] + QLatin1Char('\n') + reply.outMsg(), QStringLiteral("E"));
}

void TFRM_MSGLIST::CTV_MESSAGECellClick()
{
    const int record = CTV_MESSAGE->focusedRecord();
    if (record < 0)
        return;
    const QString msgNo = CTV_MESSAGE->gridModel()->value(record, func_MessageColumn(1)).toString();
    const int at = func_FindMessage(msgNo);
    if (at < 0)
        return;
    // The user's own pick: the program may press for this row once more.
    m_autoPressed.remove(msgNo);
    cxLabel42Tag = record;
    m_userPick = true;
    proc_Select_Msg(gMsgList.at(at));
    m_userPick = false;
}

void TFRM_MSGLIST::CTV_MESSAGEFocusedRecordChanged()
{
    // The program's own moves select by themselves; a mouse press is followed
    // by its click, which selects.
    if (m_programSelect || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    CTV_MESSAGECellClick();
}

void TFRM_MSGLIST::CBT_PEOPLE_POINT_CLOSEClick()
{
    hide();
}
