/*
 * Lists one rider's deliveries in a period, with totals in the grid's footer and an Excel export.
 * proc_Open puts the rider's code, the name and both dates into the window's own controls, and
 * proc_Load and the export read them back from there, so the controls are the only state of a
 * query. The search button runs proc_Load again with the dates as they then stand. Reply columns
 * and grid columns are numbered differently, and proc_Load maps one to the other.
 */
#include "staff/PPL_DETAIL_GRADEU.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/Money.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"
#include "staff/PEOPLE_NEWU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"

TFRM_PPL_DETAIL_GRADE *FRM_PPL_DETAIL_GRADE = nullptr;

namespace {

const QString kDetailReq = QStringLiteral("CS07_05_V01");

} // namespace

TFRM_PPL_DETAIL_GRADE::TFRM_PPL_DETAIL_GRADE()
    : PopupForm(QStringLiteral("FRM_PPL_DETAIL_GRADE"), QStringLiteral("배송원 상세실적"),
                QStringLiteral("배송원 상세실적"), 1100)
{
    auto *bar = new QHBoxLayout;
    body()->addLayout(bar);
    auto *period = new QLabel(QStringLiteral("기간"), this);
    CDE_DGRADE_SD = new DateEdit(this);
    CDE_DGRADE_ED = new DateEdit(this);
    proc_SetCaptionLabel(period, CDE_DGRADE_SD);
    proc_SetAccessName(CDE_DGRADE_ED, QStringLiteral("기간 끝"));
    auto *nameCaption = new QLabel(QStringLiteral("배송원명"), this);
    CLB_WK_NAME = new QLabel(this);
    // Hidden: it only carries the rider's code from proc_Open to proc_Load.
    CTE_WK_SABUN = new QLineEdit(this);
    CTE_WK_SABUN->setVisible(false);
    proc_SetAccessName(CTE_WK_SABUN, QStringLiteral("배송원코드"));
    CBT_DGRADE = new QPushButton(QStringLiteral("검색"), this);
    cxButton1 = new QPushButton(QStringLiteral("엑셀다운"), this);
    CBT_GRADE_CLOSE = new QPushButton(QStringLiteral("닫기"), this);
    proc_EscapeClicks(this, CBT_GRADE_CLOSE);
    for (QWidget *w : std::initializer_list<QWidget *>{period, CDE_DGRADE_SD, new QLabel(QStringLiteral("~"), this),
                                                       CDE_DGRADE_ED, nameCaption, CLB_WK_NAME})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(CBT_DGRADE);
    bar->addWidget(cxButton1);
    bar->addWidget(CBT_GRADE_CLOSE);
    // Dates are picked from the calendar only.
    for (DateEdit *edit : {CDE_DGRADE_SD, CDE_DGRADE_ED})
        edit->setTypingDiscarded(true);

    CGTV_DETAIL_GRADE_VIEW = new GridView(this);
    proc_SetAccessName(CGTV_DETAIL_GRADE_VIEW, QStringLiteral("배송원 상세실적 목록"));
    CGTV_DETAIL_GRADE_VIEW->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridModel *m = CGTV_DETAIL_GRADE_VIEW->gridModel();
    const QStringList captions = {"순번",     "주문일시",   "일련번호",      "배차구분",   "발주가맹점명",
                                  "세금계산서발행", "배송료", "배송 수수료", "배달거리", "고객평점",
                                  "고객명",   "고객 전화번호", "가맹점평점", "가맹점명", "가맹점코드"};
    for (int c = 0; c < captions.size(); ++c) {
        CGTV_DETAIL_GRADE_VIEW->addColumn(QStringLiteral("CGTV_DETAIL_GRADE_VIEWColumn") + QString::number(c + 1),
                                          captions.at(c));
        // Columns 4 and 13 (store names) and 6 to 8 (amounts and distance) keep the model's
        // default alignment; the rest are centred.
        if (c != 4 && c != 13 && c != 6 && c != 7 && c != 8)
            m->setColumnAlignment(c, Qt::AlignCenter);
    }
    m->setColumnFormat(6, QStringLiteral(",0"));
    m->setColumnFormat(7, QStringLiteral(",0"));
    // A Curr4 column holds whole numbers scaled by kCurr4Scale, so proc_Load must store scaled
    // values in columns 6, 7 and 8.
    m->setColumnCurr4(6, true);
    m->setColumnCurr4(7, true);
    m->setColumnFormat(8, QStringLiteral(",0.000Km"));
    m->setColumnCurr4(8, true);
    // proc_Load still fills in the store code; it is only not shown.
    CGTV_DETAIL_GRADE_VIEW->setColumnVisible(m->columnName(14), false);
    CGTV_DETAIL_GRADE_VIEW->setColumnFooterSum(m->columnName(6), QStringLiteral(",0"));
    CGTV_DETAIL_GRADE_VIEW->setColumnFooterSum(m->columnName(7), QStringLiteral(",0"));
    CGTV_DETAIL_GRADE_VIEW->setColumnFooterSum(m->columnName(8), QStringLiteral(",0.0Km"));
    body()->addWidget(CGTV_DETAIL_GRADE_VIEW, 1);
    resize(1100, 600);

    connect(CBT_DGRADE, &QPushButton::clicked, this, [this] { CBT_DGRADEClick(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(CBT_GRADE_CLOSE, &QPushButton::clicked, this, [this] { CBT_GRADE_CLOSEClick(); });
}

void TFRM_PPL_DETAIL_GRADE::proc_Open(const QString &Code, const QString &Name, const QDate &From, const QDate &To)
{
    CTE_WK_SABUN->setText(Code);
    CLB_WK_NAME->setText(Name);
    CDE_DGRADE_SD->setDate(From);
    CDE_DGRADE_ED->setDate(To);
    proc_Show();
    proc_Load();
}

void TFRM_PPL_DETAIL_GRADE::proc_Load()
{
    const TReplyPages pages = func_LoadListPages(
        kDetailReq, func_JoinVal({CTE_WK_SABUN->text(), CDE_DGRADE_SD->dateText(), CDE_DGRADE_ED->dateText()}));
    // No pages leave the earlier rows in place, and the button is not yet held off, so nothing
    // needs to be undone.
    if (pages.isEmpty())
        return;
    holdControlOff(CBT_DGRADE);
    GridModel *m = CGTV_DETAIL_GRADE_VIEW->gridModel();
    m->beginUpdate();
    // The first callback empties the grid and the second appends the rows of one reply, so several
    // pages end up in one list under a single beginUpdate and endUpdate.
    func_ReadListPages(kDetailReq, pages, [m] { m->clearRecords(); }, [m](const TServerReply &reply) {
        for (const auto &row : reply.rows()) {
            const auto c = [&row](int n) { return func_RowCol(row, n); };
            const int r = m->appendRecord();
            qint64 serial = 0;
            qint64 fee = 0;
            qint64 commission = 0;
            func_TryMoney(c(2), serial);
            func_TryCurr4Rounded(c(4), fee);
            func_TryCurr4Rounded(c(5), commission);
            // Metres of 0 or less are stored as 0. A reply of 1234 shows as 1.234Km in its row,
            // while the footer's sum keeps one decimal.
            const qint64 metres = func_MoneyOr0(c(6));
            // appendRecord gives the row's index from 0, so the running number goes on from page
            // to page: the 51st row gets 51 whichever page brought it.
            m->setValue(r, 0, QVariant::fromValue<qint64>(r + 1));
            m->setValue(r, 1, c(1));
            m->setValue(r, 2, QVariant::fromValue<qint64>(serial));
            m->setValue(r, 3, c(3));
            // From here the two numberings part: grid columns 4 and 5 take reply columns 13 and
            // 14, 6 and 7 take 4 and 5, and 9 to 14 take 7 to 12.
            m->setValue(r, 4, c(13));
            m->setValue(r, 5, c(14));
            m->setValue(r, 6, QVariant::fromValue<qint64>(fee));
            m->setValue(r, 7, QVariant::fromValue<qint64>(commission));
            // Whole metres over 1000: kilometres with three decimals, exactly.
            m->setValue(r, 8, QVariant::fromValue<qint64>(metres > 0 ? metres * (kCurr4Scale / 1000) : 0));
            m->setValue(r, 9, c(7));
            m->setValue(r, 10, c(8));
            m->setValue(r, 11, func_PhoneMask(c(9), 0));
            m->setValue(r, 12, c(10));
            m->setValue(r, 13, c(11));
            m->setValue(r, 14, c(12));
        }
    });
    m->endUpdate();
    releaseControlOff(CBT_DGRADE);
}

void TFRM_PPL_DETAIL_GRADE::cxButton1Click()
{
    // The file name is built from the controls, not from the loaded rows, so it follows the dates
    // as they stand at the press.
    func_ExportStaffGrid(CGTV_DETAIL_GRADE_VIEW, CLB_WK_NAME->text() + QLatin1Char('_') + CDE_DGRADE_SD->dateText()
                                                     + QLatin1Char('_') + CDE_DGRADE_ED->dateText()
                                                     + QStringLiteral("_배송원상세실적.xlsx"));
}
