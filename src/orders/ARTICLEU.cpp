/*
 * Fills a grid from the two notice lists in memory and shows one record's text below it. refill
 * rebuilds the rows, showDetail copies one into the fields, and clicks and deletions set bRead and
 * bDel on the regular notices, flags that outlive the rows. Two properties carry state between
 * calls: "Tag" on the delete button holds a record index, "Hint" on the title a notice number.
 * Showing the window runs proc_Load through showEvent, so a proc_View_Notice made before the show
 * is replaced by the full list; call it afterwards.
 */
#include "orders/ARTICLEU.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <exception>

#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "widgets/TabLeaves.h"

TFRM_ARTICLE *FRM_ARTICLE = nullptr;

namespace {

// The list's columns by position.
enum NoticeCol { PutGrpType, Kind, PutDate, Title, Body, PutGrpCode, PutGrpName, SeqNo, Order };

// Entries stand in the order of NoticeCol, because the same numbers index this table and the
// model; a new column needs its place in both.
constexpr GridColumnDef kNoticeColumns[] = {
    {"CGTV_NOTICEColumn5", "입력자", true},        {"CGTV_NOTICEColumn1", "구분", true},
    {"CGTV_NOTICEColumn2", "일시", true},          {"CGTV_NOTICEColumn3", "제목", true},
    {"CGTV_NOTICEColumn4", "내용", false},         {"CGTV_NOTICEColumn6", "업무그룹코드", false},
    {"CGTV_NOTICEColumn7", "업무그룹이름", false}, {"CGTV_NOTICEColumn8", "SEQ_NO", false},
    {"CGTV_NOTICEColumn9", "상단고정", false},
};

// Order column: pinned notices sort before the regular ones.
constexpr int kPinned = 0;
constexpr int kRegular = 1;

// The noted hex is in blue, green, red order: $8080FF is red 0xFF, green 0x80, blue 0x80.
const QColor kPinnedBackground(0xFF, 0x80, 0x80); // $8080FF
const QColor kRegularBackground(Qt::white);

// The first regular notice with this number; nullptr when none.
TNotice *regularNotice(const QString &SeqNo)
{
    // The pointer goes into gNotice itself, so flags set through it last; use it before the list
    // changes.
    for (TNotice &n : gNotice)
        if (n.SEQ_NO.str() == SeqNo)
            return &n;
    return nullptr;
}

void markRead(const QString &SeqNo)
{
    if (TNotice *n = regularNotice(SeqNo))
        n->bRead = true;
}

} // namespace

