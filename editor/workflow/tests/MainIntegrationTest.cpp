// The work flow and the real state object by direct calls, against the development
// servlet (an integration test: no person's key or click): the work flow asks the state
// object for the next dictation, loads it when its download arrives, and uploads it back;
// its work-queue command brings up the state program's window. The state object is
// reached through the editor's own adapter; the document is a recording one that saves
// the files an upload needs.
#include "state/core/tests/SessionFixture.h"

#include "QueueFixture.h"
#include "editor/links/StateQueueLink.h"
#include "state/core/tests/WorkQueueRows.h"
#include "state/workqueue/WorkQueueWindowHost.h"
#include "state/workqueue/frmQuillonClientManager.h"

#include "clientlib/ClientLibrary.h"
#include "clientlib/quillonPenmanTalker.h"
#include "platform/http/async/TransferControl.h"

#include <QDeadlineTimer>

namespace QNMTState::testing {
namespace {

using queuetest::Calls;

// The document object's part: a load makes the dictation current in the state
// object, a save writes the transcription's files.
class RecordingDocument : public queuetest::FakeDocument {
public:
    RecordingDocument(Calls& calls, queuetest::FakeConnector& connector, clsStateMain& state)
        : FakeDocument(calls, connector), m_state(state) {}
    void ImportNew(const QString& file, bool split) override {
        FakeDocument::ImportNew(file, split);
        docPath = file;
        QString why;
        prepared = m_state.PrepareUtteranceObjectForLoading(clsStateMain::sfnUtteranceFromFileName(file), why);
    }
    QString SaveAndCloseQNMTDoc(bool upload, bool save) override {
        FakeDocument::SaveAndCloseQNMTDoc(upload, save);
        const QString root = docPath.chopped(4);
        for (const char* extension : {".doc", ".rtf"}) write(root + extension, "{\\rtf1 done}");
        write(root + ".xrn", "<xrn>done</xrn>");
        return docPath;
    }
    bool prepared = false;

private:
    static void write(const QString& path, const QByteArray& content) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(content);
    }
    clsStateMain& m_state;
};

class MainIntegration : public Session {
protected:
    MainIntegration() {
        for (const char* extension : {".wav", ".wal", ".tem", ".aux", ".off"})
            server->data().addDictationFile("4711", extension, QByteArray("part ") + extension);
    }
    void start() {
        initWithBatchLogin();
        tick(3);
        state->InitializeOptions();
        state->SetCurrentLocation("Alpha");
        state->CurrentDownloadCollection();
        state->SetWorkQueueList(&rows);
        link = std::make_unique<editor::StateQueueLink>(*state, workQueue.get());
        document = std::make_unique<RecordingDocument>(calls, connector, *state);
        queue = std::make_unique<editor::clsQueue>(editor::QueueServices{host, *document, dialogs, settings});
        host.window = win::CreateWindowEx(0, "ThunderFormDC", "frmSubClass", 0, {}, 0,
                                          [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
                                              if (m == editor::QNMT_NEXTFILEDOWNLOADED)
                                                  queue->HandleNextFileDownloaded(modContainerWndProc::StringPassed(w));
                                              return win::DefWindowProc(h, m, w, l);
                                          });
        queue->Init(link.get());
    }
    ~MainIntegration() override {
        if (queue) queue->TearDown();
        queue.reset();
        link.reset();
        // The work-queue window reports to the state object: it goes first.
        workQueue.reset();
        if (host.window) win::DestroyWindow(host.window);
    }
    // The state object with the state program's work-queue window bound, as the editor makes it.
    void makeStateWithWorkQueue() {
        workQueue = std::make_unique<WorkQueueWindowHost>();
        clsStateMain::Parts parts;
        workQueue->Bind(parts);
        followUp = parts.followUp;
        makeState(parts.operations);
        workQueue->Attach(*state);
    }
    bool transferRunning() {
        for (qint32 number = 0; number < 3; ++number) {
            const auto* requestServer = state->Server(DBRQUEUE(number));
            if (!requestServer) continue;
            trace::ContextScope scope(requestServer->context());
            const auto library = clientlib::ClientLibrary::loadedIntoCurrent();
            if (library && library->formLoaded() && library->form().transferControl().StillExecuting()) return true;
        }
        return false;
    }
    template <class Condition>
    bool runUntil(Condition done) {
        QDeadlineTimer deadline(20000);
        while (!done() && !deadline.hasExpired()) {
            if (!transferRunning()) timers.advance(1000);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return done();
    }

    Calls calls;
    queuetest::FakeConnector connector{calls};
    queuetest::FakeHost host{calls};
    queuetest::FakeDialogs dialogs;
    queuetest::FakeSettings settings;
    WorkQueueRows rows;
    std::unique_ptr<WorkQueueWindowHost> workQueue;
    std::unique_ptr<editor::StateQueueLink> link;
    std::unique_ptr<RecordingDocument> document;
    std::unique_ptr<editor::clsQueue> queue;
};

TEST_F(MainIntegration, ADictationGoesFromTheServletThroughTheWorkFlowAndBack) {
    start();
    queue->SetBusy(true);
    queue->GetNext(false);
    EXPECT_TRUE(queue->Busy()) << "the download is awaited";
    const QString doc = state->DownloadPath() + "/Local_4711.doc";
    ASSERT_TRUE(runUntil([&] { return document->loaded; })) << servletRequests().join(' ').toStdString();
    EXPECT_TRUE(calls.has("ImportNew " + doc + " false"));
    EXPECT_TRUE(document->prepared);
    EXPECT_FALSE(queue->Busy());
    EXPECT_EQ(state->CurrentlyEditedUtterance(), "4711");
    EXPECT_EQ(server->data().lockOwner("4711"), kLogin);
    ASSERT_TRUE(runUntil([&] { return state->DBRCActions()->Count() == 0; }));

    // The upload command: checked, saved, handed to the state object, sent to the servlet.
    rows.add(*state->CurrentUtteranceObject());
    const qsizetype before = server->log().entries().size();
    queue->SetBusy(true);
    EXPECT_TRUE(queue->UploadCurrentDictation(false, true, false));
    queue->SetBusy(false);
    ASSERT_TRUE(runUntil([&] { return state->DBRCActions()->Count() == 0; }));
    QList<qint32> sent;
    for (const auto& entry : server->log().entries().mid(before)) sent << entry.requestNumber;
    EXPECT_TRUE(sent.contains(203)) << servletRequests().join(' ').toStdString();
    EXPECT_EQ(server->data().lockOwner("4711"), QString());
    EXPECT_FALSE(QFile::exists(doc));
    EXPECT_TRUE(calls.has("EmbedNewDoc"));
}

TEST_F(MainIntegration, TheWorkQueueCommandBringsTheStateProgramsWindowUpMaximisedInFront) {
    makeStateWithWorkQueue();
    start();
    queue->Show();
    const frmQuillonClientManager* window = workQueue->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(win::GetForegroundWindow(), win::WindowForObject(window));
}

}  // namespace
}  // namespace QNMTState::testing
