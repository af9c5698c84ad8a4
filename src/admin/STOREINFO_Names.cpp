// The store screen's place-name pages: "명칭관리" searches the system place
// names and opens the registration page; "내가게명칭" lists a store's own
// names and deletes them.
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/GRPMSGU.h"
#include "admin/KeywordPlaces.h"
#include "admin/STOREINFOU.h"
#include "admin/STOREINFO_Parts.h"
#include "admin/WORD_ADDRU.h"
#include "foundation/Money.h"
#include "foundation/CallProcOutcome.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "main/MainGoods.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/TwoLineCellDelegate.h"
#include "widgets/WidgetFillers.h"

using namespace storeinfo_parts;

namespace {
const QString kI = QStringLiteral("I");
const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");
// The two delete requests differ in shape: this one carries four fields for each ticked row, while
// kDeleteAllReq carries only the store and the user.
const QString kDeleteReq = QStringLiteral("CS08_09_V01");
const QString kDeleteAllReq = QStringLiteral("CS08_10_V01");
const QString kNoStore = QStringLiteral("선택된 가맹점이 없습니다.");
const QString kAdminDong = QStringLiteral("행정동");

// The first text of each entry is the key that setValue and columnIndex look up, so renaming one
// here means renaming it in proc_AddrTreeSearch and in setPlaceCells too.
constexpr GridColumnDef kSearchColumns[] = {
    {"NO", "순번", true},          {"ADDR_TEXT", "주소", false}, {"ADDR_NO", "AddrNo", false},
    {"KEYWORD", "검색명칭", true}, {"ADDR_1", "시/도", true},    {"ADDR_2", "구/군", true},
    {"ADDR_3", "법정동", true},    {"ADDR_8", "행정동", true},   {"ADDR_4", "지번주소", true},
    {"ADDR_6", "도로명주소", true}, {"ADDR_7", "주소7", false},  {"ADDR_9", "주소9", false},
    {"ADDR_10", "건물명", true},   {"ADDR_11", "주소11", false}, {"ADDR_12", "주소12", false},
    {"LNG_X", "좌표X", false},     {"LAT_Y", "좌표Y", false},
};

// The numbers in these keys follow neither the column order nor the ADDR_ fields:
// cxGridAddrColumn5 holds ADDR_10 and cxGridAddrColumn9 holds ADDR_3. The pairing is made in
// proc_Word_Addr_List. Columns 7 and 8 carry the group and address numbers that
// proc_Word_Addr_Delete sends back, so they must stay even though the user has no use for them.
constexpr GridColumnDef kMyNameColumns[] = {
    {"GDS_ADDR_VIEW_NO", "순번", false},    {"cxGridAddrColumn1", "", true},
    {"cxGridAddrColumn2", "키워드그룹", true}, {"cxGridAddrColumn6", "명칭", true},
    {"cxGridAddrColumn5", "건물명", true},   {"cxGridAddrColumn9", "법정동", true},
    {"cxGridAddrColumn10", "행정동", true},  {"cxGridAddrColumn3", "지번주소", true},
    {"cxGridAddrColumn4", "도로명주소", true}, {"cxGridAddrColumn7", "그룹코드", false},
    {"cxGridAddrColumn8", "주소코드", false},
};

// The combo's text unless its first item ("전체") is chosen.
QString chosenUnlessFirst(const QComboBox *Box)
{
    // Index 0 is "전체" and -1 means an empty combo; both give an empty string, which the search
    // takes as no restriction.
    return Box->currentIndex() > 0 ? Box->currentText() : QString();
}
} // namespace

