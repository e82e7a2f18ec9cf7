#pragma once
// The settings handed to a hook when it is switched on. The hook copies them then;
// changing a property later does not reach it, except the click recorder's log file
// through ResetMouseRecorderLog.
#include "ApiHookHostTypes.h"
#include "platform/com/Object.h"

#include <QString>
#include <memory>

namespace ApiHookHost {

class ClickRecorder;

class QuillonProperties : public com::Object {
public:
    const QString& LogFile() const { return m_logFile; }
    void setLogFile(const QString& value) { m_logFile = value; }
    bool Logging() const { return m_logging; }
    void setLogging(bool value) { m_logging = value; }
    bool RecordMouseClicks() const { return m_recordMouseClicks; }
    void setRecordMouseClicks(bool value) { m_recordMouseClicks = value; }
    QuillonThreadType ThreadType() const { return m_threadType; }
    void setThreadType(QuillonThreadType value) { m_threadType = value; }

    // Sends the records of the click recorder these settings switched on to another
    // file from now on; nothing when no click recorder has been switched on with them.
    void ResetMouseRecorderLog(const QString& path);

    // Set by the click recorder that took these settings.
    void attachRecorder(const std::shared_ptr<ClickRecorder>& recorder) { m_recorder = recorder; }

private:
    QString m_logFile;
    bool m_logging = false;
    bool m_recordMouseClicks = false;
    QuillonThreadType m_threadType = QuillonThreadType::MSWord;
    std::weak_ptr<ClickRecorder> m_recorder;
};

}  // namespace ApiHookHost
