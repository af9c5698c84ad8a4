#pragma once
// Shared records and global lists of the whole client.
//
// Every screen reads these directly; the loaders fill them at start-up and
// refresh them on demand. Records are plain values: copying one copies its
// texts and lists. Fixed-width fields are Str<N> (N bytes of code page 949,
// cut at the last whole character); numbers, amounts, dates and flags stay
// texts exactly as the server sends them.
//
// Lists with a parallel key list (gStList with gslStCode, gHdList with
// gslHdCode, a store's goods with SL_GOODS_NO, ...): position p of the key
// list belongs to element p of the array. An array may be longer than its
// key list (rows skipped during a load leave empty entries at its end), so
// readers walk the key list, never the array. Key lists that are searched
// inside loops over rows are KeyLists: they carry their own index.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

#include "foundation/CodePage.h"
#include "foundation/KeyList.h"

class QFile;
class QPrinter;
class QSerialPort;
class QTcpSocket;
class IniFile;

// A colour value of the form framework: $00BBGGRR.
using TColor = quint32;

// ---- program folders, edition and separator (set by the main window) --------
extern QString gsSep;      // field separator "│" (U+2502)
extern QString gsAppDir;   // program folder, ends with the separator
extern QString gsLogDir;   // gsAppDir + "LOG/"
extern QString gsCidDir;   // gsAppDir + "CID/"
extern QString gsTitle;    // message-box caption of the edition
extern int giEdition;      // edition index

// ---- records ------------------------------------------------------------------
// Every record holds only texts, lists and numbers, which Qt may move in
// memory as plain bytes: each is declared so (Q_RELOCATABLE_TYPE), and a list
// of thousands of stores grows in place instead of copying every record.

// A rule by which orders of one delivery type are shared with another after
// some seconds.
struct TSHARE_GROUP
{
    Str<1> SHARE_TYPE;
    Str<4> DVRY_TYPE_CD;
    Str<4> SH_DVRY_TYPE_CD;
    int SHARE_TIME = 0;
};
Q_DECLARE_TYPEINFO(TSHARE_GROUP, Q_RELOCATABLE_TYPE);

// A delivery type as seen from a store or a user.
struct TDVRY_LIST
{
    Str<7> ST_CODE;
    Str<4> DVRY_TYPE_CD;
    QString DT_NAME;
    Str<7> MNG_BR_CODE;
    int MNG_1_FEE = 0;
    int MNG_2_FEE = 0;
    Str<1> EX_YN;
    int EX_CHARGE = 0;
    Str<4> EX_S_TIME;
    Str<4> EX_E_TIME;
    QStringList SL_SH_M_LIST;
    QStringList SL_SH_S_LIST;
    Str<20> BR_TEL;
    QList<TSHARE_GROUP> SH_LIST;
};
Q_DECLARE_TYPEINFO(TDVRY_LIST, Q_RELOCATABLE_TYPE);

// The logged-in user.
struct TUSER_INFO
{
    QString ID;
    Str<50> NM;
    QString PW;
    Str<5> HD;
    Str<7> BR;
    Str<7> ST;
    Str<1> DATA_STATUS;
    Str<1> LV;
    Str<40> MC;
    Str<15> IP;
    Str<15> HS;
    Str<15> USER_SEQ_NO;
    Str<4> USER_TYPE_CD;
    Str<10> DEV_SEQ_NO;
    QString GRP_NAME;
    Str<10> GRP_CASH;
    Str<10> CASH_DEPOSIT;
    QString IMG_TITLE_FILE;
    Str<20> IMG_TITLE_MOD_DATE;
    Str<15> AUTH_TEL;
    Str<1> TERMS_YN;
    Str<6> OWNER_BIRTH;
    Str<20> ST_LAT_Y;
    Str<20> ST_LNG_X;
    Str<10> GRADE_CNT;
    Str<10> GRADE_SUM;
    Str<8> ORD_WORK_TIME;
    Str<1> MULTI_TYPE;
    Str<7> MASTER_ST_CODE;
    Str<1> PIN_NUM_YN;
    Str<4> MNG_DVRY_TYPE_CD;
    Str<1> DVRY_MNG_YN;
    TDVRY_LIST MNG_DVRY_INFO;
    Str<1> CHARGE_POS_YN;
    QStringList SL_GRP_KEYNO;
    Str<7> BR_ST_CODE;
    Str<4> ST_DVRY_TYPE_CD;
    Str<10> CHARGE_DAY_POS;
    Str<8> CHARGE_S_DAY_POS;
    Str<8> CHARGE_POS_ST;
    TDVRY_LIST ST_DVRY_INFO;
    bool AllClose = false;
    Str<2> LOGIN;
    Str<20> VBank;
    QString VBank_Name;
    Str<4> VBank_Code;
    Str<5> Major;
    Str<5> Minor;
    Str<5> Release;
    Str<5> Build;
    int Ord_Read = 0;
    Str<1> GUBUN;      // server mode: "R" production, "T" test
    Str<1> GUBUN_MODE;
    Str<7> USER_CODE;
    Str<1> BR_DVRY_YN;
    Str<20> ST_MSG_SYNC_DT;
    Str<1> TRS_APP_USE;
    Str<15> CASH_OSTD;
    bool HDBR_MASTER_YN = false;
    Str<1> MAP_GUBUN;
    Str<1> GRP_STATUS;
};

