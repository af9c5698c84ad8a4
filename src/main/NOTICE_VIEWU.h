#pragma once
// The notice pop-up (caption "공지 알람"): one per new or renewed alert
// notice, semi-transparent until the user turns to it; "알림삭제" stops the
// notice's alarm. A closed pop-up is gone.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct TNotice;

class TFRM_NOTICE_VIEW : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_NOTICE_VIEW(QWidget *owner = nullptr);

    static constexpr qreal kDimmedOpacity = 180.0 / 255.0;

    QLabel *cxLabel42 = nullptr; // 공지 구분
    QLabel *cxLabel1 = nullptr;  // 제목
    QLabel *cxLabel2 = nullptr;  // 입력자 그룹명
    QLineEdit *CTE_NOTICE_GUBUN = nullptr;
    QLineEdit *CTE_TITLE = nullptr; // its hint (the "Hint" property) holds SEQ_NO
    QLineEdit *CTE_GROUP = nullptr;
    QPlainTextEdit *CMM_BODY = nullptr;
    QPushButton *cxButton1 = nullptr; // 알림삭제

    // Colours the labels by kind and fills the fields.
    void proc_Fill(const TNotice &Notice);
    // 알림삭제: the alarm of the notice stops and the pop-up closes.
    void cxButton1Click();
    // Any of the fields or the button took the focus: fully opaque from now on.
    void CMM_BODYEnter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
