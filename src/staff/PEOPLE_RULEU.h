#pragma once
// The staff screen's deduction groups sheet: the groups of a branch's master
// store above, the fee rules of the chosen group below, and the openers of
// the group and rule editors. The reading of one rule row lives here too and
// serves every list of rules (this sheet, the rider assignment popup).
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

#include "foundation/ugnl2.h"

class GridView;
class ImageCombo;
class QPushButton;

using TCodeItems = QList<QPair<QString, QString>>;

// Delivery kinds of a rule: "1" 내가게, "2" 타가게, "3" 세무처리.
TCodeItems func_WkGrpDvryTypeItems();
// Charge kinds of a rule: "1" 정액 (fixed amount), "2" 정률 (rate in percent).
TCodeItems func_WkGrpChargeTypeItems();
// Group kinds that are offered: those of gWkGrpType with a name ("1", "3").
TCodeItems func_WkGrpTypeItems();
// Fills a combo with the offered group kinds and selects the first.
void proc_GetComboWkGrpType(ImageCombo *Combo);

// One rule as the lists show it. The range is the count range (C_2, C_3),
// or the fee range (C_4, C_5) for a group of kind "3".
struct TWkGrpRule
{
    QString No;         // C_0
    QString DvryType;   // C_1
    QString RangeS;
    QString RangeE;
    QString Charge;     // C_7 with "원" (fixed) or "%" (rate); empty for another kind
    QString ChargeType; // C_6
    QString ModDate;    // C_8
    QString ModUser;    // C_9
    QString Extra;      // C_10
};
TWkGrpRule func_WkGrpRule(const QJsonValue &Row, const QString &GrpKind);
// The caption of the range band: "배달대행료" for kind "3", else "완료건수".
QString func_WkGrpRangeCaption(const QString &GrpKind);

// The requests of groups ("CS07_28_V01") and rules ("CS07_30_V01"): their
// pages, or none (logged and told with the network text).
TReplyPages func_WkGrpPages(const QString &StCode, const QString &Mode);
TReplyPages func_WkGrpRulePages(const QString &GrpNo, const QString &Mode);

// Which screen shows the rule grid: the deduction tab or the rider-assignment popup.
enum class TWkGrpRuleGridKind { Tab, AssignPopup };
// The banded rule grid: columns and bands; gives the range band.
int proc_BuildWkGrpRuleGrid(GridView *Grid, TWkGrpRuleGridKind Kind = TWkGrpRuleGridKind::Tab);
// Refills a rule grid from the pages of a rule list (reading stops at a
// failed page, the rows before it stay) and captions its range band.
void proc_FillWkGrpRules(GridView *Grid, int RangeBand, const TReplyPages &Pages, const QString &GrpKind);

class TPeopleWkGrpSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TPeopleWkGrpSheet(QWidget *parent);
    ~TPeopleWkGrpSheet() override;

    // Upper panel: groups.
    ImageCombo *cbPeopleWkGrpBR;
    QPushButton *btnPeopleWkGrpSearch;
    QPushButton *btnPeopleWkGrpAdd;
    QPushButton *btnPeopleWkGrpMod;
    GridView *cxGridPeopleWkGrp;
    // Lower panel: rules of the chosen group.
    ImageCombo *cbPeopleWkGrpDvryType;
    QPushButton *btnPeopleWkGrpRuleSearch;
    QPushButton *btnPeopleWkGrpRuleAdd;
    QPushButton *btnPeopleWkGrpRuleMod;
    GridView *cxGridPeopleWkGrpRule;
    int RangeBand = -1;

    QString FPPL_WKGRP_SELECT_BR_CODE;
    QString FPPL_WKGRP_SELECT_ST_CODE;
    QString FPPL_WKGRP_SELECT_WK_GRP_NO;
    QString FPPL_WKGRP_SELECT_WK_GRP_TYPE;
    std::array<QString, 7> FPPL_WKGRP_INFO;
    std::array<QString, 11> FPPL_WKGRP_RULE_INFO;

    // The screen's start: code columns, filters and the branch (nothing loaded).
    void proc_Init();
    void cbPeopleWkGrpBRPropertiesChange();
    void proc_Load_WkGrpList(const QString &Mode);
    void btnPeopleWkGrpSearchClick() { proc_Load_WkGrpList(QStringLiteral("0")); }
    void proc_WkGrpSelect();
    void btnPeopleWkGrpRuleSearchClick() { proc_WkGrpSelect(); }
    void proc_Load_WkGrpRule(const QString &Mode, const QString &Kind);
    void proc_WkGrpRule_Filter();
    void btnPeopleWkGrpAddClick();
    void btnPeopleWkGrpModClick();
    void btnPeopleWkGrpRuleAddClick();
    void btnPeopleWkGrpRuleModClick();
};
