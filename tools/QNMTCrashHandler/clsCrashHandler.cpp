/*
 * Answers from LabTest.ini whether a named process should crash on purpose, and registers the
 * library's classes with the COM factory.
 */
#include "clsCrashHandler.h"

#include "clsDocCloseRecorder.h"

#include "platform/com/Factory.h"
#include "platform/runtime/Convert.h"
#include "platform/win/IniFiles.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTCrashHandler {

void clsCrashHandler::Init(bool, const QString& sAppName, bool) { m_sAppName = sAppName; }

bool clsCrashHandler::ForceCrash(const QString& sProcessName) {
    QString value;
    const auto length = win::GetPrivateProfileString(QStringLiteral("ForceCrash"), sProcessName, QString(), value, 255,
                                                     modAppTrace::AppPath() + QStringLiteral("/LabTest.ini"));
    value = value.left(qint32(length)).trimmed();
    // A missing file, section or key ends here as false, through the empty default.
    if (value.isEmpty()) return false;
    try {
        // Text that CBool cannot convert raises an error, which counts as false, so a mistyped
        // value forces no crash.
        return rt::CBool(value);
    } catch (const rt::Error&) {
        return false;
    }
}

void RegisterClass() {
    com::registerClass(QLatin1String(kProgId), QString(), [] { return std::make_shared<clsCrashHandler>(); });
    RegisterDocCloseRecorder();
}

}  // namespace QNMTCrashHandler
