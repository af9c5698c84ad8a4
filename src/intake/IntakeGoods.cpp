/*
 * Turns clicks on goods into lines of a goods tree, prices those lines and picks which goods a
 * menu board lists. An add runs from func_AddStoreGoods, which finds the record and may refuse it,
 * to func_ApplyGoods, which creates a line, steps a quantity or hangs a child under a line. The
 * tree carries the state between calls: PRICE is per unit, and func_ChargeAmounts recomputes
 * AMOUNT and the totals from it. Prices arrive as text, become four-decimal integers and are
 * rounded to whole won before they enter the tree. The board functions read the same store
 * records, whose status func_SetGoodsStatus changes.
 */
#include "intake/IntakeGoods.h"

#include "foundation/Money.h"
#include "foundation/uGoods.h"
#include "foundation/ufunc.h"

using Col = GoodsTreeModel::Column;

QString func_GoodsLineKey(const QString &GoodsNo, const QStringList &Options)
{
    // QStringList::value gives an empty text past the end, so a short list still yields four
    // commas: goods 15 with the single option 3 gives "15,3,,,". The position of an option
    // matters, since "15,,3,," is another line.
    QString key = GoodsNo;
    for (int k = 0; k < 4; ++k)
        key += QLatin1Char(',') + Options.value(k);
    return key;
}

qint64 func_OptionPriceCurr4(const QString &Price)
{
    qint64 v = 0;
    return func_TryCurr4(Price, v) ? v : 0;
}

qint64 func_GoodsPriceCurr4(const TGOODS_LIST &Item, bool Delivery)
{
    QString price;
    func_GoodsPrice(Delivery ? 0 : 1, Item, price);
    return func_OptionPriceCurr4(price);
}

const TGOOD_OP *func_FindOption(const QList<TGOOD_OP> &List, const QString &No)
{
    // The first match wins when a number occurs twice. The pointer leads into List, so it holds
    // only while that list lives unchanged.
    for (const TGOOD_OP &op : List)
        if (op.ST_GOODS_OP_NO == No)
            return &op;
    return nullptr;
}

QString func_AddGoodsRefusal(const TGOODS_LIST &Item, const QString &ShopType, const QString &AuthDate,
                             const QString &SoldOutText)
{
    // This test comes before the status test, so an unverified customer who picks a sold-out adult
    // item is told about the verification. A date of blanks counts as none.
    if (ShopType != QLatin1String("1") && AuthDate.trimmed().isEmpty() && Item.ADULT_YN == "Y")
        return QStringLiteral("성인 인증을 받은 고객만 성인 상품을 추가할 수 있습니다.");
    // An empty status is refused too. The caller must pass a non-empty SoldOutText, because an
    // empty result means that the item may be added.
    if (Item.ORD_STATUS != "1")
        return SoldOutText;
    return {};
}

