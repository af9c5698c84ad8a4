#include "staff/PEOPLE_NEWU.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_fillers.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "main/MainHosting.h"
#include "widgets/AccessName.h"
#include "widgets/FileDialogs.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/XlsxExport.h"

TFRM_PEOPLE_NEW *FRM_PEOPLE_NEW = nullptr;

namespace {

const QString kI = QStringLiteral("I");
const QString kPeopleReq = QStringLiteral("CS07_01_V02");
const QString kCashFormat = QStringLiteral(",0;-,0");

} // namespace

QList<QPair<QString, QString>> func_PeopleStatusItems()
{
    return {{"-1", "전체"}, {"1", "정상"}, {"0", "삭제"}, {"2", "정지"}, {"3", "퇴직"}, {"9", "캐쉬부족"}};
}

QString func_PeopleWorkTime(const QString &Hours)
{
    return Hours.mid(0, 2) + QLatin1Char(':') + Hours.mid(2, 2) + QStringLiteral(" ~ ") + Hours.mid(4, 2)
           + QLatin1Char(':') + Hours.mid(6, 2);
}

QString func_PeopleJoinDate(const QString &Date)
{
    const QString d = Date.trimmed();
    if (d.isEmpty())
        return d;
    return d.mid(0, 4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2);
}

QString func_PeoplePaper(const QString &Count)
{
    bool ok = false;
    const int n = Count.trimmed().toInt(&ok);
    return ok && n >= 1 ? QStringLiteral("등록") : QStringLiteral("미등록");
}

QString func_BranchMasterStore(const QString &BranchCode)
{
    for (const auto &st : gStList)
        if (st.BR_MASTER_YN == QLatin1String("Y") && st.BR_CODE == BranchCode)
            return st.ST_CODE;
    return QString();
}

TFRM_PEOPLE_NEW::TFRM_PEOPLE_NEW(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_PEOPLE_NEW"), QStringLiteral("직원"), parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CPC_PEOPLE = new QTabWidget(this);
    layout->addWidget(CPC_PEOPLE);

    CTS_PEOPLE0 = new QWidget;
    CPC_PEOPLE->addTab(CTS_PEOPLE0, QStringLiteral("배송원 관리"));
    auto *page = new QVBoxLayout(CTS_PEOPLE0);
    auto *bar = new QHBoxLayout;
    page->addLayout(bar);
    auto labelled = [&](const QString &caption, QWidget *w) {
        auto *label = new QLabel(caption, CTS_PEOPLE0);
        bar->addWidget(label);
        bar->addWidget(w);
        proc_SetCaptionLabel(label, w);
    };
    cbPeopleAdminDvryBR = new ImageCombo(CTS_PEOPLE0);
    labelled(QStringLiteral("총판"), cbPeopleAdminDvryBR);
    CTE_SEARCH_NAME = new QLineEdit(CTS_PEOPLE0);
    labelled(QStringLiteral("배송원명"), CTE_SEARCH_NAME);
    CTE_SEARCH_PHONE = new QLineEdit(CTS_PEOPLE0);
    labelled(QStringLiteral("인증번호"), CTE_SEARCH_PHONE);
    CTE_SEARCH_ENO = new QLineEdit(CTS_PEOPLE0);
    labelled(QStringLiteral("사번"), CTE_SEARCH_ENO);
    CCB_STATUS0 = new ImageCombo(CTS_PEOPLE0);
    labelled(QStringLiteral("상태"), CCB_STATUS0);
    CBT_SEARCH0 = new QPushButton(QStringLiteral("검색"), CTS_PEOPLE0);
    CBT_EXCEL0 = new QPushButton(QStringLiteral("엑셀다운"), CTS_PEOPLE0);
    bar->addWidget(CBT_SEARCH0);
    bar->addWidget(CBT_EXCEL0);
    bar->addStretch();
    // Attendance states, kept for their names (the column shows them).
    CCB_WA = new ImageCombo(CTS_PEOPLE0);
    CCB_WA->setVisible(false);
    proc_SetAccessName(CCB_WA, QStringLiteral("출퇴근"));

    CTV_PEOPLE_VIEW = new GridView(CTS_PEOPLE0);
    proc_SetAccessName(CTV_PEOPLE_VIEW, QStringLiteral("배송원 목록"));
    page->addWidget(CTV_PEOPLE_VIEW);
    CTV_PEOPLE_VIEW->setDataRowHeight(30);
    CTV_PEOPLE_VIEW->setHeaderHeight(30);
    GridModel *m = CTV_PEOPLE_VIEW->gridModel();
    m->setColumnCheck(CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn1"), true);
    m->setColumnEditable(m->columnIndex("CTV_PEOPLE_VIEWColumn1"), true);
    m->setColumnItems(CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn17", "구분"), {{"W", "배송원"}, {"E", "종업원"}});
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn2", "가맹점코드");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn3", "가맹점명");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn4", "사번");
    CTV_PEOPLE_VIEW->addColumn("CPV_WK_CODE", "코드");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn6", "아이디");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn7", "이름");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn8", "인증전화번호");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn9", "평점");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn10", "상태");
    m->setColumnFormat(CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn11", "캐쉬"), kCashFormat);
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn12", "출퇴근");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn13", "근무시간");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn14", "입사일");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn15", "사진");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn16", "계약서");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn18", "부모동의서");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn19", "인증번호2");
    CTV_PEOPLE_VIEW->addColumn("CPV_WK_GRP_NAME", "차감그룹명");
    CTV_PEOPLE_VIEW->setColumnVisible("CTV_PEOPLE_VIEWColumn2", false);
    CTV_PEOPLE_VIEW->setColumnVisible("CTV_PEOPLE_VIEWColumn9", false);
    CTV_PEOPLE_VIEW->setColumnVisible("CTV_PEOPLE_VIEWColumn19", false);

    // The grid's footer: the cash of the shown riders.
    auto *footer = new QHBoxLayout;
    page->addLayout(footer);
    auto *footerLabel = new QLabel(QStringLiteral("캐쉬 합계"), CTS_PEOPLE0);
    m_cashFooter = new QLineEdit(CTS_PEOPLE0);
    m_cashFooter->setReadOnly(true);
    m_cashFooter->setAlignment(Qt::AlignRight);
    footer->addStretch();
    footer->addWidget(footerLabel);
    footer->addWidget(m_cashFooter);
    proc_SetCaptionLabel(footerLabel, m_cashFooter);

    connect(CBT_SEARCH0, &QPushButton::clicked, this, [this] { CBT_SEARCH0Click(); });
    connect(CBT_EXCEL0, &QPushButton::clicked, this, [this] { CBT_EXCEL0Click(); });
    connect(cbPeopleAdminDvryBR, &ImageCombo::valueChanged, this, [this] { cbPeopleAdminDvryBRPropertiesChange(); });
    connect(CCB_STATUS0, QOverload<int>::of(&QComboBox::activated), this, [this] { proc_People_Filter(); });
    for (QLineEdit *edit : {CTE_SEARCH_NAME, CTE_SEARCH_PHONE, CTE_SEARCH_ENO})
        edit->installEventFilter(this);

    FormCreate();
    CBT_EXCEL0->setEnabled(gUserInfo.HDBR_MASTER_YN);
    cbPeopleAdminDvryBR->Tag = 1;
    proc_People_Init();
    cbPeopleAdminDvryBR->Tag = 0;
}

