#pragma once
// The rider-call popup: who is calling (a rider's number rang) and his counts
// of the day. Created on the first rider call and reused for every later one.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QWidget;

class TFRM_WK_CALL_POP : public QDialog
{
    Q_OBJECT
public:
    explicit TFRM_WK_CALL_POP(QWidget *parent = nullptr);

    QWidget *CGB_GROUP_POPUP_TITLE = nullptr; // "배  송  원"; dragging it moves the popup
    QLineEdit *edtWkName = nullptr;
    QLineEdit *edtBrName = nullptr;
    QLineEdit *edtWkTel = nullptr;
    QLineEdit *edtWkStatusCnt = nullptr;
    QPushButton *btnClose = nullptr;

    void proc_ClearEdit();
    // Hides the popup; it stays created for the next call.
    void btnCloseClick();
    // Centres the popup on Owner (the main window) and shows it without waiting.
    void proc_ShowOver(QWidget *Owner);
};
