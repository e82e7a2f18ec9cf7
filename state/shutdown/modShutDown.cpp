#include "modShutDown.h"

#include "modLogShipper.h"

#include "platform/forms/Form.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/win/Timers.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/StateTrace.h"
#include "tools/downloader/PackageCheck.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace QNMTState::modShutDown {

using trace::Procedure;

namespace {

const QString kTick = QStringLiteral("modShutDown.ShutDownTimerProc");

struct State {
    ShutdownHost* host = nullptr;
    QString login, serverURL;
    http::MaskedSecret password;
    quintptr timerID = 0;
    bool promptForInstall = false;
    QString newInstallDir, appPath;
    qint16 gracePeriods = 0;
    QString logRoot, inactivityCaption;
    bool firstTickDone = false;
    bool prompted = false;
    bool installChosen = false;
    qint16 serverPasses = 0;
    qint16 editorPasses = 0;
    bool ended = false;
};

State& state() { return trace::current().module<State>(); }

QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

ShutdownHost& host() {
    if (!state().host) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
    return *state().host;
}

// A program of the module folder, not waited for; the caller's trace names it.
void startProgram(const QString& name, const QStringList& arguments) {
    const QString program = modAppTrace::ProgramFile(modAppTrace::ModulePath(), name);
    win::STARTUPINFO startup;
    win::PROCESS_INFORMATION info;
    if (!win::CreateProcessWithArguments(QStringList{program} + arguments, 0, QString(), startup, info))
        rt::raise(-1, QStringLiteral("Error %1 starting ").arg(win::GetLastError()) + program);
    win::CloseHandle(info.hThread);
    win::CloseHandle(info.hProcess);
}

QString quotedProgram(const QString& name) {
    return QLatin1Char('"') + modAppTrace::ProgramFile(modAppTrace::ModulePath(), name) + QLatin1Char('"');
}

// One wait of the tick: true while it goes on.
bool stillWaiting(bool running, qint16& passes, const QString& stillText) {
    if (!running) return false;
    ++passes;
    trace2(kTick, stillText + QString::number(passes));
    if (passes < kLastWaitingPass) return true;
    trace2(kTick, QStringLiteral("Not waiting anymore"));
    return false;
}

void closeShutDownWindow() {
    trace2(kTick, QStringLiteral("Closing the shutdown window"));
    win::KillTimer(0, state().timerID);
    // Its owner, the state object, releases it.
    if (forms::Form* window = forms::loadedForm(QStringLiteral("frmShutDown"))) {
        window->hide();
        window->Unload();
    }
    QCoreApplication::processEvents();
    const auto loaded = forms::loadedForms();
    if (loaded.empty()) {
        trace2(kTick, QStringLiteral("No forms are loaded"));
        return;
    }
    QString names = QStringLiteral("The following forms are still loaded: ");
    for (const forms::Form* form : loaded) names += QStringLiteral("\r\n") + form->objectName();
    trace2(kTick, names);
}

void closeSessionStatistics() {
    modAppTrace::LogSessionEnd();
    modAppTrace::AppendSessionStatRecord();
}

void decideInstall() {
    State& s = state();
    if (s.prompted) {
        trace2(kTick, QStringLiteral("Already prompted for new release"));
        return;
    }
    trace2(kTick, QStringLiteral("Haven't yet been prompted for new release.  PromptForInstall = ") +
                      boolText(s.promptForInstall) + QStringLiteral(". NewInstallDir = ") + s.newInstallDir);
    if (!s.promptForInstall) {
        s.installChosen = false;
        return;
    }
    if (QFileInfo::exists(s.newInstallDir + QStringLiteral("/Download.flg"))) CheckUserForInstall(s.gracePeriods, s.installChosen);
}

// The package the download left runs only when its pinned hash matches; anything else is
// kept for an install by hand.
void launch() {
    State& s = state();
    const QString package = packagecheck::PackageIn(s.newInstallDir);
    if (s.installChosen && !packagecheck::Verified(package, s.appPath)) {
        s.installChosen = false;
        modAppTrace::GlobalErrorsLog(kTick, QStringLiteral("The downloaded release ") + package +
                                                QStringLiteral(" does not match its checksum: it is not started."));
        modAppTrace::MsgBox(packagecheck::NotVerifiedText(package, s.appPath), 4096);
    }
    if (s.installChosen) {
        const QStringList arguments{QStringLiteral("APPPATH=") + s.appPath,
                                    QStringLiteral("INSTALLPACKAGEPATH=") + s.newInstallDir};
        trace2(kTick, QStringLiteral("Running the following to install the update: ") +
                          quotedProgram(QStringLiteral("SetupLauncher")) + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        startProgram(QStringLiteral("SetupLauncher"), arguments);
    } else {
        modLogShipper::LaunchLogShipper(true, s.logRoot, s.login, s.password, s.serverURL);
    }
    if (!s.inactivityCaption.isEmpty()) {
        trace2(kTick, QStringLiteral("Starting ") + quotedProgram(QStringLiteral("QNMTInactivityNotifier")) + QLatin1Char(' ') +
                          s.inactivityCaption);
        startProgram(QStringLiteral("QNMTInactivityNotifier"), {s.inactivityCaption});
    }
}

}  // namespace

void SetHost(ShutdownHost* objHost) { state().host = objHost; }

quintptr CreateShutDownTimer() {
    trace::Context* component = &trace::current();
    return win::SetTimer(0, 0, 500, [component](win::HWND h, win::UINT m, quintptr id, win::DWORD t) {
        const trace::ContextScope scope(*component);
        ShutDownTimerProc(h, m, id, t);
    });
}

void SetLoginInfo(const QString& sLogin, const http::MaskedSecret& sPassword, const QString& sServerURL) {
    Procedure proc(QStringLiteral("modShutDown.SetLoginInfo"));
    proc.logged([&] {
        State& s = state();
        s.login = sLogin;
        s.password = sPassword;
        s.serverURL = sServerURL;
    });
}

void SetTimerID(quintptr lTimerID, bool, bool bPromptForInstall, const QString& sNewInstallDir, const QString& sAppPath) {
    Procedure proc(QStringLiteral("modShutDown.SetTimerID"));
    proc.topLevel([&] {
        State& s = state();
        s.timerID = lTimerID;
        s.promptForInstall = bPromptForInstall;
        s.newInstallDir = bPromptForInstall ? sNewInstallDir : QString();
        s.appPath = sAppPath;
    });
}

void SetGracePeriods(qint16 nGracePeriods) {
    Procedure proc(QStringLiteral("modShutDown.SetGracePeriods"));
    proc.logged([&] { state().gracePeriods = nGracePeriods; });
}

void SetLogRoot(const QString& sLogRoot) {
    Procedure proc(QStringLiteral("modShutDown.SetLogRoot"));
    proc.logged([&] { state().logRoot = sLogRoot; });
}

void SetQuillonMTHandle(qint32) {}

void SetInactivityCaption(const QString& sCaption) {
    Procedure proc(QStringLiteral("modShutDown.SetInactivityCaption"));
    proc.logged([&] { state().inactivityCaption = sCaption; });
}

bool bfnDBRRunning() {
    Procedure proc(QStringLiteral("modShutDown.bfnDBRRunning"));
    try {
        return host().DBRIsRunning();
    } catch (const rt::Error& error) {
        if (error.number() == 453) {
            QString text = QStringLiteral("You have the incorrect version of QuillonUtils.dll installed in system directory.  "
                                          "Please contact your IT support in order to acquire the correct one.  Quillon will "
                                          "now resume its shutdown process.");
            modAppTrace::ErrMsgBox(text);
        } else {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Error %1: ").arg(error.number()) + error.description() +
                                             QStringLiteral("\r\nQuillon will now resume its shutdown"),
                                         2);
        }
        return false;
    }
}

