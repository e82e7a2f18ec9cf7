#pragma once
// What the dictation document asks of the crash tools' handler, made by its programmatic
// identifier; the crash tools register it.
#include "platform/com/Object.h"

#include <QString>
#include <memory>

namespace addin {

inline constexpr const char* kCrashHandlerProgId = "QNMTCrashHandlerV10.clsCrashHandler";

class clsCrashHandler : public com::Object {
public:
    virtual ~clsCrashHandler() = default;
    // Marks the handler as the one of the word processor's process.
    virtual void SetAsWordCrashHandler() = 0;
    virtual void Init(bool bCanDumpCrash, const QString& sAppName, bool bAddVector) = 0;
    // The editor's command window, kept for the crash handling.
    virtual void SetHwndContainer(qint32 hWndContainer) = 0;
};

// The word processor's crash handler set up; nothing (logged) when the crash tools are
// not installed, so a document is never refused for want of them.
std::shared_ptr<clsCrashHandler> NewWordCrashHandler();

}  // namespace addin
