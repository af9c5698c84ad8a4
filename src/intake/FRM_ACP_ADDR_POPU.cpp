/*
 * Lets the user of an intake window find an address through stored place names or a keyword
 * search, and hands picks to that window at once. One popup is reused: proc_Open snapshots the
 * sender's address, binds the popup to the sender, shows it and has proc_Set_Init fill the lists.
 * Page 0 holds place names and page 1 search results; proc_Select_Addr picks from the page in
 * front. showAddr fills the panel, while handOver goes through owner(), which is null once the
 * sender has lost its place. "닫기" puts the snapshot back; "선택완료" just closes.
 */
#include "intake/FRM_ACP_ADDR_POPU.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl_func.h"
#include "intake/ACCEPTU.h"
#include "intake/ACCEPTU_Parts.h"
#include "intake/IntakeAddress.h"
#include "main/MainU.h"
#include "main/Settings.h"
#include "platform/VirtualKeyboard.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/TabLeaves.h"
#include "widgets/TextLimit.h"

using namespace acceptu_parts;

// Created by the first proc_Open and reused afterwards; proc_Close only hides it, so its controls
// keep their contents until proc_Set_Init resets them.
TFRM_ACP_ADDR_POP *FRM_ACP_ADDR_POP = nullptr;

namespace {

// Only a capital "Y" counts as yes; an empty or any other setting is no.
bool isYes(const QString &flag)
{
    return flag == QLatin1String("Y");
}

QPushButton *newButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumHeight(40);
    return b;
}

QLineEdit *newReadOnlyLine(QWidget *parent, const QString &name, const QString &access)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    proc_SetAccessName(e, access);
    return e;
}

} // namespace

