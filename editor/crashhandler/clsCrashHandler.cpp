#include "clsCrashHandler.h"

#include "CrashHandlerContext.h"
#include "ExceptionRelay.h"
#include "clsDocCloseRecorder.h"
#include "modCrashHandler2.h"
#include "platform/com/Factory.h"
#include "platform/runtime/Convert.h"
#include "platform/win/IniFiles.h"
#include "components/NorvaneDebugger/DbgController.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTCrashHandler {

using trace::Procedure;

clsCrashHandler::~clsCrashHandler() {
    Procedure proc(libraryContext(), QStringLiteral("clsCrashHandler.Class_Terminate"));
    proc.logged([&] {
        if (m_bAddVector) ExceptionRelay::RemoveVectorHandler();
        const qint32 result = modCrashHandler2::SetCrashHandlerFilter(false);
        modCrashHandler2::CrashTrace(proc.source(),
                                     QStringLiteral("Return from SetCrashHandlerFilter(0&): ") + QString::number(result), 2,
                                     true);
        modCrashHandler2::state().debugger.reset();
    });
}

void clsCrashHandler::Init(bool, const QString& sAppName, bool bAddVector) {
    Procedure proc(libraryContext(), QStringLiteral("clsCrashHandler.Init"));
    proc.topLevel([&] {
        m_sAppName = sAppName;
        SetAppPath(modAppTrace::AppPath());
        proc.step();
        modAppTrace::DefaultInitLogs(QString());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Initializing crashhandler for ") + sAppName +
                                                    QStringLiteral(".  bAddVector = ") +
                                                    (bAddVector ? QStringLiteral("True") : QStringLiteral("False")));
        m_bAddVector = bAddVector;
        proc.step();
        modCrashHandler2::SetCrashHandler(sAppName, bAddVector);
        modCrashHandler2::CrashTrace(proc.source(), QStringLiteral("After calling modCrashHandler2.SetCrashHandler"), 2,
                                     true);
    });
}

void clsCrashHandler::SetLogFilePath(const QString& folder) { libraryContext().appTrace().logFolder = folder; }

void clsCrashHandler::SetAppPath(const QString& folder) { libraryContext().appTrace().appPath = folder; }

QString clsCrashHandler::AppPath() const {
    trace::ContextScope scope(libraryContext());
    return modAppTrace::AppPath();
}

void clsCrashHandler::SetGlobalLog(const QString& file) { libraryContext().appTrace().detailLogPath = file; }

void clsCrashHandler::SetGlobalSummaryLog(const QString& file) { libraryContext().appTrace().summaryLogPath = file; }

bool clsCrashHandler::ForceCrash(const QString& sProcessName) {
    Procedure proc(libraryContext(), QStringLiteral("clsCrashHandler.ForceCrash"));
    return proc.logged([&] {
        QString value;
        const auto length = win::GetPrivateProfileString(QStringLiteral("ForceCrash"), sProcessName,
                                                         QStringLiteral("False"), value, 50,
                                                         modAppTrace::AppPath() + QStringLiteral("/LabTest.ini"));
        proc.step();
        return rt::CBool(value.left(qint32(length)).trimmed());
    });
}

void clsCrashHandler::CallVectorHandler(QuillonUtils::EXCEPTIONPOINTERS* pExPtrs) {
    Procedure proc(libraryContext(), QStringLiteral("clsCrashHandler.CallVectorHandler"));
    proc.inner([&] { modCrashHandler2::VectorHandler(pExPtrs); });
}

// The word processor the editor hosts runs in the editor's process, whose fault ends the
// editor: a handler the process's own program installed first keeps the process's name.
void clsCrashHandler::SetAsWordCrashHandler() {
    if (!modCrashHandler2::state().appName.isEmpty() && !modCrashHandler2::state().wordMode.value_or(false)) return;
    modCrashHandler2::state().wordMode = true;
    modCrashHandler2::state().appName = QStringLiteral("Winword.exe");
}

void clsCrashHandler::SetHwndContainer(qint32 hWnd) { modCrashHandler2::state().containerWindow = hWnd; }

void RegisterClass() {
    com::registerClass(QLatin1String(kProgId), QString(), [] {
        // One object serves both interfaces; the factory hands it out through the first.
        return std::static_pointer_cast<ReqServer::ICrashHandler>(std::make_shared<clsCrashHandler>());
    });
    RegisterDocCloseRecorder();
    // The outside debugger the vectored handler attaches.
    NorvaneDebugger::RegisterDbgController();
}

}  // namespace QNMTCrashHandler
