/*
 * Loads the program's ini settings into global records and writes a few of them back.
 * proc_ReadSettingsBeforeLogin fills the user, delivery, caller-ID and colour settings in one pass
 * and calls the hooks as soon as the values they depend on are in place. Numbered serial ports and
 * printers have their own readers, which take a number counted from 1. The per-store functions
 * keep gStList and the file behind gIni in step, and work on memory alone while gIni is null.
 * Small helpers at the top settle how a missing, overlong or non-numeric value is treated.
 */
#include "main/Settings.h"

#include <QHash>

#include "foundation/CodePage.h"
#include "foundation/IniFile.h"
#include "foundation/OrderCodes.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"

namespace {

const QString kUser = QStringLiteral("USER");
// The reading spells the user section both ways; the file treats them as one.
const QString kUserMixed = QStringLiteral("User");
const QString kDelivery = QStringLiteral("DELIVERY_SET");
// The delivery link lists one entry per store it serves, two keys each, kept
// by hand: no real list comes near this many.
constexpr int kDeliveryListMax = 1000;

// The default is an empty text unless the caller gives one, so a missing key and an empty value
// look alike to such callers.
QString text(const IniFile &ini, const QString &section, const char *key, const QString &def = QString())
{
    return ini.ReadString(section, QString::fromLatin1(key), def);
}

// "1 character": only the first character of the stored text is kept.
QString oneChar(const IniFile &ini, const QString &section, const char *key, const char *def)
{
    // A stored "Yes" becomes "Y"; an empty text stays empty, so callers may get no character at
    // all.
    return text(ini, section, key, QString::fromLatin1(def)).left(1);
}

// No range is checked here: a negative or very large number reaches the caller as it is, which is
// why ILEN gets its own limit later.
int number(const IniFile &ini, const QString &section, const char *key, int def)
{
    // A whole decimal number; any other text (hexadecimal included) gives the default.
    return func_IntOr(text(ini, section, key), def);
}

// The saved ID and password are kept letter-pair encoded, in code page 949.
QString decoded(const IniFile &ini, const char *key)
{
    // Order matters: the letter pairs are first turned back into bytes, and these bytes are then
    // read as code page 949 text.
    return cp949::decode(func_DecodeNibbles(text(ini, kUser, key)));
}

// Goes through the file's path and not through an IniFile object, so iniPath has to name the same
// file as the ini that is read beside it.
TColor colour(const QString &iniPath, const char *key, const char *def)
{
    return func_IniReadColor(iniPath, kUserMixed, QString::fromLatin1(key), QString::fromLatin1(def));
}

// The number c is both the key's suffix and the array index: c = 3 reads "CH3" and "MSG3" into
// CH[3] and MSG[3]. It is not checked here; the caller keeps it within 0 to 7.
void readComCidLine(IniFile &ini, const QString &section, TCOM_CID_INFO &info, int c)
{
    info.CH[c] = ini.ReadString(section, QStringLiteral("CH") + QString::number(c), QString());
    info.MSG[c] = ini.ReadString(section, QStringLiteral("MSG") + QString::number(c), QString());
}

} // namespace

// Gives a bare file name without a folder: "ABC" becomes "ABC_env.ini".
QString func_SettingsFileName(const QString &programCode)
{
    return programCode + QStringLiteral("_env.ini");
}

