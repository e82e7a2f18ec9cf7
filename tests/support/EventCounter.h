#pragma once
// Counts the events of one type that reach an object, and lets each go on.
#include <QEvent>
#include <QObject>

namespace testsupport {

class EventCounter : public QObject {
public:
    EventCounter(QObject& watched, QEvent::Type type) : m_type(type) { watched.installEventFilter(this); }
    qint32 count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type) ++m_count;
        return false;
    }

private:
    QEvent::Type m_type;
    qint32 m_count = 0;
};

}  // namespace testsupport
