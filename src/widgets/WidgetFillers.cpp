/*
 * Fills combo boxes from the program's global lists and works on the records of a GridView. Most
 * combo procedures gather the matching code and name pairs first, hand them to the box in one go
 * and then select the first or the wanted entry. The grid procedures deal with two numberings:
 * records are positions in the model, rows are positions in what the view shows, and a record the
 * filter hides has a negative row.
 */
#include "widgets/WidgetFillers.h"

#include <QComboBox>
#include <algorithm>

#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_fillers.h"
#include "foundation/ugnl.h"
#include "widgets/CheckCombo.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

namespace {
// Serves as a key as well as a caption: proc_SetAddrCombo compares the chosen text with it, so
// both uses must keep the same wording.
const QString kAll = QStringLiteral("전체");

void selectFirst(QComboBox *Box)
{
    if (Box->count() > 0)
        Box->setCurrentIndex(0);
}

// The key list and the record array run in parallel; the loop ends with the shorter one. With 3
// keys and 5 records, only the first 3 records are visited.
template <typename F>
void forEachBranch(const THD_LIST &hd, F f)
{
    const int n = int(std::min(hd.SL_BRLIST.size(), hd.BR_LIST.size()));
    for (int j = 0; j < n; ++j)
        f(hd.BR_LIST.at(j));
}

template <typename F>
void forEachHd(F f)
{
    const int n = int(std::min(gslHdCode.size(), gHdList.size()));
    for (int i = 0; i < n; ++i)
        f(gHdList.at(i));
}

// A null DvryType leaves the type out of the choice. With AddAll the list is never empty, so the
// box is always refilled; without it, a search that finds nothing leaves the box untouched.
void fillStores(ImageCombo *Box, const QString &BrCode, const QString *DvryType, bool AddAll,
                const QString &NameFilter)
{
    QList<ImageCombo::Item> items;
    if (AddAll)
        items.append({QStringLiteral("0"), kAll});
    forEachStore([&](const TST_LIST &st) {
        // Branch and type widen each other: branch "A" with type "2" takes all stores of A and
        // also the type 2 stores of other branches. An empty BrCode accepts every branch, so the
        // type then narrows nothing.
        const bool byBranch = BrCode.isEmpty() || st.BR_CODE == BrCode;
        const bool byType = DvryType && st.DVRY_TYPE_CD == *DvryType;
        if (!(byBranch || byType) || st.DATA_STAUS == "0")
            return;
        if (!NameFilter.isEmpty() && !st.ST_NAME.contains(NameFilter))
            return;
        items.append({st.ST_CODE, st.ST_NAME});
    });
    // Nothing found: keep what the box showed, the user's last choice included.
    if (items.isEmpty())
        return;
    const QString before = Box->value();
    Box->setItems(items);
    selectFirst(Box);
    // Choosing the first store runs the screen's change action even when it
    // is the store already shown: a search for it reloads it.
    if (Box->value() == before)
        emit Box->valueChanged(Box->value());
}

// The result points into gAddr1, so it must not be kept across a change of that list.
const TADDR_1 *findAddr1(const QString &name)
{
    for (const TADDR_1 &a : gAddr1)
        if (a.ADDR1 == name)
            return &a;
    return nullptr;
}

const TADDR_2 *findAddr2(const QString &name1, const QString &name2)
{
    const TADDR_1 *a1 = findAddr1(name1);
    if (!a1)
        return nullptr;
    // The name's position in SL_ADDR2 is the index into ADDR2; the size is checked because the two
    // lists may differ in length.
    const qsizetype i = a1->SL_ADDR2.indexOf(name2);
    return i >= 0 && i < a1->ADDR2.size() ? &a1->ADDR2.at(i) : nullptr;
}
} // namespace

// An empty HdCode takes the branches of every head entry. Only the branch's own status is tested
// here, whereas proc_SetBranchCombo also tests the head's and leaves out status "2".
void proc_SetHdBranchCombo(ImageCombo *Box, const QString &HdCode)
{
    QList<ImageCombo::Item> items;
    forEachHd([&](const THD_LIST &hd) {
        if (!HdCode.isEmpty() && hd.HD_CODE != HdCode)
            return;
        forEachBranch(hd, [&](const TBR_LIST &br) {
            if (br.DATA_STATUS != "0")
                items.append({br.BR_CODE, br.BR_Name});
        });
    });
    Box->setItems(items);
    selectFirst(Box);
}

