// The rider list and the map page of the dispatch control screens: the map
// document, the page functions against the recording browser, the page's
// answers, the deferred centring, the markers and the rider rows the board's
// feeds write.
#include <QCheckBox>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <functional>

#include "ControlFixture.h"
#include "dispatch/ControlText.h"
#include "dispatch/MapDocument.h"
#include "dispatch/RiderCards.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc_system.h"
#include "main/MainHosting.h"
#include "orders/BoardFeeds.h"
#include "orders/OrderActionKit.h"
#include "orders/OrderRequests.h"
#include "support/FakeBrowser.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"
#include "widgets/PageFailPanel.h"

using namespace control_testing;

namespace {

// The cast gives null for a browser of another class and the callers dereference the result at
// once, so these tests rely on screens built with the recording browser.
FakeBrowser *fake(Browser *b)
{
    return qobject_cast<FakeBrowser *>(b);
}

// Text that does not parse, the empty string included, becomes an empty object. Lookups in it then
// give empty values, so a broken document shows up as a failed comparison instead of a crash, and
// a test that expects no document can still ask for its markers.
QJsonObject parsed(const QString &doc)
{
    QJsonParseError error;
    const QJsonDocument d = QJsonDocument::fromJson(doc.toUtf8(), &error);
    return error.error == QJsonParseError::NoError ? d.object() : QJsonObject();
}

// The keys of a document's markers in drawing order.
QStringList markerKeys(const QString &doc)
{
    // Only the mrkType1 group is read, so route lines, which lie in mrkType2, do not appear among
    // the keys. A key drawn twice is listed twice, which the order-centred rider map test depends
    // on.
    QStringList keys;
    for (const QJsonValue &m : parsed(doc).value(QStringLiteral("mrkType1")).toArray())
        keys << m.toObject().value(QStringLiteral("pin_index")).toString();
    return keys;
}

// Returns the first marker with the key, also when the key was drawn more than once. An unknown
// key gives an empty object whose fields read as empty strings, so a test can state "no marker" by
// expecting an empty image name.
QJsonObject marker(const QString &doc, const QString &key)
{
    for (const QJsonValue &m : parsed(doc).value(QStringLiteral("mrkType1")).toArray())
        if (m.toObject().value(QStringLiteral("pin_index")).toString() == key)
            return m.toObject();
    return {};
}

// A ready order of the multi-dispatch grid.
int addReadyRow(WorkControlForm *w, const QString &ordNo, qint64 dailyNo, const QString &store = QStringLiteral("S0001"),
                const QString &lng = QStringLiteral("127.02"), const QString &lat = QStringLiteral("37.52"))
{
    // Builds an unticked row in state 2001. Passing empty customer coordinates makes an order
    // without a destination, which the map has to place beside its store.
    GridModel *m = w->cxGridDvryMultiOrder->gridModel();
    // This is a record number of the model, not a row on display. The tests keep it because
    // sorting and filtering move or hide the row while the record number still finds its cells.
    const int r = m->appendRecord();
    m->setValue(r, QStringLiteral("DMO_ORD_NO"), ordNo);
    m->setValue(r, QStringLiteral("DMO_ORD_TODAY_ALL_NO"), dailyNo);
    m->setValue(r, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("N"));
    // The common starting value of the click order. A tick lifts an order above the highest value
    // present, so tests that need a known result raise one row first, for example to 100003, and
    // expect 100004.
    m->setValue(r, QStringLiteral("DMO_CLICK_SORT"), 100000);
    m->setValue(r, QStringLiteral("DMO_ORD_STATUS"), QStringLiteral("2001"));
    m->setValue(r, QStringLiteral("DMO_ST_CODE"), store);
    m->setValue(r, QStringLiteral("DMO_ST_NAME"), QStringLiteral("가게 ") + store);
    // The row's own store position differs from the 127.04, 37.54 that init() puts into the store
    // table, so an expected coordinate tells which of the two sources was used.
    m->setValue(r, QStringLiteral("DMO_ST_LNG_X"), QStringLiteral("127.05"));
    m->setValue(r, QStringLiteral("DMO_ST_LAT_Y"), QStringLiteral("37.55"));
    m->setValue(r, QStringLiteral("DMO_CU_LNG_X"), lng);
    m->setValue(r, QStringLiteral("DMO_CU_LAT_Y"), lat);
    m->setValue(r, QStringLiteral("DMO_CU_ADDR"), QStringLiteral("역삼동 ") + ordNo);
    // The order is dated now, so the elapsed minutes are 0 and the marker image comes out as
    // READY/00.png.
    m->setValue(r, QStringLiteral("DMO_ORD_DATE"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return r;
}

// An order of the selected rider in the rider-order grid.
void addRiderOrder(WorkControlForm *w, const QString &dailyNo, const QString &state, const QString &store,
                   const QString &lng = QStringLiteral("127.03"), const QString &lat = QStringLiteral("37.53"))
{
    // Appends to the grid that func_BuildMapJson reads for the selected rider's orders. The
    // rider's code is not stored in the row, so the rows belong to whichever rider the test asks
    // the map for.
    GridModel *m = w->CTV_WK_ORD->gridModel();
    const int r = m->appendRecord();
    m->setValue(r, QStringLiteral("CTV_WK_ORD_TODAY_ALL_NO"), dailyNo);
    // The state decides the image folder and the line colour: 3001 gives ACTION/ images and 3003
    // gives START/ images, while 4001 gives no order marker at all, although the store of such an
    // order is still drawn.
    m->setValue(r, QStringLiteral("CTV_WK_ORD_STATUS_CD"), state);
    m->setValue(r, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), store);
    m->setValue(r, QStringLiteral("CTV_WK_ORD_ORD_ST_NAME"), QStringLiteral("가게 ") + store);
    m->setValue(r, QStringLiteral("CTV_WK_ORD_ADDR4"), QStringLiteral("도착 ") + dailyNo);
    m->setValue(r, QStringLiteral("CTV_WK_ORD_EA_LNG_X"), lng);
    m->setValue(r, QStringLiteral("CTV_WK_ORD_EA_LAT_Y"), lat);
    // A third store position, apart from both the store table's 127.04 and the ready row's 127.05.
    // An order without a destination therefore lands at 127.06 + 0.001128 = 127.061128.
    m->setValue(r, QStringLiteral("CTV_WK_ORD_SA_LNG_X"), QStringLiteral("127.06"));
    m->setValue(r, QStringLiteral("CTV_WK_ORD_SA_LAT_Y"), QStringLiteral("37.56"));
    // 7 * 60 + 5 = 425 seconds ago is 7 whole minutes, hence the expected image ACTION/07.png. The
    // 5 extra seconds keep the value clear of the 6 minute mark, and nearly a minute may pass
    // before it turns to 8.
    m->setValue(r, QStringLiteral("CTV_WK_ORD_READY_CHANGE_DATE"),
                QDateTime::currentDateTime().addSecs(-7 * 60 - 5).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

} // namespace

// ---- the document and the page's texts, apart from any screen --------------------------------

class TestMapDocument : public QObject
{
    Q_OBJECT
private slots:
    // The expected documents are written out as whole strings, so a change in key order, quoting
    // or spacing fails here even where the JSON would mean the same.
    void golden_data()
    {
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<QString>("expected");
        QTest::newRow("markers only")
            << false
            << QStringLiteral("{\"locations\":{\"lng_x\":\"127.0\",\"lat_y\":\"37.5\",\"map_lev\":\"6\"},\"mrkType1\":["
                              "{\"lng_x\":\"127.01\",\"lat_y\":\"37.51\",\"pin_type\":\"WK_01.png\","
                              "\"pin_info\":\"김기사 1/0\",\"pin_index\":\"W0001\",\"info_yn\":\"Y\"},"
                              "{\"lng_x\":\"127.02\",\"lat_y\":\"37.52\",\"pin_type\":\"ST.png\","
                              "\"pin_info\":\"가게\",\"pin_index\":\"S0001\",\"info_yn\":\"N\"}],\"mrkType2\":[],\"mrkType3\":[]}");
        // The same two markers plus one line. The flat coordinate text of four numbers has to come
        // out as two points in the order given, 127.03 first and 127.02 second.
        QTest::newRow("with a line")
            << true
            << QStringLiteral("{\"locations\":{\"lng_x\":\"127.0\",\"lat_y\":\"37.5\",\"map_lev\":\"6\"},\"mrkType1\":["
                              "{\"lng_x\":\"127.01\",\"lat_y\":\"37.51\",\"pin_type\":\"WK_01.png\","
                              "\"pin_info\":\"김기사 1/0\",\"pin_index\":\"W0001\",\"info_yn\":\"Y\"},"
                              "{\"lng_x\":\"127.02\",\"lat_y\":\"37.52\",\"pin_type\":\"ST.png\","
                              "\"pin_info\":\"가게\",\"pin_index\":\"S0001\",\"info_yn\":\"N\"}],\"mrkType2\":["
                              "{\"line_index\":\"12\",\"line_color\":\"#FF0000\",\"polyLine\":["
                              "{\"lng_x\":\"127.03\",\"lat_y\":\"37.53\"},{\"lng_x\":\"127.02\",\"lat_y\":\"37.52\"}]}],"
                              "\"mrkType3\":[]}");
    }
    // The keys in the page's order; values are JSON strings; an empty group
    // leaves an empty array, never a stray comma.
    void golden()
    {
        // The fetched names and types have to match the columns added in the _data function, as
        // QTest looks them up by name at run time.
        QFETCH(bool, withLine);
        QFETCH(QString, expected);
        const QStringList markers{
            func_MapMarkerJson("127.01", "37.51", "WK_01.png", QStringLiteral("김기사 1/0"), "W0001", "Y"),
            func_MapMarkerJson("127.02", "37.52", "ST.png", QStringLiteral("가게"), "S0001", "N")};
        // Left empty for the first row, which makes the builder write mrkType2 as an empty array
        // rather than leaving the key out.
        QStringList lines;
        if (withLine)
            lines.append(func_MapLineJson("12", "#FF0000", "127.03,37.53,127.02,37.52"));
        QCOMPARE(func_MapDocument("127.0", "37.5", "6", markers, lines), expected);
        // Without markers and with the line argument left to its default, the three groups are
        // still present. The page therefore gets the same set of keys for an empty map as for a
        // full one.
        QCOMPARE(func_MapDocument("127.0", "37.5", "6", {}),
                 QStringLiteral("{\"locations\":{\"lng_x\":\"127.0\",\"lat_y\":\"37.5\",\"map_lev\":\"6\"},"
                                "\"mrkType1\":[],\"mrkType2\":[],\"mrkType3\":[]}"));
    }

    void lineNeedsAPair_data()
    {
        QTest::addColumn<QString>("coords");
        QTest::addColumn<int>("points");
        // The coordinates are consumed in pairs. A longitude without its latitude is dropped, so
        // three numbers give one point, and a text with no complete pair gives no line at all.
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("a longitude alone") << QStringLiteral("127.1") << 0;
        QTest::newRow("one pair and a half") << QStringLiteral("127.1,37.5,127.2") << 1;
        QTest::newRow("two pairs") << QStringLiteral("127.1,37.5,127.2,37.6") << 2;
    }
    void lineNeedsAPair()
    {
        QFETCH(QString, coords);
        QFETCH(int, points);
        const QString line = func_MapLineJson("7", "#00FF00", coords);
        // A line without points has to be an empty string and not an object with an empty
        // polyLine, so that a caller can recognise it and leave it out of the document.
        QCOMPARE(line.isEmpty(), points == 0);
        // This also works for the empty line: the empty text parses to a null document, its object
        // is empty, and the missing array has size 0.
        QCOMPARE(QJsonDocument::fromJson(line.toUtf8()).object().value(QStringLiteral("polyLine")).toArray().size(), points);
    }

    // A name holding a quote, a backslash, a line break or markup keeps the
    // document valid and reads back as it was.
    void typedTextsStayData()
    {
        // U+2028 is listed beside the newline because it is valid inside a JSON string, yet older
        // JavaScript treats it as a line end. The closing script tag matters for text that ends up
        // inside markup.
        const QString name = QStringLiteral("김\"기사\" \\ </script>\n\u2028");
        const QString doc =
            func_MapDocument("1", "2", "5", {func_MapMarkerJson("1", "2", "WK_01.png", name, "W1", "Y")});
        // The name is read back through the JSON parser, so the test leaves open how the
        // characters are escaped and demands only that nothing is lost or changed.
        QCOMPARE(marker(doc, QStringLiteral("W1")).value(QStringLiteral("pin_info")).toString(), name);
    }

    void besideStore_data()
    {
        // The function shifts a store's longitude by 0.001128, which puts an order without a
        // destination next to its store instead of on top of it. For example 126.978 becomes
        // 126.979128.
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("lng");
        QTest::newRow("store") << QStringLiteral("126.978") << QStringLiteral("126.979128");
        // All twelve decimals have to survive the addition: 127.123456789012 + 0.001128 =
        // 127.124584789012. Formatting with a fixed six digits would fail this row.
        QTest::newRow("many digits") << QStringLiteral("127.123456789012") << QStringLiteral("127.124584789012");
        // A text that is no number counts as 0, so the result is the bare offset and not an error
        // or an empty text. The empty text behaves the same way.
        QTest::newRow("not a number") << QStringLiteral("x") << QStringLiteral("0.001128");
        QTest::newRow("empty") << QString() << QStringLiteral("0.001128");
    }
    void besideStore()
    {
        // The comparison is on the text, not on a number, so the way the digits are written counts
        // as well as the value.
        QFETCH(QString, store);
        QFETCH(QString, lng);
        QCOMPARE(func_BesideStoreLng(store), lng);
    }

    void orderAnswers_data()
    {
        // The table fixes the form of an order answer: a kind, the separator "|" and a number made
        // of digits alone. The columns kind and number are left empty where the answer has to be
        // refused.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("number");
        QTest::newRow("R|12") << "R|12" << true << "R" << "12";
        // Leading zeros go, so the result can be compared directly with the daily number held in a
        // grid row, here 7.
        QTest::newRow("R|007") << "R|007" << true << "R" << "7";
        // The parser accepts both kinds and merely reports which one came. What R and L do is
        // decided by the screen that receives the answer.
        QTest::newRow("L|12") << "L|12" << true << "L" << "12";
        // Anything after the second part is ignored, so the number must not be taken as the whole
        // rest of the text.
        QTest::newRow("more parts") << "R|12|x" << true << "R" << "12";
        QTest::newRow("R|x12") << "R|x12" << false << "" << "";
        // A sign would pass a plain integer conversion, so this row makes sure that a negative
        // number is refused as well.
        QTest::newRow("R|-3") << "R|-3" << false << "" << "";
        QTest::newRow("R|") << "R|" << false << "" << "";
        QTest::newRow("R") << "R" << false << "" << "";
        QTest::newRow("R|12a") << "R|12a" << false << "" << "";
        QTest::newRow("blank split") << "R 12" << false << "" << "";
    }
    void orderAnswers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, kind);
        QFETCH(QString, number);
        QString k;
        QString n;
        QCOMPARE(func_MapOrderAnswer(text, k, n), ok);
        // The outputs are compared only after success. For a refused answer just the return value
        // is fixed here, so callers should not read k and n then.
        if (ok) {
            QCOMPARE(k, kind);
            QCOMPARE(n, number);
        }
        // A rider answer needs the separator and a second part that is a rider key. The store key
        // and the text without a separator both give an empty string, which callers read as "no
        // rider".
        QCOMPARE(func_MapRiderAnswer(QStringLiteral("x|W0001")), QStringLiteral("W0001"));
        QCOMPARE(func_MapRiderAnswer(QStringLiteral("x|S0001")), QString());
        QCOMPARE(func_MapRiderAnswer(QStringLiteral("W0001")), QString());
    }

    // The page: the configured one for MAP_GUBUN "1", else the fixed page on
    // port 8091 of the map server; the body is "JsonData=" and the form value.
    void pageAndBody()
    {
        // The page address depends on globals, so the test sets them itself before each
        // expectation rather than relying on an earlier test.
        gsUrlWorkControl = QStringLiteral("http://127.0.0.1:9/map/control.html");
        gUserInfo.MAP_GUBUN = "1";
        QCOMPARE(func_MapPageUrl(), gsUrlWorkControl);
        // With this setting the configured page is ignored even though gsUrlWorkControl still
        // holds an address.
        gUserInfo.MAP_GUBUN = "2";
        QCOMPARE(func_MapPageUrl(), QStringLiteral("http://map.qorvort.com:8091/naver/windows/naverMultiMap_V01.html"));
        // The global supplies scheme and host without a port. Port 8091 and the page's path are
        // appended, so a value that already held a port would give a malformed address.
        gsUrlMapServer = QStringLiteral("http://10.0.0.5");
        QCOMPARE(func_MapPageUrl(), QStringLiteral("http://10.0.0.5:8091/naver/windows/naverMultiMap_V01.html"));
        // The name carries three cases of form encoding at once: Korean letters, a space and a
        // tilde.
        const QString doc = func_MapDocument("1", "2", "5", {func_MapMarkerJson("1", "2", "x", "홍 길동~", "W1", "Y")});
        const QByteArray body = func_MapPostBody(doc);
        QVERIFY(body.startsWith("JsonData=%7B%22locations%22"));
        // The letters become percent-encoded UTF-8, the space becomes "+", and the tilde is
        // escaped as %7E, although plain URL encoding would leave it as it is.
        QVERIFY(body.contains("%ED%99%8D+%EA%B8%B8%EB%8F%99%7E"));
        // The whole body has to be plain ASCII. The cast to uchar is needed because char may be
        // signed, and a byte above 0x7F would then be negative and pass the comparison.
        for (const char c : body)
            QVERIFY(uchar(c) < 0x80);
        // QUrlQuery does not turn "+" into a space, so the replacement is done first. A real plus
        // sign in the data would be written %2B and is decoded afterwards, so the two cannot be
        // mixed up.
        QCOMPARE(QUrlQuery(QString::fromLatin1(body).replace(QLatin1Char('+'), QLatin1Char(' ')))
                     .queryItemValue(QStringLiteral("JsonData"), QUrl::FullyDecoded),
                 doc);
        // The page functions take a line as points parted by U+2502, with a comma inside each
        // point. The document builder uses the other form, a flat list parted by commas.
        QCOMPARE(func_MapLinePoints("1", "2", "3", "4"), QStringLiteral("1,2\u25023,4"));
    }
};

// ---- the screens --------------------------------------------------------------------------------

class TestRiderMap : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // Valid only between init() and cleanup(), because m_setup is null outside a running test.
    FakeServiceServer &server() { return m_setup->server; }
    RecordingPresenter &messages() { return testing_support::messages(); }

