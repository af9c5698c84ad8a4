// The settings screen's caller-ID pages and the device frame: what each
// control stores, when a device is opened, and what the user is told.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "CidFixture.h"
#include "foundation/IniFile.h"
#include "hosting/HostingFixture.h"
#include "login/CID_SETU.h"
#include "login/CONFIGU.h"
#include "main/MainHosting.h"
#include "support/AccessCheck.h"
#include "support/FakeDevices.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

using namespace cid_testing;
using namespace hosting_testing;
using testing_support::fakeCidDevice;

namespace {

// Works the real settings widgets with clicks and key presses, then compares the ini file on disk,
// the gComCidInfo record in memory and the messages shown. Apart from settingsPages, which goes
// through the main window, each test puts what it needs in the globals, builds a TFRM_CID_SET on
// the stack, gives it a port list with proc_Load and only then operates it. Such a frame works on
// device 0, whose ini section is COMCID1. The globals outlive a test, so init and cleanup reset
// them around each one.
QStringList tabTexts(QTabWidget *tabs)
{
    QStringList t;
    for (int i = 0; i < tabs->count(); ++i)
        t << tabs->tabText(i);
    return t;
}

QString stored(const QString &key)
{
    IniFile ini(gsIniPath);
    return ini.ReadString(QStringLiteral("COMCID1"), key, QStringLiteral("<none>"));
}

} // namespace