// Builds the controls first and connects them last. QComboBox selects its first item as soon as
// one is added, so a connection made before addItems would run the handler while CCB_WORD_ADDR3
// does not exist yet.
void TFRM_STOREINFO::buildWordsPage()
{
    QWidget *page = cxTabSheet3;
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    CCB_WORD_ADDR1 = newCombo("CCB_WORD_ADDR1", QStringLiteral("시/도"), page);
    CCB_WORD_ADDR2 = newCombo("CCB_WORD_ADDR2", QStringLiteral("구/군"), page);
    cxComboBox5 = newCombo("cxComboBox5", QStringLiteral("동 구분"), page);
    // The second item is kAdminDong itself because the handlers tell the two kinds of dong apart
    // by comparing the combo's text with that constant.
    cxComboBox5->addItems({QStringLiteral("법정동"), kAdminDong});
    CCB_WORD_ADDR3 = newCombo("CCB_WORD_ADDR3", QStringLiteral("동"), page);
    CCB_ADDR_NAME = newCombo("CCB_ADDR_NAME", QStringLiteral("검색명칭"), page);
    CTE_ADDR_WORD_S3 = newAreaSearch("CTE_ADDR_WORD_S3", page);
    btnGrpAllGoodsWordSearch2 = newButton(QStringLiteral("찾기"), "btnGrpAllGoodsWordSearch2", page);
    cxButton5 = newButton(QStringLiteral("등록"), "cxButton5", page);
    for (QWidget *w : std::initializer_list<QWidget *>{CCB_WORD_ADDR1, CCB_WORD_ADDR2, cxComboBox5, CCB_WORD_ADDR3,
                                                       CCB_ADDR_NAME, CTE_ADDR_WORD_S3, btnGrpAllGoodsWordSearch2,
                                                       cxButton5})
        row->addWidget(w);
    row->addStretch(1);
    layout->addLayout(row);
    cxGridADDRGrpAll2 = new GridView(page);
    cxGridADDRGrpAll2->setObjectName(QStringLiteral("cxGridADDRGrpAll2"));
    cxGridADDRGrpAll2->addColumns(kSearchColumns);
    cxGridADDRGrpAll2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridADDRGrpAll2->setDataRowHeight(30);
    cxGridADDRGrpAll2->setHeaderHeight(30);
    cxGridADDRGrpAll2->setItemDelegateForColumn(cxGridADDRGrpAll2->columnIndex(QStringLiteral("ADDR_TEXT")),
                                                new TwoLineCellDelegate(cxGridADDRGrpAll2));
    proc_SetAccessName(cxGridADDRGrpAll2, QStringLiteral("명칭 검색 결과"));
    layout->addWidget(cxGridADDRGrpAll2, 1);

    connect(CCB_WORD_ADDR1, &QComboBox::currentIndexChanged, this, [this] { CCB_WORD_ADDR1PropertiesChange(); });
    connect(CCB_WORD_ADDR2, &QComboBox::currentIndexChanged, this, [this] { CCB_WORD_ADDR2PropertiesChange(); });
    // Switching between the two kinds of dong passes true, so only the dong combo is refilled and
    // the name chosen in CCB_ADDR_NAME is left alone.
    connect(cxComboBox5, &QComboBox::currentIndexChanged, this, [this] { CCB_WORD_ADDR2PropertiesChange(true); });
    connect(btnGrpAllGoodsWordSearch2, &QPushButton::clicked, this, [this] { proc_AddrTreeSearch(); });
    connect(cxButton5, &QPushButton::clicked, this, [this] { cxButton5Click(); });
}