void proc_SetBranchCombo(ImageCombo *Box, const QString &Code, bool AddAll)
{
    Q_UNUSED(Code)
    QList<ImageCombo::Item> items;
    if (AddAll)
        items.append({QStringLiteral("0"), kAll});
    // Without delivery branches the box gets a single entry, code "0" under the group's name. With
    // AddAll the loop runs instead but matches no branch, which leaves "전체" alone.
    if (gslDvryBrCode.isEmpty() && !AddAll) {
        items.append({QStringLiteral("0"), gUserInfo.GRP_NAME});
    } else {
        forEachHd([&](const THD_LIST &hd) {
            if (hd.DATA_STATUS == "0" || hd.DATA_STATUS == "2")
                return;
            forEachBranch(hd, [&](const TBR_LIST &br) {
                if (br.DATA_STATUS != "0" && br.DATA_STATUS != "2" && gslDvryBrCode.contains(br.BR_CODE))
                    items.append({br.BR_CODE, br.BR_Name});
            });
        });
    }
    Box->setItems(items);
    selectFirst(Box);
}

void proc_SetStoreCombo(ImageCombo *Box, const QString &BrCode, const QString &NameFilter)
{
    fillStores(Box, BrCode, nullptr, false, NameFilter);
}

void proc_SetStoreComboAll(ImageCombo *Box, const QString &BrCode, const QString &DvryType, bool AddAll,
                           const QString &NameFilter)
{
    fillStores(Box, BrCode, &DvryType, AddAll, NameFilter);
}

// An empty ParentDtCode switches the parent test off; SyCode must match in any case.
void proc_SetGoodsCombo(ImageCombo *Box, const QString &SyCode, const QString &ParentDtCode, bool ActiveOnly)
{
    QList<ImageCombo::Item> items;
    for (const TCOM_CODE_LIST &c : gComCodeList) {
        if (c.SY_CODE != SyCode)
            continue;
        if (!ParentDtCode.isEmpty() && c.PARENT_DT_CODE != ParentDtCode)
            continue;
        if (ActiveOnly && c.DATA_STATUS != "1")
            continue;
        items.append({c.DT_CODE, c.DT_NAME});
    }
    Box->setItems(items);
    selectFirst(Box);
}

// Lets a box show a code its normal list lacks. If it holds A and B, asking for X appends a marked
// X and selects it; asking for A later removes X first. The result is false only for an empty code
// that the box does not hold.
bool func_SelectStoredCode(ImageCombo *Box, const QString &Code, const QString &Description)
{
    // Marks the items that only a stored record brought.
    constexpr int kStoredOnlyRole = Qt::UserRole + 1;
    // Runs from the end, since removing an item shifts the ones after it.
    for (int i = Box->count() - 1; i >= 0; --i)
        if (Box->itemData(i, kStoredOnlyRole).toBool() && Box->itemValue(i) != Code)
            Box->removeItem(i);
    if (Box->setValue(Code))
        return true;
    if (Code.isEmpty())
        return false;
    Box->addItem(Code, Description.isEmpty() ? Code : Description);
    Box->setItemData(Box->count() - 1, true, kStoredOnlyRole);
    Box->setCurrentIndex(Box->count() - 1);
    return true;
}

void proc_SetGoodsGroupCombo(ImageCombo *Box, const QString &Code)
{
    QList<ImageCombo::Item> items{{QStringLiteral("0"), gLanText[5]}};
    // Every entry of the array counts here, also those past the key list.
    for (const TST_LIST &st : gStList)
        for (const TST_GOODS_GROUP_LIST &g : st.GOODS_GRP_LST)
            if (g.GRP_USE_TYPE == "5" && g.DATA_STATUS == "1")
                items.append({g.GRP_NO, g.GRP_NAME + QLatin1Char('[') + st.ST_NAME + QLatin1Char(']')});
    Box->setItems(items);
    // A code that is not in the list falls back to the first entry, code "0".
    if (!Box->setValue(Code))
        selectFirst(Box);
}

// A stored port that is not among Ports is appended, so the setting stays visible and selectable.
// With nothing stored, no entry is selected.
void proc_SetPortCombo(QComboBox *Box, const QStringList &Ports, const QString &Stored)
{
    Box->clear();
    Box->addItems(Ports);
    if (!Stored.isEmpty() && Box->findText(Stored) < 0)
        Box->addItem(Stored);
    Box->setCurrentIndex(Stored.isEmpty() ? -1 : Box->findText(Stored));
}

