#pragma once
// clsDocCloseRecorder: adds the time the current dictation has been open to its record when
// the program holding it ends abnormally, so the ordinary close path is not needed.
#include "platform/com/Object.h"

#include <QString>

namespace QNMTCrashHandler {

inline constexpr const char* kDocCloseRecorderProgId = "QNMTCrashHandlerV10.clsDocCloseRecorder";

class clsDocCloseRecorder : public com::Object {
public:
    clsDocCloseRecorder();
    // Errors of loading, computing or writing the record reach the caller.
    void RecordClose();

private:
    QString CurrentUtteranceConfig() const;
};

void RegisterDocCloseRecorder();

}  // namespace QNMTCrashHandler
