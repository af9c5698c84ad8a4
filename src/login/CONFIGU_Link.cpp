// The settings screen's delivery-app page: the "배달통" account, the link with
// "배달의 민족", and the stores' names in the three apps.
#include "login/CONFIGU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QThread>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "foundation/IniFile.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_fillers.h"
#include "admin/GoodsSave.h"
#include "main/BoardScreen.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/ProgressWindow.h"
#include "widgets/WidgetFillers.h"

namespace {

const QString kI = QStringLiteral("I");
const QString kDelivery = QStringLiteral("DELIVERY_SET");
const QString kRefused = QStringLiteral("플래폼 기능을 사용해야 설정할수 있습니다.");
const QString kReqStoreApp = QStringLiteral("CS05_02_V01");
// From this many requests on, the sending steps the progress window.
constexpr int kProgressFrom = 10;

// The delivery link's serial port record.
TCOM_CID_INFO &linkPort()
{
    // Hands out a reference, so an assignment through linkPort() changes the global record itself.
    // The index is fixed at 2, so gComCidInfo3 must hold at least three entries.
    return gComCidInfo3[2];
}

// The names a store record keeps in the three apps.
std::array<QString, 3> storedNames(const TST_LIST &s)
{
    // The order here is the app index used all through the matching: 0 for BM, 1 for YG, 2 for BT.
    // func_StoreAppSends compares the three arrays by that index, so they must be built in the
    // same order.
    return {s.BM_NAME, s.YG_NAME, s.BT_NAME};
}

// Writes one app's result into the store record. A null number means the app keeps the number it
// has and only the name changes; a new registration passes the number from the reply.
void storeApp(TST_LIST &s, int app, const QString *number, const QString &name)
{
    switch (app) {
    case 0:
        if (number)
            s.BM_NO = *number;
        s.BM_NAME = name;
        break;
    case 1:
        if (number)
            s.YG_NO = *number;
        s.YG_NAME = name;
        break;
    default:
        if (number)
            s.BT_NO = *number;
        s.BT_NAME = name;
        break;
    }
}

} // namespace

// Works out what to send for one store by comparing the grid's texts with the stored names. With
// Numbers {"", "123", "77"}, Names {"A", "B ", "C"} and Stored {"", "B", "D"}, app 0 is sent with
// mode "1" as it has no number, app 1 is left out because "B " trims to the stored "B", and app 2
// is sent with mode "2" and number "77".
QList<TStoreAppSend> func_StoreAppSends(const std::array<QString, 3> &Numbers, const std::array<QString, 3> &Names,
                                        const std::array<QString, 3> &Stored)
{
    QList<TStoreAppSend> sends;
    for (int app = 0; app < 3; ++app) {
        const QString number = Numbers[app].trimmed();
        const QString name = Names[app].trimmed();
        if (name.isEmpty())
            continue; // a name cannot be taken away here
        // Without a number the name is sent even when it equals the stored one, because the
        // missing number shows that the app has no registration for this store yet.
        if (number.isEmpty())
            sends.append({app, QStringLiteral("1"), QString(), name});
        else if (name != Stored[app])
            sends.append({app, QStringLiteral("2"), number, name});
    }
    return sends;
}

QString func_StoreAppVal(const QString &User, const QString &StCode, const TStoreAppSend &Send)
{
    // The app index counts from 0 here but from 1 in the request, so app 2 is sent as "3". A new
    // registration leaves the number field empty while its place in the value stays.
    return func_JoinVal({User, Send.mode, Send.number, StCode, QString::number(Send.app + 1), Send.name});
}

void TFRM_CONFIG::wireLinkHandlers()
{
    // toggled also fires when code calls setChecked, not just on a user's click. The handlers
    // therefore run during proc_Link_Init as well, which is what m_loading is for.
    connect(CKB_BT_USE, &QCheckBox::toggled, this, [this] { CKB_BT_USEClick(); });
    connect(cxButton5, &QPushButton::clicked, this, [this] { cxButton5Click(); });
    connect(CCB_OTHER_APP_USE, &QCheckBox::toggled, this, [this] { CCB_OTHER_APP_USEClick(); });
    // A switch between the two turns one button off and the other on, so both emit toggled. Acting
    // only on the one turned on runs the handler once for each switch.
    for (QRadioButton *b : {CRB_DLVY_TYPE_PRT, CRB_DLVY_TYPE_AUTO})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                CRB_DLVY_TYPE_PRTClick();
        });
    connect(CBT_CHECK, &QPushButton::clicked, this, [this] { CBT_CHECKClick(); });
    connect(cxButton4, &QPushButton::clicked, this, [this] { cxButton4Click(); });
}

