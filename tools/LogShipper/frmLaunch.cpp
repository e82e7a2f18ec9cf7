/*
 * Runs the uploader from its command line to its exit code, with a small window for progress.
 * Form_Load sets up the logs, a native message window and the settings, then hands over to Run,
 * which prepares the list of files and lets UploadRun send them. The end goes through Refuse for a
 * bad command line or through Finish otherwise, and both either end the process at once or leave
 * the window up until the close timer fires. m_failure decides the exit code, and m_run is null
 * outside a run, which the message handler relies on.
 */
#include "frmLaunch.h"

#include "Housekeeping.h"
#include "UploadRun.h"
#include "platform/prompt/BoxesSeen.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Machine.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/clsAppMachineInfo.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/clsUploadParams.h"
#include "shared/toolkit/modPrioritySDK.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSessionManager>
#include <QVBoxLayout>
#include <cstdlib>

namespace logshipper {
namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kPriorityCaption = QStringLiteral("Quillon Priority Log Uploader");

// A reference to the live trace state: what is assigned through it takes effect for the log lines
// that follow.
modAppTrace::ModuleState& traceState() { return trace::current().appTrace(); }

void TransferDefaultLogFiles(const QString& from, const QString& to) {
    // Without the first test, a file moved onto itself would be deleted by the next line.
    if (from == to || !QFile::exists(from)) return;
    // QFile::copy does not overwrite, so an old target has to go first. The source is removed only
    // once the copy has succeeded, so a failed copy keeps the log under its old name.
    QFile::remove(to);
    if (QFile::copy(from, to)) QFile::remove(from);
}
}  // namespace

frmLaunch::frmLaunch() {
    setWindowTitle(QString::fromLatin1(modAppTrace::kLogShipperCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&m_label1);
    layout->addWidget(&m_text1);
    m_text1.setReadOnly(true);
    // Placed by the program, in the middle of the screen: a window manager that lets the
    // person place a window nobody placed would hold the screen until a click.
    resize(520, 90);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_tmrCloseApp.setInterval(kCloseTimerMs);
    // Fires once. The handler below is the normal end of a visible run, and its exit code is 0
    // only while m_failure is empty.
    m_tmrCloseApp.setSingleShot(true);
    QObject::connect(&m_tmrCloseApp, &QTimer::timeout, this, [this] {
        // Unloading the window ends the program.
        if (m_window) win::DestroyWindow(m_window);
        // Cleared so that the destructor does not destroy the same window a second time.
        m_window = 0;
        close();
        QCoreApplication::exit(m_failure.isEmpty() ? 0 : m_failureCode);
    });
    // Raised by Qt when the desktop session is about to end. Form_QueryUnload answers true when
    // the person wants the uploads to go on, and cancelling then asks the session manager to stop
    // the shutdown.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (Form_QueryUnload(2)) manager.cancel();
    });
}

frmLaunch::~frmLaunch() {
    m_tmrCloseApp.stop();
    if (m_window) win::DestroyWindow(m_window);
}

// Writes the caption to the summary log as well, so progress is recorded even when the window is
// not shown. ShowError below only displays its text; its callers do the logging.
void frmLaunch::ShowCaption(const QString& sCaption) {
    modAppTrace::GlobalSummaryLog(QStringLiteral("frmLaunch.ShowCaption"), sCaption);
    m_label1.setText(sCaption);
    // Draws at once, since the event loop may not get its turn again until well into the next
    // upload.
    m_label1.repaint();
}

void frmLaunch::ShowError(const QString& sError) {
    m_text1.setText(sError);
    m_text1.repaint();
}

void frmLaunch::StartCloseTimer() {
    show();
    m_tmrCloseApp.start();
}

// Ends a start that cannot go on. Form_Load clears closeAtEnd before each call, because Finish
// would otherwise replace this message and its exit code's reason with its own.
void frmLaunch::Refuse(const QString& text) {
    // ErrMsgBox is given a copy, so the lines below work with the text as it was passed in.
    QString logged = text;
    modAppTrace::ErrMsgBox(logged);
    // The close timer reads both this and the code, so a refusal shown on the screen ends with the
    // same exit code as one that is not.
    m_failure = text;
    m_failureCode = toolkit::kUsageErrorCode;
    toolkit::tellFailure(QStringLiteral("LogShipper"), text);
    // Shown, the refusal stays for the close timer's time to be read; where nobody can see it,
    // the program ends at once.
    if (!prompt::boxesSeen()) CloseProcess(m_failureCode);
    ShowError(text);
    StartCloseTimer();
}

