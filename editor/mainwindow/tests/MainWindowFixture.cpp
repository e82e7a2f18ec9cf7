#include "MainWindowFixture.h"

#include "addin/QuillonConnector.h"
#include "editor/links/DocumentObjectLink.h"
#include "platform/word/Application.h"
#include "platform/word/KeyBindings.h"
#include "tests/support/TestTimeout.h"

#include "tools/QNMTCrashHandler/CrashHandlerContext.h"
#include "tools/QNMTCrashHandler/clsCrashHandler.h"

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
    container = std::make_unique<editor::frmContainer>(parts());
    container->freeDiskSpace = [this](const QString&, double) { return freeMegabytes; };
    container->Init(0, QStringLiteral("10.0.7.1"), QStringLiteral("Dec19_0511"));
}

bool MainWindow::waitFor(const std::function<bool()>& condition, int ms) {
    const int bounded = testsupport::boundedWait(ms);
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > bounded) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace editortest
