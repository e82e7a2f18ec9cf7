#pragma once
// The window wrapper the highlight draws through: a window handle with its frame style and
// ShowRectangle switch. Frames are drawn in screen pixels on the highlight overlay of the
// word view that the handle stands for; a handle without a view draws nothing.
#include "components/enums/InterfaceEnums.h"
#include "platform/win/Types.h"

#include <QRect>
#include <optional>

class QWidget;

namespace WindowWrapKit {

class Window {
public:
    explicit Window(win::HWND handle) : m_handle(handle) {}
    win::HWND hWnd() const { return m_handle; }

    App_RangeHighlightType HighlightType() const { return m_type; }
    void SetHighlightType(App_RangeHighlightType type) { m_type = type; }
    bool ShowRectangle() const { return m_showRectangle; }
    void SetShowRectangle(bool show);

    // erasePrevious says the frame drawn before has just been erased.
    void FrameRange(qint32 left, qint32 top, qint32 width, qint32 height, bool erasePrevious);
    // Erases the frame that was drawn at these coordinates.
    void UnframeRange(qint32 left, qint32 top, qint32 width, qint32 height);
    // The coordinates of the frame on the screen now, as they were given.
    std::optional<QRect> Frame() const { return m_drawn; }

private:
    QWidget* overlay() const;
    void hide();

    win::HWND m_handle;
    App_RangeHighlightType m_type = App_RangeHighlightType::vbrhStandardRectangle;
    bool m_showRectangle = true;
    std::optional<QRect> m_drawn;
};

}  // namespace WindowWrapKit
