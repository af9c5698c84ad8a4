/*
 * Checks how StagedGroups collects edits to groups and their members and then sends them in two
 * steps. Edits only change the staged state; saveHeaders then passes the group headers to a
 * callback, and saveMembers passes the member rows to another. The callbacks here play the
 * receiving side: they note what was sent and answer saved, refused or no reply. Headers go first
 * because a new group gets its real number from the header reply, and its members are sent under
 * that number. After each save the tests look at what is still staged, since a failed part must
 * remain for the next attempt.
 */
#include <QTest>

#include "foundation/StagedGroups.h"
#include "support/TestMain.h"

namespace {
using Reply = StagedGroups::HeaderReply;
using Outcome = StagedGroups::HeaderOutcome;

// One loaded group "A" (number 10) with members a1, a2 and one "B" (20) with b1.
StagedGroups twoLoaded()
{
    // The third argument lists member keys. The text after the last comma is the member number,
    // the part that is sent later.
    StagedGroups g;
    g.addLoaded("10", "A", {"서울,강남구,1", "서울,강남구,2"});
    g.addLoaded("20", "B", {"서울,서초구,3"});
    return g;
}

QStringList names(const StagedGroups &g)
{
    QStringList out;
    for (const StagedGroup &x : g.groups())
        out << x.name;
    return out;
}

// The codes are "0" for unchanged, "1" for new, "2" for modified and "3" for marked as deleted.
QStringList stateList(const StagedGroups &g)
{
    QStringList out;
    for (const StagedGroup &x : g.groups())
        out << x.state;
    return out;
}

// Member numbers one saveMembers sends per group number.
QMap<QString, QStringList> sentMembers(StagedGroups &g, QStringList *notSaved = nullptr,
                                       const QStringList &skip = QStringList())
{
    // The map sorts by group number, so it shows what was sent for each group but not the order of
    // sending.
    QMap<QString, QStringList> sent;
    g.saveMembers(
        [&](const StagedGroups::MemberSend &m) {
            QStringList nos;
            for (const auto &r : m.rows)
                nos << r.memberNo;
            sent[m.number] = nos;
            // Accepting every send has a side effect: the staged member changes of those groups
            // are settled, so a second call finds nothing left to send.
            return true;
        },
        [&](const StagedGroup &x) {
            if (notSaved)
                *notSaved << x.name;
        },
        skip);
    return sent;
}
} // namespace

class TestStagedGroups : public QObject
{
    Q_OBJECT
private slots:
    // Edit states: each step from a loaded group ("0") or from a new one ("1").
    void states_data()
    {
        QTest::addColumn<bool>("fromNew");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("state"); // "gone" when the row was removed
        QTest::newRow("add") << true << QStringList{} << "1";
        QTest::newRow("rename loaded") << false << QStringList{"rename"} << "2";
        QTest::newRow("rename twice") << false << QStringList{"rename", "rename2"} << "2";
        // A new group remains "1" after a rename, because it still has to be created and not
        // updated.
        QTest::newRow("rename new stays new") << true << QStringList{"rename"} << "1";
        QTest::newRow("same name changes nothing") << false << QStringList{"same"} << "0";
        QTest::newRow("delete loaded") << false << QStringList{"delete"} << "3";
        QTest::newRow("delete modified") << false << QStringList{"rename", "delete"} << "3";
        // A group that was never saved has nothing to delete elsewhere, so it leaves the list at
        // once. A loaded one has to stay as "3" until its deletion is sent.
        QTest::newRow("delete new removes it") << true << QStringList{"delete"} << "gone";
        // Undoing a deletion gives "2", not the earlier "0", so the group's header is sent with
        // the next save even if nothing else was edited.
        QTest::newRow("undo delete") << false << QStringList{"delete", "undo"} << "2";
        QTest::newRow("rename deleted keeps 3") << false << QStringList{"delete", "rename"} << "3";
        QTest::newRow("undo of a live group") << false << QStringList{"undo"} << "0";
    }
    void states()
    {
        QFETCH(bool, fromNew);
        QFETCH(QStringList, steps);
        QFETCH(QString, state);
        StagedGroups g = twoLoaded();
        // The add call returns the number that identifies the new group in later calls, since it
        // has none from a load.
        const QString n = fromNew ? g.add("C") : QStringLiteral("10");
        for (const QString &s : steps) {
            if (s == "rename")
                g.rename(n, "X");
            else if (s == "rename2")
                g.rename(n, "Y");
            else if (s == "same")
                QVERIFY(!g.rename(n, "A"));
            else if (s == "delete")
                QVERIFY(g.remove(n));
            else if (s == "undo")
                g.undoRemove(n);
        }
        const StagedGroup *x = g.find(n);
        QCOMPARE(x ? x->state : QStringLiteral("gone"), state);
        // A new group that was removed again leaves no trace, so "gone" counts as no change, just
        // like "0".
        QCOMPARE(g.hasChanges(), state != "0" && state != "gone");
        // The other group is never touched.
        QCOMPARE(g.find("20")->state, QStringLiteral("0"));
    }

