// The state object's own hidden windows and its end: the message window through which it
// posts its second shutdown half to itself, the timer form of the high-priority retry,
// the editor's shutdown call on a one-shot timer, and the shutdown timer armed once the
// request servers are gone.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/forms/Form.h"
#include "platform/win/Windows.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/messages/frmTimers.h"
#include "state/messages/frmWndProc.h"
#include "state/messages/modWndProc.h"
#include "state/settings/clsSettings.h"
#include "state/shutdown/frmShutDown.h"
#include "state/shutdown/modShutDown.h"
#include "components/idlewatch/clsIdleWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace QNMTState {

namespace {

// The shutdown timer outlives the state object it ends: its surroundings are the process's.
std::shared_ptr<ShutdownHost>& armedShutdownHost() {
    static std::shared_ptr<ShutdownHost> host;
    return host;
}

// The shutdown window is up before the servers are released, and the surroundings of the
// end are made only after: the window asks whichever is armed when it asks.
class ArmedShutdownHost : public ShutdownHost {
public:
    bool DBRIsRunning() override { return armed() && armed()->DBRIsRunning(); }
    bool QNMTStillRunning() override { return armed() && armed()->QNMTStillRunning(); }
    bool QuillonClientSet() override { return armed() && armed()->QuillonClientSet(); }
    void ReleaseQuillonClient() override {
        if (armed()) armed()->ReleaseQuillonClient();
    }
    void CallTerminateQuillon(qint32 processId, bool userShutdown, bool restart, bool exitProcess) override {
        if (armed()) armed()->CallTerminateQuillon(processId, userShutdown, restart, exitProcess);
    }
    void EndStateProgram() override {
        if (armed()) armed()->EndStateProgram();
    }

private:
    static ShutdownHost* armed() { return armedShutdownHost().get(); }
};

}  // namespace

// The window stays up after the state object is gone; the shutdown timer closes it, and
// its unloading releases it.
void clsStateMain::ShowShutDownWindow() {
    const QString source = QStringLiteral("clsStateMain.ShutDown");
    modAppTrace::GlobalSummaryLog(source, QStringLiteral("Loading frmShutDown."));
    forms::Form* window = forms::loadedForm(QStringLiteral("frmShutDown"));
    qint32 line = 1;
    try {
        // Without surroundings the state program's end, and its window, are its owner's.
        if (!window && m_parts.shutdownHost) {
            static ArmedShutdownHost host;
            auto* made = new frmShutDown(host);
            QObject::connect(made, &forms::Form::Unloading, made, [made](bool& cancel) {
                if (!cancel) made->deleteLater();
            });
            window = made;
        }
        if (window) {
            line = 2;
            window->show();
            line = 3;
            window->controls().Item(QStringLiteral("txtPhonyFocus")).widget()->setFocus();
            line = 4;
            window->setTopMost(true);
            if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
                window->move(screen->availableGeometry().topLeft());
        }
    } catch (const rt::Error& error) {
        modAppTrace::GlobalErrorsLog(source,
                                     QStringLiteral("Error %1: \r\n").arg(error.number()) + error.description() +
                                         QStringLiteral("\r\nat line: %1").arg(line),
                                     2);
    }
    modAppTrace::GlobalSummaryLog(source, QStringLiteral("frmShutDown loaded. Visible = ") +
                                              (window && window->isVisible() ? QStringLiteral("True") : QStringLiteral("False")));
}

// What the timer form asks of the state object.
class clsStateMain::TimerFormLink : public TimerFormClient {
public:
    explicit TimerFormLink(clsStateMain& state) : m_state(state) {}
    std::shared_ptr<ReqServer::clsUtterances> CurrentDownloadCollection() override { return m_state.CurrentDownloadCollection(); }
    void CheckForPriorityOverride(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bPriorityOverride,
                                  bool bPriorityDictationRequested) override {
        auto record = objUtterance;
        m_state.CheckForPriorityOverride(record, bPriorityOverride, bPriorityDictationRequested);
    }
    void Fire_QNCTimerEvent(QNC_TIMER_TYPES eType) override { m_state.Fire_QNCTimerEvent(eType); }

private:
    clsStateMain& m_state;
};

void clsStateMain::LoadMessageWindow() {
    m_frmWndProc = std::make_shared<frmWndProc>();
    modWndProc::SetQuillonClient(this);
    modWndProc::Init();
}

void clsStateMain::UnloadMessageWindow() {
    trace2(QStringLiteral("clsStateMain.CleanupQuillonClient"), QStringLiteral("Unloading frmWndProc"));
    if (modWndProc::QuillonClient() == this) modWndProc::SetQuillonClient(nullptr);
    // It may be this window's own procedure that runs the shutdown: it goes from the event loop.
    if (auto window = std::move(m_frmWndProc))
        QMetaObject::invokeMethod(QCoreApplication::instance(), [window] {}, Qt::QueuedConnection);
    trace2(QStringLiteral("clsStateMain.CleanupQuillonClient"), QStringLiteral("After setting frmWndProc to nothing"));
}

void clsStateMain::PopCompletionObject(const QString& sKey) {
    // Completions reach their handlers as they come: none is ever stored for later.
    trace2(QStringLiteral("clsStateMain.PopCompletionObject"), QStringLiteral("No completion object stored under ") + sKey);
}