// Builds the controls and connects them, without loading data: which store and window the popup
// serves is known only in proc_Open.
TFRM_ACP_ADDR_POP::TFRM_ACP_ADDR_POP()
    : PopupForm(QStringLiteral("FRM_ACP_ADDR_POP"), QStringLiteral("주소검색"), QStringLiteral("주소검색"), 1024)
{
    // Laid over the main window when shown, never smaller than this.
    setMinimumSize(1024, 762);
    // Lifts the upper limit on the width so that showEvent can stretch the popup over a main
    // window wider than 1024.
    setMaximumWidth(QWIDGETSIZE_MAX);
    CGB_GROUP_POPUP_TITLE->setObjectName(QStringLiteral("CGB_INFO10"));

    // Selection panel.
    auto *panel = new QGroupBox(QStringLiteral("선택주소"), this);
    panel->setObjectName(QStringLiteral("cxGroupBox1"));
    body()->addWidget(panel);
    auto *panelLayout = new QHBoxLayout(panel);
    auto *texts = new QVBoxLayout;
    panelLayout->addLayout(texts, 1);
    CTE_ADDR1 = newReadOnlyLine(panel, QStringLiteral("CTE_ADDR1"), QStringLiteral("지번주소"));
    CTE_ADDR_NAME = newReadOnlyLine(panel, QStringLiteral("CTE_ADDR_NAME"), QStringLiteral("도로명주소"));
    CM_ADDR_DETAIL = new QPlainTextEdit(panel);
    CM_ADDR_DETAIL->setObjectName(QStringLiteral("CM_ADDR_DETAIL"));
    makeTabLeave(CM_ADDR_DETAIL);
    CM_ADDR_DETAIL->setReadOnly(true);
    CM_ADDR_DETAIL->setMaximumHeight(48);
    proc_LimitPlainText(CM_ADDR_DETAIL, 100);
    proc_SetAccessName(CM_ADDR_DETAIL, QStringLiteral("건물명"));
    texts->addWidget(CTE_ADDR1);
    texts->addWidget(CTE_ADDR_NAME);
    texts->addWidget(CM_ADDR_DETAIL);
    CLB_DIS = new QLabel(QStringLiteral("0km"), panel);
    CLB_DIS->setObjectName(QStringLiteral("CLB_DIS"));
    CLB_DIS->setMinimumWidth(80);
    CLB_DIS->setAlignment(Qt::AlignCenter);
    panelLayout->addWidget(CLB_DIS);
    auto *panelButtons = new QGridLayout;
    panelLayout->addLayout(panelButtons);
    cxButton2 = newButton(panel, QStringLiteral("cxButton2"), QStringLiteral("선택완료"));
    cxButton3 = newButton(panel, QStringLiteral("cxButton3"), QStringLiteral("닫기"));
    proc_EscapeClicks(this, cxButton3);
    cxButton6 = newButton(panel, QStringLiteral("cxButton6"), QStringLiteral("지번주소복사"));
    cxButton7 = newButton(panel, QStringLiteral("cxButton7"), QStringLiteral("도로명주소복사"));
    cxButton8 = newButton(panel, QStringLiteral("cxButton8"), QStringLiteral("건물명복사"));
    panelButtons->addWidget(cxButton2, 0, 0, 1, 2);
    panelButtons->addWidget(cxButton3, 0, 2);
    panelButtons->addWidget(cxButton6, 1, 0);
    panelButtons->addWidget(cxButton7, 1, 1);
    panelButtons->addWidget(cxButton8, 1, 2);

    // Search bar.
    auto *bar = new QHBoxLayout;
    body()->addLayout(bar);
    bar->addWidget(new QLabel(QStringLiteral("주소검색"), this));
    CTE_ADDR_WORD_S2 = new QLineEdit(this);
    CTE_ADDR_WORD_S2->setObjectName(QStringLiteral("CTE_ADDR_WORD_S2"));
    CTE_ADDR_WORD_S2->setPlaceholderText(QStringLiteral("지역검색"));
    CTE_ADDR_WORD_S2->setMinimumHeight(40);
    proc_SetAccessName(CTE_ADDR_WORD_S2, QStringLiteral("주소검색"));
    bar->addWidget(CTE_ADDR_WORD_S2, 3);
    BTN_KEYBOARD = newButton(this, QStringLiteral("BTN_KEYBOARD"), QStringLiteral("자판입력"));
    // Stays hidden until showEvent or changeEvent has read the user's setting.
    BTN_KEYBOARD->setVisible(false);
    bar->addWidget(BTN_KEYBOARD);
    // A fixed list: the radius stored for the store is always one of its entries.
    CCB_DISTANCE = newRadiusCombo(this);
    CCB_DISTANCE->setMinimumWidth(70);
    bar->addWidget(CCB_DISTANCE);
    bar->addWidget(new QLabel(QStringLiteral("Km"), this));
    btnGrpAllGoodsWordSearch = newButton(this, QStringLiteral("btnGrpAllGoodsWordSearch"), QStringLiteral("주소 검색"));
    cxButton106 = newButton(this, QStringLiteral("cxButton106"), QStringLiteral("자주쓰는 명칭"));
    cxButton105 = newButton(this, QStringLiteral("cxButton105"), QStringLiteral("초기화"));
    proc_PairPageButtons(this, btnGrpAllGoodsWordSearch, cxButton106);
    for (QPushButton *b : {btnGrpAllGoodsWordSearch, cxButton106, cxButton105})
        bar->addWidget(b);

    // Lists: dongs and the parcel keypad on the left, the pages beside them.
    auto *lists = new QHBoxLayout;
    body()->addLayout(lists, 1);
    auto *left = new QVBoxLayout;
    lists->addLayout(left, 1);
    auto *kinds = new QHBoxLayout;
    left->addLayout(kinds);
    CRB_DONG = new QRadioButton(QStringLiteral("법정동"), this);
    CRB_DONG->setObjectName(QStringLiteral("CRB_DONG"));
    // The Tag is the value stored as the store's dong kind: onDongKind saves 0 or 1, and
    // proc_Set_Init selects CRB_DONG8 for anything but 0.
    CRB_DONG->setProperty("Tag", 0);
    CRB_DONG->setChecked(true);
    CRB_DONG8 = new QRadioButton(QStringLiteral("행정동"), this);
    CRB_DONG8->setObjectName(QStringLiteral("CRB_DONG8"));
    CRB_DONG8->setProperty("Tag", 1);
    kinds->addWidget(CRB_DONG);
    kinds->addWidget(CRB_DONG8);
    auto *dongAndKeys = new QHBoxLayout;
    left->addLayout(dongAndKeys, 1);
    CTV_ADDR_DONG = newAddrList(this, QStringLiteral("CTV_ADDR_DONG"), QStringLiteral("동"), QStringLiteral("DONG"),
                                QStringLiteral("법정동"));
    CTV_ADDR_DONG->setDataRowHeight(45);
    dongAndKeys->addWidget(withScrollButtons(CTV_ADDR_DONG), 2);
    CTV_BUNJI2 = newAddrList(this, QStringLiteral("CTV_BUNJI2"), QStringLiteral("번지 입력"), QStringLiteral("KEY"),
                             QStringLiteral("번지"));
    CTV_BUNJI2->setDataRowHeight(40);
    dongAndKeys->addWidget(CTV_BUNJI2, 1);

    // The order in which pages are added matters: showPage and proc_Select_Addr take index 0 for
    // the place names and 1 for the search results.
    cxPageControl4 = new QStackedWidget(this);
    cxPageControl4->setObjectName(QStringLiteral("cxPageControl4"));
    lists->addWidget(cxPageControl4, 4);
    auto *wordPage = new QWidget;
    wordPage->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *wordLayout = new QHBoxLayout(wordPage);
    wordLayout->setContentsMargins(0, 0, 0, 0);
    CTV_CHOSUNG = newAddrList(wordPage, QStringLiteral("CTV_CHOSUNG"), QStringLiteral("초성"), QStringLiteral("KEY"),
                              QStringLiteral("초성"));
    CTV_CHOSUNG->setDataRowHeight(40);
    wordLayout->addWidget(CTV_CHOSUNG, 1);
    CTV_ADDR_GRP = newAddrGroupList(wordPage);
    wordLayout->addWidget(withScrollButtons(CTV_ADDR_GRP), 1);
    CTV_ADDR_WORD = newPlaceWordList(wordPage);
    wordLayout->addWidget(withScrollButtons(CTV_ADDR_WORD), 4);
    cxPageControl4->addWidget(wordPage);
    auto *resultPage = new QWidget;
    resultPage->setObjectName(QStringLiteral("cxTabSheet2"));
    auto *resultLayout = new QVBoxLayout(resultPage);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    cxGridADDRGrpAll = newAddrResultList(resultPage);
    resultLayout->addWidget(withScrollButtons(cxGridADDRGrpAll));
    cxPageControl4->addWidget(resultPage);

    // ---- handlers ----
    connect(btnGrpAllGoodsWordSearch, &QPushButton::clicked, this, [this] { search(); });
    connect(CTE_ADDR_WORD_S2, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(BTN_KEYBOARD, &QPushButton::clicked, this, [this] { onKeyboard(); });
    // activated comes only from a choice by the user, so setting the stored radius in
    // proc_Set_Init does not save it again.
    connect(CCB_DISTANCE, &QComboBox::activated, this, [this] { onDistanceChosen(); });
    // clicked is used because setChecked does not send it: proc_Set_Init can select the stored
    // kind without running onDongKind.
    for (QRadioButton *kind : {CRB_DONG, CRB_DONG8})
        connect(kind, &QRadioButton::clicked, this, [this, kind] { onDongKind(kind); });
    connect(cxButton106, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(cxButton105, &QPushButton::clicked, this, [this] { onReset(); });
    connect(CTV_ADDR_DONG, &GridView::cellClicked, this,
            [this](int record, int, Qt::MouseButton, Qt::KeyboardModifiers) { onDongClick(record); });
    connect(CTV_BUNJI2, &GridView::cellClicked, this,
            [this](int record, int, Qt::MouseButton, Qt::KeyboardModifiers) { onBunjiClick(record); });
    // The clicked record is not needed, as proc_Load_Word_Addr reads the focused row of both
    // lists.
    for (GridView *list : {CTV_CHOSUNG, CTV_ADDR_GRP})
        connect(list, &GridView::cellClicked, this,
                [this](int, int, Qt::MouseButton, Qt::KeyboardModifiers) { proc_Load_Word_Addr(); });
    connect(CTV_ADDR_WORD, &GridView::cellClicked, this,
            [this](int, int, Qt::MouseButton, Qt::KeyboardModifiers) { proc_Select_Addr(); });
    // The click before a double click picked the row already: it only closes.
    for (GridView *list : {CTV_ADDR_WORD, cxGridADDRGrpAll})
        connect(list, &GridView::cellDoubleClicked, this, [this](int, int, Qt::KeyboardModifiers) { proc_Close(); });
    // A result is picked when it is focused, by a click, a key or the program.
    connect(cxGridADDRGrpAll->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // When the result list is emptied there may be no current row any more, which is
                // not a pick.
                if (current.isValid())
                    proc_Select_Addr();
            });
    // The copy buttons by their Tag: 0 the parcel-number address, 1 the
    // road-name address, 2 the building name.
    int copyTag = 0;
    for (QPushButton *copy : {cxButton6, cxButton7, cxButton8}) {
        copy->setProperty("Tag", copyTag++);
        connect(copy, &QPushButton::clicked, this, [this, copy] {
            const int tag = copy->property("Tag").toInt();
            QGuiApplication::clipboard()->setText(tag == 0   ? CTE_ADDR1->text()
                                                  : tag == 1 ? CTE_ADDR_NAME->text()
                                                             : CM_ADDR_DETAIL->toPlainText());
            func_ShowMsg(QStringLiteral("복사했습니다."), QStringLiteral("I"));
        });
    }
    // Nothing has to be handed over here, since each pick went to the owner when it was made.
    connect(cxButton2, &QPushButton::clicked, this, [this] { proc_Close(); });
    // Picks have already changed the owner's address, so leaving without a choice means writing
    // back the snapshot taken by proc_Open. This must come before proc_Close, which moves the
    // focus into that window.
    connect(cxButton3, &QPushButton::clicked, this, [this] {
        if (TFRM_ACCEPT *w = owner())
            w->restoreAddrSnapshot(OLD_ADDR);
        proc_Close();
    });
}

// Wraps a list in a holder with an up and a down button below it and returns the holder, which the
// caller places in its layout in the list's stead. The list must already have its object name and
// accessible name, as the buttons derive theirs from them: CTV_ADDR_DONG gives CTV_ADDR_DONG_Up
// and CTV_ADDR_DONG_Down.
QWidget *TFRM_ACP_ADDR_POP::withScrollButtons(GridView *grid)
{
    auto *holder = new QWidget(grid->parentWidget());
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    for (const bool down : {false, true}) {
        auto *b = new QPushButton(down ? QStringLiteral("▼") : QStringLiteral("▲"), holder);
        b->setObjectName(grid->objectName() + (down ? QStringLiteral("_Down") : QStringLiteral("_Up")));
        b->setProperty("Tag", down ? 1 : 0);
        b->setMinimumHeight(36);
        proc_SetAccessName(b, grid->accessibleName() + (down ? QStringLiteral(" 아래로") : QStringLiteral(" 위로")));
        buttons->addWidget(b);
        // With the grid as context object the connection ends with the grid, so the captured
        // pointer is not used after it.
        connect(b, &QPushButton::clicked, grid, [grid, down] { grid->scrollStep(down); });
    }
    return holder;
}

// Opens the popup for one intake window. Sender must not be null. The order of the steps matters:
// the snapshot and the sender's identity are taken before proc_Set_Init, which may already hand a
// first place name over to the sender.
TFRM_ACP_ADDR_POP *TFRM_ACP_ADDR_POP::proc_Open(TFRM_ACCEPT *Sender)
{
    if (!FRM_ACP_ADDR_POP)
        FRM_ACP_ADDR_POP = new TFRM_ACP_ADDR_POP;
    TFRM_ACP_ADDR_POP *pop = FRM_ACP_ADDR_POP;
    pop->OLD_ADDR = Sender->addrSnapshot();
    pop->m_sender = Sender;
    // Kind and tag are copied as they are now, so that owner() can later check whether the window
    // still sits in the slot it was opened from.
    pop->FI_SENDER_GUBUN = Sender->GI_GUBUN;
    pop->GI_GUBUN = Sender->GI_GUBUN;
    pop->FI_SENDER_TAG = Sender->Tag;
    // The popup's own Tag is the index of the store in gStList, not the sender's tag, which is
    // kept in FI_SENDER_TAG.
    pop->Tag = Sender->CTV_ADDR_GRP_Tag;
    // A first guess from the groups left by the previous opening; proc_Set_Init decides again once
    // the lists are filled.
    pop->showPage(pop->CTV_ADDR_GRP->recordCount() > 0 ? 0 : 1);
    // While the popup is prepared, a place name is picked for the window
    // only when it had no position yet.
    Sender->GB_LOAD = Sender->CTE_CU_MAP_X->text().isEmpty();
    pop->show();
    pop->raise();
    pop->activateWindow();
    pop->proc_Set_Init();
    // From here on, place-name lists refilled by the user's own actions may pick their first row,
    // even when the window had a position before.
    Sender->GB_LOAD = true;
    if (pop->isVisible())
        pop->CTE_ADDR_WORD_S2->setFocus();
    return pop;
}

// Returns the window that takes the picks, or null when it is gone or its slot now holds another
// one. Everything that writes to the sender goes through here, so a popup left open cannot fill a
// window that has been replaced. Without a main window there are no lists to check and the sender
// is returned as it is.
TFRM_ACCEPT *TFRM_ACP_ADDR_POP::owner() const
{
    TFRM_ACCEPT *sender = m_sender.data();
    if (!sender || !FRM_MAIN)
        return sender;
    // A window outside the intake lists takes the answer itself while it lives.
    if (!sender->func_Has_Intake_Slot())
        return sender;
    // The slot the popup was opened for must still hold the window.
    return func_AddrPopSlotHolds(sender, FI_SENDER_GUBUN, FI_SENDER_TAG, FRM_MAIN->FRM_ACP_LIST,
                                 FRM_MAIN->FRM_MOD_LIST)
               ? sender
               : nullptr;
}

// A Gubun other than 0 means modification, where only the first slot counts and Tag is not looked
// at. For new orders Tag is the slot itself and must lie in 0 to 4; 5 or -1 gives false instead of
// reading outside the array.
bool func_AddrPopSlotHolds(const TFRM_ACCEPT *Window, int Gubun, int Tag,
                           const std::array<QPointer<TFRM_ACCEPT>, 5> &AcpList,
                           const std::array<QPointer<TFRM_ACCEPT>, 5> &ModList)
{
    if (Gubun != 0)
        return ModList[0] == Window;
    return Tag >= 0 && Tag < int(AcpList.size()) && AcpList[Tag] == Window;
}

// Null when Tag is no index of gStList, so callers must check. The pointer leads into the list
// itself and should not be kept past the current step.
const TST_LIST *TFRM_ACP_ADDR_POP::store() const
{
    return Tag >= 0 && Tag < gStList.size() ? &gStList.at(Tag) : nullptr;
}

void TFRM_ACP_ADDR_POP::showEvent(QShowEvent *event)
{
    // Laid over the main window, 5 pixels inside its edges.
    if (FRM_MAIN && FRM_MAIN->isVisible()) {
        const QRect main = FRM_MAIN->frameGeometry();
        // The minimum size wins over the main window: a width of 1920 gives 1910, but 1000 would
        // give 990 and is raised to 1024.
        setGeometry(main.left() + 5, main.top() + 5, std::max(main.width() - 10, minimumWidth()),
                    std::max(main.height() - 10, minimumHeight()));
    } else {
        resize(minimumSize());
        centreOnMain();
    }
    BTN_KEYBOARD->setVisible(isYes(gUserSet.VKeyboard));
    PopupForm::showEvent(event);
}

void TFRM_ACP_ADDR_POP::changeEvent(QEvent *event)
{
    // The setting is read again when the popup becomes the active window, so a change made
    // meanwhile shows without reopening it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        BTN_KEYBOARD->setVisible(isYes(gUserSet.VKeyboard));
    PopupForm::changeEvent(event);
}

// Turns to a page and checks the button that belongs to it, so the two do not drift apart. Page
// changes should go through here and not straight to the stack.
void TFRM_ACP_ADDR_POP::showPage(int page)
{
    cxPageControl4->setCurrentIndex(page);
    (page == 1 ? btnGrpAllGoodsWordSearch : cxButton106)->setChecked(true);
}

// Shows an address in the panel only; the owner gets nothing until handOver is called. An empty
// address clears the fields.
void TFRM_ACP_ADDR_POP::showAddr(const TMSG_ADDR &Address)
{
    CTE_ADDR1->setText(Address.ADDR_4);
    CTE_ADDR_NAME->setText(Address.ADDR_6);
    // The distance runs from the store to the address; with no store it is shown as for 0.
    const TST_LIST *s = store();
    CLB_DIS->setText(func_AddrPopDistanceText(
        s ? func_GetDistance(s->ST_LNG_X, s->ST_LAT_Y, Address.ADDR_LAT_X, Address.ADDR_LAT_Y) : 0));
    CM_ADDR_DETAIL->setPlainText(Address.ADDR_10);
}

// Drops the address silently when there is no owner any more.
void TFRM_ACP_ADDR_POP::handOver(const TMSG_ADDR &Address)
{
    if (TFRM_ACCEPT *w = owner())
        w->proc_Set_Addr_Data(Address);
}

// ---- preparation and the place names ----------------------------------------

void TFRM_ACP_ADDR_POP::proc_Set_Init()
{
    // Emptied before the place names are loaded, as proc_Load_Word_Addr filters by this text and a
    // word from the previous opening would narrow the list.
    CTE_ADDR_WORD_S2->clear();
    // The next search passes this to func_RefuseAddrSearch, so nothing from an earlier opening may
    // remain in it.
    GS_ADDR_SEARCH.clear();
    proc_FillKeyList(CTV_BUNJI2, func_ParcelKeys());
    proc_FillKeyList(CTV_CHOSUNG, func_ChosungRows());
    // Row 0 stands for no consonant filter.
    CTV_CHOSUNG->setFocusedRecord(0);
    CTV_ADDR_WORD->gridModel()->clearRecords();
    CTV_ADDR_GRP->gridModel()->clearRecords();
    // Groups and dong kind come from the store and have to be set before the loads below, which
    // read the group list and CRB_DONG. Without a store the group list stays empty and the radio
    // buttons keep their last state.
    if (const TST_LIST *s = store()) {
        func_FillAddrGroups(CTV_ADDR_GRP->gridModel(), *s);
        CTV_ADDR_GRP->setFocusedRow(0);
        (func_LoadStoreDongKind(Tag) != 0 ? CRB_DONG8 : CRB_DONG)->setChecked(true);
    }
    proc_Load_Dong();
    if (store())
        CCB_DISTANCE->setCurrentText(func_LoadStoreDistance(Tag));
    proc_Load_Word_Addr();
    // Decided after proc_Load_Word_Addr, which always turns to page 0. A store without groups
    // starts on the search page instead.
    showPage(CTV_ADDR_GRP->recordCount() == 0 ? 1 : 0);
    CTE_ADDR_WORD_S2->clear();
    cxGridADDRGrpAll->gridModel()->clearRecords();
}

// Fills the dong list for the kind selected in the radio buttons, and focuses the first entry only
// when the fill reports success.
void TFRM_ACP_ADDR_POP::proc_Load_Dong()
{
    if (func_FillAddrDongs(CTV_ADDR_DONG->gridModel(), store(), !CRB_DONG->isChecked()))
        CTV_ADDR_DONG->setFocusedRecord(0);
}

// Refills the place names from four filters: the search text, the dong kind, the consonant and the
// group. It may then pick the first row on its own; otherwise the panel goes back to the address
// the window had at opening, and the owner's address is not touched.
void TFRM_ACP_ADDR_POP::proc_Load_Word_Addr()
{
    showPage(0);
    // The focused row is a position on screen, which rowRecord turns into the model's record. Row
    // 0 means no filter, and so does -1 when nothing is focused: both pass an empty string.
    const int consonant = CTV_CHOSUNG->focusedRow();
    const int group = CTV_ADDR_GRP->focusedRow();
    const TAddrWordFilter filter = func_AddrWordFilter(
        CTE_ADDR_WORD_S2->text(), !CRB_DONG->isChecked(),
        consonant > 0 ? CTV_CHOSUNG->gridModel()->value(CTV_CHOSUNG->rowRecord(consonant), 0).toString() : QString(),
        group > 0 ? CTV_ADDR_GRP->gridModel()->value(CTV_ADDR_GRP->rowRecord(group), 0).toString() : QString());
    GridModel *model = CTV_ADDR_WORD->gridModel();
    func_FillPlaceWords(model, store(), filter, isYes(gUserSet.ViewAddrDetail));
    const TFRM_ACCEPT *w = owner();
    // Picks by itself only with a row found, a living owner, the user's setting on and the
    // window's GB_LOAD set. proc_Open clears GB_LOAD during preparation for a window that already
    // has a position, which keeps its address from being overwritten just by opening the popup.
    if (model->recordCount() > 0 && w && w->GB_LOAD && isYes(gUserSet.SearchAutoAddr)) {
        const TMSG_ADDR first = func_AddrFromRow(model, 0);
        CTV_ADDR_WORD->setFocusedRecord(0);
        showAddr(first);
        handOver(first);
    } else {
        showAddr(OLD_ADDR.address);
    }
}

// Resets the consonant and group first, so that the new text alone, with the dong kind, decides
// what is listed.
void TFRM_ACP_ADDR_POP::refillWords()
{
    CTV_CHOSUNG->setFocusedRecord(0);
    CTV_ADDR_GRP->setFocusedRow(0);
    proc_Load_Word_Addr();
}

void TFRM_ACP_ADDR_POP::onDongClick(int record)
{
    const GridModel *model = CTV_ADDR_DONG->gridModel();
    if (record < 0 || record >= model->recordCount())
        return;
    // The first entry stands for no particular dong and empties the text; any other puts its name
    // there.
    CTE_ADDR_WORD_S2->setText(CTV_ADDR_DONG->focusedRecord() == 0 ? QString() : model->value(record, 0).toString());
    refillWords();
    // The space is added after the list was filtered by the bare name, so that a parcel number can
    // be typed straight after the dong.
    CTE_ADDR_WORD_S2->setText(CTE_ADDR_WORD_S2->text() + QLatin1Char(' '));
    CTE_ADDR_WORD_S2->end(false);
    CTE_ADDR_WORD_S2->setFocus();
}

// Applies one key of the parcel keypad to the search text, the new text being worked out by
// func_BunjiKeyPress, and filters the place names again after every key.
void TFRM_ACP_ADDR_POP::onBunjiClick(int record)
{
    const GridModel *model = CTV_BUNJI2->gridModel();
    if (record < 0 || record >= model->recordCount())
        return;
    CTE_ADDR_WORD_S2->setText(func_BunjiKeyPress(CTE_ADDR_WORD_S2->text(), model->value(record, 0).toString()));
    refillWords();
}

// Saves the kind for the store and reloads the dong list. The place names are not filtered again
// here; the new kind reaches them with the next proc_Load_Word_Addr.
void TFRM_ACP_ADDR_POP::onDongKind(QRadioButton *option)
{
    proc_SetStoreDongKind(Tag, option->property("Tag").toInt());
    proc_Load_Dong();
    showPage(0);
}

// Only stores the radius; it takes effect with the next search, which reads the combo box.
void TFRM_ACP_ADDR_POP::onDistanceChosen()
{
    proc_SetStoreDistance(Tag, CCB_DISTANCE->currentText());
}

// Moving the focus from the program sends no cellClicked, so the place names have to be refilled
// explicitly at the end.
void TFRM_ACP_ADDR_POP::onReset()
{
    CTE_ADDR_WORD_S2->clear();
    CTV_ADDR_DONG->setFocusedRecord(0);
    CTV_BUNJI2->selectionModel()->clear();
    refillWords();
}

void TFRM_ACP_ADDR_POP::onKeyboard()
{
    if (!isYes(gUserSet.VKeyboard))
        return;
    const QString before = CTE_ADDR_WORD_S2->text();
    const int left = FRM_MAIN && FRM_MAIN->isVisible() ? FRM_MAIN->x() : x();
    // Starts from the present text and takes back what was typed. setText does not send
    // returnPressed, so the search is started below, and only if the text really changed.
    CTE_ADDR_WORD_S2->setText(virtualKeyboard().type(QPoint(left + 5, 100), before));
    if (CTE_ADDR_WORD_S2->text() != before)
        search();
}

// ---- keyword search and pick ------------------------------------------------

void TFRM_ACP_ADDR_POP::search()
{
    const ButtonBusy busy(btnGrpAllGoodsWordSearch);
    proc_Load_Addr_Daum(1);
}

// Runs a keyword search into the result list and may pick the first hit. A refused or failed
// search returns early, which leaves the panel and the owner's address alone.
void TFRM_ACP_ADDR_POP::proc_Load_Addr_Daum(int page)
{
    const QString keyword = func_TrimControls(CTE_ADDR_WORD_S2->text());
    if (func_RefuseAddrSearch(keyword, CCB_DISTANCE->currentText(), GS_ADDR_SEARCH,
                              [this](int p) { showPage(p); }, [this] { CTE_ADDR_WORD_S2->setFocus(); }))
        return;
    showPage(1);
    GridModel *model = cxGridADDRGrpAll->gridModel();
    if (!func_RunAddrSearch(model, store(), keyword, func_RadiusMetres(CCB_DISTANCE->currentText()), page))
        return;
    // Saved before the pick, because proc_Select_Addr may overwrite the field through showAddr and
    // a modify window needs its earlier text again below.
    const QString detail = CM_ADDR_DETAIL->toPlainText();
    const bool pickFirst = model->recordCount() > 0 && isYes(gUserSet.SearchAutoDaum);
    TMSG_ADDR first;
    // Moving the focus to row 0 sends currentRowChanged, whose handler calls proc_Select_Addr. If
    // row 0 already has the focus no signal comes and the call is made directly; doing both would
    // hand the address over twice.
    if (pickFirst) {
        // The first row is picked as a click picks it: resolved when it is a
        // place and handed over once.
        if (cxGridADDRGrpAll->focusedRow() != 0)
            cxGridADDRGrpAll->setFocusedRow(0);
        else
            proc_Select_Addr();
        // Read after the pick, so the panel shows the row as the pick left it.
        first = func_AddrFromRow(model, cxGridADDRGrpAll->rowRecord(0));
    }
    // The panel shows the first row (nothing without a pick), the legal dong
    // as the address's hint; a modify window keeps its detail text and gets
    // the building name added to it.
    showAddr(first);
    CTE_ADDR1->setToolTip(first.ADDR_3);
    if (GI_GUBUN != 0)
        CM_ADDR_DETAIL->setPlainText(func_AddDetailText(detail, first.ADDR_10));
    // Without a pick the owner's address is emptied.
    if (!pickFirst)
        handOver(first);
}

// Picks the focused row of the page in front; with no focused row nothing happens. A place name is
// complete as it stands, while a search result has to go through func_PickResultRow first.
void TFRM_ACP_ADDR_POP::proc_Select_Addr()
{
    if (cxPageControl4->currentIndex() == 0) {
        const int record = CTV_ADDR_WORD->focusedRecord();
        if (record < 0)
            return;
        const TMSG_ADDR address = func_AddrFromRow(CTV_ADDR_WORD->gridModel(), record);
        showAddr(address);
        handOver(address);
        return;
    }
    const int record = cxGridADDRGrpAll->focusedRecord();
    if (record < 0)
        return;
    // The owner's address stays as it is until the pick hands one over.
    TMSG_ADDR address;
    const TAddrPick pick = func_PickResultRow(cxGridADDRGrpAll, record, address, false);
    // Resolved shows the address and hands it over. Refused hands over what the pick left in
    // address but leaves the panel as it was. Any other result changes neither.
    if (pick == TAddrPick::Resolved) {
        showAddr(address);
        // Removes the legal dong an earlier search left as a hint, which would not belong to this
        // address; proc_Load_Addr_Daum sets its own after an automatic pick.
        CTE_ADDR1->setToolTip(QString());
    }
    if (pick == TAddrPick::Resolved || pick == TAddrPick::Refused)
        handOver(address);
}

// Hides the popup for reuse and moves the focus to the owner's address detail. If the owner is
// gone, it only hides.
void TFRM_ACP_ADDR_POP::proc_Close()
{
    hide();
    if (TFRM_ACCEPT *w = owner())
        w->proc_Focus_AddrDetail();
}
