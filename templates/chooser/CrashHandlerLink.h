#pragma once
// The crash handler each template program creates and registers when its object starts,
// made by its programmatic identifier; the crash-handler library registers the class.
#include "platform/com/Object.h"

#include <QString>

namespace templates {

class CrashHandler : public com::Object {
public:
    static constexpr const char* progId = "QNMTCrashHandler.clsCrashHandler";
    virtual void Init(bool bCanDumpCrash, const QString& sAppName, bool bAddVector) = 0;
};

}  // namespace templates
