// The staff record editor against tools/devserver: a rider registered with a
// photo and a contract is listed, and opened again shows them; daily charges
// saved twice are stored once.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PPL_MNGU.h"
#include "staff/TEMPIMGFU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using testing_support::messages;

// The scenario is one long slot on purpose: the rider's code, photo, contract and charge from the
// earlier steps are what the later steps look for, so its parts cannot be reordered.
class TestPplMngDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Writes a real 8 x 6 JPEG, so the upload gets an image that can be decoded again; it is
    // removed together with m_dir.
    QString jpegFile()
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = m_dir.path() + "/rider.jpg";
        image.save(path, "JPEG");
        return path;
    }

private slots:
    void init()
    {
        // A plain return from init() does not by itself keep the test slot from running, so the
        // slot asks the same question before touching any screen.
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoreLists());
        proc_Load_ConfigCode();
        gsImgDir = m_dir.path() + "/IMG/";
        // Drops messages from the start-up, because the test compares the complete list of texts.
        messages().clear();
    }
    void cleanup()
    {
        proc_FreePplMng();
        delete FRM_PEOPLE_NEW;
        proc_FreeTcpClient(gTcpClient);
    }

    void registerRiderWithPhotoAndOpenAgain()
    {
        if (skippedWithoutServer())
            return;
        // Ties the upload address to the server this test started; with another port the pictures
        // would go elsewhere.
        QVERIFY(gsUrlImageFileUp.contains(QString::number(m_server->httpPort())));
        auto *screen = FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        screen->cxButton5->click();
        TFRM_PPL_MNG *f = FRM_PPL_MNG;
        QVERIFY(f && f->isVisible());
        f->CTE_PA_ID->setText("newrider");
        f->CBT_AUTH_ID->click();
        f->CTE_PA_ENO->setText("E900");
        f->CBT_AUTH_ENO->click();
        // One text per check button: two equal entries show that the ID and the employee number
        // were both accepted.
        QCOMPARE(messages().texts(), QStringList({"사용 가능합니다.", "사용 가능합니다."}));
        f->CTE_PA_PASS->setText("1234");
        f->CTE_PA_NAME->setText("신입기사");
        f->CTE_PA_AUTH_PHONE->setText("01099998888");
        f->CTE_PA_PHONE->setText("01099998888");
        f->CTE_JUMINNUM->setText("990101");
        f->CTE_JUMINNUM2->setText("1234567");
        f->edtRealNM->setText("신입기사");
        messages().clear();
        f->CBT_PEOPLE_SAVE->click();
        QCOMPARE(messages().texts(), QStringList{"저장했습니다."});
        // The code appears in the editor after saving and is the key by which the row is found in
        // the list later.
        const QString code = f->CTE_PA_WORK_CD->text();
        QVERIFY(code.startsWith("W"));

        testing_support::fakeFileDialogs().openAnswer = jpegFile();
        // A click on a disabled button does nothing, so the test waits for it first; the file
        // answer is already set by then.
        QTRY_VERIFY(f->CBT_PA_PEOPLE_PICTURE->isEnabled());
        f->CBT_PA_PEOPLE_PICTURE->click();
        QCOMPARE(messages().texts().last(), QStringLiteral("배송원 이미지가 정상적으로 등록되었습니다"));
        f->CBT_WORKIMG_UPLOADClick(0);
        QCOMPARE(messages().texts().last(), QStringLiteral("배송원 근로 계약서 이미지가 정상적으로 등록되었습니다"));
        QCOMPARE(f->GSL_PIC_CONTRACT.size(), 1);
        QVERIFY(!f->GSL_PIC_CONTRACT.at(0)->Picture.isNull());
        // Keeps a later file dialog from being answered with this picture.
        testing_support::fakeFileDialogs().openAnswer.clear();

        // A daily charge saved twice is stored once.
        f->cxButton1->click();
        f->cxButton3->click();
        // Without this wait the second click could hit a disabled button and be ignored, and a
        // count of 1 would then prove nothing.
        QTRY_VERIFY(f->cxButton3->isEnabled());
        f->cxButton3->click();
        QTRY_VERIFY(f->cxButton3->isEnabled());
        QCOMPARE(f->CTV_WK_CHARGE->recordCount(), 1);
        QVERIFY(!f->CTV_WK_CHARGE->gridModel()->value(0, "CTV_WK_CHARGEColumn1").toString().isEmpty());
        f->close();

        screen->CBT_SEARCH0->click();
        GridView *grid = screen->CTV_PEOPLE_VIEW;
        // Stays -1 when no row carries the code, which the check after the loop reports.
        int row = -1;
        for (int r = 0; r < grid->recordCount(); ++r)
            if (grid->gridModel()->value(r, "CPV_WK_CODE").toString() == code)
                row = r;
        QVERIFY(row >= 0);
        QCOMPARE(grid->gridModel()->value(row, "CTV_PEOPLE_VIEWColumn7").toString(), QStringLiteral("신입기사"));
        QCOMPARE(grid->gridModel()->value(row, "CTV_PEOPLE_VIEWColumn16").toString(), QStringLiteral("등록"));
        grid->setFocusedRecord(row);
        screen->cxButton6->click();
        // The same form object is expected to show again, so close() must hide it and not delete
        // it.
        QVERIFY(f->isVisible());
        QCOMPARE(f->CTE_PA_NAME->text(), QStringLiteral("신입기사"));
        QVERIFY(!f->PeopleImage.isNull());
        QCOMPARE(f->GSL_PIC_CONTRACT.size(), 1);
        QCOMPARE(f->CTV_WK_CHARGE->recordCount(), 1);
        // Comes last so that the log of the whole scenario is covered.
        QVERIFY(!channel_testing::logHasTrouble());
    }
};

QORVORT_TEST(TestPplMngDevServer)
#include "tst_ppl_mng_devserver.moc"
