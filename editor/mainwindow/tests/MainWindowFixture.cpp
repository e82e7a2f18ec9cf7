/*
 * Sets up what the main window needs in a test, takes it down in a fixed order, and gives the
 * window factories that return the fixture's own objects, so a test can inspect the state and word
 * processor that the window works with. The factories run when the window calls them, so the
 * fixture must outlive the container. A test that needs a full disk runs its own program again
 * inside a small tmpfs, and an environment variable tells that inner run from the outer one.
 */
#include "MainWindowFixture.h"

#include "addin/QuillonConnector.h"
#include "editor/links/DocumentObjectLink.h"
#include "platform/word/Application.h"
#include "platform/word/KeyBindings.h"
#include "tests/support/TestTimeout.h"

#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include "editor/crashhandler/CrashHandlerContext.h"
#include "editor/crashhandler/clsCrashHandler.h"

namespace editortest {

MainWindow::MainWindow()
    : walFile(QLatin1String(editor::kWalFileProgId), QString(), [] { return std::make_shared<com::Object>(); }) {
    QNMTCrashHandler::RegisterClass();
    // The crash handler keeps the errors log it found first; each test has its own folder.
    QNMTCrashHandler::libraryContext().appTrace() = modAppTrace::ModuleState{};
    addin::RegisterAddIn();
    word::registerMacro("BindToQuillon", [](const QVariantList&) { return QVariant(); });
    auto& logs = editor::editorContext().appTrace();
    logs.logFolder = appFile(QStringLiteral("Logs"));
    logs.detailLogPath = appFile(QStringLiteral("Logs/detail.log"));
    logs.summaryLogPath = appFile(QStringLiteral("Logs/summary.log"));
    logs.traceLevel = 3;
    for (const char* sub : {"Logs", "Downloads", "Errors"}) QDir().mkpath(appFile(QLatin1String(sub)));
    writeApp(QStringLiteral("QuillonClient.ini"), "[QuillonClientOptions]\r\n");
}

std::shared_ptr<word::Application> MainWindow::startedWord() {
    auto app = std::make_shared<word::Application>();
    app->Start();
    return app;
}

// The container goes first because the document link it asked for was given a raw pointer into
// documentState. Posted events are delivered last, while the base fixture still exists.
MainWindow::~MainWindow() {
    container.reset();
    documentState.reset();
    if (word && word->alive()) word->Quit();
    word::unregisterMacro("BindToQuillon");
    word.reset();
    QCoreApplication::sendPostedEvents();
}

editor::EditorParts MainWindow::parts() {
    editor::EditorParts p;
    p.makeState = [this] {
        ++statesMade;
        return state;
    };
    p.runningWord = [this] { return word; };
    p.makeDocument = [this] {
        // Made on the first request and then kept, so documents made later share one state, and a
        // test can reach the same manager through documentState.
        if (!documentState) documentState = std::make_unique<editor::StateMainLink>();
        editor::StateManager* manager = &documentState->Manager();
        return std::make_shared<editor::DocumentObjectLink>(
            editor::DocumentServices{container->DocumentHosting(manager), workFlow, dialogs,
                                     documentState->SessionSettingsObject()},
            manager);
    };
    p.makeQueue = [this] {
        ++queuesMade;
        return std::make_shared<FakeQueue>();
    };
    return p;
}

void MainWindow::start() {
    // Init must follow the assignment, since makeDocument reaches back through the container
    // member.
    container = std::make_unique<editor::frmContainer>(parts());
    container->Init(0, QStringLiteral("10.0.7.1"), QStringLiteral("Dec19_0511"));
}

bool MainWindow::onSmallDisk() { return qEnvironmentVariableIsSet("QUILLON_TEST_SMALL_DISK"); }

void MainWindow::runOnDiskOf(int mebibytes) {
    // A mount of its own needs a user and mount namespace, which not every machine grants.
    if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                                                      QStringLiteral("--mount"), QStringLiteral("true")}) != 0)
        GTEST_SKIP() << "no private mount here (unshare --user --mount)";
    const QString disk = folder.file(QStringLiteral("small-disk"));
    QDir().mkpath(disk);
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLON_TEST_SMALL_DISK"), disk);
    environment.insert(QStringLiteral("TMPDIR"), disk);
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The second "sh" becomes $0, so $1 is the size and $2 the mount point; with 8 the shell
    // mounts with size=8m. After shift 2, "$@" is the test program and its filter. The && chain
    // makes a failed mount a failed run, and exec makes the program's exit code the one read
    // below.
    run.start(QStringLiteral("unshare"),
              {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"), QStringLiteral("sh"),
               QStringLiteral("-c"), QStringLiteral("mount -t tmpfs -o size=\"$1\"m small \"$2\" && shift 2 && exec \"$@\""),
               QStringLiteral("sh"), QString::number(mebibytes), disk, QCoreApplication::applicationFilePath(),
               QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(test.test_suite_name()), QLatin1String(test.name()))});
    ASSERT_TRUE(run.waitForFinished(testsupport::boundedWait(60000)));
    const QString output = QString::fromLocal8Bit(run.readAll());
    // The exit code alone is not enough: a run whose test was skipped, or whose filter matched
    // nothing, also ends with 0, but does not report one passed test.
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// The condition is tested before the clock, so one that already holds succeeds whatever the bound.
bool MainWindow::waitFor(const std::function<bool()>& condition, int ms) {
    const int bounded = testsupport::boundedWait(ms);
    QElapsedTimer clock;
    clock.start();
    // The loop sleeps until an event comes, so a bench's CPU time is the program's own;
    // the tick wakes it for a condition that no event announces (a file another process writes).
    QTimer tick;
    tick.start(20);
    while (!condition()) {
        if (clock.elapsed() > bounded) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace editortest
