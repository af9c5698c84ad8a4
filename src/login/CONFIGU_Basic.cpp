// The settings screen's general pages (기본설정, 기본설정2), the caller-ID
// server and telecom groups, and the regions.
#include "login/CONFIGU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>

#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "foundation/ufunc.h"
#include "main/MainHosting.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

namespace {

// Section of the settings file that holds most of the general pages' keys. The caller-ID groups
// use CID and KTCID, and the column list uses ORD_COLUMN.
const QString kUser = QStringLiteral("User");
const QString kI = QStringLiteral("I");
const QString kSaved = QStringLiteral("저장했습니다.");
const QString kRestart = QStringLiteral("프로그램을 재시작 하여야 정상적으로 적용됩니다.");

// Unchecks every button of a group from code (an exclusive group keeps one
// button down otherwise).
void uncheckAll(std::initializer_list<QRadioButton *> buttons)
{
    for (QRadioButton *b : buttons) {
        // Each button leaves the exclusive group just long enough to be unchecked, then rejoins
        // it, so the user's next click again lifts the others. The toggled signals sent here carry
        // false, which onChosen's handlers ignore.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

// A group's buttons share one handler, run for the button that went down.
void onChosen(QObject *context, std::initializer_list<QRadioButton *> buttons, const std::function<void(QRadioButton *)> &handler)
{
    // A change of choice sends toggled twice, once for the button going up and once for the one
    // going down; testing for on runs the handler once. setChecked from code triggers it too,
    // which is why loading needs m_loading. A click on the button already down sends nothing.
    for (QRadioButton *b : buttons)
        QObject::connect(b, &QRadioButton::toggled, context, [b, handler](bool on) {
            if (on)
                handler(b);
        });
}

// The picker item of a colour; -1 for a colour not in the list.
int pickerIndex(TColor colour)
{
    // The index serves both as a row of the pickers and as a position in kPickerColours, so the
    // pickers must be filled in that array's order. A result of -1 given to setCurrentIndex leaves
    // the picker with no choice shown.
    for (int i = 0; i < int(kPickerColours.size()); ++i)
        if (kPickerColours[i].color == colour)
            return i;
    return -1;
}

void setBack(QLabel *label, TColor colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, ColorText::toQColor(colour));
    label->setPalette(p);
}

void setFore(QLabel *label, TColor colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ColorText::toQColor(colour));
    label->setPalette(p);
}

// One row ties a picker, its field in the user record and its settings key together through member
// pointers. Wiring, loading and storing all walk the same table, so a new colour needs a row here
// and, for its sample, a line in showColours.
struct ColourKey
{
    QComboBox *TFRM_CONFIG::*picker;
    TColor TUSER_SET::*field;
    const char *key;
};

// Only pickers that store something have a row. The "not address" text and the "card cancel"
// background have none, because showColours takes those two from the normal colours.
const ColourKey kColourKeys[] = {
    {&TFRM_CONFIG::ccbNormalBColor, &TUSER_SET::ColorNormalB, "ColorNormalB"},
    {&TFRM_CONFIG::ccbNormalFColor, &TUSER_SET::ColorNormalF, "ColorNormalF"},
    {&TFRM_CONFIG::ccbStOrdNoCheckBColor, &TUSER_SET::ColorOrdStNoChkB, "ColorOrdStNoChkB"},
    {&TFRM_CONFIG::ccbStOrdNoCheckFColor, &TUSER_SET::ColorOrdStNoChkF, "ColorOrdStNoChkF"},
    {&TFRM_CONFIG::ccbOrdDvryNotAddrBColor, &TUSER_SET::ColorOrdDvryNoAddrB, "ColorOrdDvryNoAddrB"},
    {&TFRM_CONFIG::ccbOrdCardCancelFColor, &TUSER_SET::ColorOrdCardCancelF, "ColorOrdCardCancelF"},
};

// The three order lists, as (grid, view) pairs; none for a board not made yet.
QList<GridView *> orderLists()
{
    // The list is built afresh on each call, since the boards can appear after this page; don't
    // keep the result. FRM_ORD gives two grids and FRM_ORD_OLD one.
    QList<GridView *> lists;
    if (FRM_ORD)
        lists << FRM_ORD->CTV_MAIN << FRM_ORD->CTV_MAIN_COMP;
    if (FRM_ORD_OLD)
        lists << FRM_ORD_OLD->CTV_MAIN;
    return lists;
}

} // namespace