// Fills the globals from top to bottom, and some steps lean on earlier ones: the hooks run after
// the values they need, and the delivery lists are read after ILEN. gsAppDir must be set before
// the call. Either hook may be empty and is then skipped.
void proc_ReadSettingsBeforeLogin(IniFile &ini, const QString &iniPath, const TSettingsHooks &hooks)
{
    TUSER_SET &s = gUserSet;
    TUSER_INFO &u = gUserInfo;

    u.ID = decoded(ini, "ID");
    u.PW = decoded(ini, "PW");
    // The volume serial is looked up from the program's folder and is not read from the ini file.
    u.MC = QStringLiteral("[A]") + func_GetVolumeSerial(gsAppDir);
    s.SaveId = oneChar(ini, kUser, "SAVEID", "N");
    s.SavePw = oneChar(ini, kUser, "SAVEPW", "N");
    u.GUBUN = oneChar(ini, kUser, "GUBUN", "T");

    s.MuteSound = oneChar(ini, kUserMixed, "MuteSound", "0");
    s.GoodType = number(ini, kUserMixed, "GoodType", 0);
    s.StockUse = oneChar(ini, kUserMixed, "StockUse", "0");
    s.ReqTime = number(ini, kUserMixed, "ReqTime", 0);
    s.QookStatus = oneChar(ini, kUserMixed, "QookStatus", "0");
    s.StoreCard = oneChar(ini, kUserMixed, "StoreCard", "0");
    s.GoodsAdd = oneChar(ini, kUserMixed, "GoodsAdd", "0");
    s.Msg1 = text(ini, kUserMixed, "Msg1");
    s.Msg2 = text(ini, kUserMixed, "Msg2");
    s.Msg3 = text(ini, kUserMixed, "Msg3");
    s.Msg4 = text(ini, kUserMixed, "Msg4");
    s.Msg5 = text(ini, kUserMixed, "Msg5");
    s.Alam_Login = oneChar(ini, kUserMixed, "Alam_Login", "1");
    // Kept whole, unlike the one-character Alam_ settings around it.
    s.Alam_MSG = text(ini, kUserMixed, "Alam_MSG", QStringLiteral("1"));
    s.Alam_1001 = oneChar(ini, kUserMixed, "Alam_1001", "0");
    s.Alam_3001 = oneChar(ini, kUserMixed, "Alam_3001", "0");
    s.Alam_3003 = oneChar(ini, kUserMixed, "Alam_3003", "0");
    s.Alam_4001 = oneChar(ini, kUserMixed, "Alam_4001", "0");
    // The field says Alarm but the key says Alam; changing the key would lose the values already
    // saved.
    s.Alarm_Message = oneChar(ini, kUserMixed, "Alam_Message", "0");
    s.FONT_SIZE = number(ini, kUserMixed, "FONT_SIZE", 10);
    s.DATA_HEIGHT = number(ini, kUserMixed, "DATA_HEIGHT", 25);
    // Called here because FONT_SIZE and DATA_HEIGHT have just been set; moved further up, it would
    // run with the earlier values.
    if (hooks.applyGridFont)
        hooks.applyGridFont();
    s.MsgClose = number(ini, kUserMixed, "MsgClose", 1);
    s.NOTICE_ALAM = oneChar(ini, kUserMixed, "NOTICE_ALAM", "1");
    s.ORDER_FOCUS_VIEW = oneChar(ini, kUserMixed, "ORDER_FOCUS_VIEW", "0");
    s.BT_USE = number(ini, kUserMixed, "BT_USE", 0);
    s.BT_ID = text(ini, kUserMixed, "BT_ID");
    s.BT_PW = text(ini, kUserMixed, "BT_PW");
    // Both must be empty to force BT_USE to 0; with just one of them filled in, the stored BT_USE
    // stands.
    if (s.BT_ID.isEmpty() && s.BT_PW.isEmpty())
        s.BT_USE = 0;
    s.MsgTime = number(ini, kUserMixed, "MsgTime", 1500);

    TDELIVERY_SET &d = gDeliverySet;
    // Index 2 is the slot that proc_ReadComCidLines addresses as n = 3.
    TCOM_CID_INFO &link = gComCidInfo3[2]; // the delivery link's serial port record
    d.USE_YN = text(ini, kDelivery, "USE_YN") == QLatin1String("Y");
    // The same switch in the form the port records use: exactly "Y" gives "1", while any other
    // text, a missing key included, gives "0".
    link.Use_yn = d.USE_YN ? QStringLiteral("1") : QStringLiteral("0");
    d.ITYPE = number(ini, kDelivery, "ITYPE", 1);
    d.DEF_STNO = text(ini, kDelivery, "DEF_STNO");
    d.ILEN = number(ini, kDelivery, "ILEN", 0);
    link.COMNAME = text(ini, kDelivery, "COMNAME");
    // Emptied so that nothing from an earlier use is left in the record.
    link.slList.clear();

    u.CHARGE_POS_YN = oneChar(ini, kUser, "CHARGE_POS_YN", "Y");
    // Cut to ten characters; a missing date gives an empty text.
    s.ChargeViewData = text(ini, QStringLiteral("CHARGE"), "DATE").left(10);
    s.StoreTreeExpand = oneChar(ini, kUserMixed, "TreeExpand", "N");
    s.MenuPopup = oneChar(ini, kUserMixed, "MenuPopup", "N");
    // No key fills VKeyboard or AddrPopup: both keep their empty start value.
    u.TRS_APP_USE = oneChar(ini, kUser, "TRS_APP_USE", "0");
    s.ACC_START = number(ini, kUserMixed, "ACC_START", 0);
    s.SearchAutoAddr = oneChar(ini, kUserMixed, "SearchAutoAddr", "N");
    s.SearchAutoDaum = oneChar(ini, kUserMixed, "SearchAutoDaum", "Y");
    s.ViewAddrDetail = oneChar(ini, kUserMixed, "ViewAddrDetail", "Y");
    // These three flags compare the whole text: a missing key counts as on, but "Yes" would count
    // as off. They are handed to the hook below and are not kept in gUserSet.
    const bool tel = text(ini, kUserMixed, "MainStatusTel", QStringLiteral("Y")) == QLatin1String("Y");
    const bool account = text(ini, kUserMixed, "MainStatusAccount", QStringLiteral("Y")) == QLatin1String("Y");
    const bool wkDay = text(ini, kUserMixed, "MainStatusWkDay", QStringLiteral("Y")) == QLatin1String("Y");
    s.ViewWorkControlType = oneChar(ini, kUserMixed, "VIEW_WORK_CONTROL", "2");
    if (hooks.applyStoreStatusOptions)
        hooks.applyStoreStatusOptions(tel, account, wkDay);
    // The last argument is the colour used when the key gives none; it may be a colour name or a
    // "$" number, as further down.
    s.ColorNormalB = colour(iniPath, "ColorNormalB", "clWhite");
    s.ColorNormalF = colour(iniPath, "ColorNormalF", "clBlack");
    s.ColorOrdStNoChkB = colour(iniPath, "ColorOrdStNoChkB", "clBlue");
    s.ColorOrdStNoChkF = colour(iniPath, "ColorOrdStNoChkF", "clYellow");
    s.ColorOrdDvryNoAddrB = colour(iniPath, "ColorOrdDvryNoAddrB", "$000080FF");
    s.ColorOrdCardCancelF = colour(iniPath, "ColorOrdCardCancelF", "clRed");
    s.COOK_VIEW_TYPE = oneChar(ini, kUserMixed, "COOK_VIEW_TYPE", "1");

    // The loop below appends, so without clearing, a second read would double the entries.
    d.BST_NAME_LIST.clear();
    d.ST_NO_LIST.clear();
    const auto nameKey = [](int i) { return QStringLiteral("BST_NAME_LIST") + QString::number(i); };
    const auto numberKey = [](int i) { return QStringLiteral("ST_NO_LIST") + QString::number(i); };
    if (d.ILEN > kDeliveryListMax) {
        // Not a count anyone keeps by hand: a damaged line would make the
        // start read (and size the lists for) billions of entries. Take the
        // entries the section really holds, numbered from 0 without a gap.
        proc_WriteLog(QStringLiteral("DELIVERY_SET ILEN ") + QString::number(d.ILEN) + QStringLiteral(" ignored"));
        // Counts up to the first number that has neither key. With entries 0, 1 and 3 in the
        // section the result is 2, and entry 3 is not read. One of the two keys is enough for an
        // entry to count.
        int present = 0;
        while (present < kDeliveryListMax
               && (ini.ValueExists(kDelivery, nameKey(present)) || ini.ValueExists(kDelivery, numberKey(present))))
            ++present;
        d.ILEN = present;
    }
    // Both lists grow together, so index i names the same store in each. A missing key adds an
    // empty text: with ILEN 3 and no "ST_NO_LIST1" both lists still hold three items. A zero or
    // negative ILEN leaves them empty.
    for (int i = 0; i < d.ILEN; ++i) {
        d.BST_NAME_LIST << ini.ReadString(kDelivery, nameKey(i), QString());
        d.ST_NO_LIST << ini.ReadString(kDelivery, numberKey(i), QString());
    }

    const QString cid = QStringLiteral("CID");
    // A file that cannot be read as text (damaged, or another program's) is
    // kept as it is; the caller-ID link then starts from its defaults.
    if (!ini.SectionExists(cid))
        proc_WriteLog(QStringLiteral("Settings : no [CID] section in ") + iniPath + QStringLiteral(", caller-ID defaults used"));
    gCidInfo.Use_yn = oneChar(ini, cid, "USE", "0");
    gCidInfo.SVR_NAME = text(ini, cid, "SVR_NAME");
    gCidInfo.SERVER_IP = text(ini, cid, "SERVER_IP");
    gCidInfo.Port = number(ini, cid, "Port", 20005);
    gCidInfo.NaeSun = text(ini, cid, "NaeSun");
    gCidInfo.IGubun = 1; // list mode at every start, whatever "IGUBUN" holds

    const QString kt = QStringLiteral("KTCID");
    gCidKtInfo.Use_yn = oneChar(ini, kt, "USE", "0");
    gCidKtInfo.ID = text(ini, kt, "ID");
    gCidKtInfo.PW = text(ini, kt, "PW");

    const QString solbi = QStringLiteral("SOLBI_INFO");
    gSolbiInfo.USE_YN = oneChar(ini, solbi, "USE", "0");
    gSolbiInfo.StoreId = text(ini, solbi, "StoreId");
    // The goods list has no key here; it starts empty after each read.
    gSolbiInfo.slGoods.clear();
}

