/*
 * Searches the address tree in gAddr1 and builds the texts and keys made from its entries. The
 * lookups go from 시/도 to 구/군 to entry, finding a position in a name list and using it in the data
 * list beside it. Results are pointers into the tree, not copies, so they hold only while the tree
 * is left unchanged.
 */
#include "admin/KeywordPlaces.h"

namespace {
const TADDR_2 *district(const TADDR_1 &a1, const QString &Addr2)
{
    const qsizetype i = a1.SL_ADDR2.indexOf(Addr2);
    // The name list and the data list are matched by position; the size check covers a name
    // without data.
    return i >= 0 && i < a1.ADDR2.size() ? &a1.ADDR2.at(i) : nullptr;
}
} // namespace

bool func_AddrTreeFind(const TAddrTreeQuery &Query, QString &Addr1, QString &Addr2,
                       QList<const TADDR_INFO *> &Found)
{
    Found.clear();
    if (gAddr1.isEmpty())
        return false;
    const qsizetype p = gslAddr1.indexOf(Query.Addr1);
    const TADDR_1 &a1 = gAddr1.at(p >= 0 && p < gAddr1.size() ? p : 0);
    const TADDR_2 *a2 = district(a1, Query.Addr2);
    if (!a2)
        return false;
    // Set only once the 구/군 is found, so a false return leaves the caller's names alone.
    Addr1 = a1.ADDR1;
    Addr2 = a2->ADDR2;
    const QString comma = QStringLiteral(",");
    for (const TADDR_INFO &e : a2->ADDR_INFO) {
        if (!Query.Text.isEmpty()) {
            const QString line = QStringList{e.KEYWORD_TEXT, Addr1, Addr2, e.ADDR_3, e.ADDR_4, e.ADDR_6, e.ADDR_10}
                                     .join(comma);
            if (!line.contains(Query.Text, Qt::CaseSensitive))
                continue;
        }
        // The filters combine with "and"; an empty one lets the entry through.
        if (!Query.Dongs.isEmpty() && !Query.Dongs.contains(Query.ByAdminDong ? e.ADDR_8 : e.ADDR_3))
            continue;
        if (!Query.Keyword.isEmpty() && e.KEYWORD_TEXT != Query.Keyword)
            continue;
        Found << &e;
    }
    return true;
}

const TADDR_INFO *func_FindAddrEntry(const QString &Addr1, const QString &Addr2, const QString &AddrNo,
                                     QString *TreeAddr1, QString *TreeAddr2)
{
    QString a1 = Addr1;
    QString a2 = Addr2;
    // "세종특별자치시" with no 구/군 looks up "세종" under "세종", because the tree is searched by short names.
    if (a1.startsWith(QStringLiteral("세종"))) {
        a1 = QStringLiteral("세종");
        if (a2.isEmpty())
            a2 = QStringLiteral("세종");
    } else if (a1.startsWith(QStringLiteral("제주"))) {
        a1 = QStringLiteral("제주");
    }
    const qsizetype p = gslAddr1.indexOf(a1);
    if (p < 0 || p >= gAddr1.size())
        return nullptr;
    const TADDR_2 *d = district(gAddr1.at(p), a2);
    if (!d)
        return nullptr;
    const qsizetype i = d->SL_ADDR_NO.indexOf(AddrNo);
    if (i < 0 || i >= d->ADDR_INFO.size())
        return nullptr;
    // The names as the tree writes them, handed back only on success.
    if (TreeAddr1)
        *TreeAddr1 = a1;
    if (TreeAddr2)
        *TreeAddr2 = a2;
    return &d->ADDR_INFO.at(i);
}

QString func_AddrDisplayText(const QString &WordAddr, const QString &Addr10, const QString &Addr4,
                             const QString &Addr6, const QString &Addr1, const QString &Addr2)
{
    const QString first = WordAddr != Addr10 ? (WordAddr + QLatin1Char(' ') + Addr10).trimmed() : WordAddr;
    QString text = first + QStringLiteral("\r\n") + Addr4 + QLatin1Char('[') + Addr6 + QLatin1Char(']');
    // Runs on the joined text, so the region prefix goes from the name line as well as the address
    // line.
    text.remove(Addr1 + QLatin1Char(' ') + Addr2 + QLatin1Char(' '));
    return text;
}

QString func_KeywordMemberKey(const QString &Addr1, const QString &Addr2, const QString &AddrNo)
{
    return Addr1 + QLatin1Char(',') + Addr2 + QLatin1Char(',') + AddrNo;
}
