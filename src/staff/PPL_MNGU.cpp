/*
 * Edits one person's staff record, either a rider ("W") or an employee. func_ShowPplMng keeps a
 * single window, puts the kind, store and code into it and calls proc_init, which clears the form
 * and, if there is a code, loads the record. Hidden controls hold this state: CCB_GUBUN picks
 * fields and request numbers, CTE_CODE names the record, and CCB_REG_GUBUN tells a new record from
 * an existing one. A new record must pass both duplicate checks before proc_Save_Worker sends it;
 * the code in the reply then turns the open window into that of an existing record.
 */
#include "staff/PPL_MNGU.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "staff/PPL_CONTRACTU.h"
#include "staff/PeopleSave.h"
#include "staff/PPL_HISTORYU.h"
#include "staff/PplMngKit.h"
#include "staff/TEMPIMGFU.h"
#include "widgets/AccessName.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"
#include "widgets/WidgetFillers.h"

TFRM_PPL_MNG *FRM_PPL_MNG = nullptr;

using namespace ppl_mng;

namespace {

const QString kNeed4 = QStringLiteral("4자이상 입력해야 합니다.");
const QString kJumin = QStringLiteral("주민등록번호가 맞지 않습니다.");

// Digits only (and "." as the old edits let through).
QValidator *digitsValidator(QObject *parent, const char *pattern = "[0-9.]*")
{
    // The validator tests the whole text, so the pattern needs no anchors; the parent passed in
    // owns it and frees it.
    return new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), parent);
}

QRadioButton *radio(const QString &caption, QWidget *parent, QHBoxLayout *row, QButtonGroup *group)
{
    auto *button = new QRadioButton(caption, parent);
    row->addWidget(button);
    group->addButton(button);
    return button;
}

} // namespace

TFRM_PPL_MNG::TFRM_PPL_MNG()
    : PopupForm(QStringLiteral("FRM_PPL_MNG"), QStringLiteral("직원관리"), QStringLiteral("직원관리"), 860)
{
    // Kept as widgets but hidden: the first three hold the kind, the mode and the record's code,
    // the other three are lists that visible combos and the charge grid copy their items from.
    CCB_GUBUN = new ImageCombo(this);
    CCB_GUBUN->setItems({{"W", "배송원"}, {"E", "종업원"}});
    CCB_REG_GUBUN = new ImageCombo(this);
    CCB_REG_GUBUN->setItems({{"0", "등록"}, {"1", "수정"}});
    CTE_CODE = new QLineEdit(this);
    CCB_WV = new ImageCombo(this);
    CCB_WC = new ImageCombo(this);
    CCB_JOB = new ImageCombo(this);
    CCB_JOB->setItems({{"1", "주방"}, {"2", "홀"}, {"9", "기타"}});
    const QList<QPair<QWidget *, QString>> hidden = {{CCB_GUBUN, "구분"}, {CCB_REG_GUBUN, "등록구분"},
                                                     {CTE_CODE, "코드"},  {CCB_WV, "배송수단 목록"},
                                                     {CCB_WC, "차감명 목록"}, {CCB_JOB, "근무장소 목록"}};
    for (const auto &h : hidden) {
        h.first->setVisible(false);
        proc_SetAccessName(h.first, h.second);
    }

    cxPageControl1 = new QTabWidget(this);
    body()->addWidget(cxPageControl1, 1);
    // FormCreate fills combos that the tab builders make, so all four tabs have to exist before it
    // runs.
    tabBasic = buildBasicTab();
    tabDetail = buildDetailTab();
    tabDvry = buildDvryTab();
    tabPaper = buildPaperTab();
    cxPageControl1->addTab(tabBasic, QStringLiteral("기본정보"));
    cxPageControl1->addTab(tabDetail, QStringLiteral("추가정보"));
    cxPageControl1->addTab(tabDvry, QStringLiteral("배달설정"));
    cxPageControl1->addTab(tabPaper, QStringLiteral("계약서등록"));
    auto *foot = new QHBoxLayout;
    auto *close = new QPushButton(QStringLiteral("닫기"), this);
    proc_EscapeClicks(this, close);
    foot->addStretch();
    foot->addWidget(close);
    body()->addLayout(foot);
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    FormCreate();
}

// Frees the history popups and the picture viewer opened from this editor, then clears FRM_PPL_MNG
// if it still names this window, so that the next func_ShowPplMng makes a new one.
TFRM_PPL_MNG::~TFRM_PPL_MNG()
{
    // The editor's popups go with it.
    proc_FreePopup(FRM_PPL_POINT);
    proc_FreePopup(FRM_PPL_PAYLIST);
    if (FRM_CONTRACT) {
        TFRM_CONTRACT *viewer = FRM_CONTRACT;
        // The global is emptied before the delete, so nothing that runs during the viewer's
        // destruction finds a half-destroyed window through it.
        FRM_CONTRACT = nullptr;
        viewer->Tag = 99;
        delete viewer;
    }
    if (FRM_PPL_MNG == this)
        FRM_PPL_MNG = nullptr;
}

