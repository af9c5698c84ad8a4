// The configuration codes: the caller-ID servers and the page addresses.
#include "main/MainLoads.h"
#include "main/MainLoads_Parts.h"

#include "foundation/ugnl.h"
#include "main/MainLogin.h"
#include "widgets/ImageCombo.h"

using namespace mainloads_parts;

namespace {

// Finds the global that holds the page address of the given name, so the caller can write to it.
// Names that are not known give nullptr.
QString *pageAddressFor(const QString &name)
{
    // The program code decides which spelling of two names counts. With the kuv program
    // "ADMIN_PAGE_KUV" sets the admin page and a plain "ADMIN_PAGE" row falls through to nullptr;
    // otherwise it is the reverse.
    const bool kuv = gsProgramCode == QLatin1String(kKuvProgramCode);
    if (name == QLatin1String(kuv ? "ADMIN_PAGE_KUV" : "ADMIN_PAGE"))
        return &gsUrlAdminPage;
    if (name == QLatin1String(kuv ? "WORK_ATTEND_KUV" : "WORK_ATTEND"))
        return &gsUrlWorkAttend;
    static const QList<QPair<QString, QString *>> plain = {
        {QStringLiteral("ADDR_MAP"), &gsUrlAddrMap},
        {QStringLiteral("ADDR_WK_VIEW"), &gsUrlAddrWkView},
        {QStringLiteral("STORE_AROUND_DELIVERY"), &gsUrlStoreAroundDelivery},
        {QStringLiteral("WORK_CONTROL"), &gsUrlWorkControl},
        {QStringLiteral("MAIN_HOME"), &gsUrlMainHome},
        {QStringLiteral("POLYGON_VIEW"), &gsUrlPolygonView},
        {QStringLiteral("POLYGON_DRAW"), &gsUrlPolygonDraw},
        {QStringLiteral("ADDR_SEARCH2"), &gsUrlGisXY},
        {QStringLiteral("ADDR_WORD_ADD"), &gsUrlAddrWordAdd},
        {QStringLiteral("IMAGE_FILE_DEL"), &gsUrlImageFileDel},
        {QStringLiteral("IMAGE_FILE_UP"), &gsUrlImageFileUp},
        {QStringLiteral("IMAGE_FILE_DOWN"), &gsUrlImageFileDown},
    };
    for (const auto &p : plain)
        if (p.first == name)
            return p.second;
    return nullptr;
}

void configRow(const ColRow &r)
{
    TCONFIG_CODE_LIST c;
    c.CFG_TYPE = r.col(0);
    c.CFG_NAME = r.col(1);
    c.CFG_VALUE = r.col(2);
    c.REF_CODE = r.col(3);
    c.MOD_DATE = r.col(4);
    c.DATA_STATUS = r.col(5);
    // Every row is kept in the list, also one whose type is not handled below.
    gConfigCodeList.append(c);
    gUserInfo.MAP_GUBUN = "1";

    // Addresses are taken whole from the row: the record's value field is
    // narrower than a real page address.
    const QString type = r.col(0);
    const QString address = r.col(2);
    if (type == QLatin1String("CID")) {
        // The server's address becomes the item's value and its configured name the visible text.
        gCodeCombos().CCB_CID->addItem(address, c.CFG_NAME);
    } else if (type == QLatin1String("CAURL")) {
        if (QString *target = pageAddressFor(c.CFG_NAME))
            *target = address;
    } else if (type == QLatin1String("CALOG")) {
        // If several rows match, the last one wins, as with a page address named twice.
        gsUrlLogUpload = address;
    }
}

} // namespace

void proc_Load_ConfigCode()
{
    // Each field ends with a separator, so with | in its place the text is ||1||: two empty
    // fields, a 1 and another empty field.
    const QString val = gsSep + gsSep + QStringLiteral("1") + gsSep + gsSep;
    runLoad(QStringLiteral("CS00_10_V01"), QStringLiteral("ADM1"), val,
            [](qsizetype) {
                // Only the list and the caller-ID combo are emptied. A page address that the reply
                // does not name keeps its earlier value.
                gConfigCodeList.clear();
                gCodeCombos().CCB_CID->clearItems();
            },
            columnRows(configRow));
}