// Puts together the final message and closes. A run that was cut short takes precedence over the
// list of failed files; a failure with the dumps is added on a line of its own, or stands alone if
// the uploads went well. Two failed files read "2 file(s) could not be uploaded: a, b; see" and
// the errors log's path.
void frmLaunch::Finish(bool ranToItsEnd) {
    if (!ranToItsEnd)
        m_failure = QStringLiteral("The upload stopped on an error; see ") + m_errorsLog;
    else if (m_run && !m_run->failedUploads().isEmpty())
        m_failure = QStringLiteral("%1 file(s) could not be uploaded: ").arg(m_run->failedUploads().size()) +
                    m_run->failedUploads().join(QStringLiteral(", ")) + QStringLiteral("; see ") + m_errorsLog;
    if (!m_dumpsFailure.isEmpty()) m_failure += (m_failure.isEmpty() ? QString() : QStringLiteral("\r\n")) + m_dumpsFailure;
    // Told before the visibility check, because CloseProcess does not return.
    if (!m_failure.isEmpty()) toolkit::tellFailure(QStringLiteral("LogShipper"), m_failure);
    // Shown, the end stays on the screen for the close timer's time, so that it can be read.
    if (!isVisible()) CloseProcess(m_failure.isEmpty() ? 0 : m_failureCode);
    // Reached only with the window visible, so from here on the outcome is shown and the timer
    // ends the program.
    if (m_failure.isEmpty()) {
        ShowCaption(QStringLiteral("Upload complete: %1 file(s) sent.").arg(m_run ? m_run->sentCount() : 0));
    } else {
        ShowCaption(QStringLiteral("The upload did not complete."));
        ShowError(m_failure);
    }
    // Must follow the captions above, which still ask m_run for its count.
    ReleaseEverything();
    m_tmrCloseApp.start();
}

// Handles the three messages other code may send to the native window; every message except the
// shutdown also goes on to DefWindowProc.
win::LRESULT frmLaunch::NewWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    trace::Procedure proc("modWndProc.NewWindowProc");
    switch (message) {
    case QN_SHUTDOWN_UPLOADS:
        // Whatever step the run has reached: the rest waits for the next run.
        if (m_window) win::DestroyWindow(m_window);
        // The process ends here without unwinding, so the steps of the run are not finished and no
        // destructors run.
        m_window = 0;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Exiting QN_SHUTDOWN_UPLOADS Handler"));
        std::_Exit(0);
    case QN_NEW_PRIORITY_UPLOADS:
        // The window exists before Run creates m_run, and m_run is gone again after
        // ReleaseEverything, so a message may arrive with no run to signal.
        if (m_run) m_run->SignalNewPriorityUploads();
        break;
    case QN_WAIT_FOR_PRIORITY_UPLOADS:
        if (m_run) m_run->SignalWaitForPriorityUploads();
        break;
    default:
        break;
    }
    return win::DefWindowProc(window, message, wParam, lParam);
}

// Sets the paths in two places that must agree: the trace state decides where lines are written,
// while the members are what Run uploads and what Finish names in its messages.
void frmLaunch::SetLogs(const QString& detail, const QString& summary, const QString& errors) {
    auto& s = traceState();
    s.detailLogPath = detail;
    s.summaryLogPath = summary;
    s.errorsLogPath = errors;
    m_detailLog = detail;
    m_summaryLog = summary;
    m_errorsLog = errors;
}

void frmLaunch::ChooseRunLogs() {
    const QString logs = traceState().logFolder;
    // Form_Load fills errorsFolder before anything calls this, so it can be dereferenced without a
    // check.
    const QString errors = *traceState().errorsFolder;
    const QString root = m_settings.logRoot;
    // With the root Dec28_1405 the logs become Dec28_1405.log, Dec28_1405Summary.log and
    // Dec28_1405Errors.log. What was written before the switch stays in the LogShipper logs.
    if (!m_settings.postSession) {
        SetLogs(logs + QLatin1Char('/') + root + QStringLiteral(".log"), logs + QLatin1Char('/') + root + QStringLiteral("Summary.log"),
                errors + QLatin1Char('/') + root + QStringLiteral("Errors.log"));
        return;
    }
    // Copied before SetLogs overwrites the members. A post-session run moves its early lines
    // along, so that its new logs begin with the start of the program.
    const QString oldDetail = m_detailLog, oldSummary = m_summaryLog, oldErrors = m_errorsLog;
    SetLogs(logs + QLatin1Char('/') + root + QStringLiteral("_LogShipper_PostSession.log"),
            logs + QLatin1Char('/') + root + QStringLiteral("_LogShipperSummary_PostSession.log"),
            errors + QLatin1Char('/') + root + QStringLiteral("_LogShipperErrors_PostSession.log"));
    TransferDefaultLogFiles(oldDetail, m_detailLog);
    TransferDefaultLogFiles(oldSummary, m_summaryLog);
    TransferDefaultLogFiles(oldErrors, m_errorsLog);
}

