#include "SupportWindows.h"

#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"

namespace ModWindowUtils {

void MinimizeWindow(win::HWND window) {
    trace::Procedure proc("ModWindowUtils.MinimizeWindow");
    proc.topLevel([&] {
        if (win::IsWindow(window)) win::ShowWindow(window, win::SW_MINIMIZE);
    });
}

}  // namespace ModWindowUtils
