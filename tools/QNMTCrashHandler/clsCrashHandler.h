#pragma once
// clsCrashHandler (stand-in): a program's registration with the crash handler. It keeps
// the program's name and answers whether the developer test file LabTest.ini of the
// application folder asks, in its section "ForceCrash", for a crash of a process. Dumps of
// a crash are the hang dumper's; this object writes none.
#include "requestserver/host/ClientParts.h"

namespace QNMTCrashHandler {

inline constexpr const char* kProgId = "QNMTCrashHandlerV10.clsCrashHandler";

class clsCrashHandler : public ReqServer::ICrashHandler {
public:
    void Init(bool bCanDumpCrash, const QString& sAppName, bool bAddVector) override;
    // True when LabTest.ini holds a true value under [ForceCrash] for the process.
    bool ForceCrash(const QString& sProcessName) override;
    const QString& AppName() const { return m_sAppName; }

private:
    QString m_sAppName;
};

// Registers the crash handler and the document-close recorder.
void RegisterClass();

}  // namespace QNMTCrashHandler
