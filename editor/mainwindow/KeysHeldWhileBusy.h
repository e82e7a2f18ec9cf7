#pragma once
// Type-ahead for the main window: keys typed while a dictation downloads and loads would
// reach the empty document it replaces, so while the owner says so (busy) they are kept
// and, once it no longer does, given in their order to the widget that has the focus then.
// Menu shortcuts are not held.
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
