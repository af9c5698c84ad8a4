/*
 * Lists program user accounts and opens the editor popup for one of them. A search asks the server
 * for the whole list, refills the grid and then runs the filter; status, name and phone are never
 * sent, they only narrow rows already loaded. The grid's hidden columns carry the account keys,
 * which are copied into the shared popup FRM_PPL_USER when a row is opened. The master flag in
 * gUserInfo decides who may add, export or open other people's accounts. proc_Init belongs after
 * the common codes are loaded, because it takes the user kinds from them.
 */
#include "staff/PEOPLE_USERU.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "main/MainHosting.h"
#include "main/MainLoads.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PPL_USERU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/FileDialogs.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

namespace {
const QString kI = QStringLiteral("I");
const QString kListReq = QStringLiteral("CS07_24_V01");
} // namespace

TPeopleUserSheet::TPeopleUserSheet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PeopleUserSheet"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    page->addLayout(bar);
    const auto labelled = [&](const QString &caption, QWidget *w) {
        auto *label = new QLabel(caption, this);
        bar->addWidget(label);
        bar->addWidget(w);
        proc_SetCaptionLabel(label, w);
    };
    edtUserName = new QLineEdit(this);
    labelled(QStringLiteral("사용자명"), edtUserName);
    edtUserTel = new QLineEdit(this);
    labelled(QStringLiteral("전화번호"), edtUserTel);
    cbUserStatus = new ImageCombo(this);
    labelled(QStringLiteral("상태"), cbUserStatus);
    btnUserSearch = new QPushButton(QStringLiteral("검색"), this);
    cxButton8 = new QPushButton(QStringLiteral("엑셀다운"), this);
    btnUserAdd = new QPushButton(QStringLiteral("사용자 등록"), this);
    btnUserMod = new QPushButton(QStringLiteral("사용자 수정"), this);
    for (QPushButton *b : {btnUserSearch, cxButton8, btnUserAdd, btnUserMod})
        bar->addWidget(b);
    bar->addStretch();

    cxGridUserManager = new GridView(this);
    proc_SetAccessName(cxGridUserManager, QStringLiteral("사용자 목록"));
    page->addWidget(cxGridUserManager);
    cxGridUserManager->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridUserManager->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    GridModel *m = cxGridUserManager->gridModel();
    cxGridUserManager->addColumn("UUM_No", "순번");
    cxGridUserManager->addColumn("UUM_UserName", "사용자명");
    cxGridUserManager->addColumn("UUM_UserTel", "전화번호");
    cxGridUserManager->addColumn("UUM_UserType", "사용자구분");
    cxGridUserManager->addColumn("UUM_UserNo", "코드");
    cxGridUserManager->addColumn("UUM_UserID", "사용자ID");
    m->setColumnItems(cxGridUserManager->addColumn("UUM_UserDataStatus", "상태"), func_PeopleStatusItems());
    cxGridUserManager->addColumn("UUM_UserHDCode", "소속제휴본사코드");
    cxGridUserManager->addColumn("UUM_UserBRCode", "소속총판코드");
    cxGridUserManager->addColumn("UUM_UserSTCode", "소속가맹점코드");
    // Hidden, but not spare: proc_Open_User reads the user number, ID and the three organisation
    // codes of the focused row from these columns. Removing one would leave the editor without
    // that key.
    for (const char *hidden : {"UUM_No", "UUM_UserNo", "UUM_UserID", "UUM_UserHDCode", "UUM_UserBRCode",
                               "UUM_UserSTCode"})
        cxGridUserManager->setColumnVisible(QString::fromLatin1(hidden), false);

    // Tag 1 mutes the valueChanged handler below, which otherwise starts a server request. Code
    // that resets this combo without wanting a search needs the same bracket.
    cbUserStatus->Tag = 1;
    cbUserStatus->setItems({{"-1", "전체"}, {"1", "정상"}, {"2", "정지"}});
    cbUserStatus->setCurrentIndex(0);
    cbUserStatus->Tag = 0;

    connect(btnUserSearch, &QPushButton::clicked, this, [this] { btnUserSearchClick(); });
    connect(cbUserStatus, &ImageCombo::valueChanged, this, [this] {
        if (cbUserStatus->Tag != 1)
            btnUserSearchClick();
    });
    connect(btnUserAdd, &QPushButton::clicked, this, [this] { btnUserAddClick(); });
    connect(btnUserMod, &QPushButton::clicked, this, [this] { btnUserModClick(); });
    connect(cxGridUserManager, &QAbstractItemView::doubleClicked, this, [this] { btnUserModClick(); });
    connect(cxButton8, &QPushButton::clicked, this, [this] { cxButton8Click(); });
    // Both edits report their key releases to eventFilter, which is how Enter applies the filter.
    edtUserName->installEventFilter(this);
    edtUserTel->installEventFilter(this);
}

TPeopleUserSheet::~TPeopleUserSheet()
{
    // proc_Open_User creates this popup without handing it a parent, so the sheet has to release
    // it here.
    proc_FreePopup(FRM_PPL_USER);
}

// Enter on the main block or the keypad filters the loaded rows without a request. The event is
// still passed on, so the edits go on handling their own keys.
bool TPeopleUserSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            proc_User_Filter();
    }
    return QWidget::eventFilter(watched, event);
}

// Only adding and exporting are switched by the master flag. The modify button stays as it is for
// everyone, since others may still edit their own account; proc_Open_User makes that check per
// row.
void TPeopleUserSheet::proc_Init()
{
    cxGridUserManager->gridModel()->setColumnItems(cxGridUserManager->columnIndex("UUM_UserType"),
                                                   gCodeCombos().CCB_UT->items());
    btnUserAdd->setEnabled(gUserInfo.HDBR_MASTER_YN);
    cxButton8->setEnabled(gUserInfo.HDBR_MASTER_YN);
}

