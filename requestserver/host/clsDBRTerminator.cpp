#include "clsDBRTerminator.h"

#include "shared/trace/modAppTrace.h"

namespace ReqServer {

clsDBRTerminator::clsDBRTerminator() {
    trace::ContextScope scope(context());
    modAppTrace::GlobalTrace(QStringLiteral("clsDBRTerminator.Class_Initialize"), QStringLiteral("Entering sub"));
}

clsDBRTerminator::~clsDBRTerminator() {
    trace::ContextScope scope(context());
    try {
        modAppTrace::GlobalTrace(QStringLiteral("clsDBRTerminator.Class_Terminate"), QStringLiteral("Exiting sub"));
    } catch (...) {
        // A release cannot report back to the client that made it.
    }
}

}  // namespace ReqServer
