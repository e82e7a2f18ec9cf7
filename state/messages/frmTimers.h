#pragma once
// frmTimers: the state program's hidden one-shot timers: the second try at the
// high-priority prompt, and the two test hooks of the stress tests. Each handler stops
// its own timer first, so a start gives exactly one tick.
#include "platform/forms/TimerControl.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/enums/RequestEnums.h"

#include <QString>
#include <functional>
#include <memory>

namespace trace {
class Context;
}

namespace QNMTState {

class TimerFormClient {
public:
    virtual ~TimerFormClient() = default;
    virtual std::shared_ptr<ReqServer::clsUtterances> CurrentDownloadCollection() = 0;
    virtual void CheckForPriorityOverride(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance,
                                          bool bPriorityOverride, bool bPriorityDictationRequested) = 0;
    virtual void Fire_QNCTimerEvent(QNC_TIMER_TYPES eType) = 0;
};

class frmTimers {
public:
    explicit frmTimers(TimerFormClient& objClient);

    void Init(const QString& sUtteranceID, bool bPriorityDictationRequested);

    forms::TimerControl tmrHighPriorityPrompt;
    forms::TimerControl tmrSaveStressTest;
    forms::TimerControl tmrUploadEditNextTest;

    void tmrHighPriorityPrompt_Timer();
    void tmrSaveStressTest_Timer();
    void tmrUploadEditNextTest_Timer();

private:
    void testTick(forms::TimerControl& timer, const char* name, QNC_TIMER_TYPES eType);

    TimerFormClient& m_objClient;
    trace::Context* m_context;  // the component that loaded the form: its ticks run in it
    QString m_sUtteranceID;
    bool m_bPriorityDictationRequested = false;
};

}  // namespace QNMTState
