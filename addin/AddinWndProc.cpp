#include "addin/AddinWndProc.h"

#include "addin/AddinGlobals.h"
#include "addin/clsQuillonDoc.h"
#include "platform/com/CallDepth.h"
#include "platform/com/HeldCommands.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <functional>

using trace::Procedure;

namespace addin {
namespace {
constexpr win::UINT kFirstCommand = 1105, kLastCommand = 1124, kClose = 16;

struct WndProcState {
    win::HWND window = 0;
    win::WNDPROC previous;
    std::shared_ptr<clsQuillonDoc> doc;
    bool subclassed = false;
};
WndProcState& state() { return addinContext().module<WndProcState>(); }

struct Command {
    const char* logged;
    void (*action)(clsQuillonDoc&, win::WPARAM);
    // A move of the audio means the moment it is given: pressed while a box is up, it is
    // dropped, never played once the box has gone.
    com::WhileModal whileModal = com::WhileModal::Wait;
};
constexpr com::WhileModal kTransport = com::WhileModal::Drop;
const Command kCommands[] = {
    {"Play", [](clsQuillonDoc& d, win::WPARAM) { d.Play(); }, kTransport},
    {"Rewind", [](clsQuillonDoc& d, win::WPARAM) { d.Rewind(); }, kTransport},
    {"Pause", [](clsQuillonDoc& d, win::WPARAM) { d.Pause(); }, kTransport},
    {"Reset", [](clsQuillonDoc& d, win::WPARAM) { d.Reset(); }, kTransport},
    {"FastForward", [](clsQuillonDoc& d, win::WPARAM) { d.FastForward(); }, kTransport},
    {"InsertColon", [](clsQuillonDoc& d, win::WPARAM) { d.InsertColon(); }},
    {"InsertComma", [](clsQuillonDoc& d, win::WPARAM) { d.InsertComma(); }},
    {"InsertPeriod", [](clsQuillonDoc& d, win::WPARAM) { d.InsertPeriod(); }},
    {"CapitalizeAll", [](clsQuillonDoc& d, win::WPARAM) { d.CapitalizeAll(); }},
    {"LowerCaseAll", [](clsQuillonDoc& d, win::WPARAM) { d.LowerCaseAll(); }},
    {"Move Red Box to Cursor", [](clsQuillonDoc& d, win::WPARAM) { d.MoveHighLightToSelection(); }},
    {"Move Cursor to Red Box", [](clsQuillonDoc& d, win::WPARAM) { d.SelectCurrentWalRecord(); }},
    {"Toggle Play Silences", [](clsQuillonDoc& d, win::WPARAM) { d.ToggleSilence(); }},
    {"InsertTemplate", [](clsQuillonDoc& d, win::WPARAM w) { d.InsertTemplate(w == 1); }},
    {"Show Macro Dialog", [](clsQuillonDoc& d, win::WPARAM) { d.ShowMacroDialog(); }},
    {"Record Macro", [](clsQuillonDoc& d, win::WPARAM) { d.ShowRecorder(); }},
    {"ToolsCustomize", [](clsQuillonDoc& d, win::WPARAM) { d.ToolsCustomize(); }},
    {"StopMacro", [](clsQuillonDoc& d, win::WPARAM) { d.StopMacroRecorder(); }},
    {"ShowAutoCorrectDialog", [](clsQuillonDoc& d, win::WPARAM) { d.ShowAutoCorrectDialog(); }},
    {"ShowOptionDialog", [](clsQuillonDoc& d, win::WPARAM) { d.ShowOptionDialog(); }},
};
}  // namespace

void SetWndProc(win::HWND hWnd, std::shared_ptr<clsQuillonDoc> objDoc) {
    Procedure proc(addinContext(), QStringLiteral("modAddinWndProc.SetWndProc"));
    proc.topLevel([&] {
        proc.step();
        if (state().subclassed) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Reentering SetWndProc.  Resetting module variables."), 2);
            ResetWindowProc();
        }
        WndProcState& s = state();
        s.window = hWnd;
        s.doc = std::move(objDoc);
        s.previous = win::SetWindowProc(hWnd, NewWindowProc);
        s.subclassed = true;
    });
}

void ResetWindowProc() {
    Procedure proc(addinContext(), QStringLiteral("modAddinWndProc.ResetWindowProc"));
    proc.logged([&] {
        WndProcState& s = state();
        s.doc.reset();
        if (!s.subclassed) return;
        s.subclassed = false;
        win::SetWindowProc(s.window, s.previous);
    });
}

win::LRESULT NewWindowProc(win::HWND hWnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    Procedure proc(addinContext(), QStringLiteral("modAddinWndProc.NewWindowProc"));
    win::LRESULT result = 0;
    proc.logged([&] {
        const bool command = msg >= kFirstCommand && msg <= kLastCommand;
        // Asked before the repost test: a command that comes as a box closes waits behind those
        // the box held.
        if (command && com::holdWhileModal(hWnd, msg, wParam, kCommands[msg - kFirstCommand].whileModal)) return;
        if (command && (win::InSendMessage() || !com::CanRaiseEventOnCurrentSTAThread())) {
            // The first repost stamps the message with the tick count it began at.
            const quint32 now = win::GetTickCount();
            const bool first = lParam == 0;
            if (first) lParam = win::LPARAM(now ? now : 1);
            if (!first && now - quint32(lParam) > kRepostLimitMs) {
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Halting repost of %1 due to timeout.").arg(msg));
                return;
            }
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Reposting message %1").arg(msg));
            win::PostMessage(hWnd, msg, wParam, lParam);
            return;
        }
        if (command) {
            const Command& c = kCommands[msg - kFirstCommand];
            modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("INITIAL ACTION: ") + QLatin1String(c.logged));
            if (!state().doc) rt::raise(91, rt::standardErrorText(91));
            c.action(*state().doc, wParam);
            return;
        }
        const win::WNDPROC previous = state().previous;
        if (msg == kClose) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Closing window"));
            ResetWindowProc();
        }
        result = previous ? win::CallWindowProc(previous, hWnd, msg, wParam, lParam) : win::DefWindowProc(hWnd, msg, wParam, lParam);
    });
    return result;
}

}  // namespace addin
