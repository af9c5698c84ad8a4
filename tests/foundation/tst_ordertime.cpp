/*
 * Checks the order-time functions against a clock frozen at one instant, so the expected minute
 * counts are exact. The data functions build their input times from kNow, init() freezes Clock at
 * the same kNow, and the test bodies compare the resulting text with values worked out by hand.
 * The later tests ask when an order of another branch becomes visible: they fill gUserInfo and
 * gShareGroup, build an order with foreignOrder() and change a few of its fields. Those globals
 * are shared between tests, so they are cleared before each run.
 */
#include <QTest>

#include "foundation/Clock.h"
#include "foundation/uOrderTime.h"
#include "foundation/ugnl.h"
#include "support/TestMain.h"

namespace {

// 23:00 on the last day of a month: mode-2 arrival times before 05:00 fall on
// the first of the next month.
const QDateTime kNow(QDate(2024, 5, 31), QTime(23, 0, 0));

// Qt's own letters apply here, MM for the month and mm for minutes. formatDateTimeText(), tested
// below, follows another rule, so format strings can't be moved between the two.
QString at(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
// Counts back from kNow and not from Clock, because Qt Test calls a _data() function before init()
// has frozen the clock. minutesAgo(10) gives "2024-05-31 22:50:00".
QString minutesAgo(int m)
{
    return at(kNow.addSecs(-60 * m));
}
// For share times, which are counted in seconds. The largest use, 200 * 86400 = 17280000, still
// fits an int.
QString secondsAgo(int s)
{
    return at(kNow.addSecs(-s));
}

// Lets a user who manages type "to" see orders of type "from" after the given seconds.
// func_GetShareTime() takes the same two codes the other way round, the managed type first.
TSHARE_GROUP rule(const char *from, const char *to, int seconds)
{
    TSHARE_GROUP g;
    g.SHARE_TYPE = "S";
    g.DVRY_TYPE_CD = from;
    g.SH_DVRY_TYPE_CD = to;
    g.SHARE_TIME = seconds;
    return g;
}

// An order of another branch, in state 2001, of delivery type "D200".
TShareOrderArgs foreignOrder(const QString &stateTime, int noShare)
{
    // The codes match nothing that branchUser() sets: B900 and B901 against B100, S900002 against
    // S100000, D200 to D202 against D100 and D101. For that user the order can therefore become
    // visible only through a share rule, until a test changes a field.
    TShareOrderArgs a;
    a.ordStCode = QStringLiteral("S900001");
    a.brCode = QStringLiteral("B900");
    a.typeCd = QStringLiteral("1");
    a.dvryTypeCd = QStringLiteral("D200");
    a.stDvryTypeCd = QStringLiteral("D201");
    a.cthStCode = QStringLiteral("S900002");
    a.cthDvryTypeCd = QStringLiteral("D202");
    a.statusCd = QStringLiteral("2001");
    a.stateTime = stateTime;
    a.stDvryHdCode = QStringLiteral("H9");
    a.stDvryBrCode = QStringLiteral("B901");
    // Adds to the seconds of the share rule; -1 is a special value with rows of its own in
    // sharedOrderAfterShareTime_data().
    a.noShareSeconds = noShare;
    a.shareOn = true;
    return a;
}

// A branch user ("5") managing delivery type D100.
void branchUser()
{
    // checkShareOrder() overwrites this with other kinds of user and keeps the codes below.
    gUserInfo.USER_TYPE_CD = "5001";
    gUserInfo.BR = "B100";
    gUserInfo.MNG_DVRY_TYPE_CD = "D100";
    gUserInfo.BR_ST_CODE = "S100000";
    gUserInfo.ST_DVRY_TYPE_CD = "D101";
}

} // namespace

// Qt Test finds the tests by their place under private slots. A slot whose name ends in _data()
// fills the table for the slot of the same name without it, which then runs once per row, with
// init() before and cleanup() after each run.
class TestOrderTime : public QObject
{
    Q_OBJECT
private slots:
    // Without the clearing, the user and share rules set for one row would still be in force in
    // the next. The fixed time must equal the kNow that the data rows were counted from.
    void init()
    {
        proc_ClearGlobals();
        Clock::setFixed(kNow);
    }
    // Qt Test calls this after a failed row too, so a frozen clock doesn't outlive its test.
    void cleanup() { Clock::reset(); }

