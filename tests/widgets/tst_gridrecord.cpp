// A grid record keeps its texts in one buffer: every kind of value comes back
// as it was stored, equal writes change nothing, a record rewritten for
// hours (a live order) does not grow, a copy keeps its values when the grid
// changes the record, and a grid's record takes far less than a value per
// cell would.
#include <QDate>
#include <QTest>
#include <limits>

#include "support/TestMain.h"
#include "widgets/GridModel.h"
#include "widgets/GridRecord.h"

// Checks how a grid record stores mixed values, first on a bare GridRecord and then through a
// GridModel that holds such records. Qt Test runs each private slot as a test; a slot ending in
// _data fills the rows that the test of the same name fetches, one run per row. Each test builds
// its own record or model, so no state passes between them and their order does not matter.
class TestGridRecord : public QObject
{
    Q_OBJECT
private slots:
    void valuesComeBackAsStored_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("empty") << QVariant();
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        QTest::newRow("text") << QVariant(QStringLiteral("중구 세종대로 12"));
        // The text is 70001 characters long, more than a 16-bit length can count, and its last
        // character differs from the rest, so a cut tail would show.
        QTest::newRow("long text") << QVariant(QString(70000, QLatin1Char('x')) + QStringLiteral("끝"));
        QTest::newRow("int") << QVariant(7);
        QTest::newRow("long long") << QVariant(qint64(12345678901234));
        QTest::newRow("double") << QVariant(1.25);
        QTest::newRow("negative int") << QVariant(-7);
        QTest::newRow("smallest long long") << QVariant(std::numeric_limits<qint64>::min());
        // A double cannot hold this value exactly, so it comes back equal only if whole numbers
        // are kept as 64-bit integers.
        QTest::newRow("largest long long") << QVariant(std::numeric_limits<qint64>::max());
        QTest::newRow("negative double") << QVariant(-1234.5678);
        QTest::newRow("unsigned") << QVariant(5u);
        QTest::newRow("yes or no") << QVariant(true);
        QTest::newRow("date") << QVariant(QDate(2026, 12, 14));
    }
    // The value goes between two neighbours that are read back too, so a write that spills into
    // another column is noticed. Column 1 is never set.
    void valuesComeBackAsStored()
    {
        QFETCH(QVariant, value);
        GridRecord r(4);
        r.set(0, QStringLiteral("앞"));
        r.set(2, value);
        r.set(3, QStringLiteral("뒤"));
        for (const GridRecord &read : {r, GridRecord(r)}) {
            const QVariant back = read.value(2);
            QCOMPARE(back.typeId(), value.typeId());
            QCOMPARE(back, value);
            // A null and an empty QString compare equal, so the comparison above cannot tell them
            // apart; nullness needs its own check.
            if (value.typeId() == QMetaType::QString)
                QCOMPARE(back.toString().isNull(), value.toString().isNull());
            QCOMPARE(read.value(0).toString(), QStringLiteral("앞"));
            QCOMPARE(read.value(3).toString(), QStringLiteral("뒤"));
        }
        // Columns run from 0 to 3 here. An index past the end or below zero must give an invalid
        // QVariant.
        QVERIFY(!r.value(4).isValid());
        QVERIFY(!r.value(-1).isValid());
    }

    // Equal as the grid has always compared: the same type and value.
    void equalWritesChangeNothing_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<bool>("changes");
        QTest::newRow("same text") << QVariant(QStringLiteral("4001")) << QVariant(QStringLiteral("4001")) << false;
        QTest::newRow("other text") << QVariant(QStringLiteral("4001")) << QVariant(QStringLiteral("4002")) << true;
        QTest::newRow("null over empty text") << QVariant(QStringLiteral("")) << QVariant(QString()) << false;
        // A column holding nothing differs from one holding an empty text, so this write counts as
        // a change although both would show as blank.
        QTest::newRow("text over nothing") << QVariant() << QVariant(QStringLiteral("")) << true;
        QTest::newRow("nothing over nothing") << QVariant() << QVariant() << false;
        QTest::newRow("same number") << QVariant(qint64(5)) << QVariant(qint64(5)) << false;
        QTest::newRow("number of another type") << QVariant(qint64(5)) << QVariant(5) << true;
        QTest::newRow("number as text") << QVariant(qint64(5)) << QVariant(QStringLiteral("5")) << true;
        QTest::newRow("text as number") << QVariant(QStringLiteral("5")) << QVariant(qint64(5)) << true;
        QTest::newRow("same decimal") << QVariant(2.5) << QVariant(2.5) << false;
        QTest::newRow("other decimal") << QVariant(2.5) << QVariant(2.25) << true;
        QTest::newRow("other number") << QVariant(-3) << QVariant(3) << true;
        QTest::newRow("date over number") << QVariant(qint64(5)) << QVariant(QDate(2026, 12, 14)) << true;
        QTest::newRow("nothing over number") << QVariant(qint64(5)) << QVariant() << true;
    }
    void equalWritesChangeNothing()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, written);
        QFETCH(bool, changes);
        GridRecord r(1);
        r.set(0, stored);
        // set() reports whether the write changed the record; on false the stored value must stay
        // as it was.
        QCOMPARE(r.set(0, written), changes);
        // The type is compared separately because QVariant equality converts between number types:
        // qint64 5 equals int 5, yet writing one over the other is expected to change the record.
        QCOMPARE(r.value(0).typeId(), (changes ? written : stored).typeId());
        QCOMPARE(r.value(0), changes ? written : stored);
    }

    // A live order's cells rewritten every refresh for a day, one of them
    // now a number, now a text.
    void rewritesDoNotGrowTheRecord()
    {
        GridRecord r(30);
        // Columns 4, 9, 14, 19, 24 and 29 hold numbers, the other 24 hold texts. Column 1 turns
        // into a double every third round, so its text has to give way to a number and come back.
        const auto written = [](int c, int round) {
            if (c % 5 == 4)
                return QVariant(qint64(round + c));
            if (c == 1 && round % 3 == 0)
                return QVariant(round / 4.0);
            return QVariant(QStringLiteral("%1-%2").arg(c).arg(round));
        };
        for (int round = 0; round < 20000; ++round) {
            for (int c = 0; c < 30; ++c)
                r.set(c, written(c, round));
            // 19998 divides by 3, so column 1 holds the double 4999.5 in this round only; the last
            // round overwrites it with the text "1-19999".
            if (round == 19998)
                QCOMPARE(r.value(1), QVariant(19998 / 4.0));
        }
        for (int c = 0; c < 30; ++c)
            QCOMPARE(r.value(c), written(c, 19999));
        // The limit is 864 characters: four times 24 text columns of 9, one more than the longest
        // text, such as "28-19999". The last round's texts add up to 184, so the limit leaves
        // slack but fails if old texts pile up over 20000 rounds.
        QVERIFY2(r.textChars() < 4 * 24 * 9, qPrintable(QString::number(r.textChars())));
    }

    // An export takes the records and writes them on its own thread while
    // the board goes on writing into them.
    void aCopyKeepsItsValues()
    {
        GridModel m;
        m.addColumn(QStringLiteral("A"));
        m.addColumn(QStringLiteral("B"));
        const int r = m.appendRecord();
        m.setValue(r, 0, QStringLiteral("접수"));
        m.setValue(r, 1, qint64(3000));
        const GridRecord copy = m.record(r);
        m.setValue(r, 0, QStringLiteral("완료"));
        m.setValue(r, 1, qint64(4000));
        // Adding a column after the copy was taken must leave the copy at two columns, while the
        // model's record reads as nothing in the new one.
        m.addColumn(QStringLiteral("C"));
        QCOMPARE(copy.value(0).toString(), QStringLiteral("접수"));
        QCOMPARE(copy.value(1), QVariant(qint64(3000)));
        QCOMPARE(copy.size(), 2);
        QCOMPARE(m.value(r, 0).toString(), QStringLiteral("완료"));
        QVERIFY(!m.value(r, 2).isValid());
        QCOMPARE(m.recordValues(r), QList<QVariant>({QStringLiteral("완료"), qint64(4000), QVariant()}));
    }

    // Sorting compares the texts in place, as the texts themselves compare.
    void shownTextsCompareAsTexts()
    {
        GridModel m;
        m.addColumn(QStringLiteral("A"));
        const QStringList texts = {QStringLiteral("b"), QString(), QStringLiteral("B"), QStringLiteral("가"),
                                   QStringLiteral("ab"), QStringLiteral("")};
        // Records are appended in list order, so a record's index is also its text's index in the
        // loops below.
        for (const QString &t : texts)
            m.setValue(m.appendRecord(), 0, t);
        // Every ordered pair is tried, a text against itself included. Only the sign of a
        // comparison has meaning, so both results are clamped to -1, 0 or 1 before they are
        // matched. The null and the empty text must compare as equal.
        for (int a = 0; a < texts.size(); ++a)
            for (int b = 0; b < texts.size(); ++b)
                QCOMPARE(qBound(-1, m.compareShown(a, b, 0), 1), qBound(-1, texts.at(a).compare(texts.at(b)), 1));
    }
};

QORVORT_TEST(TestGridRecord)
#include "tst_gridrecord.moc"
