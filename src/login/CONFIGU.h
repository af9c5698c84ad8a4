#pragma once
// The settings screen (FRM_CONFIG), one of the top menu's board screens. Its
// page control holds the settings pages; the caller-ID page has an inner one
// with the caller-ID server ("키폰") and the two device frames ("CID장비").
#include "main/BoardScreen.h"

#include <array>

class QTabWidget;
class TFRM_CID_SET;
class TFRM_PRINT_SET;

class TFRM_CONFIG : public BoardScreen
{
    Q_OBJECT
public:
    explicit TFRM_CONFIG(QWidget *parent = nullptr);

    QTabWidget *cxPageControl1 = nullptr;
    QWidget *cxTabSheet6 = nullptr; // 기본설정
    QWidget *cxTabSheet7 = nullptr; // 기본설정2
    QWidget *cxTabSheet1 = nullptr; // 프린터기설정
    QWidget *cxTabSheet2 = nullptr; // CID설정
    QWidget *cxTabSheet8 = nullptr; // 주문어플브랜드매칭
    QWidget *cxTabSheet3 = nullptr; // 지역
    QTabWidget *cxPageControl2 = nullptr;
    QWidget *cxTabSheet4 = nullptr; // 키폰
    QWidget *cxTabSheet5 = nullptr; // CID장비
    TFRM_CID_SET *FRM_CID_SET1 = nullptr;
    TFRM_CID_SET *FRM_CID_SET2 = nullptr;
    // The four receipt printers' frames on 프린터기설정 (FRM_PRINT_SET1 .. 4).
    std::array<TFRM_PRINT_SET *, 4> FRM_PRINT_SET{};

    // Prepares the pages once, right after the creation (the 설정 button calls it).
    void proc_init();

private:
    void proc_Cid_Init();
    void proc_Print_Init();
};

extern TFRM_CONFIG *FRM_CONFIG;
