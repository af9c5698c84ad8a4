#pragma once
// The intake container (FRM_ACP), created by the program entry after the main window
// and hosted in the main window's board panel until the program ends. Its six
// tabs hold the intake windows: five for new orders and one for modification.
#include <QWidget>

class QTabWidget;

class TFRM_ACP : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ACP(QWidget *parent = nullptr);

    int Tag = 0;

    // Tabs 0 to 4 take new orders ("접수1" ...), tab 5 ("수정") modifications.
    // A tab whose button is hidden is free.
    QTabWidget *cxPageControl1 = nullptr;
    QWidget *cxTabSheet1 = nullptr;
    QWidget *cxTabSheet2 = nullptr;
    QWidget *cxTabSheet3 = nullptr;
    QWidget *cxTabSheet4 = nullptr;
    QWidget *cxTabSheet5 = nullptr;
    QWidget *cxTabSheet6 = nullptr;
    static constexpr int kModifyTab = 5;

    // Tab sheet by index (nullptr outside 0..5).
    QWidget *tabSheet(int index) const;
    // Puts an intake window into a tab sheet, filling it, to be shown there:
    // an intake window kept without its controls gets them.
    void proc_PlaceWindow(QWidget *window, int index);
    // Puts a window into a tab sheet as proc_PlaceWindow does, but only keeps
    // it there (hidden, as the start-up keeps its windows): nothing is made.
    void proc_KeepWindow(QWidget *window, int index);

    // The intake window shown on the tab in front; nullptr for none.
    class TFRM_ACCEPT *frontIntake() const;

    void FormCreate();
};

extern TFRM_ACP *FRM_ACP;
