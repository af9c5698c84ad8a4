// Finding the delivery address on the intake window: the keyword parse, the
// consonant ranges and the replies of the address service without widgets;
// then the address page against a loopback address service (form bodies,
// refusals, passes, place resolution), the place-name keypad, the per-store
// settings, the address put on the form and the customer's map.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleHints>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

#include "foundation/IniFile.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "foundation/ufunc_system.h"
#include "IntakeFixture.h"
#include "intake/ACCEPTU.h"
#include "intake/IntakeAddress.h"
#include "platform/VirtualKeyboard.h"
#include "quick_intake/ACCEPT_QUICKU.h"
#include "main/MainLoads.h"
#include "main/Settings.h"
#include "support/ChannelTestKit.h"
#include "support/FakeBrowser.h"
#include "support/FakeHttpServer.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TabWalk.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/MoneyEdit.h"

using namespace intake_testing;

namespace {

// About 6 km north of the store.
const QString kFarY = QStringLiteral("37.6205");

} // namespace

class TestAddressLogic : public QObject
{
    Q_OBJECT

private slots:
    void keywordParse_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("dong");
        QTest::addColumn<QString>("bunji");
        QTest::newRow("none") << "  " << "" << "";
        QTest::newRow("one") << "명동2가" << "명동2가" << "";
        QTest::newRow("two, numeric") << "명동2가 12-3" << "명동2가" << "12-3";
        QTest::newRow("two, not numeric") << "중구 명동2가" << "중구 명동2가" << "";
        QTest::newRow("three") << "중구 명동2가 12" << "중구 명동2가" << "12";
        QTest::newRow("twenty") << QStringList(20, QStringLiteral("가")).join(QLatin1Char(' ')) << "가 가" << "가";
        QTest::newRow("twenty-one") << QStringList(21, QStringLiteral("가")).join(QLatin1Char(' ')) << "" << "";
    }
    void keywordParse()
    {
        QFETCH(QString, keyword);
        const TAddrWordKey key = func_ParseAddrWord(keyword);
        QTEST(key.dong, "dong");
        QTEST(key.bunji, "bunji");
    }

    void consonantRange_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<bool>("inside");
        QTest::newRow("ㄱ-ㄴ holds ㄲ") << "ㄱ-ㄴ" << "ㄲ" << true;
        QTest::newRow("ㄱ-ㄴ not ㄷ") << "ㄱ-ㄴ" << "ㄷ" << false;
        QTest::newRow("ㅁ-ㅂ holds ㅃ") << "ㅁ-ㅂ" << "ㅃ" << true;
        QTest::newRow("ㅁ-ㅂ not ㅅ") << "ㅁ-ㅂ" << "ㅅ" << false;
        QTest::newRow("ㅅ-ㅇ holds ㅆ") << "ㅅ-ㅇ" << "ㅆ" << true;
        QTest::newRow("ㅍ-ㅎ holds ㅎ") << "ㅍ-ㅎ" << "ㅎ" << true;
        QTest::newRow("기타 holds Latin") << "기타" << "A" << true;
        QTest::newRow("기타 holds a digit") << "기타" << "7" << true;
        QTest::newRow("기타 holds no initial") << "기타" << "" << true;
        QTest::newRow("기타 not ㄱ") << "기타" << "ㄱ" << false;
        QTest::newRow("기타 not ㅎ") << "기타" << "ㅎ" << false;
        QTest::newRow("전체 holds all") << "전체" << "" << true;
    }
    void consonantRange()
    {
        QFETCH(QString, row);
        QFETCH(QString, initial);
        QTEST(func_InChosungRange(func_ChosungRange(row), initial), "inside");
    }

    // A place named with a Latin letter is listed under "기타" by either of
    // its two initials; the group filter is exact.
    void placeFilter()
    {
        TMSG_ADDR p = place(QStringLiteral("1"), QStringLiteral("GS25"), QStringLiteral("명동빌딩"),
                            QStringLiteral("명동2가"), QStringLiteral("12-3"));
        TAddrWordFilter f;
        f.chosung = func_ChosungRange(QStringLiteral("기타"));
        QVERIFY(func_PlacePasses(p, f));
        f.chosung = func_ChosungRange(QStringLiteral("ㅁ-ㅂ"));
        QVERIFY(func_PlacePasses(p, f)); // the building's initial ㅁ
        f.chosung = func_ChosungRange(QStringLiteral("ㄱ-ㄴ"));
        QVERIFY(!func_PlacePasses(p, f));
        f = {};
        f.group = QStringLiteral("아파트");
        QVERIFY(!func_PlacePasses(p, f));
        f = {};
        f.dong = QStringLiteral("명동2가행정");
        QVERIFY(!func_PlacePasses(p, f));
        f.adminDong = true;
        QVERIFY(func_PlacePasses(p, f));
    }

    // The store's own place names: the keyword in any of the four texts, and
    // within the radius unless without coordinates.
    void ownPlaceWithinRadius_data()
    {
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("radius");
        QTest::addColumn<bool>("listed");
        QTest::newRow("6 km at 5") << kFarY << "5" << false;
        QTest::newRow("6 km at 7") << kFarY << "7" << true;
        QTest::newRow("no coordinates at 1") << "" << "1" << true;
        QTest::newRow("no coordinates at 20") << "" << "20" << true;
        QTest::newRow("radius no number counts 5") << kFarY << "x" << false;
    }
    void ownPlaceWithinRadius()
    {
        QFETCH(QString, y);
        QFETCH(QString, radius);
        const TMSG_ADDR p = place(QStringLiteral("9"), QStringLiteral("단골집"), QStringLiteral("행복타워"),
                                  QStringLiteral("명동2가"), QStringLiteral("3"), y);
        QTEST(func_PlaceMatchesSearch(p, QStringLiteral("행복"), kStoreX, kStoreY, func_RadiusMetres(radius)),
              "listed");
        QVERIFY(!func_PlaceMatchesSearch(p, QStringLiteral("없는말"), kStoreX, kStoreY, 20000));
    }

    // "address" results farther than the radius are dropped; places are kept.
    void searchRowKept_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("y");
        QTest::addColumn<bool>("kept");
        QTest::newRow("address 6 km") << "address" << kFarY << false;
        QTest::newRow("address near") << "address" << kStoreY << true;
        QTest::newRow("keyword 6 km") << "keyword" << kFarY << true;
    }
    void searchRowKept()
    {
        QFETCH(QString, type);
        QFETCH(QString, y);
        TMSG_ADDR a;
        a.ADDR_NO = type;
        a.ADDR_LAT_X = kStoreX;
        a.ADDR_LAT_Y = y;
        QTEST(func_SearchRowKept(a, kStoreX, kStoreY, 5000), "kept");
    }

    // Reply fields into the record: the parcel number with its sub-number
    // ("0" kept, empty left out), UTF-8 texts, coordinates; refusals and
    // unreadable replies told apart from an empty one.
    void replyReading()
    {
        const QJsonArray rows{serviceRow(QStringLiteral("address"), QStringLiteral("서울 중구 명동2가 12"),
                                         QStringLiteral("서울 중구 명동길 74"), QStringLiteral("명동성당"),
                                         QStringLiteral("12"), QStringLiteral("0")),
                              serviceRow(QStringLiteral("address"), QStringLiteral("서울 중구 명동2가 12"),
                                         QString(), QString(), QStringLiteral("12"), QString())};
        const QByteArray raw = serviceReply(QStringLiteral("1"), rows);
        const TAddrSearchReply r = func_ReadAddrSearchReply(QString::fromUtf8(raw.mid(1, raw.size() - 2)));
        QVERIFY(r.ok());
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.rows.at(0).ADDR_11, QStringLiteral("12-0"));
        QCOMPARE(r.rows.at(1).ADDR_11, QStringLiteral("12"));
        QCOMPARE(r.rows.at(0).ADDR_12, QStringLiteral("74"));
        QCOMPARE(r.rows.at(0).ADDR_10, QStringLiteral("명동성당"));
        QCOMPARE(QString(r.rows.at(0).ADDR_NO), QStringLiteral("address"));
        QCOMPARE(QString(r.rows.at(0).ADDR_LAT_Y), kStoreY);
        QCOMPARE(r.rows.at(0).ADDR_8, QStringLiteral("명동"));
        const TAddrSearchReply refused = func_ReadAddrSearchReply(QStringLiteral(R"({"RETURN_CODE":"0","RETURN_MESSAGE":"m","RETURN_VALUE":"v"})"));
        QVERIFY(!refused.empty && !refused.ok() && refused.rows.isEmpty());
        QCOMPARE(refused.message, QStringLiteral("m"));
        QVERIFY(func_ReadAddrSearchReply(QString()).empty);
        QVERIFY(!func_ReadAddrSearchReply(QStringLiteral("<html>")).error.isEmpty());
    }

    // Numbers the service sends as JSON numbers read as it wrote them.
    void numericReplyFields_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("longitude") << "LOCATION_X" << 126.987 << "126.987";
        QTest::newRow("latitude") << "LOCATION_Y" << 37.5665 << "37.5665";
        QTest::newRow("whole number") << "MAIN_BUILDING_NO" << 74.0 << "74";
        QTest::newRow("round number") << "MAIN_BUILDING_NO" << 1000000.0 << "1000000";
    }
    void numericReplyFields()
    {
        QFETCH(QString, key);
        QFETCH(double, number);
        QJsonObject row = serviceRow(QStringLiteral("address"), QStringLiteral("서울 중구 명동2가 12"), QString(),
                                     QString(), QStringLiteral("12"), QString());
        row.insert(key, number);
        const QByteArray raw = serviceReply(QStringLiteral("1"), {row});
        const TAddrSearchReply r = func_ReadAddrSearchReply(QString::fromUtf8(raw.mid(1, raw.size() - 2)));
        QCOMPARE(r.rows.size(), 1);
        const TMSG_ADDR &a = r.rows.first();
        const QString read = key == QLatin1String("LOCATION_X")   ? QString(a.ADDR_LAT_X)
                             : key == QLatin1String("LOCATION_Y") ? QString(a.ADDR_LAT_Y)
                                                                  : a.ADDR_12;
        QTEST(read, "text");
    }

    void detailKeys_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("caption") << "3" << "층" << "3층";
        QTest::newRow("space") << "3층" << "[SPACE]" << "3층 ";
        QTest::newRow("back") << "3층" << "◀" << "3";
        QTest::newRow("back on empty") << "" << "◀" << "";
        QTest::newRow("clear") << "3층 101호" << "전체삭제" << "";
    }
    void detailKeys()
    {
        QFETCH(QString, before);
        QFETCH(QString, key);
        QTEST(func_KeypadPress(before, key), "after");
    }
};

