#include "quick_intake/ACCEPT_QUICKU.h"

#include <QEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/ColorText.h"
#include "foundation/OrderCodes.h"
#include "foundation/ufunc.h"
#include "intake/ACCEPTU_Parts.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace acceptu_parts;

namespace {

QLabel *rowCaption(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit *inputEdit(QWidget *parent, const QString &name, const QString &access)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    proc_SetAccessName(edit, access);
    return edit;
}

// A destination field that only starts the address search.
QLineEdit *searchEdit(QWidget *parent, const QString &name, const QString &access)
{
    QLineEdit *edit = inputEdit(parent, name, access);
    edit->setReadOnly(true);
    edit->setText(QStringLiteral("주소검색"));
    return edit;
}

QPushButton *rowButton(QWidget *parent, const QString &name, const QString &text, const QString &access)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    proc_SetAccessName(button, access);
    return button;
}

// The grid layout of a page that holds the widget directly.
template <typename Layout>
Layout *layoutHolding(QWidget *page, QWidget *widget)
{
    for (Layout *layout : page->findChildren<Layout *>())
        if (layout->indexOf(widget) >= 0)
            return layout;
    return nullptr;
}

// What a grid holds of a field: the field itself or the box it stands in,
// and the captions of that cell wherever they stand. Empty when the grid
// holds neither.
QList<QWidget *> cellAndCaptions(QGridLayout *grid, QWidget *field)
{
    QWidget *cell = field;
    while (cell && grid->indexOf(cell) < 0)
        cell = cell->parentWidget();
    if (!cell)
        return {};
    QList<QWidget *> found{cell};
    for (int i = 0; i < grid->count(); ++i)
        if (auto *caption = qobject_cast<QLabel *>(grid->itemAt(i)->widget()); caption && caption->buddy() == cell)
            found << caption;
    return found;
}

} // namespace

TFRM_ACCEPT_QUICK::TFRM_ACCEPT_QUICK(QWidget *parent)
    : TFRM_ACCEPT(parent, TBuild::OnFirstPlacing, TLayout::Quick)
{
    setObjectName(QStringLiteral("FRM_ACCEPT_QUICK"));
    setWindowTitle(QStringLiteral("접수"));
    // Never opened from a board: no board comes back when it closes.
    GI_ORD = 0;
}

