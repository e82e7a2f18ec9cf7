#include "Context.h"

#include "platform/win/Components.h"

#include <QCoreApplication>
#include <QFileInfo>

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

// Windows and mutex ownership belong to the component that runs (0 is the process).
[[maybe_unused]] const bool g_componentsFollowContexts =
    (win::setComponentSource([]() -> win::ComponentId { return t_current; }), true);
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
