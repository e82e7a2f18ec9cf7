/*
 * Fires the port event inside proc.logged, so an error raised by a listener is logged there and
 * does not reach the caller.
 */
#include "clsQNMTDocStateVars.h"

#include "shared/trace/Procedure.h"

clsQNMTDocStateVars::clsQNMTDocStateVars() : m_context(QStringLiteral("QNMTDocState"), QStringLiteral("QNMTDocState")) {}

void clsQNMTDocStateVars::Fire_NewCommPort(QString& sNewCommPort) {
    trace::Procedure proc(m_context, QStringLiteral("clsQNMTDocStateVars.Fire_NewCommPort"));
    proc.logged([&] {
        proc.step();
        NewCommPort.fire(sNewCommPort);
    });
}