void TFRM_CONFIG::proc_Link_Init()
{
    // While this is set, the two check box handlers skip their refusal message. They still run
    // when setChecked changes a box, and write back the value that was just loaded.
    m_loading = true;
    CCB_OTHER_APP_USE->setChecked(gDeliverySet.USE_YN);
    const bool printerPort = gDeliverySet.ITYPE == 0;
    (printerPort ? CRB_DLVY_TYPE_PRT : CRB_DLVY_TYPE_AUTO)->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{cxLabel10, CCB_COM_PORT, CBT_CHECK})
        w->setVisible(printerPort);
    proc_SetPortCombo(CCB_COM_PORT, linkPort().slList, linkPort().COMNAME);
    CKB_BT_USE->setChecked(gUserSet.BT_USE != 0);
    for (QWidget *w : std::initializer_list<QWidget *>{CLB_BT_ID, CTE_BT_ID, cxLabel2, CTE_BT_PW})
        w->setVisible(gUserSet.BT_USE != 0);
    CTE_BT_ID->setText(gUserSet.BT_ID);
    CTE_BT_PW->setText(gUserSet.BT_PW);
    chkTransAppAuto->setChecked(gUserInfo.TRS_APP_USE == "1");
    m_loading = false;
}

// Keeps the first list that is not empty: once the record has ports, a later list is ignored,
// while an empty one can still be replaced by the next look. The combo is rebuilt either way, with
// its current text passed along as the choice.
void TFRM_CONFIG::proc_Link_SetPorts(const QStringList &Ports)
{
    // The link's ports are this PC's serial ports.
    if (linkPort().slList.isEmpty())
        linkPort().slList = Ports;
    proc_SetPortCombo(CCB_COM_PORT, linkPort().slList, CCB_COM_PORT->currentText());
}

void TFRM_CONFIG::CKB_BT_USEClick()
{
    if (!m_loading && gUserInfo.CHARGE_POS_YN == "N" && CKB_BT_USE->isChecked()) {
        func_ShowMsg(kRefused, kI);
        // Clearing the box fires toggled, so this handler runs again inside the call with the box
        // off. That inner run stores BT_USE as 0 and hides the fields, which is why the outer one
        // just returns.
        CKB_BT_USE->setChecked(false);
        return;
    }
    const bool on = CKB_BT_USE->isChecked();
    gUserSet.BT_USE = on ? 1 : 0;
    for (QWidget *w : std::initializer_list<QWidget *>{CLB_BT_ID, CTE_BT_ID, cxLabel2, CTE_BT_PW})
        w->setVisible(on);
    writeKey(QStringLiteral("User"), QStringLiteral("BT_USE"), QString::number(gUserSet.BT_USE));
}

void TFRM_CONFIG::cxButton5Click()
{
    // Trimmed and cut to 20 characters before use, so the settings in memory and the written keys
    // hold the same text.
    gUserSet.BT_ID = CTE_BT_ID->text().trimmed().left(20);
    gUserSet.BT_PW = CTE_BT_PW->text().trimmed().left(20);
    // Clearing both the ID and the password switches the account off. If either has text, BT_USE
    // keeps what the check box last gave it.
    if (gUserSet.BT_ID->isEmpty() && gUserSet.BT_PW->isEmpty())
        gUserSet.BT_USE = 0;
    writeKeys(QStringLiteral("User"), {{QStringLiteral("BT_USE"), QString::number(gUserSet.BT_USE)},
                                       {QStringLiteral("BT_ID"), gUserSet.BT_ID},
                                       {QStringLiteral("BT_PW"), gUserSet.BT_PW}});
    func_ShowMsg(QStringLiteral("저장했습니다."), kI);
}

void TFRM_CONFIG::CCB_OTHER_APP_USEClick()
{
    const bool on = CCB_OTHER_APP_USE->isChecked();
    if (!m_loading && gUserInfo.CHARGE_POS_YN == "N" && on) {
        func_ShowMsg(kRefused, kI);
        // As with the other check box, this fires toggled again, and the nested run with the box
        // off writes "N" and clears both flags.
        CCB_OTHER_APP_USE->setChecked(false);
        return;
    }
    // The choice is kept in three places that must agree: the settings key, the port record's
    // Use_yn, which CBT_CHECKClick tests, and gDeliverySet.USE_YN, which cxButton4Click tests
    // together with Use_yn.
    writeKey(kDelivery, QStringLiteral("USE_YN"), on ? QStringLiteral("Y") : QStringLiteral("N"));
    linkPort().Use_yn = on ? "1" : "0";
    gDeliverySet.USE_YN = on;
}