    // The sign gives the direction: minutes already past are positive, minutes still to go are
    // negative. Depending on the mode, the value column is an allowance in minutes (1), a time of
    // day (2) or a full date and time (3).
    void orderMinText_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("stateTime");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("endTime");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        const QString none;
        QTest::newRow("1002 mode 0, 10 min ago") << "1002" << minutesAgo(10) << none << none << 0 << "10분";
        // Elapsed minutes less the allowance: 5 - 15 = -10 here, and 20 - 15 = 5 in the next row.
        QTest::newRow("2001 mode 1, 5 min ago of 15") << "2001" << minutesAgo(5) << "15" << none << 1 << "-10분";
        QTest::newRow("2001 mode 1, 20 min ago of 15") << "2001" << minutesAgo(20) << "15" << none << 1 << "5분";
        // Without a state time nothing has elapsed, so the whole allowance is still to go.
        QTest::newRow("2001 mode 1, no time, 90") << "2001" << none << "90" << none << 1 << "-90분";
        QTest::newRow("2001 mode 1, no time, 7") << "2001" << none << "7" << none << 1 << "-7분";
        // 03:30 is before 05:00 and so belongs to 1 June: 60 minutes to midnight plus 210 after it
        // make 270 to go. Taken as 31 May it would give a positive 1170.
        QTest::newRow("3001 mode 2, 0330 at 23:00") << "3001" << none << "0330" << none << 2 << "-270분";
        QTest::newRow("3001 mode 2, short 330") << "3001" << none << "330" << none << 2 << "-270분";
        QTest::newRow("3001 mode 2, 2230 passed") << "3001" << none << "2230" << none << 2 << "30분";
        // 992330 is read as 23:30, half an hour after kNow.
        QTest::newRow("3001 mode 2, long value keeps last four") << "3001" << none << "992330" << none << 2 << "-30분";
        // Hour 25 and minute 75 make no time, which gives an empty text and not a number.
        QTest::newRow("3001 mode 2, no such time of day") << "3001" << none << "2575" << none << 2 << "";
        QTest::newRow("3001 mode 2, empty value") << "3001" << none << "" << none << 2 << "";
        QTest::newRow("1001 mode 2: arrival only for 3001") << "1001" << none << "0330" << none << 2 << "";
        QTest::newRow("3001 mode 3, 125 min ago") << "3001" << none << minutesAgo(125) << none << 3 << "125분";
        QTest::newRow("3001 mode 3, ahead") << "3001" << none << at(kNow.addSecs(600)) << none << 3 << "-10분";
        // 150 hours are more than six days, and mode 3 keeps them all as minutes, unlike mode 0
        // further down.
        QTest::newRow("3001 mode 3, 150 hours ago") << "3001" << none << minutesAgo(9000) << none << 3 << "9000분";
        // The two times differ on purpose: 12 and not 90 shows that the state time is passed over
        // for this status.
        QTest::newRow("3003 mode 0 counts from Value") << "3003" << minutesAgo(90) << minutesAgo(12) << none << 0 << "12분";
        QTest::newRow("3003 mode 1") << "3003" << minutesAgo(90) << minutesAgo(12) << none << 1 << "";
        // From 50 minutes ago to 10 minutes ago is 40 minutes; the current time plays no part once
        // the order has ended.
        QTest::newRow("4001 mode 0, state to end") << "4001" << minutesAgo(50) << none << minutesAgo(10) << 0 << "40분";
        QTest::newRow("4002 any mode") << "4002" << minutesAgo(50) << "15" << none << 0 << "";
        QTest::newRow("status not a number counts as 1001") << "" << minutesAgo(3) << none << none << 0 << "3분";
        // 26 hours are 1560 minutes; less one day of 1440 that leaves 120.
        QTest::newRow("mode 0 drops whole days") << "1001" << minutesAgo(26 * 60) << none << none << 0 << "120분";
        QTest::newRow("unreadable time counts as now") << "1001" << "yesterday" << none << none << 0 << "0분";
    }
    void orderMinText()
    {
        QFETCH(QString, status);
        QFETCH(QString, stateTime);
        QFETCH(QString, value);
        QFETCH(QString, endTime);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        // Many rows expect an empty text. Starting from a filled string proves that the function
        // clears its output instead of leaving it untouched.
        QString result = QStringLiteral("stale");
        func_OrderMinText(status, stateTime, value, endTime, mode, result);
        QCOMPARE(result, expected);
    }

