// The editor's helper programs, as a person who leaves the program sees them: none outlives
// the editor, and none is left a zombie below it while it runs; the small programs' uploads
// reach the demo's servlet.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using namespace roads;

// The program file's name and the state letter of each process below this one, but the X
// server and its window manager.
QStringList processesBelow() {
    QStringList found;
    for (const pid_t pid : testsupport::descendantProcesses()) {
        const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype close = stat.lastIndexOf(')');
        const QString name = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
        const QString comm = QString::fromLatin1(stat.mid(stat.indexOf('(') + 1, close - stat.indexOf('(') - 1));
        const QString program = name.isEmpty() ? comm : name;
        if (program == QLatin1String("Xvfb") || program == QLatin1String("twm")) continue;
        found << program + QLatin1Char(' ') + QString::fromLatin1(stat.mid(close + 2, 1));
    }
    return found;
}

// What runs below the test while the editor does: scripts/run, the servlet, the session's reaper (scripts/run-session), the editor, its
// trace writer and its process monitor, none of them a zombie.
const QRegularExpression lasting(QStringLiteral("^(bash|python3[.0-9]*|QuillonDevServer|QuillonMT|QNMTLogger|QNMTProcMon) [^Z]$"));

// A transcriptionist and an MT reviewer log in and leave by Alt+F4, answering Yes: while
// the editor runs no helper of it is left a zombie; once it has gone, none of them runs.
TEST_F(Road, TheEditorsExitLeavesNoHelperRunning) {
    for (const QString& role : {QStringLiteral("transcriptionist"), QStringLiteral("mtreview")}) {
        SCOPED_TRACE(role.toStdString());
        ASSERT_NO_FATAL_FAILURE(startTheProgram(role));
        EXPECT_TRUE(waitFor([] { return processesBelow().contains(QStringLiteral("QNMTProcMon S")); }, 30000))
            << processesBelow().join(QLatin1Char(',')).toStdString();
        // The helpers the login starts for a job have done it: what runs is what stays while
        // the editor does, and nothing ended is left unreaped.
        EXPECT_TRUE(waitFor([] {
            const QStringList running = processesBelow();
            return running.filter(lasting).size() == running.size();
        }, 10000))
            << processesBelow().join(QLatin1Char(',')).toStdString();
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kExitQuestion, QStringLiteral("alt+y")));
        ASSERT_TRUE(run->waitForExit(60000)) << "the program did not end: " << runOutput().toStdString();
        // Before the run's process group is ended: a helper left in it would go with it.
        EXPECT_TRUE(waitFor([] { return processesBelow().isEmpty(); }, 20000))
            << "still running: " << processesBelow().join(QLatin1Char(',')).toStdString();
        run.reset();
        window.clear();
    }
}

// Started by hand beside the demo's editor, as support staff would, after a crash dump came
// (which the editor's process monitor warns of): QuillonDiagnostics sends it and RouteProbe
// a route trace to the demo's servlet, over its HTTPS port with
// the demo's CA, with nothing set up but what scripts/run leaves.
TEST_F(Road, TheDemosDumpAndRouteTraceReachItsServlet) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    QFile dump(appFolder() + QStringLiteral("/Dumps/Crash/QuillonMT__1234__2nd_Chance_AV.dmp"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(dump).path()) && dump.open(QIODevice::WriteOnly));
    dump.write("dump");
    dump.close();
    // The editor's process monitor sees the new crash dump and warns of it.
    EXPECT_FALSE(x->waitForWindow(QStringLiteral("^Quillon Crash Warning$"), 20000).isEmpty()) << "no crash warning: " << whatShows();
    QProcessEnvironment environment = x->environment(QProcessEnvironment::systemEnvironment());
    environment.insert(QStringLiteral("QUILLON_APPDATA"), appdata);
    environment.insert(QStringLiteral("QUILLON_CA_FILE"), appdata + QStringLiteral("/test-ca/ca.pem"));
    const auto byHand = [&](const QString& program, const QStringList& arguments) {
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(testsupport::binaryFolder() + QLatin1Char('/') + program, arguments);
        run.closeWriteChannel();
        EXPECT_TRUE(run.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(run.exitCode(), 0) << program.toStdString() << ": " << run.readAllStandardError().toStdString();
    };
    byHand(QStringLiteral("QuillonDiagnostics"),
           {QStringLiteral("Log=") + appFolder() + QStringLiteral("/Logs/Road.log"), QStringLiteral("User=demo"),
            QStringLiteral("Institution=DevInstitution")});
    EXPECT_FALSE(QDir(data() + QStringLiteral("/uploads/binary")).entryList({QStringLiteral("*2nd_Chance_AV.dmp.zip")}, QDir::Files).isEmpty())
        << "the servlet got no dump";
    byHand(QStringLiteral("RouteProbe"), {QStringLiteral("LOGROOT=Road_1"), QStringLiteral("ERRORMESSAGE=Timed out")});
    EXPECT_TRUE(waitFor([&] { return answersSoFar(8).contains(200); }, kLoggedWithinMs)) << "the servlet took no route trace";
}

}  // namespace