    WorkControlForm *open(bool orderCentred)
    {
        // One branch is cast to the base class because the two screens are different types and the
        // conditional operator needs a common pointer type.
        return orderCentred ? static_cast<WorkControlForm *>(openOrderCentred()) : openRiderCentred();
    }
    // Three riders of the rider-centred feed, listed.
    TFRM_WORK_CONTROL *withRiders()
    {
        // Gives a screen with one waiting rider, one driving rider with one assigned order, and
        // one who is off duty. The records keep that order, so record 1 is W0002 throughout the
        // tests that use it.
        TFRM_WORK_CONTROL *w = openRiderCentred();
        // The attendance names of the common codes.
        w->CCB_WA->addItem(QStringLiteral("0002"), QStringLiteral("퇴근"));
        // Only codes 0002 and 0003 need a name here: a present rider, code 0001, is shown as
        // waiting or driving according to his work state.
        w->CCB_WA->addItem(QStringLiteral("0003"), QStringLiteral("휴식"));
        setRiders(gWorkFeed, {rider("W0001", "김기사", "0001", 1), rider("W0002", "이기사", "0001", 2, "127.02", "37.52", 1, 0),
                              rider("W0003", "박기사", "0002", 0)});
        // Turns the feed's rider table into grid rows and fills FS_WK_LIST, which the helpers
        // below use to find a rider's record.
        w->proc_WorkReadInfo();
        // Drops position changes that were queued while the rows were built, so that a test sees
        // just the riders it queues itself.
        gslWkPosition.clear();
        return w;
    }
    QString riderCell(WorkControlForm *w, const QString &code, const char *column)
    {
        // FS_WK_LIST runs parallel to the grid's records, so the position of a code in it is also
        // the record number. A code that is not listed gives -1.
        const int record = int(w->FS_WK_LIST.indexOf(code));
        return w->CTV_DVRY->gridModel()->value(record, QString::fromLatin1(column)).toString();
    }
    QStringList shownRiders(WorkControlForm *w)
    {
        // Walks the rows on display and maps each one back to its record, so riders hidden by a
        // state filter are left out.
        QStringList codes;
        for (int row = 0; row < w->CTV_DVRY->rowCountShown(); ++row)
            codes << w->CTV_DVRY->gridModel()->value(w->CTV_DVRY->rowRecord(row), QStringLiteral("CTV_DVRY_WK_CODE")).toString();
        // Sorted so that the expectations speak about which riders are shown and not about the
        // order the grid puts them in.
        codes.sort();
        return codes;
    }

private slots:
    void init()
    {
        // QTest runs this before each test and each data row. The service comes first because
        // buildProgram() needs the server it holds.
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        buildProgram(server());
        // The program's settings are globals that single tests overwrite, so every value the
        // expectations rely on is set again here.
        gUserInfo.MAP_GUBUN = "1";
        // The user's own store is the centre of the overview. It differs from the riders' and the
        // stores' positions, so the centre's origin can be recognised.
        gUserInfo.ST_LNG_X = "127.00";
        gUserInfo.ST_LAT_Y = "37.50";
        gsUrlWorkControl = QStringLiteral("http://127.0.0.1:9/map/control.html");
        // This entry stands for store S0001 in the expectations below: its name and position from
        // here win over those carried by an order row.
        gStList[0].ST_NAME = QStringLiteral("본점");
        gStList[0].ST_LNG_X = "127.04";
        gStList[0].ST_LAT_Y = "37.54";
        // Three different colours, so that a line's colour shows the order state it was drawn for:
        // blue for 2001, red for 3001 and green for 3003.
        gsColor2001 = QStringLiteral("#0000FF");
        gsColor3001 = QStringLiteral("#FF0000");
        gsColor3003 = QStringLiteral("#00FF00");
        // Boxes shown while the program was built do not belong to the test and would break its
        // comparison of the whole message list.
        messages().clear();
    }
    void cleanup()
    {
        // The program goes before the server it was built on, so that nothing of it is left using
        // a deleted object.
        forgetProgram();
        delete m_setup;
        m_setup = nullptr;
    }

