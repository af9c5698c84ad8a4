// The delivery-group rule settings window: the load row onto its pages, the
// save request built from them, the checks before it, and what the server's
// answers leave behind.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/WORK_DVRY_SETU.h"
#include "support/AccessCheck.h"
#include "support/ChannelTestKit.h"
#include "support/ProgramForms.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

using channel_testing::dailyLogLines;
using testing_support::messages;

namespace {

const QString kLoad = QStringLiteral("CS09_02_V01");
const QString kSave = QStringLiteral("CS09_01_V09");
using Fields = QMap<int, QString>;

// A load row of the service: the group code and rule fields 1 to 34, every
// field followed by the separator, with the fields a case sets.
QStringList ruleRow(const QString &code, const Fields &set = {})
{
    QStringList f(35);
    f[0] = code;
    f[1] = "Y", f[2] = "300", f[3] = "2100", f[4] = "0500";
    f[6] = "Y", f[7] = "200", f[8] = "1000001", f[9] = "Y", f[10] = "700", f[11] = "1";
    f[13] = "0", f[14] = "Y", f[15] = "0900", f[16] = "2300", f[17] = "1100";
    f[18] = "Y", f[19] = "20", f[20] = "N", f[21] = "0", f[22] = "0", f[23] = "W", f[24] = "Y", f[25] = "3";
    f[26] = "1", f[27] = "1", f[28] = "1", f[29] = "1000", f[30] = "Y", f[31] = "Y", f[32] = "10000";
    f[33] = "Y", f[34] = "Y";
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        f[it.key()] = it.value();
    return f;
}

QString page(const QString &code, const QJsonArray &rows = {}, const QString &msg = QString())
{
    QJsonObject o = channel_testing::replyPage(code, QString(), rows);
    o.insert(QStringLiteral("OUT_MSG"), msg);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString rowPage(const QStringList &fields)
{
    return page("1", {channel_testing::fieldTextRow(fields)});
}

QList<FakeFrame> rowReply(const QStringList &fields)
{
    return FakeServiceServer::pages({rowPage(fields)});
}

QList<FakeFrame> codeReply(const QString &code, const QString &msg)
{
    return FakeServiceServer::pages({page(code, {}, msg)});
}

TDVRY_GRP_INFO group(const QString &code)
{
    TDVRY_GRP_INFO g;
    g.DVRY_TYPE_CD = code;
    return g;
}

bool sameRules(const TDVRY_GRP_INFO &a, const TDVRY_GRP_INFO &b)
{
    return a.EX_YN == b.EX_YN && a.EX_CHARGE == b.EX_CHARGE && a.EX_S_TIME == b.EX_S_TIME
           && a.DELAY_TIME == b.DELAY_TIME && a.MNG_STIME == b.MNG_STIME && a.ONCE_CTH_CNT == b.ONCE_CTH_CNT
           && a.ST_DVRY_PAY_YN == b.ST_DVRY_PAY_YN && a.WK_LIST_ORDER_CFG == b.WK_LIST_ORDER_CFG;
}

// Every rule a load row sets, in the row's order.
QStringList rulesOf(const TDVRY_GRP_INFO &g)
{
    return {g.EX_YN.str(), g.EX_CHARGE.str(), g.EX_S_TIME.str(), g.EX_E_TIME.str(), g.EX_WEEKDAY_YN.str(),
            g.EX_WEEKDAY_FEE.str(), g.EX_WEEKDAY_DAY.str(), g.EX_ADD_YN.str(), g.EX_ADD_FEE.str(),
            g.STATUS_TYPE.str(), QString::number(g.DELAY_TIME), g.BMNG_TIME.str(), g.MNG_STIME.str(),
            g.MNG_ETIME.str(), g.VIEW_DATA.str(), g.WK_CTH_TIME_YN.str(), g.WK_CTH_TIME.str(),
            g.WK_CTH_PICKUP_YN.str(), g.WK_CTH_PICKUP_TIME.str(), g.WK_CTH_PICKUP_CNT.str(),
            g.ADD_DELAY_TIME_YN.str(), g.ONCE_CTH_CNT_YN.str(), g.ONCE_CTH_CNT.str(), g.DVRY_GRP_TYPE.str(),
            g.WK_ALARM_CONFIG.str(), g.WK_RANGE_CONFIG.str(), g.VIEW_DATA_WK.str(), g.ST_READY_FIX_YN.str(),
            g.WK_CTH_CANCEL_YN.str(), g.WK_LIST_ORDER_CFG.str(), g.WK_PRE_CTH_YN.str(), g.ST_DVRY_PAY_YN.str()};
}

} // namespace

class TestGroupSettings : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    TFRM_DVRY_SET *open()
    {
        if (!FRM_DVRY_SET)
            FRM_DVRY_SET = new TFRM_DVRY_SET;
        FRM_DVRY_SET->proc_Show();
        return FRM_DVRY_SET;
    }
    QStringList loads() const { return m_setup->server.requestFields(kLoad, QStringLiteral("VAL")); }
    QStringList saves() const { return m_setup->server.requestFields(kSave, QStringLiteral("VAL")); }

