/*
 * Checks the two tables of interface texts that proc_SetLanguage() writes into the global gLanText
 * according to gsLanguage. tableFor() sets the code, refills the table and hands back a copy, so
 * that tables made one after another can be compared.
 */
#include <QTest>

#include "foundation/uLanSet.h"
#include "support/TestMain.h"

namespace {

// The copy is independent of gLanText, so a later refill does not change a table already returned.
QStringList tableFor(const QString &language)
{
    gsLanguage = language;
    proc_SetLanguage();
    return QStringList(std::begin(gLanText), std::end(gLanText));
}

} // namespace

class TestInterfaceTexts : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase()
    {
        // Leave the program's default for whatever runs next.
        tableFor(QStringLiteral("0001"));
    }

    // Only the exact code "0002" selects the second table. The short "2" and the padded " 0002"
    // fall back to Korean like an unknown code.
    void koreanForEveryOtherCode_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("0001") << QStringLiteral("0001");
        QTest::newRow("empty") << QString();
        QTest::newRow("other") << QStringLiteral("0003");
        QTest::newRow("short 2") << QStringLiteral("2");
        QTest::newRow("padded") << QStringLiteral(" 0002");
    }
    void koreanForEveryOtherCode()
    {
        QFETCH(QString, language);
        const QStringList korean = tableFor(QStringLiteral("0001"));
        // A second table left behind must be overwritten entirely.
        tableFor(QStringLiteral("0002"));
        QCOMPARE(tableFor(language), korean);
        QCOMPARE(korean.at(5), QStringLiteral("전체"));
        QCOMPARE(korean.at(47), QStringLiteral("배송가능한 배차원이 없습니다."));
    }

    void secondTableDiffersOnlyAtStateWords()
    {
        const QStringList korean = tableFor(QStringLiteral("0001"));
        const QStringList second = tableFor(QStringLiteral("0002"));
        QList<int> differ;
        for (int i = 0; i < kLanTextCount; ++i)
            if (korean.at(i) != second.at(i))
                differ << i;
        // The comparison is exact, so changing any other entry in one table alone fails here.
        QCOMPARE(differ, (QList<int>{5, 6, 7, 8, 9, 47}));
        QCOMPARE(second.at(5), QStringLiteral("全部"));
        QCOMPARE(second.at(9), QStringLiteral("余額不足"));
        QCOMPARE(second.at(47), QStringLiteral("배차가능한 배송원이 없습니다."));
        QCOMPARE(second.at(33), QStringLiteral("확인"));
    }

    void noEntryEmpty_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("korean") << QStringLiteral("0001");
        QTest::newRow("second") << QStringLiteral("0002");
    }
    void noEntryEmpty()
    {
        QFETCH(QString, language);
        const QStringList t = tableFor(language);
        // Positions are fixed: callers' indexes depend on the size and order.
        QCOMPARE(t.size(), 50);
        // An entry of blanks alone counts as empty.
        for (int i = 0; i < t.size(); ++i)
            QVERIFY2(!t.at(i).trimmed().isEmpty(), qPrintable(QString::number(i)));
        // The weekday row holds the seven weekday letters, Sunday first.
        QCOMPARE(t.at(17), t.mid(10, 7).join(QString()));
        QCOMPARE(t.mid(33, 3), (QStringList{QStringLiteral("확인"), QStringLiteral("예"), QStringLiteral("아니오")}));
    }
};

QORVORT_TEST(TestInterfaceTexts)
#include "tst_texts.moc"
