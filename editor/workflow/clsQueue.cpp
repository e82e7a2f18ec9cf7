/*
 * Keeps the queue's busy state, its link to the state object and the unlock details of the current
 * dictation. Init subscribes to the state object's two arrival events, and TearDown ends that.
 * Busy is both a flag and a stack of event handles: SetBusy pushes or pops one handle per call,
 * and the destructor closes those left over. GetUnlockInfo needs an earlier Init with a state
 * object, or error 91 is raised.
 */
#include "clsQueue.h"

#include "QueueTrace.h"
#include "editor/session/modQuillonMT.h"
#include "platform/win/KernelObjects.h"

namespace editor {

clsQueue::clsQueue(QueueServices services) : m_services(services) {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.Class_Initialize"));
    proc.inner([&] {
        // Made when absent, opened when the state program made it; never owned here.
        m_hSplitMutex = win::CreateMutex(false, QStringLiteral("SplitDictationMutex"));
        // A failure is only logged; construction goes on with a null mutex handle.
        if (!m_hSplitMutex)
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to open SplitDictationMutex"), 2);
    });
}

clsQueue::~clsQueue() {
    trace::ContextScope scope(editorContext());
    while (!m_colBusyEvents.empty()) CloseBusyEvent();
    m_stateEvents.clear();
}

void clsQueue::Init(QueueState* objQuillonState) {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.Init"));
    proc.inner([&] {
        // Dropping the old subscriptions first keeps a second Init from handling each arrival
        // twice. A null argument leaves the queue unbound.
        m_stateEvents.clear();
        m_objQuillonState = objQuillonState;
        if (!m_objQuillonState) return;
        m_stateEvents.push_back(m_objQuillonState->NextFileDownloaded.subscribe(
            [this](QString& sFileName) { m_objQuillonState_NextFileDownloaded(sFileName); }));
        m_stateEvents.push_back(m_objQuillonState->NewDictationCreated.subscribe(
            [this](QString& sFileName) { m_objQuillonState_NewDictationCreated(sFileName); }));
    });
}

void clsQueue::TearDown() {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.TearDown"));
    proc.inner([&] {
        queueTrace(proc, QStringLiteral("Dereferencing m_objQuillonState"));
        // Subscriptions end before the pointer is cleared, so no arrival reaches a queue that has
        // let go of its state object.
        m_stateEvents.clear();
        m_objQuillonState = nullptr;
    });
}

void clsQueue::SetBusy(bool value) {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.Busy"));
    proc.logged([&] {
        queueTrace(proc, QStringLiteral("Busy = ") + rt::CStr(value));
        m_bBusy = value;
        if (value) {
            // The flag does not count, but the handles do: true, true, false leaves Busy() false
            // with one handle still open.
            CreateBusyEvent();
        } else {
            queueTrace(proc, QStringLiteral("Setting busy = False"));
            CloseBusyEvent();
        }
    });
}

bool clsQueue::Busy() const { return m_bBusy; }

void clsQueue::CreateBusyEvent() {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.CreateBusyEvent"));
    proc.logged([&] {
        const win::HANDLE event = modQuillonMT::QuillonBusyEvent();
        // A null handle is not stored, so the flag can be true while the count stays at 0.
        if (!event) return;
        m_colBusyEvents.push_back(event);
        queueTrace(proc, QStringLiteral("Events count: ") + QString::number(m_colBusyEvents.size()));
    });
}

void clsQueue::CloseBusyEvent() {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.CloseBusyEvent"));
    proc.logged([&] {
        // Counted before the pop, so 1 means the last handle. With two open, the first call closes
        // one silently and the second signals, then closes; with none, the call only traces.
        const qsizetype n = qsizetype(m_colBusyEvents.size());
        queueTrace(proc, QStringLiteral("Entering sub.  Event count = ") + QString::number(n));
        if (n > 0) {
            const win::HANDLE event = m_colBusyEvents.back();
            // The last handle signals first, so a waiting state program is released before
            // the name goes.
            if (n == 1) win::SetEvent(event);
            win::CloseHandle(event);
            m_colBusyEvents.pop_back();
        }
        queueTrace(proc, QStringLiteral("Exiting sub.  Event count = ") + QString::number(m_colBusyEvents.size()));
    });
}

void clsQueue::GetUnlockInfo(QString& sUtterance, qint32& lLocation, QString& sStatus, QString& sConfigFile) {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.GetUnlockInfo"));
    proc.logged([&] {
        proc.step();
        const auto record = state().CurrentUtteranceObject();
        // Checked before the four arguments are assigned, so without a current record they keep
        // the caller's values.
        if (!record) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        sUtterance = QString::number(record->UtteranceID());
        lLocation = record->locationID();
        sStatus = record->Status();
        sConfigFile = record->ConfigFile();
    });
}

QueueState& clsQueue::state() const {
    if (!m_objQuillonState) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
    return *m_objQuillonState;
}

}  // namespace editor
