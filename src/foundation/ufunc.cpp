#include "foundation/ufunc.h"

#include <QFile>

#include "foundation/Clock.h"
#include "foundation/CodePage.h"
#include "foundation/MsgPresenter.h"
#include "foundation/uLanSet.h"
#include "foundation/ugnl.h"

namespace {

// Opens, appends and closes for every entry: two running copies share the file.
bool appendBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const bool ok = f.write(bytes) == bytes.size();
    f.close();
    return ok;
}

} // namespace

// How long an information box stays before it closes itself; 0: it stays.
int func_MsgAutoCloseMs(const QString &Kind)
{
    Q_UNUSED(Kind); // completed from the settings record (MsgClose, MsgTime)
    return 0;
}

void proc_WriteLog(const QString &Msg)
{
    const QDateTime now = Clock::now();
    const QString path = gsLogDir + now.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
    const QString line = QLatin1Char('(') + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz"))
                         + QStringLiteral(") ") + Msg + QStringLiteral("\r\n");
    appendBytes(path, cp949::encode(line));
}

void proc_WriteLogFile(const QString &Msg, const QString &FileName)
{
    const QDateTime now = Clock::now();
    const QString line = QLatin1Char('(') + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                         + QStringLiteral(") ") + Msg + QStringLiteral("\r\n");
    appendBytes(FileName, cp949::encode(line));
}

void WriteTimeGapOver(const QString &Text, int Seconds, const QDateTime &StartTime, const QDateTime &EndTime)
{
    if (giEdition != 0)
        return;
    const qint64 gap = EndTime.toSecsSinceEpoch() - StartTime.toSecsSinceEpoch();
    if (Seconds < gap)
        proc_WriteLog(QStringLiteral("WriteTimeGapOver(") + QString::number(Seconds) + QStringLiteral("):") + Text);
}

// ---- message boxes ------------------------------------------------------------

namespace {

// Used only until the program installs its dialog: nothing can be shown, so
// the box counts as closed.
class NoScreenPresenter : public MsgPresenter
{
public:
    int show(const MsgRequest &request) override
    {
        proc_WriteLog(QStringLiteral("MessageBox[") + request.kind + QStringLiteral("] ") + request.text);
        return 2;
    }
};

NoScreenPresenter g_noScreen;
MsgPresenter *g_presenter = nullptr;

} // namespace

MsgPresenter *msgPresenter()
{
    return g_presenter ? g_presenter : &g_noScreen;
}

void setMsgPresenter(MsgPresenter *presenter)
{
    g_presenter = presenter;
}

int func_ShowMsg(const QString &Msg, const QString &Kind)
{
    MsgRequest r;
    r.caption = gsTitle;
    r.text = Msg;
    r.kind = Kind;
    if (Kind == QLatin1String("I") || Kind == QLatin1String("E")) {
        r.buttons = {gLanText[33]};
    } else if (Kind == QLatin1String("Q")) {
        r.buttons = {gLanText[34], gLanText[35]};
    } else {
        return 0;
    }
    r.autoCloseMs = func_MsgAutoCloseMs(Kind);
    return msgPresenter()->show(r);
}

// ---- splitting and escaping -------------------------------------------------

QStringList func_Split(const QString &Delimiter, const QString &Text)
{
    QStringList list;
    if (Delimiter.size() != 1)
        return list;
    const QChar d = Delimiter.at(0);
    const QString text = Text + Delimiter;
    QString part;
    for (QChar c : text) {
        if (c == d) {
            list << part;
            part.clear();
        } else {
            part += c;
        }
    }
    return list;
}

QStringList func_SplitUnescape(const QString &Delimiter, const QString &Text)
{
    return func_Split(Delimiter, func_JsonUnescape(Text));
}

QString func_JsonEscape(const QString &Text)
{
    QString s = Text;
    s.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    s.replace(QLatin1Char('\\'), QStringLiteral("&#92;"));
    return s;
}

QString func_JsonUnescape(const QString &Text)
{
    QString s = Text;
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&#92;"), QStringLiteral("\\"));
    return s;
}
