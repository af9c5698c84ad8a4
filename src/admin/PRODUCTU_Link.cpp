// The product screen's delivery-app matching tab: the names under which each
// goods item of a store is listed in three delivery apps, five per app, kept
// on the server one slot at a time.
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "admin/PRODUCTU.h"
#include "admin/GoodsSave.h"
#include "admin/GoodsSheet.h"
#include "admin/ProductParts.h"
#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/XlsxReader.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"
#include "main/MainGoods.h"
#include "main/MainU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/FileDialogs.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/ProgressWindow.h"
#include "widgets/WidgetFillers.h"

using namespace product_parts;

namespace {

// This notice code is passed to func_ShowMsg by the tab's checks and by the save's result
// messages.
const QString kI = QStringLiteral("I");
const QString kLinkListReq = QStringLiteral("CS05_09_V01");
const QString kLinkSaveReq = QStringLiteral("CS05_10_V01");
const QString kBand0Caption = QStringLiteral("NEP");
const QString kBand0ExportCaption = QStringLiteral("NEP( *업로드시 상품명과 가격 상태는 변경되지 않습니다. )");
// Increment of the progress window over the matching tab's actions.
constexpr int kLinkProgressIncrement = 20;

constexpr GridColumnDef kLinkBaseColumns[] = {
    {"AMG_GOODS_NO", "상품코드", true},
    {"AMG_GOODS_NM", "상품명", true},
    {"AMG_GOODS_PRICE", "가격", true},
    {"AMG_GOODS_STATUS", "상태", true},
};
// Both tables are indexed by app number minus one and must keep the same order. The same number
// also selects the band and goes to the server, so reordering one table alone would put names
// under the wrong app.
const char *const kAppPrefix[kLinkApps] = {"AMG_GOODS_BM_", "AMG_GOODS_YG_", "AMG_GOODS_BT_"};
const char *const kAppName[kLinkApps] = {"배달의 민족", "요기요", "배달통"};

// Apps and slots count from 1: app 2, slot 3 gives "AMG_GOODS_YG_SEQ3". App must lie between 1 and
// kLinkApps, because it indexes the prefix table unchecked.
QString seqColumn(int App, int Slot)
{
    return QString::fromLatin1(kAppPrefix[App - 1]) + QStringLiteral("SEQ") + QString::number(Slot);
}

// Gives the name column that pairs with seqColumn for the same app and slot, such as
// "AMG_GOODS_BT_NM1" for app 3, slot 1. A save reads both cells of the pair to decide what to
// send.
QString nameColumn(int App, int Slot)
{
    return QString::fromLatin1(kAppPrefix[App - 1]) + QStringLiteral("NM") + QString::number(Slot);
}

// First record of each goods number in the grid.
QHash<QString, int> recordsByGoodsNo(const GridModel *Model)
{
    QHash<QString, int> index;
    const int column = Model->columnIndex(QStringLiteral("AMG_GOODS_NO"));
    // Walking from the last record to the first lets a later insert overwrite an earlier one, so
    // the lowest record wins. A number found in records 2 and 5 maps to 2.
    for (int r = Model->recordCount() - 1; r >= 0; --r)
        index.insert(Model->value(r, column).toString(), r);
    return index;
}

} // namespace

// Derives the save action from the slot alone: a name without an id is new and gives "1", both
// give "2", and an id whose name was emptied gives "0". With neither, the empty result tells the
// caller to send nothing. Blanks count as empty, so id "17" with a name of spaces gives "0".
QString func_LinkAction(const QString &Seq, const QString &Name)
{
    const bool seq = !Seq.trimmed().isEmpty();
    const bool name = !Name.trimmed().isEmpty();
    if (!seq && !name)
        return QString();
    if (!seq)
        return QStringLiteral("1");
    return name ? QStringLiteral("2") : QStringLiteral("0");
}

