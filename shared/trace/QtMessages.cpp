// Qt's own messages (a platform plugin's "does not support raise()", an unset runtime folder)
// are the libraries' chatter, not what the person at the terminal needs: they go to the
// trace. A critical or fatal message is an error, and still reaches standard error.
#include "QtMessages.h"
#include "PlatformLinks.h"
#include "modAppTrace.h"

#include <QCoreApplication>
#include <QThread>

namespace trace {
namespace {

QtMessageHandler g_qtOwn = nullptr;
thread_local bool t_handling = false;

TRACE_LEVEL levelOf(QtMsgType type) { return type == QtWarningMsg ? TRACE_LEVEL::tlNORMALLOG : TRACE_LEVEL::tlDEBUG; }

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        if (g_qtOwn) g_qtOwn(type, context, message);
        return;
    }
    const QString source = QStringLiteral("Qt.") + QLatin1String(context.category ? context.category : "default");
    // The trace's state belongs to the main thread's components, and a line the trace itself
    // makes Qt warn about must not trace again: those go to the debugger output alone.
    const QCoreApplication* app = QCoreApplication::instance();
    if (t_handling || !app || QThread::currentThread() != app->thread()) {
        modAppTrace::links::debuggerOutput(source + QStringLiteral(": ") + message);
        return;
    }
    t_handling = true;
    try {
        modAppTrace::GlobalTrace(source, message, levelOf(type));
    } catch (...) {
    }
    t_handling = false;
}

}  // namespace

void routeQtMessagesToTrace() {
    static const QtMessageHandler previous = qInstallMessageHandler(&handle);
    g_qtOwn = previous;
}

}  // namespace trace
