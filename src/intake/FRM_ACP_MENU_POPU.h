#pragma once
// The touch goods picker "메뉴판": a full-screen window for touch screens in
// which the goods of an order are picked with large buttons (goods groups,
// initial-consonant filters, 20 goods a page), a key pad for unit prices,
// quantities, discount and service charge, and the option panel of the menu
// board. An intake form hands it its goods lines, discount and service
// charge; "닫기" writes them back into that form. One picker serves the
// whole run, whichever intake form opened it last.
#include <QPointer>
#include <QStringList>

#include "intake/FRM_GOODSU.h"
#include "widgets/PopupForm.h"

class GoodsTree;
class GoodsTreeModel;
class GridView;
class MoneyEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFRM_ACCEPT;
struct TST_LIST;

// One goods button of the picker: the menu board's frame at a fixed size.
class TFRM_GOODS_POP : public TFRM_GOODS
{
    Q_OBJECT
public:
    static constexpr int kWidth = 161;
    static constexpr int kHeight = 75;
    explicit TFRM_GOODS_POP(QWidget *parent = nullptr);
};

// The goods the picker offers, index i the i-th item, as parallel lists.
struct TPOP_MENU_GOODS
{
    QStringList SL_GOODS_NAME;
    QStringList SL_GOODS_NO;
    QStringList SL_GOODS_CHARGE; // price shown on the button
    QStringList SL_GOODS_OP1_CNT, SL_GOODS_OP2_CNT, SL_GOODS_OP3_CNT, SL_GOODS_OP4_CNT;
    QStringList SL_GOODS_ADD_CNT;
    int I_SEARCH_TYPE = 0;  // 0 a group or all goods, 1 a consonant range
    QString S_SEARCH_VALUE; // group number (empty: all goods) or range text ("ㄱ-ㄴ")
    QStringList SL_ADULT_YN;
    QStringList SL_ORD_STATUS;
    // Empties the ten lists; the search type and value stay.
    void clearLists();
};
extern TPOP_MENU_GOODS gPopMenuGoods;
// The goods groups offered: names and numbers, parallel.
extern QStringList gslMenuGrpName;
extern QStringList gslMenuGrpNo;

// Replaces the lines of To by a copy of From's (an empty From empties To),
// every line expanded afterwards.
void proc_CopyTreeGrid(GoodsTree *From, GoodsTree *To);
// The key pad: the value after key Key ("0".."9", "00", "CLS"); the first key
// of an entry replaces the value. Never above kKeyPadMax.
inline constexpr qint64 kKeyPadMax = 1000000;
qint64 func_KeyPadValue(qint64 Value, bool First, const QString &Key);

class TFRM_ACP_MENU_POP : public PopupForm
{
    Q_OBJECT
public:
    static constexpr int kGoodsPerPage = 20;
    static constexpr int kGroupsPerPage = 10;

    TFRM_ACP_MENU_POP();

    // The goods buttons of one page.
    QList<TFRM_GOODS_POP *> GSL_GOODS;
    int FI_GRP_PAGE = 1;
    int FI_GOODS_PAGE = 1;
    int FI_GOODS_FILTER_IDX = 0;
    int FI_STLIST_STCODE_IDX = -1;
    // What the key pad edits: 1 unit price, 2 quantity, 3 discount, 4 service charge.
    int FS_KEY_INPUT_TYPE = 0;
    // The opening form: 0 a new-order form (FI_SENDER_TAG its Tag), 1 the modify form.
    int FI_SENDER_GUBUN = 0;
    int FI_SENDER_TAG = 0;
    QString FS_ST_CODE;
    QString FS_GRP_NO, FS_SEARCH_GOODS_NM;
    QString FS_SELL_TYPE = QStringLiteral("0"); // "0" delivering, "1" otherwise
    QString FS_KEY_INPUT_PK;                   // line key of the line the pad edits
    QString FS_CU_ADULT_YN;                    // the customer's authentication text
    QString FS_SHOPTYPE;
    bool FB_KEY_FIRST_INPUT = true;

