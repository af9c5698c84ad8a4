/*
 * Lets the user draw a store's block on a map page and saves its name, price, state and corner
 * points. proc_SetClear empties the fields and loads the page, so values of an existing block must
 * be filled in after it. When the page has loaded, a timer centres the map and redraws a stored
 * polygon. Saving is a round trip: the button asks the page for the drawing, the page answers with
 * a dialog text, and only then are the block and its points sent. FS_STBLOCK_BLOCK_NO links those
 * two requests, and FB_SAVE_UNKNOWN remembers a save whose answer was lost.
 */
#include "admin/STORE_BLOCKU.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "admin/GoodsSave.h"
#include "admin/STOREINFOU.h"
#include "foundation/CallProcOutcome.h"
#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "platform/Browser.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/PageFailPanel.h"
#include "widgets/PopupForm.h"
#include "widgets/WindowInFront.h"

TFRM_STORE_BLOCK *FRM_STORE_BLOCK = nullptr;

namespace {

const QString kI = QStringLiteral("I");
const QString kBlockSaveReq = QStringLiteral("CS08_03_V02");
const QString kPointsSaveReq = QStringLiteral("CS08_05_V01");
// A page that never answers "저장" must not leave the button dead: after
// this long the user is told and may press again.
constexpr int kAnswerWaitSecs = 10;
// A window of its own with a title bar and a close box, above the main window.
constexpr Qt::WindowFlags kBlockWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                              Qt::WindowStaysOnTopHint;

QRadioButton *newRadio(const QString &text, const char *name, QWidget *parent)
{
    auto *r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

QPushButton *newButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// Returns true only for a valid, successful reply, and sets OutVal only then. Failures are told to
// the user here, so a caller only has to stop. Outcome may be null; a caller passes it to learn
// whether a failed save may still have been stored.
bool func_SendBlockSave(const QString &Val, QAbstractButton *Button, QString &OutVal, const QString &What,
                        TSendOutcome *Outcome)
{
    // A local copy is needed because the message below depends on the outcome even when the caller
    // passed no pointer.
    TSendOutcome outcome = TSendOutcome::NotSent;
    const TServerReply r = func_SendSave(kBlockSaveReq, Val, Button, &outcome);
    if (Outcome)
        *Outcome = outcome;
    // Without a valid reply there are two cases: a lost one may have been stored and is told as
    // unknown, while the rest get the plain failure text.
    if (!r.valid) {
        proc_WriteLog(kBlockSaveReq + QStringLiteral(" ERR[NO RESULT]"));
        if (outcome == TSendOutcome::Lost)
            proc_TellSaveUnknown(What);
        else
            func_ShowMsg(gLanText[43], kI);
        return false;
    }
    if (!r.isSuccess()) {
        func_ShowMsg(r.outCode() + QLatin1Char(':') + r.outMsg(), kI);
        return false;
    }
    OutVal = r.outVal();
    return true;
}

// Returns the error text, or an empty string if the price is good. Value is written only in that
// last case.
QString func_CheckBlockPrice(const QString &Text, qint64 &Value)
{
    QString digits = Text;
    // The price may be typed with thousands separators: "3,500" becomes "3500" and gives 3500.
    digits.remove(QLatin1Char(','));
    qint64 v = 0;
    // -987654 is how the price "not a number" was always told apart: typed,
    // it is refused the same way.
    if (!func_TryMoney(digits, v) || v == -987654)
        return QStringLiteral("금액이 잘못되었습니다.");
    // Zero is accepted; "-100" is a number and so gets this message and not the one above.
    if (v < 0)
        return QStringLiteral("금액이 0보다 작습니다.");
    Value = v;
    return QString();
}

TFRM_STORE_BLOCK::TFRM_STORE_BLOCK(QWidget *parent)
    : QWidget(parent, kBlockWindowFlags)
{
    // Made once, shown from more than one window: above whichever opened it.
    proc_OpenAboveOpener(this);
    setObjectName(QStringLiteral("FRM_STORE_BLOCK"));
    setWindowTitle(QStringLiteral("블록 추가/수정"));
    QFont f(QStringLiteral("굴림체"));
    f.setPixelSize(16);
    setFont(f);
    resize(1214, 730);

    auto *layout = new QVBoxLayout(this);
    CGB_BLOCK_POPUP_TITLE = new QLabel(QStringLiteral("블록 추가/수정"), this);
    CGB_BLOCK_POPUP_TITLE->setObjectName(QStringLiteral("CGB_BLOCK_POPUP_TITLE"));
    CGB_BLOCK_POPUP_TITLE->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px;"));
    proc_DragWindowBy(CGB_BLOCK_POPUP_TITLE);
    layout->addWidget(CGB_BLOCK_POPUP_TITLE);

    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    auto *nameLabel = new QLabel(QStringLiteral("블록명"), this);
    edtBlockNm = new QLineEdit(this);
    edtBlockNm->setObjectName(QStringLiteral("edtBlockNm"));
    proc_SetCaptionLabel(nameLabel, edtBlockNm);
    auto *typeLabel = new QLabel(QStringLiteral("요금종류"), this);
    // All five radios share one parent, and Qt would let only one of them be on. The two groups
    // keep the choice of price type and the choice of state apart.
    auto *typeGroup = new QButtonGroup(this);
    radBlockPriceTypeStatic = newRadio(QStringLiteral("고정"), "radBlockPriceTypeStatic", this);
    radBlockPriceTypeAdd = newRadio(QStringLiteral("추가"), "radBlockPriceTypeAdd", this);
    typeGroup->addButton(radBlockPriceTypeStatic);
    typeGroup->addButton(radBlockPriceTypeAdd);
    radBlockPriceTypeStatic->setChecked(true);
    auto *priceLabel = new QLabel(QStringLiteral("금액"), this);
    edtBlockPrice = new QLineEdit(this);
    edtBlockPrice->setObjectName(QStringLiteral("edtBlockPrice"));
    edtBlockPrice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    proc_SetCaptionLabel(priceLabel, edtBlockPrice);
    auto *stateLabel = new QLabel(QStringLiteral("상품상태"), this);
    auto *stateGroup = new QButtonGroup(this);
    radStBlockStatusNormal = newRadio(QStringLiteral("사용"), "radStBlockStatusNormal", this);
    radStBlockStatusStop = newRadio(QStringLiteral("정지"), "radStBlockStatusStop", this);
    radStBlockStatusDelete = newRadio(QStringLiteral("삭제"), "radStBlockStatusDelete", this);
    for (QRadioButton *r : {radStBlockStatusNormal, radStBlockStatusStop, radStBlockStatusDelete})
        stateGroup->addButton(r);
    radStBlockStatusNormal->setChecked(true);
    auto *hint = new QLabel(QStringLiteral("마지막점 더블클릭 블럭 그리기 완성"), this);
    hint->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    btnBlockDraw = newButton(QStringLiteral("그리기"), "btnBlockDraw", this);
    btnBlockSave = newButton(QStringLiteral("저장"), "btnBlockSave", this);
    btnBlockClose = newButton(QStringLiteral("닫기"), "btnBlockClose", this);
    proc_EscapeClicks(this, btnBlockClose);
    for (QWidget *w : std::initializer_list<QWidget *>{
             nameLabel, edtBlockNm, typeLabel, radBlockPriceTypeStatic, radBlockPriceTypeAdd, priceLabel,
             edtBlockPrice, new QLabel(QStringLiteral("원"), this), stateLabel, radStBlockStatusNormal,
             radStBlockStatusStop, radStBlockStatusDelete, hint, btnBlockDraw, btnBlockSave, btnBlockClose})
        row->addWidget(w);
    row->addStretch(1);

    Chromium1 = func_NewBrowser(this);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    proc_SetAccessName(Chromium1, QStringLiteral("블록 그리기 지도"));
    new PageFailPanel(Chromium1);
    layout->addWidget(Chromium1, 1);

    // A repeating timer used for a single shot: Timer1Timer stops it at its first tick, one second
    // after the load.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Ticks each second while a save waits for the page; the time limit is measured by the clock
    // in TimerSaveWaitTimer and not by counting ticks.
    TimerSaveWait = new QTimer(this);
    TimerSaveWait->setObjectName(QStringLiteral("TimerSaveWait"));
    TimerSaveWait->setInterval(1000);
    connect(TimerSaveWait, &QTimer::timeout, this, [this] { TimerSaveWaitTimer(); });

    connect(Chromium1, &Browser::loadEnd, this, [this](bool ok) { Chromium1LoadEnd(ok); });
    // The page has no return value to give: its dialog texts are the way its answers reach this
    // window.
    connect(Chromium1, &Browser::dialogText, this, [this](const QString &text) { Chromium1Jsdialog(text); });
    connect(btnBlockDraw, &QPushButton::clicked, this, [this] { btnBlockDrawClick(); });
    connect(btnBlockSave, &QPushButton::clicked, this, [this] { btnBlockSaveClick(); });
    connect(btnBlockClose, &QPushButton::clicked, this, [this] { btnBlockCloseClick(); });
}

void TFRM_STORE_BLOCK::proc_SetClear()
{
    // Set before loadUrl, since the end of that load looks at it to decide whether the map still
    // has to be centred.
    FB_MAP_DRAW = true;
    Chromium1->loadUrl(gsUrlPolygonDraw);
    FS_STBLOCK_POINT_X.clear();
    FS_STBLOCK_POINT_Y.clear();
    FS_STBLOCK_ST_CODE.clear();
    // An empty block number means a new block. Timer1Timer, the question about sending again and
    // the save itself all go by it.
    FS_STBLOCK_BLOCK_NO.clear();
    FS_STBLOCK_BASE_X.clear();
    FS_STBLOCK_BASE_Y.clear();
    FS_STBLOCK_POLYGON_XY.clear();
    FS_STBLOCK_PRICE_TYPE = QStringLiteral("1");
    // A lost save belongs to the block that was open before; left set, it would bring up the
    // question about sending again for an unrelated one.
    FB_SAVE_UNKNOWN = false;
    proc_MarkUnsaved(btnBlockSave, false);
    radStBlockStatusNormal->setChecked(true);
    // The radios are what the save reads: a new block starts "고정" as its
    // stored price type says.
    radBlockPriceTypeStatic->setChecked(true);
    // The window may have been closed while a save was waiting. The old wait must not report a
    // missing answer for the new block, and the button it held off is given back.
    TimerSaveWait->stop();
    releaseControlOff(btnBlockSave);
}

void TFRM_STORE_BLOCK::proc_Show(QWidget *Owner)
{
    // Puts the middle of this window on the middle of the opener's frame. At 1214 x 730 the own
    // centre is (606, 364), so an opener centred at (960, 540) puts the corner at (354, 176).
    // Without a visible opener the position is left alone.
    if (Owner && Owner->window()->isVisible())
        move(Owner->window()->frameGeometry().center() - rect().center());
    show();
    // The window may already be open behind others, where show() alone would change nothing.
    raise();
    activateWindow();
}

// A later load of the page, after the map was centred, does not start the timer because
// FB_MAP_DRAW is false by then.
void TFRM_STORE_BLOCK::Chromium1LoadEnd(bool Ok)
{
    // A page that did not load is centred once "다시 시도" has loaded it.
    if (Ok && FB_MAP_DRAW)
        Timer1->start();
}

void TFRM_STORE_BLOCK::Timer1Timer()
{
    Timer1->stop();
    // The option only says whether to draw: empty for a new block, "1" for one with a number,
    // whose stored polygon is then put on the map.
    proc_SetStoreMapCenter(FS_STBLOCK_BLOCK_NO.isEmpty() ? QString() : QStringLiteral("1"));
    FB_MAP_DRAW = false;
}

void TFRM_STORE_BLOCK::proc_SetStoreMapCenter(const QString &sOption)
{
    // The page takes Y before X, the same order in which it sends the points back.
    Chromium1->callFunction(QStringLiteral("setMapCenter"), {FS_STBLOCK_BASE_Y, FS_STBLOCK_BASE_X, QString()});
    if (!sOption.isEmpty())
        Chromium1->callFunction(QStringLiteral("addDrawPolygon"), {FS_STBLOCK_POLYGON_XY});
}

void TFRM_STORE_BLOCK::btnBlockDrawClick()
{
    Chromium1->callFunction(QStringLiteral("selectOverlay"), {QStringLiteral("POLYGON")});
}

void TFRM_STORE_BLOCK::btnBlockSaveClick()
{
    // The save follows the page's answer; until it was handled, one press is enough.
    holdControlOff(btnBlockSave);
    // The start time is taken before the timer runs, so its first tick already compares with this
    // press and not with an earlier one.
    m_saveAskedAt = Clock::now();
    TimerSaveWait->start();
    // Only asks. The drawing comes later through Chromium1Jsdialog, which does the saving.
    Chromium1->callFunction(QStringLiteral("getDrawLayout"));
}

void TFRM_STORE_BLOCK::TimerSaveWaitTimer()
{
    // Ticks in the first nine seconds return here; from ten seconds on the wait is given up and
    // the button is released.
    if (m_saveAskedAt.secsTo(Clock::now()) < kAnswerWaitSecs)
        return;
    TimerSaveWait->stop();
    releaseControlOff(btnBlockSave);
    func_ShowMsg(QStringLiteral("지도에서 응답이 없어 저장하지 못했습니다.\r\n다시 저장하세요."), kI);
}

void TFRM_STORE_BLOCK::btnBlockCloseClick()
{
    close();
}

// The first character of the text is its kind and the rest its content: "1" brings the drawn
// points, "2" a message for the user. As an example, "1(37.5,127.0),(37.6,127.1)" becomes 37.5,
// 127.0, 37.6, 127.1 once the brackets are gone.
void TFRM_STORE_BLOCK::Chromium1Jsdialog(const QString &Text)
{
    const QString type = Text.left(1);
    QString payload = Text.mid(1);
    payload.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList items = func_Split(QStringLiteral(","), payload);
    // Points that are not coordinates are the page's fault: nothing is saved.
    const bool coordinates = std::all_of(items.cbegin(), items.cend(), func_IsCoordinate);
    // A single point is two items and is refused. all_of is true for an empty list, so the size
    // test is also what keeps out an answer without points.
    if (type == QLatin1String("1") && items.size() > 2 && coordinates) {
        FS_STBLOCK_POINT_X.clear();
        FS_STBLOCK_POINT_Y.clear();
        // Even positions are Y and odd ones X: four items give Y from 0 and 2, X from 1 and 3.
        for (qsizetype i = 0; i < items.size(); ++i)
            (i % 2 == 0 ? FS_STBLOCK_POINT_Y : FS_STBLOCK_POINT_X) << items.at(i);
        // An odd number of items leaves the lists unequal and stops here. The order of the calls
        // matters: the points need the block number that the first save brings back, and the
        // window closes only after both went through.
        if (FS_STBLOCK_POINT_X.size() == FS_STBLOCK_POINT_Y.size() && func_SaveStoreBlock()
            && func_SaveStoreBlockPoints())
            proc_SaveDone();
    } else if (type == QLatin1String("2")) {
        func_ShowMsg(payload, kI);
    }
    // Back on only after what the user pressed during the requests was dropped.
    TimerSaveWait->stop();
    // The button is also the context of the call, so Qt drops it if the button is destroyed before
    // it runs.
    QTimer::singleShot(0, btnBlockSave, [b = btnBlockSave] { b->setEnabled(true); });
}

void TFRM_STORE_BLOCK::proc_SaveDone()
{
    // The store screen may not exist; if it does, its block list is loaded again to show the saved
    // block.
    if (FRM_STOREINFO)
        FRM_STOREINFO->cbAdminBlockSTPropertiesChange();
    close();
}

// Checks the input, sends the block and keeps its number. False means that the points must not be
// sent; the reason was already shown, or the user declined to send again.
bool TFRM_STORE_BLOCK::func_SaveStoreBlock()
{
    const QString name = edtBlockNm->text();
    // Trimming serves only this test; the name is sent as it was typed.
    if (name.trimmed().isEmpty()) {
        func_ShowMsg(QStringLiteral("블록명이 없습니다."), kI);
        return false;
    }
    qint64 price = 0;
    const QString priceError = func_CheckBlockPrice(edtBlockPrice->text(), price);
    if (!priceError.isEmpty()) {
        func_ShowMsg(priceError, kI);
        return false;
    }
    // "1" is in use, "2" stopped and "0" deleted, so deleting a block is an ordinary save with
    // another state.
    QString state = QStringLiteral("1");
    if (radStBlockStatusStop->isChecked())
        state = QStringLiteral("2");
    else if (radStBlockStatusDelete->isChecked())
        state = QStringLiteral("0");
    const QString priceType = radBlockPriceTypeAdd->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    // The server gets the fields by position, so their order is fixed. For a new block the third
    // one, the block number, is empty.
    const QString val = func_JoinVal({FS_STBLOCK_ST_CODE, state, FS_STBLOCK_BLOCK_NO, name, QString::number(price),
                                      priceType, gUserInfo.ID});
    // Asked only for a new block after a lost answer. With a number, the repeated save names the
    // same block and cannot add a second one.
    if (FB_SAVE_UNKNOWN && FS_STBLOCK_BLOCK_NO.isEmpty()
        && !func_AskSendAgain(QStringLiteral("이 블럭의 저장"),
                              {QStringLiteral("블럭 목록에 이미 있으면 다시 저장할 때 블럭이 두 개가 됩니다."),
                               QStringLiteral("블럭 목록을 확인하셨고, 다시 저장 하시겠습니까?")}))
        return false;
    QString blockNo;
    TSendOutcome outcome = TSendOutcome::NotSent;
    if (!func_SendBlockSave(val, btnBlockSave, blockNo, QStringLiteral("블럭 저장"), &outcome)) {
        // Only a lost answer leaves it open whether the block was stored; after a refusal or an
        // unsent request the flag stays as it was.
        if (outcome == TSendOutcome::Lost) {
            // What was drawn and typed stays, marked; the list shows what the server holds.
            FB_SAVE_UNKNOWN = true;
            proc_MarkUnsaved(btnBlockSave, true);
            if (FRM_STOREINFO)
                FRM_STOREINFO->cbAdminBlockSTPropertiesChange();
        }
        return false;
    }
    FB_SAVE_UNKNOWN = false;
    proc_MarkUnsaved(btnBlockSave, false);
    // From here on the block counts as existing. If saving the points fails, the next press sends
    // this number and changes the block instead of making another.
    if (FS_STBLOCK_BLOCK_NO.isEmpty())
        FS_STBLOCK_BLOCK_NO = blockNo;
    return true;
}

// Sends all points in one request. The lists must be filled and equally long, which
// Chromium1Jsdialog has checked, and the block number must be known from func_SaveStoreBlock.
bool TFRM_STORE_BLOCK::func_SaveStoreBlockPoints()
{
    const qsizetype n = FS_STBLOCK_POINT_X.size();
    if (n == 0)
        return false;
    QStringList fields;
    // Five fields per point: "0" for the first and "1" for the rest, the block number, Y, X, and a
    // position counted from 1. For block 7 the second point is sent as 1, 7, Y, X, 2.
    for (qsizetype i = 0; i < n; ++i)
        fields << (i == 0 ? QStringLiteral("0") : QStringLiteral("1")) << FS_STBLOCK_BLOCK_NO
               << FS_STBLOCK_POINT_Y.value(i) << FS_STBLOCK_POINT_X.at(i) << QString::number(i + 1);
    TServerReply reply;
    // Any result other than Saved counts as a failure, which keeps the window open with the
    // drawing in it.
    return func_SaveRows(kPointsSaveReq, fields, int(n), 5, btnBlockSave, reply) == TRowsSave::Saved;
}
