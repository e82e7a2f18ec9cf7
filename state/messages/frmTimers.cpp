/*
 * Runs the delayed work of the state object when its timers tick. Init stores the utterance ID and
 * the priority flag; tmrHighPriorityPrompt_Timer later looks that ID up among the current
 * downloads and passes the record back to the client, so Init has to come before that timer is
 * started. The two test timers go through testTick, which just fires an event.
 */
#include "frmTimers.h"

#include "platform/runtime/Convert.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "state/core/StateTrace.h"

namespace QNMTState {

using trace::Procedure;

// The callbacks capture this, so the object must stay at one address while its timers exist. The
// trace context current at this moment is kept as a pointer, not owned, and has to outlive the
// form.
frmTimers::frmTimers(TimerFormClient& objClient)
    : tmrHighPriorityPrompt([this] { tmrHighPriorityPrompt_Timer(); }),
      tmrSaveStressTest([this] { tmrSaveStressTest_Timer(); }),
      tmrUploadEditNextTest([this] { tmrUploadEditNextTest_Timer(); }), m_objClient(objClient), m_context(&trace::current()) {
    tmrHighPriorityPrompt.SetInterval(5000);
}

void frmTimers::Init(const QString& sUtteranceID, bool bPriorityDictationRequested) {
    Procedure proc(QStringLiteral("frmTimers.Init"));
    proc.inner([&] {
        m_sUtteranceID = sUtteranceID;
        m_bPriorityDictationRequested = bPriorityDictationRequested;
        trace2(proc.source(), QStringLiteral("m_sUtteranceID=") + sUtteranceID +
                                  QStringLiteral(". m_bPriorityDictationRequested = ") +
                                  (bPriorityDictationRequested ? QStringLiteral("True") : QStringLiteral("False")));
    });
}

void frmTimers::tmrHighPriorityPrompt_Timer() {
    Procedure proc(*m_context, QStringLiteral("frmTimers.tmrHighPriorityPrompt_Timer"));
    proc.topLevel([&] {
        tmrHighPriorityPrompt.SetEnabled(false);
        trace2(proc.source(), QStringLiteral("UtteranceID=") + m_sUtteranceID);
        proc.step();
        const double wanted = rt::Val(m_sUtteranceID);
        std::shared_ptr<ReqServer::clsUtteranceObject> found;
        // A null collection is treated like a list without a match.
        if (const auto downloads = m_objClient.CurrentDownloadCollection())
            for (const auto& record : downloads->NewEnum())
                if (record->UtteranceID() == wanted) {
                    // Sharing ownership keeps the record alive after the collection pointer is
                    // gone.
                    found = record;
                    trace2(proc.source(), QStringLiteral("Found UtteranceID=") + m_sUtteranceID);
                    break;
                }
        if (!found) {
            trace2(proc.source(), QStringLiteral("Unable to find UtteranceID=") + m_sUtteranceID +
                                      QStringLiteral(" in utterance collection."));
            return;
        }
        proc.step();
        m_objClient.CheckForPriorityOverride(found, false, m_bPriorityDictationRequested);
    });
}

void frmTimers::testTick(forms::TimerControl& timer, const char* name, QNC_TIMER_TYPES eType) {
    Procedure proc(*m_context, QStringLiteral("frmTimers.") + QLatin1String(name));
    proc.topLevel([&] {
        // Stopped before the event, so a listener may start the timer again without this undoing
        // it.
        timer.SetEnabled(false);
        m_objClient.Fire_QNCTimerEvent(eType);
    });
}

void frmTimers::tmrSaveStressTest_Timer() {
    testTick(tmrSaveStressTest, "tmrSaveStressTest_Timer", QNC_TIMER_TYPES::TMR_SAVE_STRESS_TEST);
}

void frmTimers::tmrUploadEditNextTest_Timer() {
    testTick(tmrUploadEditNextTest, "tmrUploadEditNextTest_Timer", QNC_TIMER_TYPES::TMR_UPLOAD_EDITNEXT_TEST);
}

}  // namespace QNMTState
