#pragma once
// The delivery block popup (FRM_STORE_BLOCK): the polygon of one block drawn
// on the operator's drawing page, with its name, price, price type and state,
// saved as the block and then its points. The store screen's block tab
// prepares it before each showing; it is made once and kept.
#include <QDateTime>
#include <QStringList>
#include <QWidget>

class Browser;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
enum class TSendOutcome;

// How a block's price as typed is read: whole won, thousands separators
// allowed. Empty when the price is good (Value set), else the message.
QString func_CheckBlockPrice(const QString &Text, qint64 &Value);

// Sends a block's save (state "0" deletes it) with Button held. A refusal is
// told as code:message, a request never sent as the network failure, a reply
// lost after it went out as What's unknown outcome (the server may hold it);
// on success OutVal is the server's value (a new block's number) and the
// result is true. Outcome (when given) gets what became of the request.
bool func_SendBlockSave(const QString &Val, QAbstractButton *Button, QString &OutVal,
                        const QString &What = QStringLiteral("블럭 저장"), TSendOutcome *Outcome = nullptr);

class TFRM_STORE_BLOCK : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_STORE_BLOCK(QWidget *parent = nullptr);

    QLabel *CGB_BLOCK_POPUP_TITLE = nullptr;
    QLineEdit *edtBlockNm = nullptr;
    QRadioButton *radBlockPriceTypeStatic = nullptr; // "고정"
    QRadioButton *radBlockPriceTypeAdd = nullptr;    // "추가"
    QLineEdit *edtBlockPrice = nullptr;
    QRadioButton *radStBlockStatusNormal = nullptr;  // "사용"
    QRadioButton *radStBlockStatusStop = nullptr;    // "정지"
    QRadioButton *radStBlockStatusDelete = nullptr;  // "삭제"
    QPushButton *btnBlockDraw = nullptr;
    QPushButton *btnBlockSave = nullptr;
    QPushButton *btnBlockClose = nullptr;
    Browser *Chromium1 = nullptr;
    QTimer *Timer1 = nullptr;
    // Ticks while "저장" waits for the page's answer.
    QTimer *TimerSaveWait = nullptr;

    QString FS_STBLOCK_BR_CODE;
    QString FS_STBLOCK_ST_CODE;
    QString FS_STBLOCK_BLOCK_NO;
    QString FS_STBLOCK_BASE_X; // longitude
    QString FS_STBLOCK_BASE_Y; // latitude
    QString FS_STBLOCK_POLYGON_XY;
    QString FS_STBLOCK_PRICE_TYPE;
    QStringList FS_STBLOCK_POINT_X; // longitudes, in drawing order
    QStringList FS_STBLOCK_POINT_Y; // latitudes
    bool FB_MAP_DRAW = false;
    // A new block's save lost its reply: the server may hold it, so the next
    // save of this new block asks first.
    bool FB_SAVE_UNKNOWN = false;

    // Reloads the drawing page and empties the block's fields.
    void proc_SetClear();
    // Shows the prepared popup centred on Owner's window, without waiting.
    void proc_Show(QWidget *Owner);
    void proc_SetStoreMapCenter(const QString &sOption);
    // The page's answer (a dialog text): "1" and the drawn points saves the
    // block, "2" and a message shows it.
    void Chromium1Jsdialog(const QString &Text);
    bool func_SaveStoreBlock();
    bool func_SaveStoreBlockPoints();

    void btnBlockDrawClick();
    void btnBlockSaveClick();
    void btnBlockCloseClick();
    // No answer to "저장" within ten seconds (by the program's clock): the
    // user is told and the button is back.
    void TimerSaveWaitTimer();

private:
    void Chromium1LoadEnd(bool Ok);
    void Timer1Timer();
    void proc_SaveDone();

    QDateTime m_saveAskedAt;
};

extern TFRM_STORE_BLOCK *FRM_STORE_BLOCK;