// Reads the port's own settings, while its CH and MSG lines come from proc_ReadComCidLines. Ports
// count from 1 and the array from 0, so n = 1 fills gComCidInfo[0] from "COMCID1". A number
// outside the array changes nothing.
void proc_ReadComCidSettings(IniFile &ini, int n)
{
    if (n < 1 || n > int(gComCidInfo.size()))
        return;
    const QString section = QStringLiteral("COMCID") + QString::number(n);
    TCOM_CID_INFO &info = gComCidInfo[n - 1];
    info.Use_yn = oneChar(ini, section, "USE", "0");
    info.iType = number(ini, section, "iType", 0);
    info.COMNAME = text(ini, section, "COMNAME");
    info.Rate = text(ini, section, "RATE", QStringLiteral("9600"));
}

// Fills two records for one number: n = 2 reads "COMCID2" into gComCidInfo[1] and "MULTI_COMCID2"
// into gComCidInfo3[1]. For the first record just the CH and MSG lines are read, so its port
// settings stay as proc_ReadComCidSettings left them.
void proc_ReadComCidLines(IniFile &ini, int n)
{
    // The check uses the size of gComCidInfo alone, so gComCidInfo3 has to be at least as long.
    if (n < 1 || n > int(gComCidInfo.size()))
        return;
    const QString single = QStringLiteral("COMCID") + QString::number(n);
    const QString multi = QStringLiteral("MULTI_COMCID") + QString::number(n);
    TCOM_CID_INFO &one = gComCidInfo[n - 1];
    TCOM_CID_INFO &more = gComCidInfo3[n - 1];
    more.Use_yn = oneChar(ini, multi, "USE", "0");
    more.slList.clear();
    more.iType = number(ini, multi, "iType", 0);
    more.COMNAME = text(ini, multi, "COMNAME");
    for (int c = 0; c < 8; ++c) {
        readComCidLine(ini, single, one, c);
        readComCidLine(ini, multi, more, c);
    }
}

