#pragma once
// The store administration screen (FRM_STOREINFO), one of the top menu's board
// screens: per branch and store the delivery blocks with their map, the
// frequently used place names and their groups, and the rider dispatch limits.
#include <QStringList>

#include "foundation/StagedGroups.h"
#include "foundation/ugnl2.h"
#include "main/BoardScreen.h"
#include "widgets/GridModel.h"

class Browser;
class CheckCombo;
class QCheckBox;
class GridView;
class ImageCombo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TFRM_STORE_BLOCK;

// The polygon text of the block rows of CS08_06_V01 (block number, latitude,
// longitude): each point as latitude,longitude, all joined by ",", blocks
// (a change of block number) joined by "|". Stops at the first page that
// fails, keeping what came before; empty without pages or when a page cannot
// be read.
QString func_BlockPolygonText(const QString &ReqNum, const TReplyPages &Pages);

// Edits that show a hint (as a placeholder): a search reads their text with
// this, which treats the hint typed as it stands as no text.
QString func_SearchText(const QLineEdit *Edit);

class TFRM_STOREINFO : public BoardScreen
{
    Q_OBJECT
public:
    explicit TFRM_STOREINFO(QWidget *parent = nullptr);
    ~TFRM_STOREINFO() override;

    QTabWidget *CPC_STORE = nullptr;
    QWidget *tbBlockAdmin = nullptr;  // "블록관리"
    QWidget *tbAddrName = nullptr;    // "자주쓰는명칭"
    QWidget *cxTabSheet1 = nullptr;   // "배차제한관리"
    QTabWidget *cxPageControl1 = nullptr;
    QWidget *cxTabSheet3 = nullptr;   // "명칭관리"
    QWidget *cxTabSheet7 = nullptr;   // "그룹관리"
    QWidget *cxTabSheet5 = nullptr;   // "내가게명칭"

    // ---- choosers, one row per working tab ----
    ImageCombo *cbAdminBlockBR = nullptr;
    QLineEdit *edtBlockStSearch = nullptr;
    QPushButton *btnAdminBlockStSearch = nullptr;
    ImageCombo *cbAdminBlockST = nullptr;
    QPushButton *btnAdminBlockSearch = nullptr;

    ImageCombo *cbAreaGrpBR = nullptr;
    QLineEdit *edtAreaGrpStSearch = nullptr;
    QPushButton *btnAreaGrpStSearch = nullptr;
    ImageCombo *CCB_ADDR_GRP_ST = nullptr;
    QPushButton *btnAreaGrpSearch = nullptr;

    ImageCombo *cbAreaNameBR = nullptr;
    QLineEdit *edtAreaNameStSearch = nullptr;
    QPushButton *btnAreaNameStSearch = nullptr;
    ImageCombo *CCB_ADDR_ST = nullptr;
    QPushButton *cxButton15 = nullptr;

    ImageCombo *cbWkLimitBR = nullptr;
    QLineEdit *edtWkLimitStSearch = nullptr;
    QPushButton *btnWkLimitStSearch = nullptr;
    ImageCombo *cbWkLimitST = nullptr;
    QPushButton *btnWkLimitSearch = nullptr;

    // First level (시/도) of the address choosers: "그룹관리" and "명칭관리".
    QComboBox *CCB_ADDR1 = nullptr;
    QComboBox *CCB_WORD_ADDR1 = nullptr;

    // ---- "명칭관리": search of the system place names, registration ----
    QComboBox *CCB_WORD_ADDR2 = nullptr;
    QComboBox *cxComboBox5 = nullptr; // "법정동" / "행정동"
    QComboBox *CCB_WORD_ADDR3 = nullptr;
    QComboBox *CCB_ADDR_NAME = nullptr;
    QPushButton *btnGrpAllGoodsWordSearch2 = nullptr;
    QPushButton *cxButton5 = nullptr; // "등록"
    GridView *cxGridADDRGrpAll2 = nullptr;

    // ---- "내가게명칭": a store's own place names ----
    QComboBox *CCB_ST_GRP_NAME = nullptr; // value in itemData
    QPushButton *cxButton4 = nullptr;     // "삭제"
    QPushButton *cxButton2 = nullptr;     // "전체삭제"
    QCheckBox *cxCheckBox1 = nullptr;
    GridView *cxGridAddr = nullptr;

