#include "platform/win/RecordingWindow.h"

#include "platform/win/PrivateFiles.h"

#include <QCoreApplication>

namespace win {

RecordingWindow::RecordingWindow(const QString& className, const QString& caption, QString file, Format format,
                                 Reaction reaction)
    : m_file(std::move(file)), m_format(std::move(format)), m_reaction(std::move(reaction)) {
    m_hwnd = CreateWindowEx(0, className, caption, 0, {}, 0,
                            [this](HWND h, UINT m, WPARAM w, LPARAM l) { return handle(h, m, w, l); });
}

RecordingWindow::~RecordingWindow() {
    if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
}

QByteArray RecordingWindow::copyDataBytes(LPARAM lParam) {
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    return copy && copy->lpData ? QByteArray(static_cast<const char*>(copy->lpData), qsizetype(copy->cbData))
                                : QByteArray();
}

ULONG_PTR RecordingWindow::copyDataKind(LPARAM lParam) {
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    return copy ? copy->dwData : 0;
}

LRESULT RecordingWindow::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE || message == WM_DESTROY) return 0;
    const LRESULT answer = m_reaction ? m_reaction(message, wParam, lParam) : 0;
    if (m_format) {
        const QByteArray line = m_format(message, wParam, lParam);
        if (!line.isEmpty()) append(line);
    }
    if (message == WM_CLOSE) {
        DestroyWindow(hwnd);
        m_hwnd = 0;
        if (QCoreApplication::instance()) QCoreApplication::instance()->quit();
    }
    return answer;
}

void RecordingWindow::append(const QByteArray& line) const { appendPrivate(m_file, line + "\r\n"); }

}  // namespace win