QList<QPair<QString, QString>> func_StoreItems()
{
    static QList<QPair<QString, QString>> items;
    static quint64 madeFor = 0;
    // The list is rebuilt only when the stamp of gslStCode has changed. The leading empty pair
    // keeps a built list from being empty, so having no stores does not force a rebuild at each
    // call.
    if (items.isEmpty() || madeFor != gslStCode.stamp()) {
        QList<QPair<QString, QString>> made{{QString(), QString()}};
        made.reserve(func_StoreCount() + 1);
        forEachStore([&made](const TST_LIST &s) { made.append({s.ST_CODE, s.ST_NAME}); });
        items = std::move(made);
        madeFor = gslStCode.stamp();
    }
    return items;
}

// Mode picks the level: 0 and 5 list the first-level names, 1 and 6 the second-level names under
// Key, 2 and 3 two different lists below a "first|second" Key, and 4 the keywords of that pair.
// Modes 5 and 6 are 0 and 1 with "전체" put in front.
void proc_SetAddrCombo(int Mode, const QString &Key, QComboBox *Box)
{
    Box->clear();
    const qsizetype bar = Key.indexOf(QLatin1Char('|'));
    const QString name1 = bar < 0 ? Key : Key.left(bar);
    const QString name2 = bar < 0 ? QString() : Key.mid(bar + 1);
    switch (Mode) {
    case 0:
    case 5:
        if (Mode == 5)
            Box->addItem(kAll);
        for (const TADDR_1 &a : gAddr1)
            Box->addItem(a.ADDR1);
        break;
    case 1:
    case 6:
        // With "전체" chosen above, there is no single parent to list, so mode 1 too offers just
        // "전체".
        if (Key == kAll) {
            Box->addItem(kAll);
            break;
        }
        if (Mode == 6)
            Box->addItem(kAll);
        if (const TADDR_1 *a1 = findAddr1(Key))
            for (const TADDR_2 &a2 : a1->ADDR2)
                Box->addItem(a2.ADDR2);
        break;
    case 2:
    case 3:
        // Without a bar the key names no second level and the box stays empty; mode 4 keeps its
        // "전체" in that case.
        if (bar < 0)
            break;
        Box->addItem(kAll);
        if (name2 == kAll)
            break;
        if (const TADDR_2 *a2 = findAddr2(name1, name2))
            Box->addItems(Mode == 2 ? a2->SL_ADDR3 : a2->SL_ADDR8);
        break;
    case 4: {
        Box->addItem(kAll);
        if (bar < 0)
            break;
        QStringList words;
        if (const TADDR_2 *a2 = findAddr2(name1, name2))
            for (const TADDR_INFO &info : a2->ADDR_INFO)
                words << info.KEYWORD_TEXT;
        // Several address entries can carry the same keyword; each is offered once.
        words.removeDuplicates();
        words.sort();
        Box->addItems(words);
        break;
    }
    default:
        break;
    }
    selectFirst(Box);
}

// Fills the check list from the same names as modes 2 and 3 of proc_SetAddrCombo, but without a
// "전체" entry. Any other mode, or a key without a bar, leaves the box cleared.
void proc_SetAddrCheckCombo(int Mode, const QString &Key, CheckCombo *Box)
{
    Box->clearItems();
    const qsizetype bar = Key.indexOf(QLatin1Char('|'));
    if ((Mode != 2 && Mode != 3) || bar < 0)
        return;
    if (const TADDR_2 *a2 = findAddr2(Key.left(bar), Key.mid(bar + 1)))
        for (const QString &name : Mode == 2 ? a2->SL_ADDR3 : a2->SL_ADDR8)
            Box->addCheckItem(name);
}

// The result is the Start for the next call: a hit in record 4 returns 5, so the search goes on
// behind it. When nothing more is found it returns 0, and the next call begins at the top. A blank
// Text returns Start unchanged, without a message.
int func_GridFindNext(GridView *View, const QString &Text, int Column, int Start)
{
    if (Text.trimmed().isEmpty())
        return Start;
    const GridModel *model = View->gridModel();
    for (int r = std::max(Start, 0); r < model->recordCount(); ++r) {
        // Records hidden by the filter are passed over, as they have no row to focus.
        if (model->value(r, Column).toString().contains(Text) && View->recordRow(r) >= 0) {
            View->setFocusedRecord(r);
            return r + 1;
        }
    }
    func_ShowMsg(QStringLiteral("찾는 검색어가 더이상 없습니다."), QStringLiteral("I"));
    return 0;
}