// Base of the address page's classes: a connected fake server that answers
// the fee, a loopback address service and the store with its place names.
class AddressPageTest : public QObject
{
    Q_OBJECT
protected:
    channel_testing::ServiceSetup *setup = nullptr;
    AddressService *service = nullptr;

    QList<FakeHttpRequest> posts() const { return service->requests(); }
    void answer(const QString &key, const QByteArray &body) { service->answer(key, body); }

    // The sample store with two dongs of place names, on the form.
    void storeWithPlaces()
    {
        TST_LIST s = storeRecord(QStringLiteral("S000001"), QStringLiteral("행복치킨"), QStringLiteral("N"));
        s.ST_LNG_X = kStoreX;
        s.ST_LAT_Y = kStoreY;
        s.DVRY_TYPE_CD = QStringLiteral("D001");
        s.ST_MSG_ADDR2 = {place(QStringLiteral("1"), QStringLiteral("명동빌라"), QStringLiteral("명동빌라"),
                                QStringLiteral("명동2가"), QStringLiteral("12-3")),
                          place(QStringLiteral("2"), QStringLiteral("행복상가"), QStringLiteral("명동타워"),
                                QStringLiteral("명동2가"), QStringLiteral("12-35")),
                          place(QStringLiteral("3"), QStringLiteral("우리집"), QString(), QStringLiteral("명동2가"),
                                QStringLiteral("12-4")),
                          place(QStringLiteral("4"), QStringLiteral("충무빌딩"), QString(), QStringLiteral("충무로1가"),
                                QStringLiteral("12-3"))};
        s.SL_MSG_DONG = {QStringLiteral("명동2가"), QStringLiteral("충무로1가")};
        s.SL_MSG_DONG8 = {QStringLiteral("명동2가행정"), QStringLiteral("충무로1가행정")};
        TST_MSG_GRP g;
        g.GRP_NO = QStringLiteral("1");
        g.GRP_TEXT = QStringLiteral("기타");
        s.ST_MSG_ADDR = {g};
        setStores({s});
        gsl_Out_DVRY = QStringList{};
        gDvryGrpInfo.resize(1);
        gDvryGrpInfo[0].DVRY_TYPE_CD = QStringLiteral("D001");
    }

    void openStore(TFRM_ACCEPT &w)
    {
        w.proc_Fill_Pick_Lists();
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.proc_Set_Store_Data();
    }

    void search(TFRM_ACCEPT &w, const QString &keyword, const QString &radius = QStringLiteral("5"))
    {
        // The button comes up again once the event loop has run.
        QTRY_VERIFY(w.btnGrpAllGoodsWordSearch->isEnabled());
        w.CTE_ADDR_WORD_S2->setText(keyword);
        w.CCB_DISTANCE->setCurrentText(radius);
        w.btnGrpAllGoodsWordSearch->click();
    }

    QStringList kinds(const TFRM_ACCEPT &w) const
    {
        QStringList k;
        for (int r = 0; r < w.cxGridADDRGrpAll->recordCount(); ++r)
            k << w.cxGridADDRGrpAll->gridModel()->value(r, 13).toString();
        return k;
    }

    QStringList wordRows(const TFRM_ACCEPT &w) const { return placeWordRows(w.CTV_ADDR_WORD); }

    // The window shown and in front on its address page, the keyboard in the search field.
    static bool searchFieldInFront(TFRM_ACCEPT &w)
    {
        w.resize(1280, 900);
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            return false;
        w.proc_Open_Addr_Search();
        return QTest::qWaitFor([&w] { return QApplication::focusWidget() == w.CTE_ADDR_WORD_S2; }, 5000);
    }

    // Results of a keyword search: places, each looked up by its parcel-number
    // address when taken. Their names; their addresses in jibuns.
    QStringList placeResults(QStringList *jibuns)
    {
        const QStringList names{QStringLiteral("명동교자"), QStringLiteral("을지면옥"), QStringLiteral("평양면옥"),
                                QStringLiteral("우래옥"), QStringLiteral("필동면옥")};
        *jibuns = QStringList{QStringLiteral("서울 중구 명동2가 25-2"), QStringLiteral("서울 중구 을지로3가 5"),
                              QStringLiteral("서울 중구 필동1가 26"), QStringLiteral("서울 중구 주교동 118"),
                              QStringLiteral("서울 중구 필동3가 1")};
        QJsonArray rows;
        for (int i = 0; i < names.size(); ++i) {
            rows.append(serviceRow(QStringLiteral("keyword"), jibuns->at(i), QString(), names.at(i), QString(),
                                   QString(), kStoreY, QString()));
            answer(QStringLiteral("A|") + jibuns->at(i),
                   serviceReply(QStringLiteral("1"), {serviceRow(QStringLiteral("address"), jibuns->at(i), QString(),
                                                                 QString(), QStringLiteral("5"), QString())}));
        }
        answer(QStringLiteral("K|*"), serviceReply(QStringLiteral("1"), rows));
        return names;
    }

    static QPoint rowCentre(const GridView *grid, int row)
    {
        return grid->visualRect(grid->model()->index(row, 0)).center();
    }

