/*
 * Handles two posted messages for the state object and passes the rest to the previous window
 * procedure. A completion goes from NewWindowProc either to deliver, when its turn has come, or to
 * hold; after a delivery, releaseHeld posts the next waiting number back to the window, which
 * brings it through NewWindowProc again. The functions share the State of the current trace
 * context, so they must run in the same context to see the same client and sequence.
 */
#include "modWndProc.h"

#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/StateTrace.h"

#include <map>

namespace QNMTState::modWndProc {

using trace::Procedure;

namespace {

const QString kSource = QStringLiteral("modWndProc.NewWindowProc");

struct State {
    MessageWindowClient* client = nullptr;
    win::WNDPROC prevWndProc;
    // The number being delivered, 0 when none is.
    qint32 msgInProcess = 0;
    qint32 lastMsgHandled = 0;
    std::map<qint32, bool> held;  // sequence numbers waiting; the value: posted again already
};

State& state() { return trace::current().module<State>(); }

// The runtime's 32-bit arithmetic: an overflow is error 6.
qint32 difference(qint32 a, qint32 b) {
    qint32 result = 0;
    if (__builtin_sub_overflow(a, b, &result)) rt::raise(rt::err::Overflow);
    return result;
}

qint32 next(qint32 a) {
    qint32 result = 0;
    if (__builtin_add_overflow(a, 1, &result)) rt::raise(rt::err::Overflow);
    return result;
}

// The smallest held number that may be delivered now goes round once more.
void releaseHeld(win::HWND hWnd) {
    State& s = state();
    if (s.held.empty()) return;
    // The map is ordered, so begin() is the smallest. With 4 handled last and 5 and 7 held, 5 - 4
    // = 1 and 5 is posted; after its delivery 7 - 5 = 2, so 7 waits on for 6.
    auto first = s.held.begin();
    if (first->second || difference(first->first, s.lastMsgHandled) > 1) return;
    first->second = true;
    win::PostMessage(hWnd, QN_DBRCOMPLETIONEVENT, win::WPARAM(first->first), 0);
}

void hold(qint32 number, const QString& why) {
    trace2(kSource, why);
    // Also resets the mark of a number that was posted again but came too early once more, so it
    // can be posted another time.
    state().held[number] = false;
}

void deliver(win::HWND hWnd, qint32 number, qint32 lParam) {
    State& s = state();
    s.held.erase(number);
    s.msgInProcess = number;
    if (lParam != number)
        trace2(kSource, QStringLiteral("QN_DBRCOMPLETIONEVENT: wParam = %1. lParam = %2").arg(number).arg(lParam));
    trace2(kSource, QStringLiteral("Calling gobjQuillonClient.PopCompletionObject for message %1").arg(number));
    // Clears the busy mark even when the delivery raises an error; otherwise later completions
    // would all be held.
    struct Done {
        ~Done() { state().msgInProcess = 0; }
    } done;
    if (!s.client) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
    s.client->PopCompletionObject(QString::number(number));
    trace2(kSource, QStringLiteral("Returned from gobjQuillonClient.PopCompletionObject for message %1").arg(number));
    s.lastMsgHandled = number;
    // Posted, not called, so the next delivery starts after this one has returned and done has
    // cleared msgInProcess.
    releaseHeld(hWnd);
}

}  // namespace

void SetQuillonClient(MessageWindowClient* objClient) { state().client = objClient; }
MessageWindowClient* QuillonClient() { return state().client; }

void Init() {
    Procedure proc(QStringLiteral("modWndProc.Init"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        State& s = state();
        s.msgInProcess = 0;
        s.lastMsgHandled = 0;
        s.held.clear();
    });
}

void SetPrevWndProc(win::WNDPROC lPrevWndProc) {
    Procedure proc(QStringLiteral("modWndProc.SetPrevWndProc"));
    proc.topLevel([&] { state().prevWndProc = std::move(lPrevWndProc); });
}

QList<qint32> HeldMessages() {
    QList<qint32> numbers;
    for (const auto& entry : state().held) numbers << entry.first;
    return numbers;
}

win::LRESULT NewWindowProc(win::HWND hWnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam) {
    Procedure proc(kSource);
    State& s = state();
    if (uMsg != QN_SHUTDOWNDBR && uMsg != QN_DBRCOMPLETIONEVENT)
        return s.prevWndProc ? win::CallWindowProc(s.prevWndProc, hWnd, uMsg, wParam, lParam)
                             : win::DefWindowProc(hWnd, uMsg, wParam, lParam);
    return proc.topLevel([&]() -> win::LRESULT {
        if (uMsg == QN_SHUTDOWNDBR) {
            proc.step();
            if (!s.client)
                modAppTrace::GlobalErrorsLog(kSource, QStringLiteral("gobjQuillonClient was Nothing upon entry into "
                                                                     "QN_SHUTDOWNDBR message handler."),
                                             4);
            else
                s.client->ShutDownDBR();
            // Dropped so that a second shutdown message does not shut the servers down again.
            s.client = nullptr;
            trace2(kSource, QStringLiteral("Exiting QN_SHUTDOWNDBR Handler"));
            return 0;
        }
        proc.step();
        const auto number = qint32(wParam);
        // A completion can arrive in the middle of a delivery if that delivery handles window
        // messages; this keeps two from overlapping.
        if (s.msgInProcess > 0) {
            hold(number, QStringLiteral("Still busy.  Holding message %1").arg(number));
            return 0;
        }
        // With 4 handled last, 5 gives 1 and goes on, while 7 gives 3 and is held.
        if (difference(number, s.lastMsgHandled) > 1) {
            hold(number, QStringLiteral("Message %1 out of synch. Expecting msg: %2. Holding.")
                             .arg(number)
                             .arg(next(s.lastMsgHandled)));
            return 0;
        }
        proc.step();
        deliver(hWnd, number, qint32(lParam));
        return 0;
    });
}

}  // namespace QNMTState::modWndProc
