#pragma once
// The edit-window hook's module state, one set per component, shared by its files.
#include "EditHookSession.h"
#include "frmDummy.h"

#include "native/apihookhost/HookList.h"
#include "shared/editorutil/clsKeyCodes.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace word {
class Application;
}

namespace modWordEditWindowHook {

struct HookState {
    win::HWND m_hWndEditWindow = 0;
    word::Application* appWord = nullptr;
    std::weak_ptr<EditHookSession> session;
    std::unique_ptr<ApiHookHost::HookList> objHookList;
    std::shared_ptr<ApiHookHost::Hook> objHook;
    std::shared_ptr<ApiHookHost::Hook> objMouseHook;
    std::shared_ptr<ApiHookHost::QuillonProperties> m_objHookProperties;
    // Guarded, not owned by the state: the module state may outlast the application's widgets.
    QPointer<frmDummy> dummy;
    win::WNDPROC m_lpPrevDummyProc;
    bool m_bHookActive = false;
    bool m_bAdjustFirstCount = false;
    std::optional<qint32> m_vLastKeyStrokeCount;
    std::unique_ptr<clsKeyCodes> m_objKeyCodes;
};

HookState& hookState();

void trace2(const QString& source, const QString& text);
void logError(const QString& source, const QString& text);

}  // namespace modWordEditWindowHook
