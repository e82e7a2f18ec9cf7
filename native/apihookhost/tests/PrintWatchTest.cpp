#include "native/apihookhost/HookList.h"
#include "native/apihookhost/PrintWatch.h"
#include "platform/runtime/Clock.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Machine.h"
#include "platform/win/Processes.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace ApiHookHost;

namespace {

class PrintWatching : public ::testing::Test {
protected:
    PrintWatching() {
        QDir().mkpath(warnings);
        properties->setPrintScriptWarningPath(warnings);
        properties->setCurrentPrinter(QStringLiteral("\\\\server\\HP Laser/Jet 4"));
        properties->setCurrentFile(QStringLiteral("../Local_12.doc"));
        list.SetLogVars(temp.path(), temp.file("Logs"), QStringLiteral("QNMTTranscription"));
        QDir().mkpath(temp.file("Logs"));
        hook = list.AddHook(HookID::PrintScriptCBTHook, win::GetCurrentThreadId(), 0);
        hook->SetQuillonHook(*properties);
        event = win::OpenEvent(win::SYNCHRONIZE, false, QLatin1String(kModalCloseEventName));
    }
    ~PrintWatching() override {
        list.DeleteHook(HookID::PrintScriptCBTHook);
        if (event) win::CloseHandle(event);
    }
    win::HWND dialog(const QString& caption, const QString& className = QStringLiteral("#32770"),
                     win::LONG style = win::DS_MODALFRAME) {
        const win::HWND made = win::CreateWindowEx(0, className, caption, style, {}, 0, {});
        windows << made;
        return made;
    }
    bool signalled() const { return win::WaitForSingleObject(event, 0) == win::WAIT_OBJECT_0; }
    QStringList warningFiles() const { return QDir(warnings).entryList({QStringLiteral("*.wrn")}, QDir::Files); }
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    PrintWatch& watch() const { return static_cast<PrintWatch&>(*hook->procedure()); }

    rt::ClockOverride now{[] { return QDateTime(QDate(2007, 3, 19), QTime(14, 30, 5)); }};
    win::TimerOverride clock;
    testsupport::TempFolder temp;
    QString warnings = temp.file("warnings");
    std::shared_ptr<QuillonProperties> properties = std::make_shared<QuillonProperties>();
    HookList list;
    std::shared_ptr<Hook> hook;
    win::HANDLE event = 0;
    QList<win::HWND> windows;
};

TEST_F(PrintWatching, AnUntouchedDialogIsClosedAfterTenSecondsWithItsWarning) {
    ASSERT_NE(event, 0u);
    const win::HWND box = dialog(QStringLiteral("Microsoft Word"));
    win::CreateWindowEx(0, QStringLiteral("Static"), QStringLiteral("The printer is out of paper."), win::WS_CHILD, {},
                        box, {});
    win::CreateWindowEx(0, QStringLiteral("Button"), QStringLiteral("OK"), win::WS_CHILD, {}, box, {});
    EXPECT_EQ(watch().monitoredWindow(), box);
    EXPECT_FALSE(signalled());
    clock.advance(kCloseDelayMs - 1);
    EXPECT_TRUE(win::IsWindow(box));
    clock.advance(1);
    settle();
    EXPECT_FALSE(win::IsWindow(box));
    EXPECT_TRUE(signalled());
    // The names are cut to characters a file name may hold.
    ASSERT_EQ(warningFiles(), QStringList{"serverHP LaserJet 4_..Local_12.doc_03192007_143005.wrn"});
    const QString stars(95, '*');
    EXPECT_EQ(QString::fromUtf8(temp.read("warnings/" + warningFiles()[0])),
              "PrintScript closed a Word dialog box containing the data below.\n\n" + stars +
                  "\n* Title: Microsoft Word\n\n* Static: The printer is out of paper.\n* Button: OK\n" + stars + "\n\n");
    EXPECT_TRUE(QString::fromUtf8(temp.read("Logs/QNMTTranscription.Log"))
                    .contains("\tApiHookHost\tCBTHook.CloseWindowTimerProc: Calling CloseMonitoredWindows"));
}

TEST_F(PrintWatching, OnlyOneRealDialogIsWatchedAtATime) {
    dialog(QStringLiteral("Document1 - Word"), QStringLiteral("OpusApp"));
    dialog(QStringLiteral("Book1"), QStringLiteral("EXCEL7"));
    dialog(QStringLiteral("plain"), QStringLiteral("#32770"), 0);
    EXPECT_EQ(watch().monitoredWindow(), 0u);
    const win::HWND printing = dialog(QStringLiteral("Printing"));
    const win::HWND second = dialog(QStringLiteral("Save As"));
    EXPECT_EQ(watch().monitoredWindow(), printing);
    clock.advance(kCloseDelayMs);
    settle();
    // The progress window stays, watched without a timer; the second was never watched.
    EXPECT_TRUE(win::IsWindow(printing));
    EXPECT_TRUE(win::IsWindow(second));
    EXPECT_EQ(watch().monitoredWindow(), printing);
    EXPECT_TRUE(warningFiles().isEmpty());
}

TEST_F(PrintWatching, WithoutAPrinterTheWarningHasTheShortNameAndTheTearDownStopsTheTimer) {
    properties->setCurrentPrinter(QStringLiteral("///"));
    dialog(QStringLiteral("Microsoft Word"));
    clock.advance(kCloseDelayMs);
    settle();
    EXPECT_EQ(warningFiles(), QStringList{"03192007_143005.wrn"});

    dialog(QStringLiteral("Second"));
    list.DeleteHook(HookID::PrintScriptCBTHook);
    clock.advance(kCloseDelayMs);  // the timer is gone with the watch
    settle();
    EXPECT_EQ(warningFiles().size(), 1);
    for (const win::HWND w : windows)
        if (win::IsWindow(w)) win::DestroyWindow(w);
}

}  // namespace