void TFRM_CONFIG::CRB_DLVY_TYPE_PRTClick()
{
    const bool printerPort = CRB_DLVY_TYPE_PRT->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{cxLabel10, CCB_COM_PORT, CBT_CHECK})
        w->setVisible(printerPort);
    // ITYPE 0 is the printer port and 1 the automatic way, the same mapping proc_Link_Init reads
    // back. The port widgets are of use only with 0, so they are shown or hidden along with it.
    gDeliverySet.ITYPE = printerPort ? 0 : 1;
    writeKey(kDelivery, QStringLiteral("ITYPE"), QString::number(gDeliverySet.ITYPE));
}

void TFRM_CONFIG::checkLinkPorts()
{
    // Ports already known are shown again without another look, so the worker below runs only
    // while the record's list is empty.
    if (!linkPort().slList.isEmpty()) {
        proc_SetPortCombo(CCB_COM_PORT, linkPort().slList, CCB_COM_PORT->currentText());
        return;
    }
    // An adapter just plugged in takes a moment to appear. The looks wait
    // up to a second in all, so a worker makes them: the window answers.
    const std::function<QStringList()> ports = gSerialPortList;
    // The first function runs on the worker and touches only its own copy of the port lister. The
    // second receives the result and is the one that may touch widgets and linkPort(); keep widget
    // access out of the first.
    listOffWindow<QStringList>(
        [ports] {
            QStringList found = ports();
            // The first look is made at once and each of the ten others follows a 100 ms sleep, so
            // there are at most eleven looks. The loop ends as soon as a look finds a port, and an
            // empty list is returned when none does.
            for (int look = 1; look < 11 && found.isEmpty(); ++look) {
                QThread::msleep(100);
                found = ports();
            }
            return found;
        },
        [this](const QStringList &found) { proc_Link_SetPorts(found); });
}

void TFRM_CONFIG::CBT_CHECKClick()
{
    if (linkPort().Use_yn == "1" && gDeliverySet.ITYPE == 0)
        checkLinkPorts();
}

void TFRM_CONFIG::cxButton4Click()
{
    const ButtonBusy busy(cxButton4);
    // The chosen port is stored even when the link is off; only the port check below depends on
    // the link being in use with the printer port.
    linkPort().COMNAME = CCB_COM_PORT->currentText().left(100);
    writeKey(kDelivery, QStringLiteral("COMNAME"), linkPort().COMNAME);
    if (gDeliverySet.USE_YN && linkPort().Use_yn == "1" && gDeliverySet.ITYPE == 0)
        checkLinkPorts();
    proc_SaveStoreAppMatching();
}

// ---- the stores' names in the apps -------------------------------------------------------------

void TFRM_CONFIG::proc_LoadStoreAppMatching()
{
    // Rebuilds the grid from the store records, so edits that were not saved are dropped. Each row
    // carries its store code, and the save finds the record by that code, not by the row's
    // position.
    GridModel *m = cxGrid2->gridModel();
    m->beginUpdate();
    m->clearRecords();
    forEachStore([m](const TST_LIST &s) {
        const int r = m->appendRecord();
        m->setValue(r, kMatchStore, s.ST_CODE.str());
        m->setValue(r, kMatchBmName, s.BM_NAME);
        m->setValue(r, kMatchYgName, s.YG_NAME);
        m->setValue(r, kMatchBtName, s.BT_NAME);
        m->setValue(r, kMatchBmNo, s.BM_NO.str());
        m->setValue(r, kMatchYgNo, s.YG_NO.str());
        m->setValue(r, kMatchBtNo, s.BT_NO.str());
    });
    m->endUpdate();
}