    // ---- "그룹관리": keyword groups ----
    QLabel *CLB_GRP_SELECT_GRPNM = nullptr; // tooltip: the group's number
    QPushButton *cxButton20 = nullptr;      // "추가"
    QPushButton *cxButton21 = nullptr;      // "수정"
    QPushButton *btnGrpDeleteOrCancel = nullptr;
    QPushButton *btnAreaGrpInfoSave = nullptr;
    GridView *cxGridProductGrpGrp = nullptr;
    QPushButton *cxButton17 = nullptr, *cxButton19 = nullptr, *cxButton23 = nullptr, *cxButton18 = nullptr;
    GridView *CTV_GRP_ADDR_DATA = nullptr;
    QCheckBox *CCK_GRP_GRP_ADDR = nullptr;
    QPushButton *cxButton12 = nullptr, *cxButton24 = nullptr, *cxButton25 = nullptr, *cxButton16 = nullptr;
    QPushButton *cxButton13 = nullptr; // "<<추가"
    QPushButton *cxButton14 = nullptr; // "삭제"
    QComboBox *CCB_ADDR2 = nullptr;
    QComboBox *cxComboBox1 = nullptr; // "법정동" / "행정동"
    CheckCombo *CCB_ADDR3 = nullptr;
    QComboBox *CCB_ADDR_GRP_NAME = nullptr;
    QPushButton *btnGrpAllGoodsWordSearch = nullptr;
    GridView *cxGridADDRGrpAll = nullptr;
    QCheckBox *CCK_GRP_ALL_ADDR = nullptr;

    // Rider dispatch limits: the riders of the branch and one rider's history.
    GridView *cxGridWkLimitList = nullptr;
    GridView *cxGridWkLimitHistory = nullptr;
    QPushButton *btnWkLimitRSTR_0 = nullptr; // "없음변경"
    QPushButton *btnWkLimitRSTR_1 = nullptr; // "경고변경"

    // Area searches of the place-name pages, with the hint "지역검색".
    QLineEdit *CTE_ADDR_NAME = nullptr;
    QLineEdit *CTE_ADDR_WORD_S2 = nullptr;
    QLineEdit *CTE_ADDR_WORD_S3 = nullptr;

    // ---- block tab ----
    QLineEdit *edtBlockNm = nullptr;
    QLineEdit *edtBlockPrice = nullptr;
    QPushButton *btnBlockAdd = nullptr;
    QPushButton *btnBlockMod = nullptr;
    QPushButton *btnBlockDel = nullptr;
    Browser *Chromium1 = nullptr;
    GridView *cxGridBlockMapList = nullptr;
    QPushButton *btnBlockViewF = nullptr;
    QPushButton *btnBlockViewU = nullptr;
    QPushButton *btnBlockViewD = nullptr;
    QPushButton *btnBlockViewL = nullptr;
    QPushButton *btnAdminBlockSetAllShow = nullptr;
    QPushButton *btnAdminBlockViewSave = nullptr;

    QString FSBLOCK_SELECT_BR_CODE;
    QString FSBLOCK_SELECT_ST_CODE;
    QString FSBLOCK_SELECT_BLOCK_NO;
    QString FSBLOCK_SELECT_BLOCK_CENTER_X; // longitude
    QString FSBLOCK_SELECT_BLOCK_CENTER_Y; // latitude
    QString FSBLOCK_SELECT_PLOYGON_XY;
    QString FSBLOCK_SELECT_PRICE_TYPE;
    bool FBBLOCK_VIEW_ORDER = false;
    QString FSAREA_SELECT_BR_CODE;
    QString FSAREAGRP_SELECT_BR_CODE;
    QString FSAREAGRP_SELECT_ST_CODE;
    // New keyword groups whose save lost its reply: the server may hold
    // them, so the next save takes the number of one found there by name.
    QStringList FSAREAGRP_UNKNOWN_NAMES;
    QString FS_WK_LIMIT_BR_CODE;
    QString FS_WK_LIMIT_ST_CODE;
    QString FS_WK_LIMIT_WK_CODE;
    QString FS_WK_DVRY_TYPE_CD;
    // The store condition of the rider list, the one sub-list of its filter.
    GridCriteriaList FFilterWkListST;
    // Group page: the store's groups with their staged edits (the grids show
    // them), the selected group by number (empty for none) and its row, and
    // the store whose groups are shown.
    bool FBGRP_SELECT_ROLLBACK = false;
    StagedGroups FGroups;
    QString FSGRP_SELECT_GRP_NO;
    int FIGRP_SELECT_GRP_ROW = -1;

    // ---- operations; public so that the popup, keyboard paths and tests reach them ----
    void cbAdminBlockBRPropertiesChange();
    void cbAreaGrpBRPropertiesChange();
    void cbAreaNameBRPropertiesChange();
    void btnAdminBlockStSearchClick();
    void btnAreaGrpStSearchClick();
    void btnAreaNameStSearchClick();
    void btnWkLimitStSearchClick();

