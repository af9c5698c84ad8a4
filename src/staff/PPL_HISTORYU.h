#pragma once
// The rider editor's two history popups share one shape: a period, a grid
// filled in pages of sReqCnt rows, "검색" that starts the list again and
// ">>" that asks for the next page while the last one came full.
#include <QJsonValue>

#include "widgets/PopupForm.h"

class DateEdit;
class GridView;
class QPushButton;

class TPplHistoryForm : public PopupForm
{
    Q_OBJECT
public:
    QString sWk_Code;
    QString sReqCnt = QStringLiteral("50");
    // The paging position: the next page (ratings, from 1) or the serial of
    // the last row received (cash, from 0).
    qint64 iPosition = 0;

    QPushButton *CBT_PEOPLE_POINT_CLOSE;
    QPushButton *CBT_GRADE_LIST;
    QPushButton *CBT_NEXT1;
    DateEdit *CDE_GRADE_SD;
    DateEdit *CDE_GRADE_ED;

    // The last seven days, the position at its start, an empty grid.
    void proc_init();
    void proc_Load();
    // "검색" starts the list again; a second press never appends the same rows twice.
    void CBT_GRADE_LISTClick();
    void CBT_NEXT1Click() { proc_Load(); }
    void CDE_GRADE_SDPropertiesChange();
    void CBT_PEOPLE_POINT_CLOSEClick() { hide(); }
    GridView *grid() const { return m_grid; }

protected:
    TPplHistoryForm(const QString &Name, const QString &Title, const QString &ReqNum, qint64 StartPosition);
    // The grid below the period, made by the form.
    void setGrid(GridView *Grid);
    // Appends one reply row; a form that pages by serial moves iPosition.
    virtual void proc_AddRow(const QJsonValue &Row) = 0;
    // After a full page: the next position of a form that pages by number.
    virtual void proc_NextPage() {}

private:
    GridView *m_grid = nullptr;
    QString m_reqNum;
    qint64 m_start;
};

// The editor's opening of a history popup: created once (owned by nobody,
// freed with Tag 99), the rider's code in, proc_init, proc_Load, shown.
template <class Form> Form *func_OpenPplHistory(Form *&Global, const QString &WkCode)
{
    if (!Global)
        Global = new Form;
    Global->sWk_Code = WkCode;
    Global->proc_init();
    Global->proc_Load();
    Global->proc_Show();
    return Global;
}

// The ratings a rider received (FRM_PPL_POINT), by page number.
class TFRM_PPL_POINT : public TPplHistoryForm
{
    Q_OBJECT
public:
    TFRM_PPL_POINT();
    GridView *TCG_POPUP;

protected:
    void proc_AddRow(const QJsonValue &Row) override;
    void proc_NextPage() override { ++iPosition; }
};

// The movements of a rider's pay cash (FRM_PPL_PAYLIST), by last serial.
class TFRM_PPL_PAYLIST : public TPplHistoryForm
{
    Q_OBJECT
public:
    TFRM_PPL_PAYLIST();
    GridView *TCG_PELMPAY;

protected:
    void proc_AddRow(const QJsonValue &Row) override;
};

extern TFRM_PPL_POINT *FRM_PPL_POINT;
extern TFRM_PPL_PAYLIST *FRM_PPL_PAYLIST;
