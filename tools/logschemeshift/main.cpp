// LogSchemeShift: converts an older release's upload records; its command line is the base
// name of its own logs.
#include "frmLogSchemeShift.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    if (modParseUtils::UsageRequested(argc, argv, QStringLiteral("LogSchemeShift <base name of its logs>"))) return 0;
    QCoreApplication application(argc, argv);
    trace::Context component("LogSchemeShift", "LogSchemeShift");
    trace::ContextScope scope(component);
    logschemeshift::frmLogSchemeShift form(QCoreApplication::applicationDirPath());
    form.Form_Load(modParseUtils::sfnCommandLineText(argc, argv));
    return 0;
}
