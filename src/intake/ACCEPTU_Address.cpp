// The intake window's address page: the store's place names narrowed by dong,
// parcel number, initial consonant and group, the keyword search at the
// operator's address service, the detail keypad and the customer's map.
#include "intake/ACCEPTU.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

#include "foundation/ColorText.h"
#include "foundation/SetAsideInput.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "intake/ACCEPTU_Parts.h"
#include "intake/FRM_ACP_ADDR_POPU.h"
#include "intake/ACPU.h"
#include "intake/IntakeAddress.h"
#include "main/MainU.h"
#include "main/Settings.h"
#include "platform/Browser.h"
#include "platform/VirtualKeyboard.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/MoneyEdit.h"
#include "widgets/TabLeaves.h"
#include "widgets/TwoLineCellDelegate.h"

namespace {

// The columns 1 to 12 both address grids share, with their captions.
const char *const kAddrColumns[][2] = {{"ADDR_1", "ADDR_1"},   {"ADDR_2", "ADDR_2"},   {"ADDR_3", "ADDR_3"},
                                       {"ADDR_4", "ADDR_4"},   {"ADDR_6", "ADDR_6"},   {"ADDR_8", "ADDR_8"},
                                       {"ADDR_9", "ADDR_9"},   {"ADDR_10", "ADDR_10"}, {"ADDR_11", "ADDR_11"},
                                       {"ADDR_12", "ADDR_12"}, {"ADDR_LAT_X", "ADDR_LAT_X"},
                                       {"ADDR_LNG_Y", "ADDR_LNG_Y"}};

void addAddrColumns(GridView *grid)
{
    for (const auto &column : kAddrColumns) {
        grid->addColumn(QString::fromLatin1(column[0]), QString::fromLatin1(column[1]));
        grid->setColumnVisible(QString::fromLatin1(column[0]), false);
    }
}

void addHiddenColumn(GridView *grid, const QString &name, const QString &caption)
{
    grid->addColumn(name, caption);
    grid->setColumnVisible(name, false);
}

// A list of addresses: the text on two lines, then the address columns.
GridView *newAddrRowsList(QWidget *parent, const QString &name, const QString &caption)
{
    GridView *grid = acceptu_parts::newAddrList(parent, name, caption, QStringLiteral("ADDR_TEXT"), caption);
    addAddrColumns(grid);
    grid->setDataRowHeight(45);
    grid->setItemDelegateForColumn(0, new TwoLineCellDelegate(grid, 14));
    return grid;
}

// A read-only copy of a field of another page, following its text; no stop
// for Tab (the field itself is the one to work in).
QLineEdit *newFieldCopy(QWidget *parent, const QString &name, QLineEdit *field)
{
    auto *copy = new QLineEdit(parent);
    copy->setObjectName(name);
    copy->setReadOnly(true);
    copy->setFocusPolicy(Qt::NoFocus);
    copy->setText(field->text());
    QObject::connect(field, &QLineEdit::textChanged, copy, &QLineEdit::setText);
    return copy;
}

} // namespace

namespace acceptu_parts {

GridView *newAddrList(QWidget *parent, const QString &name, const QString &access, const QString &column,
                      const QString &caption)
{
    auto *grid = new GridView(parent);
    grid->setObjectName(name);
    proc_SetAccessName(grid, access);
    grid->addColumn(column, caption);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return grid;
}

GridView *newAddrGroupList(QWidget *parent)
{
    GridView *grid = newAddrList(parent, QStringLiteral("CTV_ADDR_GRP"), QStringLiteral("명칭그룹"),
                                 QStringLiteral("GRP_TEXT"), QStringLiteral("그룹"));
    addHiddenColumn(grid, QStringLiteral("GRP_NO"), QStringLiteral("그룹코드"));
    addHiddenColumn(grid, QStringLiteral("VIEW_ORDER"), QStringLiteral("순번"));
    return grid;
}

GridView *newPlaceWordList(QWidget *parent)
{
    GridView *grid = newAddrRowsList(parent, QStringLiteral("CTV_ADDR_WORD"), QStringLiteral("자주쓰는 명칭검색결과"));
    addHiddenColumn(grid, QStringLiteral("WORD_ADDR_NAME"), QStringLiteral("초성1"));
    addHiddenColumn(grid, QStringLiteral("WORD_ADDR_NAME2"), QStringLiteral("초성2"));
    addHiddenColumn(grid, QStringLiteral("GRP_TEXT"), QStringLiteral("그룹명"));
    return grid;
}

GridView *newAddrResultList(QWidget *parent)
{
    GridView *grid = newAddrRowsList(parent, QStringLiteral("cxGridADDRGrpAll"), QStringLiteral("주소 검색결과"));
    addHiddenColumn(grid, QStringLiteral("ADDR_NO"), QStringLiteral("구분"));
    addHiddenColumn(grid, QStringLiteral("ADDR_TYPE"), QStringLiteral("유형"));
    grid->setHeaderHeight(40);
    // Search results on white, the store's own place names sky blue.
    GridModel *results = grid->gridModel();
    results->setRecordLook([results](int record) {
        const QString kind = results->value(record, kAddrKindColumn).toString().toLower();
        GridModel::RecordLook look;
        look.background = kind == QLatin1String("address") || kind == QLatin1String("keyword")
                              ? ColorText::toQColor(ColorText::clWhite)
                              : ColorText::toQColor(0xF0CAA6); // clSkyBlue
        return look;
    });
    return grid;
}

QComboBox *newRadiusCombo(QWidget *parent)
{
    auto *radius = new QComboBox(parent);
    radius->setObjectName(QStringLiteral("CCB_DISTANCE"));
    radius->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                      QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("15"),
                      QStringLiteral("20")});
    proc_SetAccessName(radius, QStringLiteral("검색반경(Km)"));
    radius->setCurrentText(QStringLiteral("5"));
    return radius;
}

