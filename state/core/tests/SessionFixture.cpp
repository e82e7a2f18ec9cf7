#include "SessionFixture.h"

#include "clientlib/ClientLibrary.h"
#include "clientlib/clsFormHandler.h"
#include "clientlib/quillonPenmanTalker.h"
#include "platform/http/async/TransferControl.h"
#include "requestserver/dispatch/ServerLink.h"
#include "requestserver/dispatch/ServletURLCache.h"
#include "shared/clientutil/clsHttpRequest.h"
#include "shared/clientutil/clsInternetSession.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "devserver/tests/LoginQueues.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <limits>
#include <sys/stat.h>

namespace QNMTState::testing {

namespace {

qint32 serverRequestOf(DBR_REQUEST_TYPE eAction) {
    switch (eAction) {
    case DBR_REQUEST_TYPE::DBR_SECURELOGIN: return 12;
    case DBR_REQUEST_TYPE::DBR_UPLOAD: return 203;
    case DBR_REQUEST_TYPE::DBR_CHECKIN:
    case DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING: return 201;
    case DBR_REQUEST_TYPE::DBR_REQUESTCERTIFICATE: return 13;
    default: return 2;
    }
}

QString body(ReqServer::clsDatabaseRequest& request, DBR_REQUEST_TYPE eAction) {
    QString fields = QStringLiteral("request=%1").arg(serverRequestOf(eAction));
    const auto utterances = request.Utterances();
    if (utterances && utterances->Count() > 0) {
        fields += QStringLiteral("&utteranceID=%1").arg(utterances->NewEnum().front()->UtteranceID());
        if (eAction == DBR_REQUEST_TYPE::DBR_UPLOAD) fields += QStringLiteral("&fileContent=xrn");
        if (eAction == DBR_REQUEST_TYPE::DBR_CHECKIN) fields += QStringLiteral("&operation=2");
        if (eAction == DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING) fields += QStringLiteral("&operation=4");
    }
    if (const auto generic = request.GenericRequests()->GetFirst(eAction))
        for (const char* key : {"firstName", "lastName", "reason", "emailAddress"})
            if (const QString name = QLatin1String(key); generic->Parameters()->Exists(name))
                fields += QLatin1Char('&') + name + QLatin1Char('=') +
                          QString::fromUtf8(QUrl::toPercentEncoding(generic->Parameters()->Item(name)->ParmValue()));
    return fields;
}

// As the client library does: the servlet's answer goes into the action's generic request.
void keepAnswer(clsHttpRequest& http, ReqServer::clsDatabaseRequest& request, DBR_REQUEST_TYPE eAction) {
    const auto generic = request.GenericRequests()->GetFirst(eAction);
    if (!generic) return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("answer"));
    http.DownloadFile(path);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) generic->ResponseStrings()->Add(QString::fromUtf8(file.readAll()), QStringLiteral("1"));
}

}  // namespace

bool ServletActionRunner::send(ReqServer::clsDatabaseRequest& request, DBR_REQUEST_TYPE eAction) {
    const QUrl url(servletUrl);
    auto session = std::make_shared<clsInternetSession>();
    clsHttpRequest http;
    http.Init(session);
    http.setURL(url.host());
    http.setPort(url.port());
    http.setLogin(request.ConnectionInfo()->Transcriptionist());
    http.setPassword(request.ConnectionInfo()->Password());
    http.setSubDirectory(url.path());
    http.Connect();
    http.OpenRequest(QStringLiteral("POST"), 0);
    http.setParameters(body(request, eAction));
    QString error;
    const qint32 status = http.SendRequest(error);
    if (status == 200) keepAnswer(http, request, eAction);
    http.CloseRequest();
    sent << request.ID() + QLatin1Char(':') + QString::number(serverRequestOf(eAction));
    if (status == 200) return true;
    request.SetGlobalErrorMessage(QStringLiteral("The servlet answered %1.").arg(status));
    request.CloseRequest();
    return false;
}

