#include "foundation/uGoods.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <functional>
#include <stdexcept>

#include "foundation/Clock.h"
#include "foundation/uOrderTime.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"

// ---- lookups and prices ---------------------------------------------------------

qsizetype func_GoodsKeyIndex(const QStringList &Keys, const QString &Key)
{
    for (qsizetype i = 0; i < Keys.size(); ++i) {
        if (Keys.at(i).compare(Key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace {

// The key as QString::compare with Qt::CaseInsensitive sees it: each code
// point folded on its own.
QString foldedKey(const QString &Key)
{
    QString out;
    out.reserve(Key.size());
    for (const char32_t c : QStringView(Key).toUcs4()) {
        const char32_t f = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            out += QChar(QChar::highSurrogate(f));
            out += QChar(QChar::lowSurrogate(f));
        } else {
            out += QChar(char16_t(f));
        }
    }
    return out;
}

} // namespace

GoodsKeyIndex::GoodsKeyIndex(const QStringList &Keys)
{
    m_first.reserve(Keys.size());
    for (qsizetype i = 0; i < Keys.size(); ++i)
        appended(Keys.at(i), i);
}

qsizetype GoodsKeyIndex::indexOf(const QString &Key) const
{
    return m_first.value(foldedKey(Key), -1);
}

void GoodsKeyIndex::appended(const QString &Key, qsizetype Position)
{
    const QString key = foldedKey(Key);
    if (!m_first.contains(key))
        m_first.insert(key, Position);
    m_size = Position + 1;
}

void func_GetGoods(const QString &StoreCode, const QString &GoodsNo, TGOODS_LIST &Goods)
{
    // The store through the key list: the array may hold more elements than keys.
    const qsizetype s = gslStCode.indexOf(StoreCode);
    if (s >= 0 && s < gStList.size()) {
        const TST_LIST &st = gStList.at(s);
        for (qsizetype g = 0; g < st.SL_GOODS_NO.size() && g < st.GOODS_LIST.size(); ++g) {
            if (st.SL_GOODS_NO.at(g) == GoodsNo) {
                Goods = st.GOODS_LIST.at(g);
                return;
            }
        }
    }
    Goods = TGOODS_LIST{};
    Goods.ST_CODE = StoreCode;
    Goods.ST_GOODS_NO = GoodsNo;
}

void func_GetAddGoods(const TGOODS_LIST &Goods, const QString &OptionNo, TGOOD_OP &Option)
{
    for (const TGOOD_OP &op : Goods.ADD) {
        if (op.ST_GOODS_OP_NO == OptionNo) {
            Option = op;
            return;
        }
    }
    Option = TGOOD_OP{};
    Option.ST_GOODS_OP_NO = OptionNo;
}

void func_GoodsPrice(int Mode, const TGOODS_LIST &Goods, QString &Price)
{
    Price = Mode == 0 ? Goods.ORD_PRICE.str() : Goods.SELL_PRICE.str();
}

bool func_IsOrdDiscountTime(const TGOODS_LIST &Goods)
{
    const QString fromDate = Goods.ORD_DN_PERIOD->mid(0, 8);
    const QString toDate = Goods.ORD_DN_PERIOD->mid(8, 8);
    const QString fromTime = Goods.ORD_DN_TIME->mid(0, 4);
    const QString toTime = Goods.ORD_DN_TIME->mid(4, 4);
    QString day;
    func_BizDateStr(QStringLiteral("yyyymmdd"), day);
    const QString now = formatDateTimeText(Clock::now(), QStringLiteral("hhnn"));
    if (fromDate.isEmpty() || toDate.isEmpty() || fromTime.isEmpty() || toTime.isEmpty())
        return false;
    if (fromDate > day || toDate < day)
        return false;
    return func_TimeInRange(now, fromTime, toTime);
}

// ---- reply parsing ----------------------------------------------------------------

namespace {

// Raised while applying a page; the page loop logs it and stops the parse.
class GoodsParseError : public std::runtime_error
{
public:
    explicit GoodsParseError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

QJsonArray rowSet(const TServerReply &page, const char *key)
{
    const QJsonValue v = page.json.value(QLatin1String(key));
    if (!v.isArray())
        throw GoodsParseError(QLatin1String(key) + QStringLiteral(" missing"));
    return v.toArray();
}

QString lineBreaksToBlanks(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// One reply row, read column by column; a column the row lacks raises, so a
// short row ends the parse at that column with the fields before it written.
class RowReader
{
public:
    virtual ~RowReader() = default;
    virtual QString col(int n) const = 0;
};

// A row in field-text form: one string, fields joined by gsSep.
class FieldTextRow : public RowReader
{
public:
    explicit FieldTextRow(const QJsonValue &row) : m_fields(func_RowFields(row)) {}
    QString col(int n) const override
    {
        if (n >= m_fields.size())
            throw GoodsParseError(QStringLiteral("List index out of bounds (%1)").arg(n));
        return m_fields.at(n);
    }

private:
    QStringList m_fields;
};

// A row in column-object form: members "C_0", "C_1", ...
class ColumnObjectRow : public RowReader
{
public:
    explicit ColumnObjectRow(const QJsonValue &row) : m_row(row.toObject()) {}
    QString col(int n) const override
    {
        const QString key = QStringLiteral("C_") + QString::number(n);
        const auto it = m_row.constFind(key);
        if (it == m_row.constEnd())
            throw GoodsParseError(key + QStringLiteral(" missing"));
        return func_JsonValueText(*it);
    }

private:
    QJsonObject m_row;
};

// Where the goods fields of a row start and end.
enum class GoodsLayout {
    Goods,       // goods row: 38 columns from ST_CODE, empties ADD
    Group,       // group row: ST_CODE, GRP_NO, then the goods row's columns 1 to 37
    DetailGroup, // detail group row: as Group up to ADD_GOODS_CNT, then OPTION_3/4_CNT
};

void writeGoodsColumns(TGOODS_LIST &t, const RowReader &r, GoodsLayout layout)
{
    int c = 0;
    t.ST_CODE = r.col(c++);
    if (layout != GoodsLayout::Goods)
        t.GRP_NO = r.col(c++);
    t.ST_GOODS_NO = r.col(c++);
    const QString name = r.col(c++);
    t.GOODS_NAME = lineBreaksToBlanks(name);
    t.GOODS_NAM = t.GOODS_NAME.trimmed().isEmpty() ? QString() : func_GetChosung(name);
    t.DATA_STATUS = r.col(c++);
    t.IMG_MAIN_FILE = r.col(c++);
    t.GOODS_TYPE_CD = r.col(c++);
    t.GOODS_DETAIL_CD = r.col(c++);
    t.GOODS_TYPE_NAME = r.col(c++);
    t.GOODS_DETAIL_NAME = r.col(c++);
    t.GRP_CNT = r.col(c++);
    t.ORD_PRICE = r.col(c++);
    t.ORD_DN_PRICE = r.col(c++);
    t.ORD_STATUS = r.col(c++);
    t.ORD_DN_PERIOD = r.col(c++);
    t.ORD_DN_TIME = r.col(c++);
    t.SELL_PRICE = r.col(c++);
    t.SELL_DN_PRICE = r.col(c++);
    t.SELL_STATUS = r.col(c++);
    t.SELL_DN_PERIOD = r.col(c++);
    t.SELL_DN_TIME = r.col(c++);
    t.ORD_LIMIT_DAY = r.col(c++);
    t.ORD_LIMIT_ONCE = r.col(c++);
    t.SELL_LIMIT_DAY = r.col(c++);
    t.SELL_LIMIT_ONCE = r.col(c++);
    t.TAX_YN = r.col(c++);
    t.OPTION_1_CNT = r.col(c++);
    t.OPTION_2_CNT = r.col(c++);
    t.ADD_GOODS_CNT = r.col(c++);
    if (layout == GoodsLayout::DetailGroup) {
        t.OPTION_3_CNT = r.col(c++);
        t.OPTION_4_CNT = r.col(c++);
        return;
    }
    t.FR_GOODS_CODE = r.col(c++);
    t.POS_GOODS_CODE = r.col(c++);
    t.OPTION_3_CNT = r.col(c++);
    t.OPTION_4_CNT = r.col(c++);
    if (layout == GoodsLayout::Goods) {
        // The additional goods come back only through the option rows.
        t.ADD.clear();
        t.SL_ADD.clear();
    }
    t.IMG_MAIN_MOD_DATE = r.col(c++);
    t.GOODS_MEMO = r.col(c++);
    t.STOCK_YN = r.col(c++);
    t.STOCK_CNT = r.col(c++);
    t.BARCODE = r.col(c++);
    t.ADULT_YN = r.col(c++);
}

void writeOptionColumns(TGOOD_OP &t, const RowReader &r)
{
    t.ST_CODE = r.col(0);
    t.ST_GOODS_NO = r.col(1);
    t.ST_GOODS_OP_NO = r.col(2);
    t.DATA_STATUS = r.col(3);
    t.OPTION_TYPE = r.col(4);
    t.OPTION_NAME = lineBreaksToBlanks(r.col(5));
    t.OPTION_PRICE = r.col(6);
    t.VIEW_ORDER = r.col(7);
    t.FR_GOODS_CODE = r.col(8);
    t.POS_GOODS_CODE = r.col(9);
}

template <typename T>
void markDeleted(T &t)
{
    t.DATA_STATUS = "0";
    t.ST_CODE = "";
}

// The key lists of one store's rows, each with its index. A list gets its
// index the first time a row looks into it and keeps it while the applier
// appends to it; nothing else changes these lists while a store's rows are
// read, and the indexes are dropped when the next store or row set starts.
// A list is known by its data block (which moves with the list when the
// list of groups around it grows, and changes only when the applier's own
// append reallocates it).
class KeyPositions
{
public:
    qsizetype find(const QStringList &keys, const QString &key) { return indexFor(keys).indexOf(key); }

    void append(QStringList &keys, const QString &key)
    {
        indexFor(keys);
        GoodsKeyIndex index = m_lists.take(keys.constData());
        keys.append(key);
        index.appended(key, keys.size() - 1);
        m_lists.insert(keys.constData(), std::move(index));
    }

    void forget() { m_lists.clear(); }

private:
    GoodsKeyIndex &indexFor(const QStringList &keys)
    {
        auto it = m_lists.find(keys.constData());
        if (it == m_lists.end() || it->size() != keys.size())
            it = m_lists.insert(keys.constData(), GoodsKeyIndex(keys));
        return *it;
    }

    QHash<const QString *, GoodsKeyIndex> m_lists;
};

// The element of Items that belongs to Key: found by its position in Keys,
// or appended together with its key so both lists stay the same length.
// Null when the key exists and DeletedColumn marks a deletion (the element is
// then marked and nothing more is written).
template <typename T>
T *targetFor(KeyPositions &positions, QList<T> &items, QStringList &keys, const QString &key,
             const QString &deletedColumn)
{
    const qsizetype p = positions.find(keys, key);
    if (p < 0) {
        // A new key and its element share the next position of the key list.
        positions.append(keys, key);
        const qsizetype q = keys.size() - 1;
        if (items.size() <= q)
            items.resize(q + 1);
        else
            items[q] = T{};
        return &items[q];
    }
    if (items.size() <= p)
        items.resize(p + 1);
    if (deletedColumn == QLatin1String("0")) {
        markDeleted(items[p]);
        return nullptr;
    }
    return &items[p];
}

enum class RowSet { Goods, Group, Option };

// The row rules of both goods parsers, applied to one store entry. Holds the
// running group and goods number of the row set being read.
class GoodsRowApplier
{
public:
    // One row of a row set; group rows start their goods fields as groupLayout says.
    void row(RowSet set, TST_LIST &st, const RowReader &r, GoodsLayout groupLayout)
    {
        switch (set) {
        case RowSet::Goods: goodsRow(st, r); break;
        case RowSet::Group: groupRow(st, r, groupLayout); break;
        case RowSet::Option: optionRow(st, r); break;
        }
    }

    void startRowSet()
    {
        m_positions.forget();
        m_groupOpen = false;
        m_optionGoodsNo.clear();
        m_optionGoodsPos = -1;
    }

    void goodsRow(TST_LIST &st, const RowReader &r)
    {
        TGOODS_LIST *t = targetFor(m_positions, st.GOODS_LIST, st.SL_GOODS_NO, r.col(1), r.col(3));
        if (t)
            writeGoodsColumns(*t, r, GoodsLayout::Goods);
    }

    void groupRow(TST_LIST &st, const RowReader &r, GoodsLayout layout)
    {
        const QString grpNo = r.col(1);
        if (!m_groupOpen || grpNo != m_groupNo) {
            m_groupOpen = true;
            m_groupNo = grpNo;
            // Unknown group numbers land in element 0, the all-goods group.
            m_group = m_positions.find(st.SL_GROUP_NO, grpNo) + 1;
            if (st.GOODS_GRP_LST.size() <= m_group)
                st.GOODS_GRP_LST.resize(m_group + 1);
            m_print = func_GrpPrintIndex(grpNo);
        }
        const QString goodsNo = r.col(2);
        // Receipt printing only asks whether a goods number is in the list,
        // so the repeats a reload appends change nothing; removing entries
        // here could drop another store's goods from a shared print group.
        if (m_print >= 0 && m_print < gGrpPrint.size())
            gGrpPrint[m_print].slGoods.append(goodsNo);
        TST_GOODS_GROUP_LIST &grp = st.GOODS_GRP_LST[m_group];
        // The same key for the same goods item on every load.
        TGOODS_LIST *t = targetFor(m_positions, grp.GOODS, grp.SL_GOODS, QLatin1Char(' ') + goodsNo, r.col(4));
        if (t)
            writeGoodsColumns(*t, r, layout);
    }

    void optionRow(TST_LIST &st, const RowReader &r)
    {
        const QString goodsNo = r.col(1);
        if (goodsNo != m_optionGoodsNo) {
            m_optionGoodsNo = goodsNo;
            m_optionGoodsPos = m_positions.find(st.SL_GOODS_NO, goodsNo);
        }
        if (m_optionGoodsPos < 0 || m_optionGoodsPos >= st.GOODS_LIST.size())
            return;
        const int kind = func_IntOr(r.col(4), 1);
        TGOODS_LIST &g = st.GOODS_LIST[m_optionGoodsPos];
        QList<TGOOD_OP> *items = nullptr;
        QStringList *keys = nullptr;
        switch (kind) {
        case 1: items = &g.OP1; keys = &g.SL_OP1; break;
        case 2: items = &g.OP2; keys = &g.SL_OP2; break;
        case 3: items = &g.OP3; keys = &g.SL_OP3; break;
        case 4: items = &g.OP4; keys = &g.SL_OP4; break;
        case 5: items = &g.ADD; keys = &g.SL_ADD; break;
        default: return;
        }
        TGOOD_OP *t = targetFor(m_positions, *items, *keys, goodsNo + QLatin1Char(' ') + r.col(2), r.col(3));
        if (t)
            writeOptionColumns(*t, r);
    }

private:
    KeyPositions m_positions;
    bool m_groupOpen = false;
    QString m_groupNo;
    qsizetype m_group = 0;
    int m_print = -1;
    QString m_optionGoodsNo;
    qsizetype m_optionGoodsPos = -1;
};

// The page loop both parsers share: no pages, failed pages and exceptions are
// logged the same way. ApplyPage gets the page index, the parsed page and the
// row counter it keeps up to date for the exception line.
void runGoodsPages(const TReplyPages &Pages,
                   const std::function<void(int, const TServerReply &, int &)> &ApplyPage)
{
    if (Pages.isEmpty()) {
        proc_WriteLog(QStringLiteral(" ERR[NO RESULT]"));
        return;
    }
    int k = 0;
    int row = 0;
    try {
        for (k = 0; k < Pages.size(); ++k) {
            row = 0;
            const TServerReply &reply = Pages.at(k);
            if (!reply.valid)
                throw GoodsParseError(QStringLiteral("page is not a JSON object"));
            if (!reply.isSuccess()) {
                proc_WriteLog(QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':') + reply.outMsg());
                break;
            }
            ApplyPage(k, reply, row);
        }
    } catch (const std::exception &e) {
        // The page as parsed: only a failed load pays for its text.
        const TServerReply page = Pages.value(k);
        const QString text =
            page.valid ? QString::fromUtf8(QJsonDocument(page.json).toJson(QJsonDocument::Compact)) : QString();
        proc_WriteLog(text + QStringLiteral(" Exception Err ") + QString::number(k)
                      + QStringLiteral("    ") + QString::number(row));
        proc_WriteLog(QStringLiteral(" Exception Err ") + QString::fromStdString(e.what()));
    }
}

const char *rowSetKey(RowSet set)
{
    switch (set) {
    case RowSet::Goods: return "OUT_ROW1";
    case RowSet::Group: return "OUT_ROW2";
    case RowSet::Option: return "OUT_ROW3";
    }
    return "";
}

} // namespace

void proc_LoadGoodsRowsMain(const TReplyPages &Pages, int StoreIndex)
{
    GoodsRowApplier applier;
    runGoodsPages(Pages, [&](int k, const TServerReply &page, int &row) {
        if (StoreIndex < 0 || StoreIndex >= gStList.size())
            throw GoodsParseError(QStringLiteral("store index %1 out of range").arg(StoreIndex));
        TST_LIST &st = gStList[StoreIndex];
        const QString stamp = page.outVal().trimmed();
        if (k == 0 && !stamp.isEmpty())
            st.GOODS_SYNC_DT = stamp;
        for (RowSet set : {RowSet::Goods, RowSet::Group, RowSet::Option}) {
            const QJsonArray rows = rowSet(page, rowSetKey(set));
            applier.startRowSet();
            for (row = 0; row < rows.size(); ++row)
                applier.row(set, st, FieldTextRow(rows.at(row)), GoodsLayout::Group);
        }
    });
}

void proc_LoadGoodsRows(const TReplyPages &Pages, int ClearAll)
{
    GoodsRowApplier applier;
    // Store codes do not change during the load: one index for every row.
    const GoodsKeyIndex stores(gslStCode);
    QString pendingStamp;
    runGoodsPages(Pages, [&](int k, const TServerReply &page, int &row) {
        if (k == 0 && ClearAll == 1) {
            for (TST_LIST &st : gStList) {
                st.GOODS_LIST.clear();
                st.SL_GOODS_NO.clear();
            }
        }
        const QString stamp = page.outVal().trimmed();
        if (!stamp.isEmpty())
            pendingStamp = stamp;
        for (RowSet set : {RowSet::Goods, RowSet::Group, RowSet::Option}) {
            const QJsonArray rows = rowSet(page, rowSetKey(set));
            applier.startRowSet();
            QString storeCode;
            qsizetype store = -1;
            for (row = 0; row < rows.size(); ++row) {
                const ColumnObjectRow r(rows.at(row));
                const QString code = r.col(0);
                if (row == 0 || code != storeCode) {
                    storeCode = code;
                    store = stores.indexOf(code);
                    if (store < 0 || store >= gStList.size()) {
                        storeCode.clear(); // the next row searches again
                        store = -1;
                        continue;
                    }
                    if (!pendingStamp.isEmpty()) {
                        gStList[store].GOODS_SYNC_DT = pendingStamp;
                        pendingStamp.clear();
                    }
                    applier.startRowSet(); // a new store starts a new group and goods number
                }
                if (store < 0)
                    continue;
                applier.row(set, gStList[store], r, GoodsLayout::DetailGroup);
            }
        }
    });
}
