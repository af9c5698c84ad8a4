#pragma once
// The staff screen (FRM_PEOPLE_NEW): created without an owner on the first press of its
// top-menu button; it puts itself into the main window's board panel and
// lives until the main window frees it at shutdown.
#include <QWidget>

class TFRM_PEOPLE_NEW : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PEOPLE_NEW(QWidget *parent = nullptr);

    int Tag = 0;

    void FormCreate();
};

extern TFRM_PEOPLE_NEW *FRM_PEOPLE_NEW;