void TFRM_CONFIG::writeKey(const QString &Section, const QString &Key, const QString &Value)
{
    // Goes through writeKeys so that the checks for loading and for a missing settings file stand
    // in one place.
    writeKeys(Section, {{Key, Value}});
}

void TFRM_CONFIG::writeKeys(const QString &Section, const QList<std::pair<QString, QString>> &KeyValues)
{
    // Only the file write is skipped here. The handlers assign their record field before calling,
    // so the record changes even when nothing is written.
    if (m_loading || !gIni)
        return;
    // The hold must live until the loop has ended, so that all keys go out in one write of the
    // file.
    const IniFileWriteHold oneWrite(*gIni);
    for (const auto &[key, value] : KeyValues)
        gIni->WriteString(Section, key, value);
}

template <typename Field>
void TFRM_CONFIG::bindFlag(QCheckBox *Box, Field &Target, const char *Key, const char *On, const char *Off)
{
    // Target is captured by reference and Key, On and Off as bare pointers, so the field must
    // outlive the connection and the texts must be literals. Example: ticking chkMenuNewPop sets
    // gUserSet.MenuPopup to "Y" and writes MenuPopup=Y to the User section.
    connect(Box, &QCheckBox::toggled, this, [this, &Target, Key, On, Off](bool checked) {
        const QString value = QString::fromLatin1(checked ? On : Off);
        Target = value;
        writeKey(kUser, QString::fromLatin1(Key), value);
    });
}

