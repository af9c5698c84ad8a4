#pragma once
// The goods administration screen (FRM_PRODUCT), one of the top menu's board
// screens: per branch and store the goods list with prices, discounts,
// periods, times, limits and states, the openers of the goods editor and the
// additional goods picker, and the spreadsheet export of the list.
#include <functional>

#include "foundation/StagedGroups.h"
#include "foundation/ugnl.h"
#include "main/BoardScreen.h"

enum class TSendOutcome;
class GridView;
class ImageCombo;
struct XlsxSheet;
class TFRM_PROD_ADMIN_GOODS;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

// The hidden administrator buttons: each of four labels of the goods tab
// gives a digit on a double-click ("선택상품" starts over with its digit, the
// others append theirs); the three-digit code, completed by "가맹점검색",
// shows the buttons to head-office and distributor users.
inline constexpr QChar kZuqDigitSelected = u'1';    // "선택상품"
inline constexpr QChar kZuqDigitBranch = u'2';      // "총판"
inline constexpr QChar kZuqDigitGoodsSearch = u'3'; // "검색상품"
inline constexpr QChar kZuqDigitStoreSearch = u'4'; // "가맹점검색"
inline constexpr const char *kZuqAccessCode = "134";

// "yyyymmddyyyymmdd" as "yyyy-mm-dd~yyyy-mm-dd"; empty stays empty.
QString func_PeriodText(const QString &Period);
// "hhnnhhnn" as "hh:nn~hh:nn"; empty stays empty.
QString func_TimeRangeText(const QString &Time);

// The delivery apps of the matching tab: app code n ("1" 배달의 민족, "2"
// 요기요, "3" 배달통) is band n of the matching grid, each with five slots of a
// name and the server's number (SEQ) for it.
inline constexpr int kLinkApps = 3;
inline constexpr int kLinkSlots = 5;
// Columns of the matching spreadsheet: four of band 0, then five names for
// each app; its data begins after the band and caption rows.
inline constexpr int kLinkSheetColumns = 4 + kLinkApps * kLinkSlots;
inline constexpr int kLinkSheetFirstRow = 3;
// The action of one slot: "" nothing to send, "1" a new name, "2" a stored
// name rewritten, "0" a stored name deleted.
QString func_LinkAction(const QString &Seq, const QString &Name);
// One line of the matching save's error list.
QString func_LinkErrorLine(const QString &GoodsName, const QString &GoodsNo, const QString &Error);

// A store chooser of a working tab: branch, store, store search and reload.
struct TStoreChooser
{
    QLabel *brLabel = nullptr;
    ImageCombo *br = nullptr;
    QLabel *stLabel = nullptr;
    ImageCombo *st = nullptr;
    QLabel *searchLabel = nullptr;
    QLineEdit *search = nullptr;
    QPushButton *searchButton = nullptr;
    QPushButton *reload = nullptr;
};

class TFRM_PRODUCT : public BoardScreen
{
    Q_OBJECT
public:
    explicit TFRM_PRODUCT(QWidget *parent = nullptr);
    ~TFRM_PRODUCT() override;

    // ---- public operations the popups call back ----
    void proc_GetGoodsDetailInfo(const QString &sStCode, const QString &sStGoodsNo);
    void proc_GoodsInfoChangeAfter(const QString &sStCode, const QString &sStGoodsNo);
    void proc_ChangeGoodsOptCnt(const QString &sStGoodsNo, const QString &sOptType);
    void proc_init();

    // ---- goods tab ----
    void proc_LoadGoodsGrid();
    void proc_SetGoodsRow(const TGOODS_LIST &Goods, int Record);

    // The spreadsheet export shared by the download buttons: StoreCode and the
    // store combo name the store, DefaultName (with "%1" for the store's name)
    // is offered in the save dialog, Prepare and Restore set the grid's
    // columns for the file and back. Whether a file was written.
    bool func_ExcelExport(const QString &StoreCode, ImageCombo *StoreCombo, const QString &DefaultName,
                          GridView *Grid, const std::function<void()> &Prepare,
                          const std::function<void()> &Restore);