// A branch.
struct TBR_LIST
{
    Str<5> HD_CODE;
    Str<7> BR_CODE;
    QString BR_Name;
    Str<15> BR_Tel;
    Str<15> CASH_BR;
    Str<15> CASH_DEPOSIT;
    Str<1> DATA_STATUS;
    Str<4> DVRY_TYPE_CD;
    Str<4> CYBANK_TYPE_CD;
    Str<24> CYBANK_ACCOUNT;
    QString CYBANK_TYPE_NAME;
    Str<1> MNG_YN;
    Str<15> CASH_OSTD;
};
Q_DECLARE_TYPEINFO(TBR_LIST, Q_RELOCATABLE_TYPE);

// A head office with its branches (SL_BRLIST holds the branch codes in the
// order of BR_LIST).
struct THD_LIST
{
    Str<5> HD_CODE;
    QString HD_Name;
    Str<15> HD_Tel;
    Str<15> CASH_HD;
    Str<15> CASH_DEPOSIT;
    Str<1> DATA_STATUS;
    Str<4> CYBANK_TYPE_CD;
    Str<24> CYBANK_ACCOUNT;
    QString CYBANK_TYPE_NAME;
    QList<TBR_LIST> BR_LIST;
    QStringList SL_BRLIST;
    Str<15> CASH_OSTD;
};
Q_DECLARE_TYPEINFO(THD_LIST, Q_RELOCATABLE_TYPE);

// One entry of the common code table.
struct TCOM_CODE_LIST
{
    Str<20> SY_CODE;
    QString SY_NAME;
    Str<100> DT_CODE;
    QString DT_NAME;
    Str<14> MOD_DATE;
    Str<7> VIEW_ORDER;
    Str<2> PARENT_SY_CODE;
    Str<4> PARENT_DT_CODE;
    QString DT_VALUE;
    QString DT_VALUE2;
    Str<1> DATA_STATUS;
};
Q_DECLARE_TYPEINFO(TCOM_CODE_LIST, Q_RELOCATABLE_TYPE);

// One server-side setting (page addresses among them, by key).
struct TCONFIG_CODE_LIST
{
    Str<20> CFG_TYPE;
    QString CFG_NAME;
    Str<100> CFG_VALUE;
    Str<20> REF_CODE;
    Str<14> MOD_DATE;
    Str<1> DATA_STATUS;
};

// One delivery group, keyed by its delivery type code.
struct TDVRY_GRP_INFO
{
    Str<4> DVRY_TYPE_CD;
    Str<1> EX_YN;
    Str<10> EX_CHARGE;
    Str<4> EX_S_TIME;
    Str<4> EX_E_TIME;
    Str<1> STATUS_TYPE;
    Str<100> STATUS_TEXT;
    int ST_2001 = 0;
    int WK_3001 = 0;
    int WK_3003 = 0;
    int WK_ATT_CNT = 0;
    QString ST_TEXT;
    int DELAY_TIME = 0;
    Str<1> BMNG_TIME;
    Str<4> MNG_STIME;
    Str<4> MNG_ETIME;
    Str<10> VIEW_DATA;
    bool MNG_YN = false;
    Str<1> EX_WEEKDAY_YN;
    Str<10> EX_WEEKDAY_FEE;
    Str<7> EX_WEEKDAY_DAY;
    Str<1> EX_ADD_YN;
    Str<10> EX_ADD_FEE;
    Str<1> WK_CTH_TIME_YN;
    Str<10> WK_CTH_TIME;
    Str<1> WK_CTH_PICKUP_YN;
    Str<10> WK_CTH_PICKUP_TIME;
    Str<10> WK_CTH_PICKUP_CNT;
    Str<1> ADD_DELAY_TIME_YN;
    Str<1> ONCE_CTH_CNT_YN;
    Str<10> ONCE_CTH_CNT;
    Str<1> DVRY_GRP_TYPE;
    Str<1> WK_ALARM_CONFIG;
    Str<1> WK_RANGE_CONFIG;
    Str<5> VIEW_DATA_WK;
    Str<1> ST_READY_FIX_YN;
    Str<1> WK_CTH_CANCEL_YN;
    Str<5> WK_LIST_ORDER_CFG;
    Str<1> WK_PRE_CTH_YN;
    Str<1> ST_DVRY_PAY_YN;
};

