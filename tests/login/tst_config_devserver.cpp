// The settings screen against the sample server: its two caller-ID servers,
// and the stores' names in the delivery apps kept and numbered by it.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "foundation/IniFile.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "login/CONFIGU.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

using testing_support::messages;

namespace {

// The first row with this store code, or -1 if there is none; the caller has to check before using
// it as a row.
int rowOf(const GridModel *m, const QString &store)
{
    for (int r = 0; r < m->recordCount(); ++r)
        if (m->value(r, TFRM_CONFIG::kMatchStore).toString() == store)
            return r;
    return -1;
}

} // namespace

// Each function asks for the server itself and returns when there is none, so init may leave the
// globals below unset.
class TestConfigDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT
private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoresAndConfigCodes());
        gsIniPath = testing_support::programDir() + QStringLiteral("QORVORT_env.ini");
        // cleanup leaves gIni in place, so the one from the test before is freed here.
        delete gIni;
        gIni = new IniFile(gsIniPath);
        // An empty port list keeps the screen independent of the serial ports of the PC running
        // the test.
        gSerialPortList = [] { return QStringList(); };
    }
    void cleanup()
    {
        // Null in the test that opens no screen, where delete does nothing. It is set back to null
        // so that a later cleanup does not delete the same screen twice.
        delete FRM_CONFIG;
        FRM_CONFIG = nullptr;
        proc_FreeTcpClient(gTcpClient);
    }

    void storeNamesKeptByTheServer()
    {
        if (skippedWithoutServer())
            return;
        FRM_CONFIG = new TFRM_CONFIG;
        FRM_CONFIG->proc_init();
        // "직접입력" and the sample's two caller-ID servers.
        QCOMPARE(FRM_CONFIG->CCB_CID_IP->count(), 3);

        GridModel *m = FRM_CONFIG->CTV_TRS_ST_NAME->gridModel();
        // Rows are found by store code, so the test does not rely on the order of the grid.
        const int chicken = rowOf(m, QStringLiteral("S000001"));
        const int snack = rowOf(m, QStringLiteral("S000003"));
        const int soup = rowOf(m, QStringLiteral("S000006"));
        QVERIFY(chicken >= 0 && snack >= 0 && soup >= 0);
        // Three stores, each with a name for a different app, go out with one click. The soup
        // store is refused, yet the others are still sent and the closing message still comes.
        m->setValue(chicken, TFRM_CONFIG::kMatchBmName, QStringLiteral("샘플치킨 새이름"));
        m->setValue(snack, TFRM_CONFIG::kMatchBtName, QStringLiteral("샘플분식 배달통"));
        m->setValue(soup, TFRM_CONFIG::kMatchYgName, QStringLiteral("샘플국밥 요기요"));
        FRM_CONFIG->cxButton4->click();
        QCOMPARE(messages().texts(), (QStringList{gLanText[0] + QStringLiteral("\r\n배달앱 연동이 허용되지 않은 가맹점입니다."),
                                                 QStringLiteral("모두 전송했습니다")}));
        // A store registered there already gets its number; a new one the next number.
        QCOMPARE(m->value(chicken, TFRM_CONFIG::kMatchBmNo).toString(), QStringLiteral("10001"));
        const QString snackNo = m->value(snack, TFRM_CONFIG::kMatchBtNo).toString();
        QVERIFY(!snackNo.isEmpty());
        // A refused store gets no number and loses the name typed for it, so the second sending
        // below brings no refusal.
        QVERIFY(m->value(soup, TFRM_CONFIG::kMatchYgNo).toString().isEmpty());
        QVERIFY(m->value(soup, TFRM_CONFIG::kMatchYgName).toString().isEmpty());

        // A change goes with the number the server gave.
        messages().clear();
        // Clicking a disabled button does nothing, so the second sending waits until the button
        // can be used again.
        QTRY_VERIFY(FRM_CONFIG->cxButton4->isEnabled());
        m->setValue(snack, TFRM_CONFIG::kMatchBtName, QStringLiteral("샘플분식 통"));
        FRM_CONFIG->cxButton4->click();
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("모두 전송했습니다")});
        QCOMPARE(m->value(snack, TFRM_CONFIG::kMatchBtName).toString(), QStringLiteral("샘플분식 통"));
        QCOMPARE(m->value(snack, TFRM_CONFIG::kMatchBtNo).toString(), snackNo);
    }

    // A network of the size of a large one: its generated stores are known there too.
    void storeNameOfAGeneratedStore()
    {
        if (skippedWithoutServer())
            return;
        // A second server beside the one init started; connectClient points the client at it. It
        // is destroyed when the function ends, before cleanup frees the client.
        testing_support::SampleServer large;
        QVERIFY(large.start({QStringLiteral("--scale"), QStringLiteral("300,10")}));
        QVERIFY(large.connectClient());
        const TStoreAppSend send{0, QStringLiteral("1"), QString(), QStringLiteral("생성가맹점 배민")};
        TServerReply r;
        // Sends the request directly, without the settings screen. Success alone is not enough:
        // the reply must also bring a value back.
        func_SendRecv(gTcpClient, QStringLiteral("CS05_02_V01"), QStringLiteral("ADM1"),
                      func_StoreAppVal(gUserInfo.ID, QStringLiteral("S000300"), send), QString(), QString(), 30000, r);
        QVERIFY2(r.isSuccess(), qPrintable(r.outMsg()));
        QVERIFY(!r.outVal().isEmpty());
    }
};

QORVORT_TEST(TestConfigDevServer)
#include "tst_config_devserver.moc"
