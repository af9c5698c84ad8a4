// Receipt composition: the goods line formats, card masking, headers and the
// bytes an ESC/POS printer receives for a sample order.
#include <QTest>

#include "ReceiptFixture.h"
#include "foundation/CodePage.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "print/PRINT_INFOU.h"
#include "print/ReceiptText.h"
#include "support/TestMain.h"
#include "widgets/ImageCombo.h"

using namespace receipt_testing;

namespace {

// "<ESC>" and "<GS>" stand for their bytes, "<n>" for the byte n; each line
// ends with CR LF.
QByteArray golden(const QStringList &lines)
{
    // The job is put together as text and encoded once at the end, so the golden lists read the
    // way the paper looks and are still compared byte for byte.
    QString text;
    // Taken by value because replace() edits in place and the golden lists are const.
    for (QString l : lines) {
        l.replace(QStringLiteral("<ESC>"), QChar(0x1B)).replace(QStringLiteral("<GS>"), QChar(0x1D));
        // The closing bracket is part of the pattern, so the pass for <1> leaves <17> alone, and
        // <17> becomes the single character 0x11. Numbers are written without leading zeros and
        // end at 31; <32> would stay as text.
        for (int b = 0; b < 32; ++b)
            l.replace(QStringLiteral("<%1>").arg(b), QChar(b));
        // The last entry gets its CR LF too, so lists added together, such as kCustomer48 +
        // kBody48, run on as one job with no gap or missing break.
        text += l + QStringLiteral("\r\n");
    }
    // Code page 949 gives a Hangul syllable two bytes and keeps control characters at one, so byte
    // counts match printed columns: 불고기피자 takes 10.
    return cp949::encode(text);
}

// goldenVariants_data edits this list by position: 3 is the order kind, 4 the memo, 5 the address.
// A new line must not shift these. ESC @ stands only in the customer lists, so a job without a
// customer copy starts without it.
const QStringList kCustomer48 = {
    "<ESC>@<ESC>a<1><GS>!<17>PelMo 고객용 (17)",
    "<ESC>a<0><GS>!<0>================================================",
    "주문시간: 12-12 18:05",
    "주문유형: 배달 (전화)",
    "주문메모: 문앞에 두세요",
    "<GS>!<1>배달주소: 서울시 중구 태평로 2<GS>!<0>",
};
const QStringList kStore48 = {
    "<ESC>a<1><GS>!<17>PelMo 배달용 (17)",
    "<ESC>a<0><GS>!<0>================================================",
    "주문시간: 12-12 18:05",
    "주문유형: 배달 (전화)",
    "완료횟수: 3 회",
    "주문메모: 문앞에 두세요",
    "<GS>!<1>고객번호: <GS>!<17>010-9876-5432",
    "<GS>!<0>------------------------------------------------",
    "<GS>!<1>배달주소: 서울시 중구 태평로 2<GS>!<0>",
};
// A goods line is 28 columns of name, 7 of price, 5 of quantity and 8 of amount, 48 together. The
// figures hang together: 26,000 + 2,000 + 15,000 make the 43,000 sold, and less the 1,000 discount
// they give the 42,000 of the card block.
const QStringList kBody48 = {
    "------------------------------------------------",
    "상품명                         단가 수량    금액",
    "<GS>!<0>------------------------------------------------<GS>!<0>",
    "불고기피자                   13,000    2  26,000",
    "+콜라                         2,000    1   2,000",
    "왕새우크림치즈골드피자라지세 15,000    1  15,000",
    "트",
    "------------------------------------------------<GS>!<16>",
    "판매금액: 43,000원",
    "할인금액: 1,000원",
    "봉 사 료: 0원",
    "받을금액: 0원",
    "<GS>!<0>------------------------------------------------",
    "<GS>!<16>결제방법: 선결제<GS>!<0>",
    "------------------------------------------------",
    "사업자명  : 펠모치킨",
    "대표자명  : 김대표",
    "사업자번호: 123-45-67890",
    "전화번호  : 02-111-1000",
    "사업자주소: 서울시 중구 세종대로 1",
    "------------------------------------------------",
    "[카 드 번 호] 1234-56**-****-****",
    "[할 부 개 월] 0",
    "[카 드 사 명] 신한카드",
    "[승 인 번 호] 30001234",
    "[결 재 금 액] 42,000",
    "------------------------------------------------",
    "원산지: 쌀:국내산",
    "------------------------------------------------",
    "<ESC>d<5><ESC>i<1>",
};
// Goods lines here are 40 columns of name and 8 of quantity, without prices, so the 15-syllable
// name that wraps on the body fits on one line. Position 7 is the memo and 11 to 13 are the goods;
// tests edit or remove them by these numbers.
const QStringList kKitchen48 = {
    "<ESC>a<1><GS>!<17>PelMo 주방용 (17)",
    "<ESC>a<0><GS>!<0>================================================",
    "완료횟수: 3 회",
    "주문내용: 신규",
    "주문시간: 12-12 18:05",
    "주문주소: 서울시 중구 태평로 2",
    "<ESC>a<0><GS>!<0>================================================",
    "주문메모: 문앞에 두세요",
    "------------------------------------------------<GS>!<1>",
    "상품명                                      수량",
    "<GS>!<0>------------------------------------------------<GS>!<1>",
    "불고기피자                                   2개",
    "+콜라                                        1개",
    "왕새우크림치즈골드피자라지세트               1개",
    "<GS>!<0>------------------------------------------------<ESC>d<5><ESC>i<1>",
};
const QStringList kTickets48 = {
    "<ESC>a<1><GS>!<17>PelMo 주방용 (17)",
    "<ESC>a<0><GS>!<0>",
    "================================================<GS>!<1>",
    "불고기피자                                     2",
    "+콜라                                          1",
    "<GS>!<0>================================================<ESC>d<5><ESC>i<1>",
    "<ESC>a<1><GS>!<17>PelMo 주방용 (17)",
    "<ESC>a<0><GS>!<0>",
    "================================================<GS>!<1>",
    "왕새우크림치즈골드피자라지세트                 1",
    "<GS>!<0>================================================<ESC>d<5><ESC>i<1>",
};

// The 42-column lists keep the line positions of the 48-column ones, so the same edit numbers work
// on both.
const QStringList kCustomer42 = {
    "<ESC>@<ESC>a<1><GS>!<17>PelMo 고객용 (17)",
    "<ESC>a<0><GS>!<0>==========================================",
    "주문시간: 12-12 18:05",
    "주문유형: 배달 (전화)",
    "주문메모: 문앞에 두세요",
    "<GS>!<1>배달주소: 서울시 중구 태평로 2<GS>!<0>",
};
const QStringList kStore42 = {
    "<ESC>a<1><GS>!<17>PelMo 배달용 (17)",
    "<ESC>a<0><GS>!<0>==========================================",
    "주문시간: 12-12 18:05",
    "주문유형: 배달 (전화)",
    "완료횟수: 3 회",
    "주문메모: 문앞에 두세요",
    "<GS>!<1>고객번호: <GS>!<17>010-9876-5432",
    "<GS>!<0>------------------------------------------",
    "<GS>!<1>배달주소: 서울시 중구 태평로 2<GS>!<0>",
};
// The name column shrinks to 22 while price, quantity and amount keep 7, 5 and 8. Names are cut
// after 10 syllables, 20 columns, which leaves two blanks before the price field; 자라지세트 goes to
// the next line.
const QStringList kBody42 = {
    "------------------------------------------",
    "상품명                   단가 수량    금액",
    "<GS>!<0>------------------------------------------<GS>!<0>",
    "불고기피자             13,000    2  26,000",
    "+콜라                   2,000    1   2,000",
    "왕새우크림치즈골드피   15,000    1  15,000",
    "자라지세트",
    "------------------------------------------<GS>!<16>",
    "판매금액: 43,000원",
    "할인금액: 1,000원",
    "봉 사 료: 0원",
    "받을금액: 0원",
    "<GS>!<0>------------------------------------------",
    "<GS>!<16>결제방법: 선결제<GS>!<0>",
    "------------------------------------------",
    "사업자명  : 펠모치킨",
    "대표자명  : 김대표",
    "사업자번호: 123-45-67890",
    "전화번호  : 02-111-1000",
    "사업자주소: 서울시 중구 세종대로 1",
    "------------------------------------------",
    "[카 드 번 호] 1234-56**-****-****",
    "[할 부 개 월] 0",
    "[카 드 사 명] 신한카드",
    "[승 인 번 호] 30001234",
    "[결 재 금 액] 42,000",
    "------------------------------------------",
    "원산지: 쌀:국내산",
    "------------------------------------------",
    "<ESC>d<5><ESC>i<1>",
};
// The column header of the kitchen copy is 42 wide, its lines 36 + 6.
const QStringList kKitchen42 = {
    "<ESC>a<1><GS>!<17>PelMo 주방용 (17)",
    "<ESC>a<0><GS>!<0>==========================================",
    "완료횟수: 3 회",
    "주문내용: 신규",
    "주문시간: 12-12 18:05",
    "주문주소: 서울시 중구 태평로 2",
    "<ESC>a<0><GS>!<0>==========================================",
    "주문메모: 문앞에 두세요",
    "------------------------------------------<GS>!<1>",
    "상품명                                수량",
    "<GS>!<0>------------------------------------------<GS>!<1>",
    "불고기피자                             2개",
    "+콜라                                  1개",
    "왕새우크림치즈골드피자라지세트         1개",
    "<GS>!<0>------------------------------------------<ESC>d<5><ESC>i<1>",
};
const QStringList kTickets42 = {
    "<GS>!<17><ESC>a<1>",
    "<ESC>a<1><GS>!<17>PelMo 주방용 (17)",
    "<ESC>a<0><GS>!<0>",
    "==========================================<GS>!<1>",
    "불고기피자                               2",
    "+콜라                                    1",
    "<GS>!<0>==========================================<ESC>d<5><ESC>i<1>",
    "<GS>!<17><ESC>a<1>",
    "<ESC>a<1><GS>!<17>PelMo 주방용 (17)",
    "<ESC>a<0><GS>!<0>",
    "==========================================<GS>!<1>",
    "왕새우크림치즈골드피자라지세트           1",
    "<GS>!<0>==========================================<ESC>d<5><ESC>i<1>",
};

// A golden list with line n changed (text given) or left out (null text).
QStringList edited(QStringList lines, int n, const QString &text = QString())
{
    // Null and empty differ: the default argument is null and removes the line, while an empty but
    // non-null text would keep it as a blank line. A removal shifts the later positions, so it
    // goes last when edits are nested.
    if (text.isNull())
        lines.removeAt(n);
    else
        lines[n] = text;
    return lines;
}

// Builds a main goods node as func_GoodsLine takes it, without reading an order, so that the line
// formats can be tested alone.
TPrintGoodsNode goods(const QString &name, qint64 price, qint64 qty)
{
    TPrintGoodsNode n;
    n.Values[0] = QStringLiteral("G");
    n.Values[1] = name;
    n.Values[2] = price;
    n.Values[3] = qty;
    // Derived here so that a table row cannot contradict itself: 12000 times 2 has to print as
    // 24,000.
    n.Values[4] = price * qty;
    return n;
}

} // namespace

