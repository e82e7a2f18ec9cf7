#include "SupportServlet.h"

#include "tools/routeprobe/frmTraceRoute.h"

#include "platform/win/IniFiles.h"
#include "shared/clientutil/BuiltInSecrets.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class RouteProbeRun : public ::testing::Test {
protected:
    RouteProbeRun() : m_component("RouteProbe", "RouteProbe"), m_servlet(m_folder.file("work")) {
        m_component.appTrace().appPath = m_folder.path();
        m_component.appTrace().modulePath = m_folder.path();
        m_component.appTrace().traceLevel = 4;
        m_scope.emplace(m_component);
        m_servlet.server().data().addUser("logger", "upload pass");
        m_servlet.server().data().addUser("pla", "second1");
        const QString settings = m_folder.file(builtinsecrets::kFileName);
        const auto set = [&](const char* key, const QString& value) {
            win::WritePrivateProfileString("Secrets", key, value, settings);
        };
        set(frmTraceRoute::kProductionHost, "127.0.0.1");
        set(frmTraceRoute::kTestHost, "localhost");
        set(frmTraceRoute::kUploadServlet, devserver::DevServer::servletPath);
        set(frmTraceRoute::kSecondServlet, devserver::DevServer::servletPath);
        set(frmTraceRoute::kUploadPassword, "upload pass");
        set(frmTraceRoute::kSecondLogin, "pla");
        set(frmTraceRoute::kSecondPassword, "second1");
        set(frmTraceRoute::kServerPort, QString::number(m_servlet.server().port()));
    }
    QString logs(const QString& name) const { return QString::fromUtf8(m_folder.read("Logs/" + name)); }
    QStringList traceLogs() const {
        return QDir(m_folder.file("Logs")).entryList({"*TraceRt_*.log"}, QDir::Files);
    }
    int run(const QString& commandLine) {
        frmTraceRoute form(m_component);
        const int code = form.Form_Load(commandLine);
        m_realm = form.Realm();
        return code;
    }

    testsupport::TempFolder m_folder;
    trace::Context m_component;
    std::optional<trace::ContextScope> m_scope;
    supporttest::SupportServlet m_servlet;
    QString m_realm;
};

// A line without a log root name is a usage error (2), a run that cannot trace ends with 1:
// the request server reads no code, a person does.
TEST_F(RouteProbeRun, WithoutALogRootNameNothingIsTracedOrSentAndTheRunFails) {
    EXPECT_EQ(run("ERRORMESSAGE=Time-out"), 2);
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(run("LOGROOT= ERRORMESSAGE=x"), 2);
    EXPECT_EQ(run("LOGROOT=" + m_folder.file("Logs") + " ERRORMESSAGE=x"), 2);
    EXPECT_EQ(run("LOGROOT=../Dec19 ERRORMESSAGE=x"), 2);
    EXPECT_TRUE(traceLogs().isEmpty());
    EXPECT_TRUE(QDir(m_folder.file("Logs")).entryList({"*TraceRt_*"}, QDir::Files).isEmpty());
    EXPECT_TRUE(m_servlet.requests(8).isEmpty());
}

// The server's host not set (an installation that never got its settings): no empty host is
// traced, nothing is queued for upload, and the run fails.
TEST_F(RouteProbeRun, WithoutAHostToTraceNothingIsTracedOrQueued) {
    win::WritePrivateProfileString("Secrets", frmTraceRoute::kProductionHost, "", m_folder.file(builtinsecrets::kFileName));
    EXPECT_EQ(run("LOGROOT=Dec19_120000 ERRORMESSAGE=Login failed"), 1);
    EXPECT_TRUE(traceLogs().isEmpty());
    EXPECT_FALSE(QFile::exists(m_folder.file("Logs/UploadParamFiles/Dec19_120000.xml")));
    EXPECT_TRUE(m_servlet.requests(8).isEmpty());
    EXPECT_TRUE(QString::fromUtf8(m_folder.read("Errors/Dec19_120000Errors.log")).contains("no host to trace"));
}

