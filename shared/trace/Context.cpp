#include "Context.h"

#include "QtMessages.h"
#include "modAppTrace.h"
#include "platform/win/Components.h"
#include "platform/win/ModuleFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <utility>

namespace trace {

Context::Context(QString projectName, QString executableName)
    : m_projectName(std::move(projectName)), m_executableName(std::move(executableName)) {}

namespace {
thread_local Context* t_current = nullptr;

QString runningExecutable() {
    const QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    const QString base = QFileInfo(path).completeBaseName();
    return base.isEmpty() ? QStringLiteral("Quillon") : base;
}

// The platform's components are the contexts: windows and mutex ownership belong to the
// component that runs (0 is the process), and a form's events enter the one that made it.
// The platform's module folder is the running component's.
win::ComponentId enter(win::ComponentId component) {
    return std::exchange(t_current, static_cast<Context*>(const_cast<void*>(component)));
}

[[maybe_unused]] const bool g_platformFollowsContexts =
    (win::setComponentSource([]() -> win::ComponentId { return t_current; }), win::setComponentEntry(&enter),
     win::setModuleFolderSource(&modAppTrace::ModulePath), routeQtMessagesToTrace(), true);
}  // namespace

Context& lastingContext(QString projectName, QString executableName) {
    return *new Context(std::move(projectName), std::move(executableName));
}

Context& processContext() {
    static Context& process = lastingContext(runningExecutable(), runningExecutable());
    return process;
}

Context& current() { return t_current ? *t_current : processContext(); }

ContextScope::ContextScope(Context& context) : m_previous(t_current) { t_current = &context; }
ContextScope::~ContextScope() { t_current = m_previous; }

}  // namespace trace
