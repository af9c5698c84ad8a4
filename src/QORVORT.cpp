// Program entry of QORVORT.
#include <QApplication>

#include "foundation/LogWriter.h"
#include "main/MainLogin.h"
#include "main/MainU.h"
#include "main/Skins.h"
#include "main/Sounds.h"
#include "widgets/KoreanTexts.h"
#include "widgets/MessageDlg.h"
#include "widgets/OpenMenusAccess.h"

int main(int argc, char *argv[])
{
    proc_MainUnitInitialization();
    // The embedded browser shares the widgets' GL context; set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    useKoreanTexts();
    installOpenMenusAccess();
    proc_InstallMessageDialog();
    gLoginStep = func_RunLogin;
    gLoginPlaySound = proc_playsound;
    proc_ProgramEntry();
    if (FRM_MAIN->UpdateStarted) {
        log_writer::flush();
        return 0; // the updater runs; this copy has been ended
    }
    FRM_MAIN->show();
    const int rc = app.exec();
    proc_UnregisterSkins();
    // Every line of the session is in its file before the program ends.
    log_writer::flush();
    return rc;
}