// Builds the tab for personal data, photo, status and charge account, and connects its buttons.
// proc_Gubun later hides the rider's fields, which is why some labels are kept as members.
QWidget *TFRM_PPL_MNG::buildBasicTab()
{
    auto *tab = new QWidget;
    auto *columns = new QHBoxLayout(tab);
    auto *form = new QFormLayout;
    columns->addLayout(form, 1);
    // Adds one captioned line, with an optional second widget such as a check button, and returns
    // the label so that a caller can keep it for hiding or renaming.
    const auto row = [&](const QString &caption, QWidget *w, QWidget *extra = nullptr) {
        auto *label = new QLabel(caption, tab);
        if (extra) {
            auto *line = new QHBoxLayout;
            line->addWidget(w, 1);
            line->addWidget(extra);
            form->addRow(label, line);
        } else {
            form->addRow(label, w);
        }
        proc_SetCaptionLabel(label, w);
        return label;
    };
    form->addRow(new QLabel(QStringLiteral("*표시 항목은 필수입력입니다."), tab));
    CICB_PA_ST = new ImageCombo(tab);
    row(QStringLiteral("*소속가맹점"), CICB_PA_ST);
    CTE_PA_WORK_CD = new QLineEdit(tab);
    CTE_PA_WORK_CD->setReadOnly(true);
    CTE_PA_WORK_CD->setEnabled(false);
    row(QStringLiteral("*코드"), CTE_PA_WORK_CD);
    // Shared by the ID and the staff number: both take letters and digits up to 20, and both need
    // the event filter, which reopens the duplicate check on a key press.
    const auto idEdit = [&](QLineEdit *&edit) {
        edit = new QLineEdit(tab);
        edit->setMaxLength(20);
        edit->setValidator(digitsValidator(edit, "[a-zA-Z0-9]*"));
        proc_SetHint(edit, QStringLiteral("(영문,숫자포함 4~20byte)"));
        edit->installEventFilter(this);
    };
    idEdit(CTE_PA_ID);
    CBT_AUTH_ID = new QPushButton(QStringLiteral("중복체크"), tab);
    row(QStringLiteral("*아이디"), CTE_PA_ID, CBT_AUTH_ID);
    proc_SetAccessName(CBT_AUTH_ID, QStringLiteral("아이디 중복체크"));
    CTE_PA_PASS = new QLineEdit(tab);
    CTE_PA_PASS->setEchoMode(QLineEdit::Password);
    CTE_PA_PASS->setMaxLength(20);
    row(QStringLiteral("*비번 (영문,숫자포함 4~20byte)"), CTE_PA_PASS);
    CTE_PA_NAME = new QLineEdit(tab);
    CTE_PA_NAME->setMaxLength(50);
    row(QStringLiteral("*성명"), CTE_PA_NAME);
    idEdit(CTE_PA_ENO);
    CBT_AUTH_ENO = new QPushButton(QStringLiteral("중복체크"), tab);
    row(QStringLiteral("*사번"), CTE_PA_ENO, CBT_AUTH_ENO);
    proc_SetAccessName(CBT_AUTH_ENO, QStringLiteral("사번 중복체크"));
    CTE_PA_AUTH_PHONE = new QLineEdit(tab);
    CTE_PA_PHONE = new QLineEdit(tab);
    for (QLineEdit *edit : {CTE_PA_AUTH_PHONE, CTE_PA_PHONE}) {
        edit->setMaxLength(15);
        // The pattern lets dashes through, and the length leaves room for them; proc_Save_Worker
        // removes them before sending.
        edit->setValidator(digitsValidator(edit, "[0-9.\\-]*"));
        edit->installEventFilter(this);
    }
    row(QStringLiteral("*인증단말기번호"), CTE_PA_AUTH_PHONE);
    row(QStringLiteral("*휴대폰번호"), CTE_PA_PHONE);
    auto *birth = new QHBoxLayout;
    CICB_PA_YEAR = new ImageCombo(tab);
    CICB_PA_MONTH = new ImageCombo(tab);
    CICB_PA_DAY = new ImageCombo(tab);
    birth->addWidget(CICB_PA_YEAR);
    birth->addWidget(CICB_PA_MONTH);
    birth->addWidget(CICB_PA_DAY);
    auto *birthLabel = new QLabel(QStringLiteral("*생년월일"), tab);
    form->addRow(birthLabel, birth);
    proc_SetCaptionLabel(birthLabel, CICB_PA_YEAR);
    proc_SetAccessName(CICB_PA_MONTH, QStringLiteral("생월"));
    proc_SetAccessName(CICB_PA_DAY, QStringLiteral("생일"));
    auto *sex = new QHBoxLayout;
    auto *sexGroup = new QButtonGroup(tab);
    CRBT_PA_MAN = radio(QStringLiteral("남"), tab, sex, sexGroup);
    CRBT_PA_WOMAN = radio(QStringLiteral("여"), tab, sex, sexGroup);
    CRBT_PA_NOSEX = radio(QStringLiteral("알수없음"), tab, sex, sexGroup);
    form->addRow(new QLabel(QStringLiteral("*성별"), tab), sex);
    CDE_PA_FIRST_WORKDATE = new DateEdit(tab);
    // Every key is discarded: a loaded record may come without the date, but
    // the keyboard never takes it away.
    CDE_PA_FIRST_WORKDATE->setTypingDiscarded(true);
    CDE_PA_FIRST_WORKDATE->setEmptyAllowed(false);
    row(QStringLiteral("입사일"), CDE_PA_FIRST_WORKDATE);
    CDE_PA_RETIRE_DATE = new DateEdit(tab);
    CDE_PA_RETIRE_DATE->setTypingDiscarded(true);
    CDE_PA_RETIRE_DATE->setEmptyAllowed();
    row(QStringLiteral("퇴사일"), CDE_PA_RETIRE_DATE);
    CTE_PA_ADD = new QLineEdit(tab);
    CTE_PA_ADD->setMaxLength(200);
    row(QStringLiteral("주소"), CTE_PA_ADD);
    auto *jumin = new QHBoxLayout;
    CTE_JUMINNUM = new QLineEdit(tab);
    // The resident number is split into 6 and 7 digits; proc_Load_Worker cuts it at the same place
    // and proc_Save_Worker joins the parts again.
    CTE_JUMINNUM->setMaxLength(6);
    CTE_JUMINNUM->setValidator(digitsValidator(CTE_JUMINNUM));
    CTE_JUMINNUM->installEventFilter(this);
    CTE_JUMINNUM2 = new QLineEdit(tab);
    CTE_JUMINNUM2->setMaxLength(7);
    // Personal data: masked, and never copied into a tooltip.
    CTE_JUMINNUM2->setEchoMode(QLineEdit::Password);
    jumin->addWidget(CTE_JUMINNUM);
    lbJuminDash = new QLabel(QStringLiteral("-"), tab);
    jumin->addWidget(lbJuminDash);
    jumin->addWidget(CTE_JUMINNUM2);
    CLB_JUMIN = new QLabel(QStringLiteral("*주민등록번호"), tab);
    form->addRow(CLB_JUMIN, jumin);
    proc_SetCaptionLabel(CLB_JUMIN, CTE_JUMINNUM);
    proc_SetAccessName(CTE_JUMINNUM2, QStringLiteral("주민등록번호 뒷자리"));
    edtRealNM = new QLineEdit(tab);
    edtRealNM->setMaxLength(50);
    lbRealNM = row(QStringLiteral("*실명(소득신고용)"), edtRealNM);

    auto *side = new QVBoxLayout;
    columns->addLayout(side, 1);
    auto *photoRow = new QHBoxLayout;
    side->addLayout(photoRow);
    CIME_PA_PEOPLE = new QLabel(tab);
    CIME_PA_PEOPLE->setFixedSize(120, 150);
    CIME_PA_PEOPLE->setFrameShape(QFrame::Box);
    CIME_PA_PEOPLE->setAlignment(Qt::AlignCenter);
    // Without a focus policy a label gets no key events, and Enter on the photo would never reach
    // eventFilter.
    CIME_PA_PEOPLE->setFocusPolicy(Qt::StrongFocus);
    CIME_PA_PEOPLE->installEventFilter(this);
    proc_SetAccessName(CIME_PA_PEOPLE, QStringLiteral("사진"), QStringLiteral("없음"));
    photoRow->addWidget(CIME_PA_PEOPLE);
    auto *photoSide = new QVBoxLayout;
    photoRow->addLayout(photoSide);
    CBT_PA_PEOPLE_PICTURE = new QPushButton(QStringLiteral("사진 등록"), tab);
    photoSide->addWidget(CBT_PA_PEOPLE_PICTURE);
    lbPhotoNote = new QLabel(QStringLiteral("지원 포맷 : \nJPG, PNG, GIF\n이미지 파일 크기 : \n500K 이하"), tab);
    photoSide->addWidget(lbPhotoNote);
    auto *sideForm = new QFormLayout;
    side->addLayout(sideForm);
    lbGrade = new QLabel(QStringLiteral("평점"), tab);
    CTE_PA_GRADE_CNT = new QLineEdit(tab);
    CTE_PA_GRADE_CNT->setEnabled(false);
    CBT_PEOPLE_POINT = new QPushButton(QStringLiteral("평가내역"), tab);
    auto *grade = new QHBoxLayout;
    grade->addWidget(CTE_PA_GRADE_CNT);
    grade->addWidget(CBT_PEOPLE_POINT);
    sideForm->addRow(lbGrade, grade);
    proc_SetCaptionLabel(lbGrade, CTE_PA_GRADE_CNT);

    cxGroupBox14 = new QGroupBox(QStringLiteral("*배송원 상태"), tab);
    auto *status = new QHBoxLayout(cxGroupBox14);
    auto *statusGroup = new QButtonGroup(cxGroupBox14);
    CRBT_STATUS_1 = radio(QStringLiteral("정상"), cxGroupBox14, status, statusGroup);
    CRBT_STATUS_2 = radio(QStringLiteral("정지"), cxGroupBox14, status, statusGroup);
    CRBT_STATUS_0 = radio(QStringLiteral("삭제"), cxGroupBox14, status, statusGroup);
    CRBT_STATUS_3 = radio(QStringLiteral("퇴직"), cxGroupBox14, status, statusGroup);
    CRBT_STATUS_9 = radio(QStringLiteral("캐쉬부족"), cxGroupBox14, status, statusGroup);
    side->addWidget(cxGroupBox14);

    CGB_INFO11 = new QGroupBox(QStringLiteral("충전계좌"), tab);
    auto *charge = new QFormLayout(CGB_INFO11);
    const auto chargeRow = [&](const QString &caption, QWidget *w, const QList<QWidget *> &extras = {}) {
        auto *label = new QLabel(caption, CGB_INFO11);
        if (!extras.isEmpty()) {
            auto *line = new QHBoxLayout;
            line->addWidget(w, 1);
            for (QWidget *extra : extras)
                line->addWidget(extra);
            charge->addRow(label, line);
        } else {
            charge->addRow(label, w);
        }
        proc_SetCaptionLabel(label, w);
        return label;
    };
    CICB_PA_CHARGE_BANK = new ImageCombo(CGB_INFO11);
    chargeRow(QStringLiteral("은행명"), CICB_PA_CHARGE_BANK);
    CTE_PA_CHARGE_ACCOUNT = new QLineEdit(CGB_INFO11);
    CTE_PA_CHARGE_ACCOUNT->setReadOnly(true);
    chargeRow(QStringLiteral("계좌번호"), CTE_PA_CHARGE_ACCOUNT);
    CCE_PA_PELMO_AMT = new MoneyEdit(-kAmountMax, kAmountMax, CGB_INFO11);
    CCE_PA_PELMO_AMT->setReadOnly(true);
    CCE_PA_PELMO_AMT->setDisplayFormat(QStringLiteral(",0"));
    CBT_PELMPAY_LIST = new QPushButton(QStringLiteral("내역"), CGB_INFO11);
    // The amounts read ",0 원": the unit stands beside each edit.
    const auto won = [&] { return new QLabel(QStringLiteral("원"), CGB_INFO11); };
    lbPelmoAmt = chargeRow(QStringLiteral("페이"), CCE_PA_PELMO_AMT, {won(), CBT_PELMPAY_LIST});
    proc_SetAccessName(CBT_PELMPAY_LIST, QStringLiteral("페이 내역"));
    CCE_PA_ACCOUNT_AMT = new MoneyEdit(-kAmountMax, kAmountMax, CGB_INFO11);
    CCE_PA_ACCOUNT_AMT->setEnabled(false);
    CCE_PA_ACCOUNT_AMT->setDisplayFormat(QStringLiteral(",0"));
    chargeRow(QStringLiteral("예치금"), CCE_PA_ACCOUNT_AMT, {won()});
    side->addWidget(CGB_INFO11);
    side->addStretch();
    CBT_PEOPLE_SAVE = new QPushButton(QStringLiteral("저장하기"), tab);
    auto *saveLine = new QHBoxLayout;
    side->addLayout(saveLine);
    proc_AddArrowButtons(saveLine, tab, QStringLiteral("기본정보"));
    saveLine->addWidget(CBT_PEOPLE_SAVE, 1);

    connect(CBT_AUTH_ID, &QPushButton::clicked, this, [this] { CBT_AUTH_IDClick(1); });
    connect(CBT_AUTH_ENO, &QPushButton::clicked, this, [this] { CBT_AUTH_IDClick(2); });
    connect(CBT_PEOPLE_SAVE, &QPushButton::clicked, this, [this] { proc_Save_Worker(); });
    connect(CICB_PA_DAY, &ImageCombo::valueChanged, this, [this] { CICB_PA_DAYPropertiesChange(); });
    connect(CBT_PA_PEOPLE_PICTURE, &QPushButton::clicked, this, [this] { CBT_PA_PEOPLE_PICTUREClick(); });
    connect(CBT_PEOPLE_POINT, &QPushButton::clicked, this,
            [this] { func_OpenPplHistory(FRM_PPL_POINT, func_RecordCode()); });
    connect(CBT_PELMPAY_LIST, &QPushButton::clicked, this,
            [this] { func_OpenPplHistory(FRM_PPL_PAYLIST, func_RecordCode()); });
    for (QLineEdit *edit : {CTE_PA_PASS, CTE_PA_NAME, edtRealNM})
        edit->installEventFilter(this);
    return tab;
}

