// The notice viewer: the list of pinned and regular notices in its order and
// colours, the ticker's one notice, reading and deleting, and its closing.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "foundation/ugnl.h"
#include "main/MainU.h"
#include "orders/ARTICLEU.h"
#include "orders/ORDU.h"
#include "OrderFixture.h"
#include "support/AccessCheck.h"
#include "support/ProgramForms.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

using namespace order_testing;

namespace {

TNotice notice(const QString &seqNo, const QString &kind, const QString &title, const QString &date,
               const QString &grpType = QStringLiteral("9"))
{
    TNotice n;
    n.SEQ_NO = seqNo;
    n.ARTICLE_TYPE = kind;
    n.ARTICLE_TITLE = title;
    n.ARTICLE_BODY = title + QStringLiteral(" 내용");
    n.PUT_GRP_TYPE = grpType;
    n.PUT_GRP_NAME = QStringLiteral("그룹") + seqNo;
    n.PUT_DATE = date;
    return n;
}

// Two pinned and three regular notices, neither kind in date order.
void fillNotices()
{
    gNotice2 = {notice("17", "플랫폼공지", "배송료 인상", "20261201090000"),
                notice("18", "제휴사공지", "설 연휴 운영", "20261210090000", "1")};
    gNotice = {notice("31", "플랫폼공지", "점검 안내", "20261205090000"),
               notice("32", "배송그룹공지", "우천 운행", "20261211090000", "3"),
               notice("33", "플랫폼공지", "앱 업데이트", "20261208090000", "2")};
}

int column(const GridView *g, const char *name)
{
    return g->columnIndex(QString::fromLatin1(name));
}

// A column of every shown row, in shown order.
QStringList shown(const GridView *g, const char *name)
{
    QStringList out;
    for (int row = 0; row < g->rowCountShown(); ++row)
        out << g->model()->index(row, column(g, name)).data().toString();
    return out;
}

// Clicks the shown row whose SEQ_NO is SeqNo.
void clickNotice(GridView *g, const QString &seqNo)
{
    for (int row = 0; row < g->rowCountShown(); ++row) {
        if (g->model()->index(row, column(g, "CGTV_NOTICEColumn8")).data().toString() == seqNo) {
            const QModelIndex at = g->model()->index(row, column(g, "CGTV_NOTICEColumn3"));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
            return;
        }
    }
    QFAIL("no such notice shown");
}

} // namespace

class TestNoticeViewer : public QObject
{
    Q_OBJECT

    TFRM_ARTICLE *openAll()
    {
        if (!FRM_ARTICLE)
            FRM_ARTICLE = new TFRM_ARTICLE;
        FRM_ARTICLE->show();
        return FRM_ARTICLE;
    }
    // The ticker on the line of a pinned notice, clicked.
    void clickTicker(const QString &seqNo)
    {
        FRM_MAIN->gsl_Notice3 = {QStringLiteral("공지줄") + QChar(2) + seqNo};
        FRM_ORD->proc_Dvry_Display();
        QTest::mouseClick(FRM_ORD->dxWheelPicker1, Qt::LeftButton);
    }

private slots:
    void init()
    {
        proc_ProgramEntry();
        QVERIFY(FRM_MAIN && FRM_ORD);
        useBoardUser();
        fillNotices();
    }
    void cleanup()
    {
        testing_support::deleteForms();
        forgetBoardUser();
        gNotice.clear();
        gNotice2.clear();
    }

