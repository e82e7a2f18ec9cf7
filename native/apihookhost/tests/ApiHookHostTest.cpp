#include "native/apihookhost/HookList.h"
#include "platform/com/Factory.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Machine.h"
#include "platform/win/Processes.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QTest>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <thread>

using namespace ApiHookHost;

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

class ClickRecording : public ::testing::Test {
protected:
    ClickRecording() {
        window.setGeometry(200, 150, 400, 300);
        window.show();
    }
    // A click recorder on this thread, switched on as a caller does it.
    std::shared_ptr<Hook> install(HookList& list, QuillonThreadType thread, bool record = true, bool logging = false) {
        auto hook = list.AddHook(HookID::RecordMouseClicks, win::GetCurrentThreadId(), 0);
        properties.setLogFile(log);
        properties.setLogging(logging);
        properties.setRecordMouseClicks(record);
        properties.setThreadType(thread);
        hook->SetQuillonHook(properties);
        return hook;
    }
    void click(Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(&window, button, {}, at); }
    std::string expectedText(int thread) const {
        const QPoint screen = window.mapToGlobal(at);
        return QStringLiteral("%1|0|%2|%3").arg(thread).arg(screen.x()).arg(screen.y()).toStdString();
    }
    // (type, text) of each record; every line has three fields and ends CR LF.
    Records records(const QString& path) const {
        Records out;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return out;
        QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
        EXPECT_TRUE(lines.takeLast().isEmpty());
        for (const QString& line : lines) {
            const QStringList fields = line.split('\t');
            EXPECT_EQ(fields.size(), 3) << line.toStdString();
            if (fields.size() == 3) out.emplace_back(fields[1].toStdString(), fields[2].toStdString());
        }
        return out;
    }

    testsupport::TempFolder temp;
    QString log = temp.file("Mar07_1405_88.log");
    QWidget window;
    QPoint at{40, 30};
    QuillonProperties properties;
    win::DebugOutputCapture debugOutput;
};


TEST_F(ClickRecording, TheThreadTypeLeadsTheTextAndLoggingCopiesEachClickToTheDebugger) {
    {
        HookList list;
        install(list, QuillonThreadType::MSWord, true, true);
        click(Qt::RightButton);
    }
    EXPECT_EQ(records(log), (Records{{"50", expectedText(0)}, {"52", expectedText(0)}}));
    ASSERT_EQ(debugOutput.lines().size(), 2);
    EXPECT_TRUE(debugOutput.lines()[0].startsWith("RecordMouseClicks\tWM_RBUTTONDOWN"));
    EXPECT_TRUE(debugOutput.lines()[1].startsWith("RecordMouseClicks\tWM_RBUTTONUP"));
}

TEST_F(ClickRecording, OnTheWordProcessorsThreadTheClickSaysWhichPartWasHit) {
    // The word processor's scroll bar: a widget with a window of its own. (The word-processor
    // stand-in's scroll bar takes its place once it lands.)
    QScrollBar scrollBar(Qt::Vertical, &window);
    scrollBar.setGeometry(360, 0, 40, 300);
    scrollBar.show();
    const win::HWND handle = win::CreateWindowEx(0, QStringLiteral("ScrollBar"), QString(), win::WS_CHILD, {}, 0, {});
    win::AttachObject(handle, &scrollBar);
    properties.sethWndWordVerticalScrollBar(handle);
    const QPoint inBar(10, 10);
    const auto text = [&](int thread, int place) {
        const QPoint screen = scrollBar.mapToGlobal(inBar);
        return QStringLiteral("%1|%2|%3|%4").arg(thread).arg(place).arg(screen.x()).arg(screen.y()).toStdString();
    };
    {
        HookList list;
        install(list, QuillonThreadType::MSWord);
        QTest::mouseClick(&scrollBar, Qt::RightButton, {}, inBar);
    }
    {
        HookList list;
        install(list, QuillonThreadType::QNClientMain);
        QTest::mouseClick(&scrollBar, Qt::RightButton, {}, inBar);
    }
    click();  // no hook any more
    EXPECT_EQ(records(log), (Records{{"50", text(0, 2)}, {"52", text(0, 2)}, {"50", text(1, 0)}, {"52", text(1, 0)}}));
    win::DestroyWindow(handle);
}

