#pragma once
// The address finding of the intake window without its widgets: the keyword
// parse and the filters of the store's place names, the parcel keypad, the
// keyword search's refusals, form fields and replies, and the records of the
// two address grids.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/ugnl.h"

class GridModel;
struct TST_LIST;

// The intake window's address fields at one moment: the address they make,
// every field's text as shown (the legal-dong hint last) and the telephone of
// the caller whose used address they hold (empty when typed or searched).
struct TAddrSnapshot
{
    TMSG_ADDR address;
    QStringList texts;
    QString takenFor;
};

// ---- the store's place names ------------------------------------------------

// The keyword split into a dong text and a parcel-number text: one word is
// the dong; two words are the dong and the parcel number, unless the second
// without its "-" is no integer (then both words are the dong); three to
// twenty words are the first two as the dong and the third as the parcel
// number; an empty keyword or more than twenty words give neither.
struct TAddrWordKey
{
    QString dong;
    QString bunji;
};
TAddrWordKey func_ParseAddrWord(const QString &Keyword);

// The keyword after a parcel key: "<" takes the last character away (nothing
// on an empty keyword); another key is appended, after a space when the
// keyword ends in neither a digit nor "-" (the first key after a dong).
QString func_BunjiKeyPress(const QString &Keyword, const QString &Key);

// A range of initial consonants from a row of the consonant list: "전체" (or
// an empty row) holds every place; "기타" holds the initials outside ㄱ..ㅎ
// (an empty initial among them); "ㅁ-ㅂ" runs to ㅃ; another row runs from its
// first to its third character. Compared by UTF-16 code, so "ㄱ-ㄴ" holds ㄲ.
struct TChosungRange
{
    bool any = true;
    bool outside = false;
    QChar low;
    QChar high;
};
TChosungRange func_ChosungRange(const QString &RowText);
bool func_InChosungRange(const TChosungRange &Range, const QString &Initial);

// The filters of the place-name grid.
struct TAddrWordFilter
{
    QString dong;           // compared with ADDR_3, or ADDR_8 for administrative dongs
    bool adminDong = false;
    QString bunji;          // the beginning of ADDR_11
    TChosungRange chosung;  // WORD_ADDR_NAME or WORD_ADDR_NAME2 within it
    QString group;          // GRP_TEXT; empty: every group
};
bool func_PlacePasses(const TMSG_ADDR &Place, const TAddrWordFilter &Filter);

// The place's name: WORD_ADDR, with its building name after a space when
// that differs, trimmed.
QString func_PlaceName(const TMSG_ADDR &Place);
// The place-name grid's text: the name, and with WithAddress a line break
// and the joined parcel-number and road-name addresses.
QString func_PlaceWordText(const TMSG_ADDR &Place, bool WithAddress);

// The filters of an address page's screen: the keyword (func_ParseAddrWord),
// the dong kind, the focused consonant row and group name (empty for the
// first rows, "전체").
TAddrWordFilter func_AddrWordFilter(const QString &Keyword, bool AdminDong, const QString &ConsonantRow,
                                    const QString &Group);
// The rows of the consonant list, "전체" first and "기타" last.
QStringList func_ChosungRows();
// The keys of the parcel-number keypad: "1" to "9", "0" (as on a phone pad),
// "-" and "<"; the intake form and the address popup show the same pad.
QStringList func_ParcelKeys();
// Refills a place-name grid with the store's place names that pass the
// filter: the text, columns 1 to 12 and the two initials and group name in
// 13 to 15. No store: the grid is left empty.
void func_FillPlaceWords(GridModel *Model, const TST_LIST *Store, const TAddrWordFilter &Filter, bool WithAddress);
// Refills a group grid (name, group number, order): "전체" (order -1) and
// the store's groups (order 1 when it is not a number), by ascending order
// and, within one order, as the store lists them; none at all for a store
// without groups.
void func_FillAddrGroups(GridModel *Model, const TST_LIST &Store);
// Refills a dong grid with the store's legal or administrative dongs
// (trimmed, empty ones left out) under the caption of the kind; two or more
// get "전체" on top, and then true.
bool func_FillAddrDongs(GridModel *Model, const TST_LIST *Store, bool AdminDong);

// ---- keyword search ---------------------------------------------------------

