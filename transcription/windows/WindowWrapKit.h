#pragma once
// The window wrapper the highlight draws through: a window handle with its frame style and
// ShowRectangle switch. Frames are drawn in screen pixels on the highlight overlay of the
// word view that the handle stands for; a handle without a view draws nothing.
#include "components/enums/InterfaceEnums.h"
#include "platform/win/Types.h"

#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace WindowWrapKit {

class Window {
public:
    explicit Window(win::HWND handle = 0) : m_handle(handle) {}
    void Init(win::HWND handle, const QString& className, const QString& caption, qint32 instance) {
        m_handle = handle;
        m_className = className;
        m_caption = caption;
        m_instance = instance;
    }
    win::HWND hWnd() const { return m_handle; }
    QString ClassName() const { return m_className; }
    QString Caption() const { return m_caption; }
    qint32 Instance() const { return m_instance; }
    qint16 Level() const { return m_level; }
    void SetLevel(qint16 level) { m_level = level; }
    // 0 when the handle still names a window, else the system's error for it.
    qint32 ValidateRect() const;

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
    QString m_className;
    QString m_caption;
    qint32 m_instance = 0;
    qint16 m_level = 0;
    App_RangeHighlightType m_type = App_RangeHighlightType::vbrhStandardRectangle;
    bool m_showRectangle = true;
    std::optional<QRect> m_drawn;
};

}  // namespace WindowWrapKit
