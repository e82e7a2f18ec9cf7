/*
 * Takes clsTemplateChooser through its life: creation, loading its form, display, the close box
 * and Cleanup. The controls are fakes, and the crash handler comes from a recording class
 * registered under the library's name, so that what the chooser does at creation can be seen.
 * loadedChooser() brings an object to the point where the login page has been opened, and the
 * tests go on from there.
 */
#include "ChooserFixture.h"
#include "FakePage.h"

#include "platform/com/Factory.h"
#include "platform/win/Windows.h"
#include "templates/chooser/CrashHandlerLink.h"
#include "templates/chooser/FrmTemplateChooser.h"

#include <QTimer>

using namespace templates;

namespace {

// The crash-handler library's class, as the library registers it; records the handlers the
// chooser makes and how it starts them.
constexpr const char* kCrashHandlerLibraryClass = "QNMTCrashHandlerV10.clsCrashHandler";
struct RecordingCrashHandler : CrashHandler {
    void Init(bool bCanDumpCrash, const QString& sAppName, bool bAddVector) override {
        started << QString("%1 %2 %3").arg(bCanDumpCrash).arg(sAppName).arg(bAddVector);
    }
    void SetAsWordCrashHandler() override {}
    void SetHwndContainer(qint32) override {}
    // Static because the chooser gets its handler through the factory and a test has no pointer to
    // it. It outlives a test, so the fixture clears it.
    static inline QStringList started;
};

class Lifecycle : public ::testing::Test {
protected:
    // Registered before a test body can create a chooser, since creation is what starts the
    // handler.
    Lifecycle() {
        com::registerClass(kCrashHandlerLibraryClass, {}, [] { return std::make_shared<RecordingCrashHandler>(); });
        RecordingCrashHandler::started.clear();
    }
    ~Lifecycle() override { com::unregisterClass(kCrashHandlerLibraryClass); }

    // A chooser loaded with a page that has the hidden elements.
    std::unique_ptr<clsTemplateChooser> loadedChooser() {
        // The order counts: the page elements and controls go in before LoadForm, and TemplateURL
        // before initUrl, which opens the login address made from it.
        auto chooser = std::make_unique<clsTemplateChooser>();
        for (const char* id : {"QNEventButton", "QNEventInput", "QNEventError", "shortTagSearch"})
            browser->document->add(id, "INPUT", "hidden");
        chooser->setControls(browser, framer);
        chooser->TemplateURL = "https://t.example.test/NorvaneRealTime/QNNormals.jsp";
        chooser->LoadForm();
        chooser->initUrl();
        return chooser;
    }

    std::shared_ptr<FakeChooserBrowser> browser = std::make_shared<FakeChooserBrowser>();
    std::shared_ptr<FakeFramer> framer = std::make_shared<FakeFramer>();
};

}  // namespace

TEST_F(Lifecycle, CreationStartsACrashHandlerAndTheLoginPageLoadsHidden) {
    auto chooser = loadedChooser();
    // The bools are written as numbers, so the 1 on each side means true. The single entry shows
    // that one handler was started.
    EXPECT_EQ(RecordingCrashHandler::started, QStringList{"1 QNMTTemplate 1"});
    ASSERT_EQ(browser->navigations.size(), 1);
    EXPECT_EQ(browser->navigations[0].first,
              "https://t.example.test/NorvaneRealTime/QNLogin.jsp?redirectUrl=empty.txt");
    EXPECT_FALSE(chooser->chooserWindow()->isVisible());
    EXPECT_TRUE(chooser->IgnoreError);

    chooser->TimeZone = "timezone=GMT";
    chooser->setSpeaker("471");
    chooser->RefreshURL();
    EXPECT_EQ(browser->navigations.last().first,
              "https://t.example.test/NorvaneRealTime/QNNormals.jsp?speakerID=471&timezone=GMT");
    EXPECT_FALSE(chooser->chooserWindow()->isVisible());
}

TEST_F(Lifecycle, TheModalDisplayEndsWhenTheUserChooses) {
    auto chooser = loadedChooser();
    // ShowFormmodally does not return until the display ends, so the cancel has to be queued
    // beforehand; a zero timer fires once the modal display runs its event loop.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(chooser->chooserWindow()->isVisible());
        auto document = browser->document;
        document->getElementById("QNEventButton")->setValue("cancel");
        chooser->chooserWindow()->HandleHidden();
    });
    chooser->ShowFormmodally();
    EXPECT_FALSE(chooser->chooserWindow()->isVisible());
    EXPECT_FALSE(chooser->InsertTemplate);
    EXPECT_NE(chooser->SetWndProc(), 0);  // already loaded: the same window
}

TEST_F(Lifecycle, AFatalPageErrorReturnsWithoutShowing) {
    auto chooser = loadedChooser();
    chooser->FatalJspError = true;
    chooser->ShowFormmodally();  // returns at once, never shown
    EXPECT_FALSE(chooser->chooserWindow()->isVisible());
    EXPECT_EQ(chooser->BrowserEvent, HandleEvent::Choose);
}

TEST_F(Lifecycle, CleanupWorksBeforeAndAfterLoading) {
    clsTemplateChooser unloaded;
    unloaded.Cleanup();
    auto chooser = loadedChooser();
    // The message window and the coder are brought into being first, so that Cleanup has them to
    // release.
    chooser->SetWndProc();
    chooser->AuthUser();
    chooser->Cleanup();
    EXPECT_EQ(chooser->chooserWindow(), nullptr);
    EXPECT_EQ(chooser->GetDecodedAuthUser("YWJj"), QString());  // the coder went with it
}

TEST_F(Lifecycle, TheCloseBoxUnloadsTheMessageWindow) {
    auto chooser = loadedChooser();
    const win::HWND messages = win::HWND(chooser->SetWndProc());
    ASSERT_TRUE(win::IsWindow(messages));
    chooser->chooserWindow()->show();
    chooser->chooserWindow()->close();
    EXPECT_FALSE(chooser->chooserWindow()->isVisible());
    EXPECT_FALSE(win::IsWindow(messages));
    // The next display loads it again.
    EXPECT_TRUE(win::IsWindow(win::HWND(chooser->SetWndProc())));
    chooser->Cleanup();
}
