#include "main/MainGoods.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QSet>

#include <algorithm>
#include <stdexcept>

#include "foundation/uGoods.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "main/MainAddr.h"

namespace {

const QString kGoodsReq = QStringLiteral("CS00_06_V04");
const QString kPlaceReq = QStringLiteral("CS00_07_V05");
const QString kLinkReq = QStringLiteral("CS00_12_V01");

// A reply that cannot be read as laid out (short row, missing row set).
class LoadError : public std::runtime_error
{
public:
    explicit LoadError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

// Position of Code in gslStCode that also has its entry in gStList; -1 otherwise.
qsizetype storeIndex(const QString &Code)
{
    const qsizetype i = gslStCode.indexOf(Code);
    return i >= 0 && i < gStList.size() ? i : -1;
}

// The fields of a field-text row; a row shorter than the layout raises.
QStringList rowFields(const QJsonValue &Row, int Needed)
{
    const QStringList f = func_RowFields(Row);
    if (f.size() < Needed)
        throw LoadError(QStringLiteral("row has %1 fields, %2 expected").arg(f.size()).arg(Needed));
    return f;
}

QJsonArray rowSet(const TServerReply &Page, int Set)
{
    const QString key = QStringLiteral("OUT_ROW%1").arg(Set);
    if (!Page.json.value(key).isArray())
        throw LoadError(key + QStringLiteral(" missing"));
    return Page.rows(Set);
}

// Reads the pages as every list load does and turns an exception into the
// request's exception line; what was applied before stays.
void readPages(const QString &ReqNum, const TReplyPages &Pages, const std::function<void()> &OnStart,
               const std::function<void(const TServerReply &)> &OnPage)
{
    try {
        func_ReadListPages(ReqNum, Pages, OnStart, OnPage);
    } catch (const std::exception &e) {
        proc_WriteLog(ReqNum + QStringLiteral(" Exception Err ") + QString::fromStdString(e.what()));
    }
}

// ---- place names -------------------------------------------------------------

// The first group and the lists a store needs before place names arrive.
void setUpPlaceNames(TST_LIST &St)
{
    St.ST_MSG_ADDR = {func_OtherMsgGroup()};
    St.SL_GRP_ADDR_NAME.clear();
    St.SL_GRP_KEYNO = {QStringLiteral("0")};
}

void writeGroupRow(TST_MSG_GRP &Grp, const QStringList &F)
{
    Grp.GRP_NO = F.at(1);
    Grp.GRP_TEXT = F.at(2);
    Grp.DATA_STATUS = F.at(3);
    Grp.VIEW_ORDER = func_LPadA(F.at(4), QStringLiteral("0"), 3);
}

// A province the place-name rows shorten to its common name.
QString shortProvince(const QString &Text)
{
    for (const QString &name : {QStringLiteral("세종"), QStringLiteral("제주")})
        if (Text.startsWith(name))
            return name;
    return Text;
}

TMSG_ADDR placeNameOf(const QStringList &F)
{
    TMSG_ADDR a;
    a.ADDR_NO = F.at(2);
    a.WORD_ADDR = F.at(3);
    a.WORD_ADDR_NAME = func_GetChosung(F.at(3));
    a.ADDR_1 = shortProvince(F.at(4));
    a.ADDR_2 = F.at(4).startsWith(QStringLiteral("세종")) && F.at(5).isEmpty() ? QStringLiteral("세종") : F.at(5);
    a.ADDR_3 = F.at(6);
    a.ADDR_4 = F.at(7);
    a.ADDR_6 = F.at(8);
    a.ADDR_8 = F.at(9);
    a.ADDR_9 = F.at(10);
    a.ADDR_10 = F.at(11);
    a.WORD_ADDR_NAME2 = func_GetChosung(F.at(11));
    a.ADDR_11 = F.at(12);
    a.ADDR_12 = F.at(13);
    a.ADDR_LAT_Y = F.at(14);
    a.ADDR_LAT_X = F.at(15);
    a.VIEW_ORDER = F.at(16);
    return a;
}

// A place-name row into its group and the store's flat list; a group number
// the store does not list drops the row.
void addPlaceName(TST_LIST &St, const QStringList &F)
{
    const qsizetype p = St.SL_GRP_KEYNO.indexOf(F.at(1));
    if (p < 0 || p >= St.ST_MSG_ADDR.size())
        return;
    TST_MSG_GRP &grp = St.ST_MSG_ADDR[p];
    TMSG_ADDR a = placeNameOf(F);
    grp.MSG_LIST.append(a);
    func_AddSorted(St.SL_MSG_DONG, a.ADDR_3);
    func_AddSorted(St.SL_MSG_DONG8, a.ADDR_8);
    a.GRP_NO = grp.GRP_NO;
    a.GRP_TEXT = grp.GRP_TEXT;
    St.ST_MSG_ADDR2.append(a);
}

constexpr int kGroupColumns = 5;
constexpr int kPlaceColumns = 17;

} // namespace

TST_MSG_GRP func_OtherMsgGroup()
{
    TST_MSG_GRP g;
    g.GRP_NO = "0";
    g.GRP_TEXT = QStringLiteral("기타");
    g.VIEW_ORDER = "999";
    g.DATA_STATUS = "1";
    return g;
}

namespace {

// The groups and their numbers come from the store and print-group loads,
// which a goods reload does not repeat: they stay, and only their goods
// copies go, so that group rows find their groups again.
void clearStoreGoods(TST_LIST &st)
{
    st.GOODS_SYNC_DT.clear();
    st.GOODS_LIST.clear();
    st.SL_GOODS_NO.clear();
    for (TST_GOODS_GROUP_LIST &grp : st.GOODS_GRP_LST) {
        grp.GOODS.clear();
        grp.SL_GOODS.clear();
    }
}

// The store's goods changed since SyncDate (all of them when empty).
TReplyPages storeGoodsPages(const QString &sStCode, const QString &SyncDate)
{
    return func_SendRecvReplies(gTcpClient, kGoodsReq, QStringLiteral("ADM3"), func_JoinVal({sStCode, SyncDate}),
                                QStringLiteral("2000"), 60000);
}

} // namespace

void proc_Goods2(const QString &sStCode, bool bClear)
{
    if (sStCode.trimmed().isEmpty())
        return;
    const qsizetype i = storeIndex(sStCode);
    if (i < 0)
        return;
    TST_LIST &st = gStList[i];
    if (!st.GOODS_SYNC_DT.isEmpty() && !bClear)
        return;
    if (bClear)
        clearStoreGoods(st);
    const TReplyPages pages = storeGoodsPages(sStCode, st.GOODS_SYNC_DT);
    proc_LoadGoodsRowsMain(pages, int(i));
}

bool func_ReadStoreGoods(const QString &sStCode)
{
    const qsizetype i = storeIndex(sStCode);
    if (i < 0)
        return false;
    const TReplyPages pages = storeGoodsPages(sStCode, QString());
    const bool whole = !pages.isEmpty() && std::all_of(pages.cbegin(), pages.cend(), [](const TServerReply &page) {
        return page.valid && page.isSuccess();
    });
    if (!whole) {
        proc_WriteLog(kGoodsReq + QLatin1Char(' ') + sStCode + QStringLiteral(" ERR[NO RESULT]"));
        return false;
    }
    clearStoreGoods(gStList[i]);
    proc_LoadGoodsRowsMain(pages, int(i));
    return true;
}

void proc_St_Favarity3(const QString &sStCode, bool bClear)
{
    if (sStCode.isEmpty())
        return;
    const qsizetype i = storeIndex(sStCode);
    if (i < 0)
        return;
    {
        TST_LIST &st = gStList[i];
        if (!bClear && (st.KEYWORD_ADDR_NO > 0 || st.KEYWORD_GRP_NO > 0))
            return;
        if (bClear && !st.ST_MSG_ADDR.isEmpty()) {
            st.ST_MSG_ADDR.resize(1);
            st.ST_MSG_ADDR[0].MSG_LIST.clear();
            st.ST_MSG_ADDR2.clear();
            st.SL_GRP_ADDR_NAME.clear();
            st.SL_GRP_KEYNO = {QStringLiteral("0")};
            st.KEYWORD_ADDR_NO = 0;
            st.KEYWORD_GRP_NO = 0;
            st.SL_MSG_DONG.clear();
            st.SL_MSG_DONG8.clear();
        }
        if (st.ST_MSG_ADDR.isEmpty()) {
            setUpPlaceNames(st);
            st.KEYWORD_ADDR_NO = 0;
            st.KEYWORD_GRP_NO = 0;
        }
    }
    const TST_LIST &sent = gStList.at(i);
    const QString val =
        func_JoinVal({sStCode, QString::number(sent.KEYWORD_GRP_NO), QString::number(sent.KEYWORD_ADDR_NO)});
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, kPlaceReq, QStringLiteral("ADM3"), val, QStringLiteral("2000"), 60000);
    readPages(kPlaceReq, pages, {}, [i](const TServerReply &page) {
        // The request may have run the event loop: look the store up again.
        if (i >= gStList.size())
            throw LoadError(QStringLiteral("store list changed during the load"));
        TST_LIST &st = gStList[i];
        if (st.KEYWORD_ADDR_NO == 0)
            st.KEYWORD_ADDR_NO = 1;
        for (const QJsonValue &row : rowSet(page, 1)) {
            const QStringList f = rowFields(row, kGroupColumns);
            st.KEYWORD_GRP_NO = qMax(st.KEYWORD_GRP_NO, func_IntOr(f.at(1), 0));
            qsizetype p = st.SL_GRP_KEYNO.indexOf(f.at(1));
            if (p < 0) {
                st.ST_MSG_ADDR.append(TST_MSG_GRP{});
                st.SL_GRP_KEYNO.append(f.at(1));
                p = st.ST_MSG_ADDR.size() - 1;
            }
            writeGroupRow(st.ST_MSG_ADDR[p], f);
        }
        for (const QJsonValue &row : rowSet(page, 2)) {
            const QStringList f = rowFields(row, kPlaceColumns);
            st.KEYWORD_ADDR_NO = qMax(st.KEYWORD_ADDR_NO, func_IntOr(f.at(1), 0));
            addPlaceName(st, f);
        }
    });
}