// One printer per call: n = 1 reads section "Print1" into gPrintSet[0], and a number outside the
// array leaves every record as it was. Missing keys get the defaults given here, so a printer
// without a section ends up switched off.
void proc_ReadPrintSettings(IniFile &ini, int n)
{
    if (n < 1 || n > int(gPrintSet.size()))
        return;
    const QString section = QStringLiteral("Print") + QString::number(n);
    TPRINT_SET &p = gPrintSet[n - 1];
    // Exactly "1" switches the printer on; the whole text is compared, not its first character.
    p.USE_YN = text(ini, section, "USE", QStringLiteral("0")) == QLatin1String("1");
    p.IGUBUN = number(ini, section, "GUBUN", 0);
    p.ITYPE = number(ini, section, "TYPE", 0);
    p.PRTNAME = text(ini, section, "NAME");
    p.RATE = text(ini, section, "RAGE", QStringLiteral("9600")); // the key is spelled so in the file
    p.PRT_TYPE = oneChar(ini, section, "PRT_TYPE", "0");
    p.PRT_ST_1001 = oneChar(ini, section, "PRT_ST_1001", "1");
    p.PRT_ST_2001 = oneChar(ini, section, "PRT_ST_2001", "0");
    p.PRT_ST_1002 = oneChar(ini, section, "PRT_ST_1002", "0");
    // Receipt on modification: "1" on every modification, "2" on goods changes only.
    p.PRT_ST_1002_1 = oneChar(ini, section, "PRT_ST_1002_1", "0");
    p.PRT_ST_4001 = oneChar(ini, section, "PRT_ST_4001", "0");
    // The TPRT_ keys mirror the PRT_ST_ keys above but have their own defaults: 1001 is off and
    // 2001 is on, the reverse of the first group.
    p.TPRT_ST_1001 = oneChar(ini, section, "TPRT_ST_1001", "0");
    p.TPRT_ST_2001 = oneChar(ini, section, "TPRT_ST_2001", "1");
    p.TPRT_ST_1002 = oneChar(ini, section, "TPRT_ST_1002", "0");
    p.TPRT_ST_1002_1 = oneChar(ini, section, "TPRT_ST_1002_1", "0");
    p.TPRT_ST_4001 = oneChar(ini, section, "TPRT_ST_4001", "0");
    // PRT_STAT and PRT_OUT hold several characters, so they must not go through oneChar, which
    // would keep just the first.
    p.PRT_STAT = text(ini, section, "PRT_STAT", QStringLiteral("010000"));
    p.PRT_OUT = text(ini, section, "PRT_OUT", QStringLiteral("0110"));
    p.PRT_OUT_ST_ADDR = oneChar(ini, section, "PRT_OUT_ST_ADDR", "1");
    p.GOODS_BIG = oneChar(ini, section, "GOODS_BIG", "0");
    p.MEMO_BIG = oneChar(ini, section, "MEMO_BIG", "0");
    p.BIZNAME = oneChar(ini, section, "BIZNAME", "1");
    p.BIZNO = oneChar(ini, section, "BIZNO", "1");
    p.CEONAME = oneChar(ini, section, "CEONAME", "1");
    p.BM_NO_PRT = oneChar(ini, section, "BM_NO_PRT", "0");
    p.PRT_GRP = text(ini, section, "PRT_GRP", QStringLiteral("0"));
}

