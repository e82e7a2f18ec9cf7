/*
 * Shows the crash window once for each of its two texts, picked by the flag given to ShowMessage,
 * and then tries to close it. An ordinary close() leaves the window minimized, while a close asked
 * for by the program, mode 1, is not refused.
 */
#include "platform/win/Windows.h"
#include "requestserver/host/frmCrashMessage.h"
#include "requestserver/testsupport/ServerTestContext.h"

#include <gtest/gtest.h>

using namespace ReqServer;

TEST(CrashMessage, TheTwoTextsAndACloseThatOnlyMinimizes) {
    fixture::ServerTestContext server;
    struct Case {
        bool wordCrash;
        const char* begins;
        const char* ends;
    };
    const Case cases[] = {
        {true, "Quillon MT has detected that Microsoft Word has crashed.\r\n\r\nIt is now collecting diagnostic "
               "information to be sent to Microsoft.  This may take a few minutes.",
         "Quillon will attempt to restart Word and reload the document you were working on.  Please wait..."},
        {false, "Quillon MT has detected that one of its processes has crashed.\r\n\r\n",
         "to determine the cause of the crash.  This may take a few minutes.\r\n\r\nWhen the collection process "
         "finishes, Quillon will restart.  Please wait..."},
    };
    for (const Case& c : cases) {
        frmCrashMessage window;
        EXPECT_EQ(window.windowTitle(), "Quillon Crash Warning");
        EXPECT_FALSE(window.isVisible());
        window.ShowMessage(c.wordCrash);
        EXPECT_TRUE(window.Label1().startsWith(QLatin1String(c.begins))) << window.Label1().toStdString();
        EXPECT_TRUE(window.Label1().endsWith(QLatin1String(c.ends))) << window.Label1().toStdString();
        EXPECT_TRUE(window.isVisible());
        // The style is read back from the system's own window, so this checks that the top-most
        // layer was really applied.
        EXPECT_TRUE(win::GetWindowLong(window.hWnd(), win::GWL_EXSTYLE) & win::WS_EX_TOPMOST);

        window.close();
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.isMinimized());
        bool cancel = false;
        window.Form_QueryUnload(cancel, 1);
        EXPECT_FALSE(cancel);
    }
    // Two entries per case, one from close() and one from the direct call, over two cases: 2 x 2 =
    // 4.
    EXPECT_EQ(server.traceLinesWith("frmCrashMessage.Form_QueryUnload: Entering sub").size(), 4);
}
