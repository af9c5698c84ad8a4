#pragma once
// The address search popup "주소검색": laid over the main window, it finds the
// delivery address of the intake window that opened it, by the store's place
// names (dong, parcel number, initial consonant, group) or by the keyword
// search of the address service, with an on-screen keyboard on touch
// screens. Every picked address goes at once to that window; "닫기" gives it
// back the address it had when the popup opened. Not modal, on top; one for
// the whole run, only hidden when closed.
#include <QPointer>
#include <QString>
#include <array>

#include "foundation/ugnl.h"
#include "intake/IntakeAddress.h"
#include "widgets/PopupForm.h"

class GridView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TFRM_ACCEPT;

class TFRM_ACP_ADDR_POP : public PopupForm
{
    Q_OBJECT
public:
    TFRM_ACP_ADDR_POP();

    // Opens the popup for an intake window: creates it on first use, keeps
    // a snapshot of the window's address in OLD_ADDR, takes the window's kind, slot and
    // store, shows it and prepares it.
    static TFRM_ACP_ADDR_POP *proc_Open(TFRM_ACCEPT *Sender);

    // Tag (of PopupForm): the index of the order's store in gStList.
    int GI_GUBUN = 0;        // the owner's kind: 0 new order, 1 modify
    int FI_SENDER_GUBUN = 0; // the same, naming the owner's list: new-order slots or the modify window
    int FI_SENDER_TAG = 0;   // the owner's new-order slot
    TAddrSnapshot OLD_ADDR;  // the owner's address fields when the popup opened
    QString GS_ADDR_SEARCH;  // keyword "|" radius of the last search

    // The intake window the popup works for: the one that opened it, while
    // it exists and still holds the slot FI_SENDER_GUBUN / FI_SENDER_TAG
    // name; nullptr otherwise, and then nothing is handed over.
    TFRM_ACCEPT *owner() const;

    void proc_Set_Init();
    void proc_Load_Addr_Daum(int page);
    void proc_Select_Addr();
    void proc_Load_Word_Addr();
    void proc_Load_Dong();
    void proc_Close();

    // Selection panel.
    QLineEdit *CTE_ADDR1 = nullptr;      // parcel-number address, legal dong as its hint
    QLineEdit *CTE_ADDR_NAME = nullptr;  // road-name address
    QPlainTextEdit *CM_ADDR_DETAIL = nullptr;
    QLabel *CLB_DIS = nullptr;           // distance from the store
    QPushButton *cxButton2 = nullptr;    // "선택완료"
    QPushButton *cxButton3 = nullptr;    // "닫기"
    QPushButton *cxButton6 = nullptr;    // "지번주소복사"
    QPushButton *cxButton7 = nullptr;    // "도로명주소복사"
    QPushButton *cxButton8 = nullptr;    // "건물명복사"
    // Search bar.
    QLineEdit *CTE_ADDR_WORD_S2 = nullptr;
    QPushButton *BTN_KEYBOARD = nullptr; // "자판입력", only with VKeyboard "Y"
    QComboBox *CCB_DISTANCE = nullptr;
    QPushButton *btnGrpAllGoodsWordSearch = nullptr; // "주소 검색", down on page 1
    QPushButton *cxButton106 = nullptr;              // "자주쓰는 명칭", down on page 0
    QPushButton *cxButton105 = nullptr;              // "초기화"
    // Lists.
    QRadioButton *CRB_DONG = nullptr, *CRB_DONG8 = nullptr;
    GridView *CTV_ADDR_DONG = nullptr;
    GridView *CTV_BUNJI2 = nullptr;
    GridView *CTV_CHOSUNG = nullptr;
    GridView *CTV_ADDR_GRP = nullptr;
    GridView *CTV_ADDR_WORD = nullptr;
    GridView *cxGridADDRGrpAll = nullptr;
    // Page 0 the place names, page 1 the search results.
    QStackedWidget *cxPageControl4 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    const TST_LIST *store() const;
    void showPage(int page);
    void showAddr(const TMSG_ADDR &Address);
    void handOver(const TMSG_ADDR &Address);
    void refillWords();
    void onDongClick(int record);
    void onBunjiClick(int record);
    void onDongKind(QRadioButton *option);
    void onDistanceChosen();
    void onReset();
    void onKeyboard();
    void search();
    // A list with its "▲" / "▼" buttons below it.
    QWidget *withScrollButtons(GridView *grid);

    QPointer<TFRM_ACCEPT> m_sender;
};

// Whether the main window's slot named by Gubun (0 the new-order slots
// AcpList, else the modify slot ModList[0]) and Tag still holds Window.
bool func_AddrPopSlotHolds(const TFRM_ACCEPT *Window, int Gubun, int Tag,
                           const std::array<QPointer<TFRM_ACCEPT>, 5> &AcpList,
                           const std::array<QPointer<TFRM_ACCEPT>, 5> &ModList);

// The one popup of the run, created on its first opening.
extern TFRM_ACP_ADDR_POP *FRM_ACP_ADDR_POP;
