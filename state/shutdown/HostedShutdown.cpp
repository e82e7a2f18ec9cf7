#include "HostedShutdown.h"

#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>
#include <algorithm>

namespace QNMTState {

bool HostedShutdown::DBRIsRunning() {
    return std::any_of(m_parts.servers.begin(), m_parts.servers.end(),
                       [](const std::weak_ptr<const void>& server) { return !server.expired(); });
}

bool HostedShutdown::QNMTStillRunning() { return m_parts.editorMainWindowUp && m_parts.editorMainWindowUp(); }

void HostedShutdown::ReleaseQuillonClient() {
    m_bReleased = true;
    if (m_parts.releaseQuillonClient) m_parts.releaseQuillonClient();
}

void HostedShutdown::CallTerminateQuillon(qint32 processId, bool userShutdown, bool restart, bool exitProcess) {
    modAppTrace::CallTerminateQuillon(processId, userShutdown, restart, exitProcess);
}

void HostedShutdown::EndStateProgram() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [end = m_parts.endStateObject] { if (end) end(); }, Qt::QueuedConnection);
}

}  // namespace QNMTState
