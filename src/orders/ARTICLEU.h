#pragma once
// The notice viewer (FRM_ARTICLE, title "공지"): the notices the main window
// has loaded, pinned ones (gNotice2, which the board's ticker shows) first,
// then the regular ones (gNotice), each kind newest first, above the title,
// group name and body of the notice in view. Opened by the board's notice
// ticker for one pinned notice; created on first use and kept, borderless
// and on top, centred on the screen. It sends nothing: reading and deleting
// change only the lists in memory. However it is closed, it only hides and
// the ticker turns again.
#include <QString>

#include "foundation/ugnl.h"
#include "widgets/PopupForm.h"

class QHideEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;
class GridView;

class TFRM_ARTICLE : public PopupForm
{
    Q_OBJECT
public:
    TFRM_ARTICLE();

    QLabel *cxGroupBox37 = nullptr;                // the title panel (the popup's title box)
    QPushButton *CBT_PEOPLE_POINT_CLOSE = nullptr; // "닫기"
    GridView *CGTV_NOTICE = nullptr;               // the notices
    QLineEdit *CTE_TITLE = nullptr;                // its "Hint" property: SEQ_NO of the notice in view
    QLineEdit *CTE_GROUP = nullptr;
    QPlainTextEdit *CMM_BODY = nullptr;
    // "알림삭제"; its "Tag" property: the record in view, -1 when it may not be deleted.
    QPushButton *cxButton1 = nullptr;
    QString FVIEW_SEQ_NO; // the notice number last asked for by the ticker

    // Every notice not deleted, the first one in view.
    void proc_Load();
    // Only the pinned notice with this number (SEQ_NO).
    void proc_View_Notice(const QString &sSeqNo);
    // Every notice, the one with this number in view.
    void proc_View_Notice2(const QString &sSeqNo);
    // Deletes the regular notice in view from this run's list.
    void proc_Delete();

    void FormShow();
    void CGTV_NOTICECellClick();
    void cxButton1Click();
    void CBT_PEOPLE_POINT_CLOSEClick();

    // The delete button's record (-1: none may be deleted).
    int func_DeleteTag() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Title, group and body of a record; WithHint also puts its number in
    // the title's hint and sets the delete button by its kind.
    void showDetail(int Record, bool WithHint);
    void clearDetail();
    // Refills the list from the notices not deleted: every one (All), else
    // only the pinned ones numbered PinnedSeqNo. Nothing changes when both
    // lists are empty (false then); an empty list clears the detail. Whether
    // a notice is listed.
    bool refill(bool All, const QString &PinnedSeqNo);
    void setDeleteTag(int Tag);
    bool isPinned(int Record) const;
    void appendNotice(const TNotice &Notice, bool Pinned);
};

extern TFRM_ARTICLE *FRM_ARTICLE;
