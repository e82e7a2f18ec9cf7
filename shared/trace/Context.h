#pragma once
// Per-component module state. The Windows rule keeps one set of module variables per
// process; here several components share the editor's process, so each keeps its own
// Context and makes it current at its entry points (ContextScope). Module-level code
// (modAppTrace and every other module) reads trace::current().
#include "ModuleState.h"

#include <QString>
#include <any>
#include <map>
#include <memory>
#include <typeindex>

namespace trace {

class Context {
public:
    // projectName heads every error location ("QNMTStateExeV10"); executableName is the
    // program the component stands for ("RequestBroker"), the root of its component name.
    Context(QString projectName, QString executableName);

    const QString& projectName() const { return m_projectName; }
    const QString& executableName() const { return m_executableName; }

    modAppTrace::ModuleState& appTrace() { return m_appTrace; }

    // The module state of any other module this component carries, made on first use:
    // trace::current().module<modFoo::State>().
    template <class T>
    T& module() {
        auto& slot = m_modules[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

private:
    QString m_projectName;
    QString m_executableName;
    modAppTrace::ModuleState m_appTrace;
    std::map<std::type_index, std::shared_ptr<void>> m_modules;
};

// A component's context for the life of the process. It is never destroyed: at exit the
// order of static destruction would let one component's module state (a document, a
// crash handler) run its teardown against another component's context already gone.
Context& lastingContext(QString projectName, QString executableName);

// The component whose code runs now on this thread; the process's own context when no
// component has entered.
Context& current();

// The context of the process itself (named after the running executable).
Context& processContext();

// Makes a component current for the life of the scope; scopes nest.
class ContextScope {
public:
    explicit ContextScope(Context& context);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    Context* m_previous;
};

}  // namespace trace
