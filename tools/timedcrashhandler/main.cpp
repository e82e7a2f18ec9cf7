// QuillonTimedCH: finishes the handling of a crash from outside the crashed process, with
// GLOBALLOG=, APPPATH=, WORDPID= and WAITSECS=.
#include "frmStartUp.h"

#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"

#include <QCoreApplication>

namespace {
const QString kUsage = QStringLiteral("QuillonTimedCH GLOBALLOG=<detail log> APPPATH=<folder> WORDPID=<id> WAITSECS=<seconds>");

// Why a command line is no crash handler's: empty, or a key the handler does not know.
QString refusal(int argc, char** argv) {
    if (modParseUtils::sfnCommandLineText(argc, argv).trimmed().isEmpty()) return QStringLiteral("no crash to handle");
    QString unknown;
    modParseUtils::ParseCommandLine(argc, argv, [&](const QString& name, const QString&) {
        static const QStringList known{QStringLiteral("GLOBALLOG"), QStringLiteral("APPPATH"), QStringLiteral("WORDPID"),
                                       QStringLiteral("WAITSECS")};
        if (unknown.isEmpty() && !known.contains(name.toUpper())) unknown = QStringLiteral("unknown switch ") + name;
    });
    return unknown;
}
}  // namespace

int main(int argc, char** argv) {
    if (modParseUtils::UsageRequested(argc, argv, kUsage)) return 0;
    if (const QString why = refusal(argc, argv); !why.isEmpty()) {
        toolkit::tellFailure(QStringLiteral("QuillonTimedCH"), why + QStringLiteral("; nothing was done. usage: ") + kUsage);
        return 2;
    }
    QCoreApplication application(argc, argv);
    trace::Context component(QStringLiteral("QuillonTimedCH"), QStringLiteral("QuillonTimedCH"));
    frmStartUp form(component, [](int code) { QCoreApplication::exit(code); });
    form.Form_Load(modParseUtils::sfnCommandLineText(argc, argv));
    return application.exec();
}
