#pragma once
// The order-centred dispatch control window (FRM_WORK_CONTROL_O): created without an owner by the
// main window's 관제 button on first use and shown as a window of its own
// (never in the board panel); it stays on top and lives until shutdown.
#include <QWidget>

class QTabWidget;

class TFRM_WORK_CONTROL_O : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_WORK_CONTROL_O(QWidget *parent = nullptr);

    int Tag = 0;
    // The map pages; page 0 is made active right after the creation.
    QTabWidget *cxPageControl4 = nullptr;

    void FormCreate();
};

extern TFRM_WORK_CONTROL_O *FRM_WORK_CONTROL_O;