namespace {

const QList<TGOOD_OP> &optionList(const TGOODS_LIST &item, int k)
{
    switch (k) {
    case 0: return item.OP1;
    case 1: return item.OP2;
    case 2: return item.OP3;
    default: return item.OP4;
    }
}

// writeOptions and func_ApplyGoods reach the name at the number's column + 1 and the price at + 2,
// so these three columns must stay adjacent for each option.
constexpr int kOptionColumns[4] = {Col::OP1_CD, Col::OP2_CD, Col::OP3_CD, Col::OP4_CD};

// Number, name and price of the four options on a line; an option number the
// item does not list has an empty name and the price 0.
void writeOptions(GoodsTreeModel &tree, GoodsTreeModel::Ref ref, const TGOODS_LIST &item,
                  const QStringList &options)
{
    for (int k = 0; k < 4; ++k) {
        const QString no = options.value(k);
        const TGOOD_OP *op = no.isEmpty() ? nullptr : func_FindOption(optionList(item, k), no);
        tree.setValue(ref, kOptionColumns[k], no);
        tree.setValue(ref, kOptionColumns[k] + 1, op ? op->OPTION_NAME : QString());
        // Each price is rounded to whole won on its own, half to even, before any summing: two
        // options at 100.5 are stored as 100 each and add up to 200, not 201.
        tree.setValue(ref, kOptionColumns[k] + 2,
                      op ? func_MoneyAddHalfEven(0, func_OptionPriceCurr4(op->OPTION_PRICE)) : qint64(0));
    }
}

// Puts additional goods under a line with quantity 1. SEQ and LINE_KEY are copied from the line,
// which must already have them. An AddNo the item does not list still gives a child, with an empty
// name and the price 0. The options are written on the child as well, but their prices are not
// part of its price.
void addChild(GoodsTreeModel &tree, int line, const TGOODS_LIST &item, const QStringList &options,
              const QString &addNo)
{
    const GoodsTreeModel::Ref c = tree.appendChild(line);
    const TGOOD_OP *add = func_FindOption(item.ADD, addNo);
    const qint64 price = add ? func_MoneyAddHalfEven(0, func_OptionPriceCurr4(add->OPTION_PRICE)) : 0;
    tree.setValue(c, Col::GOODS_NO, addNo);
    tree.setValue(c, Col::GOODS_NAME, add ? add->OPTION_NAME : QString());
    tree.setValue(c, Col::PRICE, price);
    tree.setValue(c, Col::QTY, 1);
    tree.setValue(c, Col::AMOUNT, price);
    tree.setValue(c, Col::SEQ, tree.value({line, -1}, Col::SEQ));
    tree.setValue(c, Col::LINE_KEY, tree.value({line, -1}, Col::LINE_KEY));
    writeOptions(tree, c, item, options);
}

// A line's quantity and its amount at that quantity; false, with the line
// untouched and the refusal logged, when quantity or amount would leave the
// 64-bit range (a price loaded from the server may be that large).
bool setQuantity(GoodsTreeModel &tree, GoodsTreeModel::Ref ref, qint64 qty)
{
    qint64 amount = 0;
    // The product is tested before either cell is written, so QTY and AMOUNT change together or
    // not at all.
    if (!func_TryMoneyMul(qty, tree.number(ref, Col::PRICE), amount)) {
        func_LogLeftOut(QStringLiteral("GOODS ") + tree.text(ref, Col::GOODS_NO) + QStringLiteral(" QUANTITY"),
                        QString::number(qty));
        return false;
    }
    tree.setValue(ref, Col::QTY, qty);
    tree.setValue(ref, Col::AMOUNT, amount);
    return true;
}

// One more or one less on a line; 0 removes it. Adding has no upper limit
// here but the 64-bit range of quantity and amount.
void stepQuantity(GoodsTreeModel &tree, GoodsTreeModel::Ref ref, int step)
{
    const qint64 now = tree.number(ref, Col::QTY);
    // With step -1 a quantity of 1 meets 1 <= 1 and the row goes, while 2 goes on to become 1.
    // Whatever passes this test is at least 1 after the step.
    if (now <= -step) { // nothing left after the step
        tree.remove(ref);
        return;
    }
    qint64 qty = 0;
    if (!func_TryMoneyAdd(now, step, qty)) {
        func_LogLeftOut(QStringLiteral("GOODS ") + tree.text(ref, Col::GOODS_NO) + QStringLiteral(" QUANTITY"),
                        tree.text(ref, Col::QTY));
        return;
    }
    setQuantity(tree, ref, qty);
}

} // namespace

