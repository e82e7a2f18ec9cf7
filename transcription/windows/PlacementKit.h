#pragma once
// The window placement reader the window tree asks for a window's placement: its show
// state and its position when restored, read by ReadPlacement.
#include "platform/win/Types.h"

#include <QRect>

namespace PlacementKit {

class Placement {
public:
    // Reads the window's placement into this object: non-zero on success, 0 (and the
    // previous placement kept) when the handle names no window.
    qint32 ReadPlacement(win::HWND handle);
    win::HWND hWnd() const { return m_hWnd; }
    // 1 normal, 2 minimized, 3 maximized: the Windows show commands.
    qint32 ShowCmd() const { return m_showCmd; }
    // Screen pixels.
    QRect NormalPosition() const { return m_normalPosition; }

private:
    win::HWND m_hWnd = 0;
    qint32 m_showCmd = 0;
    QRect m_normalPosition;
};

}  // namespace PlacementKit