void proc_PairPageButtons(QWidget *parent, QPushButton *results, QPushButton *words)
{
    auto *group = new QButtonGroup(parent);
    for (QPushButton *b : {results, words}) {
        b->setCheckable(true);
        group->addButton(b);
    }
    words->setChecked(true);
    keepTabStops(group);
}

void proc_FillKeyList(GridView *grid, const QStringList &keys)
{
    GridModel *m = grid->gridModel();
    m->beginUpdate();
    m->clearRecords();
    for (const QString &key : keys)
        m->setValue(m->appendRecord(), 0, key);
    m->endUpdate();
}

TAddrPick func_PickResultRow(GridView *Results, int Record, TMSG_ADDR &Address, bool RetryRefusalByRoad)
{
    GridModel *model = Results->gridModel();
    // Clicks and keys made on the window during the lookup are dropped, not
    // handed over to the list once it is enabled again.
    const ButtonBusy hold(Results);
    set_aside_input::processEvents();
    struct Enable
    {
        GridView *grid;
        ~Enable() { grid->setEnabled(true); }
    } enable{Results};
    Address = func_AddrFromRow(model, Record);
    if (model->value(Record, kAddrKindColumn).toString() == QLatin1String("keyword")) {
        const TAddrResolve resolved = func_ResolveKeywordRow(model, Record, Address, RetryRefusalByRoad);
        if (resolved == TAddrResolve::Failed)
            return TAddrPick::Failed;
        if (resolved == TAddrResolve::Refused)
            return TAddrPick::Refused;
    }
    return func_CompleteProvince(Address) ? TAddrPick::Resolved : TAddrPick::NoPosition;
}

} // namespace acceptu_parts

using namespace acceptu_parts;

namespace {

// A page control whose tabs are hidden (its pages chosen by buttons) is no
// stop for Ctrl+Tab and Ctrl+PageUp/PageDown: they turn the window's pages,
// as they do from every other page.
class PassPageKeys : public QObject
{
public:
    PassPageKeys(QTabWidget *from, QTabWidget *to) : QObject(from), m_to(to) { from->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        static const QSet<int> kPageKeys{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_PageUp, Qt::Key_PageDown};
        if (!(key->modifiers() & Qt::ControlModifier) || !kPageKeys.contains(key->key()))
            return false;
        QCoreApplication::sendEvent(m_to, event);
        return true;
    }

private:
    QTabWidget *m_to;
};

// The keyboard on the address lists ("자주사용하는명칭" and "주소 검색결과"):
// Down in the search field goes into the list shown, on its current row (the
// first when none); the keys that move a list's current row only move it,
// so that the user walks the rows and takes one by Enter, as the mouse takes
// it by a click; the program's own choice of a row still takes it.
class AddrListKeys : public QObject
{
public:
    AddrListKeys(QLineEdit *search, std::function<GridView *()> shownList, QObject *parent)
        : QObject(parent), m_search(search), m_shownList(std::move(shownList))
    {
        search->installEventFilter(this);
    }
    // Enter on the list takes its current row by take.
    void addList(GridView *list, std::function<void(int record)> take)
    {
        m_takes.insert(list, std::move(take));
        list->installEventFilter(this);
    }
    // For a list whose current row is taken as the mouse moves it: a click
    // on the row already current (the keys walked to it) takes it by take
    // too, once a click, so that the row under the pointer is the one taken.
    void takeClickOnCurrent(GridView *list, std::function<void(int record)> take)
    {
        list->viewport()->installEventFilter(this);
        m_clickLists.insert(list->viewport(), list);
        connect(list, &GridView::cellClicked, this,
                [this, list, take = std::move(take)](int record, int, Qt::MouseButton, Qt::KeyboardModifiers) {
                    if (std::exchange(m_pressedOnCurrent, nullptr) == list && record == list->focusedRecord())
                        take(record);
                });
    }
    // A current row set while this is true came from a key.
    bool moving() const { return m_moving; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            // Read before the list moves its current row to the press. The
            // second press of a double click takes nothing more: its first
            // click has taken the row.
            if (GridView *list = m_clickLists.value(watched)) {
                const QModelIndex at = list->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
                m_pressedOnCurrent = event->type() == QEvent::MouseButtonPress && at.isValid()
                                             && at.row() == list->focusedRow()
                                         ? list
                                         : nullptr;
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress || m_moving)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_search)
            return key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && enterList();
        auto *list = static_cast<GridView *>(watched);
        const auto take = m_takes.constFind(list);
        if (take == m_takes.constEnd())
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Taken once a press, held down or not.
            if (!key->isAutoRepeat() && list->focusedRecord() >= 0)
                (*take)(list->focusedRecord());
            return true;
        }
        if (!movesRow(key))
            return false;
        // The list (and, when it has no use for the key, its parents) takes
        // the key now, knowing that a row it moves to is a key's move.
        const QScopedValueRollback moving(m_moving, true);
        QCoreApplication::sendEvent(watched, event);
        event->accept();
        return true;
    }