    void cbAdminBlockSTPropertiesChange();
    void btnAdminBlockSearchClick();
    void Chromium1LoadEnd();
    void proc_GetStoreBlockList(const QString &sStCode);
    void proc_GetStoreBlockListXY(const QString &sBlockNo);
    QString func_LoadAllBlockPolygons(const QString &sStCode);
    void cxGridBlockMapListCellClick();
    void btnBlockAddClick();
    void btnBlockModClick();
    void btnBlockDelClick();
    // Tag 1 to the top, 2 up, 3 down, 4 to the bottom.
    void btnBlockViewFClick(int Tag);
    void btnAdminBlockSetAllShowClick();
    void btnAdminBlockViewSaveClick();

    // ---- place names ("명칭관리", "내가게명칭") ----
    void CCB_WORD_ADDR1PropertiesChange();
    void CCB_WORD_ADDR2PropertiesChange(bool DongsOnly = false);
    void proc_AddrTreeSearch();
    void cxButton5Click();
    void CCB_ADDR_STPropertiesChange();
    void cxButton15Click();
    void proc_Word_Addr_Grp_Load(bool bClear);
    void proc_Word_Addr_List();
    void proc_Word_Addr_Delete();
    void cxButton2Click();
    void cxCheckBox1Click(bool Checked);

    // ---- keyword groups ("그룹관리") ----
    bool func_GrpChangeCheck();
    void CCB_ADDR_GRP_STPropertiesChange();
    void btnAreaGrpSearchClick();
    void proc_Grp_List();
    // The group focused in the group grid becomes the selected one.
    void proc_GrpSelectChange();
    void proc_Grp_Change(const QString &sGrpStatus, const QString &sGrpNo, const QString &sGrpNM);
    void cxButton20Click();
    void cxButton21Click();
    void btnGrpDeleteOrCancelClick();
    // Tag 1 to the top, 2 up, 3 down, 4 to the bottom.
    void proc_GrpMove(int Tag);
    void proc_GrpAddrMove(int Tag);
    void CCB_ADDR1PropertiesChange();
    void CCB_ADDR2PropertiesChange(bool DongsOnly = false);
    void proc_AddrTreeSearchGrp();
    void cxButton13Click();
    void cxButton14Click();
    void btnAreaGrpInfoSaveClick();
    void func_SaveKeywordGroups();
    void func_SaveKeywordGroupData();

    // ---- rider dispatch limits ----
    void cbWkLimitBRPropertiesChange();
    void cbWkLimitSTPropertiesChange();
    void proc_LoadWorkerLimits(const QString &sBrCode);
    void proc_LoadWorkerLimitHistory(const QString &sStCode, const QString &sWkCode);
    void proc_WkLimitFilter();
    void cxGridWkLimitListCellClick();
    void btnWkLimitRSTRClick(int Tag);

    // Whether the block tab has a store; tells the user when it has none.
    bool func_StoreChosen() const;
    // The grid record of a block number; -1 when the list has none.
    int func_BlockRecord(const QString &BlockNo) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The drawing popup, made on first use, cleared and given the store, the map
    // centre and BlockNo (empty for a new block); nullptr (with a message) while it shows.
    TFRM_STORE_BLOCK *func_BlockPopupForUse(const QString &BlockNo);
    void buildBlockTab();
    void buildAddrNameTab();
    void buildWordsPage();
    void buildGroupsPage();
    void buildMyNamesPage();
    void buildWkLimitTab();
    // Fills the group grid from FGroups, focusing the selected group.
    void showGroups();
    // Fills the member grid with the selected group's members the tree holds.
    void showMembers();
    // Loads (bClear: again from the server) and lists the groups of the store
    // the group store combo shows, nothing selected.
    void showStoreGroups(bool bClear);
    // Puts the group store combo back on the store whose groups are shown.
    void restoreGroupStore();
    // The store change of the group page once the discard question is past:
    // the search region set to the store's area, its groups reloaded.
    void groupStoreChosen();
    void presetGroupSearchRegion();
    // Refills the group store combo of the branch shown (NameFilter: a store
    // search) and shows the store it chooses, when it chooses one.
    void refillGroupStores(const QString &NameFilter);
    bool m_groupsFilling = false; // the group grid is refilled: no selection change
    void FormCreate();
    void setMapCenter(const QString &Lat, const QString &Lng);
};

extern TFRM_STOREINFO *FRM_STOREINFO;