void ServletActionRunner::Start(ReqServer::clsDatabaseRequest& request, DBR_REQUEST_TYPE eAction) {
    if (eAction == DBR_REQUEST_TYPE::DBR_GETLOCATIONINFO) {
        // What the location lookup's answer leaves: the servlet serves every location.
        ReqServer::ServerURLCache().StoreEntry(request.ConnectionInfo()->Realm(), request.Location(), servletUrl, {}, {},
                                               QStringLiteral("1001"), {}, QStringLiteral("1"), servletUrl);
        ReqServer::RequiredServer().EnableRequestTimer();
        return;
    }
    if (heldBack.count(qint32(eAction))) {
        running.push_back({&request, eAction, ReqServer::gobjReqServer()});
        return;
    }
    if (send(request, eAction)) ReqServer::RequiredServer().EnableRequestTimer();
}

Session::Session() {
    promptOverride.emplace(prompts);
    server = std::make_unique<devserver::DevServer>(devserver::ServerOptions{serverData.path()});
    server->data().addUser(kLogin, kPassword);
    devserver::testing::worksEveryQueue(server->data(), kLogin);
    server->data().addDictation(QStringLiteral("4711"));
    QDir().mkpath(serverData.file(QStringLiteral("answers")));
    serverData.write(QStringLiteral("answers/12.xml"), "<InfoResponse><status>0</status><majorVersion>10</majorVersion>"
                                                       "<transcriptionistName>Mary Tee</transcriptionistName></InfoResponse>");
    server->start();
    runner->servletUrl = server->servletUrl();
    for (const DBR_REQUEST_TYPE action : {DBR_REQUEST_TYPE::DBR_SECURELOGIN, DBR_REQUEST_TYPE::DBR_PINGSERVLET,
                                          DBR_REQUEST_TYPE::DBR_UPLOAD, DBR_REQUEST_TYPE::DBR_CHECKIN,
                                          DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING, DBR_REQUEST_TYPE::DBR_DOWNLOAD,
                                          DBR_REQUEST_TYPE::DBR_UPLOADQAG, DBR_REQUEST_TYPE::DBR_GETLOCATIONINFO,
                                          DBR_REQUEST_TYPE::DBR_REQUESTCERTIFICATE})
        actionStarts.push_back(std::make_unique<ReqServer::ActionOverride>(
            action, [this, action](ReqServer::clsDatabaseRequest& request) { runner->Start(request, action); }));
    clientlib::RegisterClasses();
}

Session::~Session() {
    state.reset();
    QCoreApplication::sendPostedEvents();
    server->stop();
}

void Session::makeState(SessionOperations operations,
                        std::function<std::unique_ptr<LoginWindow>(clsStateMain&)> loginWindow) {
    clsStateMain::Parts parts;
    parts.loginWindow = std::move(loginWindow);
    parts.serverParts = [](DBRQUEUE) {
        return ReqServer::ClientParts{};
    };
    parts.operations = std::move(operations);
    parts.followUp = followUp;
    parts.shutdownHost = shutdownHost;
    state = std::make_unique<clsStateMain>(std::move(parts));
    if (stopAfterSecureLogin)
        state->SetCompletionHandler(QNC_COMPLETION_ACTION::CA_SECURELOGIN, [](std::shared_ptr<ReqServer::clsDatabaseRequest>&) {});
    state->context().appTrace().appPath = folder.path();
    state->context().appTrace().modulePath = folder.path();
    folder.write(QStringLiteral("version.txt"), "10.0.7\r\n");
}

