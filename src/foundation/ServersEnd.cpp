#include "foundation/ServersEnd.h"

#include <utility>

#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"

void proc_EndOnServersWord(const QString &Text)
{
    // The refreshes and the poll go on meanwhile: one box on the screen is
    // enough, and its answer closes the main window once.
    static bool shown = false;
    if (std::exchange(shown, true))
        return;
    func_ShowProgramMsg(Text + QStringLiteral("\r\n") + QStringLiteral("프로그램을 종료합니다."), QStringLiteral("I"),
                        [](int) {
                            shown = false;
                            if (gCloseMainWindow)
                                gCloseMainWindow();
                        });
}
