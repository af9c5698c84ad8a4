#pragma once
// The quick intake window: a lighter twin of the intake window, created at
// login (five new-order windows and one for modifications) and kept ready.
#include <QString>
#include <QWidget>

class TFRM_ACCEPT_QUICK : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ACCEPT_QUICK(QWidget *parent = nullptr);

    // 6 to 10 for the five new-order windows, 0 for the modification window.
    int Tag = 0;
    int GI_GUBUN = 0; // 0 new order, 1 modification
    int GI_ORD = 1;   // board that comes back when the last tab closes

    // Hides this window and its tab (same closing as the intake window).
    void proc_Close_Tab();

protected:
    void closeEvent(QCloseEvent *event) override;
};