TFRM_PEOPLE_NEW::~TFRM_PEOPLE_NEW()
{
    if (FRM_PEOPLE_NEW == this)
        FRM_PEOPLE_NEW = nullptr;
}

bool TFRM_PEOPLE_NEW::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            proc_People_Filter();
    }
    return BoardScreen::eventFilter(watched, event);
}

void TFRM_PEOPLE_NEW::proc_People_Init()
{
    FPPL_ADMIN_SELECT_BR_CODE.clear();
    FPPL_ADMIN_SELECT_ST_CODE.clear();
    const bool riders = gUserInfo.DVRY_MNG_YN == QLatin1String("Y") || gUserInfo.BR_DVRY_YN == QLatin1String("Y");
    CPC_PEOPLE->setTabVisible(CPC_PEOPLE->indexOf(CTS_PEOPLE0), riders);

    CCB_WA->clearItems();
    for (const auto &code : gComCodeList)
        if (code.SY_CODE == QLatin1String("WA"))
            CCB_WA->addItem(code.DT_CODE, code.DT_NAME);
    CCB_STATUS0->setItems(func_PeopleStatusItems());
    CCB_STATUS0->setCurrentIndex(0);
    GridModel *m = CTV_PEOPLE_VIEW->gridModel();
    m->setColumnItems(m->columnIndex("CTV_PEOPLE_VIEWColumn12"), CCB_WA->items());
    m->setColumnItems(m->columnIndex("CTV_PEOPLE_VIEWColumn10"), CCB_STATUS0->items());

    proc_SetBranchCombo(cbPeopleAdminDvryBR, QString(), false);
    // The combo's Tag is 1 here: a first selection loads nothing, but the
    // branch and its master store are taken.
    cbPeopleAdminDvryBRPropertiesChange();
}

void TFRM_PEOPLE_NEW::cbPeopleAdminDvryBRPropertiesChange()
{
    FPPL_ADMIN_SELECT_BR_CODE = cbPeopleAdminDvryBR->value();
    FPPL_ADMIN_SELECT_ST_CODE = func_BranchMasterStore(FPPL_ADMIN_SELECT_BR_CODE);
    if (cbPeopleAdminDvryBR->Tag != 1)
        proc_Load_People();
}

