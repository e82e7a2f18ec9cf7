#pragma once
// The click recorder behind a RecordMouseClicks hook: the settings it was switched on
// with, and the hook procedure that appends each button press and release of the
// hooked thread to the productivity log, with the part of the word processor's window
// that was hit.
#include "HookProcedure.h"
#include "platform/win/Types.h"

#include <QString>

namespace ApiHookHost {

class ClickRecorder : public HookProcedure {
public:
    QString logFile;  // none when switched on with recording off

    int systemHook() const override { return win::WH_MOUSE; }
    void secondSetUp(QuillonProperties& properties) override;
    win::LRESULT procedure(int code, win::WPARAM message, win::LPARAM mouseData) override;

private:
    qint32 place(win::HWND window) const;

    bool m_logging = false;
    bool m_recordMouseClicks = false;
    win::HWND m_editWindow = 0;
    win::HWND m_verticalScrollBar = 0;
    win::HWND m_horizontalScrollBar = 0;
    QuillonThreadType m_threadType = QuillonThreadType::MSWord;
};

// The DiscardMouse hook: traces left-button messages and lets every message through
// without calling the hooks after it.
class MouseDiscarder : public HookProcedure {
public:
    int systemHook() const override { return win::WH_MOUSE; }
    void secondSetUp(QuillonProperties&) override {}
    win::LRESULT procedure(int code, win::WPARAM message, win::LPARAM mouseData) override;
};

}  // namespace ApiHookHost