// Fills the lists that do not depend on the person, once per window. proc_init later refills the
// charge banks, as their choice depends on whether the record is new.
void TFRM_PPL_MNG::FormCreate()
{
    CICB_PA_CHARGE_BANK->clearItems();
    CICB_PA_MYBANK->clearItems();
    CCB_WV->clearItems();
    CCB_WC->clearItems();
    for (const TCOM_CODE_LIST &code : gComCodeList) {
        const QString sy = code.SY_CODE.str();
        // SY_CODE decides the list: WV, CT, BT and WC each have one target, and codes of other
        // groups are passed over.
        ImageCombo *into = sy == QLatin1String("WV")   ? CCB_WV
                           : sy == QLatin1String("CT") ? CICB_PA_CHARGE_BANK
                           : sy == QLatin1String("BT") ? CICB_PA_MYBANK
                           : sy == QLatin1String("WC") ? CCB_WC
                                                       : nullptr;
        if (into)
            into->addItem(code.DT_CODE.str(), code.DT_NAME);
    }
    for (ImageCombo *combo : {CCB_WV, CICB_PA_CHARGE_BANK, CICB_PA_MYBANK, CCB_WC})
        combo->setCurrentIndex(0);
    // giEdition indexes a table row, so a value out of range leaves the label as buildBasicTab set
    // it.
    if (giEdition >= 0 && giEdition < kEditionRowCount)
        lbPelmoAmt->setText(gEditionTables[10][giEdition]);
    proc_SetAccessName(CCE_PA_PELMO_AMT, lbPelmoAmt->text());

    // Makes the items from..to with a two-digit caption. The value follows twoDigits: 5 becomes
    // "05" with the caption "05 분" if it is true, and "5" with the same caption if it is false.
    // Code that selects an item must use the same form, as proc_ClearNew does with "09" and "5".
    const auto numbered = [](int from, int to, const QString &suffix, bool twoDigits) {
        QList<ImageCombo::Item> items;
        for (int i = from; i <= to; ++i) {
            const QString two = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            items.append({twoDigits ? two : QString::number(i), two + suffix});
        }
        return items;
    };
    for (ImageCombo *combo : {CICB_PA_SWORK_H, CICB_PA_EWORK_H, CICB_PA_SHARE_SH, CICB_PA_SHARE_EH})
        combo->setItems(numbered(0, 23, QStringLiteral(" 시"), true));
    for (ImageCombo *combo : {CICB_PA_SWORK_M, CICB_PA_EWORK_M, CICB_PA_SHARE_SM, CICB_PA_SHARE_EM})
        combo->setItems(numbered(0, 59, QStringLiteral(" 분"), true));
    CICB_PA_AFTER_M->setItems(numbered(3, 30, QStringLiteral(" 분"), false));
    QList<ImageCombo::Item> cars;
    for (int i = 1; i <= 10; ++i)
        cars.append({QString::number(i), QString::number(i) + QStringLiteral("건")});
    CICB_PA_SAME_CARCNT->setItems(cars);

    const int year = Clock::today().year();
    QList<ImageCombo::Item> years;
    // Values are the last two digits of the year, captions the full year. The span of 91 years is
    // shorter than a century, so no two items share a value: in 2025 it runs from 1925 ("25") to
    // 2015 ("15").
    for (int y = year - 100; y <= year - 10; ++y)
        years.append({QString::number(y).right(2), QString::number(y) + QStringLiteral("년")});
    CICB_PA_YEAR->setItems(years);
    CICB_PA_MONTH->setItems(numbered(1, 12, QStringLiteral("월"), true));
    CICB_PA_DAY->setItems(numbered(1, 31, QStringLiteral("일"), true));
    cxPageControl1->setCurrentIndex(0);
}

