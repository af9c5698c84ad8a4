/*
 * Edits the settings of one caller-ID device, the entry gComCidInfo[Tag], and mirrors them to its
 * section of the ini file. proc_Load copies the entry into the widgets. After that the use box,
 * model, port and speed are stored at each click, while the channel table is stored only by the
 * save button. The save also stores the port and speed shown and then tries the device in the way
 * its model needs. Without gIni the changes stay in memory.
 */
#include "login/CID_SETU.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/IniFile.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "main/MainStart.h"
#include "main/MainU.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "widgets/WidgetFillers.h"

namespace {

// The texts of the speed box. Each entry of kModelRates must appear here too, because a model's
// speed is looked up by text and a miss would leave the box without a choice.
const QStringList kRates = {QStringLiteral("4800"),  QStringLiteral("9600"),  QStringLiteral("19200"),
                            QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")};
// Speed each model usually runs at; the last model takes the first speed of the list.
const char *const kModelRates[] = {"19200", "19200", "4800", "4800", "4800"};

} // namespace

// Builds the widgets without touching gComCidInfo or Tag; the table has no rows until proc_Load
// runs, and Tag must be right by then.
TFRM_CID_SET::TFRM_CID_SET(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_CID_SET"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    CGB_NAME = new QGroupBox(QStringLiteral("CID장비"), this);
    CGB_NAME->setObjectName(QStringLiteral("CGB_NAME"));
    outer->addWidget(CGB_NAME);
    auto *layout = new QVBoxLayout(CGB_NAME);

    auto *top = new QHBoxLayout;
    CCB_USE = new QCheckBox(QStringLiteral("사용"), CGB_NAME);
    CCB_USE->setObjectName(QStringLiteral("CCB_USE"));
    CBT_SAVE = new QPushButton(QStringLiteral("저장"), CGB_NAME);
    CBT_SAVE->setObjectName(QStringLiteral("CBT_SAVE"));
    top->addWidget(CCB_USE);
    top->addStretch(1);
    top->addWidget(CBT_SAVE);
    layout->addLayout(top);

    cxGroupBox3 = new QGroupBox(QStringLiteral("모델명"), CGB_NAME);
    cxGroupBox3->setObjectName(QStringLiteral("cxGroupBox3"));
    auto *models = new QHBoxLayout(cxGroupBox3);
    auto *group = new QButtonGroup(this);
    // The position in this table is the model number stored as iType. names, kModelRates,
    // modelButtons and the switch in CBT_SAVEClick rely on the same order, so a model can't be
    // moved or inserted in one of them alone.
    const std::pair<QRadioButton **, const char *> buttons[] = {
        {&CRB_BURMI, "부르미"}, {&CRB_CALLSTAR, "콜스타"}, {&CRB_SEEID, "SEE-ID"}, {&CRB_SEEID4, "SEE-ID4"},
        {&CRB_SUNPO, "선포전자"}};
    const char *names[] = {"CRB_BURMI", "CRB_CALLSTAR", "CRB_SEEID", "CRB_SEEID4", "CRB_SUNPO"};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QRadioButton(QString::fromUtf8(buttons[i].second), cxGroupBox3);
        b->setObjectName(QLatin1String(names[i]));
        b->setProperty("Tag", i);
        group->addButton(b, i);
        models->addWidget(b);
        *buttons[i].first = b;
        connect(b, &QRadioButton::clicked, this, [this, i] { CRB_BURMIClick(i); });
    }
    // Stays as the visible choice when proc_Load finds an iType outside 0 to 4.
    CRB_BURMI->setChecked(true);
    layout->addWidget(cxGroupBox3);

    auto *com = new QGroupBox(CGB_NAME);
    com->setObjectName(QStringLiteral("CGB_COM"));
    auto *comLayout = new QHBoxLayout(com);
    CCB_COM_PORT = new QComboBox(com);
    CCB_COM_PORT->setObjectName(QStringLiteral("CCB_COM_PORT"));
    CCB_COM_RATE = new QComboBox(com);
    CCB_COM_RATE->setObjectName(QStringLiteral("CCB_COM_RATE"));
    CCB_COM_RATE->addItems(kRates);
    auto *portLabel = new QLabel(QStringLiteral("PORT"), com);
    auto *rateLabel = new QLabel(QStringLiteral("속도"), com);
    proc_SetCaptionLabel(portLabel, CCB_COM_PORT);
    proc_SetCaptionLabel(rateLabel, CCB_COM_RATE);
    comLayout->addWidget(portLabel);
    comLayout->addWidget(CCB_COM_PORT, 1);
    comLayout->addWidget(rateLabel);
    comLayout->addWidget(CCB_COM_RATE, 1);
    layout->addWidget(com);

