#pragma once
// The CBT hook of one word-processor instance: it traces every window the hooked thread
// activates, and subclasses a modal dialog that comes up during one of the editor's
// special actions, so that the dialog closes when the user switches away.
#include "SubClassedWindows.h"
#include "platform/com/Object.h"
#include "platform/win/Input.h"

#include <QString>
#include <memory>

namespace QNMTCBTHook {

class clsCBTHook : public com::Object, public std::enable_shared_from_this<clsCBTHook> {
public:
    clsCBTHook();
    ~clsCBTHook() override;

    // Installs the hook on the calling thread; a failure is only traced.
    void SetHook(win::HWND hWndApp);
    void ReleaseHook();
    void Init(const QString& sLogRoot, const QString& sThreadName);
    void SubClassModalWindow(win::HWND hWnd);
    void ReleaseSubClass(win::HWND hWnd);
    void setInSpecialAction(bool value) { m_bInSpecialAction = value; }
    bool InSpecialAction() const { return m_bInSpecialAction; }

    win::HHOOK hookHandle() const { return m_hHook; }
    const clsSubClassedWindows& subClassedWindows() const { return *m_objSubClassedWindows; }

private:
    friend win::LRESULT CBTHookProc(clsCBTHook& hook, int code, win::WPARAM wParam, win::LPARAM lParam);
    void LogWindow(const QString& title, const QString& className, bool bParent);

    win::HHOOK m_hHook = 0;
    std::shared_ptr<clsSubClassedWindows> m_objSubClassedWindows;
    bool m_bInSpecialAction = false;
    QString m_sThreadName;
    QString m_sWindowInfo;
};

// The hook procedure's helpers.
namespace modCBTHook {
bool QuillonWindow(const QString& text);
QString WindowText(win::HWND hWnd);
QString WindowClass(win::HWND hWnd);
QString TrimNull(const QString& text);
bool IsDialog(win::HWND hWnd);
bool InModalState(win::HWND hWnd);
}  // namespace modCBTHook

}  // namespace QNMTCBTHook