void CheckUserForInstall(qint16 nGracePeriods, bool& bInstall) {
    Procedure proc(QStringLiteral("modShutDown.CheckUserForInstall"));
    proc.inner([&] {
        modAppTrace::SuppressMessageBoxes(false);
        State& s = state();
        s.prompted = true;
        proc.step();
        const QString downloaded = QStringLiteral("Everything you need to install this release has already been downloaded "
                                                  "to your machine.  ");
        const QString question = QStringLiteral("Do you want to install the new release now?");
        QStringList pieces;
        if (nGracePeriods < 0)
            pieces = {QStringLiteral("Kestrel | Norvane has released a new version of Quillon."), downloaded, question};
        else if (nGracePeriods == 0)
            pieces = {QStringLiteral("Kestrel | Norvane has released a new version of Quillon MT."), downloaded,
                      QStringLiteral("You will be unable to log in to Quillon MT again until you have installed this new "
                                     "release."),
                      question};
        else
            pieces = {QStringLiteral("Kestrel | Norvane has released a new version of Quillon."), downloaded,
                      QStringLiteral("You may only log in to your old version of Quillon MT %1 more times.").arg(nGracePeriods),
                      question};
        const qint32 answer = modAppTrace::MsgBox(pieces.join(QStringLiteral("\r\n\r\n")), prompt::style::YesNo,
                                                  QStringLiteral("New Quillon Release"), 3);
        s.installChosen = answer == prompt::answer::Yes;
        if (s.installChosen)
            modAppTrace::GlobalSummaryLog(kTick, QStringLiteral("User to install from ") + s.newInstallDir +
                                                     QStringLiteral(" at the end of the session."));
        else
            modAppTrace::GlobalSummaryLog(proc.source(),
                                          QStringLiteral("User chose not to install the new release.  GracePeriods = %1")
                                              .arg(nGracePeriods));
        bInstall = s.installChosen;
    });
}

void ShutDownTimerProc(win::HWND, win::UINT, quintptr, win::DWORD) {
    Procedure proc(kTick);
    proc.logged([&] {
        State& s = state();
        // A tick that comes after the end (one queued before the timer went) finds nothing to do.
        if (s.ended) return;
        if (!s.firstTickDone) {
            s.firstTickDone = true;
            try {
                if (host().QuillonClientSet()) {
                    trace2(kTick, QStringLiteral("Calling DestroyShutDownTimer. Dereferencing gobjQuillonClient"));
                    host().ReleaseQuillonClient();
                }
            } catch (const rt::Error&) {
                // The first tick goes on whatever the state object answers.
            }
        }
        proc.step();
        if (stillWaiting(bfnDBRRunning(), s.serverPasses, QStringLiteral("DBR Still Running.  Pass "))) return;
        proc.step();
        trace2(kTick, QStringLiteral("Waiting for QuillonMT to terminate"));
        const bool editorRunning = host().QNMTStillRunning();
        if (stillWaiting(editorRunning, s.editorPasses, QStringLiteral("QuillonMT still running.  Pass "))) return;
        if (!editorRunning) trace2(kTick, QStringLiteral("QuillonMT shut down."));
        proc.step();
        s.ended = true;
        // The timer is gone from here on: whatever fails, the state program still ends.
        for (const auto& part : {closeShutDownWindow, closeSessionStatistics, decideInstall, launch}) {
            Procedure step(kTick);
            step.logged(part);
        }
        trace2(kTick, QStringLiteral("Exiting process"));
        modAppTrace::CloseQMNTGlobalTracer();
        host().EndStateProgram();
    });
}

}  // namespace QNMTState::modShutDown
