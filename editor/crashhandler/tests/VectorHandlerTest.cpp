/*
 * Runs the vectored handler inside the test process on made-up signal data, so no real fault is
 * raised. A debugger class that notes its calls is registered in place of the real one, and the
 * tests compare those notes and the detail log. The handler's state and the notes outlive a single
 * test, so the fixture resets both before each one.
 */
#include "CrashHandlerFixture.h"
#include "platform/com/Factory.h"
#include "platform/win/KernelObjects.h"
#include "components/NorvaneDebugger/DbgController.h"
#include "editor/crashhandler/clsCrashHandler.h"
#include "editor/crashhandler/modCrashHandler2.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>

namespace {

// Attaching a real debugger to the test runner would stop it: the attach is recorded instead.
struct RecordingDebugger : NorvaneDebugger::DbgController {
    // Static, because the factory creates the objects and the tests hold none of them.
    static inline QList<std::pair<qint32, QString>> attached;
    // Notes the prefix as it stands at this moment; one set after attaching would not be seen.
    void AttachToProcess(qint32& processId) override { attached.append({processId, OutputPrefix()}); }
};

class VectorHandler : public crashtest::CrashHandlerFixture {
protected:
    VectorHandler() {
        // A report does not create a missing detail log, so an empty one is made first. The
        // temporary QFile closes it at the end of the statement.
        QFile(app(QStringLiteral("Logs/Mar07_1405.log"))).open(QIODevice::WriteOnly);
        modCrashHandler2::state() = modCrashHandler2::State();
        RecordingDebugger::attached.clear();
        com::registerClass(QLatin1String(NorvaneDebugger::kDbgControllerProgId), QString(),
                           [] { return std::make_shared<RecordingDebugger>(); });
    }
    // Besides the registration, the state has to go: it can hold the recording debugger through
    // its shared_ptr after the test is over.
    ~VectorHandler() override {
        com::unregisterClass(QLatin1String(NorvaneDebugger::kDbgControllerProgId));
        modCrashHandler2::state() = modCrashHandler2::State();
    }
    // The result points into the info member, so a second call overwrites the data of the first,
    // and the pointers are good only as long as the fixture lives.
    QuillonUtils::EXCEPTIONPOINTERS fault(int signal, int code) {
        // Zeroing clears the fault address too, which is why the expected line further down reads
        // "at 0".
        std::memset(&info, 0, sizeof info);
        info.si_signo = signal;
        info.si_code = code;
        return {&info, nullptr};
    }
    static QString self() { return QCoreApplication::applicationName(); }

    siginfo_t info;
    QNMTCrashHandler::clsCrashHandler handler;
};

// Two faults in one process must give two reports but a single attach. The ordered search shows
// that the second report comes after the successful attach and finds the debugger already there.
TEST_F(VectorHandler, AFatalExceptionAttachesTheDebuggerOnce) {
    auto pointers = fault(SIGSEGV, SEGV_MAPERR);
    handler.CallVectorHandler(&pointers);
    handler.CallVectorHandler(&pointers);
    const QString log = detailLog();
    EXPECT_EQ(log.count(QStringLiteral("******** Exception info for crash in ")), 2);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QStringList inOrder = {
        QStringLiteral("Debugger not attached yet"),
        QStringLiteral("Attaching NorvaneDebugger to processID ") + pid + " (" + self() + "). DumpPath = " + app("Dumps"),
        QStringLiteral("Successfully attached to processID ") + pid + " (" + self() + ")",
        QStringLiteral("******** Exception info"), QStringLiteral("Debugger already attached")};
    qsizetype at = 0;
    for (const QString& part : inOrder) {
        const qsizetype next = log.indexOf(part, at);
        EXPECT_GE(next, at) << part.toStdString() << "\n" << log.toStdString();
        at = next;
    }
    ASSERT_EQ(RecordingDebugger::attached.size(), 1);
    EXPECT_EQ(RecordingDebugger::attached[0].first, qint32(QCoreApplication::applicationPid()));
}

// A divide by zero is not fatal to the handler: it gets one line and no debugger. The module range
// in the state is still 0 to 0 here, so the address counts as outside.
TEST_F(VectorHandler, OtherExceptionsAreOneLineWithTheirName) {
    auto pointers = fault(SIGFPE, FPE_INTDIV);
    handler.CallVectorHandler(&pointers);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("\tmodCrashHandler2.VectorHandler: Got exception outside our address "
                                                    "range at 0.  Code: x'C0000094. Exception String: Integer Divide By Zero\r\n")))
        << detailLog().toStdString();
    EXPECT_TRUE(RecordingDebugger::attached.isEmpty());
    EXPECT_EQ(modCrashHandler2::sfnExceptionName(0x12345678), QStringLiteral("Unknown (&H12345678)"));
    // An unknown code is padded to eight hex digits, so 0x5 reads 00000005.
    EXPECT_EQ(modCrashHandler2::sfnExceptionName(0x5), QStringLiteral("Unknown (&H00000005)"));
    EXPECT_TRUE(modCrashHandler2::bfnIsFatalException(0xC00000FD));
    EXPECT_FALSE(modCrashHandler2::bfnIsFatalException(0xC0000094));
}

// The id 4242 needs no live process, since the recording debugger just notes it.
TEST_F(VectorHandler, TheDumpPrefixIsTheProgramNameWithoutBlanks) {
    modCrashHandler2::AttachNorvaneDebuggerToPID(4242, QStringLiteral("Quillon MT Test"));
    ASSERT_EQ(RecordingDebugger::attached.size(), 1);
    EXPECT_EQ(RecordingDebugger::attached[0], std::make_pair(4242, QStringLiteral("QuillonMTTest")));
}

TEST_F(VectorHandler, AddingTheVectorOpensAnExistingRestartEventAndFindsTheProgram) {
    // Created before AddVector runs, so that the call meets a name already in use and has to come
    // away with a handle and no error.
    const win::HANDLE existing = win::CreateEvent(true, false, QStringLiteral("NorvaneQNMTRestartEvent"));
    ASSERT_TRUE(existing);
    {
        // AddVector is called directly here and not through the handler object, so the test sets
        // the library's context itself for the traces to reach this fixture's logs.
        trace::ContextScope scope(QNMTCrashHandler::libraryContext());
        modCrashHandler2::AddVector();
    }
    EXPECT_TRUE(modCrashHandler2::state().restartEvent);
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
    EXPECT_GT(modCrashHandler2::state().moduleEnd, modCrashHandler2::state().moduleStart);
    EXPECT_GT(modCrashHandler2::state().moduleStart, 0u);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Address of ") + self() + ": " +
                                     QString::number(modCrashHandler2::state().moduleStart)));
    win::CloseHandle(existing);
}

}  // namespace
