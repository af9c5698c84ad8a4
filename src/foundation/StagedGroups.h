#pragma once
// A store's named groups with their member lists, edited on screen and sent to
// the server only on "저장" (keyword groups of the store screen, goods groups
// of the product screen). No widgets here: the screen shows what this holds.
//
// How to use it:
//   StagedGroups g;
//   g.addLoaded("12", "역세권", {"서울,강남구,101", ...});   // one per loaded group, in order
//   QString n = g.add("새그룹");       // state "1"; n is a provisional number "N<k>"
//   g.rename(n, "다른이름");           // "0"/"2" -> "2", "1" stays "1"
//   g.remove(n) / g.undoRemove(n);     // "1" row goes away; else "3"; "3" -> "2"
//   g.addMember(n, key); g.removeMember(n, key);
//   g.setMemberOrder(n, keysAsShown);  // a member move on screen
//   g.moveGroup(n, StagedGroups::Move::Up);
//   g.saveHeaders(send); g.saveMembers(send, refusedNew);   // headers first
//
// A group is found by its number (the text the screen keeps as the row's
// number), never by a row position: positions change with every move. Numbers
// of groups not saved yet are "N" + a counter that is never reused, so they stay
// unique after a new group is removed; they are never sent to the server.
//
// Member lists are staged per group: orig (as loaded), added, removed, and
// order (the whole list in the order shown, kept only once the user reordered
// it). order follows every later add and remove, and keeps keys the screen
// could not show, so whichever list the save reads is the current one.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct StagedGroup
{
    QString number; // server number, or "N<k>" until the header is saved
    QString name;
    QString kind;   // an extra attribute some screens keep (goods group type)
    QString state;  // "0" loaded, "1" added, "2" modified, "3" deleted
    QStringList orig, added, removed, order;
    int viewOrder = 1; // the loaded display order; not sent

    bool isNew() const { return number.startsWith(QLatin1Char('N')); }
    // The number the server knows: empty for a group not saved yet.
    QString sentNumber() const { return isNew() ? QString() : number; }
    bool hasMemberChanges() const { return !added.isEmpty() || !removed.isEmpty() || !order.isEmpty(); }
    // Current members: the captured order, else the loaded ones plus the added
    // ones minus the removed ones; each key once, first occurrence kept.
    QStringList members() const;
};

class StagedGroups
{
public:
    enum class Move { First = 1, Up = 2, Down = 3, Last = 4 };

    // ---- loading ----
    void clear();
    void addLoaded(const QString &number, const QString &name, const QStringList &members,
                   int viewOrder = 1, const QString &kind = QString());

    // ---- reading ----
    const QList<StagedGroup> &groups() const { return m_groups; }
    int count() const { return int(m_groups.size()); }
    // Row position of the group with this number, -1 when none.
    int indexOf(const QString &number) const;
    const StagedGroup *find(const QString &number) const;
    int indexOfName(const QString &name) const;
    // Unsaved edits: a group state other than "0", a staged member list, a moved group.
    bool hasChanges() const;
    bool groupOrderChanged() const { return m_orderChanged; }

    // ---- group edits (return false when nothing changed) ----
    QString add(const QString &name, const QString &kind = QString());
    bool rename(const QString &number, const QString &name, const QString &kind = QString());
    bool remove(const QString &number);
    bool undoRemove(const QString &number);
    // A new group that the server turns out to hold already (its save's reply
    // was lost): it takes the server's number and is saved as a change of
    // that group from now on. False for an unknown or a saved group.
    bool adoptNumber(const QString &number, const QString &serverNumber);
    // Moves the group; its member lists go with it. False when it did not move.
    bool moveGroup(const QString &number, Move how);

    // ---- member edits ----
    // Adds key to the group's members; false when it is a member already.
    bool addMember(const QString &number, const QString &key);
    bool removeMember(const QString &number, const QString &key);
    // The user reordered the members the screen shows: shown is the new order of
    // those keys. Members the screen did not show keep their places.
    void setMemberOrder(const QString &number, const QStringList &shown);

    // ---- saving ----
    struct HeaderSend
    {
        QString number;     // the group's number before the save (its identity)
        QString name, kind;
        QString sentNumber; // empty for a new group
        QString sentState;  // "0" for a deleted group, "1" otherwise
        int position = 0;   // row position from 0: the group order
    };
    enum class HeaderOutcome { NoReply, Refused, Saved };
    struct HeaderReply
    {
        HeaderOutcome outcome = HeaderOutcome::NoReply;
        QString newNumber; // the server's number for a new group
    };
    // What a refused header does to the headers after it.
    enum class OnRefusal { Stop, Continue };
    // Sends the header of each changed group (each group when the groups were
    // moved), in row order. No reply: the next group follows; a refusal stops
    // the headers, or with Continue the next group follows. A saved header is
    // state "0"; a new one takes its number; a deleted one leaves the list; a
    // refused one keeps its state. Returns the numbers of the refused groups.
    QStringList saveHeaders(const std::function<HeaderReply(const HeaderSend &)> &send,
                            OnRefusal onRefusal = OnRefusal::Stop);

    struct MemberRow
    {
        QString firstMark; // "0" for the line at position 0, "1" after
        QString memberNo;  // empty for the "ONLY_DELETE" marker
        int position = 0;
    };
    struct MemberSend
    {
        QString number, name, kind;
        QList<MemberRow> rows;
    };
    // Sends the member list of each group with staged member changes (deleted
    // groups are left out). A group whose header is not saved is not sent:
    // notSaved is told instead and it keeps its changes. A true from send
    // makes the list the group's loaded one; false keeps the changes.
    // Groups whose number is in skip (refused headers) are treated as not saved.
    void saveMembers(const std::function<bool(const MemberSend &)> &send,
                     const std::function<void(const StagedGroup &)> &notSaved,
                     const QStringList &skip = QStringList());

    // The rows one group's list sends: a member's number is the third part of
    // its key split at "," (the whole key when it has none); a number already
    // sent and an empty one are skipped, their position still counts; an
    // empty list sends the single marker "ONLY_DELETE".
    static QList<MemberRow> memberRows(const QStringList &members);
    static QString memberNo(const QString &key);

private:
    StagedGroup *at(const QString &number);

    QList<StagedGroup> m_groups;
    int m_nextNew = 1;
    bool m_orderChanged = false;
};