    // Pinned first, each kind newest first; the pinned rows red, the others white.
    void listOrderAndColours()
    {
        TFRM_ARTICLE *v = openAll();
        GridView *g = v->CGTV_NOTICE;
        QCOMPARE(shown(g, "CGTV_NOTICEColumn8"), (QStringList{"18", "17", "32", "33", "31"}));
        QCOMPARE(shown(g, "CGTV_NOTICEColumn1"),
                 (QStringList{"[상단고정]제휴사공지", "[상단고정]플랫폼공지", "배송그룹공지", "플랫폼공지", "플랫폼공지"}));
        QCOMPARE(shown(g, "CGTV_NOTICEColumn5"), (QStringList{"제휴본사", "시스템관리자", "가맹점", "총판", "시스템관리자"}));
        for (const char *hidden : {"CGTV_NOTICEColumn4", "CGTV_NOTICEColumn6", "CGTV_NOTICEColumn7",
                                   "CGTV_NOTICEColumn8", "CGTV_NOTICEColumn9"})
            QVERIFY(!g->isColumnVisible(QString::fromLatin1(hidden)));
        g->clearSelection();
        const auto background = [g](int row) {
            return g->model()->index(row, 3).data(Qt::BackgroundRole).value<QColor>();
        };
        QCOMPARE(background(0), QColor(0xFF, 0x80, 0x80));
        QCOMPARE(background(1), QColor(0xFF, 0x80, 0x80));
        QCOMPARE(background(2), QColor(Qt::white));
        // The first loaded notice (the first pinned one) is in view and may not be deleted.
        QCOMPARE(v->CTE_TITLE->text(), QStringLiteral("배송료 인상"));
        QCOMPARE(v->CTE_TITLE->property("Hint").toString(), QStringLiteral("17"));
        QCOMPARE(v->CTE_GROUP->text(), QStringLiteral("그룹17"));
        QCOMPARE(v->CMM_BODY->toPlainText(), QStringLiteral("배송료 인상 내용"));
        QVERIFY(!v->cxButton1->isEnabled());
        QCOMPARE(v->func_DeleteTag(), -1);
        // Loading reads nothing.
        for (const TNotice &n : std::as_const(gNotice))
            QVERIFY(!n.bRead);
        QVERIFY(testing_support::unnamedControls(v).isEmpty());
    }

    // Without notices the list stays as it was.
    void noNoticesKeepsTheList()
    {
        gNotice.clear();
        gNotice2.clear();
        TFRM_ARTICLE *v = openAll();
        QCOMPARE(v->CGTV_NOTICE->recordCount(), 0);
        v->hide();
        fillNotices();
        v->show();
        QCOMPARE(v->CGTV_NOTICE->recordCount(), 5);
        gNotice.clear();
        gNotice2.clear();
        v->hide();
        v->show();
        QCOMPARE(v->CGTV_NOTICE->recordCount(), 5);
    }

    // The ticker shows only the pinned notice of its line; a number that
    // matches none shows nothing.
    void tickerShowsOnePinnedNotice_data()
    {
        QTest::addColumn<QString>("seqNo");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("title");
        QTest::newRow("pinned 18") << "18" << QStringList{"18"} << "설 연휴 운영";
        QTest::newRow("regular 31 is not searched") << "31" << QStringList{} << "";
        QTest::newRow("leading zero") << "017" << QStringList{} << "";
    }
    void tickerShowsOnePinnedNotice()
    {
        QFETCH(QString, seqNo);
        QFETCH(QStringList, listed);
        QFETCH(QString, title);
        clickTicker(seqNo);
        QVERIFY(FRM_ARTICLE && FRM_ARTICLE->isVisible());
        QVERIFY(FRM_ORD->bArticle);
        QCOMPARE(shown(FRM_ARTICLE->CGTV_NOTICE, "CGTV_NOTICEColumn8"), listed);
        QCOMPARE(FRM_ARTICLE->CTE_TITLE->text(), title);
        QVERIFY(!FRM_ARTICLE->cxButton1->isEnabled());
        QCOMPARE(FRM_ARTICLE->func_DeleteTag(), -1);
    }

