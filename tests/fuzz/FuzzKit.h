#pragma once
// Shared set-up of the fuzz targets: a core application (sockets and the
// event loop need one), a temp program folder for logs and data files, and
// message boxes that answer at once instead of waiting for a user.
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "foundation/MsgPresenter.h"
#include "foundation/RunConfig.h"
#include "foundation/ugnl.h"

namespace fuzzkit {

class SilentPresenter : public MsgPresenter
{
public:
    int show(const MsgRequest &) override { return 2; }
};

// Once per process, from LLVMFuzzerInitialize. Widgets: an offscreen
// application, for readers that reach a widget (the code combos of the
// order rows' payment texts).
inline void init(int *argc, char ***argv, bool Widgets = false)
{
    if (Widgets && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QCoreApplication *app = Widgets ? new QApplication(*argc, *argv) : new QCoreApplication(*argc, *argv);
    (void)app;
    // Test runs and campaigns log to a temp folder, never beside the program.
    static QTemporaryDir home;
    if (!home.isValid())
        std::abort();
    static SilentPresenter presenter;
    setMsgPresenter(&presenter);
    RunConfig::setProgramDirForTest(home.path());
    gsAppDir = RunConfig::programDir();
    gsLogDir = gsAppDir + QStringLiteral("LOG/");
    QDir().mkpath(gsLogDir);
    QDir().mkpath(gsAppDir + QStringLiteral("DOC"));
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input as two parts: the first byte gives the length of the first part
// (modulo what is left), the rest goes to the second.
inline void split(const QByteArray &input, QByteArray &first, QByteArray &second)
{
    if (input.isEmpty()) {
        first.clear();
        second.clear();
        return;
    }
    const qsizetype rest = input.size() - 1;
    const qsizetype n = rest == 0 ? 0 : quint8(input.at(0)) % (rest + 1);
    first = input.mid(1, n);
    second = input.mid(1 + n);
}

} // namespace fuzzkit