// One rider as the dispatch screens and the order board show him.
// Currency fields hold the value x 10000.
struct TWORK_INFO
{
    Str<6> WK_CODE;
    QString WK_NAME;
    Str<5> HD_CODE;
    Str<5> BR_CODE;
    Str<7> ST_CODE;
    QString ST_NAME;
    QString WK_BIZ_NUM;
    Str<11> WK_CASH;
    Str<11> WK_CASH_DEPOSIT;
    Str<20> WK_LAT_Y;
    Str<20> WK_LAN_X;
    Str<20> WK_LAT_Y_B1;
    Str<20> WK_LAN_X_B1;
    Str<20> WK_LAT_Y_B2;
    Str<20> WK_LAN_X_B2;
    int WK_3001_CNT = 0;
    int WK_3003_CNT = 0;
    int WK_4001_CNT = 0;
    Str<15> WK_AUTH_TEL;
    Str<15> WK_TEL;
    Str<1> DATA_STATUS;
    Str<1> SHARE_YN;
    Str<8> NO_SHARE_TIME;
    int ONCE_CTH_CNT = 0;
    int GRADE_CNT = 0;
    int GRADE_SUM = 0;
    qint64 FIND_RANGE = 0;         // four decimals: the value x 10000
    qint64 FIND_DVRY_DISTANCE = 0; // four decimals: the value x 10000
    Str<4> WK_ATTEND_CD;
    int WK_CASH_COMP_CNT = 0;
    qint64 WK_CASH_COMP_CASH = 0;
    int WK_CARD_COMP_CNT = 0;
    qint64 WK_CARD_COMP_CASH = 0;
    int WK_ETC_COMP_CNT = 0;
    qint64 WK_ETC_COMP_CASH = 0;
    Str<1> WK_MAP_MARK;
    Str<1> WK_MAP_MARK_BEF;
    int WK_ATTEND_WORK_WAIT = 0;
    Str<30> WK_CNT_MSG;
    Str<30> WK_CNT_MSG_ALL;
    Str<30> WK_CNT_MSG_SEL;
    Str<1> WK_BR_MASTER_YN;
    QStringList SL_WK_ORD_ORD_NO_O;
    QStringList SL_WK_ORD_STATUS_O;
    QStringList SL_WK_ORD_EADDR_O;
    QStringList SL_WK_RD_CHG_TM_O;
    // The numbers in SL_WK_ORD_ORD_NO_O, for the refresh's look-up: a busy
    // rider carries thousands, and most orders counted on him are new to
    // his list (its order stays that of the last change, as the screen shows).
    QSet<QString> WK_ORD_NO_SET_O;
};

// The control orders of one dispatch screen: seven parallel lists, entry i of
// every list belongs to the same order.
struct TWK_CTL_ORD
{
    KeyList SL_ORD_NO;       // order number, trimmed; the key
    QStringList SL_WK_CODE;   // assigned rider, empty when none
    QStringList SL_STATUS_CD; // order state
    QStringList SL_PAY_TYPE;  // "1001" cash, "1002" card, anything else other
    QStringList SL_ORD_AMT;   // goods amount as text
    QStringList SL_EADDR;     // destination text (order-centred screen only)
    QStringList SL_ROW;       // the whole order row text
    // Whether the order is counted on its rider (SL_WK_CODE): an order whose
    // rider was not listed yet when it arrived is not, and so is never
    // taken off a rider's counts either.
    QList<bool> SL_COUNTED;
    // What a counted completed order (4001) put on its rider's completed sum:
    // taken off again as it was, also when its amount was left out (0).
    QList<qint64> SL_COUNTED_AMT;

    void clear();
};

// What the order board feeds one dispatch screen: its riders, the lists of what
// changed since the screen last looked, its control orders and its counters.
// The rider-centred screen reads gWorkFeed (gWorkInfo, gslWkCode, ...), the
// order-centred one gWorkFeedO (the same names ending in O); the members are
// those globals, so a procedure written once serves both screens.
struct TWorkFeed
{
    QList<TWORK_INFO> &WorkInfo;  // one record per rider ever loaded
    KeyList &WkCode;              // rider codes in the order of WorkInfo
    KeyList &WkReadInfo;          // riders of the last rider-list reply
    QStringList &WkPosition;      // riders whose map mark or position changed
    QStringList &WkChange;        // rider code, order number: riders whose counts changed
    KeyList &WkOrdChange;         // orders that are new or whose control data changed
    TWK_CTL_ORD &WkCtlOrd;        // the control orders
    QString &SyncDvryDate;        // rider-list sync stamp; empty asks for everything
    int &DataStatus1, &DataStatus2, &DataStatus3, &DataStatus9; // riders by DATA_STATUS
    int &Attend1, &Attend2, &Attend3, &Attend4;                 // riders by WK_ATTEND_CD
    int &Ord3001, &Ord3003, &Ord4001;                           // orders held by the riders
    // Raised by every reset: a feed that lets the message loop run while it
    // applies a reply stops, and keeps its stamp, when a reset came meanwhile
    // (the rest of that reply belongs to the branch that was left).
    int Resets = 0;

    // A branch change: empties the riders, the rider lists, the control orders
    // and the counters, and forgets the rider-list stamp. WkOrdChange is left
    // to the screen, which empties it each time it reads it.
    void reset();
    // The counter of a rider's DATA_STATUS / attendance value (read as an
    // integer, empty as 1); null for values that have no counter.
    int *dataStatusCounter(const QString &Status) const;
    int *attendCounter(const QString &Attend) const;
};

// One notice of the platform.
struct TNotice
{
    QString ARTICLE_TYPE;
    QString ARTICLE_TITLE;
    QString ARTICLE_BODY;
    Str<1> PUT_GRP_TYPE;
    Str<7> PUT_GRP_CODE;
    QString PUT_GRP_NAME;
    Str<20> PUT_DATE;
    Str<15> SEQ_NO;
    bool bRead = false;
    bool bDel = false;
};

