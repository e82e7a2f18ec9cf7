/*
 * Posts commands to the chooser's message window and checks how they fare while another call is in
 * progress. Busy is a SynchronousCallScope held by the test, time is a replaced clock moved by
 * hand, and processEvents gives posted and reposted messages their turn. The last test reads the
 * editor's handle from its file and needs no window.
 */
#include "ChooserFixture.h"
#include "FakePage.h"

#include "platform/com/CallDepth.h"
#include "platform/win/Timers.h"
#include "shared/editorutil/ContainerWindow.h"
#include "templates/chooser/FrmTemplateChooser.h"
#include "templates/chooser/modChooserWndProc.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>

using namespace templates;

namespace {

class MessageWindow : public ChooserFixture {
protected:
    void SetUp() override {
        ChooserFixture::SetUp();
        chooser.setBrowser(browser);
        browser->document->add("shortTagSearch", "INPUT", "text");
        window.emplace(browser, framer);
        QString address = "about:blank";
        window->Init(&chooser, address);
        window->show();
        scope.emplace(chooser.context());
        // The message window is given a plain pointer to the form inside the optional, so it is
        // loaded after the form and destroyed in TearDown while the form still exists.
        hwnd = modChooserWndProc::LoadMessageWindow(&*window);
        ASSERT_NE(hwnd, 0u);
    }
    void TearDown() override {
        win::DestroyWindow(hwnd);
        scope.reset();
    }

    win::TimerOverride clock;
    std::shared_ptr<FakeChooserBrowser> browser = std::make_shared<FakeChooserBrowser>();
    std::shared_ptr<FakeFramer> framer = std::make_shared<FakeFramer>();
    std::optional<FrmTemplateChooser> window;
    std::optional<trace::ContextScope> scope;
    win::HWND hwnd = 0;
};

}  // namespace

TEST_F(MessageWindow, ACommandWhileBusyIsRepostedAndDroppedAfter2000Ms) {
    {
        const com::SynchronousCallScope busy;
        win::PostMessage(hwnd, modChooserWndProc::WM_CHOOSER_CANCEL, 0, 0);
        QCoreApplication::processEvents();  // refused once: reposted
        EXPECT_TRUE(window->isVisible());
        clock.advance(1500);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        // 1500 + 600 = 2100 ms have now passed, beyond the limit of 2000; at 1500 the command was
        // still being reposted.
        clock.advance(600);
        QCoreApplication::processEvents();  // past 2000 ms: dropped
        QCoreApplication::processEvents();
    }
    // The busy scope has ended: a command still in the queue would now run and hide the window, so
    // this turn shows that it was dropped.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(logged().contains("Halting repost of 1025 due to timeout."));

    win::PostMessage(hwnd, modChooserWndProc::WM_CHOOSER_CANCEL, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MessageWindow, TheTimeOutIsUnsignedAndOnlyTheThreeCommandsWait) {
    // A zero stamp means no wait has begun: the first call writes the tick count into it and
    // reports no time-out.
    win::LPARAM stamp = 0;
    EXPECT_FALSE(modChooserWndProc::RepostTimeOut(stamp));
    EXPECT_EQ(win::DWORD(stamp), win::GetTickCount());
    clock.advance(2001);
    EXPECT_TRUE(modChooserWndProc::RepostTimeOut(stamp));
    // In 32 unsigned bits the difference is 100 ms even across the wrap: at a tick of 50 the stamp
    // is 4294967246, and 50 minus that is again 100.
    win::LPARAM beforeWrap = win::LPARAM(win::DWORD(win::GetTickCount() - 100));
    EXPECT_FALSE(modChooserWndProc::RepostTimeOut(beforeWrap));

    const com::SynchronousCallScope busy;
    EXPECT_TRUE(modChooserWndProc::RepostMessage(modChooserWndProc::WM_CHOOSER_INSERT));
    EXPECT_FALSE(modChooserWndProc::RepostMessage(win::WM_USER + 4));
    EXPECT_FALSE(modChooserWndProc::RepostMessage(win::WM_CLOSE));
}

TEST(EditorHandle, TheEditorsFileGivesItsHandleAndAMissingFileNone) {
    testsupport::TempFolder folder;
    trace::Context context("QNMTTemplateV10", "QNMTTemplate");
    context.appTrace().appPath = folder.path();
    const trace::ContextScope scope(context);
    // AppPath() follows the current trace context, so the scope above has to be in force before
    // the path is asked for.
    const QString file = modAppTrace::AppPath() + "/QNMTMessageHwnd.txt";
    QFile::remove(file);
    EXPECT_EQ(ContainerWindow::HwndQNMT(), win::HWND(0));
    folder.write("QNMTMessageHwnd.txt", "4242\r\n");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(ContainerWindow::HwndQNMT(), win::HWND(4242));
}
