// Pause and resume of the session's own windows, and the inactivity shutdown: the window
// armed at login with the institution's limit, reset by every posted request, whose
// time-out the editor hears and whose count-down ends the session.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Components.h"
#include "platform/win/Processes.h"
#include "platform/xml/Dom.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "state/inactivity/frmInactivityShutDown.h"

namespace QNMTState {

class clsStateMain::InactivityLink : public InactivityClient {
public:
    explicit InactivityLink(clsStateMain& state) : m_state(state) {}
    void SetUIDisabled(bool bValue) override { m_state.SetUIDisabled(bValue); }

private:
    clsStateMain& m_state;
};

bool clsStateMain::CanBePaused() {
    trace::ContextScope scope(*m_context);
    return !ModWindowUtils::CurrentThreadContainsModalWindows();
}

namespace {

// A pause hides the session's own windows (the component rule keeps the editor's out of
// the thread's list), holds its hand-overs back and counts the dictation's time paused.
void changePause(clsStateMain& state, const char* sMember, bool bPause) {
    trace::Procedure proc(state.context(), QStringLiteral("clsStateMain.") + QLatin1String(sMember));
    proc.inner([&] {
        trace2(proc.source(), QStringLiteral("Entering Subroutine"));
        if (bPause) ModWindowUtils::HideWindowsInCurrentThread();
        else ModWindowUtils::RestoreWindowsInCurrentThread();
        state.SetUIDisabled(bPause);
        proc.step();
        if (const auto current = state.CurrentUtteranceObject()) {
            if (bPause) current->StartPause();
            else current->ResumeFromPause();
        }
        trace2(proc.source(), QStringLiteral("Exiting Subroutine"));
    });
}

}  // namespace

void clsStateMain::PauseState() { changePause(*this, "PauseState", true); }
void clsStateMain::ResumeState() { changePause(*this, "ResumeState", false); }

qint32 clsStateMain::ProcessID() const { return qint32(win::GetCurrentProcessId()); }

std::vector<std::optional<QString>> clsStateMain::InstitutionFileValues(const QStringList& paths) {
    std::vector<std::optional<QString>> values(size_t(paths.size()));
    xml::Document document;
    if (!document.load(SearchListFilePath())) return values;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const xml::Node node = document.selectSingleNode(paths[i]);
        if (!node.isNull()) values[size_t(i)] = node.text();
    }
    return values;
}

qint32 clsStateMain::InactivityTimeOutSeconds() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.InactivityTimeOutSeconds"));
    qint32 seconds = -1;
    proc.logged([&] {
        const auto value =
            InstitutionFileValues({QStringLiteral("InfoResponse/institution/institutionRow/quillonTimeoutSeconds")}).front();
        if (!value) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("The quillonTimeoutSeconds node was not found."), 2);
        } else if (rt::IsNumeric(*value)) {
            proc.step();
            seconds = rt::CLng(*value);
        } else {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("The quillonTimeoutSeconds node is not numeric: ") + *value, 2);
        }
        proc.step();
        const QString test = modQuillonClientUtils::TestIniEntry(QStringLiteral("InactivitySeconds"));
        if (!test.isEmpty()) {
            for (;;) {
                const prompt::InputAnswer answer = prompt::service().askText(
                    QStringLiteral("Enter inactivity seconds here: "), QStringLiteral("Quillon MT Test"), test, false);
                // Unattended nobody can answer: the limit read stays.
                if (answer.outcome == prompt::InputOutcome::NotShown) break;
                if (rt::IsNumeric(answer.text)) {
                    seconds = rt::CLng(answer.text);
                    break;
                }
                modAppTrace::MsgBox(QStringLiteral("You must enter a number!!!"), 4096);
            }
        }
    });
    trace2(proc.source(), QStringLiteral("Returning %1").arg(seconds));
    return seconds;
}

void clsStateMain::SetupInactivityTimer() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.SetupInactivityTimer"));
    proc.logged([&] {
        if (WorkingOffline()) {
            trace2(proc.source(), QStringLiteral("Not setting timer because we are working offline"));
            return;
        }
        const qint32 seconds = InactivityTimeOutSeconds();
        if (seconds <= 0) return;
        m_lInactivityTimeOutSeconds = seconds;
        trace2(proc.source(), QStringLiteral("Setting inactivitytimer to %1").arg(seconds));
        proc.step();
        if (!m_frmInactivityShutdown) {
            m_objInactivityLink = std::make_shared<InactivityLink>(*this);
            m_frmInactivityShutdown = std::make_shared<frmInactivityShutDown>(*m_objInactivityLink);
            const win::HWND hWnd = win::CreateWindowForObject(m_frmInactivityShutdown.get(), QStringLiteral("frmInactivityShutDown"), 0);
            m_inactivitySinks.push_back(m_frmInactivityShutdown->TimedOut.subscribe([this, hWnd] { OnInactivityTimedOut(qint32(hWnd)); }));
            m_inactivitySinks.push_back(
                m_frmInactivityShutdown->ShutDown.subscribe([this] { OnInactivityShutDown(m_lInactivityTimeOutSeconds); }));
        }
        m_frmInactivityShutdown->Init(seconds);
    });
}

void clsStateMain::ResetInactivityTimer() {
    if (m_frmInactivityShutdown) m_frmInactivityShutdown->Reset();
    if (m_parts.operations.ResetInactivityTimer) m_parts.operations.ResetInactivityTimer();
}

void clsStateMain::ShowInactivityShutDown() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShowInactivityShutDown"));
    proc.logged([&] {
        if (!m_frmInactivityShutdown) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        m_frmInactivityShutdown->StartShutDown();
        proc.step();
        m_frmInactivityShutdown->setTopMost(true);
    });
}

}  // namespace QNMTState