// One message of the platform (received or to be sent).
struct TMSG_LIST
{
    Str<20> MSG_NO;
    Str<20> PUT_DATE;
    Str<1> CHNL_TYPE;
    Str<1> VIEW_TYPE;
    Str<4> MSG_TYPE_CD;
    QString MSG_TITLE;
    QString MSG_CONTENT;
    Str<1> BTN_1_TYPE;
    QString BTN_1_TEXT;
    Str<1> BTN_2_TYPE;
    QString BTN_2_TEXT;
    Str<1> BTN_3_TYPE;
    QString BTN_3_TEXT;
    Str<1> CON_TYPE;
    Str<20> CON_SEQ_NO;
    QString ADD_VALUE_1;
    QString ADD_VALUE_2;
    QString ADD_VALUE_3;
    Str<1> SND_GRP_TYPE;
    Str<7> SND_GRP_CODE;
    Str<20> SND_GRP_ID;
    Str<40> SND_DEVICE_ID;
    Str<1> SND_DEVICE_TYPE;
    Str<50> MSG_SOUND;
    Str<14> MOD_DATE;
    Str<1> CONF_YN;
    Str<1> RCV_GRP_TYPE;
    Str<7> RCV_GRP_CODE;
    Str<20> RCV_GRP_ID;
    Str<40> RCV_DEVICE_ID;
    Str<1> RCV_DEVICE_TYPE;
};

// A print group: the goods whose lines go on the group's receipt.
struct TGrpPrint
{
    Str<15> sCode;
    Str<100> sName;
    QStringList slGoods;
};
Q_DECLARE_TYPEINFO(TGrpPrint, Q_RELOCATABLE_TYPE);

// The user's local settings (settings file).
struct TUSER_SET
{
    Str<1> SaveId;
    Str<1> SavePw;
    Str<1> MuteSound;  // sounds play when it is "0"
    Str<1> Alam_Login;
    QString Alam_MSG;
    Str<1> Alam_1001;
    Str<1> Alam_3001;
    Str<1> Alam_3003;
    Str<1> Alam_4001;
    int GoodType = 0;
    Str<3> StockUse;
    int ReqTime = 0;
    Str<1> QookStatus;
    Str<1> StoreCard;
    Str<3> GoodsAdd;
    QString Msg1;
    QString Msg2;
    QString Msg3;
    QString Msg4;
    QString Msg5;
    int TimeView = 0;
    int WkHintView = 0;
    int PossTel = 0;
    Str<15> PossIP;
    Str<15> PossKeyNum;
    int MsgClose = 0;  // information boxes close themselves when 1
    int MsgTime = 0;   // their auto-close delay, milliseconds
    int WkTrUse = 0;
    Str<15> WkTrIp;
    int WkTrPort = 0;
    Str<7> WkTrBrNo;
    int WkTrNo = 0;
    int HintType = 0;
    Str<5> MainBrNo;
    Str<20> MainKeyNum;
    Str<4> DisTypeNum;
    int ChargeGubun = 0;
    Str<15> ChargeIp;
    int ChargePort = 0;
    Str<10> ChargeId;
    Str<12> ChargePw;
    int ChargeTel = 0;
    Str<11> ChargeViewData;
    int Widget = 0;
    int BT_USE = 0;
    Str<20> BT_ID;
    Str<20> BT_PW;
    Str<1> StoreTreeExpand;
    Str<1> MenuPopup;
    Str<1> AddrPopup;
    Str<1> NOTICE_ALAM;
    Str<1> ORDER_FOCUS_VIEW;
    Str<1> NOTICE_NEW_FORM;
    Str<21> WORD_ADDR_NO;
    int FONT_SIZE = 0;
    int DATA_HEIGHT = 0;
    Str<3> VKeyboard;
    int ACC_START = 0;
    Str<1> SearchAutoAddr;
    Str<1> SearchAutoDaum;
    Str<1> ViewAddrDetail;
    Str<1> ViewWorkControlType;
    Str<3> Alarm_Message;
    TColor ColorNormalB = 0;
    TColor ColorNormalF = 0;
    TColor ColorOrdStNoChkB = 0;
    TColor ColorOrdStNoChkF = 0;
    TColor ColorOrdDvryNoAddrB = 0;
    TColor ColorOrdCardCancelF = 0;
    Str<3> COOK_VIEW_TYPE;
};

// One receipt printer with its per-state print switches. The port objects
// are not owned by the record: whoever opens a port closes and frees it.
struct TPRINT_SET
{
    bool USE_YN = false;
    int IGUBUN = 0;
    int ITYPE = 0;
    QString PRTNAME;
    Str<10> RATE;
    Str<1> PRT_TYPE;
    Str<1> PRT_ST_1001;
    Str<1> PRT_ST_2001;
    Str<1> PRT_ST_1002;
    Str<1> PRT_ST_4001;
    Str<1> PRT_ST_1002_1;
    Str<5> PRT_STAT;
    Str<1> TPRT_ST_1001;
    Str<1> TPRT_ST_2001;
    Str<1> TPRT_ST_1002;
    Str<1> TPRT_ST_4001;
    Str<1> TPRT_ST_1002_1;
    Str<5> TPRT_STAT;
    Str<4> PRT_OUT;
    Str<1> PRT_OUT_ST_ADDR;
    Str<1> BM_NO_PRT;
    QSerialPort *PRT_COM = nullptr;
    QTcpSocket *PRT_CLT = nullptr;
    QPrinter *PRT_USB = nullptr;
    QPrinter *PRT_LPT = nullptr;
    QFile *prtF = nullptr;
    Str<15> PRT_GRP;
    Str<1> GOODS_BIG;
    Str<1> MEMO_BIG;
    Str<1> BIZNAME;
    Str<1> CEONAME;
    Str<1> BIZNO;
};

// The caller-ID server link.
struct TCID_INFO
{
    Str<1> Use_yn;
    int IGubun = 0;
    Str<15> SERVER_IP;
    int Port = 0;
    Str<30> NaeSun;
    QString SVR_NAME;
    Str<1> Auto_Search;
};

