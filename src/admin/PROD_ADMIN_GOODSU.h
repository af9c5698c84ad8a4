#pragma once
// The goods editor (FRM_PROD_ADMIN_GOODS): adds a goods item to a store or
// changes one, with its options and its extra information, each part saved
// by its own button; the product screen reloads the item after a save.
#include "widgets/PopupForm.h"

class DateEdit;
class GridView;
class ImageCombo;
class MoneyEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
struct TGOODS_LIST;

// The controls of one sale kind (order delivery or store sale).
struct TSaleControls
{
    ImageCombo *Status = nullptr;  // "0" "사용안함", "1" "정상", "2" "정지"; a stored other code is added
    MoneyEdit *Price = nullptr;
    QComboBox *Dis = nullptr;      // "적용", "미적용"
    MoneyEdit *DisPrice = nullptr;
    DateEdit *DisFrom = nullptr;
    DateEdit *DisTo = nullptr;
    QComboBox *FromHH = nullptr;
    QComboBox *FromMM = nullptr;
    QComboBox *ToHH = nullptr;
    QComboBox *ToMM = nullptr;
    MoneyEdit *LimitDay = nullptr;
    MoneyEdit *LimitOnce = nullptr;
};

// The discount fields a save sends: price, period "yyyyMMddyyyyMMdd" and time
// "hhnnhhnn"; "0", "" and "" when the discount is not applied.
struct TDiscountFields
{
    QString price;
    QString period;
    QString time;
};
TDiscountFields func_DiscountFields(const TSaleControls &Sale);

class TFRM_PROD_ADMIN_GOODS : public PopupForm
{
    Q_OBJECT
public:
    TFRM_PROD_ADMIN_GOODS();

    void proc_GetMode(int iType, const QString &sStCode, const QString &sStGoodsNo);
    void proc_GetValueSet(const QString &sStCode, const QString &sStGoodsNo);

    void btnGoodsBaseSaveClick();
    void btnGoodsAdd1SaveClick();
    void btnGoodsOpAddClick();
    void btnGoodsOpModClick();
    void btnGoodsOpSaveClick();
    void cxGridGoodsOptionRowClick();
    void btnCloseClick();

    QTabWidget *cxPageControl4 = nullptr;
    QPushButton *btnClose = nullptr;
    // Tab 0 "기본정보"
    QRadioButton *radGoodsStatusNormal = nullptr;
    QRadioButton *radGoodsStatusStop = nullptr;
    QRadioButton *radGoodsStatusDelete = nullptr;
    QLineEdit *edtGoodsNM = nullptr;
    TSaleControls Ord;
    ImageCombo *&cbGoodsOrdStatus = Ord.Status;
    MoneyEdit *&edtGoodsOrdPrice = Ord.Price;
    QComboBox *&cbGoodsOrdDis = Ord.Dis;
    MoneyEdit *&edtGoodsOrdDisPrice = Ord.DisPrice;
    DateEdit *&dteGoodsOrdDisFrom = Ord.DisFrom;
    DateEdit *&dteGoodsOrdDisTo = Ord.DisTo;
    MoneyEdit *&edtGoodsOrdLimitDay = Ord.LimitDay;
    MoneyEdit *&edtGoodsOrdLimitOnce = Ord.LimitOnce;
    QLineEdit *edtGoodsDetail = nullptr;
    QPushButton *btnGoodsBaseSave = nullptr;
    // Tab 1 "  옵션  "
    GridView *cxGridGoodsOption = nullptr;
    ImageCombo *cbGoodsOpType = nullptr;
    QLineEdit *edtGoodsOpName = nullptr;
    MoneyEdit *edtGoodsOpPrice = nullptr;
    QRadioButton *radGoodsOpShow = nullptr;
    QRadioButton *radGoodsOpNotShow = nullptr;
    QRadioButton *radGoodsOpDelete = nullptr;
    QPushButton *btnGoodsOpAdd = nullptr;
    QPushButton *btnGoodsOpMod = nullptr;
    QPushButton *btnGoodsOpSave = nullptr;
    // Tab 2 "  추가  "
    QLineEdit *edtGoodsBarcode = nullptr;
    ImageCombo *cbGoodsTypeCD = nullptr;
    ImageCombo *cbGoodsFR = nullptr; // franchise goods: kept hidden, never filled
    ImageCombo *cbGoodsDetailCD = nullptr;
    QRadioButton *radGoodsTaxY = nullptr;
    QRadioButton *radGoodsTaxN = nullptr;
    QRadioButton *radGoodsStockY = nullptr;
    QRadioButton *radGoodsStockN = nullptr;
    QLineEdit *edtGoodsStockCnt = nullptr;
    TSaleControls Sell;
    ImageCombo *&cbGoodsSellStatus = Sell.Status;
    MoneyEdit *&edtGoodsSellPrice = Sell.Price;
    QComboBox *&cbGoodsSellDis = Sell.Dis;
    MoneyEdit *&edtGoodsSellDisPrice = Sell.DisPrice;
    DateEdit *&dteGoodsSellDisFrom = Sell.DisFrom;
    DateEdit *&dteGoodsSellDisTo = Sell.DisTo;
    MoneyEdit *&edtGoodsSellLimitDay = Sell.LimitDay;
    MoneyEdit *&edtGoodsSellLimitOnce = Sell.LimitOnce;
    QPushButton *btnGoodsAdd1Save = nullptr;

    int FI_GOODS_CHANGE = 0;
    QString FSGOODS_ST_CODE;
    QString FSGOODS_ST_GOODS_NO;
    // The last base save's reply was lost: the server may hold the item.
    bool FBBASE_SAVE_UNKNOWN = false;

private:
    QWidget *buildBaseTab();
    QWidget *buildOptionTab();
    QWidget *buildExtraTab();
    QWidget *buildSaleBox(const QString &title, const QString &prefix, TSaleControls &Sale);
    void proc_ResetOptionInputs();
    void proc_SetStatusRadios(const QString &Status, bool Enabled);
    // The chosen option status: "1" shown, "2" hidden, "0" deleted.
    QString func_OptionStatus() const;
};

extern TFRM_PROD_ADMIN_GOODS *FRM_PROD_ADMIN_GOODS;
