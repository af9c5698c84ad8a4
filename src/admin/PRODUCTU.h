#pragma once
// The goods administration screen (FRM_PRODUCT): created without an owner on the first press of its
// top-menu button; it puts itself into the main window's board panel and
// lives until the main window frees it at shutdown.
#include <QWidget>

class TFRM_PRODUCT : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PRODUCT(QWidget *parent = nullptr);

    int Tag = 0;

    void FormCreate();
};

extern TFRM_PRODUCT *FRM_PRODUCT;