    // A delivery of the store, ready to be saved: its group running, the
    // server numbering the order.
    void readyToSave(TFRM_ACCEPT &w)
    {
        gDvryGrpInfo[0].STATUS_TYPE = QStringLiteral("1");
        gDvryGrpInfo[0].MNG_YN = true;
        setup->server.setReply(kOrderSave, reply(QStringLiteral(
            R"({"OUT_CODE":"1","OUT_MSG":"","OUT_ROW1":[{"C_0":"20240506000123"}]})")));
        w.GB_CAL_CHARGE = true;
    }

    // The picked place (the second of the place names) on the order, its
    // address and fee shown on the address page.
    static void placeInView(const TFRM_ACCEPT &w)
    {
        QTRY_VERIFY(!w.CTE_CU_MAP_X->text().isEmpty());
        QVERIFY(w.takenAddress->isVisible());
        QCOMPARE(w.takenAddress->text(), QStringLiteral("서울 중구 명동2가 12-35[명동길 12-35]"));
        QCOMPARE(w.takenFee->text().remove(QLatin1Char(',')), QStringLiteral("3500"));
    }
    // The order's address, position, fee and distance emptied, and the
    // address page, in front, showing the address and fee emptied.
    static void emptiedInView(const TFRM_ACCEPT &w)
    {
        for (QLineEdit *e : {w.CTE_ADDR1, w.CTE_ADDR_NAME_OLD, w.CTE_CU_MAP_X, w.CTE_CU_MAP_Y})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QCOMPARE(w.CSE_DEL_FEE->value(), qint64(0));
        QCOMPARE(w.CLB_DIS->text(), QStringLiteral("0.000km"));
        QCOMPARE(w.cxPageControl1->currentIndex(), int(TFRM_ACCEPT::kAddrPage));
        QVERIFY(w.takenAddress->isVisible());
        QCOMPARE(w.takenAddress->text(), QString());
        QCOMPARE(w.takenFee->text(), QStringLiteral("0"));
    }
    // "접수" pressed (by press) on a delivery without a position: asked,
    // "아니오" sends nothing and keeps the window; pressed again, "예" saves.
    void noThenYes(const TFRM_ACCEPT &w, const std::function<void()> &press)
    {
        testing_support::messages().clear();
        testing_support::messages().answers.enqueue(2);
        press();
        QTRY_COMPARE(testing_support::messages().texts(), QStringList{kNoPosition});
        QCOMPARE(setup->server.requestCodes().count(kOrderSave), 0);
        QVERIFY(w.isVisible());
        QTRY_VERIFY(w.CBT_ACCEPT->isEnabled());
        // The user reads and answers the question before he presses again: a
        // press within the double-click interval of the first is part of it.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        testing_support::messages().answers.enqueue(1);
        press();
        QTRY_COMPARE(setup->server.requestCodes().count(kOrderSave), 1);
        QCOMPARE(testing_support::messages().texts(), (QStringList{kNoPosition, kNoPosition}));
    }
    // A click and a double click.
    static void clickRows()
    {
        QTest::addColumn<bool>("twice");
        QTest::newRow("click") << false;
        QTest::newRow("double click") << true;
    }

    static inline const QString kOrderSave = QStringLiteral("CS01_05_V05");
    static inline const QString kNoPosition = QStringLiteral("주소가 정확하지 않습니다.\r\n주문을 저장하시겠습니까?");

    void start()
    {
        proc_ClearGlobals();
        testing_support::messages().clear();
        channel_testing::clearDailyLog();
        setup = new channel_testing::ServiceSetup;
        setup->server.setDefaultReply(reply(QStringLiteral(
            R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"기본","OUT_ROW1":[{"C_0":"3500","C_1":"1000","C_2":"0"}]})")));
        QVERIFY(setup->connectShared());
        service = new AddressService;
        QVERIFY(service->startService());
        gUserSet.SearchAutoDaum = QStringLiteral("Y");
        gUserSet.SearchAutoAddr = QStringLiteral("N");
        gUserSet.ViewAddrDetail = QStringLiteral("Y");
        storeWithPlaces();
    }
    void stop()
    {
        delete service;
        service = nullptr;
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        delete setup;
        setup = nullptr;
    }
};

class TestAddressPage : public AddressPageTest
{
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // The two passes around the store and the lookup of a place: fields in
    // order, UTF-8 percent-encoded with a space as "+", the radius in metres;
    // the lookup without the store's position and radius.
    void formBodies()
    {
        answer(QStringLiteral("K|*"),
                       serviceReply(QStringLiteral("1"),
                                    {serviceRow(QStringLiteral("keyword"), QStringLiteral("서울 중구 명동2가 1-1"),
                                                QStringLiteral("서울 중구 명동길 74"), QStringLiteral("명동성당"),
                                                QString(), QString(), kStoreY, QString())}));
        TFRM_ACCEPT w;
        openStore(w);
        search(w, QStringLiteral(" 명동 길 "));
        const QList<FakeHttpRequest> sent = posts();
        QCOMPARE(sent.size(), 3);
        const QByteArray around = "&rx=126.978&ry=37.5665&radius=5000&page=1&pagesize=15";
        QCOMPARE(sent.at(0).body, "addrType=A&addr=%EB%AA%85%EB%8F%99+%EA%B8%B8" + around);
        QCOMPARE(sent.at(1).body, "addrType=K&addr=%EB%AA%85%EB%8F%99+%EA%B8%B8" + around);
        QCOMPARE(sent.at(2).body, QByteArray("addrType=A&addr=")
                                      + QUrl::toPercentEncoding(QStringLiteral("서울 중구 명동2가 1-1"), " ").replace(' ', '+')
                                      + "&page=1&pagesize=15");
        QCOMPARE(sent.at(0).method, QByteArray("POST"));
        QVERIFY(sent.at(0).header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    }

    // Nothing is sent on a refusal; the key is kept before the word count is
    // tested, so the same five words are then "the same keyword".
    void refusals_data()
    {
        QTest::addColumn<QStringList>("keywords");
        QTest::addColumn<QStringList>("radii");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QList<int>>("sent");
        const QString empty = QStringLiteral("검색어가 있어야 조회할 수 있습니다.");
        const QString same = QStringLiteral("검색어를 변경하세요");
        const QString wrong = QStringLiteral("검색어가 잘못되었습니다.\r\n다시 입력하세요");
        QTest::newRow("empty") << QStringList{""} << QStringList{"5"} << QStringList{empty} << QList<int>{0};
        QTest::newRow("blank") << QStringList{"   "} << QStringList{"5"} << QStringList{empty} << QList<int>{0};
        QTest::newRow("same keyword and radius") << QStringList{"명동길", "명동길"} << QStringList{"5", "5"}
                                                 << QStringList{same} << QList<int>{2, 2};
        QTest::newRow("radius changed") << QStringList{"명동길", "명동길"} << QStringList{"5", "7"} << QStringList{}
                                        << QList<int>{2, 4};
        QTest::newRow("five words, then the same") << QStringList{"가 나 다 라 마", "가 나 다 라 마"}
                                                   << QStringList{"5", "5"} << QStringList{wrong, same}
                                                   << QList<int>{0, 0};
        QTest::newRow("four words pass") << QStringList{"서울 중구 명동 길"} << QStringList{"5"} << QStringList{}
                                         << QList<int>{2};
        QTest::newRow("a double space counts a part") << QStringList{"서울  중구 명동 길"} << QStringList{"5"}
                                                      << QStringList{wrong} << QList<int>{0};
        QTest::newRow("two words, two spaces") << QStringList{"명동  길"} << QStringList{"5"} << QStringList{}
                                               << QList<int>{2};
    }
    void refusals()
    {
        QFETCH(QStringList, keywords);
        QFETCH(QStringList, radii);
        QFETCH(QList<int>, sent);
        TFRM_ACCEPT w;
        openStore(w);
        for (int i = 0; i < keywords.size(); ++i) {
            search(w, keywords.at(i), radii.at(i));
            QCOMPARE(int(posts().size()), sent.at(i));
        }
        QTEST(testing_support::messages().texts(), "messages");
    }

    // The last order's search is no reason to refuse the same search for the
    // next: a reused tab and the modify window start without it.
    void sameSearchForTheNextOrder_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::newRow("reused tab") << false;
        QTest::newRow("modify window") << true;
    }
    void sameSearchForTheNextOrder()
    {
        QFETCH(bool, modify);
        answer(QStringLiteral("K|*"),
               serviceReply(QStringLiteral("1"),
                            {serviceRow(QStringLiteral("keyword"), QStringLiteral("서울 중구 명동2가 1-1"),
                                        QStringLiteral("서울 중구 명동길 74"), QStringLiteral("명동성당"), QString(),
                                        QString(), kStoreY, QString())}));
        TFRM_ACCEPT w;
        openStore(w);
        search(w, QStringLiteral("명동길"), QStringLiteral("1"));
        const qsizetype first = posts().size();
        QVERIFY(first >= 2);
        if (modify) {
            setup->server.setReply(kLoad, orderLoaded(orderHeader()));
            w.GI_GUBUN = 1;
            w.GI_ORD = 1;
            w.CTE_ORD_NO->setText(QStringLiteral("240506000123"));
            w.CTE_ORD_NO->setPlaceholderText(QStringLiteral("1"));
        }
        w.proc_Init();
        w.cxGridADDRGrpAll->gridModel()->clearRecords();
        search(w, QStringLiteral("명동길"), QStringLiteral("1"));
        QCOMPARE(posts().size(), 2 * first);
        QVERIFY(!testing_support::messages().texts().contains(QStringLiteral("검색어를 변경하세요")));
        QVERIFY(kinds(w).contains(QStringLiteral("keyword")));
    }