    // Every page function is one call with string arguments; a known marker
    // is shown and moved instead of added, a known line redrawn; hide and
    // show keep the hide lists.
    void pageFunctions()
    {
        TFRM_WORK_CONTROL *w = openRiderCentred();
        FakeBrowser *b = fake(w->Chromium2);
        // The scripts are cleared after the page is given, since the comparison at the end covers
        // the whole list and has to start with the first call below.
        givePage(b);
        b->scripts.clear();
        w->proc_JsAddMapMarkers(w->Chromium2, "127.1", "37.5", "ST.png", QStringLiteral("가게"), "S0001", "N");
        // The key S0001 is known from the line above, so the page gets showmoveMarkers_V02 with
        // the new position and flag. A second add would leave the page with two markers under one
        // key.
        w->proc_JsAddMapMarkers(w->Chromium2, "127.2", "37.6", "ST.png", QStringLiteral("가게"), "S0001", "Y");
        w->proc_JsAddPolyLine(w->Chromium2, "12", func_MapLinePoints("127.3", "37.7", "127.1", "37.5"), "#FF0000");
        // The same rule for lines: index 12 is known, so the second call goes out as
        // customPolyLine.
        w->proc_JsAddPolyLine(w->Chromium2, "12", func_MapLinePoints("127.4", "37.8", "127.1", "37.5"), "#FF0000");
        w->proc_JsHideMarkers(w->Chromium2, "S0001");
        // Hiding twice reaches the page twice, but the key is held once in the hide list, so a
        // single show is enough to clear it.
        w->proc_JsHideMarkers(w->Chromium2, "S0001");
        QCOMPARE(w->FSMARKER_HIDE_LIST.list(), QStringList{"S0001"});
        // This screen sends "Y" to the page although "N" is passed, as the expected script shows.
        // The order-centred screen, tested below, passes the flag through.
        w->proc_JsShowMarkers(w->Chromium2, "S0001", "N");
        QVERIFY(w->FSMARKER_HIDE_LIST.isEmpty());
        // The overview keeps a hide list of its own. Its calls go to the other browser, so they do
        // not appear in the scripts compared below.
        w->proc_JsHideMarkers(w->Chromium1, "W0009");
        QCOMPARE(w->FSMARKER_ALLWK_HIDE_LIST.list(), QStringList{"W0009"});
        w->proc_JsShowMoveMarkers(w->Chromium1, "W0009", "1", "2", "Y");
        QVERIFY(w->FSMARKER_ALLWK_HIDE_LIST.isEmpty());
        // The argument has to survive inside a JavaScript string literal: the quote, the newline
        // and U+2028 are escaped, and "<" becomes \x3C so that no closing script tag appears in
        // the script.
        w->proc_JsMoveMarkers(w->Chromium2, "W0001", "1", "2", QStringLiteral("a\"b\nc\u2028</script>"));
        // An empty text is still sent, as "", because the page function takes its arguments by
        // position.
        w->proc_JsMoveMap(w->Chromium2, "1", "2", QString());
        QCOMPARE(b->scripts,
                 QStringList({QStringLiteral("addmapMarkers_V02(\"127.1\", \"37.5\", \"ST.png\", \"가게\", \"S0001\", \"N\")"),
                              QStringLiteral("showmoveMarkers_V02(\"S0001\", \"127.2\", \"37.6\", \"Y\")"),
                              QStringLiteral("addPolyLine(\"12\", \"127.3,37.7\u2502127.1,37.5\", \"#FF0000\")"),
                              QStringLiteral("customPolyLine(\"12\", \"127.4,37.8\u2502127.1,37.5\", \"#FF0000\")"),
                              QStringLiteral("hideMarkers(\"S0001\")"), QStringLiteral("hideMarkers(\"S0001\")"),
                              QStringLiteral("showMarkers_V02(\"S0001\", \"Y\")"),
                              QStringLiteral("moveMarkers_v02(\"W0001\", \"1\", \"2\", \"a\\\"b\\nc\\u2028\\x3C/script>\")"),
                              QStringLiteral("moveMap(\"1\", \"2\", \"\")")}));
        // Moving W0001 did not make it a known marker, and the repeated add did not list S0001
        // twice.
        QCOMPARE(w->FSMARKER_LIST.list(), QStringList{"S0001"});
        QCOMPARE(w->FSLINE_LIST.list(), QStringList{"12"});
    }

    // The order-centred screen keeps one known list per map and passes the
    // information flag it is given.
    void pageFunctionsOrderCentred()
    {
        // The same rider key is used on both maps. With a common list the second map would get a
        // move for a marker it does not hold.
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        givePage(w->Chromium1);
        givePage(w->Chromium2);
        fake(w->Chromium1)->scripts.clear();
        fake(w->Chromium2)->scripts.clear();
        w->proc_JsAddMapMarkers(w->Chromium1, "1", "2", "WK_01.png", "a", "W0001", "Y");
        w->proc_JsAddMapMarkers(w->Chromium2, "1", "2", "WK_01.png", "a", "W0001", "Y");
        w->proc_JsAddMapMarkers(w->Chromium2, "1", "2", "WK_01.png", "a", "W0001", "Y");
        // The flag "N" arrives at the page unchanged, unlike on the rider-centred screen.
        w->proc_JsShowMarkers(w->Chromium1, "W0001", "N");
        QCOMPARE(w->FSMARKER_ALL_WK_LIST.list(), QStringList{"W0001"});
        QCOMPARE(w->FSMARKER_LIST.list(), QStringList{"W0001"});
        QCOMPARE(fake(w->Chromium1)->scripts,
                 QStringList({QStringLiteral("addmapMarkers_V02(\"1\", \"2\", \"WK_01.png\", \"a\", \"W0001\", \"Y\")"),
                              QStringLiteral("showMarkers_V02(\"W0001\", \"N\")")}));
        // The second add on this map finds the key in FSMARKER_LIST and becomes a show and move.
        QCOMPARE(fake(w->Chromium2)->scripts.last(), QStringLiteral("showmoveMarkers_V02(\"W0001\", \"1\", \"2\", \"Y\")"));
    }

