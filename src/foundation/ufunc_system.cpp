#include "foundation/ufunc_system.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QtNumeric>
#include <algorithm>
#include <cmath>
#include <functional>
#include <malloc.h>
#include <memory>
#include <zlib.h>

#include "foundation/Clock.h"
#include "foundation/FileReplace.h"
#include "foundation/IniFile.h"
#include "foundation/Money.h"
#include "foundation/SetAsideInput.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "platform/MachineInfo.h"
#include "platform/ProcessControl.h"

double func_GetDistance(const QString &X1, const QString &Y1, const QString &X2, const QString &Y2)
{
    // The factor and the radius are the ones the server side uses too, so
    // distances agree to the metre.
    constexpr double kRad = 0.01745329252;
    constexpr double kEarth = 6370693.5;
    // Degrees; anything else counts as no coordinate. The texts come from
    // rows and from the intake form alike: whoever read the row logs it.
    auto rad = [](const QString &t) { return func_ServerDecimal(t, -360, 360, 0, QString()) * kRad; };
    const double x1 = rad(X1), y1 = rad(Y1), x2 = rad(X2), y2 = rad(Y2);
    if (x1 == 0 || y1 == 0 || x2 == 0 || y2 == 0)
        return 0;
    double v = std::sin(y1) * std::sin(y2) + std::cos(y1) * std::cos(y2) * std::cos(x1 - x2);
    v = std::clamp(v, -1.0, 1.0);
    // nearbyint rounds a half to the even neighbour.
    return std::nearbyint(std::acos(v) * kEarth);
}

bool func_IsCoordinate(const QString &Text)
{
    return !std::isnan(func_ServerDecimal(Text, -180, 180, qQNaN(), QString()));
}

QByteArray func_FormValue(const QString &Text, const QByteArray &Keep, bool BlankAsPlus)
{
    // Qt keeps letters, digits and "-._~"; the marks of Keep are kept too and
    // those of "-._~" not in Keep are encoded. A blank kept here becomes "+".
    static const QByteArray qtUnreserved = QByteArrayLiteral("-._~");
    QByteArray keep, encode;
    for (const char ch : Keep)
        if (!qtUnreserved.contains(ch) && static_cast<unsigned char>(ch) < 0x80)
            keep += ch;
    for (const char ch : qtUnreserved)
        if (!Keep.contains(ch))
            encode += ch;
    if (BlankAsPlus)
        keep += ' ';
    QByteArray out = QUrl::toPercentEncoding(Text, keep, encode);
    if (BlankAsPlus)
        out.replace(' ', '+');
    return out;
}

namespace {
// The unreserved marks of the address standard, as the form posts have always sent them.
const QByteArray kUrlUnreserved = QByteArrayLiteral("-._~");

QByteArray formBody(const QStringList &Fields)
{
    QByteArray body;
    for (const QString &line : Fields) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (!body.isEmpty())
            body += '&';
        body += func_FormValue(name, kUrlUnreserved);
        body += '=';
        body += func_FormValue(value, kUrlUnreserved);
    }
    return body;
}
} // namespace

QString func_HttpPostList(const QStringList &Fields)
{
    return func_HttpPostListTo(gsUrlGisXY, Fields);
}

namespace {
using SendFn = std::function<QNetworkReply *(QNetworkAccessManager &, const QNetworkRequest &)>;

// Unpacks a gzip or deflate body (the latter with or without its zlib
// wrapper, as servers differ); false when the bytes are not such a body.
constexpr qsizetype kMaxUnpacked = 64 * 1024 * 1024;

bool inflateBody(const QByteArray &Packed, QByteArray &Plain)
{
    // 15 + 32: gzip or zlib header, told apart by zlib; -15: raw deflate.
    for (const int windowBits : {15 + 32, -15}) {
        z_stream zs{};
        if (inflateInit2(&zs, windowBits) != Z_OK)
            return false;
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Packed.constData()));
        zs.avail_in = uInt(Packed.size());
        QByteArray out;
        char chunk[16384];
        int rc = Z_OK;
        while (rc == Z_OK) {
            zs.next_out = reinterpret_cast<Bytef *>(chunk);
            zs.avail_out = sizeof chunk;
            rc = inflate(&zs, Z_NO_FLUSH);
            out.append(chunk, qsizetype(sizeof chunk - zs.avail_out));
            // A small body that unpacks without end is refused, not held.
            if (out.size() > kMaxUnpacked)
                rc = Z_MEM_ERROR;
        }
        inflateEnd(&zs);
        if (rc == Z_STREAM_END) {
            Plain = out;
            return true;
        }
    }
    return false;
}

