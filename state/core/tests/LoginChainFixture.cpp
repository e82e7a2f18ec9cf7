/*
 * Answers the list actions of a login in place of their usual start, then drives the login until a
 * test's condition holds. The constructor installs one override per table entry, and each override
 * ends in standIn, which completes the action from a failure the test has set, from the servlet's
 * reply or with an empty answer. makeChainState has to run before a login, because it creates the
 * state object and subscribes the recorders that fill events. runUntil then moves both the event
 * loop and the simulated timers, since neither advances by itself in a test.
 */
#include "LoginChainFixture.h"

#include "devserver/tests/HttpCall.h"
#include "requestserver/dispatch/actions/ActionObject.h"
#include "requestserver/requests/clsGenericRequests.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace QNMTState::testing {

namespace {

struct StandIn {
    DBR_REQUEST_TYPE action;
    qint32 serverRequest;  // 0: nothing listed to fetch
};

// The list actions and the server request each one becomes.
constexpr StandIn kStandIns[] = {
    {DBR_REQUEST_TYPE::DBR_GETNUMREVIEWS, 227},       {DBR_REQUEST_TYPE::DBR_TEMPLATELIST, 218},
    {DBR_REQUEST_TYPE::DBR_GETTEMPLATEDOCS, 0},       {DBR_REQUEST_TYPE::DBR_CONTACTSFILE, 206},
    {DBR_REQUEST_TYPE::DBR_CONTACTCHANGES, 207},      {DBR_REQUEST_TYPE::DBR_SEARCHLISTS, 402},
    {DBR_REQUEST_TYPE::DBR_GETLISTSCOMPRESSED, 402},  {DBR_REQUEST_TYPE::DBR_GETDICTIONARIESLIST, 231},
    {DBR_REQUEST_TYPE::DBR_DOWNLOADDICTIONARY, 0},    {DBR_REQUEST_TYPE::DBR_GETGRADECRITERIA, 494},
    {DBR_REQUEST_TYPE::DBR_GETRDRTRANSCRIPTIONISTS, 229}, {DBR_REQUEST_TYPE::DBR_GETRDRREVIEWERS, 229},
    {DBR_REQUEST_TYPE::DBR_GETPENDINGCRITERIA, 402},
};

}  // namespace

LoginChain::LoginChain() {
    stopAfterSecureLogin = false;
    // Each lambda copies its entry, as the action starts long after the loop reference is gone. It
    // also holds this, so the overrides live in the fixture's own list.
    for (const StandIn& entry : kStandIns)
        actionStarts.push_back(std::make_unique<ReqServer::ActionOverride>(
            entry.action, [this, entry](ReqServer::clsDatabaseRequest& request) {
                standIn(request, entry.action, entry.serverRequest);
            }));
}

// A failure set by the test wins over the servlet, and it is looked up at each start, so a test
// can set one between two runs of the same action. Without a failure, a serverRequest of 0 sends
// nothing and completes with an empty answer and no error.
void LoginChain::standIn(ReqServer::clsDatabaseRequest& request, DBR_REQUEST_TYPE eAction, qint32 serverRequest) {
    QString error;
    QString answer;
    const auto failure = m_failures.find(qint32(eAction));
    if (failure != m_failures.end()) {
        error = failure->second;
    } else if (serverRequest) {
        devserver::testing::HttpCall call;
        call.url = runner->servletUrl;
        call.body = devserver::testing::formBody({{"request", QString::number(serverRequest)}});
        call.login = request.ConnectionInfo()->Transcriptionist();
        call.password = QString::fromUtf8(request.ConnectionInfo()->Password().reveal());
        const auto result = devserver::testing::perform(call);
        answer = QString::fromUtf8(result.body);
        // An error can also arrive with status 200, so the body is searched as well.
        if (result.status != 200 || answer.contains(QStringLiteral("ErrorResponse")))
            error = QStringLiteral("The servlet refused request %1: ").arg(serverRequest) + answer;
    }
    const auto generic = ReqServer::actions::takeGenericRequest(request, eAction);
    if (generic && eAction == DBR_REQUEST_TYPE::DBR_CONTACTSFILE)
        generic->Parameters()->Add(QStringLiteral("True"), QStringLiteral("DownloadInitiated"));
    // A failure on the wire is the whole request's, as the request server reports it.
    const bool wire = error.contains(QStringLiteral("timed out"), Qt::CaseInsensitive);
    request.CompleteSingleAnswer(QStringLiteral("standIn"), eAction, !error.isEmpty(), error, answer, wire);
}

void LoginChain::makeChainState(FollowUpOperations operations) {
    // The window takes its copy of windowOwnPassword when the factory runs, so a test sets that
    // field first. The state object owns the window; the fixture's pointer is only borrowed and is
    // not valid after state.reset().
    followUp = std::move(operations);
    makeState(sessionOperations, [this](clsStateMain&) -> std::unique_ptr<LoginWindow> {
        auto made = std::make_unique<RecordingLoginWindow>();
        made->ownPassword = windowOwnPassword;
        window = made.get();
        return made;
    });
    const auto record = [this](const char* name) { return [this, name] { events << QLatin1String(name); }; };
    m_sinks.push_back(state->QuillonClientInitialized.subscribe(record("QuillonClientInitialized")));
    m_sinks.push_back(state->InitializeHeaders.subscribe(record("InitializeHeaders")));
    m_sinks.push_back(state->LoginCanceled.subscribe(record("LoginCanceled")));
    m_sinks.push_back(state->InitializeCCList.subscribe([this](bool& bAfterRepost) {
        events << (bAfterRepost ? QStringLiteral("InitializeCCList(repost)") : QStringLiteral("InitializeCCList"));
    }));
    m_sinks.push_back(state->InitializePendingCriteria.subscribe([this](QString&) { events << QStringLiteral("InitializePendingCriteria"); }));
}

bool LoginChain::runUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer elapsed, sinceTick;
    elapsed.start();
    sinceTick.start();
    while (!done() && elapsed.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // More than 100 ms of real time moves the simulated timers by 1000, so they run up to
        // about ten times faster than the clock that limitMs is measured on.
        if (sinceTick.elapsed() > 100) {
            timers.advance(1000);
            sinceTick.restart();
        }
    }
    // One more pass of events precedes the last check, so done() is called again after the loop
    // and must bear repeated calls.
    QCoreApplication::processEvents();
    return done();
}

void LoginChain::refuse(qint32 serverRequest, const QString& sMessage) {
    devserver::Fault refusal;
    refusal.kind = devserver::Fault::Kind::Status;
    refusal.message = sMessage;
    server->faults().add(serverRequest, refusal);
}

QStringList LoginChain::requestsSinceLogin() const {
    const QStringList all = servletRequests();
    const auto first = all.indexOf(QStringLiteral("12"));
    return first < 0 ? QStringList() : all.mid(first);
}

}  // namespace QNMTState::testing
