// scripts/run started where there is no display, as on a server over a remote shell: the
// editor runs on the offscreen platform, where nobody can see or answer a window. The first
// run's notice is told on standard error instead of waited for, and the editor logs in (the
// servlet's request 12) and shows its main window.
#include "ProgramRoadFixture.h"
#include "tests/support/BesideTheTests.h"

#include <QTcpServer>
#include <utility>
#include <gtest/gtest.h>

namespace {

using namespace roads;

// The servlet scripts/run starts, read at its data folder.
class RunServlet : public ServletReadings {
public:
    explicit RunServlet(QString folder) : folder(std::move(folder)) {}
    QString data() const override { return folder; }

private:
    QString folder;
};

TEST(HeadlessRun, ScriptsRunWithoutADisplayLogsInAndReachesTheMainWindow) {
    testsupport::TempFolder folder;
    const QString appdata = folder.file(QStringLiteral("appdata"));
    const QString widgetMap = folder.file(QStringLiteral("shown.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QLatin1String(display));
    environment.insert(QStringLiteral("QUILLON_APPDATA"), appdata);
    environment.insert(QStringLiteral("QUILLON_DEMO_PORT"), QStringLiteral("0"));
    environment.insert(QStringLiteral("QUILLON_BUILD"), QFileInfo(testsupport::binaryFolder()).path());
    environment.insert(QStringLiteral("QUILLON_RUN_BUILT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QUILLON_DEMO_SAMPLES"), QStringLiteral("tiny"));
    environment.insert(QStringLiteral("QUILLON_AUDIO_OUTPUT"), QStringLiteral("null"));
    environment.insert(QStringLiteral("QUILLON_WIDGET_MAP"), widgetMap);
    const QString output = folder.file(QStringLiteral("run.out"));
    GroupProcess run(QStringLiteral("bash"), {testsupport::besideTheTests(QStringLiteral(QUILLON_SOURCE_FROM_THE_TESTS "/scripts/run"))}, environment, folder.path(), output);
    const auto said = [&] { return QString::fromUtf8(readAll(output)); };

    ASSERT_FALSE(RunServlet(appdata + QStringLiteral("/devserver")).logged(12, QString(), 1, {}, 180000).isEmpty())
        << "no login reached the servlet: " << said().right(3000).toStdString();
    // The editor writes what it shows once its map is asked for (the file removed).
    const bool mainWindow = waitFor([&] {
        QFile::remove(widgetMap);
        return waitFor([&] { return QFile::exists(widgetMap); }, 5000) && readAll(widgetMap).contains("\teditor::frmContainer\t");
    }, 60000);
    EXPECT_TRUE(mainWindow) << "no main window: " << said().right(3000).toStdString();
    EXPECT_TRUE(said().contains(QStringLiteral("[form not shown on the offscreen platform] "))) << said().right(3000).toStdString();
    EXPECT_TRUE(run.running()) << said().right(3000).toStdString();
}

// A servlet that cannot listen (its port taken meanwhile by another program) ends the run at
// once with the servlet's own words, so that whoever started it is not left waiting for an
// editor that never comes.
TEST(HeadlessRun, AServletThatCannotListenEndsTheRunWithItsWords) {
    testsupport::TempFolder folder;
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLON_APPDATA"), folder.file(QStringLiteral("appdata")));
    environment.insert(QStringLiteral("QUILLON_DEMO_PORT"), QString::number(taken.serverPort()));
    environment.insert(QStringLiteral("QUILLON_BUILD"), QFileInfo(testsupport::binaryFolder()).path());
    environment.insert(QStringLiteral("QUILLON_RUN_BUILT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QUILLON_DEMO_SAMPLES"), QStringLiteral("tiny"));
    const QString output = folder.file(QStringLiteral("run.out"));
    GroupProcess run(QStringLiteral("bash"), {testsupport::besideTheTests(QStringLiteral(QUILLON_SOURCE_FROM_THE_TESTS "/scripts/run"))}, environment, folder.path(), output);
    ASSERT_TRUE(run.waitForExit(120000)) << "the run waited on: " << readAll(output).right(3000).toStdString();
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_TRUE(readAll(output).contains("the port is in use")) << readAll(output).right(3000).toStdString();
}

}  // namespace