    // A place whose lookup gets no reply leaves neither the last address's fee
    // nor its distance under the emptied address.
    void failedLookupClearsTheFee()
    {
        answer(QStringLiteral("K|*"),
               serviceReply(QStringLiteral("1"), {serviceRow(QStringLiteral("keyword"), QStringLiteral("서울 중구 명동2가 99"),
                                                             QStringLiteral("서울 중구 명동길 99"), QStringLiteral("없는가게"),
                                                             QStringLiteral("99"), QString(), kStoreY, QString())}));
        // The place's lookup, by either address, gets an empty reply.
        answer(QStringLiteral("A|서울 중구 명동2가 99"), QByteArray());
        answer(QStringLiteral("A|서울 중구 명동길 99"), QByteArray());
        TFRM_ACCEPT w;
        openStore(w);
        w.CSE_DEL_FEE->setValue(3500);
        w.CTE_DIS->setText(QStringLiteral("1200"));
        w.CLB_DIS->setText(QStringLiteral("1.200km"));
        w.CTE_CU_MAP_X->setText(kStoreX);
        search(w, QStringLiteral("없는가게"));
        QVERIFY(w.CTE_CU_MAP_X->text().isEmpty());
        QCOMPARE(w.CSE_DEL_FEE->value(), qint64(0));
        QCOMPARE(w.CLB_DIS->text(), QStringLiteral("0.000km"));
        QVERIFY(w.GS_DELIVERY_CHARGE.isEmpty());
    }

    // An empty address-pass reply stops the search: no keyword pass, the
    // store's place names listed stay; a refusal is logged and the next pass runs.
    void passes()
    {
        TFRM_ACCEPT w;
        openStore(w);
        answer(QStringLiteral("A|*"), QByteArray());
        search(w, QStringLiteral("명동"));
        QCOMPARE(posts().size(), 1);
        QCOMPARE(kinds(w), (QStringList{"1", "2", "3", "4"}));
        QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("proc_Load_Addr_Daum 검색에러")));