void frmLaunch::Form_Load(const QString& commandLine, const QString& passwordFromInput) {
    trace::Procedure proc("frmLaunch.Form_Load");
    // Stays true unless Refuse has taken over the ending. ranToItsEnd turns true only after Run
    // has returned, so a body left early by an error reaches Finish as false.
    bool closeAtEnd = true;
    bool ranToItsEnd = false;
    proc.logged([&] {
        m_appPath = modAppTrace::AppPath();
        win::OutputDebugString(QStringLiteral("************* Entering LogShipper ***************"));
        // The background mode: no box of the error convention, only the log.
        auto& s = traceState();
        s.logUploaderFlag = true;
        s.displayErrors = false;
        s.componentName = QStringLiteral("LogShipper");
        s.traceLevel = qint32(TRACE_LEVEL::tlDEBUG);
        s.logFolder = m_appPath + QStringLiteral("/Logs");
        // Derived from logFolder, which must therefore be set first. Both folders are created
        // before any log is opened in them.
        s.errorsFolder = modAppTrace::ErrorsFolderBeside(s.logFolder);
        QDir().mkpath(s.logFolder);
        QDir().mkpath(*s.errorsFolder);
        SetLogs(s.logFolder + QStringLiteral("/LogShipper.log"), s.logFolder + QStringLiteral("/LogShipperSummary.log"),
                *s.errorsFolder + QStringLiteral("/LogShipperErrors.log"));
        // These three names are the same in every run, so the files left by the last one are
        // removed before the first summary line is written.
        QFile::remove(m_detailLog);
        QFile::remove(m_summaryLog);
        QFile::remove(m_errorsLog);
        modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("Entering LogShipper"));
        modAppTrace::InitializeErrorsLog(m_errorsLog);

        // A bare native window beside the Qt one, made only to receive messages. Its procedure is
        // replaced below by one that calls NewWindowProc on this object.
        m_window = win::CreateWindowEx(0, QStringLiteral("ThunderRT6FormDC"), QString::fromLatin1(modAppTrace::kLogShipperCaption),
                                       0, QRect(), 0, win::DefWindowProc);
        win::AttachObject(m_window, this);
        win::SetWindowProc(m_window, [this](win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
            return NewWindowProc(w, m, wp, lp);
        });

        const QString line = commandLine.trimmed();
        if (line.isEmpty()) {
            closeAtEnd = false;
            Refuse(QStringLiteral("Unable to initialize LogShipper.exe. No command line arguments passed."));
            return;
        }
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Before checking parameters"));
        proc.step();
        if (!m_settings.bfnHaveGoodCommandLine(line)) {
            closeAtEnd = false;
            Refuse(QStringLiteral("Unable to initialize LogShipper.exe. Unexpected command line format:  ") +
                   sfnMaskedCommandLine(line, m_settings.currentPassword));
            return;
        }
        // The log root names a session's logs in the log folder; a path would lead outside it.
        if (!toolkit::isOneComponent(m_settings.logRoot)) {
            closeAtEnd = false;
            Refuse(QStringLiteral("Unable to initialize LogShipper.exe. LOGROOT is the name of a session's logs in ") +
                   s.logFolder + QStringLiteral(" (such as Dec28_1405), not a path: ") + m_settings.logRoot);
            return;
        }
        // A password given through the input wins over the one on the command line; an empty one
        // leaves the command line's in place.
        if (!passwordFromInput.isEmpty()) m_settings.currentPassword = passwordFromInput;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Good commandline.  Commandline: ") +
                                                    sfnMaskedCommandLine(line, m_settings.currentPassword));
        if (m_settings.priorityRun()) {
            win::SetWindowText(m_window, kPriorityCaption);
            setWindowTitle(kPriorityCaption);
            s.componentName = QStringLiteral("LogShipperPriority");
        }
        Run();
        ranToItsEnd = true;
    });
    if (closeAtEnd) Finish(ranToItsEnd);
}