class TestCidSettings : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and also before every data row, so no row sees
    // what an earlier one stored, opened or reported.
    void init()
    {
        proc_ClearGlobals();
        gsCurPage.clear();
        buildMain(IntakeWindows::Left);
        fillLists();
        gsIniPath = testing_support::programDir() + QStringLiteral("QORVORT_env.ini");
        QFile::remove(gsIniPath);
        delete gIni;
        gIni = new IniFile(gsIniPath);
        fakeCidDevice().openedPorts.clear();
        fakeCidDevice().dllResult = 1;
        // 1 is a successful open and 0 a failed one; libraryDevice overrides this for its failing
        // row.
        fakeCidDevice().openResult = 1;
        testing_support::messages().clear();
    }
    void cleanup()
    {
        deleteForms();
        proc_ClearGlobals();
    }

    void settingsPages()
    {
        // The record is filled before the settings button is clicked, so that the form finds it
        // when it loads. Index 1 is the second device and CH[2] its third channel.
        gComCidInfo[1].CH[2] = QStringLiteral("0000002");
        gComCidInfo[1].MSG[2] = QStringLiteral("배달 전용");
        gComCidInfo[1].iType = 1;
        // Deliberately not 19200, the speed a click on CRB_CALLSTAR preselects: a frame that kept
        // the preselection would fail the last check.
        gComCidInfo[1].Rate = QStringLiteral("9600");
        gComCidInfo[1].Use_yn = QStringLiteral("1");
        FRM_MAIN->cxButton7->click();
        QVERIFY(FRM_CONFIG);
        QCOMPARE(tabTexts(FRM_CONFIG->cxPageControl1),
                 (QStringList{"기본설정", "기본설정2", "프린터기설정", "CID설정", "주문어플브랜드매칭", "지역"}));
        QCOMPARE(FRM_CONFIG->cxPageControl1->widget(3), FRM_CONFIG->cxTabSheet2);
        QCOMPARE(tabTexts(FRM_CONFIG->cxPageControl2), (QStringList{"키폰", "CID장비"}));
        QCOMPARE(FRM_CONFIG->FRM_CID_SET1->parentWidget(), FRM_CONFIG->cxTabSheet5);
        QCOMPARE(FRM_CONFIG->FRM_CID_SET2->parentWidget(), FRM_CONFIG->cxTabSheet5);
        QCOMPARE(FRM_CONFIG->FRM_CID_SET1->CGB_NAME->title(), QStringLiteral("CID장비1"));
        QCOMPARE(FRM_CONFIG->FRM_CID_SET2->CGB_NAME->title(), QStringLiteral("CID장비2"));
        QCOMPARE(FRM_CONFIG->FRM_CID_SET1->Tag, 0);
        QCOMPARE(FRM_CONFIG->FRM_CID_SET2->Tag, 1);
        // isHidden() reads the control's own hidden flag, so the check does not depend on which
        // tab page is in front.
        QVERIFY(!FRM_CONFIG->FRM_CID_SET1->CRB_SUNPO->isHidden());
        QVERIFY(FRM_CONFIG->FRM_CID_SET2->CRB_SUNPO->isHidden());
        QCOMPARE(FRM_CONFIG->cxPageControl1->currentIndex(), 0);
        QCOMPARE(FRM_CONFIG->cxPageControl2->currentIndex(), 0);
        QVERIFY2(testing_support::unnamedControls(FRM_CONFIG).isEmpty(),
                 qPrintable(testing_support::unnamedControls(FRM_CONFIG).join(", ")));

        // The second device's record: its channels, model and stored speed
        // (put back after the model's preselection).
        TFRM_CID_SET *two = FRM_CONFIG->FRM_CID_SET2;
        const GridModel *m = two->CTV_CID_SET->gridModel();
        QCOMPARE(m->recordCount(), 8);
        // Records count from 0 and channel labels from 1, so record 7 is channel 8.
        QCOMPARE(m->value(7, TFRM_CID_SET::kChannelColumn).toString(), QStringLiteral("채널8"));
        // The cell's value is the store code, which is what gets saved; only its display text is
        // the store's name.
        QCOMPARE(m->value(2, TFRM_CID_SET::kStoreColumn).toString(), QStringLiteral("0000002"));
        QCOMPARE(m->displayText(2, TFRM_CID_SET::kStoreColumn), QStringLiteral("정지분식"));
        QCOMPARE(m->value(2, TFRM_CID_SET::kMsgColumn).toString(), QStringLiteral("배달 전용"));
        QVERIFY(two->CRB_CALLSTAR->isChecked());
        QVERIFY(two->CCB_USE->isChecked());
        QCOMPARE(two->CCB_COM_RATE->currentText(), QStringLiteral("9600"));
    }

    // Choosing the model stores iType at once, but the speed it preselects stays in the box: the
    // file and the record keep 9600 while the box shows 19200.
    void callStarPreselectsItsSpeedOnly()
    {
        gComCidInfo[0].Rate = QStringLiteral("9600");
        TFRM_CID_SET frame;
        frame.proc_Load({QStringLiteral("/dev/ttyS0")});
        // init removed the file, so RATE is written here to give the click a stored value it could
        // wrongly overwrite.
        gIni->WriteString(QStringLiteral("COMCID1"), QStringLiteral("RATE"), QStringLiteral("9600"));
        frame.CRB_CALLSTAR->click();
        QCOMPARE(frame.CCB_COM_RATE->currentText(), QStringLiteral("19200"));
        QCOMPARE(stored(QStringLiteral("iType")), QStringLiteral("1"));
        QCOMPARE(stored(QStringLiteral("RATE")), QStringLiteral("9600"));
        QCOMPARE(QString(gComCidInfo[0].Rate), QStringLiteral("9600"));
        // The user picks the next speed in the box: stored at once.
        QTest::keyClick(frame.CCB_COM_RATE, Qt::Key_Down);
        QCOMPARE(stored(QStringLiteral("RATE")), QStringLiteral("38400"));
    }

    // An adapter unplugged since the port was chosen: the page still shows
    // the stored port, and saving keeps it.
    void storedPortNotListedIsKept()
    {
        gComCidInfo[0].COMNAME = QStringLiteral("/dev/ttyUSB3");
        TFRM_CID_SET frame;
        frame.proc_Load({QStringLiteral("/dev/ttyS0")});
        QCOMPARE(frame.CCB_COM_PORT->currentText(), QStringLiteral("/dev/ttyUSB3"));
        frame.CBT_SAVE->click();
        QCOMPARE(stored(QStringLiteral("COMNAME")), QStringLiteral("/dev/ttyUSB3"));
        QCOMPARE(QString(gComCidInfo[0].COMNAME), QStringLiteral("/dev/ttyUSB3"));
    }

    // With no stored port the page shows none, and saving stores none: the
    // first listed port is no choice of the user's.
    void noPortChosenStaysEmpty()
    {
        TFRM_CID_SET frame;
        frame.proc_Load({QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1")});
        QCOMPARE(frame.CCB_COM_PORT->currentText(), QString());
        frame.CBT_SAVE->click();
        QCOMPARE(stored(QStringLiteral("COMNAME")), QString());
        QCOMPARE(QString(gComCidInfo[0].COMNAME), QString());
        // A port the user picks is stored.
        QTest::keyClick(frame.CCB_COM_PORT, Qt::Key_Down);
        QCOMPARE(stored(QStringLiteral("COMNAME")), QStringLiteral("/dev/ttyS0"));
    }

    // The channel's store list offers the stores both lists hold.
    void storeCodeWithoutRecordIsNotOffered()
    {
        // Added before the frame exists, so the extra code is there whenever the frame builds its
        // list. The expected entries are the empty choice and the three codes that have a record.
        addCodeWithoutRecord();
        TFRM_CID_SET frame;
        frame.proc_Load({QStringLiteral("/dev/ttyS0")});
        QStringList offered;
        for (const auto &item : frame.CTV_CID_SET->gridModel()->columnItems(TFRM_CID_SET::kStoreColumn))
            offered << item.first;
        QCOMPARE(offered, (QStringList{QString(), "0000001", "0000002", "0000003"}));
    }

    void libraryDevice_data()
    {
        QTest::addColumn<bool>("use");
        QTest::addColumn<int>("openResult");
        QTest::addColumn<QString>("useAfter");
        QTest::addColumn<QString>("message");
        QTest::newRow("opened") << true << 1 << "<none>" << "저장했습니다.\r\n프로그램을 재시작해야 CID연결이 됩니다";
        QTest::newRow("open fails") << true << 0 << "0" << "저장했습니다.";
        QTest::newRow("not in use, opened") << false << 1 << "<none>" << "저장했습니다.";
    }
    void libraryDevice()
    {
        QFETCH(bool, use);
        QFETCH(int, openResult);
        QFETCH(QString, useAfter);
        QFETCH(QString, message);
        fakeCidDevice().openResult = openResult;
        gComCidInfo[0].Use_yn = use ? QStringLiteral("1") : QStringLiteral("0");
        TFRM_CID_SET frame;
        frame.proc_Load({QStringLiteral("COMX")});
        frame.CRB_SEEID4->click();
        frame.CBT_SAVE->click();
        // Nothing was picked in the port box, and the library is still asked for port 1, exactly
        // once in each row, even when the device is not in use.
        QCOMPARE(fakeCidDevice().openedPorts, QList<int>{1});
        QCOMPARE(stored(QStringLiteral("USE")), useAfter);
        QCOMPARE(testing_support::messages().texts(), QStringList{message});
    }

    void serialDevice()
    {
        testing_support::PtyPair pty;
        QVERIFY(pty.ok());
        TFRM_CID_SET frame;
        frame.proc_Load({pty.slavePath()});
        QTest::keyClick(frame.CCB_COM_PORT, Qt::Key_Down);
        frame.CRB_BURMI->click();
        // A channel given a store through its drop-down, one left on the empty entry.
        GridView *grid = frame.CTV_CID_SET;
        // Starting from store 3 shows that the drop-down opens on the cell's present value before
        // another store is chosen.
        grid->gridModel()->setValue(1, TFRM_CID_SET::kStoreColumn, QStringLiteral("0000003"));
        const QModelIndex cell = grid->model()->index(1, TFRM_CID_SET::kStoreColumn);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // An item view makes its in-place editor a child of the viewport, so the combo box can be
        // found only after edit() has opened it.
        auto *combo = grid->viewport()->findChild<QComboBox *>();
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("대기피자"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("행복치킨")));
        QTest::keyClick(combo, Qt::Key_Return);
        // Polled, because the editor's commit may arrive in a later turn of the event loop.
        QTRY_COMPARE(grid->gridModel()->value(1, TFRM_CID_SET::kStoreColumn).toString(), QStringLiteral("0000001"));

        // Not in use: every key written, nothing opened.
        frame.CBT_SAVE->click();
        QCOMPARE(stored(QStringLiteral("CH1")), QStringLiteral("0000001"));
        // The channel left alone is stored as an empty value, so the loop below can demand that
        // all eight CH and MSG keys exist.
        QCOMPARE(stored(QStringLiteral("CH0")), QString());
        for (int i = 0; i < 8; ++i) {
            QVERIFY(stored(QStringLiteral("CH%1").arg(i)) != QLatin1String("<none>"));
            QVERIFY(stored(QStringLiteral("MSG%1").arg(i)) != QLatin1String("<none>"));
        }
        QCOMPARE(stored(QStringLiteral("RATE")), QStringLiteral("19200"));
        QCOMPARE(stored(QStringLiteral("COMNAME")), pty.slavePath());
        QVERIFY(!FRM_MAIN->CP_CID1);
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("저장했습니다.")});

        // In use: the main window's port is opened at the saved speed.
        frame.CCB_USE->click();
        // The check box stores USE by itself, before the save button is clicked.
        QCOMPARE(stored(QStringLiteral("USE")), QStringLiteral("1"));
        frame.CBT_SAVE->click();
        QVERIFY(FRM_MAIN->CP_CID1 && FRM_MAIN->CP_CID1->isOpen());
        QCOMPARE(FRM_MAIN->CP_CID1->baudRate(), 19200);
        FRM_MAIN->CP_CID1->close();

        // A port that cannot be opened is told with the port's name.
        testing_support::messages().clear();
        frame.CCB_COM_PORT->clear();
        // The only entry of the emptied box becomes its current one, so the save works with this
        // path without a key press.
        frame.CCB_COM_PORT->addItem(QStringLiteral("/nonexistent/ttyCID"));
        frame.CBT_SAVE->click();
        const QStringList texts = testing_support::messages().texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts.first().startsWith(QStringLiteral("/nonexistent/ttyCID 연결오류 : ")));
        // A failed serial open leaves the device in use, unlike the failed library open, which
        // stores USE as "0".
        QCOMPARE(QString(gComCidInfo[0].Use_yn), QStringLiteral("1"));
    }
};

QORVORT_TEST(TestCidSettings)
#include "tst_cidset.moc"