    // A click on a row shows it and takes its number off the unread ones;
    // only a regular notice is marked read.
    void clickReadsTheNotice()
    {
        FRM_MAIN->gsl_Notice_No = {"17", "31", "32"};
        TFRM_ARTICLE *v = openAll();
        clickNotice(v->CGTV_NOTICE, "17");
        QCOMPARE(FRM_MAIN->gsl_Notice_No, (QStringList{"31", "32"}));
        QVERIFY(!gNotice2.at(0).bRead);
        QVERIFY(!v->cxButton1->isEnabled());
        clickNotice(v->CGTV_NOTICE, "32");
        QCOMPARE(FRM_MAIN->gsl_Notice_No, QStringList{"31"});
        QVERIFY(gNotice.at(1).bRead);
        QVERIFY(!gNotice.at(0).bRead);
        QCOMPARE(v->CTE_TITLE->text(), QStringLiteral("우천 운행"));
        QCOMPARE(v->CTE_TITLE->property("Hint").toString(), QStringLiteral("32"));
        QVERIFY(v->cxButton1->isEnabled());
        QCOMPARE(v->func_DeleteTag(), 3); // its record: the fourth loaded
    }

    // "알림삭제": the notice leaves the list and stays out at the next
    // opening; the first record comes into view.
    void deleteNotice()
    {
        TFRM_ARTICLE *v = openAll();
        clickNotice(v->CGTV_NOTICE, "33");
        v->cxButton1->click();
        QVERIFY(gNotice.at(2).bDel && gNotice.at(2).bRead);
        QCOMPARE(shown(v->CGTV_NOTICE, "CGTV_NOTICEColumn8"), (QStringList{"18", "17", "32", "31"}));
        QCOMPARE(v->CGTV_NOTICE->focusedRecord(), 0);
        QCOMPARE(v->CTE_TITLE->text(), QStringLiteral("배송료 인상")); // record 0: a pinned one
        QCOMPARE(v->func_DeleteTag(), -1);
        v->cxButton1->click(); // disabled: nothing
        QCOMPARE(v->CGTV_NOTICE->recordCount(), 4);
        v->hide();
        v->show();
        QCOMPARE(shown(v->CGTV_NOTICE, "CGTV_NOTICEColumn8"), (QStringList{"18", "17", "32", "31"}));
    }

    // Deleting the last row hides the viewer, and the ticker turns again.
    void deletingTheLastRowHides()
    {
        gNotice2.clear();
        gNotice = {notice("31", "플랫폼공지", "점검 안내", "20261205090000")};
        TFRM_ARTICLE *v = openAll();
        FRM_ORD->bArticle = true;
        QVERIFY(v->cxButton1->isEnabled());
        v->cxButton1->click();
        QVERIFY(!v->isVisible());
        QCOMPARE(v->CGTV_NOTICE->recordCount(), 0);
        QVERIFY(!FRM_ORD->bArticle);
        QVERIFY(gNotice.at(0).bDel);
    }

    // The viewer by number: every notice, that one in view and read.
    void viewOneOfAll()
    {
        TFRM_ARTICLE *v = openAll();
        v->proc_View_Notice2(QStringLiteral("31"));
        QCOMPARE(v->CGTV_NOTICE->recordCount(), 5);
        QCOMPARE(v->CTE_TITLE->text(), QStringLiteral("점검 안내"));
        QCOMPARE(v->func_DeleteTag(), 2);
        QVERIFY(gNotice.at(0).bRead);
    }

    // Closed by the window system, the viewer only hides: the ticker turns
    // again and its next click shows the viewer on the new line.
    void windowCloseKeepsTheTicker()
    {
        clickTicker(QStringLiteral("17"));
        TFRM_ARTICLE *first = FRM_ARTICLE;
        QVERIFY(first && FRM_ORD->bArticle);
        // What the window system's close button asks.
        QCloseEvent close;
        QApplication::sendEvent(first, &close);
        QVERIFY(!first->isVisible());
        QCOMPARE(FRM_ARTICLE, first);
        QVERIFY(!FRM_ORD->bArticle); // the strip's tick turns it again
        clickTicker(QStringLiteral("18"));
        QCOMPARE(FRM_ARTICLE, first);
        QVERIFY(first->isVisible());
        QCOMPARE(shown(first->CGTV_NOTICE, "CGTV_NOTICEColumn8"), QStringList{"18"});
        QVERIFY(FRM_ORD->bArticle);
    }
};

QORVORT_TEST(TestNoticeViewer)
#include "tst_noticeviewer.moc"
