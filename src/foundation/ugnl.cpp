/*
 * Defines the program's shared state: base-data lists, two sets of work data, settings, addresses
 * and fixed name tables, together with the code that resets them. Each work set is a group of
 * plain globals that a TWorkFeed binds by reference, so code can reach them by name or through the
 * feed and sees the same data. The counter look-ups turn a status text into a pointer to one of
 * those globals. proc_ClearGlobals puts the state back to its starting values, using
 * TWorkFeed::reset for both work sets.
 */
#include "foundation/ugnl.h"

#include "foundation/IniFile.h"
#include "foundation/ufunc.h"

QString gsSep = QStringLiteral("\u2502");
QString gsAppDir;
QString gsLogDir;
QString gsCidDir;
QString gsTitle;
int giEdition = 0;

TUSER_INFO gUserInfo;
TUSER_SET gUserSet;

// gStList and gslStCode belong together by index, as do gHdList and gslHdCode. Their lengths may
// differ for a while, so readers such as func_StoreCount stop at the shorter one.
QList<TST_LIST> gStList;
KeyList gslStCode;
QList<THD_LIST> gHdList;
KeyList gslHdCode;
KeyList gslDvryBrCode;
QList<TCOM_CODE_LIST> gComCodeList;
QList<TCONFIG_CODE_LIST> gConfigCodeList;
QList<TDVRY_LIST> gDvryList;
QList<TSHARE_GROUP> gShareGroup;
QList<TDVRY_GRP_INFO> gDvryGrpInfo;
QList<TADDR_1> gAddr1;
QStringList gslAddr1;
QList<TWORK_INFO> gWorkInfo;
QList<TWORK_INFO> gWorkInfoO;
KeyList gslWkCode, gslWkCodeO;
KeyList gslWkReadInfo, gslWkReadInfoO;
QStringList gslWkPosition, gslWkPositionO;
QStringList gslWkChange, gslWkChangeO;
KeyList gslWkOrdChange, gslWkOrdChangeO;
TWK_CTL_ORD gWkCtlOrd, gWkCtlOrdO;
QString gsSyncDvryDate, gsSyncDvryDateO;
int giWkDataStatus1 = 0, giWkDataStatus2 = 0, giWkDataStatus3 = 0, giWkDataStatus9 = 0;
int giWkAttend1 = 0, giWkAttend2 = 0, giWkAttend3 = 0, giWkAttend4 = 0;
int giWkOrd3001 = 0, giWkOrd3003 = 0, giWkOrd4001 = 0;
int giWkDataStatus1O = 0, giWkDataStatus2O = 0, giWkDataStatus3O = 0, giWkDataStatus9O = 0;
int giWkAttend1O = 0, giWkAttend2O = 0, giWkAttend3O = 0, giWkAttend4O = 0;
int giWkOrd3001O = 0, giWkOrd3003O = 0, giWkOrd4001O = 0;
// Positional: the globals must stand in the order in which TWorkFeed declares its members. Two
// neighbouring counters swapped here would still compile and count into each other.
TWorkFeed gWorkFeed{gWorkInfo,       gslWkCode,       gslWkReadInfo,   gslWkPosition,   gslWkChange,
                    gslWkOrdChange,  gWkCtlOrd,       gsSyncDvryDate,  giWkDataStatus1, giWkDataStatus2,
                    giWkDataStatus3, giWkDataStatus9, giWkAttend1,     giWkAttend2,     giWkAttend3,
                    giWkAttend4,     giWkOrd3001,     giWkOrd3003,     giWkOrd4001};
// The same member order over the second set, so a function that takes a TWorkFeed works on either
// one.
TWorkFeed gWorkFeedO{gWorkInfoO,       gslWkCodeO,       gslWkReadInfoO,   gslWkPositionO,   gslWkChangeO,
                     gslWkOrdChangeO,  gWkCtlOrdO,       gsSyncDvryDateO,  giWkDataStatus1O, giWkDataStatus2O,
                     giWkDataStatus3O, giWkDataStatus9O, giWkAttend1O,     giWkAttend2O,     giWkAttend3O,
                     giWkAttend4O,     giWkOrd3001O,     giWkOrd3003O,     giWkOrd4001O};