    // The sample group's rules, shown; the caller then changes what it needs.
    TFRM_DVRY_SET *openValid()
    {
        m_setup->server.setReply(kLoad, rowReply(ruleRow("1001")));
        return open();
    }

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        proc_ClearGlobals();
        channel_testing::setSampleIdentity();
        gUserInfo.USER_TYPE_CD = QStringLiteral("5000");
        gUserInfo.MNG_DVRY_TYPE_CD = QStringLiteral("1001");
        gDvryGrpInfo = {group("1001"), group("1002")};
        gCodeCombos().CCB_O8->setItems({{"1001", "샘플지사배송"}, {"1002", "이웃배송"}});
        messages().clear();
        channel_testing::clearDailyLog();
    }
    void cleanup()
    {
        testing_support::deleteForms();
        proc_FreePopup(FRM_DVRY_SET);
        gDvryGrpInfo.clear();
        delete std::exchange(m_setup, nullptr);
    }

    // The load row onto the pages, and into the group's own entry.
    void loadShowsTheRules()
    {
        m_setup->server.setReply(kLoad, rowReply(ruleRow("1001", {{1, "N"}, {2, "500"}, {3, "2200"}, {4, "0600"},
                                                                  {13, "15"}, {15, "1735"}, {16, "0600"},
                                                                  {25, ""}, {8, "0100010"}, {32, "01001"},
                                                                  {27, "3"}, {23, "A"}, {28, "0"}})));
        TFRM_DVRY_SET *w = open();
        QCOMPARE(loads(), QStringList{"1001│abc│"});
        QCOMPARE(m_setup->server.requestFields(kLoad, QStringLiteral("CALLTYPE")), QStringList{"ADM3"});
        QCOMPARE(w->CTE_DVRY_NAME->text(), QStringLiteral("샘플지사배송"));
        QCOMPARE(w->pcDvryGrpInfo->currentIndex(), 0);
        // 시간할증 "사용안함", 500 원, 22:00 to 06:00.
        QVERIFY(w->CRB_NO_APPLY->isChecked());
        QCOMPARE(w->CCE_APPLY_ADD_CHARGE->value(), 500);
        QCOMPARE(w->CCB_APPLY_FROM_HH->currentText() + w->CCB_APPLY_FROM_MM->currentText(), QStringLiteral("2200"));
        QCOMPARE(w->CCB_APPLY_TO_HH->currentText() + w->CCB_APPLY_TO_MM->currentText(), QStringLiteral("0600"));
        QCOMPARE(w->CCB_LATE_TIME->currentText(), QStringLiteral("15분"));
        QCOMPARE(w->CCB_LATE_TIME->currentIndex(), 3);
        // 1735: the minute combo takes "3" and "0".
        QCOMPARE(w->cbWkFromHH->currentText(), QStringLiteral("17"));
        QCOMPARE(w->cbWkFromMM->currentText(), QStringLiteral("30"));
        QCOMPARE(w->edtOnceCthCnt->value(), 5); // empty count
        QCOMPARE(w->edtWkCthTime->value(), 20);
        QVERIFY(w->chkWeekDay.at(1)->isChecked() && w->chkWeekDay.at(5)->isChecked());
        QVERIFY(!w->chkWeekDay.at(0)->isChecked());
        QVERIFY(w->chkView.at(0)->isChecked() && w->chkView.at(1)->isChecked() && !w->chkView.at(2)->isChecked());
        QVERIFY(w->chkWkListOrderCfg.at(1)->isChecked() && w->chkWkListOrderCfg.at(4)->isChecked());
        QVERIFY(!w->chkWkListOrderCfg.at(0)->isChecked());
        QVERIFY(w->radWkAlarmConfig3->isChecked());
        QVERIFY(w->chkAddDelayTimeA->isChecked());
        QVERIFY(w->radWkRangeConfig2->isChecked());
        QVERIFY(w->radDvryY->isChecked());
        // Into the group's entry; the other entry stays.
        QCOMPARE(gDvryGrpInfo.at(0).EX_YN.str(), QStringLiteral("N"));
        QCOMPARE(gDvryGrpInfo.at(0).DELAY_TIME, 15);
        QCOMPARE(gDvryGrpInfo.at(0).ONCE_CTH_CNT.str(), QString());
        QVERIFY(gDvryGrpInfo.at(1).EX_YN.isEmpty());
        QVERIFY(!channel_testing::logHasTrouble());
    }

    // "Y" pairs check their first button only for a capital "Y".
    void yesIsCaseSensitive_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("first");
        QTest::newRow("Y") << "Y" << true;
        QTest::newRow("y") << "y" << false;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("empty") << "" << false;
    }
    void yesIsCaseSensitive()
    {
        QFETCH(QString, value);
        QFETCH(bool, first);
        m_setup->server.setReply(kLoad, rowReply(ruleRow("1001", {{1, value}, {14, value}, {34, value}, {24, value}})));
        TFRM_DVRY_SET *w = open();
        QCOMPARE(w->CRB_APPLY->isChecked(), first);
        QCOMPARE(w->radWkUseY->isChecked(), first);
        QCOMPARE(w->radStDvryPayY->isChecked(), first);
        QCOMPARE(w->radOnceCthCntY->isChecked(), first);
        QCOMPARE(w->radStDvryPayN->isChecked(), !first);
    }

    // A delay outside the list shows as its number of minutes and is saved as that number.
    void delayOutsideTheList()
    {
        m_setup->server.setReply(kLoad, rowReply(ruleRow("1001", {{13, "7"}})));
        m_setup->server.setReply(kSave, codeReply("1", QString()));
        TFRM_DVRY_SET *w = open();
        QCOMPARE(w->CCB_LATE_TIME->currentText(), QStringLiteral("7분"));
        w->cxButton1->click();
        QCOMPARE(saves().size(), 1);
        QCOMPARE(saves().at(0).split(gsSep).at(3), QStringLiteral("7"));
        // The list's own items still choose.
        w->proc_Show();
        w->CCB_LATE_TIME->setCurrentIndex(2);
        QCOMPARE(w->CCB_LATE_TIME->currentText(), QStringLiteral("10분"));
    }

    // Rows the load takes nothing or only a part from.
    void loadFailures_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("logLine"); // the start of the line the load logs; empty: none
        QTest::addColumn<QString>("exYn");    // EX_YN of the entry afterwards
        QTest::addColumn<int>("delay");       // its DELAY_TIME
        const QStringList nine = ruleRow("1001", {{1, "N"}}).mid(0, 9);
        QStringList twenty = ruleRow("1001", {{1, "N"}, {13, "20"}}).mid(0, 20);
        QTest::newRow("nine fields") << rowPage(nine) << QString() << "Y" << 40;
        QTest::newRow("ends at field 19") << rowPage(twenty) << kLoad + " Exception Err " << "Y" << 40;
        QTest::newRow("refused") << page("-1", {}, "없음") << kLoad + " is Fail -1:없음" << "Y" << 40;
        QTest::newRow("no rows") << page("1") << QString() << "Y" << 40;
    }
    void loadFailures()
    {
        QFETCH(QString, reply);
        QFETCH(QString, logLine);
        QFETCH(QString, exYn);
        QFETCH(int, delay);
        gDvryGrpInfo[0].EX_YN = QStringLiteral("Y");
        gDvryGrpInfo[0].DELAY_TIME = 40;
        m_setup->server.setReply(kLoad, FakeServiceServer::pages({reply}));
        TFRM_DVRY_SET *w = open();
        QCOMPARE(gDvryGrpInfo.at(0).EX_YN.str(), exYn);
        QCOMPARE(gDvryGrpInfo.at(0).DELAY_TIME, delay);
        // The pages show the entry as it is now.
        QCOMPARE(w->CRB_APPLY->isChecked(), exYn == QLatin1String("Y"));
        QCOMPARE(w->CCB_LATE_TIME->currentText(), QString::number(delay) + QStringLiteral("분"));
        if (logLine.isEmpty())
            QVERIFY(!channel_testing::logHasTrouble());
        else
            QCOMPARE(channel_testing::countLinesStarting(dailyLogLines(), logLine), 1);
        QVERIFY(messages().shown.isEmpty());
    }

    // A row that ends before its last rule changes none of the group's
    // rules: the group keeps the rules it had, whole, and the window shows
    // them; the row is logged. A whole row changes every rule.
    void shortRowsLeaveTheGroupWhole_data()
    {
        QTest::addColumn<int>("fields");
        QTest::addColumn<bool>("taken");
        QTest::newRow("ten fields") << 10 << false;
        QTest::newRow("twenty fields") << 20 << false;
        QTest::newRow("ends at field 33") << 34 << false;
        QTest::newRow("whole row") << 35 << true;
    }
    void shortRowsLeaveTheGroupWhole()
    {
        QFETCH(int, fields);
        QFETCH(bool, taken);
        proc_ReadDvryGrpRow(ruleRow("1001"), gDvryGrpInfo[0]);
        const QStringList before = rulesOf(gDvryGrpInfo.at(0));
        // Every rule other than the group's.
        QStringList row(35, QStringLiteral("8"));
        row[0] = QStringLiteral("1001");
        m_setup->server.setReply(kLoad, rowReply(row.mid(0, fields)));
        TFRM_DVRY_SET *w = open();
        QCOMPARE(rulesOf(gDvryGrpInfo.at(0)), taken ? QStringList(before.size(), QStringLiteral("8")) : before);
        QCOMPARE(w->edtWkCthTime->value(), taken ? 8 : 20);
        QCOMPARE(w->CRB_APPLY->isChecked(), !taken);
        QCOMPARE(channel_testing::countLinesStarting(dailyLogLines(), kLoad + " Exception Err "), taken ? 0 : 1);
        QVERIFY(messages().shown.isEmpty());
    }

    // A group without an entry loads into the window's own record: the
    // user's entry 0, which the board's status line reads, stays as it was.
    void groupWithoutEntry()
    {
        gDvryGrpInfo = {group("1001")};
        gDvryGrpInfo[0].EX_CHARGE = QStringLiteral("900");
        gDvryGrpInfo[0].DELAY_TIME = 30;
        const TDVRY_GRP_INFO before = gDvryGrpInfo.at(0);
        gUserInfo.MNG_DVRY_TYPE_CD = QStringLiteral("1005");
        m_setup->server.setReply(kLoad, rowReply(ruleRow("1005", {{2, "4000"}, {13, "25"}})));
        m_setup->server.setReply(kSave, codeReply("1", QString()));
        TFRM_DVRY_SET *w = open();
        QCOMPARE(loads(), QStringList{"1005│abc│"});
        QVERIFY(sameRules(gDvryGrpInfo.at(0), before));
        QCOMPARE(gDvryGrpInfo.size(), 1);
        QCOMPARE(w->CCE_APPLY_ADD_CHARGE->value(), 4000);
        QCOMPARE(w->CCB_LATE_TIME->currentText(), QStringLiteral("25분"));
        w->cxButton1->click();
        QCOMPARE(saves().size(), 1);
        QVERIFY(saves().at(0).startsWith(QStringLiteral("1005│abc│")));
        QVERIFY(sameRules(gDvryGrpInfo.at(0), before));
        // With no entries at all the same holds.
        gDvryGrpInfo.clear();
        w->proc_Show();
        QCOMPARE(w->CCB_LATE_TIME->currentText(), QStringLiteral("25분"));
        QVERIFY(gDvryGrpInfo.isEmpty());
    }

    // A user kind without a group of its own loads and saves nothing.
    void emptyGroupCodeSendsNothing()
    {
        gUserInfo.USER_TYPE_CD = QStringLiteral("3000");
        TFRM_DVRY_SET *w = open();
        QVERIFY(w->isVisible());
        QVERIFY(w->GS_DVRY_CD.isEmpty());
        QVERIFY(w->CTE_DVRY_NAME->text().isEmpty());
        w->cxButton1->click();
        QVERIFY(m_setup->server.requestCodes().isEmpty());
        QCOMPARE(messages().texts(), QStringList{gLanText[49]});
        QVERIFY(w->isVisible());
    }

    // A head-office user edits the group of the branch the board has chosen.
    void headOfficeUsesTheBoardsGroup()
    {
        proc_ProgramEntry();
        QVERIFY(FRM_ORD);
        gUserInfo.USER_TYPE_CD = QStringLiteral("7000");
        FRM_ORD->FSELECT_DVRY_TYPE_CD = QStringLiteral("1002");
        m_setup->server.setReply(kLoad, rowReply(ruleRow("1002", {{13, "50"}})));
        TFRM_DVRY_SET *w = open();
        QCOMPARE(loads(), QStringList{"1002│abc│"});
        QCOMPARE(w->CTE_DVRY_NAME->text(), QStringLiteral("이웃배송"));
        QCOMPARE(gDvryGrpInfo.at(1).DELAY_TIME, 50);
        QCOMPARE(gDvryGrpInfo.at(0).DELAY_TIME, 0);
    }

    // The request as the pages give it, field by field.
    void saveVal()
    {
        TFRM_DVRY_SET *w = openValid();
        w->radWkUseY->setChecked(true);
        w->cbWkFromHH->setCurrentText("09");
        w->cbWkFromMM->setCurrentText("30");
        w->cbWkToHH->setCurrentText("18");
        w->cbWkToMM->setCurrentText("00");
        w->CCB_LATE_TIME->setCurrentIndex(0); // "없음"
        for (int i = 0; i < 7; ++i)
            w->chkWeekDay.at(i)->setChecked(i == 1 || i == 5); // 월, 금
        for (int i = 0; i < 4; ++i)
            w->chkView.at(i)->setChecked(i == 0 || i == 3); // 요청, 출근배송원
        w->CCE_APPLY_ADD_CHARGE->setValue(12500);
        w->edtWeekDayFee->setValue(0);
        w->radWkAlarmConfig2->setChecked(true);
        w->chkAddDelayTimeY->setChecked(true);
        w->radStDvryPayN->setChecked(true);
        m_setup->server.setReply(kSave, codeReply("1", QString()));
        w->cxButton1->click();
        QCOMPARE(m_setup->server.requestFields(kSave, QStringLiteral("CALLTYPE")), QStringList{"ADM1"});
        const QStringList expected = {
            "1001", "abc", "1", "0", "Y", "1800", "0930", "10010", "Y", "12500", "2100", "0500", "Y", "0",
            "0100010", "Y", "700", "Y", "20", "N", "0", "0", "Y", "Y", "3", "2", "1", "10000", "Y", "Y",
            "10000", "Y", "N", ""};
        QCOMPARE(saves(), QStringList{expected.join(gsSep)});
    }

    // The checks in their order; nothing goes out on any of them.
    void checksBeforeSaving_data()
    {
        QTest::addColumn<bool>("hoursUsed");
        QTest::addColumn<QString>("fromHH"); // "" chooses no hour
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("wait");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QString>("message"); // empty: sent
        const QString hours = QStringLiteral("업무시간 범위를 입력해야 합니다.");
        const QString most = QStringLiteral("동시배차가능건수는 최대 999입니다.");
        const QString least = QStringLiteral("동시배차가능건수는 0보다 커야합니다.");
        const QString wait = QStringLiteral("배차대기시간은 0보다 작을 수 없습니다.");
        const QString sort = QStringLiteral("배송원 주문목록 정렬 설정은 1개이상 선택해야 합니다.");
        QTest::newRow("hours without a start") << true << "" << 1000LL << -1LL << false << hours;
        QTest::newRow("hours used: the limit is not checked") << true << "09" << 1000LL << 0LL << true << "";
        QTest::newRow("1000 at once") << false << "" << 1000LL << -1LL << false << most;
        QTest::newRow("0 at once") << false << "09" << 0LL << -1LL << false << least;
        QTest::newRow("999 at once") << false << "09" << 999LL << 0LL << true << "";
        QTest::newRow("wait below 0") << false << "09" << 999LL << -1LL << false << wait;
        QTest::newRow("no sort order") << true << "09" << 5LL << 0LL << false << sort;
    }
    void checksBeforeSaving()
    {
        QFETCH(bool, hoursUsed);
        QFETCH(QString, fromHH);
        QFETCH(qint64, limit);
        QFETCH(qint64, wait);
        QFETCH(bool, sorted);
        QFETCH(QString, message);
        TFRM_DVRY_SET *w = openValid();
        (hoursUsed ? w->radWkUseY : w->radWkUseN)->setChecked(true);
        if (fromHH.isEmpty())
            w->cbWkFromHH->setCurrentIndex(-1);
        else
            w->cbWkFromHH->setCurrentText(fromHH);
        w->edtOnceCthCnt->setValue(limit);
        w->edtWkCthTime->setValue(wait);
        for (QCheckBox *b : std::as_const(w->chkWkListOrderCfg))
            b->setChecked(false);
        w->chkWkListOrderCfg.at(2)->setChecked(sorted);
        m_setup->server.setReply(kSave, codeReply("1", QString()));
        w->cxButton1->click();
        if (message.isEmpty()) {
            QCOMPARE(saves().size(), 1);
            QCOMPARE(messages().texts(), QStringList{gLanText[1]});
        } else {
            QVERIFY(saves().isEmpty());
            QCOMPARE(messages().texts(), QStringList{message});
            QCOMPARE(messages().shown.last().kind, QStringLiteral("I"));
            QVERIFY(w->isVisible());
        }
    }

    // Saved: the window goes and the next opening shows the server's rules.
    // Refused: it stays with what the user set.
    void saveReplies()
    {
        TFRM_DVRY_SET *w = openValid();
        w->CCB_LATE_TIME->setCurrentIndex(2); // 10분
        m_setup->server.setReply(kSave, codeReply("-5", QStringLiteral("권한이 없습니다.")));
        w->cxButton1->click();
        QVERIFY(w->isVisible());
        QCOMPARE(w->CCB_LATE_TIME->currentText(), QStringLiteral("10분"));
        QCOMPARE(messages().shown.size(), 1);
        QVERIFY(messages().texts().at(0).contains(QStringLiteral("권한이 없습니다.")));
        QCOMPARE(loads().size(), 1);
        // The saved values are not written into the group's entry.
        QCOMPARE(gDvryGrpInfo.at(0).DELAY_TIME, 0);

        messages().clear();
        m_setup->server.setReply(kSave, codeReply("1", QString()));
        QTRY_VERIFY(w->cxButton1->isEnabled()); // back once the program waits for input again
        w->cxButton1->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(messages().texts(), QStringList{gLanText[1]});
        QCOMPARE(saves().size(), 2);
        QCOMPARE(gDvryGrpInfo.at(0).DELAY_TIME, 0);
        m_setup->server.setReply(kLoad, rowReply(ruleRow("1001", {{13, "10"}})));
        w->proc_Show();
        QCOMPARE(loads().size(), 2);
        QCOMPARE(w->CCB_LATE_TIME->currentText(), QStringLiteral("10분"));
    }

    // A save whose reply is lost after it went out may stand: told as
    // unknown in a box that stays, never as nothing; the window stays with
    // what the user set. One that never went is told as the network failure.
    void lostSaveIsToldUnknown_data()
    {
        channel_testing::addLostAfterSendRows();
        QTest::newRow("not sent") << QStringLiteral("not sent");
    }
    void lostSaveIsToldUnknown()
    {
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_DVRY_SET *w = openValid();
        w->CCB_LATE_TIME->setCurrentIndex(2); // 10분
        const bool lost = fault != QLatin1String("not sent");
        if (lost) {
            m_setup->server.setReply(kSave, channel_testing::lostReply(fault));
        } else {
            m_setup->server.setRefuseConnections(true);
            gTcpClient->Disconnect();
            gbConnected = false;
        }
        w->cxButton1->click();
        QCOMPARE(saves().size(), lost ? 1 : 0);
        QVERIFY(w->isVisible());
        QCOMPARE(w->CCB_LATE_TIME->currentText(), QStringLiteral("10분"));
        if (lost) {
            QCOMPARE(messages().texts(),
                     QStringList{QStringLiteral("배송설정 저장 결과를 확인하지 못했습니다. 창을 다시 열어 저장된 설정을 "
                                                "확인하거나 저장을 눌러 다시 시도하세요.")});
            QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        } else {
            QCOMPARE(messages().texts(), QStringList{gLanText[43]});
        }
    }

    // The window's close only hides it; every control carries a name.
    void closeAndNames()
    {
        TFRM_DVRY_SET *w = openValid();
        QCOMPARE(w->size(), QSize(515, 691));
        QCOMPARE(w->pcDvryGrpInfo->count(), 3);
        QVERIFY(testing_support::unnamedControls(w).isEmpty());
        // The delay box reads as "지연시간" whatever delay it shows: by the
        // label a reader names it with, and by its edit.
        QAccessibleInterface *delay = QAccessible::queryAccessibleInterface(w->CCB_LATE_TIME);
        QStringList labelledBy;
        for (const auto &rel : delay->relations(QAccessible::Label))
            labelledBy << rel.first->text(QAccessible::Name);
        QVERIFY(!labelledBy.isEmpty());
        QCOMPARE(labelledBy.first(), QStringLiteral("지연시간"));
        QVERIFY(!labelledBy.contains(QStringLiteral("설정")));
        QCOMPARE(QAccessible::queryAccessibleInterface(w->CCB_LATE_TIME->lineEdit())->text(QAccessible::Name),
                 QStringLiteral("지연시간"));
        w->close();
        QVERIFY(!w->isVisible());
        QCOMPARE(FRM_DVRY_SET, w);
        w->proc_Show();
        QVERIFY(w->isVisible());
        w->CBT_PEOPLE_POINT_CLOSE->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(loads().size(), 2);
    }
};

QORVORT_TEST(TestGroupSettings)
#include "tst_groupsettings.moc"