void Session::writeBatchFile(const QByteArray& content, int mode) {
    folder.write(QStringLiteral("QNBatch.ini"), content);
    QFile::setPermissions(appFile(QStringLiteral("QNBatch.ini")), QFileDevice::Permissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (mode != 0600) ::chmod(QFile::encodeName(appFile(QStringLiteral("QNBatch.ini"))).constData(), mode_t(mode));
}

void Session::initWithBatchLogin() {
    if (!state) makeState();
    writeBatchFile("[BatchEntries]\r\nLogin=" + kLogin.toUtf8() + "\r\nPassword=" + kPassword.toUtf8() +
                   "\r\nInst=1001\r\n");
    state->Init(QStringLiteral("Dec19_0511.log"));
}

void Session::tick(int times) {
    for (int i = 0; i < times; ++i) {
        timers.advance(1000);
        QCoreApplication::sendPostedEvents();
    }
}

namespace {

bool transferRunning(const clsStateMain& state) {
    for (qint32 queue = 0; queue < 3; ++queue) {
        const auto* server = state.Server(DBRQUEUE(queue));
        if (!server) continue;
        trace::ContextScope scope(server->context());
        const auto library = clientlib::ClientLibrary::loadedIntoCurrent();
        if (library && library->formLoaded() && library->form().transferControl().StillExecuting()) return true;
    }
    return false;
}

}  // namespace

bool Session::runTransfersUntil(const std::function<bool()>& done) {
    runTransfersFor(done, std::numeric_limits<qint64>::max());
    return done();
}

qint64 Session::runTransfersFor(const std::function<bool()>& done, qint64 limitMs) {
    QDeadlineTimer deadline(20000);
    qint64 moved = 0;
    while (!done() && !deadline.hasExpired() && moved < limitMs) {
        if (!transferRunning(*state)) {
            timers.advance(1000);
            moved += 1000;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return moved;
}

void Session::editDictation100() {
    folder.write("Downloads/Local_100.cfg",
                 "<Row>\r\n    <utteranceID>100</utteranceID>\r\n    <documentVersion>1</documentVersion>\r\n</Row>\r\n");
    folder.write("Downloads/Local_100.off", "<InfoResponse><audioStart>0</audioStart><audioEnd>9000</audioEnd></InfoResponse>");
    for (const char* extension : {"wav", "aux", "wal", "doc", "rtf", "xrn"}) folder.write(QString("Downloads/Local_100.") + extension, "data");
    folder.write("Downloads/Local_100.hd3", "<Header/>");
    state->ReadConfigFilesToObjectCollection();
    state->SetCurrentLocation(QStringLiteral("1001"));
    state->SetCurrentlyEditedUtterance(QStringLiteral("100"));
}

void Session::finishHeldBack() {
    ASSERT_FALSE(runner->running.empty());
    const auto held = runner->running.front();
    runner->running.erase(runner->running.begin());
    if (runner->send(*held.request, held.action)) held.server->EnableRequestTimer();
}

void Session::writeLocalDictation(const QString& id, const QString& extra) {
    folder.write("Downloads/Local_" + id + ".cfg",
                 ("<Row>\r\n    <utteranceID>" + id + "</utteranceID>\r\n    <locationID>1</locationID>\r\n"
                  "    <documentVersion>1</documentVersion>\r\n    <DownloadTime>12/18/2026 10:00:00</DownloadTime>\r\n" +
                  extra + "</Row>\r\n")
                     .toUtf8());
    for (const char* extension : {"wav", "aux", "off"}) folder.write("Downloads/Local_" + id + "." + extension, "data");
    folder.write("Downloads/Local_" + id + ".hd3", "<Header/>");
    folder.write("Downloads/Local_" + id + ".doc", "edited text");
}

std::map<QString, QByteArray> Session::downloadedFiles(const QString& id) const {
    std::map<QString, QByteArray> files;
    const QDir downloads(appFile(QStringLiteral("Downloads")));
    for (const QString& name : downloads.entryList({QStringLiteral("Local_") + id + QStringLiteral(".*")}, QDir::Files))
        files[name] = folder.read(QStringLiteral("Downloads/") + name);
    return files;
}

QString Session::detailLog() const {
    QFile file(state->GlobalLogFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString Session::summaryLog() const {
    QFile file(state->GlobalSummaryLog());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList Session::servletRequests() const {
    QStringList numbers;
    for (const auto& entry : server->log().entries()) numbers << QString::number(entry.requestNumber);
    return numbers;
}

}  // namespace QNMTState::testing
