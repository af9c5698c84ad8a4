#pragma once
// The statistics screen (FRM_STATISTICS): created without an owner on the first press of its
// top-menu button; it puts itself into the main window's board panel and
// lives until the main window frees it at shutdown.
#include <QWidget>

class TFRM_STATISTICS : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_STATISTICS(QWidget *parent = nullptr);

    int Tag = 0;

    void FormCreate();
};

extern TFRM_STATISTICS *FRM_STATISTICS;
