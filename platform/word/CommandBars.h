#pragma once
// Command bars and their controls, found by name and caption; executing a button raises
// its Click with a by-reference cancel flag.
#include "Items.h"
#include "platform/com/Events.h"

#include <QString>
#include <memory>
#include <vector>

namespace word {

class CommandBar;
class CommandBarControl;
using ControlPtr = std::shared_ptr<CommandBarControl>;

class CommandBarControls {
public:
    qint32 Count() const { return qint32(m_controls.size()); }
    // By position from 1, or by caption (ampersands ignored, case ignored).
    ControlPtr Item(qint32 index) const;
    ControlPtr Item(const QString& caption) const;
    // Types: 1 button, 4 combo box, 10 pop-up.
    ControlPtr Add(qint32 type, const QString& caption);
    auto begin() const { return m_controls.begin(); }
    auto end() const { return m_controls.end(); }

    // --- Parents, for the script recorder's traps: what the controls added here sit in.
    void setOwner(std::weak_ptr<CommandBar> bar, std::weak_ptr<CommandBarControl> control);

private:
    std::vector<ControlPtr> m_controls;
    std::weak_ptr<CommandBar> m_ownerBar;
    std::weak_ptr<CommandBarControl> m_ownerControl;
};

class CommandBarControl {
public:
    CommandBarControl(qint32 type, QString caption, qint32 index) : Type(type), Caption(std::move(caption)), Index(index) {}
    qint32 Type;
    QString Caption;
    qint32 Index;
    bool Enabled = true;
    bool Visible = true;
    QString Text;   // a combo box's text
    CommandBarControls& Controls() { return m_controls; }
    // Raises Click; a handler that sets the cancel flag stops the default action.
    void Execute();
    // A combo box's change, raised after its text is set.
    void SetText(const QString& text);

    com::Event<ControlPtr, bool&> Click;
    com::Event<ControlPtr> Change;
    std::weak_ptr<CommandBarControl> self;

    // --- Parents, for the script recorder's traps: the bar the control sits on, or the
    // pop-up control it is in (one of the two is set).
    std::weak_ptr<CommandBar> ParentBar;
    std::weak_ptr<CommandBarControl> ParentControl;

private:
    CommandBarControls m_controls;
};

class CommandBar {
public:
    CommandBar(QString name, qint32 type, qint32 position) : Name(std::move(name)), Type(type), Position(position) {}
    QString Name;
    qint32 Type;       // 2 a pop-up bar
    qint32 Position;   // 5 pop-up
    bool Visible = true;
    CommandBarControls& Controls() { return m_controls; }

    // --- For the script recorder's traps: the position in the collection, and the
    // control that shows a pop-up bar (none for a context menu or a toolbar).
    qint32 Index = 0;
    std::weak_ptr<CommandBarControl> ParentControl;

private:
    CommandBarControls m_controls;
};

class CommandBars {
public:
    qint32 Count() const { return qint32(m_bars.size()); }
    std::shared_ptr<CommandBar> Item(qint32 index) const;
    // Fails for a bar that does not exist.
    std::shared_ptr<CommandBar> Item(const QString& name) const;
    std::shared_ptr<CommandBar> Add(const QString& name, qint32 position = 1);
    // The menu bar of the main window, "Menu Bar".
    std::shared_ptr<CommandBar> ActiveMenuBar() const { return Item(QStringLiteral("Menu Bar")); }
    QString StatusBar;
    auto begin() const { return m_bars.begin(); }
    auto end() const { return m_bars.end(); }

private:
    std::vector<std::shared_ptr<CommandBar>> m_bars;
};

}  // namespace word
