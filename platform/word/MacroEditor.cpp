#include "MacroEditor.h"

#include "CommandBars.h"

#include <QWidget>

namespace word {

MacroEditorWindow::MacroEditorWindow() = default;
MacroEditorWindow::~MacroEditorWindow() = default;

bool MacroEditorWindow::Visible() const { return m_window && m_window->isVisible(); }

void MacroEditorWindow::SetVisible(bool visible) {
    if (!visible) {
        if (m_window) m_window->hide();
        return;
    }
    if (!m_window) {
        m_window = std::make_unique<QWidget>();
        m_window->setWindowTitle(QStringLiteral("Microsoft Visual Basic"));
    }
    m_window->show();
    m_window->raise();
}

com::Subscription addMenuBar(CommandBars& bars, MacroEditorWindow& editor) {
    const ControlPtr macro = bars.Add(QStringLiteral("Menu Bar"))->Controls().Add(10, QStringLiteral("&Tools"))->Controls().Add(
        10, QStringLiteral("&Macro"));
    const ControlPtr open = macro->Controls().Add(1, QStringLiteral("&Visual Basic Editor"));
    return open->Click.subscribe([&editor](ControlPtr, bool&) { editor.SetVisible(true); });
}

}  // namespace word