// The telecom caller-ID service login.
struct TCID_KT_INFO
{
    Str<1> Use_yn;
    QString ID;
    QString PW;
    Str<1> LOGIN;
};

// One serial caller-ID device and its eight lines.
struct TCOM_CID_INFO
{
    Str<1> Use_yn;
    int iType = 0;
    Str<100> COMNAME;
    Str<10> Rate;
    int GiCount = 0;
    QString GSRead;
    QString GSRecv;
    int iIdx = 0;
    QString ComTxt;
    QStringList slList;
    std::array<Str<10>, 8> CH;    // lines 1 to 8 at 0 to 7
    std::array<Str<100>, 8> MSG;
};

// The delivery-link settings.
struct TDELIVERY_SET
{
    bool USE_YN = false;
    int ITYPE = 0;
    Str<7> DEF_STNO;
    QStringList BST_NAME_LIST;
    QStringList ST_NO_LIST;
    int ILEN = 0;
};

// One sale line of the point-of-sale link.
struct TSOLBI_SALE
{
    Str<10> sType;
    Str<4> Code;
    int Price = 0;
    int Count = 0;
    int Amt = 0;
};

// One goods item of the point-of-sale link.
struct TSOLBI_GOODS
{
    Str<10> CategoryCode;
    Str<4> Code;
    QString Name;
    int Price = 0;
    Str<1> Kind;
    Str<10> GoodsCode;
};

// The point-of-sale link of the store.
struct TSOLBI_INFO
{
    Str<1> USE_YN;
    Str<10> StoreId;
    Str<5> PosNum;
    int SaleAmt = 0;
    int CardAmt = 0;
    int CashAmt = 0;
    QStringList slGoods;
    QList<TSOLBI_SALE> SALE_LIST;
    QList<TSOLBI_GOODS> Goods;
};

// ---- store, goods and address records ------------------------------------------

// One option (OP1..OP4 of a goods item) or one additional goods item (ADD).
struct TGOOD_OP
{
    Str<7> ST_CODE;
    Str<15> ST_GOODS_NO;
    Str<15> ST_GOODS_OP_NO;
    Str<1> DATA_STATUS;
    Str<1> OPTION_TYPE;
    QString OPTION_NAME;
    Str<10> OPTION_PRICE;
    Str<5> VIEW_ORDER;
    Str<20> FR_GOODS_CODE;
    Str<20> POS_GOODS_CODE;
};

// One goods item of a store. Prices and amounts are decimal texts.
struct TGOODS_LIST
{
    Str<7> ST_CODE;
    Str<15> GRP_NO;
    Str<15> ST_GOODS_NO;
    QString GOODS_NAME;
    Str<2> GOODS_NAM;   // initial consonant of the name, code page 949
    Str<1> DATA_STATUS;
    QString IMG_MAIN_FILE;
    Str<4> GOODS_TYPE_CD;
    Str<4> GOODS_DETAIL_CD;
    QString GOODS_TYPE_NAME;
    QString GOODS_DETAIL_NAME;
    Str<5> GRP_CNT;
    Str<10> ORD_PRICE;
    Str<10> ORD_DN_PRICE;
    Str<1> ORD_STATUS;
    Str<16> ORD_DN_PERIOD;  // from-date and to-date, "yyyymmdd" each
    Str<8> ORD_DN_TIME;     // from and to, "hhnn" each
    Str<10> SELL_PRICE;
    Str<10> SELL_DN_PRICE;
    Str<1> SELL_STATUS;
    Str<16> SELL_DN_PERIOD;
    Str<8> SELL_DN_TIME;
    Str<5> ORD_LIMIT_DAY;
    Str<5> ORD_LIMIT_ONCE;
    Str<5> SELL_LIMIT_DAY;
    Str<5> SELL_LIMIT_ONCE;
    Str<1> TAX_YN;
    Str<5> OPTION_1_CNT;
    Str<5> OPTION_2_CNT;
    Str<5> OPTION_3_CNT;
    Str<5> OPTION_4_CNT;
    Str<5> ADD_GOODS_CNT;
    QList<TGOOD_OP> OP1;
    QList<TGOOD_OP> OP2;
    QList<TGOOD_OP> OP3;
    QList<TGOOD_OP> OP4;
    QList<TGOOD_OP> ADD;
    Str<10> SOL_STORE_ID;
    Str<10> SOL_CODE;
    QString SOL_NAME;
    int SOL_PRICE = 0;
    Str<1> SOL_KIND;
    Str<10> BAROGO_CODE;
    Str<10> BAEMIN_CODE;
    Str<5> BAEMIN_SEQ;
    QString BAEMIN_NAME;
    Str<5> YOGIYO_SEQ;
    QString YOGIYO_NAME;
    Str<5> BAEDALTONG_SEQ;
    QString BAEDALTONG_NAME;
    Str<20> FR_GOODS_CODE;
    Str<20> POS_GOODS_CODE;
    Str<30> IMG_MAIN_MOD_DATE;
    QString GOODS_MEMO;
    Str<1> STOCK_YN;
    Str<7> STOCK_CNT;
    Str<25> BARCODE;
    Str<1> ADULT_YN;
    QStringList SL_OP1;   // option numbers in the order of OP1
    QStringList SL_OP2;
    QStringList SL_OP3;
    QStringList SL_OP4;
    QStringList SL_ADD;
};
Q_DECLARE_TYPEINFO(TGOODS_LIST, Q_RELOCATABLE_TYPE);

