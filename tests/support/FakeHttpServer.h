#pragma once
// A small HTTP server for tests on 127.0.0.1 in its own thread: answers a path
// (query ignored) with a fixed status and body and records every request
// (method, target, headers and body).
#include <functional>

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

class QThread;
class FakeHttpWorker;

struct FakeHttpRequest
{
    QByteArray method;
    QString target;
    QList<QPair<QByteArray, QByteArray>> headers; // as sent
    QByteArray body;
    // The value of a header (name in any case); empty when absent.
    QByteArray header(const QByteArray &name) const;
};

class FakeHttpServer
{
public:
    FakeHttpServer();
    ~FakeHttpServer();

    bool start(quint16 port = 0);
    void stop();
    quint16 port() const { return m_port; }
    // "127.0.0.1:<port>"
    QString hostPort() const;

    // The answer for a path ("/connectInfo.jsp"); other paths get 404.
    void setResponse(const QString &path, const QByteArray &body, int status = 200);
    // A page for a browser: status 200 with its content type ("text/html; charset=utf-8").
    void setPage(const QString &path, const QByteArray &body, const QByteArray &contentType);
    // Answers a path with a body made from each request (status 200, plain
    // text); runs on the server's thread, which it may ask for its requests
    // or give other answers meanwhile.
    using Responder = std::function<QByteArray(const FakeHttpRequest &)>;
    void setResponder(const QString &path, Responder responder);
    // While set, the connection stays open after the answer (a server that
    // ignores "Connection: close").
    void setKeepOpen(bool keepOpen);
    // Answers every request with these bytes as they are (status line and
    // header included); with trickleMs above 0 the connection then stays open
    // and gets one more byte every trickleMs until trickleCount bytes went out;
    // then it closes.
    void setRawAnswer(const QByteArray &bytes, int trickleMs = 0, int trickleCount = 0);
    // Request targets received so far ("/connectInfo.jsp?p=CA6,S,1167").
    QStringList targets() const;
    // Every request received so far, in order.
    QList<FakeHttpRequest> requests() const;

private:
    friend class FakeHttpWorker;
    QByteArray responseFor(const FakeHttpRequest &request);
    bool keepOpen() const;
    int trickleMs() const;
    int trickleCount() const;

    QThread *m_thread = nullptr;
    FakeHttpWorker *m_worker = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QHash<QString, QPair<int, QByteArray>> m_responses;
    QHash<QString, QByteArray> m_contentTypes;
    QHash<QString, Responder> m_responders;
    QList<FakeHttpRequest> m_requests;
    bool m_keepOpen = false;
    bool m_raw = false;
    QByteArray m_rawAnswer;
    int m_trickleMs = 0;
    int m_trickleCount = 0;
};