namespace {

TEST_F(PrintWatching, ADialogIsClosedWhenTheUserLeavesItOrFocusesInsideIt) {
    const win::HWND first = dialog(QStringLiteral("Microsoft Word"));
    const win::HWND elsewhere = win::CreateWindowEx(0, QStringLiteral("OpusApp"), QStringLiteral("Word"), 0, {}, 0, {});
    windows << elsewhere;
    win::SetForegroundWindow(first);  // the dialog itself comes forward: nothing yet
    EXPECT_TRUE(win::IsWindow(first));
    win::SetForegroundWindow(elsewhere);  // activation moves away from the monitored dialog
    settle();
    EXPECT_FALSE(win::IsWindow(first));
    EXPECT_TRUE(signalled());

    const win::HWND second = dialog(QStringLiteral("Page Setup"));
    const win::HWND field = win::CreateWindowEx(0, QStringLiteral("Edit"), QStringLiteral("1"), win::WS_CHILD, {}, second, {});
    EXPECT_FALSE(signalled());  // reset while a dialog is watched
    win::SetFocus(field);
    settle();
    EXPECT_FALSE(win::IsWindow(second));
    EXPECT_FALSE(warningFiles().isEmpty());
    EXPECT_EQ(watch().monitoredWindow(), 0u);
}

TEST_F(PrintWatching, AWarningThatCannotBeWrittenIsAnErrorRecordAndTheDialogStillCloses) {
    properties->setPrintScriptWarningPath(temp.file("missing"));
    list.DeleteHook(HookID::PrintScriptCBTHook);
    hook = list.AddHook(HookID::PrintScriptCBTHook, win::GetCurrentThreadId(), 0);
    hook->SetQuillonHook(*properties);
    QDir().mkpath(temp.file("Errors"));
    const win::HWND box = dialog(QStringLiteral("Microsoft Word"));
    clock.advance(kCloseDelayMs);
    settle();
    EXPECT_FALSE(win::IsWindow(box));
    EXPECT_TRUE(signalled());
    const QString errors = QString::fromUtf8(temp.read("Errors/QNMTTranscriptionErrors.log"));
    EXPECT_TRUE(errors.startsWith("    <error>\n         <firstOccurrence>03/19/2007 14:30:05</firstOccurrence>\n"
                                  "         <severity>2</severity>\n         <displayedToUser>N</displayedToUser>\n"
                                  "         <errorNumber/>\n         <errorDescription>Unable to open "))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains("         <component>ApiHookHost</component>\n         <module>CBTHook</module>\n"
                                "         <member>PrintScriptWarningFile</member>\n         <lineNumber/>\n"
                                "         <count>1</count>\n    </error>\n"));
    EXPECT_TRUE(QString::fromUtf8(temp.read("Logs/QNMTTranscriptionSummary.Log")).contains("Unable to open"));
}

}  // namespace
