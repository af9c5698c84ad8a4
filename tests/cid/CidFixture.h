#pragma once
// The lists a caller-ID call is recognised against: three stores with their
// telephones and two riders (one of them sharing a number with a store).
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "foundation/Clock.h"
#include "foundation/CodePage.h"
#include "foundation/LogWriter.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "intake/ACPU.h"
#include "main/MainHosting.h"
#include "main/MainU.h"
#include "support/FakeCidServer.h"
#include "support/TestEnv.h"

namespace cid_testing {

struct StoreRow
{
    const char *code, *name, *tel, *state, *telType;
};
inline constexpr StoreRow kStores[] = {
    {"0000001", "행복치킨", "0212345678", "1", "01"},
    {"0000002", "정지분식", "0311112222", "2", "02"},
    {"0000003", "대기피자", "0322223333", "3", "01"},
};
// A number of store 1 that is a rider's number too.
inline constexpr const char *kSharedTel = "01055556666";
inline constexpr const char *kRiderTel = "01077778888";
inline constexpr const char *kRiderCode = "W00001";

inline void addStoreTel(const QString &tel, int storeIndex)
{
    TST_TEL_LIST t;
    t.ST_CODE = storeIndex >= 0 ? QString::fromUtf8(kStores[storeIndex].code) : QString();
    t.ST_TEL = tel;
    t.ST_Idx = storeIndex;
    gStTelList.append(t);
    gslStTel.append(tel);
}

inline void addRider(const QString &code, const QString &tel)
{
    TWK_TEL_LIST w;
    w.WK_CODE = code;
    w.WK_TEL = tel;
    gWkTelList.append(w);
    gslWkTel.append(tel);
}

// Stores, their telephones and the riders (withStores false: no store at all).
inline void fillLists(bool withStores = true)
{
    if (withStores) {
        for (const StoreRow &r : kStores) {
            TST_LIST s;
            s.ST_CODE = QString::fromUtf8(r.code);
            s.ST_NAME = QString::fromUtf8(r.name);
            s.ST_TEL = QString::fromUtf8(r.tel);
            s.DATA_STAUS = QString::fromUtf8(r.state);
            s.TEL_TYPE_CD = QString::fromUtf8(r.telType);
            gStList.append(s);
            gslStCode.append(s.ST_CODE);
        }
        for (int i = 0; i < 3; ++i)
            addStoreTel(QString::fromUtf8(kStores[i].tel), i);
        addStoreTel(QString::fromUtf8(kSharedTel), 0);
    }
    addRider(QString::fromUtf8(kRiderCode), QString::fromUtf8(kRiderTel));
    addRider(QStringLiteral("W00002"), QString::fromUtf8(kSharedTel));
}

// A store code whose record is missing (the code list one longer than the
// records), with a telephone of its own: an index into the codes that the
// records do not have.
inline constexpr const char *kCodeWithoutRecord = "0000004";
inline constexpr const char *kTelWithoutRecord = "0244445555";
inline void addCodeWithoutRecord()
{
    gslStCode.append(QString::fromUtf8(kCodeWithoutRecord));
    TST_TEL_LIST t;
    t.ST_CODE = QString::fromUtf8(kCodeWithoutRecord);
    t.ST_TEL = QString::fromUtf8(kTelWithoutRecord);
    t.ST_Idx = int(gslStCode.size() - 1);
    gStTelList.append(t);
    gslStTel.append(t.ST_TEL);
}

// The captions of the intake tabs shown, in order.
inline QStringList visibleTabs()
{
    QStringList t;
    QTabWidget *tabs = FRM_ACP->cxPageControl1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            t << tabs->tabText(i);
    return t;
}

// A call as the devices hand it: caller and called number padded to 14.
inline HEADER callHeader(const QString &caller, const QString &called, const QString &line = QStringLiteral("1"))
{
    HEADER h;
    h.sType = QStringLiteral("917");
    h.sLine = line.leftJustified(4, QLatin1Char(' '));
    h.sMainLn = called.leftJustified(14, QLatin1Char(' '));
    h.sStation = line.leftJustified(4, QLatin1Char(' '));
    h.sResult = QStringLiteral("00");
    h.sTelNum = caller.leftJustified(14, QLatin1Char(' '));
    h.sSndTime = QStringLiteral("10:11:12");
    return h;
}

// The calls handed to gNewCid while it lives (each as its first seven fields,
// padding kept); the window's own hand-off comes back at its end.
class CallRecorder
{
public:
    CallRecorder() : m_saved(gNewCid)
    {
        gNewCid = [this](const HEADER &h) {
            calls << QStringList{h.sType, h.sLine, h.sMainLn, h.sStation, h.sResult, h.sTelNum, h.sSndTime};
        };
    }
    ~CallRecorder() { gNewCid = m_saved; }
    CallRecorder(const CallRecorder &) = delete;
    CallRecorder &operator=(const CallRecorder &) = delete;

    QList<QStringList> calls;

private:
    std::function<void(const HEADER &)> m_saved;
};

// The reply the caller-ID link awaited has come, or its wait has ended
// (the link reads its replies as they arrive).
inline bool cidReplied()
{
    return QTest::qWaitFor([] { return !FRM_MAIN || !FRM_MAIN->func_CidReplyAwaited(); }, 10000);
}

// The caller-ID link made to Server, which drops it at once; false (the
// failure recorded) when the link did not go down.
inline bool cidLinkDropped(FakeCidServer &Server)
{
    Server.setDropConnections(true);
    giFirstInstance = 1;
    gCidInfo.Use_yn = QStringLiteral("1");
    gCidInfo.IGubun = 1;
    gCidInfo.SERVER_IP = QStringLiteral("127.0.0.1");
    gCidInfo.Port = Server.port();
    if (!FRM_MAIN->fnc_cid_conf() || !cidReplied())
        return false;
    return QTest::qWaitFor([] { return !FRM_MAIN->func_CidLinkConnected(); }, 5000);
}

// Today's caller-ID log lines without their time stamps.
inline QStringList cidLogLines()
{
    log_writer::flush();
    QFile f(func_DatedLogPath(gsCidDir, Clock::now()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString &l : cp949::decode(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << l.section(QStringLiteral(") "), 1);
    return lines;
}

} // namespace cid_testing