TEST_F(ClickRecording, AClickFromTheWindowSystemCountsOnce) {
    // The window system hands a click to the top-level window first, which passes it on to
    // the widget: one click, one pair of records.
    HookList list;
    install(list, QuillonThreadType::QNClientMain);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(records(log), (Records{{"49", expectedText(1)}, {"51", expectedText(1)}}));
}

TEST_F(ClickRecording, EachRecordCarriesTheTickCountOfItsOwnMessage) {
    win::TimerOverride clock;
    HookList list;
    install(list, QuillonThreadType::QNClientMain);
    const qint32 before = qint32(win::GetTickCount());
    QTest::mousePress(&window, Qt::LeftButton, {}, at);
    clock.advance(250);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].section('\t', 0, 0), QString::number(before));
    EXPECT_EQ(lines[1].section('\t', 0, 0), QString::number(before + 250));
}

TEST_F(ClickRecording, ARecorderWithRecordingOffHasNoFileAndSaysSo) {
    HookList list;
    install(list, QuillonThreadType::QNClientMain, false);
    click();
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_EQ(debugOutput.lines(),
              QStringList(2, QStringLiteral("LogProductivityEvent>>> Unable to open productivity log: ")));
}

TEST_F(ClickRecording, AResetSendsLaterClicksToTheNewFile) {
    const QString next = temp.file("Mar07_1405_89.log");
    QuillonProperties unused;
    unused.ResetMouseRecorderLog(next);  // switched nothing on: ignored
    HookList list;
    install(list, QuillonThreadType::QNClientMain);
    click();
    properties.ResetMouseRecorderLog(next);
    click(Qt::RightButton);
    EXPECT_EQ(records(log), (Records{{"49", expectedText(1)}, {"51", expectedText(1)}}));
    EXPECT_EQ(records(next), (Records{{"50", expectedText(1)}, {"52", expectedText(1)}}));
}

TEST_F(ClickRecording, ReleasingTheListOrReplacingAHookRemovesItFromTheSystem) {
    {
        HookList list;
        auto first = install(list, QuillonThreadType::QNClientMain);
        install(list, QuillonThreadType::QNClientMain);  // takes the place of the first
        EXPECT_EQ(first->HHook(), 0u);
        click();
    }
    click();
    // One recorder, and only while the list lived.
    EXPECT_EQ(records(log), (Records{{"49", expectedText(1)}, {"51", expectedText(1)}}));
}

TEST_F(ClickRecording, ReleasingTheListRemovesTheKeyboardHookAndTheRecorderAlike) {
    win::HHOOK keyboard = 0, mouse = 0;
    {
        HookList list;
        mouse = install(list, QuillonThreadType::MSWord)->HHook();
        auto trap = list.AddHook(HookID::TrapWordDeletes, win::GetCurrentThreadId(), 0);
        trap->SetQuillonHook(properties);
        keyboard = trap->HHook();
        ASSERT_NE(keyboard, 0u);
        ASSERT_NE(mouse, 0u);
    }
    EXPECT_FALSE(win::UnhookWindowsHookEx(keyboard));  // already removed
    EXPECT_FALSE(win::UnhookWindowsHookEx(mouse));
}

TEST_F(ClickRecording, TheDiscardHookTracesLeftButtonsAndEndsTheChain) {
    HookList list;
    install(list, QuillonThreadType::QNClientMain);  // older: never reached while the discard hook is in
    auto discard = list.AddHook(HookID::DiscardMouse, win::GetCurrentThreadId(), 0);
    discard->SetQuillonHook(properties);
    click();
    click(Qt::RightButton);
    EXPECT_FALSE(QFile::exists(log));
    ASSERT_EQ(debugOutput.lines().size(), 2);
    EXPECT_TRUE(debugOutput.lines()[0].startsWith("REMOVED from Queue\tWM_LBUTTONDOWN"));
    EXPECT_TRUE(debugOutput.lines()[1].startsWith("REMOVED from Queue\tWM_LBUTTONUP"));
}