// ---- sections read by the screens that own them ----------------------------

namespace {
// The cut counts the prefix too, leaving seven characters of the store code: "12345678" gives
// "ST_1234567". Reading and writing both come through here, so a change to the cut would leave
// saved values under the old section names.
QString storeSection(const QString &stCode)
{
    return (QStringLiteral("ST_") + stCode).left(10);
}
} // namespace

QString func_ReadStoreDistance(const IniFile &ini, const QString &stCode)
{
    // At most two characters are returned, so a stored "12.5" reads as "12"; a missing key gives
    // "5".
    return ini.ReadString(storeSection(stCode), QStringLiteral("LAST_DISTANCE"), QStringLiteral("5")).left(2);
}

bool func_WriteStoreDistance(IniFile &ini, const QString &stCode, const QString &distance)
{
    // Writes the text as given; proc_SetStoreDistance has already cut it to two characters.
    return ini.WriteString(storeSection(stCode), QStringLiteral("LAST_DISTANCE"), distance);
}

// The "2" is added after the cut, so this section stays apart from the distance section: code
// "12345678" reads from "ST_12345672". Text that is not a number gives 0.
int func_ReadStoreDongKind(const IniFile &ini, const QString &stCode)
{
    return func_IntOr(ini.ReadString(storeSection(stCode) + QLatin1Char('2'), QStringLiteral("CRB_DONG"), QString()), 0);
}

bool func_WriteStoreDongKind(IniFile &ini, const QString &stCode, int kind)
{
    return ini.WriteInteger(storeSection(stCode) + QLatin1Char('2'), QStringLiteral("CRB_DONG"), kind);
}

namespace {
// Guards the index functions below; an empty gStList makes every index invalid.
bool isStore(int store)
{
    return store >= 0 && store < gStList.size();
}
} // namespace

