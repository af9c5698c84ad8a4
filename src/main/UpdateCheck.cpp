/*
 * Decides whether the updater has to run. The description is fetched over HTTP with one retry, its
 * XML is flattened into one list of texts per file element, and the entries of the running edition
 * are compared with the files on disk. The first missing or differing file settles the answer as
 * true. A failed download, unreadable XML or a malformed entry gives false, so the start is not
 * held up by a bad description.
 */
#include "main/UpdateCheck.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QXmlStreamReader>

#include "foundation/RunConfig.h"
#include "foundation/SetAsideInput.h"
#include "foundation/ugnl.h"

namespace {

// Applies to each attempt, so the first try and its repeat can together hold the start for about
// 20 seconds.
constexpr int kUpdateTimeoutMs = 10000;

// The description's file elements, each as the texts of its child elements.
bool readFileElements(const QByteArray &body, QList<QStringList> &files)
{
    // Only positions count, not element names: <a><f><x>1</x><y>2</y></f></a> gives one entry
    // holding "1" and "2".
    QXmlStreamReader xml(body);
    int depth = 0; // 1 document element, 2 file element, 3 its children
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 2) {
                files.append(QStringList());
            } else if (depth == 3) {
                files.last().append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
                --depth; // readElementText consumed the end element
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    // A description cut off in the middle fails here, although files may already hold the entries
    // read before the break.
    return !xml.hasError() && depth == 0 && !body.trimmed().isEmpty();
}

QString fileTimeText(const QFileInfo &fi)
{
    return fi.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

bool func_HttpGetBody(const QString &url, int timeoutMs, QByteArray &body)
{
    body.clear();
    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = nam.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that is already finished has emitted its signal, and waiting for it would last until
    // the timer fires.
    if (!reply->isFinished())
        set_aside_input::exec(loop);
    bool ok = false;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        ok = status >= 200 && status < 300;
        if (ok)
            body = reply->readAll();
    } else {
        reply->abort();
    }
    // The reply goes before nam, which is its parent and is destroyed at the end of the function.
    delete reply;
    return ok;
}

bool func_GetFileVersion(const QString &FileName, QString &Stamp)
{
    const QFileInfo fi(FileName);
    Stamp = fi.exists() ? fi.lastModified().toString(QStringLiteral("yyyyMMddHHmm")) : QString();
    return !Stamp.isEmpty();
}

bool func_CheckUpdateInfo(const QByteArray &body, const QString &programDir, int edition)
{
    if (body.isEmpty())
        return false;
    QList<QStringList> files;
    if (!readFileElements(body, files))
        return false; // not a readable description: no update
    // Edition 0 is written "T" in the description, the others by number, so edition 3 looks for
    // "3".
    const QString key = edition == 0 ? QStringLiteral("T") : QString::number(edition);
    const QString folder = programDir.endsWith(QLatin1Char('/')) ? programDir : programDir + QLatin1Char('/');
    for (int i = 0; i < kUpdateInfoMax && i < files.size(); ++i) {
        const QStringList &children = files.at(i);
        // An element too short to describe a file ends the check, as a
        // reading error does: the start goes on without an update.
        if (children.isEmpty())
            return false;
        if (children.at(0) != key)
            continue;
        if (children.size() < 4)
            return false;
        TUpdateInfos info;
        info.src_path = children.at(1);
        info.dest_path = children.at(2);
        info.file_time = children.at(3);
        info.full_path = folder + QString(info.dest_path).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QFileInfo fi(info.full_path);
        // The times are compared as text to the second, so an older file on disk counts as
        // different just like a newer one.
        if (!fi.exists() || fileTimeText(fi) != info.file_time)
            return true;
    }
    return false;
}

bool func_CheckUpdateAt(const QString &baseUrl, const QString &programDir, int edition)
{
    if (baseUrl.isEmpty())
        return false;
    QString url = baseUrl;
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    url += QLatin1String(kUpdateInfoFile);
    QByteArray body;
    if (!func_HttpGetBody(url, kUpdateTimeoutMs, body))
        func_HttpGetBody(url, kUpdateTimeoutMs, body); // one more try, then no update
    // After two failures body is empty, because func_HttpGetBody clears it first, and the
    // comparison returns false.
    return func_CheckUpdateInfo(body, programDir, edition);
}

bool func_CheckUpdate()
{
    return func_CheckUpdateAt(RunConfig::updateUrl(), RunConfig::programDir(), giEdition);
}