THttpResult httpExchange(const QString &Url, int TimeoutMs, const THttpHeaders &Headers, const SendFn &Send)
{
    THttpResult result;
    const QUrl url(Url);
    if (!url.isValid() || url.scheme().isEmpty()) {
        result.error = QStringLiteral("bad address");
        return result;
    }
    QNetworkAccessManager nam;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(TimeoutMs);
    for (const auto &header : Headers)
        request.setRawHeader(header.first, header.second);
    QNetworkReply *reply = Send(nam, request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A page that never answers must not hold the screen longer than the time-out.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, reply, &QNetworkReply::abort);
    guard.start(TimeoutMs + 500);
    if (!reply->isFinished())
        set_aside_input::exec(loop);
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    // Qt unpacks an answer only when it asked for packing itself; a caller
    // that set Accept-Encoding gets the bytes as sent, so unpack them here.
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    const bool askedPacked = std::any_of(Headers.begin(), Headers.end(), [](const auto &header) {
        return header.first.compare("Accept-Encoding", Qt::CaseInsensitive) == 0;
    });
    if (askedPacked && (encoding == "gzip" || encoding == "deflate") && !result.body.isEmpty()) {
        QByteArray plain;
        if (inflateBody(result.body, plain)) {
            result.body = plain;
        } else {
            result.body.clear();
            if (reply->error() == QNetworkReply::NoError)
                result.error = QStringLiteral("unreadable packed answer");
        }
    }
    if (reply->error() != QNetworkReply::NoError)
        result.error = reply->errorString();
    else if (result.status < 200 || result.status >= 300)
        result.error = QStringLiteral("HTTP ") + QString::number(result.status);
    delete reply;
    return result;
}
} // namespace

THttpResult func_HttpGet(const QString &Url, int TimeoutMs)
{
    return httpExchange(Url, TimeoutMs, {}, [](QNetworkAccessManager &nam, const QNetworkRequest &request) {
        return nam.get(request);
    });
}

THttpResult func_HttpPostForm(const QString &Url, const QStringList &Fields, int TimeoutMs)
{
    const THttpHeaders headers{{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}};
    const QByteArray body = formBody(Fields);
    return httpExchange(Url, TimeoutMs, headers, [&body](QNetworkAccessManager &nam, const QNetworkRequest &request) {
        return nam.post(request, body);
    });
}

THttpResult func_HttpPostMultipart(const QString &Url, const QList<THttpPart> &Parts, int TimeoutMs,
                                   const THttpHeaders &Headers)
{
    return httpExchange(Url, TimeoutMs, Headers, [&Parts](QNetworkAccessManager &nam, const QNetworkRequest &request) {
        auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const THttpPart &p : Parts) {
            QHttpPart part;
            QByteArray disposition = "form-data; name=\"" + p.name + '"';
            if (p.fileName.isEmpty()) {
                part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain; charset=utf-8"));
            } else {
                disposition += "; filename=\"" + p.fileName.toUtf8() + '"';
                part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
            }
            part.setRawHeader("Content-Disposition", disposition);
            part.setBody(p.value);
            multi->append(part);
        }
        QNetworkReply *reply = nam.post(request, multi);
        multi->setParent(reply);
        return reply;
    });
}

QString func_HttpPostListTo(const QString &Url, const QStringList &Fields)
{
    const THttpResult reply = func_HttpPostForm(Url, Fields, kHttpPostTimeoutMs);
    QString result;
    if (reply.status == 401 || reply.status == 500)
        result = QString::number(reply.status);
    else if (reply.ok())
        result = QString::fromUtf8(reply.body);
    if (!result.isEmpty()) {
        result = func_TrimControls(result);
        result = result.size() >= 2 ? result.mid(1, result.size() - 2) : QString();
    }
    return result;
}

QString func_GetWinMajorVersion()
{
    return QString::number(machineInfo().osMajorVersion());
}

TColor func_IniReadColor(const QString &FileName, const QString &Section, const QString &Ident, const QString &Default)
{
    if (!QFileInfo::exists(FileName))
        return ColorText::clWindow;
    const QString text = IniFile(FileName).ReadString(Section, Ident, Default);
    TColor color = ColorText::clWindow;
    if (ColorText::textToColor(text, color))
        return color;
    // A damaged value must not stop the screen that reads it: fall back to the key's default.
    proc_WriteLog(QStringLiteral("func_IniReadColor [%1] %2: \"%3\" is not a colour").arg(Section, Ident, text));
    color = ColorText::clWindow;
    ColorText::textToColor(Default, color);
    return color;
}