void TWK_CTL_ORD::clear()
{
    SL_ORD_NO.clear();
    SL_WK_CODE.clear();
    SL_STATUS_CD.clear();
    SL_PAY_TYPE.clear();
    SL_ORD_AMT.clear();
    SL_EADDR.clear();
    SL_ROW.clear();
    SL_COUNTED.clear();
    SL_COUNTED_AMT.clear();
}

// Empties the bound globals themselves, not copies. The order-change key list is not touched here;
// proc_ClearGlobals clears it separately.
void TWorkFeed::reset()
{
    WorkInfo.clear();
    WkCode.clear();
    WkReadInfo.clear();
    WkPosition.clear();
    WkChange.clear();
    WkCtlOrd.clear();
    SyncDvryDate.clear();
    // Goes through pointers because a list of the plain ints would hold copies, and zeroing those
    // would leave the counters as they were.
    for (int *counter : {&DataStatus1, &DataStatus2, &DataStatus3, &DataStatus9, &Attend1, &Attend2, &Attend3,
                         &Attend4, &Ord3001, &Ord3003, &Ord4001})
        *counter = 0;
    // Counts up instead of going back to 0, so a caller that remembered the number can tell that a
    // reset has happened since.
    ++Resets;
}

namespace {
// A blank text counts as 1. The fallback 0 matches no case in either look-up below, so an
// unreadable text gets no counter.
int readCounterValue(const QString &Value)
{
    return Value.trimmed().isEmpty() ? 1 : func_IntOr(Value, 0);
}
} // namespace

// Gives the counter itself for the caller to change, or nullptr for a value without one, so test
// the result first. "" gives DataStatus1, "9" gives DataStatus9 and "4" gives nullptr. The method
// can be const and still hand out a writable pointer because the members are references.
int *TWorkFeed::dataStatusCounter(const QString &Status) const
{
    switch (readCounterValue(Status)) {
    case 1: return &DataStatus1;
    case 2: return &DataStatus2;
    case 3: return &DataStatus3;
    case 9: return &DataStatus9;
    default: return nullptr;
    }
}

// Works like dataStatusCounter but over 1 to 4: here "4" has a counter and "9" gives nullptr.
int *TWorkFeed::attendCounter(const QString &Attend) const
{
    switch (readCounterValue(Attend)) {
    case 1: return &Attend1;
    case 2: return &Attend2;
    case 3: return &Attend3;
    case 4: return &Attend4;
    default: return nullptr;
    }
}
QList<TNotice> gNotice;
QList<TNotice> gNotice2;
QList<TMSG_LIST> gMsgList;
KeyList gslMsgNo;
QList<TST_TEL_LIST> gStTelList;
KeyList gslStTel;
QList<TWK_TEL_LIST> gWkTelList;
KeyList gslWkTel;
QList<TGrpPrint> gGrpPrint;
std::array<TPRINT_SET, 4> gPrintSet;
TCID_INFO gCidInfo;
TCID_KT_INFO gCidKtInfo;
std::array<TCOM_CID_INFO, 2> gComCidInfo;
std::array<TCOM_CID_INFO, 3> gComCidInfo3;
TDELIVERY_SET gDeliverySet;
TSOLBI_INFO gSolbiInfo;
std::array<QString, 17> gAreaYN;

// In this and the next three tables the position is the code, so entries can't be reordered, and
// the empty strings hold the place of codes without a name.
const std::array<QString, 4> gGoodsStatusName = {QStringLiteral("삭제"), QStringLiteral("정상"),
                                                 QStringLiteral("정지"), QStringLiteral("캐쉬부족")};
const std::array<QString, 4> gSaleStatusName = {QStringLiteral("사용안함"), QStringLiteral("정상"),
                                                QStringLiteral("정지"), QStringLiteral("당일전체건수별")};
