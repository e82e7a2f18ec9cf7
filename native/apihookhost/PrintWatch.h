#pragma once
// The print-watch hook: while the word processor prints unattended, every dialog that
// opens on the hooked thread is closed (on its activation, its focus, or 10 seconds
// after it opened), its contents are written to a warning file, and a named event tells
// the printing side that it is gone.
#include "HookLogs.h"
#include "HookProcedure.h"
#include "platform/win/CbtHooks.h"
#include "platform/win/Types.h"

#include <QString>
#include <memory>

namespace ApiHookHost {

inline constexpr const char* kModalCloseEventName = "NorvanePrintScriptModalClose";
constexpr win::UINT kCloseDelayMs = 10000;

class PrintWatch : public HookProcedure, public std::enable_shared_from_this<PrintWatch> {
public:
    explicit PrintWatch(std::shared_ptr<const LibraryTrace> trace);
    ~PrintWatch() override;

    int systemHook() const override { return win::WH_CBT; }
    void secondSetUp(QuillonProperties& properties) override;
    void tearDown() override;
    win::LRESULT procedure(int code, win::WPARAM wParam, win::LPARAM lParam) override;

    win::HWND monitoredWindow() const { return m_monitored; }

private:
    void onCreate(win::HWND window, const win::CREATESTRUCT& create);
    void addWindowToMonitor(win::HWND window, const QString& text, const QString& className);
    void closeMonitoredWindows();
    void writeWarning(win::HWND dialog, const QString& title);
    void stopTimer();
    void trace(const char* place, const QString& message) const;
    void error(const char* place, const QString& message) const;

    std::shared_ptr<const LibraryTrace> m_trace;
    win::HWND m_monitored = 0;
    win::HWND m_lastClosed = 0;
    win::ULONG_PTR m_timer = 0;
    QString m_warningFolder;
    win::HANDLE m_event = 0;
    std::shared_ptr<QuillonProperties> m_settings;
};

// A printer or document name as it may stand in a file name: only letters, digits,
// blanks, dots, hyphens and underscores are kept.
QString plainFileNamePart(const QString& name);

}  // namespace ApiHookHost
