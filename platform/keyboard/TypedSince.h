#pragma once
// Tells the keys typed before a moment from those typed after it, by the window system's own
// clock. The window system hands keys on late while the program is at work, so a key handled
// now may have been typed long before. Under X a property changed on the window dates the
// moment as the server dates the keys; until that date comes back every key handled was sent
// before it. Without X (keys are handed on as they are made) every key counts as typed after.
#include <QElapsedTimer>
#include <QPointer>
#include <optional>
#include <QWidget>

class QKeyEvent;

namespace forms {

class TypedSince {
public:
    explicit TypedSince(QWidget& window);
    ~TypedSince();
    TypedSince(const TypedSince&) = delete;
    TypedSince& operator=(const TypedSince&) = delete;

    // The moment is now.
    void markNow();
    // True for a key typed before the last moment marked.
    bool typedBefore(const QKeyEvent& key) const;
    // How long after the last moment marked the key was typed, by the server's clock (below 0
    // before it, or while its date is on its way); none where the window system dates nothing.
    std::optional<qint64> msAfterMark(const QKeyEvent& key) const;
    // True once the window system has dated the last moment marked.
    bool dated() const { return m_marksSent != 0 && m_marksDated == m_marksSent; }

    // The window system's answer to the oldest mark not dated yet (the native event filter's).
    void dated(quint32 time);
    quint32 windowId() const;

private:
    static constexpr qint64 kLongestWaitMs = 2000;
    QPointer<QWidget> m_window;
    quint32 m_marksSent = 0;
    quint32 m_marksDated = 0;
    quint32 m_time = 0;  // the server's time of the last mark dated
    QElapsedTimer m_sinceMark;
};

}  // namespace forms