// Each line carries its own line break, so the caller can append failures to one text without a
// separator.
QString func_LinkErrorLine(const QString &GoodsName, const QString &GoodsNo, const QString &Error)
{
    return GoodsName + QLatin1Char('(') + GoodsNo + QStringLiteral("):") + Error + QStringLiteral("\r\n");
}

// Builds the widgets first and connects the combos and buttons last. Within the grid, a column has
// to be added before its band, format or visibility can be set, since those calls look it up by
// name or index.
void TFRM_PRODUCT::buildLinkTab()
{
    auto *tabLayout = new QVBoxLayout(cxTabSheet3);
    cxGroupBox7 = new QWidget(cxTabSheet3);
    cxGroupBox7->setObjectName(QStringLiteral("cxGroupBox7"));
    auto *row = new QHBoxLayout(cxGroupBox7);
    // The chooser creates its widgets inside the given row. Its pointers are copied to members
    // because the handlers below reach the combos, the search box and the reload button through
    // them.
    const TStoreChooser chooser = proc_NewStoreChooser(cxGroupBox7, row);
    cxLabel1 = chooser.brLabel;
    cbGoodsLinkBR = chooser.br;
    cxLabel2 = chooser.stLabel;
    cbGoodsLinkST = chooser.st;
    cxLabel7 = chooser.searchLabel;
    edtGoodsLinkSTSearch = chooser.search;
    btnGoodsLinkSTSearch = chooser.searchButton;
    cxButton3 = chooser.reload;
    cbGoodsLinkBR->setObjectName(QStringLiteral("cbGoodsLinkBR"));
    cbGoodsLinkST->setObjectName(QStringLiteral("cbGoodsLinkST"));
    edtGoodsLinkSTSearch->setObjectName(QStringLiteral("edtGoodsLinkSTSearch"));

    cxLabel3 = newLabel(QStringLiteral("어플구분"), "cxLabel3", cxGroupBox7);
    cxGroupBox10 = new QWidget(cxGroupBox7);
    cxGroupBox10->setObjectName(QStringLiteral("cxGroupBox10"));
    auto *apps = new QHBoxLayout(cxGroupBox10);
    apps->setContentsMargins(0, 0, 0, 0);
    auto *appGroup = new QButtonGroup(cxGroupBox10);
    // These are the addresses of the member pointers, so one loop can create each radio and store
    // it in its member. The order must match kAppName.
    QRadioButton **radios[kLinkApps] = {&radGoodsLinkBM, &radGoodsLinkYGY, &radGoodsLinkBT};
    const char *radioNames[kLinkApps] = {"radGoodsLinkBM", "radGoodsLinkYGY", "radGoodsLinkBT"};
    for (int app = 1; app <= kLinkApps; ++app) {
        auto *radio = new QRadioButton(QString::fromUtf8(kAppName[app - 1]), cxGroupBox10);
        radio->setObjectName(QString::fromLatin1(radioNames[app - 1]));
        appGroup->addButton(radio, app);
        apps->addWidget(radio);
        *radios[app - 1] = radio;
        // The radio's tag is its app.
        connect(radio, &QRadioButton::toggled, this, [this, app](bool on) {
            // The signal also fires for the radio that loses its mark, and without this test that
            // one would show its own band again. The field is assigned after the call because
            // func_ShowLinkBand compares the new type with the old one.
            if (on)
                FIGMP_SELECT_LINK_TYPE = func_ShowLinkBand(app);
        });
    }
    proc_SetAccessName(cxGroupBox10, QStringLiteral("어플구분"));
    CBT_LINK_GOODS_SAVE = newButton(QStringLiteral("저장"), "CBT_LINK_GOODS_SAVE", cxGroupBox7);
    btnGoodsLinkExcelSave = newButton(QStringLiteral("엑셀다운"), "btnGoodsLinkExcelSave", cxGroupBox7);
    cxButton2 = newButton(QStringLiteral("엑셀업로드"), "cxButton2", cxGroupBox7);
    for (QWidget *w : std::initializer_list<QWidget *>{cxLabel3, cxGroupBox10, CBT_LINK_GOODS_SAVE,
                                                       btnGoodsLinkExcelSave, cxButton2})
        row->addWidget(w);
    row->addStretch(1);

    cxGridGoodsLink = new GridView(cxTabSheet3);
    cxGridGoodsLink->setObjectName(QStringLiteral("cxGridGoodsLink"));
    cxGridGoodsLink->addColumns(kLinkBaseColumns);
    GridModel *m = cxGridGoodsLink->gridModel();
    m->setColumnFormat(m->columnIndex(QStringLiteral("AMG_GOODS_PRICE")), QStringLiteral(",0;-,0"));
    m->setColumnItems(m->columnIndex(QStringLiteral("AMG_GOODS_STATUS")),
                      {{QStringLiteral("1"), QStringLiteral("정상")}, {QStringLiteral("2"), QStringLiteral("정지")}});
    // This band must be added first. It takes index 0, so the app bands that follow get indexes 1
    // to kLinkApps, equal to their app numbers. Both func_ShowLinkBand and the caption change
    // during export depend on that.
    const int base = cxGridGoodsLink->addBand(kBand0Caption);
    for (const GridColumnDef &c : kLinkBaseColumns)
        cxGridGoodsLink->setColumnBand(QString::fromLatin1(c.name), base);
    for (int app = 1; app <= kLinkApps; ++app) {
        const int band = cxGridGoodsLink->addBand(QString::fromUtf8(kAppName[app - 1]));
        // The hidden id columns keep the server's id beside each name, which is how a save tells a
        // stored name from a new one. Adding them ahead of the names leaves the name columns next
        // to each other.
        for (int slot = 1; slot <= kLinkSlots; ++slot) {
            cxGridGoodsLink->addColumn(seqColumn(app, slot), QStringLiteral("상품SEQ") + QString::number(slot));
            cxGridGoodsLink->setColumnVisible(seqColumn(app, slot), false);
            cxGridGoodsLink->setColumnBand(seqColumn(app, slot), band);
        }
        for (int slot = 1; slot <= kLinkSlots; ++slot) {
            cxGridGoodsLink->addColumn(nameColumn(app, slot), QStringLiteral("상품명") + QString::number(slot));
            cxGridGoodsLink->setColumnBand(nameColumn(app, slot), band);
            m->setColumnEditable(m->columnIndex(nameColumn(app, slot)), true);
        }
        // Starts with the first app's band shown; later changes go through func_ShowLinkBand.
        cxGridGoodsLink->setBandVisible(band, app == 1);
    }
    proc_SetAccessName(cxGridGoodsLink, QStringLiteral("주문어플상품매칭"));
    tabLayout->addWidget(cxGroupBox7);
    tabLayout->addWidget(cxGridGoodsLink, 1);

    connect(cbGoodsLinkBR, &ImageCombo::valueChanged, this, [this] { cbGoodsLinkBRPropertiesChange(); });
    connect(cbGoodsLinkST, &ImageCombo::valueChanged, this, [this] { cbGoodsLinkSTPropertiesChange(); });
    connect(btnGoodsLinkSTSearch, &QPushButton::clicked, this, [this] { btnGoodsLinkSTSearchClick(); });
    connect(edtGoodsLinkSTSearch, &QLineEdit::returnPressed, this, [this] { btnGoodsLinkSTSearchClick(); });
    // The reload button runs the same handler as a store change, so it fetches the goods again and
    // drops names typed but not saved.
    connect(cxButton3, &QPushButton::clicked, this, [this] { cbGoodsLinkSTPropertiesChange(); });
    connect(CBT_LINK_GOODS_SAVE, &QPushButton::clicked, this, [this] { CBT_LINK_GOODS_SAVEClick(); });
    connect(btnGoodsLinkExcelSave, &QPushButton::clicked, this, [this] { btnGoodsLinkExcelSaveClick(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
}

// Refills the store combo without a search text. The selected store code is not touched here; the
// store combo's own handler takes it.
void TFRM_PRODUCT::cbGoodsLinkBRPropertiesChange()
{
    FSGMP_SELECT_BR_CODE = cbGoodsLinkBR->value();
    proc_SetStoreCombo(cbGoodsLinkST, FSGMP_SELECT_BR_CODE, QString());
}

// Narrows the stores of the branch already chosen. With an empty search box it passes the same
// arguments as a branch change, which brings back the unfiltered list.
void TFRM_PRODUCT::btnGoodsLinkSTSearchClick()
{
    proc_SetStoreCombo(cbGoodsLinkST, FSGMP_SELECT_BR_CODE, edtGoodsLinkSTSearch->text().trimmed());
}

void TFRM_PRODUCT::cbGoodsLinkSTPropertiesChange()
{
    // A tag of 1 marks a change made while the combo is being filled. Returning here keeps such a
    // change from fetching goods or showing the message below.
    if (cbGoodsLinkST->Tag == 1) {
        // Taken while the combo is filled too, as on the goods tab: the store
        // shown is the store the download and upload act on before any "조회".
        if (cbGoodsLinkST->currentIndex() >= 0)
            FSGMP_SELECT_ST_CODE = cbGoodsLinkST->value();
        return;
    }
    if (cbGoodsLinkST->currentIndex() < 0) {
        func_ShowMsg(QStringLiteral("선택된 가맹점이 없습니다."), kI);
        return;
    }
    // The order matters: the loaders read the store code from this field, and proc_LoadLinkGoods
    // appends records, so the old ones have to be cleared before it. If the store is then not
    // found, the grid stays empty instead of showing the previous store's goods.
    FSGMP_SELECT_ST_CODE = cbGoodsLinkST->value();
    proc_Goods2(FSGMP_SELECT_ST_CODE, false);
    cxGridGoodsLink->gridModel()->clearRecords();
    proc_LoadLinkGoods();
}

// Type 0 shows the bands of all apps, and any other type only the band with that number: type 2
// hides bands 1 and 3. The field is only compared here, so the caller must store the returned type
// or the next call compares with a stale one.
int TFRM_PRODUCT::func_ShowLinkBand(int Type)
{
    if (Type == FIGMP_SELECT_LINK_TYPE)
        return Type;
    // Starting at 1 leaves the goods columns in band 0 visible for each type.
    for (int band = 1; band < cxGridGoodsLink->bandCount(); ++band)
        cxGridGoodsLink->setBandVisible(band, Type == 0 || Type == band);
    return Type;
}

// Appends one record per goods item from the store list in memory, then has proc_LoadGoodsLink
// fill in the names from the server. It does not clear the grid, which is the caller's task.
void TFRM_PRODUCT::proc_LoadLinkGoods()
{
    const qsizetype si = gslStCode.indexOf(FSGMP_SELECT_ST_CODE);
    // An unknown store, an index beyond the store list or a store without goods ends the load
    // before any record is added or any request is sent.
    if (si < 0 || si >= gStList.size() || gStList.at(si).SL_GOODS_NO.isEmpty())
        return;
    GridModel *m = cxGridGoodsLink->gridModel();
    const TST_LIST &st = gStList.at(si);
    // The keys and the goods are parallel lists; the shorter one sets the bound, so 5 keys with 4
    // goods load 4 records.
    const qsizetype n = qMin<qsizetype>(st.SL_GOODS_NO.size(), st.GOODS_LIST.size());
    m->beginUpdate();
    for (qsizetype g = 0; g < n; ++g) {
        const TGOODS_LIST &goods = st.GOODS_LIST.at(g);
        const int r = m->appendRecord();
        for (int app = 1; app <= kLinkApps; ++app)
            for (int slot = 1; slot <= kLinkSlots; ++slot) {
                // Each slot starts with an empty id, which is what proc_LoadGoodsLink takes as a
                // free slot.
                m->setValue(r, seqColumn(app, slot), QString());
                m->setValue(r, nameColumn(app, slot), QString());
            }
        m->setValue(r, QStringLiteral("AMG_GOODS_NO"), goods.ST_GOODS_NO.str());
        m->setValue(r, QStringLiteral("AMG_GOODS_NM"), goods.GOODS_NAME);
        m->setValue(r, QStringLiteral("AMG_GOODS_PRICE"), QVariant::fromValue<qint64>(func_MoneyOr0(goods.ORD_PRICE)));
        m->setValue(r, QStringLiteral("AMG_GOODS_STATUS"), goods.DATA_STATUS.str());
    }
    m->endUpdate();
    // The names come last because they are matched to the records just added by goods number.
    proc_LoadGoodsLink();
}

// Expects empty id cells. Run on a filled grid, it would put the same names into the next free
// slots, which is why the save and the upload call proc_ClearLinkGrid(1) first.
void TFRM_PRODUCT::proc_LoadGoodsLink()
{
    GridModel *m = cxGridGoodsLink->gridModel();
    if (m->recordCount() == 0)
        return;
    const TReplyPages pages = func_SendRecvReplies(
        gTcpClient, kLinkListReq, QStringLiteral("ADM1"),
        func_JoinVal({QStringLiteral("3"), FSGMP_SELECT_BR_CODE, FSGMP_SELECT_ST_CODE, QStringLiteral("N")}),
        QStringLiteral("3000"), 30000);
    // The index is built once for all pages. It stays valid because the loop below only sets
    // values and neither adds nor removes records.
    const QHash<QString, int> records = recordsByGoodsNo(m);
    m->beginUpdate();
    func_ReadListPages(kLinkListReq, pages, [] {}, [&](const TServerReply &page) {
        for (const QJsonValue &row : page.rows()) {
            const int r = records.value(func_RowCol(row, 2), -1);
            const int app = func_RowCol(row, 3).toInt();
            // Skips names of goods that are not in the grid and app numbers out of range. The
            // length test also refuses a form such as "01", which toInt would read as 1.
            if (r < 0 || app < 1 || app > kLinkApps || func_RowCol(row, 3).size() != 1)
                continue;
            // The first free slot of the app; a sixth name has none.
            for (int slot = 1; slot <= kLinkSlots; ++slot) {
                // The id, not the name, decides whether a slot is taken. With ids in slots 1 and
                // 2, the next name of that app goes to slot 3.
                if (!m->value(r, seqColumn(app, slot)).toString().isEmpty())
                    continue;
                m->setValue(r, seqColumn(app, slot), func_RowCol(row, 0));
                m->setValue(r, nameColumn(app, slot), func_RowCol(row, 4));
                break;
            }
        }
    });
    m->endUpdate();
}

// Mode 1 empties names and ids, as needed before reading back from the server. Mode 0 keeps the
// ids, so names from a file replace stored ones, and an id left without a name is sent as "0".
void TFRM_PRODUCT::proc_ClearLinkGrid(int Mode)
{
    GridModel *m = cxGridGoodsLink->gridModel();
    m->beginUpdate();
    for (int r = 0; r < m->recordCount(); ++r)
        for (int app = 1; app <= kLinkApps; ++app)
            for (int slot = 1; slot <= kLinkSlots; ++slot) {
                m->setValue(r, nameColumn(app, slot), QString());
                if (Mode == 1)
                    m->setValue(r, seqColumn(app, slot), QString());
            }
    m->endUpdate();
}

// Sends one slot and reports through its references: Saved is added to, Lost is reset first, and
// Error is written only on a failure. The caller therefore passes a fresh Error for each cell.
void TFRM_PRODUCT::proc_SaveGoodsLinkCell(int Record, const QString &App, int Slot, int &Saved, QString &Error,
                                          bool &Lost)
{
    Lost = false;
    const GridModel *m = cxGridGoodsLink->gridModel();
    const int app = App.toInt();
    const QString seq = m->value(Record, seqColumn(app, Slot)).toString();
    const QString name = m->value(Record, nameColumn(app, Slot)).toString();
    const QString action = func_LinkAction(seq, name);
    if (action.isEmpty())
        return;
    // Id and name are sent as they stand in the grid; trimming affects only the choice of action.
    const QString val = func_JoinVal({gUserInfo.ID, action, seq, FSGMP_SELECT_ST_CODE,
                                      m->value(Record, QStringLiteral("AMG_GOODS_NO")).toString(), App, name});
    QString result;
    TSendOutcome outcome = TSendOutcome::NotSent;
    func_CallProc(gTcpClient, kLinkSaveReq, QStringLiteral("ADM1"), QString(), QString(), val, 1, result, &outcome);
    // Only "1" followed by the separator counts as saved. Lost is tested before the general
    // failure because the outcome is then unknown, not refused.
    if (result == QStringLiteral("1") + gsSep)
        ++Saved;
    else if (outcome == TSendOutcome::Lost)
        Lost = true; // the server may have taken it: never listed as a failure
    else
        Error = func_CallProcMessage(result);
}

// Sends one request for each slot that has an id or a name, changed or not, since no earlier value
// is kept to compare. The result counts saved and unknown slots together: 3 saved and 2 unknown
// give 5, and 0 tells the caller that no reload is needed. Flag 0 adds a message on success.
int TFRM_PRODUCT::func_SaveGoodsLink(int Flag)
{
    // Both objects live until the function returns, so the save and upload buttons are covered
    // through all requests and messages.
    const ButtonBusy saving(CBT_LINK_GOODS_SAVE);
    const ButtonBusy uploading(cxButton2);
    const GridModel *m = cxGridGoodsLink->gridModel();
    QString errors;
    QStringList unknown;
    int saved = 0;
    for (int r = 0; r < m->recordCount(); ++r)
        for (int app = 1; app <= kLinkApps; ++app)
            for (int slot = 1; slot <= kLinkSlots; ++slot) {
                QString error;
                bool lost = false;
                proc_SaveGoodsLinkCell(r, QString::number(app), slot, saved, error, lost);
                const QString goods = m->value(r, QStringLiteral("AMG_GOODS_NM")).toString();
                const QString number = m->value(r, QStringLiteral("AMG_GOODS_NO")).toString();
                if (!error.isEmpty())
                    errors += func_LinkErrorLine(goods, number, error);
                if (lost)
                    unknown << goods + QLatin1Char('(') + number + QStringLiteral("): ")
                                   + m->value(r, nameColumn(app, slot)).toString();
            }
    // Failures take the place of the success message. Unknown outcomes are told separately below,
    // so one run can show both.
    if (!errors.isEmpty())
        func_ShowMsg(errors, kI);
    else if (Flag == 0 && unknown.isEmpty())
        func_ShowMsg(QStringLiteral("저장했습니다."), kI);
    if (!unknown.isEmpty()) {
        proc_TellSaveUnknown(QStringLiteral("주문어플 상품매칭 저장"), unknown.join(QStringLiteral("\r\n")));
        // Read back whatever else was saved: a new matching sent blind again
        // would be a second one.
        return saved + int(unknown.size());
    }
    return saved;
}

void TFRM_PRODUCT::CBT_LINK_GOODS_SAVEClick()
{
    if (FSGMP_SELECT_ST_CODE.isEmpty()) {
        func_ShowMsg(QStringLiteral("선택된 가맹점이 없습니다."), kI);
        return;
    }
    ProgressShown progress(kLinkProgressIncrement);
    progress.step();
    const int saved = func_SaveGoodsLink(1);
    progress.step();
    // With nothing saved, the typed names stay for correction. Otherwise ids and names are cleared
    // and read back, which gives new names their ids; without an id, the next save would send them
    // as new again.
    if (saved > 0) {
        proc_ClearLinkGrid(1);
        progress.step();
        proc_LoadGoodsLink();
        progress.step();
    }
}

void TFRM_PRODUCT::btnGoodsLinkExcelSaveClick()
{
    const QString stamp = Clock::today().toString(QStringLiteral("yyyyMMdd"));
    // Copied before the export's first step sets the field to 0, so that the last step can return
    // to the app chosen by the user.
    const int kept = FIGMP_SELECT_LINK_TYPE;
    // The first callback shows all app bands and the longer caption, and the second puts both
    // back. The caption goes by band index 0, the goods band.
    func_ExcelExport(
        FSGMP_SELECT_ST_CODE, cbGoodsLinkST, QStringLiteral("%1_주문어플상품매칭_") + stamp + QStringLiteral(".xlsx"),
        cxGridGoodsLink,
        [this] {
            FIGMP_SELECT_LINK_TYPE = func_ShowLinkBand(0);
            cxGridGoodsLink->setBandCaption(0, kBand0ExportCaption);
        },
        [this, kept] {
            cxGridGoodsLink->setBandCaption(0, kBand0Caption);
            FIGMP_SELECT_LINK_TYPE = func_ShowLinkBand(kept);
        });
}

// Replaces the names in the grid with those of the file and sends nothing itself. On false the
// grid is unchanged.
bool TFRM_PRODUCT::func_ReadLinkExcel(const QString &File)
{
    const XlsxSheet sheet = func_ReadXlsx(File);
    if (!func_UploadSheetReady(sheet, File, kLinkSheetColumns, kLinkSheetFirstRow, QStringLiteral("matching upload")))
        return false;
    // The grid's names give way to the file's only once the file has been read.
    proc_ClearLinkGrid(0);
    GridModel *m = cxGridGoodsLink->gridModel();
    const QHash<QString, int> records = recordsByGoodsNo(m);
    m->beginUpdate();
    for (int row = kLinkSheetFirstRow; row <= sheet.rowCount; ++row) {
        // Rows are matched by the goods number in column 1, and numbers not in the grid are
        // skipped. Goods that the file leaves out keep the empty names set above, so the following
        // save sends "0" for their stored ids.
        const int r = records.value(sheet.text(row, 1), -1);
        if (r < 0)
            continue;
        // Names start in column 5, five per app: app 2, slot 3 is read from 4 + 5 + 3 = 12, and
        // the last one from column 19. Columns 2 to 4 are not read.
        for (int app = 1; app <= kLinkApps; ++app)
            for (int slot = 1; slot <= kLinkSlots; ++slot)
                m->setValue(r, nameColumn(app, slot), sheet.text(row, 4 + (app - 1) * kLinkSlots + slot));
    }
    m->endUpdate();
    return true;
}

// Reads the file into the grid and saves at once, without waiting for the save button. A cancelled
// file choice or an unusable sheet ends it before anything is sent.
void TFRM_PRODUCT::cxButton2Click()
{
    if (FRM_MAIN && !FRM_MAIN->func_CheckAccepWindow())
        return;
    const QString file = func_OD_FILE();
    if (file.isEmpty())
        return;
    ProgressShown progress(kLinkProgressIncrement);
    progress.step();
    if (!func_ReadLinkExcel(file))
        return;
    progress.step();
    const int saved = func_SaveGoodsLink(0);
    // As after a manual save, the ids must be emptied before the reload, which looks for free
    // slots.
    if (saved > 0) {
        proc_ClearLinkGrid(1);
        progress.step();
        proc_LoadGoodsLink();
        progress.step();
    }
}
