#pragma once
// Checking and saving a new order, without widgets: the form's values in one
// record, the first problem that stops the save, and the parameter fields of
// the order, goods-line, additional-goods and completion requests.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "foundation/ugnl.h"
#include "widgets/GoodsTree.h"

// The intake form's values that a save reads.
struct TOrderForm
{
    QString storeCode;
    QString userId;
    QString userType;      // first character sent
    QString shopType;      // "1" food store, other errand
    bool storeKnown = true; // the store is one of the user's (its record read)
    bool delivery = true;  // "배달" checked (else takeout)
    QString ordPath;       // order path code
    QString tel;           // as typed
    QString addr3;         // address hint
    QString addrOld;       // parcel-number address
    QString addrNew;       // road-name address
    QString addrDetail;    // as typed
    QString mapX, mapY;
    QString notes;
    QString area1, area2;
    QString addr8, addr9, addr10, addr11, addr12;
    qint64 goodsAmt = 0, downAmt = 0, srvAmt = 0, amount = 0, preAmt = 0;
    qint64 delFee = 0;
    QString baseFee;       // the base-fee text ("배차후결정" passes)
    QString delCnt;
    bool cashDown = false;
    bool prepaidDown = false;
    int takeoutMinutes = 0;
    QString readTime;      // kitchen order minutes before pick-up
    int waitMinutes = 0;   // cooking minutes
    QString dvryGroup;     // chosen delivery group
    QString storeDvryType; // the store's own group (takeout)
    bool readyAfterDispatch = false;
    QString appName;       // the store's app name
    QString buttonTag;     // OrderState::Accepted or OrderState::Inquiry
    int lockSeconds = 0;
    QDateTime now;
    // An existing order being modified: as loaded and kept on the form.
    QString ordNo;
    QString listKind;      // "1" today's lists, "2" past orders
    QString loadedKind;    // the order kind as loaded
    QString loadedDvryType; // the delivery group as loaded
    QString stateCd;       // the state as loaded
    QString waitStored;    // cooking minutes as stored
    int waitLoaded = 0;    // the cooking item chosen at load
    QString cookBase;      // time the cooking minutes count from
    QString readyBase;     // the same when cooking starts after dispatch
    QString feeExplain;    // the fee's explanation
};

// The first problem of the form, in the order checked; none when ok.
struct TInputProblem
{
    enum Kind { None, Store, BaseFee, GoodsAmt, DownAmt, SrvAmt, Amount, Detail, GoodsName };
    Kind kind = None;
    QString message;
    int line = -1; // the goods line without a name
};
TInputProblem func_FirstInputProblem(const TOrderForm &Form, const GoodsTreeModel &Goods);

// Kind code of an order: OrderKind::OtherShop for an errand store (SHOP_TYPE
// not "1"), else OrderKind::Delivery or OrderKind::Takeout.
QString func_OrdKindCode(const QString &ShopType, bool Delivery);
// Order kind of the save: func_OrdKindCode of the form's store and choice.
QString func_SaveOrdKind(const TOrderForm &Form);
// Order kind of a modification: as loaded when the store is not one of the
// user's (its kind cannot be derived), else func_SaveOrdKind.
QString func_ModifyOrdKind(const TOrderForm &Form);
// The box after a save whose goods lines were not all taken: Lead ("주문은
// 접수되었으나", "수정은 저장되었으나"), then the names of the lines refused.
QString func_UnsavedGoodsText(const QString &Lead, const QStringList &FailedLines);
// The box after goods lines whose reply was lost after they went out: they
// may be saved or not, which the board shows; then their names.
QString func_UnknownGoodsText(const QString &Lead, const QStringList &UnknownLines);
// "<first name>" or "<first name>외 <n-1>건", cut to 100 UTF-8 bytes; empty without goods.
QString func_GoodsSummary(const GoodsTreeModel &Goods);
// The 41 fields of the new-order request (a takeout carries no address).
QStringList func_OrderFields(const TOrderForm &Form, const QString &GoodsSummary);
// Cooking minutes a modification sends: the stored minutes unless the item
// was changed in today's lists; a changed item counts from the base time.
QString func_ModifyCookMinutes(const TOrderForm &Form);
// The 41 fields of the modify request (a takeout carries no address and no fee).
QStringList func_OrderModifyFields(const TOrderForm &Form, const QString &GoodsSummary);
// The 26 fields of one goods line (Line -1: the placeholder of an order without goods).
QStringList func_GoodsLineFields(const QString &StoreCode, const QString &UserId, const QString &OrdNo,
                                 const GoodsTreeModel &Goods, int Line, const TGOODS_LIST &Record);
// The 11 fields of one additional-goods line under goods line Line, whose
// saved sequence is LineSeq.
QStringList func_AddGoodsFields(const QString &StoreCode, const QString &UserId, const QString &OrdNo,
                                const QString &LineSeq, const GoodsTreeModel &Goods, GoodsTreeModel::Ref Child,
                                const TGOODS_LIST &Parent);
