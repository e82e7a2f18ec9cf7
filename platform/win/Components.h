#pragma once
// Which component of the process a window or a mutex's ownership belongs to.
//
// Several components (the editor, the state object, the request servers …) share one
// thread here, where each once had a process or a thread of its own. So that "the
// windows of the current thread" and "the owner of a mutex" mean what they meant, the
// calling thread counts as a different thread for each component: windows remember the
// component that created them, EnumThreadWindows of the calling thread lists only the
// calling component's windows, and a mutex is owned by a component of a thread.
//
// The tracing module tells which component runs now (its current context) and makes one
// current (entering a context); with none installed, or before any component has
// entered, everything is the process's.
#include "platform/win/Types.h"

class QObject;

namespace win {

// An opaque identity; 0 is the process itself.
using ComponentId = const void*;
using ComponentSource = ComponentId (*)();
// Makes the component the one that runs on the calling thread; answers the one it replaces.
using ComponentEntry = ComponentId (*)(ComponentId component);

// The component whose code runs now on the calling thread.
ComponentId currentComponent();
// Installs the source of currentComponent(); answers the one it replaces.
ComponentSource setComponentSource(ComponentSource source);
// Installs what ComponentScope enters a component by; answers the one it replaces.
ComponentEntry setComponentEntry(ComponentEntry entry);

// Runs the code of the scope as the component (a form's events as the component that
// made it); scopes nest. Does nothing while no entry is installed.
class ComponentScope {
public:
    explicit ComponentScope(ComponentId component);
    ~ComponentScope();
    ComponentScope(const ComponentScope&) = delete;
    ComponentScope& operator=(const ComponentScope&) = delete;

private:
    ComponentEntry m_entry;
    ComponentId m_previous = nullptr;
};

// The component that created the window (0 for none, or a window of another process).
ComponentId WindowComponent(HWND window);
// Hands a window to another component (a form made on one component's behalf by another).
BOOL SetWindowComponent(HWND window, ComponentId component);

// A top-level window of the current component for a Qt window object (a form), tied to
// it (AttachObject) and destroyed with it. style holds the caller's bits (DS_MODALFRAME
// while the form is shown modally); the caption follows the object's windowTitle.
HWND CreateWindowForObject(QObject* object, const QString& className, LONG style);

}  // namespace win
