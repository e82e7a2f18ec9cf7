/*
 * Picks the closing text of a failed or canceled request from the error prefix the request
 * carries.
 */
#include "ErrorTexts.h"

#include "shared/trace/Procedure.h"

namespace clientlib {
namespace {
const QString kNetworkError = QStringLiteral("network communications error");
}

// The match is exact, so the caller's prefix must keep this wording letter for letter to get the
// login text.
bool bfnIsLoginRequest(const QString& prefix) { return prefix == QLatin1String("Error retrieving institution info"); }

QString sfnCommunicationsError(const QString& prefix) {
    trace::Procedure proc("quillonPenmanTalker.sfnCommunicationsError");
    return proc.logged([&] {
        if (prefix.isEmpty()) return kNetworkError;
        // A prefix ending in a period is kept: "Save failed." becomes "Save failed.  network
        // communications error". Other prefixes are dropped.
        if (prefix.trimmed().endsWith(QLatin1Char('.'))) return prefix + QStringLiteral("  ") + kNetworkError;
        if (bfnIsLoginRequest(prefix))
            return QStringLiteral(
                "Quillon has encountered a network communications error while attempting to login. Please attempt "
                "your login again.  If this problem persists, please contact your IT Support Staff for assistance.");
        return kNetworkError;
    });
}

QString sfnCanceledByCommand(const QString& prefix) {
    const QString canceled = QStringLiteral("The request was canceled.");
    return prefix.isEmpty() ? canceled : prefix + QStringLiteral(".  ") + canceled;
}

}  // namespace clientlib
