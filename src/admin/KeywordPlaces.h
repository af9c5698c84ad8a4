#pragma once
// Keyword place names without widgets: the search of the address tree that
// the store screen's place-name pages run, the two-line text a place shows,
// and the key that names a store's place within its keyword group.
#include <QList>
#include <QString>
#include <QStringList>

#include "foundation/ugnl.h"

// What to look for in one 구/군 of gAddr1.
struct TAddrTreeQuery
{
    QString Addr1;      // 시/도 (the first of the tree when none matches)
    QString Addr2;      // 구/군
    QString Text;       // contained in the search line; empty: any
    bool ByAdminDong = false; // dongs are 행정동 (ADDR_8), else 법정동 (ADDR_3)
    QStringList Dongs;  // the entry's dong must be one of them; empty: any
    QString Keyword;    // KEYWORD_TEXT must equal it; empty: any
};

// The places of the query's 구/군 that pass, in tree order; false (Found
// empty) when the tree has no such 구/군, so that a screen keeps its rows.
// The search line is KEYWORD_TEXT, 시/도, 구/군, ADDR_3, ADDR_4, ADDR_6 and
// ADDR_10 joined by ","; the text must occur in it as typed (case counts).
bool func_AddrTreeFind(const TAddrTreeQuery &Query, QString &Addr1, QString &Addr2,
                       QList<const TADDR_INFO *> &Found);

// The entry of address number AddrNo under 시/도 Addr1 and 구/군 Addr2 (as
// a store's place names write them: "세종…" and "제주…" stand for the tree's
// short names); nullptr when the tree does not hold it.
const TADDR_INFO *func_FindAddrEntry(const QString &Addr1, const QString &Addr2, const QString &AddrNo,
                                     QString *TreeAddr1 = nullptr, QString *TreeAddr2 = nullptr);

// Two lines: the name (with the building name when it differs), then the
// lot-number address with the road-name address in brackets; the region
// prefix "시/도 구/군 " is taken out.
QString func_AddrDisplayText(const QString &WordAddr, const QString &Addr10, const QString &Addr4,
                             const QString &Addr6, const QString &Addr1, const QString &Addr2);

// Key of a place within a keyword group: 시/도 + "," + 구/군 + "," + number.
QString func_KeywordMemberKey(const QString &Addr1, const QString &Addr2, const QString &AddrNo);