// Why a search does not run. LastKey (the keyword, "|" and the radius text of
// the last search) takes the new key once the keyword is not empty, also when
// the search is then refused for its words.
enum class TAddrSearchRefusal { None, Empty, Same, TooManyWords };
TAddrSearchRefusal func_CheckAddrSearch(const QString &Keyword, const QString &RadiusText, QString &LastKey);
// The message of a refusal (empty for None).
QString func_AddrSearchRefusalText(TAddrSearchRefusal Refusal);
// The refusal of a search on an address page, shown: the place names (page
// 0) for an empty keyword, the results (page 1) for the same one, then its
// message and the keyword edit focused. False when the search may go.
bool func_RefuseAddrSearch(const QString &Keyword, const QString &RadiusText, QString &LastKey,
                           const std::function<void(int)> &ShowPage, const std::function<void()> &FocusKeyword);
// The radius in metres: the kilometres of the text (5 when no number) times 1000.
int func_RadiusMetres(const QString &RadiusText);

// A store place name listed by a search: the keyword within its parcel-number
// or road-name address, building name or name, and not farther from the
// store than the radius (a place without coordinates is never too far).
bool func_PlaceMatchesSearch(const TMSG_ADDR &Place, const QString &Keyword, const QString &StX, const QString &StY,
                             int RadiusM);
// The result grid's text of a store place name and of a search result.
QString func_SearchPlaceText(const TMSG_ADDR &Place);
QString func_SearchResultText(const TMSG_ADDR &Addr);

// The form lines ("name=value") of a search around the store and of the
// lookup that resolves a place into its address.
QStringList func_AddrSearchFields(const QString &Type, const QString &Addr, const QString &Rx, const QString &Ry,
                                  int RadiusM, int Page);
QStringList func_AddrLookupFields(const QString &Addr);

// A reply of the address service as func_HttpPostList gives it.
struct TAddrSearchReply
{
    bool empty = true;   // nothing came back
    QString error;       // the reply could not be read
    QString code;        // "RETURN_CODE"
    QString message;     // "RETURN_MESSAGE"
    QString value;       // "RETURN_VALUE"
    QList<TMSG_ADDR> rows;
    bool ok() const { return !empty && error.isEmpty() && code == QLatin1String("1"); }
};
TAddrSearchReply func_ReadAddrSearchReply(const QString &Text);
// A search result kept around the store: "address" rows farther than the
// radius are dropped, other kinds are kept.
bool func_SearchRowKept(const TMSG_ADDR &Addr, const QString &StX, const QString &StY, int RadiusM);

// Column 13 of the result grid: the row's kind ("address", "keyword" or a
// place-name number); column 14 its type (always empty).
inline constexpr int kAddrKindColumn = 13;

// A keyword search into a result grid, after its checks: the store's own
// place names within the radius, then the service's "A" and "K" hits around
// the store. True when both passes were listed; false when a reply was
// missing or unreadable, or "K" was refused (each logged). A refused "A"
// pass goes on with "K".
bool func_RunAddrSearch(GridModel *Results, const TST_LIST *Store, const QString &Keyword, int RadiusM, int Page);

// A "keyword" hit of the result grid resolved into its address: the
// parcel-number address (or the road-name one) is looked up and the first
// found address, with the row's own building name, replaces the record and
// the row; a found address whose parcel number is only "-" is asked again by
// the row's road-name address. With RetryByRoad a refused lookup is asked
// again by the road-name address before it counts as refused.
enum class TAddrResolve {
    Resolved, // Address holds the found address (no province when none was found)
    Refused,  // logged; Address is the row as listed
    Failed    // no or an unreadable reply, logged; nothing to hand over
};
TAddrResolve func_ResolveKeywordRow(GridModel *Results, int Row, TMSG_ADDR &Address, bool RetryRefusalByRoad);
// A record without province takes province and district from the first two
// words of its address (parcel-number, else road-name) when it has more than
// two; false when it has neither province nor both coordinates.
bool func_CompleteProvince(TMSG_ADDR &Address);

// The distance from the store in kilometres to one decimal, the hundreds of
// metres rounded half to even: 1234 m "1.2km", 1250 m "1.2km", 1350 m
// "1.4km", 0 "0km".
QString func_AddrPopDistanceText(double Metres);

// ---- the two address grids --------------------------------------------------

// Columns 1 to 12 of both grids: ADDR_1, 2, 3, 4, 6, 8, 9, 10, 11, 12, the
// longitude and the latitude.
void func_AddrToRow(GridModel *Model, int Record, const TMSG_ADDR &Addr);
TMSG_ADDR func_AddrFromRow(const GridModel *Model, int Record);

// The map page of the customer's and the store's positions.
QString func_AddrMapUrl(const QString &Page, const QString &CuX, const QString &CuY, const QString &StX,
                        const QString &StY);
// The detail text with a building name added after a space (trimmed), or
// as it was when it already holds the name.
QString func_AddDetailText(const QString &Detail, const QString &Building);