void proc_St_Favarity2()
{
    const QString val = func_JoinVal({gUserInfo.USER_TYPE_CD, gUserInfo.HD, gUserInfo.BR, gUserInfo.ST,
                                      gUserInfo.MULTI_TYPE, gUserInfo.ST_MSG_SYNC_DT});
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, kPlaceReq, QStringLiteral("ADM3"), val, QStringLiteral("2000"), 60000);
    // A store is set up once per load, however its group rows are spread
    // over pages, so groups of an earlier page are kept.
    QSet<qsizetype> setUp;
    readPages(
        kPlaceReq, pages,
        [] {
            // The group numbers go with the groups: a store the reply does
            // not mention keeps no number that points past its groups.
            for (TST_LIST &st : gStList) {
                st.ST_MSG_ADDR.clear();
                st.ST_MSG_ADDR2.clear();
                st.SL_GRP_KEYNO.clear();
            }
        },
        [&setUp](const TServerReply &page) {
            QString lastCode;
            qsizetype store = -1;
            bool first = true;
            for (const QJsonValue &row : rowSet(page, 1)) {
                const QStringList f = rowFields(row, kGroupColumns);
                if (first || f.at(0) != lastCode) {
                    first = false;
                    lastCode = f.at(0);
                    store = storeIndex(lastCode);
                    if (store >= 0 && !setUp.contains(store)) {
                        setUpPlaceNames(gStList[store]);
                        setUp.insert(store);
                    }
                }
                if (store < 0)
                    continue;
                TST_LIST &st = gStList[store];
                TST_MSG_GRP grp;
                writeGroupRow(grp, f);
                st.ST_MSG_ADDR.append(grp);
                st.SL_GRP_KEYNO.append(f.at(1));
            }
            for (const QJsonValue &row : rowSet(page, 2)) {
                const QStringList f = rowFields(row, kPlaceColumns);
                const qsizetype s = storeIndex(f.at(0));
                if (s < 0)
                    continue;
                TST_LIST &st = gStList[s];
                if (st.ST_MSG_ADDR.isEmpty()) {
                    setUpPlaceNames(st);
                    setUp.insert(s);
                }
                addPlaceName(st, f);
            }
        });
}