    // Up to 99 the number is padded to two digits. From 100 on it stays at 99 with a mark behind
    // it, "+" for flag 1 and "_" for flag 0.
    void elapsedMinText_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("expected");
        QTest::newRow("120 min, plus") << minutesAgo(120) << 1 << "99+";
        QTest::newRow("120 min, no plus") << minutesAgo(120) << 0 << "99_";
        QTest::newRow("100 min") << minutesAgo(100) << 1 << "99+";
        QTest::newRow("99 min") << minutesAgo(99) << 0 << "99";
        QTest::newRow("5 min") << minutesAgo(5) << 1 << "05";
        // Seven minutes ahead reads the same as seven minutes ago, as the sign is dropped here,
        // unlike in func_OrderMinText().
        QTest::newRow("ahead counts positive") << at(kNow.addSecs(7 * 60)) << 1 << "07";
        QTest::newRow("unreadable is now") << "x" << 1 << "00";
    }
    void elapsedMinText()
    {
        QFETCH(QString, time);
        QFETCH(int, flag);
        QFETCH(QString, expected);
        QString result;
        func_ElapsedMinText(time, flag, result);
        QCOMPARE(result, expected);
    }

    // The ok column says whether the text could be read, not whether there is something to show:
    // mode 2 and an empty text both succeed with an empty result.
    void timeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expected");
        const QString t = QStringLiteral("2024-03-07 09:05:04");
        QTest::newRow("mode 0") << t << 0 << true << "09:05";
        QTest::newRow("mode 1") << t << 1 << true << "03-07 09:05";
        QTest::newRow("mode 2") << t << 2 << true << "";
        QTest::newRow("mode 3") << t << 3 << true << "03-07\n09:05";
        QTest::newRow("mode 4") << t << 4 << true << "09:05:04";
        QTest::newRow("with milliseconds") << "2024-03-07 21:05:04.123" << 4 << true << "21:05:04";
        QTest::newRow("date only") << "2024-03-07" << 0 << true << "00:00";
        QTest::newRow("empty") << "" << 1 << true << "";
        QTest::newRow("not a date-time") << "20240307090504" << 0 << false << "";
        QTest::newRow("no such day") << "2024-02-30 10:00:00" << 0 << false << "";
    }
    void timeText()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(bool, ok);
        QFETCH(QString, expected);
        QString result = QStringLiteral("stale");
        QCOMPARE(func_TimeText(text, mode, result), ok);
        QCOMPARE(result, expected);
    }

    // Every mode against the general reading and format walk, on ordinary
    // and odd texts: the cell texts are written straight from the numbers.
    void timeTextAsFormatted_data()
    {
        QTest::addColumn<QString>("text");
        // The rows carry no expected result, because readFmtDateTime() decides in the test body
        // which of them are readable. A new odd spelling can be added here as a single string.
        for (const char *t : {"2024-03-07 09:05:04", "2024-12-31 23:59:59", "2024-01-01 00:00:00", "2024-02-29 12:30:00",
                              " 2024-03-07 09:05:04 ", "2024-3-7 9:5:4", "2024-03-07 09:05", "2024-03-07",
                              "2024-03-07 09:05:04.5", "2024-03-07 09:05:04.123", "24-03-07 09:05:04", "0001-01-01 00:00:00",
                              "2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-03-07 24:00:00", "2024-03-07 09:60:00",
                              "2024-03-07T09:05:04", "2024/03/07 09:05:04", "2024-03-07 09:05:0x", "20240307090504", "오늘",
                              " ", "", "2024-03-07  09:05:04", "2024-03-07 09:05:04.00000000"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void timeTextAsFormatted()
    {
        QFETCH(QString, text);
        QDateTime v;
        const bool readable = readFmtDateTime(text, v);
        // Indexed by mode. The empty entry stands for mode 2, which shows nothing, and mode 3
        // starts from the text of mode 1 and gets its line break below.
        const QString formats[] = {QStringLiteral("hh:nn"), QStringLiteral("mm-dd hh:nn"), QString(),
                                   QStringLiteral("mm-dd hh:nn"), QStringLiteral("hh:nn:ss")};
        // Runs one step past the valid modes on both sides; -1 and 5 must give an empty text
        // without changing the return value.
        for (int mode = -1; mode <= 5; ++mode) {
            QString expected;
            // The range check has to come before formats[mode], since the loop also passes -1 and
            // 5.
            if (readable && mode >= 0 && mode <= 4 && !formats[mode].isEmpty())
                expected = formatDateTimeText(v, formats[mode]);
            // In "03-07 09:05" the blank is at position 5, so left(5) and mid(6) leave it out and
            // the line break takes its place.
            if (mode == 3 && !expected.isEmpty())
                expected = expected.left(5) + QLatin1Char('\n') + expected.mid(6);
            QString result = QStringLiteral("stale");
            // An empty text counts as success with an empty result, whatever readFmtDateTime()
            // makes of it.
            QCOMPARE(func_TimeText(text, mode, result), readable || text.isEmpty());
            QCOMPARE(result, expected);
        }
    }

    // The business day starts at 05:00, which works out as the clock time less five hours.
    // 04:59:59 on the 31st becomes 23:59:59 on the 30th, while 05:00 becomes midnight of the 31st.
    void bizDate_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("04:59 on the 31st") << QDateTime(QDate(2024, 5, 31), QTime(4, 59, 59)) << "yyyymmdd" << "20240530";
        QTest::newRow("05:00 on the 31st") << QDateTime(QDate(2024, 5, 31), QTime(5, 0)) << "yyyymmdd" << "20240531";
        // Three in the morning less five hours is 22:00 of the day before, which takes the month
        // and the year back as well.
        QTest::newRow("first of the year") << QDateTime(QDate(2024, 1, 1), QTime(3, 0)) << "yyyy-mm-dd" << "2023-12-31";
        // The five hours come off the printed time too: 07:08:09 becomes 02:08:09.
        QTest::newRow("time: mm after hh is minutes")
            << QDateTime(QDate(2024, 5, 31), QTime(7, 8, 9)) << "yyyy-mm-dd hh:mm:ss" << "2024-05-31 02:08:09";
    }
    void bizDate()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // Replaces the time that init() has fixed; it has to happen before func_BizDateStr() reads
        // the clock.
        Clock::setFixed(now);
        QString result;
        func_BizDateStr(format, result);
        QCOMPARE(result, expected);
    }

    // Upper and lower case mean the same in these formats. mm is the month unless it follows hh,
    // nn is always minutes, a single letter drops the leading zero, and quoted text is copied
    // without its quotes.
    void formatLetters_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stamp") << "yyyymmddhhnnss" << "20240307090504";
        QTest::newRow("mm after hh") << "hh:mm" << "09:05";
        QTest::newRow("milliseconds, upper case") << "YYYY-MM-DD HH:NN:SS.ZZZ" << "2024-03-07 09:05:04.007";
        QTest::newRow("single letters") << "m/d h" << "3/7 9";
        QTest::newRow("quoted text") << "yy'년'" << "24년";
    }
    void formatLetters()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(formatDateTimeText(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4, 7)), format), expected);
    }

    // The first matching rule wins, so the 999 is never returned. The direction counts: D100 and
    // D200 swapped find nothing, and a pair without a rule gives 0.
    void shareTime()
    {
        gShareGroup = {rule("D200", "D100", 120), rule("D200", "D100", 999), rule("D300", "D100", 30)};
        QCOMPARE(func_GetShareTime(QStringLiteral("D100"), QStringLiteral("D200")), 120);
        QCOMPARE(func_GetShareTime(QStringLiteral("D100"), QStringLiteral("D300")), 30);
        QCOMPARE(func_GetShareTime(QStringLiteral("D200"), QStringLiteral("D100")), 0);
        QCOMPARE(func_GetShareTime(QStringLiteral("D100"), QStringLiteral("D400")), 0);
    }

    // A shared order of another branch shows only once its share time (and the
    // no-share time) has passed since it entered its state.
    void sharedOrderAfterShareTime_data()
    {
        QTest::addColumn<QString>("stateTime");
        QTest::addColumn<int>("noShare");
        QTest::addColumn<bool>("shown");
        // The limit itself already counts as passed. With a no-share time of 60 it moves from 120
        // to 180 seconds, so 150 is too early and 180 is enough.
        QTest::newRow("100 s of 120") << secondsAgo(100) << 0 << false;
        QTest::newRow("exactly 120 s") << secondsAgo(120) << 0 << true;
        QTest::newRow("121 s") << secondsAgo(121) << 0 << true;
        QTest::newRow("150 s of 120 + 60") << secondsAgo(150) << 60 << false;
        QTest::newRow("180 s of 120 + 60") << secondsAgo(180) << 60 << true;
        // -1 isn't simply added, as 120 - 1 = 119 seconds would be long over after a day. It acts
        // as a very long wait that still ends, since the order shows after 200 days.
        QTest::newRow("no-share -1, a day later") << secondsAgo(86400) << -1 << false;
        QTest::newRow("no-share -1, 200 days later") << secondsAgo(200 * 86400) << -1 << true;
    }
    void sharedOrderAfterShareTime()
    {
        QFETCH(QString, stateTime);
        QFETCH(int, noShare);
        QFETCH(bool, shown);
        branchUser();
        // The rule for D999 stands first with no waiting time. If the lookup took it without
        // comparing types, the order would show after 100 seconds and the first row would fail.
        gShareGroup = {rule("D999", "D100", 0), rule("D200", "D100", 120)};
        // Starts as true so that the check at the end proves the function writes false after a
        // readable time.
        bool convertFailed = true;
        QCOMPARE(func_CheckShareOrder(foreignOrder(stateTime, noShare), &convertFailed), shown);
        QVERIFY(!convertFailed);
    }

    void checkShareOrder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("shown");
        // An order of a foreign branch whose share time has not come yet:
        // false unless the change makes it the user's own or a direct match.
        QTest::newRow("call agent sees all") << "1" << "" << true;
        QTest::newRow("store user sees none") << "3" << "" << false;
        QTest::newRow("rider sees none") << "W" << "" << false;
        QTest::newRow("branch user, foreign order, too early") << "5" << "" << false;
        QTest::newRow("own branch is the first branch") << "5" << "brCode" << true;
        // Belonging to the user's own branch is settled before the sharing switch is looked at, so
        // "off" doesn't hide the order.
        QTest::newRow("own branch is the second branch, sharing off") << "5" << "stDvryBrCode,off" << true;
        QTest::newRow("own branch is the head-office code: unused") << "5" << "stDvryHdCode" << false;
        QTest::newRow("sharing off") << "5" << "off" << false;
        QTest::newRow("branch store matches") << "5" << "cthStCode" << true;
        QTest::newRow("managed type is the order's type") << "5" << "dvryTypeCd" << true;
        QTest::newRow("managed type is the second type") << "5" << "stDvryTypeCd" << true;
        // The order is an hour old and its 120 seconds are long over, so the state alone hides it.
        // The next row has the same age in state 2002 and shows.
        QTest::newRow("state 3001 of a foreign order") << "5" << "3001,old" << false;
        QTest::newRow("state 2002, share time passed") << "5" << "2002,old" << true;
        QTest::newRow("head-office user with no branch") << "7" << "noOwnBranch" << true;
        QTest::newRow("head-office user, own codes from arguments") << "7" << "ownArgs,dvryTypeCd" << true;
        QTest::newRow("head-office user, store type match without managed type") << "7" << "ownStType" << true;
    }
    void checkShareOrder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        QFETCH(bool, shown);
        branchUser();
        gUserInfo.USER_TYPE_CD = kind + "001";
        gShareGroup = {rule("D200", "D100", 120)};
        // 30 seconds of the 120 have passed, so the share rule can't show the order unless "old"
        // moves its state time back.
        TShareOrderArgs a = foreignOrder(secondsAgo(30), 0);
        // Head-office users pass their own codes; these differ from gUserInfo.
        a.ownBrCode = QStringLiteral("B700");
        a.ownMngDvryType = QStringLiteral("D700");
        a.ownBrStCode = QStringLiteral("S700000");
        a.ownStDvryType = QStringLiteral("D701");
        // The code to match comes from the arguments for kind 7 and from gUserInfo for the others.
        // As the two sets differ, a function that read the wrong one would miss the match.
        const QString ownBr = kind == "7" ? a.ownBrCode : QStringLiteral("B100");
        const QString ownMng = kind == "7" ? a.ownMngDvryType : QStringLiteral("D100");
        const QStringList changes = change.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &c : changes) {
            if (c == "brCode") a.brCode = ownBr;
            else if (c == "stDvryBrCode") a.stDvryBrCode = ownBr;
            else if (c == "stDvryHdCode") a.stDvryHdCode = ownBr;
            else if (c == "off") a.shareOn = false;
            else if (c == "cthStCode") a.cthStCode = QStringLiteral("S100000");
            else if (c == "dvryTypeCd") a.dvryTypeCd = ownMng;
            else if (c == "stDvryTypeCd") a.stDvryTypeCd = ownMng;
            else if (c == "3001" || c == "2002") a.statusCd = c;
            else if (c == "old") a.stateTime = secondsAgo(3600);
            else if (c == "noOwnBranch") a.ownBrCode.clear();
            else if (c == "ownStType") { a.ownMngDvryType.clear(); a.cthDvryTypeCd = a.ownStDvryType; }
        }
        QCOMPARE(func_CheckShareOrder(a), shown);
    }

    void unreadableStateTimeIsReported()
    {
        branchUser();
        // With zero seconds no waiting time is left that could account for the hidden order below.
        gShareGroup = {rule("D200", "D100", 0)};
        bool convertFailed = false;
        QVERIFY(!func_CheckShareOrder(foreignOrder(QStringLiteral("20240531"), 0), &convertFailed));
        QVERIFY(convertFailed);
        // Not reached when an earlier step decides.
        TShareOrderArgs own = foreignOrder(QStringLiteral("bad"), 0);
        own.brCode = QStringLiteral("B100");
        // convertFailed is still true from the call before. The check after this one shows that
        // the flag is reset even though the own branch decides before the bad time is read.
        QVERIFY(func_CheckShareOrder(own, &convertFailed));
        QVERIFY(!convertFailed);
    }
};

// The .moc file has to be included after the class, because a class with Q_OBJECT that is defined
// in a .cpp file gets its meta-object code that way; without it the test doesn't link.
QORVORT_TEST(TestOrderTime)
#include "tst_ordertime.moc"