    QTabWidget *cxPageControl1 = nullptr;
    QWidget *cxTabSheet6 = nullptr; // "상품관리"
    QWidget *cxTabSheet1 = nullptr; // "상품그룹 및 순서"
    QSplitter *splGrp = nullptr;    // the group tab's three columns
    QWidget *cxTabSheet2 = nullptr; // "영수증관리" (hidden)
    QWidget *cxTabSheet3 = nullptr; // "주문어플상품매칭"

    QWidget *cxGroupBox8 = nullptr;
    QLabel *cxLabel17 = nullptr; // "총판"
    ImageCombo *CCB_GOODS_BR = nullptr;
    QLabel *cxLabel18 = nullptr; // "가맹점"
    ImageCombo *CCB_GOODS_ST = nullptr;
    QPushButton *btnGoodsSearch = nullptr; // "조회"
    QLabel *cxLabel4 = nullptr;            // "가맹점검색"
    QLineEdit *edtGoodsSTSearch = nullptr;
    QPushButton *btnGoodsStSearch = nullptr; // "검색"
    QLabel *cxLabel8 = nullptr;              // "검색상품"
    QLineEdit *edtGoodsNmSearch = nullptr;
    QPushButton *btnGoodsNmSearch = nullptr; // "찾기"
    QLabel *cxLabel6 = nullptr;              // "선택상품"
    QLabel *CLB_GOODS_SELECT_GRPNM = nullptr;
    QPushButton *cxButton30 = nullptr; // "추가"
    QPushButton *cxButton31 = nullptr; // "수정"
    QPushButton *cxButton7 = nullptr;  // "추가상품관리"
    QPushButton *cxButton8 = nullptr;  // "엑셀다운"
    QPushButton *btnExcelAddGoods = nullptr;
    QPushButton *btnZuqOnlyExcepUp = nullptr;
    QPushButton *btnZuqOnlyExcepLayer = nullptr;
    GridView *cxGridProductGoods = nullptr;
    // The option form of the administrator download: additional goods links
    // and options side by side, never shown.
    GridView *cxGridGoodsOpNAdd = nullptr;

    QString FSGOODS_SELECT_BR_CODE;
    QString FSGOODS_SELECT_ST_CODE;
    QString FSGOODS_SELECT_GOODS_NO;
    int FIGOODS_SEARCH_GOODS_NM = 0;
    QString FS_HIDDEN_ZUQ;
    // Goods of an upload whose save replies were lost ("store│name"): the
    // server may hold them; read back before any is sent again.
    QStringList FSUPLOAD_UNKNOWN;

    // Handlers, public so that the keyboard paths and tests reach them.
    void CCB_GOODS_BRPropertiesChange();
    void CCB_GOODS_STPropertiesChange();
    void btnGoodsSearchClick();
    void btnGoodsStSearchClick();
    void btnGoodsNmSearchClick();
    void cxButton30Click();
    void cxButton31Click();
    void cxButton7Click();
    void cxButton8Click();
    void proc_HiddenLabelDblClick(QLabel *Label);

    // ---- delivery-app matching tab ----
    QWidget *cxGroupBox7 = nullptr;
    QLabel *cxLabel1 = nullptr; // "총판"
    ImageCombo *cbGoodsLinkBR = nullptr;
    QLabel *cxLabel2 = nullptr; // "가맹점"
    ImageCombo *cbGoodsLinkST = nullptr;
    QLabel *cxLabel7 = nullptr; // "가맹점검색"
    QLineEdit *edtGoodsLinkSTSearch = nullptr;
    QPushButton *btnGoodsLinkSTSearch = nullptr; // "검색"
    QPushButton *cxButton3 = nullptr;            // "조회"
    QLabel *cxLabel3 = nullptr;                  // "어플구분"
    QWidget *cxGroupBox10 = nullptr;
    QRadioButton *radGoodsLinkBM = nullptr;
    QRadioButton *radGoodsLinkYGY = nullptr;
    QRadioButton *radGoodsLinkBT = nullptr;
    QPushButton *CBT_LINK_GOODS_SAVE = nullptr;   // "저장"
    QPushButton *btnGoodsLinkExcelSave = nullptr; // "엑셀다운"
    QPushButton *cxButton2 = nullptr;             // "엑셀업로드"
    GridView *cxGridGoodsLink = nullptr;
    QString FSGMP_SELECT_BR_CODE;
    QString FSGMP_SELECT_ST_CODE;
    int FIGMP_SELECT_LINK_TYPE = 0;