// Reloads the list from the server and reapplies the filter. When no pages come back it returns
// before anything is cleared, so the previous rows stay on screen.
void TPeopleUserSheet::btnUserSearchClick()
{
    const TReplyPages pages =
        func_LoadListPages(kListReq, func_JoinVal({gUserInfo.USER_CODE, gUserInfo.USER_TYPE_CD}));
    if (pages.isEmpty())
        return;
    holdControlOff(btnUserSearch);
    GridModel *m = cxGridUserManager->gridModel();
    // User kinds as the common codes name them now.
    m->setColumnItems(m->columnIndex("UUM_UserType"), gCodeCombos().CCB_UT->items());
    // The grid is cleared and filled inside one update block. The block and the held search button
    // must both be released on every path out, so an early return added below would have to undo
    // them.
    m->beginUpdate();
    m->clearRecords();
    func_ReadListPages(kListReq, pages, {}, [m](const TServerReply &reply) {
        for (const auto &row : reply.rows()) {
            const int r = m->appendRecord();
            m->setValue(r, "UUM_No", r);
            m->setValue(r, "UUM_UserName", func_RowCol(row, 4));
            // The cell holds the masked text, so the phone filter compares with what
            // func_PhoneMask returned and not with the raw reply column.
            m->setValue(r, "UUM_UserTel", func_PhoneMask(func_RowCol(row, 6), 0));
            m->setValue(r, "UUM_UserType", func_RowCol(row, 5));
            m->setValue(r, "UUM_UserNo", func_RowCol(row, 2));
            m->setValue(r, "UUM_UserID", func_RowCol(row, 0));
            m->setValue(r, "UUM_UserDataStatus", func_RowCol(row, 1));
            m->setValue(r, "UUM_UserHDCode", func_RowCol(row, 8));
            m->setValue(r, "UUM_UserBRCode", func_RowCol(row, 9));
            m->setValue(r, "UUM_UserSTCode", func_RowCol(row, 10));
        }
    });
    m->endUpdate();
    releaseControlOff(btnUserSearch);
    proc_User_Filter();
}

// Builds the criteria anew from the three inputs on each call; conditions that are set are added
// to the same root list. A blank input adds nothing.
void TPeopleUserSheet::proc_User_Filter()
{
    if (cxGridUserManager->recordCount() == 0)
        return;
    GridCriteriaList root;
    // Index 0 is "전체" and adds no condition. The other entries are compared by their description,
    // not by the combo's own code.
    if (cbUserStatus->currentIndex() > 0)
        root.add(cxGridUserManager->columnIndex("UUM_UserDataStatus"), GridCriterion::Op::Equals,
                 cbUserStatus->description());
    const auto like = [&root, this](const char *column, const QLineEdit *edit) {
        // Spaces around the word are dropped and it may match anywhere: " 010 " becomes "%010%".
        const QString word = edit->text().trimmed();
        if (!word.isEmpty())
            root.add(cxGridUserManager->columnIndex(column), GridCriterion::Op::Like,
                     QLatin1Char('%') + word + QLatin1Char('%'));
    };
    like("UUM_UserName", edtUserName);
    like("UUM_UserTel", edtUserTel);
    cxGridUserManager->setCriteria(root);
}

// Mode "1" opens an empty editor for a new user; any other mode edits the focused row and quietly
// does nothing when no row has focus. There is one popup for the program, so a visible one is
// reported and left untouched rather than loaded with another account.
void TPeopleUserSheet::proc_Open_User(const QString &Mode)
{
    if (FRM_PPL_USER && FRM_PPL_USER->isVisible()) {
        func_ShowMsg(QStringLiteral("사용자 창이 실행되어 있습니다."), kI);
        return;
    }
    if (!FRM_PPL_USER)
        FRM_PPL_USER = new TFRM_PPL_USER;
    QString id, seq, hd, br, st;
    if (Mode != QLatin1String("1")) {
        const int record = cxGridUserManager->focusedRecord();
        if (record < 0)
            return;
        const GridModel *m = cxGridUserManager->gridModel();
        id = m->value(record, "UUM_UserID").toString();
        seq = m->value(record, "UUM_UserNo").toString();
        hd = m->value(record, "UUM_UserHDCode").toString();
        br = m->value(record, "UUM_UserBRCode").toString();
        st = m->value(record, "UUM_UserSTCode").toString();
    }
    // For a new user id is still empty, so it does not count as the own account: a master gets the
    // status combo enabled again, even if the previous opening had disabled it.
    const bool own = id == gUserInfo.ID;
    if (gUserInfo.HDBR_MASTER_YN) {
        // A master cannot change the own account's status.
        FRM_PPL_USER->cbUsrUsrStatus->setEnabled(!own);
    } else if (!own) {
        func_ShowMsg(QStringLiteral("마스터 사용자가 아닙니다.\r\n로그인 사용자의 정보만 수정 할 수 있습니다."), kI);
        return;
    }
    // All four keys are overwritten on each opening, with empty text for a new user, so nothing of
    // the account opened before remains. They go in before the popup's own check and display run.
    FRM_PPL_USER->FSUSR_USRSEQ = seq;
    FRM_PPL_USER->FSUSR_USER_HD_CODE = hd;
    FRM_PPL_USER->FSUSR_USER_BR_CODE = br;
    FRM_PPL_USER->FSUSR_USER_ST_CODE = st;
    FRM_PPL_USER->proc_GetUserCheck();
    FRM_PPL_USER->proc_Show();
}

void TPeopleUserSheet::cxButton8Click()
{
    func_ExportStaffGrid(cxGridUserManager, QStringLiteral("사용자관리.xlsx"));
}
