#include "orders/ORDU.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/IniFile.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl2.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "widgets/AccessName.h"
#include "widgets/ActivityIndicator.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

TFRM_ORD *FRM_ORD = nullptr;

namespace {

struct ColumnDef
{
    const char *name;
    const char *caption;
};

// Live and completed views share their columns; the completed view's names
// carry "_COMP" after "CTV_MAIN".
const ColumnDef kColumns[] = {
    {"CHK", "선택"},          {"ORD_NO", "주문번호"},        {"TODAY_ALL_NO", "번호"},
    {"STATUS_CD", "상태"},    {"ORD_ST_NAME", "가맹점"},     {"ADDR4", "도착지"},
    {"END_CNT", "완료"},      {"DRVY_TYPE_CD", "배송구분"},  {"ST_DVRY_TYPE_CD", "가맹점배송"},
    {"CTH_DVRY_TYPE_CD", "수행배송"}, {"ORD_PATH_CD", "접수경로"}, {"TYPE_CD", "주문구분"},
    {"VAN_TYPE_CD", "결제"},
};

// Default widths of the first positions when the settings hold none.
const int kDefaultWidths[] = {54, 57, 100, 66, 64, 64, 94, 78, 89, 81, 123, 62, 156, 62, 77, 87, 84, 77, 79, 84, 82,
                              87, 96, 91, 85, 106, 118, 113, 96, 84, 113, 69, 64, 89, 64, 64, 90, 70, 64, 110, 90};

} // namespace

GridView *func_MakeOrderGrid(QWidget *parent, const QString &prefix, const char *objectName)
{
    auto *grid = new GridView(parent);
    grid->setObjectName(QString::fromLatin1(objectName));
    for (const ColumnDef &c : kColumns)
        grid->addColumn(prefix + QString::fromLatin1(c.name), QString::fromUtf8(c.caption));
    return grid;
}

QPushButton *func_MakeBoardButton(QWidget *parent, QHBoxLayout *row, const char *objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    row->addWidget(b);
    return b;
}

namespace {

QLabel *makeCountLabel(QWidget *parent, QHBoxLayout *row, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption + QStringLiteral(" 0"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAutoFillBackground(true);
    label->setMinimumWidth(70);
    label->setAlignment(Qt::AlignCenter);
    row->addWidget(label);
    return label;
}

QLineEdit *makeSearchEdit(QWidget *parent, QHBoxLayout *row, const char *name, const QString &hint)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The hints are spaced out letter by letter; a reader gets the word.
    proc_SetHint(edit, hint, QString(hint).remove(QLatin1Char(' ')));
    row->addWidget(edit);
    return edit;
}

// Applies one grid's stored layout: hidden captions (the "caption=0" lines of
// the column list), then order and widths.
void applyGridLayout(GridView *grid, const QString &section, const QString &checkName, const QStringList &hidden)
{
    QHeaderView *header = grid->horizontalHeader();
    GridModel *model = grid->gridModel();
    const int count = model->columnCount();
    for (int pos = 0; pos < count; ++pos) {
        const QString name = gIni->ReadString(section, QStringLiteral("Name_%1").arg(pos), QString());
        if (name == checkName)
            continue;
        const int atPos = header->logicalIndex(pos);
        const QString caption = model->columnCaption(atPos);
        grid->setColumnHidden(atPos, hidden.contains(caption + QStringLiteral("=0")));
        if (name.isEmpty())
            continue;
        const int logical = model->columnIndex(name);
        if (logical < 0)
            continue;
        header->moveSection(header->visualIndex(logical), pos);
        const int fallback = pos < int(std::size(kDefaultWidths)) ? kDefaultWidths[pos] : 64;
        grid->setColumnWidth(logical, gIni->ReadInteger(section, QStringLiteral("Width_%1").arg(pos), fallback));
    }
}

void saveGridLayout(GridView *grid, const QString &section)
{
    if (!gIni)
        return;
    QHeaderView *header = grid->horizontalHeader();
    for (int pos = 0; pos < header->count(); ++pos) {
        const int logical = header->logicalIndex(pos);
        gIni->WriteString(section, QStringLiteral("Name_%1").arg(pos), grid->gridModel()->columnName(logical));
        gIni->WriteInteger(section, QStringLiteral("Width_%1").arg(pos), grid->columnWidth(logical));
    }
}

} // namespace

TFRM_ORD::TFRM_ORD(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ORD"));
    buildLayout();
    FormCreate();
}

