#pragma once
// What modAppTrace needs of the platform: named events, windows and their messages,
// processes, INI files, private files and the debugger output. One narrow seam over platform/win.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include "platform/win/PrivateFiles.h"

#include <functional>
#include <memory>
#include <optional>

namespace modAppTrace::links {

// Debugger output (the system's debug-string channel).
void debuggerOutput(const QString& text);

// Creates the named event and closes it at once; true when it already existed.
bool namedEventAlreadyExists(const QString& name);

// A named auto-reset event held open while a box is up; signalled and closed at the end.
class HeldEvent {
public:
    explicit HeldEvent(const QString& name);
    ~HeldEvent();
    bool valid() const;
    void signalAndClose();
    HeldEvent(const HeldEvent&) = delete;
    HeldEvent& operator=(const HeldEvent&) = delete;

private:
    quintptr m_handle = 0;
};

// Top-level windows by caption and their messages.
quintptr findWindowByCaption(const QString& caption);
bool isWindow(quintptr window);
QString windowCaption(quintptr window);
// A window's caption and owner, read in one look-up (window 0 when there is none); a send to
// it looks the window up no more.
struct FoundWindow {
    quintptr window = 0;
    qint64 processId = 0;
    QString caption;
    explicit operator bool() const { return window != 0; }
};
FoundWindow lookUpWindow(quintptr window);
// WM_COPYDATA, sent and waited for.
void sendCopyData(const FoundWindow& to, quintptr wParam, quintptr dataKind, const QByteArray& data);
void sendClose(quintptr window);
void postMessage(quintptr window, quint32 message, quintptr wParam, qintptr lParam);
// True while this thread handles a message sent by another thread or process.
bool inSendMessage();
// True when this thread may not make an outgoing call to another component now.
bool inModalLoop();


// Processes.
struct Started {
    quintptr process = 0;
    quintptr thread = 0;     // the primary thread, held only for a suspended start
    qint32 systemError = 0;  // why the start failed
};
// Starts a command line (program first, arguments as the grammar of command lines splits
// them), at the normal priority class, optionally suspended. stdinData, when given, is
// written to the child's standard input, which is then closed.
Started startProcess(const QString& commandLine, bool hide, bool suspended = false,
                     const std::optional<QByteArray>& stdinData = std::nullopt, bool minimized = false);
// Sets the primary thread of a suspended start to a priority level (untraced) and lets it run.
void resumeWithPriority(Started& started, qint32 threadPriority);
// 0 when the wait ended normally (input idle or the end), else the wait's failure.
qint32 waitForProcess(quintptr process, qint32 milliseconds, bool forInputIdle);
void closeProcess(quintptr process);
qint64 currentProcessId();
// Ends the other processes of the editor's system (those it recorded as started) whose
// program lies in the module folder, and waits, kEditorEndWaitMs at most in all, until
// they and those of them it may not end are gone.
inline constexpr qint32 kEditorEndWaitMs = 15000;
void terminateEditorProcesses(const QString& logPath, qint64 callerPid);
// Another editor (QuillonMT) of the user runs on this application folder.
bool editorRunsOnThisFolder();
[[noreturn]] void exitProcess(int code);

// Private-profile INI files. The writes, the session statistics', are atomic but not synced.
QString iniRead(const QString& file, const QString& section, const QString& key, const QString& fallback,
                int bufferChars);
void iniWrite(const QString& file, const QString& section, const QString& key, const QString& value);
// The key set to what change makes of its value (empty when missing), read and written as
// one step that no other program's write comes between.
void iniUpdate(const QString& file, const QString& section, const QString& key,
               const std::function<QString(const QString&)>& change);
void iniDeleteSection(const QString& file, const QString& section);

// The user's data files: folders made 0700 and files 0600 whatever the umask.
bool makePrivateFolder(const QString& path);
bool openPrivate(QFile& file, QIODevice::OpenMode mode);
win::Appended appendPrivate(const QString& path, const QByteArray& bytes);
// The file replaced whole, never left half written; false when it cannot be written.
bool replaceFileAtomically(const QString& path, const QByteArray& content);

}  // namespace modAppTrace::links