    void cbGoodsLinkBRPropertiesChange();
    void cbGoodsLinkSTPropertiesChange();
    void btnGoodsLinkSTSearchClick();
    // Shows app band Type (0 all); gives Type.
    int func_ShowLinkBand(int Type);
    void proc_LoadLinkGoods();
    void proc_LoadGoodsLink();
    void CBT_LINK_GOODS_SAVEClick();
    // Sends every filled slot; the number of slots saved or whose reply was
    // lost (told as unknown), for the caller to read the names back. Flag 0
    // tells "저장했습니다." when nothing failed and nothing is unknown.
    int func_SaveGoodsLink(int Flag);
    void proc_ClearLinkGrid(int Mode);
    void btnGoodsLinkExcelSaveClick();
    void cxButton2Click();
    // Takes the names of the file into the grid in place of its names; false
    // (told to the user, the grid unchanged) when the file cannot serve.
    bool func_ReadLinkExcel(const QString &File);

    // ---- goods groups tab ----
    QWidget *cxGroupBox11 = nullptr;
    QLabel *cxLabel12 = nullptr; // "총판"
    ImageCombo *CCB_GRP_BR = nullptr;
    QLabel *cxLabel11 = nullptr; // "가맹점"
    ImageCombo *CCB_GRP_ST = nullptr;
    QLabel *cxLabel5 = nullptr; // "가맹점검색"
    QLineEdit *edtGrpStSearch = nullptr;
    QPushButton *btnGrpStSearch = nullptr; // "검색"
    QPushButton *btnGrpSearch = nullptr;   // "조회"
    QLabel *cxLabel16 = nullptr;           // "선택그룹"
    QLabel *CLB_GRP_SELECT_GRPNM = nullptr;
    QPushButton *cxButton20 = nullptr; // "추가"
    QPushButton *cxButton21 = nullptr; // "수정"
    QPushButton *btnGrpDeleteOrCancel = nullptr;
    QPushButton *btnGrpInfoSave = nullptr;
    QLineEdit *CTE_GRP_SEARCH_GRP = nullptr;
    QPushButton *btnGrpGrpWordSearch = nullptr;
    ImageCombo *cbGroupType = nullptr;
    GridView *cxGridProductGrpGrp = nullptr;
    QPushButton *cxButton17 = nullptr, *cxButton18 = nullptr, *cxButton19 = nullptr, *cxButton23 = nullptr;
    QLineEdit *CTE_GRP_SEARCH_GRP_GOODS = nullptr;
    QPushButton *btnGrpGrpGoodsWordSearch = nullptr;
    QCheckBox *CCK_GRP_GRP_GOODS = nullptr;
    GridView *cxGridProductGrpGrpGoods = nullptr;
    QPushButton *cxButton12 = nullptr, *cxButton16 = nullptr, *cxButton24 = nullptr, *cxButton25 = nullptr;
    QPushButton *cxButton13 = nullptr; // "<<추가"
    QPushButton *cxButton14 = nullptr; // "삭제"
    QLineEdit *CTE_GRP_SEARCH_ALL_GOODS = nullptr;
    QPushButton *btnGrpAllGoodsWordSearch = nullptr;
    QCheckBox *CCK_GRP_ALL_GOODS = nullptr;
    GridView *cxGridProductGrpAllGoods = nullptr;
    QPushButton *cxButton26 = nullptr, *cxButton27 = nullptr, *cxButton28 = nullptr, *cxButton29 = nullptr;