bool TFRM_PPL_MNG::isRider() const
{
    return CCB_GUBUN->value() == QLatin1String("W");
}

QString TFRM_PPL_MNG::func_KindText() const
{
    return CCB_GUBUN->description();
}

QString TFRM_PPL_MNG::func_RecordCode() const
{
    return CTE_CODE->text();
}

// With Tag 99 the popups opened from here go first; on an ordinary close they are left alone and
// PopupForm decides what happens to the window.
void TFRM_PPL_MNG::closeEvent(QCloseEvent *event)
{
    if (Tag == 99) {
        proc_FreePopup(FRM_PPL_POINT);
        proc_FreePopup(FRM_PPL_PAYLIST);
        if (FRM_CONTRACT) {
            // The Tag must be set before close(), or the viewer's closeEvent would refuse and only
            // hide.
            FRM_CONTRACT->Tag = 99;
            FRM_CONTRACT->close();
        }
    }
    PopupForm::closeEvent(event);
}

// Switches together the buttons that need a stored record: proc_init opens them for an existing
// code and closes them for a new person, and the first successful save opens them again.
void TFRM_PPL_MNG::proc_SetRecordButtons(bool Enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{CBT_PA_PEOPLE_PICTURE, CBT_PEOPLE_POINT, CBT_PELMPAY_LIST,
                                                       CBT_WORKIMG_UPLOAD, CBT_PARENTIMG_UPLOAD, cxButton9, cxButton12,
                                                       cxButton1, cxButton2, cxButton3})
        w->setEnabled(Enabled);
}

