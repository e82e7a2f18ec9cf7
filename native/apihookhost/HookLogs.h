#pragma once
// The log writers the hook procedures share: the productivity log, the keyboard hook's
// detail log and the library trace of the print watch. None of them ever fails its
// caller; what cannot be written is reported on the debugger output.
#include <QString>
#include <QtGlobal>

namespace ApiHookHost {

// "tick TAB event TAB text" and a line end, appended; also to the debugger output.
void LogProductivityEvent(const QString& path, qint32 eventType, const QString& text);

// "hh:mm:ss TAB ApiHookHost.Dll.place TAB message", appended; also to the debugger output.
void GlobalTrace(const QString& path, const QString& place, const QString& message);

// The library's trace files, set up by the hook list's log settings. Until then trace
// lines go to the debugger output only and error lines nowhere.
class LibraryTrace {
public:
    void setLogRoot(const QString& logRoot);
    void setAppPath(const QString& appPath) { m_appFolder = appPath; }
    void setLogPath(const QString& logPath);

    void trace(const QString& place, const QString& message) const;
    void error(const QString& place, const QString& message) const;

    bool isSetUp() const { return m_setUp; }
    QString detailFile() const { return m_detailFile; }
    QString summaryFile() const { return m_summaryFile; }
    QString errorsFile() const { return m_errorsFile; }

private:
    void setUp(const QString& component, const QString& logRoot);
    QString line(const QString& place, const QString& message) const;

    QString m_component;
    QString m_appFolder;
    QString m_logRoot;
    QString m_logPath;
    bool m_logPathGiven = false;
    bool m_setUp = false;
    QString m_detailFile, m_summaryFile, m_errorsFile;
};

}  // namespace ApiHookHost