// Adds the group, search and delete controls and the grid below what the page already holds. The
// page's layout, CCB_ADDR_ST and cxButton15 are used here without being made here, so they must
// exist before this runs.
void TFRM_STOREINFO::buildMyNamesPage()
{
    QWidget *page = cxTabSheet5;
    // Under the chooser row the screen put there.
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    auto *row = new QHBoxLayout;
    QLabel *grpLabel = newLabel(QStringLiteral("그룹"), page);
    CCB_ST_GRP_NAME = newCombo("CCB_ST_GRP_NAME", QStringLiteral("그룹"), page);
    proc_SetCaptionLabel(grpLabel, CCB_ST_GRP_NAME);
    QLabel *wordLabel = newLabel(QStringLiteral("검색어"), page);
    CTE_ADDR_NAME = newAreaSearch("CTE_ADDR_NAME", page);
    proc_SetCaptionLabel(wordLabel, CTE_ADDR_NAME);
    cxButton4 = newButton(QStringLiteral("삭제"), "cxButton4", page);
    cxButton2 = newButton(QStringLiteral("전체삭제"), "cxButton2", page);
    cxCheckBox1 = new QCheckBox(page);
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));
    proc_SetAccessName(cxCheckBox1, QStringLiteral("전체선택"));
    for (QWidget *w : std::initializer_list<QWidget *>{grpLabel, CCB_ST_GRP_NAME, wordLabel, CTE_ADDR_NAME, cxButton4,
                                                       cxButton2})
        row->addWidget(w);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(cxCheckBox1);
    cxGridAddr = new GridView(page);
    cxGridAddr->setObjectName(QStringLiteral("cxGridAddr"));
    cxGridAddr->addColumns(kMyNameColumns);
    GridModel *m = cxGridAddr->gridModel();
    // The tick is stored in the record as the text "Y" or "N", not as a bool; the code that reads
    // it compares with kNo.
    m->setColumnCheck(m->columnIndex(QStringLiteral("cxGridAddrColumn1")), true);
    // The tick column's header is blank, not its field name.
    m->setColumnCaption(m->columnIndex(QStringLiteral("cxGridAddrColumn1")), QString());
    m->setColumnFormat(m->columnIndex(QStringLiteral("GDS_ADDR_VIEW_NO")), QStringLiteral(",0"));
    cxGridAddr->setDataRowHeight(25);
    cxGridAddr->setHeaderHeight(30);
    // With these filters the grid can show fewer rows than the model has records, which is why the
    // delete walks the shown rows.
    cxGridAddr->setHeaderValueFilters(true);
    proc_SetAccessName(cxGridAddr, QStringLiteral("내가게명칭"));
    layout->addWidget(cxGridAddr, 1);

    connect(CCB_ADDR_ST, &ImageCombo::valueChanged, this, [this] { CCB_ADDR_STPropertiesChange(); });
    connect(cxButton15, &QPushButton::clicked, this, [this] { cxButton15Click(); });
    // The list is rebuilt with unticked rows, so the select-all box is cleared along with it.
    // setChecked does not emit clicked, so cxCheckBox1Click does not run from here.
    connect(CCB_ST_GRP_NAME, &QComboBox::currentIndexChanged, this, [this] {
        proc_Word_Addr_List();
        cxCheckBox1->setChecked(false);
    });
    connect(cxButton4, &QPushButton::clicked, this, [this] { proc_Word_Addr_Delete(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    // Bound to clicked and not to toggled: the box is also set from code, and only a press by the
    // user may write ticks into the rows.
    connect(cxCheckBox1, &QCheckBox::clicked, this, [this](bool on) { cxCheckBox1Click(on); });
    // Keeps the select-all box in step with single ticks. It goes on only if there is at least one
    // record and none holds "N": with Y, Y, N the loop ends with false, and an empty grid gives
    // false at once. All records of the model count here, including those a header filter hides.
    connect(m, &GridModel::checkEdited, this, [this, m](int, int column) {
        const QSignalBlocker quiet(cxCheckBox1);
        bool all = m->recordCount() > 0;
        for (int r = 0; r < m->recordCount() && all; ++r)
            all = m->value(r, column).toString() != kNo;
        cxCheckBox1->setChecked(all);
    });
}

// ---- "명칭관리" -----------------------------------------------------------------------------

void TFRM_STOREINFO::CCB_WORD_ADDR1PropertiesChange()
{
    // Level 1 fills the 구/군 combo from the 시/도 text alone; the deeper levels need the joined key
    // built in CCB_WORD_ADDR2PropertiesChange.
    proc_SetAddrCombo(1, CCB_WORD_ADDR1->currentText(), CCB_WORD_ADDR2);
}

void TFRM_STOREINFO::CCB_WORD_ADDR2PropertiesChange(bool DongsOnly)
{
    // Both parts go into one key, so 시/도 "A" and 구/군 "B" give "A|B". Level 2 asks for 법정동, 3 for
    // 행정동 and 4 for the search names under that key.
    const QString key = CCB_WORD_ADDR1->currentText() + QLatin1Char('|') + CCB_WORD_ADDR2->currentText();
    proc_SetAddrCombo(cxComboBox5->currentText() == kAdminDong ? 3 : 2, key, CCB_WORD_ADDR3);
    if (!DongsOnly)
        proc_SetAddrCombo(4, key, CCB_ADDR_NAME);
}

// Turns the combos and the search text into a query on the address tree and lists the places
// found. The kind of dong must go with the dong name, since the same combo holds either kind.
void TFRM_STOREINFO::proc_AddrTreeSearch()
{
    TAddrTreeQuery q;
    q.Addr1 = CCB_WORD_ADDR1->currentText();
    q.Addr2 = CCB_WORD_ADDR2->currentText();
    q.Text = func_SearchText(CTE_ADDR_WORD_S3);
    q.ByAdminDong = cxComboBox5->currentText() == kAdminDong;
    const QString dong = chosenUnlessFirst(CCB_WORD_ADDR3);
    if (!dong.isEmpty())
        q.Dongs = {dong};
    q.Keyword = chosenUnlessFirst(CCB_ADDR_NAME);
    QString addr1, addr2;
    // These point at entries held elsewhere; they are only read here to fill the grid and are not
    // deleted.
    QList<const TADDR_INFO *> found;
    // On false the grid is not touched, so the previous result stays on screen.
    if (!func_AddrTreeFind(q, addr1, addr2, found))
        return;
    GridModel *m = cxGridADDRGrpAll2->gridModel();
    m->beginUpdate();
    m->clearRecords();
    for (const TADDR_INFO *e : found) {
        const int r = m->appendRecord();
        // Records start at 0 and the grid was just emptied, so the numbers shown run 1, 2, 3 in
        // the order found.
        m->setValue(r, QStringLiteral("NO"), r + 1);
        m->setValue(r, QStringLiteral("ADDR_TEXT"), e->WORD_ADDR);
        m->setValue(r, QStringLiteral("ADDR_NO"), QString::number(e->ADDR_NO));
        m->setValue(r, QStringLiteral("KEYWORD"), e->KEYWORD_TEXT);
        // 시/도 and 구/군 come back from the search and not from the entry, so every row of one result
        // gets the same two.
        setPlaceCells(m, r, *e, addr1, addr2);
        m->setValue(r, QStringLiteral("LNG_X"), e->LNG_X);
        m->setValue(r, QStringLiteral("LAT_Y"), e->LAT_Y);
    }
    m->endUpdate();
}

void TFRM_STOREINFO::cxButton5Click()
{
    // The registration page is made at the first press and kept in FRM_WORD_ADDR; later presses
    // open the same one again.
    if (!FRM_WORD_ADDR)
        FRM_WORD_ADDR = new TFRM_WORD_ADDR;
    FRM_WORD_ADDR->proc_Open();
}

// ---- "내가게명칭" ---------------------------------------------------------------------------

void TFRM_STOREINFO::CCB_ADDR_STPropertiesChange()
{
    // Rebuilding the groups also lists the names, so no separate call to proc_Word_Addr_List is
    // needed.
    proc_Word_Addr_Grp_Load(false);
    cxCheckBox1->setChecked(false);
}

void TFRM_STOREINFO::cxButton15Click()
{
    // Unlike a change of store, this leaves the group combo as it is, so the chosen group and the
    // search text still apply to the new list.
    proc_St_Favarity3(CCB_ADDR_ST->value(), false);
    proc_Word_Addr_List();
    cxCheckBox1->setChecked(false);
}

// Refills the group combo for the chosen store and then lists its names. bClear is handed on to
// proc_St_Favarity3: a change of store passes false, while the reloads after a delete pass true.
void TFRM_STOREINFO::proc_Word_Addr_Grp_Load(bool bClear)
{
    // Clearing and refilling would emit currentIndexChanged and list the names from a half-filled
    // combo. With the signals held back, the list is built once, by the explicit call at the end.
    const QSignalBlocker quiet(CCB_ST_GRP_NAME);
    CCB_ST_GRP_NAME->clear();
    const QString store = CCB_ADDR_ST->value();
    proc_St_Favarity3(store, bClear);
    // The empty data is what proc_Word_Addr_List reads as "no group chosen"; the other items carry
    // their group number.
    CCB_ST_GRP_NAME->addItem(QStringLiteral("전체"), QString());
    // gslStCode and gStList run in parallel: the position of a store code in the first is the
    // position of its data in the second. For a code that is not found the combo holds "전체" alone.
    const qsizetype i = gslStCode.indexOf(store);
    if (i >= 0 && i < gStList.size())
        for (const TST_MSG_GRP &g : gStList.at(i).ST_MSG_ADDR)
            CCB_ST_GRP_NAME->addItem(g.GRP_TEXT, g.GRP_NO.str());
    CCB_ST_GRP_NAME->setCurrentIndex(0);
    proc_Word_Addr_List();
}

void TFRM_STOREINFO::proc_Word_Addr_List()
{
    // A Tag of 1 on the store combo stops the listing before the message about a missing store can
    // appear.
    if (CCB_ADDR_ST->Tag == 1)
        return;
    // A value filter chosen for the previous list could hide rows of the new one, so filters are
    // dropped first.
    cxGridAddr->clearColumnValueFilters();
    const QString store = CCB_ADDR_ST->value();
    if (store.isEmpty()) {
        func_ShowMsg(kNoStore, kI);
        return;
    }
    if (gStList.isEmpty())
        return;
    const qsizetype found = gslStCode.indexOf(store);
    const TST_LIST &st = gStList.at(found >= 0 && found < gStList.size() ? found : 0);
    const QString text = func_SearchText(CTE_ADDR_NAME);
    // Empty for "전체", and then the group test in the loop lets every group through.
    const QString group = CCB_ST_GRP_NAME->currentData().toString();
    const QString comma = QStringLiteral(",");
    GridModel *m = cxGridAddr->gridModel();
    m->beginUpdate();
    m->clearRecords();
    for (const TST_MSG_GRP &g : st.ST_MSG_ADDR) {
        if (!group.isEmpty() && g.GRP_NO.str() != group)
            continue;
        for (const TMSG_ADDR &a : g.MSG_LIST) {
            // The search text may occur in any one of seven fields. The comma between them
            // prevents a match across a border: "AB" and "CD" are joined as "AB,CD", so "BC" is
            // not found. An empty text lets every name through.
            if (!text.isEmpty()
                && !QStringList{a.WORD_ADDR, a.ADDR_1, a.ADDR_2, a.ADDR_3, a.ADDR_4, a.ADDR_6, a.ADDR_10}
                        .join(comma)
                        .contains(text))
                continue;
            const int r = m->appendRecord();
            m->setValue(r, QStringLiteral("GDS_ADDR_VIEW_NO"), func_WholeOr(a.VIEW_ORDER.str(), 0));
            m->setValue(r, QStringLiteral("cxGridAddrColumn1"), kNo);
            m->setValue(r, QStringLiteral("cxGridAddrColumn2"), g.GRP_TEXT);
            m->setValue(r, QStringLiteral("cxGridAddrColumn6"), a.WORD_ADDR);
            m->setValue(r, QStringLiteral("cxGridAddrColumn5"), a.ADDR_10);
            m->setValue(r, QStringLiteral("cxGridAddrColumn9"), a.ADDR_3);
            m->setValue(r, QStringLiteral("cxGridAddrColumn10"), a.ADDR_8);
            m->setValue(r, QStringLiteral("cxGridAddrColumn3"), a.ADDR_4);
            m->setValue(r, QStringLiteral("cxGridAddrColumn4"), a.ADDR_6);
            // These two numbers identify the name within its group; the delete request is built
            // from them, not from the texts on screen.
            m->setValue(r, QStringLiteral("cxGridAddrColumn7"), g.GRP_NO.str());
            m->setValue(r, QStringLiteral("cxGridAddrColumn8"), a.ADDR_NO.str());
        }
    }
    m->endUpdate();
}

void TFRM_STOREINFO::cxCheckBox1Click(bool Checked)
{
    // Writes the box's state into the tick column as the same "Y" or "N" that a single tick is
    // compared with.
    proc_GridSetAll2(cxGridAddr, Checked ? kYes : kNo, cxGridAddr->columnIndex(QStringLiteral("cxGridAddrColumn1")));
}

// Gathers the ticked rows, asks once, and sends them all in one request. The grid itself is not
// edited: what is left comes from the reload.
void TFRM_STOREINFO::proc_Word_Addr_Delete()
{
    const QString store = CCB_ADDR_ST->value();
    const GridModel *m = cxGridAddr->gridModel();
    QStringList fields;
    QString firstName;
    int n = 0;
    // Goes over the rows on screen, so a ticked record that a header filter hides is not deleted.
    // rowRecord turns the screen row into the record number that value() needs.
    for (int row = 0; row < cxGridAddr->rowCountShown(); ++row) {
        const int r = cxGridAddr->rowRecord(row);
        if (m->value(r, QStringLiteral("cxGridAddrColumn1")).toString() == kNo)
            continue;
        // Only the first ticked name is kept, for the question; n goes on counting and later tells
        // the server the number of rows.
        if (n++ == 0)
            firstName = m->value(r, QStringLiteral("cxGridAddrColumn6")).toString();
        // Four fields per row, in this order, matching the "4" passed to func_SendRecv. Three
        // ticked rows give twelve fields and a row count of "3".
        fields << store << gUserInfo.ID << m->value(r, QStringLiteral("cxGridAddrColumn7")).toString()
               << m->value(r, QStringLiteral("cxGridAddrColumn8")).toString();
    }
    if (n == 0)
        return;
    // With one row the question names it alone; with three, the first name is followed by "외 2개".
    const QString question = firstName + (n > 1 ? QStringLiteral("외 ") + QString::number(n - 1) + QStringLiteral("개") : QString())
                             + QStringLiteral(" 지역을 삭제하시겠습니까?");
    if (func_ShowMsg(question, QStringLiteral("Q")) != 1)
        return;
    const QString val = func_JoinVal(fields);
    TServerReply r;
    TSendOutcome outcome = TSendOutcome::NotSent;
    {
        // The inner braces end the busy state before a message is shown or the list is loaded
        // again.
        const ButtonBusy busy(cxButton4);
        func_SendRecv(gTcpClient, kDeleteReq, QStringLiteral("CMM1"), val, QString::number(n), QStringLiteral("4"),
                      30000, r, nullptr, &outcome);
    }
    if (!r.valid) {
        proc_WriteLog(kDeleteReq + QLatin1Char(' ') + val + QStringLiteral(" ERR[NO RESULT]"));
        // A lost reply may have deleted them: the list shows what the server holds.
        if (func_TellCallProcNoAnswer(outcome, QStringLiteral("지역 삭제"), QStringLiteral("다시 읽은 목록을 확인한 뒤")))
            proc_Word_Addr_Grp_Load(true);
        return;
    }
    // Here the server did answer and refused, so the list is not reloaded and the ticks stay for
    // another try.
    if (!r.isSuccess()) {
        func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + r.outMsg(), kI);
        proc_WriteLog(QStringLiteral("proc_Word_Addr_Delete is Fail ") + r.outCode() + QLatin1Char(':') + r.outMsg());
        return;
    }
    func_ShowMsg(QStringLiteral("삭제했습니다."), kI);
    proc_Word_Addr_Grp_Load(true);
}

void TFRM_STOREINFO::cxButton2Click()
{
    if (func_ShowMsg(QStringLiteral("지역데이터를 모두 삭제합니다.\r\n(그룹 및 그룹데이터는 삭제되지 않습니다.\r\n계속 진행하시겠습니까?"),
                     QStringLiteral("Q"))
        != 1)
        return;
    const QString store = CCB_ADDR_ST->value();
    if (store.isEmpty())
        return;
    // Success is exactly "1" followed by gsSep. Any other result goes to
    // func_TellCallProcNoAnswer, which is not called after a success; if it returns true, the list
    // is reloaded as well.
    QString result;
    TSendOutcome outcome = TSendOutcome::NotSent;
    {
        const ButtonBusy busy(cxButton2);
        func_CallProc(gTcpClient, kDeleteAllReq, QStringLiteral("ADM1"), gLanText[1], gLanText[0],
                      func_JoinVal({store, gUserInfo.ID}), 1, result, &outcome);
    }
    // A lost reply may have deleted them all: the list shows what the server holds.
    if (result == QStringLiteral("1") + gsSep
        || func_TellCallProcNoAnswer(outcome, QStringLiteral("지역데이터 전체 삭제"),
                                     QStringLiteral("다시 읽은 목록을 확인한 뒤")))
        proc_Word_Addr_Grp_Load(true);
}