private:
    static bool movesRow(const QKeyEvent *key)
    {
        static const QSet<int> kMoves{Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                      Qt::Key_Home,     Qt::Key_End,  Qt::Key_Left,   Qt::Key_Right};
        if (kMoves.contains(key->key()))
            return true;
        // Typed letters find a row by its text.
        return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !key->text().trimmed().isEmpty();
    }
    bool enterList()
    {
        GridView *list = m_shownList();
        if (!list || !list->isVisible() || !list->isEnabled() || list->rowCountShown() == 0)
            return false;
        if (list->focusedRow() < 0) {
            const QScopedValueRollback moving(m_moving, true);
            list->setFocusedRow(0);
        }
        list->setFocus(Qt::TabFocusReason);
        return true;
    }

    QLineEdit *m_search;
    std::function<GridView *()> m_shownList;
    QHash<QObject *, std::function<void(int)>> m_takes;
    // The lists taking a click on their current row, by their viewports.
    QHash<QObject *, GridView *> m_clickLists;
    // The list whose last press fell on its current row, until its click.
    GridView *m_pressedOnCurrent = nullptr;
    bool m_moving = false;
};

} // namespace

void TFRM_ACCEPT::buildAddressPages()
{
    // Page 3: the address pages, chosen by buttons and procedures (tabs hidden).
    auto *addrPageLayout = new QVBoxLayout(cxTabSheet3);
    addrPageLayout->setContentsMargins(0, 0, 0, 0);
    cxPageControl2 = new QTabWidget(cxTabSheet3);
    cxPageControl2->setObjectName(QStringLiteral("cxPageControl2"));
    addrPageLayout->addWidget(cxPageControl2, 1);
    auto *mapPage = new QWidget;
    mapPage->setObjectName(QStringLiteral("cxTabSheet7"));
    cxPageControl2->addTab(mapPage, QStringLiteral("지도"));
    auto *detailPage = new QWidget;
    detailPage->setObjectName(QStringLiteral("cxTabSheet8"));
    cxPageControl2->addTab(detailPage, QStringLiteral("상세지명"));
    auto *wordPage = new QWidget;
    wordPage->setObjectName(QStringLiteral("cxTabSheet12"));
    cxPageControl2->addTab(wordPage, QStringLiteral("자주사용하는명칭"));

    // "지도": the customer's and the store's positions.
    auto *mapLayout = new QVBoxLayout(mapPage);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    CRM_MAP = func_NewBrowser(mapPage);
    CRM_MAP->setObjectName(QStringLiteral("CRM_MAP"));
    proc_SetAccessName(CRM_MAP, QStringLiteral("고객 위치 지도"));
    mapLayout->addWidget(CRM_MAP, 1);

    // "상세지명": keys that write the detail address.
    auto *detailLayout = new QGridLayout(detailPage);
    static const char *const kDetailKeys[] = {
        "층",   "동",     "호",     "단독",   "지하", "우측", "좌측", "첫번째", "두번째", "가운데",
        "끝집", "안쪽",   "안채",   "안집",   "주택", "첫방", "첫집", "방",     "집",     "빌라",
        "오피스텔", "원룸", "모텔", "A",      "B",    "C",    "D",    "E",      "7",      "8",
        "9",    "4",      "5",      "6",      "1",    "2",    "3",    "0",      "-",      "[SPACE]",
        "◀",    "전체삭제"};
    int n = 0;
    for (const char *caption : kDetailKeys) {
        auto *key = new QPushButton(QString::fromUtf8(caption), detailPage);
        key->setObjectName(QStringLiteral("detailKey%1").arg(n));
        key->setMinimumHeight(40);
        detailLayout->addWidget(key, n / 10, n % 10);
        detailKeys << key;
        connect(key, &QPushButton::clicked, this, [this, key] { proc_Detail_Key(key); });
        ++n;
    }
    cxButton61 = new QPushButton(QStringLiteral("확인"), detailPage);
    cxButton61->setObjectName(QStringLiteral("cxButton61"));
    cxButton61->setMinimumHeight(40);
    detailLayout->addWidget(cxButton61, n / 10, n % 10, 1, 10 - n % 10);
    detailLayout->setRowStretch(n / 10 + 1, 1);
    connect(cxButton61, &QPushButton::clicked, this,
            [this] { cxPageControl1->setCurrentIndex(GI_GUBUN != 0 ? kCustomerPage : kStorePage); });

    // "자주사용하는명칭": the search bar above the lists.
    auto *wordLayout = new QVBoxLayout(wordPage);
    auto *searchBar = new QHBoxLayout;
    wordLayout->addLayout(searchBar);
    auto *wordCaption = new QLabel(QStringLiteral("주소검색"), wordPage);
    searchBar->addWidget(wordCaption);
    proc_SetHint(CTE_ADDR_WORD_S2, QStringLiteral("지역검색"), QStringLiteral("주소검색"));
    searchBar->addWidget(CTE_ADDR_WORD_S2, 3);
    searchBar->addWidget(CCB_DISTANCE);
    searchBar->addWidget(new QLabel(QStringLiteral("Km"), wordPage));
    btnGrpAllGoodsWordSearch = new QPushButton(QStringLiteral("주소 검색"), wordPage);
    btnGrpAllGoodsWordSearch->setObjectName(QStringLiteral("btnGrpAllGoodsWordSearch"));
    cxButton105 = new QPushButton(QStringLiteral("초기화"), wordPage);
    cxButton105->setObjectName(QStringLiteral("cxButton105"));
    proc_SetAccessName(cxButton105, QStringLiteral("주소 검색 초기화"));
    cxButton106 = new QPushButton(QStringLiteral("자주쓰는 명칭"), wordPage);
    cxButton106->setObjectName(QStringLiteral("cxButton106"));
    proc_PairPageButtons(wordPage, btnGrpAllGoodsWordSearch, cxButton106);
    for (QPushButton *b : {btnGrpAllGoodsWordSearch, cxButton105, cxButton106})
        searchBar->addWidget(b);
    // The order's address and fee as the customer page holds them, so that
    // a list here that takes or empties the address shows it on this page.
    auto *takenRow = new QHBoxLayout;
    wordLayout->addLayout(takenRow);
    takenAddress = newFieldCopy(wordPage, QStringLiteral("takenAddress"), CTE_ADDR1);
    takenFee = newFieldCopy(wordPage, QStringLiteral("takenFee"), CSE_DEL_FEE);
    for (const auto &[caption, copy, stretch] : {std::tuple{QStringLiteral("선택주소"), takenAddress, 4},
                                                 std::tuple{func_EditionValue(kFeeWordTable), takenFee, 1}}) {
        auto *label = new QLabel(caption, wordPage);
        proc_SetCaptionLabel(label, copy);
        takenRow->addWidget(label);
        takenRow->addWidget(copy, stretch);
    }

    auto *lists = new QHBoxLayout;
    wordLayout->addLayout(lists, 1);
    auto *leftColumn = new QVBoxLayout;
    lists->addLayout(leftColumn, 1);
    // Dongs listed as legal or administrative ones (the store's own choice).
    cxGroupBox36 = new QGroupBox(wordPage);
    cxGroupBox36->setObjectName(QStringLiteral("cxGroupBox36"));
    auto *dongLayout = new QHBoxLayout(cxGroupBox36);
    CRB_DONG = new QRadioButton(QStringLiteral("법정동"), cxGroupBox36);
    CRB_DONG->setObjectName(QStringLiteral("CRB_DONG"));
    CRB_DONG->setProperty("Tag", 0);
    CRB_DONG->setChecked(true);
    CRB_DONG8 = new QRadioButton(QStringLiteral("행정동"), cxGroupBox36);
    CRB_DONG8->setObjectName(QStringLiteral("CRB_DONG8"));
    CRB_DONG8->setProperty("Tag", 1);
    dongLayout->addWidget(CRB_DONG);
    dongLayout->addWidget(CRB_DONG8);
    leftColumn->addWidget(cxGroupBox36);
    CTV_ADDR_DONG = newAddrList(wordPage, QStringLiteral("CTV_ADDR_DONG"), QStringLiteral("동"), QStringLiteral("DONG"),
                            QStringLiteral("법정동"));
    leftColumn->addWidget(CTV_ADDR_DONG, 2);
    CTV_BUNJI2 = newAddrList(wordPage, QStringLiteral("CTV_BUNJI2"), QStringLiteral("번지 입력"), QStringLiteral("KEY"),
                         QStringLiteral("번지"));
    leftColumn->addWidget(CTV_BUNJI2, 2);
    CTV_ADDR_GRP = newAddrGroupList(wordPage);
    lists->addWidget(CTV_ADDR_GRP, 1);
    CTV_CHOSUNG = newAddrList(wordPage, QStringLiteral("CTV_CHOSUNG"), QStringLiteral("초성"), QStringLiteral("KEY"),
                          QStringLiteral("초성"));
    lists->addWidget(CTV_CHOSUNG, 1);

    cxPageControl4 = new QTabWidget(wordPage);
    cxPageControl4->setObjectName(QStringLiteral("cxPageControl4"));
    lists->addWidget(cxPageControl4, 4);
    CTV_ADDR_WORD = newPlaceWordList(nullptr);
    cxPageControl4->addTab(CTV_ADDR_WORD, QStringLiteral("자주사용하는명칭"));
    cxGridADDRGrpAll = newAddrResultList(nullptr);
    cxPageControl4->addTab(cxGridADDRGrpAll, QStringLiteral("주소검색"));
    // The pages are chosen by buttons and procedures, never by tabs. A hidden
    // tab hides its page as well: the current page is shown again, as a page
    // change would show the next one.
    for (int page = 0; page < cxPageControl2->count(); ++page)
        cxPageControl2->setTabVisible(page, false);
    cxPageControl2->currentWidget()->show();
    cxPageControl4->tabBar()->hide();
    for (QTabWidget *inner : {cxPageControl2, cxPageControl4}) {
        new PassPageKeys(inner, cxPageControl1);
        // No stop for Tab (nor its tab bar, its focus proxy, which shows nothing here).
        inner->setFocusPolicy(Qt::NoFocus);
    }
    // Tab as the page reads: the search row, the list shown, the dong kind,
    // the dongs, parcel keys, groups and initial consonants, then on to the
    // order.
    setTabChain({CTE_ADDR_WORD_S2, CCB_DISTANCE, btnGrpAllGoodsWordSearch, cxButton105, cxButton106, CTV_ADDR_WORD,
                 cxGridADDRGrpAll, CRB_DONG, CRB_DONG8, CTV_ADDR_DONG, CTV_BUNJI2, CTV_ADDR_GRP, CTV_CHOSUNG});
    // Pointing at either grid lets the wheel scroll it.
    CTV_ADDR_WORD->installEventFilter(this);
    cxGridADDRGrpAll->installEventFilter(this);

    // ---- handlers ----
    connect(btnGrpAllGoodsWordSearch, &QPushButton::clicked, this, [this] {
        const ButtonBusy busy(btnGrpAllGoodsWordSearch);
        proc_Load_Addr_Daum(1);
    });
    connect(CTE_ADDR_WORD_S2, &QLineEdit::returnPressed, this, [this] {
        const ButtonBusy busy(btnGrpAllGoodsWordSearch);
        proc_Load_Addr_Daum(1);
    });
    connect(cxButton106, &QPushButton::clicked, this, [this] { showAddrPage(0); });
    connect(cxButton105, &QPushButton::clicked, this, [this] { proc_Addr_Reset(); });
    connect(CTV_ADDR_DONG, &GridView::cellClicked, this,
            [this](int record, int, Qt::MouseButton, Qt::KeyboardModifiers) { proc_Addr_Dong_Click(record); });
    connect(CTV_BUNJI2, &GridView::cellClicked, this,
            [this](int record, int, Qt::MouseButton, Qt::KeyboardModifiers) { proc_Bunji_Click(record); });
    for (GridView *list : {CTV_CHOSUNG, CTV_ADDR_GRP})
        connect(list, &GridView::cellClicked, this, [this](int, int, Qt::MouseButton, Qt::KeyboardModifiers) {
            ApplicationEvents1_Tag = 0;
            proc_Fill_Addr_Words();
        });
    connect(CTV_ADDR_WORD, &GridView::cellClicked, this,
            [this](int, int, Qt::MouseButton, Qt::KeyboardModifiers) { proc_Addr_Word_Click(); });
    auto *listKeys = new AddrListKeys(
        CTE_ADDR_WORD_S2, [this] { return cxPageControl4->currentIndex() == 0 ? CTV_ADDR_WORD : cxGridADDRGrpAll; },
        this);
    listKeys->addList(CTV_ADDR_WORD, [this](int) { proc_Addr_Word_Click(); });
    const auto takeResult = [this](int record) { proc_Apply_Search_Addr(record); };
    listKeys->addList(cxGridADDRGrpAll, takeResult);
    // A result is taken when the mouse or the program focuses it (a key only
    // moves), and by a click on the row the keys moved to.
    connect(cxGridADDRGrpAll->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, listKeys](const QModelIndex &current) {
                if (current.isValid() && !listKeys->moving())
                    proc_Apply_Search_Addr(cxGridADDRGrpAll->rowRecord(current.row()));
            });
    listKeys->takeClickOnCurrent(cxGridADDRGrpAll, takeResult);
    for (QRadioButton *kind : {CRB_DONG, CRB_DONG8})
        connect(kind, &QRadioButton::clicked, this, [this, kind] { proc_Dong_Kind_Click(kind); });
    connect(CCB_DISTANCE, &QComboBox::activated, this, [this] { proc_Distance_Closed(); });
    connect(CBT_MAP, &QPushButton::clicked, this, [this] { proc_Show_Map(); });
    connect(cxButton76, &QPushButton::clicked, this, [this] {
        {
            const QSignalBlocker block(cxPageControl1);
            cxPageControl1->setCurrentIndex(kAddrPage);
        }
        cxPageControl2->setCurrentIndex(1);
    });
    // "주소찾기", a click on the address line or the building name, or Enter
    // in them: the clicked text to the clipboard, then the address page.
    connect(CBT_ADDR, &QPushButton::clicked, this, [this] { openAddrSearchFrom(CBT_ADDR->text()); });
    for (QLineEdit *edit : {CTE_ADDR1, CTE_ADDR_NAME}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::returnPressed, this, [this] { openAddrSearchFrom(CBT_ADDR->text()); });
    }
}