bool func_IniWriteStr(const QString &FileName, const QString &Section, const QString &Ident, const QString &Value)
{
    if (!QFileInfo::exists(FileName))
        return false;
    return IniFile(FileName).WriteString(Section, Ident, Value);
}

int func_KillProcess(const QString &ExeName)
{
    return processControl().endByName(ExeName);
}

QByteArray func_CefPostData(const QByteArray &Bytes)
{
    return QByteArray(Bytes.constData(), Bytes.size());
}

QString func_LinkFileName(const QString &LinkName)
{
    return func_GetSpecialFolder(0) + QLatin1Char('/') + LinkName + QStringLiteral(".desktop");
}

bool func_Link_Make(const QString &Target, const QString &LinkName)
{
    const QString desktop = func_GetSpecialFolder(0);
    QString error;
    if (desktop.isEmpty()) {
        error = QStringLiteral("no desktop folder");
    } else {
        QDir().mkpath(desktop);
        const QString link = func_LinkFileName(LinkName);
        const QString target = QDir::fromNativeSeparators(Target);
        const QByteArray text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\"\nPath=%3\n")
                                    .arg(LinkName, target, QFileInfo(target).absolutePath())
                                    .toUtf8();
        if (func_ReplaceFileBytes(link, text, error))
            QFile::setPermissions(link, QFile::permissions(link) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    if (error.isEmpty())
        return true;
    proc_WriteLog(QStringLiteral("func_Link_Make Err:") + error);
    return false;
}

QString func_GetSpecialFolder(int Csidl)
{
    return machineInfo().specialFolder(Csidl);
}

void proc_SplitPath(QString &Dir, QString &Name, const QString &Path)
{
    Dir.clear();
    Name.clear();
    for (qsizetype i = Path.size() - 2; i >= 0; --i)
        if (Path.at(i) == QLatin1Char('/')) {
            Dir = Path.left(i + 1);
            Name = Path.mid(i + 1);
            return;
        }
}

bool func_TimeInRange(const QString &T, const QString &FromT, const QString &ToT)
{
    if (FromT.isEmpty() || ToT.isEmpty() || FromT.size() != ToT.size())
        return false;
    if (QString::compare(ToT, FromT) >= 0)
        return QString::compare(FromT, T) <= 0 && QString::compare(T, ToT) <= 0;
    return QString::compare(T, ToT) <= 0 || QString::compare(T, FromT) >= 0;
}

QString func_GetVolumeSerial(const QString &Path)
{
    return machineInfo().volumeSerial(Path);
}

bool func_PrinterInUse()
{
    for (const TPRINT_SET &p : gPrintSet)
        if (p.USE_YN)
            return true;
    return false;
}

namespace {
// Set on each row writer's thread once its first allocation gave it its heap.
thread_local bool tlRowWriterHeap = false;
} // namespace

QThreadPool &func_RowWriterPool()
{
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(qBound(1, QThread::idealThreadCount() - 1, kProcessHeaps - 1));
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

bool func_OnRowWriterThread()
{
    return tlRowWriterHeap;
}

void proc_SetUpProcess()
{
    Clock::pinLocalZone();
    // The cap binds every thread of the process, the web engine's too, which
    // then share the writers' and the window's heaps. It stays because without
    // it each thread that parses or writes a month of rows keeps what it freed
    // in a heap of its own: a month's past board then held 3.9 times its
    // reply, at the edge of its four (2.7 times with the cap).
    mallopt(M_ARENA_MAX, kProcessHeaps);
    // Each row writer's first allocation, while no other thread has one,
    // gives it a heap of its own. All of them are held until all have
    // started, so that each task gets a thread of its own. The pool's
    // threads never expire, and nothing here waits for the pool to be done:
    // in Qt 6 that ends its threads, and the heaps would go to whatever
    // threads start next. The tasks' own count says when they are through.
    struct Gate
    {
        QSemaphore started, go, through;
    };
    const auto gate = std::make_shared<Gate>();
    QThreadPool &writers = func_RowWriterPool();
    const int count = writers.maxThreadCount();
    for (int i = 0; i < count; ++i)
        writers.start([gate] {
            void *volatile first = malloc(64);
            free(first);
            tlRowWriterHeap = true;
            gate->started.release();
            gate->go.acquire();
            gate->through.release();
        });
    gate->started.acquire(count);
    gate->go.release(count);
    gate->through.acquire(count);
}
