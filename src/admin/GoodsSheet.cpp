/*
 * Turns rows of uploaded spreadsheets into the text values that the goods and option uploads send.
 * An upload first passes its sheet through func_UploadSheetReady, then reads goods row by row with
 * func_GoodsSheetRow or takes the whole option form at once with func_OptionSheetRows. A goods row
 * that comes back as Send goes on to func_GoodsSheetVal, which joins its fields into one request
 * value. Nothing is kept between calls.
 */
#include "admin/GoodsSheet.h"

#include <QFileInfo>

#include "foundation/Money.h"
#include "foundation/XlsxReader.h"
#include "foundation/ufunc.h"

namespace {

bool isDigits(const QString &Text, int Length)
{
    if (Text.size() != Length)
        return false;
    for (const QChar c : Text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Characters at the given 1-based positions of Text (those it has).
QString pick(const QString &Text, std::initializer_list<int> Positions)
{
    QString out;
    // Positions past the end are skipped, so a short text gives a short result, which the callers'
    // isDigits length check then catches.
    for (const int p : Positions)
        if (p - 1 < Text.size())
            out += Text.at(p - 1);
    return out;
}

} // namespace

void proc_AddNameToList(QString &List, const QString &Name)
{
    if (List.isEmpty())
        List = Name;
    else
        List += QLatin1Char(',') + Name + QStringLiteral("\r\n");
}

TGoodsRowCheck func_GoodsSheetRow(const XlsxSheet &Sheet, int Row, TGoodsSheetRow &Out)
{
    // Out is reset first, so a refused row carries no values of an earlier one; its name is
    // already set for the error lists.
    Out = TGoodsSheetRow();
    Out.name = Sheet.text(Row, 2);
    if (Out.name.trimmed().isEmpty())
        return TGoodsRowCheck::Skip;
    if (Out.name.toUtf8().size() > kGoodsNameMaxBytes)
        return TGoodsRowCheck::PriceError;
    // Whole won only: a fraction or a text is no price.
    qint64 price = 0;
    if (!func_TryMoney(Sheet.text(Row, 3), price) || price < 0)
        return TGoodsRowCheck::PriceError;
    Out.price = QString::number(price);
    const QString discountText = Sheet.text(Row, 4).trimmed();
    qint64 discount = 0;
    if (!discountText.isEmpty() && !func_TryMoney(discountText, discount)) {
        qint64 scaled = 0;
        // A discount with a fraction is refused like a price with one; a
        // text that is no number at all means no discount.
        if (func_TryCurr4(discountText, scaled))
            return TGoodsRowCheck::PriceError;
        discount = 0;
    }
    // Equal amounts pass: price 5000 with discount 5000 is sent, discount 5001 is refused.
    if (price < discount)
        return TGoodsRowCheck::PriceError;
    Out.discount = QString::number(discount);
    const QString period = Sheet.text(Row, 5);
    const bool hasPeriod = !period.trimmed().isEmpty();
    if (hasPeriod) {
        // Only the places of the digits count: "2019-07-01~2019-07-31" and
        // "2019.07.01~2019.07.31" read alike.
        Out.fromDate = pick(period, {1, 2, 3, 4, 6, 7, 9, 10});
        // "2019-07-01~2019-07-31" gives "20190701" and "20190731"; position 11, the character
        // between the dates, is ignored.
        Out.toDate = pick(period, {12, 13, 14, 15, 17, 18, 20, 21});
        if (!isDigits(Out.fromDate, 8) || !isDigits(Out.toDate, 8))
            return TGoodsRowCheck::DateError;
    }
    Out.time = pick(Sheet.text(Row, 6), {1, 2, 4, 5, 7, 8, 10, 11});
    // "09:00~18:00" becomes "09001800". With a period, anything that does not give eight digits
    // becomes the whole day; without one, the picked text stays as it is.
    if (hasPeriod && !isDigits(Out.time, 8))
        Out.time = QStringLiteral("00002359");
    Out.limitDay = QString::number(func_WholeOr(Sheet.text(Row, 7), 0));
    Out.limitOnce = QString::number(func_WholeOr(Sheet.text(Row, 8), 0));
    return TGoodsRowCheck::Send;
}

QString func_GoodsSheetVal(const QString &StCode, const QString &UserId, const TGoodsSheetRow &Row)
{
    // The server reads the fields by position, so the empty ones must stay. The period goes as 16
    // digits, or empty when the row has none.
    return func_JoinVal({StCode, QString(), UserId, Row.name, QStringLiteral("1"), QStringLiteral("1"), Row.price,
                         Row.discount, Row.fromDate + Row.toDate, Row.time, Row.limitDay, Row.limitOnce, QString()});
}

TOptionSheet func_OptionSheetRows(const XlsxSheet &Sheet)
{
    TOptionSheet out;
    for (int row = kOptionSheetFirstRow; row <= Sheet.rowCount; ++row) {
        const QString goodsNo = Sheet.text(row, 2);
        const QString addNo = Sheet.text(row, 4);
        if (!goodsNo.isEmpty() && !addNo.isEmpty())
            out.links.append({goodsNo, addNo});
    }
    // Links and options share rows but are independent, so a row may supply both, either or
    // neither.
    for (int row = kOptionSheetFirstRow; row <= Sheet.rowCount; ++row) {
        TOptionSheetOption o{Sheet.text(row, 7), Sheet.text(row, 8), Sheet.text(row, 9), Sheet.text(row, 10)};
        o.price.remove(QLatin1Char(','));
        // Text that is no whole number falls back to -1 and fails the 1 to 4 range below.
        const qint64 kind = func_WholeOr(o.kind, -1);
        qint64 price = 0;
        if (o.goodsNo.isEmpty() || kind < 1 || kind > 4 || o.name.trimmed().isEmpty()
            || !func_TryCurr4(o.price, price) || price < 0)
            continue;
        out.options.append(o);
    }
    return out;
}

bool func_UploadSheetReady(const XlsxSheet &Sheet, const QString &File, int Columns, int FirstDataRow,
                           const QString &Upload)
{
    const QString reason = func_XlsxUploadReason(Sheet, Columns, FirstDataRow);
    if (reason.isEmpty())
        return true;
    // For an unreadable file the log gets the reader's own error, while the box shows the reason.
    proc_WriteLog(Upload + QStringLiteral(": ") + File + QLatin1Char(' ') + (Sheet.ok ? reason : Sheet.error));
    func_ShowMsg(QStringLiteral("엑셀 파일을 업로드할 수 없습니다.\r\n") + QFileInfo(File).fileName()
                     + QStringLiteral("\r\n") + reason,
                 QStringLiteral("I"));
    return false;
}