    // Left half.
    QPushButton *btnGrpAll = nullptr;
    QPushButton *btnGrpPos[kGroupsPerPage] = {}; // btnGrpPos01 .. btnGrpPos10
    QPushButton *btnGrpPrev = nullptr, *btnGrpNext = nullptr;
    GoodsTree *CTL_GOODS = nullptr;
    QPushButton *btnGoodsUp = nullptr, *btnGoodsDown = nullptr;
    MoneyEdit *edtGoodsSum = nullptr, *edtDiscountAmt = nullptr, *edtServiceAmt = nullptr, *edtTotalSum = nullptr;
    QPushButton *cxButton6 = nullptr;      // "단가"
    QPushButton *cxButton1 = nullptr;      // "수량"
    QPushButton *btnAddGoods = nullptr;    // "+"
    QPushButton *btnMinusGoods = nullptr;  // "-"
    QPushButton *btnDeleteGoods = nullptr; // "삭제"
    QPushButton *cxButton4 = nullptr;      // discount "수정"
    QPushButton *cxButton2 = nullptr;      // service charge "수정"
    QPushButton *btnMenuClose = nullptr;   // "닫기"
    // Right half: consonant buttons (Tag 0 "전체" .. 8 "기타"), goods pages.
    QList<QPushButton *> goodsFilterButtons;
    QPushButton *btnGoodsFilterAll = nullptr, *btnGoodsFilterEtc = nullptr;
    QPushButton *btnGoodsPrev = nullptr, *btnGoodsNext = nullptr;
    // Key pad.
    QFrame *pnlKeyInput = nullptr;
    QLabel *lbKeyTitle = nullptr;
    MoneyEdit *edtKeyEditValue = nullptr;
    QList<QPushButton *> keyButtons; // "1".."9", "0", "00", "CLS" (property "Hint")
    QPushButton *btnKeyInputValue = nullptr, *btnKeyCancel = nullptr;
    // Option panel, as on the intake form.
    QFrame *PNL_OPTION = nullptr;
    QGroupBox *cxGroupBox21 = nullptr;
    QString cxGroupBox21_Hint; // goods number
    GridView *CTV_OP[4] = {};
    QLabel *pnlOpNoGoods[4] = {};
    GridView *CTV_ADD_GOODS = nullptr;
    QLineEdit *CTE_GOOD_NAME = nullptr;
    QString CTE_GOOD_NAME_Hint;
    QPushButton *cxButton22 = nullptr, *cxButton21 = nullptr, *cxButton18 = nullptr;

    // An intake form opens the picker: its kind, store, price mode and
    // customer, a fresh start, a copy of its lines, discount and service
    // charge; shown at the top-left corner, not modal.
    void proc_Open_For(TFRM_ACCEPT *Sender);
    // The form that opened the picker (null when it is gone).
    TFRM_ACCEPT *func_Sender() const { return m_sender; }

    void proc_LoadStart();
    void proc_SetGroupStruct();
    void proc_SetGroup(int Page);
    void proc_SetGoodsStruct();
    void proc_SetGoods(int Page);
    // A group button (empty group number: all goods) and a consonant button.
    void proc_Group_Click(const QString &GrpNo);
    void proc_Filter_Click(QPushButton *Button);

    void proc_SetKeyInput(const QString &Title, qint64 Value);
    void proc_Key_Click(const QString &Hint);
    void proc_Key_Confirm();
    // "단가" (1) and "수량" (2) on the focused line.
    void proc_Line_Key_Input(int Type);

    qint64 func_GoodsValueSum();
    void proc_CalcSum();
    void proc_Add_Goods(int iType, const QString &G, const QString &O1 = QString(), const QString &O2 = QString(),
                        const QString &O3 = QString(), const QString &O4 = QString(), const QString &A = QString());
    bool func_Load_Option(const QString &G);
    void proc_SPF_Click(QObject *Sender);
    void proc_GUSE_Click(QPushButton *Sender);
    void proc_Mod_Goods_Status(const QString &G, const QString &S);
    // "닫기": the lines, discount and service charge into the opening form; hidden.
    void proc_Menu_Close();

private:
    void buildLeftHalf(QWidget *left);
    void buildRightHalf(QWidget *right);
    void buildKeyPad();
    // The store of the picker; nullptr when not found.
    const TST_LIST *store() const;
    QPointer<TFRM_ACCEPT> m_sender;
    bool m_summing = false;
};

// The one picker of the run; made by the first opening, kept to the end.
extern TFRM_ACP_MENU_POP *FRM_ACP_MENU_POP;