const std::array<QString, 6> gGoodsGrpTypeName = {QStringLiteral("매장판매상품"), QString(),
                                                  QStringLiteral("배달주문상품"), QStringLiteral("상품통계용"),
                                                  QStringLiteral("프린터용"), QStringLiteral("삭제")};
const std::array<QString, 4> gWkGrpType = {QString(), QStringLiteral("당일전체건수별"), QString(),
                                           QStringLiteral("대행료구간별")};

// Size must not exceed the table's real length, as it is the only upper bound checked. With
// gGoodsStatusName and Size 4, "3" gives the last name, "4" gives an empty text, and a blank or
// "x" is read as 1 and gives the second name.
QString func_TableText(const QString *Table, int Size, const QString &Code)
{
    bool ok = false;
    int index = Code.trimmed().toInt(&ok);
    if (!ok)
        index = 1;
    // The lower bound matters too: "-1" parses as a number and would read before the table.
    return index >= 0 && index < Size ? Table[index] : QString();
}

TFormatSettings gFmt;
IniFile *gIni = nullptr;
int giFirstInstance = 0;
bool gbBaseDataReady = false;
QString gsProgramCode;
QString gsUpdaterName;
QString gsExeStamp;
QString gsImgDir;
QString gsIniPath;
QString gsDatedLogFile;

namespace {

// Only this edition's row, the test edition's and the KUV edition's program
// codes are known to this build; the other rows name other brands.
std::array<std::array<QString, kEditionRowCount>, kEditionTableCount> makeEditionTables()
{
    // First index is the table, second the edition row. Cells not set below stay empty strings.
    std::array<std::array<QString, kEditionRowCount>, kEditionTableCount> t;
    t[0][0] = QStringLiteral("PelmoVORT_T");
    t[0][2] = QStringLiteral("KUVVORT");

    t[0][kThisEdition] = QStringLiteral("QORVORT");
    t[1][kThisEdition] = QStringLiteral("코르빅관리자");
    t[2][kThisEdition] = QStringLiteral("UpdaterQORVORT");
    t[3][kThisEdition] = QStringLiteral("CA6");
    t[4][kThisEdition] = QStringLiteral("코르빅관리자");
    t[5][kThisEdition] = QStringLiteral("IMG_QOR1");
    t[6][kThisEdition] = QStringLiteral("JPEG");
    t[8][kThisEdition] = QStringLiteral("IMG_QOR3");
    t[9][kThisEdition] = QStringLiteral("IMG_QOR3");

    // The four word tables hold the same word in every row but row 2.
    const QString words[4] = {QStringLiteral("페이"), QStringLiteral("배달료"),
                              QStringLiteral("배달수수료"), QStringLiteral("페이잔액")};
    // Fills tables 10 to 13, so kEditionTableCount must be at least 14. Row 2 stays empty in all
    // four.
    for (int k = 0; k < 4; ++k)
        for (int row = 0; row < kEditionRowCount; ++row)
            if (row != 2)
                t[10 + k][row] = words[k];
    return t;
}

} // namespace

const std::array<std::array<QString, kEditionRowCount>, kEditionTableCount> gEditionTables =
    makeEditionTables();

QString gsUrlAdminPage;
QString gsUrlWorkAttend;
QString gsUrlAddrMap;
QString gsUrlAddrWkView;
QString gsUrlStoreAroundDelivery;
QString gsUrlWorkControl;
// Must stay above gsUrlMapServer: globals in one source file are initialised from top to bottom,
// and the next line copies this one.
const QString kUrlMapServerDefault = QStringLiteral("http://map.qorvort.com");
QString gsUrlMapServer = kUrlMapServerDefault;
QString gsMapLevelAll, gsMapLevelWk, gsMapLevelAllO, gsMapLevelWkO;
QString gsUrlMainHome;
QString gsUrlPolygonView;
QString gsUrlPolygonDraw;
QString gsUrlGisXY;
QString gsUrlAddrWordAdd;
QString gsUrlImageFileDel;
QString gsUrlImageFileUp;
QString gsUrlImageFileDown;
QString gsUrlLogUpload;

