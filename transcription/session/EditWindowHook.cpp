// The edit window's keyboard hook: set at set-up, released at clean-up, told about gray
// sections, and the trapped Delete and Backspace keys carried out on the document.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"

#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/edithook/HookSetup.h"
#include "transcription/windows/cQNWindows.h"

using session::procedure;

namespace {
constexpr qint32 wdCharacter = 1, wdWord = 2;

// What the hidden message window does with a trapped key: the key's effect, except where
// the selection lies in the header or footer block.
void carryOutTrappedKey(bool deleteKey, bool ctrl) {
    auto proc = procedure(QStringLiteral("TrappedKey"));
    proc.logged([&] {
        proc.step();
        const auto document = session::libraryDocument();
        if (!document) return;
        word::Selection& selection = document->Application().Selection();
        if (modWavePlayer::InGraySections(session::WordDocumentRange(selection.Range()), deleteKey)) return;
        if (deleteKey) {
            selection.Delete(ctrl ? wdWord : wdCharacter, 1);
        } else if (ctrl) {
            selection.MoveLeft(wdWord, 1, 1);
            selection.Delete(wdCharacter, 1);
        } else {
            selection.TypeBackspace();
        }
    });
}
}  // namespace

void cQuillon::setHook() {
    auto& windows = session::need(m_objWordWindows);
    const win::HWND edit = windows.EditWindowHandle();
    const win::HANDLE instance = win::IsWindow(edit) ? win::HANDLE(win::GetWindowLong(edit, win::GWL_HINSTANCE)) : 0;
    modWordEditWindowHook::SetHook(edit, instance,
                                   {win::HWND(m_hWndContainer), windows.hWndVerticalScrollBar(), windows.hWndHorizontalScrollBar()},
                                   {m_bLogHooks, m_bTrapDeletes, m_bLogKeystrokes, true}, carryOutTrappedKey);
}

void cQuillon::ReleaseHook() {
    auto proc = procedure(QStringLiteral("ReleaseHook"));
    proc.inner([&] {
        session::trace2(proc.source(), QStringLiteral("Entering sub."));
        proc.step();
        modWordEditWindowHook::UnsetHook();
    });
}

void cQuillon::SetGraySectionStatus(bool bInSection) { modWordEditWindowHook::SetGraySectionStatus(bInSection); }
void cQuillon::SetStopKeyboardInput(bool bStop) { modWordEditWindowHook::SetStopKeyboardInput(bStop); }
qint32 cQuillon::TimeOfLastKeystroke() const { return modWordEditWindowHook::TimeOfLastKeystroke(); }
