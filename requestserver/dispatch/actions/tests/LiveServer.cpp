#include "LiveServer.h"

#include "clientlib/ClientLibrary.h"
#include "devserver/tests/LoginQueues.h"
#include "clientlib/clsFormHandler.h"
#include "clientlib/qnClientCommonCode.h"
#include "clientlib/quillonPenmanTalker.h"
#include "platform/http/async/TransferControl.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>

namespace ReqServer::fixture {

namespace {
struct NoCrashHandler : ICrashHandler {
    void Init(bool, const QString&, bool) override {}
    bool ForceCrash(const QString&) override { return false; }
};
}  // namespace

LiveServer::LiveServer() {
    devserver::ServerOptions options;
    options.dataFolder = test.folder().file("servlet");
    options.logSettings.keepSentValues = true;
    servlet = std::make_unique<devserver::DevServer>(options);
    servlet->data().addUser(kLogin, kPassword);
    devserver::testing::worksEveryQueue(servlet->data(), kLogin);
    servlet->start();

    clientlib::RegisterClasses();
    ClientParts parts;  // the client library's parts by their identifiers
    parts.crashHandler = [] { return std::make_shared<NoCrashHandler>(); };
    server = clsReqServer::Create(parts);
    const QString folder = test.folder().path();
    QDir().mkpath(downloads());
    server->SetQuillonVersion(QStringLiteral("10.0"));
    server->SetGlobalLogFile(test.context().appTrace().detailLogPath);
    server->SetGlobalSummaryLogFile(test.context().appTrace().summaryLogPath);
    server->SetDownloadPath(downloads());
    server->SetLogFilePath(folder);
    server->SetAppPath(folder);
    server->SetTraceLevel(TRACE_LEVEL::tlHEAVYDEBUG);
    server->SetInstance(QStringLiteral("1"));
    server->InitializeTimeOutMechanism(1.0);
    server->SetCutoffForRTFTextUpload(100);  // kilobytes, as the session sets it
    server->DatabaseRequests()->SetQueueType(DBRQUEUE::qNormal);
}

LiveServer::~LiveServer() {
    {
        // Cleanup frees the time-out monitor at once but the form handler only on the next
        // event loop, and the handler's form stops that monitor as it unloads: the form goes
        // first here, while the monitor lives.
        trace::ContextScope scope(server->context());
        const auto library = clientlib::ClientLibrary::loadedIntoCurrent();
        clientlib::qnClientCommonCode::ResetPenmanTalker(*library);
        library->discardForm();
    }
    server->Cleanup();
    QCoreApplication::sendPostedEvents();
    servlet->stop();
}

std::shared_ptr<clsDatabaseRequest> LiveServer::post(const ActionList& actions,
                                                     const std::function<void(clsRequestSpec&)>& fill) {
    auto spec = server->NewRequestSpec();
    spec->SetActions(actions);
    spec->SetCompletionAction(QNC_COMPLETION_ACTION::CA_HANDLELISTRETRIEVAL);
    // Each action's completion handler finds its answer's place in the action's generic request.
    for (const qint32 action : actions) spec->GenericRequests()->Add(DBR_REQUEST_TYPE(action));
    if (fill) fill(*spec);
    auto request = server->DatabaseRequests()->Add(*spec);
    auto connection = request->ConnectionInfo();
    connection->SetCurrentDatabaseURL(servlet->servletUrl());
    connection->SetTranscriptionist(kLogin);
    connection->SetPassword(kPassword);
    connection->SetCurrentLocationID(3);
    connection->SetDownloadPath(downloads());
    connection->SetQuillonVersion(QStringLiteral("10.0"));
    return request;
}

std::shared_ptr<clsDatabaseRequest> LiveServer::postWithParameters(qint32 action,
                                                                   const QList<std::pair<QString, QString>>& parameters) {
    return post({action}, [&](clsRequestSpec& spec) {
        auto named = spec.GenericRequests()->Item(1)->Parameters();
        for (const auto& [name, value] : parameters) named->Add(value, name);
    });
}

void LiveServer::addDownloadable(const QString& id, const QByteArray& audio) {
    servlet->data().addDictation(id, {{"documentVersion", "2"}});
    servlet->data().addDictationFile(id, ".pcm", audio);
    for (const char* extension : kTextParts) servlet->data().addDictationFile(id, extension, QByteArray("file ") + extension);
}

bool LiveServer::transferRunning() {
    trace::ContextScope scope(server->context());
    const auto library = clientlib::ClientLibrary::loadedIntoCurrent();
    return library->formLoaded() && library->form().transferControl().StillExecuting();
}

void LiveServer::runToEnd(const std::shared_ptr<clsDatabaseRequest>& request) {
    // The request timer (and a failure's cancel timer) tick on the driven clock, the
    // transfers on the event loop; the clock moves on only while no answer is awaited, or
    // after a real wait for one, so that an answer on its way never times out.
    QDeadlineTimer deadline(20000);
    QElapsedTimer sinceTick;
    sinceTick.start();
    if (!request->Active()) timers.advance(1000);
    while (request->Active() && !deadline.hasExpired()) {
        if (!transferRunning() || sinceTick.elapsed() > 2000) {
            timers.advance(1000);
            sinceTick.restart();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

std::shared_ptr<clsGenericRequest> LiveServer::genericOf(const clsDatabaseRequest& request,
                                                         DBR_REQUEST_TYPE action) const {
    for (const auto& generic : request.GenericRequests()->NewEnum())
        if (generic->RequestType() == action) return generic;
    return nullptr;
}

}  // namespace ReqServer::fixture
