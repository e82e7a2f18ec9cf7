#include "ClickRecorder.h"

#include "HookLogs.h"
#include "QuillonProperties.h"
#include "platform/win/Machine.h"
#include "platform/win/Windows.h"
#include "shared/enums/TraceEnums.h"

namespace ApiHookHost {
namespace {

// The notification of a message looked at but left in the queue.
constexpr int kNoRemove = 3;

struct ButtonMessage {
    win::UINT message;
    LOG_ENTRY_TYPE eventType;
    const char* name;
};
// Only these are clicks: double clicks, the middle button, moves and the wheel are not.
constexpr ButtonMessage kButtons[] = {
    {win::WM_LBUTTONDOWN, LOG_ENTRY_TYPE::letLeftButtonDown, "WM_LBUTTONDOWN"},
    {win::WM_RBUTTONDOWN, LOG_ENTRY_TYPE::letRightButtonDown, "WM_RBUTTONDOWN"},
    {win::WM_LBUTTONUP, LOG_ENTRY_TYPE::letLeftButtonUp, "WM_LBUTTONUP"},
    {win::WM_RBUTTONUP, LOG_ENTRY_TYPE::letRightButtonUp, "WM_RBUTTONUP"},
};

const ButtonMessage* buttonMessage(win::WPARAM message) {
    for (const ButtonMessage& b : kButtons)
        if (b.message == message) return &b;
    return nullptr;
}

QString describe(const ButtonMessage& button, const win::MOUSEHOOKSTRUCT& mouse) {
    return QStringLiteral("%1 hwnd 0x%2 at (%3, %4)")
        .arg(QLatin1String(button.name))
        .arg(mouse.hwnd, 0, 16)
        .arg(mouse.pt.x())
        .arg(mouse.pt.y());
}

}  // namespace

void ClickRecorder::secondSetUp(QuillonProperties& properties) {
    m_logging = properties.Logging();
    m_recordMouseClicks = properties.RecordMouseClicks();
    if (m_recordMouseClicks) logFile = properties.LogFile();
    m_horizontalScrollBar = properties.hWndWordHorizontalScrollBar();
    m_verticalScrollBar = properties.hWndWordVerticalScrollBar();
    m_editWindow = properties.hWndWordMainEditWindow();
    m_threadType = properties.ThreadType();
}

qint32 ClickRecorder::place(win::HWND window) const {
    if (m_threadType != QuillonThreadType::MSWord || !window) return 0;
    if (window == m_editWindow) return 1;
    if (window == m_verticalScrollBar) return 2;
    if (window == m_horizontalScrollBar) return 3;
    return 0;
}

win::LRESULT ClickRecorder::procedure(int code, win::WPARAM message, win::LPARAM mouseData) {
    if (code >= 0 && code != kNoRemove) {
        if (const ButtonMessage* button = buttonMessage(message)) {
            const auto* mouse = reinterpret_cast<const win::MOUSEHOOKSTRUCT*>(mouseData);
            LogProductivityEvent(logFile, qint32(button->eventType),
                                 QStringLiteral("%1|%2|%3|%4")
                                     .arg(qint32(m_threadType))
                                     .arg(place(mouse->hwnd))
                                     .arg(mouse->pt.x())
                                     .arg(mouse->pt.y()));
            if (m_logging) win::OutputDebugString(QStringLiteral("RecordMouseClicks\t") + describe(*button, *mouse));
        }
    }
    return passOn(code, message, mouseData);
}

win::LRESULT MouseDiscarder::procedure(int code, win::WPARAM message, win::LPARAM mouseData) {
    if (code >= 0 && (message == win::WM_LBUTTONDOWN || message == win::WM_LBUTTONUP)) {
        const auto* mouse = reinterpret_cast<const win::MOUSEHOOKSTRUCT*>(mouseData);
        win::OutputDebugString((code == kNoRemove ? QStringLiteral("NOT Removed from Queue\t")
                                                  : QStringLiteral("REMOVED from Queue\t")) +
                               describe(*buttonMessage(message), *mouse));
    }
    return 0;
}

}  // namespace ApiHookHost