// Memory changes first and the file follows if gIni is set; the result of the write is not passed
// on to the caller.
void proc_SetStoreDongKind(int store, int kind)
{
    if (!isStore(store))
        return;
    gStList[store].CRB_DONG = kind;
    if (gIni)
        func_WriteStoreDongKind(*gIni, gStList.at(store).ST_CODE, kind);
}

void proc_SetStoreDistance(int store, const QString &distance)
{
    if (!isStore(store))
        return;
    // Cut before it is kept, and the kept value is what gets written, so memory and file hold the
    // same text.
    gStList[store].LAST_DISTANCE = distance.left(2);
    if (gIni)
        func_WriteStoreDistance(*gIni, gStList.at(store).ST_CODE, gStList.at(store).LAST_DISTANCE);
}

// With gIni set, the file's value replaces the one in gStList before it is returned; without it,
// the value in memory is used. An unknown store gives "5".
QString func_LoadStoreDistance(int store)
{
    if (!isStore(store))
        return QStringLiteral("5");
    if (gIni)
        gStList[store].LAST_DISTANCE = func_ReadStoreDistance(*gIni, gStList.at(store).ST_CODE);
    // The fallback applies to the returned text alone; an empty LAST_DISTANCE stays empty in
    // gStList.
    const QString distance = gStList.at(store).LAST_DISTANCE;
    return distance.isEmpty() ? QStringLiteral("5") : distance;
}

// Replaces all five phrases at once. A shorter list clears the rest: two phrases fill Msg1 and
// Msg2, and Msg3 to Msg5 become empty in memory and in the file. Items past the fifth are ignored.
void proc_SetUserPhrases(const QStringList &phrases)
{
    // The order must follow the key numbers, since index i is saved under "Msg" followed by i + 1.
    QString *kept[] = {&gUserSet.Msg1, &gUserSet.Msg2, &gUserSet.Msg3, &gUserSet.Msg4, &gUserSet.Msg5};
    for (int i = 0; i < 5; ++i) {
        *kept[i] = phrases.value(i);
        if (gIni)
            gIni->WriteString(kUserMixed, QStringLiteral("Msg%1").arg(i + 1), *kept[i]);
    }
}

// Like the distance, the kind is refreshed from the file when gIni is set and otherwise comes from
// memory; an unknown store gives 0.
int func_LoadStoreDongKind(int store)
{
    if (!isStore(store))
        return 0;
    if (gIni)
        gStList[store].CRB_DONG = func_ReadStoreDongKind(*gIni, gStList.at(store).ST_CODE);
    return gStList.at(store).CRB_DONG;
}

// The user ID itself is the key, so each user has a separate stamp; an empty text means none was
// saved.
QString func_ReadMsgSyncStamp(const IniFile &ini, const QString &userId)
{
    return ini.ReadString(QStringLiteral("Msg"), userId, QString());
}

bool func_WriteMsgSyncStamp(IniFile &ini, const QString &userId, const QString &stamp)
{
    return ini.WriteString(QStringLiteral("Msg"), userId, stamp);
}

// The table is built on the first call and then reused. A state it does not list gets "clWhite",
// so a new state needs an entry only for another colour.
QString func_StatusColorDefault(const QString &state)
{
    static const QHash<QString, QString> defaults = {
        {OrderState::Accepted, QStringLiteral("clWhite")},   {OrderState::Requested, QStringLiteral("clSilver")},
        {OrderState::Assigned, QStringLiteral("$00808040")}, {OrderState::PickedUp, QStringLiteral("$00F462B3")},
        {OrderState::Completed, QStringLiteral("$00FFFF80")}, {OrderState::Waiting, QStringLiteral("clWhite")},
        {OrderState::Cancelled, QStringLiteral("clWhite")},  {OrderState::Inquiry, QStringLiteral("clWhite")}};
    return defaults.value(state, QStringLiteral("clWhite"));
}

// The key is "CB_" followed by the state's own text, so changing an OrderState value would also
// change where its saved colour is looked up.
TColor func_ReadStatusColor(const QString &iniPath, const QString &state)
{
    return func_IniReadColor(iniPath, QStringLiteral("Status"), QStringLiteral("CB_") + state,
                             func_StatusColorDefault(state));
}