// The line is looked up by goods number and options together, so the same goods with other options
// form a line of their own. With AddNo given and the line present, only the child is stepped or
// added and the line keeps its quantity.
bool func_ApplyGoods(GoodsTreeModel &Tree, const TGOODS_LIST &Item, qint64 PriceCurr4, int iType,
                     const QStringList &Options, const QString &AddNo)
{
    const QString goodsNo = Item.ST_GOODS_NO;
    const QString key = func_GoodsLineKey(goodsNo, Options);
    const int line = Tree.findLine(key);
    const int step = iType == 0 ? 1 : -1;
    // Leaves before beginUpdate, so that every beginUpdate below is matched by the one endUpdate
    // at the end. It also means that the branch creating a line runs for adds only.
    if (line < 0 && iType != 0)
        return false;
    Tree.beginUpdate();
    bool changed = true;
    if (line >= 0 && !AddNo.isEmpty()) {
        const int child = Tree.findChild(line, AddNo);
        if (child >= 0)
            stepQuantity(Tree, {line, child}, step);
        else if (iType == 0)
            addChild(Tree, line, Item, Options, AddNo);
        else
            changed = false;
    } else if (line >= 0) {
        stepQuantity(Tree, {line, -1}, step);
    } else {
        const GoodsTreeModel::Ref ref = Tree.appendLine();
        Tree.setValue(ref, Col::GOODS_NO, goodsNo);
        Tree.setValue(ref, Col::QTY, 1);
        // Counted after the append, so the first line gets 1.
        Tree.setValue(ref, Col::SEQ, Tree.lineCount());
        Tree.setValue(ref, Col::LINE_KEY, key);
        // Must come before the loop below, which reads the option names and prices back from the
        // tree.
        writeOptions(Tree, ref, Item, Options);
        QStringList names;
        // The unit price is the item's price plus its options: 15000 with options of 500 and 1000
        // gives 16500. The price of additional goods stays on the child.
        qint64 price = func_MoneyAddHalfEven(0, PriceCurr4);
        for (int k = 0; k < 4; ++k) {
            const QString name = Tree.text(ref, kOptionColumns[k] + 1);
            if (!name.isEmpty())
                names << name;
            // Each price is read within the range of four-decimal values, so
            // the five stay far inside 64 bits; checked all the same.
            func_AddToSum(price, 1, Tree.number(ref, kOptionColumns[k] + 2),
                          [&] { return QStringLiteral("GOODS ") + goodsNo + QStringLiteral(" OPTION PRICE"); });
        }
        // Goods A with the options B and C is named "A(B,C)". An option without a name is left out
        // here, though its price was counted.
        Tree.setValue(ref, Col::GOODS_NAME,
                      names.isEmpty() ? Item.GOODS_NAME
                                      : Item.GOODS_NAME + QLatin1Char('(') + names.join(QLatin1Char(',')) + QLatin1Char(')'));
        Tree.setValue(ref, Col::PRICE, price);
        Tree.setValue(ref, Col::AMOUNT, price);
        // Comes last because addChild copies SEQ and LINE_KEY from the finished line.
        if (!AddNo.isEmpty())
            addChild(Tree, ref.line, Item, Options, AddNo);
    }
    Tree.endUpdate();
    return changed;
}

void func_GoodsMinus(GoodsTreeModel &Tree, GoodsTreeModel::Ref Ref)
{
    // A row without a quantity is left alone; a quantity read as 0 would otherwise meet the
    // removal test of stepQuantity.
    if (Tree.value(Ref, Col::QTY).isValid())
        stepQuantity(Tree, Ref, -1);
}

void func_GoodsPlus(GoodsTreeModel &Tree, GoodsTreeModel::Ref Ref)
{
    if (!Tree.value(Ref, Col::QTY).isValid())
        return;
    const qint64 now = Tree.number(Ref, Col::QTY);
    // A quantity already above the limit, which repeated adds through func_ApplyGoods can reach,
    // is brought down to the limit by this button.
    setQuantity(Tree, Ref, now >= GoodsTreeModel::kMaxButtonQty ? GoodsTreeModel::kMaxButtonQty : now + 1);
}