// A goods group of a store with copies of its goods records.
struct TST_GOODS_GROUP_LIST
{
    Str<7> ST_CODE;
    Str<15> GRP_NO;
    QString GRP_NAME;
    Str<1> DATA_STATUS;
    Str<1> GRP_USE_TYPE;
    QList<TGOODS_LIST> GOODS;
    QStringList SL_GOODS;   // goods numbers in the order of GOODS
};
Q_DECLARE_TYPEINFO(TST_GOODS_GROUP_LIST, Q_RELOCATABLE_TYPE);

// One frequently used place name of a store with its address parts.
struct TMSG_ADDR
{
    Str<10> ADDR_NO;
    QString WORD_ADDR;
    Str<2> WORD_ADDR_NAME;   // initial consonant, code page 949
    Str<2> WORD_ADDR_NAME2;
    QString ADDR_1;
    QString ADDR_2;
    QString ADDR_3;
    QString ADDR_4;
    QString ADDR_6;
    QString ADDR_7;
    QString ADDR_8;
    QString ADDR_9;
    QString ADDR_10;
    QString ADDR_11;
    QString ADDR_12;
    Str<20> ADDR_LAT_X;
    Str<20> ADDR_LAT_Y;
    Str<10> VIEW_ORDER;
    Str<10> GRP_NO;
    QString GRP_TEXT;
};
Q_DECLARE_TYPEINFO(TMSG_ADDR, Q_RELOCATABLE_TYPE);

// A place-name group of a store.
struct TST_MSG_GRP
{
    Str<10> GRP_NO;
    QString GRP_TEXT;
    Str<3> VIEW_ORDER;
    Str<1> DATA_STATUS;
    QList<TMSG_ADDR> MSG_LIST;
};
Q_DECLARE_TYPEINFO(TST_MSG_GRP, Q_RELOCATABLE_TYPE);

// One member store.
struct TST_LIST
{
    Str<7> ST_CODE;
    QString ST_NAME;
    Str<15> ST_TEL;
    Str<10> CASH_ST;
    Str<10> CASH_DEPOSIT;
    Str<1> MULTI_TYPE;
    Str<7> MASTER_ST_CODE;
    Str<1> DATA_STAUS;
    Str<20> ST_LAT_Y;
    Str<20> ST_LNG_X;
    Str<3> READY_TIME;
    Str<4> DVRY_TYPE_CD;
    Str<10> DVRY_MIN_PRICE_1;
    Str<10> DVRY_MIN_SRV_1;
    Str<10> DVRY_MIN_PRICE_2;
    Str<10> DVRY_MIN_SRV_2;
    QString ST_APP_NAME;
    Str<1> BR_MASTER_YN;
    Str<4> VBANK_CODE;
    Str<20> VBANK_NAME;
    Str<20> VBANK;
    Str<4> TEL_TYPE_CD;
    int DVRY_LOCK_TIME = 0;
    Str<10> SOL_STORE_ID;
    Str<5> BM_NO;
    QString BM_NAME;
    Str<5> YG_NO;
    QString YG_NAME;
    Str<5> BT_NO;
    QString BT_NAME;
    Str<1> CHARGE_POS_YN;
    Str<10> CHARGE_DAY_POS;
    Str<8> CHARGE_S_DAY_POS;
    Str<8> CHARGE_POS_ST;
    QStringList SL_GRP_ADDR_NAME;
    QStringList SL_GRP_KEYNO;
    QList<TST_MSG_GRP> ST_MSG_ADDR;
    QList<TMSG_ADDR> ST_MSG_ADDR2;
    QStringList SL_MSG_DONG;
    QStringList SL_MSG_DONG8;
    int CRB_DONG = 0;
    int KEYWORD_ADDR_NO = 0;
    int KEYWORD_GRP_NO = 0;
    QList<TST_GOODS_GROUP_LIST> GOODS_GRP_LST;
    QList<TGOODS_LIST> GOODS_LIST;
    QStringList SL_GOODS_NO;   // goods numbers in the order of GOODS_LIST
    QStringList SL_GROUP_NO;   // group numbers in the order of GOODS_GRP_LST
    Str<14> GOODS_SYNC_DT;
    QList<TDVRY_LIST> DVRY_OUT_LIST;
    int IST1 = 0;   // order counts kept by the order board
    int IST2 = 0;
    int IST3 = 0;
    int IST4 = 0;
    int IST5 = 0;
    int ISTNUM = 0;
    Str<10> ORD_WORK_TIME;
    Str<10> ORD_WORK_DAY;
    Str<25> BARCODE;
    Str<7> BR_CODE;
    Str<5> HD_CODE;
    Str<1> AUTO_READY_YN;
    Str<20> ADDR1;
    Str<50> ADDR2;
    Str<50> ADDR3;
    Str<20> DVRY_BR_TEL;
    Str<20> LAST_WORD_ADDR1;
    Str<50> LAST_WORD_ADDR2;
    Str<50> LAST_WORD_ADDR3;
    Str<2> LAST_DISTANCE;
    Str<15> CASH_OSTD;
    Str<1> ADD_EX_YN;
    Str<15> ADD_EX_CHARGE;
    Str<1> ST_CONN_YN;
    Str<10> ST_CONN_TIME;   // "hhnnss" of the store's last contact, or blank
    Str<1> ST_SHAREYN;
    Str<1> SHOP_TYPE;
    Str<1> WK_GOODS_PAY_TYPE;
};
Q_DECLARE_TYPEINFO(TST_LIST, Q_RELOCATABLE_TYPE);

