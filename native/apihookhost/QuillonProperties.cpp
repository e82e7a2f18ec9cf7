#include "QuillonProperties.h"

#include "ClickRecorder.h"

namespace ApiHookHost {

void QuillonProperties::ResetMouseRecorderLog(const QString& path) {
    if (const auto recorder = m_recorder.lock()) recorder->logFile = path;
}

}  // namespace ApiHookHost
