// The bound keys of KeyBindings.xml from the other widgets of the panel's window (the
// header form, the toolbar, the other panels): the document answers its keys through its
// own bindings, and the panel's keys go through its own dispatch.
#include "editor/panels/ctlAudioProgress.h"

#include "editor/session/EditorContext.h"
#include "platform/word/KeyBindings.h"
#include "shared/trace/Procedure.h"

#include <QApplication>
#include <QKeyEvent>

using trace::Procedure;

namespace editor::panels {

namespace {

class KeyFilter : public QObject {
public:
    explicit KeyFilter(ctlAudioProgress& panel) : m_panel(panel) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // An unbound key goes on to the widget's parents, which are asked again: harmless, as
        // only a bound key is taken.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        return m_panel.DispatchWindowKey(static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event));
    }

private:
    ctlAudioProgress& m_panel;
};

}  // namespace

std::unique_ptr<QObject> ctlAudioProgress::WindowKeyFilter(ctlAudioProgress& panel) { return std::make_unique<KeyFilter>(panel); }

bool ctlAudioProgress::DispatchWindowKey(QWidget* target, const QKeyEvent& event) {
    if (!m_colKeyBindings || isWindow() || target->window() != window() || target == this || isAncestorOf(target)) return false;
    const qint32 keyCode = word::KeyCodeOf(event.key(), event.modifiers());
    if (keyCode == 0) return false;
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.DispatchWindowKey"));
    bool dispatched = false;
    proc.logged([&] {
        if (m_host.ContainerHasFocus()) return;
        std::shared_ptr<clsKeyBinding> binding;
        proc.ignoring([&] { binding = CurrentKeyBindings()->item(word::KeyString(keyCode)); });
        if (!binding) return;
        DispatchBinding(*binding);
        dispatched = true;
    });
    return dispatched;
}

}  // namespace editor::panels