// The slots share info and the global printer settings. A test sets its printers, reads an order
// into info, composes the bodies and then compares the bytes or the composed texts, in that order.
class TestReceiptText : public QObject
{
    Q_OBJECT

    TFRM_PRINT_INFO info;

    // Call it after the printers and print groups are set, since what is composed depends on them.
    // An iPrt of -1 stands for all printers, otherwise it is the index of one.
    void readSample(int iPrt = -1)
    {
        // When the order cannot be read the failure is recorded and the compose step below is
        // skipped.
        QVERIFY(func_ReadPrintInfo(parsedPages({samplePage()}), kOrderText, iPrt, info));
        proc_ComposeBodies(info, iPrt);
    }

private slots:
    // Gives the code 1001 the caption 전화, the text that the golden 주문유형 lines show in brackets.
    // Done once, as no test changes the combos.
    void initTestCase() { gCodeCombos().CCB_O3->addItem(QStringLiteral("1001"), QStringLiteral("전화")); }
    void cleanupTestCase() { proc_FreeCodeCombos(); }
    // Qt Test runs this before every test and every data row, so a printer, a print group or a
    // store type set by one row does not reach the next.
    void init()
    {
        gPrintSet = {};
        gGrpPrint.clear();
        gUserInfo.MULTI_TYPE = "";
    }