        answer(QStringLiteral("A|*"), serviceReply(QStringLiteral("0"), {}, QStringLiteral("거부"),
                                                           QStringLiteral("값")));
        answer(QStringLiteral("K|*"),
                       serviceReply(QStringLiteral("1"), {serviceRow(QStringLiteral("address"),
                                                                     QStringLiteral("서울 중구 명동2가 12"),
                                                                     QString(), QString(), QStringLiteral("12"),
                                                                     QString())}));
        search(w, QStringLiteral("명동빌라"));
        QCOMPARE(posts().size(), 3);
        QVERIFY(channel_testing::dailyLogLines().contains(
            QStringLiteral("proc_Load_Addr_Daum : RETURN_MESSAGE : 거부:값")));
        QCOMPARE(kinds(w), (QStringList{"1", "address"}));
        // Row 0, the store's place, is on the form.
        QCOMPARE(w.cxGridADDRGrpAll->focusedRecord(), 0);
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("명동빌라"));
        QVERIFY(!w.cxGridADDRGrpAll->isHidden() && w.cxPageControl4->currentIndex() == 1);
        QVERIFY(w.btnGrpAllGoodsWordSearch->isChecked());
    }

    // A place whose lookup gives a parcel number without numbers is asked
    // again by its road-name address; the place keeps its name; the first
    // result goes on the form and its fee is asked.
    void placeResolvedByRoadName()
    {
        const QString jibun = QStringLiteral("서울 중구 명동2가 25-2");
        const QString road = QStringLiteral("서울 중구 명동10길 29");
        answer(QStringLiteral("K|*"), serviceReply(QStringLiteral("1"), {serviceRow(QStringLiteral("keyword"), jibun, road,
                                                                               QStringLiteral("명동교자"), QString(),
                                                                               QString(), kStoreY, QString())}));
        answer(QStringLiteral("A|") + jibun,
                       serviceReply(QStringLiteral("1"), {serviceRow(QStringLiteral("address"), jibun, road, QString(),
                                                                     QString(), QStringLiteral(" "))}));
        answer(QStringLiteral("A|") + road,
                       serviceReply(QStringLiteral("1"),
                                    {serviceRow(QStringLiteral("address"), QStringLiteral("서울 중구 명동2가 25"), road,
                                                QStringLiteral("본점빌딩"), QStringLiteral("25"), QString())}));
        TFRM_ACCEPT w;
        openStore(w);
        w.GB_CAL_CHARGE = true;
        search(w, QStringLiteral("교자"));
        QCOMPARE(posts().size(), 4);
        QCOMPARE(formField(posts().at(3).body, "addr"), road);
        QCOMPARE(kinds(w), QStringList{QStringLiteral("address")});
        QCOMPARE(w.CTE_CU_ADDR_11->text(), QStringLiteral("25"));
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("서울 중구 명동2가 25"));
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("명동교자"));
        QCOMPARE(w.CTE_AREA1->text(), QStringLiteral("서울"));
        QVERIFY(w.cxGridADDRGrpAll->isEnabled());
        QCOMPARE(setup->server.requestCodes().count(QStringLiteral("CS01_09_V03")), 1);
        QCOMPARE(w.CSE_DEL_FEE->value(), qint64(3500));
    }

    // A place whose lookup is refused (by both addresses) goes on the form
    // with its own fields and stays a place.
    void placeLookupRefused()
    {
        const QString jibun = QStringLiteral("서울 중구 명동2가 99");
        answer(QStringLiteral("K|*"),
                       serviceReply(QStringLiteral("1"), {serviceRow(QStringLiteral("keyword"), jibun,
                                                                     QStringLiteral("서울 중구 명동길 99"),
                                                                     QStringLiteral("없는가게"), QStringLiteral("99"),
                                                                     QString(), kStoreY, QString())}));
        answer(QStringLiteral("A|*"), serviceReply(QStringLiteral("0"), {}, QStringLiteral("없음"), QStringLiteral("x")));
        TFRM_ACCEPT w;
        openStore(w);
        search(w, QStringLiteral("없는가게"));
        QCOMPARE(posts().size(), 4); // the lookup asked again by the road name
        QCOMPARE(kinds(w), QStringList{QStringLiteral("keyword")});
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), jibun);
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("없는가게"));
        QCOMPARE(w.CTE_CU_MAP_Y->text(), kStoreY);
        QVERIFY(channel_testing::dailyLogLines().contains(
            QStringLiteral("cxGridADDRGrpAllCellClick : RETURN_MESSAGE : 없음:x")));
        QVERIFY(w.cxGridADDRGrpAll->isEnabled());
    }

    // Dong, then the parcel keys 1, 2, "-", 3: only that dong's places whose
    // parcel number begins with 12-3; four "<" leave the dong; "<" on an
    // empty keyword does nothing.
    void parcelKeypad()
    {
        TFRM_ACCEPT w;
        openStore(w);
        QCOMPARE(w.CTV_ADDR_DONG->recordCount(), 3);
        QCOMPARE(w.CTV_ADDR_DONG->gridModel()->value(0, 0).toString(), QStringLiteral("전체"));
        w.proc_Addr_Dong_Click(1);
        QCOMPARE(w.CTE_ADDR_WORD_S2->text(), QStringLiteral("명동2가 "));
        QCOMPARE(wordRows(w), (QStringList{"명동빌라", "행복상가 명동타워", "우리집"}));
        // The keys: "1" to "9", "0", "-", "<".
        auto key = [&](const QString &k) {
            const int record = k == QLatin1String("-") ? 10 : k == QLatin1String("<") ? 11
                               : k == QLatin1String("0") ? 9 : k.toInt() - 1;
            QCOMPARE(w.CTV_BUNJI2->gridModel()->value(record, 0).toString(), k);
            w.proc_Bunji_Click(record);
        };
        for (const char *k : {"1", "2", "-", "3"})
            key(QString::fromLatin1(k));
        QCOMPARE(w.CTE_ADDR_WORD_S2->text(), QStringLiteral("명동2가 12-3"));
        QCOMPARE(wordRows(w), (QStringList{"명동빌라", "행복상가 명동타워"}));
        for (int i = 0; i < 4; ++i)
            key(QStringLiteral("<"));
        QCOMPARE(w.CTE_ADDR_WORD_S2->text().trimmed(), QStringLiteral("명동2가"));
        QCOMPARE(wordRows(w).size(), 3);
        w.proc_Addr_Dong_Click(0); // "전체"
        QCOMPARE(wordRows(w).size(), 4);
        w.CTE_ADDR_WORD_S2->clear();
        key(QStringLiteral("<"));
        QCOMPARE(w.CTE_ADDR_WORD_S2->text(), QString());
    }

    // Every field of the record reaches its control; an empty record clears
    // the address, the coordinates and the fee.
    void setAddrData()
    {
        TFRM_ACCEPT w;
        openStore(w);
        w.GB_CAL_CHARGE = true;
        TMSG_ADDR a;
        a.ADDR_1 = QStringLiteral("서울");
        a.ADDR_2 = QStringLiteral("중구");
        a.ADDR_3 = QStringLiteral("명동2가");
        a.ADDR_4 = QStringLiteral("서울 중구 명동2가 1-1");
        a.ADDR_6 = QStringLiteral("서울 중구 명동길 74");
        a.ADDR_8 = QStringLiteral("명동");
        a.ADDR_9 = QStringLiteral("명동길");
        a.ADDR_10 = QStringLiteral("명동성당");
        a.ADDR_11 = QStringLiteral("1-1");
        a.ADDR_12 = QStringLiteral("74");
        a.ADDR_LAT_X = QStringLiteral("126.987");
        a.ADDR_LAT_Y = QStringLiteral("37.5633");
        a.WORD_ADDR = QStringLiteral("성당");
        w.proc_Set_Addr_Data(a);
        QCOMPARE(w.CTE_AREA1->text(), a.ADDR_1);
        QCOMPARE(w.CTE_AREA2->text(), a.ADDR_2);
        QCOMPARE(w.CTE_ADDR1->toolTip(), a.ADDR_3);
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), a.ADDR_4);
        QCOMPARE(w.CTE_ADDR_NAME_NEW->text(), a.ADDR_6);
        QCOMPARE(w.CTE_CU_ADDR_8->text(), a.ADDR_8);
        QCOMPARE(w.CTE_CU_ADDR_9->text(), a.ADDR_9);
        QCOMPARE(w.CTE_ADDR_NAME->text(), a.ADDR_10);
        QCOMPARE(w.CTE_CU_ADDR_10->text(), a.ADDR_10);
        QCOMPARE(w.CTE_CU_ADDR_11->text(), a.ADDR_11);
        QCOMPARE(w.CTE_CU_ADDR_12->text(), a.ADDR_12);
        QCOMPARE(w.CTE_CU_MAP_X->text(), QStringLiteral("126.987"));
        QCOMPARE(w.CTE_CU_MAP_Y->text(), QStringLiteral("37.5633"));
        QCOMPARE(w.CTE_ADDR1->text(), QStringLiteral("서울 중구 명동2가 1-1[명동길 74]"));
        QCOMPARE(setup->server.requestCodes().count(QStringLiteral("CS01_09_V03")), 1);
        QCOMPARE(w.CSE_DEL_FEE->value(), qint64(3500));

        w.proc_Set_Addr_Data(TMSG_ADDR{});
        for (QLineEdit *e : {w.CTE_AREA1, w.CTE_ADDR1, w.CTE_ADDR_NAME, w.CTE_ADDR_NAME_OLD, w.CTE_ADDR_NAME_NEW,
                             w.CTE_CU_MAP_X, w.CTE_CU_MAP_Y, w.CTE_CU_ADDR_11})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QCOMPARE(w.CSE_DEL_FEE->value(), qint64(0));
        // The same address again is asked anew.
        w.proc_Set_Addr_Data(a);
        QCOMPARE(setup->server.requestCodes().count(QStringLiteral("CS01_09_V03")), 2);
    }

    // Radius and dong kind are kept per store in the settings file and read
    // back after a restart; another store keeps its own.
    void perStoreSettings()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("env.ini"));
        gIni = new IniFile(path);
        TST_LIST other = storeRecord(QStringLiteral("S000002"), QStringLiteral("행복피자"), QStringLiteral("N"));
        QList<TST_LIST> stores = gStList;
        stores << other;
        setStores(stores);
        {
            TFRM_ACCEPT w;
            openStore(w);
            QCOMPARE(w.CCB_DISTANCE->currentText(), QStringLiteral("5"));
            w.CCB_DISTANCE->setCurrentIndex(w.CCB_DISTANCE->findText(QStringLiteral("7")));
            emit w.CCB_DISTANCE->activated(w.CCB_DISTANCE->currentIndex());
            w.CRB_DONG8->click();
            QCOMPARE(w.CTV_ADDR_DONG->gridModel()->columnCaption(0), QStringLiteral("행정동"));
            QCOMPARE(w.CTV_ADDR_DONG->gridModel()->value(1, 0).toString(), QStringLiteral("명동2가행정"));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLocal8Bit(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("[ST_S0000012]")) && text.contains(QStringLiteral("CRB_DONG=1")),
                 qPrintable(text));
        // A restart: a new settings object and fresh store records.
        delete gIni;
        gIni = new IniFile(path);
        storeWithPlaces();
        setStores({gStList.at(0), other});
        TFRM_ACCEPT w;
        openStore(w);
        QCOMPARE(w.CCB_DISTANCE->currentText(), QStringLiteral("7"));
        QCOMPARE(func_ReadStoreDongKind(*gIni, QStringLiteral("S000001")), 1);
        w.CTE_ST_NO->setText(QStringLiteral("S000002"));
        w.proc_Set_Store_Data();
        QCOMPARE(w.CCB_DISTANCE->currentText(), QStringLiteral("5"));
        QCOMPARE(func_ReadStoreDongKind(*gIni, QStringLiteral("S000002")), 0);
    }

    // Without the customer's position the map says so and loads nothing;
    // otherwise it loads the page of both positions.
    void customerMap()
    {
        gsUrlAddrMap = QStringLiteral("http://map.test/addr.html");
        TFRM_ACCEPT w;
        openStore(w);
        FakeBrowser *map = testing_support::fakeBrowserIn(&w);
        QVERIFY(map);
        w.CBT_MAP->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("고객 위치가 없습니다.")});
        QVERIFY(map->loads.isEmpty());
        w.CTE_CU_MAP_X->setText(QStringLiteral("126.987"));
        w.CTE_CU_MAP_Y->setText(QStringLiteral("37.5633"));
        w.CBT_MAP->click();
        QCOMPARE(map->loads, QStringList{QStringLiteral("http://map.test/addr.html?MOVE_LAT_Y=37.5633&MOVE_LNG_X=126.987"
                                                        "&STOP_LAT_Y=37.5665&STOP_LNG_X=126.978")});
        QCOMPARE(w.cxPageControl1->currentIndex(), int(TFRM_ACCEPT::kAddrPage));
        QCOMPARE(w.cxPageControl2->currentIndex(), 0);
    }

    // A window opened without a call asks for its store's place names and
    // fills its pick lists, so that the address page lists them.
    void openedWithoutCall()
    {
        TFRM_ACCEPT w;
        w.proc_Init();
        QCOMPARE(w.CTE_ST_NO->text(), QStringLiteral("S000001"));
        QVERIFY(setup->server.requestCodes().contains(QStringLiteral("CS00_07_V05")));
        QCOMPARE(w.CTV_CHOSUNG->recordCount(), 9);
        QCOMPARE(w.CTV_BUNJI2->recordCount(), 12);
        QCOMPARE(w.cxPageControl1->currentIndex(), int(TFRM_ACCEPT::kAddrPage));
        QCOMPARE(w.cxPageControl2->currentIndex(), 2);
    }

    // The parcel keypad of a new order taken from a call lists "0" first; a
    // window prepared by itself lists it after "9".
    void parcelKeyOrder_data()
    {
        QTest::addColumn<bool>("fromCall");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("new order from a call") << true
                                               << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "<"};
        QTest::newRow("window opened without a call")
            << false << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "<"};
    }
    void parcelKeyOrder()
    {
        QFETCH(bool, fromCall);
        TFRM_ACCEPT w;
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        if (fromCall)
            w.proc_Acc_init();
        else
            w.proc_Init();
        const QStringList shown = shownTexts(w.CTV_BUNJI2);
        QTEST(shown, "keys");
        // A key types what it shows.
        w.CTE_ADDR_WORD_S2->clear();
        w.proc_Bunji_Click(w.CTV_BUNJI2->rowRecord(9));
        QCOMPARE(w.CTE_ADDR_WORD_S2->text(), shown.at(9));
    }

    // Groups that arrive out of order are listed by their order number as a
    // number ("10" after "2"), one without a number counting as 1 and equal
    // orders as they arrived, under "전체"; the first row is focused and a
    // group row narrows the place names to that group.
    void keywordGroupsByOrder()
    {
        TST_LIST s = gStList.at(0);
        auto group = [](const char *no, const char *text, const char *order) {
            TST_MSG_GRP g;
            g.GRP_NO = QString::fromLatin1(no);
            g.GRP_TEXT = QString::fromUtf8(text);
            g.VIEW_ORDER = QString::fromLatin1(order);
            return g;
        };
        s.ST_MSG_ADDR = {group("1", "아파트", "10"), group("2", "학교", "2"), group("3", "상가", "x"),
                         group("4", "빌라", "1")};
        s.ST_MSG_ADDR2 = {place(QStringLiteral("1"), QStringLiteral("명동빌라"), QString(), QStringLiteral("명동2가"),
                                QStringLiteral("1"), kStoreY, QStringLiteral("빌라")),
                          place(QStringLiteral("2"), QStringLiteral("명동초교"), QString(), QStringLiteral("명동2가"),
                                QStringLiteral("2"), kStoreY, QStringLiteral("학교")),
                          place(QStringLiteral("3"), QStringLiteral("명동자이"), QString(), QStringLiteral("명동2가"),
                                QStringLiteral("3"), kStoreY, QStringLiteral("아파트"))};
        setStores({s});
        TFRM_ACCEPT w;
        openStore(w);
        GridView *groups = w.CTV_ADDR_GRP;
        QCOMPARE(shownTexts(groups), (QStringList{"전체", "상가", "빌라", "학교", "아파트"}));
        QCOMPARE(groups->focusedRow(), 0);
        QCOMPARE(wordRows(w).size(), 3);
        for (const auto &[row, places] : {std::pair{3, QStringList{"명동초교"}}, std::pair{1, QStringList{}},
                                          std::pair{4, QStringList{"명동자이"}}, std::pair{0, QStringList{"명동빌라", "명동초교", "명동자이"}}}) {
            groups->setFocusedRow(row);
            emit groups->cellClicked(groups->rowRecord(row), 0, Qt::LeftButton, Qt::NoModifier);
            QCOMPARE(wordRows(w), places);
        }
    }

    // A click on another result made while a place is looked up is dropped:
    // the looked-up place stays chosen and on the form.
    void clickDuringLookupDropped()
    {
        const QString first = QStringLiteral("서울 중구 명동2가 25-2");
        const QString second = QStringLiteral("서울 중구 을지로3가 5");
        answer(QStringLiteral("K|*"),
               serviceReply(QStringLiteral("1"),
                            {serviceRow(QStringLiteral("keyword"), first, QString(), QStringLiteral("명동교자"),
                                        QString(), QString(), kStoreY, QString()),
                             serviceRow(QStringLiteral("keyword"), second, QString(), QStringLiteral("을지면옥"),
                                        QString(), QString(), kStoreY, QString())}));
        for (const QString &jibun : {first, second})
            answer(QStringLiteral("A|") + jibun,
                   serviceReply(QStringLiteral("1"), {serviceRow(QStringLiteral("address"), jibun, QString(),
                                                                 QString(), QStringLiteral("5"), QString())}));
        TFRM_ACCEPT w;
        openStore(w);
        w.resize(1280, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.proc_Open_Addr_Search();
        search(w, QStringLiteral("냉면"));
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("명동교자"));
        GridView *grid = w.cxGridADDRGrpAll;
        QTRY_VERIFY(grid->viewport()->isVisible() && grid->isEnabled());
        const QRect firstRow = grid->visualRect(grid->model()->index(0, 0));
        QVERIFY(grid->viewport()->rect().contains(firstRow.center()));
        const qsizetype sent = posts().size();
        // The click reaches the window system while the second place is looked up.
        QTimer::singleShot(0, &w, [grid, firstRow] {
            testing_support::queueWindowSystemClick(grid->viewport(), 1, firstRow.center());
        });
        grid->setFocusedRecord(1);
        testing_support::deliverWindowSystemQueue();
        QCOMPARE(posts().size(), sent + 1);
        QCOMPARE(formField(posts().last().body, "addr"), second);
        QCOMPARE(grid->focusedRecord(), 1);
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("을지면옥"));
        QTRY_VERIFY(grid->isEnabled());
    }

    // The keyboard on the address page: Tab goes the search row, the list
    // shown, the dong kind and the place-name lists, then out to the order,
    // each stop a shown control; Down in the search field goes into the
    // results, where the arrows walk without taking a row (nor looking one
    // up) and Enter takes the row it is on, as a click does.
    void resultsByKeyboard()
    {
        const QStringList names{QStringLiteral("명동교자"), QStringLiteral("을지면옥"), QStringLiteral("평양면옥")};
        const QStringList jibuns{QStringLiteral("서울 중구 명동2가 25-2"), QStringLiteral("서울 중구 을지로3가 5"),
                                 QStringLiteral("서울 중구 필동1가 26")};
        QJsonArray rows;
        for (int i = 0; i < names.size(); ++i) {
            rows.append(serviceRow(QStringLiteral("keyword"), jibuns.at(i), QString(), names.at(i), QString(),
                                   QString(), kStoreY, QString()));
            answer(QStringLiteral("A|") + jibuns.at(i),
                   serviceReply(QStringLiteral("1"), {serviceRow(QStringLiteral("address"), jibuns.at(i), QString(),
                                                                 QString(), QStringLiteral("5"), QString())}));
        }
        answer(QStringLiteral("K|*"), serviceReply(QStringLiteral("1"), rows));
        TFRM_ACCEPT w;
        openStore(w);
        QVERIFY(searchFieldInFront(w));
        w.CTE_ADDR_WORD_S2->setText(QStringLiteral("냉면"));
        QTest::keyClick(w.CTE_ADDR_WORD_S2, Qt::Key_Return);
        QCOMPARE(w.CTE_ADDR_NAME->text(), names.at(0));
        GridView *results = w.cxGridADDRGrpAll;
        QTRY_VERIFY(results->isVisible() && results->isEnabled());
        const qsizetype sent = posts().size();

        QTest::keyClick(w.CTE_ADDR_WORD_S2, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), results);
        QCOMPARE(results->focusedRecord(), 0);
        QTest::keyClick(results, Qt::Key_Down);
        QTest::keyClick(results, Qt::Key_Down);
        QCOMPARE(results->focusedRecord(), 2);
        QCOMPARE(posts().size(), sent);
        QCOMPARE(w.CTE_ADDR_NAME->text(), names.at(0));
        QTest::keyClick(results, Qt::Key_Return);
        QCOMPARE(posts().size(), sent + 1);
        QCOMPARE(formField(posts().last().body, "addr"), jibuns.at(2));
        QCOMPARE(w.CTE_ADDR_NAME->text(), names.at(2));
        // The list is off while the place is looked up; the keyboard comes back to it.
        QTRY_VERIFY(results->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), results);
        // Up again and a click on the first row: the mouse takes a row as it did.
        QTest::keyClick(results, Qt::Key_Up);
        QCOMPARE(w.CTE_ADDR_NAME->text(), names.at(2));
        QTRY_VERIFY(results->isEnabled());
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                          results->visualRect(results->model()->index(0, 0)).center());
        QCOMPARE(w.CTE_ADDR_NAME->text(), names.at(0));

        w.CTE_ADDR_WORD_S2->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.CTE_ADDR_WORD_S2);
        const testing_support::TabWalk walk = testing_support::walkTab(40);
        QVERIFY2(!walk.stuck, qPrintable(testing_support::stopNames(walk.stops).join(',')));
        QCOMPARE(testing_support::stopNames(walk.stops.mid(0, 11)),
                 (QStringList{"CCB_DISTANCE", "btnGrpAllGoodsWordSearch", "cxButton105", "cxButton106",
                              "cxGridADDRGrpAll", "CRB_DONG", "CTV_ADDR_DONG", "CTV_BUNJI2", "CTV_ADDR_GRP",
                              "CTV_CHOSUNG", "CCR_GOODS_AMT"}));
        QVERIFY(walk.roundTrip);
        const QStringList unusable = testing_support::unusableStops(walk.stops);
        QVERIFY2(unusable.isEmpty(), qPrintable(unusable.join('\n')));
    }

    // The store's place names by keys as well: Down from the search field
    // into the list, the arrows walk it without taking a place, Enter takes
    // the one it is on, as a click does.
    void placeNamesByKeyboard()
    {
        TFRM_ACCEPT w;
        openStore(w);
        QVERIFY(searchFieldInFront(w));
        GridView *places = w.CTV_ADDR_WORD;
        QVERIFY(places->isVisible() && places->rowCountShown() >= 2);
        const QString before = w.CTE_ADDR_NAME_OLD->text();
        QTest::keyClick(w.CTE_ADDR_WORD_S2, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), places);
        QCOMPARE(places->focusedRow(), 0);
        QTest::keyClick(places, Qt::Key_Down);
        QCOMPARE(places->focusedRow(), 1);
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), before);
        QTest::keyClick(places, Qt::Key_Return);
        const QString taken = places->gridModel()->value(places->rowRecord(1), QStringLiteral("ADDR_4")).toString();
        QVERIFY(!taken.isEmpty() && taken != before);
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), taken);
        QCOMPARE(QApplication::focusWidget(), places);
    }

    // Each list that lists the place names again (and "초기화") puts its
    // first place on the order, or with the automatic pick off empties the
    // order's address, fee and distance: the address page shows the address
    // and fee emptied, and "접수" asks before saving a delivery without a
    // position: "아니오" sends nothing, "예" saves it.
    void refillEmptiesTheAddressInView_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("row");
        QTest::newRow("법정동 명동2가") << QStringLiteral("CTV_ADDR_DONG") << 1;
        QTest::newRow("법정동 전체") << QStringLiteral("CTV_ADDR_DONG") << 0;
        QTest::newRow("초성 ㅁ-ㅂ") << QStringLiteral("CTV_CHOSUNG") << 3;
        QTest::newRow("그룹 기타") << QStringLiteral("CTV_ADDR_GRP") << 1;
        QTest::newRow("번지 1") << QStringLiteral("CTV_BUNJI2") << 0;
        QTest::newRow("초기화") << QStringLiteral("cxButton105") << -1;
    }
    void refillEmptiesTheAddressInView()
    {
        QFETCH(QString, control);
        QFETCH(int, row);
        TFRM_ACCEPT w;
        openStore(w);
        readyToSave(w);
        w.resize(1280, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.proc_Open_Addr_Search();
        QTest::mouseClick(w.CTV_ADDR_WORD->viewport(), Qt::LeftButton, {}, rowCentre(w.CTV_ADDR_WORD, 1));
        placeInView(w);
        if (QTest::currentTestFailed())
            return;

        if (row < 0) {
            w.findChild<QPushButton *>(control)->click();
        } else {
            GridView *list = w.findChild<GridView *>(control);
            QVERIFY(list && list->isVisible());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, row));
        }
        emptiedInView(w);
        if (QTest::currentTestFailed())
            return;
        noThenYes(w, [&w] { w.CBT_ACCEPT->click(); });
    }

    // The results walked by the arrows, then a click (or a double click) on
    // the row they reached: that row is looked up once and goes on the order.
    void clickTakesTheResultWalkedTo_data() { clickRows(); }
    void clickTakesTheResultWalkedTo()
    {
        QFETCH(bool, twice);
        QStringList jibuns;
        const QStringList names = placeResults(&jibuns);
        TFRM_ACCEPT w;
        openStore(w);
        QVERIFY(searchFieldInFront(w));
        w.CTE_ADDR_WORD_S2->setText(QStringLiteral("냉면"));
        QTest::keyClick(w.CTE_ADDR_WORD_S2, Qt::Key_Return);
        QCOMPARE(w.CTE_ADDR_NAME->text(), names.at(0));
        GridView *results = w.cxGridADDRGrpAll;
        QTRY_VERIFY(results->isVisible() && results->isEnabled());
        QTest::keyClick(w.CTE_ADDR_WORD_S2, Qt::Key_Down);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(results, Qt::Key_Down);
        QCOMPARE(results->focusedRow(), 3);
        QCOMPARE(w.CTE_ADDR_NAME->text(), names.at(0));
        const qsizetype sent = posts().size();

        const QPoint at = rowCentre(results, 3);
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, at);
        if (twice) {
            // The rest of a double click as the window system delivers it.
            QTest::mousePress(results->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(results->viewport(), Qt::LeftButton, {}, at);
        }
        QCOMPARE(posts().size(), sent + 1);
        QCOMPARE(formField(posts().last().body, "addr"), jibuns.at(3));
        QCOMPARE(w.CTE_ADDR_NAME->text(), names.at(3));
        QCOMPARE(w.CTE_ADDR1->text(), jibuns.at(3));
        QCOMPARE(w.takenAddress->text(), jibuns.at(3));
        QCOMPARE(results->focusedRow(), 3);
    }

    // A responder may ask the server what it was sent.
    void responderReadsRequests()
    {
        service->setResponder(QStringLiteral("/count"), [this](const FakeHttpRequest &) {
            return "(" + QByteArray::number(service->requests().size()) + ")";
        });
        const QString url = QStringLiteral("http://") + service->hostPort() + QStringLiteral("/count");
        QCOMPARE(func_HttpPostListTo(url, {}), QStringLiteral("1"));
        QCOMPARE(func_HttpPostListTo(url, {}), QStringLiteral("2"));
    }

    // The detail keypad writes the detail address; "확인" leaves the page.
    void detailKeypad()
    {
        TFRM_ACCEPT w;
        openStore(w);
        w.cxButton76->click();
        QCOMPARE(w.cxPageControl2->currentIndex(), 1);
        for (QPushButton *key : w.detailKeys)
            if (key->text() == QLatin1String("1") || key->text() == QStringLiteral("층"))
                key->click();
        QCOMPARE(w.CM_ADDR_DETAIL->toPlainText(), QStringLiteral("층1"));
        w.cxButton61->click();
        QCOMPARE(w.cxPageControl1->currentIndex(), int(TFRM_ACCEPT::kStorePage));
    }
};

