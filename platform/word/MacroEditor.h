#pragma once
// The word processor's macro editor (VBE.MainWindow), opened from the menu bar: Tools,
// Macro, Visual Basic Editor. The stand-in's editor is an empty window that shows no code.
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

private:
    std::unique_ptr<QWidget> m_window;
};

// Adds the menu bar, "Menu Bar", with the item that opens the editor; the item's own
// action stays subscribed while the subscription lives.
com::Subscription addMenuBar(CommandBars& bars, MacroEditorWindow& editor);

}  // namespace word
