#pragma once
// frmInitializing: the editor's entry. Its initialisation refuses a second editor (the
// mutex "QuillonMT7", then the running check), creates the marker event
// "NorvaneDevEnvHandle", records the module folder, prepares the application folder on its
// first use, clears two debugging flags, reads the version, opens the session's logs and
// starts the global tracer. 200 ms after it is loaded it shows itself as the splash, lets
// the mutex go and hands over to the main window.
#include "platform/forms/Form.h"
#include "platform/forms/TimerControl.h"
#include "platform/win/Types.h"

#include <QString>
#include <functional>

class QLabel;

namespace editor {

class frmInitializing : public forms::Form {
    Q_OBJECT
public:
    // handOver loads the main window and calls its Init with this form's window, the
    // version and the log name.
    using HandOver = std::function<void(win::HWND hStartupForm, const QString& sVersion, const QString& sLogName)>;
    explicit frmInitializing(HandOver handOver);
    ~frmInitializing() override;

    // The start-up sequence; false when it ended the editor.
    bool Form_Initialize();
    // Arms the one-shot hand-over timer.
    void Form_Load();
    void Timer1_Timer();
    forms::TimerControl& Timer1() { return m_timer1; }

    win::HANDLE QuillonDevEvent() const { return m_hDevEvent; }
    // The handle passes to the main window, which closes it at its end.
    win::HANDLE TakeQuillonDevEvent();
    win::HWND hWnd() const { return m_hWnd; }
    const QString& Version() const { return m_sVersion; }
    const QString& LogName() const { return m_sLogName; }

    static QString sfnSplashVersion(const QString& sVersion);
    QString sfnVersion();
    bool AppPathUninitialized();
    void InitializeAppPath();
    void WriteModulePathFile();
    QString QuillonMainPath();

private:
    void ShowMe();
    void ClearFlagFiles();
    void WriteVirusExclusionFlag();
    void LaunchGlobalTracer();
    void StartLogs(const QString& sVersion);
    void InitInformationalLogs(const QString& sLogName);
    bool End();

    HandOver m_handOver;
    forms::TimerControl m_timer1;
    QLabel* m_lblVersion;
    win::HWND m_hWnd = 0;
    win::HANDLE m_hMutex = 0;
    win::HANDLE m_hDevEvent = 0;
    QString m_sVersion;
    QString m_sLogName;
};

}  // namespace editor
