#pragma once
// The past orders (FRM_ORD_OLD, "과거오더내역"), created by the program entry
// after the main window and hosted in the main window's board panel until the
// program ends: the orders of a chosen range of earlier days (at most 31),
// asked for once per search, in the live board's columns, with their own
// filter bar, counts, export and the rider dispatch-restriction menu.
#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

#include "foundation/ugnl2.h"
#include "widgets/GridModel.h"

class DateEdit;
class ProgressShown;
class GridView;
class ImageCombo;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;

// The past board's distance limit in kilometres (9999: none); not the live board's.
extern double gdOldDvryDistance;

class TFRM_ORD_OLD : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ORD_OLD(QWidget *parent = nullptr);
    ~TFRM_ORD_OLD() override;

    int Tag = 0;

    // The past orders carry the board's column names ("CTV_MAIN_" + field);
    // the main window's print and modify buttons find the grid by its name.
    GridView *cxGrid1 = nullptr;
    GridView *CTV_MAIN = nullptr; // the same object as cxGrid1
    ImageCombo *cbOrdBr = nullptr; // branch, filled by the base-data load
    ImageCombo *CCB_O3 = nullptr;  // hidden: order paths, "전체" first
    QPushButton *btnOrdOldExcelSave = nullptr; // enabled for master users at login

    // ---- the date range and the search ----
    DateEdit *CDE_FROM = nullptr;
    DateEdit *CDE_TO = nullptr;
    QPushButton *CLB_DAYTERM = nullptr; // the range's name; a click opens PPM_DATE
    QMenu *PPM_DATE = nullptr;          // item Tag: the range code
    QPushButton *CBT_SEARCH = nullptr;

    // ---- state buttons and their counts (Tag = state) ----
    QPushButton *CBT_ST_ALL = nullptr;
    QPushButton *CBT_ST_ACC = nullptr;
    QPushButton *CBT_ST_READY = nullptr;
    QPushButton *CBT_ST_BAECHA = nullptr;
    QPushButton *CBT_ST_PICKUP = nullptr;
    QPushButton *CBT_ST_END = nullptr;
    QPushButton *CBT_ST_CANCEL = nullptr;
    QPushButton *CBT_ST_WAIT = nullptr;
    QPushButton *CBT_ST_QUE = nullptr;
    QLabel *CLB_TOTAL_CNT = nullptr;
    QLabel *CLB_ORD_CNT = nullptr;
    QLabel *CLB_READY_CNT = nullptr;
    QLabel *CLB_PICKUP_CNT = nullptr;
    QLabel *CLB_START_CNT = nullptr;
    QLabel *CLB_FINISH_CNT = nullptr;
    QLabel *CLB_WAIT_CNT = nullptr;
    QLabel *CLB_CANCEL_CNT = nullptr;
    QLabel *CLB_ETC_CNT = nullptr;

    // ---- the other button sets; each all-button heads its set ----
    QPushButton *CBT_PAY_ALL = nullptr;
    QPushButton *CBT_PAY_CASH = nullptr;
    QPushButton *CBT_PAY_CARD = nullptr;
    QPushButton *CBT_PAY_PRE = nullptr;
    QPushButton *CBT_DVRY_DIST = nullptr;
    QSlider *TrackBar1 = nullptr;
    QLabel *lbDvryDistance = nullptr;
    // The rider and order filters (made like the live board's; disabled at login).
    QPushButton *CBT_ORD_IN = nullptr;
    QPushButton *CBT_WK_ALL = nullptr;
    QPushButton *CBT_WK_IN = nullptr;
    QPushButton *CBT_WK_OUT = nullptr;
    QPushButton *CBT_CTH_WK_ALL = nullptr;
    QPushButton *CBT_CTH_WK_IN = nullptr;
    QPushButton *CBT_CTH_WK_OUT = nullptr;
    // Present but hidden.
    QPushButton *CBT_ORD_ALL = nullptr;
    QPushButton *CBT_ORD_OUT = nullptr;
    QPushButton *CBT_SRV_ALL = nullptr;
    QPushButton *CBT_SRV_ORD = nullptr;
    QPushButton *CBT_SRV_TAKEOUT = nullptr;

    // ---- search edits (the hint is the placeholder) ----
    QLineEdit *CTE_CU_NAME = nullptr;
    QLineEdit *CTE_CU_TEL = nullptr;
    QLineEdit *CTE_CU_ADDR = nullptr;
    QLineEdit *CTE_WK_NAME = nullptr;

    // ---- the order menu ----
    QMenu *PPM_LIST = nullptr;
    QAction *NEtcDvryRSTR = nullptr;
    QString FPOP_ORD_ST_CODE, FPOP_CTH_WK_CODE;

    QString FSELECT_HD_CODE, FSELECT_BR_CODE, FSELECT_DVRY_TYPE_CD;

    // The criteria: an AND root over seven OR groups (filter1 ownership,
    // filter2 search, filter3 stores, filter5 states, filter6 nothing,
    // filter7 payment, filter8 distance).
    GridCriteriaList FilterRoot;
    GridCriteriaRef filter1, filter2, filter3, filter5, filter6, filter7, filter8;

    void FormCreate();
    // The state colours of the settings file (section "Status"), then the layout.
    void FormShow();
    // Prepares the filters, the code columns and yesterday's range; the main
    // window calls it on the first showing of the past orders. No search.
    void proc_init();

    // ---- date range and search ----
    // A PPM_DATE item: its Tag and caption go to CLB_DAYTERM, the dates
    // follow it and the search runs.
    void N1Click(QAction *Sender);
    void CLB_DAYTERMClick();
    // A to-date on or after the business day becomes yesterday.
    void CDE_TOExit();
    void CBT_SEARCHClick();
    // The search: every order of the range ("CS01_01_V05", past mode), the
    // grid replaced page by page, then proc_Filter. A range of more than 31
    // days is refused (both dates become yesterday, no request).
    void proc_CS01_01_V01();
    // True from a search's request until its rows are in, filtered and counted.
    bool isSearching() const { return m_searching; }
    // The longest the rows of a search hold the window at a time (ms); rows
    // go in at least 32 at a time.
    static inline int FillSliceMs = 10;
    // A search of at least AsideFromRows rows is written into records on the
    // pool's threads, AsideBlockRows rows at a time, while the window answers;
    // the records reach the grid in the reply's order. A shorter one is
    // written on the window's thread in slices.
    static inline int AsideFromRows = 4096;
    static inline int AsideBlockRows = 2048;
    // Runs on the pool's thread before each of those rows is written (tests:
    // a writer that throws, or a slow one).
    static inline std::function<void(const QJsonValue &Row)> AsideRowWriting;
    // The VAL of the search for the dates of the two edits.
    QString func_SearchVal() const;
    // Whole days between two dates, in either order, at most 31.
    static bool func_RangeAllowed(const QDate &From, const QDate &To);
    // The from and to days before today a PPM_DATE Tag stands for
    // (false for "사용자조회", which keeps the dates).
    static bool func_PresetDays(int Tag, int &FromDays, int &ToDays);

    // The live board's saved column layout ("MAIN_GIRD", hidden captions of
    // "ORD_COLUMN"); applied whenever the past orders are shown.
    void proc_Load_Grid();
    void proc_Save_Grid();

    // ---- filters, counts, export ----
    // Rebuilds the criteria from the bar (only when rows exist), then counts.
    void proc_Filter();
    // Counts the rows the filter shows by state, and the completed orders'
    // amounts by payment into the footer under the destination.
    void proc_Chk_Cnt();
    void CBT_ST_ALLClick();
    void CBT_ST_ACCClick();
    void CBT_PAY_ALLClick();
    void CBT_PAY_CASHClick();
    void CBT_ORD_ALLClick();
    void CBT_ORD_INClick();
    void CBT_WK_ALLClick();
    void CBT_WK_INClick();
    void CBT_CTH_WK_ALLClick();
    void CBT_CTH_WK_INClick();
    void CBT_SRV_ALLClick();
    void CBT_SRV_ORDClick();
    void CTE_CU_NAMEEnter(QLineEdit *Sender);
    void CTE_CU_NAMEExit(QLineEdit *Sender);
    // The distance bar: position p (0..9) is p + 1 km, 10 no limit.
    void TrackBar1PropertiesChange(int Position);
    void cbOrdBrPropertiesChange();
    // Prepares PPM_LIST for the focused row: true when it offers something.
    bool func_Chk_Popup();
    void NEtcDvryRSTRClick();
    void btnOrdOldExcelSaveClick();
    // The focused order opened for modification, returning to this board.
    void CTV_MAINCellDblClick();
    QString CTV_MAIN_ORD_MEMOGetCellHint(int Record) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectControls();
    // A member button of a set: its all-button pressed exactly when all members are.
    void proc_SetAllButton(QPushButton *All, std::initializer_list<QPushButton *> Members);
    // An all-button's state to its members, filtering unless its Tag is 1.
    void proc_AllToMembers(QPushButton *All, std::initializer_list<QPushButton *> Members);
    // The rows of a search on their way into the grid: written in slices of
    // time between which the window answers, inside one update of the grid.
    // Once the last row is written the bar's criteria are given, then the
    // rows reach the grid's views in steps (each filtered and put in order
    // as one block) and are counted as they come. A search pressed meanwhile
    // is refused; the form going away drops what is left.
    struct TPastFill;
    struct TPastAside;
    std::unique_ptr<TPastFill> m_fill;
    // Starts writing the reply's pages (a refused page ends the reading).
    void proc_ReadPages(TReplyPages Pages, std::unique_ptr<ProgressShown> Progress);
    // Hands the pages' rows to the pool's threads in blocks.
    void proc_StartAside();
    // Writes rows for one slice of time; ends the fill after the last row.
    void proc_FillSlice();
    void proc_EndFill();
    // The bar changed while a search's rows came in: its end filters again.
    void proc_FilterAfterFill();
    // What proc_Chk_Cnt counts, gathered record by record (a search's rows
    // are counted step by step as they reach the grid's views).
    struct TPastCounts
    {
        std::array<int, 9> counts{}; // by func_GetStatusTypeIndex; 0 is the total
        std::array<int, 4> payCounts{};
        std::array<qint64, 4> paySums{};
    };
    // Adds the records among From..To-1 that the filter shows.
    void proc_CountShown(TPastCounts &Counts, int From, int To) const;
    void proc_ShowCounts(const TPastCounts &Counts);
    // Rebuilds the criteria from the bar (the rows are there).
    void proc_SetCriteria();
    void popupAt(const QPoint &Pos);
    bool m_searching = false;
};

extern TFRM_ORD_OLD *FRM_ORD_OLD;

// The store criterion of the past orders: the stores ticked in the main
// window's store tree (Ticked: each code preceded by ","), none when every
// store is ticked; with a branch chosen (BrCode), only that branch's stores.
// Each store adds its code as the ordering and as the receiving store.
void proc_AddStoreCriteria(GridCriteriaList &List, const QString &Ticked, const QString &BrCode);
