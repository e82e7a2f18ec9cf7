#pragma once
// The settings handed to a hook when it is switched on. The keyboard and mouse hooks
// copy them then, so changing a property later does not reach them, except the click
// recorder's log file through ResetMouseRecorderLog; the print watch keeps the object
// and reads the current printer and file again for every warning.
#include "ApiHookHostTypes.h"
#include "platform/com/Object.h"
#include "platform/win/Types.h"

#include <QString>
#include <memory>

namespace ApiHookHost {

class ClickRecorder;
class KeyboardTrap;

class QuillonProperties : public com::Object, public std::enable_shared_from_this<QuillonProperties> {
public:
    const QString& LogFile() const { return m_logFile; }
    void setLogFile(const QString& value) { m_logFile = value; }
    bool Logging() const { return m_logging; }
    void setLogging(bool value) { m_logging = value; }
    // The keystroke count of the keyboard hook these settings switched on; nothing
    // (and 0) before that hook is confirmed.
    void StartKeyStrokeSegment();
    qint32 KeyStrokesInSegment() const;
    bool TrapDeletes() const { return m_trapDeletes; }
    void setTrapDeletes(bool value) { m_trapDeletes = value; }
    bool PostKeyStrokeCodes() const { return m_postKeyStrokeCodes; }
    void setPostKeyStrokeCodes(bool value) { m_postKeyStrokeCodes = value; }
    bool RecordMouseClicks() const { return m_recordMouseClicks; }
    void setRecordMouseClicks(bool value) { m_recordMouseClicks = value; }
    QuillonThreadType ThreadType() const { return m_threadType; }
    void setThreadType(QuillonThreadType value) { m_threadType = value; }
    win::HWND hWndWordVerticalScrollBar() const { return m_verticalScrollBar; }
    void sethWndWordVerticalScrollBar(win::HWND value) { m_verticalScrollBar = value; }
    win::HWND hWndWordHorizontalScrollBar() const { return m_horizontalScrollBar; }
    void sethWndWordHorizontalScrollBar(win::HWND value) { m_horizontalScrollBar = value; }
    win::HWND hWndWordMainEditWindow() const { return m_mainEditWindow; }
    void sethWndWordMainEditWindow(win::HWND value) { m_mainEditWindow = value; }

    // Sends the records of the click recorder these settings switched on to another
    // file from now on; nothing when no click recorder has been switched on with them.
    void ResetMouseRecorderLog(const QString& path);

    const QString& PrintScriptWarningPath() const { return m_printScriptWarningPath; }
    void setPrintScriptWarningPath(const QString& value) { m_printScriptWarningPath = value; }
    const QString& CurrentPrinter() const { return m_currentPrinter; }
    void setCurrentPrinter(const QString& value) { m_currentPrinter = value; }
    const QString& CurrentFile() const { return m_currentFile; }
    void setCurrentFile(const QString& value) { m_currentFile = value; }
    win::DWORD TimeOfLastKeyStroke() const;
    win::HWND HwndContainer() const { return m_container; }
    void setHwndContainer(win::HWND value) { m_container = value; }
    const QString& DetailLogFile() const { return m_detailLogFile; }
    void setDetailLogFile(const QString& value) { m_detailLogFile = value; }

    // Set by the hook that took these settings.
    void attachRecorder(const std::shared_ptr<ClickRecorder>& recorder) { m_recorder = recorder; }
    void attachKeyboard(const std::shared_ptr<KeyboardTrap>& keyboard) { m_keyboard = keyboard; }

private:
    std::shared_ptr<KeyboardTrap> confirmedKeyboard() const;

    QString m_logFile;
    QString m_detailLogFile;
    QString m_printScriptWarningPath;
    QString m_currentPrinter;
    QString m_currentFile;
    bool m_logging = false;
    bool m_trapDeletes = false;
    bool m_postKeyStrokeCodes = false;
    bool m_recordMouseClicks = false;
    win::HWND m_verticalScrollBar = 0;
    win::HWND m_horizontalScrollBar = 0;
    win::HWND m_mainEditWindow = 0;
    win::HWND m_container = 0;
    QuillonThreadType m_threadType = QuillonThreadType::MSWord;
    std::weak_ptr<ClickRecorder> m_recorder;
    std::weak_ptr<KeyboardTrap> m_keyboard;
};

}  // namespace ApiHookHost