// Saves in steps: after a lost reply it first reads the stores again, then it collects the
// requests, sends them one at a time, copies each success into the store record and finally
// reloads the grid. If a request gets no answer, it stops there without the reload, so the edits
// stay in the grid.
void TFRM_CONFIG::proc_SaveStoreAppMatching()
{
    GridModel *m = cxGrid2->gridModel();
    if (m_appSaveUnknown) {
        // Read back before anything goes again: a store the server gave a
        // number meanwhile is sent as a change of it, not registered twice.
        gReInitialization(1);
        for (int r = 0; r < m->recordCount(); ++r) {
            // gslStCode and gStList are parallel: a code's position in the first is its record's
            // index in the second. The range check covers a code that is gone and lists of
            // different length.
            const qsizetype store = gslStCode.indexOf(m->value(r, kMatchStore).toString());
            if (store < 0 || store >= gStList.size())
                continue;
            const TST_LIST &s = gStList.at(store);
            const std::pair<int, QString> stored[] = {
                {kMatchBmNo, s.BM_NO.str()}, {kMatchYgNo, s.YG_NO.str()}, {kMatchBtNo, s.BT_NO.str()}};
            // Only an empty number in the grid is filled, so typed names survive. If the server
            // registered a store before its reply was lost, the row now gets that number: an equal
            // name then sends nothing, and a different one goes as mode "2".
            for (const auto &[column, number] : stored)
                if (m->value(r, column).toString().trimmed().isEmpty() && !number.trimmed().isEmpty())
                    m->setValue(r, column, number);
        }
        m_appSaveUnknown = false;
    }
    // Every request worked out first: one store per row, each row's apps in order.
    struct Send
    {
        // An index into gStList, taken after any reload above.
        int store;
        TStoreAppSend app;
    };
    QList<Send> sends;
    for (int r = 0; r < m->recordCount(); ++r) {
        const QString code = m->value(r, kMatchStore).toString();
        const int store = int(gslStCode.indexOf(code));
        if (store < 0 || store >= func_StoreCount())
            continue;
        const std::array<QString, 3> numbers = {m->value(r, kMatchBmNo).toString(), m->value(r, kMatchYgNo).toString(),
                                                m->value(r, kMatchBtNo).toString()};
        const std::array<QString, 3> names = {m->value(r, kMatchBmName).toString(), m->value(r, kMatchYgName).toString(),
                                              m->value(r, kMatchBtName).toString()};
        for (const TStoreAppSend &app : func_StoreAppSends(numbers, names, storedNames(gStList.at(store))))
            sends.append({store, app});
    }
    std::unique_ptr<ProgressShown> progress;
    // Nine requests run without the window; ten or more show it. The pointer stays null otherwise,
    // so later uses must test it or only reset it.
    if (sends.size() >= kProgressFrom)
        progress = std::make_unique<ProgressShown>();
    for (const Send &send : std::as_const(sends)) {
        // This reference is held while the request waits for its reply, so gStList must not be
        // replaced until the reply has been handled.
        TST_LIST &store = gStList[send.store];
        const QString val = func_StoreAppVal(gUserInfo.ID, store.ST_CODE, send.app);
        try {
            TServerReply r;
            TSendOutcome outcome = TSendOutcome::NotSent;
            func_SendRecv(gTcpClient, kReqStoreApp, QStringLiteral("ADM1"), val, QString(), QString(), 30000, r,
                          nullptr, &outcome);
            if (!r.valid) {
                // No answer: the rest waits for the next "저장"; the grid keeps the user's edits.
                proc_WriteLog(kReqStoreApp + QLatin1Char(' ') + val + QStringLiteral(" ERR[NO RESULT]"));
                // The progress window is closed before any message is shown.
                progress.reset();
                // Lost means the request may have taken effect although no reply came. The flag
                // makes the next save read the numbers back first, and the button stays marked as
                // unsaved. With any other outcome only the message is shown and no read-back is
                // asked for.
                if (outcome == TSendOutcome::Lost) {
                    m_appSaveUnknown = true;
                    proc_MarkUnsaved(cxButton4, true);
                    proc_TellSaveUnknown(QStringLiteral("배달앱 가맹점 매칭 저장"));
                } else {
                    func_ShowMsg(gLanText[43], kI);
                }
                return;
            }
            // A refusal is reported and leaves the record as it was; the loop then goes on with
            // the next request.
            if (!r.isSuccess()) {
                func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + r.outMsg(), kI);
            } else if (send.app.mode == QLatin1String("1")) {
                // The reply to a registration carries the app's number for the store, cut here to
                // five characters. It is stored together with the name, so the next change goes
                // out as mode "2".
                const QString number = r.outVal().left(5);
                storeApp(store, send.app.app, &number, send.app.name);
            } else {
                storeApp(store, send.app.app, nullptr, send.app.name);
            }
        } catch (const std::exception &e) {
            func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + QString::fromUtf8(e.what()), kI);
        }
        if (progress)
            progress->step();
    }
    progress.reset();
    proc_MarkUnsaved(cxButton4, false);
    func_ShowMsg(QStringLiteral("모두 전송했습니다"), kI);
    // Brings the new numbers into the grid. With the old empty cells left in place, the next save
    // would register the same stores again.
    proc_LoadStoreAppMatching();
}