    // A document is posted to the page as a form; an empty one only says so;
    // without the load flag the browser is only brought to the front.
    void loadMapPage()
    {
        TFRM_WORK_CONTROL *w = openRiderCentred();
        FakeBrowser *b = fake(w->Chromium2);
        // Opening the screen may already have posted, so the test counts from here instead of from
        // zero.
        const int posts = int(b->posts.size());
        w->proc_LoadMapPage(w->Chromium2, QString(), false);
        // isVisibleTo() asks whether the browser would be visible if the form were, so the check
        // does not depend on the form being on screen. Bringing one map to the front hides the
        // other.
        QVERIFY(w->Chromium2->isVisibleTo(w) && !w->Chromium1->isVisibleTo(w));
        QVERIFY(messages().shown.isEmpty());
        w->proc_LoadMapPage(w->Chromium2, QString(), true);
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("위치 정보가 없습니다.")});
        // With the load flag set and no document the user gets the message, and the page that is
        // already loaded stays as it is.
        QCOMPARE(int(b->posts.size()), posts);
        const QString doc = func_MapDocument("1", "2", "5", {func_MapMarkerJson("1", "2", "x", "a b", "W1", "Y")});
        w->proc_LoadMapPage(w->Chromium1, doc, true);
        QVERIFY(w->Chromium1->isVisibleTo(w) && !w->Chromium2->isVisibleTo(w));
        // MAP_GUBUN is "1" from init(), so the address is the configured one. The body has to
        // equal func_MapPostBody exactly, which ties the screen to the encoding tested above.
        QCOMPARE(fake(w->Chromium1)->posts.last().first, gsUrlWorkControl);
        QCOMPARE(fake(w->Chromium1)->posts.last().second, func_MapPostBody(doc));
    }

    void dispatchAnswers_data()
    {
        // An empty column "assigned" stands for no request at all. The refused rows also expect no
        // message: an answer that cannot be used is dropped silently.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("assigned");
        QTest::addColumn<QStringList>("shown");
        const QStringList none;
        QTest::newRow("R|12") << "R|12" << "W0001" << "O12" << QStringList{QStringLiteral("배차되었습니다.")};
        // The number is matched after its zeros are gone, so 007 finds the order with daily number
        // 7.
        QTest::newRow("R|007") << "R|007" << "W0001" << "O7" << QStringList{QStringLiteral("배차되었습니다.")};
        // Without a selected rider there is nobody to give the order to, so even a valid number
        // sends nothing.
        QTest::newRow("no rider selected") << "R|12" << "" << "" << none;
        QTest::newRow("R|x12") << "R|x12" << "W0001" << "" << none;
        QTest::newRow("R|-3") << "R|-3" << "W0001" << "" << none;
        QTest::newRow("R|") << "R|" << "W0001" << "" << none;
        QTest::newRow("R") << "R" << "W0001" << "" << none;
        QTest::newRow("unknown number") << "R|99" << "W0001" << "" << none;
        QTest::newRow("other kind") << "X|12" << "W0001" << "" << none;
    }
    // "R|n" on the one-rider map gives ready order n to the selected rider.
    void dispatchAnswers()
    {
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(QString, assigned);
        QFETCH(QStringList, shown);
        // The reply has to be in place before the answer is given, because the request goes out
        // while the answer is being handled.
        server().setReply(kOrderAssignReq, order_action_testing::done());
        TFRM_WORK_CONTROL *w = openRiderCentred();
        addReadyRow(w, QStringLiteral("O12"), 12);
        addReadyRow(w, QStringLiteral("O7"), 7);
        w->FLastWkCode = selected;
        messages().clear();
        // Both maps get the same text. As the list of sent requests is compared as a whole, an
        // assignment made by the overview too would show up as a second entry.
        fake(w->Chromium1)->answer(text); // the overview's dialogs are only claimed
        fake(w->Chromium2)->answer(text);
        const QStringList sent = server().requestFields(kOrderAssignReq, QStringLiteral("VAL"));
        // The expected field is built with the same helper from order and rider, so the test fixes
        // who gets what and leaves the field's layout to func_OrderAssignVal.
        QCOMPARE(sent, assigned.isEmpty() ? QStringList() : QStringList{func_OrderAssignVal(assigned, selected)});
        QCOMPARE(messages().texts(), shown);
    }

    // A refused assignment shows the server's message, without its code.
    void refusedAssignment()
    {
        // The reply carries the code "-2" and a text. Only the text may reach the user, so the
        // comparison below would fail if the code were put in front of it.
        server().setReply(kOrderAssignReq, order_action_testing::answer(QStringLiteral("-2"), QStringLiteral("한도")));
        TFRM_WORK_CONTROL *w = openRiderCentred();
        addReadyRow(w, QStringLiteral("O12"), 12);
        w->FLastWkCode = QStringLiteral("W0001");
        messages().clear();
        fake(w->Chromium2)->answer(QStringLiteral("R|12"));
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("한도")});
    }

    // An assignment from the map whose reply is lost after it went out: told
    // as unknown in a box that stays, and the ticked order unticked, so that
    // the next 배차 does not send it again.
    void lostAssignment_data() { channel_testing::addLostAfterSendRows(); }
    void lostAssignment()
    {
        // Each row names one way of losing the reply after the request went out. The order may or
        // may not have been assigned then, which is why the outcome is told as unknown.
        QFETCH(QString, fault);
        // Shortens the wait, since a reply that is lost would otherwise hold the test for the
        // normal read timeout.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        server().setReply(kOrderAssignReq, channel_testing::lostReply(fault));
        TFRM_WORK_CONTROL *w = openRiderCentred();
        const int record = addReadyRow(w, QStringLiteral("O12"), 12);
        GridModel *m = w->cxGridDvryMultiOrder->gridModel();
        // The order is ticked by hand first. Without the tick the later check could not show that
        // the lost assignment removes it.
        m->setValue(record, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("Y"));
        w->FLastWkCode = QStringLiteral("W0001");
        messages().clear();
        fake(w->Chromium2)->answer(QStringLiteral("R|12"));
        // The box names the order by its daily number and then tells the user to look up the rider
        // in the order list before trying again.
        QCOMPARE(messages().texts(),
                 QStringList{QStringLiteral("순번:12 ")
                             + func_OutcomeUnknownText(QStringLiteral("배차"),
                                                       QStringLiteral("주문현황에서 배송원을 확인한 뒤"))});
        QCOMPARE(messages().shown.last().kind, QStringLiteral("E"));
        QCOMPARE(m->value(record, QStringLiteral("DMO_ORD_CHK")).toString(), QStringLiteral("N"));
        // The server would accept a second assignment from here on, so a repeated request would
        // succeed and be noticed.
        server().setReply(kOrderAssignReq, order_action_testing::done());
        messages().clear();
        w->btnWorkMultiBaecha->click();
        // The count covers the whole test, so 1 means that the map's own request is still the only
        // one. An unticked order is not picked up by the button.
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")).size(), 1);
        QVERIFY(messages().shown.isEmpty());
    }

    // "L|n" ticks the order onto the top of the list, then unticks it; its
    // sort value stays as the tick set it.
    void tickAnswers()
    {
        TFRM_WORK_CONTROL *w = openRiderCentred();
        const int r12 = addReadyRow(w, QStringLiteral("O12"), 12);
        const int r7 = addReadyRow(w, QStringLiteral("O7"), 7);
        GridModel *m = w->cxGridDvryMultiOrder->gridModel();
        // Raises the other order above the starting value: the tick then has to use the highest
        // value plus one, 100004, and not a fixed number or the row's own value plus one.
        m->setValue(r7, QStringLiteral("DMO_CLICK_SORT"), 100003);
        w->FLastWkCode = QStringLiteral("W0001");
        fake(w->Chromium2)->answer(QStringLiteral("L|12"));
        QCOMPARE(m->value(r12, QStringLiteral("DMO_ORD_CHK")).toString(), QStringLiteral("Y"));
        QCOMPARE(m->value(r12, QStringLiteral("DMO_CLICK_SORT")).toInt(), 100004);
        // The list is sorted by this value from high to low, so the order just ticked comes to the
        // first row on display.
        QCOMPARE(w->cxGridDvryMultiOrder->rowRecord(0), r12);
        // The same answer works as a switch: the second one finds the order ticked and unticks it.
        fake(w->Chromium2)->answer(QStringLiteral("L|12"));
        QCOMPARE(m->value(r12, QStringLiteral("DMO_ORD_CHK")).toString(), QStringLiteral("N"));
        // Unticking leaves the sort value alone, so the order does not jump away in the list when
        // the user takes the tick back.
        QCOMPARE(m->value(r12, QStringLiteral("DMO_CLICK_SORT")).toInt(), 100004);
        QVERIFY(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")).isEmpty());
    }

    void hiddenReadyOrders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tick");
        QTest::addColumn<bool>("assigned");
        QTest::newRow("L|12 ticks") << "L|12" << "Y" << false;
        QTest::newRow("R|12 assigns") << "R|12" << "N" << true;
    }
    // The page draws every ready order, so its answer names one the share
    // filter may hide from the list ("내그룹": another branch's store).
    void hiddenReadyOrders()
    {
        QFETCH(QString, text);
        QFETCH(QString, tick);
        QFETCH(bool, assigned);
        server().setReply(kOrderAssignReq, order_action_testing::done());
        TFRM_WORK_CONTROL *w = openRiderCentred();
        // This order's store code equals the branch chosen below, so it passes the filter. The
        // other one keeps the default store S0001 and is filtered out.
        const int shown = addReadyRow(w, QStringLiteral("O7"), 7, QStringLiteral("B000001"));
        const int hidden = addReadyRow(w, QStringLiteral("O12"), 12);
        GridModel *m = w->cxGridDvryMultiOrder->gridModel();
        m->setValue(shown, QStringLiteral("DMO_CLICK_SORT"), 100003);
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
        w->cbDvryShareCall->setValue(QStringLiteral("1"));
        // Confirms the starting point: -1 means that the record has no row on display. An answer
        // handled by walking the visible rows would miss this order.
        QCOMPARE(w->cxGridDvryMultiOrder->recordRow(hidden), -1);
        QVERIFY(w->cxGridDvryMultiOrder->recordRow(shown) >= 0);
        w->FLastWkCode = QStringLiteral("W0001");
        fake(w->Chromium2)->answer(text);
        // Reads the cell by record, since a hidden order has no row to read it from.
        QCOMPARE(m->value(hidden, QStringLiteral("DMO_ORD_CHK")).toString(), tick);
        if (tick == QLatin1String("Y")) // above every order, shown or not
            QCOMPARE(m->value(hidden, QStringLiteral("DMO_CLICK_SORT")).toInt(), 100004);
        // Ticking sends nothing, while R sends the hidden order exactly like a visible one.
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")),
                 assigned ? QStringList{func_OrderAssignVal("O12", "W0001")} : QStringList());
    }

    void riderAnswers_data()
    {
        // "chosen" is the rider expected to be selected afterwards, and an empty value means that
        // the click changes nothing. The same cases are run for the list and for the card board.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("listView");
        QTest::addColumn<bool>("filteredOut");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("list view") << "x|W0001" << true << false << "W0001";
        // The first part is not looked at, even if it is empty. Only the rider key after the
        // separator counts.
        QTest::newRow("any first part") << "|W0001" << true << false << "W0001";
        // A rider whom the state filter hides cannot be focused, so the click on his marker
        // selects nobody and loads no map.
        QTest::newRow("filtered out") << "x|W0001" << true << true << "";
        QTest::newRow("not a rider key") << "x|S0001" << true << false << "";
        QTest::newRow("unknown rider") << "x|W0099" << true << false << "";
        // The card board selects the rider's card.
        QTest::newRow("card view") << "x|W0001" << false << false << "W0001";
        QTest::newRow("card filtered out") << "x|W0001" << false << true << "";
    }
    // A rider marker clicked on the order-centred overview: his row is
    // focused and his map loaded as after a click on it.
    void riderAnswers()
    {
        QFETCH(QString, text);
        QFETCH(bool, listView);
        QFETCH(bool, filteredOut);
        QFETCH(QString, chosen);
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        (listView ? w->radList : w->radBlock)->setChecked(true);
        // W0001 waits and W0002 drives, so a filter on driving riders hides exactly the one whose
        // marker is clicked.
        setRiders(gWorkFeedO, {rider("W0001", "김기사", "0001", 1), rider("W0002", "이기사", "0001", 2)});
        w->proc_WorkReadInfo();
        if (filteredOut) {
            // setChecked() does not emit clicked(), so each change of a button is followed by a
            // direct call of its handler. Otherwise the filter would keep its old state.
            w->btnWkStatusAll->setChecked(false);
            w->btnWkStatusAllClick();
            w->btnWkStatusDrive->setChecked(true);
            w->btnWkStatusDriveClick();
        }
        const int posts = int(fake(w->Chromium2)->posts.size());
        // The one-rider map is answered first. If it acted on the text as well, the count of posts
        // below would be too high.
        fake(w->Chromium2)->answer(text); // the one-rider map's dialogs are only claimed
        fake(w->Chromium1)->answer(text);
        QCOMPARE(w->FLastWkCode, chosen);
        // A chosen rider costs exactly one new document on his own map, and a refused answer costs
        // none.
        QCOMPARE(int(fake(w->Chromium2)->posts.size()), posts + (chosen.isEmpty() ? 0 : 1));
        if (!chosen.isEmpty())
            QCOMPARE(listView ? w->CTV_DVRY->focusedRecord() : w->CTV_DVRY_CARD->focusedRecord(),
                     int(w->FS_WK_LIST.indexOf(chosen)));
    }

    // The first overview is drawn at the screen's zoom level, rider windows
    // open, the others closed.
    void firstOverview()
    {
        // Set before the screen is opened, because the first overview is posted while it opens.
        gUserInfo.MAP_GUBUN = "2";
        TFRM_WORK_CONTROL *w = openRiderCentred();
        const auto &[url, body] = fake(w->Chromium1)->posts.first();
        QCOMPARE(url, QStringLiteral("http://map.qorvort.com:8091/naver/windows/naverMultiMap_V01.html"));
        // Undoes the form encoding of the posted body: "+" becomes a space first, then the percent
        // codes are decoded.
        const QString doc = QUrlQuery(QString::fromLatin1(body).replace(QLatin1Char('+'), QLatin1Char(' ')))
                                .queryItemValue(QStringLiteral("JsonData"), QUrl::FullyDecoded);
        QCOMPARE(parsed(doc).value(QStringLiteral("locations")).toObject().value(QStringLiteral("map_lev")).toString(),
                 QStringLiteral("9"));
        // The three window flags in the order rider, store, customer: rider windows start open,
        // the other two closed.
        QCOMPARE(w->FS_WININFO_WK + w->FS_WININFO_ST + w->FS_WININFO_CU, QStringLiteral("YNN"));
    }

    // The overview loaded with a centre: one moveMap 300 ms later, however
    // many load ends came; then the centre is forgotten.
    void loadEndCentresOnce()
    {
        TFRM_WORK_CONTROL *w = withRiders();
        // With FWkAll set, an empty rider code means the overview. Building it also stores the
        // centre that the load end uses later, so the document has to be built before the page
        // reports its end.
        w->FWkAll = true;
        w->proc_LoadMapPage(w->Chromium1, w->func_BuildMapJson(QString()), true);
        w->FWkAll = false;
        // The centre comes from the first rider drawn, W0001 at 127.01, and not from W0002 at
        // 127.02.
        QCOMPARE(w->FSWkAllCenterX, QStringLiteral("127.01"));
        FakeBrowser *b = fake(w->Chromium1);
        b->scripts.clear();
        // The load end starts Timer1 and sends nothing itself, so the script list stays empty
        // until the timer fires.
        b->finishLoad();
        QVERIFY(w->Timer1->isActive());
        // A second load end while the centring waits (no event runs between
        // the two, so the wait cannot have ended, however slow the machine).
        b->finishLoad();
        QVERIFY(b->scripts.isEmpty());
        // This macro keeps the event loop running while it waits, which is what lets the timer
        // fire. An ordinary comparison would fail here.
        QTRY_COMPARE(b->scripts, QStringList{QStringLiteral("moveMap(\"127.01\", \"37.51\", \"\")")});
        QVERIFY(!w->Timer1->isActive());
        QVERIFY(w->FSWkAllCenterX.isEmpty() && w->FSWkAllCenterY.isEmpty());
        // The stored centre is used up, so a later load end starts no timer and the user's own
        // view of the map is left alone.
        b->finishLoad();
        QVERIFY(!w->Timer1->isActive());
    }

    void overviewRiders_data()
    {
        // "listed" and "image" are separate because a rider can be taken into the overview's known
        // list without getting a marker.
        QTest::addColumn<QString>("dataStatus");
        QTest::addColumn<QString>("attend");
        QTest::addColumn<int>("wait");
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("image");
        QTest::newRow("waiting") << "1" << "0001" << 1 << "127.1" << "37.1" << true << "WK_01.png";
        QTest::newRow("driving") << "1" << "0001" << 2 << "127.1" << "37.1" << true << "WK_02.png";
        // A work state of 0 is neither waiting nor driving, so there is no image to draw, yet the
        // rider is treated as shown in every other respect.
        QTest::newRow("neither: listed, no marker") << "1" << "0001" << 0 << "127.1" << "37.1" << true << "";
        QTest::newRow("stopped record") << "2" << "0001" << 1 << "127.1" << "37.1" << false << "";
        QTest::newRow("off duty") << "1" << "0002" << 1 << "127.1" << "37.1" << false << "";
        // On the overview a longitude of "0" counts as no position and the rider is left out, just
        // as with an empty latitude in the next row.
        QTest::newRow("longitude 0") << "1" << "0001" << 1 << "0" << "37.1" << false << "";
        QTest::newRow("no latitude") << "1" << "0001" << 1 << "127.1" << "" << false << "";
    }
    // Which riders the overview draws, with their marks, centre and texts.
    void overviewRiders()
    {
        QFETCH(QString, dataStatus);
        QFETCH(QString, attend);
        QFETCH(int, wait);
        QFETCH(QString, lng);
        QFETCH(QString, lat);
        QFETCH(bool, listed);
        QFETCH(QString, image);
        TFRM_WORK_CONTROL *w = openRiderCentred();
        // The fixture takes the work state after the attendance code and ends with the two order
        // counts, here 2 and 1, which the marker text shows as "2/1". The coordinates given here
        // are replaced below.
        TWORK_INFO r = rider("W0005", "최기사", "0001", wait, "1", "1", 2, 1);
        r.DATA_STATUS = dataStatus;
        r.WK_ATTEND_CD = attend;
        r.WK_LAN_X = lng;
        r.WK_LAT_Y = lat;
        // Starts as not drawn. Drawing the rider has to turn the mark to "S", by which later
        // position changes know that a marker exists.
        r.WK_MAP_MARK = "N";
        setRiders(gWorkFeed, {r});
        // A pending position change is dropped once the rider is drawn, because the new document
        // already holds his position. For a rider who is left out it stays queued.
        gslWkPosition = {QStringLiteral("W0005")};
        w->FWkAll = true;
        const QString doc = w->func_BuildMapJson(QString());
        QCOMPARE(w->FSMARKER_ALL_WK_LIST.contains(QStringLiteral("W0005")), listed);
        QCOMPARE(gWorkInfo.at(0).WK_MAP_MARK == "S", listed);
        QCOMPARE(gslWkPosition.isEmpty(), listed);
        // With a single rider the centre is his own position, or empty if he was left out, and an
        // empty centre means no centring after the load.
        QCOMPARE(w->FSWkAllCenterX, listed ? lng : QString());
        const QJsonObject m = marker(doc, QStringLiteral("W0005"));
        QCOMPARE(m.value(QStringLiteral("pin_type")).toString(), image);
        if (!image.isEmpty())
            QCOMPARE(m.value(QStringLiteral("pin_info")).toString(), QStringLiteral("최기사 2/1"));
        // Neither the overview nor a rider is asked for now, so there is nothing to draw and the
        // result is an empty text.
        w->FWkAll = false;
        QCOMPARE(w->func_BuildMapJson(QString()), QString());
    }

    void centreAndZoom_data()
    {
        // The level depends on three things: the screen, the kind of map page and whether one
        // rider is shown. Each of the eight combinations has its own row, since the two pages use
        // different scales.
        QTest::addColumn<bool>("orderCentred");
        QTest::addColumn<QString>("mapGubun");
        QTest::addColumn<bool>("oneRider");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("level");
        QTest::newRow("rider-centred overview, 1") << false << "1" << false << "127.00,37.50" << "6";
        QTest::newRow("rider-centred overview, 2") << false << "2" << false << "127.00,37.50" << "9";
        QTest::newRow("rider-centred rider, 1") << false << "1" << true << "127.01,37.51" << "5";
        QTest::newRow("rider-centred rider, 2") << false << "2" << true << "127.01,37.51" << "10";
        QTest::newRow("order-centred overview, 1") << true << "1" << false << "127.00,37.50" << "7";
        QTest::newRow("order-centred overview, 2") << true << "2" << false << "127.00,37.50" << "8";
        QTest::newRow("order-centred rider, 1") << true << "1" << true << "127.01,37.51" << "6";
        QTest::newRow("order-centred rider, 2") << true << "2" << true << "127.01,37.51" << "9";
    }
    // The overview is centred on the user's store, a rider's map on him.
    void centreAndZoom()
    {
        QFETCH(bool, orderCentred);
        QFETCH(QString, mapGubun);
        QFETCH(bool, oneRider);
        QFETCH(QString, centre);
        QFETCH(QString, level);
        // Set before the screen opens, which replaces the "1" that init() put there.
        gUserInfo.MAP_GUBUN = mapGubun;
        WorkControlForm *w = open(orderCentred);
        // Each screen reads its own feed, so the rider has to go into the one that belongs to the
        // screen just opened.
        setRiders(orderCentred ? gWorkFeedO : gWorkFeed, {rider("W0001", "김기사", "0001", 1)});
        w->FWkAll = !oneRider;
        // For the overview the rider code is empty and FWkAll is true, for one rider it is the
        // other way round. The two have to be set together.
        const QJsonObject loc = parsed(w->func_BuildMapJson(oneRider ? QStringLiteral("W0001") : QString()))
                                    .value(QStringLiteral("locations"))
                                    .toObject();
        QCOMPARE(loc.value(QStringLiteral("lng_x")).toString() + QLatin1Char(',') + loc.value(QStringLiteral("lat_y")).toString(),
                 centre);
        QCOMPARE(loc.value(QStringLiteral("map_lev")).toString(), level);
    }

    // A present rider without coordinates has no map: clicking him says so.
    void riderWithoutPosition()
    {
        TFRM_WORK_CONTROL *w = openRiderCentred();
        // The rider is present but has empty coordinates, unlike W0002, whose coordinates are the
        // text "0".
        TWORK_INFO r = rider("W0001", "김기사", "0001", 1, "", "");
        setRiders(gWorkFeed, {r, rider("W0002", "이기사", "0001", 1, "0", "0")});
        w->proc_WorkReadInfo();
        QCOMPARE(w->func_BuildMapJson(QStringLiteral("W0001")), QString());
        // A "0" is no position on the overview, but is one for his own map.
        QVERIFY(!w->func_BuildMapJson(QStringLiteral("W0002")).isEmpty());
        messages().clear();
        // Counted before the click, so that a document posted for a rider without a position would
        // be noticed.
        const int posts = int(fake(w->Chromium2)->posts.size());
        w->CTV_DVRY->setFocusedRecord(0);
        w->CTV_DVRYCellClick(Qt::LeftButton);
        // The click still selects him. Only his map is missing, so the message appears and nothing
        // is posted, while the one-rider map comes to the front.
        QCOMPARE(w->FLastWkCode, QStringLiteral("W0001"));
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("위치 정보가 없습니다.")});
        QCOMPARE(int(fake(w->Chromium2)->posts.size()), posts);
        QVERIFY(w->Chromium2->isVisibleTo(w));
    }

    // The rider's map: the rider, his orders, the ready orders, then their
    // stores once; orders without coordinates beside their store.
    void oneRiderPasses()
    {
        TFRM_WORK_CONTROL *w = openRiderCentred();
        // He is driving, work state 2, and therefore gets the image WK_02.png.
        setRiders(gWorkFeed, {rider("W0001", "김기사", "0001", 2, "127.01", "37.51", 1, 1)});
        addRiderOrder(w, QStringLiteral("21"), QStringLiteral("3001"), QStringLiteral("S0001"));
        // Without a destination and picked up, so it is drawn beside its store with an image from
        // START/.
        addRiderOrder(w, QStringLiteral("22"), QStringLiteral("3003"), QStringLiteral("S0009"), QString(), QString());
        // A completed order: no marker and no line, but its store S0008 is still among the
        // expected keys.
        addRiderOrder(w, QStringLiteral("23"), QStringLiteral("4001"), QStringLiteral("S0008"));
        // Shares the store S0001 with the rider's order 21, which checks that the store is drawn
        // once for both.
        addReadyRow(w, QStringLiteral("O12"), 12, QStringLiteral("S0001"));
        addReadyRow(w, QStringLiteral("O13"), 13, QStringLiteral("S0007"), QString(), QString());
        const QString doc = w->func_BuildMapJson(QStringLiteral("W0001"));
        // Fixes the drawing order. The stores come last, in the order in which the orders first
        // named them.
        QCOMPARE(markerKeys(doc), QStringList({"W0001", "21", "22", "12", "13", "S0001", "S0009", "S0008", "S0007"}));
        QCOMPARE(marker(doc, "W0001").value(QStringLiteral("pin_type")).toString(), QStringLiteral("WK_02.png"));
        QCOMPARE(marker(doc, "21").value(QStringLiteral("pin_type")).toString(), QStringLiteral("ACTION/07.png"));
        QCOMPARE(marker(doc, "21").value(QStringLiteral("pin_info")).toString(), QStringLiteral("도착 21"));
        const QJsonObject beside = marker(doc, "22");
        QCOMPARE(beside.value(QStringLiteral("pin_type")).toString(), QStringLiteral("START/loop.png"));
        // The row's store longitude plus the offset: 127.06 + 0.001128 = 127.061128. The latitude
        // is taken from the store unchanged.
        QCOMPARE(beside.value(QStringLiteral("lng_x")).toString(), QStringLiteral("127.061128"));
        QCOMPARE(beside.value(QStringLiteral("lat_y")).toString(), QStringLiteral("37.56"));
        QCOMPARE(marker(doc, "12").value(QStringLiteral("pin_type")).toString(), QStringLiteral("READY/00.png"));
        QCOMPARE(marker(doc, "13").value(QStringLiteral("pin_type")).toString(), QStringLiteral("READY/loop.png"));
        // Known stores from the store table, the others from their orders.
        QCOMPARE(marker(doc, "S0001").value(QStringLiteral("pin_info")).toString(), QStringLiteral("본점"));
        QCOMPARE(marker(doc, "S0009").value(QStringLiteral("lng_x")).toString(), QStringLiteral("127.06"));
        QCOMPARE(marker(doc, "S0007").value(QStringLiteral("pin_info")).toString(), QStringLiteral("가게 S0007"));
        const QJsonArray lines = parsed(doc).value(QStringLiteral("mrkType2")).toArray();
        // One line each for orders 21, 22, 12 and 13. An order placed beside its store still gets
        // one, the completed order does not.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0).toObject().value(QStringLiteral("line_color")).toString(), QStringLiteral("#FF0000"));
        QCOMPARE(lines.at(1).toObject().value(QStringLiteral("line_color")).toString(), QStringLiteral("#00FF00"));
        QCOMPARE(lines.at(2).toObject().value(QStringLiteral("line_color")).toString(), QStringLiteral("#0000FF"));
        // The line starts at the order and ends at the store, so the first point is the
        // destination's longitude.
        QCOMPARE(lines.at(0).toObject().value(QStringLiteral("polyLine")).toArray().at(0).toObject().value(QStringLiteral("lng_x")).toString(),
                 QStringLiteral("127.03"));
        // The lines in the document are recorded as known, so that a later change redraws them
        // instead of adding a second line under the same number.
        QCOMPARE(w->FSLINE_LIST.list(), QStringList({"21", "22", "12", "13"}));

        // Only the ticked ready orders (and their stores) when asked.
        w->FB_READY_DRAW = true;
        // No ready order is ticked, so 12 and 13 go, and S0007 with them. S0001 stays because the
        // rider's own order 21 needs it.
        QCOMPARE(markerKeys(w->func_BuildMapJson(QStringLiteral("W0001"))),
                 QStringList({"W0001", "21", "22", "S0001", "S0009", "S0008"}));
    }

    // An order stands at its destination when the destination's coordinates
    // are both non-blank, else beside its store, alike on the rider's map,
    // the one-order map and the live markers; a store without coordinates
    // only costs the line.
    void destinationCoordinates()
    {
        TFRM_WORK_CONTROL *w = openRiderCentred();
        setRiders(gWorkFeed, {rider("W0001", "김기사", "0001", 1)});
        // The longitude is a single blank while the latitude is filled. A blank has to count as
        // missing, so the order goes beside its store.
        addRiderOrder(w, QStringLiteral("31"), QStringLiteral("3001"), QStringLiteral("S0009"), QStringLiteral(" "));
        addRiderOrder(w, QStringLiteral("32"), QStringLiteral("3001"), QStringLiteral("S0009"));
        // Record 1 is order 32. It has a destination but no store longitude, so it keeps its
        // marker and loses its line.
        w->CTV_WK_ORD->gridModel()->setValue(1, QStringLiteral("CTV_WK_ORD_SA_LNG_X"), QString());
        const QString doc = w->func_BuildMapJson(QStringLiteral("W0001"));
        QCOMPARE(marker(doc, "31").value(QStringLiteral("pin_type")).toString(), QStringLiteral("ACTION/loop.png"));
        QCOMPARE(marker(doc, "31").value(QStringLiteral("lng_x")).toString(), QStringLiteral("127.061128"));
        QCOMPARE(marker(doc, "32").value(QStringLiteral("pin_type")).toString(), QStringLiteral("ACTION/07.png"));
        QCOMPARE(marker(doc, "32").value(QStringLiteral("lng_x")).toString(), QStringLiteral("127.03"));
        const QJsonArray lines = parsed(doc).value(QStringLiteral("mrkType2")).toArray();
        // Only order 31 has both ends of a line: a place beside the store and the store itself.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).toObject().value(QStringLiteral("line_index")).toString(), QStringLiteral("31"));

        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // Now the latitude is the blank one, and the store code is unknown to the store table, so
        // the position comes from the store coordinates passed at the end of the call.
        const QString blank = w->func_BuildMapJson(QStringLiteral("W0001"), QStringLiteral("31"), QStringLiteral("127.03"),
                                                   QStringLiteral("  "), QStringLiteral("S0099"), QStringLiteral("3001"), now,
                                                   QStringLiteral("x"), QStringLiteral("127.06"), QStringLiteral("37.56"));
        QCOMPARE(marker(blank, "31").value(QStringLiteral("pin_type")).toString(), QStringLiteral("ACTION/loop.png"));
        // The destination is complete and the store's coordinates are empty, so the order stands
        // at its destination without a line. Its date is now, hence the image number 00.
        const QString storeless = w->func_BuildMapJson(QStringLiteral("W0001"), QStringLiteral("32"), QStringLiteral("127.03"),
                                                       QStringLiteral("37.53"), QStringLiteral("S0099"), QStringLiteral("3001"),
                                                       now, QStringLiteral("x"), QString(), QString());
        QCOMPARE(marker(storeless, "32").value(QStringLiteral("pin_type")).toString(), QStringLiteral("ACTION/00.png"));
        QVERIFY(parsed(storeless).value(QStringLiteral("mrkType2")).toArray().isEmpty());

        // The live markers read the order row's fields the same way.
        QStringList fields(78);
        // Field 74 is the destination's longitude and 73 its latitude, 77 the store's longitude
        // and 76 its latitude. The longitude follows the latitude in each pair, so the indexes are
        // easy to swap.
        fields[74] = QStringLiteral(" ");
        fields[73] = QStringLiteral("37.53");
        fields[77] = QStringLiteral("127.04");
        fields[76] = QStringLiteral("37.54");
        const TOrderPlace place = func_OrderPlace(fields, QStringLiteral("START/"), now);
        // "placed" tells whether the order stands at its real destination. It is false here
        // because of the blank, and the position is 127.04 + 0.001128 = 127.041128.
        QVERIFY(!place.placed);
        QCOMPARE(place.image, QStringLiteral("START/loop.png"));
        QCOMPARE(place.lng, QStringLiteral("127.041128"));
    }

    // A route line only between coordinates: a server text holding the
    // page's cuts ("│", ","), or no number, draws none.
    void routeLineOnlyBetweenCoordinates_data()
    {
        // An empty "points" means that no line may be drawn. The store's end is valid in all rows,
        // so the order's coordinates alone decide.
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("points");
        QTest::newRow("coordinates") << "127.03" << "37.53" << QStringLiteral("127.03,37.53\u2502127.04,37.54");
        // Put into the line unchecked, this text would be cut by the page into more points than
        // were meant.
        QTest::newRow("the page's cut") << QStringLiteral("127.03\u2502127.9,37.1") << "37.53" << "";
        QTest::newRow("a comma") << "127,03" << "37.53" << "";
        // "nan" needs its own check, because Qt's conversion accepts it as a number.
        QTest::newRow("nan") << "127.03" << "nan" << "";
        // A number that converts without error can still lie far outside any longitude.
        QTest::newRow("out of range") << "1e30" << "37.53" << "";
    }
    void routeLineOnlyBetweenCoordinates()
    {
        QFETCH(QString, lng);
        QFETCH(QString, lat);
        QFETCH(QString, points);
        const TOrderPlace place = func_OrderPlace(lng, lat, QStringLiteral("127.04"), QStringLiteral("37.54"),
                                                  QStringLiteral("START/"), QString());
        QCOMPARE(place.linePoints(), points);
        // The text for the page call and the one for the document have to agree on whether there
        // is a line, otherwise the map would differ between a fresh load and a live change.
        QCOMPARE(place.lineCoords().isEmpty(), points.isEmpty());
    }

    // The order-centred rider map: the ready orders' stores first, then the
    // rider's orders and their stores (a store can come twice).
    void oneRiderOrderCentred()
    {
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        setRiders(gWorkFeedO, {rider("W0001", "김기사", "0001", 1)});
        addReadyRow(w, QStringLiteral("O12"), 12, QStringLiteral("S0001"));
        // The ready order's store is listed here, and the second pass over the rider's own stores
        // then leaves it out: S0001 appears once although order 22 uses it too.
        w->FSL_WK_STORE_NEW = {QStringLiteral("S0001")};
        addRiderOrder(w, QStringLiteral("21"), QStringLiteral("3001"), QStringLiteral("S0002"));
        addRiderOrder(w, QStringLiteral("22"), QStringLiteral("3001"), QStringLiteral("S0001"));
        const QString doc = w->func_BuildMapJson(QStringLiteral("W0001"));
        QCOMPARE(markerKeys(doc), QStringList({"W0001", "S0001", "21", "22", "S0002"}));
        // A store with a ready order gets ST_02.png, one drawn just for the rider's own orders
        // gets ST_01.png.
        QCOMPARE(marker(doc, "S0001").value(QStringLiteral("pin_type")).toString(), QStringLiteral("ST_02.png"));
        QCOMPARE(marker(doc, "S0002").value(QStringLiteral("pin_type")).toString(), QStringLiteral("ST_01.png"));
        // With S0001 no longer in this list the second pass draws it again, so the key stands once
        // behind the rider and once at the end.
        w->FSL_WK_STORE_NEW = {QStringLiteral("S0009")};
        QCOMPARE(markerKeys(w->func_BuildMapJson(QStringLiteral("W0001"))),
                 QStringList({"W0001", "S0001", "21", "22", "S0002", "S0001"}));
        // No single-order documents here.
        QCOMPARE(w->func_BuildMapJson(QStringLiteral("W0001"), QStringLiteral("21"), "1", "2", QStringLiteral("S0001"),
                                      QStringLiteral("3001")),
                 QString());
    }

    void singleOrder_data()
    {
        // "keys" holds the expected markers in drawing order, and an empty list means no document
        // at all.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("orderLng");
        QTest::addColumn<QString>("image");
        QTest::newRow("assigned") << "3001" << "S0001" << "127.03" << QStringList{"W0001", "S0001", "21"} << "127.03"
                                  << "ACTION/00.png";
        // The store is in the store table, so its position there, 127.04, wins over the 127.06
        // handed in with the row, and the order stands at 127.041128.
        QTest::newRow("picked up, no destination") << "3003" << "S0001" << "" << QStringList{"W0001", "S0001", "21"}
                                                   << "127.041128" << "START/loop.png";
        // A store unknown to the table: no store marker, the row's store position.
        QTest::newRow("unknown store") << "3001" << "S0099" << "" << QStringList{"W0001", "21"} << "127.061128"
                                       << "ACTION/loop.png";
        // A completed order has no map of its own, so the builder returns an empty text.
        QTest::newRow("completed") << "4001" << "S0001" << "127.03" << QStringList{} << "" << "";
    }
    // One order of the rider: rider, store, the order with its line.
    void singleOrder()
    {
        QFETCH(QString, state);
        QFETCH(QString, store);
        QFETCH(QString, lng);
        QFETCH(QStringList, keys);
        QFETCH(QString, orderLng);
        QFETCH(QString, image);
        TFRM_WORK_CONTROL *w = openRiderCentred();
        setRiders(gWorkFeed, {rider("W0001", "김기사", "0001", 1)});
        // The latitude is emptied together with the longitude, so the rows without a destination
        // lack both.
        const QString doc =
            w->func_BuildMapJson(QStringLiteral("W0001"), QStringLiteral("21"), lng, lng.isEmpty() ? QString() : "37.53",
                                 store, state, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                 QStringLiteral("역삼 \"1\""), QStringLiteral("127.06"), QStringLiteral("37.56"));
        QCOMPARE(markerKeys(doc), keys);
        // Without a document there is nothing further to read, and the checks below would all fail
        // on empty fields.
        if (keys.isEmpty()) {
            QCOMPARE(doc, QString());
            return;
        }
        const QJsonObject order = marker(doc, QStringLiteral("21"));
        QCOMPARE(order.value(QStringLiteral("lng_x")).toString(), orderLng);
        QCOMPARE(order.value(QStringLiteral("pin_type")).toString(), image);
        // The address keeps its quotes through building and parsing.
        QCOMPARE(order.value(QStringLiteral("pin_info")).toString(), QStringLiteral("역삼 \"1\""));
        const QJsonArray lines = parsed(doc).value(QStringLiteral("mrkType2")).toArray();
        QCOMPARE(lines.size(), 1);
        // The builder remembers which order it drew and in which state, and it does so only on the
        // way to a document, which is why these checks follow the early return.
        QCOMPARE(w->FLastOrdNo, QStringLiteral("21"));
        QCOMPARE(w->FLastStatusCD, state);
    }

    void markPairs_data()
    {
        // The marks are N for not drawn, S for shown and H for hidden. The page call follows from
        // the change between the two marks, and "detail" is the rider's own map while "overview"
        // shows all riders.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("detail");
        QTest::addColumn<QStringList>("overview");
        const QString info = QStringLiteral("이기사 1/0");
        const QString moveMarker = QStringLiteral("moveMarkers_v02(\"W0002\", \"127.02\", \"37.52\", \"%1\")").arg(info);
        const QString image = QStringLiteral("changeImgMarkers_v02(\"W0002\", \"WK_02.png\", \"%1\")").arg(info);
        // The placeholder is left open here because the maps differ: the rider's own map shows the
        // bare name, the overview the name with the order counts.
        const QString add = QStringLiteral("addmapMarkers_V02(\"127.02\", \"37.52\", \"WK_02.png\", \"%1\", \"W0002\", \"Y\")");
        const QString showMove = QStringLiteral("showmoveMarkers_V02(\"W0002\", \"127.02\", \"37.52\", \"Y\")");
        const QString hide = QStringLiteral("hideMarkers(\"W0002\")");
        // The selected rider's own map also follows him with a moveMap. The overview does not, as
        // it would jump with every rider.
        QTest::newRow("S,S selected") << "S" << "S" << true
                                      << QStringList{image, moveMarker, QStringLiteral("moveMap(\"127.02\", \"37.52\", \"\")")}
                                      << QStringList{image, moveMarker};
        // The one-rider map belongs to somebody else, so it gets no call at all.
        QTest::newRow("S,S other") << "S" << "S" << false << QStringList{} << QStringList{image, moveMarker};
        // Drawn on the rider's map first, the rider's key is known to both.
        QTest::newRow("N,S selected") << "N" << "S" << true << QStringList{add.arg(QStringLiteral("이기사"))}
                                      << QStringList{showMove, image};
        QTest::newRow("N,S other") << "N" << "S" << false << QStringList{} << QStringList{add.arg(info), image};
        // A hidden marker becomes visible at the new position in one call, so no separate move is
        // needed.
        QTest::newRow("H,S selected") << "H" << "S" << true << QStringList{image, showMove} << QStringList{showMove};
        QTest::newRow("H,S other") << "H" << "S" << false << QStringList{} << QStringList{showMove};
        QTest::newRow("S,H selected") << "S" << "H" << true << QStringList{hide} << QStringList{hide};
        QTest::newRow("S,H other") << "S" << "H" << false << QStringList{} << QStringList{hide};
        // Nothing was drawn and nothing is to be seen, so neither map gets a call.
        QTest::newRow("N,H") << "N" << "H" << true << QStringList{} << QStringList{};
    }
    // A moved rider's marker on both maps, by his marks before and now.
    void markPairs()
    {
        QFETCH(QString, before);
        QFETCH(QString, now);
        QFETCH(bool, selected);
        QFETCH(QStringList, detail);
        QFETCH(QStringList, overview);
        TFRM_WORK_CONTROL *w = withRiders();
        // Entry 1 is W0002, who drives and has the counts 1 and 0. That explains the image
        // WK_02.png and the text "1/0" in the expected scripts.
        gWorkInfo[1].WK_MAP_MARK_BEF = before;
        gWorkInfo[1].WK_MAP_MARK = now;
        w->FLastWkCode = selected ? QStringLiteral("W0002") : QStringLiteral("W0001");
        givePage(w->Chromium2);
        w->FS_WININFO_WK = QStringLiteral("Y");
        fake(w->Chromium1)->scripts.clear();
        fake(w->Chromium2)->scripts.clear();
        // X0000 is not in the rider table. It has to be skipped without a call, and the queue has
        // to be empty afterwards all the same.
        gslWkPosition = {QStringLiteral("W0002"), QStringLiteral("X0000")};
        w->proc_SetWorkPosotionChange();
        QCOMPARE(fake(w->Chromium2)->scripts, detail);
        QCOMPARE(fake(w->Chromium1)->scripts, overview);
        QVERIFY(gslWkPosition.isEmpty());
        // The board's redraw after a rider feed runs it too.
        gslWkPosition = {QStringLiteral("W0002")};
        // Only the overview is checked for the second run, and only for whether it got any calls,
        // since the first run has already made the marker known.
        fake(w->Chromium1)->scripts.clear();
        proc_RedrawWorkScreen(gWorkControlScreen, gWorkFeed, true);
        QCOMPARE(fake(w->Chromium1)->scripts.isEmpty(), overview.isEmpty());
    }

    // The information windows of the order markers close and open; stores
    // and riders keep theirs.
    void infoWindows()
    {
        TFRM_WORK_CONTROL *w = openRiderCentred();
        // The three keys cover the three cases: a store, a visible order and a hidden order.
        w->FSMARKER_LIST = QStringList{QStringLiteral("S0001"), QStringLiteral("21"), QStringLiteral("22")};
        w->FSMARKER_HIDE_LIST = QStringList{QStringLiteral("22")};
        givePage(w->Chromium2);
        fake(w->Chromium2)->scripts.clear();
        // The first click opens the windows and the second closes them. Only order 21 is touched:
        // S0001 is no order, and 22 is hidden, so showing it would bring it back.
        w->chkMapInfoCU->click();
        w->chkMapInfoCU->click();
        QCOMPARE(fake(w->Chromium2)->scripts,
                 QStringList({QStringLiteral("showMarkers_V02(\"21\", \"Y\")"), QStringLiteral("closeOverlay(\"21\")")}));
        QCOMPARE(w->FS_WININFO_CU, QStringLiteral("N"));
    }

    // Page calls gathered between the open and the close of a batch: one
    // script per page function, hides first and the map's move last, and the
    // order of the calls on one marker or line kept where it matters.
    void batchedPageCalls_data()
    {
        QTest::addColumn<QStringList>("calls"); // "function key", run in this order
        QTest::addColumn<QStringList>("scripts");
        // Two additions that differ in the key alone, so that the expected scripts show which call
        // went into which group.
        const QString add1 = QStringLiteral("addmapMarkers_V02(\"127.1\", \"37.5\", \"READY/01.png\", \"\", \"1\", \"N\")");
        const QString add2 = QStringLiteral("addmapMarkers_V02(\"127.1\", \"37.5\", \"READY/01.png\", \"\", \"2\", \"N\")");
        QTest::newRow("nothing") << QStringList() << QStringList();
        // The calls are mixed on purpose. Both hides come out first as one script, then the hidden
        // line, then both additions as one script, and the move last although it was called third.
        QTest::newRow("one script per function")
            << QStringList{"add 1", "hide 7", "move map", "add 2", "hideLine 7", "hide 8"}
            << QStringList{func_PageCalls({QStringLiteral("hideMarkers(\"7\")"), QStringLiteral("hideMarkers(\"8\")")}),
                           QStringLiteral("hidePolyLine(\"7\")"), func_PageCalls({add1, add2}),
                           QStringLiteral("moveMap(\"127.3\", \"37.6\", \"\")")};
        // One marker, two functions: the show has to stay behind the hide, or the marker would end
        // up hidden.
        QTest::newRow("hidden, then shown: ends shown")
            << QStringList{"hide 7", "show 7"}
            << QStringList{QStringLiteral("hideMarkers(\"7\")"), QStringLiteral("showMarkers_V02(\"7\", \"Y\")")};
        // Sorting hides to the front would leave marker 1 visible here. The addition is therefore
        // sent before its hide, and marker 2 follows in a script of its own.
        QTest::newRow("added, then hidden: ends hidden")
            << QStringList{"add 1", "hide 1", "add 2"}
            << QStringList{add1, QStringLiteral("hideMarkers(\"1\")"), add2};
        QTest::newRow("a line hidden and redrawn beside its order's marker")
            << QStringList{"hideLine 1", "add 1", "line 1"}
            << QStringList{QStringLiteral("hidePolyLine(\"1\")"), add1,
                           QStringLiteral("addPolyLine(\"1\", \"127.1,37.5\", \"#0000FF\")")};
    }
    void batchedPageCalls()
    {
        QFETCH(QStringList, calls);
        QFETCH(QStringList, scripts);
        TFRM_WORK_CONTROL *w = openRiderCentred();
        Browser *map = w->Chromium2;
        givePage(map);
        fake(map)->scripts.clear();
        w->proc_OpenMapCalls();
        // Opening counts up, so helpers can open their own batch inside a larger one without
        // sending its calls too soon.
        w->proc_OpenMapCalls(); // nested: the outer pair counts
        for (const QString &call : calls) {
            // Takes everything after the first blank as the key, while the next line takes the
            // word before it. "hideLine 7" splits into the function hideLine and the key 7.
            const QString key = call.section(QLatin1Char(' '), 1);
            const QString what = call.section(QLatin1Char(' '), 0, 0);
            if (what == QLatin1String("add"))
                w->proc_JsAddMapMarkers(map, "127.1", "37.5", "READY/01.png", QString(), key, "N");
            else if (what == QLatin1String("hide"))
                w->proc_JsHideMarkers(map, key);
            else if (what == QLatin1String("show"))
                w->proc_JsShowMarkers(map, key, "Y");
            else if (what == QLatin1String("hideLine"))
                w->proc_JsHidePolyLine(map, key);
            else if (what == QLatin1String("line"))
                w->proc_JsAddPolyLine(map, key, "127.1,37.5", "#0000FF");
            else
                w->proc_JsMoveMap(map, "127.3", "37.6", QString());
        }
        const QStringList sentEarly = fake(map)->scripts; // only a call out of order sends before the close
        w->proc_CloseMapCalls();
        // The inner close must not send anything. The list may already hold a script where a
        // conflicting call forced one out, so it is compared with the earlier state and not with
        // an empty list.
        QCOMPARE(fake(map)->scripts, sentEarly);
        w->proc_CloseMapCalls();
        QCOMPARE(fake(map)->scripts, scripts);
        // The bookkeeping is that of single calls.
        QCOMPARE(w->FSMARKER_HIDE_LIST.contains(QStringLiteral("7")), calls.contains(QStringLiteral("hide 7"))
                                                                           && !calls.contains(QStringLiteral("show 7")));
    }

    // Rows by feed: names, state texts, counts; a count text that changes
    // queues the rider's marker once; codes that are no riders are skipped.
    void riderRows()
    {
        TFRM_WORK_CONTROL *w = withRiders();
        QCOMPARE(w->FS_WK_LIST, QStringList({"W0001", "W0002", "W0003"}));
        // Both riders have attendance code 0001. The text shown comes from the work state: 1 is
        // waiting and 2 is driving.
        QCOMPARE(riderCell(w, "W0001", "CTV_DVRY_ATTEND_VIEW"), QStringLiteral("대기"));
        QCOMPARE(riderCell(w, "W0002", "CTV_DVRY_ATTEND_VIEW"), QStringLiteral("운행"));
        QCOMPARE(riderCell(w, "W0003", "CTV_DVRY_ATTEND_VIEW"), QStringLiteral("퇴근"));
        // Reading the rows uses up the list of riders waiting to be read.
        QVERIFY(gslWkReadInfo.isEmpty());
        // These totals come with the feed and are not counted from the rows: one rider off duty
        // and two resting, although the grid holds no resting rider.
        giWkAttend2 = 1;
        giWkAttend3 = 2;
        giWkOrd3001 = 4;
        // W0077 looks like a rider but is not in the table, and the O codes are orders. They must
        // neither add a row nor stop the loop before the list is emptied.
        gslWkChange = {QStringLiteral("W0001"), QStringLiteral("O1"), QStringLiteral("W0077"), QStringLiteral("O2")};
        // The new counts turn the rider's text into "1/1". That change of text, not the entry in
        // the list, is what queues his marker.
        gWorkInfo[0].WK_3001_CNT = 1;
        gWorkInfo[0].WK_3003_CNT = 1;
        gWorkInfo[0].WK_ATTEND_WORK_WAIT = 2;
        w->proc_WorkChangeInfo();
        QCOMPARE(riderCell(w, "W0001", "CTV_DVRY_STATUS_3003"), QStringLiteral("1"));
        QCOMPARE(riderCell(w, "W0001", "CTV_DVRY_ATTEND_VIEW"), QStringLiteral("운행"));
        QCOMPARE(gWorkInfo.at(0).WK_CNT_MSG.str(), QStringLiteral("1/1"));
        QCOMPARE(gslWkPosition, QStringList{"W0001"});
        QVERIFY(gslWkChange.isEmpty());
        QCOMPARE(w->CTV_DVRY->recordCount(), 3);
        QCOMPARE(w->edtWork3001->text(), QStringLiteral("4"));
        // Waiting 0, driving 2, off duty 1, resting 2.
        QCOMPARE(w->edtWkWaitCnt->text(), QStringLiteral("0"));
        // W0001 has just changed from waiting to driving, so with W0002 there are two drivers and
        // nobody waits.
        QCOMPARE(w->edtWkWorkCnt->text(), QStringLiteral("2"));
        // The sum of the four states: 0 waiting + 2 driving + 1 off duty + 2 resting = 5, which is
        // more than the three rows of the grid.
        QCOMPARE(w->edtWkCnt->text(), QStringLiteral("5"));
        // The same change again with unchanged counts: the text stays "1/1" and the queue keeps
        // its single entry.
        gslWkChange = {QStringLiteral("W0001"), QStringLiteral("O1")};
        w->proc_WorkChangeInfo();
        QCOMPARE(gslWkPosition, QStringList{"W0001"});
    }

    // Releasing all four state buttons lists everyone; 전체 presses all four;
    // a pressed button lists the riders of its state.
    void stateFilter()
    {
        TFRM_WORK_CONTROL *w = withRiders();
        QCOMPARE(shownRiders(w), QStringList({"W0001", "W0002", "W0003"}));
        // The four buttons start pressed, so one click on each releases them. With none pressed
        // the filter has no condition and everyone is listed.
        for (QPushButton *b : {w->btnWkStatusWait, w->btnWkStatusDrive, w->btnWkStatusRest, w->btnWkStatusOut})
            b->click();
        QVERIFY(!w->btnWkStatusAll->isChecked());
        QCOMPARE(shownRiders(w), QStringList({"W0001", "W0002", "W0003"}));
        w->btnWkStatusWait->click();
        QCOMPARE(shownRiders(w), QStringList{"W0001"});
        // Pressed buttons add up: waiting and off duty together list W0001 and W0003, while the
        // driving W0002 stays out.
        w->btnWkStatusOut->click();
        QCOMPARE(shownRiders(w), QStringList({"W0001", "W0003"}));
        w->btnWkStatusAll->click();
        for (QPushButton *b : {w->btnWkStatusWait, w->btnWkStatusDrive, w->btnWkStatusRest, w->btnWkStatusOut})
            QVERIFY(b->isChecked());
        QVERIFY(w->btnWkStatusAll->isChecked());
        QCOMPARE(shownRiders(w), QStringList({"W0001", "W0002", "W0003"}));
    }

    // The state buttons reach their group through the criteria root: a root
    // given another group after the screen made its own (its lists copied
    // apart from the grid's) still filters, round after round, on the rider
    // table and on the order-centred screen's cards.
    void stateFilterAfterTheRootChanged_data()
    {
        // Both screens run through the same steps, but their riders differ, which is why one count
        // below depends on this flag.
        QTest::addColumn<bool>("cards");
        QTest::newRow("rider table") << false;
        QTest::newRow("rider cards") << true;
    }
    void stateFilterAfterTheRootChanged()
    {
        QFETCH(bool, cards);
        WorkControlForm *w = nullptr;
        GridCriteriaList *root = nullptr;
        // Wraps the way each screen counts its visible riders, so that the rounds below can be
        // written once for both.
        std::function<int()> shown;
        if (cards) {
            TFRM_WORK_CONTROL_O *o = openOrderCentred();
            o->radBlock->setChecked(true);
            o->CCB_WA->addItem(QStringLiteral("0002"), QStringLiteral("퇴근"));
            // One waiting rider and two off duty, so pressing both buttons shows all three cards.
            // The rider table has one of each state and shows two.
            setRiders(gWorkFeedO, {rider("W0001", "김기사", "0001", 1), rider("W0002", "이기사", "0002", 0),
                                   rider("W0003", "박기사", "0002", 0)});
            o->proc_WorkReadInfo();
            w = o;
            root = &o->FWkCardFilter;
            shown = [o] { return o->CTV_DVRY_CARD->proxy()->rowCount(); };
        } else {
            TFRM_WORK_CONTROL *c = withRiders();
            w = c;
            root = &c->FWkListFilter;
            shown = [c] { return c->CTV_DVRY->rowCountShown(); };
        }
        // Adds a foreign group to the root. A group remembered by pointer or by position from
        // before this call could then be the wrong one, or no longer the one the grid uses.
        root->addList(false);
        // Clicks only the buttons that are pressed, so all four are released whatever state the
        // screen started in.
        for (QPushButton *b : {w->btnWkStatusWait, w->btnWkStatusDrive, w->btnWkStatusRest, w->btnWkStatusOut})
            if (b->isChecked())
                b->click();
        QCOMPARE(shown(), 3);
        // Repeated because an error of this kind can pass the first time and show only when the
        // group is emptied and filled again.
        for (int round = 0; round < 3; ++round) {
            w->btnWkStatusWait->click();
            QCOMPARE(shown(), 1);
            w->btnWkStatusOut->click();
            // Waiting plus off duty: 1 + 2 = 3 on the cards, 1 + 1 = 2 in the rider table.
            QCOMPARE(shown(), cards ? 3 : 2);
            w->btnWkStatusWait->click();
            w->btnWkStatusOut->click();
            QCOMPARE(shown(), 3);
        }
    }

    // A present rider without assigned or picked-up orders is green; the
    // others white.
    void freeRiderColour()
    {
        TFRM_WORK_CONTROL *w = withRiders();
        GridModel *m = w->CTV_DVRY->gridModel();
        // Asks the model for the background of a rider's first cell, with the record found by his
        // code, so the check does not depend on the sorting on display.
        const auto background = [&](const char *code) {
            return m->index(int(w->FS_WK_LIST.indexOf(QString::fromLatin1(code))), 0).data(Qt::BackgroundRole).value<QColor>();
        };
        QCOMPARE(background("W0001"), QColor(149, 237, 110));
        // W0002 is present but has one assigned order, and W0003 has no orders but is off duty.
        // Each misses one of the two conditions.
        QCOMPARE(background("W0002"), QColor(Qt::white));
        QCOMPARE(background("W0003"), QColor(Qt::white));
        // The order-centred list keeps its plain rows.
        QVERIFY(!openOrderCentred()->CTV_DVRY->gridModel()->hasRecordLook());
    }

    // A rider click selects a present rider and loads his map; the map is
    // centred on him at the next feed only. An absent rider is refused and
    // the selection stays.
    void riderClick()
    {
        TFRM_WORK_CONTROL *w = withRiders();
        FakeBrowser *b = fake(w->Chromium2);
        const int posts = int(b->posts.size());
        // Record 1 is W0002. The focus has to be set first, because the click handler takes the
        // rider from the focused record.
        w->CTV_DVRY->setFocusedRecord(1);
        w->CTV_DVRYCellClick(Qt::LeftButton);
        QCOMPARE(w->FLastWkCode, QStringLiteral("W0002"));
        QCOMPARE(int(b->posts.size()), posts + 1);
        // Building the document again gives the same text, as no order with a running minute count
        // is on this map.
        QCOMPARE(QUrlQuery(QString::fromLatin1(b->posts.last().second).replace(QLatin1Char('+'), QLatin1Char(' ')))
                     .queryItemValue(QStringLiteral("JsonData"), QUrl::FullyDecoded),
                 w->func_BuildMapJson(QStringLiteral("W0002")));
        QVERIFY(w->Chromium2->isVisibleTo(w));
        b->scripts.clear();
        // The first feed after the click centres the map on him. The two feeds after it add no
        // script, so the user can move the map freely.
        w->proc_WorkChangeInfo();
        QCOMPARE(b->scripts, QStringList{QStringLiteral("moveMap(\"127.02\", \"37.52\", \"\")")});
        w->proc_WorkChangeInfo();
        w->proc_WorkChangeInfo();
        QCOMPARE(b->scripts.size(), 1);

        messages().clear();
        // Record 2 is W0003, who is off duty. The focus has already moved to him when the handler
        // refuses, so it has to be put back to record 1.
        w->CTV_DVRY->setFocusedRecord(2);
        w->CTV_DVRYCellClick(Qt::LeftButton);
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("출근된 기사가 아닙니다.")});
        QCOMPARE(w->FLastWkCode, QStringLiteral("W0002"));
        QCOMPARE(w->CTV_DVRY->focusedRecord(), 1);
    }

    // A rider's map whose load failed (the page answered 500, the connection
    // was reset) is told in the map's place and holds no rider: the next
    // rider click posts a document again, also after 관제 was closed and
    // opened again. Once a document has loaded, the next rider takes the map
    // by page calls.
    void failedRiderMapPostsAgain()
    {
        TFRM_WORK_CONTROL *w = withRiders();
        FakeBrowser *b = fake(w->Chromium2);
        // The panel is a child of the browser widget, which is how it can take the place of the
        // map.
        auto *panel = w->Chromium2->findChild<PageFailPanel *>();
        QVERIFY(panel);
        const auto choose = [w](int record) {
            w->CTV_DVRY->setFocusedRecord(record);
            w->CTV_DVRYCellClick(Qt::LeftButton);
        };
        const qsizetype posts = b->posts.size();
        choose(0);
        QCOMPARE(b->posts.size(), posts + 1);
        // Ends the load as failed. The screen must not count W0001's document as being on the page
        // after this.
        b->finishLoad(false);
        // isHidden() looks at the panel's own state, so the result does not depend on whether the
        // form itself is on screen.
        QVERIFY(!panel->isHidden());
        QCOMPARE(panel->lblPageFail->text(), QStringLiteral("지도를 불러오지 못했습니다"));

        choose(1);
        QCOMPARE(b->posts.size(), posts + 2);
        b->finishLoad(false);
        w->close();
        // Opening again gives the same form object, so the browser and panel pointers taken above
        // stay valid.
        QVERIFY(openRiderCentred() == w);
        choose(1);
        // The third post in three clicks: neither the second failure nor the reopening made the
        // screen believe that a page was loaded.
        QCOMPARE(b->posts.size(), posts + 3);
        QCOMPARE(QUrlQuery(QString::fromLatin1(b->posts.last().second).replace(QLatin1Char('+'), QLatin1Char(' ')))
                     .queryItemValue(QStringLiteral("JsonData"), QUrl::FullyDecoded),
                 w->func_BuildMapJson(QStringLiteral("W0002")));
        b->finishLoad(true);
        QVERIFY(panel->isHidden());

        b->scripts.clear();
        choose(0);
        // The count stays the same and scripts appear instead: with a loaded page, changing the
        // rider needs no new document.
        QCOMPARE(b->posts.size(), posts + 3);
        QVERIFY(!b->scripts.isEmpty());
    }

    // "다시 시도" on a map that did not load posts the same document again.
    void retryPostsTheSameDocument()
    {
        TFRM_WORK_CONTROL *w = withRiders();
        FakeBrowser *b = fake(w->Chromium2);
        w->CTV_DVRY->setFocusedRecord(1);
        w->CTV_DVRYCellClick(Qt::LeftButton);
        // Kept as a copy and not as a reference, because a further post may move the list's
        // elements.
        const std::pair<QString, QByteArray> sent = b->posts.last();
        b->finishLoad(false);
        const qsizetype loads = b->loads.size();
        w->Chromium2->findChild<PageFailPanel *>()->btnPageRetry->click();
        QCOMPARE(b->posts.last(), sent);
        // The retry must not turn into a plain load of the address, which would lose the form body
        // and with it the document.
        QCOMPARE(b->loads.size(), loads);
        b->finishLoad(true);
        // Loaded: the map holds his document and the next rider takes it by page calls.
        const qsizetype posts = b->posts.size();
        w->CTV_DVRY->setFocusedRecord(0);
        w->CTV_DVRYCellClick(Qt::LeftButton);
        QCOMPARE(b->posts.size(), posts);
    }

    // The order-centred screen centres at the second feed after a click.
    void orderCentredCentring()
    {
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        // The list view is chosen because the click below goes through the table and not through
        // the card board.
        w->radList->setChecked(true);
        setRiders(gWorkFeedO, {rider("W0001", "김기사", "0001", 1)});
        w->proc_WorkReadInfo();
        w->CTV_DVRY->setFocusedRecord(0);
        w->CTV_DVRYCellClick(Qt::LeftButton);
        FakeBrowser *b = fake(w->Chromium2);
        b->scripts.clear();
        // The first feed after the click sends nothing here, unlike on the rider-centred screen,
        // where it already centres the map.
        w->proc_WorkChangeInfo();
        QVERIFY(b->scripts.isEmpty());
        w->proc_WorkChangeInfo();
        QCOMPARE(b->scripts, QStringList{QStringLiteral("moveMap(\"127.01\", \"37.51\", \"\")")});
    }
};

// The moc file is included at the end because both test classes, with their Q_OBJECT macros, are
// declared in this source file and not in a header.
QORVORT_TEST(TestMapDocument)
QORVORT_TEST(TestRiderMap)

#include "tst_ridermap.moc"