QString gsMsgSyncDate;
bool gbMsgReady = false;
int giMsgCheckCnt = 0;
int giDvryInfoCnt = 0;
QString gsNoticeSyncDate;
QString gsNoticeLinePlatform;
QString gsNoticeLinePartner;
QString gsNoticeLineGroup;
int giMsgCheckGap = 5;
int giDvryInfoGap = 10;
QString gsDvryInfoStamp;
double gdDvryDistance = 10;

// Leaves gsSep, the three folder texts and giEdition as they are. Pointers taken earlier into the
// lists, such as those from func_FindBranch, are invalid afterwards. A new global that should not
// outlive a reset needs its own line here.
void proc_ClearGlobals()
{
    gsTitle.clear();

    gUserInfo = {};
    gUserSet = {};

    gStList.clear();
    gslStCode.clear();
    gHdList.clear();
    gslHdCode.clear();
    gslDvryBrCode.clear();
    gComCodeList.clear();
    gConfigCodeList.clear();
    gDvryList.clear();
    gShareGroup.clear();
    gDvryGrpInfo.clear();
    gAddr1.clear();
    gslAddr1.clear();
    gWorkFeed.reset();
    gWorkFeedO.reset();
    gslWkOrdChange.clear();
    gslWkOrdChangeO.clear();
    gNotice.clear();
    gNotice2.clear();
    gMsgList.clear();
    gslMsgNo.clear();
    gStTelList.clear();
    gslStTel.clear();
    gWkTelList.clear();
    gslWkTel.clear();
    gGrpPrint.clear();
    gPrintSet = {};
    gCidInfo = {};
    gCidKtInfo = {};
    gComCidInfo = {};
    gComCidInfo3 = {};
    gDeliverySet = {};
    gSolbiInfo = {};
    gAreaYN = {};

    gFmt = {};
    // The settings file object is always made with new by whoever opened it.
    delete gIni;
    // Deleting a null pointer does nothing, so with this a second call is harmless; without it the
    // same object would be deleted twice.
    gIni = nullptr;
    giFirstInstance = 0;
    gbBaseDataReady = false;
    gsProgramCode.clear();
    gsUpdaterName.clear();
    gsExeStamp.clear();
    gsImgDir.clear();
    gsIniPath.clear();
    gsDatedLogFile.clear();

    for (QString *url : {&gsUrlAdminPage, &gsUrlWorkAttend, &gsUrlAddrMap, &gsUrlAddrWkView,
                         &gsUrlStoreAroundDelivery, &gsUrlWorkControl, &gsUrlMainHome,
                         &gsUrlPolygonView, &gsUrlPolygonDraw, &gsUrlGisXY, &gsUrlAddrWordAdd,
                         &gsUrlImageFileDel, &gsUrlImageFileUp, &gsUrlImageFileDown,
                         &gsUrlLogUpload})
        url->clear();
    // Goes back to its default rather than to empty, which is why it is not in the loop above.
    gsUrlMapServer = kUrlMapServerDefault;
    for (QString *level : {&gsMapLevelAll, &gsMapLevelWk, &gsMapLevelAllO, &gsMapLevelWkO})
        level->clear();

    gsMsgSyncDate.clear();
    gbMsgReady = false;
    giMsgCheckCnt = 0;
    giDvryInfoCnt = 0;
    gsNoticeSyncDate.clear();
    gsNoticeLinePlatform.clear();
    gsNoticeLinePartner.clear();
    gsNoticeLineGroup.clear();
    // This value, giDvryInfoGap and gdDvryDistance repeat the initial values given at their
    // definitions; change both places together.
    giMsgCheckGap = 5;
    giDvryInfoGap = 10;
    gsDvryInfoStamp.clear();
    gdDvryDistance = 10;
}