// Prepares the window for the kind, store and code set by the caller. It resets the lists, lets
// proc_Gubun show the right fields, clears the form and then either loads the record or leaves an
// empty form for a new one. It runs on every opening, so unsaved input of an earlier one is
// dropped.
void TFRM_PPL_MNG::proc_init()
{
    // Keeps CICB_PA_DAYPropertiesChange from writing the birth date into the resident number while
    // code fills the form.
    m_initializing = true;
    FB_NEW_SAVE_UNKNOWN = false;
    cxPageControl1->setCurrentIndex(0);
    CICB_PA_ST->Tag = 1;
    CICB_PA_ST->clearItems();
    for (const TST_LIST &st : gStList)
        if (st.ST_CODE.str() == FSMNG_USR_STORE_CODE)
            CICB_PA_ST->addItem(st.ST_CODE.str(), st.ST_NAME);
    CICB_PA_ST->Tag = 0;
    CTV_WK_CHARGE->gridModel()->setColumnItems(CTV_WK_CHARGE->columnIndex("CTV_WK_CHARGEColumn2"), CCB_WC->items());
    // Comes before the clearing, because it gives CICB_MOVE_TYPE the items of the kind, from which
    // proc_ClearNew picks the first.
    proc_Gubun();
    CCB_REG_GUBUN->setValue(CTE_CODE->text().isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    const bool existing = !CTE_CODE->text().isEmpty();
    CICB_PA_CHARGE_BANK->clearItems();
    // An existing record gets every CT code, so that its stored bank can be found; a new one gets
    // only those with DATA_STATUS "1".
    for (const TCOM_CODE_LIST &code : gComCodeList)
        if (code.SY_CODE.str() == QLatin1String("CT") && (existing || code.DATA_STATUS.str() == QLatin1String("1")))
            CICB_PA_CHARGE_BANK->addItem(code.DT_CODE.str(), code.DT_NAME);
    CICB_PA_CHARGE_BANK->setCurrentIndex(0);
    CICB_PA_MYBANK->setCurrentIndex(0);
    if (existing) {
        // Nothing of the person shown before may stay under this code, not
        // even when the load fails (a save would write it into this record).
        proc_ClearNew();
        proc_SetRecordButtons(true);
        CBT_AUTH_ID->setEnabled(false);
        CBT_AUTH_ENO->setEnabled(false);
        CTE_PA_WORK_CD->setEnabled(false);
        m_initializing = false;
        proc_Load_Worker();
        return;
    }
    proc_ClearNew();
    proc_SetRecordButtons(false);
    // Undoes what proc_Load_Worker and a successful save close, since the same window may have
    // shown an existing record before.
    for (QWidget *w : std::initializer_list<QWidget *>{CBT_AUTH_ID, CBT_AUTH_ENO, CTE_PA_ID, CTE_PA_PASS, CTE_PA_ENO,
                                                       CICB_PA_ST, CGB_INFO9})
        w->setEnabled(true);
    CTE_PA_WORK_CD->setEnabled(false);
    m_initializing = false;
}

// Puts the form back to its starting values: today for birth month, birth day and joining date,
// working hours from 09:00 to 23:50, share times from 00:00 to 04:50. proc_init uses it before
// loading too, so a field that the reply does not fill shows the default and not the last person's
// value.
void TFRM_PPL_MNG::proc_ClearNew()
{
    FPeoplePendingPath.clear();
    proc_ClearPapers();
    CICB_PA_ST->setCurrentIndex(0);
    for (QLineEdit *edit : {CTE_PA_WORK_CD, CTE_PA_GRADE_CNT, CTE_PA_ID, CTE_PA_PASS, CTE_PA_NAME, CTE_PA_ENO,
                            CTE_PA_AUTH_PHONE, CTE_PA_PHONE, CTE_PA_ADD, CTE_JUMINNUM, CTE_JUMINNUM2, edtRealNM,
                            CTE_PA_MYACCOUNT, CTE_PA_CHARGE_ACCOUNT, CTE_PA_ACCOUNT_OWNER})
        edit->clear();
    const QDate today = Clock::today();
    CICB_PA_YEAR->setCurrentIndex(0);
    CICB_PA_MONTH->setValue(QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
    CICB_PA_DAY->setValue(QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0')));
    // The day's change filled the resident number's first part: a new
    // record starts with both parts empty.
    CTE_JUMINNUM->clear();
    CRBT_PA_MAN->setChecked(true);
    CDE_PA_FIRST_WORKDATE->setDate(today);
    CDE_PA_RETIRE_DATE->setEmpty();
    CICB_PA_SWORK_H->setValue(QStringLiteral("09"));
    CICB_PA_SWORK_M->setValue(QStringLiteral("00"));
    CICB_PA_EWORK_H->setValue(QStringLiteral("23"));
    CICB_PA_EWORK_M->setValue(QStringLiteral("50"));
    CICB_MOVE_TYPE->setCurrentIndex(0);
    // In an exclusive QButtonGroup the checked radio cannot be cleared by unchecking it, so a
    // helper empties each whole group.
    for (QButtonGroup *group : {grpPayType, grpPayCalType, grpPayment})
        proc_UncheckAll(group);
    CCE_PA_PAYAMT->setValue(0);
    CRBT_PA_SHARE->setChecked(true);
    CICB_PA_SAME_CARCNT->setValue(QStringLiteral("3"));
    CICB_PA_SHARE_SH->setValue(QStringLiteral("00"));
    CICB_PA_SHARE_SM->setValue(QStringLiteral("00"));
    CICB_PA_SHARE_EH->setValue(QStringLiteral("04"));
    CICB_PA_SHARE_EM->setValue(QStringLiteral("50"));
    CICB_PA_AFTER_M->setValue(QStringLiteral("5"));
    CRBT_PA_MYST_FIXAMT->setChecked(true);
    CRBT_PA_OTST_FIXAMT->setChecked(true);
    proc_SetCalUnit(CCE_PA_MYST_CALAMT, true);
    proc_SetCalUnit(CCE_PA_OTST_CALAMT, true);
    CCE_PA_MYST_CALAMT->setValue(0);
    CCE_PA_OTST_CALAMT->setValue(0);
    CICB_PA_MYBANK->setCurrentIndex(0);
    CICB_PA_CHARGE_BANK->setCurrentIndex(0);
    CCE_PA_ACCOUNT_AMT->setValue(0);
    CCE_PA_PELMO_AMT->setValue(0);
    proc_ShowPeopleImage(QImage());
    // No status is chosen at the start; func_SelectedStatus gives an empty text until one is.
    proc_UncheckAll(CRBT_STATUS_1->group());
    CTV_WK_CHARGE->gridModel()->clearRecords();
    CCB_WK_GRP_NO->Tag = 1;
    CCB_WK_GRP_NO->setItems({{QStringLiteral("0"), QStringLiteral("선택안함")}});
    CCB_WK_GRP_NO->Tag = 0;
    cxGridPeopleWkGrpRule->gridModel()->clearRecords();
}

// Fits the form to the kind in CCB_GUBUN: titles, the rider-only fields, the delivery tab, and the
// meaning of CICB_MOVE_TYPE, which lists delivery means for a rider and workplaces for an
// employee. Fields are only hidden, not emptied, so proc_ClearNew has to follow.
void TFRM_PPL_MNG::proc_Gubun()
{
    const bool rider = isRider();
    setWindowTitle(rider ? QStringLiteral("배송원 관리") : QStringLiteral("종업원 관리"));
    if (CGB_GROUP_POPUP_TITLE)
        CGB_GROUP_POPUP_TITLE->setText(windowTitle());
    for (QWidget *w : std::initializer_list<QWidget *>{lbGrade, CTE_PA_GRADE_CNT, CBT_PEOPLE_POINT, CGB_INFO11,
                                                       CGB_CHARGE, CLB_JUMIN, CTE_JUMINNUM, lbJuminDash, CTE_JUMINNUM2,
                                                       lbRealNM, edtRealNM, gbDeliveryIDCard})
        w->setVisible(rider);
    CTE_JUMINNUM->setEnabled(rider);
    CTE_JUMINNUM2->setEnabled(rider);
    cxPageControl1->setTabVisible(cxPageControl1->indexOf(tabDvry), rider);
    lbMoveType->setText(rider ? QStringLiteral("배송수단") : QStringLiteral("근무장소"));
    CICB_MOVE_TYPE->setItems(rider ? CCB_WV->items() : CCB_JOB->items());
    CICB_MOVE_TYPE->setCurrentIndex(0);
    proc_SetAccessName(CICB_MOVE_TYPE, lbMoveType->text());
    cxGroupBox14->setTitle(QStringLiteral("*") + func_KindText() + QStringLiteral(" 상태"));
}

// Loads the record named by CTE_CODE: this tab from the first reply row, then the other tabs.
// Store, ID, password and staff number are closed first and stay closed even if the request fails;
// a failure also skips the other tabs, which then keep the cleared values from proc_init.
void TFRM_PPL_MNG::proc_Load_Worker()
{
    for (QWidget *w : std::initializer_list<QWidget *>{CICB_PA_ST, CBT_AUTH_ID, CBT_AUTH_ENO, CTE_PA_ID,
                                                       CTE_PA_WORK_CD, CTE_PA_ENO, CTE_PA_PASS})
        w->setEnabled(false);
    CRBT_STATUS_1->setEnabled(true);
    proc_ShowPeopleImage(QImage());
    FPeoplePendingPath.clear();
    const bool rider = isRider();
    const QString req = rider ? QStringLiteral("CS07_15_V01") : QStringLiteral("CS06_54_V01");
    TServerReply reply;
    if (!func_PplSend(req, func_JoinVal({CTE_CODE->text()}), nullptr, reply))
        return;
    const QJsonArray rows = reply.rows();
    if (!rows.isEmpty()) {
        const QJsonValue row = rows.first();
        const auto c = [&row](int n) { return func_RowCol(row, n); };
        // The store is selected before proc_Load_WkGrp runs, because the fee groups offered are
        // those of the store.
        proc_SelectStore(c(0));
        proc_Load_WkGrp();
        CTE_PA_WORK_CD->setText(c(2));
        CTE_PA_ID->setText(c(3));
        CTE_PA_PASS->setText(c(4));
        CTE_PA_NAME->setText(c(5));
        CTE_PA_ENO->setText(c(6));
        CTE_PA_AUTH_PHONE->setText(func_PhoneMask(c(7), 0));
        CTE_PA_PHONE->setText(func_PhoneMask(c(8), 0));
        const QString birth = c(9);
        // The stored date is read as yymmdd: "850312" selects 85, 03 and 12.
        func_SelectStoredCode(CICB_PA_YEAR, birth.mid(0, 2));
        func_SelectStoredCode(CICB_PA_MONTH, birth.mid(2, 2));
        func_SelectStoredCode(CICB_PA_DAY, birth.mid(4, 2));
        const QString sex = c(10);
        (sex == QLatin1String("M") ? CRBT_PA_MAN : sex == QLatin1String("F") ? CRBT_PA_WOMAN : CRBT_PA_NOSEX)
            ->setChecked(true);
        const QDate joined = QDate::fromString(c(11).trimmed(), QStringLiteral("yyyyMMdd"));
        // Eight digits such as "20240131" give a date; an empty or impossible text empties the
        // field rather than leaving today's date from proc_ClearNew.
        if (joined.isValid())
            CDE_PA_FIRST_WORKDATE->setDate(joined);
        else
            CDE_PA_FIRST_WORKDATE->setEmpty();
        const QDate left = QDate::fromString(c(12).trimmed(), QStringLiteral("yyyyMMdd"));
        if (left.isValid())
            CDE_PA_RETIRE_DATE->setDate(left);
        else
            CDE_PA_RETIRE_DATE->setEmpty();
        CTE_PA_ADD->setText(c(13));
        const auto setStatus = [this](const QString &code) {
            // A code without a radio of its own, such as 5, leaves the choice as it was.
            const int n = func_IntOr(code, 0);
            QRadioButton *button = n == 1   ? CRBT_STATUS_1
                                   : n == 2 ? CRBT_STATUS_2
                                   : n == 0 ? CRBT_STATUS_0
                                   : n == 3 ? CRBT_STATUS_3
                                   : n == 9 ? CRBT_STATUS_9
                                            : nullptr;
            if (button)
                button->setChecked(true);
        };
        // Both replies are read alike up to column 13. After that an employee's picture is in 14
        // and the status in 16, a rider's in 18 and 20.
        if (!rider) {
            if (!c(14).trimmed().isEmpty())
                proc_SET_PEOPLE_IMG(c(14));
            setStatus(c(16));
            CTE_JUMINNUM->clear();
            CTE_JUMINNUM2->clear();
            edtRealNM->clear();
        } else {
            func_SelectStoredCode(CICB_PA_CHARGE_BANK, c(14), func_GetComCodeName(QStringLiteral("CT"), c(14), 0));
            CTE_PA_CHARGE_ACCOUNT->setText(func_PhoneFormat(c(15)));
            CCE_PA_PELMO_AMT->setValue(func_MoneyOr0(c(16)));
            CCE_PA_ACCOUNT_AMT->setValue(func_MoneyOr0(c(17)));
            if (!c(18).trimmed().isEmpty())
                proc_SET_PEOPLE_IMG(c(18));
            // Status 9 locks the whole group, so it is opened first for a rider loaded after a
            // locked one.
            cxGroupBox14->setEnabled(true);
            setStatus(c(20));
            if (c(20) == QLatin1String("9"))
                cxGroupBox14->setEnabled(false);
            CTE_PA_GRADE_CNT->setText(func_GradeAverageText(c(21), c(22)));
            const QString number = c(23);
            // Set after the birth date, whose selection can write into the first part through
            // CICB_PA_DAYPropertiesChange. The stored number has the last word; only if its first
            // part is empty is the birth date put in.
            CTE_JUMINNUM->setText(number.mid(0, 6));
            CTE_JUMINNUM2->setText(number.mid(6, 7));
            if (CTE_JUMINNUM->text().trimmed().isEmpty())
                CTE_JUMINNUM->setText(func_BirthText());
            edtRealNM->setText(c(24));
        }
    }
    proc_Load_Detail();
    proc_Load_Contract();
    if (rider)
        proc_Load_Dvry();
}

// The birth date as yymmdd, which is also the first part of the resident number: 85, 03 and 12
// give "850312".
QString TFRM_PPL_MNG::func_BirthText() const
{
    return CICB_PA_YEAR->value() + CICB_PA_MONTH->value() + CICB_PA_DAY->value();
}

// Selects a store, adding it first if the combo lacks it. gslStCode and gStList are read as
// parallel lists; a code missing from the first, or found at an index beyond the end of the
// second, is shown by the code itself.
void TFRM_PPL_MNG::proc_SelectStore(const QString &StCode)
{
    if (CICB_PA_ST->indexOfValue(StCode) < 0) {
        const int at = gslStCode.indexOf(StCode);
        CICB_PA_ST->addItem(StCode, at >= 0 && at < gStList.size() ? gStList.at(at).ST_NAME : StCode);
    }
    CICB_PA_ST->setValue(StCode);
}

// Sends one duplicate-check request and gives the server's answer, "Y" meaning free to use. Empty
// arguments, no reply and a refused request all give "N", so a caller needs to test only for "Y".
QString TFRM_PPL_MNG::func_GET_AUTH_KEY(const QString &pKeyType, const QString &pKeyValue)
{
    QString result = QStringLiteral("N");
    if (pKeyType.trimmed().isEmpty() || pKeyValue.trimmed().isEmpty())
        return result;
    TServerReply reply;
    func_SendRecv(gTcpClient, pKeyType, QStringLiteral("ADM1"), pKeyValue, QString(), QString(), 30000, reply);
    if (!reply.valid) {
        proc_WriteLog(pKeyType + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(gLanText[43], kI);
        return result;
    }
    if (!reply.isSuccess()) {
        if (!reply.outMsg().trimmed().isEmpty()) {
            proc_WriteLog(pKeyType + QLatin1Char(' ') + pKeyValue + QLatin1Char(' ') + reply.outMsg());
            func_ShowMsg(reply.outMsg(), kI);
        }
        return result;
    }
    result = reply.outVal();
    if (result != QLatin1String("Y"))
        func_ShowMsg(reply.outMsg(), kI);
    return result;
}

// Checks the ID (Tag 1) or the staff number for duplicates. The ID is asked on its own, the staff
// number together with the selected store.
void TFRM_PPL_MNG::CBT_AUTH_IDClick(int Tag)
{
    const bool rider = isRider();
    QString req;
    QString val;
    QPushButton *button = Tag == 1 ? CBT_AUTH_ID : CBT_AUTH_ENO;
    if (Tag == 1) {
        if (CTE_PA_ID->text().length() < 4) {
            refuse(kNeed4, CTE_PA_ID);
            return;
        }
        req = rider ? QStringLiteral("CS07_06_V01") : QStringLiteral("CS06_51_V01");
        val = func_JoinVal({CTE_PA_ID->text()});
    } else {
        // The number itself must have four characters (the store's name says nothing of it).
        if (CTE_PA_ENO->text().length() < 4) {
            refuse(kNeed4, CTE_PA_ENO);
            return;
        }
        req = rider ? QStringLiteral("CS07_07_V01") : QStringLiteral("CS06_50_V01");
        val = func_JoinVal({CICB_PA_ST->value(), CTE_PA_ENO->text()});
    }
    const QString answer = func_GET_AUTH_KEY(req, val);
    if (answer != QLatin1String("Y"))
        return;
    // The disabled button is the record that the check was passed: proc_Save_Worker refuses a new
    // record while it is enabled, and eventFilter enables it again on the next key.
    button->setEnabled(false);
    func_ShowMsg(QStringLiteral("사용 가능합니다."), kI);
    (Tag == 1 ? CTE_PA_PASS : CTE_PA_AUTH_PHONE)->setFocus();
}

// Shows why a step is refused and moves to the field to correct, if that can take the focus. The
// result is always false, for callers that return it directly.
bool TFRM_PPL_MNG::refuse(const QString &Msg, QWidget *Focus)
{
    func_ShowMsg(Msg, kI);
    if (Focus && Focus->isVisible() && Focus->isEnabled())
        Focus->setFocus();
    return false;
}

QString TFRM_PPL_MNG::func_SelectedStatus() const
{
    const QList<QPair<QRadioButton *, QString>> codes = {
        {CRBT_STATUS_1, "1"}, {CRBT_STATUS_2, "2"}, {CRBT_STATUS_0, "0"}, {CRBT_STATUS_3, "3"}, {CRBT_STATUS_9, "9"}};
    for (const auto &c : codes)
        if (c.first->isChecked())
            return c.second;
    return QString();
}

// Checks the input, builds the field list, sends it and, for a new record, takes over the code
// from the reply. Each check that fails shows its message and ends the save before anything is
// sent.
void TFRM_PPL_MNG::proc_Save_Worker()
{
    const bool rider = isRider();
    const bool existing = CCB_REG_GUBUN->value() == QLatin1String("1");
    if (rider) {
        if (CTE_JUMINNUM->text().trimmed().length() < 6)
            return void(refuse(kJumin, CTE_JUMINNUM));
        if (CTE_JUMINNUM2->text().trimmed().length() < 7)
            return void(refuse(kJumin, CTE_JUMINNUM2));
        if (edtRealNM->text().trimmed().isEmpty())
            return void(refuse(QStringLiteral("실명이 없습니다."), edtRealNM));
    }
    if (!existing) {
        // An enabled check button means that the ID has not passed the check, or that a key was
        // pressed in it since. Existing records skip this, as both fields are closed.
        if (CBT_AUTH_ID->isEnabled())
            return void(refuse(QStringLiteral("아이디 중복체크를 해야합니다."), CTE_PA_ID));
        if (CBT_AUTH_ENO->isEnabled())
            return void(refuse(QStringLiteral("사번 중복체크를 해야합니다."), CTE_PA_ENO));
    }
    if (CTE_PA_PASS->text().length() < 4)
        return void(refuse(QStringLiteral("비밀번호는 4자이상 입력해야 합니다."), CTE_PA_PASS));
    // Such a user may register riders for the master store only. The combo is switched to that
    // store, yet the save still stops, so the user sees the change and has to press again.
    if (rider && gUserInfo.USER_TYPE_CD.str().left(1) == QLatin1String("3") &&
        gUserInfo.MULTI_TYPE.str() == QLatin1String("M") && CICB_PA_ST->value() != gUserInfo.MASTER_ST_CODE.str()) {
        // The combo holds the opener's store only: the master store's item comes first.
        proc_SelectStore(gUserInfo.MASTER_ST_CODE.str());
        return void(refuse(QStringLiteral("멀티가맹점일경우는 마스터 가맹점만 배송원을 등록할수 있습니다."), CICB_PA_ST));
    }
    if (CTE_PA_NAME->text().trimmed().isEmpty())
        return void(refuse(QStringLiteral("성명이 없습니다."), CTE_PA_NAME));
    if (CTE_PA_AUTH_PHONE->text().trimmed().isEmpty())
        return void(refuse(QStringLiteral("인증 단말기번호가 없습니다."), CTE_PA_AUTH_PHONE));
    if (CTE_PA_PHONE->text().trimmed().isEmpty())
        return void(refuse(QStringLiteral("휴대폰 번호가 없습니다."), CTE_PA_PHONE));
    if (CTE_PA_ENO->text().trimmed().isEmpty())
        return void(refuse(QStringLiteral("사번이 없습니다."), CTE_PA_ENO));

    // The fields go by position, so their order is part of the request. An existing record starts
    // with user, code, status and store; a new one with user, store and ID. From the password on,
    // both run alike until the rider's bank.
    QStringList f{gUserInfo.ID};
    if (existing)
        f << CTE_CODE->text() << func_SelectedStatus();
    f << CICB_PA_ST->value();
    if (!existing)
        f << CTE_PA_ID->text().trimmed();
    f << CTE_PA_PASS->text().trimmed() << CTE_PA_NAME->text().trimmed() << CTE_PA_ENO->text().trimmed();
    f << QString(CTE_PA_AUTH_PHONE->text()).remove(QLatin1Char('-'))
      << QString(CTE_PA_PHONE->text()).remove(QLatin1Char('-'));
    f << func_BirthText();
    f << (CRBT_PA_MAN->isChecked() ? QStringLiteral("M") : CRBT_PA_WOMAN->isChecked() ? QStringLiteral("F")
                                                                                      : QStringLiteral("0"));
    f << CDE_PA_FIRST_WORKDATE->dateText() << CDE_PA_RETIRE_DATE->dateText();
    f << CTE_PA_ADD->text();
    if (rider) {
        // Only a new rider sends the charge bank. The empty field after it is sent in both cases
        // and must stay, or the resident number and the real name would move up one place.
        if (!existing)
            f << CICB_PA_CHARGE_BANK->value();
        f << QString() << CTE_JUMINNUM->text().trimmed() + CTE_JUMINNUM2->text().trimmed()
          << edtRealNM->text().trimmed();
    }
    const QString req = rider ? (existing ? QStringLiteral("CS07_19_V03") : QStringLiteral("CS07_18_V03"))
                              : (existing ? QStringLiteral("CS06_55_V01") : QStringLiteral("CS06_52_V01"));
    // A new record whose last save lost its reply may be at the server: asked first.
    if (!existing && FB_NEW_SAVE_UNKNOWN && !func_AskSendNewAgain(QStringLiteral("새 인원 저장")))
        return;
    TServerReply reply;
    TSendOutcome outcome = TSendOutcome::NotSent;
    if (!func_PplSend(req, func_JoinVal(f), CBT_PEOPLE_SAVE, reply,
                      existing ? QStringLiteral("인원 정보 저장") : QStringLiteral("새 인원 저장"), &outcome)) {
        // After a lost reply the server may already hold the new person, so the flag makes the
        // next save ask before sending again. Any other failure leaves the flag as it was.
        if (!existing && outcome == TSendOutcome::Lost)
            FB_NEW_SAVE_UNKNOWN = true;
        return;
    }
    FB_NEW_SAVE_UNKNOWN = false;
    func_ShowMsg(kSaved, kI);
    if (existing)
        return;
    const QJsonArray rows = reply.rows();
    const QString code = rows.isEmpty() ? QString() : func_RowCol(rows.first(), 0);
    // From here the window holds an existing record. The code goes into CTE_CODE before the record
    // buttons open, because the history popups read it there, and mode "1" makes the next save
    // send the change request instead of a second registration.
    CTE_PA_WORK_CD->setText(code);
    CTE_CODE->setText(code);
    proc_SetRecordButtons(true);
    CCB_REG_GUBUN->setValue(QStringLiteral("1"));
    // The delivery settings are usable now: they offer the store's fee groups.
    if (rider)
        proc_Load_WkGrp();
    // What an existing record cannot change is closed as a loaded record's is.
    for (QWidget *w : std::initializer_list<QWidget *>{CICB_PA_ST, CBT_AUTH_ID, CBT_AUTH_ENO, CTE_PA_ID, CTE_PA_ENO,
                                                       CTE_PA_PASS})
        w->setEnabled(false);
}

// Copies the birth date into the first part of a rider's resident number when the day changes. A
// number already entered, with six digits in front and something behind, is left alone; a lone
// first part is overwritten.
void TFRM_PPL_MNG::CICB_PA_DAYPropertiesChange()
{
    if (m_initializing || !isRider())
        return;
    if (CTE_JUMINNUM->text().length() >= 6 && !CTE_JUMINNUM2->text().trimmed().isEmpty())
        return;
    CTE_JUMINNUM->setText(func_BirthText());
}

// Handles Enter, Tab, the phone format and clicks on the photo for the fields watched here.
// Returning true keeps the event from the field itself; what is not taken goes on to PopupForm.
bool TFRM_PPL_MNG::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool tab = key->key() == Qt::Key_Tab;
        if (watched == CTE_PA_ID || watched == CTE_PA_ENO) {
            // Any key after a check asks for a new check.
            QPushButton *check = watched == CTE_PA_ID ? CBT_AUTH_ID : CBT_AUTH_ENO;
            // Must come before the click below: click() does nothing on a disabled button, so
            // Enter after a passed check would otherwise have no effect.
            check->setEnabled(true);
            if (enter) {
                check->click();
                return true;
            }
        } else if (watched == CTE_PA_AUTH_PHONE || watched == CTE_PA_PHONE || watched == CTE_PA_MYACCOUNT ||
                   watched == CTE_JUMINNUM) {
            if (enter || tab) {
                // The first phone number is offered for the second field too, but never over a
                // number already typed.
                if (watched == CTE_PA_AUTH_PHONE && CTE_PA_PHONE->text().isEmpty())
                    CTE_PA_PHONE->setText(CTE_PA_AUTH_PHONE->text());
                // Tab is taken here together with Enter; since the event is swallowed, the focus
                // moves on by one field and not two.
                focusNextChild();
                return true;
            }
        } else if (enter && (watched == CTE_PA_PASS || watched == CTE_PA_NAME || watched == edtRealNM ||
                             watched == CCE_PA_PAYAMT || watched == CTE_PA_ACCOUNT_OWNER)) {
            focusNextChild();
            return true;
        } else if (watched == CIME_PA_PEOPLE && enter) {
            CIME_PA_PEOPLEClick();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && (watched == CTE_PA_AUTH_PHONE || watched == CTE_PA_PHONE)) {
        auto *edit = static_cast<QLineEdit *>(watched);
        edit->setText(func_PhoneMask(edit->text(), 0));
    } else if (event->type() == QEvent::MouseButtonRelease && watched == CIME_PA_PEOPLE) {
        CIME_PA_PEOPLEClick();
        return true;
    }
    return PopupForm::eventFilter(watched, event);
}

// Opens the editor from the rider list. Mode "2" edits the focused row, whose own kind and code
// replace Kind; without a focused row nothing opens. Any other mode passes an empty code, which
// proc_init takes as a new record.
void proc_Open_PplMng(const QString &Mode, const QString &Kind, GridView *Riders, const QString &StCode)
{
    QString kind = Kind;
    QString code;
    if (Mode == QLatin1String("2")) {
        const int record = Riders ? Riders->focusedRecord() : -1;
        if (record < 0)
            return;
        kind = Riders->gridModel()->value(record, "CTV_PEOPLE_VIEWColumn17").toString();
        code = Riders->gridModel()->value(record, "CPV_WK_CODE").toString();
    }
    func_ShowPplMng(kind, code, StCode);
}

// Kind, store and code must all be set before proc_init, which reads them to choose the fields,
// the store list and whether to load a record. The returned window is the shared one, so callers
// must not delete it as their own.
TFRM_PPL_MNG *func_ShowPplMng(const QString &Kind, const QString &Code, const QString &StCode)
{
    if (!FRM_PPL_MNG)
        FRM_PPL_MNG = new TFRM_PPL_MNG;
    FRM_PPL_MNG->CCB_GUBUN->setValue(Kind);
    FRM_PPL_MNG->FSMNG_USR_STORE_CODE = StCode;
    FRM_PPL_MNG->CTE_CODE->setText(Code);
    // Prepared on every opening, also while it is already shown.
    FRM_PPL_MNG->proc_init();
    FRM_PPL_MNG->proc_Show();
    return FRM_PPL_MNG;
}

void proc_FreePplMng()
{
    // The history popups and the picture viewer need no call of their own, as the editor's
    // destructor takes them along.
    proc_FreePopup(FRM_PPL_MNG);
}
