#pragma once
// The word processor's macro editor (VBE.MainWindow), opened from the menu bar: Tools,
// Macro, Visual Basic Editor, or by the Macros dialog's Edit. It lists the macro projects
// with their modules (those of the templates in use too), shows the code of the module
// chosen for editing, and saves a project into the file that holds it.
#include "platform/com/Events.h"

#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace word {

class CommandBars;

class MacroEditorWindow {
public:
    // `templates` names the templates in use (LoadedTemplates.h) each time the window opens:
    // their projects are listed although no document opened them, and held from then on.
    explicit MacroEditorWindow(std::function<QStringList()> templates = {});
    ~MacroEditorWindow();
    bool Visible() const;
    void SetVisible(bool visible);
    // Opens the window on a macro named as the Macros dialog names it ("Project.Module.Macro",
    // "Module.Macro" or "Macro"): its module chosen and the caret on the line that opens its
    // procedure. The status bar says so when no module listed holds it.
    void EditMacro(const QString& macro);
    // The window, once it was first shown.
    QWidget* widget() const { return m_window.get(); }

private:
    void holdTemplateProjects();

    std::function<QStringList()> m_templates;
    QStringList m_held;   // the template files whose projects the window holds
    std::unique_ptr<QWidget> m_window;
};

// Adds the menu bar, "Menu Bar", with the item that opens the editor; the item's own
// action stays subscribed while the subscription lives.
com::Subscription addMenuBar(CommandBars& bars, MacroEditorWindow& editor);

}  // namespace word