TOrderAmounts func_ChargeAmounts(GoodsTreeModel &Tree, const TOrderAmounts &Typed, bool ModifyWindow,
                                 bool PrepaidDown)
{
    TOrderAmounts out = Typed;
    // With an empty tree the goods amount typed by hand stays; with lines the sum replaces it.
    if (Tree.lineCount() > 0) {
        // Whole won on every line, so each sum is exact. An amount beyond the
        // 64-bit range is left out of the sum (and logged), as every sum of
        // the server's amounts does; its line shows 0.
        qint64 sum = 0;
        for (int l = 0; l < Tree.lineCount(); ++l) {
            // Child index -1 is the goods line itself, so the line and its children are summed in
            // one pass.
            for (int c = -1; c < Tree.childCount(l); ++c) {
                const GoodsTreeModel::Ref ref{l, c};
                const auto what = [&] { return QStringLiteral("GOODS ") + Tree.text(ref, Col::GOODS_NO) + QStringLiteral(" AMOUNT"); };
                qint64 amount = 0;
                if (!func_TryMoneyMul(Tree.number(ref, Col::PRICE), Tree.number(ref, Col::QTY), amount)) {
                    func_LogLeftOut(what(), Tree.text(ref, Col::PRICE) + QLatin1Char('x') + Tree.text(ref, Col::QTY));
                    amount = 0;
                }
                Tree.setValue(ref, Col::AMOUNT, amount);
                func_AddToSum(sum, 1, amount, what);
            }
        }
        out.goods = sum;
    }
    // Tests the typed amount to receive, not a computed one. The goods sum in out is already
    // refreshed at this point.
    if (ModifyWindow && Typed.receive == 0 && PrepaidDown)
        return out;
    // Goods 20000, discount 1000, service charge 500 and prepayment 5000 give 14500. The result is
    // not held at 0 and may be negative.
    qint64 receive = out.goods;
    func_AddToSum(receive, -1, out.down, QStringLiteral("RECEIVE DISCOUNT"));
    func_AddToSum(receive, 1, out.service, QStringLiteral("RECEIVE SERVICE CHARGE"));
    func_AddToSum(receive, -1, out.prepaid, QStringLiteral("RECEIVE PREPAID"));
    out.receive = receive;
    return out;
}

TPriceBand func_PriceBand(const QList<qint64> &ItemValues, int Index)
{
    TPriceBand band;
    // Index 0 or an index outside the list gives the default band, which in practice filters
    // nothing.
    if (Index <= 0 || Index >= ItemValues.size())
        return band;
    // Every price lies in exactly one band: from the previous item's value
    // (the first band from -1, so free goods count) to the item's.
    band.low = Index == 1 ? -1 : ItemValues.at(Index - 1);
    // With the values 0, 5000, 10000 and 20000, index 2 gives (5000, 10000] and index 3 gives
    // (10000, 999999999]; the last item's own value is not used.
    band.high = Index == ItemValues.size() - 1 ? 999999999 : ItemValues.at(Index);
    return band;
}

TConsonantRange func_ConsonantRange(int Tag, const QString &Hint)
{
    // Characters 0 and 2 are taken and the separator between them is skipped, which is why a
    // shorter hint falls through to the empty range.
    if (Tag >= 1 && Tag <= 7 && Hint.size() >= 3)
        return {Hint.mid(0, 1), Hint.mid(2, 1)};
    // From lies after To on purpose: func_InConsonantRange recognises this range by its reversed
    // order.
    if (Tag == 8)
        return {QStringLiteral("ㅎ"), QStringLiteral("ㄱ")};
    return {};
}

QString func_ConsonantHint(int Tag, const QString &Text)
{
    // Read by func_ConsonantRange, this hint runs from ㅁ to ㅃ, and ㅂ lies between the two in code
    // order.
    return Tag == 3 ? QStringLiteral("ㅁ-ㅃ") : Text;
}

bool func_InConsonantRange(const QString &Initial, const TConsonantRange &Range, bool EtcAfterLast)
{
    // An empty range means no filter, so every initial passes.
    if (Range.isEmpty())
        return true;
    // Both ends belong to the range. In the reversed case below, digits, Latin letters and an
    // empty initial sort before "ㄱ" and so pass.
    if (Range.from < Range.to)
        return Range.from <= Initial && Initial <= Range.to;
    // "기타": before "ㄱ", and after "ㅎ" when asked.
    return Initial < Range.to || (EtcAfterLast && Initial > Range.from);
}

