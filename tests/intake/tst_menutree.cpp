// The modify window's cancel reasons in the accessibility tree, read over the
// real AT-SPI bus as a screen reader reviews the open menu.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "intake/ACCEPTU.h"
#include "main/MainLoads.h"
#include "support/AccessibilityBus.h"
#include "support/RealInput.h"
#include "support/TestMain.h"
#include "widgets/ImageCombo.h"

class TestCancelMenuOnAccessibilityBus : public testing_support::AccessibilityBusTest
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        gCodeCombos().CCB_O4->setItems({});
        proc_BuildCancelMenus();
    }

    // Space on "취소" of a waiting order opens the reasons, as the main window fills them.
    void cancelReasons()
    {
        TFRM_ACCEPT w;
        w.GI_GUBUN = 1;
        proc_RegisterCancelMenu(TCancelMenu::ModifyPopup, w.PPM_CANCEL,
                                [&w](QAction *item) { w.proc_ppm_Click(item); });
        gCodeCombos().CCB_O4->setItems({{QStringLiteral("07"), QStringLiteral("고객취소")},
                                        {QStringLiteral("AB"), QStringLiteral("기타")}});
        proc_BuildCancelMenus();
        w.GS_ST_CD = QStringLiteral("1001");
        w.proc_Show_Status_Group(w.CGB_ST1001);
        testing_support::showOnDisplay(&w);
        w.CBT_14002->setFocus();
        QTRY_VERIFY(w.CBT_14002->hasFocus());
        testing_support::pressKeys(QStringLiteral("space"));
        testing_support::checkOpenMenuOnBus(*m_bus, w.PPM_CANCEL);
    }
};

QORVORT_DISPLAY_TEST(TestCancelMenuOnAccessibilityBus)
#include "tst_menutree.moc"
