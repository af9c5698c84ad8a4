/*
 * Checks the helpers that parse, add, multiply and format whole amounts, four-decimal amounts and
 * distances, along with the status text tables. Cases sit in tables of rows, each holding an
 * input, whether it is accepted and the expected result, and the test method reads one row at a
 * time. Four-decimal amounts travel as 64-bit integers scaled by 10,000, so 12.7 is 127000 and no
 * floating point enters the expected values. The tests that look at the daily log clear it first,
 * because they compare its whole content.
 */
#include <QTest>

#include "foundation/Money.h"
#include "foundation/ugnl.h"
#include "support/ChannelTestKit.h"
#include "support/OrderDistanceCases.h"
#include "support/TestMain.h"

// Qt Test pairs the slots by name: X_data() fills the table, then X() runs once per row. QFETCH
// looks a column up by its name and type, so renaming or retyping a column means changing both
// slots. Slots without a _data partner run once.
class TestMoney : public QObject
{
    Q_OBJECT
private slots:
    void wholeWon_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "15000" << true << qint64(15000);
        QTest::newRow("blanks") << " 15000 " << true << qint64(15000);
        QTest::newRow("negative") << "-500" << true << qint64(-500);
        QTest::newRow("beyond 32 bits") << "3000000000" << true << qint64(3000000000LL);
        QTest::newRow("64-bit max") << "9223372036854775807" << true << qint64(9223372036854775807LL);
        QTest::newRow("64-bit min") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
        // One more than the row for the maximum, so the limit is held from both sides: the largest
        // value must parse and the next one must be refused, not wrapped to a negative amount.
        QTest::newRow("past max") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("fraction") << "12.5" << false << qint64(0);
        QTest::newRow("letter") << "12a" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        // Grouping commas are refused here; func_TryMoneyDisplay is the reader that takes them, as
        // displayRoundTrip() shows.
        QTest::newRow("grouped") << "1,000" << false << qint64(0);
    }
    void wholeWon()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        qint64 v = 0;
        QCOMPARE(func_TryMoney(text, v), ok);
        if (ok) {
            // The two readers are compared for accepted texts alone, since they differ on a
            // fraction: func_TryMoney refuses "12.5", while func_MoneyOr0 drops the decimals, as
            // asNumber() checks with "12.7".
            QCOMPARE(v, value);
            QCOMPARE(func_MoneyOr0(text), value);
        }
        // A text that is not a whole number, a fraction included, gives the default.
        QCOMPARE(func_WholeOr(text, -1), ok ? value : qint64(-1));
    }

    // Rounding at an addition: a half goes to the even neighbour, both signs.
    void halfEvenAdd_data()
    {
        // The sum is in whole units and the addend is scaled by 10,000: 25000 stands for 2.5. With
        // a sum of 0 the result shows the rounding by itself, and 2.5 and 3.5 going to 2 and 4
        // tell half-even from rounding halves up.
        QTest::addColumn<qint64>("sum");
        QTest::addColumn<qint64>("addCurr4");
        QTest::addColumn<qint64>("result");
        QTest::newRow("2.5 gives 2") << qint64(0) << qint64(25000) << qint64(2);
        QTest::newRow("3.5 gives 4") << qint64(0) << qint64(35000) << qint64(4);
        QTest::newRow("2.5001 gives 3") << qint64(0) << qint64(25001) << qint64(3);
        QTest::newRow("-2.5 gives -2") << qint64(0) << qint64(-25000) << qint64(-2);
        QTest::newRow("-3.5 gives -4") << qint64(0) << qint64(-35000) << qint64(-4);
        // 10 - 0.4 is 9.6, which rounds to 10; cutting the fraction off the total would give 9.
        QTest::newRow("-0.4 gives 0") << qint64(10) << qint64(-4000) << qint64(10);
        // 12345670000 is 1234567 in whole units, so nothing is rounded. Both the sum and the
        // addend are beyond 32 bits, and a narrower step in between would lose digits.
        QTest::newRow("beyond 2^31 exact") << qint64(3000000000LL) << qint64(12345670000LL) << qint64(3001234567LL);
    }
    void halfEvenAdd()
    {
        QFETCH(qint64, sum);
        QFETCH(qint64, addCurr4);
        QFETCH(qint64, result);
        QCOMPARE(func_MoneyAddHalfEven(sum, addCurr4), result);
    }

    // Sums and products at the edges of the 64-bit range: a result that does
    // not fit is refused and the target keeps what it held.
    void checkedSumsAndProducts_data()
    {
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        constexpr qint64 kMin = std::numeric_limits<qint64>::min();
        QTest::addColumn<bool>("multiply");
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("result");
        QTest::newRow("add") << false << qint64(12000) << qint64(1000) << true << qint64(13000);
        QTest::newRow("add up to the max") << false << kMax - 1 << qint64(1) << true << kMax;
        QTest::newRow("add past the max") << false << qint64(9000000000000000000LL) << qint64(9000000000000000000LL)
                                          << false << qint64(0);
        QTest::newRow("add past the min") << false << kMin << qint64(-1) << false << qint64(0);
        QTest::newRow("add a negative") << false << qint64(-500) << qint64(200) << true << qint64(-300);
        QTest::newRow("multiply") << true << qint64(13000) << qint64(2) << true << qint64(26000);
        QTest::newRow("price 9e18 twice") << true << qint64(9000000000000000000LL) << qint64(2) << false << qint64(0);
        // 3037000500 squared is 9223372037000250000, just above the maximum of
        // 9223372036854775807. The next row, with factors one lower, still fits, so the pair pins
        // the overflow check to the exact limit.
        QTest::newRow("past 2^63 from two large") << true << qint64(3037000500LL) << qint64(3037000500LL) << false
                                                  << qint64(0);
        QTest::newRow("just below 2^63") << true << qint64(3037000499LL) << qint64(3037000499LL) << true
                                         << qint64(9223372030926249001LL);
        // The negated minimum is 2^63, one more than the maximum. It is the one product with -1
        // that overflows.
        QTest::newRow("min times -1") << true << kMin << qint64(-1) << false << qint64(0);
        QTest::newRow("negative count") << true << qint64(-1500) << qint64(3) << true << qint64(-4500);
    }
    void checkedSumsAndProducts()
    {
        QFETCH(bool, multiply);
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(bool, ok);
        QFETCH(qint64, result);
        // 77 is a marker that no row expects as a result. If it is still there after a refused
        // call, the helper has not written to its target.
        qint64 r = 77;
        QCOMPARE(multiply ? func_TryMoneyMul(a, b, r) : func_TryMoneyAdd(a, b, r), ok);
        QCOMPARE(r, ok ? result : qint64(77));
    }

    // A difference of login amounts: 0 when it would pass the 64-bit range.
    void differenceOr0()
    {
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        constexpr qint64 kMin = std::numeric_limits<qint64>::min();
        QCOMPARE(func_MoneySubOr0(50000, 20000), qint64(30000));
        // -1 - max is exactly the minimum, so it still fits and must not be taken for an overflow.
        // The three calls below each miss the range by one: min - 1 falls below it, while 0 - min
        // and max + 1 both come to 2^63.
        QCOMPARE(func_MoneySubOr0(-1, kMax), kMin);
        QCOMPARE(func_MoneySubOr0(kMin, 1), qint64(0));
        QCOMPARE(func_MoneySubOr0(0, kMin), qint64(0));
        QCOMPARE(func_MoneySubOr0(kMax, -1), qint64(0));
    }

    // What a screen shows reads back to the same amount; wrong groups do not.
    void displayRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::newRow("12,500") << "12,500" << true << qint64(12500);
        QTest::newRow("negative") << "-1,234,567" << true << qint64(-1234567);
        QTest::newRow("plain") << "500" << true << qint64(500);
        QTest::newRow("beyond 2^31") << "3,000,000,001" << true << qint64(3000000001LL);
        // After the first comma each group needs exactly three digits, and the head before it one
        // to three. "12,50" breaks the first rule, "1234,500" and ",500" the second.
        QTest::newRow("short group") << "12,50" << false << qint64(0);
        QTest::newRow("long head") << "1234,500" << false << qint64(0);
        QTest::newRow("leading comma") << ",500" << false << qint64(0);
    }
    void displayRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        qint64 v = 0;
        QCOMPARE(func_TryMoneyDisplay(text, v), ok);
        if (ok) {
            QCOMPARE(v, value);
            // Formatting has to give back the very same text, so an accepted row must be written
            // as the format would write it, with its commas and without blanks.
            QCOMPARE(func_FormatMoney(v, QStringLiteral("#,##0")), text);
        }
    }

    void fourDecimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("scaled");
        QTest::newRow("whole") << "12" << true << qint64(120000);
        QTest::newRow("fraction") << "12.7" << true << qint64(127000);
        QTest::newRow("four decimals") << "-0.0001" << true << qint64(-1);
        // Zeros after the fourth decimal change nothing and are accepted, while "1.00001" would
        // lose a digit and is refused. func_TryCurr4Rounded, tested further down, rounds such a
        // text instead.
        QTest::newRow("trailing zeros past four") << "1.500000" << true << qint64(15000);
        QTest::newRow("five decimals") << "1.00001" << false << qint64(0);
        // Scaled by 10,000 this is exactly the 64-bit maximum; the next row is one ten-thousandth
        // more and no longer fits.
        QTest::newRow("largest") << "922337203685477.5807" << true << qint64(9223372036854775807LL);
        QTest::newRow("past the range") << "922337203685477.5808" << false << qint64(0);
        QTest::newRow("twenty digits") << "12345678901234567890" << false << qint64(0);
        QTest::newRow("letter") << "12a" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("point only") << "." << false << qint64(0);
    }
    void fourDecimals()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, scaled);
        qint64 v = 0;
        QCOMPARE(func_TryCurr4(text, v), ok);
        if (ok)
            QCOMPARE(v, scaled);
    }

    void asNumber()
    {
        // A decimal text loses its fraction; anything else is 0.
        QCOMPARE(func_MoneyOr0(QStringLiteral("12.7")), qint64(12));
        // The fraction is cut towards zero: -12.7 becomes -12, where rounding down would give -13.
        QCOMPARE(func_MoneyOr0(QStringLiteral("-12.7")), qint64(-12));
        QCOMPARE(func_MoneyOr0(QStringLiteral("abc")), qint64(0));
        QCOMPARE(func_MoneyOr0(QString()), qint64(0));
        QCOMPARE(func_Curr4Whole(127000), qint64(12));
    }

    // A decimal field of a server's row: its value within the field's range,
    // else the field's empty value; a text that is not blank and not such a
    // number is logged once.
    void serverDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("logged");
        // The range passed in is -90 to 90 with both ends included, and -1 is the field's empty
        // value. As -1 is also a valid number in that range, the value alone does not show a
        // rejected text; the logged column does.
        QTest::newRow("number") << "37.5" << 37.5 << false;
        QTest::newRow("blanks around") << " -12.25 " << -12.25 << false;
        QTest::newRow("limit") << "90" << 90.0 << false;
        QTest::newRow("exponent within range") << "1e1" << 10.0 << false;
        QTest::newRow("blank") << "  " << -1.0 << false;
        QTest::newRow("beyond the limit") << "90.5" << -1.0 << true;
        QTest::newRow("below the limit") << "-91" << -1.0 << true;
        QTest::newRow("1e30") << "1e30" << -1.0 << true;
        // NaN compares false with every number, so a check that asks whether a value is below the
        // minimum or above the maximum lets it pass. It has to be refused on its own account.
        QTest::newRow("nan") << "nan" << -1.0 << true;
        QTest::newRow("inf") << "inf" << -1.0 << true;
        QTest::newRow("-inf") << "-inf" << -1.0 << true;
        QTest::newRow("text") << "abc" << -1.0 << true;
        QTest::newRow("comma") << "37,5" << -1.0 << true;
    }
    void serverDecimal()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, logged);
        // The log is compared as a whole list below, so lines left by an earlier row would make
        // this one fail.
        channel_testing::clearDailyLog();
        QCOMPARE(func_ServerDecimal(text, -90, 90, -1, QStringLiteral("R1 LAT_Y")), value);
        const QStringList expected{QStringLiteral("R1 LAT_Y LEFT OUT [") + text + "]"};
        QCOMPARE(channel_testing::dailyLogLines(), logged ? expected : QStringList());
        // A text that is the user's, not a server's, is never logged.
        QCOMPARE(func_ServerDecimal(text, -90, 90, -1, QString()), value);
        // The same expectation as before the second call: with an empty field name nothing may be
        // added, so a rejected text still has the one line from the first call.
        QCOMPARE(channel_testing::dailyLogLines(), logged ? expected : QStringList());
    }

    void distanceText_data()
    {
        QTest::addColumn<qint64>("metres");
        QTest::addColumn<QString>("text");
        QTest::newRow("1234") << qint64(1234) << "1.234Km";
        QTest::newRow("0") << qint64(0) << "0Km";
        // Metres are divided by 1000 and trailing zeros dropped: 1500 gives 1.5, not 1.500.
        QTest::newRow("1500") << qint64(1500) << "1.5Km";
        QTest::newRow("a metre short of 100,000 km") << qint64(99999999) << "99999.999Km";
        QTest::newRow("100,000 km, no exponent") << qint64(100000000) << "100000Km";
    }
    void distanceText()
    {
        QFETCH(qint64, metres);
        QTEST(func_DistanceKmText(metres), "text");
    }

    // An order's distance in whole metres, as the board, the new-order popup
    // and the modify window all read it (their own tests take the same table).
    void orderDistance_data() { testing_support::orderDistanceRows(); }
    void orderDistance()
    {
        // The rows come from a shared table, which has to supply the columns text, metres and
        // logged with these types.
        QFETCH(QString, text);
        QFETCH(qint64, metres);
        QFETCH(bool, logged);
        channel_testing::clearDailyLog();
        QCOMPARE(func_OrderDistanceMetres(text, [] { return QStringLiteral("R1 DISTANCE"); }), metres);
        const QStringList expected{QStringLiteral("R1 DISTANCE LEFT OUT [") + text + "]"};
        QCOMPARE(channel_testing::dailyLogLines(), logged ? expected : QStringList());
    }

    void formats_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow(",0") << qint64(1234567) << ",0" << "1,234,567";
        // The part after the semicolon is the pattern for negative amounts and carries its own
        // minus sign, which must not show up twice.
        QTest::newRow(",0;-,0 negative") << qint64(-1234) << ",0;-,0" << "-1,234";
        QTest::newRow("#,##0") << qint64(3000000000LL) << "#,##0" << "3,000,000,000";
        QTest::newRow("#,#0") << qint64(999) << "#,#0" << "999";
        QTest::newRow(",0.;-,0.") << qint64(-1000) << ",0.;-,0." << "-1,000";
        QTest::newRow("zero") << qint64(0) << ",0;-,0" << "0";
        QTest::newRow("plain") << qint64(-1234567) << "0" << "-1234567";
        // The magnitude of the minimum does not fit in a qint64, so turning the amount positive
        // before grouping its digits would overflow.
        QTest::newRow("64-bit min") << std::numeric_limits<qint64>::min() << ",0"
                                    << "-9,223,372,036,854,775,808";
    }
    void formats()
    {
        QFETCH(qint64, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(func_FormatMoney(value, format), shown);
    }

    void roundedDecimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("scaled");
        QTest::newRow("four decimals as they are") << "4.4999" << true << qint64(44999);
        // The carry runs through all the nines: 4.49996 becomes 4.5000, scaled 45000.
        QTest::newRow("fifth decimal 6 rounds up") << "4.49996" << true << qint64(45000);
        QTest::newRow("fifth decimal 4 rounds down") << "4.49994" << true << qint64(44999);
        // -0.00005 is half of the smallest step and goes to -0.0001. Half-even rounding, as used
        // by func_MoneyAddHalfEven, would give 0.
        QTest::newRow("negative rounds away from zero") << "-0.00005" << true << qint64(-1);
        // The letter stands after the fifth decimal, beyond the digits that are kept, and the text
        // must still be refused.
        QTest::newRow("letter in the fraction") << "1.00001x" << false << qint64(0);
        QTest::newRow("not a number") << "abc" << false << qint64(0);
    }
    void roundedDecimals()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, scaled);
        qint64 v = 0;
        QCOMPARE(func_TryCurr4Rounded(text, v), ok);
        if (ok)
            QCOMPARE(v, scaled);
        QCOMPARE(func_Curr4RoundedOr0(text), ok ? scaled : qint64(0));
    }

    void decimalFormats_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        // 12500 is 1.25. Rounding to the even neighbour would show 1.2, so this row and its
        // negative twin fix the rule to away from zero.
        QTest::newRow("half rounds away from zero") << qint64(12500) << ",0.0Km" << "1.3Km";
        QTest::newRow("below half") << qint64(12400) << ",0.0Km" << "1.2Km";
        QTest::newRow("negative half") << qint64(-12500) << ",0.0Km" << "-1.3Km";
        QTest::newRow("three decimals") << qint64(12340) << ",0.000Km" << "1.234Km";
        QTest::newRow("grouped with decimals") << qint64(12345678900LL) << ",0.0" << "1,234,567.9";
        QTest::newRow("one decimal") << qint64(44500) << "0.0" << "4.5";
        // The same 4.45 as in the row above, which shows 4.5. Without decimals it has to be
        // rounded from the stored value, giving 4; rounding the already rounded 4.5 would give 5.
        QTest::newRow("no decimals rounds") << qint64(44500) << "0." << "4";
        QTest::newRow("whole amount half") << qint64(967741900) << ",0;-,0" << "96,774";
        QTest::newRow("negative amount") << qint64(-15000000) << ",0;-,0" << "-1,500";
        QTest::newRow("zero") << qint64(0) << ",0.0Km" << "0.0Km";
    }
    void decimalFormats()
    {
        QFETCH(qint64, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(func_FormatCurr4(value, format), shown);
    }

    void statusTables_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<QString>("sale");
        QTest::newRow("0") << "0" << "삭제" << "사용안함";
        QTest::newRow("1") << "1" << "정상" << "정상";
        QTest::newRow("2") << "2" << "정지" << "정지";
        QTest::newRow("3") << "3" << "캐쉬부족" << "당일전체건수별";
        // A text that is no number falls back to entry 1, but a number outside the table, such as
        // 4 or -1, gives an empty text.
        QTest::newRow("not a number counts as 1") << "x" << "정상" << "정상";
        QTest::newRow("empty counts as 1") << "" << "정상" << "정상";
        QTest::newRow("past the table") << "4" << "" << "";
        QTest::newRow("negative") << "-1" << "" << "";
    }
    void statusTables()
    {
        QFETCH(QString, code);
        QFETCH(QString, goods);
        QFETCH(QString, sale);
        QCOMPARE(func_TableText(gGoodsStatusName, code), goods);
        QCOMPARE(func_TableText(gSaleStatusName, code), sale);
    }

    void groupAndRiderTables()
    {
        QCOMPARE(gGoodsGrpTypeName.at(0), QStringLiteral("매장판매상품"));
        // An unused number keeps an empty entry, so the entries after it stay at the index that
        // equals their code. Removing the blank would shift all the later texts.
        QVERIFY(gGoodsGrpTypeName.at(1).isEmpty());
        QCOMPARE(gGoodsGrpTypeName.at(5), QStringLiteral("삭제"));
        QCOMPARE(gWkGrpType.at(1), QStringLiteral("당일전체건수별"));
        QVERIFY(gWkGrpType.at(2).isEmpty());
        QCOMPARE(gWkGrpType.at(3), QStringLiteral("대행료구간별"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so moc's output for it is included at the
// end, where the class is already complete.
QORVORT_TEST(TestMoney)
#include "tst_money.moc"