    auto *channels = new QGroupBox(QStringLiteral("채널설정"), CGB_NAME);
    channels->setObjectName(QStringLiteral("cxGroupBox1"));
    auto *channelLayout = new QVBoxLayout(channels);
    CTV_CID_SET = new GridView(channels);
    CTV_CID_SET->setObjectName(QStringLiteral("CTV_CID_SET"));
    CTV_CID_SET->addColumn(QStringLiteral("CTV_CID_SETColumn1"), QStringLiteral("채널번호"));
    CTV_CID_SET->addColumn(QStringLiteral("CTV_CID_SETColumn2"), QStringLiteral("가맹점명"));
    CTV_CID_SET->addColumn(QStringLiteral("CTV_CID_SETColumn3"), QStringLiteral("대표번호설명"));
    // The store and description columns are opened for editing; the channel number is only a label
    // and the save does not read it.
    CTV_CID_SET->gridModel()->setColumnEditable(kStoreColumn, true);
    CTV_CID_SET->gridModel()->setColumnEditable(kMsgColumn, true);
    CTV_CID_SET->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    CTV_CID_SET->setSelectionBehavior(QAbstractItemView::SelectItems);
    CTV_CID_SET->horizontalHeader()->setSectionsMovable(false);
    CTV_CID_SET->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    proc_SetAccessName(CTV_CID_SET, QStringLiteral("채널설정"));
    channelLayout->addWidget(CTV_CID_SET);
    layout->addWidget(channels, 1);

    // clicked and activated fire for the user's actions, not for setChecked or setCurrentIndex.
    // That lets proc_Load fill the widgets without writing everything back to the ini file.
    connect(CCB_USE, &QCheckBox::clicked, this, &TFRM_CID_SET::CCB_USEClick);
    connect(CCB_COM_PORT, &QComboBox::activated, this, &TFRM_CID_SET::CCB_COM_PORTClick);
    connect(CCB_COM_RATE, &QComboBox::activated, this, &TFRM_CID_SET::CCB_COM_RATEClick);
    connect(CBT_SAVE, &QPushButton::clicked, this, &TFRM_CID_SET::CBT_SAVEClick);
}

// Indexed by iType, 0 to 4.
std::array<QRadioButton *, 5> TFRM_CID_SET::modelButtons() const
{
    return {CRB_BURMI, CRB_CALLSTAR, CRB_SEEID, CRB_SEEID4, CRB_SUNPO};
}

// Sections count from 1 while Tag counts from 0: Tag 0 uses "COMCID1" and gComCidInfo[0].
QString TFRM_CID_SET::section() const
{
    return QStringLiteral("COMCID%1").arg(Tag + 1);
}

void TFRM_CID_SET::proc_Load(const QStringList &Ports)
{
    proc_Load(Ports, func_StoreItems());
}

// Shows the stored entry without changing it. Where a stored value has no match in the widgets,
// what is shown differs from what is stored until the user clicks or saves.
void TFRM_CID_SET::proc_Load(const QStringList &Ports, const QList<QPair<QString, QString>> &Stores)
{
    const TCOM_CID_INFO &dev = gComCidInfo[Tag];
    GridModel *m = CTV_CID_SET->gridModel();
    m->setColumnItems(kStoreColumn, Stores);

    m->beginUpdate();
    m->clearRecords();
    // Eight rows, one per channel, in index order after the clear. CBT_SAVEClick reads rows 0 to 7
    // by the same index, so row and channel must stay aligned.
    for (int i = 0; i < 8; ++i) {
        const int r = m->appendRecord();
        m->setValue(r, kChannelColumn, QStringLiteral("채널%1").arg(i + 1));
        m->setValue(r, kStoreColumn, dev.CH[i].str());
        m->setValue(r, kMsgColumn, dev.MSG[i].str());
    }
    m->endUpdate();

    CCB_USE->setChecked(dev.Use_yn == QLatin1String("1"));
    // The stored model shown; the file keeps what it holds (the speed comes next).
    if (dev.iType >= 0 && dev.iType < 5)
        modelButtons()[dev.iType]->setChecked(true);
    proc_SetPortCombo(CCB_COM_PORT, Ports, dev.COMNAME);
    // An unknown speed shows as the first one, "4800". Only the box changes here, but a later save
    // stores what the box shows.
    const int rate = CCB_COM_RATE->findText(dev.Rate);
    CCB_COM_RATE->setCurrentIndex(rate < 0 ? 0 : rate);
}

