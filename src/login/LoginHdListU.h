#pragma once
// The administrator's choice of head office: lists the head-office accounts
// affiliated to the administrator; choosing one puts its login into gUserInfo.
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

// Keeps the rows whose name or code contains the search text.
class HdListFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setSearchText(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_text;
};

class TFRM_LOGIN_HDLIST : public QDialog
{
    Q_OBJECT
public:
    explicit TFRM_LOGIN_HDLIST(QWidget *parent = nullptr);

    // Columns of CTV_LOGIN_HDLIST (Column1 .. Column17 at 0 .. 16).
    enum Column {
        CTV_LOGIN_HDLISTColumn1 = 0, // name
        CTV_LOGIN_HDLISTColumn2,     // code
        CTV_LOGIN_HDLISTColumn3,     // login ID (hidden)
        CTV_LOGIN_HDLISTColumn4,     // password (hidden, always empty: see m_passwords)
        CTV_LOGIN_HDLISTColumn5,     // the "로그인" button
        kColumnCount = 17
    };

    QFrame *Panel1 = nullptr;
    QLineEdit *edtSearch = nullptr;
    QPushButton *btnSearch = nullptr;
    // Logs in as the focused row, as the row's own "로그인" does: the way in
    // for the keyboard and for screen readers, which cannot press a button
    // painted in a cell.
    QPushButton *btnLogin = nullptr;
    QTableView *cxGrid1 = nullptr;
    QStandardItemModel *CTV_LOGIN_HDLIST = nullptr;
    HdListFilter *filter = nullptr;

    // Loads the list; Result stays empty when the list is ready, else it is the
    // text to show.
    void func_GetLoginHDList(QString &Result);

    // Rows shown (after the search).
    int visibleRowCount() const;
    // A shown row's column text.
    QString visibleText(int row, int column) const;

public slots:
    void btnSearchClick();
    // The "로그인" button of the focused row.
    void CTV_LOGIN_HDLISTColumn5PropertiesButtonClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The head offices' passwords by row of CTV_LOGIN_HDLIST: kept out of the
    // model, where the view and the accessibility tree could read them.
    QStringList m_passwords;
};

extern TFRM_LOGIN_HDLIST *FRM_LOGIN_HDLIST;
