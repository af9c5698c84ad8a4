#pragma once
// The additional goods picker (FRM_PROD_ADMIN_ADDGOODS): which other goods
// items of the same store are offered with one goods item.
#include "widgets/PopupForm.h"

class GridView;
class QCheckBox;
class QLineEdit;
class QPushButton;

class TFRM_PROD_ADMIN_ADDGOODS : public PopupForm
{
    Q_OBJECT
public:
    TFRM_PROD_ADMIN_ADDGOODS();

    void proc_AddGoodsList(const QString &sStCode, const QString &sStGoodsNo);

    void btnAddGoodsWordSearchClick();
    void btnAddGoodsSaveClick();
    void btnAddGoodsCloseClick();
    void chkAddGoodsAllClick();
    // A tick of one row changed (by the user or a key).
    void proc_TickChanged(int Record);

    QLineEdit *edtAddGoodsSearchText = nullptr;
    QPushButton *btnAddGoodsWordSearch = nullptr;
    QPushButton *btnAddGoodsSave = nullptr;
    QPushButton *btnAddGoodsClose = nullptr;
    QCheckBox *chkAddGoodsAll = nullptr;
    GridView *cxGridProductAddGoods = nullptr;

    QString FSGOODS_ADD_ST_CODE;
    QString FSGOODS_ADD_ST_GOODS_NO;
    int FIGOODS_SEARCH_ADD_GOODS = 0;

protected:
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The all box set by the program, without its click action.
    void proc_SetAllBox(bool Checked);
    void proc_MarkChanged(int Record);
};

extern TFRM_PROD_ADMIN_ADDGOODS *FRM_PROD_ADMIN_ADDGOODS;