// One telephone number of a store, for recognising a caller as a store.
struct TST_TEL_LIST
{
    Str<7> ST_CODE;
    Str<20> ST_TEL;
    Str<1> ACT_TYPE;
    int ST_Idx = -1;   // index of the store in gStList, -1 when it is not there
};
Q_DECLARE_TYPEINFO(TST_TEL_LIST, Q_RELOCATABLE_TYPE);

// One telephone number of a rider, for recognising a caller as a rider.
struct TWK_TEL_LIST
{
    Str<6> WK_CODE;
    Str<20> WK_TEL;
    Str<5> HD_CODE;
    Str<5> BR_CODE;
};
Q_DECLARE_TYPEINFO(TWK_TEL_LIST, Q_RELOCATABLE_TYPE);

// An address read from the address files.
struct TADDR_INFO
{
    int ADDR_NO = 0;
    int KEY_NO = 0;
    int EXCEL_NO = 0;
    int KEYWORD_NO = 0;
    QString KEYWORD_TEXT;
    QString WORD_ADDR;
    QString ADDR_3;
    QString ADDR_4;
    QString ADDR_5;
    QString ADDR_6;
    QString ADDR_7;
    QString ADDR_8;
    QString ADDR_9;
    QString ADDR_10;
    QString ADDR_11;
    QString ADDR_12;
    double LAT_Y = 0.0;
    double LNG_X = 0.0;
};

// A second-level area with its addresses.
struct TADDR_2
{
    QString ADDR2;
    QStringList SL_ADDR3;
    QStringList SL_ADDR8;
    QStringList SL_ADDR_NO;
    QList<TADDR_INFO> ADDR_INFO;
};

// A first-level area with its second-level areas (SL_ADDR2 in the order of
// ADDR2).
struct TADDR_1
{
    QString ADDR1;
    QStringList SL_ADDR2;
    QList<TADDR_2> ADDR2;
};

// One caller-ID event as every caller-ID source fills it. Single-byte texts
// of fixed maximum length; on the caller-ID server's 93-character wire record
// the same fields stand in this order with these widths.
struct HEADER
{
    Str<3> sType;
    Str<4> sLine;
    Str<14> sMainLn;    // the called number
    Str<4> sStation;
    Str<2> sResult;
    Str<14> sTelNum;    // the caller's number
    Str<8> sSndTime;    // "hh:nn:ss"
    Str<4> sCityStr;
    Str<20> sWardStr;
    Str<20> sPostStr;
};

// Date and number format settings used to read and write date-time texts.
struct TFormatSettings
{
    QChar DateSeparator = u'-';
    QChar TimeSeparator = u':';
    QChar DecimalSeparator = u'.';
    QString LongDateFormat = QStringLiteral("yyyy-mm-dd");
    QString ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss.zzz");
    QString ShortTimeFormat = QStringLiteral("hh:nn:ss.zzz");
};

// ---- global instances (empty at start, alive until the program ends) ----------

extern TUSER_INFO gUserInfo;
extern TUSER_SET gUserSet;

extern QList<TST_LIST> gStList;
extern KeyList gslStCode;                 // store codes in the order of gStList
extern QList<THD_LIST> gHdList;
extern KeyList gslHdCode;                 // head-office codes in the order of gHdList
extern KeyList gslDvryBrCode;             // branches that have a delivery type
extern QList<TCOM_CODE_LIST> gComCodeList;
extern QList<TCONFIG_CODE_LIST> gConfigCodeList;
extern QList<TDVRY_LIST> gDvryList;
extern QList<TSHARE_GROUP> gShareGroup;
extern QList<TDVRY_GRP_INFO> gDvryGrpInfo; // entry 0: the user's managed delivery type
extern QList<TADDR_1> gAddr1;
extern QStringList gslAddr1;              // province names in the order of gAddr1
extern QList<TWORK_INFO> gWorkInfo;
extern QList<TWORK_INFO> gWorkInfoO;
// The dispatch screens' rider feeds (see TWorkFeed); without O the
// rider-centred screen, with O the order-centred one.
extern KeyList gslWkCode, gslWkCodeO;
extern KeyList gslWkReadInfo, gslWkReadInfoO;
extern QStringList gslWkPosition, gslWkPositionO;
extern QStringList gslWkChange, gslWkChangeO;
extern KeyList gslWkOrdChange, gslWkOrdChangeO;
extern TWK_CTL_ORD gWkCtlOrd, gWkCtlOrdO;
extern QString gsSyncDvryDate, gsSyncDvryDateO;
extern int giWkDataStatus1, giWkDataStatus2, giWkDataStatus3, giWkDataStatus9;
extern int giWkAttend1, giWkAttend2, giWkAttend3, giWkAttend4;
extern int giWkOrd3001, giWkOrd3003, giWkOrd4001;
extern int giWkDataStatus1O, giWkDataStatus2O, giWkDataStatus3O, giWkDataStatus9O;
extern int giWkAttend1O, giWkAttend2O, giWkAttend3O, giWkAttend4O;
extern int giWkOrd3001O, giWkOrd3003O, giWkOrd4001O;
extern TWorkFeed gWorkFeed, gWorkFeedO;
extern QList<TNotice> gNotice;            // alert notices
extern QList<TNotice> gNotice2;           // ticker notices
extern QList<TMSG_LIST> gMsgList;
extern KeyList gslMsgNo;                 // MSG_NO of each gMsgList entry, same index
extern QList<TST_TEL_LIST> gStTelList;
extern KeyList gslStTel;                  // store numbers, digits only, in the order of gStTelList
extern QList<TWK_TEL_LIST> gWkTelList;
extern KeyList gslWkTel;                  // rider numbers, digits only, in the order of gWkTelList
extern QList<TGrpPrint> gGrpPrint;
extern std::array<TPRINT_SET, 4> gPrintSet;         // printers 1 to 4 at 0 to 3
extern TCID_INFO gCidInfo;
extern TCID_KT_INFO gCidKtInfo;
extern std::array<TCOM_CID_INFO, 2> gComCidInfo;
extern std::array<TCOM_CID_INFO, 3> gComCidInfo3;
extern TDELIVERY_SET gDeliverySet;
extern TSOLBI_INFO gSolbiInfo;
extern std::array<QString, 17> gAreaYN;

