#pragma once
// One caller-ID device's settings (the settings screen holds two, Tag 0 and
// 1 for devices 1 and 2): model, port, speed, the store and description of
// each of its eight channels, and on saving the device is opened.
#include <QList>
#include <QPair>
#include <QWidget>
#include <array>

class GridView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TFRM_CID_SET : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_CID_SET(QWidget *parent = nullptr);

    // 0 or 1: entry of gComCidInfo and section "COMCID" + (Tag + 1).
    int Tag = 0;

    QGroupBox *CGB_NAME = nullptr; // title "CID장비1" / "CID장비2"
    QCheckBox *CCB_USE = nullptr;
    QPushButton *CBT_SAVE = nullptr;
    QGroupBox *cxGroupBox3 = nullptr; // 모델명
    QRadioButton *CRB_BURMI = nullptr;
    QRadioButton *CRB_CALLSTAR = nullptr;
    QRadioButton *CRB_SEEID = nullptr;
    QRadioButton *CRB_SEEID4 = nullptr;
    QRadioButton *CRB_SUNPO = nullptr;
    QComboBox *CCB_COM_PORT = nullptr;
    QComboBox *CCB_COM_RATE = nullptr;
    GridView *CTV_CID_SET = nullptr; // 채널번호, 가맹점명 (store code), 대표번호설명
    // Grid columns.
    static constexpr int kChannelColumn = 0;
    static constexpr int kStoreColumn = 1;
    static constexpr int kMsgColumn = 2;

    // The model buttons by model number (iType 0 to 4).
    std::array<QRadioButton *, 5> modelButtons() const;

    // Fills the controls from the device's record: the ports and stores to
    // choose from, the eight channel rows, use, model, port and speed.
    void proc_Load(const QStringList &Ports);
    // The same with the store list (func_StoreItems) made once for several frames.
    void proc_Load(const QStringList &Ports, const QList<QPair<QString, QString>> &Stores);
    // The serial ports to choose from once they are listed, the shown port
    // kept chosen.
    void proc_SetPorts(const QStringList &Ports);

    void CCB_USEClick();
    // The model of the button whose Tag is Model: stored, and its usual speed preselected.
    void CRB_BURMIClick(int Model);
    void CCB_COM_PORTClick();
    void CCB_COM_RATEClick();
    void CBT_SAVEClick();

private:
    QString section() const;
};