void frmLaunch::Run() {
    // Traced under the name of Form_Load, so look for that name when following this method in a
    // log.
    trace::Procedure proc("frmLaunch.Form_Load");
    proc.inner([&] {
        auto uploadParams = std::make_shared<toolkit::clsUploadParams>();
        proc.step();
        uploadParams->Init(m_settings.logRoot);
        auto machineInfo = std::make_shared<clsAppMachineInfo>();
        machineInfo->Init(m_appPath, m_settings.applicationId);
        proc.step();
        // Must come before the three logs are added below, since it changes the paths they are
        // added under.
        ChooseRunLogs();
        modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("After checking parameters.  Beginning ") +
                                                         modAppTrace::ComponentName() + QStringLiteral(" process."));
        // This also decides how the program ends: Finish keeps a visible window up for the timer
        // and closes the process at once without one.
        if (m_settings.showProgress) {
            show();
            repaint();
        }
        proc.step();
        uploadParams->DeleteIrrelevantUploadFileNodes();
        uploadParams->AddUploadFile(m_detailLog, false);
        uploadParams->AddUploadFile(m_summaryLog, false);
        uploadParams->AddUploadFile(m_errorsLog, true);
        // Looks for listings such as Dec28_1405_HKCU.log in the log folder; those that do not
        // exist are skipped.
        for (const char* hive : {"_HKCU.log", "_HKCR.log", "_HKLM.log"}) {
            const QString listing = traceState().logFolder + QLatin1Char('/') + m_settings.logRoot + QLatin1String(hive);
            if (QFile::exists(listing)) uploadParams->AddUploadFile(listing, false);
        }
        GetMSILogs(m_appPath, *uploadParams);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Before erasing logs"));
        // A priority run leaves the list alone even when it is there, so the erasing waits for an
        // ordinary run.
        if (!QFile::exists(m_appPath + QStringLiteral("/EraseLog.lst")))
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("No EraseLog.lst"));
        else if (!m_settings.priorityRun())
            EraseUploadedLogs(m_appPath);
        DestroyOldLogs(m_appPath);
        DestroyObsoleteFiles(m_appPath);

        // Kept in a member rather than a local, so that NewWindowProc can signal the run while
        // UploadFiles is busy.
        m_run = std::make_unique<UploadRun>(m_appPath, m_settings, uploadParams, machineInfo, this);
        // Lets the run process pending events between its steps, which keeps the window painted
        // and lets messages through during a long upload.
        m_run->setMessagePump([] { QCoreApplication::processEvents(); });
        // The logs of this run are still being written to, so the list built below is told to pass
        // over them.
        if (!m_settings.priorityRun()) m_run->GetListOfLogsToIgnore({m_detailLog, m_summaryLog, m_errorsLog});
        proc.step();
        // A priority run handles just one configuration file, such as
        // PriorityUploads/P_Dec28_1405_ followed by the time stamp and .xml; an ordinary run
        // collects its own list.
        if (m_settings.priorityRun())
            m_run->SetupSinglePriorityUpload(m_appPath + QStringLiteral("/PriorityUploads/P_") + m_settings.logRoot +
                                             QLatin1Char('_') + m_settings.priorityTimeStamp + QStringLiteral(".xml"));
        else
            m_run->CreateFileUploadList();
        // Lowered before the uploads begin, so that they give way to the person's other programs.
        modPrioritySDK::SetProcessBelowNormalPriority();
        proc.step();
        m_run->UploadFiles();
        // Kept apart from the upload failures; Finish adds the text to its message, and an empty
        // one means there is nothing to report.
        if (m_settings.postSession) m_dumpsFailure = UploadDumps(m_settings, m_detailLog);
    });
}

void frmLaunch::ReleaseEverything() {
    modAppTrace::GlobalTrace(QStringLiteral("frmLaunch.ReleaseEverything"), QStringLiteral("Entering sub."));
    m_run.reset();
}

// Does not return. std::_Exit runs no destructors, so the run is released and the native window
// destroyed by hand first.
void frmLaunch::CloseProcess(int exitCode) {
    ReleaseEverything();
    modAppTrace::GlobalTrace(QStringLiteral("frmLaunch.CloseProcess"), QStringLiteral("About to call End."));
    if (m_window) win::DestroyWindow(m_window);
    m_window = 0;
    std::_Exit(exitCode);
}

// Returns true to keep the program running. Modes other than 2 and 3 are let through without a
// question; the session handler in the constructor passes 2.
bool frmLaunch::Form_QueryUnload(qint32 unloadMode) {
    modAppTrace::GlobalTrace(QStringLiteral("frmLaunch.Form_QueryUnload"), QStringLiteral("UnloadMode = ") + QString::number(unloadMode));
    if (unloadMode != 2 && unloadMode != 3) return false;
    const QString product = modAppTrace::AppName();
    const QString text = product + QStringLiteral(" is still in the process of uploading your Quillon logs to Kestrel | Norvane.") +
                         kCrLf + QStringLiteral("Do you want to shut it down?") + kCrLf + QStringLiteral("(If you click yes, ") +
                         product + QStringLiteral(" will attempt to upload the remaining logs the next time you start the application.");
    // Only a clear Yes allows the shutdown; any other answer counts as wanting to go on.
    return prompt::service().messageBox(text, prompt::style::YesNo | prompt::style::SystemModal,
                                        QCoreApplication::applicationName()) != prompt::answer::Yes;
}

}  // namespace logshipper
