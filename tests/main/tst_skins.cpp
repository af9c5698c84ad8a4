/*
 * Tests the process-wide table of skins, which maps a name to a style sheet, and how a skin is
 * applied to a widget. Since the tests share that table, it is emptied before each one and again
 * after the last, so a test registers what it needs itself.
 */
#include <QPushButton>
#include <QTest>

#include "main/Skins.h"
#include "support/TestMain.h"

class TestSkins : public QObject
{
    Q_OBJECT
private slots:
    void init() { proc_UnregisterSkins(); }
    void cleanupTestCase() { proc_UnregisterSkins(); }

    void registeredInOrderOnce()
    {
        proc_RegisterSkins();
        // The second call must add nothing: the list below has nine names, not eighteen.
        proc_RegisterSkins();
        QCOMPARE(func_SkinNames(),
                 (QStringList{"NEP_ACP_BTN3", "NEP_GRID", "NEP_SKIN_01", "NEP_COMMON", "NEP_ACP_BTN1",
                              "NEP_ACP_BTN2", "iMaginary", "NEP_BTN", "NEP_TOP_VORT"}));
        for (const QString &name : func_SkinNames())
            QVERIFY2(!func_SkinStyleSheet(name).isEmpty(), qPrintable(name));
        // Forms name a skin nobody registers: it stays unknown.
        QVERIFY(!func_SkinRegistered(QStringLiteral("NEP_TOP")));
    }

    void secondUnderSameNameKeepsFirst()
    {
        QVERIFY(func_RegisterSkin(QStringLiteral("iMaginary"), QStringLiteral("IMAGINARY")));
        const QString first = func_SkinStyleSheet(QStringLiteral("iMaginary"));
        // Differs from the registered name only in case, so it counts as a duplicate: the call
        // returns false and the first sheet stays.
        QVERIFY(!func_RegisterSkin(QStringLiteral("IMAGINARY"), QStringLiteral("NEP_BTN")));
        QCOMPARE(func_SkinStyleSheet(QStringLiteral("imaginary")), first);
        QVERIFY(!func_RegisterSkin(QStringLiteral("NoData"), QStringLiteral("NoSuchResource")));
        QVERIFY(!func_SkinRegistered(QStringLiteral("NoData")));
    }

    void applyByName()
    {
        proc_RegisterSkins();
        QPushButton b;
        QVERIFY(proc_ApplySkin(&b, QStringLiteral("NEP_GRID")));
        QCOMPARE(b.styleSheet(), func_SkinStyleSheet(QStringLiteral("NEP_GRID")));
        // A sheet set by hand shows that an unknown skin leaves the widget's style untouched.
        b.setStyleSheet(QStringLiteral("color: red;"));
        QVERIFY(!proc_ApplySkin(&b, QStringLiteral("GlassOceans")));
        QCOMPARE(b.styleSheet(), QStringLiteral("color: red;"));
        proc_UnregisterSkins();
        QVERIFY(func_SkinNames().isEmpty());
    }
};

QORVORT_TEST(TestSkins)
#include "tst_skins.moc"
