#pragma once
// The store administration screen (FRM_STOREINFO): created without an owner on the first press of its
// top-menu button; it puts itself into the main window's board panel and
// lives until the main window frees it at shutdown.
#include <QWidget>

class TFRM_STOREINFO : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_STOREINFO(QWidget *parent = nullptr);

    int Tag = 0;

    void FormCreate();
};

extern TFRM_STOREINFO *FRM_STOREINFO;