void TFRM_ACCEPT::openAddrSearchFrom(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    proc_Open_Addr_Search();
}

const TST_LIST *TFRM_ACCEPT::addrStore() const
{
    const int n = CTV_ADDR_GRP_Tag;
    return n >= 0 && n < gStList.size() ? &gStList.at(n) : nullptr;
}

void TFRM_ACCEPT::showAddrPage(int page)
{
    cxPageControl4->setCurrentIndex(page);
    (page == 1 ? btnGrpAllGoodsWordSearch : cxButton106)->setChecked(true);
}

void TFRM_ACCEPT::focusAddrWord()
{
    if (!isVisible())
        return;
    CTE_ADDR_WORD_S2->setFocus();
    CTE_ADDR_WORD_S2->end(false);
}

void TFRM_ACCEPT::clearAddrControls()
{
    for (QLineEdit *e : {CTE_ADDR_NAME, CTE_ADDR1, CTE_CU_MAP_X, CTE_CU_MAP_Y, CTE_ADDR_NAME_NEW, CTE_ADDR_NAME_OLD,
                         CTE_AREA1, CTE_AREA2, CTE_CU_ADDR_8, CTE_CU_ADDR_9, CTE_CU_ADDR_10, CTE_CU_ADDR_11,
                         CTE_CU_ADDR_12})
        e->clear();
    CTE_ADDR1->setToolTip(QString());
}