void proc_Link_Goods()
{
    const QString val = func_JoinVal({gUserInfo.USER_TYPE_CD, gUserInfo.BR, gUserInfo.ST, gUserInfo.MULTI_TYPE});
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, kLinkReq, QStringLiteral("ADM1"), val, QStringLiteral("3000"), 30000);
    // Each store's goods numbers get an index the first time a link names
    // the store; links change no goods list.
    QHash<qsizetype, GoodsKeyIndex> goodsOf;
    // A failed page ends the load as in every other list load: its rows
    // are not links the server vouched for.
    readPages(kLinkReq, pages, {}, [&goodsOf](const TServerReply &page) {
        for (const QJsonValue &row : rowSet(page, 1)) {
            const auto col = [&row](int n) {
                const QString key = QStringLiteral("C_%1").arg(n);
                if (!row.toObject().contains(key))
                    throw LoadError(key + QStringLiteral(" missing"));
                return func_RowColByName(row, key);
            };
            const qsizetype s = storeIndex(col(1));
            if (s < 0)
                continue;
            TST_LIST &st = gStList[s];
            auto known = goodsOf.find(s);
            if (known == goodsOf.end())
                known = goodsOf.insert(s, GoodsKeyIndex(st.SL_GOODS_NO));
            const qsizetype p = known->indexOf(col(2));
            if (p < 0 || p >= st.GOODS_LIST.size())
                continue;
            const int app = func_IntOr(col(3), 1);
            TGOODS_LIST &g = st.GOODS_LIST[p];
            switch (app) {
            case 1:
                g.BAEMIN_SEQ = col(0);
                g.BAEMIN_NAME = col(4);
                break;
            case 2:
                g.YOGIYO_SEQ = col(0);
                g.YOGIYO_NAME = col(4);
                break;
            case 3:
                g.BAEDALTONG_SEQ = col(0);
                g.BAEDALTONG_NAME = col(4);
                break;
            default:
                break;
            }
        }
    });
}
