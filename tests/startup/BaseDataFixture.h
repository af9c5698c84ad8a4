#pragma once
// The base of the base-data load tests: the globals cleared before each test,
// and after it the step hook, the fake server and the forms gone.
#include <QObject>
#include <QTest>

#include "foundation/ugnl.h"
#include "main/MainStart.h"
#include "main/MainU.h"
#include "support/ChannelTestKit.h"
#include "support/ProgramForms.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"

class BaseDataTest : public QObject
{
    Q_OBJECT

protected:
    // The program entered and the shared connection up to a fake server that
    // answers every request with an empty success.
    bool startService()
    {
        proc_ProgramEntry();
        m_setup = new channel_testing::ServiceSetup;
        m_setup->server.setDefaultReply(FakeReply{{FakeServiceServer::frame(
            '1', QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"","OUT_ROW1":[]})"))}});
        return m_setup->connectShared();
    }

    channel_testing::ServiceSetup *m_setup = nullptr;

private slots:
    void init()
    {
        proc_ClearGlobals();
        testing_support::messages().clear();
    }
    void cleanup()
    {
        // A hook keeps references to the finished test's locals.
        gBaseDataStepHook = nullptr;
        delete m_setup;
        m_setup = nullptr;
        testing_support::deleteForms();
    }
};
