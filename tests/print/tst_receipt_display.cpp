// The board's automatic receipts on a real display, under a window manager,
// with real X keys: a receipt the server refuses is told in the program's own
// box, which takes no keys from a user typing a phone number in an intake
// tab, nor nests a second box that would hold the window.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <memory>

#include "ReceiptFixture.h"
#include "main/MainHosting.h"
#include "main/MainU.h"
#include "orders/OrderReactions.h"
#include "print/PRINT_INFOU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeServiceServer.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/TypingUnderBoxes.h"
#include "support/WindowStacking.h"
#include "widgets/MessageDlg.h"

using namespace receipt_testing;

class TestAutoReceiptRefusedWhileTyping : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        gPrintSet = {};
        m_setup.reset(channel_testing::newConnectedService());
        QVERIFY(m_setup);
        m_setup->server.setReply(QString::fromLatin1(kReceiptOrderReq),
                                 FakeServiceServer::pages({QStringLiteral(
                                     "{\"OUT_CODE\":\"-1\",\"OUT_MSG\":\"없는 주문입니다.\",\"OUT_VAL\":\"\"}")}));
        gUserInfo.ID = QStringLiteral("sample");
        gUserInfo.DATA_STATUS = QStringLiteral("1");
        gUserSet.MsgClose = 0; // a box stays until the user answers it
        TFRM_MAIN::proc_InitPrint();
        proc_InstallMessageDialog();
    }
    void cleanup()
    {
        delete gMsgForm.data();
        setMsgPresenter(&testing_support::messages());
        gPrintOrder = {};
        m_setup.reset();
    }

    // Two orders move on the board while a phone number is typed into an
    // intake tab; the server refuses both receipts. Each refusal's box
    // stands above the intake for the user to read, without the keyboard:
    // every digit stays in the telephone, the intake stays active, and no
    // box waits inside another.
    void refusalsTakeNoKeysFromTheIntake()
    {
        QWidget window;
        QLineEdit *tel = testing_support::typingInIntake(window);
        QVERIFY(tel);
        QTRY_COMPARE(QApplication::activeWindow(), &window);

        const QString number = QStringLiteral("0109876543201098765432");
        const testing_support::MessageBoxWatch boxes;
        // The board's print reactions, as its refreshes hand them over.
        const auto printed = [] { proc_PrintReactionJobs({QStringLiteral("0") + QChar(2) + kOrderText}); };
        const testing_support::OnKeyPress first(3, printed);
        const testing_support::OnKeyPress second(12, printed);
        QVERIFY2(testing_support::typeUnderBoxes(number, 150), "xdotool failed");

        const QString refused = QStringLiteral("실패했습니다.\r\n없는 주문입니다.");
        QCOMPARE(m_setup->server.requestCodes().count(QString::fromLatin1(kReceiptOrderReq)), 2);
        QCOMPARE(boxes.texts, (QStringList{refused, refused}));
        QCOMPARE(boxes.mostModalAtOnce, 0);
        const QString wrong = testing_support::keysStayedWithTheBoxAbove(window, tel, number, refused);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

private:
    std::unique_ptr<channel_testing::ServiceSetup> m_setup;
};

QORVORT_DISPLAY_TEST(TestAutoReceiptRefusedWhileTyping)
#include "tst_receipt_display.moc"