void TFRM_ORD::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);

    auto *counts = new QHBoxLayout;
    CLB_ORD_CNT = makeCountLabel(this, counts, "CLB_ORD_CNT", QStringLiteral("접수"));
    CLB_READY_CNT = makeCountLabel(this, counts, "CLB_READY_CNT", QStringLiteral("요청"));
    CLB_PICKUP_CNT = makeCountLabel(this, counts, "CLB_PICKUP_CNT", QStringLiteral("배차"));
    CLB_START_CNT = makeCountLabel(this, counts, "CLB_START_CNT", QStringLiteral("출발"));
    CLB_FINISH_CNT = makeCountLabel(this, counts, "CLB_FINISH_CNT", QStringLiteral("완료"));
    CLB_WAIT_CNT = makeCountLabel(this, counts, "CLB_WAIT_CNT", QStringLiteral("대기"));
    CLB_CANCEL_CNT = makeCountLabel(this, counts, "CLB_CANCEL_CNT", QStringLiteral("취소"));
    CLB_ETC_CNT = makeCountLabel(this, counts, "CLB_ETC_CNT", QStringLiteral("기타"));
    counts->addStretch(1);
    lbWkControlInfo = new QLabel(this);
    lbWkControlInfo->setObjectName(QStringLiteral("lbWkControlInfo"));
    lbWkControlInfo->setVisible(false);
    counts->addWidget(lbWkControlInfo);
    AWP_CID_STAT = new ActivityIndicator(this);
    AWP_CID_STAT->setObjectName(QStringLiteral("AWP_CID_STAT"));
    proc_SetAccessName(AWP_CID_STAT, QStringLiteral("CID 수신"), QStringLiteral("멈춤"));
    connect(AWP_CID_STAT, &ActivityIndicator::doubleClicked, this, &TFRM_ORD::AWP_CID_STATDblClick);
    counts->addWidget(AWP_CID_STAT);
    CIG_CID = new QLabel(this);
    CIG_CID->setObjectName(QStringLiteral("CIG_CID"));
    CIG_CID->setFixedSize(24, 24);
    proc_SetAccessName(CIG_CID, QStringLiteral("CID 서버 연결"), TFRM_MAIN::func_ConnectStateText(1));
    CIG_CID->installEventFilter(this);
    counts->addWidget(CIG_CID);
    AWP_WS_STAT = new QLabel(this);
    AWP_WS_STAT->setObjectName(QStringLiteral("AWP_WS_STAT"));
    AWP_WS_STAT->setVisible(false);
    counts->addWidget(AWP_WS_STAT);
    CIG_SERVER = new QLabel(this);
    CIG_SERVER->setObjectName(QStringLiteral("CIG_SERVER"));
    CIG_SERVER->setFixedSize(24, 24);
    proc_SetAccessName(CIG_SERVER, QStringLiteral("서버 연결"), TFRM_MAIN::func_ConnectStateText(gbConnected ? 2 : 3));
    counts->addWidget(CIG_SERVER);
    outer->addLayout(counts);

    auto *tools = new QHBoxLayout;
    cbOrdBr = new ImageCombo(this);
    cbOrdBr->setObjectName(QStringLiteral("cbOrdBr"));
    proc_SetAccessName(cbOrdBr, QStringLiteral("지사"));
    tools->addWidget(cbOrdBr);
    CTE_CU_NAME = makeSearchEdit(this, tools, "CTE_CU_NAME", QStringLiteral("가 맹 점  명"));
    CTE_CU_TEL = makeSearchEdit(this, tools, "CTE_CU_TEL", QStringLiteral("고 객  전 화"));
    CTE_CU_ADDR = makeSearchEdit(this, tools, "CTE_CU_ADDR", QStringLiteral("도   착   지"));
    CTE_WK_NAME = makeSearchEdit(this, tools, "CTE_WK_NAME", QStringLiteral("배송원연락처/명"));
    proc_MakeFilterButtons(this, tools);
    btnOrdExcelSave = func_MakeBoardButton(this, tools, "btnOrdExcelSave", QStringLiteral("엑셀"));
    btnDvryGrpSet = func_MakeBoardButton(this, tools, "btnDvryGrpSet", QStringLiteral("배송그룹"));
    pnlConnectView = new QWidget(this);
    pnlConnectView->setObjectName(QStringLiteral("pnlConnectView"));
    pnlConnectView->setMinimumWidth(40);
    tools->addWidget(pnlConnectView);
    outer->addLayout(tools);

    auto *split = new QSplitter(Qt::Vertical, this);
    cxGrid1 = func_MakeOrderGrid(split, QStringLiteral("CTV_MAIN_"), "cxGrid1");
    CTV_MAIN = cxGrid1;
    cxGrid2 = func_MakeOrderGrid(split, QStringLiteral("CTV_MAIN_COMP_"), "cxGrid2");
    CTV_MAIN_COMP = cxGrid2;
    proc_SetAccessName(cxGrid1, QStringLiteral("당일내역"));
    proc_SetAccessName(cxGrid2, QStringLiteral("완료내역"));
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    outer->addWidget(split, 1);

    PPM_CANCEL = new QMenu(this);
    PPM_CANCEL->setObjectName(QStringLiteral("PPM_CANCEL"));
    PPM_STATUS = new QMenu(this);
    PPM_STATUS->setObjectName(QStringLiteral("PPM_STATUS"));
    NStatusCancel = PPM_STATUS->addMenu(QStringLiteral("취소"));
    NStatusCancel->setObjectName(QStringLiteral("NStatusCancel"));

    TMR_SEARCH = new QTimer(this);
    TMR_SEARCH->setObjectName(QStringLiteral("TMR_SEARCH"));
    TMR_SEARCH->setInterval(1000);
    TMR_PASS_TIME = new QTimer(this);
    TMR_PASS_TIME->setObjectName(QStringLiteral("TMR_PASS_TIME"));
    TMR_PASS_TIME->setInterval(1000);
}

