#include "login/CONFIGU.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QSerialPortInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "login/CID_SETU.h"
#include "login/PRINT_SETU.h"
#include "print/ReceiptPages.h"

TFRM_CONFIG *FRM_CONFIG = nullptr;

namespace {

QWidget *addSheet(QTabWidget *tabs, QWidget *&sheet, const char *name, const QString &caption)
{
    sheet = new QWidget;
    sheet->setObjectName(QLatin1String(name));
    tabs->addTab(sheet, caption);
    return sheet;
}

// The serial ports of this PC, by the path a port is opened with.
QStringList serialPorts()
{
    QStringList ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports << info.systemLocation();
    return ports;
}

} // namespace

TFRM_CONFIG::TFRM_CONFIG(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_CONFIG"), QStringLiteral("설정하기"), parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: 150px; height: 30px; }"));
    layout->addWidget(cxPageControl1);
    addSheet(cxPageControl1, cxTabSheet6, "cxTabSheet6", QStringLiteral("기본설정"));
    addSheet(cxPageControl1, cxTabSheet7, "cxTabSheet7", QStringLiteral("기본설정2"));
    addSheet(cxPageControl1, cxTabSheet1, "cxTabSheet1", QStringLiteral("프린터기설정"));
    addSheet(cxPageControl1, cxTabSheet2, "cxTabSheet2", QStringLiteral("CID설정"));
    addSheet(cxPageControl1, cxTabSheet8, "cxTabSheet8", QStringLiteral("주문어플브랜드매칭"));
    addSheet(cxPageControl1, cxTabSheet3, "cxTabSheet3", QStringLiteral("지역"));

    auto *cidLayout = new QVBoxLayout(cxTabSheet2);
    cxPageControl2 = new QTabWidget(cxTabSheet2);
    cxPageControl2->setObjectName(QStringLiteral("cxPageControl2"));
    cidLayout->addWidget(cxPageControl2);
    addSheet(cxPageControl2, cxTabSheet4, "cxTabSheet4", QStringLiteral("키폰"));
    addSheet(cxPageControl2, cxTabSheet5, "cxTabSheet5", QStringLiteral("CID장비"));
    auto *devices = new QHBoxLayout(cxTabSheet5);
    FRM_CID_SET1 = new TFRM_CID_SET(cxTabSheet5);
    FRM_CID_SET1->setObjectName(QStringLiteral("FRM_CID_SET1"));
    FRM_CID_SET2 = new TFRM_CID_SET(cxTabSheet5);
    FRM_CID_SET2->setObjectName(QStringLiteral("FRM_CID_SET2"));
    devices->addWidget(FRM_CID_SET1);
    devices->addWidget(FRM_CID_SET2);

    auto *printerLayout = new QVBoxLayout(cxTabSheet1);
    printerLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(cxTabSheet1);
    scroll->setObjectName(QStringLiteral("cxScrollBox1"));
    scroll->setWidgetResizable(true);
    auto *printers = new QWidget;
    auto *printerRow = new QHBoxLayout(printers);
    for (int i = 0; i < 4; ++i) {
        FRM_PRINT_SET[i] = new TFRM_PRINT_SET(printers);
        FRM_PRINT_SET[i]->setObjectName(QStringLiteral("FRM_PRINT_SET%1").arg(i + 1));
        printerRow->addWidget(FRM_PRINT_SET[i]);
    }
    scroll->setWidget(printers);
    printerLayout->addWidget(scroll);
    FormCreate();
}

void TFRM_CONFIG::proc_init()
{
    proc_Cid_Init();
    proc_Print_Init();
    cxPageControl1->setCurrentIndex(0);
    cxPageControl2->setCurrentIndex(0);
}

void TFRM_CONFIG::proc_Cid_Init()
{
    FRM_CID_SET1->CGB_NAME->setTitle(QStringLiteral("CID장비1"));
    FRM_CID_SET1->Tag = 0;
    FRM_CID_SET2->CGB_NAME->setTitle(QStringLiteral("CID장비2"));
    FRM_CID_SET2->Tag = 1;
    FRM_CID_SET2->CRB_SUNPO->setVisible(false);
    const QStringList ports = serialPorts();
    FRM_CID_SET1->proc_Load(ports);
    FRM_CID_SET2->proc_Load(ports);
}

void TFRM_CONFIG::proc_Print_Init()
{
    const QStringList ports = serialPorts();
    const QStringList printers = receiptPages().installedPrinters();
    for (int i = 0; i < 4; ++i) {
        FRM_PRINT_SET[i]->CGB_NAME->setTitle(QStringLiteral("프린터기%1").arg(i + 1));
        FRM_PRINT_SET[i]->Tag = i;
        FRM_PRINT_SET[i]->proc_Load(ports, printers);
    }
}
