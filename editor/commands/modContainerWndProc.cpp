#include "modContainerWndProc.h"

#include "editor/session/EditorContext.h"
#include "platform/com/CallDepth.h"
#include "platform/com/HeldCommands.h"
#include "platform/runtime/Error.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QRect>
#include <QStringList>
#include <map>

using trace::Procedure;

namespace modContainerWndProc {

namespace {

struct State {
    win::WNDPROC previous;
    win::HWND window = 0;
    QStringList strings;  // key n is entry n - 1
    std::map<win::UINT, CommandRow> rows;
    std::function<bool()> workingOffline;
    std::function<QString()> activeControl;
};

State& state() { return editor::editorContext().module<State>(); }

constexpr win::UINT kUser = win::WM_USER;
constexpr win::UINT WM_ENABLE = 10, WM_WINDOWPOSCHANGING = 70;
const QString kSource = QStringLiteral("modContainerWndProc.NewWindowProc");

void trace2(const QString& message) { modAppTrace::GlobalTrace(kSource, message, TRACE_LEVEL::tlNORMALLOG); }

QString hex(quint64 value) { return QString::number(value, 16).toUpper(); }

// The operation a server command would do, as the offline refusal names it.
QString refusedOperation(win::UINT uMsg) {
    switch (uMsg - kUser) {
    case 2:
    case 11: return QStringLiteral(" upload transcriptions ");
    case 3: return QStringLiteral(" split dictations ");
    case 9: return QStringLiteral(" search for  dictations ");
    case 15: return QStringLiteral(" create dictations ");
    case 16: return QStringLiteral(" upload transcriptions or create dictations ");
    case 21: return QStringLiteral(" amend or add addendums to transcriptions ");
    default: return {};
    }
}

win::LRESULT passOn(win::HWND hWnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam) {
    const win::WNDPROC previous = state().previous;
    return previous ? win::CallWindowProc(previous, hWnd, uMsg, wParam, lParam)
                    : win::DefWindowProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

frmSubClass::frmSubClass() {
    trace::ContextScope scope(editor::editorContext());
    m_hWnd = win::CreateWindowEx(0, QStringLiteral("ThunderRT6FormDC"), QLatin1String(kCaption), 0,
                                 QRect(0, 0, 312, 213), 0, {});
}

frmSubClass::~frmSubClass() {
    if (state().window == m_hWnd) state().window = 0;
    win::DestroyWindow(m_hWnd);
}

void SetCommandRow(win::UINT uMsg, CommandRow row) {
    if (row) state().rows[uMsg] = std::move(row);
    else state().rows.erase(uMsg);
}
bool HasCommandRow(win::UINT uMsg) { return state().rows.count(uMsg) > 0; }
void SetWorkingOfflineSource(std::function<bool()> source) { state().workingOffline = std::move(source); }
void SetActiveControlSource(std::function<QString()> source) { state().activeControl = std::move(source); }

void SetPrevWndProc(win::HWND hWnd) {
    Procedure proc(editor::editorContext(), QStringLiteral("modContainerWndProc.SetPrevWndProc"));
    proc.topLevel([&] {
        state().strings.clear();
        state().window = hWnd;
        proc.step();
        state().previous = win::SetWindowProc(hWnd, NewWindowProc);
        if (!win::IsWindow(hWnd)) rt::raise(5, QStringLiteral("Invalid procedure call or argument"));
    });
}

void RestorePrevWndProc() {
    if (state().window) win::SetWindowProc(state().window, state().previous);
    state().previous = {};
}

qint32 AddStringToPass(const QString& sString) {
    Procedure proc(editor::editorContext(), QStringLiteral("modContainerWndProc.AddStringToPass"));
    return proc.inner([&] {
        state().strings.append(sString);
        const qint32 key = qint32(state().strings.size());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Added ") + sString + QStringLiteral(".  Key = ") +
                                                    QString::number(key));
        return key;
    });
}

QString StringPassed(win::WPARAM wParam) {
    const qint64 key = qint64(wParam);
    if (key < 1 || key > state().strings.size()) rt::raise(5, QStringLiteral("Invalid procedure call or argument"));
    return state().strings.at(key - 1);
}

bool OnlineOperation(win::UINT uMsg) {
    switch (uMsg) {
    case 1026: case 1027: case 1033: case 1035: case 1039: case 1040: case 1045: return true;
    default: return false;
    }
}

bool OperationAllowed(win::UINT uMsg) {
    Procedure proc(editor::editorContext(), QStringLiteral("modContainerWndProc.OperationAllowed"));
    return proc.inner([&] {
        if (!OnlineOperation(uMsg)) return true;
        if (!state().workingOffline || !state().workingOffline()) return true;
        const QString operation = refusedOperation(uMsg);
        if (uMsg == kUser + 9)
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("case QNMT_SHOWTRANSCRIPTIONSEARCH ") + operation);
        modAppTrace::MsgBox(QStringLiteral("You cannot ") + operation + QStringLiteral(" when working offline."),
                            0x1000, QStringLiteral("Quillon MT"), 3);
        return false;
    });
}

bool MessageRequiresFilterCheck(win::UINT uMsg) {
    return uMsg >= 1025 && uMsg <= 1104 && uMsg != 1059 && uMsg != 1060 && uMsg != 1061;
}

bool RepostMessage(win::UINT uMsg) {
    Procedure proc(editor::editorContext(), QStringLiteral("modContainerWndProc.RepostMessage"));
    return proc.logged([&] {
        if (!MessageRequiresFilterCheck(uMsg)) return false;
        return win::InSendMessage() || !com::CanRaiseEventOnCurrentSTAThread();
    });
}

bool RepostTimeOut(win::LPARAM& lParam) {
    Procedure proc(editor::editorContext(), QStringLiteral("modContainerWndProc.RepostTimeOut"));
    return proc.logged([&] {
        const quint32 now = win::GetTickCount();
        if (lParam == 0) {
            lParam = win::LPARAM(now);
            return false;
        }
        return quint32(now - quint32(lParam)) > kRepostLimitMs;
    });
}

win::LRESULT NewWindowProc(win::HWND hWnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam) {
    Procedure proc(editor::editorContext(), QStringLiteral("modContainerWndProc.NewWindowProc"));
    win::LRESULT result = 0;
    proc.logged([&] {
        trace2(QStringLiteral("Entering sub. uMsg = x'") + hex(uMsg) + QStringLiteral(". wParam = x'") +
               hex(quint64(wParam)) + QStringLiteral(". lParam = x'") + hex(quint64(quint32(lParam))));
        // The null message another program sends to see that the window answers (the process
        // monitor's hang probe) is answered and does nothing, by the Windows rule: only the
        // program's own 0 is the revise command.
        if (uMsg == 0 && win::InSendMessage()) return;
        proc.step();
        if (uMsg == WM_WINDOWPOSCHANGING || uMsg == win::WM_ACTIVATEAPP) {
            QString active = state().activeControl ? state().activeControl() : QString();
            if (active.isEmpty()) active = QStringLiteral("No Active Control");
            trace2((uMsg == win::WM_ACTIVATEAPP ? QStringLiteral("WM_APPACTIVATE.  ActiveControl = ")
                                                : QStringLiteral("WM_WINDOWPOSCHANGING.  ActiveControl = ")) +
                   active);
        }
        proc.step();
        if (!OperationAllowed(uMsg)) return;
        // Asked before the repost test: a command that comes as a box closes waits behind those
        // the box held.
        if (MessageRequiresFilterCheck(uMsg) && com::holdWhileModal(hWnd, uMsg, wParam)) {
            modAppTrace::GlobalTrace(kSource, QStringLiteral("Holding message %1 while a box is up").arg(uMsg),
                                     TRACE_LEVEL::tlHEAVYDEBUG);
            return;
        }
        if (RepostMessage(uMsg)) {
            if (RepostTimeOut(lParam)) {
                trace2(QStringLiteral("Halting repost of %1 due to timeout.").arg(uMsg));
                return;
            }
            trace2(QStringLiteral("Reposting message %1").arg(uMsg));
            win::PostMessage(hWnd, uMsg, wParam, lParam);
            return;
        }
        proc.step();
        const auto row = state().rows.find(uMsg);
        if (row != state().rows.end()) {
            row->second(wParam);
            return;
        }
        if (uMsg == WM_ENABLE) {
            trace2(wParam ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
            return;
        }
        if (uMsg == win::WM_CLOSE) {
            const win::WNDPROC previous = state().previous;
            win::SetWindowProc(hWnd, previous);
            state().previous = {};
            result = previous ? win::CallWindowProc(previous, hWnd, uMsg, wParam, lParam)
                              : win::DefWindowProc(hWnd, uMsg, wParam, lParam);
            return;
        }
        if (uMsg > kUser && uMsg <= kUser + 82 && uMsg != kUser + 4 && uMsg != kUser + 5 && uMsg != kUser + 54 &&
            uMsg != kUser + 59 && uMsg != kUser + 80) {
            trace2(QStringLiteral("Command %1 has no action in this editor yet.").arg(uMsg - kUser));
            return;
        }
        result = passOn(hWnd, uMsg, wParam, lParam);
    });
    return result;
}

}  // namespace modContainerWndProc