// The address page under real presses (the X test extension, a window
// manager): a dong clicked after a place was picked, then "접수"; the
// results walked by the arrows and the row they reached clicked; where the
// keyboard is once a result is taken, on the intake and the quick window.
class TestAddressPageRealInput : public AddressPageTest
{
    Q_OBJECT

    // The window shown on its address page, searched by Enter in the search
    // field (the first result put on, the keyboard left there), then Down
    // into the results and on to row lastRow, taking none.
    static void walkResultsByKeys(TFRM_ACCEPT &w, const QStringList &jibuns, int lastRow)
    {
        w.resize(1280, 900);
        testing_support::showOnDisplay(&w);
        w.proc_Open_Addr_Search();
        QTRY_COMPARE(QApplication::focusWidget(), w.CTE_ADDR_WORD_S2);
        // The words set as typed (X keys carry no Hangul); Enter searches.
        w.CTE_ADDR_WORD_S2->setText(QStringLiteral("냉면"));
        testing_support::pressKeys(QStringLiteral("Return"));
        GridView *results = w.cxGridADDRGrpAll;
        QTRY_COMPARE(w.CTE_ADDR1->text(), jibuns.at(0));
        QTRY_VERIFY(results->isVisible() && results->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), w.CTE_ADDR_WORD_S2);
        for (int row = 0; row <= lastRow; ++row) {
            testing_support::pressKeys(QStringLiteral("Down"));
            QTRY_COMPARE(results->focusedRow(), row);
        }
        QCOMPARE(QApplication::focusWidget(), results);
        QCOMPARE(w.CTE_ADDR1->text(), jibuns.at(0));
    }

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        start();
    }
    void cleanup() { stop(); }

    // A picked place, a dong: the address, fee and distance emptied and seen
    // so on the page; "접수" asks: "아니오" saves nothing, "예" saves.
    void dongAfterAPlaceAsksOnSave()
    {
        TFRM_ACCEPT w;
        openStore(w);
        readyToSave(w);
        w.resize(1280, 900);
        testing_support::showOnDisplay(&w);
        w.proc_Open_Addr_Search();
        testing_support::pressOnce(w.CTV_ADDR_WORD->viewport(), rowCentre(w.CTV_ADDR_WORD, 1));
        placeInView(w);
        if (QTest::currentTestFailed())
            return;

        testing_support::pressOnce(w.CTV_ADDR_DONG->viewport(), rowCentre(w.CTV_ADDR_DONG, 1));
        QTRY_COMPARE(w.CTE_ADDR_WORD_S2->text(), QStringLiteral("명동2가 "));
        emptiedInView(w);
        if (QTest::currentTestFailed())
            return;
        noThenYes(w, [&w] { testing_support::pressOnce(w.CBT_ACCEPT, w.CBT_ACCEPT->rect().center()); });
    }

    // Down from the search field into the results, the arrows to the fourth
    // row (taking none), then a click or a double click on it: it is taken.
    void clickTakesTheResultWalkedTo_data() { clickRows(); }
    void clickTakesTheResultWalkedTo()
    {
        QFETCH(bool, twice);
        QStringList jibuns;
        const QStringList names = placeResults(&jibuns);
        TFRM_ACCEPT w;
        openStore(w);
        walkResultsByKeys(w, jibuns, 3);
        if (QTest::currentTestFailed())
            return;
        GridView *results = w.cxGridADDRGrpAll;

        if (twice)
            testing_support::doubleClickOnce(results->viewport(), rowCentre(results, 3));
        else
            testing_support::pressOnce(results->viewport(), rowCentre(results, 3));
        QTRY_COMPARE(w.CTE_ADDR1->text(), jibuns.at(3));
        QCOMPARE(w.CTE_ADDR_NAME->text(), names.at(3));
        QCOMPARE(w.takenAddress->text(), jibuns.at(3));
        QCOMPARE(results->focusedRow(), 3);
        QTRY_VERIFY(results->isEnabled());
        QCOMPARE(w.CTE_ADDR1->text(), jibuns.at(3));
    }

    // The intake window and the quick window, whose 상세주소 stands on the
    // customer page, behind the results: from the search field into the
    // results by Down, the third taken by Enter or a click, then digits
    // typed. The keyboard never leaves what the user sees: the arrows walk
    // the results, the taken row stays taken, and nothing typed goes into a
    // hidden 상세주소.
    void keyboardStaysOnTheShownResults_data()
    {
        QTest::addColumn<bool>("quick");
        QTest::addColumn<bool>("byClick");
        QTest::newRow("intake window, Enter") << false << false;
        QTest::newRow("intake window, click") << false << true;
        QTest::newRow("quick window, Enter") << true << false;
        QTest::newRow("quick window, click") << true << true;
    }
    void keyboardStaysOnTheShownResults()
    {
        QFETCH(bool, quick);
        QFETCH(bool, byClick);
        QStringList jibuns;
        placeResults(&jibuns);
        std::unique_ptr<TFRM_ACCEPT> window;
        if (quick) {
            window = std::make_unique<TFRM_ACCEPT_QUICK>();
            window->proc_Build();
        } else {
            window = std::make_unique<TFRM_ACCEPT>();
        }
        TFRM_ACCEPT &w = *window;
        openStore(w);
        w.CM_ADDR_DETAIL->setPlainText(QStringLiteral("2층"));
        walkResultsByKeys(w, jibuns, 2);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!w.CM_ADDR_DETAIL->isVisible());
        GridView *results = w.cxGridADDRGrpAll;

        if (byClick)
            testing_support::pressOnce(results->viewport(), rowCentre(results, 2));
        else
            testing_support::pressKeys(QStringLiteral("Return"));
        QTRY_COMPARE(w.CTE_ADDR1->text(), jibuns.at(2));
        QTRY_VERIFY(results->isEnabled());
        testing_support::typeKeys(QStringLiteral("101"), 20);
        QCOMPARE(QApplication::focusWidget(), results);
        QCOMPARE(w.cxPageControl1->currentIndex(), int(TFRM_ACCEPT::kAddrPage));
        QCOMPARE(w.CM_ADDR_DETAIL->toPlainText(), QStringLiteral("2층"));
        QCOMPARE(w.CTE_ADDR1->text(), jibuns.at(2));
    }
};

QORVORT_TEST(TestAddressLogic)
QORVORT_TEST(TestAddressPage)
QORVORT_DISPLAY_TEST(TestAddressPageRealInput)
#include "tst_address.moc"