void TFRM_PEOPLE_NEW::proc_AddPeopleRow(const QStringList &f)
{
    GridModel *m = CTV_PEOPLE_VIEW->gridModel();
    const auto at = [&f](int i) { return f.value(i); };
    const int r = m->appendRecord();
    m->setValue(r, "CTV_PEOPLE_VIEWColumn1", QStringLiteral("N"));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn17", at(0));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn2", at(1));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn3", at(2));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn4", at(3));
    m->setValue(r, "CPV_WK_CODE", at(4));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn6", at(5));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn7", at(6));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn8", func_PhoneMask(at(7), 0));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn10", at(9));
    // Amounts past 32 bits stay exact.
    m->setValue(r, "CTV_PEOPLE_VIEWColumn11", QVariant::fromValue<qint64>(func_MoneyOr0(at(10))));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn12", at(11));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn13", func_PeopleWorkTime(at(12)));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn14", func_PeopleJoinDate(at(13)));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn15", at(14).isEmpty() ? QStringLiteral("미등록") : QStringLiteral("등록"));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn16", func_PeoplePaper(at(15)));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn18", func_PeoplePaper(at(16)));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn19", at(7));
    m->setValue(r, "CPV_WK_GRP_NAME", at(17));
}

void TFRM_PEOPLE_NEW::proc_Load_People()
{
    const QString val = func_JoinVal({FPPL_ADMIN_SELECT_ST_CODE, QStringLiteral("M")});
    const QStringList pages =
        func_SendRecvPages(gTcpClient, kPeopleReq, QStringLiteral("ADM3"), val, QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(kPeopleReq + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(gLanText[43], kI);
        return;
    }
    CBT_SEARCH0->setEnabled(false);
    GridModel *m = CTV_PEOPLE_VIEW->gridModel();
    m->beginUpdate();
    func_ReadListPages(
        kPeopleReq, pages, [m] { m->clearRecords(); },
        [this](const TServerReply &reply) {
            for (const auto &row : reply.rows()) {
                const QStringList f = func_RowFields(row);
                if (f.value(0) == QLatin1String("W") && f.value(1) == FPPL_ADMIN_SELECT_ST_CODE)
                    proc_AddPeopleRow(f);
            }
        });
    m->endUpdate();
    CBT_SEARCH0->setEnabled(true);
    proc_People_Filter();
    proc_UpdateFooter();
}

void TFRM_PEOPLE_NEW::proc_People_Filter()
{
    if (CTV_PEOPLE_VIEW->recordCount() == 0)
        return;
    GridCriteriaList root;
    const auto like = [&root, this](const char *column, const QLineEdit *edit) {
        const QString word = edit->text().trimmed();
        if (!word.isEmpty())
            root.add(CTV_PEOPLE_VIEW->columnIndex(column), GridCriterion::Op::Like,
                     QLatin1Char('%') + word + QLatin1Char('%'));
    };
    if (CCB_STATUS0->currentIndex() > 0)
        root.add(CTV_PEOPLE_VIEW->columnIndex("CTV_PEOPLE_VIEWColumn10"), GridCriterion::Op::Equals,
                 CCB_STATUS0->description());
    like("CTV_PEOPLE_VIEWColumn7", CTE_SEARCH_NAME);
    like("CTV_PEOPLE_VIEWColumn19", CTE_SEARCH_PHONE);
    like("CTV_PEOPLE_VIEWColumn4", CTE_SEARCH_ENO);
    CTV_PEOPLE_VIEW->setCriteria(root);
    proc_UpdateFooter();
}

qint64 TFRM_PEOPLE_NEW::func_CashSum() const
{
    const GridModel *m = CTV_PEOPLE_VIEW->gridModel();
    const int column = m->columnIndex("CTV_PEOPLE_VIEWColumn11");
    qint64 sum = 0;
    for (int row = 0; row < CTV_PEOPLE_VIEW->rowCountShown(); ++row)
        sum += m->value(CTV_PEOPLE_VIEW->rowRecord(row), column).toLongLong();
    return sum;
}

QString TFRM_PEOPLE_NEW::func_CashFooter() const
{
    return m_cashFooter->text();
}

void TFRM_PEOPLE_NEW::proc_UpdateFooter()
{
    m_cashFooter->setText(func_FormatMoney(func_CashSum(), QStringLiteral(",0")));
}

void TFRM_PEOPLE_NEW::CBT_EXCEL0Click()
{
    const QString path = func_SD_FILE(QStringLiteral("배송원관리.xlsx"));
    if (path.isEmpty())
        return;
    if (func_ExportGridXlsx(CTV_PEOPLE_VIEW, path) && QFileInfo::exists(path))
        func_OpenUrl(path);
}
