#include "recorder/journal/WindowText.h"

#include "platform/win/Windows.h"
#include "recorder/RecorderContext.h"

namespace recorder {

QString sfnWindowText(win::HWND window) { return win::IsWindow(window) ? win::GetWindowText(window, 80) : QString(); }

QString sfnWindowIDString(win::HWND window) {
    if (!win::IsWindow(window)) {
        logError(QStringLiteral("ModUtils.sfnWindowIDString"), QStringLiteral("Passed an invalid window handle."));
        return {};
    }
    const QString caption = win::GetWindowText(window, 80);
    return caption.isEmpty() ? QStringLiteral("***NONE") : caption;
}

}  // namespace recorder
