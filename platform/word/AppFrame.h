#pragma once
// The word processor's own main window: class "OpusApp", titled with the application's
// caption, hidden until a caller shows it, with its window state and its rectangle in
// points.
#include <QRectF>
#include <QString>

namespace word {

class AppFrame {
public:
    explicit AppFrame(const QString& caption);
    ~AppFrame();
    AppFrame(const AppFrame&) = delete;
    AppFrame& operator=(const AppFrame&) = delete;

    quintptr hWnd() const { return m_hwnd; }
    void retitle(const QString& caption);
    qint32 windowState = 0;   // 0 normal, 1 maximised, 2 minimised
    QRectF points{0, 0, 600, 450};

private:
    quintptr m_hwnd = 0;
};

}  // namespace word