void TFRM_ACCEPT::proc_Set_Addr_Data(const TMSG_ADDR &address)
{
    CTE_AREA1->setText(address.ADDR_1);
    CTE_AREA2->setText(address.ADDR_2);
    CTE_ADDR1->setToolTip(address.ADDR_3);
    CTE_ADDR_NAME_OLD->setText(address.ADDR_4);
    CTE_ADDR_NAME_NEW->setText(address.ADDR_6);
    CTE_CU_ADDR_8->setText(address.ADDR_8);
    CTE_CU_ADDR_9->setText(address.ADDR_9);
    CTE_ADDR_NAME->setText(address.ADDR_10);
    CTE_CU_ADDR_10->setText(address.ADDR_10);
    CTE_CU_ADDR_11->setText(address.ADDR_11);
    CTE_CU_ADDR_12->setText(address.ADDR_12);
    CTE_CU_MAP_X->setText(address.ADDR_LAT_X);
    CTE_CU_MAP_Y->setText(address.ADDR_LAT_Y);
    CTE_ADDR1->setText(func_AddrJoin(address.ADDR_4, address.ADDR_6));
    // A searched address is no caller's used address.
    m_addrTakenFor.clear();
    afterAddrChanged();
}

void TFRM_ACCEPT::afterAddrChanged()
{
    // Without a position no fee can be known: the last address's fee and
    // distance must not stay with this one.
    if (CTE_CU_MAP_X->text().isEmpty() || CTE_CU_MAP_Y->text().isEmpty()) {
        dropFee();
    }
    proc_Delivery_Charge();
    if (QString(gUserSet.AddrPopup) != QLatin1String("Y") && inFront())
        focusAddrDetail();
}