// Refills the list of ports while passing on the port now chosen in the box, which may not be
// stored yet.
void TFRM_CID_SET::proc_SetPorts(const QStringList &Ports)
{
    proc_SetPortCombo(CCB_COM_PORT, Ports, CCB_COM_PORT->currentText());
}

void TFRM_CID_SET::CCB_USEClick()
{
    // Stored as "1" or "0"; the tests in this class compare with "1", so any other text counts as
    // not in use.
    const QString use = CCB_USE->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    gComCidInfo[Tag].Use_yn = use;
    if (gIni)
        gIni->WriteString(section(), QStringLiteral("USE"), use);
}

// The model is stored at once, the speed is not. Choosing model 2 writes iType 2 and moves the box
// to "4800", yet Rate keeps its old value, since setCurrentIndex does not fire activated.
void TFRM_CID_SET::CRB_BURMIClick(int Model)
{
    gComCidInfo[Tag].iType = Model;
    if (gIni)
        gIni->WriteString(section(), QStringLiteral("iType"), QString::number(Model));
    // Only a preselection: the speed is stored by the speed box or the save.
    if (Model >= 0 && Model < 5)
        CCB_COM_RATE->setCurrentIndex(CCB_COM_RATE->findText(QLatin1String(kModelRates[Model])));
}

// Also called directly by the save, so it stores the text in the box whether or not the user
// touched it.
void TFRM_CID_SET::CCB_COM_PORTClick()
{
    gComCidInfo[Tag].COMNAME = CCB_COM_PORT->currentText();
    if (gIni)
        gIni->WriteString(section(), QStringLiteral("COMNAME"), gComCidInfo[Tag].COMNAME);
}

void TFRM_CID_SET::CCB_COM_RATEClick()
{
    gComCidInfo[Tag].Rate = CCB_COM_RATE->currentText();
    if (gIni)
        gIni->WriteString(section(), QStringLiteral("RATE"), gComCidInfo[Tag].Rate);
}

void TFRM_CID_SET::CBT_SAVEClick()
{
    TCOM_CID_INFO &dev = gComCidInfo[Tag];
    const GridModel *m = CTV_CID_SET->gridModel();
    for (int i = 0; i < 8; ++i) {
        // Cut to 10 characters for the store and 100 for the description. The ini lines below are
        // written from dev, not from the cell, so file and memory hold the same text.
        dev.CH[i] = m->value(i, kStoreColumn).toString().left(10);
        dev.MSG[i] = m->value(i, kMsgColumn).toString().left(100);
        if (gIni) {
            // Keys count from 0 and the labels from 1: the row "채널1" is stored as CH0 and MSG0,
            // the last row as CH7 and MSG7.
            gIni->WriteString(section(), QStringLiteral("CH%1").arg(i), dev.CH[i]);
            gIni->WriteString(section(), QStringLiteral("MSG%1").arg(i), dev.MSG[i]);
        }
    }
    // Makes a speed that was only preselected by a model click permanent. Both calls come before
    // the switch because they update the entry dev refers to, so the port is reopened, and named
    // in an error, with the new choice.
    CCB_COM_RATEClick();
    CCB_COM_PORTClick();

    // Models 0 and 1 are reopened through the main window, 2 and 3 through the SEE-ID library;
    // model 4 and unknown numbers are saved without opening anything.
    switch (dev.iType) {
    case 2:
    case 3:
        // Opened here only to prove the device; the running program binds
        // the library to the main window at its next start.
        func_OpenSeeIdDevice(Tag + 1, quintptr(winId()));
        break;
    case 0:
    case 1:
        // A device not in use is left alone, and so is one saved while there is no main window.
        if (dev.Use_yn == QLatin1String("1") && FRM_MAIN) {
            // Devices are numbered from 1 here, as in section(). An empty text means the port
            // opened; an error is logged and shown, but the settings are already stored, so the
            // saved message still follows.
            const QString error = FRM_MAIN->func_ReopenCidPort(Tag + 1);
            if (!error.isEmpty()) {
                const QString text = dev.COMNAME + QStringLiteral(" 연결오류 : ") + error;
                proc_WriteLog(text);
                func_ShowMsg(text, QStringLiteral("I"));
            }
        }
        break;
    default:
        break;
    }
    // Only a SEE-ID model in use needs the restart, so the other cases get the plain message.
    if (dev.Use_yn == QLatin1String("1") && (dev.iType == 2 || dev.iType == 3))
        func_ShowMsg(QStringLiteral("저장했습니다.\r\n프로그램을 재시작해야 CID연결이 됩니다"), QStringLiteral("I"));
    else
        func_ShowMsg(QStringLiteral("저장했습니다."), QStringLiteral("I"));
}
