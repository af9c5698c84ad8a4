// Qt's own texts and the dates in Korean, whatever the machine's language:
// the edit menu of the text fields, the save dialog, the weekdays.
#include <QAction>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "support/TestMain.h"
#include "widgets/DateEdit.h"
#include "widgets/KoreanTexts.h"

namespace {

QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text().section(u'\t', 0, 0); // without its shortcut
    return texts;
}

const QStringList kEditMenu = {"실행 취소(&U)", "다시 실행(&R)", "잘라내기(&T)", "복사(&C)",
                               "붙여넣기(&P)",  "삭제",          "모두 선택"};

} // namespace

class TestKoreanTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(useKoreanTexts()); }

    // The machine's language as the test was given it (a child run below):
    // proof that the Korean weekdays below did not come from the machine.
    void machineLanguageAsGiven()
    {
        const QString monday = qEnvironmentVariable("QORVORT_TEST_SYSTEM_MONDAY");
        if (monday.isEmpty())
            QSKIP("not here: runs only as whateverTheMachineLanguage's child, with a machine language");
        QCOMPARE(QLocale::system().toString(QDate(2026, 12, 7), u"ddd"), monday);
    }

    // A right click in a text field or a memo: Qt's own menu, in Korean.
    void editMenus()
    {
        QLineEdit line(QStringLiteral("전화번호"));
        std::unique_ptr<QMenu> lineMenu(line.createStandardContextMenu());
        QCOMPARE(menuTexts(lineMenu.get()), kEditMenu);
        QPlainTextEdit memo(QStringLiteral("메모"));
        std::unique_ptr<QMenu> memoMenu(memo.createStandardContextMenu());
        QCOMPARE(menuTexts(memoMenu.get()), kEditMenu);
    }

    // The export's save dialog as the program opens it (Qt's own dialog, no
    // caption of ours).
    void saveDialog()
    {
        QFileDialog dialog(nullptr, QString(), QString(), QStringLiteral("xlsx (*.xlsx)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("다른 이름으로 저장"));
        const auto *buttons = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QStringList captions;
        for (const QAbstractButton *b : buttons->buttons())
            captions << b->text();
        captions.sort();
        QCOMPARE(captions, (QStringList{"저장(&S)", "취소"}));
        QDialogButtonBox standard(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                                  QDialogButtonBox::No);
        QCOMPARE(standard.button(QDialogButtonBox::Ok)->text(), QStringLiteral("확인"));
        QCOMPARE(standard.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("취소"));
        QCOMPARE(standard.button(QDialogButtonBox::Yes)->text(), QStringLiteral("예(&Y)"));
    }

    // Every weekday of the date edits ("yyyy-MM-dd[ddd]") and the locale the
    // program formats dates in.
    void weekdays_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        const QStringList days = {"월", "화", "수", "목", "금", "토", "일"};
        for (int d = 0; d < 7; ++d) {
            const QDate date(2026, 12, 7 + d); // a Monday first
            QTest::newRow(qPrintable(days.at(d))) << date << date.toString(u"yyyy-MM-dd") + u'[' + days.at(d) + u']';
        }
    }
    void weekdays()
    {
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        DateEdit edit;
        edit.setDate(date);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(QLocale().toString(date, u"yyyy-MM-dd[ddd]"), shown);
        QCOMPARE(edit.calendarWidget()->locale().language(), QLocale::Korean);
    }

    // The same tests in a process of their own under the machine languages
    // an office may have set: the texts stay Korean.
    void whateverTheMachineLanguage_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("systemMonday");
        QTest::newRow("LANG English") << QStringList{"LANG=en_US.UTF-8"} << "Mon";
        QTest::newRow("LC_ALL C") << QStringList{"LANG=ko_KR.UTF-8", "LC_ALL=C"} << "Mon";
        QTest::newRow("LC_ALL German over LANG") << QStringList{"LANG=en_GB.UTF-8", "LC_ALL=de_DE.UTF-8"} << "Mo.";
        QTest::newRow("LC_TIME English") << QStringList{"LC_TIME=en_US.UTF-8"} << "Mon";
    }
    void whateverTheMachineLanguage()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, systemMonday);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &name : env.keys())
            if (name == u"LANG" || name == u"LANGUAGE" || name.startsWith(u"LC_"))
                env.remove(name);
        for (const QString &setting : environment)
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        env.insert(QStringLiteral("QORVORT_TEST_SYSTEM_MONDAY"), systemMonday);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"-class", "TestKoreanTexts", "machineLanguageAsGiven", "editMenus", "saveDialog", "weekdays"});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray out = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
        // All of them ran: none was skipped.
        QVERIFY2(out.contains(" passed, 0 failed, 0 skipped"), out.constData());
    }
};

QORVORT_TEST(TestKoreanTexts)
#include "tst_koreantexts.moc"