QList<QLineEdit *> TFRM_ACCEPT::addrSnapshotEdits() const
{
    return {CTE_AREA1,     CTE_AREA2,     CTE_ADDR_NAME_OLD, CTE_ADDR_NAME_NEW, CTE_CU_ADDR_8,
            CTE_CU_ADDR_9, CTE_ADDR_NAME, CTE_CU_ADDR_10,    CTE_CU_ADDR_11,    CTE_CU_ADDR_12,
            CTE_CU_MAP_X,  CTE_CU_MAP_Y,  CTE_ADDR1};
}

TAddrSnapshot TFRM_ACCEPT::addrSnapshot() const
{
    TAddrSnapshot s;
    s.address.ADDR_1 = CTE_AREA1->text();
    s.address.ADDR_2 = CTE_AREA2->text();
    s.address.ADDR_3 = CTE_ADDR1->toolTip();
    s.address.ADDR_4 = CTE_ADDR_NAME_OLD->text();
    s.address.ADDR_6 = CTE_ADDR_NAME_NEW->text();
    s.address.ADDR_8 = CTE_CU_ADDR_8->text();
    s.address.ADDR_9 = CTE_CU_ADDR_9->text();
    s.address.ADDR_10 = CTE_CU_ADDR_10->text();
    s.address.ADDR_11 = CTE_CU_ADDR_11->text();
    s.address.ADDR_12 = CTE_CU_ADDR_12->text();
    s.address.ADDR_LAT_X = CTE_CU_MAP_X->text(); // cut to its 20 characters
    s.address.ADDR_LAT_Y = CTE_CU_MAP_Y->text();
    for (const QLineEdit *e : addrSnapshotEdits())
        s.texts << e->text();
    s.texts << CTE_ADDR1->toolTip();
    s.takenFor = m_addrTakenFor;
    return s;
}