    QString FSGRP_SELECT_BR_CODE;
    QString FSGRP_SELECT_ST_CODE;
    QString FSGRP_SELECT_MASTER_ST_CODE;
    QString FSGRP_SELECT_GRP_NO;
    QString FSGRP_SELECT_GRP_TYPE;
    bool FBGRP_CHG_GRPVIEW = false;
    bool FBGRP_CHG_GRPGOODS = false;
    bool FBGRP_CHG_ALLGOODS = false;
    bool FBGRP_SELECT_ROLLBACK = false;
    // New groups whose header save's reply was lost: the server may hold them.
    QStringList FSGRP_UNKNOWN_NAMES;
    int FIGRP_SEARCH_GRP = 0;
    int FIGRP_SEARCH_GRP_GOODS = 0;
    int FIGRP_SEARCH_ALL_GOODS = 0;
    // The store's groups with their staged edits; the group grid shows them.
    StagedGroups FGrpStaged;

    void CCB_GRP_BRPropertiesChange();
    void CCB_GRP_STPropertiesChange();
    void btnGrpStSearchClick();
    void btnGrpSearchClick();
    bool func_CheckGrpChange();
    QString proc_GetMasterStCode(const QString &StCode) const;
    void proc_LoadGrpGrid(const QString &StCode);
    void proc_LoadAllGoodsGrid();
    void proc_GrpSelectChange();
    void proc_GoodsGrp_Change(const QString &sGrpStatus, const QString &sGrpNo, const QString &sGrpNM,
                              const QString &sGrpType);
    void cxButton20Click();
    void cxButton21Click();
    void btnGrpDeleteOrCancelClick();
    void cxButton13Click();
    void cxButton14Click();
    // A move button of a grid (Mode 1 first, 2 up, 3 down, 4 last).
    void proc_GrpMoveGroup(int Mode);
    void proc_GrpMoveGoods(GridView *Grid, int Mode);
    void cbGroupTypePropertiesChange();
    void btnGrpInfoSaveClick();
    // The group tab's left and right columns get a third of the form less a
    // margin; the middle one takes the rest.
    void proc_SizeGrpPanels();
    // Sends every changed group header, a refused one does not stop the others;
    // returns the refused groups' numbers, whose goods are not sent.
    QStringList func_SaveGrpInfo();
    // After a lost group save: the new groups the read-back shows at the
    // server take their numbers there.
    void proc_AdoptStoredGroups();
    void func_SaveGrpGoods(const QStringList &Refused);
    bool func_SaveAllGoodsOrder();

    // ---- goods and option spreadsheets ----
    void btnExcelAddGoodsClick();
    // Sends the goods rows of File as new goods; the number saved. A file
    // that cannot serve (told to the user) sends nothing.
    int func_UploadGoodsExcel(const QString &File);
    void btnZuqOnlyExcepLayerClick();
    void proc_LoadOptionGrid(const QString &StCode);
    void btnZuqOnlyExcepUpClick();
    // Outcome (when given) gets what became of the request.
    bool func_ResetOptions(int Flag, TSendOutcome *Outcome = nullptr);
    // Sends the links and options of an option form already read; the
    // number saved.
    int func_UploadOptionExcel(const XlsxSheet &Sheet);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void buildGoodsTab();
    void buildLinkTab();
    void buildGroupTab();
    // The group grid again from FGrpStaged, the focused group kept.
    void proc_ShowGrpGrid();
    // The store code a group of type Type is kept under.
    QString func_GrpStoreCode(const QString &Type) const;
    // The store combo back on the store the tab shows (without a load).
    void proc_GrpComboBack();
    bool m_grpShowing = false;
    // The chooser's widgets with their captions, laid into Row.
    TStoreChooser proc_NewStoreChooser(QWidget *Parent, class QHBoxLayout *Row);
    // Sends one slot of a grid record; Error holds what the server said when
    // it was not saved.
    void proc_SaveGoodsLinkCell(int Record, const QString &App, int Slot, int &Saved, QString &Error, bool &Lost);
    void proc_FreePopups();
    // The goods editor on its first page, made on first use; nullptr (with
    // the message) while it is showing.
    TFRM_PROD_ADMIN_GOODS *func_GoodsEditorForUse();
    void cxGridProductGoodsFocusChanged();
    // The store combo back on the store shown, without a store change.
    void proc_RestoreStoreCombo();
};

extern TFRM_PRODUCT *FRM_PRODUCT;