    // New groups keep distinct numbers after one of them is removed, so a
    // change reaches the group meant and no other.
    void newGroupsStayDistinct()
    {
        StagedGroups g = twoLoaded();
        const QString c = g.add("C");
        QVERIFY(g.remove(c));
        const QString d = g.add("D");
        const QString e = g.add("E");
        // If numbers came from the list length or were reused after a removal, D could share one
        // with C or E, and the rename and removal below would hit the wrong group.
        QVERIFY(d != e && d != c && e != c);
        QVERIFY(g.rename(e, "E2"));
        QCOMPARE(names(g), (QStringList{"A", "B", "D", "E2"}));
        QVERIFY(g.remove(d));
        QCOMPARE(names(g), (QStringList{"A", "B", "E2"}));
        // A cleared list (a reload) never hands out an old number again.
        g.clear();
        QVERIFY(g.add("F") != e);
    }

    void moveGroupKeepsItsMembers()
    {
        StagedGroups g = twoLoaded();
        const QString c = g.add("C");
        g.addMember(c, "서울,강남구,7");
        g.removeMember("20", "서울,서초구,3");
        // C starts in the third row, so two moves bring it to the top. The third has nowhere to go
        // and returns false.
        QVERIFY(g.moveGroup(c, StagedGroups::Move::Up));
        QVERIFY(g.moveGroup(c, StagedGroups::Move::Up));
        QVERIFY(!g.moveGroup(c, StagedGroups::Move::Up));
        QCOMPARE(names(g), (QStringList{"C", "A", "B"}));
        // Members belong to the group and not to its row: the staged addition to C and the removal
        // from B have to travel with their groups.
        QCOMPARE(g.find(c)->members(), QStringList{"서울,강남구,7"});
        QCOMPARE(g.find("20")->members(), QStringList{});
        QCOMPARE(g.find("10")->members(), (QStringList{"서울,강남구,1", "서울,강남구,2"}));
        QVERIFY(g.groupOrderChanged());
        QVERIFY(g.moveGroup("B", StagedGroups::Move::First) == false); // by number, not name
        QVERIFY(g.moveGroup("20", StagedGroups::Move::First));
        QCOMPARE(names(g), (QStringList{"B", "C", "A"}));
    }