void TFRM_ACCEPT::restoreAddrSnapshot(const TAddrSnapshot &snapshot)
{
    m_addrTakenFor = snapshot.takenFor;
    const QList<QLineEdit *> edits = addrSnapshotEdits();
    if (snapshot.texts.size() != edits.size() + 1 || addrSnapshot().texts == snapshot.texts)
        return;
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(snapshot.texts.at(i));
    CTE_ADDR1->setToolTip(snapshot.texts.last());
    afterAddrChanged();
}

void TFRM_ACCEPT::proc_Open_Addr_Search()
{
    {
        // The page change is the caller's, not the user's: no tab-change work.
        const QSignalBlocker block(cxPageControl1);
        cxPageControl1->setCurrentIndex(kAddrPage);
    }
    cxPageControl2->setCurrentIndex(2);
    showAddrPage(0);
    // No setting screen fills AddrPopup in this edition, so the page is used;
    // set to "Y" it sends the prepared window's address search to the popup.
    if (QString(gUserSet.AddrPopup) == QLatin1String("Y")) {
        if (GB_LOAD)
            TFRM_ACP_ADDR_POP::proc_Open(this);
        return;
    }
    if (GB_LOAD) {
        showAddrPage(CTV_ADDR_GRP->recordCount() == 0 ? 1 : 0);
        cxPageControl1->setEnabled(true);
        focusAddrWord();
    } else if (isVisible()) {
        // The telephone is on the customer page, behind the address page now
        // in front: the page's own first control takes the keyboard.
        proc_Focus_Start(false);
    }
}

// ---- the store's place names -------------------------------------------------

void TFRM_ACCEPT::proc_Fill_Addr_Words()
{
    const int consonant = CTV_CHOSUNG->focusedRecord();
    const int group = CTV_ADDR_GRP->focusedRecord();
    const TAddrWordFilter filter = func_AddrWordFilter(
        CTE_ADDR_WORD_S2->text(), CRB_DONG8->isChecked(),
        consonant > 0 ? CTV_CHOSUNG->gridModel()->value(consonant, 0).toString() : QString(),
        group > 0 ? CTV_ADDR_GRP->gridModel()->value(group, QStringLiteral("GRP_TEXT")).toString() : QString());

    showAddrPage(0);
    GridModel *model = CTV_ADDR_WORD->gridModel();
    func_FillPlaceWords(model, addrStore(), filter, QString(gUserSet.ViewAddrDetail) == QLatin1String("Y"));
    TMSG_ADDR address;
    if (model->recordCount() > 0 && GB_LOAD && QString(gUserSet.SearchAutoAddr) == QLatin1String("Y")) {
        address = func_AddrFromRow(model, 0);
        CTV_ADDR_WORD->setFocusedRecord(0);
    }
    address.WORD_ADDR.clear();
    proc_Set_Addr_Data(address);
}

void TFRM_ACCEPT::proc_Fill_Addr_Dong()
{
    if (func_FillAddrDongs(CTV_ADDR_DONG->gridModel(), addrStore(), CRB_DONG8->isChecked()))
        CTV_ADDR_DONG->setFocusedRecord(0);
}

void TFRM_ACCEPT::proc_Addr_Dong_Click(int record)
{
    const GridModel *model = CTV_ADDR_DONG->gridModel();
    if (record < 0 || record >= model->recordCount())
        return;
    CTE_ADDR_WORD_S2->setText(record == 0 ? QString() : model->value(record, 0).toString());
    CTV_CHOSUNG->setFocusedRecord(0);
    CTV_ADDR_GRP->setFocusedRecord(0);
    proc_Fill_Addr_Words();
    CTE_ADDR_WORD_S2->setText(CTE_ADDR_WORD_S2->text() + QLatin1Char(' '));
    focusAddrWord();
}

void TFRM_ACCEPT::proc_Bunji_Click(int record)
{
    const GridModel *model = CTV_BUNJI2->gridModel();
    if (record < 0 || record >= model->recordCount())
        return;
    ApplicationEvents1_Tag = 0;
    CTE_ADDR_WORD_S2->setText(func_BunjiKeyPress(CTE_ADDR_WORD_S2->text(), model->value(record, 0).toString()));
    CTV_CHOSUNG->setFocusedRecord(0);
    CTV_ADDR_GRP->setFocusedRecord(0);
    proc_Fill_Addr_Words();
}