TFRM_ARTICLE::TFRM_ARTICLE() : PopupForm(QStringLiteral("FRM_ARTICLE"), QStringLiteral("공지"), QStringLiteral("공지"), 863)
{
    cxGroupBox37 = CGB_GROUP_POPUP_TITLE;

    CGTV_NOTICE = new GridView(this);
    CGTV_NOTICE->setObjectName(QStringLiteral("CGTV_NOTICE"));
    CGTV_NOTICE->addColumns(kNoticeColumns);
    GridModel *model = CGTV_NOTICE->gridModel();
    model->setColumnItems(PutGrpType, {{QStringLiteral("1"), QStringLiteral("제휴본사")},
                                       {QStringLiteral("2"), QStringLiteral("총판")},
                                       {QStringLiteral("3"), QStringLiteral("가맹점")},
                                       {QStringLiteral("9"), QStringLiteral("시스템관리자")}});
    // The colour comes from the record's own Order value, so it stays with the notice wherever
    // sorting puts the row. An empty value would convert to 0, which is kPinned, so appendNotice
    // fills this column for every record.
    model->setRecordLook([model](int record) {
        GridModel::RecordLook look;
        look.background = model->value(record, Order).toInt() == kPinned ? kPinnedBackground : kRegularBackground;
        return look;
    });
    // Pinned first, then the newest first; the user cannot sort otherwise.
    CGTV_NOTICE->sortByKeys({{QString::fromLatin1(kNoticeColumns[Order].name), Qt::AscendingOrder, true},
                             {QString::fromLatin1(kNoticeColumns[PutDate].name), Qt::DescendingOrder, false}});
    CGTV_NOTICE->setSortingEnabled(false);
    CGTV_NOTICE->horizontalHeader()->setSectionsMovable(false);
    CGTV_NOTICE->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    CGTV_NOTICE->setDataRowHeight(30);
    CGTV_NOTICE->setFixedHeight(160);
    proc_SetAccessName(CGTV_NOTICE, QStringLiteral("공지 목록"));
    body()->addWidget(CGTV_NOTICE);
    connect(CGTV_NOTICE, &GridView::cellClicked, this, [this] { CGTV_NOTICECellClick(); });

    auto *heads = new QHBoxLayout;
    auto *titleLabel = new QLabel(QStringLiteral("제목"), this);
    CTE_TITLE = new QLineEdit(this);
    CTE_TITLE->setObjectName(QStringLiteral("CTE_TITLE"));
    auto *groupLabel = new QLabel(QStringLiteral("입력자 그룹명"), this);
    CTE_GROUP = new QLineEdit(this);
    CTE_GROUP->setObjectName(QStringLiteral("CTE_GROUP"));
    for (QLineEdit *edit : {CTE_TITLE, CTE_GROUP}) {
        edit->setReadOnly(true);
        edit->setMaxLength(50);
    }
    proc_SetCaptionLabel(titleLabel, CTE_TITLE);
    proc_SetCaptionLabel(groupLabel, CTE_GROUP);
    heads->addWidget(titleLabel);
    heads->addWidget(CTE_TITLE, 2);
    heads->addWidget(groupLabel);
    heads->addWidget(CTE_GROUP, 1);
    body()->addLayout(heads);
    CMM_BODY = new QPlainTextEdit(this);
    CMM_BODY->setObjectName(QStringLiteral("CMM_BODY"));
    makeTabLeave(CMM_BODY);
    CMM_BODY->setReadOnly(true);
    proc_SetAccessName(CMM_BODY, QStringLiteral("내용"));
    body()->addWidget(CMM_BODY, 1);

    addFootButtons(cxButton1, QStringLiteral("알림삭제"), CBT_PEOPLE_POINT_CLOSE);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    CBT_PEOPLE_POINT_CLOSE->setObjectName(QStringLiteral("CBT_PEOPLE_POINT_CLOSE"));
    connect(cxButton1, &QPushButton::clicked, this, &TFRM_ARTICLE::cxButton1Click);
    connect(CBT_PEOPLE_POINT_CLOSE, &QPushButton::clicked, this, &TFRM_ARTICLE::CBT_PEOPLE_POINT_CLOSEClick);
    // cxButton1 is null until addFootButtons has run. Without this start value the missing
    // property would read as 0, a valid record index.
    setDeleteTag(-1);

    setFixedSize(863, 575);
    // The size is fixed before the move because rect() supplies the offset to the middle. With an
    // available area of 1920 x 1040 at 0,0 the centres are 959,519 and 431,287, so the window goes
    // to 528,232.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int TFRM_ARTICLE::func_DeleteTag() const
{
    return cxButton1->property("Tag").toInt();
}

void TFRM_ARTICLE::setDeleteTag(int Tag)
{
    cxButton1->setProperty("Tag", Tag);
    cxButton1->setEnabled(Tag != -1);
}

bool TFRM_ARTICLE::isPinned(int Record) const
{
    return CGTV_NOTICE->gridModel()->value(Record, Order).toInt() == kPinned;
}

// The "[상단고정]" prefix is display text only; isPinned goes by the Order column.
void TFRM_ARTICLE::appendNotice(const TNotice &Notice, bool Pinned)
{
    GridModel *model = CGTV_NOTICE->gridModel();
    const int r = model->appendRecord();
    model->setValue(r, PutGrpType, Notice.PUT_GRP_TYPE.str());
    model->setValue(r, Kind, Pinned ? QStringLiteral("[상단고정]") + Notice.ARTICLE_TYPE : Notice.ARTICLE_TYPE);
    model->setValue(r, PutDate, Notice.PUT_DATE.str());
    model->setValue(r, Title, Notice.ARTICLE_TITLE);
    model->setValue(r, Body, Notice.ARTICLE_BODY);
    model->setValue(r, PutGrpCode, Notice.PUT_GRP_CODE.str());
    model->setValue(r, PutGrpName, Notice.PUT_GRP_NAME);
    model->setValue(r, SeqNo, Notice.SEQ_NO.str());
    model->setValue(r, Order, Pinned ? kPinned : kRegular);
}

// Without WithHint the Hint and the Tag keep their former values, so the caller has to set the Tag
// itself, as proc_View_Notice does.
void TFRM_ARTICLE::showDetail(int Record, bool WithHint)
{
    const GridModel *model = CGTV_NOTICE->gridModel();
    if (WithHint) {
        CTE_TITLE->setProperty("Hint", model->value(Record, SeqNo).toString());
        setDeleteTag(isPinned(Record) ? -1 : Record);
    }
    CTE_TITLE->setText(model->value(Record, Title).toString());
    CTE_GROUP->setText(model->value(Record, PutGrpName).toString());
    CMM_BODY->setPlainText(model->value(Record, Body).toString());
}

// The Hint stays as it was; callers also use setDeleteTag(-1), which makes proc_Delete return
// before it reads the Hint.
void TFRM_ARTICLE::clearDetail()
{
    CTE_TITLE->clear();
    CTE_GROUP->clear();
    CMM_BODY->clear();
}

// With pinned 5 and 8, 8 marked bDel, and regular 3, All lists 5 and 3. Asking for pinned 8 alone
// lists nothing: the former rows are gone, the detail is cleared and the result is false.
bool TFRM_ARTICLE::refill(bool All, const QString &PinnedSeqNo)
{
    if (gNotice.isEmpty() && gNotice2.isEmpty())
        return false;
    GridModel *model = CGTV_NOTICE->gridModel();
    model->beginUpdate();
    model->clearRecords();
    // Notices deleted here, or withdrawn, stay out of the list.
    for (const TNotice &n : std::as_const(gNotice2))
        if (!n.bDel && (All || n.SEQ_NO.str() == PinnedSeqNo))
            appendNotice(n, true);
    if (All)
        for (const TNotice &n : std::as_const(gNotice))
            if (!n.bDel)
                appendNotice(n, false);
    model->endUpdate();
    if (model->recordCount() == 0) {
        clearDetail();
        setDeleteTag(-1);
    }
    return model->recordCount() > 0;
}

void TFRM_ARTICLE::proc_Load()
{
    if (refill(true, QString()))
        showDetail(0, true);
}

void TFRM_ARTICLE::proc_View_Notice(const QString &sSeqNo)
{
    FVIEW_SEQ_NO = sSeqNo;
    // A pinned notice is never deleted here.
    if (refill(false, sSeqNo)) {
        showDetail(0, false);
        setDeleteTag(-1);
    }
}

void TFRM_ARTICLE::proc_View_Notice2(const QString &sSeqNo)
{
    proc_Load();
    const GridModel *model = CGTV_NOTICE->gridModel();
    // proc_Load has already put record 0 in view, so that one stays when no row has the number.
    for (int r = 0; r < model->recordCount(); ++r) {
        if (model->value(r, SeqNo).toString() == sSeqNo) {
            CGTV_NOTICE->setFocusedRecord(r);
            showDetail(r, true);
            markRead(sSeqNo);
            return;
        }
    }
}

void TFRM_ARTICLE::CGTV_NOTICECellClick()
{
    const int record = CGTV_NOTICE->focusedRecord();
    if (record < 0)
        return;
    // An exception must not pass from a slot into Qt's event loop, so it ends here in the log.
    try {
        showDetail(record, true);
        const QString seqNo = CGTV_NOTICE->gridModel()->value(record, SeqNo).toString();
        // The notice sound stops once no unread number is left.
        if (FRM_MAIN)
            FRM_MAIN->gsl_Notice_No.removeAll(seqNo);
        if (!isPinned(record))
            markRead(seqNo);
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("TFRM_ARTICLE.CGTV_NOTICECellClick Err: ") + QString::fromUtf8(e.what()));
    }
}

