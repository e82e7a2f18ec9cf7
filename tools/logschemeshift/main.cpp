// LogSchemeShift: converts an older release's upload records; its command line is the base
// name of its own logs.
#include "frmLogSchemeShift.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/Usage.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    const QString usage = QStringLiteral("LogSchemeShift <base name of its logs>");
    if (modParseUtils::UsageRequested(argc, argv, usage)) return 0;
    if (const char* bad = toolkit::longSwitch(argc, argv)) return toolkit::unknownArgument("LogSchemeShift", bad, "LogSchemeShift <base name of its logs>");
    // The name becomes its log files' names in the application folder's Logs.
    const QString logName = modParseUtils::sfnCommandLineText(argc, argv).trimmed();
    if (logName.isEmpty() || !toolkit::isOneComponent(logName)) {
        toolkit::tellFailure(QStringLiteral("LogSchemeShift"), QStringLiteral("a base name for its logs is needed, without a folder. usage: ") + usage);
        return 2;
    }
    QCoreApplication application(argc, argv);
    trace::Context component("LogSchemeShift", "LogSchemeShift");
    trace::ContextScope scope(component);
    logschemeshift::frmLogSchemeShift form(QCoreApplication::applicationDirPath());
    form.Form_Load(logName);
    return 0;
}