// ---- fixed texts of goods, groups and riders ------------------------------------------
// Goods status by code: "삭제", "정상", "정지", "캐쉬부족".
extern const std::array<QString, 4> gGoodsStatusName;
// Sale status (store sale and order delivery) by code: "사용안함", "정상", "정지", "당일전체건수별".
extern const std::array<QString, 4> gSaleStatusName;
// Goods group type n ("1".."5") at n - 1, "삭제" at 5; type "2" has no text.
extern const std::array<QString, 6> gGoodsGrpTypeName;
// Rider deduction-group kinds at 1..3 (index 0 unused; an empty kind is not offered).
extern const std::array<QString, 4> gWkGrpType;

// The text of a status code in one of the tables above: a code that is not
// a number counts as 1, a code outside the table gives an empty text.
QString func_TableText(const QString *Table, int Size, const QString &Code);
template <std::size_t N>
QString func_TableText(const std::array<QString, N> &Table, const QString &Code)
{
    return func_TableText(Table.data(), int(N), Code);
}

// ---- program start and settings ---------------------------------------------------
extern TFormatSettings gFmt;
extern IniFile *gIni;           // the settings file, opened by the main window
extern int giFirstInstance;     // 1 when this process is the first copy on the PC
extern bool gbBaseDataReady;    // true once the base-data load has run
extern QString gsProgramCode;   // edition table 0
extern QString gsUpdaterName;   // edition table 2
extern QString gsExeStamp;      // program file time "YYYYMMDDHHNN"
extern QString gsImgDir;        // gsAppDir + "IMG/"
extern QString gsIniPath;       // gsAppDir + gsProgramCode + "_env.ini"
extern QString gsDatedLogFile;  // gsLogDir + start date "yyyy-mm-dd" + ".log"

// Edition tables: fourteen tables of 26 rows, indexed by giEdition.
constexpr int kEditionTableCount = 14;
constexpr int kEditionRowCount = 26;
constexpr int kThisEdition = 13;
extern const std::array<std::array<QString, kEditionRowCount>, kEditionTableCount> gEditionTables;

// ---- page addresses ------------------------------------------------------------------
extern QString gsUrlAdminPage;
extern QString gsUrlWorkAttend;
extern QString gsUrlAddrMap;
extern QString gsUrlAddrWkView;
extern QString gsUrlStoreAroundDelivery;
extern QString gsUrlWorkControl;
// The operator's map server (scheme and host) whose port 8091 serves the
// rider-control map page when the user's MAP_GUBUN is not "1"; the
// production server unless the server mode names another.
extern QString gsUrlMapServer;
extern const QString kUrlMapServerDefault;
// Zoom levels of the rider-control maps (overview, one rider), set by the
// creation of the rider-centred screen and, ending in O, of the order-centred one.
extern QString gsMapLevelAll, gsMapLevelWk, gsMapLevelAllO, gsMapLevelWkO;
extern QString gsUrlMainHome;
extern QString gsUrlPolygonView;
extern QString gsUrlPolygonDraw;
extern QString gsUrlGisXY;
extern QString gsUrlAddrWordAdd;
extern QString gsUrlImageFileDel;
extern QString gsUrlImageFileUp;
extern QString gsUrlImageFileDown;
extern QString gsUrlLogUpload;

// ---- message, notice and poll state ----------------------------------------------------
extern QString gsMsgSyncDate;
extern bool gbMsgReady;
extern int giMsgCheckCnt;
extern int giDvryInfoCnt;       // ticks since the last delivery-information load
extern QString gsNoticeSyncDate;
extern QString gsNoticeLinePlatform;
extern QString gsNoticeLinePartner;
extern QString gsNoticeLineGroup;
extern int giMsgCheckGap;       // message poll interval in ticks (5 at start)
extern int giDvryInfoGap;       // delivery-information poll interval in ticks (10 at start)
extern QString gsDvryInfoStamp;
// The order boards' control distance in kilometres (the distance bar; 10 until
// it is first moved); 9999 stands for no limit.
extern double gdDvryDistance;

// Sets every global of this unit back to its start state. The program
// folders, the edition and the separator are left as they are.
void proc_ClearGlobals();