void TFRM_ARTICLE::proc_Delete()
{
    const int tag = func_DeleteTag();
    GridModel *model = CGTV_NOTICE->gridModel();
    // The Tag may be older than the rows, so it is checked against the present count before
    // isPinned reads the record.
    if (tag < 0 || tag >= model->recordCount() || isPinned(tag))
        return;
    // bDel keeps the notice out of the next refill; removing the grid record alone would last only
    // until then.
    if (TNotice *n = regularNotice(CTE_TITLE->property("Hint").toString())) {
        n->bRead = true;
        n->bDel = true;
    }
    model->beginUpdate();
    model->deleteRecord(tag);
    model->endUpdate();
    if (model->recordCount() == 0) {
        clearDetail();
        setDeleteTag(-1);
        hide();
        return;
    }
    CGTV_NOTICE->setFocusedRecord(0);
    // Deleting shifts the record numbers, so the Tag has to be renewed. With record 0 pinned and 1
    // and 2 regular, deleting 1 brings the pinned one into view and the Tag becomes -1.
    showDetail(0, true);
    if (!isPinned(0))
        markRead(model->value(0, SeqNo).toString());
}

void TFRM_ARTICLE::cxButton1Click()
{
    proc_Delete();
}

void TFRM_ARTICLE::FormShow()
{
    proc_Load();
}

void TFRM_ARTICLE::CBT_PEOPLE_POINT_CLOSEClick()
{
    hide();
}

void TFRM_ARTICLE::showEvent(QShowEvent *event)
{
    PopupForm::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising;
    // reloading then would lose the notice in view.
    if (!event->spontaneous())
        FormShow();
}

void TFRM_ARTICLE::hideEvent(QHideEvent *event)
{
    PopupForm::hideEvent(event);
    // However the viewer went (its button, the window's close, the last
    // notice deleted), the board's ticker turns again and its next click
    // shows the viewer anew.
    if (!event->spontaneous() && FRM_ORD)
        FRM_ORD->bArticle = false;
}