namespace {
void setAll(GridView *View, const QVariant &Value, int Column, bool shownOnly)
{
    GridModel *model = View->gridModel();
    // Which records the filter shows is decided before any value changes.
    QList<int> records;
    for (int r = 0; r < model->recordCount(); ++r)
        if (!shownOnly || View->recordRow(r) >= 0)
            records << r;
    model->beginUpdate();
    for (int r : records)
        model->setValue(r, Column, Value);
    model->endUpdate();
}
} // namespace

void proc_GridSetAll(GridView *View, const QVariant &Value, int Column)
{
    setAll(View, Value, Column, false);
}

void proc_GridSetAll2(GridView *View, const QVariant &Value, int Column)
{
    setAll(View, Value, Column, true);
}

// The word is wrapped for a "contains" match, so "abc" becomes "%abc%". A blank Text sets an empty
// criteria list in place of the earlier one.
void proc_GridFilterContains(GridView *View, const QString &Column, const QString &Text)
{
    GridCriteriaList root;
    const QString word = Text.trimmed();
    if (!word.isEmpty())
        root.add(View->columnIndex(Column), GridCriterion::Op::Like, QLatin1Char('%') + word + QLatin1Char('%'));
    View->setCriteria(root);
}

// Moves the focused record itself, not just the focus: to the top (1), up one row (2), down one
// row (3) or to the end (4). It inserts a new record at the target, copies the values column by
// column and deletes the old record.
bool func_GridMoveFocus(GridView *View, int Mode)
{
    GridModel *model = View->gridModel();
    int F = View->focusedRecord();
    const int R = View->focusedRow();
    if (R < 0 || F < 0)
        return false;
    const int lastRow = View->rowCountShown() - 1;
    int T = -1;
    switch (Mode) {
    case 1:
        T = R == 0 ? -1 : 0;
        break;
    case 2:
        // The neighbour is looked up by row and turned into its record, since a filter can leave
        // hidden records in between.
        T = R == 0 ? -1 : View->rowRecord(R - 1);
        break;
    case 3:
        T = R == lastRow ? -1 : View->rowRecord(R + 1);
        break;
    case 4:
        T = R == lastRow ? -1 : model->recordCount() - 1;
        break;
    default:
        break;
    }
    // T is still -1 at the edge of the list or for an unknown mode; nothing is changed then.
    if (T < 0 || T > model->recordCount() - 1)
        return false;
    const int N = T;
    // Allows for the shift the insertion causes. Moving 4 up to 2 inserts at 2, so the source is
    // now 5. Moving 2 down to 4 inserts at 5, and deleting 2 afterwards brings the copy to 4. In
    // both cases the record ends at N.
    if (F > T)
        ++F;
    else
        ++T;
    model->insertRecord(T);
    model->beginUpdate();
    for (int c = 0; c < model->columnCount(); ++c)
        model->setValue(T, c, model->value(F, c));
    model->endUpdate();
    model->deleteRecord(F);
    View->setFocusedRecord(N);
    return true;
}

void proc_GridScrollStep(QWidget *Container, int Down)
{
    if (!Container)
        return;
    // Only direct children count, and only the first grid among them scrolls.
    const auto grids = Container->findChildren<GridView *>(QString(), Qt::FindDirectChildrenOnly);
    if (!grids.isEmpty())
        grids.first()->scrollStep(Down != 0);
}

void proc_SetGridFontSize(QWidget *Grid, GridView *View)
{
    if (Grid && gUserSet.FONT_SIZE > 0) {
        QFont f = Grid->font();
        f.setPointSize(gUserSet.FONT_SIZE);
        Grid->setFont(f);
    }
    // The row height is stored in the shared settings even when no View is given. A height of 24
    // makes the header 29.
    gUserSet.DATA_HEIGHT = func_GridRowHeight(gUserSet.FONT_SIZE);
    if (View) {
        View->setDataRowHeight(gUserSet.DATA_HEIGHT);
        View->setHeaderHeight(gUserSet.DATA_HEIGHT + 5);
    }
}
