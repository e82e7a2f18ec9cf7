#pragma once
// The word processor's macro editor (VBE.MainWindow), opened from the menu bar: Tools,
// Macro, Visual Basic Editor. It lists the macro projects with their modules, shows the code
// of the module chosen for editing, and saves a project into the file that holds it.
#include "platform/com/Events.h"

#include <memory>

class QWidget;

namespace word {

class CommandBars;

class MacroEditorWindow {
public:
    MacroEditorWindow();
    ~MacroEditorWindow();
    bool Visible() const;
    void SetVisible(bool visible);
    // The window, once it was first shown.
    QWidget* widget() const { return m_window.get(); }

private:
    std::unique_ptr<QWidget> m_window;
};

// Adds the menu bar, "Menu Bar", with the item that opens the editor; the item's own
// action stays subscribed while the subscription lives.
com::Subscription addMenuBar(CommandBars& bars, MacroEditorWindow& editor);

}  // namespace word
