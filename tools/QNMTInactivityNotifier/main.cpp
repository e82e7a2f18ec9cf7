// QNMTInactivityNotifier (stand-in): started by the state program after it ended an idle
// session, with the idle time as its words (" over 1 hour(s) 0 minutes."). It writes the
// notice to its summary log and shows it until the user presses OK.
//
//   QNMTInactivityNotifier <idle time words>
#include "platform/prompt/Prompt.h"
#include "shared/toolkit/Usage.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (toolkit::usageRequested(argc, argv,
                                "QNMTInactivityNotifier [<idle time words>]\n"
                                "Shows that Quillon MT was shut down for inactivity, for the idle time given\n"
                                "(\" over 1 hour(s) 0 minutes.\"), until OK is pressed."))
        return 0;
    QApplication application(argc, argv);
    prompt::answerUnseenBoxes();
    trace::Context component("QNMTInactivityNotifier", "QNMTInactivityNotifier");
    trace::Procedure proc(component, "modMain.Main");
    proc.logged([&] {
        modAppTrace::DefaultInitLogs(QString());
        QStringList words = application.arguments().mid(1);
        for (QString& word : words) word = word.trimmed();
        words.removeAll(QString());
        const QString notice = QStringLiteral("Quillon MT was shut down because it had been inactive") +
                               (words.isEmpty() ? QString() : QStringLiteral(" for ") + words.join(QLatin1Char(' '))) +
                               (words.isEmpty() || words.last().endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
        modAppTrace::GlobalSummaryLog(proc.source(), notice);
        prompt::service().messageBox(notice, prompt::style::OKOnly | prompt::style::Information,
                                     QStringLiteral("Quillon MT"));
    });
    return 0;
}
