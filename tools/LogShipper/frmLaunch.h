#pragma once
// frmLaunch: the log uploader's one window. Its caption marks a running uploader for the
// other programs ("Quillon Log Uploader", in a priority run "Quillon Priority Log
// Uploader"); it takes the three messages WM_USER+1 to +3; and its load runs the whole
// upload: command line, the run's own logs, the list, the housekeeping and the upload.
#include "LaunchSettings.h"
#include "LaunchView.h"
#include "platform/win/Types.h"
#include "shared/toolkit/FailureNotice.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace logshipper {

class UploadRun;

class frmLaunch : public QWidget, public LaunchView {
public:
    static constexpr win::UINT QN_SHUTDOWN_UPLOADS = 0x0400 + 1;
    static constexpr win::UINT QN_NEW_PRIORITY_UPLOADS = 0x0400 + 2;
    static constexpr win::UINT QN_WAIT_FOR_PRIORITY_UPLOADS = 0x0400 + 3;
    static constexpr int kCloseTimerMs = 5000;

    frmLaunch();
    ~frmLaunch() override;

    // The run; ends the process itself unless the command line was refused, when the
    // close timer ends it. The exit code is 0 when every file went up, else 1: a refused
    // command line, an error that stopped the run or a file that was not sent is said on
    // standard error and, when the window is up, in it. A window shown keeps the run's end
    // on the screen for the close timer's time.
    void Form_Load(const QString& commandLine, const QString& passwordFromInput);
    void ShowCaption(const QString& sCaption) override;
    void ShowError(const QString& sError) override;
    [[noreturn]] void CloseProcess(int exitCode = 0);
    // Unload modes 2 (the session ends) and 3 (the task list) ask first; true cancels.
    bool Form_QueryUnload(qint32 unloadMode);

private:
    win::LRESULT NewWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
    void SetLogs(const QString& detail, const QString& summary, const QString& errors);
    void ChooseRunLogs();
    void ReleaseEverything();
    void StartCloseTimer();
    void Refuse(const QString& text);
    void Finish(bool ranToItsEnd);
    void Run();

    QLabel m_label1;
    QLineEdit m_text1;
    QTimer m_tmrCloseApp;
    win::HWND m_window = 0;
    QString m_appPath;
    LaunchSettings m_settings;
    std::unique_ptr<UploadRun> m_run;
    QString m_detailLog, m_summaryLog, m_errorsLog;
    QString m_failure;
    QString m_dumpsFailure;  // why the dumps did not all go up
    int m_failureCode = toolkit::kJobFailedCode;  // a refused command line is a usage error
};

}  // namespace logshipper