    // Each row pins one format's column widths or its wrapping point; the expected text spells out
    // the padding with QString(n, ' ') so that the widths can be added up.
    void goodsLines_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("qty");
        QTest::addColumn<QString>("line");
        const QString bulgogi = QStringLiteral("불고기피자");
        const QString h14 = QStringLiteral("가나다라마바사아자차카타파하");
        const QString h15 = h14 + QStringLiteral("거");
        const QString latin30 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
        // The format travels as an int, matching the int column, and is cast back in goodsLines.
        auto row = [](const char *tag, TGoodsFormat f, const QString &n, qint64 p, qint64 q, const QString &l) {
            QTest::newRow(tag) << int(f) << n << p << q << l;
        };
        // Ten columns of name and 18 blanks fill the 28 of the name field; the price is
        // right-aligned in 7, hence the blank before 12,000.
        row("body48", TGoodsFormat::Body48, bulgogi, 12000, 2, bulgogi + QString(18, ' ') + " 12,000    2  24,000");
        // The boundary: 14 syllables are exactly 28 columns, so there is no padding and no second
        // line.
        row("body48 14 syllables fill", TGoodsFormat::Body48, h14, 1000, 1, h14 + "  1,000    1   1,000");
        // One syllable past the boundary. The figures stay on the first line and the rest of the
        // name follows after a CR LF inside the same returned string.
        row("body48 15 syllables wrap", TGoodsFormat::Body48, h15, 1000, 1, h14 + "  1,000    1   1,000\r\n거");
        // The cut counts characters, not columns: 14 letters fill only half the field and get 14
        // blanks. The remaining 16 letters stay on one line and are not cut again.
        row("body48 30 letters", TGoodsFormat::Body48, latin30, 1000, 1,
            "ABCDEFGHIJKLMN" + QString(14, ' ') + "  1,000    1   1,000\r\nOPQRSTUVWXYZabcd");
        // A figure wider than its field is printed whole, never shortened. 10,000,000 takes 10
        // columns in the field of 7 and again in the field of 8, so the line grows to 53.
        row("body48 price overflows", TGoodsFormat::Body48, bulgogi, 10000000, 1,
            bulgogi + QString(18, ' ') + "10,000,000    110,000,000");
        // The leading blank of the name is dropped before padding: +치즈 is 5 columns, so 23 blanks
        // follow.
        row("body48 additional", TGoodsFormat::Body48, " +치즈", 500, 1, "+치즈" + QString(23, ' ') + "    500    1     500");
        // Cut after 10 syllables, 20 of the 22 columns, which leaves the two blanks; the other
        // five syllables wrap.
        row("body42 wraps at 10", TGoodsFormat::Body42, h15, 1000, 1,
            "가나다라마바사아자차" + QString(2, ' ') + "  1,000    1   1,000\r\n카타파하거");
        row("kitchen48", TGoodsFormat::Kitchen48, bulgogi, 12000, 3, bulgogi + QString(30, ' ') + "     3개");
        // 28 syllables: the first 20 fill the 40 columns of the name field exactly and the other 8
        // wrap.
        row("kitchen48 wraps at 20", TGoodsFormat::Kitchen48, h14 + h14, 1, 1,
            h14 + "가나다라마바" + "     1개\r\n사아자차카타파하");
        // 30 syllables: 17 take 34 of the 36 columns, then two blanks and a quantity field of 6;
        // 13 syllables wrap.
        row("kitchen42 wraps at 17", TGoodsFormat::Kitchen42, h15 + h15, 1, 1,
            h14 + "거가나" + QString(2, ' ') + "   1개\r\n다라마바사아자차카타파하거");
        // The Windows layout is narrower: 20 columns of name, 6 of price, 5 of quantity and 7 of
        // amount.
        row("body win", TGoodsFormat::BodyWin, bulgogi, 12000, 2, bulgogi + QString(10, ' ') + "12,000    2 24,000");
        row("body win wraps at 10", TGoodsFormat::BodyWin, h14, 1000, 1, "가나다라마바사아자차 1,000    1  1,000\r\n카타파하");
        row("kitchen win", TGoodsFormat::KitchenWin, bulgogi, 12000, 2, bulgogi + QString(10, ' ') + " 2개");
        // Tickets carry the bare number without 개, right-aligned in 8 columns after a name field
        // of 40, or 34 on the 42-column printer.
        row("ticket48", TGoodsFormat::Ticket48, bulgogi, 12000, 2, bulgogi + QString(30, ' ') + "       2");
        row("ticket42", TGoodsFormat::Ticket42, bulgogi, 12000, 2, bulgogi + QString(24, ' ') + "       2");
        // Ten letters fill half of the 20 columns, and the 20 left over stay together on the
        // second line. Unlike the other two ticket formats, this one prints 개.
        row("ticket win", TGoodsFormat::TicketWin, latin30, 1, 4, "ABCDEFGHIJ" + QString(10, ' ') + " 4개\r\nKLMNOPQRSTUVWXYZabcd");
    }
    void goodsLines()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        QFETCH(qint64, price);
        QFETCH(qint64, qty);
        QFETCH(QString, line);
        QCOMPARE(func_GoodsLine(goods(name, price, qty), TGoodsFormat(format)), line);
    }

    // At most the first six digits survive and the result has the same 4-4-4-4 shape for all these
    // inputs, with or without dashes. Missing digits become stars, and masking a masked number
    // changes nothing.
    void cardMask_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("masked");
        QTest::newRow("16 digits") << "1234-5678-9012-3456" << "1234-56**-****-****";
        QTest::newRow("4 digits") << "1234" << "1234-****-****-****";
        QTest::newRow("already masked") << "1234-56**-****-****" << "1234-56**-****-****";
        QTest::newRow("19 digits") << "1234567890123456789" << "1234-56**-****-****";
    }
    void cardMask()
    {
        QFETCH(QString, number);
        QFETCH(QString, masked);
        QCOMPARE(func_MaskCardNo(number), masked);
    }

    // One month counts as no instalments, so 1 prints as 0 just like 0 and 00; from the rows here
    // only 3 is passed through.
    void cardMonths_data()
    {
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("printed");
        QTest::newRow("00") << "00" << "0";
        QTest::newRow("0") << "0" << "0";
        QTest::newRow("1") << "1" << "0";
        QTest::newRow("3") << "3" << "3";
    }
    void cardMonths()
    {
        QFETCH(QString, months);
        QFETCH(QString, printed);
        QCOMPARE(func_CardMonths(months), printed);
    }

    // Year and seconds are left off a full time: 2026-12-12 08:05:09 becomes 12-12 08:05.
    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("time") << "2026-12-12 08:05:09" << "12-12 08:05";
        // A time the server sent broken is printed as it came, not dropped with the receipt.
        QTest::newRow("no time") << "12:30" << "12:30";
    }
    void times()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(func_ReceiptTime(text), shown);
    }

    // The number in order column 3 appears in the header and turns 신규 into 수정 only from 2 on; 0
    // and 1 both print as a new order.
    void headers_data()
    {
        QTest::addColumn<QString>("addNum");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("content");
        QTest::newRow("0") << "0" << "PelMo 주방용 (17)" << "주문내용: 신규";
        QTest::newRow("1") << "1" << "PelMo 주방용 (17)" << "주문내용: 신규";
        QTest::newRow("2") << "2" << "PelMo 주방용 (17-2)" << "주문내용: 수정";
    }
    void headers()
    {
        QFETCH(QString, addNum);
        QFETCH(QString, header);
        QFETCH(QString, content);
        // Only the kitchen copy is switched on, so that its header is the first line of the
        // result.
        setPrinter(0, "0010", false);
        QStringList row = orderRow();
        row[3] = addNum;
        QVERIFY(func_ReadPrintInfo(parsedPages({page({row}, sampleGoods(), sampleAdds())}), kOrderText, -1, info));
        proc_ComposeBodies(info, -1);
        const QStringList lines = func_EscPosCopies(info, 0, true);
        // value(0) gives an empty string for an empty list, so a job without lines fails the
        // comparison instead of stopping the program.
        QCOMPARE(lines.value(0), escpos::CENTER + escpos::SIZE_WH + header);
        QVERIFY(lines.contains(content));
    }

    // The four flags switch on, from left to right, the customer copy, the store copy, the kitchen
    // copy and the tickets. The body is printed twice, after the customer and after the store
    // header.
    void golden48()
    {
        setPrinter(0, "1111", false);
        readSample();
        QCOMPARE(func_ReceiptBytes(info, 0), golden(kCustomer48 + kBody48 + kStore48 + kBody48 + kKitchen48 + kTickets48));
    }
    // The third argument of setPrinter selects the 42-column layout, whose tickets also open with
    // an additional line.
    void golden42()
    {
        setPrinter(0, "1111", true);
        readSample();
        QCOMPARE(func_ReceiptBytes(info, 0), golden(kCustomer42 + kBody42 + kStore42 + kBody42 + kKitchen42 + kTickets42));
    }
    // The sample order as the golden copies, with one setting or order column
    // changed: the lines that change and nothing else.
    void goldenVariants_data()
    {
        QTest::addColumn<bool>("epson");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("takeout");    // C_7
        QTest::addColumn<QString>("pickup");     // C_8
        QTest::addColumn<QString>("goodsBig");
        QTest::addColumn<QString>("memoBig");
        QTest::addColumn<QString>("multiType");
        QTest::addColumn<QStringList>("expected");

        // The texts that replace the delivery lines. The size command is closed on the same line,
        // so nothing after the pickup time prints enlarged.
        const QString takeoutKind = "주문유형: 테이크아웃 (전화)";
        const QString pickup = "<GS>!<1>픽업시간: 12-12 18:40<GS>!<0>";
        QTest::newRow("takeout with a pickup time")
            << false << "1110" << "Y" << "2026-12-12 18:40:00" << "0" << "0" << ""
            << edited(edited(kCustomer48, 3, takeoutKind), 5, pickup) + kBody48
                   + edited(edited(kStore48, 3, takeoutKind), 8, pickup) + kBody48 + kKitchen48;
        // A pickup time of one blank counts as none, and then the line disappears instead of
        // printing an empty label. Both positions refer to the full list, so the replacement at 3
        // is made before the removal.
        QTest::newRow("takeout without a pickup time: no place line")
            << false << "1100" << "Y" << " " << "0" << "0" << ""
            << edited(edited(kCustomer48, 3, takeoutKind), 5) + kBody48 + edited(edited(kStore48, 3, takeoutKind), 8)
                   + kBody48;
        QTest::newRow("takeout with a pickup time, 42 columns")
            << true << "0100" << "Y" << "2026-12-12 18:40:00" << "0" << "0" << ""
            << edited(edited(kStore42, 3, takeoutKind), 8, pickup) + kBody42;

        // The enlarged height starts at the column captions, and the rule under them sets it again
        // for the goods lines. The rule before the totals sets its own size in both variants, so
        // nothing below it changes.
        const QStringList big48 =
            edited(edited(kBody48, 1, "<GS>!<1>" + kBody48[1]), 2,
                   "<GS>!<0>------------------------------------------------<GS>!<1>");
        const QStringList big42 =
            edited(edited(kBody42, 1, "<GS>!<1>" + kBody42[1]), 2, "<GS>!<0>------------------------------------------<GS>!<1>");
        QTest::newRow("goods double height") << false << "1100" << "N" << "" << "1" << "0" << ""
                                             << kCustomer48 + big48 + kStore48 + big48;
        // Both copies come from one setting, but the goods size acts on the body only; the kitchen
        // list is used unedited.
        QTest::newRow("goods double height, 42 columns, kitchen unchanged")
            << true << "0110" << "N" << "" << "1" << "0" << "" << kStore42 + big42 + kKitchen42;

        // Opened and closed on the memo's own line. The memo sits at 4, 5 and 7 on the customer,
        // store and kitchen copies.
        const QString bigMemo = "<GS>!<1>주문메모: 문앞에 두세요<GS>!<0>";
        QTest::newRow("memo double height") << false << "1110" << "N" << "" << "0" << "1" << ""
                                            << edited(kCustomer48, 4, bigMemo) + kBody48 + edited(kStore48, 5, bigMemo)
                                                   + kBody48 + edited(kKitchen48, 7, bigMemo);
        QTest::newRow("memo double height, 42 columns") << true << "0010" << "N" << "" << "0" << "1" << ""
                                                        << edited(kKitchen42, 7, bigMemo);

        // The name goes in ahead of the 완료횟수 line, so every later position on the kitchen copy
        // moves down by one.
        QStringList multi48 = kKitchen48;
        multi48.insert(2, "가맹점명: 펠모치킨");
        QStringList multi42 = kKitchen42;
        multi42.insert(2, "가맹점명: 펠모치킨");
        QTest::newRow("several stores: store name on the kitchen copy")
            << false << "0110" << "N" << "" << "0" << "0" << "M" << kStore48 + kBody48 + multi48;
        QTest::newRow("several stores, 42 columns") << true << "0010" << "N" << "" << "0" << "0" << "M" << multi42;
        QTest::newRow("one store: no store name") << false << "0010" << "N" << "" << "0" << "0" << "S" << kKitchen48;
    }
    // The settings are all in place before the order is read and composed, so it does not matter
    // which of the later steps looks at them.
    void goldenVariants()
    {
        QFETCH(bool, epson);
        QFETCH(QString, out);
        QFETCH(QString, takeout);
        QFETCH(QString, pickup);
        QFETCH(QString, goodsBig);
        QFETCH(QString, memoBig);
        QFETCH(QString, multiType);
        QFETCH(QStringList, expected);
        setPrinter(0, out, epson);
        gPrintSet[0].GOODS_BIG = goodsBig;
        gPrintSet[0].MEMO_BIG = memoBig;
        gUserInfo.MULTI_TYPE = multiType;
        QStringList row = orderRow();
        // Columns 7 and 8 are overwritten in every row, also with N and an empty text, so the
        // pickup time of the sample order cannot leak into the delivery rows.
        row[7] = takeout;
        row[8] = pickup;
        QVERIFY(func_ReadPrintInfo(parsedPages({page({row}, sampleGoods(), sampleAdds())}), kOrderText, -1, info));
        proc_ComposeBodies(info, -1);
        QCOMPARE(func_ReceiptBytes(info, 0), golden(expected));
    }

    // Without the customer copy the bytes begin with the centring of the store header.
    void storeAndKitchenByDefault()
    {
        setPrinter(0, "0110", false);
        readSample();
        QCOMPARE(func_ReceiptBytes(info, 0), golden(kStore48 + kBody48 + kKitchen48));
    }

    // A print group holding none of the goods: headers without lines, no tickets.
    void printGroupWithoutTheGoods()
    {
        gGrpPrint.append({QStringLiteral("7"), QStringLiteral("음료"), {QStringLiteral("D1")}});
        setPrinter(0, "0011", false);
        // Ties printer 0 to group 7, whose only code, D1, belongs to none of the ordered goods.
        gPrintSet[0].PRT_GRP = "7";
        readSample();
        QStringList kitchen = kKitchen48;
        kitchen.remove(11, 3);
        QCOMPARE(func_ReceiptBytes(info, 0), golden(kitchen));
        QVERIFY(!gPrtText[0].BODY48.contains(kBody48[3]));
        QCOMPARE(gPrtText[0].BODY48.size(), kBody48.size() - 5);
    }

    // The group holds only G2, so the pizza ticket with its addition is left out and the second
    // ticket prints alone.
    void groupOfOneGoods()
    {
        gGrpPrint.append({QStringLiteral("7"), QStringLiteral("피자"), {QStringLiteral("G2")}});
        setPrinter(0, "0001", false);
        gPrintSet[0].PRT_GRP = "7";
        readSample();
        QCOMPARE(func_ReceiptBytes(info, 0), golden(kTickets48.mid(6)));
    }

    // The business address with every printer: left out as soon as one in use says so.
    void businessAddress_data()
    {
        // "second" is the address setting of printer 1; printer 0 keeps what setPrinter gives it.
        // With a single printer chosen only that printer's setting counts, which is why the same 0
        // prints for printer 0 and not for printer 1.
        QTest::addColumn<int>("iPrt");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("printed");
        QTest::newRow("all, every printer prints it") << -1 << "1" << true;
        QTest::newRow("all, one printer does not") << -1 << "0" << false;
        QTest::newRow("printer 0 prints it") << 0 << "0" << true;
        QTest::newRow("printer 1 does not") << 1 << "0" << false;
    }
    void businessAddress()
    {
        QFETCH(int, iPrt);
        QFETCH(QString, second);
        QFETCH(bool, printed);
        setPrinter(0, "1000", false);
        setPrinter(1, "1000", false);
        gPrintSet[1].PRT_OUT_ST_ADDR = second;
        readSample(iPrt);
        // Both composed texts are checked against one expectation: the decision is made once for
        // the run and holds for each printer's body.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(gPrtText[i].BODY48.contains(QStringLiteral("사업자주소: 서울시 중구 세종대로 1")), printed);
    }

    // All four outputs are switched on, yet USE_YN alone keeps the goods out: the kitchen text is
    // empty and the body has no goods line.
    void printerNotInUseHasNoGoods()
    {
        setPrinter(0, "1111", false);
        gPrintSet[0].USE_YN = false;
        readSample();
        QVERIFY(gPrtText[0].KITCHEN48.isEmpty());
        QVERIFY(!gPrtText[0].BODY48.contains(kBody48[3]));
    }
};

// The class is declared with Q_OBJECT in a source file, so the generated .moc has to be included
// after it.
QORVORT_TEST(TestReceiptText)
#include "tst_receipttext.moc"