TEST_F(ClickRecording, DeleteHookUnhooksTheKindAndLeavesEmptyPlacesAlone) {
    HookList list;
    auto hook = install(list, QuillonThreadType::QNClientMain);
    list.DeleteHook(HookID::DiscardMouse);
    list.DeleteHook(HookID::RecordMouseClicks);
    list.DeleteHook(HookID::RecordMouseClicks);
    EXPECT_EQ(hook->HHook(), 0u);
    click();
    EXPECT_FALSE(QFile::exists(log));
}

TEST(HookList, KindsOutsideTheTableAreInvalidArguments) {
    HookList list;
    for (const qint32 kind : {-1, 4}) {
        for (const auto& call : std::initializer_list<std::function<void()>>{
                 [&] { list.DeleteHook(HookID(kind)); }, [&] { list.AddHook(HookID(kind), 0, 0); }}) {
            try {
                call();
                ADD_FAILURE() << "kind " << kind << " accepted";
            } catch (const rt::Error& e) {
                EXPECT_EQ(e.number(), status::InvalidArgument);
                EXPECT_EQ(e.description(), "The parameter is incorrect.");
            }
        }
    }
}

TEST(HookList, KeepsEveryKindAndInstallsItsSystemHook) {
    HookList list;
    auto settings = std::make_shared<QuillonProperties>();
    for (const HookID kind : {HookID::DiscardMouse, HookID::TrapWordDeletes, HookID::PrintScriptCBTHook}) {
        auto hook = list.AddHook(kind, win::GetCurrentThreadId(), 7);
        EXPECT_EQ(hook->hookID(), kind);
        EXPECT_EQ(hook->ThreadID(), win::GetCurrentThreadId());
        EXPECT_EQ(hook->HInstance(), 7u);
        hook->SetQuillonHook(*settings);
        EXPECT_NE(hook->HHook(), 0u);
        list.DeleteHook(kind);
        EXPECT_EQ(hook->HHook(), 0u);
    }
}

TEST(HookList, ARefusedHookTellsTheUserAndFailsWithTheInvalidHandleStatus) {
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted(prompts);
    win::DWORD otherThread = 0;
    std::thread([&] { otherThread = win::GetCurrentThreadId(); }).join();
    HookList list;
    auto hook = list.AddHook(HookID::RecordMouseClicks, otherThread, 0);
    QuillonProperties settings;
    try {
        hook->SetQuillonHook(settings);
        ADD_FAILURE() << "a hook on another thread was installed";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), status::InvalidHandle);
        EXPECT_EQ(e.description(), "The handle is invalid.");
    }
    EXPECT_EQ(hook->HHook(), 0u);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "The parameter is incorrect.");
    EXPECT_EQ(prompts.shown()[0].title, "ApiHookHost Error");
    EXPECT_EQ(prompts.shown()[0].style, prompt::style::Information);
}

TEST(HookList, AHookThatCannotBeMadeIsACreationError) {
    com::unregisterClass(QLatin1String(kHookProgId));
    HookList list;
    try {
        list.AddHook(HookID::RecordMouseClicks, win::GetCurrentThreadId(), 0);
        ADD_FAILURE() << "made a hook of an unregistered class";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::CannotCreateObject);
    }
    com::registerClass(QLatin1String(kHookProgId), QLatin1String(kHookClassId), [] { return std::make_shared<Hook>(); });
    EXPECT_NO_THROW(list.AddHook(HookID::RecordMouseClicks, win::GetCurrentThreadId(), 0));
}

}  // namespace
