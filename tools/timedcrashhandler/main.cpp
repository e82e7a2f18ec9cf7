// QuillonTimedCH: finishes the handling of a crash from outside the crashed process, with
// GLOBALLOG=, APPPATH=, WORDPID= and WAITSECS=.
#include "frmStartUp.h"

#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    if (modParseUtils::UsageRequested(argc, argv, QStringLiteral("QuillonTimedCH GLOBALLOG=<detail log> APPPATH=<folder> WORDPID=<id> WAITSECS=<seconds>")))
        return 0;
    QCoreApplication application(argc, argv);
    trace::Context component(QStringLiteral("QuillonTimedCH"), QStringLiteral("QuillonTimedCH"));
    frmStartUp form(component, [](int code) { QCoreApplication::exit(code); });
    form.Form_Load(modParseUtils::sfnCommandLineText(argc, argv));
    return application.exec();
}