void TFRM_ACCEPT::proc_Addr_Word_Click()
{
    const int record = CTV_ADDR_WORD->focusedRecord();
    if (record < 0)
        return;
    ApplicationEvents1_Tag = 1;
    TMSG_ADDR address = func_AddrFromRow(CTV_ADDR_WORD->gridModel(), record);
    address.WORD_ADDR.clear();
    proc_Set_Addr_Data(address);
}

void TFRM_ACCEPT::proc_Addr_Reset()
{
    CTE_ADDR_WORD_S2->clear();
    CTV_ADDR_DONG->setFocusedRecord(0);
    CTV_BUNJI2->selectionModel()->clear();
    CTV_CHOSUNG->setFocusedRecord(0);
    CTV_ADDR_GRP->setFocusedRecord(0);
    proc_Fill_Addr_Words();
}

void TFRM_ACCEPT::proc_Dong_Kind_Click(QRadioButton *button)
{
    if (cxGroupBox36_Tag == 1)
        return;
    proc_SetStoreDongKind(CTV_ADDR_GRP_Tag, button->property("Tag").toInt());
    proc_Fill_Addr_Dong();
    showAddrPage(0);
}

void TFRM_ACCEPT::proc_Distance_Closed()
{
    proc_SetStoreDistance(CTV_ADDR_GRP_Tag, CCB_DISTANCE->currentText());
}

void TFRM_ACCEPT::proc_Show_Map()
{
    if (CTE_CU_MAP_X->text().isEmpty() || CTE_CU_MAP_Y->text().isEmpty()) {
        func_ShowMsg(QStringLiteral("고객 위치가 없습니다."), QStringLiteral("I"));
        return;
    }
    CRM_MAP->loadUrl(func_AddrMapUrl(gsUrlAddrMap, CTE_CU_MAP_X->text(), CTE_CU_MAP_Y->text(), CTE_ST_MAX_X->text(),
                                     CTE_ST_MAX_Y->text()));
    {
        const QSignalBlocker block(cxPageControl1);
        cxPageControl1->setCurrentIndex(kAddrPage);
    }
    cxPageControl2->setCurrentIndex(0);
}

void TFRM_ACCEPT::proc_Detail_Key(QPushButton *key)
{
    CM_ADDR_DETAIL->setPlainText(func_KeypadPress(CM_ADDR_DETAIL->toPlainText(), key->text()));
    focusAddrDetail();
}

// ---- keyword search ------------------------------------------------------------

void TFRM_ACCEPT::proc_Load_Addr_Daum(int page)
{
    const QString keyword = func_TrimControls(CTE_ADDR_WORD_S2->text());
    if (func_RefuseAddrSearch(keyword, CCB_DISTANCE->currentText(), GS_ADDR_SEARCH,
                              [this](int p) { showAddrPage(p); }, [this] { focusAddrWord(); }))
        return;
    const int radiusM = func_RadiusMetres(CCB_DISTANCE->currentText());
    showAddrPage(1);
    GridModel *model = cxGridADDRGrpAll->gridModel();
    try {
        if (!func_RunAddrSearch(model, addrStore(), keyword, radiusM, page))
            return;
        // The first row goes on the form once: focusing it puts it on (a
        // place resolved first); without the automatic choice it is put on
        // without moving the focus; no row clears the address.
        if (model->recordCount() > 0 && QString(gUserSet.SearchAutoDaum) == QLatin1String("Y")
            && cxGridADDRGrpAll->focusedRecord() != 0)
            cxGridADDRGrpAll->setFocusedRecord(0);
        else if (model->recordCount() > 0)
            proc_Apply_Search_Addr(0);
        else
            proc_Set_Addr_Data(TMSG_ADDR{});
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("Exception Err ") + QString::fromUtf8(e.what()));
    }
}

void TFRM_ACCEPT::proc_Apply_Search_Addr(int row)
{
    GridModel *model = cxGridADDRGrpAll->gridModel();
    if (row < 0 || row >= model->recordCount())
        return;
    ApplicationEvents1_Tag = 1;
    // The form's address is cleared before the lookup: a pick that stops
    // early leaves it empty.
    clearAddrControls();
    try {
        TMSG_ADDR address;
        const TAddrPick pick = func_PickResultRow(cxGridADDRGrpAll, row, address, true);
        if (pick != TAddrPick::Resolved && pick != TAddrPick::Refused) {
            // Nothing to hand over: the last address's fee and distance go with it.
            m_addrTakenFor.clear();
            dropFee();
            return;
        }
        address.WORD_ADDR.clear();
        proc_Set_Addr_Data(address);
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("Exception Err ") + QString::fromUtf8(e.what()));
    }
}