    // Adds and removes after the members were reordered reach what is sent.
    void editsAfterReorder_data()
    {
        // Steps are written in short form: "order" swaps the two loaded members, "+9" adds member
        // 9 and "-1" removes member 1.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("add after reorder") << QStringList{"order", "+9"} << QStringList{"2", "1", "9"};
        QTest::newRow("remove after reorder") << QStringList{"order", "-1"} << QStringList{"2"};
        QTest::newRow("remove then re-add") << QStringList{"order", "-1", "+1"} << QStringList{"2", "1"};
        // The reorder names only members 2 and 1, though 9 has been added by then. The one it
        // leaves out keeps its place at the end.
        QTest::newRow("add then reorder") << QStringList{"+9", "order"} << QStringList{"2", "1", "9"};
        // Removing the last member still sends one row, with an empty number, so the list holds
        // one empty string instead of being empty.
        QTest::newRow("remove all") << QStringList{"order", "-1", "-2"} << QStringList{""};
        QTest::newRow("no reorder") << QStringList{"-2", "+9"} << QStringList{"1", "9"};
    }
    void editsAfterReorder()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, sent);
        StagedGroups g = twoLoaded();
        for (const QString &s : steps) {
            if (s == "order")
                g.setMemberOrder("10", {"서울,강남구,2", "서울,강남구,1"});
            else if (s.startsWith('+'))
                QVERIFY(g.addMember("10", "서울,강남구," + s.mid(1)));
            else
                QVERIFY(g.removeMember("10", "서울,강남구," + s.mid(1)));
        }
        const auto all = sentMembers(g);
        // Group 20 has no member changes, so it must not be sent at all.
        QCOMPARE(all.keys(), QStringList{"10"});
        QCOMPARE(all.value("10"), sent);
        // Saved: nothing left to send.
        QVERIFY(!g.hasChanges());
        QVERIFY(sentMembers(g).isEmpty());
    }

    // A reorder of the shown members keeps the members the screen could not
    // show where they were.
    void reorderKeepsUnshownKeys()
    {
        StagedGroups g;
        g.addLoaded("10", "A", {"k1", "hidden", "k2", "k3"});
        g.setMemberOrder("10", {"k3", "k1", "k2"});
        // The hidden key holds on to index 1, and the keys in the new order fill the remaining
        // places 0, 2 and 3: k3, then k1 and k2.
        QCOMPARE(g.find("10")->members(), (QStringList{"k3", "hidden", "k1", "k2"}));
        // Keys that the reorder didn't mention still count as members, so adding one again is
        // refused as a duplicate.
        QVERIFY(!g.addMember("10", "hidden"));
        QVERIFY(g.removeMember("10", "hidden"));
        QCOMPARE(g.find("10")->members(), (QStringList{"k3", "k1", "k2"}));
    }

    void memberRows_data()
    {
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QStringList>("rows"); // mark:number:position
        // The first field is "0" for the row at position 0 and "1" for later positions.
        QTest::newRow("keys") << QStringList{"서울,강남구,5", "서울,강남구,7"}
                              << QStringList{"0:5:0", "1:7:1"};
        QTest::newRow("plain numbers") << QStringList{"5", "7"} << QStringList{"0:5:0", "1:7:1"};
        // An empty list gives one row without a number, so an emptied group still has something to
        // send.
        QTest::newRow("empty list") << QStringList{} << QStringList{"0::0"};
        // The two keys differ but both end in 5. The second is dropped and still uses up position
        // 1, so 8 goes out at position 2.
        QTest::newRow("same number twice, position still counts")
            << QStringList{"서울,강남구,5", "부산,중구,5", "서울,강남구,8"} << QStringList{"0:5:0", "1:8:2"};
        // The key without a number also uses up its position. The row for 8 is the only one left,
        // yet it has mark "1", because the mark follows the position and not the order of sending.
        QTest::newRow("empty number skipped") << QStringList{"서울,강남구,", "서울,강남구,8"}
                                              << QStringList{"1:8:1"};
        // A key repeated in full is removed before positions are counted, so 8 gets position 1,
        // unlike in the row with two different keys.
        QTest::newRow("repeated key once") << QStringList{"7", "7", "8"} << QStringList{"0:7:0", "1:8:1"};
    }
    void memberRows()
    {
        QFETCH(QStringList, members);
        QFETCH(QStringList, rows);
        QStringList got;
        for (const auto &r : StagedGroups::memberRows(members))
            got << r.firstMark + ":" + r.memberNo + ":" + QString::number(r.position);
        QCOMPARE(got, rows);
    }

    // Headers: changed groups only (all after a move), in row order; a new
    // group's number from the reply is used for its members; a refusal stops
    // the headers and later new groups keep their changes.
    void saveHeaders()
    {
        StagedGroups g = twoLoaded();
        g.rename("20", "B2");
        const QString c = g.add("C");
        g.addMember(c, "서울,강남구,9");
        QStringList sent;
        g.saveHeaders([&](const StagedGroups::HeaderSend &h) {
            sent << h.name + "|" + h.sentNumber + "|" + h.sentState + "|" + QString::number(h.position);
            // Only a new group goes out without a number, so only that header is answered with
            // one.
            return Reply{Outcome::Saved, h.sentNumber.isEmpty() ? "77" : QString()};
        });
        // The third field is "1" for live groups, whether renamed or new, and the last is the row
        // in the full list. A is unchanged and not sent, yet it still counts as row 0, so B2 has
        // position 1.
        QCOMPARE(sent, (QStringList{"B2|20|1|1", "C||1|2"}));
        QCOMPARE(stateList(g), (QStringList{"0", "0", "0"}));
        QCOMPARE(g.groups().at(2).number, QStringLiteral("77"));
        QCOMPARE(sentMembers(g), (QMap<QString, QStringList>{{"77", {"9"}}}));

        // Moved groups: every header goes, each with its new position.
        g.moveGroup("77", StagedGroups::Move::First);
        sent.clear();
        g.saveHeaders([&](const StagedGroups::HeaderSend &h) {
            sent << h.sentNumber + "@" + QString::number(h.position);
            return Reply{Outcome::Saved, {}};
        });
        QCOMPARE(sent, (QStringList{"77@0", "10@1", "20@2"}));
        QVERIFY(!g.hasChanges());
    }

    void refusedHeaderStops()
    {
        StagedGroups g = twoLoaded();
        g.rename("10", "A2");
        const QString c = g.add("C");
        const QString d = g.add("D");
        g.addMember(c, "서울,강남구,9");
        g.addMember(d, "서울,강남구,8");
        g.removeMember("20", "서울,서초구,3");
        QStringList sent;
        g.saveHeaders([&](const StagedGroups::HeaderSend &h) {
            sent << h.name;
            return Reply{h.name == "C" ? Outcome::Refused : Outcome::Saved, "99"};
        });
        // D was never offered: by default, the first refusal ends the header round.
        QCOMPARE(sent, (QStringList{"A2", "C"}));
        QStringList notSaved;
        const auto members = sentMembers(g, &notSaved);
        // Neither C nor D has a number from a saved header, so their members can't be sent. Both
        // are reported through the second callback instead.
        QCOMPARE(notSaved, (QStringList{"C", "D"}));
        // Group 20 needed no header, so the refusal doesn't hold it back. Its only member was
        // removed, which gives the single empty number.
        QCOMPARE(members, (QMap<QString, QStringList>{{"20", {""}}}));
        // The refused groups keep everything for the next save.
        QCOMPARE(g.find(c)->state, QStringLiteral("1"));
        QCOMPARE(g.find(d)->added, QStringList{"서울,강남구,8"});
        QVERIFY(g.hasChanges());
    }

    // Continuing past a refusal: the later groups are saved, the refused one
    // keeps its state and, once skipped, its members stay staged.
    void refusedHeaderContinues()
    {
        StagedGroups g = twoLoaded();
        g.rename("10", "A2");
        g.removeMember("10", "서울,강남구,1");
        g.rename("20", "B2");
        g.addMember("20", "서울,서초구,4");
        QStringList sent;
        // The result lists the refused groups by number, the same form that saveMembers takes as
        // its skip list below.
        const QStringList refused = g.saveHeaders(
            [&](const StagedGroups::HeaderSend &h) {
                sent << h.name;
                return Reply{h.name == "A2" ? Outcome::Refused : Outcome::Saved, {}};
            },
            StagedGroups::OnRefusal::Continue);
        QCOMPARE(sent, (QStringList{"A2", "B2"}));
        QCOMPARE(refused, QStringList{"10"});
        QCOMPARE(stateList(g), (QStringList{"2", "0"}));
        QStringList notSaved;
        const auto members = sentMembers(g, &notSaved, refused);
        // A member send carries the complete list, the loaded 3 as well as the added 4, not just
        // the difference.
        QCOMPARE(members, (QMap<QString, QStringList>{{"20", {"3", "4"}}}));
        QCOMPARE(notSaved, QStringList{"A2"});
        QCOMPARE(g.find("10")->removed, QStringList{"서울,강남구,1"});
    }

    // A header without reply leaves that group staged; the next one is sent.
    void unansweredHeaderGoesOn()
    {
        StagedGroups g = twoLoaded();
        g.rename("10", "A2");
        g.rename("20", "B2");
        QStringList sent;
        g.saveHeaders([&](const StagedGroups::HeaderSend &h) {
            sent << h.name;
            return Reply{h.name == "A2" ? Outcome::NoReply : Outcome::Saved, {}};
        });
        // This uses the same default mode that stops at a refusal, so a missing reply must be told
        // apart from one.
        QCOMPARE(sent, (QStringList{"A2", "B2"}));
        QCOMPARE(stateList(g), (QStringList{"2", "0"}));
    }

    // A deleted group sends its header with state "0" and never its members;
    // saved, it leaves the list.
    void deletedGroup()
    {
        StagedGroups g = twoLoaded();
        g.removeMember("10", "서울,강남구,1");
        g.remove("10");
        QStringList sent;
        g.saveHeaders([&](const StagedGroups::HeaderSend &h) {
            sent << h.sentNumber + "|" + h.sentState;
            return Reply{Outcome::Saved, {}};
        });
        QCOMPARE(sent, QStringList{"10|0"});
        // The member removal staged before the deletion is dropped together with the group, which
        // has left the list by now.
        QVERIFY(sentMembers(g).isEmpty());
        QCOMPARE(names(g), QStringList{"B"});
    }

    void refusedMembersKeepChanges()
    {
        StagedGroups g = twoLoaded();
        g.addMember("10", "서울,강남구,9");
        g.addMember("20", "서울,서초구,8");
        QStringList tried;
        g.saveMembers(
            [&](const StagedGroups::MemberSend &m) {
                tried << m.number;
                return m.number == "20";
            },
            [](const StagedGroup &) {});
        // A refused member send doesn't end the round, so group 20 is still tried after group 10
        // fails.
        QCOMPARE(tried, (QStringList{"10", "20"}));
        QCOMPARE(g.find("10")->added, QStringList{"서울,강남구,9"});
        QVERIFY(!g.find("20")->hasMemberChanges());
        // Once accepted, the sent list becomes the new baseline, and later edits are measured
        // against it.
        QCOMPARE(g.find("20")->orig, (QStringList{"서울,서초구,3", "서울,서초구,8"}));
    }
};

QORVORT_TEST(TestStagedGroups)
#include "tst_stagedgroups.moc"
