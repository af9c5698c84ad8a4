// A memo's length limit: what comes in beyond it is dropped from the end of
// what came in, wherever the cursor stands; the text that was there stays.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include "support/TestMain.h"
#include "widgets/TextLimit.h"

class TestTextLimit : public QObject
{
    Q_OBJECT
private slots:
    void cutsWhatCameIn_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        // Full: nothing goes in, wherever it is put.
        QTest::newRow("full, typed at the start") << "0123456789" << 0 << false << "0123456789" << 0;
        QTest::newRow("full, pasted at the start") << "0123456789" << 0 << true << "0123456789" << 0;
        QTest::newRow("full, typed in the middle") << "0123456789" << 5 << false << "0123456789" << 5;
        QTest::newRow("full, pasted in the middle") << "0123456789" << 5 << true << "0123456789" << 5;
        QTest::newRow("full, typed at the end") << "0123456789" << 10 << false << "0123456789" << 10;
        QTest::newRow("full, pasted at the end") << "0123456789" << 10 << true << "0123456789" << 10;
        // One place left: the first letter goes in, the rest is dropped.
        QTest::newRow("one left, typed at the start") << "012345678" << 0 << false << "A012345678" << 1;
        QTest::newRow("one left, pasted at the start") << "012345678" << 0 << true << "A012345678" << 1;
        QTest::newRow("one left, pasted in the middle") << "012345678" << 4 << true << "0123A45678" << 5;
        QTest::newRow("one left, pasted at the end") << "012345678" << 9 << true << "012345678A" << 10;
        // A character outside the basic plane is not split.
        QTest::newRow("one unit left, a wide character") << "012345678" << 3 << true << "012345678" << 3;
    }
    void cutsWhatCameIn()
    {
        QFETCH(QString, before);
        QFETCH(int, at);
        QFETCH(bool, pasted);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QPlainTextEdit edit;
        edit.setAccessibleName(QStringLiteral("본문"));
        proc_LimitPlainText(&edit, 10);
        edit.setPlainText(before);
        edit.show();
        edit.setFocus();
        QTextCursor c = edit.textCursor();
        c.setPosition(at);
        edit.setTextCursor(c);
        const bool wide = QByteArray(QTest::currentDataTag()).contains("wide");
        const QString in = wide ? QString::fromUcs4(U"\U0001F600x") : QStringLiteral("AB");
        if (pasted) {
            QApplication::clipboard()->setText(in);
            edit.paste();
        } else {
            QTest::keyClicks(&edit, in);
        }
        QCOMPARE(edit.toPlainText(), after);
        QCOMPARE(edit.textCursor().position(), cursor);
    }

    // A text set by the program keeps its start.
    void setTextKeepsItsStart()
    {
        QPlainTextEdit edit;
        edit.setAccessibleName(QStringLiteral("본문"));
        proc_LimitPlainText(&edit, 10);
        edit.setPlainText(QStringLiteral("0123456789AB"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("0123456789"));
        edit.setPlainText(QStringLiteral("012345678") + QString::fromUcs4(U"\U0001F600"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("012345678"));
    }
};

QORVORT_TEST(TestTextLimit)
#include "tst_textlimit.moc"
