#pragma once
// The objects a request server makes of other deliverables, as the server uses them: the
// client library's form handler and log settings and the crash handler. The server's owner
// supplies their makers.
#include "platform/com/Events.h"
#include "platform/com/Object.h"
#include "shared/enums/RequestEnums.h"
#include "shared/enums/TraceEnums.h"

#include <QString>
#include <functional>
#include <memory>

namespace idlewatch {
class clsIdleWatch;
}

namespace ReqServer {

// The client library's form handler: every request of the server passes through it.
class IFormHandler : public com::Object {
public:
    virtual ~IFormHandler() = default;
    virtual void SetBinaryRTFUploadsImplemented(bool value) = 0;
    virtual void SetCutoffForRTFTextUpload(qint32 kilobytes) = 0;
    virtual void SetGlobalLogFile(const QString& path) = 0;
    virtual void SetGlobalSummaryLogFile(const QString& path) = 0;
    virtual void InitializeTimeOutMechanism(qint32 lTimeOutInterval, idlewatch::clsIdleWatch& tmrIdleWatch,
                                            double dIntervalInMinutes) = 0;
    virtual void SetInstance(const QString& instance) = 0;
    virtual void SetLogFilePath(const QString& folder) = 0;
    virtual void PrepareForShutDown() = 0;
    virtual bool Reinitialize() const = 0;
    virtual void SetTraceLevel(TRACE_LEVEL level) = 0;
    virtual void TruncateRequest() = 0;
    virtual void TurnOffTruncateFlag() = 0;
    virtual void SetUseCustomDateFormat(bool value) = 0;

    // True while the running request has waited long without a sign of the server, False
    // once the server answers again.
    com::Event<bool&> ServerSilence;
};

// The client library's log settings.
class ILogInfo : public com::Object {
public:
    virtual ~ILogInfo() = default;
    virtual void SetGlobalLogFile(const QString& path) = 0;
    virtual void SetGlobalSummaryFile(const QString& path) = 0;
};

class ICrashHandler : public com::Object {
public:
    virtual ~ICrashHandler() = default;
    virtual void Init(bool bCanDumpCrash, const QString& sAppName, bool bAddVector) = 0;
    virtual bool ForceCrash(const QString& sProcessName) = 0;
};

// Makers of the parts. A maker left empty creates its part by programmatic identifier
// (kFormHandlerProgId and the others), failing as a missing library would (error 429).
inline const char* const kFormHandlerProgId = "QuillonClientDLLV10.clsFormHandler";
inline const char* const kLogInfoProgId = "QuillonClientDLLV10.logInfo";
inline const char* const kCrashHandlerProgId = "QNMTCrashHandlerV10.clsCrashHandler";

struct ClientParts {
    std::function<std::shared_ptr<IFormHandler>()> formHandler;
    std::function<std::shared_ptr<ILogInfo>()> logInfo;
    std::function<std::shared_ptr<ICrashHandler>()> crashHandler;
};

}  // namespace ReqServer
