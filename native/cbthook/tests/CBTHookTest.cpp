#include "native/cbthook/CBTHook.h"
#include "native/cbthook/CBTHookLibrary.h"
#include "platform/com/CallDepth.h"
#include "platform/com/Factory.h"
#include "platform/runtime/Error.h"
#include "platform/win/CbtHooks.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace QNMTCBTHook;

namespace {

// The word processor's windows as the hook sees them: plain windows of the classes the
// word processor uses. (The word-processor stand-in's windows take their place once it lands.)
class CBTHooking : public ::testing::Test {
protected:
    CBTHooking() {
        component().appTrace().appPath = temp.path();  // the test's own folder, not the shared program folder
        {
            trace::ContextScope scope(component());
            log = QDir(modAppTrace::AppPath()).filePath(QStringLiteral("Logs/Mar07_1405.log"));
        }
        QDir().mkpath(QFileInfo(log).path());
        QFile::remove(log);
        hook = com::create<clsCBTHook>(QLatin1String(kCBTHookProgId));
        hook->Init(QStringLiteral("Mar07_1405"), QStringLiteral("Winword"));
        hook->SetHook(0);
    }
    ~CBTHooking() override {
        hook.reset();
        for (const win::HWND w : windows)
            if (win::IsWindow(w)) win::DestroyWindow(w);
    }
    win::HWND window(const QString& className, const QString& caption, win::DWORD exStyle = 0, win::HWND parent = 0) {
        const win::HWND made = win::CreateWindowEx(
            exStyle, className, caption, parent ? win::WS_CHILD : 0, {}, parent,
            [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                received << m;
                return win::DefWindowProc(h, m, w, l);
            });
        if (!parent) windows << made;
        return made;
    }
    QString traced() const {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    testsupport::TempFolder temp;
    std::shared_ptr<clsCBTHook> hook;
    QString log;
    QList<win::HWND> windows;
    QList<win::UINT> received;
};

TEST_F(CBTHooking, ActivationsAreTracedByKindOfWindow) {
    ASSERT_NE(hook->hookHandle(), 0u);
    const win::HWND own = window(QStringLiteral("ThunderRT6FormDC"), QStringLiteral("QUILLON - Header"));
    window(QStringLiteral("Button"), QStringLiteral("hidden"), 0, own);
    const win::HWND word = window(QStringLiteral("OpusApp"), QStringLiteral("Local_12.doc - Word"));
    const win::HWND other = window(QStringLiteral("#32770"), QStringLiteral("Options"));
    window(QStringLiteral("Button"), QStringLiteral("OK"), 0, other);
    window(QStringLiteral("Static"), QString(), 0, other);
    for (const win::HWND w : {own, word, other}) win::SetForegroundWindow(w);
    const QString text = traced();
    EXPECT_TRUE(text.contains("Quillon activating a window: \r\nParentWindowTitle: \"QUILLON - Header\"    "
                              "ParentWindowClass: ThunderRT6FormDC"));
    EXPECT_FALSE(text.contains("hidden"));
    EXPECT_TRUE(text.contains("Activating a Word document window: Local_12.doc - Word. hWnd = " + QString::number(word)));
    EXPECT_TRUE(text.contains("Winword activating a window:\r\n\r\nParentWindowTitle: \"Options\"    ParentWindowClass: "
                              "#32770\r\n    ChildWindowTitle: \"OK\"    ChildWindowClass: Button\r\n    "
                              "ChildWindowTitle: \"\"    ChildWindowClass: Static\r\n"));
    EXPECT_TRUE(text.contains("Setting CBT hook."));
    EXPECT_TRUE(text.contains("Successfully set hook."));
}

TEST_F(CBTHooking, AModalDialogOfASpecialActionIsSubclassedOnceAndClosedWhenTheUserSwitchesAway) {
    const win::HWND dialog = window(QStringLiteral("#32770"), QStringLiteral("Record Macro"), win::WS_EX_DLGMODALFRAME);
    com::ModalLoopScope modal;
    hook->setInSpecialAction(true);
    win::SetForegroundWindow(dialog);
    win::SetForegroundWindow(dialog);
    EXPECT_EQ(hook->subClassedWindows().Count(), 1);
    EXPECT_TRUE(hook->subClassedWindows().Item(QString::number(dialog))->Hooked());
    QString text = traced();
    EXPECT_TRUE(text.contains("dwStyleEx And WS_EX_DLGMODALFRAME <> 0"));
    EXPECT_EQ(text.count("Activating Record Macro, Quillon is in special action."), 2);
    EXPECT_EQ(text.count("SubClassing " + QString::number(dialog)), 1);
    EXPECT_TRUE(text.contains("Window " + QString::number(dialog) + " is already in the list"));

    // Coming back to the application: the dialog's own procedure never hears of it.
    EXPECT_EQ(win::SendMessage(dialog, win::WM_ACTIVATEAPP, 1, 0), 0);
    EXPECT_FALSE(received.contains(win::WM_ACTIVATEAPP));
    EXPECT_EQ(win::SendMessage(dialog, win::WM_ACTIVATEAPP, 0, 0), 0);
    EXPECT_FALSE(received.contains(win::WM_ACTIVATEAPP));
    EXPECT_TRUE(win::IsWindow(dialog));
    settle();  // the posted close request
    EXPECT_FALSE(win::IsWindow(dialog));
    EXPECT_TRUE(received.contains(win::WM_CLOSE));
    EXPECT_EQ(hook->subClassedWindows().Count(), 0);
    text = traced();
    EXPECT_LT(text.indexOf("Deactivating window"), text.indexOf("Closing window"));
    EXPECT_LT(text.indexOf("Closing window"), text.indexOf("Unhooking " + QString::number(dialog)));
    EXPECT_TRUE(text.contains("Releasing hWnd: " + QString::number(dialog)));
}

TEST_F(CBTHooking, OutsideASpecialActionOrAModalStateNothingIsSubclassed) {
    const win::HWND dialog = window(QStringLiteral("#32770"), QStringLiteral("Find"), win::WS_EX_DLGMODALFRAME);
    win::SetForegroundWindow(dialog);  // no modal loop
    EXPECT_FALSE(traced().contains("WS_EX_DLGMODALFRAME"));
    {
        com::ModalLoopScope modal;
        win::SetForegroundWindow(dialog);
    }
    EXPECT_TRUE(traced().contains("Activating Find.  In modal state but Quillon is not in special action."));
    EXPECT_EQ(hook->subClassedWindows().Count(), 0);
    win::DestroyWindow(dialog);
    EXPECT_FALSE(traced().contains("Releasing hWnd"));
}

TEST_F(CBTHooking, EveryNotificationGoesOnToTheOtherHooksOfTheThread) {
    QList<int> seen;
    win::HHOOK older = 0;
    older = win::SetWindowsHookEx(
        win::WH_CBT,
        [&](int code, win::WPARAM w, win::LPARAM l) {
            seen << code;
            return win::CallNextHookEx(older, code, w, l);
        },
        0, win::GetCurrentThreadId());
    hook->ReleaseHook();
    hook->SetHook(0);  // now ahead of the older one
    const win::HWND w = window(QStringLiteral("#32770"), QStringLiteral("Options"));
    win::SetForegroundWindow(w);
    win::DestroyWindow(w);
    EXPECT_EQ(seen, (QList<int>{win::HCBT_CREATEWND, win::HCBT_ACTIVATE, win::HCBT_DESTROYWND}));
    win::UnhookWindowsHookEx(older);
}

TEST_F(CBTHooking, AHookObjectThatHasEndedIsNeverReached) {
    auto later = com::create<clsCBTHook>(QLatin1String(kCBTHookProgId));
    later->Init(QStringLiteral("Mar07_1405"), QStringLiteral("Winword Instance Outside of Quillon"));
    later->SetHook(0);
    hook.reset();
    win::SetForegroundWindow(window(QStringLiteral("#32770"), QStringLiteral("Options")));
    const QString text = traced();
    EXPECT_TRUE(text.contains("Winword Instance Outside of Quillon activating a window:"));
    EXPECT_FALSE(text.contains("Winword activating a window:"));
}

TEST_F(CBTHooking, TheHookObjectsEndResetsEveryWindowAndRemovesTheHook) {
    const win::HWND dialog = window(QStringLiteral("#32770"), QStringLiteral("Customize Keyboard"), win::WS_EX_DLGMODALFRAME);
    {
        com::ModalLoopScope modal;
        hook->setInSpecialAction(true);
        win::SetForegroundWindow(dialog);
    }
    hook.reset();
    EXPECT_TRUE(traced().contains("Releasing subclass window"));
    EXPECT_EQ(win::SendMessage(dialog, win::WM_ACTIVATEAPP, 0, 0), 0);
    EXPECT_TRUE(received.contains(win::WM_ACTIVATEAPP));  // its own procedure again
    const qsizetype before = traced().size();
    win::SetForegroundWindow(dialog);
    EXPECT_EQ(traced().size(), before);  // no hook any more
}

TEST_F(CBTHooking, AnEmptyLogRootTakesTheDefaultLogsAndReleasingTwiceIsHarmless) {
    hook->ReleaseHook();
    hook->ReleaseHook();
    EXPECT_EQ(hook->hookHandle(), 0u);
    hook->Init(QString(), QStringLiteral("Winword Instance Outside of Quillon"));
    trace::ContextScope scope(component());
    EXPECT_TRUE(trace::current().appTrace().detailLogPath.endsWith(".log"));
    EXPECT_FALSE(trace::current().appTrace().detailLogPath.endsWith("Mar07_1405.log"));
    hook->Init(QStringLiteral("R"), QString());
    EXPECT_EQ(trace::current().appTrace().detailLogPath, QDir(modAppTrace::AppPath()).filePath("Logs/R.log"));
    EXPECT_EQ(trace::current().appTrace().summaryLogPath, QDir(modAppTrace::AppPath()).filePath("Logs/RSummary.log"));
    EXPECT_EQ(modAppTrace::AppName(), "QNMTCBTHook");
}

TEST(SubClassedWindows, TheCollectionKeysWindowsByHandle) {
    testsupport::TempFolder temp;
    auto windows = com::create<clsSubClassedWindows>(QLatin1String(kSubClassedWindowsProgId));
    const auto first = windows->Add(101);
    ASSERT_TRUE(first);
    EXPECT_FALSE(windows->Add(101));
    EXPECT_EQ(windows->Count(), 1);
    windows->Add(202);
    EXPECT_EQ(windows->Item(QStringLiteral("101")), first);
    EXPECT_EQ(windows->Item(1), first);
    EXPECT_EQ(windows->NewEnum().size(), 2u);
    const auto raisedWith = [](const std::function<void()>& call, const QString& where) {
        try {
            call();
            ADD_FAILURE() << where.toStdString();
        } catch (const rt::Error& e) {
            EXPECT_TRUE(e.description().contains(" in ThreadWindows.clsThreadWindows." + where)) << e.description().toStdString();
        }
    };
    raisedWith([&] { windows->Item(QStringLiteral("303")); }, "Item");
    windows->Remove(QStringLiteral("101"));
    EXPECT_EQ(windows->Count(), 1);
    windows->DestroyWindows();
    raisedWith([&] { windows->Count(); }, "NumWindows");
    EXPECT_EQ(windows->WindowsCollection(), nullptr);
}

TEST(WindowEncapsulation, AWindowWhoseObjectEndsGetsItsOwnProcedureBack) {
    testsupport::TempFolder temp;
    QList<win::UINT> received;
    const win::HWND w = win::CreateWindowEx(0, QStringLiteral("#32770"), QStringLiteral("Macros"), 0, {}, 0,
                                            [&](win::HWND h, win::UINT m, win::WPARAM wp, win::LPARAM lp) -> win::LRESULT {
                                                received << m;
                                                return m == win::WM_USER ? 7 : win::DefWindowProc(h, m, wp, lp);
                                            });
    auto object = com::create<clsWindowEncapsulation>(QLatin1String(kWindowEncapsulationProgId));
    object->HookWindowProc(w);
    object->HookWindowProc(w);  // once only
    EXPECT_TRUE(object->Hooked());
    EXPECT_EQ(object->hWnd(), w);
    EXPECT_EQ(win::SendMessage(w, win::WM_USER, 0, 0), 7);  // passed on
    object->ResetWindowProc();
    object->ResetWindowProc();
    EXPECT_FALSE(object->Hooked());
    object->HookWindowProc(w);
    object.reset();
    EXPECT_EQ(win::SendMessage(w, win::WM_ACTIVATEAPP, 0, 0), 0);
    EXPECT_TRUE(received.contains(win::WM_ACTIVATEAPP));
    win::DestroyWindow(w);
}

}  // namespace
