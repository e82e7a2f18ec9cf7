#pragma once
// DbgController: the outside debugger's controller. Callers log in with the debugger access
// code, name the output folder, the dump files' prefix and the first-chance dump kind, then
// attach it to a process in crash mode or have it write hang dumps. Dumps are gzip-compressed
// gdb core files, readable by the user alone: they hold patient data.
#include "platform/com/Object.h"

#include <QList>
#include <QStringList>
#include <QString>

namespace NorvaneDebugger {

inline constexpr const char* kDbgControllerProgId = "NorvaneDebugger.DbgController";
// The name of the access code in the user's private settings file, and its shipped value.
inline constexpr const char* kAccessCodeSetting = "DebuggerAccessCode";
inline constexpr const char* kShippedAccessCode = "9E4B7A6D-3F52-4C8E-A719-6B2D58E4F03A";

class DbgController : public com::Object {
public:
    // Every other member raises "Permission denied" (70) until the code given matches.
    void SetLogin(const QString& accessCode);
    void SetOutputFolder(const QString& folder) { m_outputFolder = folder; }
    void SetOutputPrefix(const QString& prefix) { m_outputPrefix = prefix; }
    void SetFirstChanceDumpType(qint16 kind) { m_firstChanceDumpType = kind; }

    // Returns once a debugger is started on the process; it writes "<prefix>_Crash_PID_<id>_<time>.dmp"
    // when the process faults, and leaves with the process.
    virtual void AttachToProcess(qint32& processId);
    // Writes "<prefix>_Hang_PID_<id>_<time>.dmp" for each process and returns when all are written.
    virtual void GenerateHangDump(QList<qint32>& processIds);

    const QString& OutputFolder() const { return m_outputFolder; }
    const QString& OutputPrefix() const { return m_outputPrefix; }
    qint16 FirstChanceDumpType() const { return m_firstChanceDumpType; }

private:
    void requireLogin() const;
    QString dumpFileName(const QString& kind, qint32 processId) const;

    bool m_loggedIn = false;
    QString m_outputFolder;
    QString m_outputPrefix;
    qint16 m_firstChanceDumpType = 0;
};

void RegisterDbgController();

// The steps every dump of the debugger takes, also used by the ADPlus stand-in and the crash
// handler.
// A new empty dump file in the folder, readable by the user alone; raises when it exists.
QString CreatePrivateDumpFile(const QString& folder, const QString& name);
// Starts a debugger on the process that writes the file when the process faults; false when none
// could be started. The file is made at the fault: the process monitor takes a crash dump's
// file in the dump folder for a crash, and a process that ends without one leaves none.
bool StartCrashModeDebugger(qint32 processId, const QString& dumpFile);
// True while a debugger is attached to the process: a second one cannot attach.
bool ProcessIsTraced(qint32 processId);
// The largest dump kept: it leaves room within the upload's 800,000,000-byte bound for the zip
// around it and the form's fields.
inline constexpr qint64 kMostDumpBytes = 799000000;
// The longest a dump may take, its compression included.
inline constexpr int kDumpTimeoutMs = 300000;
// Every dump, now or at a fault, is a gzip-compressed core of the process's own memory (mapped
// files and untouched address space left out) of at most kMostDumpBytes; one that would be
// larger is not kept. gdb's arguments for the dump of the process into the file, now.
QStringList DumpNowArguments(qint32 processId, const QString& dumpFile);
// Writes the process's hang dump into the file and returns once it is written, within
// kDumpTimeoutMs. False, with the file removed and the reason told, otherwise.
bool WriteHangDump(qint32 processId, const QString& dumpFile, QString* reason = nullptr);

}  // namespace NorvaneDebugger
