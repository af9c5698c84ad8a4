#pragma once
// The login form: the first window a user sees. It collects the ID, the
// password and the save choices and hands the login itself to the main
// window's login step (MainLogin.h).
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

class TfrmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget *parent = nullptr);

    QLineEdit *CTE_ID = nullptr;
    QLineEdit *CTE_PW = nullptr;
    QCheckBox *CCB_SAVE_ID = nullptr;
    QCheckBox *CCB_SAVE_PW = nullptr;
    QPushButton *AdvGlassButton2 = nullptr; // login
    QPushButton *AdvGlassButton1 = nullptr; // close
    QGroupBox *cxGroupBox1 = nullptr;       // server choice, test build only
    QRadioButton *cxRadioButton1 = nullptr; // "상용"
    QRadioButton *cxRadioButton2 = nullptr; // "테스트"
    QLabel *lbBuildVer = nullptr;
    QPushButton *btnMainTopRemote = nullptr;
    QLabel *cxImage1 = nullptr;
    QLabel *dxImageSlider1 = nullptr;
    QList<QPixmap> cxImageCollection1; // the two slides
    QTimer *Timer1 = nullptr;
    QLabel *cxLabel9 = nullptr;
    QLabel *cxLabel2 = nullptr;
    QLabel *cxLabel3 = nullptr;
    int Tag = 0;

    // Hints shown by an empty edit (placeholders, never the edit's text).
    static QString idHint();
    static QString pwHint();
    // Hint and typed-text colours.
    static QColor hintColor();
    static QColor textColor();

    // Puts a saved ID / password into the edits; a blank one leaves the edit
    // empty with its hint in grey.
    void setSavedId(const QString &id);
    void setSavedPassword(const QString &pw);
    // Replaces the background picture or one of the two slides.
    void setBackground(const QPixmap &picture);
    void setSlide(int index, const QPixmap &picture);
    // The names of the two slide pictures of the edition (equal names keep the slide show still).
    void setSlideNames(const QString &first, const QString &second);

public slots:
    void cxButton26Click(); // login button
    void cxButton1Click();  // close button
    void btnMainTopRemoteClick();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public:
    // Every way of closing the form other than a completed login is a cancel.
    void reject() override;

private:
    void FormShow();
    void CTE_IDKeyPress();
    void CTE_PWKeyPress();
    void showSlide(int index);
    // The texts and boxes on the background picture (build, footer, save choices).
    void setFooterStyle(const QString &styleSheet);

    int m_currentSlide = 0;
    QString m_slideName1;
    QString m_slideName2;
};

extern TfrmLogin *frmLogin;

// The three footer lines of an edition (its company details).
QStringList func_LoginFooterTexts(int edition);