bool TFRM_ORD::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CIG_CID && event->type() == QEvent::MouseButtonDblClick) {
        CIG_CIDDblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFRM_ORD::CIG_CIDDblClick()
{
    if (FRM_MAIN && !FRM_MAIN->func_CidLinkConnected())
        FRM_MAIN->fnc_cid_conf();
}

void TFRM_ORD::AWP_CID_STATDblClick()
{
    CIG_CIDDblClick();
}

void TFRM_ORD::FormCreate()
{
    // The common-code load fills the code columns and the cancel menus.
    proc_RegisterCodeColumns(QStringLiteral("FRM_ORD"), CTV_MAIN->gridModel());
    proc_RegisterCodeColumns(QStringLiteral("FRM_ORD"), CTV_MAIN_COMP->gridModel());
    proc_RegisterCancelMenu(TCancelMenu::OrderPopup, PPM_CANCEL, [this](QAction *item) { proc_ppm_Click(item); });
    proc_RegisterCancelMenu(TCancelMenu::OrderStatusCancel, NStatusCancel,
                            [this](QAction *item) { NStatusCancelDvryReadyClick(item); });
    if (FRM_MAIN) {
        FRM_MAIN->proc_DockForm(this);
        FRM_MAIN->proc_Skin(this);
    }
}

void TFRM_ORD::proc_ppm_Click(QAction *Sender)
{
    // The popup's items only carry the reasons; the board changes states
    // through its state menu.
    Q_UNUSED(Sender);
}

void TFRM_ORD::NStatusCancelDvryReadyClick(QAction *Sender)
{
    const int record = Sender ? CTV_MAIN->focusedRecord() : -1;
    if (record < 0)
        return;
    FS_STATUS_ORD_NO = CTV_MAIN->gridModel()->value(record, QString::fromLatin1(CTV_MAIN_ORD_NO)).toString();
    FS_STATUS_CD = QString::number(func_MenuItemTag(Sender));
    FS_STATUS_REASON = func_MenuItemHint(Sender);
}

void TFRM_ORD::proc_Load_Grid()
{
    if (!gIni)
        return;
    // One column list serves both grids.
    QStringList hidden;
    gIni->ReadSectionValues(QStringLiteral("ORD_COLUMN"), hidden);
    applyGridLayout(CTV_MAIN, QStringLiteral("MAIN_GIRD"), QString::fromLatin1(CTV_MAIN_CHK), hidden);
    applyGridLayout(CTV_MAIN_COMP, QStringLiteral("MAIN_GIRD_COMP"), QStringLiteral("CTV_MAIN_COMP_CHK"), hidden);
}

void TFRM_ORD::proc_Save_Grid()
{
    saveGridLayout(CTV_MAIN, QStringLiteral("MAIN_GIRD"));
    saveGridLayout(CTV_MAIN_COMP, QStringLiteral("MAIN_GIRD_COMP"));
}

void TFRM_ORD::proc_Dvry_List()
{
    if (FB_WK_CONTROL_RESET)
        return;
    if (FSELECT_WK_CONTROL_HD_CODE.isEmpty()) {
        FSELECT_WK_CONTROL_HD_CODE = gUserInfo.HD;
        FSELECT_WK_CONTROL_BR_CODE = gUserInfo.BR;
    }
    if (FSELECT_WK_CONTROL_HD_CODE.isEmpty())
        return;
    const QString reqNum = QStringLiteral("CSDVRY");
    const QString val = func_JoinVal({gUserInfo.ID, QStringLiteral("5"), FSELECT_WK_CONTROL_HD_CODE,
                                      FSELECT_WK_CONTROL_BR_CODE, QString(gUserInfo.ST), gsSyncDvryDate});
    const QStringList pages = func_SendRecvPages(gTcpClient, reqNum, QStringLiteral("CMM3"), val,
                                                 QStringLiteral("3000"), 30000);
    bool first = true;
    func_ReadListPages(reqNum, pages, [] {}, [&](const TServerReply &page) {
        if (first)
            gsSyncDvryDate = page.outVal();
        first = false;
        for (const QJsonValue &row : page.rows()) {
            bool ok = false;
            if (func_RowCol(row, 5).toInt(&ok) == 0 || !ok)
                continue;
            const QString code = func_RowCol(row, 0);
            gslWkReadInfo.appendOnce(code);
            gslWkCode.appendOnce(code);
        }
    });
}

// ---- the board's own work (filled in by the board's screen) ----------------------------

void TFRM_ORD::proc_Filter() {}
void TFRM_ORD::proc_Chk_StoreStateCnt() {}
void TFRM_ORD::proc_Load_Order() {}
void TFRM_ORD::proc_Load_Cash() {}
void TFRM_ORD::proc_Chk_Cnt() {}
void TFRM_ORD::proc_Dvry_Display() {}
void TFRM_ORD::proc_Send_Msg(int iTag, const QString &sMsg)
{
    Q_UNUSED(iTag);
    Q_UNUSED(sMsg);
}
