// Deduction groups and program users against tools/devserver: a group with a
// rule is added, two riders are put into it and the rider list shows it; a
// user is checked, saved and listed afterwards.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PEOPLE_RULEU.h"
#include "staff/PEOPLE_USERU.h"
#include "staff/PPL_USERU.h"
#include "staff/PPL_WKGRPU.h"
#include "staff/PPL_WKGRP_RULEU.h"
#include "staff/PPL_WK_WKGRPU.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

using testing_support::messages;

namespace {

// Display texts of one column in shown order, so expected values carry their formatting, such as
// "500원" or a phone number with dashes. An index in the result is a shown row.
QStringList column(const GridView *grid, const char *name)
{
    QStringList values;
    for (int row = 0; row < grid->rowCountShown(); ++row)
        values << grid->gridModel()->displayText(grid->rowRecord(row), grid->columnIndex(name));
    return values;
}

} // namespace

// Runs the real request path against the sample server. Every test repeats the server check,
// because a plain return from init() does not by itself keep QTest from running the test function.
class TestPeopleDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoreLists());
    }
    void cleanup()
    {
        // The window is deleted before the connection it works on is freed.
        delete FRM_PEOPLE_NEW;
        proc_FreeTcpClient(gTcpClient);
        gUserInfo.HDBR_MASTER_YN = false;
    }

    void groupWithARuleForTwoRiders()
    {
        if (skippedWithoutServer())
            return;
        // The global is set as well, since cleanup() deletes the window through it.
        auto *screen = FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        TPeopleWkGrpSheet *sheet = screen->WkGrpSheet;
        sheet->btnPeopleWkGrpSearch->click();
        // The stopped sample group is listed here, but offered to no rider.
        QVERIFY(column(sheet->cxGridPeopleWkGrp, "PWG_GRP_STATUS").contains(QStringLiteral("정지")));

        sheet->btnPeopleWkGrpAdd->click();
        // The editor is reached through its global after the click that opens it; the click
        // returns while the editor is still open.
        FRM_PPL_WKGRP->edtWkGrpName->setText(QStringLiteral("야간구간"));
        FRM_PPL_WKGRP->btnUsrSave->click();
        // Read without another search: saving the editor has to refresh the group list itself.
        const QStringList names = column(sheet->cxGridPeopleWkGrp, "PWG_GRP_NM");
        const int added = int(names.indexOf(QStringLiteral("야간구간")));
        // indexOf() gives -1 when the group is missing, and the value is used as a row number
        // next.
        QVERIFY(added >= 0);

        sheet->cxGridPeopleWkGrp->setFocusedRow(added);
        // Loads the rules of the focused group, so the row is focused first. A new group starts
        // with none, which makes the single rule below the one added here.
        sheet->proc_WkGrpSelect();
        QCOMPARE(sheet->cxGridPeopleWkGrpRule->recordCount(), 0);
        sheet->btnPeopleWkGrpRuleAdd->click();
        FRM_PPL_WKGRP_RULE->edtCntPayE->setValue(20);
        FRM_PPL_WKGRP_RULE->edtCharge->setValue(500);
        FRM_PPL_WKGRP_RULE->btnWkGrpRuleSave->click();
        QCOMPARE(column(sheet->cxGridPeopleWkGrpRule, "PWG_RULE_CHARGE"), QStringList{"500원"});
        QCOMPARE(column(sheet->cxGridPeopleWkGrpRule, "PWG_RULE_E"), QStringList{"20"});

        // Both sample riders of the master store go into the new group.
        screen->CBT_SEARCH0->click();
        // Column1 is the mark column. Setting it to "Y" selects a rider for the group change, and
        // the popup must then hold both codes.
        GridModel *riders = screen->CTV_PEOPLE_VIEW->gridModel();
        QCOMPARE(riders->recordCount(), 2);
        for (int r = 0; r < riders->recordCount(); ++r)
            riders->setValue(r, "CTV_PEOPLE_VIEWColumn1", QStringLiteral("Y"));
        screen->cxButton7->click();
        TFRM_PPL_WK_WKGRP *popup = FRM_PPL_WK_WKGRP;
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->FSLWK_CODE_LIST.size(), 2);
        const int item = popup->cbWkGrpNo->findText(QStringLiteral("야간구간"));
        // Not merely found: the group must not be the first entry of the box either.
        QVERIFY(item > 0);
        // The stopped group is missing from the choice, although the group list above contains it.
        QVERIFY(popup->cbWkGrpNo->findText(QStringLiteral("지난달그룹")) < 0);
        // Choosing a group fills the popup's own rule grid, which is checked before saving.
        popup->cbWkGrpNo->setCurrentIndex(item);
        QCOMPARE(column(popup->cxGridPeopleWkGrpRule, "PWG_RULE_CHARGE"), QStringList{"500원"});
        popup->cxButton12->click();
        QCOMPARE(messages().texts().last(), QStringLiteral("정상적으로 처리되었습니다."));
        // The rider list shows the new group without another search click.
        QCOMPARE(column(screen->CTV_PEOPLE_VIEW, "CPV_WK_GRP_NAME"), QStringList({"야간구간", "야간구간"}));
        // The group counts its riders.
        sheet->btnPeopleWkGrpSearch->click();
        // The row is looked up again because the list was reloaded. Should the group be missing,
        // value(-1) returns an empty string and the comparison fails without an out-of-range
        // access.
        const int row = int(column(sheet->cxGridPeopleWkGrp, "PWG_GRP_NM").indexOf(QStringLiteral("야간구간")));
        QCOMPARE(column(sheet->cxGridPeopleWkGrp, "PWG_GRP_APPLY_CNT").value(row), QStringLiteral("2"));
        // Checked last so that it covers every request of the test.
        QVERIFY(!channel_testing::logHasTrouble());
    }

    // Follows a new user from the ID check through saving to the list. Saving is possible only
    // once the check has accepted the ID.
    void userCheckedSavedAndListed()
    {
        if (skippedWithoutServer())
            return;
        gUserInfo.HDBR_MASTER_YN = true; // the sample branch's master account
        auto *screen = FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        TPeopleUserSheet *sheet = screen->UserSheet;
        sheet->btnUserSearch->click();
        QVERIFY(column(sheet->cxGridUserManager, "UUM_UserName").contains(QStringLiteral("야간상담")));
        sheet->btnUserAdd->click();
        TFRM_PPL_USER *editor = FRM_PPL_USER;
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->cbUsrUsrType->description(), QStringLiteral("지사직원"));
        // A taken ID is refused by the check.
        editor->edtUsrUsrID->setText(QStringLiteral("night01"));
        editor->btnUsrIdCheck->click();
        // The refusal has to leave saving blocked; the next check, with a free ID, unlocks it.
        QVERIFY(!editor->btnUsrSave->isEnabled());
        editor->edtUsrUsrID->setText(QStringLiteral("dayshift"));
        editor->btnUsrIdCheck->click();
        QVERIFY(editor->btnUsrSave->isEnabled());
        editor->edtUsrUsrPW->setText(QStringLiteral("day12345"));
        editor->edtUsrUsrName->setText(QStringLiteral("주간상담"));
        editor->edtUsrUsrTel->setText(QStringLiteral("01033334444"));
        editor->btnUsrSave->click();
        QCOMPARE(messages().texts().last(), gLanText[42]);
        // Saving hides the editor, and the pointer taken earlier must still be valid at this
        // point.
        QVERIFY(!editor->isVisible());
        QVERIFY(column(sheet->cxGridUserManager, "UUM_UserName").contains(QStringLiteral("주간상담")));
        // The number was typed as digits only; the list shows it split 3-4-4.
        QVERIFY(column(sheet->cxGridUserManager, "UUM_UserTel").contains(QStringLiteral("010-3333-4444")));
        // The refused check is the only failure in the log.
        QVERIFY(channel_testing::dailyLog().contains("CS07_26_V01 is Fail -2:"));
        // The password typed above must not appear in the log. logHasTrouble() is not used in this
        // test, since the refused check is logged as a failure on purpose.
        QVERIFY(!channel_testing::dailyLog().contains("day12345"));
    }
};

QORVORT_TEST(TestPeopleDevServer)
#include "tst_people_devserver.moc"