void clsStateMain::PostShutDownDBRMessage() {
    if (m_frmWndProc && win::PostMessage(m_frmWndProc->hWnd(), modWndProc::QN_SHUTDOWNDBR, 0, 0)) return;
    QMetaObject::invokeMethod(m_objMessageWindow.get(), [this] { ShutDownDBR(); }, Qt::QueuedConnection);
}

void clsStateMain::PostponeHighPriorityPrompt(const QString& sUtteranceID, bool bPriorityDictationRequested) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostponeHighPriorityPrompt"));
    proc.logged([&] {
        if (!m_frmTimers) {
            m_objTimerFormLink = std::make_shared<TimerFormLink>(*this);
            m_frmTimers = std::make_shared<frmTimers>(*m_objTimerFormLink);
        }
        m_frmTimers->Init(sUtteranceID, bPriorityDictationRequested);
        m_frmTimers->tmrHighPriorityPrompt.SetEnabled(true);
    });
}

void clsStateMain::StartProcessMonitor() {
    const QString folder = m_sAppPath + QStringLiteral("/ProcMon");
    if (!QDir(folder).exists()) QDir().mkpath(folder);
    QFile::remove(folder + QStringLiteral("/CloseMonitor.flg"));
}

void clsStateMain::CallShutDown(qint32& lProcessID) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CallShutDown"));
    proc.inner([&] {
        trace2(proc.source(), QStringLiteral("Passing QuillonMT processid: ") + QString::number(quint32(lProcessID), 16).toUpper());
        try {
            idlewatch::clsGeneralLogInfo logInfo;
            logInfo.SetGlobalLog(m_sDetailLogPath);
            logInfo.SetGlobalSummaryLog(m_sSummaryLogPath);
            logInfo.SetLogFilePath(m_sLogsFolder);
            logInfo.SetTraceLevel(TRACE_LEVEL(m_context->appTrace().traceLevel));
            auto timer = std::make_unique<idlewatch::clsIdleWatch>();
            timer->Init(QStringLiteral("QNC_CallShutdown"), kCallShutDownDelayMs, logInfo, true);
            m_callShutDownSink = timer->TimeOut.subscribe([this](QVariant&) {
                trace::Procedure sink(*m_context, QStringLiteral("clsStateMain.m_objCallShutDownTimer_TimeOut"));
                sink.logged([&] {
                    if (m_objCallShutDownTimer) m_objCallShutDownTimer->StopTimer();
                    trace2(sink.source(), QStringLiteral("Calling ShutDown"));
                    ShutDown();
                    trace2(sink.source(), QStringLiteral("After calling ShutDown"));
                });
            });
            m_objCallShutDownTimer = std::move(timer);
            m_objCallShutDownTimer->StartTimer(kCallShutDownDelayMs);
        } catch (const rt::Error& error) {
            // A timer that cannot be made or started would leave the session running.
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Error: %1 raised from InitializeTimer: ").arg(error.number()) +
                                                            error.description());
            m_callShutDownSink.reset();
            m_objCallShutDownTimer.reset();
            trace2(proc.source(), QStringLiteral("Calling ShutDown directly"));
            ShutDown();
        }
    });
}

void clsStateMain::DestroyShutDownTimer() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.DestroyShutDownTimer"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entered sub."));
        if (!m_objCallShutDownTimer) return;
        m_callShutDownSink.reset();
        m_objCallShutDownTimer->StopTimer();
        m_objCallShutDownTimer->TearDown();
        m_objCallShutDownTimer.reset();
    });
}

void clsStateMain::ArmShutDownTimer(const QString& sDatabaseURL) {
    const QString source = QStringLiteral("clsStateMain.ShutDownDBR");
    trace2(source, QStringLiteral("PromptForInstall = ") + (m_bPromptForInstall ? QStringLiteral("True") : QStringLiteral("False")));
    if (m_bPromptForInstall && !m_sNewReleaseDir.isEmpty() && QFile::exists(m_sNewReleaseDir + QStringLiteral("/Download.flg"))) {
        SetNewInstall(m_sNewReleaseVersion);
        SetNewInstallDir(m_sNewReleaseDir);
    }
    modShutDown::SetLogRoot(m_sLogRoot);
    modShutDown::SetInactivityCaption(m_sInactivityCaption);
    if (!m_parts.shutdownHost) {
        trace2(source, QStringLiteral("No shutdown host: the state program's end is its owner's."));
        return;
    }
    armedShutdownHost() = m_parts.shutdownHost(*this);
    modShutDown::SetHost(armedShutdownHost().get());
    const quintptr timer = modShutDown::CreateShutDownTimer();
    if (!timer) {
        trace2(source, QStringLiteral("Couldn't make shutdown timer"));
        if (forms::Form* window = forms::loadedForm(QStringLiteral("frmShutDown"))) window->Unload();
        // Nothing else would end the state program.
        armedShutdownHost()->EndStateProgram();
        return;
    }
    modShutDown::SetLoginInfo(m_sTranscriptionist, m_sPassword, sDatabaseURL);
    modShutDown::SetTimerID(timer, m_bLoginCanceled, m_bPromptForInstall, m_sNewReleaseDir, m_sAppPath);
}

}  // namespace QNMTState
