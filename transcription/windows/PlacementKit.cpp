#include "PlacementKit.h"

#include "platform/win/Windows.h"

namespace PlacementKit {

qint32 Placement::ReadPlacement(win::HWND handle) {
    QRect rect;
    if (!win::IsWindow(handle) || !win::GetWindowRect(handle, rect)) return 0;
    m_hWnd = handle;
    m_showCmd = win::IsIconic(handle) ? 2 : win::IsZoomed(handle) ? 3 : 1;
    m_normalPosition = rect;
    return 1;
}

}  // namespace PlacementKit
