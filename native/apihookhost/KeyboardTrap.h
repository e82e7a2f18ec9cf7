#pragma once
// The keyboard hook of the word processor's edit window: Delete and Backspace go to the
// caller's window instead, shortcuts are reported, a lone Alt is cancelled with an
// Escape, and keystrokes are counted.
#include "HookProcedure.h"
#include "platform/win/Types.h"

#include <QString>

namespace ApiHookHost {

// Messages posted to the caller's window.
constexpr win::UINT kDeleteKeyMessage = 2024;
constexpr win::UINT kBackspaceKeyMessage = 2025;
constexpr win::UINT kShortcutMessage = 2030;

class KeyboardTrap : public HookProcedure {
public:
    explicit KeyboardTrap(win::HWND caller);

    int systemHook() const override { return win::WH_KEYBOARD; }
    void secondSetUp(QuillonProperties& properties) override;
    win::LRESULT procedure(int code, win::WPARAM key, win::LPARAM flags) override;

    void confirm();
    bool confirmed() const { return m_confirmed; }
    void setInGraySection(bool value);
    void setAllowEnterInGraySection(bool value);
    void setStopKeyboardInput(bool value);

    void startSegment() { m_keyStrokes = 0; }
    qint32 keyStrokesInSegment() const { return m_keyStrokes; }
    win::DWORD timeOfLastKeyStroke() const { return m_lastKeyStroke; }

private:
    void detail(const QString& message) const;
    void debug(const QString& text) const;
    void setFlag(bool& flag, bool value, const char* name);
    void onRelease(int key);

    win::HWND m_editWindow = 0;
    win::HWND m_caller = 0;
    QString m_logFile;
    QString m_detailLogFile;
    bool m_logging = false;
    qint32 m_keyStrokes = 0;
    bool m_trapDeletes = false;
    bool m_postKeyStrokeCodes = false;
    bool m_confirmed = false;
    bool m_inGraySection = false;
    bool m_allowEnterInGraySection = false;
    bool m_stopKeyboardInput = false;
    win::DWORD m_lastKeyStroke = 0;
    win::HWND m_container = 0;
    bool m_altPending = false;
    bool m_escapePending = false;
};

}  // namespace ApiHookHost
