#pragma once
// Type-ahead for the main window: keys typed while the work flow loads a dictation would
// reach the document being replaced, so they are kept and, when the load is over, given in
// their order to the widget that has the focus then. Menu shortcuts are not held.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

namespace editor {

class KeysHeldWhileBusy : public QObject {
public:
    KeysHeldWhileBusy(QWidget& window, std::function<bool()> busy);
    ~KeysHeldWhileBusy() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deliver();

    QWidget& m_window;
    std::function<bool()> m_busy;
    std::vector<std::unique_ptr<QKeyEvent>> m_held;
    bool m_delivering = false;
    bool m_scheduled = false;
};

}  // namespace editor