TEST_F(RouteProbeRun, ARunTracesQueuesAndPostsTheRouteWithEveryValueEncoded) {
    EXPECT_EQ(run("logroot=Dec19_120000 ERRORMESSAGE= Realm=prodURL Colour=blue"), 0);
    const QStringList traces = traceLogs();
    ASSERT_EQ(traces.size(), 1);
    EXPECT_TRUE(traces[0].startsWith("Dec19_120000TraceRt_"));
    const QString traceLog = logs(traces[0]);
    EXPECT_TRUE(traceLog.startsWith("\r\n***  Communications Error Occurred At ")) << traceLog.toStdString();
    EXPECT_TRUE(traceLog.contains("\r\n\r\nUnspecified error.\r\n\r\n"));
    EXPECT_TRUE(traceLog.contains("Tracing route to 127.0.0.1 [127.0.0.1]"));
    // The unknown key went to the start-up errors log, which is gone once the log root is known.
    EXPECT_FALSE(QFile::exists(m_folder.file("Errors/RouteProbeErrors.log")));

    const auto posts = m_servlet.requests(8);
    ASSERT_EQ(posts.size(), 1) << logs("Dec19_120000.log").toStdString();
    EXPECT_EQ(posts[0].login, "logger");
    EXPECT_EQ(posts[0].fieldNames(), (QStringList{"request", "urlPrefix", "userLogin", "clientMachine", "macAddress",
                                                  "platformInfo", "auxiliaryAppVersion", "majorVersion", "minorVersion",
                                                  "patchNumber", "applicationID", "tracertData"}));
    EXPECT_EQ(posts[0].field("applicationID"), "5");
    EXPECT_EQ(posts[0].field("userLogin"), "");
    const QString xml = posts[0].field("tracertData");
    EXPECT_TRUE(xml.startsWith("<TraceRt>\r\n    <Hops>\r\n        <hop>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<reason>Unspecified error.</reason>"));
    EXPECT_TRUE(xml.contains("<destinationAddress>127.0.0.1</destinationAddress>"));
    EXPECT_TRUE(logs("Dec19_120000Summary.log").contains(" successful"));
    // The trace log waits in the session's upload parameter file for the log uploader.
    EXPECT_TRUE(QString::fromUtf8(m_folder.read("Logs/UploadParamFiles/Dec19_120000.xml")).contains(traces[0]));
}

TEST_F(RouteProbeRun, AnAmpersandInTheErrorReachesTheServletEscapedInsideTheReason) {
    run("LOGROOT=Dec19_120001 ERRORMESSAGE=Lost & found; a+b%20c");
    const auto posts = m_servlet.requests(8);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_TRUE(posts[0].field("tracertData").contains("<reason>Lost &amp; found; a+b%20c</reason>"));
    EXPECT_EQ(posts[0].fields.size(), 12);
}

TEST_F(RouteProbeRun, TheRealmChoosesTheAccount) {
    run("LOGROOT=Dec19_120002 ERRORMESSAGE=x REALM=play");
    ASSERT_EQ(m_servlet.requests(8).size(), 1);
    EXPECT_EQ(m_servlet.requests(8)[0].login, "pla");
    run("LOGROOT=Dec19_120003 ERRORMESSAGE=x REALM=Elsewhere");
    EXPECT_EQ(m_realm, "ProdURL");
    ASSERT_EQ(m_servlet.requests(8).size(), 2);
    EXPECT_EQ(m_servlet.requests(8)[1].login, "logger");
}

TEST_F(RouteProbeRun, ARefusalIsNotRepeatedAndAServerErrorIsTriedFourTimes) {
    m_servlet.server().faults().add(8, {devserver::Fault::Kind::Status, 202, "Not now", 0, 1});
    EXPECT_EQ(run("LOGROOT=Dec19_120004 ERRORMESSAGE=x"), 1);
    EXPECT_EQ(m_servlet.requests(8).size(), 1);
    EXPECT_TRUE(logs("Dec19_120004.log").contains("Not now"));
    EXPECT_FALSE(logs("Dec19_120004.log").contains("Repeating request"));

    m_servlet.server().faults().add(8, {devserver::Fault::Kind::Status, 500, "Broken", 0, -1});
    EXPECT_EQ(run("LOGROOT=Dec19_120005 ERRORMESSAGE=x"), 1);
    EXPECT_EQ(m_servlet.requests(8).size(), 5);
    const QString detail = logs("Dec19_120005.log");
    EXPECT_EQ(detail.count("Repeating request because of communications problem.  Retry "), 3);
    EXPECT_TRUE(detail.contains("Retry 3"));
    EXPECT_TRUE(detail.contains("Quitting after 3rd attempt because of communications problems."));
    EXPECT_FALSE(detail.contains("upload pass"));
}

}  // namespace
