#pragma once
// The staff screen's program users sheet: the accounts that may log into the
// program under the user's organisation, filtered on the screen, exported,
// and opened in the user editor (a master user any of them, others only
// their own).
#include <QWidget>

class GridView;
class ImageCombo;
class QLineEdit;
class QPushButton;

class TPeopleUserSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TPeopleUserSheet(QWidget *parent);
    ~TPeopleUserSheet() override;

    QLineEdit *edtUserName;
    QLineEdit *edtUserTel;
    ImageCombo *cbUserStatus;
    QPushButton *btnUserSearch;
    QPushButton *cxButton8;
    QPushButton *btnUserAdd;
    QPushButton *btnUserMod;
    GridView *cxGridUserManager;

    // The screen's start: user kinds, status filter and the master's buttons.
    void proc_Init();
    void btnUserSearchClick();
    void proc_User_Filter();
    void proc_Open_User(const QString &Mode);
    void btnUserAddClick() { proc_Open_User(QStringLiteral("1")); }
    void btnUserModClick() { proc_Open_User(QStringLiteral("2")); }
    void cxButton8Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
