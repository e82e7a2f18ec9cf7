#pragma once
// The main window in a test: its own application folder, scripted boxes, the word
// processor's stand-in running with the add-in, a recording state object, the real
// document object over a client session that never logs in, and the editor's end
// recorded instead of ending the test.
#include "editor/links/NotJoined.h"
#include "editor/links/QueueObjectLink.h"
#include "editor/links/StateMainLink.h"
#include "editor/mainwindow/frmContainer.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/com/Factory.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>

namespace editortest {

class FakeState : public editor::StateLink {
public:
    QStringList calls;
    QString startupMessage;
    QMap<QString, QVariant> prevented;
    void Init(const QString& sLogName) override { calls << QStringLiteral("Init ") + sLogName; }
    void Restart(const QString& sLogName, const editor::RestartInfo& info) override {
        calls << QStringLiteral("Restart ") + sLogName + QLatin1Char(' ') + info.Transcriptionist;
    }
    void HideLoginDialog() override { calls << QStringLiteral("HideLoginDialog"); }
    qint32 TraceLevel() override { return 3; }
    QMap<QString, QVariant> PreventedActions() override { return prevented; }
    QString Transcriptionist() override { return QStringLiteral("mt1"); }
    http::MaskedSecret password() override { return QStringLiteral("pw"); }
    bool LogHooks() override { return false; }
    qint32 TemplateLocationSpec() override { return 0; }
    QString TemplateLocationRequest() override { return {}; }
    QString CurrentLocation() override { return QStringLiteral("DevInstitution"); }
    QString DatabaseInfoURL() override { return QStringLiteral("http://127.0.0.1/servlet/InfoServlet"); }
    QString LoginLocation() override { return QStringLiteral("DevInstitution"); }
    QString Realm() override { return QStringLiteral("prodURL"); }
    QNMTState::clsSettings* Settings() override { return nullptr; }
    bool UseNorvaneDictionaries() override { return false; }
    double PedalBounceBack() override { return 0; }
    QString CheckForStartupMessage() override { return startupMessage; }
    void ShowInactivityShutDown() override {}
    void CallShutDown(qint32) override { calls << QStringLiteral("CallShutDown"); }
    QString TemplateChooserURL() override { return {}; }
    QString LastTemplateDownload() override { return {}; }
};

class FakeQueue : public editor::QueueLink {
public:
    void Init(editor::StateLink&) override {}
};

class MainWindow : public EditorTest {
protected:
    MainWindow();
    ~MainWindow() override;
    editor::EditorParts parts();
    // Init as the start-up form calls it; the chain runs on until it waits or ends.
    void start();
    // Whether this run is the one on a small disk that runOnDiskOf starts.
    static bool onSmallDisk();
    // Runs this test again in a process of its own whose temporary folder, and with it the
    // application folder, lies on a file system of that many MiB, so that the disk really is
    // that full; that run's result is this test's. Skips where no private mount can be made.
    void runOnDiskOf(int mebibytes);
    // Runs the event loop until the condition holds (at most a few seconds).
    bool waitFor(const std::function<bool()>& condition, int ms = 5000);
    QString detailLog() const { return QString::fromUtf8(readApp(QStringLiteral("Logs/detail.log"))); }
    QString summaryLog() const { return QString::fromUtf8(readApp(QStringLiteral("Logs/summary.log"))); }

    // A running word processor the editor attaches to.
    static std::shared_ptr<word::Application> startedWord();
    std::shared_ptr<word::Application> word = startedWord();
    editor::WorkFlowForwarder workFlow;
    editor::NoDialogController dialogs;
    std::unique_ptr<editor::StateMainLink> documentState;
    std::shared_ptr<FakeState> state = std::make_shared<FakeState>();
    int statesMade = 0, queuesMade = 0;
    std::unique_ptr<editor::frmContainer> container;
    com::Registration walFile;
};

}  // namespace editortest