void TFRM_ACCEPT_QUICK::proc_Build_Own()
{
    proc_Bind_Detail_Edit(CM_ADDR_DETAIL);
    // This layout is made over the intake window's customer page: a field it
    // relies on that the page no longer has where it is looked for is a fault
    // of the program, told in the log.
    const auto notFound = [this](const QString &what) {
        proc_WriteLog(func_Form_Name() + QStringLiteral(".proc_Build_Own Err : not found: ") + what);
    };
    // The customer page's grids as the intake window builds them: the customer
    // with its address and notes on the left, kind, group and fee on the right.
    auto *customerForm = layoutHolding<QGridLayout>(cxTabSheet2, CTE_CU_NAME);
    auto *feeForm = layoutHolding<QGridLayout>(cxTabSheet2, cxGroupBox2);
    auto *upperRow = customerForm ? qobject_cast<QHBoxLayout *>(customerForm->parent()) : nullptr;
    if (!customerForm || !feeForm || !upperRow) {
        notFound(QStringLiteral("the customer page's grids"));
        return;
    }
    // What the input panel takes over stands in the customer grid with its
    // captions (telephone and path, address keys, address, name, detail,
    // notes); of the fee grid only the distance's caption goes.
    QSet<QWidget *> replaced;
    for (QWidget *field : std::initializer_list<QWidget *>{CTE_CU_TEL, CCB_O3, CBT_ADDR, CTE_ADDR1, CTE_ADDR_NAME,
                                                           CM_ADDR_DETAIL, CM_ETC}) {
        const QList<QWidget *> cell = cellAndCaptions(customerForm, field);
        if (cell.isEmpty())
            notFound(field->objectName() + QStringLiteral(" in the customer grid"));
        for (QWidget *w : cell)
            replaced.insert(w);
    }
    const QList<QWidget *> distance = cellAndCaptions(feeForm, CLB_DIS);
    if (distance.isEmpty())
        notFound(QStringLiteral("CLB_DIS in the fee grid"));
    for (QWidget *w : distance.mid(1))
        replaced.insert(w);

    pnlQuickInput = new QWidget(cxTabSheet2);
    pnlQuickInput->setObjectName(QStringLiteral("pnlQuickInput"));
    auto *rows = new QGridLayout(pnlQuickInput);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setColumnStretch(1, 2);
    rows->setColumnStretch(3, 1);
    // A row: its caption, the field (over the columns nothing else takes), a
    // second caption and what stands last.
    int row = 0;
    auto addRow = [rows, &row](QLabel *caption, QWidget *field, QWidget *third = nullptr, QWidget *fourth = nullptr) {
        rows->addWidget(caption, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        rows->addWidget(field, row, 1, 1, third ? 1 : fourth ? 2 : 3);
        if (third)
            rows->addWidget(third, row, 2, Qt::AlignRight | Qt::AlignVCenter);
        if (fourth)
            rows->addWidget(fourth, row, 3);
        ++row;
    };

    // The store's name moves from the store page into the first row.
    if (auto *storeForm = layoutHolding<QFormLayout>(cxTabSheet1, CTE_ST_NAME)) {
        int at = -1;
        QFormLayout::ItemRole role;
        storeForm->getWidgetPosition(CTE_ST_NAME, &at, &role);
        const QFormLayout::TakeRowResult taken = storeForm->takeRow(at);
        if (taken.labelItem) {
            delete taken.labelItem->widget();
            delete taken.labelItem;
        }
        delete taken.fieldItem;
    } else {
        notFound(QStringLiteral("CTE_ST_NAME on the store page"));
    }
    CLB_TOTAL = rowCaption(pnlQuickInput, QStringLiteral("CLB_TOTAL"), QStringLiteral("발주가맹점"));
    cxLabel1 = rowCaption(pnlQuickInput, QStringLiteral("cxLabel1"), QStringLiteral("발주경로"));
    addRow(CLB_TOTAL, CTE_ST_NAME, cxLabel1, CCB_O3);
    proc_SetCaptionLabel(CLB_TOTAL, CTE_ST_NAME);
    proc_SetCaptionLabel(cxLabel1, CCB_O3);

    cxLabel2 = rowCaption(pnlQuickInput, QStringLiteral("cxLabel2"), QStringLiteral("서비스구분"));
    CRB_ORD->setText(QStringLiteral("배송물류서비스"));
    CRG_TAKEOUT->setText(QStringLiteral("심부름서비스"));
    proc_SetAccessName(CRB_ORD, CRB_ORD->text());
    proc_SetAccessName(CRG_TAKEOUT, CRG_TAKEOUT->text());
    addRow(cxLabel2, cxGroupBox2);

    cxLabel6 = rowCaption(pnlQuickInput, QStringLiteral("cxLabel6"), QStringLiteral("고객전화"));
    addRow(cxLabel6, CTE_CU_TEL, nullptr, CBT_CU_TEL);
    proc_SetCaptionLabel(cxLabel6, CTE_CU_TEL);

    cxLabel7->setText(QStringLiteral("출 발 지"));
    addRow(cxLabel7, CTE_ADDR1, nullptr, CBT_ADDR);
    proc_SetAccessName(CTE_ADDR1, QStringLiteral("출발지"));
    cxLabel8->setText(QStringLiteral("주소명칭"));
    addRow(cxLabel8, CTE_ADDR_NAME, nullptr, CBT_MAP);
    cxLabel9 = rowCaption(pnlQuickInput, QStringLiteral("cxLabel9"), QStringLiteral("상세주소"));
    addRow(cxLabel9, CM_ADDR_DETAIL, nullptr, cxButton76);

    cxLabel3->setText(QStringLiteral("연 락 처"));
    cxLabel43->setText(QStringLiteral("담당자"));
    cxTextEdit1 = inputEdit(pnlQuickInput, QStringLiteral("cxTextEdit1"), QStringLiteral("출발지 연락처"));
    cxTextEdit2 = inputEdit(pnlQuickInput, QStringLiteral("cxTextEdit2"), QStringLiteral("출발지 담당자"));
    addRow(cxLabel3, cxTextEdit1, cxLabel43, cxTextEdit2);

    // The destination block.
    cxLabel44 = rowCaption(pnlQuickInput, QStringLiteral("cxLabel44"), QStringLiteral("도 착 지"));
    cxLabel44->setAlignment(Qt::AlignCenter);
    cxLabel44->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080; padding: 2px 6px;")
                                 .arg(ColorText::toQColor(16117481).name()));
    cxTextEdit6 = searchEdit(pnlQuickInput, QStringLiteral("cxTextEdit6"), QStringLiteral("도착지"));
    cxButton77 = rowButton(pnlQuickInput, QStringLiteral("cxButton77"), QStringLiteral("주소찾기"),
                           QStringLiteral("도착지 주소찾기"));
    addRow(cxLabel44, cxTextEdit6, nullptr, cxButton77);

    cxLabel49 = rowCaption(pnlQuickInput, QStringLiteral("cxLabel49"), QStringLiteral("주소명칭"));
    cxTextEdit7 = searchEdit(pnlQuickInput, QStringLiteral("cxTextEdit7"), QStringLiteral("도착지 주소명칭"));
    addRow(cxLabel49, cxTextEdit7, nullptr, CLB_DIS);

    cxLabel50 = rowCaption(pnlQuickInput, QStringLiteral("cxLabel50"), QStringLiteral("상세주소"));
    cxTextEdit5 = inputEdit(pnlQuickInput, QStringLiteral("cxTextEdit5"), QStringLiteral("도착지 상세주소"));
    cxButton17 = rowButton(pnlQuickInput, QStringLiteral("cxButton17"), QStringLiteral("상세주소문구"),
                           QStringLiteral("도착지 상세주소문구"));
    addRow(cxLabel50, cxTextEdit5, nullptr, cxButton17);

    cxLabel51 = rowCaption(pnlQuickInput, QStringLiteral("cxLabel51"), QStringLiteral("연 락 처"));
    cxLabel52 = rowCaption(pnlQuickInput, QStringLiteral("cxLabel52"), QStringLiteral("담당자"));
    cxTextEdit8 = inputEdit(pnlQuickInput, QStringLiteral("cxTextEdit8"), QStringLiteral("도착지 연락처"));
    cxTextEdit9 = inputEdit(pnlQuickInput, QStringLiteral("cxTextEdit9"), QStringLiteral("도착지 담당자"));
    addRow(cxLabel51, cxTextEdit8, cxLabel52, cxTextEdit9);

    addRow(cxLabel10, CM_ETC, nullptr, CBT_FAV);
    rows->setRowStretch(row, 1);

    // What stood in the rows taken over, now empty, goes. A named control the
    // base window may still point at is only hidden; unnamed captions are deleted.
    for (QWidget *w : std::as_const(replaced))
        if (!rows->parentWidget()->isAncestorOf(w)) {
            if (w->objectName().isEmpty())
                delete w;
            else
                w->hide();
        }
    // The input panel on the left; the customer's other fields and the fee on the right.
    upperRow->removeItem(customerForm);
    upperRow->removeItem(feeForm);
    customerForm->setParent(nullptr);
    feeForm->setParent(nullptr);
    auto *rightColumn = new QVBoxLayout;
    rightColumn->addLayout(customerForm);
    rightColumn->addLayout(feeForm);
    upperRow->addWidget(pnlQuickInput, 3);
    upperRow->addLayout(rightColumn, 2);

    // The edits of both blocks ask the fee as the detail address does.
    for (QWidget *edit : {static_cast<QWidget *>(cxTextEdit1), static_cast<QWidget *>(cxTextEdit2),
                          static_cast<QWidget *>(cxTextEdit5), static_cast<QWidget *>(cxTextEdit8),
                          static_cast<QWidget *>(cxTextEdit9)})
        proc_Bind_Detail_Edit(edit);
    // The destination's address search, detail phrases and name caption are the origin's.
    for (QLineEdit *search : {cxTextEdit6, cxTextEdit7}) {
        proc_OnClick(search, [this] { CBT_ADDR->click(); });
        connect(search, &QLineEdit::returnPressed, CBT_ADDR, &QPushButton::click);
    }
    connect(cxButton77, &QPushButton::clicked, CBT_ADDR, &QPushButton::click);
    connect(cxButton17, &QPushButton::clicked, cxButton76, &QPushButton::click);
    cxLabel49->installEventFilter(this);

    // The amounts panel: round trip, weight, passengers and the service choice.
    auto *amountForm = qobject_cast<QFormLayout *>(cxGroupBox24->layout());
    cxLabel53 = rowCaption(cxGroupBox24, QStringLiteral("cxLabel53"), QStringLiteral("왕복여부"));
    CCB_WAIT_TIME->setItems({{QStringLiteral("1"), QStringLiteral("편도")}, {QStringLiteral("1"), QStringLiteral("왕복")}});
    CCB_WAIT_TIME->setValue(QStringLiteral("1"));
    cxLabel54 = rowCaption(cxGroupBox24, QStringLiteral("cxLabel54"), QStringLiteral("무게"));
    cxImageComboBox2 = new ImageCombo(cxGroupBox24);
    cxImageComboBox2->setObjectName(QStringLiteral("cxImageComboBox2"));
    cxImageComboBox2->setItems({{QStringLiteral("30"), QStringLiteral("30kg이하")},
                                {QStringLiteral("350"), QStringLiteral("350kg이하")},
                                {QStringLiteral("400"), QStringLiteral("400kg이하")},
                                {QStringLiteral("450"), QStringLiteral("450kg이하")},
                                {QStringLiteral("500"), QStringLiteral("500kg이하")},
                                {QStringLiteral("501"), QStringLiteral("500kg초과")}});
    cxImageComboBox2->setValue(QStringLiteral("30"));
    cxLabel55 = rowCaption(cxGroupBox24, QStringLiteral("cxLabel55"), QStringLiteral("탑승인원"));
    cxImageComboBox3 = new ImageCombo(cxGroupBox24);
    cxImageComboBox3->setObjectName(QStringLiteral("cxImageComboBox3"));
    QList<ImageCombo::Item> passengers;
    for (int n = 0; n <= 9; ++n)
        passengers.append({QString::number(n), QString::number(n) + QStringLiteral("명")});
    passengers.append({QStringLiteral("10"), QStringLiteral("10명이상")});
    cxImageComboBox3->setItems(passengers);
    cxImageComboBox3->setValue(QStringLiteral("0"));
    cxGroupBox12 = new QGroupBox(cxGroupBox24);
    cxGroupBox12->setObjectName(QStringLiteral("cxGroupBox12"));
    auto *serviceRow = new QHBoxLayout(cxGroupBox12);
    cxRadioButton1 = new QRadioButton(QStringLiteral("배송물류서비스"), cxGroupBox12);
    cxRadioButton1->setObjectName(QStringLiteral("cxRadioButton1"));
    cxRadioButton2 = new QRadioButton(QStringLiteral("심부름서비스"), cxGroupBox12);
    cxRadioButton2->setObjectName(QStringLiteral("cxRadioButton2"));
    serviceRow->addWidget(cxRadioButton1);
    serviceRow->addWidget(cxRadioButton2);
    if (amountForm) {
        int at = 0;
        const std::pair<QLabel *, QWidget *> options[] = {
            {cxLabel53, CCB_WAIT_TIME}, {cxLabel54, cxImageComboBox2}, {cxLabel55, cxImageComboBox3}};
        for (const auto &[caption, field] : options) {
            amountForm->insertRow(at++, caption, field);
            proc_SetCaptionLabel(caption, field);
        }
        amountForm->insertRow(at, cxGroupBox12);
    } else {
        notFound(QStringLiteral("the amounts panel's form"));
    }
    // The service radios run the delivery radio's handling (which reads CRB_ORD).
    for (QRadioButton *service : {cxRadioButton1, cxRadioButton2})
        connect(service, &QRadioButton::clicked, this, &TFRM_ACCEPT_QUICK::proc_Set_Ord_Kind);
    // Shown once the window is prepared.
    cxGroupBox24->hide();

    // The order's buttons and the past orders' states.
    CBT_12001->setText(QStringLiteral("준비"));
    proc_SetAccessName(CBT_12001, CBT_12001->text());
    CBT_12001->show();
    cxButton86->setText(QStringLiteral("수정 + 준비"));
    proc_SetAccessName(cxButton86, cxButton86->text());
    CTV_CU_ORD->gridModel()->setColumnItems(2, {{OrderState::Accepted, QStringLiteral("접수")},
                                                {OrderState::Requested, QStringLiteral("준비")},
                                                {OrderState::Assigned, QStringLiteral("배차")},
                                                {OrderState::PickedUp, QStringLiteral("출발")},
                                                {OrderState::Completed, QStringLiteral("완료")}});
}

void TFRM_ACCEPT_QUICK::proc_Bind_Detail_Edit(QWidget *edit)
{
    if (!edit || detailEdits.contains(edit))
        return;
    detailEdits.append(edit);
    edit->installEventFilter(this);
}

bool TFRM_ACCEPT_QUICK::eventFilter(QObject *watched, QEvent *event)
{
    if (detailEdits.contains(qobject_cast<QWidget *>(watched))) {
        if (event->type() == QEvent::FocusOut)
            CM_ADDR_DETAILExit();
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                CM_ADDR_DETAILKeyPress(13);
        }
    }
    if (watched == cxLabel49 && event->type() == QEvent::MouseButtonDblClick)
        proc_Clear_Addr_Name();
    return TFRM_ACCEPT::eventFilter(watched, event);
}
