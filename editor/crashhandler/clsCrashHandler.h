#pragma once
// clsCrashHandler: a program's crash handler. Init opens the library's logs and installs the
// process-wide filter (modCrashHandler2) that dumps the process into Dumps, records the close
// of the open dictation and writes the crash report when the program faults. ForceCrash
// answers the developer test file LabTest.ini. The request server and the add-in each know
// it by an interface of their own.
#include "addin/CrashHandler.h"
#include "platform/com/Events.h"
#include "clientlib/ClientParts.h"
#include "components/QuillonUtilsV8/ExceptionRecord.h"

namespace QNMTCrashHandler {

inline constexpr const char* kProgId = "QNMTCrashHandlerV10.clsCrashHandler";

class clsCrashHandler : public ReqServer::ICrashHandler, public addin::clsCrashHandler {
public:
    ~clsCrashHandler() override;

    // bCanDumpCrash is accepted and changes nothing: the dump is always written.
    void Init(bool bCanDumpCrash, const QString& sAppName, bool bAddVector) override;
    void Fire_ForceShutDown() { ForceShutDown.fire(); }
    void SetLogFilePath(const QString& folder);
    void SetAppPath(const QString& folder);
    QString AppPath() const;
    void SetGlobalLog(const QString& file);
    void SetGlobalSummaryLog(const QString& file);
    // True when LabTest.ini holds a true value under [ForceCrash] for the process; a value
    // that is no Boolean is logged and gives False.
    bool ForceCrash(const QString& sProcessName) override;
    // Runs the vectored handling of one forwarded exception; its errors reach the caller.
    void CallVectorHandler(QuillonUtils::EXCEPTIONPOINTERS* pExPtrs);
    void SetAsWordCrashHandler() override;
    void SetHwndContainer(qint32 hWnd) override;

    const QString& AppName() const { return m_sAppName; }

    com::Event<> ForceShutDown;

private:
    QString m_sAppName;
    bool m_bAddVector = false;
};

// Registers the crash handler, the document-close recorder and the outside debugger.
void RegisterClass();

}  // namespace QNMTCrashHandler
