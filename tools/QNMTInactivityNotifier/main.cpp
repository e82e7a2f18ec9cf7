// QNMTInactivityNotifier (stand-in): started by the state program after it ended an idle
// session, with the idle time as its words (" over 1 hour(s) 0 minutes."). It writes the
// notice to its summary log and shows it until the user presses OK.
//
//   QNMTInactivityNotifier <idle time words>
#include "platform/forms/WindowPlacement.h"
#include "platform/prompt/Prompt.h"
#include "shared/toolkit/HeadlessStart.h"
#include "shared/toolkit/Usage.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

constexpr auto kUsage = "QNMTInactivityNotifier <idle time words>";

// The idle time as the state program words it, " over 1 hour(s) 0 minutes." or " over 20
// minutes.": without it, a start by hand would tell of a shutdown that never happened.
QString idleTime(int argc, char** argv) {
    QStringList words;
    for (int i = 1; i < argc; ++i) words += QString::fromLocal8Bit(argv[i]).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString time = words.join(QLatin1Char(' '));
    static const QRegularExpression kIdleTime(QStringLiteral(R"(^over \d+ (hour\(s\)( \d+ minutes)?|minutes)\.?$)"));
    return kIdleTime.match(time).hasMatch() ? time : QString();
}

}  // namespace

int main(int argc, char** argv) {
    if (toolkit::usageRequested(argc, argv,
                                "QNMTInactivityNotifier <idle time words>\n"
                                "Shows that Quillon MT was shut down for inactivity, for the idle time given\n"
                                "(\" over 1 hour(s) 0 minutes.\"), until OK is pressed."))
        return 0;
    if (const char* bad = toolkit::longSwitch(argc, argv)) return toolkit::unknownArgument("QNMTInactivityNotifier", bad, kUsage);
    const QString time = idleTime(argc, argv);
    if (time.isEmpty())
        return toolkit::usageError("QNMTInactivityNotifier",
                                   argc > 1 ? "the words are no idle time (\" over 1 hour(s) 0 minutes.\")"
                                            : "the state program starts it with the idle time of the session it ended",
                                   kUsage);
    // Without a display the notice goes to standard error, as every box nobody can see.
    toolkit::chooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    forms::installWindowPlacement();
    prompt::answerUnseenBoxes();
    trace::Context component("QNMTInactivityNotifier", "QNMTInactivityNotifier");
    trace::Procedure proc(component, "modMain.Main");
    proc.logged([&] {
        modAppTrace::DefaultInitLogs(QString(), QStringLiteral("QNMTInactivityNotifier"));
        const QString notice = QStringLiteral("Quillon MT was shut down because it had been inactive for ") + time +
                               (time.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
        modAppTrace::GlobalSummaryLog(proc.source(), notice);
        prompt::service().messageBox(notice, prompt::style::OKOnly | prompt::style::Information,
                                     QStringLiteral("Quillon MT"));
    });
    return 0;
}