void TFRM_CONFIG::wireBasicHandlers()
{
    TUSER_SET &s = gUserSet;
    bindFlag(CCB_ALAM_LOGIN, s.Alam_Login, "Alam_Login", "1", "0");
    bindFlag(CCB_ALAM_1001, s.Alam_1001, "Alam_1001", "1", "0");
    bindFlag(CCB_ALAM_3001, s.Alam_3001, "Alam_3001", "1", "0");
    bindFlag(CCB_ALAM_3003, s.Alam_3003, "Alam_3003", "1", "0");
    bindFlag(CCB_ALAM_4001, s.Alam_4001, "Alam_4001", "1", "0");
    // Key and field names differ here (Alam_Message, Alarm_Message) and in the next line
    // (TreeExpand, StoreTreeExpand). Changing a key would start a new entry and leave the user's
    // stored one behind.
    bindFlag(chkAlarmMessage, s.Alarm_Message, "Alam_Message", "1", "0");
    bindFlag(chkTreeStoreExpand, s.StoreTreeExpand, "TreeExpand", "Y", "N");
    bindFlag(chkMenuNewPop, s.MenuPopup, "MenuPopup", "Y", "N");
    bindFlag(chkSearchAutoAddr, s.SearchAutoAddr, "SearchAutoAddr", "Y", "N");
    bindFlag(chkSearchAutoDaum, s.SearchAutoDaum, "SearchAutoDaum", "Y", "N");
    bindFlag(chkViewAddrDetail, s.ViewAddrDetail, "ViewAddrDetail", "Y", "N");
    // MsgClose is a number, so it is stored without bindFlag, which assigns texts.
    connect(CCB_AUTO_CLOSE, &QCheckBox::toggled, this, [this](bool checked) {
        gUserSet.MsgClose = checked ? 1 : 0;
        writeKey(kUser, QStringLiteral("MsgClose"), QString::number(gUserSet.MsgClose));
    });
    // This flag lives in gUserInfo and is written under the section name USER, so bindFlag, which
    // writes to kUser, does not fit.
    connect(chkTransAppAuto, &QCheckBox::toggled, this, [this](bool checked) {
        gUserInfo.TRS_APP_USE = checked ? "1" : "0";
        writeKey(QStringLiteral("USER"), QStringLiteral("TRS_APP_USE"), gUserInfo.TRS_APP_USE);
    });
    // The number stored is the button's "Tag" property, 1500 for CRB_MSG_TIME2 for instance. A
    // button without the property would store 0.
    onChosen(this, {CRB_MSG_TIME1, CRB_MSG_TIME2, CRB_MSG_TIME3}, [this](QRadioButton *b) {
        gUserSet.MsgTime = b->property("Tag").toInt();
        writeKey(kUser, QStringLiteral("MsgTime"), QString::number(gUserSet.MsgTime));
    });
    onChosen(this, {CRB_ACC_CUST, CRB_ACC_ADDR}, [this](QRadioButton *b) {
        gUserSet.ACC_START = b->property("Tag").toInt();
        writeKey(kUser, QStringLiteral("ACC_START"), QString::number(gUserSet.ACC_START));
    });
    // Qt lifts the old button before the new one reports toggled, so looking at cxRadioButton1
    // alone already gives the new choice: "0" if it is down, "1" if cxRadioButton2 is.
    onChosen(this, {cxRadioButton1, cxRadioButton2}, [this](QRadioButton *) {
        gUserSet.NOTICE_ALAM = cxRadioButton1->isChecked() ? "0" : "1";
        writeKey(kUser, QStringLiteral("NOTICE_ALAM"), gUserSet.NOTICE_ALAM);
    });
    onChosen(this, {radOrdFocusSelect, radOrdFocusViewPos}, [this](QRadioButton *) {
        gUserSet.ORDER_FOCUS_VIEW = radOrdFocusSelect->isChecked() ? "0" : "1";
        writeKey(kUser, QStringLiteral("ORDER_FOCUS_VIEW"), gUserSet.ORDER_FOCUS_VIEW);
    });
    onChosen(this, {radCookDateView1, radCookDateView2}, [this](QRadioButton *) {
        gUserSet.COOK_VIEW_TYPE = radCookDateView2->isChecked() ? "2" : "1";
        writeKey(kUser, QStringLiteral("COOK_VIEW_TYPE"), gUserSet.COOK_VIEW_TYPE);
    });
    onChosen(this, {radOrdWkControl, radWorkWkControl}, [this](QRadioButton *) { radOrdWkControlClick(); });
    // The size is taken when the user closes the list on an entry, the same one included.
    connect(CCB_FONT_SIZE, &QComboBox::activated, this, [this] {
        // Text that is no number gives 10. The record is set before proc_ApplyOrderGridFont, which
        // is handed no size.
        gUserSet.FONT_SIZE = func_IntOr(CCB_FONT_SIZE->currentText(), 10);
        writeKey(kUser, QStringLiteral("FONT_SIZE"), QString::number(gUserSet.FONT_SIZE));
        proc_ApplyOrderGridFont();
    });
    // activated comes only from the user's choice, so the setCurrentIndex calls of proc_Basic_Init
    // don't reach ColorPickerCloseUp.
    for (const ColourKey &c : kColourKeys) {
        QComboBox *picker = this->*(c.picker);
        connect(picker, &QComboBox::activated, this, [this, picker] { ColorPickerCloseUp(picker); });
    }
    // itemChanged is sent for changes made by code as well. Without the flag, the first item added
    // by proc_Ord_Grid_Load would rewrite the ORD_COLUMN section before the stored ticks had been
    // read from it.
    connect(CHK_ORD_GRID, &QListWidget::itemChanged, this, [this] {
        if (!m_fillingColumns)
            CHK_ORD_GRIDClickCheck();
    });
    connect(btnTransAppExec, &QPushButton::clicked, this, [this] { btnTransAppExecClick(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });

    // The use flag is stored at once, but the caller-ID connection is not touched; that happens in
    // CBT_CU_TELClick.
    connect(CCB_CID_USE, &QCheckBox::toggled, this, [this](bool checked) {
        gCidInfo.Use_yn = checked ? "1" : "0";
        writeKey(QStringLiteral("CID"), QStringLiteral("USE"), gCidInfo.Use_yn);
    });
    connect(CCB_IGUBUN, &QCheckBox::toggled, this, [this](bool checked) {
        gCidInfo.IGubun = checked ? 1 : 0;
        writeKey(QStringLiteral("CID"), QStringLiteral("IGUBUN"), QString::number(gCidInfo.IGubun));
    });
    connect(CCB_CID_IP, &QComboBox::activated, this, [this] { CCB_CID_IPClick(); });
    connect(CBT_CU_TEL, &QPushButton::clicked, this, [this] { CBT_CU_TELClick(); });
    connect(CCB_KT_USE, &QCheckBox::toggled, this, [this](bool checked) {
        gCidKtInfo.Use_yn = checked ? "1" : "0";
        writeKey(QStringLiteral("KTCID"), QStringLiteral("USE"), gCidKtInfo.Use_yn);
    });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
}

void TFRM_CONFIG::proc_Basic_Init()
{
    // This refers to the live record, not a copy. The toggled handlers run during the setChecked
    // calls below and assign to the same fields.
    const TUSER_SET &s = gUserSet;
    // The controls show the records; their handlers keep the records as
    // they are and write nothing while loading.
    m_loading = true;
    CTE_SERIAL_NO->setText(gUserInfo.MC);
    CCB_ALAM_LOGIN->setChecked(s.Alam_Login == "1");
    CCB_ALAM_1001->setChecked(s.Alam_1001 == "1");
    CCB_ALAM_3001->setChecked(s.Alam_3001 == "1");
    CCB_ALAM_3003->setChecked(s.Alam_3003 == "1");
    CCB_ALAM_4001->setChecked(s.Alam_4001 == "1");
    chkAlarmMessage->setChecked(s.Alarm_Message == "1");
    CCB_AUTO_CLOSE->setChecked(s.MsgClose == 1);
    chkTreeStoreExpand->setChecked(s.StoreTreeExpand == "Y");
    chkMenuNewPop->setChecked(s.MenuPopup == "Y");
    (s.ACC_START != 0 ? CRB_ACC_ADDR : CRB_ACC_CUST)->setChecked(true);
    chkSearchAutoAddr->setChecked(s.SearchAutoAddr == "Y");
    chkSearchAutoDaum->setChecked(s.SearchAutoDaum == "Y");
    chkViewAddrDetail->setChecked(s.ViewAddrDetail == "Y");
    // The group is cleared first so that a stored time matching no button shows none down, instead
    // of the previous choice. A MsgTime of 1500 puts CRB_MSG_TIME2 down; 1200 would leave all
    // three up.
    uncheckAll({CRB_MSG_TIME1, CRB_MSG_TIME2, CRB_MSG_TIME3});
    for (QRadioButton *b : {CRB_MSG_TIME1, CRB_MSG_TIME2, CRB_MSG_TIME3})
        if (b->property("Tag").toInt() == s.MsgTime)
            b->setChecked(true);
    (s.NOTICE_ALAM == "0" ? cxRadioButton1 : cxRadioButton2)->setChecked(true);
    (s.ORDER_FOCUS_VIEW == "0" ? radOrdFocusSelect : radOrdFocusViewPos)->setChecked(true);
    (s.ViewWorkControlType == "1" ? radOrdWkControl : radWorkWkControl)->setChecked(true);
    // A size missing from the list shows the first entry, but the record keeps its value, because
    // only a choice by the user stores a size. A stored 20 is thus shown as "8" and stays 20.
    const int font = CCB_FONT_SIZE->findText(QString::number(s.FONT_SIZE));
    CCB_FONT_SIZE->setCurrentIndex(font < 0 ? 0 : font);
    // A stored colour outside the thirteen leaves its picker empty; the record keeps it and the
    // sample labels still show it.
    for (const ColourKey &c : kColourKeys)
        (this->*(c.picker))->setCurrentIndex(pickerIndex(s.*(c.field)));
    // The stored colours shown and written again as they are, in one write of the file.
    if (gIni) {
        // Writes to gIni directly, because writeKey would drop the values while m_loading is set.
        const IniFileWriteHold oneWrite(*gIni);
        for (const ColourKey &c : kColourKeys)
            gIni->WriteString(kUser, QString::fromLatin1(c.key), ColorText::colorToText(s.*(c.field)));
    }
    showColours();
    (s.COOK_VIEW_TYPE == "2" ? radCookDateView2 : radCookDateView1)->setChecked(true);
    // Must be reached on every path through this method: with the flag left set, later clicks
    // would change the records but never the file.
    m_loading = false;
    proc_Ord_Grid_Load();
}

// ---- colours -------------------------------------------------------------------------------

void TFRM_CONFIG::ColorPickerCloseUp(QComboBox *Picker)
{
    for (const ColourKey &c : kColourKeys) {
        if (this->*(c.picker) != Picker)
            continue;
        // With no row chosen, the record, the samples and the lists stay as they are.
        const int i = Picker->currentIndex();
        if (i < 0)
            return;
        // The row is used directly as the position in kPickerColours: row 3 stores
        // kPickerColours[3].color.
        const TColor colour = kPickerColours[i].color;
        gUserSet.*(c.field) = colour;
        writeKey(kUser, QString::fromLatin1(c.key), ColorText::colorToText(colour));
    }
    // Both calls read the colours from gUserSet, so they come after the field has been set.
    showColours();
    repaintOrderLists();
}

void TFRM_CONFIG::showColours()
{
    // All four samples are redone after any pick because they share colours: a new ColorNormalF
    // changes two labels, and so does a new ColorNormalB.
    const TUSER_SET &s = gUserSet;
    setBack(lbNormalColor, s.ColorNormalB);
    setFore(lbNormalColor, s.ColorNormalF);
    setBack(lbStOrdNoCheckColor, s.ColorOrdStNoChkB);
    setFore(lbStOrdNoCheckColor, s.ColorOrdStNoChkF);
    setBack(lbOrdDvryNotAddrColor, s.ColorOrdDvryNoAddrB);
    setFore(lbOrdDvryNotAddrColor, s.ColorNormalF);
    setBack(lbOrdCardCancelColor, s.ColorNormalB);
    setFore(lbOrdCardCancelColor, s.ColorOrdCardCancelF);
}

void TFRM_CONFIG::repaintOrderLists()
{
    // The lists draw their rows from the user's colours when they paint.
    for (GridView *list : orderLists())
        list->viewport()->update();
}

// ---- order-list columns ------------------------------------------------------------------

void TFRM_CONFIG::proc_Ord_Grid_Load()
{
    // clear() below deletes the items, so a call arriving while CHK_ORD_GRIDClickCheck applies the
    // ticks has to be turned away.
    if (m_fillingColumns)
        return;
    m_fillingColumns = true;
    CHK_ORD_GRID->clear();
    if (FRM_ORD) {
        // The captions come from the current orders' main grid only. Without that board the list
        // stays empty and the stored entries find nothing to tick.
        const GridView *live = FRM_ORD->CTV_MAIN;
        const GridModel *m = live->gridModel();
        const QHeaderView *header = live->horizontalHeader();
        // Walks the header from left to right as shown, so the list follows the order the user
        // dragged the columns into. The count includes hidden sections, so a column taken off the
        // boards stays listed and can be unticked.
        for (int pos = 0; pos < header->count(); ++pos) {
            const int column = header->logicalIndex(pos);
            if (m->isColumnInternal(column))
                continue;
            // Giving the list as parent appends the item and makes the list its owner. The check
            // state has to be set explicitly, since an item without one shows no box.
            auto *item = new QListWidgetItem(m->columnCaption(column), CHK_ORD_GRID);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    QStringList entries;
    if (gIni)
        gIni->ReadSectionValues(QStringLiteral("ORD_COLUMN"), entries);
    // Each entry is copied because it is edited. An entry "X=0" becomes "X" and ticks the item
    // with that caption; "X=1" keeps its ending, matches no caption and leaves the item unticked.
    for (QString entry : std::as_const(entries)) {
        entry.remove(QStringLiteral("=0"));
        for (int i = 0; i < CHK_ORD_GRID->count(); ++i)
            if (CHK_ORD_GRID->item(i)->text() == entry)
                CHK_ORD_GRID->item(i)->setCheckState(Qt::Checked);
    }
    m_fillingColumns = false;
}

void TFRM_CONFIG::CHK_ORD_GRIDClickCheck()
{
    if (!gIni)
        return;
    {
        // One write of the file for the whole section.
        const IniFileWriteHold oneWrite(*gIni);
        // The section is erased first so that captions no longer in the list don't linger in it.
        gIni->EraseSection(QStringLiteral("ORD_COLUMN"));
        for (int i = 0; i < CHK_ORD_GRID->count(); ++i) {
            const QListWidgetItem *item = CHK_ORD_GRID->item(i);
            // The value says whether the column is shown, the reverse of the tick: ticked stores
            // "0", unticked "1". An item without a caption would give a key without a name, so it
            // is skipped.
            if (!item->text().isEmpty())
                gIni->WriteString(QStringLiteral("ORD_COLUMN"), item->text(),
                                  item->checkState() == Qt::Checked ? QStringLiteral("0") : QStringLiteral("1"));
        }
    }
    // Read back only after the block above has ended the write hold. The boards get the section's
    // lines with both values, not just the ticked captions.
    QStringList hidden;
    gIni->ReadSectionValues(QStringLiteral("ORD_COLUMN"), hidden);
    // A column hidden on the past board saves its layout there, which asks
    // for this list again: the list shows these ticks already, and the item
    // just clicked must outlive its click.
    const QScopedValueRollback applying(m_fillingColumns, true);
    for (GridView *list : orderLists())
        proc_ApplyHiddenOrderColumns(list, hidden);
}

void TFRM_CONFIG::CHK_ORD_GRIDExit()
{
    // Called through eventFilter when the column list loses the focus; each board that exists then
    // reloads its grid once, after the user has finished ticking.
    if (FRM_ORD)
        FRM_ORD->proc_Load_Grid();
    if (FRM_ORD_OLD)
        FRM_ORD_OLD->proc_Load_Grid();
}

bool TFRM_CONFIG::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed and still goes on to the base class, so the list handles its loss
    // of focus as usual. This works only while the page is installed as the list's event filter.
    if (watched == CHK_ORD_GRID && event->type() == QEvent::FocusOut)
        CHK_ORD_GRIDExit();
    return BoardScreen::eventFilter(watched, event);
}

// ---- dispatch kind, transfer program, editor installer ---------------------------------------

void TFRM_CONFIG::radOrdWkControlClick()
{
    TUSER_SET &s = gUserSet;
    const QString kind = radOrdWkControl->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    // The comparison has to come before the assignment below, or the old and new kinds would
    // always be equal. While loading, the restart notice is held back, since showing the stored
    // kind is no change by the user.
    if (s.ViewWorkControlType.str() != kind && !m_loading)
        func_ShowMsg(kRestart, kI);
    s.ViewWorkControlType = kind;
    writeKey(kUser, QStringLiteral("VIEW_WORK_CONTROL"), kind);
}

void TFRM_CONFIG::btnTransAppExecClick()
{
    // A false result is taken to mean that the program is already running. Without the main window
    // the click does nothing.
    if (FRM_MAIN && !FRM_MAIN->proc_OpenTransApp(true))
        func_ShowMsg(QStringLiteral("이미 실행중입니다."), kI);
}

void TFRM_CONFIG::cxButton2Click()
{
    // The file name is appended directly, so gsAppDir must end with a separator. If the installer
    // isn't there, the click does nothing and shows no message.
    const QString path = gsAppDir + QStringLiteral("acroedit_setup.exe");
    if (QFile::exists(path))
        func_OpenUrl(QUrl::fromLocalFile(path).toString());
}

// ---- caller-ID server and telecom service ------------------------------------------------------

void TFRM_CONFIG::CCB_CID_IPClick()
{
    // Row 0 is the entry for typing an address, so the configured servers start at row 1: row 3
    // takes itemValue(2). Row 0 or no row empties the address field for typing. If the server list
    // is absent or too short, the field keeps its text.
    const int k = CCB_CID_IP->currentIndex();
    const ImageCombo *servers = gCodeCombos().CCB_CID;
    if (k <= 0)
        CTE_CID_IP->clear();
    else if (servers && k - 1 < servers->itemCount())
        CTE_CID_IP->setText(servers->itemValue(k - 1));
    // Taken from the field after the choice above, so picking the typing entry stores an empty
    // address at once. An address typed afterwards is stored by CBT_CU_TELClick.
    gCidInfo.SERVER_IP = CTE_CID_IP->text();
    gCidInfo.SVR_NAME = CCB_CID_IP->currentText();
    writeKeys(QStringLiteral("CID"), {{QStringLiteral("SVR_NAME"), gCidInfo.SVR_NAME},
                                      {QStringLiteral("SERVER_IP"), gCidInfo.SERVER_IP}});
}

void TFRM_CONFIG::CBT_CU_TELClick()
{
    // Reads the whole group again, since the station, the port and a typed address are not stored
    // by the handlers wired on this page's basic part.
    gCidInfo.Use_yn = CCB_CID_USE->isChecked() ? "1" : "0";
    gCidInfo.NaeSun = CTE_CID_STATION->text();
    gCidInfo.SERVER_IP = CTE_CID_IP->text();
    gCidInfo.SVR_NAME = CCB_CID_IP->currentText();
    gCidInfo.Port = CCE_CID_PORT->value();
    gCidInfo.IGubun = CCB_IGUBUN->isChecked() ? 1 : 0;
    writeKeys(QStringLiteral("CID"), {{QStringLiteral("USE"), gCidInfo.Use_yn},
                                      {QStringLiteral("SVR_NAME"), gCidInfo.SVR_NAME},
                                      {QStringLiteral("SERVER_IP"), gCidInfo.SERVER_IP},
                                      {QStringLiteral("Port"), QString::number(gCidInfo.Port)},
                                      {QStringLiteral("NaeSun"), gCidInfo.NaeSun},
                                      {QStringLiteral("IGUBUN"), QString::number(gCidInfo.IGubun)}});
    // Runs after the record is complete, and only with caller ID switched on; saving it switched
    // off makes no call.
    if (gCidInfo.Use_yn == "1" && FRM_MAIN)
        FRM_MAIN->fnc_cid_conf();
    func_ShowMsg(kSaved, kI);
}

void TFRM_CONFIG::cxButton1Click()
{
    gCidKtInfo.Use_yn = CCB_KT_USE->isChecked() ? "1" : "0";
    gCidKtInfo.ID = CTE_KT_ID->text();
    gCidKtInfo.PW = CTE_KT_PW->text();
    writeKeys(QStringLiteral("KTCID"), {{QStringLiteral("USE"), gCidKtInfo.Use_yn},
                                        {QStringLiteral("ID"), gCidKtInfo.ID},
                                        {QStringLiteral("PW"), gCidKtInfo.PW}});
    // Logs in only if the service is in use and not logged in yet. With LOGIN already "1", a
    // changed ID or password is stored without a new login from here.
    if (gCidKtInfo.Use_yn == "1" && gCidKtInfo.LOGIN != "1" && FRM_MAIN)
        FRM_MAIN->func_Kt_Login(true);
    func_ShowMsg(kSaved, kI);
}

// ---- regions ---------------------------------------------------------------------------------

void TFRM_CONFIG::proc_Addr_Init()
{
    // Box and flag share the index, which is the province number less one. Any flag other than "Y"
    // shows as unticked.
    for (int i = 0; i < 17; ++i)
        chkAddr[i]->setChecked(gAreaYN[i] == QLatin1String("Y"));
    if (gUserInfo.GUBUN == "T")
        // The test server serves only 서울, 경기, 인천, 강원, 세종, 부산 and 제주.
        for (int province : {5, 6, 7, 9, 10, 11, 12, 14, 15, 16}) {
            // The list holds province numbers, so 5 means index 4. Ten of the seventeen are
            // switched off after the stored flags have been shown, and the flag is set to "N" as
            // well as the box, so a former "Y" doesn't remain in memory behind a disabled box.
            chkAddr[province - 1]->setChecked(false);
            gAreaYN[province - 1] = QStringLiteral("N");
            chkAddr[province - 1]->setEnabled(false);
        }
}

void TFRM_CONFIG::chkAddr01Click(QCheckBox *Box)
{
    // A box without a "Tag" gives 0 and is ignored; tag 17 sets gAreaYN[16]. Only the flag in
    // memory changes here, and btnConfigAddrSaveClick does the saving.
    const int tag = Box->property("Tag").toInt();
    if (tag >= 1 && tag <= 17)
        gAreaYN[tag - 1] = Box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

void TFRM_CONFIG::btnConfigAddrSaveClick()
{
    // Lives until the method returns, so it covers the save and the message that follows.
    const ButtonBusy busy(btnConfigAddrSave);
    if (func_SaveAreaIni(gUserInfo.GUBUN))
        func_ShowMsg(QStringLiteral("주소검색에 사용되는 지역 정보가 변경되었습니다.\r\n프로그램을 다시 시작해야 적용됩니다."), kI);
    else
        func_ShowMsg(QStringLiteral("저장에 실패하였습니다."), kI);
}