namespace {

// Goods reached through a group are judged by their option lists, the others by the count fields.
// A count that is not a number reads as 0, that is, as no extras.
bool hasNoExtras(const TGOODS_LIST &item, bool groupCandidate)
{
    if (groupCandidate)
        return item.OP1.isEmpty() && item.OP2.isEmpty() && item.OP3.isEmpty() && item.OP4.isEmpty()
               && item.ADD.isEmpty();
    for (const QString &count : {item.OPTION_1_CNT.str(), item.OPTION_2_CNT.str(), item.OPTION_3_CNT.str(),
                                 item.OPTION_4_CNT.str(), item.ADD_GOODS_CNT.str()})
        if (func_MoneyOr0(count) != 0)
            return false;
    return true;
}

// For a group, entry is the group's copy and record the store's: status and name are tested on the
// copy, price and initial on the record. Without a group both are the same object.
bool shows(const TGOODS_LIST &entry, const TGOODS_LIST &record, bool food, const TBoardFilter &filter,
           const TPriceBand &band, const TConsonantRange &range, bool delivery)
{
    if (entry.DATA_STATUS != "1")
        return false;
    // A food store's board hides sold-out goods. Other stores still list them, and an add is then
    // refused by func_AddGoodsRefusal.
    if (food && entry.ORD_STATUS != "1")
        return false;
    if (!filter.name.isEmpty() && !entry.GOODS_NAME.contains(filter.name, Qt::CaseSensitive))
        return false;
    // The bands are in whole won, so the price is rounded first: 5000.4 becomes 5000 and stays in
    // the band ending at 5000.
    const qint64 price = func_Curr4RoundHalfEven(func_GoodsPriceCurr4(record, delivery));
    if (!(band.low < price && price <= band.high))
        return false;
    return func_InConsonantRange(record.GOODS_NAM.str(), range);
}

} // namespace

bool func_TellAddGoodsRefusal(const TGOODS_LIST &Item, const QString &ShopType, const QString &AuthDate,
                              const QString &SoldOutText)
{
    const QString refusal = func_AddGoodsRefusal(Item, ShopType, AuthDate, SoldOutText);
    if (refusal.isEmpty())
        return false;
    func_ShowMsg(refusal, QStringLiteral("I"));
    return true;
}

const TGOODS_LIST *func_StoreGoods(const TST_LIST &Store, const QString &G)
{
    // SL_GOODS_NO and GOODS_LIST run in parallel, with the same index for the same goods. The size
    // test covers a number list longer than the record list.
    const qsizetype p = Store.SL_GOODS_NO.indexOf(G);
    if (p < 0 || p >= Store.GOODS_LIST.size())
        return nullptr;
    return &Store.GOODS_LIST.at(p);
}

bool func_AddStoreGoods(GoodsTreeModel &Tree, const TST_LIST &Store, int iType, const QString &G,
                        const QStringList &Options, const QString &AddNo, const QString &AuthDate, bool Delivery,
                        const QString &SoldOutText)
{
    if (G.isEmpty())
        return false;
    const TGOODS_LIST *found = func_StoreGoods(Store, G);
    if (!found)
        return false;
    // A copy, so the steps below do not depend on a pointer into Store's list.
    const TGOODS_LIST item = *found;
    // Only an add can be refused; goods that have sold out since can still be taken away.
    if (iType == 0 && func_TellAddGoodsRefusal(item, Store.SHOP_TYPE, AuthDate, SoldOutText))
        return false;
    return func_ApplyGoods(Tree, item, func_GoodsPriceCurr4(item, Delivery), iType, Options, AddNo);
}

QList<TGOODS_LIST> func_GroupRecords(const TST_LIST &Store, const TST_GOODS_GROUP_LIST &Group)
{
    const qsizetype storeCount = qMin(Store.SL_GOODS_NO.size(), Store.GOODS_LIST.size());
    // The store's own records through one index instead of a scan per entry.
    const GoodsKeyIndex index(Store.SL_GOODS_NO.mid(0, storeCount));
    QList<TGOODS_LIST> out;
    out.reserve(Group.GOODS.size());
    for (const TGOODS_LIST &entry : Group.GOODS) {
        const qsizetype p = index.indexOf(entry.ST_GOODS_NO);
        if (p >= 0) {
            out.append(Store.GOODS_LIST.at(p));
        } else {
            // A missing record is filled in rather than skipped: func_BoardGoods pairs result i
            // with entry i of the group, and a gap would shift the pairs after it.
            TGOODS_LIST record;
            record.ST_CODE = Store.ST_CODE;
            record.ST_GOODS_NO = entry.ST_GOODS_NO;
            out.append(record);
        }
    }
    return out;
}

