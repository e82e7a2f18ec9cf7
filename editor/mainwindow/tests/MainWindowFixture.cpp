#include "MainWindowFixture.h"

#include "addin/QuillonConnector.h"
#include "shared/editorutil/frmDialog.h"

#include <QLabel>
#include "tools/QNMTCrashHandler/clsCrashHandler.h"

namespace editortest {

MainWindow::MainWindow()
    : walFile(QLatin1String(editor::kWalFileProgId), QString(), [] { return std::make_shared<com::Object>(); }) {
    QNMTCrashHandler::RegisterClass();
    addin::RegisterAddIn();
    auto& logs = editor::editorContext().appTrace();
    logs.logFolder = appFile(QStringLiteral("Logs"));
    logs.detailLogPath = appFile(QStringLiteral("Logs/detail.log"));
    logs.summaryLogPath = appFile(QStringLiteral("Logs/summary.log"));
    logs.traceLevel = 3;
    for (const char* sub : {"Logs", "Downloads", "Errors"}) QDir().mkpath(appFile(QLatin1String(sub)));
    writeApp(QStringLiteral("QuillonClient.ini"), "[QuillonClientOptions]\r\n");
}

MainWindow::~MainWindow() {
    container.reset();
    word.reset();
    QCoreApplication::sendPostedEvents();
}

editor::EditorParts MainWindow::parts() {
    editor::EditorParts p;
    p.makeState = [this] {
        ++statesMade;
        return state;
    };
    p.initializeParentWord = [this] { return word->InitializeParentWordReferences(); };
    p.makeDocument = [this] { return word->NewDocument(); };
    p.makeQueue = [this] {
        ++queuesMade;
        return std::make_shared<FakeQueue>();
    };
    return p;
}

void MainWindow::start() {
    container = std::make_unique<editor::frmContainer>(parts());
    container->freeDiskSpace = [this](const QString&, double) { return freeMegabytes; };
    container->showFormModally = [this](QDialog& form) {
        const auto* notice = dynamic_cast<frmDialog*>(&form);
        noticesShown.push_back(notice ? notice->lblCaption2()->text() : form.windowTitle());
    };
    container->Init(0, QStringLiteral("10.0.7.1"), QStringLiteral("Dec19_0511"));
}

bool MainWindow::waitFor(const std::function<bool()>& condition, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace editortest