QList<TBoardGoods> func_BoardGoods(const TST_LIST &Store, const TBoardFilter &Filter, const TPriceBand &Band,
                                   const TConsonantRange &Range, bool Delivery)
{
    QList<TBoardGoods> out;
    const bool food = Store.SHOP_TYPE == "1";
    const qsizetype storeCount = qMin(Store.SL_GOODS_NO.size(), Store.GOODS_LIST.size());
    if (Filter.groupNo.isEmpty()) {
        // The limit counts goods looked at, not goods shown, so a match beyond it is not listed.
        for (qsizetype i = 0; i < qMin<qsizetype>(storeCount, kBoardStoreGoodsLimit); ++i) {
            const TGOODS_LIST &item = Store.GOODS_LIST.at(i);
            if (shows(item, item, food, Filter, Band, Range, Delivery))
                out.append({item, hasNoExtras(item, false)});
        }
        return out;
    }
    const TST_GOODS_GROUP_LIST *group = nullptr;
    for (const TST_GOODS_GROUP_LIST &g : Store.GOODS_GRP_LST)
        if (g.GRP_NO == Filter.groupNo) {
            group = &g;
            break;
        }
    // An unknown group number gives an empty board, not the store's whole list.
    if (!group)
        return out;
    const QList<TGOODS_LIST> records = func_GroupRecords(Store, *group);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const TGOODS_LIST &record = records.at(i);
        if (shows(group->GOODS.at(i), record, food, Filter, Band, Range, Delivery))
            out.append({record, hasNoExtras(record, true)});
    }
    return out;
}

void func_SetGoodsStatus(TST_LIST &Store, const QString &GoodsNo, const QString &Status)
{
    const QString s = Status.left(1);
    const qsizetype count = qMin(Store.SL_GOODS_NO.size(), Store.GOODS_LIST.size());
    for (qsizetype i = 0; i < count; ++i)
        if (Store.SL_GOODS_NO.at(i) == GoodsNo) {
            Store.GOODS_LIST[i].ORD_STATUS = s;
            break;
        }
    const QString groupKey = QLatin1Char(' ') + GoodsNo;
    for (TST_GOODS_GROUP_LIST &g : Store.GOODS_GRP_LST) {
        // Only spares the scan of groups that do not mention the number; the exact comparison
        // below decides which entry changes.
        if (g.GOODS.isEmpty() || !g.SL_GOODS.contains(groupKey))
            continue;
        // The copies need the status as well, because shows reads it from the group's entry.
        for (TGOODS_LIST &entry : g.GOODS)
            if (entry.ST_GOODS_NO == GoodsNo) {
                entry.ORD_STATUS = s;
                break;
            }
    }
}

// Price is added to, not set, so the caller gives it a starting value: from 10000, options of 500
// and 300 lead to 10800.
QString func_PastGoodsOptionText(const TGOODS_LIST &Goods, const QStringList &OptionCodes, qint64 &Price)
{
    const QList<TGOOD_OP> *opLists[] = {&Goods.OP1, &Goods.OP2, &Goods.OP3, &Goods.OP4};
    QString text;
    bool allFound = true;
    for (int slot = 0; slot < 4; ++slot) {
        const QString code = OptionCodes.value(slot);
        bool found = false;
        // An empty slot counts as not found and so ends the text, while later prices still count:
        // with the codes 3, none, 5 the text names only option 3, but Price gets both.
        if (func_IntOr(code, 0) > 0) {
            for (const TGOOD_OP &op : *opLists[slot]) {
                if (QString(op.ST_GOODS_OP_NO) != code)
                    continue;
                func_TryMoneyAdd(Price, func_IntOr(op.OPTION_PRICE, 0), Price);
                // A name joins the text only while every earlier one was found.
                if (allFound)
                    text += (slot == 0 ? QString() : QStringLiteral(",")) + op.OPTION_NAME;
                found = true;
                break;
            }
        }
        allFound = allFound && found;
    }
    return text;
}
